// The printout of the data table without a printer: its columns, the body
// lines of a page, the pages and the texts of each page's lines. The list
// has a title line ("input data"), an empty line and then the value lines,
// `columns` values to a line; the pages hold linesPerPage of these lines.
#pragma once

#include <string>
#include <vector>

class tallyDoc;

struct TablePrintLayout {
  int columns = 1;       // values on one line
  int linesPerPage = 1;  // body lines on one page
  int valueRows = 0;     // lines of values: the values / columns, rounded up
  int pages = 1;         // max(1, ceil((valueRows + 2) / linesPerPage))
};

// The body lines of a page of `bodyHeight` device units with lines of
// `lineHeight`: less 3 for a header or a footer alone (print label 1 or 2),
// less 6 for both (3), at least 1.
int TableBodyLines(int bodyHeight, int lineHeight, int printLabel);
// The columns across `width` device units for an average character width
// `charWidth`: columns of trunc(25 * charWidth * 1.1), at least 1.
int TableColumns(int width, int charWidth);
int TableColumnWidth(int charWidth);
TablePrintLayout LayoutTablePrint(int values, int columns, int linesPerPage);

// One line of a page: the title (centred) or the values' texts at the
// column positions.
struct TablePrintLine {
  bool title = false;
  std::vector<std::string> cells;
};
// The lines of page `page` (1-based), at most linesPerPage.
std::vector<TablePrintLine> TablePageLines(tallyDoc& doc, const TablePrintLayout& layout, int page);
