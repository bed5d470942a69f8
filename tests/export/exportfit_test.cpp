// Export Fit without a display: the precision field, the preview lines, the
// lists it offers, the text of a fitted project and the command's enabling.
#include <gtest/gtest.h>

#include <cctype>

#include <string>
#include <vector>

#include "app/document/orvantadoc.h"
#include "app/export/exportfit.h"
#include "app/kit/profile.h"
#include "app/kit/settings.h"
#include "distributions/catalogue.h"
#include "distributions/distlist.h"
#include "distributions/distribution.h"
#include "shared/barray.h"
#include "statistics/tallydoc.h"

namespace {

TEST(ExportPrecision, TheFieldIsReadAsAnIntegerHeldToFifteen) {
  const struct {
    const char* text;
    int precision;
  } cases[] = {{"15", 15}, {"99", 15}, {"", 0},     {"-4", 0},   {"7x", 7},   {"  12", 12},
               {"+3", 3},  {"abc", 0}, {"0", 0},    {"x7", 0},   {"-0", 0},   {"99999999999999999999", 15}};
  for (const auto& c : cases) EXPECT_EQ(ExportPrecision(c.text), c.precision) << '"' << c.text << '"';
}

TEST(ExportPreview, LinesBreakWhereTheWidthReachesTheLimitAndTheRestIsNotShown) {
  // Every character 10 wide, limit 50: four characters a line.
  const auto width = [](const std::string& line) { return static_cast<int>(line.size()) * 10; };
  EXPECT_EQ(WrapPreview("abcdefghij", 50, width), (PreviewLines{"abcd", "efgh", "ij", ""}));
  EXPECT_EQ(WrapPreview("", 50, width), (PreviewLines{"", "", "", ""}));
  EXPECT_EQ(WrapPreview("abcdefghijklmnopqrstuvwxyz", 50, width), (PreviewLines{"abcd", "efgh", "ijkl", "mnop"}));
  // Blanks stay where they fall.
  EXPECT_EQ(WrapPreview("ab  cdef g", 50, width), (PreviewLines{"ab  ", "cdef", " g", ""}));
  // A narrow limit still shows one character a line; no line passes 127.
  EXPECT_EQ(WrapPreview("abcdef", 5, width), (PreviewLines{"a", "b", "c", "d"}));
  const PreviewLines wide = WrapPreview(std::string(600, 'x'), 1 << 30, width);
  for (const std::string& line : wide) EXPECT_EQ(line.size(), 127u);
}

class FittedProject : public ::testing::Test {
 protected:
  // Ten values 8 and 12: mean 10, standard deviation 2 (divisor n).
  void SetUp() override {
    tallyDoc& t = *doc.GetTallyDoc();
    for (int i = 0; i < 5; ++i) {
      t.Add(8.0);
      t.Add(12.0);
    }
    t.Calculate(kCalcBaseStatistics);
    for (int index : {kDistNormal, kDistUniform}) {
      doc.GetFitSet()->m_pSelection->Set(index, true);
      for (DistributionList* list : {t.momentList, t.mleList, t.gofList}) list->Add(CreateDistribution(index));
    }
  }
  Profile noStore{nullptr, false};
  COrvantaDoc doc{&noStore};
};

TEST_F(FittedProject, ExportFitWaitsForTheEstimatesTheTestsUse) {
  tallyDoc& t = *doc.GetTallyDoc();
  t.MleEstimatesUsed(true);
  EXPECT_FALSE(doc.CommandEnabled(kCmdExportFit));
  EXPECT_TRUE(doc.CommandEnabled(kCmdExportEmpirical));
  t.Calculate(kCalcMoments);
  ASSERT_TRUE(t.IsState(kStateMoments));
  EXPECT_FALSE(doc.CommandEnabled(kCmdExportFit)) << "the other kind of estimates is not enough";
  t.MleEstimatesUsed(false);
  EXPECT_TRUE(doc.CommandEnabled(kCmdExportFit));
  t.MleEstimatesUsed(true);
  t.Calculate(kCalcMle);
  ASSERT_TRUE(t.IsState(kStateMle));
  EXPECT_TRUE(doc.CommandEnabled(kCmdExportFit));
}

TEST_F(FittedProject, TheTextIsTheFittedDistributionInTheApplicationsSyntax) {
  tallyDoc& t = *doc.GetTallyDoc();
  t.MleEstimatesUsed(true);
  t.Calculate(kCalcMle);
  ASSERT_TRUE(t.IsState(kStateMle));
  const Distribution* normal = t.mleList->GetDistribution(kDistNormal);
  ASSERT_NE(normal, nullptr);
  ASSERT_EQ(const_cast<Distribution*>(normal)->P1(), 10.0);
  ASSERT_EQ(const_cast<Distribution*>(normal)->P2(), 2.0);
  constexpr int kTrelmo = 2, kFlexsim = 30;
  EXPECT_EQ(TranslateFit(doc, kTrelmo, kDistNormal, 6, false), "N(10., 2.)");
  EXPECT_EQ(TranslateFit(doc, kFlexsim, kDistNormal, 3, false),
            "A Normal Distribution with mean of 10. and standard deviation of 2. using random number stream 1");
  // No such distribution in the project, or no application: no text.
  EXPECT_EQ(TranslateFit(doc, kTrelmo, kDistGamma, 6, false), "");
  EXPECT_EQ(TranslateFit(doc, -1, kDistNormal, 6, false), "");
  EXPECT_EQ(TranslateFit(doc, 39, kDistNormal, 6, false), "");
}

TEST_F(FittedProject, TheListsOfferTheSupportedApplicationsAndTheChosenDistributionsByName) {
  // Both lists in the order of every list of names in the program: letter
  // case aside ("iGrafx" among the I's, not after every capital).
  auto folded = [](std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
  };
  const std::vector<ExportChoice> applications = OfferedApplications();
  ASSERT_EQ(applications.size(), 38u);
  for (std::size_t i = 1; i < applications.size(); ++i) {
    EXPECT_LT(folded(applications[i - 1].name), folded(applications[i].name)) << applications[i].name;
  }
  for (const ExportChoice& a : applications) EXPECT_NE(a.number, 7) << "Trelmo Products is not offered";
  EXPECT_NE(applications.back().name, "iGrafx");
  const std::vector<ExportChoice> distributions = ChosenDistributions(doc);
  ASSERT_EQ(distributions.size(), 2u);
  EXPECT_EQ(distributions[0].name, "Normal");
  EXPECT_EQ(distributions[1].name, "Uniform");
  EXPECT_EQ(distributions[0].number, kDistNormal);
  doc.GetFitSet()->m_pSelection->Set(kDistLoglogistic, true);
  doc.GetFitSet()->m_pSelection->Set(kDistLogarithmic, true);
  std::vector<std::string> names;
  for (const ExportChoice& c : ChosenDistributions(doc)) names.push_back(c.name);
  EXPECT_EQ(names, (std::vector<std::string>{"Logarithmic", "LogLogistic", "Normal", "Uniform"}));
  doc.GetFitSet()->m_pSelection->Set(kDistLoglogistic, false);
  doc.GetFitSet()->m_pSelection->Set(kDistLogarithmic, false);
  // Without the ranking window nothing is preselected; with it, its best-ranked
  // row is, whatever the project's selected distribution.
  doc.SetSelectedDistribution(kDistNormal);
  EXPECT_EQ(RankedDistribution(doc), -1);
  struct Ranking : ProjectView {
    int top = -1;
    WindowKind Kind() const override { return WindowKind::kRankwise; }
    void OnHint(COrvantaDoc&, unsigned, NeedFlags&) override {}
    int GetTopDistributionIndex() const override { return top; }
    void PostClose() override {}
  } ranking;
  doc.SetWindow(WindowKind::kRankwise, &ranking);
  EXPECT_EQ(RankedDistribution(doc), -1) << "a ranking without rows";
  ranking.top = kDistUniform;
  EXPECT_EQ(RankedDistribution(doc), kDistUniform);
  doc.SetWindow(WindowKind::kRankwise, nullptr);
}

// Five values whose moment and likelihood estimates differ, so that the text
// shows which of the two was exported: mean 2.5, median 2, variance 2.5
// (divisor n - 1), minimum 1, maximum 5.
class TwoEstimatesProject : public ::testing::Test {
 protected:
  void SetUp() override {
    tallyDoc& t = *doc.GetTallyDoc();
    for (double x : {3.0, 1.0, 5.0, 1.5, 2.0}) t.Add(x);
    // The lower bounds are estimated, not fixed at 0.
    t.FixedBoundUsed(false);
    t.Calculate(kCalcBaseStatistics);
    for (int index : {kDistExponential, kDistLaplace, kDistNormal}) {
      doc.GetFitSet()->m_pSelection->Set(index, true);
      for (DistributionList* list : {t.momentList, t.mleList, t.gofList}) list->Add(CreateDistribution(index));
    }
    t.Calculate(kCalcMoments);
    t.Calculate(kCalcMle);
    ASSERT_TRUE(t.IsState(kStateMoments));
    ASSERT_TRUE(t.IsState(kStateMle));
  }
  Profile noStore{nullptr, false};
  COrvantaDoc doc{&noStore};
};

constexpr int kPalvornApplication = 10;
constexpr int kRiskyProjectApplication = 36;

TEST_F(TwoEstimatesProject, TheEstimatesTheTestsUseAreExported) {
  tallyDoc& t = *doc.GetTallyDoc();
  // Laplace: by likelihood the median 2 and the mean distance from it,
  // (1 + 0.5 + 0 + 1 + 3) / 5 = 1.1; by moments the mean 2.5 and
  // sqrt(2.5 / 2) = 1.118034.
  t.MleEstimatesUsed(true);
  EXPECT_EQ(TranslateFit(doc, kPalvornApplication, kDistLaplace, 6, false), "Laplace,2.,1.1,");
  t.MleEstimatesUsed(false);
  EXPECT_EQ(TranslateFit(doc, kPalvornApplication, kDistLaplace, 6, false), "Laplace,2.5,1.11803,");
}

TEST_F(TwoEstimatesProject, RiskyProjectGetsTheDataRangeLowestFirst) {
  tallyDoc& t = *doc.GetTallyDoc();
  // The record starts with the data's minimum and maximum, 1 and 5.
  // Exponential by likelihood: minimum 1, scale 2.5 - 1 = 1.5; by moments:
  // scale sqrt(2.5) = 1.581139, minimum 2.5 - 1.581139 = 0.918861 (the data
  // minimum 1 is not below it).
  t.MleEstimatesUsed(true);
  EXPECT_EQ(TranslateFit(doc, kRiskyProjectApplication, kDistExponential, 6, false), "1.,5.,Exponential,1.,1.5");
  EXPECT_EQ(TranslateFit(doc, kRiskyProjectApplication, kDistExponential, 6, true), "1.,5.,4,1.,1.5");
  t.MleEstimatesUsed(false);
  EXPECT_EQ(TranslateFit(doc, kRiskyProjectApplication, kDistExponential, 6, false),
            "1.,5.,Exponential,0.918861,1.58114");
  // Normal (both estimates): mean 2.5, standard deviation sqrt(2) (divisor
  // n), written relative to the data range: sqrt(2) / 4 = 0.353553.
  EXPECT_EQ(TranslateFit(doc, kRiskyProjectApplication, kDistNormal, 6, false), "1.,5.,Normal,2.5,0.353553");
}

TEST(ExportFitChoices, TheNumericTextGoesOnlyDirectToPalvornAndRiskyProject) {
  EXPECT_TRUE(NumericExport(10, kExportDirect));
  EXPECT_TRUE(NumericExport(36, kExportDirect));
  EXPECT_FALSE(NumericExport(10, kExportClipboard));
  EXPECT_FALSE(NumericExport(36, kExportFile));
  EXPECT_FALSE(NumericExport(18, kExportDirect));
  EXPECT_EQ(ValidApplication(38), 38);
  EXPECT_EQ(ValidApplication(39), -1);
  EXPECT_EQ(ValidApplication(-1), -1);
}

}  // namespace
