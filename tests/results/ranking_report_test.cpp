// The ranking report with a fixed-width measurer: row kinds, verdicts and
// order, the name cut to its column, the extents, the copied text, and an
// empty list.
#include <gtest/gtest.h>

#include <string>

#include "app/results/rankingreport.h"
#include "distributions/catalogue.h"
#include "distributions/distlist.h"
#include "distributions/distribution.h"
#include "tests/support/documents.h"

namespace {

constexpr int kUnit = 7;  // a column unit of one character
constexpr int kLine = 15;
int Fixed(const std::string& text) { return kUnit * static_cast<int>(text.size()); }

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

}  // namespace
