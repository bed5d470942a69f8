// The data table's printout without a printer: columns, body lines, pages
// and the lines of each page.
#include <gtest/gtest.h>

#include "app/datatable/tableprint.h"
#include "shared/barray.h"
#include "statistics/tallydoc.h"

namespace {

TEST(TablePrint, PagesHoldEveryLine) {
  // 250 values in 4 columns: 63 value lines; with the title and the empty
  // line 65 lines, two pages of 60.
  const TablePrintLayout layout = LayoutTablePrint(250, 4, 60);
  EXPECT_EQ(layout.valueRows, 63);
  EXPECT_EQ(layout.pages, 2);
  struct Case {
    int values, columns, lines, pages;
  };
  const Case cases[] = {
      {0, 4, 60, 1},    // no values: one page with the title
      {232, 4, 60, 1},  // 58 value lines + 2 fill the page exactly
      {233, 4, 60, 2},  // one more line starts a second page
      {10, 1, 1, 12},   // one line to a page
      {5, 0, 0, 7},     // nonsense sizes act as 1
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LayoutTablePrint(c.values, c.columns, c.lines).pages, c.pages) << c.values << " " << c.lines;
  }
}

TEST(TablePrint, HeaderAndFooterTakeThreeLinesEach) {
  EXPECT_EQ(TableBodyLines(660, 10, 0), 66);
  EXPECT_EQ(TableBodyLines(660, 10, 1), 63);
  EXPECT_EQ(TableBodyLines(660, 10, 2), 63);
  EXPECT_EQ(TableBodyLines(660, 10, 3), 60);
  EXPECT_EQ(TableBodyLines(40, 10, 3), 1);
  EXPECT_EQ(TableColumnWidth(8), 220);
  EXPECT_EQ(TableColumns(900, 8), 4);
  EXPECT_EQ(TableColumns(100, 8), 1);
}

TEST(TablePrint, LinesOfEachPage) {
  tallyDoc* doc = CreateTallyDoc();
  for (int i = 1; i <= 9; ++i) doc->Add(i * 1.5);
  const TablePrintLayout layout = LayoutTablePrint(9, 4, 3);
  ASSERT_EQ(layout.valueRows, 3);
  ASSERT_EQ(layout.pages, 2);
  const auto first = TablePageLines(*doc, layout, 1);
  ASSERT_EQ(first.size(), 3u);
  EXPECT_TRUE(first[0].title);
  EXPECT_EQ(first[0].cells, std::vector<std::string>{"input data"});
  EXPECT_TRUE(first[1].cells.empty());
  EXPECT_EQ(first[2].cells, (std::vector<std::string>{"1.5", "3.", "4.5", "6."}));
  const auto second = TablePageLines(*doc, layout, 2);
  ASSERT_EQ(second.size(), 2u);
  EXPECT_EQ(second[1].cells, std::vector<std::string>{"13.5"});
  DestroyTallyDoc(doc);
}

}  // namespace
