// The data table's printout on the recording surface: columns, lines per
// page with and without header and footer, pages holding every line, and
// what each page draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/datatable/tableprint.h"
#include "app/kit/profile.h"
#include "app/kit/settings.h"
#include "statistics/tallydoc.h"
#include "tests/support/recording_surface.h"

namespace {

const Profile kNoStore(nullptr, false);

// A portrait page of 850 by 924 pixels at 72 pixels per inch: the default
// 14-point print font is 14 pixels high and 7 wide, so a column is
// trunc(25 * 7 * 1.1) = 192 pixels and a page holds 66 lines.
constexpr int kWidth = 850, kHeight = 924;
const PrinterPage kPage{kWidth * 25.4 / 72, kHeight * 25.4 / 72, kWidth, kHeight};

struct Printed {
  std::vector<std::string> values;  // value texts in drawing order
  std::vector<std::string> others;  // every other text
};

Printed PrintPage(RecordingSurface& printer, const TablePrintJob& job, const PrintSet& settings, tallyDoc& doc,
                  int page) {
  PrintTablePage(printer, job, settings, doc, "project", page);
  Printed printed;
  for (const std::string& line : printer.Take()) {
    if (line.rfind("text ", 0) != 0) continue;
    const auto open = line.find('"');
    const std::string text = line.substr(open + 1, line.find('"', open + 1) - open - 1);
    (line.find("color 0x007F0000") != std::string::npos ? printed.values : printed.others).push_back(text);
  }
  return printed;
}

class TablePrintTest : public ::testing::Test {
 protected:
  void SetUp() override { doc = CreateTallyDoc(); }
  void TearDown() override { DestroyTallyDoc(doc); }
  tallyDoc* doc = nullptr;
  PrintSet settings{&kNoStore};
  RecordingSurface printer{kWidth, kHeight, 72, 72, false};
};

// The header's three lines and its gap of one and a half lines below its
// rule leave 62 whole lines below it (a 63rd would end 14 pixels below the
// paper); the footer takes its three lines.
TEST_F(TablePrintTest, HeaderAndFooterTakeSixLinesOfEachPage) {
  const int expected[] = {66, 62, 63, 59};
  for (int label = 0; label <= 3; ++label) {
    settings.m_nPrintLabel = label;
    const TablePrintJob job = BeginTablePrint(printer, kPage, 72, settings, 250);
    EXPECT_EQ(job.geometry.linesPerPage, expected[label]) << label;
    EXPECT_EQ(job.columns, 4);
    EXPECT_EQ(job.columnWidth, 192);
  }
}

// A full page in every label mode: each text's line (14 pixels) ends on the
// paper.
TEST_F(TablePrintTest, EveryLineOfAFullPageEndsOnThePaper) {
  for (int i = 1; i <= 1000; ++i) doc->Add(i);
  for (int label = 0; label <= 3; ++label) {
    settings.m_nPrintLabel = label;
    const TablePrintJob job = BeginTablePrint(printer, kPage, 72, settings, doc->Size());
    ASSERT_GT(job.pages, 1);
    PrintTablePage(printer, job, settings, *doc, "project", 1);
    int lowest = 0;
    for (const std::string& line : printer.Take()) {
      if (line.rfind("text (", 0) == 0) lowest = std::max(lowest, std::stoi(line.substr(line.find(',') + 1)));
    }
    EXPECT_LE(lowest + 14, kHeight) << label;
    EXPECT_GT(lowest + 2 * 14, kHeight - 3 * 14) << label << ": the page is used";
  }
}

TEST_F(TablePrintTest, TwoHundredFiftyValuesInFourColumns) {
  for (int i = 1; i <= 250; ++i) doc->Add(i);
  settings.m_nPrintLabel = 3;
  const TablePrintJob job = BeginTablePrint(printer, kPage, 72, settings, doc->Size());
  ASSERT_EQ(job.geometry.linesPerPage, 59);
  EXPECT_EQ(job.valueRows, 63);
  // 65 lines: the title, the empty line and 57 value lines on page 1, the
  // last 6 value lines on page 2.
  ASSERT_EQ(job.pages, 2);
  const Printed first = PrintPage(printer, job, settings, *doc, 1);
  ASSERT_EQ(first.values.size(), 228u);
  EXPECT_EQ(first.values.front(), "1.");
  EXPECT_EQ(first.values[3], "4.");
  EXPECT_EQ(first.values.back(), "228.");
  EXPECT_NE(std::find(first.others.begin(), first.others.end(), "input data"), first.others.end());
  EXPECT_NE(std::find(first.others.begin(), first.others.end(), "project"), first.others.end());
  const Printed second = PrintPage(printer, job, settings, *doc, 2);
  ASSERT_EQ(second.values.size(), 22u);
  EXPECT_EQ(second.values.back(), "250.");
  EXPECT_EQ(std::find(second.others.begin(), second.others.end(), "input data"), second.others.end());
}

TEST_F(TablePrintTest, NoValuesStillPrintOnePage) {
  const TablePrintJob job = BeginTablePrint(printer, kPage, 72, settings, 0);
  EXPECT_EQ(job.valueRows, 0);
  ASSERT_EQ(job.pages, 1);
  const Printed page = PrintPage(printer, job, settings, *doc, 1);
  EXPECT_TRUE(page.values.empty());
  EXPECT_NE(std::find(page.others.begin(), page.others.end(), "input data"), page.others.end());
}

TEST(TablePages, EveryLineIsOnAPage) {
  struct Case {
    int values, columns, lines, valueRows, pages;
  };
  const Case cases[] = {
      {250, 4, 60, 63, 2}, {232, 4, 60, 58, 1}, {233, 4, 60, 59, 2},
      {0, 4, 60, 0, 1},    {10, 1, 1, 10, 12},  {5, 0, 0, 5, 7},
  };
  for (const Case& c : cases) {
    TablePrintJob job;
    job.columns = c.columns;
    job.geometry.linesPerPage = c.lines;
    CountTablePages(job, c.values);
    EXPECT_EQ(job.valueRows, c.valueRows) << c.values;
    EXPECT_EQ(job.pages, c.pages) << c.values << " " << c.lines;
  }
}

}  // namespace
