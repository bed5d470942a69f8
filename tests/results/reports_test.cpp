// Each window's report on fixed data sets, measured with the recording
// surface's fixed widths (characters 8 pixels wide, lines 16 high): the
// clipboard texts against texts written out from the windows' layouts,
// line counts, extents and printed pages.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/results/reports.h"
#include "app/results/textwindows.h"
#include "app/kit/profile.h"
#include "app/kit/settings.h"
#include "distributions/catalogue.h"
#include "distributions/distlist.h"
#include "distributions/distribution.h"
#include "shared/barray.h"
#include "tests/support/documents.h"
#include "tests/support/environment.h"
#include "tests/support/recording_surface.h"

namespace {

const Profile kReportNoStore(nullptr, false);

std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

class ReportTest : public ::testing::Test {
 protected:
  ReportTest() : fit(&kReportNoStore) {
    for (int i = 0; i < MaxDistributionNumber(); ++i) fit.m_pSelection->Set(i, false);
  }

  void Build(TextReport& report) { report.Build(ReportSource{doc.get(), &fit}, screen, font); }

  DocPtr doc;
  FitSet fit;
  RecordingSurface screen{800, 600};
  LOGFONT font{};  // 16-pixel lines, 8-pixel characters, column unit 8
};

std::vector<double> HundredValues() {
  std::vector<double> values;
  for (int i = 1; i <= 99; ++i) values.push_back(i);
  values.push_back(60.0);
  return values;
}

TEST_F(ReportTest, DescriptiveStatisticsOfAHundredValues) {
  doc = NewDoc(HundredValues());
  doc->Calculate(kCalcBaseStatistics);
  ASSERT_TRUE(doc->IsState(kStateBaseStatistics));
  StatsReport report;
  Build(report);
  // Mean 50.1, median 50.5, mode 60; the sample standard deviation, the
  // coefficient of variation in percent and the corrected skewness as scipy
  // gives them (std ddof=1, skew bias=False); the kurtosis is the unbiased
  // estimate of the fourth central moment over the squared sample variance,
  // less 3, evaluated in exact rational arithmetic (-1.2098756).
  EXPECT_EQ(report.ClipboardText(), Lines({
                                        "",
                                        "          descriptive statistics",
                                        "",
                                        "   data points                   100",
                                        "   minimum                       1.",
                                        "   maximum                       99.",
                                        "   mean                          50.1",
                                        "   median                        50.5",
                                        "   mode                          60.",
                                        "   standard deviation            28.5949",
                                        "   variance                      817.667",
                                        "   coefficient of variation      57.0756",
                                        "   skewness                      -1.02647e-002",
                                        "   kurtosis                      -1.20988",
                                        "",
                                    }));
  EXPECT_EQ(report.LineCount(), 14);
  EXPECT_EQ(report.ScrollHeight(), 14 * 16);
  EXPECT_EQ(report.ScrollWidth(), 22 * 8 + 13 * 8);  // "-1.02647e-002"

  // A precision change rewrites every value.
  doc->PrecisionBox(0);
  doc->Precision(3);
  Build(report);
  EXPECT_EQ(report.Values()[6], "28.6");
  EXPECT_EQ(report.Values()[9], "-1.03e-002");
  EXPECT_EQ(report.ScrollWidth(), 22 * 8 + 10 * 8);
}

TEST_F(ReportTest, AZeroMeanLeavesTheCoefficientOfVariationUndetermined) {
  std::vector<double> values;
  for (int i = 1; i <= 50; ++i) values.insert(values.end(), {-i * 1.5, i * 1.5});
  doc = NewDoc(values);
  doc->Calculate(kCalcBaseStatistics);
  ASSERT_EQ(doc->InputMean(), 0.0);
  StatsReport report;
  Build(report);
  EXPECT_EQ(report.Values()[8], "undetermined");
  EXPECT_NE(report.Values()[9], "undetermined");
  EXPECT_NE(report.Values()[10], "undetermined");
}

// A distribution of the document's `list` chosen in the fit settings and
// left as an estimator would leave it.
Distribution& Choose(FitSet& fit, DistributionList& list, const char* name) {
  const int index = DistributionIndex(name);
  fit.m_pSelection->Set(index, true);
  list.Add(CreateDistribution(index));
  return *list.GetDistribution(index);
}

void Fitted(Distribution& d, std::vector<double> p) {
  if (p.size() > 0) d.P1(p[0]);
  if (p.size() > 1) d.P2(p[1]);
  if (p.size() > 2) d.P3(p[2]);
  d.CalcError(0);
  d.EstimateDone(true);
}

class EstimateTest : public ReportTest {
 protected:
  EstimateTest() {
    doc = NewDoc(HundredValues());
    // Chosen out of order: the report sorts the names ignoring case.
    Fitted(Choose(fit, *doc->momentList, "Lognormal"), {0.0, 1.25, 0.5});
    Choose(fit, *doc->momentList, "LogLogistic").CalcError(36);
    Fitted(Choose(fit, *doc->momentList, "Logistic"), {10.5, 2.0});
    // In the list but never estimated (no error, no estimate).
    Choose(fit, *doc->momentList, "Weibull");
    // In the list but not chosen: not shown.
    doc->momentList->Add(CreateDistribution(DistributionIndex("Normal")));
    fit.m_nFixedBound = 1;
  }
};

TEST_F(EstimateTest, MomentRowsAreSortedAndFailedFixedAndUnestimatedEntriesShowAsSuch) {
  EstimateReport report(EstimateKind::kMoments);
  Build(report);
  EXPECT_EQ(report.ClipboardText(), Lines({
                                        "",
                                        "      method of moments estimates",
                                        "",
                                        "   Logistic",
                                        "      alpha   = 10.5",
                                        "      beta    = 2.",
                                        "",
                                        "   LogLogistic",
                                        "      moment estimates cannot be calculated",
                                        "",
                                        "   Lognormal",
                                        "      minimum = 0. [fixed]",
                                        "      mu      = 1.25",
                                        "      sigma   = 0.5",
                                        "",
                                        "   Weibull",
                                        "      parameters not estimated",
                                        "",
                                        "",
                                    }));
  // 3 + 4 (two parameters) + 3 (failed) + 5 (three parameters) + 3.
  EXPECT_EQ(report.LineCount(), 18);
  EXPECT_EQ(report.ScrollHeight(), 18 * 16);
  // The widest line is the failure text at 6c: 6 x 8 + 37 characters.
  EXPECT_EQ(report.ScrollWidth(), 48 + 37 * 8);

  // The screen: the title at 6c on line 1, blocks from line 3.
  const ReportTexts texts = report.ScreenTexts();
  ASSERT_GE(texts.size(), 6u);
  EXPECT_EQ(texts[0].line, 1);
  EXPECT_EQ(texts[0].x, 48);
  EXPECT_EQ(texts[1].text, "Logistic");
  EXPECT_EQ(texts[1].line, 3);
  EXPECT_EQ(texts[1].x, 24);
  EXPECT_EQ(texts[4].text, "10.5");
  EXPECT_EQ(texts[4].x, 128);
  EXPECT_TRUE(texts[4].value);

  // A bound that is not fixed is not marked.
  fit.m_nFixedBound = 0;
  Build(report);
  EXPECT_NE(report.ClipboardText().find("      minimum = 0.\r\n"), std::string::npos);
}

TEST_F(EstimateTest, LikelihoodRowsShowEachDistributionsOwnMessage) {
  for (Distribution* d = nullptr; (d = doc->momentList->Next(d)) != nullptr;) {
    Distribution* copy = CreateDistribution(d->Index());
    *copy = *d;
    doc->mleList->Add(copy);
  }
  doc->mleList->GetDistribution(DistributionIndex("LogLogistic"))->CalcError(232);
  EstimateReport report(EstimateKind::kLikelihood);
  Build(report);
  const std::string text = report.ClipboardText();
  EXPECT_EQ(text.rfind(Lines({"", "      maximum likelihood estimates", "", "   Logistic"}), 0), 0u) << text;
  EXPECT_NE(text.find(Lines({"   LogLogistic", "      GENERAL: user cancelled the calculation", ""})),
            std::string::npos)
      << text;
}

TEST_F(ReportTest, BinnedDataOfTenIntegersShowsAllFourBlocks) {
  // Three cells [1, 2), [2, 3), [3, 4] holding 1, 2 and 7 values; four
  // classes holding 1, 2, 3 and 4.
  doc = NewDoc({1, 2, 2, 3, 3, 3, 4, 4, 4, 4});
  doc->Calculate(kCalcHistograms);
  ASSERT_EQ(doc->Intervals(), 3);
  BinnedReport report;
  Build(report);
  // Every column is the least width, 15 characters.
  const std::vector<std::string> continuousHeadings = {
      "   end            mid                           ascending      descending",
      "   points         points         density        cumulative     cumulative",
  };
  const std::vector<std::string> classHeadings = {
      "                                 ascending      descending",
      "   classes        density        cumulative     cumulative",
  };
  std::vector<std::string> expected = {
      "",
      "               binned data",
      "",
      "   data points                   10",
      "   precision                     6",
      "",
      "               continuous relative frequency",
      "",
      "   intervals                     3",
      "",
      continuousHeadings[0],
      continuousHeadings[1],
      "",
      "   1.                                                          1.",
      "                  1.5            0.1",
      "   2.                                           0.1            0.9",
      "                  2.5            0.2",
      "   3.                                           0.3            0.7",
      "                  3.5            0.7",
      "   4.                                           1.",
      "   ",
      "               continuous frequency",
      "",
      "   intervals                     3",
      "",
      continuousHeadings[0],
      continuousHeadings[1],
      "",
      "   1.                                                          10.",
      "                  1.5            1.",
      "   2.                                           1.             9.",
      "                  2.5            2.",
      "   3.                                           3.             7.",
      "                  3.5            7.",
      "   4.                                           10.",
      "   ",
      "               discrete relative frequency",
      "",
      "   classes                       4",
      "",
      classHeadings[0],
      classHeadings[1],
      "",
      "   1.             0.1            0.1            0.9",
      "   2.             0.2            0.3            0.7",
      "   3.             0.3            0.6            0.4",
      "   4.             0.4            1.             0.",
      "",
      "               discrete frequency",
      "",
      "   classes                       4",
      "",
      classHeadings[0],
      classHeadings[1],
      "",
      "   1.             1.             1.             9.",
      "   2.             2.             3.             7.",
      "   3.             3.             6.             4.",
      "   4.             4.             10.            0.",
      "",
  };
  EXPECT_EQ(report.ClipboardText(), Lines(expected));
  // 6 lines, 2 (k + 10) and 2 (m + 9).
  EXPECT_EQ(report.LineCount(), 6 + 26 + 26);
  EXPECT_EQ(report.ScrollWidth(), 3 * 8 + 4 * 120 + 10 * 8);  // "cumulative" ends column 5

  // Screen: the first end point half a line below value line 0 of the first
  // block (row 6 + 6), at the left margin 3a.
  bool found = false;
  for (const ReportText& t : report.ScreenTexts()) {
    if (t.line == 12 && t.text == "1." && t.x == 24) found = t.lower && t.value;
  }
  EXPECT_TRUE(found);

  // Distribution type 1: the continuous blocks only; type 2: the classes only.
  doc->DistributionType(1, true);
  Build(report);
  EXPECT_TRUE(report.ContinuousShown());
  EXPECT_FALSE(report.DiscreteShown());
  EXPECT_EQ(report.ClipboardText().find("discrete"), std::string::npos);
  doc->DistributionType(2, true);
  Build(report);
  EXPECT_FALSE(report.ContinuousShown());
  EXPECT_TRUE(report.DiscreteShown());
}

TEST_F(ReportTest, ClassTablesUpTo5000ClassesAreShownAndMoreAreRefused) {
  const TextWindowKind& binned = *FindTextWindowKind(WindowKind::kBinned);
  for (int classes : {5000, 5001}) {
    std::vector<double> values;
    for (int i = 0; i < classes; ++i) values.push_back(i);
    doc = NewDoc(values);
    doc->Calculate(kCalcHistograms);
    ASSERT_EQ(doc->Classes(), classes);
    const auto refusal = CheckOpen(*doc, binned);
    if (classes == 5000) {
      EXPECT_FALSE(refusal.has_value());
      BinnedReport report;
      Build(report);
      EXPECT_EQ(report.LineCount(), 6 + 2 * (doc->Intervals() + 10) + 2 * (5000 + 9));
      EXPECT_NE(report.ClipboardText().find("\r\n   4999.  "), std::string::npos);
    } else {
      ASSERT_TRUE(refusal.has_value());
      EXPECT_EQ(refusal->message, 162u);
      EXPECT_STREQ(refusal->caption, "BINNED DATA ERROR");
      // Without the class table nothing is refused.
      doc->ForceDiscreteOff(true);
      EXPECT_FALSE(CheckOpen(*doc, binned).has_value());
    }
  }
  // Constant data are refused before anything else.
  doc = NewDoc(std::vector<double>(20, 3.0));
  doc->Calculate(kCalcHistograms);
  const auto constant = CheckOpen(*doc, binned);
  ASSERT_TRUE(constant.has_value());
  EXPECT_EQ(constant->message, 148u);
  EXPECT_STREQ(constant->caption, "BAD STATISTICS");
}

TEST_F(ReportTest, ALongClassTablePrintsEveryLineWithHeaderAndFooter) {
  std::vector<double> values;
  for (int i = 0; i < 300; ++i) values.push_back(i);
  doc = NewDoc(values);
  doc->Calculate(kCalcHistograms);
  BinnedReport report;
  Build(report);
  PrintSet settings(&kReportNoStore);
  settings.m_nPrintLabel = 3;
  settings.m_bFooterPage = 1;
  // A portrait page of 600 x 1000 pixels at 72 pixels per inch: 14-pixel lines.
  RecordingSurface printer(600, 1000, 72, 72, false);
  const PrinterPage page{600 * 25.4 / 72, 1000 * 25.4 / 72, 600.0, 1000.0};
  const ReportPrintJob job = BeginReportPrint(printer, page, 72, settings, report);
  const RECT body = PageBody(job.page, 3, 14, report.HeaderGap(14));
  EXPECT_EQ(job.geometry.linesPerPage, (body.bottom - body.top) / 14 - 1);
  std::map<std::string, int> classValues;
  for (int p = 1; p <= job.pages; ++p) {
    PrintReportPage(printer, job, settings, report, "long", p);
    bool header = false, footer = false;
    for (const std::string& line : printer.Take()) {
      header = header || line.find("\"long\"") != std::string::npos;
      footer = footer || line.find("\"" + std::to_string(p) + "\"") != std::string::npos;
      int x = 0, y = 0;
      char text[64] = {};
      if (std::sscanf(line.c_str(), "text (%d,%d) \"%63[^\"]\"", &x, &y, text) == 3 &&
          line.find("color 0x007F0000") != std::string::npos) {
        // Every value, lower halves included, stays inside the body.
        EXPECT_GE(y, body.top);
        EXPECT_LE(y + 14, body.bottom) << line;
        ++classValues[text];
      }
    }
    EXPECT_TRUE(header) << p;
    EXPECT_TRUE(footer) << p;
  }
  // Every class of both class blocks is printed.
  for (int i = 0; i < 300; ++i) EXPECT_GE(classValues[std::to_string(i).append(".")], 2) << i;
  EXPECT_GT(job.pages, 10);
}

// A runs report over a document whose runs results are set by hand: 100
// values, 50 above and 50 below the median in 40 runs, 60 turning points
// used, 55 turnings.
class RunsTest : public ReportTest {
 protected:
  RunsTest() {
    doc = NewDoc(HundredValues());
    doc->Nabove(50);
    doc->Nbelow(50);
    doc->Nruns(40);
    doc->Medmean(51.0);
    doc->Medsigma(4.97468);
    doc->Medstat(2.2111);
    doc->Medstatn(1.95996);
    doc->Medpvalue(0.0270);
    doc->RunsSignificance(0.05);
    doc->Ntpoints(60);
    doc->Nturnings(55);
    doc->Turnmean(39.3333);
    doc->Turnsigma(3.24);
    doc->Turnstat(1.95996);
    doc->Turnstatn(1.95996);
    doc->Turnpvalue(0.05);
  }

  std::string Copy() {
    RunsReport report;
    Build(report);
    lines = report.LineCount();
    return report.ClipboardText();
  }

  int lines = 0;
  const std::vector<std::string> head = {
      "",
      "          runs test on input",
      "",
      "      runs test (above/below median)",
      "",
      "   data points                    100",
      "   points above median            50",
      "   points below median            50",
      "   total runs                     40",
  };
  const std::vector<std::string> medianRows = {
      "   mean runs                      51.",
      "   standard deviation runs        4.97468",
      "   runs statistic                 2.2111",
      "   level of significance          5.e-002",
      "   runs statistic(2.5e-002)       1.95996",
      "   p-value                        2.7e-002",
      "   result                         REJECT",
  };
  const std::vector<std::string> middle = {
      "",
      "      runs test (turning points)",
      "",
      "   data points                    60",
      "   turning points                 55",
  };
  // A statistic equal to its critical value is not rejected.
  const std::vector<std::string> turningRows = {
      "   mean turnings                  39.3333",
      "   standard deviation turnings    3.24",
      "   turnings statistic             1.95996",
      "   level of significance          5.e-002",
      "   turnings statistic(2.5e-002)   1.95996",
      "   p-value                        5.e-002",
      "   result                         DO NOT REJECT",
  };
  static std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    all.push_back("");
    return all;
  }
};

TEST_F(RunsTest, BothSectionsInFull) {
  // The value column: 3 past "standard deviation turnings" and
  // "turnings statistic(2.5e-002)" (28 characters).
  EXPECT_EQ(Copy(), Lines(Join({head, medianRows, middle, turningRows})));
  EXPECT_EQ(lines, 29);
}

TEST_F(RunsTest, SectionsBecomeOneMessageForFewPointsTiesAndErrors) {
  const std::string tooFew = "   too few independent data points for normal approximation";
  doc->Nbelow(9);
  doc->Ntpoints(12);
  std::vector<std::string> head9 = head, middle12 = middle;
  head9[7] = "   points below median            9";
  middle12[3] = "   data points                    12";
  EXPECT_EQ(Copy(), Lines(Join({head9, {tooFew}, middle12, {tooFew}})));
  EXPECT_EQ(lines, 17);

  doc->Nbelow(10);
  doc->Ntpoints(13);
  Copy();
  EXPECT_EQ(lines, 29) << "10 below, 13 turning points";

  // Ties: the square root of the 100 - 13 points dropped is not above 13;
  // of 300 - 13 it is.
  doc = NewDoc(std::vector<double>(300, 1.0));
  doc->Nabove(10);
  doc->Nbelow(10);
  doc->Ntpoints(13);  // sqrt(287) > 13
  doc->MedError(true);
  std::string text = Copy();
  EXPECT_EQ(lines, 17);
  EXPECT_NE(text.find("\r\n   Math error, median runs test not calculated\r\n"), std::string::npos);
  EXPECT_NE(text.find("\r\n   too many ties for reliable estimation\r\n"), std::string::npos);

  doc->MedError(false);
  doc->TurnError(true);
  text = Copy();
  EXPECT_EQ(lines, 23);
  EXPECT_NE(text.find("\r\n   Math error, turnings runs test not calculated\r\n"), std::string::npos);
}

TEST_F(RunsTest, ThePrintedReportIsTheScreenReportOneLineHigher) {
  RunsReport report;
  Build(report);
  RecordingSurface printer(600, 1000, 72, 72, false);
  LOGFONT print{};
  print.lfHeight = -14;
  RECT draw{0, 0, 600, 1000};
  std::map<int, std::string> printed, shown;
  for (const ReportText& t : report.PrintTexts(printer, print, draw)) printed[t.line] += t.text + "|";
  for (const ReportText& t : report.ScreenTexts()) shown[t.line - 1] += t.text + "|";
  EXPECT_EQ(printed, shown);
  EXPECT_EQ(printed[0], "runs test on input|");
  EXPECT_EQ(printed.rbegin()->first, 26);  // screen row 27
}

// The statistics report (a gap of one and a half lines below the header's
// rule) on pages of 14-pixel lines too short for it, in every label mode:
// every text's line ends on the paper, and every line of the report is
// printed once.
TEST_F(ReportTest, EveryPrintedLineEndsOnThePaper) {
  doc = NewDoc(HundredValues());
  doc->Calculate(kCalcBaseStatistics);
  StatsReport report;
  Build(report);
  PrintSet settings(&kReportNoStore);
  for (int height = 150; height <= 420; height += 3) {
    for (int label = 0; label <= 3; ++label) {
      settings.m_nPrintLabel = label;
      RecordingSurface printer(600, height, 72, 72, false);
      const PrinterPage page{600 * 25.4 / 72, height * 25.4 / 72, 600.0, static_cast<double>(height)};
      const ReportPrintJob job = BeginReportPrint(printer, page, 72, settings, report);
      std::multiset<std::string> printed;
      for (int p = 1; p <= job.pages; ++p) {
        PrintReportPage(printer, job, settings, report, "t", p);
        for (const std::string& line : printer.Take()) {
          int x = 0, y = 0;
          char text[128] = {};
          if (std::sscanf(line.c_str(), "text (%d,%d) \"%127[^\"]\"", &x, &y, text) != 3) continue;
          EXPECT_LE(y + 14, height) << height << " label " << label << ": " << line;
          if (std::string(text) != "t") printed.insert(text);
        }
      }
      std::multiset<std::string> whole;
      RecordingSurface tall(600, 100000, 72, 72, false);
      const PrinterPage one{600 * 25.4 / 72, 100000 * 25.4 / 72, 600.0, 100000.0};
      const ReportPrintJob single = BeginReportPrint(tall, one, 72, settings, report);
      ASSERT_EQ(single.pages, 1);
      PrintReportPage(tall, single, settings, report, "t", 1);
      for (const std::string& line : tall.Take()) {
        int x = 0, y = 0;
        char text[128] = {};
        if (std::sscanf(line.c_str(), "text (%d,%d) \"%127[^\"]\"", &x, &y, text) == 3 && std::string(text) != "t") {
          whole.insert(text);
        }
      }
      EXPECT_EQ(printed, whole) << height << " label " << label;
    }
  }
}

TEST_F(ReportTest, StatisticsPagesAtTwoLinesPerPage) {
  doc = NewDoc(HundredValues());
  doc->Calculate(kCalcBaseStatistics);
  StatsReport report;
  Build(report);
  PrintSet settings(&kReportNoStore);
  settings.m_nPrintLabel = 0;
  // 2 lines of 14 pixels on a portrait page 28 pixels high.
  RecordingSurface printer(20, 28, 72, 72, false);
  const ReportPrintJob job = BeginReportPrint(printer, PrinterPage{7.0, 9.9, 20.0, 28.0}, 72, settings, report);
  ASSERT_EQ(job.geometry.linesPerPage, 2);
  EXPECT_EQ(job.pages, 7);  // ceiling of 13 / 2
  std::vector<std::vector<std::string>> pages;
  for (int p = 1; p <= job.pages; ++p) {
    PrintReportPage(printer, job, settings, report, "t", p);
    std::vector<std::string> texts;
    for (const std::string& line : printer.Take()) {
      const auto open = line.find('"');
      texts.push_back(line.substr(open + 1, line.find('"', open + 1) - open - 1));
    }
    pages.push_back(texts);
  }
  EXPECT_EQ(pages[0], std::vector<std::string>{"descriptive statistics"});
  EXPECT_EQ(pages[1], (std::vector<std::string>{"data points", "100", "minimum", "1."}));
  EXPECT_EQ(pages[5], (std::vector<std::string>{"coefficient of variation", "57.0756", "skewness", "-1.02647e-002"}));
  EXPECT_EQ(pages[6], (std::vector<std::string>{"kurtosis", "-1.20988"}));
}

}  // namespace
