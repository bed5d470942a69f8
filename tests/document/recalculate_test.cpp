// The recalculation after a change: the steps the open windows ask for, in
// order, the messages and closed windows of a failed step, and the hints
// that end every recalculation.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/kit/settings.h"
#include "platform/msgbox.h"
#include "statistics/tallydoc.h"
#include "support.h"

namespace {

using K = WindowKind;

// The windows whose close was requested, in order.
std::vector<std::string> Closed(const EventLog& log) {
  std::vector<std::string> closed;
  for (const std::string& line : log) {
    if (line.rfind("close ", 0) == 0) closed.push_back(line.substr(6));
  }
  return closed;
}

std::vector<std::string> Names(std::initializer_list<K> kinds) {
  std::vector<std::string> names;
  for (K kind : kinds) names.push_back(KindName(kind));
  return names;
}

// Compares whole lines and returns log.size() when the line is absent, so a presence check
// compares the result with the size.
std::size_t Find(const EventLog& log, const std::string& line) {
  return static_cast<std::size_t>(std::find(log.begin(), log.end(), line) - log.begin());
}

// Matches only the start of a line, so "calculate" covers every step code and "progress Maximum" a
// caption that is not spelled out in full.
bool Contains(const EventLog& log, const std::string& prefix) {
  return std::any_of(log.begin(), log.end(),
                     [&](const std::string& line) { return line.rfind(prefix, 0) == 0; });
}

class RecalculateTest : public ::testing::Test {
 protected:
  // Taking the recorded boxes empties the list, so messages left by an earlier test are not
  // counted in this one.
  void SetUp() override { TakeRecordedMessageBoxes(); }
  ScriptedDoc doc;
};

TEST_F(RecalculateTest, TooFewValuesCloseEveryResultWindowWithoutMessage) {
  // Nine values are too few for results. The interval count 5 and the selection 4 are set first so
  // that their return to 1 and -1 shows the reset.
  doc.AddValues(9);
  doc.GetTallyDoc()->Intervals(5);
  doc.OpenAll();
  doc.SetSelectedDistribution(4);
  doc.Recalculate(kChangeData);

  EXPECT_EQ(doc.GetTallyDoc()->Intervals(), 1);
  // Closed keeps the log's order, so this checks the order of the closes as well as the set.
  // OpenAll opened the data table too; its absence here means it stays open.
  EXPECT_EQ(Closed(doc.log),
            Names({K::kBinned, K::kStats, K::kRuns, K::kMoments, K::kMle, K::kGof, K::kRankwise,
                   K::kDensity, K::kDistribution, K::kDifference, K::kBoxPlot, K::kQQ, K::kPP,
                   K::kScatter, K::kInputGraph, K::kCorrelation}));
  for (const auto& view : doc.windows) {
    EXPECT_EQ(view->hints, (std::vector<unsigned>{kHintComplete, kChangeData})) << KindName(view->Kind());
  }
  EXPECT_FALSE(Contains(doc.log, "calculate"));
  EXPECT_FALSE(Contains(doc.log, "open"));
  EXPECT_TRUE(TakeRecordedMessageBoxes().empty());
  EXPECT_EQ(doc.GetSelectedDistribution(), -1);
  EXPECT_TRUE(doc.IsModified());
}

TEST_F(RecalculateTest, ConstantDataCountAsTooFew) {
  // Twelve values exceed the nine of the test above, so it is the lack of spread that makes them
  // count as too few.
  for (int i = 0; i < 12; ++i) doc.GetTallyDoc()->Add(3.0);
  doc.Open(K::kStats);
  doc.Recalculate(kChangeData);
  EXPECT_EQ(Closed(doc.log), Names({K::kStats}));
  // The closer keeps a window on the project: the data table opens first.
  EXPECT_LT(Find(doc.log, "open table"), Find(doc.log, "pump"));
  EXPECT_LT(Find(doc.log, "pump"), Find(doc.log, "close stats"));
}

TEST_F(RecalculateTest, OnlyTheDataTableOpenComputesBaseStatisticsAndIntervals) {
  doc.AddValues(20);
  // Opened with no queries, the table leaves every need unset, so the two steps that run are those
  // the plan runs without being asked.
  doc.Open(K::kDataTable);
  doc.Recalculate(kChangeData);
  EventLog calculated;
  for (const std::string& line : doc.log) {
    if (line.rfind("calculate", 0) == 0) calculated.push_back(line);
  }
  EXPECT_EQ(calculated, (EventLog{"calculate 2", "calculate 1"}));
  // Each query still has to reach the table: TestView::OnHint logs a hint before the base class
  // decides whether to answer it.
  for (unsigned query : {kQueryHistograms, kQueryRuns, kQueryMoments, kQueryMle, kQueryCorrelation,
                         kQueryGof, kQueryRankwise}) {
    EXPECT_NE(Find(doc.log, "table " + Hex(query)), doc.log.size()) << Hex(query);
  }
}

// The steps run and the windows closed, in order.
EventLog Plan(const EventLog& log) {
  EventLog plan;
  for (const std::string& line : log) {
    if (line.rfind("calculate", 0) == 0 || line.rfind("progress", 0) == 0 ||
        line.rfind("close", 0) == 0) {
      plan.push_back(line);
    }
  }
  return plan;
}

TEST_F(RecalculateTest, EachChangeRunsItsPlanInOrderAndOnlyTheLongStepsShowProgress) {
  const std::string mle = "progress Maximum Likelihood Estimates";
  const std::string gof = "progress Goodness of Fit Calculations";
  // With every window open all queries are answered, so the lists differ by the change alone. New
  // data runs all nine steps and an interval change stops after step 3. The three fit changes
  // close the ranking window first, and step 9 does not follow.
  const std::pair<unsigned, EventLog> cases[] = {
      {kChangeData,
       {"calculate 2", "calculate 1", "calculate 3", "calculate 8", "calculate 4", mle,
        "calculate 5", "calculate 7", gof, "calculate 6", "calculate 9"}},
      {kChangeIntervals, {"calculate 2", "calculate 1", "calculate 3"}},
      {kChangeDistributionType,
       {"close rankwise", "calculate 2", "calculate 1", "calculate 3", "calculate 4", mle,
        "calculate 5"}},
      {kChangeFitSetup, {"close rankwise", "calculate 4", mle, "calculate 5", gof, "calculate 6"}},
      {kChangeTests, {"close rankwise", gof, "calculate 6"}},
  };
  for (const auto& [change, plan] : cases) {
    // Each case needs a new project, because states left valid by one plan would make the next one
    // skip steps.
    ScriptedDoc project;
    project.AddValues(20);
    project.OpenAll();
    project.Recalculate(change);
    EXPECT_EQ(Plan(project.log), plan) << change;
  }

  doc.AddValues(20);
  doc.OpenAll();
  // This run sets the state bit of each step through ScriptedDoc::Calculate. Once only goodness of
  // fit is stale, a fit setup change, which runs steps 4, 5 and 6 on a new project, must skip the
  // estimates and still run the tests.
  doc.Recalculate(kChangeData);
  // A step whose result is valid is not run again, and shows no dialog.
  doc.log.clear();
  doc.GetTallyDoc()->ClearState(kStateGof);
  doc.Recalculate(kChangeFitSetup);
  EXPECT_FALSE(Contains(doc.log, "progress Maximum"));
  EXPECT_TRUE(Contains(doc.log, "progress Goodness"));
}

// The step made to fail, the value for the fit set's m_nInitialization, the expected text, and the
// windows to close. The group is compared with the log as it stands, so its order matters.
struct FailureCase {
  int code;
  int initialization;
  const char* message;
  std::vector<K> group;
};

TEST_F(RecalculateTest, AFailedStepShowsItsMessageAndClosesExactlyItsGroup) {
  const std::vector<K> fitWindows = {K::kGof, K::kRankwise, K::kDensity, K::kDistribution,
                                     K::kDifference, K::kBoxPlot, K::kQQ, K::kPP};
  std::vector<K> momentsAndFits = {K::kMoments};
  momentsAndFits.insert(momentsAndFits.end(), fitWindows.begin(), fitWindows.end());
  std::vector<K> mleAndFits = {K::kMle};
  mleAndFits.insert(mleAndFits.end(), fitWindows.begin(), fitWindows.end());
  const std::vector<K> everyResultWindow = {
      K::kBinned, K::kStats, K::kRuns, K::kMoments, K::kMle, K::kGof, K::kRankwise, K::kDensity,
      K::kDistribution, K::kDifference, K::kBoxPlot, K::kQQ, K::kPP, K::kScatter, K::kInputGraph,
      K::kCorrelation};
  // Moments appear twice because the outcome depends on m_nInitialization: with 1 a failure closes
  // the moments window alone, with 0 the eight fit windows go with it. A failure in base
  // statistics or intervals closes all sixteen result windows.
  const FailureCase cases[] = {
      {kCalcBaseStatistics, 1, "Math error, basic statistics not calculated", everyResultWindow},
      {kCalcIntervals, 1, "Math error, intervals not calculated", everyResultWindow},
      {kCalcHistograms, 1, "Math error, input histograms not calculated",
       {K::kInputGraph, K::kBinned, K::kGof, K::kRankwise, K::kDensity}},
      {kCalcRuns, 1, "Math error, runs test not calculated", {K::kRuns}},
      {kCalcMoments, 1, "Math error, moment estimates not calculated", {K::kMoments}},
      {kCalcMoments, 0, "Math error, moment estimates not calculated", momentsAndFits},
      {kCalcMle, 1, "Math error, maximum likelihood estimates not calculated", mleAndFits},
      {kCalcCorrelation, 1, "Math error, correlation not calculated", {K::kCorrelation}},
      {kCalcGof, 1, "Math error, goodness of fit not calculated",
       {K::kGof, K::kRankwise, K::kDifference}},
      {kCalcRankwise, 1, "Math error, rankwise not calculated", {K::kRankwise}},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.code) + " initialisation " + std::to_string(c.initialization));
    ScriptedDoc failing;
    failing.AddValues(20);
    failing.GetFitSet()->m_nInitialization = c.initialization;
    failing.OpenAll();
    // A scripted failure logs the step but leaves its state bit unset; that missing bit is what
    // the document has to notice.
    failing.failing = {c.code};
    failing.Recalculate(kChangeData);

    const auto boxes = TakeRecordedMessageBoxes();
    // OpenAll opens the windows without checks, so none adds a message of its own and the single
    // box comes from the failed step.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, c.message);
    EXPECT_EQ(boxes[0].caption, "MATH ERROR");
    EXPECT_EQ(boxes[0].type, unsigned{MB_OK});
    std::vector<std::string> expected;
    for (K kind : c.group) expected.push_back(KindName(kind));
    EXPECT_EQ(Closed(failing.log), expected);
    // No step after the failed one runs.
    const std::size_t failed = Find(failing.log, "calculate " + std::to_string(c.code));
    EXPECT_EQ(std::count_if(failing.log.begin() + static_cast<long>(failed) + 1, failing.log.end(),
                            [](const std::string& line) { return line.rfind("calculate", 0) == 0; }),
              0);
    // The recalculation still ends with its framing hint and change code.
    for (const auto& view : failing.windows) {
      EXPECT_EQ(view->hints, (std::vector<unsigned>{kHintComplete, kChangeData}));
    }
  }
}

TEST_F(RecalculateTest, TestChoiceClosesTheRankingWindowFirstAndStillComputesTheTests) {
  doc.AddValues(20);
  doc.Open(K::kDataTable);
  // The only window here that asks for the tests. Its close is merely logged, so it still answers
  // the kQueryGof that follows, and that answer makes step 6 run.
  TestView& ranking = doc.Open(K::kRankwise, kQueryGof | kQueryRankwise);
  doc.GetTallyDoc()->SetState(kStateBaseStatistics | kStateMoments | kStateMle);
  doc.Recalculate(kChangeTests);

  const std::size_t close = Find(doc.log, "close rankwise");
  const std::size_t query = Find(doc.log, "rankwise " + Hex(kQueryGof));
  const std::size_t progress = Find(doc.log, "progress Goodness of Fit Calculations");
  // Find gives the log size for a missing line, so this proves the close was logged before its
  // place is compared.
  ASSERT_LT(close, doc.log.size());
  EXPECT_LT(close, query);
  EXPECT_LT(query, progress);
  // CalculateWithProgress logs the caption and then calls Calculate, so the step is the very next
  // entry.
  EXPECT_EQ(doc.log[progress + 1], "calculate 6");
  EXPECT_TRUE(doc.GetTallyDoc()->IsState(kStateGof));
  EXPECT_EQ(ranking.hints, (std::vector<unsigned>{kHintComplete, kChangeTests}));
  EXPECT_FALSE(Contains(doc.log, "calculate 9"));  // the tests only
}

TEST_F(RecalculateTest, OnlyTheIntervalChangeKeepsTheSelectedDistribution) {
  // Selection 7 is set before each change, and a plan other than the interval one resets it to -1.
  // kChangePrecision keeps 7 as well: it has no plan, yet the project must still count as
  // modified.
  const std::pair<unsigned, int> cases[] = {{kChangeIntervals, 7}, {kChangeData, -1},
                                            {kChangeTests, -1},    {kChangeFitSetup, -1},
                                            {kChangeDistributionType, -1}, {kChangePrecision, 7}};
  for (const auto& [change, selected] : cases) {
    ScriptedDoc project;
    project.AddValues(20);
    project.Open(K::kDataTable);
    project.SetSelectedDistribution(7);
    project.Recalculate(change);
    EXPECT_EQ(project.GetSelectedDistribution(), selected) << change;
    EXPECT_TRUE(project.IsModified()) << change;
  }
  // A code without a plan sends nothing.
  ScriptedDoc project;
  TestView& table = project.Open(K::kDataTable);
  project.Recalculate(kChangePrecision);
  EXPECT_TRUE(table.hints.empty());
}

TEST_F(RecalculateTest, AfterAFailedEstimateTheOtherWindowsShowTheNewDataOrCloseWithTheirMessage) {
  doc.AddValues(20);
  // The last argument turns the checks on, so these windows compare the states they need with the
  // document's. The table needs none, the others one each.
  TestView& table = doc.Open(K::kDataTable, 0, 0, 0, true);
  TestView& stats = doc.Open(K::kStats, 0, kStateBaseStatistics, 0, true);
  TestView& mle = doc.Open(K::kMle, kQueryMle, kStateMle, 139, true);
  TestView& correlation = doc.Open(K::kCorrelation, kQueryCorrelation, kStateCorrelation, 142, true);
  // Results of the old data were valid before the change.
  doc.GetTallyDoc()->SetState(kStateCorrelation);
  doc.GetTallyDoc()->ClearState(0);  // the edit clears every state
  doc.UpdateAllViews(kHintBusy);
  doc.failing = {kCalcMle};
  doc.Recalculate(kChangeData);

  const auto boxes = TakeRecordedMessageBoxes();
  // The first box comes from the failed step 5, which ends the plan before step 7. The second
  // comes from the correlation window, which finds its own state missing when the recalculation
  // completes.
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].text, "Math error, maximum likelihood estimates not calculated");
  EXPECT_EQ(boxes[1].text, "Math error, correlation not calculated");
  EXPECT_EQ(boxes[1].caption, "MATH ERROR");
  EXPECT_FALSE(Contains(doc.log, "calculate 7"));

  // Neither window depends on the failed step: the table needs no state, and the base statistics
  // were computed earlier in the plan. Each therefore rebuilds once and is no longer busy.
  for (TestView* view : {&table, &stats}) {
    EXPECT_EQ(view->rebuilds, 1) << KindName(view->Kind());
    EXPECT_FALSE(view->Busy());
    EXPECT_FALSE(view->CloseRequested());
  }
  EXPECT_TRUE(mle.CloseRequested());
  EXPECT_EQ(mle.rebuilds, 0);
  EXPECT_TRUE(correlation.CloseRequested());
  EXPECT_EQ(correlation.rebuilds, 0);
  // The failed step closes the estimates window before the final hints go out; the correlation
  // window closes in answer to those hints, so it comes second.
  EXPECT_EQ(Closed(doc.log), Names({K::kMle, K::kCorrelation}));
}

}  // namespace
