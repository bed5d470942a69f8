// The print frame on the recording surface: page geometry from the page's
// millimetres and pixels, the page count, and the header and footer items
// placed and dropped.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/printing/printframe.h"
#include "app/results/textreport.h"
#include "app/kit/profile.h"
#include "app/kit/settings.h"
#include "tests/support/recording_surface.h"

namespace {

// 12:00 UTC on 14 December 2026 and on 5 March 2026: the same day in every
// time zone within 11 hours of UTC.
std::time_t December14() { return 1797249600; }

// Settings with their defaults: a store that cannot be used.
const Profile kNoStore(nullptr, false);

// The expected geometry is in the order left, right, top, lines per page. Left and right are x
// positions in pixels, so right is an edge and not a margin width.
struct GeometryCase {
  const char* what;
  PrinterPage page;
  int lineHeight;
  int label;
  PageGeometry expected;
};

// Portrait puts the 13 mm margin at the left and 5 mm at the right: 2480 - 59 = 2421, with no top
// margin. Landscape moves the 13 mm to the top and leaves 5 mm on both sides. Lines are whole line
// heights in what remains, less 3 for a header and 3 for a footer: 3508 / 50 = 70, so 67 or 64.
// The result never falls below 1: with 1000-pixel lines and both labels, 3 - 6 becomes 1.
TEST(PrintFrame, GeometryFollowsTheOrientationTheLabelModeAndGuardsZeroSizes) {
  // Width and height in millimetres come first, then the same in pixels.
  const PrinterPage a4{210.0, 297.0, 2480.0, 3508.0};
  const PrinterPage landscape{297.0, 210.0, 3508.0, 2480.0};
  // 2480 / 210 = 11.81 pixels per millimetre: 13 mm = 153, 5 mm = 59.
  const GeometryCase cases[] = {
      {"portrait, header", a4, 50, 1, {153, 2421, 0, 70 - 3}},
      {"portrait, footer", a4, 50, 2, {153, 2421, 0, 70 - 3}},
      {"portrait, both", a4, 50, 3, {153, 2421, 0, 70 - 6}},
      {"portrait, neither", a4, 50, 0, {153, 2421, 0, 70}},
      {"a label mode beyond 3 prints both and counts both", a4, 50, 7, {153, 2421, 0, 70 - 6}},
      {"landscape", landscape, 50, 1, {59, 3449, 153, (2480 - 153) / 50 - 3}},
      {"a page of unknown size has no margins", {0.0, 0.0, 1000.0, 800.0}, 50, 0, {0, 1000, 0, 16}},
      {"a page of no pixels still has one line", {210.0, 297.0, 0.0, 0.0}, 50, 3, {0, 0, 0, 1}},
      {"a line height of 0 counts as 1", {0.0, 0.0, 100.0, 40.0}, 0, 0, {0, 100, 0, 40}},
      {"more header and footer than page", a4, 1000, 3, {153, 2421, 0, 1}},
  };
  for (const GeometryCase& c : cases) {
    SCOPED_TRACE(c.what);
    const PageGeometry g = ComputePageGeometry(c.page, c.lineHeight, c.label);
    EXPECT_EQ(g.left, c.expected.left);
    EXPECT_EQ(g.right, c.expected.right);
    EXPECT_EQ(g.top, c.expected.top);
    EXPECT_EQ(g.linesPerPage, c.expected.linesPerPage);
  }
}

// The count is (lines - 1) / perPage rounded up, and at least 1. So 14 lines at 6 per page give 13
// / 6, which is 3 pages, while 13 per page is already enough for one. A perPage of 0 counts as 1,
// which avoids a division by zero and gives 13 pages. An empty report still has one page.
TEST(PrintFrame, PageCountLeavesOutTheLastBlankLine) {
  struct {
    int lines, perPage, pages;
  } const cases[] = {{14, 13, 1}, {14, 14, 1}, {14, 12, 2}, {14, 7, 2}, {14, 6, 3},
                     {14, 2, 7},  {14, 1, 13}, {1, 5, 1},   {0, 5, 1},  {14, 0, 13}};
  for (const auto& c : cases) {
    EXPECT_EQ(PageCount(c.lines, c.perPage), c.pages) << c.lines << " lines, L " << c.perPage;
  }
}

// The stored height is in tenths of a point and the result is negative, which in a LOGFONT means
// character height rather than cell height. It is rounded, not cut: 116.7 becomes 117. A stored 0
// gives -1, because a height of 0 would ask for the system's default size.
TEST(PrintFrame, PrintFontHeightIsInDevicePixels) {
  LOGFONT settings{};
  settings.lfHeight = 140;  // 14 points
  EXPECT_EQ(PrintFont(settings, 72).lfHeight, -14);
  EXPECT_EQ(PrintFont(settings, 600).lfHeight, -117);  // 14 / 72 * 600 = 116.7
  settings.lfHeight = 0;
  EXPECT_EQ(PrintFont(settings, 600).lfHeight, -1);
}

TEST(PrintFrame, DatesAreEnglishWithTwoDigitDays) {
  EXPECT_EQ(PrintDateText(December14()), "December 14, 2026");
  EXPECT_EQ(PrintDateText(1772712000), "March 05, 2026");
}

class FrameTest : public ::testing::Test {
 protected:
  FrameTest() : settings(&kNoStore) {
    // The frame keeps a pointer to the fixture's settings, so a flag or label mode changed later
    // in a test takes effect at the next PrintHeader or PrintFooter call.
    frame.settings = &settings;
    frame.title = "sample.ovp";  // 10 characters, 100 pixels
    frame.page = 3;
    frame.geometry = PageGeometry{0, 1000, 0, 50};
    frame.font.lfHeight = -20;  // 20-pixel lines, 10-pixel characters
    frame.lineHeight = 20;
    frame.headerGap = 30;
    frame.now = December14();  // 17 characters, 170 pixels
    settings.m_bHeaderTitle = settings.m_bHeaderDate = settings.m_bHeaderPage = 1;
    settings.m_bFooterTitle = settings.m_bFooterDate = settings.m_bFooterPage = 1;
  }

  // The surface's log entry for a text in the frame's font, black and without clipping. The whole
  // string is compared, so a change of font, colour or background fails a test as surely as a
  // wrong position.
  static std::string Text(int x, int y, const std::string& text) {
    return "text (" + std::to_string(x) + "," + std::to_string(y) + ") \"" + text +
           "\" font \"\" -20 0 upright esc 0 color 0x00000000 background none clip none";
  }
  // The log entry for a horizontal rule, one pixel wide, from x = 0 to the right edge of the
  // geometry.
  static std::string Rule(int y, int right = 1000) {
    return "polyline (0," + std::to_string(y) + ") (" + std::to_string(right) + "," +
           std::to_string(y) + ") pen 0x00000000 width 1 clip none";
  }

  PrintSet settings;
  PageFrame frame;
  RecordingSurface surface{1000, 1400};
};

// The header text stands one line down (20) and its rule at two and a half lines (50); the gap of
// 30 then moves the top of the body to 80. The footer is measured from the bottom: text at 1400 -
// 40, rule at 1400 - 50, and the body ends half a line above the rule at 1340. The title gets (820
// - 100) / 2 = 360 pixels past the date's end, so x = 530.
TEST_F(FrameTest, HeaderAndFooterPlaceDateLeftPageRightAndTitleCentred) {
  settings.m_nPrintLabel = 3;
  RECT draw{0, 0, 1000, 1400};
  PrintHeader(surface, frame, draw);
  // The title is centred between the date's end (170) and the page number (990).
  EXPECT_EQ(surface.Take(), (std::vector<std::string>{Text(0, 20, "December 14, 2026"),
                                                      Text(990, 20, "3"),
                                                      Text(170 + (820 - 100) / 2, 20, "sample.ovp"),
                                                      Rule(50)}));
  EXPECT_EQ(draw.top, 50 + 30);
  // PageBody works out without drawing the same rectangle that the two print calls leave behind,
  // and the two must agree.
  EXPECT_EQ(draw.top, PageBody(RECT{0, 0, 1000, 1400}, 1, 20, 30).top);

  // The same rectangle goes on to the footer, which moves only its bottom edge.
  PrintFooter(surface, frame, draw);
  EXPECT_EQ(surface.Take(), (std::vector<std::string>{Text(0, 1360, "December 14, 2026"),
                                                      Text(990, 1360, "3"),
                                                      Text(170 + (820 - 100) / 2, 1360, "sample.ovp"),
                                                      Rule(1350)}));
  EXPECT_EQ(draw.bottom, 1340);
  const RECT body = PageBody(RECT{0, 0, 1000, 1400}, 3, 20, 30);
  EXPECT_EQ(body.top, 80);
  EXPECT_EQ(body.bottom, 1340);
}

TEST_F(FrameTest, TheLabelModeChoosesHeaderAndFooter) {
  struct {
    int label;
    bool header, footer;
  } const cases[] = {{0, false, false}, {1, true, false}, {2, false, true}, {3, true, true}, {7, true, true}};
  for (const auto& c : cases) {
    settings.m_nPrintLabel = c.label;
    // Both calls shrink the rectangle they are given, so each case needs a fresh one.
    RECT draw{0, 0, 1000, 1400};
    PrintHeader(surface, frame, draw);
    // Take also empties the log; otherwise the header's entries would be counted as the footer's
    // two lines below.
    EXPECT_EQ(!surface.Take().empty(), c.header) << c.label;
    PrintFooter(surface, frame, draw);
    EXPECT_EQ(!surface.Take().empty(), c.footer) << c.label;
    EXPECT_EQ(draw.top, c.header ? 80 : 0);
    EXPECT_EQ(draw.bottom, c.footer ? 1340 : 1400);
  }
}

// Date and page number are placed before the title, which gets what is left. At width 200 that is
// 190 - 170 = 20 pixels, too few for its 100. At 175 the date leaves 5 and the page number needs
// 10. At 160 the date itself is dropped, yet the title is centred in the 150 pixels before the
// page number, because the date's setting decides the alignment and not whether it was drawn. A
// title must be narrower than its room: 100 in 100 is dropped.
TEST_F(FrameTest, ItemsThatDoNotFitAreDroppedAndTheTitleStandsLeftWithoutADate) {
  settings.m_nPrintLabel = 1;
  struct Case {
    const char* what;
    int width;
    int date, page;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"room for date and page, not the title", 200, 1, 1,
       {Text(0, 20, "December 14, 2026"), Text(190, 20, "3"), Rule(50, 200)}},
      {"the page number needs more than what is left", 175, 1, 1,
       {Text(0, 20, "December 14, 2026"), Rule(50, 175)}},
      {"the date does not fit; the title is still centred", 160, 1, 1,
       {Text(150, 20, "3"), Text(25, 20, "sample.ovp"), Rule(50, 160)}},
      {"no date: the title stands at the left", 400, 0, 1,
       {Text(390, 20, "3"), Text(0, 20, "sample.ovp"), Rule(50, 400)}},
      {"a title as wide as the room is dropped", 100, 0, 0, {Rule(50, 100)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    settings.m_bHeaderDate = c.date;
    settings.m_bHeaderPage = c.page;
    // The geometry's right edge and the rectangle below are narrowed together, so that both
    // describe the same page width.
    frame.geometry.right = c.width;
    RECT draw{0, 0, c.width, 1400};
    PrintHeader(surface, frame, draw);
    EXPECT_EQ(surface.Take(), c.expected);
  }
}

// Each item of the header and of the footer on its own shows itself alone:
// a title flag read as the date's (or the other way round) shows the other
// item.
TEST_F(FrameTest, EachItemOnItsOwnShowsOnlyItself) {
  // Header and footer are both allowed here, so only the item flags decide what appears.
  settings.m_nPrintLabel = 3;
  struct Case {
    const char* what;
    bool footer;
    int title, date, page;
    std::string shown;  // the one text expected, besides the rule
  };
  const Case cases[] = {
      {"header title", false, 1, 0, 0, Text(0, 20, "sample.ovp")},
      {"header date", false, 0, 1, 0, Text(0, 20, "December 14, 2026")},
      {"header page", false, 0, 0, 1, Text(990, 20, "3")},
      {"footer title", true, 1, 0, 0, Text(0, 1360, "sample.ovp")},
      {"footer date", true, 0, 1, 0, Text(0, 1360, "December 14, 2026")},
      {"footer page", true, 0, 0, 1, Text(990, 1360, "3")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The other group shows everything: its flags must not leak in.
    settings.m_bHeaderTitle = c.footer ? 1 : c.title;
    settings.m_bHeaderDate = c.footer ? 1 : c.date;
    settings.m_bHeaderPage = c.footer ? 1 : c.page;
    settings.m_bFooterTitle = c.footer ? c.title : 1;
    settings.m_bFooterDate = c.footer ? c.date : 1;
    settings.m_bFooterPage = c.footer ? c.page : 1;
    RECT draw{0, 0, 1000, 1400};
    if (c.footer) {
      PrintFooter(surface, frame, draw);
      EXPECT_EQ(surface.Take(), (std::vector<std::string>{c.shown, Rule(1350)}));
    } else {
      PrintHeader(surface, frame, draw);
      EXPECT_EQ(surface.Take(), (std::vector<std::string>{c.shown, Rule(50)}));
    }
  }
}

// A report of `lines` lines, one text each.
class LinesReport : public TextReport {
 public:
  explicit LinesReport(int lines) {
    for (int j = 0; j + 1 < lines; ++j) {
      m_texts.push_back({j, 0, "line " + std::to_string(j), j % 2 == 1, Place::kLeft, false});
    }
    SetExtent(100, lines * 16, lines);
  }
  // The texts are fixed by the constructor, so there is nothing to build from a source.
  void Build(const ReportSource&, Surface&, const LOGFONT&) override {}
  ReportTexts ScreenTexts() const override { return m_texts; }
  std::string ClipboardText() const override { return ""; }
  // Returns the texts of the whole report whatever the page; choosing the lines of one page is
  // left to the printing code under test.
  ReportTexts PrintTexts(Surface&, const LOGFONT&, RECT&) const override { return m_texts; }

 private:
  ReportTexts m_texts;
};

// The lines printed on each page of `report` on a page of `height` pixels
// at 72 pixels per inch (the 14-point print font is 14 pixels high).
std::vector<std::vector<std::string>> PrintedPages(const TextReport& report, const PrintSet& settings,
                                                   int height, int* linesPerPage) {
  // A portrait page: narrower than high, wide enough for the lines.
  RecordingSurface printer(130, height, 72, 72, false);
  // At 72 pixels per inch a pixel is 25.4 / 72 mm. The smallest height used is (7 + 3) * 14 = 140
  // pixels, just above the width of 130; a wider page would count as landscape and lose lines to a
  // top margin.
  const PrinterPage mm{130 * 25.4 / 72, height * 25.4 / 72, 130.0, static_cast<double>(height)};
  const ReportPrintJob job = BeginReportPrint(printer, mm, 72, settings, report);
  *linesPerPage = job.geometry.linesPerPage;
  std::vector<std::vector<std::string>> pages;
  // Pages are numbered from 1.
  for (int p = 1; p <= job.pages; ++p) {
    PrintReportPage(printer, job, settings, report, "t", p);
    std::vector<std::string> lines;
    for (const std::string& line : printer.Take()) {
      // Only the report's own texts begin with "line ", so this leaves out the header's title,
      // date, page number and rule. The piece kept is what stands between the quotes of the log
      // entry.
      const auto open = line.find("\"line ");
      if (open != std::string::npos) lines.push_back(line.substr(open + 1, line.find('"', open + 1) - open - 1));
    }
    pages.push_back(lines);
  }
  return pages;
}

TEST(ReportPrint, FourteenLinesTakeOnePageAtThirteenLinesPerPageAndTwoAtSevenToTwelve) {
  PrintSet settings(&kNoStore);  // 14-point font, header only
  // The page heights below allow for 3 header lines and no footer, so they hold only in this label
  // mode.
  ASSERT_EQ(settings.m_nPrintLabel, 1);
  const LinesReport report(14);
  for (int l = 7; l <= 13; ++l) {
    SCOPED_TRACE(l);
    int perPage = 0;
    // L = height / 14 - 3 (header).
    const auto pages = PrintedPages(report, settings, (l + 3) * 14, &perPage);
    ASSERT_EQ(perPage, l);
    ASSERT_EQ(pages.size(), l == 13 ? 1u : 2u);
    EXPECT_EQ(pages[0].size(), static_cast<std::size_t>(l));
    EXPECT_EQ(pages[0].front(), "line 0");
    if (pages.size() == 2) {
      EXPECT_EQ(pages[1].front(), "line " + std::to_string(l));
      EXPECT_EQ(pages[1].back(), "line 12");
    }
  }
}

TEST(ReportCore, DrawingPlacesCentresColoursAndKeepsToItsLines) {
  RecordingSurface surface(400, 400);
  LOGFONT font{};
  const ReportTexts texts = {{0, 0, "title", false, Place::kCentre, false},
                             {1, 24, "12.", true, Place::kLeft, false},
                             {2, 8, "low", false, Place::kLeft, true},
                             {3, 8, "next page", false, Place::kLeft, false}};
  ReportArea area;
  area.left = 10;
  area.right = 110;
  area.top = 100;
  area.lineHeight = 16;
  area.lineCount = 3;
  area.labelColor = RGB(1, 2, 3);
  DrawReport(surface, font, texts, area);
  const auto log = surface.Take();
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[0].substr(0, 22), "text (40,100) \"title\" ");  // (100 - 40) / 2 from 10
  // A COLORREF holds red in its lowest byte, so RGB(1, 2, 3) reads 0x00030201. The text flagged
  // true below ignores the label colour and comes out in dark blue.
  EXPECT_NE(log[0].find("color 0x00030201"), std::string::npos);
  EXPECT_EQ(log[1].substr(0, 19), "text (34,116) \"12.\"");
  EXPECT_NE(log[1].find("color 0x007F0000"), std::string::npos);
  EXPECT_EQ(log[2].substr(0, 19), "text (18,140) \"low\"");  // line 2 and half a line
}

TEST(ReportCore, MetricsNumbersPaddingAndCells) {
  RecordingSurface surface(100, 100);
  LOGFONT font{};
  const FontMetrics m = MeasureFont(surface, font);
  EXPECT_EQ(m.charWidth, 8);
  EXPECT_EQ(m.lineHeight, 16);
  EXPECT_FALSE(m.variablePitch);
  EXPECT_EQ(m.Unit(), 8);
  // A variable-pitch font gets one and a half character widths as its unit, in whole pixels: 21 /
  // 2 = 10. A fixed-pitch font uses its character width as it is.
  EXPECT_EQ((FontMetrics{7, 15, true}).Unit(), 10);  // 3 x 7 / 2

  // Trailing zeros go but the decimal point stays, except at a single digit, where there is none.
  // Exponents have three digits.
  EXPECT_EQ(ReportReal(12.0, 6), "12.");
  EXPECT_EQ(ReportReal(0.05, 6), "5.e-002");
  EXPECT_EQ(ReportReal(0.0003, 1), "3e-004");
  EXPECT_EQ(ReportInteger(100), "100");
  EXPECT_EQ(Padded("mean", 6), "mean  ");
  // Padding never shortens a text, and a negative number of blanks, such as 6 - 8 here, gives
  // none.
  EXPECT_EQ(Padded("variance", 6), "variance");
  EXPECT_EQ(Blanks(-2), "");
  // Every line ends in a carriage return and line feed, the last one too.
  EXPECT_EQ(ClipboardLines({"", "a"}), "\r\na\r\n");

  ReportRow row;
  row.index = 11;
  row.name.Set("a name longer than twenty characters");
  // The capacity of 20 includes the terminator, so longer text is cut without an error.
  EXPECT_EQ(row.name.Text(), "a name longer than ");  // 19 characters
  row.parameterValue[3].Set("1.23456789012345678901234567890");
  EXPECT_EQ(row.parameterValue[3].Text().size(), 24u);
  row.estimateOk = row.adOk = true;
  // Copied before Clear, to show that the copy has its own text and flags and doesn't share the
  // original's storage.
  const ReportRow copy = row;
  row.Clear();
  // A cleared row has index -1 rather than 0.
  EXPECT_EQ(row.index, -1);
  EXPECT_TRUE(row.name.Empty());
  EXPECT_FALSE(row.estimateOk || row.adOk);
  EXPECT_EQ(row.name.Capacity(), 20);
  EXPECT_EQ(copy.index, 11);
  EXPECT_EQ(copy.name.Text(), "a name longer than ");
  EXPECT_TRUE(copy.adOk);
}

}  // namespace
