// The progress dialog around a real maximum-likelihood step on 10^5 values:
// its caption and texts, Cancel, and the guard that keeps the main frame
// open while the calculation runs.
#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/dialog.h>
#include <wx/evtloop.h>
#include <wx/image.h>
#include <wx/stattext.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "app/document/ui/calcguard.h"
#include "app/document/ui/going.h"
#include "app/document/ui/projectdocument.h"
#include "app/resources/strings.h"
#include "app/shell/settings.h"
#include "app/shell/ui/mainframe.h"
#include "app/shell/ui/orvantaapp.h"
#include "distributions/catalogue.h"
#include "distributions/distlist.h"
#include "platform/msgbox.h"
#include "shared/barray.h"
#include "statistics/tallydoc.h"

namespace {

namespace fs = std::filesystem;

std::string MakeTemp(const char* pattern) {
  std::string path = pattern;
  if (::mkdtemp(path.data()) == nullptr) std::abort();
  return path;
}

void Pump(int ms) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  do {
    PumpEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  } while (std::chrono::steady_clock::now() < end);
}

// The number of colours of the screen inside `rect`, saved as a picture.
std::size_t Screenshot(const wxRect& rect, const std::string& name) {
  wxBitmap bitmap(rect.width, rect.height, 24);
  {
    wxMemoryDC memory(bitmap);
    wxScreenDC screen;
    memory.Blit(0, 0, rect.width, rect.height, &screen, rect.x, rect.y);
  }
  const wxImage image = bitmap.ConvertToImage();
  fs::create_directories(ORV_TEST_OUTPUT);
  image.SaveFile(wxString(ORV_TEST_OUTPUT) + "/" + name + ".png", wxBITMAP_TYPE_PNG);
  std::set<unsigned> colours;
  const unsigned char* p = image.GetData();
  for (int i = 0; i < image.GetWidth() * image.GetHeight(); ++i, p += 3) {
    colours.insert(unsigned{p[0]} << 16 | unsigned{p[1]} << 8 | p[2]);
  }
  return colours.size();
}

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
  std::size_t colours = 0;
  bool cancel = false;  // queue a click on Cancel at the first text
  COrvantaDoc* open = nullptr;  // asks it to open the statistics window at the first text
  int openedDuringCalculation = -1;
};
Seen g_seen;

void Watch(CGoing& dialog, const char* text) {
  wxDialog* window = dialog.GetWindow();
  if (text == nullptr && g_seen.texts.empty() && window != nullptr) {
    g_seen.caption = window->GetTitle();
    g_seen.firstText = dialog.GetStatusControl()->GetLabel();
    return;
  }
  if (text == nullptr) return;
  g_seen.texts.push_back(text);
  CMainFrame* frame = static_cast<COrvantaApp*>(wxTheApp)->GetMainFrame();
  if (g_seen.texts.size() == 1) {
    g_seen.frameDisabled = !frame->IsEnabled();
    g_seen.closeRefused = !frame->Close() && frame->IsShown() && !frame->IsBeingDeleted();
    if (window != nullptr) {
      Pump(100);
      g_seen.colours = Screenshot(frame->GetScreenRect(), "document_progress_dialog");
      EXPECT_EQ(dialog.GetStatusControl()->GetLabel(), wxString::FromUTF8(text));
    }
    if (g_seen.open != nullptr) {
      g_seen.open->OpenOrRaise(WindowKind::kStats);
      Pump(50);
      g_seen.openedDuringCalculation = static_cast<int>(g_opened.size());
    }
    if (g_seen.cancel && window != nullptr) {
      auto* button = wxDynamicCast(window->FindWindow(wxID_CANCEL), wxButton);
      auto* click = new wxCommandEvent(wxEVT_BUTTON, wxID_CANCEL);
      click->SetEventObject(button);
      wxQueueEvent(button, click);
    }
  }
}

class DocumentWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    config = MakeTemp("/tmp/orv-cfg-XXXXXX");
    state = MakeTemp("/tmp/orv-st-XXXXXX");
    runtime = MakeTemp("/tmp/orv-XXXXXX");
    ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    ::setenv("XDG_STATE_HOME", state.c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    TakeRecordedMessageBoxes();
    wxSetAssertHandler([](const wxString& file, int line, const wxString& func, const wxString& cond,
                          const wxString& msg) {
      ADD_FAILURE() << "wx check failed: " << cond << " " << msg << " in " << func << " at " << file
                    << ":" << line;
    });
    app = new COrvantaApp;
    app->UseMessageDialogs(false);
    app->UseSplash(false);
    wxApp::SetInstance(app);
    ASSERT_TRUE(wxEntryStart(argc, argv));
    started = true;
    ASSERT_TRUE(app->CallOnInit());
    loop = std::make_unique<wxGUIEventLoop>();
    activator = std::make_unique<wxEventLoopActivator>(loop.get());
    Pump(200);
    TakeRecordedMessageBoxes();
    g_seen = Seen{};
    g_opened.clear();
    CGoing::SetListener(Watch);
  }

  void TearDown() override {
    CGoing::SetListener(nullptr);
    CProjectDocument::SetWindowOpener(WindowKind::kStats, nullptr);
    doc.reset();
    if (started) {
      for (wxWindow* w : wxTopLevelWindows) w->Destroy();
      Pump(50);
      activator.reset();
      loop.reset();
      app->OnExit();
      wxEntryCleanup();
    }
    std::error_code ignored;
    for (const std::string& d : {config, state, runtime}) fs::remove_all(d, ignored);
  }

  // A project of 10^5 gamma-like values fitting five families, with a
  // maximum-likelihood window open.
  void MakeProject() {
    doc = std::make_unique<CProjectDocument>(&app->GetCore()->GetProfile());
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

  std::string config, state, runtime;
  COrvantaApp* app = nullptr;
  bool started = false;
  int argc = 1;
  char name[24] = "document_gui_tests";
  char* argv[2] = {name, nullptr};
  std::unique_ptr<wxGUIEventLoop> loop;
  std::unique_ptr<wxEventLoopActivator> activator;
  MleView view;
  std::unique_ptr<CProjectDocument> doc;
};

TEST_F(DocumentWindowTest, TheDialogShowsItsCaptionAndTheStatusTextsAndTheFrameStaysOpen) {
  MakeProject();
  CMainFrame* frame = app->GetMainFrame();
  doc->Recalculate(kChangeData);

  EXPECT_EQ(g_seen.caption, "Maximum Likelihood Estimates");
  EXPECT_EQ(g_seen.firstText, "Working...");
  ASSERT_FALSE(g_seen.texts.empty());
  for (const std::string& text : g_seen.texts) std::printf("status: %s\n", text.c_str());
  EXPECT_TRUE(g_seen.frameDisabled);
  EXPECT_TRUE(g_seen.closeRefused);
  EXPECT_GT(g_seen.colours, 8u);

  EXPECT_TRUE(doc->GetTallyDoc()->IsState(kStateMle));
  EXPECT_EQ(view.rebuilds, 1);
  EXPECT_FALSE(view.closePosted);
  EXPECT_TRUE(TakeRecordedMessageBoxes().empty());
  EXPECT_TRUE(frame->IsEnabled());
  EXPECT_EQ(CGoing::Current(), nullptr);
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
  EXPECT_EQ(CGoing::Current(), nullptr);
}

TEST_F(DocumentWindowTest, CommandsFollowTheEnablingRuleAndOpensWaitForTheCalculation) {
  MakeProject();
  CProjectDocument::SetWindowOpener(WindowKind::kStats, RecordOpen);
  const int descriptive = WxIdOfDocumentCommand(kDocCmdDescriptive);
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
  Pump(100);
  EXPECT_EQ(g_opened, std::vector<WindowKind>{WindowKind::kStats});

  // Nine values: the command is disabled and does nothing.
  CProjectDocument small(&app->GetCore()->GetProfile());
  for (int i = 0; i < 9; ++i) small.GetTallyDoc()->Add(i);
  wxUpdateUIEvent disabled(descriptive);
  small.ProcessEvent(disabled);
  EXPECT_FALSE(disabled.GetEnabled());
  wxUpdateUIEvent inputData(WxIdOfDocumentCommand(kDocCmdInputData));
  small.ProcessEvent(inputData);
  EXPECT_TRUE(inputData.GetEnabled());
  small.ProcessEvent(command);
  EXPECT_EQ(g_opened.size(), 1u);
}

TEST_F(DocumentWindowTest, ANullStatusTextKeepsTheDialogCurrentAndAClosedDialogShowsNothing) {
  tallyDoc* t = CreateTallyDoc();
  {
    CGoing dialog(t, nullptr, nullptr);
    EXPECT_EQ(dialog.GetWindow()->GetTitle(), "Calculation");
    CGoing::RelayStatus(nullptr, &dialog);
    CGoing::StatusCallback(nullptr);
    EXPECT_EQ(CGoing::Current(), &dialog);
    dialog.Close();
    dialog.Close();
    CGoing::StatusCallback(const_cast<char*>("after close"));
    EXPECT_EQ(dialog.GetWindow(), nullptr);
    EXPECT_EQ(CGoing::Current(), &dialog);
  }
  // A destroyed dialog is no longer current.
  EXPECT_EQ(CGoing::Current(), nullptr);
  CGoing::StatusCallback(const_cast<char*>("dropped"));
  DestroyTallyDoc(t);
  EXPECT_TRUE(app->GetMainFrame()->IsEnabled());
}

}  // namespace
