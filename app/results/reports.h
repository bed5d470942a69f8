// The reports of the descriptive statistics, estimate (moment and
// likelihood), binned data and runs tests windows.
#pragma once

#include <string>
#include <vector>

#include "app/results/textreport.h"

class Distribution;
class DistributionList;

// Eleven statistics, one a line with its value.
class StatsReport : public TextReport {
 public:
  void Build(const ReportSource& source, Surface& screen, const LOGFONT& font) override;
  ReportTexts ScreenTexts() const override;
  std::string ClipboardText() const override;
  int HeaderGap(int lineHeight) const override { return 3 * lineHeight / 2; }
  ReportTexts PrintTexts(Surface& printer, const LOGFONT& font, RECT& draw) const override;

  const std::vector<std::string>& Values() const { return m_values; }

 private:
  std::vector<std::string> m_labels;  // title and the 11 statistics
  std::vector<std::string> m_values;
};

// Which estimates an estimate report shows.
enum class EstimateKind { kMoments, kLikelihood };

// The rows of one estimate list: every chosen distribution the list holds,
// in case-insensitive order of names. A failed fit carries `failure` (or,
// when empty, the distribution's own message); a fit that was never run
// "parameters not estimated". `unit` and `measure` give the widest line:
// W = max(6c + error width, 16c + value width); `lines` the report lines
// from line 0 to the blank line after the last row.
struct EstimateRows {
  std::vector<ReportRow> rows;
  int widest = 0;
  int lines = 3;
};
EstimateRows BuildEstimateRows(const ReportSource& source, DistributionList& list,
                               const std::string& failure, const std::string& fixedMark,
                               Surface& screen, const LOGFONT& font, int unit);

// The parameters estimated for every chosen distribution.
class EstimateReport : public TextReport {
 public:
  explicit EstimateReport(EstimateKind kind) : m_kind(kind) {}
  void Build(const ReportSource& source, Surface& screen, const LOGFONT& font) override;
  ReportTexts ScreenTexts() const override;
  std::string ClipboardText() const override;
  ReportTexts PrintTexts(Surface& printer, const LOGFONT& font, RECT& draw) const override;

  const std::vector<ReportRow>& Rows() const { return m_rows; }

 private:
  // The title, then the rows from `firstLine`: names at `nameX`, parameter
  // names, "=" and values 3, 11 and 13 units further.
  ReportTexts Texts(const ReportText& title, int firstLine, int nameX, int unit) const;

  EstimateKind m_kind;
  std::string m_title, m_equals;
  std::vector<ReportRow> m_rows;
};

// The histogram tables: continuous cells and, for integer data, unit
// classes, each as relative frequencies and as counts.
class BinnedReport : public TextReport {
 public:
  void Build(const ReportSource& source, Surface& screen, const LOGFONT& font) override;
  ReportTexts ScreenTexts() const override;
  std::string ClipboardText() const override;
  int HeaderGap(int lineHeight) const override { return 3 * lineHeight / 2; }
  // One figure for the page count and the page layout: the lines that fit
  // the body of a page, less one so that a last line's lower half fits.
  int PrintLinesPerPage(const PageGeometry& geometry, const RECT& body, int lineHeight) const override;
  int PrintLineCount() const override;
  ReportTexts PrintTexts(Surface& printer, const LOGFONT& font, RECT& draw) const override;

  // The blocks shown by the last build.
  bool ContinuousShown() const { return m_continuous; }
  bool DiscreteShown() const { return m_discrete; }

 private:
  // Where the texts go on the screen or on paper.
  struct Layout {
    int x0;                    // labels and column 1
    int titleX, valueX;        // the title (and block titles), header values
    bool centredTitle;         // the title centred (paper) or at titleX
    int titleLine, label1Line, blockStart;
    int continuousStep, classStep;  // lines from a block to the next
    int scaleNum, scaleDen;    // a column offset o is at x0 + o * num / den
  };
  ReportTexts Texts(const Layout& layout) const;
  // The line after the last block of a layout.
  int EndLine(int blockStart, int continuousStep, int classStep) const;
  // The columns of the relative (0) or count (1) block of a kind.
  struct Columns {
    std::vector<std::string> f, a, d;
  };

  std::vector<std::string> m_labels;  // 16
  std::vector<std::string> m_header;  // data points, precision, k, m
  std::vector<std::string> m_posts, m_mids;
  Columns m_cells[2];
  std::vector<std::string> m_classes;
  Columns m_classCells[2];
  int m_o[7] = {};  // o2..o6 at [2]..[6]
  int m_r[6] = {};  // r2..r5 at [2]..[5]
  bool m_continuous = false;
  bool m_discrete = false;
  bool m_built = false;
};

// The runs test above and below the median and the turning-point test.
class RunsReport : public TextReport {
 public:
  void Build(const ReportSource& source, Surface& screen, const LOGFONT& font) override;
  ReportTexts ScreenTexts() const override;
  std::string ClipboardText() const override;
  int HeaderGap(int lineHeight) const override { return 3 * lineHeight / 2; }
  ReportTexts PrintTexts(Surface& printer, const LOGFONT& font, RECT& draw) const override;

 private:
  // One entry of the report: a label and at most one value.
  struct Entry {
    int row;            // screen row
    std::string label;
    std::string value;  // empty: a label alone
    enum Kind { kTitle, kSubtitle, kRow, kMessage } kind;
  };
  std::vector<Entry> Entries() const;

  std::vector<std::string> m_labels;  // 23
  std::vector<std::string> m_values;  // 20
  int m_medianSection = 0;   // 0 rows, else the message's label
  int m_turningSection = 0;  // 0 rows, else the message's label
};
