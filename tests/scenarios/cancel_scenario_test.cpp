// A user cancels a long calculation and carries on: a data file of a million
// values opened with File/Open, Fit/Rankwise cancelled at the progress
// dialog's first status text, the cancel reported, and the project then
// saved with Save As, closed and reopened from the recent-file list with
// its data and fit settings. And Fit/Rankwise cancelled with every result
// window open: the cancel holds, the windows that needed the fits close.
// And the reading of a data file and the descriptive statistics of many
// values, each shown in the progress dialog and cancelled there.
#include <gtest/gtest.h>

#include <wx/docview.h>
#include <wx/filehistory.h>
#include <wx/frame.h>
#include <wx/radiobox.h>
#include <wx/statusbr.h>
#include <wx/testing.h>
#include <wx/weakref.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/document/ui/calcguard.h"
#include "app/document/ui/longstep.h"
#include "app/document/ui/progressdialog.h"
#include "app/document/ui/projectdocument.h"
#include "app/kit/settings.h"
#include "app/kit/ui/commandids.h"
#include "app/shell/ui/doctemplates.h"
#include "app/shell/ui/mainframe.h"
#include "app/shell/ui/orvantaapp.h"
#include "app/results/ui/fitsetupsheet.h"
#include "distributions/distlist.h"
#include "distributions/distribution.h"
#include "shared/barray.h"
#include "statistics/tallydoc.h"
#include "tests/results/gui/rankwise_answer.h"
#include "tests/scenarios/guard_steps.h"
#include "tests/scenarios/scenario_steps.h"
#include "tests/support/gui/expect_file.h"
#include "tests/support/gui/long_step_dialogs.h"
#include "tests/support/gui/progress_cancel.h"
#include "tests/support/gui/progress_turns.h"

namespace {

constexpr int kMillion = 1000000;

std::vector<double> ProjectValues(CProjectDocument& doc) {
  tallyDoc& t = *doc.GetTallyDoc();
  std::vector<double> values(static_cast<std::size_t>(t.Size()));
  for (int i = 0; i < t.Size(); ++i) values[static_cast<std::size_t>(i)] = t.InputData(i);
  return values;
}

// The progress dialogs of the calculation: captions and status texts, and a
// Cancel click queued at the first status text.
struct Progress {
  std::string caption;  // of the dialog that showed the first status text
  std::string firstText;
  int texts = 0;
  bool mainWindowDisabled = false;
};
Progress g_progress;

void CancelAtFirstText(ProgressDialog& dialog, const char* text) {
  if (text == nullptr || dialog.GetWindow() == nullptr) return;
  if (g_progress.texts++ > 0) return;
  g_progress.caption = dialog.GetWindow()->GetTitle().utf8_string();
  g_progress.firstText = text;
  g_progress.mainWindowDisabled = !wxTheApp->GetTopWindow()->IsEnabled();
  QueueCancelClick(dialog);
}

class CancelScenario : public GuardScenario {
 protected:
  // Statistics/Descriptive cancelled: its one message, no window, no
  // statistics, the values of `doc` as they were.
  void ExpectDescribingCancelled(const wxWeakRef<CProjectDocument>& doc, const std::vector<double>& values) {
    const auto boxes = TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Math error, basic statistics not calculated");
    ASSERT_TRUE(doc);
    EXPECT_TRUE(PumpUntil([&] { return doc->GetWindow(WindowKind::kStats) == nullptr; }));
    EXPECT_FALSE(doc->GetTallyDoc()->IsState(kStateBaseStatistics));
    EXPECT_EQ(ProjectValues(*doc), values);
  }
};

TEST_F(CancelScenario, RankwiseOnAMillionValuesCancelledThenSavedAndReopened) {
  // The data file, made here.
  const std::string data = folder + "/million.txt";
  const std::vector<double> values = WriteGammaLikeValues(data, kMillion);
  ASSERT_EQ(values.size(), static_cast<std::size_t>(kMillion));

  // File/Open: a new project holding the million values.
  auto start = std::chrono::steady_clock::now();
  wxWeakRef<CProjectDocument> doc = Open(data);
  ASSERT_TRUE(doc);
  std::printf("File/Open of %d values: %.2f s\n", kMillion, SecondsSince(start));
  EXPECT_TRUE(TakeBoxes().empty());
  ASSERT_EQ(doc->GetTallyDoc()->Size(), kMillion);
  EXPECT_EQ(doc->GetTitle(), "million");
  ASSERT_TRUE(PumpUntil([&] { return app->GetDocManager()->GetCurrentDocument() == doc.get(); }));

  // Fit/Rankwise, continuous with a lower bound, cancelled at the first
  // status text of its progress dialog.
  g_progress = Progress{};
  ProgressDialog::SetListener(CancelAtFirstText);
  start = std::chrono::steady_clock::now();
  wxTEST_DIALOG(Command(WxIdOfCommand(kCmdRankwise)), RankwiseContinuousWithLowerBound());
  ASSERT_TRUE(PumpUntil([&] { return ProgressDialog::Current() == nullptr && app->GetMainFrame()->IsEnabled(); }));
  std::printf("Rankwise up to the cancel: %.2f s\n", SecondsSince(start));
  ProgressDialog::SetListener(nullptr);
  ASSERT_TRUE(doc);
  EXPECT_EQ(g_progress.caption, "Maximum Likelihood Estimates");
  EXPECT_FALSE(g_progress.firstText.empty());
  EXPECT_TRUE(g_progress.mainWindowDisabled);

  // The program reports the cancel: the ranking could not be made.
  const auto boxes = TakeBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "The goodness of fit tests could not be calculated!");
  EXPECT_EQ(boxes[0].caption, "GOODNESS OF FIT");
  tallyDoc& t = *doc->GetTallyDoc();
  EXPECT_FALSE(t.IsState(kStateMle));
  EXPECT_FALSE(t.IsState(kStateRankwise));
  EXPECT_TRUE(t.IsState(kStateBaseStatistics));
  // The cancel stopped the fits: those after the first were never made.
  int cancelled = 0;
  for (Distribution* d = t.mleList->Next(nullptr); d != nullptr; d = t.mleList->Next(d)) {
    cancelled += d->CalcError() == kDistUserCancelId;
  }
  EXPECT_GE(cancelled, t.mleList->Count() - 1);
  EXPECT_GT(t.mleList->Count(), 10);
  ASSERT_TRUE(PumpUntil([&] { return doc->GetWindow(WindowKind::kRankwise) == nullptr; }));
  EXPECT_NE(doc->GetWindow(WindowKind::kDataTable), nullptr);
  EXPECT_TRUE(app->GetMainFrame()->IsEnabled());
  EXPECT_GT(ShootMainWindow("cancel-reported"), 8u);

  // The user carries on: the project and the candidates Rankwise chose are
  // saved with Save As.
  const int candidates = doc->GetFitSet()->m_pSelection->Count();
  EXPECT_GT(candidates, 10);
  const std::string project = folder + "/million.ovp";
  start = std::chrono::steady_clock::now();
  SaveAs(project);
  std::printf("Save As of %d values: %.2f s\n", kMillion, SecondsSince(start));
  EXPECT_TRUE(TakeBoxes().empty());
  ASSERT_TRUE(std::filesystem::exists(project));
  EXPECT_EQ(doc->GetFilename().utf8_string(), project);
  EXPECT_EQ(doc->GetTitle(), "million");
  EXPECT_FALSE(doc->IsModified());
  wxFileHistory& history = *app->GetDocManager()->GetFileHistory();
  ASSERT_GE(history.GetCount(), 1u);
  EXPECT_EQ(history.GetHistoryFile(0).utf8_string(), project);

  // File/Close: saved, it closes without asking.
  Command(wxID_CLOSE);
  ASSERT_TRUE(PumpUntil([&] { return !doc; }));
  EXPECT_TRUE(TakeBoxes().empty());

  // Reopened from the head of the recent-file list, with every value and
  // the fit settings.
  const std::size_t before = Projects().size();
  start = std::chrono::steady_clock::now();
  Command(wxID_FILE1);
  std::printf("Reopening %d values: %.2f s\n", kMillion, SecondsSince(start));
  EXPECT_TRUE(TakeBoxes().empty());
  ASSERT_EQ(Projects().size(), before + 1);
  doc = Projects().back();
  EXPECT_EQ(doc->GetFilename().utf8_string(), project);
  EXPECT_EQ(doc->GetTitle(), "million");
  EXPECT_FALSE(doc->IsModified());
  EXPECT_TRUE(ProjectValues(*doc) == values) << "the values read back differ";
  EXPECT_EQ(doc->GetFitSet()->m_pSelection->Count(), candidates);
  EXPECT_TRUE(PumpUntil([&] { return doc->GetWindow(WindowKind::kDataTable) != nullptr; }));
  EXPECT_GT(ShootMainWindow("cancel-reopened"), 8u);
}

// Every result window a project shows, with the command that opens it.
struct ResultWindow {
  unsigned command;
  WindowKind kind;
  bool needsFits;  // shows the likelihood fits (or what is made of them)
};
const ResultWindow kEveryResultWindow[] = {
    {kCmdDescriptive, WindowKind::kStats, false},
    {kCmdBinnedData, WindowKind::kBinned, false},
    {kCmdRunsTest, WindowKind::kRuns, false},
    {kCmdMomentEstimates, WindowKind::kMoments, false},
    {kCmdMaximumLikelihood, WindowKind::kMle, true},
    {kCmdGoodnessOfFit, WindowKind::kGof, true},
    {kCmdInputGraph, WindowKind::kInputGraph, false},
    {kCmdScatterPlot, WindowKind::kScatter, false},
    {kCmdAutocorrelation, WindowKind::kCorrelation, false},
    {kCmdResultDensity, WindowKind::kDensity, true},
    {kCmdQQPlot, WindowKind::kQQ, true},
    {kCmdPPPlot, WindowKind::kPP, true},
    {kCmdResultDistribution, WindowKind::kDistribution, true},
    {kCmdResultDifference, WindowKind::kDifference, true},
    {kCmdBoxPlot, WindowKind::kBoxPlot, true},
};

// The progress dialogs shown after the user's cancel: each is counted and
// cancelled too, so that a calculation started again ends soon.
struct AfterCancel {
  bool cancelled = false;
  int dialogs = 0;
  std::string caption;
};
AfterCancel g_after;

void CancelFirstThenCount(ProgressDialog& dialog, const char* text) {
  if (dialog.GetWindow() == nullptr) return;
  if (g_after.cancelled) {
    if (text == nullptr) ++g_after.dialogs;
    QueueCancelClick(dialog);
    return;
  }
  if (text == nullptr) return;
  g_after.cancelled = true;
  g_after.caption = dialog.GetWindow()->GetTitle().utf8_string();
  QueueCancelClick(dialog);
}

TEST_F(CancelScenario, RankwiseCancelledWithEveryResultWindowOpenStaysCancelled) {
  const std::string data = folder + "/values.txt";
  ASSERT_EQ(WriteGammaLikeValues(data, 100000).size(), 100000u);
  wxWeakRef<CProjectDocument> doc = Open(data);
  ASSERT_TRUE(doc);
  ASSERT_TRUE(PumpUntil([&] { return app->GetDocManager()->GetCurrentDocument() == doc.get(); }));

  // Two quick families to fit, then every result window.
  wxTEST_DIALOG(Command(WxIdOfCommand(kCmdFitSetup)), ExpectDialog([](wxDialog* dialog) {
                  auto* sheet = dynamic_cast<CFitSetup*>(dialog);
                  EXPECT_NE(sheet, nullptr);
                  if (sheet == nullptr) return static_cast<int>(wxID_CANCEL);
                  for (const char* name : {"Normal", "Exponential"}) {
                    scenario::PickFromList(sheet->GetDistributionsPage()->GetList(), name);
                  }
                  return sheet->TakeOverPages() ? static_cast<int>(wxID_OK) : static_cast<int>(wxID_CANCEL);
                }));
  for (const ResultWindow& w : kEveryResultWindow) {
    SCOPED_TRACE(static_cast<int>(w.kind));
    Command(WxIdOfCommand(w.command));
    ASSERT_NE(scenario::WaitForWindow(w.kind), nullptr);
  }
  ASSERT_TRUE(PumpUntil([&] { return !CalculationGuard::Active() && app->GetMainFrame()->IsEnabled(); }));
  for (const auto& box : TakeBoxes()) ADD_FAILURE() << box.caption << ": " << box.text;

  // Fit/Rankwise, cancelled at the first status text of its progress dialog.
  g_after = AfterCancel{};
  ProgressDialog::SetListener(CancelFirstThenCount);
  wxTEST_DIALOG(Command(WxIdOfCommand(kCmdRankwise)), RankwiseContinuousWithLowerBound());
  ASSERT_TRUE(g_after.cancelled);
  EXPECT_EQ(g_after.caption, "Maximum Likelihood Estimates");
  // The cancel ends the calculation: its dialog goes, the main window is
  // enabled again ...
  EXPECT_TRUE(PumpUntil([&] {
    return ProgressDialog::Current() == nullptr && !CalculationGuard::Active() && app->GetMainFrame()->IsEnabled();
  }));
  PumpPosted();
  // ... and, the program left to its events for a while, no progress dialog
  // comes back.
  for (int turn = 0; turn < 50; ++turn) {
    Pump(100);
    EXPECT_EQ(ProgressDialog::Current(), nullptr);
  }
  ProgressDialog::SetListener(nullptr);
  EXPECT_EQ(g_after.dialogs, 0) << "a progress dialog came back after the cancel";

  // The cancel was reported once, and the fits stay unmade.
  ASSERT_TRUE(doc);
  const auto boxes = TakeBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Math error, maximum likelihood estimates not calculated");
  EXPECT_EQ(boxes[0].caption, "MATH ERROR");
  EXPECT_FALSE(doc->GetTallyDoc()->IsState(kStateMle));
  EXPECT_FALSE(doc->GetTallyDoc()->IsState(kStateRankwise));

  // The windows that needed the fits are closed, the others stay; no
  // ranking window was opened.
  for (const ResultWindow& w : kEveryResultWindow) {
    if (w.needsFits) {
      EXPECT_TRUE(PumpUntil([&] { return doc->GetWindow(w.kind) == nullptr; })) << static_cast<int>(w.kind);
    }
  }
  for (const ResultWindow& w : kEveryResultWindow) {
    if (!w.needsFits) {
      EXPECT_NE(doc->GetWindow(w.kind), nullptr) << static_cast<int>(w.kind);
    }
  }
  EXPECT_NE(doc->GetWindow(WindowKind::kDataTable), nullptr);
  EXPECT_EQ(doc->GetWindow(WindowKind::kRankwise), nullptr);
  EXPECT_TRUE(app->GetMainFrame()->IsEnabled());
  EXPECT_TRUE(TakeBoxes().empty());
  EXPECT_GT(ShootMainWindow("cancel-with-every-window"), 8u);
}

// The long steps' dialogs: the caption and first text of each, the status
// bar then, and a Cancel click for the dialog captioned `cancel`.
struct LongSteps {
  std::string cancel;
  std::vector<std::string> captions;
  std::vector<std::string> firstTexts;
  std::vector<std::string> statusBar;
};
LongSteps g_steps;

void WatchLongSteps(ProgressDialog& dialog, const char* text) {
  if (dialog.GetWindow() == nullptr || text == nullptr) return;
  const std::string caption = dialog.GetWindow()->GetTitle().utf8_string();
  if (!g_steps.captions.empty() && g_steps.captions.back() == caption) return;
  g_steps.captions.push_back(caption);
  g_steps.firstTexts.push_back(text);
  auto* frame = static_cast<wxFrame*>(wxTheApp->GetTopWindow());
  g_steps.statusBar.push_back(frame->GetStatusBar()->GetStatusText(0).utf8_string());
  if (caption == g_steps.cancel) QueueCancelClick(dialog);
}

// Every long step shows its dialog at once, whatever the machine's speed.
struct NoDelay {
  LongStepDialogs atOnce{LongStepDialogs::kAtOnce};
  ~NoDelay() { ProgressDialog::SetListener(nullptr); }
};

TEST_F(CancelScenario, ReadingAFileAndDescribingManyValuesShowProgressAndCancelChangesNothing) {
  const std::string data = folder + "/many.txt";
  const std::vector<double> values = WriteGammaLikeValues(data, 100000);
  NoDelay noDelay;
  ProgressDialog::SetListener(WatchLongSteps);

  // File/Open, cancelled while the file is read: no project, no message.
  g_steps = LongSteps{};
  g_steps.cancel = "Reading Data File";
  const std::size_t before = Projects().size();
  wxTEST_DIALOG(Command(wxID_OPEN), ExpectFile(wxString::FromUTF8(data)));
  ASSERT_TRUE(PumpUntil([&] { return ProgressDialog::Current() == nullptr && app->GetMainFrame()->IsEnabled(); }));
  PumpPosted();
  ASSERT_EQ(g_steps.captions, std::vector<std::string>{"Reading Data File"});
  EXPECT_EQ(g_steps.firstTexts[0], "0 values read");
  EXPECT_EQ(g_steps.statusBar[0], "Reading Data File: 0 values read");
  EXPECT_EQ(Projects().size(), before);
  EXPECT_TRUE(TakeBoxes().empty());
  EXPECT_EQ(app->GetMainFrame()->GetStatusBar()->GetStatusText(0), "Ready");

  // Opened again and read to the end.
  g_steps = LongSteps{};
  wxWeakRef<CProjectDocument> doc = Open(data);
  ASSERT_TRUE(doc);
  EXPECT_EQ(g_steps.captions, std::vector<std::string>{"Reading Data File"});
  EXPECT_EQ(ProjectValues(*doc), values);
  EXPECT_TRUE(TakeBoxes().empty());
  ASSERT_TRUE(PumpUntil([&] { return app->GetDocManager()->GetCurrentDocument() == doc.get(); }));

  // Statistics/Descriptive, cancelled while the values are described: the
  // window reports that the statistics were not calculated and does not
  // open; the values are as they were.
  g_steps = LongSteps{};
  g_steps.cancel = "Descriptive Statistics";
  Command(WxIdOfCommand(kCmdDescriptive));
  ASSERT_TRUE(PumpUntil([&] { return ProgressDialog::Current() == nullptr && app->GetMainFrame()->IsEnabled(); }));
  PumpPosted();
  ASSERT_EQ(g_steps.captions, std::vector<std::string>{"Descriptive Statistics"});
  EXPECT_EQ(g_steps.firstTexts[0], "Describing the data...");
  EXPECT_EQ(g_steps.statusBar[0], "Descriptive Statistics: Describing the data...");
  ASSERT_NO_FATAL_FAILURE(ExpectDescribingCancelled(doc, values));
  EXPECT_NE(doc->GetWindow(WindowKind::kDataTable), nullptr);

  // Asked again and left to run: the window opens with the statistics.
  g_steps = LongSteps{};
  Command(WxIdOfCommand(kCmdDescriptive));
  ASSERT_NE(scenario::WaitForWindow(WindowKind::kStats), nullptr);
  EXPECT_EQ(g_steps.captions, std::vector<std::string>{"Descriptive Statistics"});
  EXPECT_TRUE(doc->GetTallyDoc()->IsState(kStateBaseStatistics));
  EXPECT_TRUE(TakeBoxes().empty());
  EXPECT_EQ(app->GetMainFrame()->GetStatusBar()->GetStatusText(0), "Ready");

  // Input/Operate's ascending sort, cancelled: the values keep their order
  // and nothing is said; left to run, they are sorted.
  for (const char* cancel : {"Sorting Data", ""}) {
    SCOPED_TRACE(cancel);
    g_steps = LongSteps{};
    g_steps.cancel = cancel;
    wxTEST_DIALOG(Command(WxIdOfCommand(kCmdInputOperate)), ExpectDialog([](wxDialog* dialog) {
                    EXPECT_EQ(dialog->GetTitle(), "Operate");
                    for (wxWindow* child : dialog->GetChildren()) {
                      if (auto* operations = dynamic_cast<wxRadioBox*>(child)) operations->SetSelection(7);
                    }
                    wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
                    ok.SetEventObject(dialog);
                    dialog->ProcessWindowEvent(ok);
                    return dialog->GetReturnCode();
                  }));
    ASSERT_TRUE(PumpUntil([&] { return ProgressDialog::Current() == nullptr && app->GetMainFrame()->IsEnabled(); }));
    PumpPosted();
    ASSERT_TRUE(doc);
    ASSERT_FALSE(g_steps.captions.empty());
    EXPECT_EQ(g_steps.captions[0], "Sorting Data");
    EXPECT_EQ(g_steps.firstTexts[0], "Sorting the data...");
    EXPECT_TRUE(TakeBoxes().empty());
    std::vector<double> expected = values;
    if (*cancel == '\0') std::sort(expected.begin(), expected.end());
    EXPECT_EQ(ProjectValues(*doc), expected);
  }
}

// The values Statistics/Descriptive describes in the next test: the sort of
// them shows in the dialog as it goes.
#ifdef ORVANTA_SANITIZE
constexpr int kDescribedValues = 100000;
#else
constexpr int kDescribedValues = 1000000;
#endif

// The texts the Descriptive Statistics dialog shows from the first of the
// sort on, and a Cancel click at the `cancelAt`-th of the sort's texts (0:
// none).
struct SortSeen {
  std::vector<std::string> texts;
  int sortTexts = 0;
  int cancelAt = 0;
};
SortSeen g_sort;

void WatchTheSort(ProgressDialog& dialog, const char* text) {
  if (text == nullptr) return;
  const bool sorting = std::string(text) == "Sorting the data...";
  if (!sorting && g_sort.texts.empty()) return;
  g_sort.texts.push_back(text);
  if (sorting && ++g_sort.sortTexts == g_sort.cancelAt) QueueCancelClick(dialog);
}

TEST_F(CancelScenario, DescribingManyValuesShowsTheirSortAsItGoesAndCancelStopsIt) {
  const std::string data = folder + "/described.txt";
  const std::vector<double> values = WriteGammaLikeValues(data, kDescribedValues);
  wxWeakRef<CProjectDocument> doc = Open(data);
  ASSERT_TRUE(doc);
  ASSERT_FALSE(doc->GetTallyDoc()->IsState(kStateBaseStatistics));
  ASSERT_TRUE(PumpUntil([&] { return app->GetDocManager()->GetCurrentDocument() == doc.get(); }));
  // The dialog at once, and each report its turn: the test sees every text
  // the dialog shows, and the click is handled at the report it is made at.
  NoDelay noDelay;
  TurnAtEveryReport everyReport;

  // Cancel at the sort's second text, the first it shows once it runs: the
  // sort stops there, nothing more is described, the window does not open.
  g_steps = LongSteps{};
  g_sort = SortSeen{};
  g_sort.cancelAt = 2;
  ProgressDialog::SetListener([](ProgressDialog& dialog, const char* text) {
    WatchLongSteps(dialog, text);
    WatchTheSort(dialog, text);
  });
  Command(WxIdOfCommand(kCmdDescriptive));
  ASSERT_TRUE(PumpUntil([&] { return ProgressDialog::Current() == nullptr && app->GetMainFrame()->IsEnabled(); }));
  PumpPosted();
  ASSERT_EQ(g_steps.captions, std::vector<std::string>{"Descriptive Statistics"});
  EXPECT_EQ(g_steps.firstTexts[0], "Describing the data...");
  EXPECT_EQ(g_sort.texts, std::vector<std::string>(2, "Sorting the data..."))
      << "the sort reported nothing before it ended, or went on after Cancel";
  ASSERT_NO_FATAL_FAILURE(ExpectDescribingCancelled(doc, values));
  EXPECT_TRUE(app->GetMainFrame()->IsEnabled());

  // Asked again and left to run: the sort shows as it goes, then the rest
  // of the description, and the window opens.
  g_steps = LongSteps{};
  g_sort = SortSeen{};
  Command(WxIdOfCommand(kCmdDescriptive));
  ASSERT_NE(scenario::WaitForWindow(WindowKind::kStats), nullptr);
  ProgressDialog::SetListener(nullptr);
  EXPECT_TRUE(doc->GetTallyDoc()->IsState(kStateBaseStatistics));
  EXPECT_GE(g_sort.sortTexts, 2);
  ASSERT_FALSE(g_sort.texts.empty());
  EXPECT_EQ(g_sort.texts.back(), "Describing the data...");
  EXPECT_TRUE(TakeBoxes().empty());
}

}  // namespace

