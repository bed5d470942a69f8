// Fit/Rankwise on the project document with real statistics: the preset
// answers, the candidates and forced settings it leaves, the recalculation
// it chooses, the ranking window it opens, and the modified mark.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "app/resources/strings.h"
#include "app/kit/settings.h"
#include "distributions/catalogue.h"
#include "distributions/distlist.h"
#include "distributions/distribution.h"
#include "platform/msgbox.h"
#include "shared/barray.h"
#include "statistics/tallydoc.h"
#include "support.h"

namespace {

using K = WindowKind;

// A dialog that records its preset answers and then answers as scripted.
class ScriptDialog : public RankwiseDialog {
 public:
  ScriptDialog(int kind, int boundMode, bool ok = true) : m_kind(kind), m_mode(boundMode), m_ok(ok) {}
  bool Run(COrvantaDoc&, RankwiseAnswers& answers) override {
    preset = answers;
    ++runs;
    answers.kind = m_kind;
    answers.boundMode = m_mode;
    if (lowest) answers.lowest = *lowest;
    return m_ok;
  }
  RankwiseAnswers preset;
  int runs = 0;
  const double* lowest = nullptr;

 private:
  int m_kind, m_mode;
  bool m_ok;
};

// What the ranking window asks a recalculation for.
constexpr unsigned kRankingQueries = kQueryMle | kQueryDescriptive | kQueryIntervals |
                                     kQueryHistograms | kQueryMoments | kQueryGof | kQueryRankwise;

int Chosen(const COrvantaDoc& doc) { return doc.GetFitSet()->m_pSelection->Count(); }

bool Has(const EventLog& log, const std::string& line) {
  return std::find(log.begin(), log.end(), line) != log.end();
}

class RankwiseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TakeRecordedMessageBoxes();
    doc.scripted = false;
    // Positively skewed values from 1.5 up.
    for (int i = 0; i < 60; ++i) doc.GetTallyDoc()->Add(1.5 + (i % 10) * (i % 10) * 0.1 + i * 0.01);
    doc.GetTallyDoc()->Calculate(kCalcBaseStatistics);
    ASSERT_GT(doc.GetTallyDoc()->InputSkewness(), 0.0);
  }
  // The data table and the ranking window of the project.
  void OpenWindows() {
    table = &doc.Open(K::kDataTable);
    ranking = &doc.Open(K::kRankwise, kRankingQueries);
    doc.SetModifiedFlag(false);
    doc.log.clear();
  }
  ScriptedDoc doc;
  TestView* table = nullptr;
  TestView* ranking = nullptr;
};

TEST_F(RankwiseTest, ContinuousUnboundedChoosesEveryContinuousFamilyAndForcesTheSettings) {
  OpenWindows();
  FitSet& f = *doc.GetFitSet();
  f.m_dAccuracy = 0.001;
  f.m_nInitialization = 0;
  ScriptDialog dialog(0, 0);
  doc.Rankwise(dialog);

  // Presets: continuous, and the fixed bound of the defaults with the data's floor.
  EXPECT_EQ(dialog.preset.kind, 0);
  EXPECT_EQ(dialog.preset.boundMode, 2);
  EXPECT_EQ(dialog.preset.lowest, 1.0);
  EXPECT_TRUE(dialog.preset.discreteOff);  // the values are not integers

  int continuous = 0;
  for (int i = 0; i < kDistributionCount; ++i) continuous += DistributionType(i) == kDistContinuous ? 1 : 0;
  EXPECT_EQ(Chosen(doc), continuous);
  tallyDoc& t = *doc.GetTallyDoc();
  for (DistributionList* list : {t.momentList, t.mleList, t.gofList}) EXPECT_EQ(list->Count(), continuous);
  EXPECT_EQ(f.m_dAccuracy, 0.0003);
  EXPECT_EQ(f.m_nInitialization, 1);
  EXPECT_TRUE(f.m_bKsTest && f.m_bAdTest && !f.m_bChi2Test);
  EXPECT_EQ(f.m_nFixedBound, 0);
  EXPECT_TRUE(t.ContinuousDistributions());
  EXPECT_EQ(t.DistributionType(), 1);
  EXPECT_EQ(t.FitAccuracy(), 0.0003);
  EXPECT_TRUE(t.MleEstimatesUsed());
  EXPECT_TRUE(doc.IsModified());

  // The old ranking was asked to close first; the recalculation of a new
  // choice ran; a new ranking window was opened.
  EXPECT_EQ(doc.log.front(), "close rankwise");
  EXPECT_EQ(table->hints, (std::vector<unsigned>{kHintBusy, kHintComplete, kChangeFitSetup}));
  EXPECT_TRUE(Has(doc.log, "open rankwise"));
}

TEST_F(RankwiseTest, LowerBoundChoosesTheEighteenBoundedFamilies) {
  OpenWindows();
  ScriptDialog dialog(0, 1);
  doc.Rankwise(dialog);
  EXPECT_EQ(Chosen(doc), 18);
  EXPECT_TRUE(doc.GetFitSet()->m_pSelection->Test(kDistGamma));
  EXPECT_FALSE(doc.GetFitSet()->m_pSelection->Test(kDistNormal));
}

TEST_F(RankwiseTest, TheSecondRunWithTheSameAnswersRecalculatesNothingAndChangesNothing) {
  OpenWindows();
  ScriptDialog dialog(0, 0);
  doc.Rankwise(dialog);
  doc.SetModifiedFlag(false);
  table->hints.clear();
  doc.Rankwise(dialog);
  EXPECT_TRUE(table->hints.empty());
  EXPECT_FALSE(doc.IsModified());
  // The type cleared the state word; the histograms came back at once.
  EXPECT_FALSE(doc.GetTallyDoc()->IsState(kStateGof));
  EXPECT_TRUE(doc.GetTallyDoc()->IsState(kStateHistograms));
}

TEST_F(RankwiseTest, ChangesWithoutARecalculationStillMarkTheProjectModified) {
  OpenWindows();
  ScriptDialog dialog(0, 0);
  doc.Rankwise(dialog);
  struct Case {
    const char* what;
    std::function<void(ScriptedDoc&)> change;
  };
  const Case cases[] = {
      {"accuracy", [](ScriptedDoc& d) { d.GetFitSet()->m_dAccuracy = 0.001; }},
      {"data type", [](ScriptedDoc& d) { d.GetTallyDoc()->DistributionType(0, true); }},
  };
  for (const Case& c : cases) {
    c.change(doc);
    doc.SetModifiedFlag(false);
    table->hints.clear();
    doc.Rankwise(dialog);
    EXPECT_TRUE(table->hints.empty()) << c.what;
    EXPECT_TRUE(doc.IsModified()) << c.what;
  }
  // Only a test changed: the estimates the type cleared are made again
  // before the tests, so no step fails.
  doc.GetFitSet()->m_bChi2Test = true;
  doc.PushFitSetToTallyDoc();
  doc.SetModifiedFlag(false);
  table->hints.clear();
  TakeRecordedMessageBoxes();
  doc.Rankwise(dialog);
  EXPECT_EQ(table->hints, (std::vector<unsigned>{kHintBusy, kHintComplete, kChangeFitSetup}));
  EXPECT_TRUE(TakeRecordedMessageBoxes().empty());
  EXPECT_TRUE(doc.GetTallyDoc()->IsState(kStateGof));
  EXPECT_TRUE(doc.IsModified());
}

TEST_F(RankwiseTest, CancelLeavesTheRankingClosedAndTheProjectAsItWas) {
  OpenWindows();
  doc.windows.erase(doc.windows.begin());  // the data table is closed
  table = nullptr;
  doc.log.clear();
  ScriptDialog dialog(0, 0, false);
  doc.Rankwise(dialog);
  EXPECT_EQ(dialog.runs, 1);
  EXPECT_EQ(doc.log, (EventLog{"open table", "pump", "close rankwise"}));
  EXPECT_EQ(Chosen(doc), 0);
  EXPECT_FALSE(doc.IsModified());
}

// A project whose likelihood fits the user cancels in their progress dialog.
class CancellingDoc : public ScriptedDoc {
 protected:
  void CalculateWithProgress(int code, const char* caption) override {
    if (code == kCalcMle) {
      log.push_back(std::string("cancelled ") + caption);
      return;
    }
    ScriptedDoc::CalculateWithProgress(code, caption);
  }
};

// The fits of the recalculation, asked for by an open graph of fits, are
// cancelled: the cancel is reported once, the windows that needed the fits
// close, and no ranking window opens to make the same fits again.
TEST(RankwiseCancelTest, AFitCancelledInTheRecalculationOpensNoRankingWindow) {
  TakeRecordedMessageBoxes();
  CancellingDoc doc;
  doc.scripted = false;
  for (int i = 0; i < 60; ++i) doc.GetTallyDoc()->Add(1.5 + (i % 10) * (i % 10) * 0.1 + i * 0.01);
  doc.Open(K::kDataTable);
  doc.Open(K::kRankwise, kRankingQueries);
  doc.Open(K::kDensity, QueriesOf(K::kDensity));
  doc.Open(K::kStats, QueriesOf(K::kStats));
  doc.log.clear();
  ScriptDialog dialog(0, 0);
  doc.Rankwise(dialog);
  EXPECT_TRUE(Has(doc.log, "cancelled Maximum Likelihood Estimates")) << ::testing::PrintToString(doc.log);
  const auto boxes = TakeRecordedMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, ProgramString(IDS_MLE_FAILED));
  EXPECT_TRUE(Has(doc.log, "close density")) << ::testing::PrintToString(doc.log);
  EXPECT_FALSE(Has(doc.log, "close stats")) << ::testing::PrintToString(doc.log);
  EXPECT_FALSE(Has(doc.log, "open rankwise")) << ::testing::PrintToString(doc.log);
  EXPECT_FALSE(doc.GetTallyDoc()->IsState(kStateMle));
}

// The new histogram type leaves the runs tests and the autocorrelation as
// they were: an open runs window keeps its results through the
// recalculation instead of reporting a failure and closing.
TEST_F(RankwiseTest, TheRunsAndTheAutocorrelationStayEstablished) {
  OpenWindows();
  tallyDoc& t = *doc.GetTallyDoc();
  doc.Open(K::kRuns, QueriesOf(K::kRuns), kStateRuns, IDS_RUNS_FAILED, true);
  for (int step : {kCalcRuns, kCalcCorrelation}) t.Calculate(step);
  ASSERT_TRUE(t.IsState(kStateRuns) && t.IsState(kStateCorrelation));
  doc.log.clear();
  ScriptDialog dialog(0, 1);
  doc.Rankwise(dialog);
  EXPECT_TRUE(TakeRecordedMessageBoxes().empty());
  EXPECT_FALSE(Has(doc.log, "close runs")) << ::testing::PrintToString(doc.log);
  EXPECT_TRUE(Has(doc.log, "rebuild runs 1000")) << ::testing::PrintToString(doc.log);
  EXPECT_TRUE(t.IsState(kStateRuns));
  EXPECT_TRUE(t.IsState(kStateCorrelation));
}

TEST_F(RankwiseTest, DiscreteDataChooseByMinimumMeanAndVariance) {
  ScriptedDoc counts;
  counts.scripted = false;
  // Minimum 0, variance above the mean.
  for (int i = 0; i < 40; ++i) counts.GetTallyDoc()->Add((i % 5 == 0) ? 9.0 : i % 3);
  ScriptDialog dialog(1, 1);
  counts.Rankwise(dialog);
  EXPECT_FALSE(dialog.preset.discreteOff);
  const BArray& s = *counts.GetFitSet()->m_pSelection;
  EXPECT_EQ(s.Count(), 4);
  for (int index : {kDistDiscreteUniform, kDistGeometric, kDistPoisson, kDistNegativeBinomial}) {
    EXPECT_TRUE(s.Test(index)) << index;
  }
  const FitSet& f = *counts.GetFitSet();
  EXPECT_TRUE(f.m_bKsTest && f.m_bChi2Test && !f.m_bAdTest);
  EXPECT_FALSE(counts.GetTallyDoc()->ContinuousDistributions());
  EXPECT_EQ(counts.GetTallyDoc()->DistributionType(), 2);
}

TEST_F(RankwiseTest, AnOvertakenTypedBoundIsReportedAndAnAssignedOneKept) {
  FitSet& f = *doc.GetFitSet();
  f.m_nFixedBound = 1;
  f.m_dBound = 3.0;  // above the minimum 1.5
  f.m_bUserSetBound = true;
  ScriptDialog cancel(0, 2, false);
  doc.Rankwise(cancel);
  const auto boxes = TakeRecordedMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, "LOWER BOUND");
  EXPECT_FALSE(f.m_bUserSetBound);
  EXPECT_EQ(cancel.preset.boundMode, 2);
  EXPECT_EQ(cancel.preset.lowest, 1.0);
  EXPECT_TRUE(doc.IsModified());  // the typed mark went

  // A typed bound below the minimum is offered again and kept.
  f.m_dBound = 1.25;
  f.m_bUserSetBound = true;
  const double lowest = 1.25;
  ScriptDialog assigned(0, 2);
  assigned.lowest = &lowest;
  doc.Rankwise(assigned);
  EXPECT_TRUE(TakeRecordedMessageBoxes().empty());
  EXPECT_EQ(assigned.preset.boundMode, 2);
  EXPECT_EQ(assigned.preset.lowest, 1.25);
  EXPECT_EQ(f.m_nFixedBound, 1);
  EXPECT_EQ(f.m_dBound, 1.25);
  EXPECT_TRUE(f.m_bUserSetBound);
  EXPECT_EQ(doc.GetTallyDoc()->FixedBound(), 1.25);
}

}  // namespace
