// The ranking of automatic fitting without a display: the first update's
// steps and their failures, the rows in rank order with their texts and
// verdicts, the extents, and the clipboard text. Text widths come from a
// measurer, so the layout can be checked with a fixed-width one.
#pragma once

#include <functional>
#include <string>
#include <vector>

class COrvantaDoc;
class tallyDoc;

// The width in pixels of a text in the window's font.
using TextMeasure = std::function<int(const std::string&)>;

struct RankingRow {
  int index = -1;     // distribution index
  int position = 0;   // the candidate's place in the goodness-of-fit list
  std::string name;   // cut to its column for a fitted candidate
  std::string rank;   // the rank, "no fit" or "bad test"
  std::string verdict;  // "do not reject" or "reject"
  bool accepted = false;
  double rangeValue = 1.0;
};

struct RankingReport {
  std::vector<RankingRow> rows;  // best first
  int scrollWidth = 0;   // pixels
  int scrollHeight = 0;  // pixels
  int lines = 0;
};

// The ranking's labels, in their window order: title, the three column
// headings, the two verdicts, and the two rank texts of rows without one.
struct RankingLabels {
  std::string title, distribution, rank, acceptance, doNotReject, reject, noFit, badTest;
  static RankingLabels Load();
};

// The rows of the goodness-of-fit list of `doc`, ranked; `columnUnit` and
// `lineHeight` in pixels. An empty list gives no rows.
RankingReport BuildRanking(tallyDoc& doc, const RankingLabels& labels, const TextMeasure& measure,
                           int columnUnit, int lineHeight);
// The best-ranked distribution index; -1 without rows.
int TopDistributionIndex(const RankingReport& report);
// The report as copied: lines ended by CR LF, names padded to the longest
// (at least 35) plus 2, ranks to 11.
std::string RankingClipboardText(const RankingReport& report, const RankingLabels& labels);

// The row of the ranking under a point of its window, in pixels from the
// report's origin (the scrolling taken back): the rows area reaches across
// from 3 column units to the scroll width and down from line 5, one line
// per row; -1 outside it. A point on a band's lower edge belongs to the row
// below.
int RankingRowAt(const RankingReport& report, int columnUnit, int lineHeight, int x, int y);

// The mouse over the ranking window's rows. The window tracks the pointer
// once it moved over the rows while the window had the focus, or once a
// first click went into the rows (that click chooses nothing); it then
// highlights the row under the pointer, and a press and release over a row
// choose it. Leaving the rows, the window or the focus ends the tracking
// and the highlight.
class RankingPointer {
 public:
  // The rows to paint again: the one no longer highlighted and the one
  // highlighted now (-1: none).
  struct Repaint {
    int plain = -1;
    int lit = -1;
  };
  // The pointer moved over `row` (-1: outside the rows); nothing happens
  // while the window does not have the focus.
  Repaint Move(int row, bool focused);
  // The left button went down over `row`.
  void Press(int row);
  // The left button came up over `row`: the row chosen, -1 for none.
  int Release(int row);
  // The pointer left the window, or the window lost the focus.
  Repaint Leave();
  // The rows were built again: none is highlighted.
  void Reset() { m_hovered = -1; }

  int Hovered() const { return m_hovered; }
  bool Tracking() const { return m_tracking; }
  bool Pressed() const { return m_pressed; }

 private:
  int m_hovered = -1;
  bool m_tracking = false;
  bool m_pressed = false;
};
