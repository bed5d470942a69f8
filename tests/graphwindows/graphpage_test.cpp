// A graph window's printed page on the recording surface: the graph's
// rectangle under the label modes, the window's proportions, the preview
// bitmap's bound, and the header's items through the print frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/graphwindows/graphprint.h"
#include "app/kit/settings.h"
#include "tests/support/recording_surface.h"

namespace {

class GraphPageTest : public ::testing::Test {
 protected:
  GraphPageTest() {
    settings.m_lfFont.lfHeight = 96;  // 9.6 points: 20 pixels at 150 dpi
    settings.m_bHeaderTitle = settings.m_bHeaderDate = settings.m_bHeaderPage = 0;
    settings.m_bFooterTitle = settings.m_bFooterDate = settings.m_bFooterPage = 0;
  }

  GraphPageSetup PageSetup() {
    GraphPageSetup setup = MakeGraphPageSetup(surface, page, 150, settings, "hundred");
    setup.now = 1797249600;  // December 14, 2026, noon UTC
    return setup;
  }

  Profile none{nullptr, false};
  PrintSet settings{&none};
  const PrinterPage page{210.0, 297.0, 1240.0, 1754.0};  // A4 portrait at 150 dpi
  RecordingSurface surface{1240, 1754, 150, 150, false};
};

TEST_F(GraphPageTest, LabelModesLeaveTheGraphItsRectangle) {
  const PageGeometry g = ComputePageGeometry(page, 20, 0);
  settings.m_nPrintLabel = 0;
  GraphPageSetup setup = PageSetup();
  EXPECT_EQ(setup.lineHeight, 20);
  RECT r = PrintGraphFrame(surface, setup);
  EXPECT_EQ(r.left, g.left);
  EXPECT_EQ(r.right, g.right);
  EXPECT_EQ(r.top, 0);
  EXPECT_EQ(r.bottom, 1754);
  EXPECT_TRUE(surface.Take().empty());

  // Header and footer: four lines from the top, three from the bottom.
  settings.m_nPrintLabel = 3;
  setup = PageSetup();
  r = PrintGraphFrame(surface, setup);
  EXPECT_EQ(r.top, 4 * 20);
  EXPECT_EQ(r.bottom, 1754 - 3 * 20);
  EXPECT_EQ(surface.Take().size(), 2u);  // the two rules
}

TEST_F(GraphPageTest, TheHeaderPlacesDateLeftPageRightAndTitleCentred) {
  settings.m_nPrintLabel = 1;
  settings.m_bHeaderTitle = settings.m_bHeaderDate = settings.m_bHeaderPage = 1;
  const PageGeometry g = ComputePageGeometry(page, 20, 1);
  const RECT r = PrintGraphFrame(surface, PageSetup());
  const std::vector<std::string> log = surface.Take();
  ASSERT_EQ(log.size(), 4u);
  // 10-pixel characters: the date takes 170 pixels, "hundred" 70, "1" 10.
  EXPECT_EQ(log[0].rfind("text (" + std::to_string(g.left) + ",20) \"December 14, 2026\"", 0), 0u) << log[0];
  EXPECT_EQ(log[1].rfind("text (" + std::to_string(g.right - 10) + ",20) \"1\"", 0), 0u) << log[1];
  const int free = g.right - 10 - (g.left + 170);
  EXPECT_EQ(log[2].rfind("text (" + std::to_string(g.left + 170 + (free - 70) / 2) + ",20) \"hundred\"", 0), 0u)
      << log[2];
  EXPECT_EQ(r.top, 80);
  EXPECT_EQ(r.bottom, 1754);

  // Without the date the title stands at the left.
  settings.m_bHeaderDate = 0;
  PrintGraphFrame(surface, PageSetup());
  const std::vector<std::string> plain = surface.Take();
  ASSERT_EQ(plain.size(), 3u);
  EXPECT_EQ(plain[1].rfind("text (" + std::to_string(g.left) + ",20) \"hundred\"", 0), 0u) << plain[1];
}

TEST(GraphPage, TheGraphKeepsTheWindowsProportions) {
  const RECT square{0, 0, 1000, 1000};
  // A wide window: the width stays, the height is 1001 / (400 / 300).
  RECT r = FitGraphRect(square, 399, 299);
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.right, 1000);
  EXPECT_EQ(r.top, 125);
  EXPECT_EQ(r.bottom, 875);
  // A tall window: the height stays, the width is 0.75 x 1001.
  r = FitGraphRect(square, 299, 399);
  EXPECT_EQ(r.top, 0);
  EXPECT_EQ(r.bottom, 1000);
  EXPECT_EQ(r.left, 125);
  EXPECT_EQ(r.right, 875);
}

TEST(GraphPage, PreviewBitmapsAreHalvedToAThousandPixels) {
  struct Case {
    int w, h, bw, bh;
  };
  for (const Case& c : {Case{4000, 3000, 1000, 750}, Case{2000, 2500, 500, 625}, Case{1000, 1000, 1000, 1000},
                        Case{800, 600, 800, 600}, Case{0, 0, 0, 0}}) {
    int bw = -1, bh = -1;
    PreviewBitmapSize(c.w, c.h, bw, bh);
    EXPECT_EQ(bw, c.bw) << c.w << " x " << c.h;
    EXPECT_EQ(bh, c.bh) << c.w << " x " << c.h;
  }
}

}  // namespace
