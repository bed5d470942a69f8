// The display-free core of the result text windows: a report is text
// positioned on numbered lines (app/printing/reporttexts.h), with its
// scroll extents and line count. The window paints it, the
// clipboard gets its text, and the printout lays it out on pages with the
// print frame (printframe.h). Every window's report derives from
// TextReport; ReportRow is the record of one fitted distribution in the
// estimate, goodness-of-fit and ranking reports.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "app/printing/printframe.h"
#include "app/printing/reporttexts.h"
#include "graphs/surface.h"

class FitSet;
class tallyDoc;

// Numbers: reals in the program's general format at `digits` significant
// digits ("12.", "5.e-002"), integers in base 10.
std::string ReportReal(double value, int digits);
std::string ReportInteger(long value);

// Clipboard text: `width` characters, `text` followed by blanks ("padded
// to w"; a text of w characters or more gets none).
std::string Padded(std::string_view text, int width);
// `count` blanks; none for 0 or less.
std::string Blanks(int count);
// The lines joined, each ended by CR LF.
std::string ClipboardLines(const std::vector<std::string>& lines);

// A text of fixed capacity (terminating zero included): a longer text is
// cut to capacity - 1 characters.
class TextCell {
 public:
  TextCell() : TextCell(25) {}
  explicit TextCell(int capacity) : m_capacity(capacity) {}
  void Set(std::string_view text);
  void Clear() { m_text.clear(); }
  const std::string& Text() const { return m_text; }
  bool Empty() const { return m_text.empty(); }
  int Capacity() const { return m_capacity; }

 private:
  int m_capacity;
  std::string m_text;
};

// The record of one fitted distribution in the moment, likelihood,
// goodness-of-fit and ranking reports.
struct ReportRow {
  ReportRow();
  // Index -1, every cell empty (capacities kept), every status false.
  void Clear();

  int index = -1;                        // the distribution's catalogue index
  TextCell name{20};
  TextCell fullName{68};
  std::array<TextCell, 4> parameterName{TextCell(40), TextCell(10), TextCell(10), TextCell(10)};
  std::array<TextCell, 4> parameterValue{};
  TextCell estimateError{100};
  bool estimateOk = false;
  // Chi-squared: significance level, total classes, interval type, net bins,
  // statistic, statistic with degrees of freedom, degrees of freedom,
  // critical value, verdict, p-value.
  std::array<TextCell, 10> chiSquared{};
  TextCell chiSquaredError{100};
  bool chiSquaredOk = false;
  // Kolmogorov-Smirnov and Anderson-Darling: data points, statistic,
  // critical value, verdict, p-value.
  std::array<TextCell, 5> ks{};
  TextCell ksError{100};
  bool ksOk = false;
  std::array<TextCell, 5> ad{};
  TextCell adError{100};
  bool adOk = false;
};

// Where a report's data come from.
struct ReportSource {
  tallyDoc* doc = nullptr;
  const FitSet* fit = nullptr;
};

// One window's report. Build measures with the screen font; the screen,
// clipboard and printed layouts read what it built.
class TextReport {
 public:
  virtual ~TextReport() = default;

  // Rebuilds the texts from the results; `screen` measures `font`.
  virtual void Build(const ReportSource& source, Surface& screen, const LOGFONT& font) = 0;

  // The screen layout (pixels of the screen font), its extent and lines.
  virtual ReportTexts ScreenTexts() const = 0;
  int ScrollWidth() const { return m_scrollWidth; }
  int ScrollHeight() const { return m_scrollHeight; }
  int LineCount() const { return m_lineCount; }
  const FontMetrics& Screen() const { return m_screen; }

  // The text Edit/Copy puts on the clipboard.
  virtual std::string ClipboardText() const = 0;

  // The gap below the printed header: h/2, or 3h/2 for the statistics,
  // binned data and runs reports.
  virtual int HeaderGap(int lineHeight) const { return lineHeight / 2; }
  // Lines per page: the page geometry's L; a report may lay out its own.
  virtual int PrintLinesPerPage(const PageGeometry& geometry, const RECT& body,
                                int lineHeight) const;
  // The lines whose page count is taken (the screen line count unless the
  // printed report differs).
  virtual int PrintLineCount() const { return m_lineCount; }
  // The printed layout for the body rectangle `draw` of a page (the report
  // may narrow it to centre itself). Line numbers count printed lines.
  virtual ReportTexts PrintTexts(Surface& printer, const LOGFONT& font, RECT& draw) const = 0;

 protected:
  void SetExtent(int width, int height, int lines) {
    m_scrollWidth = width;
    m_scrollHeight = height;
    m_lineCount = lines;
  }
  void SetScreen(const FontMetrics& metrics) { m_screen = metrics; }
  // Measures the screen font and keeps its metrics.
  FontMetrics MeasureScreen(Surface& screen, const LOGFONT& font);
  // Loads the program strings `ids` into `labels` once (nothing when they
  // are there).
  template <std::size_t N>
  static void LoadLabels(std::vector<std::string>& labels, const unsigned (&ids)[N]) {
    LoadLabels(labels, ids, N);
  }
  static void LoadLabels(std::vector<std::string>& labels, const unsigned* ids, std::size_t count);
  // Narrows `draw` to `width` about its centre when it is wider.
  static void CentreIn(RECT& draw, int width);

 private:
  FontMetrics m_screen;
  int m_scrollWidth = 0;
  int m_scrollHeight = 0;
  int m_lineCount = 0;
};

// A print job of one report: the geometry, the print font and its line
// height, the page count.
struct ReportPrintJob {
  PageGeometry geometry;
  LOGFONT font{};
  int lineHeight = 1;
  int pages = 1;
  // The rectangle every page starts from (the whole page, edges at the
  // print left and right edges).
  RECT page{};
};

// Where the printed `report` ends on the right in `font` when its page
// body is `width` pixels wide from 0: the right end of its furthest text
// (after the report centred itself; `left` gets its left edge).
int PrintedRightEnd(Surface& printer, const LOGFONT& font, const TextReport& report, int width,
                    int* left = nullptr);
// `font`, made smaller when the report printed in it is wider than `width`
// pixels, until it fits, but never below half its height.
LOGFONT FitPrintFont(Surface& printer, const LOGFONT& font, const TextReport& report, int width);

// Begins printing `report` on `printer`, a page of `page`'s size with
// `pixelsPerInchY` pixels per inch vertically (the print font's size); a
// report too wide for the page is printed in a smaller font (FitPrintFont).
ReportPrintJob BeginReportPrint(Surface& printer, const PrinterPage& page, int pixelsPerInchY,
                                const PrintSet& settings, const TextReport& report);
// Prints page `page` (from 1): header, footer, then the report's lines of
// that page.
void PrintReportPage(Surface& printer, const ReportPrintJob& job, const PrintSet& settings,
                     const TextReport& report, const std::string& title, int page);
