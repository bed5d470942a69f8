/*
 * Holds the text helpers and the printing path that the reports share. A print job starts in
 * BeginReportPrint, which shrinks the font until the report fits the page width, then derives line
 * height, page geometry and page count from that font. PrintReportPage takes the finished job and
 * draws one page, asking the report for its whole layout and passing on the range of lines to
 * show. The fitting works by trial: PrintedRightEnd lays the report out in a candidate font and
 * measures how far right it reaches.
 */
#include "app/results/textreport.h"

#include <algorithm>
#include <cstdlib>

#include "app/resources/strings.h"
#include "app/kit/settings.h"
#include "platform/realtext.h"

std::string ReportReal(double value, int digits) { return RealText(value, digits); }

std::string ReportInteger(long value) { return std::to_string(value); }

std::string Padded(std::string_view text, int width) {
  std::string out(text);
  if (static_cast<int>(out.size()) < width) out.append(static_cast<std::size_t>(width) - out.size(), ' ');
  return out;
}

std::string Blanks(int count) { return std::string(static_cast<std::size_t>(std::max(count, 0)), ' '); }

std::string ClipboardLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    text += line;
    text += "\r\n";
  }
  return text;
}

void TextCell::Set(std::string_view text) {
  // One place is kept for the terminating zero, so a capacity of 25 holds 24 characters. A
  // capacity of 0 or less holds none.
  const std::size_t room = static_cast<std::size_t>(std::max(m_capacity - 1, 0));
  m_text.assign(text.substr(0, std::min(text.size(), room)));
}

ReportRow::ReportRow() = default;

void ReportRow::Clear() {
  index = -1;
  for (TextCell* cell : {&name, &fullName, &estimateError, &chiSquaredError, &ksError, &adError}) {
    cell->Clear();
  }
  for (auto* group : {&parameterName, &parameterValue}) {
    for (TextCell& cell : *group) cell.Clear();
  }
  for (TextCell& cell : chiSquared) cell.Clear();
  for (TextCell& cell : ks) cell.Clear();
  for (TextCell& cell : ad) cell.Clear();
  estimateOk = chiSquaredOk = ksOk = adOk = false;
}

int TextReport::PrintLinesPerPage(const PageGeometry& geometry, const RECT&, int) const {
  return geometry.linesPerPage;
}

FontMetrics TextReport::MeasureScreen(Surface& screen, const LOGFONT& font) {
  m_screen = MeasureFont(screen, font);
  return m_screen;
}

void TextReport::LoadLabels(std::vector<std::string>& labels, const unsigned* ids, std::size_t count) {
  // Labels already present are kept, so rebuilding a report does not load the strings again.
  if (!labels.empty()) return;
  for (std::size_t i = 0; i < count; ++i) labels.push_back(ProgramString(ids[i]));
}

void TextReport::CentreIn(RECT& draw, int width) {
  const int room = draw.right - draw.left;
  if (room > width) {
    // The half is rounded down, so the result is never narrower than asked: a room of 101 and a
    // width of 50 leave 51. A block wider than the room keeps the full rectangle.
    const int half = (room - width) / 2;
    draw.left += half;
    draw.right -= half;
  }
}

int PrintedRightEnd(Surface& printer, const LOGFONT& font, const TextReport& report, int width,
                    int* left) {
  // Only horizontal positions matter here, so the rectangle is simply very tall. PrintTexts may
  // narrow it, and the positions below use the narrowed edges.
  RECT draw{0, 0, width, 1 << 24};
  const ReportTexts texts = report.PrintTexts(printer, font, draw);
  int right = 0;
  for (const ReportText& t : texts) {
    const int w = TextWidth(printer, font, t.text);
    const int x = t.place == Place::kCentre ? draw.left + (draw.right - draw.left - w) / 2 : draw.left + t.x;
    right = std::max(right, x + w);
  }
  if (left != nullptr) *left = static_cast<int>(draw.left);
  return right;
}

LOGFONT FitPrintFont(Surface& printer, const LOGFONT& font, const TextReport& report, int width) {
  LOGFONT fitted = font;
  if (width <= 0) return fitted;
  // Half the height, rounded up: 33 gives 17. A height of 0 gives 1 here, so the loop stops at
  // once and the font is returned unchanged.
  const int smallest = std::max((std::abs(font.lfHeight) + 1) / 2, 1);
  // Text widths grow about in step with the height, and a centred report
  // moves right as it narrows: a few rounds settle it.
  for (int round = 0; round < 16; ++round) {
    int left = 0;
    const int right = PrintedRightEnd(printer, fitted, report, width, &left);
    const int height = std::abs(fitted.lfHeight);
    if (right <= width || height <= smallest) break;
    // Scales the height by the room right of the left edge over the width the report takes there:
    // height 40, left 0, right 1250 and width 1000 give 32. The wider type keeps the product from
    // overflowing, and the lower bounds of 1 rule out a division by zero.
    int next = static_cast<int>(static_cast<long long>(height) * std::max(width - left, 1) /
                                std::max(right - left, 1));
    // The upper bound makes each round shrink the font by at least 1. The check above has ensured
    // that height is greater than smallest, so the bounds are in order, as clamp requires.
    next = std::clamp(next, smallest, height - 1);
    // The sign is kept because it tells Windows whether the height is that of the characters
    // (negative) or of the cell (positive).
    fitted.lfHeight = fitted.lfHeight < 0 ? -next : next;
  }
  return fitted;
}

ReportPrintJob BeginReportPrint(Surface& printer, const PrinterPage& page, int pixelsPerInchY,
                                const PrintSet& settings, const TextReport& report) {
  ReportPrintJob job;
  job.font = PrintFont(settings.m_lfFont, pixelsPerInchY);
  // The edges do not depend on the line height: a report wider than they
  // allow is printed smaller.
  const PageGeometry edges = ComputePageGeometry(page, 1, settings.m_nPrintLabel);
  job.font = FitPrintFont(printer, job.font, report, edges.Width());
  // The line height must come from the fitted font, and the geometry is then computed again with
  // it; the one above was good only for its edges.
  job.lineHeight = MeasureFont(printer, job.font).lineHeight;
  job.geometry = ComputePageGeometry(page, job.lineHeight, settings.m_nPrintLabel);
  job.page = RECT{job.geometry.left, 0, job.geometry.right, static_cast<int>(std::max(page.heightPx, 0.0))};
  const RECT body =
      PageBody(job.page, settings.m_nPrintLabel, job.lineHeight, report.HeaderGap(job.lineHeight));
  job.geometry.linesPerPage =
      std::max(report.PrintLinesPerPage(job.geometry, body, job.lineHeight), 1);
  job.pages = PageCount(report.PrintLineCount(), job.geometry.linesPerPage);
  return job;
}

void PrintReportPage(Surface& printer, const ReportPrintJob& job, const PrintSet& settings,
                     const TextReport& report, const std::string& title, int page) {
  PageFrame frame;
  frame.settings = &settings;
  frame.title = title;
  frame.page = page;
  frame.geometry = job.geometry;
  frame.font = job.font;
  frame.lineHeight = job.lineHeight;
  frame.headerGap = report.HeaderGap(job.lineHeight);
  frame.now = PrintNow();
  // A copy, so that the next page starts again from the whole page rectangle.
  RECT draw = job.page;
  PrintHeader(printer, frame, draw);
  PrintFooter(printer, frame, draw);
  const ReportTexts texts = report.PrintTexts(printer, job.font, draw);
  ReportArea area;
  // Read after PrintTexts, which may have moved the edges to centre the report.
  area.left = draw.left;
  area.right = draw.right;
  area.top = draw.top;
  area.lineHeight = job.lineHeight;
  area.firstLine = (page - 1) * job.geometry.linesPerPage;
  area.lineCount = job.geometry.linesPerPage;
  // What is still too wide at the smallest print font is cut at the edge
  // (of a page that has room between its margins).
  if (job.geometry.Width() > 0) area.limit = job.geometry.right;
  DrawReport(printer, job.font, texts, area);
}
