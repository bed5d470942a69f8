// The goodness-of-fit report with a fixed-width measurer: rows by name with
// letter case aside, failed fits and tests, a chosen distribution without
// an entry, the extents and line count, the screen layout's columns, and
// the copied text written out by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/results/fittingreports.h"
#include "app/results/gofreport.h"
#include "app/kit/profile.h"
#include "app/document/orvantadoc.h"
#include "app/kit/settings.h"
#include "distributions/catalogue.h"
#include "distributions/distlist.h"
#include "distributions/distribution.h"
#include "shared/barray.h"
#include "tests/support/documents.h"
#include "tests/support/recording_surface.h"
#include "tests/results/fixed_pitch.h"

namespace {

std::string Pad(const std::string& text, std::size_t width) {
  return text + std::string(width > text.size() ? width - text.size() : 0, ' ');
}

class GofReportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    doc = NewDoc({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20});
    doc->Intervals(8);
    doc->FitSignificance(0.05);
    fit.m_bChi2Test = fit.m_bKsTest = fit.m_bAdTest = true;
    fit.m_nInitialization = 1;
    fit.m_dAccuracy = 0.0003;
    fit.m_dSignificance = 0.05;
    fit.m_nIntervalType = 1;
    fit.m_nFixedBound = 1;
    for (int index : {kDistLogistic, kDistLoglogistic, kDistLognormal}) fit.m_pSelection->Set(index, true);

    // Lognormal: fitted; chi-squared at its critical value, Kolmogorov-Smirnov
    // with a negative critical value, Anderson-Darling failed.
    Distribution* lognormal = CreateDistribution(kDistLognormal);
    lognormal->P1(1.5);
    lognormal->P2(0.25);
    lognormal->P3(0.75);
    lognormal->EstimateDone(true);
    lognormal->Chibins(7);
    lognormal->Chisquared(9.49);
    lognormal->Chidf(4);
    lognormal->Chisquareddf(9.49);
    lognormal->Chipvalue(0.05);
    lognormal->Ksstat(0.12);
    lognormal->Ksstatn(-0.2);
    lognormal->Kspvalue(0.3);
    lognormal->AdCalcError(kGofAdNoPointsText);
    // Logistic: the fit failed. LogLogistic: chosen, but without an entry.
    Distribution* logistic = CreateDistribution(kDistLogistic);
    logistic->CalcError(36);
    doc->gofList->Add(lognormal);
    doc->gofList->Add(logistic);
    fitError = LastError(*logistic);
    char text[101] = {};
    adError = doc->GetErrorMessage(kGofAdNoPointsText, text, sizeof text);
  }

  const Profile none{nullptr, false};
  FitSet fit{&none};
  DocPtr doc;
  GofLabels labels = GofLabels::Load();
  std::string fitError, adError;
};

TEST_F(GofReportTest, TheCopiedTextFollowsTheLayout) {
  const GofReport report = BuildGofReport(*doc, fit, labels, Fixed, kUnit, kLine);
  ASSERT_EQ(report.rows.size(), 3u);
  const std::string e = "\r\n";
  auto head = [&](const std::string& l, const std::string& v) { return "   " + Pad(l, 24) + v + e; };
  auto test = [&](const std::string& l, const std::string& v) { return "         " + Pad(l, 36) + v + e; };
  auto param = [&](const std::string& n, const std::string& v) {
    return "      " + Pad(n, 14) + Pad("=", 24) + v + e;
  };
  const std::string expected =
      e + "      goodness of fit" + e + e +
      head("data points", "20") + head("estimates", "maximum likelihood estimates") +
      head("accuracy of fit", "3.e-004") + head("level of significance", "5.e-002") +
      e + "      summary" + e + e +
      std::string(32, ' ') + std::string(12, ' ') + "Kolmogorov  Anderson" + e +
      "   " + Pad("distribution", 29) + "Chi Squared Smirnov     Darling" + e + e +
      "   " + Pad("Logistic", 29) + "no fit      no fit      no fit" + e +
      "   " + Pad("LogLogistic", 29) + "no fit      no fit      no fit" + e +
      "   " + Pad("Lognormal", 29) + "9.49 (4)    use p-value not available" + e +
      e + "      detail" + e + e +
      "   Logistic" + e + "      " + fitError + e +
      "   LogLogistic" + e + "      no fit" + e +
      "   Lognormal" + e +
      param("minimum", "1.5 [fixed]") + param("mu", "0.25") + param("sigma", "0.75") +
      "      Chi Squared" + e +
      test("total classes", "8") + test("interval type", "equal probable") + test("net bins", "7") +
      test("chi**2", "9.49") + test("degrees of freedom", "4") + test("alpha", "5.e-002") +
      test("chi**2(4,5.e-002)", "9.49") + test("p-value", "5.e-002") + test("result", "DO NOT REJECT") +
      "      Kolmogorov-Smirnov" + e +
      test("data points", "20") + test("ks stat", "0.12") + test("alpha", "5.e-002") +
      test("ks stat(20,5.e-002)", "0.2") + test("p-value", "0.3") + test("result", "REJECT") +
      "      Anderson-Darling" + e + "         " + adError + e +
      e;
  EXPECT_EQ(GofClipboardText(report, labels), expected);

  // Lines: 18, 4 for each row without a fit, 3 + 3 parameters + 10 + 7 + 2.
  EXPECT_EQ(report.lines, 51);
  EXPECT_EQ(report.scrollHeight, 51 * kLine);
  // The right end: the last column's widest cell, or the failed fit's message.
  const int widest = std::max(29 * kUnit + 24 * kUnit + Fixed("not available"), 6 * kUnit + Fixed(fitError));
  EXPECT_EQ(report.scrollWidth, widest);
}

TEST_F(GofReportTest, EachTestsBlockShowsItsOwnStatisticCriticalValuePValueAndVerdict) {
  // LogLogistic: fitted, and all three tests ran, each with values of its own.
  Distribution* loglogistic = CreateDistribution(kDistLoglogistic);
  loglogistic->P1(0.5);
  loglogistic->P2(1.25);
  loglogistic->P3(3.0);
  loglogistic->EstimateDone(true);
  loglogistic->Chibins(6);
  loglogistic->Chisquared(3.25);
  loglogistic->Chidf(3);
  loglogistic->Chisquareddf(7.81);
  loglogistic->Chipvalue(0.355);
  loglogistic->Ksstat(0.31);
  loglogistic->Ksstatn(0.294);
  loglogistic->Kspvalue(0.0413);
  loglogistic->Adpoints(19);
  loglogistic->Adstat(0.412);
  loglogistic->Adstatn(2.49);
  loglogistic->Adpvalue(0.836);
  doc->gofList->Add(loglogistic);
  const GofReport report = BuildGofReport(*doc, fit, labels, Fixed, kUnit, kLine);
  const auto row = std::find_if(report.rows.begin(), report.rows.end(),
                                [](const GofRow& r) { return r.name == "LogLogistic"; });
  ASSERT_NE(row, report.rows.end());
  ASSERT_TRUE(row->fitted);
  ASSERT_EQ(row->tests.size(), 3u);
  using Lines = std::vector<LabelValue>;
  EXPECT_EQ(row->tests[0].lines, (Lines{{"total classes", "8"},
                                        {"interval type", "equal probable"},
                                        {"net bins", "6"},
                                        {"chi**2", "3.25"},
                                        {"degrees of freedom", "3"},
                                        {"alpha", "5.e-002"},
                                        {"chi**2(3,5.e-002)", "7.81"},
                                        {"p-value", "0.355"},
                                        {"result", "DO NOT REJECT"}}));
  EXPECT_EQ(row->tests[1].lines, (Lines{{"data points", "20"},
                                        {"ks stat", "0.31"},
                                        {"alpha", "5.e-002"},
                                        {"ks stat(20,5.e-002)", "0.294"},
                                        {"p-value", "4.13e-002"},
                                        {"result", "REJECT"}}));
  EXPECT_EQ(row->tests[2].lines, (Lines{{"data points", "19"},
                                        {"ad stat", "0.412"},
                                        {"alpha", "5.e-002"},
                                        {"ad stat(5.e-002)", "2.49"},
                                        {"p-value", "0.836"},
                                        {"result", "DO NOT REJECT"}}));
  EXPECT_EQ(row->tests[0].summary, "3.25 (3)");
  EXPECT_EQ(row->tests[1].summary, "0.31");
  EXPECT_EQ(row->tests[2].summary, "0.412");
  // The copied text's Anderson-Darling block names its points too.
  const std::string copied = GofClipboardText(report, labels);
  EXPECT_NE(copied.find("         " + Pad("ad stat(19,5.e-002)", 36) + "2.49\r\n"), std::string::npos);
  EXPECT_NE(copied.find("         " + Pad("p-value", 36) + "0.836\r\n"), std::string::npos);
}

TEST_F(GofReportTest, TheScreenLayoutPlacesTheSummaryAndTheBlocks) {
  const GofReport report = BuildGofReport(*doc, fit, labels, Fixed, kUnit, kLine);
  const std::vector<PlacedText> layout = GofScreenLayout(report, labels);
  auto has = [&](int line, int column, const std::string& text) {
    return std::any_of(layout.begin(), layout.end(), [&](const PlacedText& t) {
      return t.line == line && t.column == column && t.text == text;
    });
  };
  EXPECT_TRUE(has(1, 6, "goodness of fit"));
  EXPECT_TRUE(has(4, 27, "maximum likelihood estimates"));
  EXPECT_TRUE(has(11, 41, "Kolmogorov"));
  EXPECT_TRUE(has(11, 53, "Anderson"));
  EXPECT_TRUE(has(12, 29, "Chi Squared"));
  EXPECT_TRUE(has(16, 29, "9.49 (4)"));
  EXPECT_TRUE(has(16, 41, "use p-value"));
  EXPECT_TRUE(has(19, 6, "detail"));
  EXPECT_TRUE(has(27, 3, "Lognormal"));
  EXPECT_TRUE(has(28, 24, "1.5 [fixed]"));
  EXPECT_TRUE(has(38, 36, "9.49"));   // the chi-squared critical value
  EXPECT_TRUE(has(45, 36, "0.2"));    // the absolute Kolmogorov-Smirnov critical value
  EXPECT_TRUE(has(47, 36, "REJECT"));
  EXPECT_TRUE(has(49, 9, adError));
  // The count ends with the blank line after the last block.
  int last = 0;
  for (const PlacedText& t : layout) last = std::max(last, t.line);
  EXPECT_EQ(last + 2, report.lines);
  for (const PlacedText& t : layout) {
    const bool value = t.column == 27 || (t.line >= 14 && t.line < 17 && t.column >= 29) ||
                       (t.line > 19 && (t.column == 24 || t.column == 36));
    EXPECT_EQ(t.value, value) << t.line << " " << t.column << " " << t.text;
  }
}

TEST_F(GofReportTest, OnlyAndersonDarlingSitsAtTheFirstColumn) {
  fit.m_bChi2Test = fit.m_bKsTest = false;
  const GofReport report = BuildGofReport(*doc, fit, labels, Fixed, kUnit, kLine);
  const std::vector<PlacedText> layout = GofScreenLayout(report, labels);
  std::vector<std::string> columns;
  for (const PlacedText& t : layout) {
    if (t.line >= 11 && t.line <= 16 && t.column >= 29) {
      columns.push_back(std::to_string(t.line) + "@" + std::to_string(t.column) + " " + t.text);
    }
  }
  EXPECT_EQ(columns, (std::vector<std::string>{"11@29 Anderson", "12@29 Darling", "14@29 no fit",
                                               "15@29 no fit", "16@29 not available"}));
}

// No test chosen: the message in the head's place, then the summary,
// distribution and detail headings over empty tables; the extent is the
// title's by 5 lines, and the printout holds only the message.
TEST_F(GofReportTest, NoTestShowsTheMessageAndTheThreeHeadings) {
  fit.m_bChi2Test = fit.m_bKsTest = fit.m_bAdTest = false;
  const GofReport report = BuildGofReport(*doc, fit, labels, Fixed, kUnit, kLine);
  EXPECT_TRUE(report.rows.empty());
  std::vector<std::string> placed;
  for (const PlacedText& t : GofScreenLayout(report, labels)) {
    placed.push_back(std::to_string(t.line) + "@" + std::to_string(t.column) + " " + t.text);
  }
  EXPECT_EQ(placed, (std::vector<std::string>{"1@6 goodness of fit",
                                              "3@3 no goodness of fit test selected in Fit/Setup",
                                              "9@6 summary", "12@3 distribution", "16@6 detail"}));
  EXPECT_EQ(report.scrollWidth, 6 * kUnit + Fixed("goodness of fit"));
  // The extent reaches the line after the detail heading, so that a short
  // window scrolls all three headings into view.
  EXPECT_EQ(report.scrollHeight, 17 * kLine);
  EXPECT_EQ(report.lines, 5);
  EXPECT_EQ(GofClipboardText(report, labels),
            "\r\n      goodness of fit\r\n\r\n   no goodness of fit test selected in Fit/Setup\r\n"
            "\r\n\r\n\r\n"
            "\r\n      summary\r\n\r\n" +
                std::string(32, ' ') + "\r\n   distribution" + std::string(17, ' ') + "\r\n\r\n" +
                "\r\n      detail\r\n\r\n");

  GofTextReport text;
  RecordingSurface screen(1280, 1024);
  text.Build(ReportSource{doc.get(), &fit}, screen, LOGFONT{});
  RECT page{0, 0, 2000, 3000};
  const ReportTexts printed = text.PrintTexts(screen, LOGFONT{}, page);
  ASSERT_EQ(printed.size(), 1u);
  EXPECT_EQ(printed[0].text, "no goodness of fit test selected in Fit/Setup");
}

TEST_F(GofReportTest, MomentEstimatesAndNoBoundMarkForADiscreteFit) {
  fit.m_nInitialization = 0;
  fit.m_pSelection->ClearAll();
  fit.m_pSelection->Set(kDistPoisson, true);
  Distribution* poisson = CreateDistribution(kDistPoisson);
  poisson->P1(2.5);
  doc->gofList->Add(poisson);
  const GofReport report = BuildGofReport(*doc, fit, labels, Fixed, kUnit, kLine);
  EXPECT_EQ(report.head[1].second, "moment estimates");
  ASSERT_EQ(report.rows.size(), 1u);
  ASSERT_FALSE(report.rows[0].parameters.empty());
  EXPECT_EQ(report.rows[0].parameters[0].second, "2.5");
}

// All three tests on an A4 page at 150 pixels per inch in a 20-point
// print font: the report is wider than the page between its margins, so it
// is printed smaller until every text ends inside the right margin.
TEST_F(GofReportTest, AReportWiderThanThePageIsPrintedSmallerToFitIt) {
  GofTextReport report;
  RecordingSurface screen(1280, 1024);
  report.Build(ReportSource{doc.get(), &fit}, screen, LOGFONT{});
  ASSERT_EQ(report.Content().tests.size(), 3u);

  RecordingSurface printer(1240, 1754, 150, 150, false);
  const PrinterPage page{210.0, 297.0, 1240.0, 1754.0};
  PrintSet settings(&none);
  settings.m_nPrintLabel = 3;
  settings.m_bHeaderTitle = settings.m_bFooterPage = 1;
  settings.m_lfFont.lfHeight = 200;  // tenths of a point
  const LOGFONT full = PrintFont(settings.m_lfFont, 150);  // 42 pixels
  const PageGeometry edges = ComputePageGeometry(page, 1, 3);
  ASSERT_GT(PrintedRightEnd(printer, full, report, edges.Width()), edges.Width());

  const ReportPrintJob job = BeginReportPrint(printer, page, 150, settings, report);
  EXPECT_EQ(job.lineHeight, RecordingSurface::LineHeight(job.font));
  // Only the Anderson-Darling message is too long for any size down to
  // half the font's: the report is printed at that size, the message cut.
  EXPECT_EQ(std::abs(job.font.lfHeight), (std::abs(full.lfHeight) + 1) / 2);
  doc->gofList->GetDistribution(kDistLognormal)->AdCalcError(0);
  report.Build(ReportSource{doc.get(), &fit}, screen, LOGFONT{});
  const ReportPrintJob fitted = BeginReportPrint(printer, page, 150, settings, report);
  EXPECT_LT(std::abs(fitted.font.lfHeight), std::abs(full.lfHeight));
  EXPECT_GT(std::abs(fitted.font.lfHeight), std::abs(job.font.lfHeight));
  EXPECT_LE(PrintedRightEnd(printer, fitted.font, report, edges.Width()), edges.Width());
  // The largest that fits: one pixel more would not.
  LOGFONT larger = fitted.font;
  larger.lfHeight -= 1;
  EXPECT_GT(PrintedRightEnd(printer, larger, report, edges.Width()), edges.Width());
  doc->gofList->GetDistribution(kDistLognormal)->AdCalcError(kGofAdNoPointsText);
  report.Build(ReportSource{doc.get(), &fit}, screen, LOGFONT{});

  // Every page's texts, header and footer included, stay between the edges.
  int texts = 0;
  bool cut = false;
  for (int p = 1; p <= job.pages; ++p) {
    PrintReportPage(printer, job, settings, report, "wide", p);
    for (const std::string& line : printer.Take()) {
      int x = 0, y = 0, height = 0;
      char text[256] = {};
      char face[64] = {};
      if (std::sscanf(line.c_str(), "text (%d,%d) \"%255[^\"]\" font \"%63[^\"]\" %d", &x, &y, text, face,
                      &height) != 5 &&
          std::sscanf(line.c_str(), "text (%d,%d) \"%255[^\"]\" font \"\" %d", &x, &y, text, &height) != 4) {
        continue;
      }
      ++texts;
      cut = cut || (adError.rfind(text, 0) == 0 && adError != text);
      EXPECT_EQ(height, job.font.lfHeight) << line;
      EXPECT_GE(x, job.geometry.left) << line;
      EXPECT_LE(x + static_cast<int>(std::string(text).size()) * RecordingSurface::CharWidth(job.font),
                job.geometry.right)
          << line;
    }
  }
  EXPECT_GT(texts, 60);
  EXPECT_TRUE(cut);

  // A report that fits keeps the print font.
  settings.m_lfFont.lfHeight = 60;
  const ReportPrintJob small = BeginReportPrint(printer, page, 150, settings, report);
  EXPECT_EQ(small.font.lfHeight, PrintFont(settings.m_lfFont, 150).lfHeight);
}

// The counts of R's datasets::warpbreaks$breaks, fitted by every discrete
// family with all three tests: each summary cell and heading ends before
// the next test's column begins (the chi-squared test of the logarithmic
// family fails, and its "not available" is wider than 12 units), the last
// column's cells lie inside the extent, and every text of the screen
// layout lies inside the scroll height.
TEST(GofReportColumns, NoTextRunsIntoTheNextColumnOnWarpbreaksCounts) {
  const std::vector<double> breaks = {26, 30, 54, 25, 70, 52, 51, 26, 67, 18, 21, 29, 17, 12, 18, 35, 30, 36,
                                      36, 21, 24, 18, 10, 43, 28, 15, 26, 27, 14, 29, 19, 29, 31, 41, 20, 44,
                                      42, 26, 19, 16, 39, 28, 21, 39, 29, 20, 21, 24, 17, 13, 15, 15, 16, 28};
  const Profile none{nullptr, false};
  COrvantaDoc project(&none);
  tallyDoc& t = *project.GetTallyDoc();
  for (double v : breaks) t.Add(v);
  FitSet& fit = *project.GetFitSet();
  fit.m_bChi2Test = fit.m_bKsTest = fit.m_bAdTest = true;
  fit.m_nInitialization = 0;
  for (int index : {kDistGeometric, kDistNegativeBinomial, kDistPoisson, kDistLogarithmic}) {
    fit.m_pSelection->Set(index, true);
    for (DistributionList* list : {t.momentList, t.mleList, t.gofList}) list->Add(CreateDistribution(index));
  }
  project.PushFitSetToTallyDoc();
  t.Calculate(kCalcHistograms);
  t.Calculate(kCalcMoments);
  t.Calculate(kCalcGof);
  ASSERT_TRUE(t.IsState(kStateGof));

  const GofLabels labels = GofLabels::Load();
  const GofReport report = BuildGofReport(t, fit, labels, Fixed, kUnit, kLine);
  ASSERT_EQ(report.rows.size(), 4u);
  const GofRow& logarithmic = report.rows[1];
  ASSERT_EQ(logarithmic.name, "Logarithmic");
  EXPECT_EQ(logarithmic.tests[0].summary, "not available");

  const std::vector<PlacedText> layout = GofScreenLayout(report, labels);
  // The test columns, where the second heading line places them.
  std::vector<int> columns;
  for (const PlacedText& p : layout) {
    if (p.line == 12 && p.column >= 29) columns.push_back(p.column);
  }
  std::sort(columns.begin(), columns.end());
  ASSERT_EQ(columns.size(), 3u);
  for (const PlacedText& p : layout) {
    if (p.line < 11 || p.line >= 14 + static_cast<int>(report.rows.size()) || p.column < 29) continue;
    const auto k = static_cast<std::size_t>(std::find(columns.begin(), columns.end(), p.column) - columns.begin());
    ASSERT_LT(k, columns.size()) << p.text;
    const int end = p.column * kUnit + Fixed(p.text);
    if (k + 1 < columns.size()) {
      EXPECT_LT(end, columns[k + 1] * kUnit) << p.line << ": " << p.text;
    }
    EXPECT_LE(end, report.scrollWidth) << p.line << ": " << p.text;
  }
  for (const PlacedText& p : layout) EXPECT_LE((p.line + 1) * kLine, report.scrollHeight) << p.text;

  // The copied summary keeps a space between the columns as well.
  const std::string copied = GofClipboardText(report, labels);
  EXPECT_EQ(copied.find("not available0"), std::string::npos);
  EXPECT_EQ(copied.find("not availableno"), std::string::npos);
  EXPECT_NE(copied.find("   " + Pad("Logarithmic", 29) + "not available "), std::string::npos) << copied;
}

}  // namespace
