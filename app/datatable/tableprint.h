// The printout of the data table: the values as a list of columns under a
// centred title line ("input data") and an empty line, on pages framed by
// the print frame (app/printing/printframe.h: geometry, header and footer,
// with a header gap of one and a half lines). Every line of the list is
// printed: a list without values still prints its first page.
#pragma once

#include <string>

#include "app/printing/printframe.h"
#include "app/printing/reporttexts.h"

class PrintSet;
class tallyDoc;

struct TablePrintJob {
  PageGeometry geometry;  // margins and lines per page (L)
  LOGFONT font{};         // the print font
  int lineHeight = 1;
  int columnWidth = 1;    // trunc(25 * average character width * 1.1)
  int columns = 1;        // values on one line, at least 1
  int valueRows = 0;      // lines of values: values / columns, rounded up
  int pages = 1;          // max(1, ceil((valueRows + 2) / L))
  RECT page{};            // the rectangle every page starts from
};

int TableColumnWidth(int charWidth);
// The value lines and pages of `values` values at `columns` to a line and
// `linesPerPage` lines to a page (the job's arithmetic).
void CountTablePages(TablePrintJob& job, int values);

// Begins printing `values` values on `printer`, a page of `page`'s size
// with `pixelsPerInchY` pixels per inch vertically.
TablePrintJob BeginTablePrint(Surface& printer, const PrinterPage& page, int pixelsPerInchY,
                              const PrintSet& settings, int values);
// The texts of page `page` (from 1): report lines counted over the whole list.
ReportTexts TablePageTexts(tallyDoc& doc, const TablePrintJob& job, int page);
// Prints page `page`: header, footer, then its lines of the list.
void PrintTablePage(Surface& printer, const TablePrintJob& job, const PrintSet& settings, tallyDoc& doc,
                    const std::string& title, int page);
