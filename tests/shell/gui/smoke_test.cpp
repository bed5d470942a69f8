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
#include "shellwindow.h"

namespace {

using namespace shelltest;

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
  EXPECT_EQ(app->GetSplash(), nullptr) << "the click closes it at once";
  PumpUntil([splash] { return wxTopLevelWindows.Find(splash) == nullptr; });
  EXPECT_EQ(wxTopLevelWindows.Find(splash), nullptr) << "the splash screen is gone";

  bool aboutShown = false;
  wxTEST_DIALOG(frame->ProcessCommand(wxID_ABOUT), ExpectAbout(&aboutShown));
  EXPECT_TRUE(aboutShown);

  PumpUntilShown([this] { return Screenshot("shell_main_window") > 8; });
  EXPECT_GT(Screenshot("shell_main_window"), 8u);
  EXPECT_TRUE(TakeRecordedMessageBoxes().empty());

  // File/Exit closes the main window.
  frame->ProcessCommand(wxID_EXIT);
  PumpUntil([] { return wxTopLevelWindows.empty(); });
  EXPECT_TRUE(wxTopLevelWindows.empty());
}

}  // namespace
