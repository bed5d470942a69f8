#include "app/datatable/tableprint.h"

#include <algorithm>

#include "app/resources/strings.h"
#include "app/kit/settings.h"
#include "platform/realtext.h"
#include "statistics/tallydoc.h"

namespace {

// Rounded down to whole pixels: a line height of 15 gives 22. The line count and the drawn header
// both take the gap from here, so that they agree.
int HeaderGap(int lineHeight) { return lineHeight * 3 / 2; }

}  // namespace

int TableColumnWidth(int charWidth) { return static_cast<int>(25 * charWidth * 1.1); }

void CountTablePages(TablePrintJob& job, int values) {
  job.columns = std::max(job.columns, 1);
  job.geometry.linesPerPage = std::max(job.geometry.linesPerPage, 1);
  // Rounds up, so a partly filled last line counts: 7 values in 3 columns give (7 + 2) / 3 = 3
  // lines.
  job.valueRows = (std::max(values, 0) + job.columns - 1) / job.columns;
  // The title, the empty line and the value lines (PageCount leaves out a
  // last blank line, so one more is counted).
  job.pages = PageCount(job.valueRows + 3, job.geometry.linesPerPage);
}

TablePrintJob BeginTablePrint(Surface& printer, const PrinterPage& page, int pixelsPerInchY,
                              const PrintSet& settings, int values) {
  TablePrintJob job;
  job.font = PrintFont(settings.m_lfFont, pixelsPerInchY);
  const FontMetrics metrics = MeasureFont(printer, job.font);
  job.lineHeight = metrics.lineHeight;
  job.geometry = ComputePageGeometry(page, job.lineHeight, settings.m_nPrintLabel);
  job.page = RECT{job.geometry.left, 0, job.geometry.right, static_cast<int>(std::max(page.heightPx, 0.0))};
  // At least 1, because the next line divides by it.
  job.columnWidth = std::max(TableColumnWidth(metrics.charWidth), 1);
  job.columns = std::max(job.geometry.Width() / job.columnWidth, 1);
  // The gap below the header takes more than the lines set aside for it.
  const RECT body = PageBody(job.page, settings.m_nPrintLabel, job.lineHeight, HeaderGap(job.lineHeight));
  job.geometry.linesPerPage = std::min(job.geometry.linesPerPage, LinesThatFit(body, job.lineHeight));
  CountTablePages(job, values);
  return job;
}

ReportTexts TablePageTexts(tallyDoc& doc, const TablePrintJob& job, int page) {
  ReportTexts texts;
  const int n = doc.Size();
  const int precision = doc.Precision();
  const int first = (page - 1) * job.geometry.linesPerPage;
  const int end = std::min(first + job.geometry.linesPerPage, job.valueRows + 2);
  for (int line = std::max(first, 0); line < end; ++line) {
    if (line == 0) {
      texts.push_back({0, 0, ProgramString(IDS_INPUT_DATA), false, Place::kCentre, false});
      continue;
    }
    for (int c = 0; c < job.columns; ++c) {
      const long v = static_cast<long>(line - 2) * job.columns + c;
      if (line < 2 || v >= n) break;
      texts.push_back({line, c * job.columnWidth, RealText(doc.InputData(static_cast<int>(v)), precision), true,
                       Place::kLeft, false});
    }
  }
  return texts;
}

void PrintTablePage(Surface& printer, const TablePrintJob& job, const PrintSet& settings, tallyDoc& doc,
                    const std::string& title, int page) {
  PageFrame frame;
  frame.settings = &settings;
  frame.title = title;
  frame.page = page;
  frame.geometry = job.geometry;
  frame.font = job.font;
  frame.lineHeight = job.lineHeight;
  frame.headerGap = HeaderGap(job.lineHeight);
  frame.now = PrintNow();
  // A copy, so the job's rectangle stays the same for the next page. The list's area is read from
  // it only after the header and footer calls.
  RECT draw = job.page;
  PrintHeader(printer, frame, draw);
  PrintFooter(printer, frame, draw);
  ReportArea area;
  area.left = draw.left;
  area.right = draw.right;
  area.top = draw.top;
  area.lineHeight = job.lineHeight;
  area.firstLine = (page - 1) * job.geometry.linesPerPage;
  area.lineCount = job.geometry.linesPerPage;
  DrawReport(printer, job.font, TablePageTexts(doc, job, page), area);
}
