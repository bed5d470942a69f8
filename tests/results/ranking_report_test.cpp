// The ranking report with a fixed-width measurer: row kinds, verdicts and
// order, the name cut to its column, the extents, the copied text, and an
// empty list.
#include <gtest/gtest.h>

#include <string>

#include "app/results/fittingreports.h"
#include "app/results/rankingreport.h"
#include "distributions/catalogue.h"
#include "distributions/distlist.h"
#include "distributions/distribution.h"
#include "tests/support/documents.h"
#include "tests/support/recording_surface.h"
#include "tests/results/fixed_pitch.h"

namespace {

// A goodness-of-fit entry with its tests done.
Distribution* Entry(int index, double rank, double p1, double p2, double p3 = 0.0, double p4 = 0.0) {
  Distribution* d = CreateDistribution(index);
  d->P1(p1);
  d->P2(p2);
  d->P3(p3);
  d->P4(p4);
  d->EstimateDone(true);
  d->Kserr(false);
  d->Aderr(false);
  d->Ksresult(true);
  d->Kspvalue(0.5);
  d->Rank(rank);
  return d;
}

TEST(RankingReport, RowsInRankOrderWithTheirVerdictsAndTheCopiedText) {
  DocPtr doc = NewDoc({4.0, 6.0, 8.0, 10.0, 12.0, 14.0, 16.0, 9.0, 11.0, 10.0});
  doc->Empkspvalue(0.2);
  doc->Emppexceed(0.0);
  Distribution* gamma = Entry(kDistGamma, 0.0, 0.0, 2.0, 3.0);
  gamma->EstimateDone(false);
  doc->gofList->Add(gamma);
  doc->gofList->Add(Entry(kDistNormal, 0.75, 10.0, 2.0));
  Distribution* exponential = Entry(kDistExponential, -1.0, 0.0, 5.0);
  exponential->Aderr(true);
  doc->gofList->Add(exponential);
  Distribution* rejected = Entry(kDistUniform, 0.5, 4.0, 16.0);
  rejected->Kspvalue(0.1);  // below the empirical 0.2, and the range is covered
  doc->gofList->Add(rejected);

  const RankingLabels labels = RankingLabels::Load();
  const RankingReport report = BuildRanking(*doc, labels, Fixed, kUnit, kLine);
  ASSERT_EQ(report.rows.size(), 4u);
  EXPECT_EQ(report.rows[0].name, "Normal(10., 2.)");
  EXPECT_EQ(report.rows[0].rank, "0.75");
  EXPECT_EQ(report.rows[0].verdict, "do not reject");
  EXPECT_TRUE(report.rows[0].accepted);
  EXPECT_EQ(report.rows[1].name, "Uniform(4., 16.)");
  EXPECT_EQ(report.rows[1].verdict, "reject");
  EXPECT_DOUBLE_EQ(report.rows[1].rangeValue, 0.0);
  EXPECT_EQ(report.rows[2].name, "Gamma");
  EXPECT_EQ(report.rows[2].rank, "no fit");
  EXPECT_EQ(report.rows[2].position, 0);
  EXPECT_EQ(report.rows[3].name, "Exponential");
  EXPECT_EQ(report.rows[3].rank, "bad test");
  EXPECT_EQ(report.rows[3].verdict, "reject");
  EXPECT_EQ(TopDistributionIndex(report), kDistNormal);
  EXPECT_EQ(report.scrollWidth, 46 * kUnit + 13 * kUnit);
  EXPECT_EQ(report.scrollHeight, 9 * kLine);
  EXPECT_EQ(report.lines, 9);

  const std::string pad35 = "                                     ";  // 37 = 35 + 2
  auto col = [&](const std::string& s) { return s + pad35.substr(s.size()); };
  const std::string expected =
      "\r\n"
      "      Rankwise of Distributions\r\n"
      "\r\n"
      "   " + col("distribution") + "rank       acceptance\r\n"
      "\r\n"
      "   " + col("Normal(10., 2.)") + "0.75       do not reject\r\n"
      "   " + col("Uniform(4., 16.)") + "0.5        reject\r\n"
      "   " + col("Gamma") + "no fit     reject\r\n"
      "   " + col("Exponential") + "bad test   reject\r\n"
      "\r\n";
  EXPECT_EQ(RankingClipboardText(report, labels), expected);
}

TEST(RankingReport, ALongFittedNameIsCutToItsColumn) {
  DocPtr doc = NewDoc({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  doc->gofList->Add(Entry(kDistJohnsonSB, 1.0, 0.123456, 12.3456, 1.23456, 123.456));
  const RankingReport report = BuildRanking(*doc, RankingLabels::Load(), Fixed, kUnit, kLine);
  ASSERT_EQ(report.rows.size(), 1u);
  // 31 characters and one unit fill the 32 units between the columns.
  EXPECT_EQ(report.rows[0].name, std::string("Johnson SB(0.123, 12.3, 1.23, 123.)").substr(0, 31));
  const std::string text = RankingClipboardText(report, RankingLabels::Load());
  EXPECT_NE(text.find("   " + report.rows[0].name + "      1."), std::string::npos);
}

TEST(RankingReport, AnEmptyListShowsNoRowsAndSelectsNothing) {
  DocPtr doc = NewDoc({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  const RankingLabels labels = RankingLabels::Load();
  const RankingReport report = BuildRanking(*doc, labels, Fixed, kUnit, kLine);
  EXPECT_TRUE(report.rows.empty());
  EXPECT_EQ(TopDistributionIndex(report), -1);
  EXPECT_EQ(report.lines, 5);
  EXPECT_EQ(RankingClipboardText(report, labels),
            "\r\n      Rankwise of Distributions\r\n\r\n   " + std::string("distribution") +
                std::string(25, ' ') + "rank       acceptance\r\n\r\n\r\n");
}

// Three rows on a window of column unit 7 and line height 15: the rows
// area is x 21 to 46*7 + 13*7 = 413 and y 75 to 120.
TEST(RankingPointer, RowsUnderThePointer) {
  RankingReport report;
  report.rows.resize(3);
  report.scrollWidth = 59 * kUnit;
  struct Case {
    int x, y, row;
  };
  const Case cases[] = {
      {21, 75, 0},  {413, 75, 0}, {100, 89, 0}, {100, 90, 1},  // a lower edge belongs below
      {100, 119, 2}, {100, 120, -1}, {20, 80, -1}, {414, 80, -1}, {100, 74, -1}, {-5, -5, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RankingRowAt(report, kUnit, kLine, c.x, c.y), c.row) << c.x << "," << c.y;
  }
  EXPECT_EQ(RankingRowAt(RankingReport{}, kUnit, kLine, 100, 80), -1);  // no rows
  EXPECT_EQ(RankingRowAt(report, kUnit, 0, 100, 80), -1);
}

TEST(RankingPointer, HoverHighlightsAndAClickChoosesOnlyWhileTracked) {
  RankingPointer pointer;
  // Without the focus nothing happens.
  auto r = pointer.Move(1, false);
  EXPECT_EQ(r.plain, -1);
  EXPECT_EQ(r.lit, -1);
  EXPECT_FALSE(pointer.Tracking());
  // The first click into an untracked window chooses nothing.
  pointer.Press(1);
  EXPECT_TRUE(pointer.Tracking());
  EXPECT_FALSE(pointer.Pressed());
  EXPECT_EQ(pointer.Release(1), -1);
  // Hovering with the focus: each new row repaints the old one plainly.
  r = pointer.Move(1, true);
  EXPECT_EQ(r.plain, -1);
  EXPECT_EQ(r.lit, 1);
  r = pointer.Move(1, true);
  EXPECT_EQ(r.lit, -1);  // the same row: nothing to repaint
  r = pointer.Move(2, true);
  EXPECT_EQ(r.plain, 1);
  EXPECT_EQ(r.lit, 2);
  EXPECT_EQ(pointer.Hovered(), 2);
  // A press and release choose the row under the release.
  pointer.Press(2);
  EXPECT_TRUE(pointer.Pressed());
  EXPECT_EQ(pointer.Release(0), 0);
  EXPECT_FALSE(pointer.Pressed());
  EXPECT_FALSE(pointer.Tracking());
  EXPECT_EQ(pointer.Release(0), -1);
  // Outside the rows the highlight goes.
  pointer.Move(2, true);
  r = pointer.Move(-1, true);
  EXPECT_EQ(r.plain, 2);
  EXPECT_EQ(pointer.Hovered(), -1);
  EXPECT_FALSE(pointer.Tracking());
  // A release outside the rows chooses nothing; a focus loss ends it all.
  pointer.Move(0, true);
  pointer.Press(0);
  EXPECT_EQ(pointer.Release(-1), -1);
  pointer.Move(1, true);
  pointer.Press(1);
  r = pointer.Leave();
  EXPECT_EQ(r.plain, 1);
  EXPECT_FALSE(pointer.Pressed());
  EXPECT_EQ(pointer.Release(1), -1);
  // A rebuild leaves no row highlighted.
  pointer.Move(0, true);
  pointer.Reset();
  EXPECT_EQ(pointer.Hovered(), -1);
}

// The highlighted row on the recording surface: name and rank white, a
// rejected "bad test" row's verdict red, all on dark blue.
TEST(RankingPointer, AHighlightedRowIsDrawnWhiteAndInItsVerdictColourOnDarkBlue) {
  DocPtr doc = NewDoc({4.0, 6.0, 8.0, 10.0, 12.0, 14.0, 16.0, 9.0, 11.0, 10.0});
  doc->Empkspvalue(0.2);
  doc->gofList->Add(Entry(kDistNormal, 0.75, 10.0, 2.0));
  Distribution* bad = Entry(kDistExponential, -1.0, 0.0, 5.0);
  bad->Kserr(true);
  doc->gofList->Add(bad);
  RankingTextReport report;
  RecordingSurface screen(800, 600);
  report.Build(ReportSource{doc.get(), nullptr}, screen, LOGFONT{});
  ASSERT_EQ(report.Content().rows.size(), 2u);
  EXPECT_TRUE(report.HighlightedRow(2).empty());
  EXPECT_TRUE(report.HighlightedRow(-1).empty());
  ReportArea area;
  area.lineHeight = report.Screen().lineHeight;
  DrawReport(screen, LOGFONT{}, report.HighlightedRow(1), area);
  const int c = report.Screen().Unit();
  const int y = 6 * area.lineHeight;
  auto at = [&](int x, const std::string& text, const char* color) {
    return "text (" + std::to_string(x) + "," + std::to_string(y) + ") \"" + text + "\" font \"\" 0 0 upright esc 0 color " +
           color + " background 0x007F0000 clip none";
  };
  EXPECT_EQ(screen.Take(), (std::vector<std::string>{at(3 * c, "Exponential", "0x00FFFFFF"),
                                                     at(35 * c, "bad test", "0x00FFFFFF"),
                                                     at(46 * c, "reject", "0x0000007F")}));
  DrawReport(screen, LOGFONT{}, report.HighlightedRow(0), area);
  const std::vector<std::string> lit = screen.Take();
  ASSERT_EQ(lit.size(), 3u);
  EXPECT_NE(lit[2].find("\"do not reject\" font \"\" 0 0 upright esc 0 color 0x00007F00 background 0x007F0000"),
            std::string::npos)
      << lit[2];
}

}  // namespace
