#include "app/datatable/tableprint.h"

#include <algorithm>

#include "app/resources/strings.h"
#include "platform/realtext.h"
#include "statistics/tallydoc.h"

int TableBodyLines(int bodyHeight, int lineHeight, int printLabel) {
  int lines = lineHeight > 0 ? bodyHeight / lineHeight : 1;
  if (printLabel == 1 || printLabel == 2) lines -= 3;
  if (printLabel == 3) lines -= 6;
  return std::max(lines, 1);
}

int TableColumnWidth(int charWidth) { return static_cast<int>(25 * charWidth * 1.1); }

int TableColumns(int width, int charWidth) {
  const int column = TableColumnWidth(charWidth);
  return column > 0 ? std::max(width / column, 1) : 1;
}

TablePrintLayout LayoutTablePrint(int values, int columns, int linesPerPage) {
  TablePrintLayout layout;
  layout.columns = std::max(columns, 1);
  layout.linesPerPage = std::max(linesPerPage, 1);
  layout.valueRows = (std::max(values, 0) + layout.columns - 1) / layout.columns;
  // Every line of the list is printed: the title, the empty line and the
  // value lines; a list without values still prints its first page.
  layout.pages = std::max(1, (layout.valueRows + 2 + layout.linesPerPage - 1) / layout.linesPerPage);
  return layout;
}

std::vector<TablePrintLine> TablePageLines(tallyDoc& doc, const TablePrintLayout& layout, int page) {
  std::vector<TablePrintLine> lines;
  const int n = doc.Size();
  const int precision = doc.Precision();
  const int first = (page - 1) * layout.linesPerPage;
  for (int i = first; i < first + layout.linesPerPage && i < layout.valueRows + 2; ++i) {
    TablePrintLine line;
    if (i == 0) {
      line.title = true;
      line.cells.push_back(ProgramString(IDS_INPUT_DATA));
    } else if (i >= 2) {
      for (int v = (i - 2) * layout.columns; v < (i - 1) * layout.columns && v < n; ++v) {
        line.cells.push_back(RealText(doc.InputData(v), precision));
      }
    }
    lines.push_back(std::move(line));
  }
  return lines;
}
