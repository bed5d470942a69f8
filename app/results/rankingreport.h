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

