// The document's commands: when they are enabled, Fit/Setup and its
// "Save & Apply", and File/Print over the project's windows.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <iterator>
#include <set>

#include "app/kit/commands.h"
#include "app/kit/commandtable.h"
#include "app/kit/settings.h"
#include "distributions/catalogue.h"
#include "distributions/distlist.h"
#include "platform/msgbox.h"
#include "shared/barray.h"
#include "statistics/tallydoc.h"
#include "support.h"

namespace {

using K = WindowKind;

// These are distribution indices as CreateDistribution takes them. The first two are continuous
// and the other two discrete, which decides whether the Q-Q plot is available.
constexpr int kNormal = 13;
constexpr int kExponential = 4;
constexpr int kPoisson = 17;
constexpr int kGeometric = 7;

// These commands share the common rule: at least ten values, no cell being edited and no
// calculation running. Some of them also need a chosen distribution, so the tests that expect the
// whole list enabled choose the normal first.
const unsigned kCommands[] = {
    kCmdInputGraph,     kCmdDescriptive,    kCmdBinnedData,   kCmdScatterPlot,
    kCmdAutocorrelation, kCmdRunsTest,      kCmdFitSetup,     kCmdMomentEstimates,
    kCmdMaximumLikelihood, kCmdGoodnessOfFit, kCmdResultDensity,    kCmdResultDistribution,
    kCmdResultDifference,     kCmdQQPlot,         kCmdPPPlot,       kCmdBoxPlot,
    kCmdFilePrint,          kCmdFilePrintPreview};

// Chooses distribution `index` as Fit/Setup does: the selection bit and one
// entry in each of the three lists.
void Choose(COrvantaDoc& doc, int index) {
  doc.GetFitSet()->m_pSelection->Set(index, true);
  tallyDoc& t = *doc.GetTallyDoc();
  // CreateDistribution runs once per list, so the three lists never share an object and each entry
  // can carry its own parameters and estimates.
  for (DistributionList* list : {t.momentList, t.mleList, t.gofList}) list->Add(CreateDistribution(index));
}

class CommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Takes away the messages recorded by earlier tests, so that a test counting boxes sees only
    // its own.
    TakeRecordedMessageBoxes();
    doc.scripted = false;
  }
  ScriptedDoc doc;
};

// The distribution is chosen before any data are added, so the number of values is the only thing
// that differs between the two loops. The single Add moves the count from nine to ten, the exact
// limit.
TEST_F(CommandTest, TenValuesEnableTheCommandsAndNineDoNot) {
  Choose(doc, kNormal);
  doc.AddValues(9);
  for (unsigned command : kCommands) EXPECT_FALSE(doc.CommandEnabled(command)) << command;
  EXPECT_TRUE(doc.CommandEnabled(kCmdInputData));
  doc.GetTallyDoc()->Add(40.0);
  for (unsigned command : kCommands) EXPECT_TRUE(doc.CommandEnabled(command)) << command;
}

TEST_F(CommandTest, EditingACellDisablesEverythingButInputData) {
  Choose(doc, kNormal);
  doc.AddValues(20);
  TestView& table = doc.Open(K::kDataTable);
  table.editing = true;
  for (unsigned command : kCommands) EXPECT_FALSE(doc.CommandEnabled(command)) << command;
  EXPECT_TRUE(doc.CommandEnabled(kCmdInputData));
  table.editing = false;
  for (unsigned command : kCommands) EXPECT_TRUE(doc.CommandEnabled(command)) << command;
}

// File/Close, Save and Save As wait only for the edit of a cell to end:
// they need no data (and run while a calculation does, below).
const unsigned kFileCommands[] = {kCmdFileClose, kCmdFileSave, kCmdFileSaveAs};

TEST_F(CommandTest, CloseAndSaveAreOffOnlyWhileACellIsEdited) {
  for (unsigned command : kFileCommands) EXPECT_TRUE(doc.CommandEnabled(command)) << command;
  TestView& table = doc.Open(K::kDataTable);
  table.editing = true;
  for (unsigned command : kFileCommands) EXPECT_FALSE(doc.CommandEnabled(command)) << command;
  table.editing = false;
  for (unsigned command : kFileCommands) EXPECT_TRUE(doc.CommandEnabled(command)) << command;
}

// The document being calculated and what its commands answered meanwhile.
ScriptedDoc* g_calculating = nullptr;
// The status callback is a plain function with no context argument, so the document and the
// answers have to travel through globals.
std::vector<std::pair<unsigned, bool>> g_answers;
std::vector<std::pair<unsigned, bool>> g_fileAnswers;

// Progress may be reported many times during one calculation. Only the first report records
// answers, which keeps one entry per command and lets the test compare the number of file answers
// with the list.
void AskDuringCalculation(char*) {
  if (!g_answers.empty()) return;
  for (unsigned command : kCommands) g_answers.emplace_back(command, g_calculating->CommandEnabled(command));
  g_answers.emplace_back(kCmdInputData, g_calculating->CommandEnabled(kCmdInputData));
  for (unsigned command : kFileCommands) g_fileAnswers.emplace_back(command, g_calculating->CommandEnabled(command));
}

TEST_F(CommandTest, ARunningCalculationDisablesEveryCommand) {
  Choose(doc, kNormal);
  doc.AddValues(30);
  g_calculating = &doc;
  g_answers.clear();
  g_fileAnswers.clear();
  // The autocorrelation step reports its progress while it runs.
  doc.GetTallyDoc()->GetStatus(AskDuringCalculation);
  doc.GetTallyDoc()->Calculate(kCalcCorrelation);
  // The callback is taken off before the test ends, because g_calculating keeps pointing at this
  // fixture's document.
  doc.GetTallyDoc()->GetStatus(nullptr);
  // Without this check a calculation that never reported would leave the list empty, and the loop
  // below would pass without testing anything.
  ASSERT_FALSE(g_answers.empty());
  for (const auto& [command, enabled] : g_answers) EXPECT_FALSE(enabled) << command;
  // But for Close, Save and Save As.
  ASSERT_EQ(g_fileAnswers.size(), std::size(kFileCommands));
  for (const auto& [command, enabled] : g_fileAnswers) EXPECT_TRUE(enabled) << command;
  EXPECT_TRUE(doc.CommandEnabled(kCmdGoodnessOfFit));
}

TEST_F(CommandTest, ExtraConditionsFollowTheChosenDistributions) {
  doc.AddValues(20);
  // Nothing chosen: the estimate and result-graph commands are disabled.
  for (unsigned command : {kCmdMomentEstimates, kCmdMaximumLikelihood, kCmdGoodnessOfFit,
                           kCmdResultDensity, kCmdResultDistribution, kCmdResultDifference, kCmdQQPlot,
                           kCmdPPPlot, kCmdBoxPlot}) {
    EXPECT_FALSE(doc.CommandEnabled(command)) << command;
  }
  // Fit/Setup stays on with nothing chosen, since it is where distributions are chosen.
  EXPECT_TRUE(doc.CommandEnabled(kCmdFitSetup));
  // Only discrete distributions: no Q-Q plot, but a P-P plot.
  Choose(doc, kPoisson);
  Choose(doc, kGeometric);
  EXPECT_FALSE(doc.CommandEnabled(kCmdQQPlot));
  EXPECT_TRUE(doc.CommandEnabled(kCmdPPPlot));
  Choose(doc, kNormal);
  // One continuous distribution is enough for the Q-Q plot; the two discrete ones are still chosen
  // at this point.
  EXPECT_TRUE(doc.CommandEnabled(kCmdQQPlot));
}

// Every project command of the command table, each in the state the
// documented rules name. The expectations are the documented exceptions to
// the common rule; a row that forgets its rule fails here.
std::set<unsigned> ProjectCommandsOfTheTable() {
  // Reading the ids from the table itself means a newly added project row is swept without a
  // change here.
  std::set<unsigned> ids;
  for (const CommandRow& row : CommandRows()) {
    if (row.rule == CommandRule::kProject) ids.insert(row.id);
  }
  return ids;
}

// Returning the whole enabled set lets a test compare it for equality, so a command that is
// wrongly on fails just as one that is wrongly off.
std::set<unsigned> EnabledOf(const COrvantaDoc& doc, const std::set<unsigned>& ids) {
  std::set<unsigned> on;
  for (unsigned id : ids) {
    if (doc.CommandEnabled(id)) on.insert(id);
  }
  return on;
}

ScriptedDoc* g_sweptDoc = nullptr;
std::set<unsigned> g_onWhileCalculating;
bool g_sweptWhileCalculating = false;

// A separate flag marks the sweep as done, because an empty set would be a possible answer and
// could not serve as the mark. Later reports then leave the first answer alone.
void SweepDuringCalculation(char*) {
  if (g_sweptWhileCalculating) return;
  g_onWhileCalculating = EnabledOf(*g_sweptDoc, ProjectCommandsOfTheTable());
  g_sweptWhileCalculating = true;
}

TEST_F(CommandTest, EveryRowOfTheTableFollowsItsRule) {
  const std::set<unsigned> all = ProjectCommandsOfTheTable();
  // The count pins the table: adding a project row, dropping one or giving it another rule fails
  // here, and the expected sets below then need another look.
  ASSERT_EQ(all.size(), 32u);
  // Whole numbers within -3000 to 3000, a continuous distribution chosen,
  // the moment estimates (the tests' own) calculated: every condition holds.
  tallyDoc& t = *doc.GetTallyDoc();
  // The values run through 1 to 7 again and again, 20 in all.
  for (int i = 0; i < 20; ++i) t.Add(static_cast<double>(1 + i % 7));
  Choose(doc, kNormal);
  t.MleEstimatesUsed(false);
  t.Calculate(kCalcBaseStatistics);
  t.Calculate(kCalcMoments);
  ASSERT_TRUE(t.IsState(kStateMoments));
  // With every command on as the starting point, whatever is missing from the two sets below is
  // due to the edit or to the running calculation alone.
  EXPECT_EQ(EnabledOf(doc, all), all);

  // A cell edited: Input Data alone.
  TestView& table = doc.Open(K::kDataTable);
  table.editing = true;
  EXPECT_EQ(EnabledOf(doc, all), (std::set<unsigned>{kCmdInputData}));
  // The edit has to end before the calculation starts, since an open edit would also switch off
  // Close, Save and Save As and spoil the next expectation.
  table.editing = false;

  // A calculation running: Close, Save and Save As alone.
  g_sweptDoc = &doc;
  g_sweptWhileCalculating = false;
  t.GetStatus(SweepDuringCalculation);
  t.Calculate(kCalcCorrelation);
  t.GetStatus(nullptr);
  // Shows that the callback really ran; otherwise the set compared next would not come from this
  // calculation.
  ASSERT_TRUE(g_sweptWhileCalculating);
  EXPECT_EQ(g_onWhileCalculating, (std::set<unsigned>{kCmdFileClose, kCmdFileSave, kCmdFileSaveAs}));
}

// A distribution is chosen so that the missing tenth value is the only reason for a command to be
// off. Generating input stays on here, although an edited cell does switch it off in the sweep
// above.
TEST_F(CommandTest, NineValuesLeaveOnlyTheCommandsThatNeedNoData) {
  const std::set<unsigned> all = ProjectCommandsOfTheTable();
  for (int i = 0; i < 9; ++i) doc.GetTallyDoc()->Add(static_cast<double>(i));
  Choose(doc, kNormal);
  EXPECT_EQ(EnabledOf(doc, all), (std::set<unsigned>{kCmdInputData, kCmdInputGenerate, kCmdFileClose,
                                                    kCmdFileSave, kCmdFileSaveAs}));
  // Commands that are not the project's are never its to enable.
  for (unsigned other : {unsigned{kCmdFileNew}, unsigned{kCmdEditCopy}, unsigned{kCmdHelpTopics}, 999999u}) {
    EXPECT_FALSE(doc.CommandEnabled(other)) << other;
  }
}

// The second request for a window leaves both the log and the number of windows as they were.
// Fit/Setup is a dialog and not a project window, so its command maps to the kind kOther.
TEST_F(CommandTest, OpeningRaisesAnOpenWindowInsteadOfASecond) {
  doc.OpenOrRaise(WindowOfCommand(kCmdGoodnessOfFit));
  EXPECT_EQ(doc.log, (EventLog{"open gof"}));
  doc.OpenOrRaise(WindowOfCommand(kCmdGoodnessOfFit));
  EXPECT_EQ(doc.windows.size(), 1u);
  doc.OpenDensityGraph();
  doc.OpenDensityGraph();
  EXPECT_EQ(doc.log, (EventLog{"open gof", "open density"}));
  EXPECT_EQ(WindowOfCommand(kCmdFitSetup), K::kOther);
}

TEST_F(CommandTest, ARankingChoiceOpensTheDensityGraphWithItOrAddsItToTheOpenOne) {
  // Starts from a selection that none of the later choices uses, so the change to 7 can be seen.
  doc.SetSelectedDistribution(3);
  doc.ShowInDensityGraph(-1);  // no row
  EXPECT_TRUE(doc.log.empty());
  // Closed: the choice becomes the selected distribution, which the graph opens with.
  doc.ShowInDensityGraph(7);
  EXPECT_EQ(doc.log, (EventLog{"open density"}));
  EXPECT_EQ(doc.GetSelectedDistribution(), 7);
  // Open: the graph adds it, and the selected distribution stays.
  doc.ShowInDensityGraph(9);
  // Distribution 7 is already the selected one, yet the request is still passed on: the document
  // does not filter repeats, it leaves them to the graph.
  doc.ShowInDensityGraph(7);
  EXPECT_EQ(doc.log, (EventLog{"open density", "add density 9", "add density 7"}));
  EXPECT_EQ(doc.GetSelectedDistribution(), 7);
  EXPECT_EQ(doc.windows.size(), 1u);
}

// ---------------------------------------------------------------------------
// Fit/Setup

// A sheet that changes the pages and answers OK or Cancel.
class ScriptSheet : public FitSetupSheet {
 public:
  ScriptSheet(std::function<void(COrvantaDoc&, FitSetupPages&)> edit, bool ok)
      : m_edit(std::move(edit)), m_ok(ok) {}
  // Stands in for the user's time in the dialog. Edits to the pages reach the document only if the
  // answer is true, while calls made on the document itself, such as ApplyFitSetup, take effect at
  // once.
  bool Run(COrvantaDoc& doc, FitSetupPages& pages) override {
    m_edit(doc, pages);
    return m_ok;
  }

 private:
  std::function<void(COrvantaDoc&, FitSetupPages&)> m_edit;
  bool m_ok;
};

class FitSetupTest : public CommandTest {
 protected:
  // Brings the document to a fully calculated state, so each test can see which results a change
  // discards. The table is opened only after the calculations, which leaves its hint list empty,
  // and the modified flag and the log are cleared last because the steps before may have touched
  // them.
  void SetUp() override {
    CommandTest::SetUp();
    doc.AddValues(30, 2.5);  // minimum 2.5
    Choose(doc, kNormal);
    Choose(doc, kExponential);
    doc.PushFitSetToTallyDoc();
    tallyDoc& t = *doc.GetTallyDoc();
    for (int code : {kCalcHistograms, kCalcMoments, kCalcMle, kCalcGof}) t.Calculate(code);
    ASSERT_TRUE(t.IsState(kStateMoments | kStateMle | kStateGof));
    doc.GetFitSet()->m_dBound = 2.0;  // the bound the data's minimum gives
    table = &doc.Open(K::kDataTable);
    doc.SetModifiedFlag(false);
    doc.log.clear();
  }
  TestView* table = nullptr;
};

// An unchanged OK sends no busy or complete hint and discards no result, yet the document still
// counts as modified.
TEST_F(FitSetupTest, OkWithoutChangesOnlyMarksModifiedAndSendsHintZero) {
  ScriptSheet sheet([](COrvantaDoc&, FitSetupPages&) {}, true);
  doc.FitSetup(sheet);
  EXPECT_TRUE(doc.IsModified());
  EXPECT_EQ(table->hints, (std::vector<unsigned>{kChangeFitApplied}));
  EXPECT_TRUE(doc.GetTallyDoc()->IsState(kStateMoments | kStateMle | kStateGof));
}

// The page's interval type is changed to 0 while the document keeps 1: the pages are a working
// copy, and a cancelled sheet drops it.
TEST_F(FitSetupTest, CancelChangesNothing) {
  ScriptSheet sheet([](COrvantaDoc&, FitSetupPages& pages) { pages.intervalType = 0; }, false);
  doc.FitSetup(sheet);
  EXPECT_FALSE(doc.IsModified());
  EXPECT_TRUE(table->hints.empty());
  EXPECT_EQ(doc.GetFitSet()->m_nIntervalType, 1);
}

// The interval type matters to the tests but not to the estimates, so only the goodness-of-fit
// state is cleared. The order of the hints is part of the check: busy and complete come as a pair,
// then the specific change, then the closing hint that every OK sends.
TEST_F(FitSetupTest, OnlyTheIntervalTypeRecalculatesTheTests) {
  ScriptSheet sheet([](COrvantaDoc&, FitSetupPages& pages) { pages.intervalType = 0; }, true);
  doc.FitSetup(sheet);
  EXPECT_EQ(table->hints,
            (std::vector<unsigned>{kHintBusy, kHintComplete, kChangeTests, kChangeFitApplied}));
  tallyDoc& t = *doc.GetTallyDoc();
  EXPECT_FALSE(t.IsState(kStateGof));
  EXPECT_TRUE(t.IsState(kStateMoments | kStateMle));
  EXPECT_EQ(t.IntervalType(), 0);
}

TEST_F(FitSetupTest, ARemovedDistributionLeavesTheListsAndTheEstimates) {
  ScriptSheet sheet(
      [](COrvantaDoc&, FitSetupPages& pages) { pages.selection->Set(kExponential, false); }, true);
  doc.FitSetup(sheet);
  tallyDoc& t = *doc.GetTallyDoc();
  for (DistributionList* list : {t.momentList, t.mleList, t.gofList}) {
    EXPECT_TRUE(list->Absent(kExponential));
    EXPECT_FALSE(list->Absent(kNormal));
  }
  EXPECT_FALSE(doc.GetFitSet()->m_pSelection->Test(kExponential));
  // The normal's entries stay in the lists, but the state bits cover a whole list, so removing one
  // distribution clears both estimate states.
  EXPECT_FALSE(t.IsState(kStateMoments));
  EXPECT_FALSE(t.IsState(kStateMle));
  EXPECT_EQ(table->hints,
            (std::vector<unsigned>{kHintBusy, kHintComplete, kChangeFitSetup, kChangeFitApplied}));
}

TEST_F(FitSetupTest, AnAddedDistributionJoinsTheThreeListsInOrder) {
  constexpr int kWeibull = 20;
  ScriptSheet sheet([](COrvantaDoc&, FitSetupPages& pages) { pages.selection->Set(kWeibull, true); },
                    true);
  doc.FitSetup(sheet);
  tallyDoc& t = *doc.GetTallyDoc();
  for (DistributionList* list : {t.momentList, t.mleList, t.gofList}) {
    // The count is the normal and the exponential from the fixture plus the new one.
    EXPECT_EQ(list->Count(), 3);
    EXPECT_FALSE(list->Absent(kWeibull));
  }
  EXPECT_TRUE(doc.GetFitSet()->m_pSelection->Test(kWeibull));
}

// A bound the page accepts a hair above the data's minimum.
constexpr double kAboveMinimum = 2.5 + 1e-9;

TEST_F(FitSetupTest, ABoundAHairAboveTheMinimumIsLoweredByOk) {
  ScriptSheet ok([](COrvantaDoc&, FitSetupPages& pages) {
    pages.lowerBound = 1;
    pages.lowerBoundValue = kAboveMinimum;
  }, true);
  doc.FitSetup(ok);
  // The comparison is exact: 2.500000001 went in and the data's minimum 2.5 itself has to come
  // out, not a value close to it.
  EXPECT_EQ(doc.GetFitSet()->m_dBound, 2.5);
  EXPECT_TRUE(doc.GetFitSet()->m_bUserSetBound);
  EXPECT_EQ(table->hints,
            (std::vector<unsigned>{kHintBusy, kHintComplete, kChangeFitSetup, kChangeFitApplied}));
}

// ApplyFitSetup runs while the sheet is still open, and the sheet then answers Cancel. The applied
// settings stay in both the fit set and the statistics document. Unlike OK, applying does not
// lower the bound to the data's minimum, so 2.500000001 is kept as entered.
TEST_F(FitSetupTest, SaveAndApplyKeepsTheBoundAndStaysAfterCancel) {
  ScriptSheet apply([](COrvantaDoc& d, FitSetupPages& pages) {
    pages.lowerBound = 1;
    pages.lowerBoundValue = kAboveMinimum;
    d.ApplyFitSetup(&pages);
  }, false);
  doc.FitSetup(apply);
  EXPECT_EQ(doc.GetFitSet()->m_dBound, kAboveMinimum);
  EXPECT_EQ(doc.GetTallyDoc()->FixedBound(), kAboveMinimum);
  EXPECT_TRUE(doc.IsModified());
  // The settings store of the test is unusable: the save says so.
  const auto boxes = TakeRecordedMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].text.find("registry"), std::string::npos);
  // Applying without pages works on the settings already stored and leaves the bound alone.
  doc.ApplyFitSetup(nullptr);
  EXPECT_EQ(doc.GetFitSet()->m_dBound, kAboveMinimum);
}

TEST_F(FitSetupTest, ABoundOvertakenByTheDataIsReplacedWithAMessage) {
  FitSet& f = *doc.GetFitSet();
  f.m_dBound = 3.0;  // above the minimum 2.5
  f.m_bUserSetBound = true;
  double shown = 0.0, limit = 0.0;
  // The values are captured while the sheet runs, so they are what the user would see. The
  // overtaken 3.0 has already become 2.0 by then, and the limit offered is the minimum 2.5.
  ScriptSheet sheet([&](COrvantaDoc&, FitSetupPages& pages) {
    shown = pages.lowerBoundValue;
    limit = pages.boundLimit;
  }, false);
  doc.FitSetup(sheet);
  EXPECT_EQ(shown, 2.0);
  EXPECT_EQ(limit, 2.5);
  // The sheet was cancelled, yet the flag is cleared: the replacement happens before the sheet and
  // does not depend on its answer.
  EXPECT_FALSE(f.m_bUserSetBound);
  const auto boxes = TakeRecordedMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, "LOWER BOUND");
  EXPECT_EQ(boxes[0].text,
            "The lower bound has been exceeded by the data. A new lower bound will be set "
            "automatically.");
}

// ---------------------------------------------------------------------------
// File/Print

class PrintTest : public ::testing::Test {
 protected:
  // The windows are opened in the order the print log is expected to show, and all of them share
  // one print setup.
  void SetUp() override {
    for (K kind : {K::kGof, K::kDataTable, K::kStats}) {
      TestView& view = doc.Open(kind);
      view.printSet = &printSet;
    }
  }
  ScriptedDoc doc;
  // Has to stay ahead of printSet, which takes its address; members are built in the order of
  // their declaration.
  Profile noStore{nullptr, false};
  PrintSet printSet{&noStore};
};

// The active window is the second one, but the output still starts with the first: with print type
// 1 the active window plays no part in the order.
TEST_F(PrintTest, EveryWindowPrintsAfterOneDialogInViewListOrder) {
  printSet.m_nPrintType = 1;
  doc.Print(printSet, doc.windows[1].get());
  EXPECT_EQ(doc.log, (EventLog{"print dialog", "print gof", "print table", "print stats"}));
  EXPECT_EQ(printSet.m_nPrintType, 1);
}

TEST_F(PrintTest, ACancelledDialogPrintsNoWindow) {
  printSet.m_nPrintType = 1;
  // The dialog belongs to the first window in the list, so cancelling there ends the whole job and
  // the other two windows are never asked.
  doc.windows[0]->cancelDialog = true;
  doc.Print(printSet, nullptr);
  EXPECT_EQ(doc.log, (EventLog{"print dialog"}));
  EXPECT_EQ(printSet.m_nPrintType, 1);
}

// With print type 0 a missing active window, or one of the kind kOther, prints nothing and does
// not even bring up the dialog; the preview follows the same rule. The log is cleared after the
// first print so that the last check covers only these cases.
TEST_F(PrintTest, PrintTypeZeroPrintsTheActiveProjectWindowOnly) {
  printSet.m_nPrintType = 0;
  doc.Print(printSet, doc.windows[2].get());
  EXPECT_EQ(doc.log, (EventLog{"print dialog", "print stats"}));
  doc.log.clear();
  doc.Print(printSet, nullptr);
  TestView& other = doc.Open(K::kOther);
  other.printSet = &printSet;
  doc.Print(printSet, &other);
  doc.PrintPreview(&other);
  EXPECT_TRUE(doc.log.empty());
}

}  // namespace
