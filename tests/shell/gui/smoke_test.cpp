// The program's main window, About box, splash screen and File/Exit, driven
// in-process.
#include <gtest/gtest.h>

#include <wx/aui/aui.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/image.h>
#include <wx/splash.h>
#include <wx/statusbr.h>
#include <wx/stattext.h>
#include <wx/testing.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <thread>

#include "app/shell/ui/aboutdlg.h"
#include "app/shell/ui/mainframe.h"
#include "app/shell/ui/orvantaapp.h"
#include "platform/msgbox.h"

namespace {

namespace fs = std::filesystem;

std::string MakeTemp(const char* pattern) {
  std::string path = pattern;
  if (::mkdtemp(path.data()) == nullptr) std::abort();
  return path;
}

// Handles pending events for about `ms` milliseconds.
void Pump(int ms) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  do {
    wxTheApp->ProcessPendingEvents();
    wxTheApp->Yield(true);
    wxTheApp->ProcessIdle();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  } while (std::chrono::steady_clock::now() < end);
}

class ShellWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Own configuration, state and runtime folders for this test.
    config = MakeTemp("/tmp/orv-cfg-XXXXXX");
    state = MakeTemp("/tmp/orv-st-XXXXXX");
    runtime = MakeTemp("/tmp/orv-XXXXXX");
    ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    ::setenv("XDG_STATE_HOME", state.c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    TakeRecordedMessageBoxes();

    // A failed wx check fails the test instead of waiting in a dialog.
    wxSetAssertHandler([](const wxString& file, int line, const wxString& func, const wxString& cond,
                          const wxString& msg) {
      ADD_FAILURE() << "wx check failed: " << cond << " " << msg << " in " << func << " at " << file
                    << ":" << line;
    });
    app = new COrvantaApp;
    app->UseMessageDialogs(false);
    wxApp::SetInstance(app);
    ASSERT_TRUE(wxEntryStart(argc, argv));
    started = true;
    ASSERT_TRUE(app->CallOnInit());
    Pump(300);
  }

  void TearDown() override {
    if (started) {
      for (wxWindow* w : wxTopLevelWindows) w->Destroy();
      Pump(50);
      app->OnExit();
      wxEntryCleanup();
    }
    std::error_code ignored;
    for (const std::string& d : {config, state, runtime}) fs::remove_all(d, ignored);
  }

  // Saves the main window as seen on the screen and answers how many
  // colours it shows.
  std::size_t Screenshot(const std::string& name) {
    CMainFrame* frame = app->GetMainFrame();
    const wxRect rect = frame->GetScreenRect();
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

  std::string config, state, runtime;
  COrvantaApp* app = nullptr;
  bool started = false;
  int argc = 1;
  char name[16] = "shell_gui_tests";
  char* argv[2] = {name, nullptr};
};

// The About box: checks the version line and its place under the picture.
class ExpectAbout : public wxExpectModalBase<CAboutDlg, ExpectAbout> {
 public:
  explicit ExpectAbout(bool* shown) : m_shown(shown) {}

 protected:
  int OnInvoked(CAboutDlg* dialog) const override {
    *m_shown = true;
    EXPECT_EQ(dialog->GetTitle(), "About Orvanta");
    auto* version = dynamic_cast<wxStaticText*>(dialog->FindWindow(kAboutVersionId));
    wxWindow* picture = dialog->FindWindow(kAboutPictureId);
    EXPECT_NE(version, nullptr);
    EXPECT_NE(picture, nullptr);
    if (version != nullptr && picture != nullptr) {
      EXPECT_EQ(version->GetLabel(), wxString("Version ") + ORVANTA_VERSION);
      EXPECT_GE(version->GetPosition().y, picture->GetRect().GetBottom());
      EXPECT_GE(picture->GetSize().x, 400);
    }
    return wxID_OK;
  }

 private:
  bool* m_shown;
};

TEST_F(ShellWindowTest, MainWindowAboutSplashAndExit) {
  CMainFrame* frame = app->GetMainFrame();
  ASSERT_NE(frame, nullptr);
  EXPECT_TRUE(frame->IsShown());
  EXPECT_EQ(frame->GetTitle().rfind("Orvanta", 0), 0u);

  // Six toolbars, docked at the top in one row, in order.
  wxAuiManager& aui = frame->GetAuiManager();
  int lastRight = -1;
  int top = -1;
  for (std::size_t i = 0; i < CMainFrame::kToolbarIds.size(); ++i) {
    wxAuiToolBar* bar = frame->GetToolbar(i);
    ASSERT_NE(bar, nullptr);
    const wxAuiPaneInfo& pane = aui.GetPane(bar);
    EXPECT_TRUE(pane.IsToolbar());
    EXPECT_TRUE(pane.IsShown());
    EXPECT_EQ(pane.dock_direction, wxAUI_DOCK_TOP);
    EXPECT_EQ(pane.dock_row, 0);
    const wxRect rect = bar->GetScreenRect();
    if (top < 0) top = rect.y;
    EXPECT_EQ(rect.y, top) << "toolbar " << CMainFrame::kToolbarIds[i];
    EXPECT_GT(rect.x, lastRight) << "toolbar " << CMainFrame::kToolbarIds[i];
    lastRight = rect.GetRight();
  }
  ASSERT_NE(frame->GetStatusBar(), nullptr);
  EXPECT_EQ(frame->GetStatusBar()->GetFieldsCount(), 4);

  // The splash screen shows and a click closes it.
  auto* splash = dynamic_cast<wxSplashScreen*>(app->GetSplash());
  ASSERT_NE(splash, nullptr);
  EXPECT_TRUE(splash->IsShown());
  EXPECT_EQ(splash->GetTimeout(), 5000);
  wxMouseEvent click(wxEVT_LEFT_DOWN);
  click.SetEventObject(splash->GetSplashWindow());
  splash->GetSplashWindow()->ProcessWindowEvent(click);
  Pump(200);
  EXPECT_EQ(app->GetSplash(), nullptr);

  bool aboutShown = false;
  wxTEST_DIALOG(frame->ProcessCommand(wxID_ABOUT), ExpectAbout(&aboutShown));
  EXPECT_TRUE(aboutShown);

  EXPECT_GT(Screenshot("shell_main_window"), 8u);
  EXPECT_TRUE(TakeRecordedMessageBoxes().empty());

  // File/Exit closes the main window.
  frame->ProcessCommand(wxID_EXIT);
  Pump(100);
  EXPECT_TRUE(wxTopLevelWindows.empty());
}

}  // namespace
