// The progress dialog around a real maximum-likelihood step on 10^5 values:
// its caption and texts, Cancel, and the guard that keeps the main frame
// open while the calculation runs.
#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/document/ui/calcguard.h"
#include "app/document/ui/longstep.h"
#include "app/document/ui/progressdialog.h"
#include "app/document/ui/projectdocument.h"
#include "app/kit/ui/commandids.h"
#include "app/resources/strings.h"
#include "app/kit/settings.h"
#include "app/shell/ui/mainframe.h"
#include "app/shell/ui/orvantaapp.h"
#include "distributions/catalogue.h"
#include "distributions/distlist.h"
#include "platform/msgbox.h"
#include "shared/barray.h"
#include "statistics/tallydoc.h"
#include "tests/support/gui/program_window.h"
#include "tests/support/gui/progress_cancel.h"

namespace {

// The maximum-likelihood window as the recalculation sees it.
class MleView : public ResultView {
 public:
  MleView() : ResultView(WindowKind::kMle, kQueryMle, kStateMle, IDS_MLE_FAILED) {}
  int rebuilds = 0;
  bool closePosted = false;

 protected:
  void PostClose() override { closePosted = true; }
  void Rebuild(COrvantaDoc&, unsigned) override { ++rebuilds; }
};

// The windows opened through the document's opener.
std::vector<WindowKind> g_opened;

bool RecordOpen(CProjectDocument&, WindowKind kind) {
  g_opened.push_back(kind);
  return true;
}

// What the dialog showed, gathered by its listener.
struct Seen {
  wxString caption;
  wxString firstText;
  std::vector<std::string> texts;
  bool frameDisabled = false;
  bool closeRefused = false;
  bool drawnBeforeCalculation = false;  // its status line on the screen before the first report
  std::size_t colours = 0;
  bool cancel = false;  // queue a click on Cancel at the first text
  COrvantaDoc* open = nullptr;  // asks it to open the statistics window at the first text
  int openedDuringCalculation = -1;
  // The main window's status bar at the first text, and after a menu item
  // was highlighted then.
  wxString statusAtFirstText;
  wxString statusAfterHighlight;
  // The status texts the status line could not show whole.
  std::vector<std::string> clipped;
};
Seen g_seen;

// The pointer on a menu item of the main window: its prompt is asked for,
// as the menu asks when an item is highlighted.
void HighlightMenuItem(wxFrame& frame, int id) {
  wxMenuEvent highlight(wxEVT_MENU_HIGHLIGHT, id, nullptr);
  highlight.SetEventObject(&frame);
  frame.GetEventHandler()->ProcessEvent(highlight);
}

void Watch(ProgressDialog& dialog, const char* text) {
  wxDialog* window = dialog.GetWindow();
  if (text == nullptr && g_seen.texts.empty() && window != nullptr) {
    g_seen.caption = window->GetTitle();
    g_seen.firstText = dialog.GetStatusControl()->GetLabel();
    g_seen.drawnBeforeCalculation = dialog.GetStatusControl()->Painted();
    return;
  }
  if (text == nullptr) return;
  g_seen.texts.push_back(text);
  if (const StatusLine* line = dialog.GetStatusControl()) {
    const wxSize room = line->GetClientSize();
    const wxSize needed = line->GetTextExtent(wxString::FromUTF8(text));
    if (needed.x > room.x || needed.y > room.y) {
      g_seen.clipped.push_back(std::string(text) + " (" + std::to_string(needed.x) + "x" + std::to_string(needed.y) +
                               " in " + std::to_string(room.x) + "x" + std::to_string(room.y) + ")");
    }
  }
  CMainFrame* frame = static_cast<COrvantaApp*>(wxTheApp)->GetMainFrame();
  if (g_seen.texts.size() == 1) {
    g_seen.frameDisabled = !frame->IsEnabled();
    g_seen.closeRefused = !frame->Close() && frame->IsShown() && !frame->IsBeingDeleted();
    g_seen.statusAtFirstText = frame->GetStatusBar()->GetStatusText(0);
    HighlightMenuItem(*frame, WxIdOfCommand(kCmdRankwise));
    g_seen.statusAfterHighlight = frame->GetStatusBar()->GetStatusText(0);
    if (window != nullptr) {
      // The dialog on the screen, once drawn.
      ProgramWindowTest::PumpUntilShown([frame] {
        return (g_seen.colours = ProgramWindowTest::Screenshot(frame->GetScreenRect(), "document_progress_dialog")) > 8;
      });
      EXPECT_EQ(dialog.GetStatusControl()->GetLabel(), wxString::FromUTF8(text));
    }
    if (g_seen.open != nullptr) {
      g_seen.open->OpenOrRaise(WindowKind::kStats);
      ProgramWindowTest::Pump(50);
      g_seen.openedDuringCalculation = static_cast<int>(g_opened.size());
    }
    if (g_seen.cancel) QueueCancelClick(dialog);
  }
}

class DocumentWindowTest : public ProgramWindowTest {
 protected:
  void SetUp() override {
    ProgramWindowTest::SetUp();
    g_seen = Seen{};
    g_opened.clear();
    ProgressDialog::SetListener(Watch);
    // The test's project is no document of the program's document manager,
    // so a failed step's reopening of the data table opens no real window.
    CProjectDocument::SetWindowOpener(WindowKind::kDataTable, [](CProjectDocument&, WindowKind) { return true; });
  }

  void TearDown() override {
    ProgressDialog::SetListener(nullptr);
    CProjectDocument::SetWindowOpener(WindowKind::kStats, nullptr);
    CProjectDocument::SetWindowOpener(WindowKind::kDataTable, nullptr);
    doc.reset();
    ProgramWindowTest::TearDown();
  }

  // A project of 10^5 gamma-like values fitting five families, with a
  // maximum-likelihood window open.
  void MakeProject() {
    doc = std::make_unique<CProjectDocument>(app->Services());
    tallyDoc& t = *doc->GetTallyDoc();
    std::mt19937 generator(20261214);
    std::gamma_distribution<double> gamma(2.5, 3.0);
    for (int i = 0; i < 100000; ++i) t.Add(1.0 + gamma(generator));
    constexpr int kFamilies[] = {6 /* Gamma */, 20 /* Weibull */, 11 /* Lognormal */,
                                 13 /* Normal */, 4 /* Exponential */};
    for (int index : kFamilies) {
      doc->GetFitSet()->m_pSelection->Set(index, true);
      for (DistributionList* list : {t.momentList, t.mleList, t.gofList}) {
        list->Add(CreateDistribution(index));
      }
    }
    doc->AddView(&view);
    doc->SetWindow(WindowKind::kMle, &view);
  }

  MleView view;
  std::unique_ptr<CProjectDocument> doc;
};

TEST_F(DocumentWindowTest, TheDialogShowsItsCaptionAndTheStatusTextsAndTheFrameStaysOpen) {
  MakeProject();
  CMainFrame* frame = app->GetMainFrame();
  // The command was chosen from the menu: its prompt is in the status bar.
  const int rankwise = WxIdOfCommand(kCmdRankwise);
  HighlightMenuItem(*frame, rankwise);
  const wxString prompt = frame->GetStatusBar()->GetStatusText(0);
  ASSERT_EQ(prompt, frame->GetMenuBar()->GetHelpString(rankwise));
  ASSERT_FALSE(prompt.empty());
  doc->Recalculate(kChangeData);

  // While the calculation runs the status bar shows the dialog's caption
  // and status text, also after a menu item was highlighted; "Ready" after.
  ASSERT_FALSE(g_seen.texts.empty());
  const wxString state = "Maximum Likelihood Estimates: " + wxString::FromUTF8(g_seen.texts[0]);
  EXPECT_EQ(g_seen.statusAtFirstText, state);
  EXPECT_EQ(g_seen.statusAfterHighlight, state);
  EXPECT_EQ(frame->GetStatusBar()->GetStatusText(0), "Ready");

  EXPECT_EQ(g_seen.caption, "Maximum Likelihood Estimates");
  EXPECT_EQ(g_seen.firstText, "Working...");
  EXPECT_TRUE(g_seen.drawnBeforeCalculation);
  ASSERT_FALSE(g_seen.texts.empty());
  for (const std::string& text : g_seen.texts) std::printf("status: %s\n", text.c_str());
  EXPECT_TRUE(g_seen.clipped.empty()) << ::testing::PrintToString(g_seen.clipped);
  EXPECT_TRUE(g_seen.frameDisabled);
  EXPECT_TRUE(g_seen.closeRefused);
  EXPECT_GT(g_seen.colours, 8u);

  EXPECT_TRUE(doc->GetTallyDoc()->IsState(kStateMle));
  EXPECT_EQ(view.rebuilds, 1);
  EXPECT_FALSE(view.closePosted);
  EXPECT_TRUE(TakeRecordedMessageBoxes().empty());
  EXPECT_TRUE(frame->IsEnabled());
  EXPECT_EQ(ProgressDialog::Current(), nullptr);
  EXPECT_FALSE(CalculationGuard::Active());
  Pump(100);
  EXPECT_TRUE(frame->IsShown());
}

TEST_F(DocumentWindowTest, CancelAtTheFirstTextLeavesTheEstimatesUncalculated) {
  MakeProject();
  CMainFrame* frame = app->GetMainFrame();
  g_seen.cancel = true;
  doc->Recalculate(kChangeData);

  ASSERT_FALSE(g_seen.texts.empty());
  EXPECT_FALSE(doc->GetTallyDoc()->IsState(kStateMle));
  const auto boxes = TakeRecordedMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Math error, maximum likelihood estimates not calculated");
  EXPECT_EQ(boxes[0].caption, "MATH ERROR");
  EXPECT_TRUE(view.closePosted);
  EXPECT_TRUE(frame->IsEnabled());
  EXPECT_EQ(ProgressDialog::Current(), nullptr);
}

TEST_F(DocumentWindowTest, CommandsFollowTheEnablingRuleAndOpensWaitForTheCalculation) {
  MakeProject();
  CProjectDocument::SetWindowOpener(WindowKind::kStats, RecordOpen);
  const int descriptive = WxIdOfCommand(kCmdDescriptive);
  wxUpdateUIEvent update(descriptive);
  doc->ProcessEvent(update);
  EXPECT_TRUE(update.GetEnabled());
  wxUpdateUIEvent preview(wxID_PREVIEW);
  doc->ProcessEvent(preview);
  EXPECT_TRUE(preview.GetEnabled());
  wxCommandEvent command(wxEVT_MENU, descriptive);
  doc->ProcessEvent(command);
  EXPECT_EQ(g_opened, std::vector<WindowKind>{WindowKind::kStats});

  // An open asked for while the estimates are calculated waits for their end.
  g_opened.clear();
  g_seen.open = doc.get();
  doc->Recalculate(kChangeData);
  EXPECT_EQ(g_seen.openedDuringCalculation, 0);
  EXPECT_TRUE(g_opened.empty());
  PumpUntil([] { return !g_opened.empty(); });
  EXPECT_EQ(g_opened, std::vector<WindowKind>{WindowKind::kStats});

  // Nine values: the command is disabled and does nothing.
  CProjectDocument small(app->Services());
  for (int i = 0; i < 9; ++i) small.GetTallyDoc()->Add(i);
  wxUpdateUIEvent disabled(descriptive);
  small.ProcessEvent(disabled);
  EXPECT_FALSE(disabled.GetEnabled());
  wxUpdateUIEvent inputData(WxIdOfCommand(kCmdInputData));
  small.ProcessEvent(inputData);
  EXPECT_TRUE(inputData.GetEnabled());
  small.ProcessEvent(command);
  EXPECT_EQ(g_opened.size(), 1u);
}

TEST_F(DocumentWindowTest, WorkPostedDuringACalculationRunsAfterIt) {
  int runs = 0;
  auto* projectWindow = new wxFrame(app->GetMainFrame(), wxID_ANY, "project window");
  projectWindow->Show();
  bool closed = false;
  projectWindow->Bind(wxEVT_CLOSE_WINDOW, [&closed](wxCloseEvent& event) {
    closed = true;
    event.Skip();
  });
  {
    CalculationGuard outer;
    PostClose(projectWindow);
    // A window destroyed before its close comes is left alone.
    auto* gone = new wxFrame(app->GetMainFrame(), wxID_ANY, "gone");
    PostClose(gone);
    gone->Destroy();
    {
      CalculationGuard inner;
      CalculationGuard::Post([&runs] { ++runs; });
      Pump(50);
    }
    Pump(50);
    EXPECT_EQ(runs, 0);
    EXPECT_FALSE(closed);
    EXPECT_TRUE(CalculationGuard::Active());
    // The main frame stays open while the guard holds.
    EXPECT_FALSE(app->GetMainFrame()->Close());
  }
  EXPECT_FALSE(CalculationGuard::Active());
  EXPECT_EQ(runs, 0);  // posted back to the loop, not run inside the guard's end
  PumpUntil([&] { return runs > 0 && closed; });
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(closed);
}

TEST_F(DocumentWindowTest, ANullTextKeepsTheDialogCurrentTheLastTextShowsAtCloseAndAClosedDialogShowsNothing) {
  static std::vector<std::string> shown;
  shown.clear();
  ProgressDialog::SetListener([](ProgressDialog&, const char* text) {
    if (text != nullptr) shown.push_back(text);
  });
  tallyDoc* t = CreateTallyDoc();
  {
    ProgressDialog dialog(t, nullptr, nullptr);
    EXPECT_EQ(dialog.GetWindow()->GetTitle(), "Calculation");
    ProgressDialog::RelayStatus(nullptr, &dialog);
    // Texts faster than the dialog shows them: the first at once, the last
    // by the end at the latest.
    ProgressDialog::StatusCallback(const_cast<char*>("first"));
    EXPECT_EQ(dialog.GetStatusControl()->GetLabel(), "first");
    ProgressDialog::StatusCallback(const_cast<char*>("second"));
    ProgressDialog::StatusCallback(const_cast<char*>("third"));
    ProgressDialog::StatusCallback(nullptr);
    EXPECT_EQ(ProgressDialog::Current(), &dialog);
    dialog.Close();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), "first");
    EXPECT_EQ(shown.back(), "third");
    EXPECT_LE(shown.size(), 3u);
    dialog.Close();
    ProgressDialog::StatusCallback(const_cast<char*>("after close"));
    EXPECT_EQ(dialog.GetWindow(), nullptr);
    EXPECT_EQ(ProgressDialog::Current(), &dialog);
  }
  // A destroyed dialog is no longer current.
  EXPECT_EQ(ProgressDialog::Current(), nullptr);
  ProgressDialog::StatusCallback(const_cast<char*>("dropped"));
  DestroyTallyDoc(t);
  EXPECT_TRUE(app->GetMainFrame()->IsEnabled());
}

// The user clicks Cancel just as the calculation ends: the click, still
// queued when the dialog has gone, reaches nothing and cancels nothing.
TEST_F(DocumentWindowTest, ACancelClickQueuedAsTheDialogClosesReachesNothing) {
  tallyDoc* t = CreateTallyDoc();
  {
    auto dialog = std::make_unique<ProgressDialog>(t, nullptr, nullptr);
    QueueCancelClick(*dialog);
    wxCloseEvent close(wxEVT_CLOSE_WINDOW, dialog->GetWindow()->GetId());
    close.SetEventObject(dialog->GetWindow());
    dialog->GetWindow()->GetEventHandler()->AddPendingEvent(close);
    dialog.reset();
  }
  Pump(100);
  // The next calculation is not cancelled by the old click.
  for (int i = 0; i < 50; ++i) t->Add(1.0 + i % 7);
  t->Calculate(kCalcCorrelation);
  EXPECT_TRUE(t->IsState(kStateCorrelation));
  DestroyTallyDoc(t);
  EXPECT_TRUE(app->GetMainFrame()->IsEnabled());
}

// A long step (reading a data file) that reports while another
// calculation's progress dialog is open reports to that dialog and stops at
// the dialog's Cancel, showing no dialog of its own.
TEST_F(ProgramWindowTest, ALongStepInsideAnotherCalculationStopsAtItsCancel) {
  ProgressDialog running(nullptr);
  ProgressDialog::RelayStatus(nullptr, &running);  // current, as a calculation makes it
  LongStep step(nullptr, "Reading Data");
  EXPECT_TRUE(step.Report("10 values read"));
  QueueCancelClick(running);
  // The click is handled at one of the dialog's next turns.
  const auto limit = std::chrono::steady_clock::now() + kWaitLimit;
  while (!running.Cancelled() && std::chrono::steady_clock::now() < limit) step.Report("20 values read");
  ASSERT_TRUE(running.Cancelled());
  EXPECT_FALSE(step.Report("30 values read"));
  EXPECT_TRUE(step.Cancelled());
  EXPECT_EQ(step.Dialog(), nullptr);
  running.Close();
}

}  // namespace

