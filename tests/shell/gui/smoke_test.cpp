// The program's main window, About box, splash screen and File/Exit, driven
// in-process.
#include <gtest/gtest.h>

#include <wx/aui/aui.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/display.h>
#include <wx/image.h>
#include <wx/splash.h>
#include <wx/statusbr.h>
#include <wx/stattext.h>
#include <wx/testing.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <wx/weakref.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <thread>

#include "app/kit/commands.h"
#include "app/kit/commandtable.h"
#include "app/kit/ui/commandids.h"
#include "app/shell/ui/aboutdlg.h"
#include "app/kit/ui/helpwindow.h"
#include "app/shell/ui/mainframe.h"
#include "tests/support/gui/window_manager.h"
#include "app/shell/ui/orvantaapp.h"
#include "platform/msgbox.h"
#include "shellwindow.h"
#include "tests/support/gui/display_state.h"
#include "tests/support/gui/user_input.h"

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

  // The splash screen shows for 5 s and a click closes it. On a machine slow
  // enough to take those 5 s getting here it has gone by itself already.
  if (auto* splash = dynamic_cast<wxSplashScreen*>(app->GetSplash())) {
    EXPECT_TRUE(splash->IsShown());
    EXPECT_EQ(splash->GetTimeout(), 5000);
    wxMouseEvent click(wxEVT_LEFT_DOWN);
    click.SetEventObject(splash->GetSplashWindow());
    splash->GetSplashWindow()->ProcessWindowEvent(click);
    EXPECT_EQ(app->GetSplash(), nullptr) << "the click closes it at once";
    PumpUntil([splash] { return wxTopLevelWindows.Find(splash) == nullptr; });
    EXPECT_EQ(wxTopLevelWindows.Find(splash), nullptr) << "the splash screen is gone";
  }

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

// The status line after the highlighted item's prompt; "Ready" for none.
std::string StatusLine(CMainFrame& frame) { return frame.GetStatusBar()->GetStatusText(0).utf8_string(); }

// The main window stands whole inside the display's work area, in its
// middle; the splash picture stands centred over it, and follows it when
// the window is placed anew after the picture came (as a window manager
// places a window once it shows).
// The program with a splash screen that stays until the test closes it, so
// that the test can look at it at any speed.
class LastingSplashTest : public ShellWindowTest {
 protected:
  void ToolkitStarted() override { app->SetSplashTime(3600 * 1000); }
};

TEST_F(LastingSplashTest, MainWindowInsideTheWorkAreaWithTheSplashOverIt) {
  CMainFrame* frame = app->GetMainFrame();
  ASSERT_NE(frame, nullptr);
  ASSERT_TRUE(PumpUntil([frame] { return frame->IsShownOnScreen(); }));
  const int display = wxDisplay::GetFromWindow(frame);
  ASSERT_NE(display, wxNOT_FOUND);
  const wxRect area = wxDisplay(static_cast<unsigned>(display)).GetClientArea();
  const wxRect placed = frame->GetScreenRect();
  EXPECT_TRUE(area.Contains(placed)) << "window " << placed.x << "," << placed.y << " " << placed.width << "x"
                                     << placed.height << " in " << area.width << "x" << area.height;
  const wxPoint middle(area.x + area.width / 2, area.y + area.height / 2);
  const wxPoint frameMiddle(placed.x + placed.width / 2, placed.y + placed.height / 2);
  EXPECT_LE(std::abs(frameMiddle.x - middle.x), 2);
  EXPECT_LE(std::abs(frameMiddle.y - middle.y), 2);

  wxWeakRef<wxSplashScreen> splash = dynamic_cast<wxSplashScreen*>(app->GetSplash());
  ASSERT_TRUE(splash);
  const auto centredOverFrame = [frame, &splash] {
    if (!splash) return true;
    const wxRect over = frame->GetScreenRect();
    const wxRect picture = splash->GetScreenRect();
    return std::abs((picture.x + picture.width / 2) - (over.x + over.width / 2)) <= 2 &&
           std::abs((picture.y + picture.height / 2) - (over.y + over.height / 2)) <= 2;
  };
  EXPECT_TRUE(PumpUntil(centredOverFrame) && splash) << "over the window where it stands";
  // The window placed anew, further right and down.
  frame->Move(placed.GetPosition() + wxPoint(90, 60));
  EXPECT_TRUE(PumpUntil([&] { return frame->GetScreenPosition() != placed.GetPosition() && centredOverFrame(); }) &&
              splash)
      << "the picture follows the window";
  if (splash) splash->Close(true);
}

bool HelpWindowShown() {
  for (wxWindow* window : wxTopLevelWindows) {
    if (dynamic_cast<CHelpFrame*>(window) != nullptr && window->IsShown()) return true;
  }
  return false;
}

void CloseHelpWindows() {
  for (wxWindow* window : wxTopLevelWindows) {
    if (dynamic_cast<CHelpFrame*>(window) != nullptr) window->Close(true);
  }
  PumpUntil([] { return !HelpWindowShown(); });
}

TEST_F(ShellWindowTest, PromptsTooltipsLockKeysAndAccelerators) {
  CMainFrame* frame = app->GetMainFrame();
  ASSERT_NE(frame, nullptr);
  if (wxWindow* splash = app->GetSplash()) splash->Close(true);
  PumpUntil([this] { return app->GetSplash() == nullptr; });
  EXPECT_EQ(StatusLine(*frame), "Ready");

  // Highlighting a menu item shows its prompt; closing the menu, "Ready".
  std::size_t items = 0;
  for (const CommandRow& row : CommandRows()) {
    if (row.menu == CommandMenu::kNone || row.id == kCmdRecentFile) continue;
    const int id = WxIdOfCommand(row.id);
    ASSERT_NE(frame->GetMenuBar()->FindItem(id), nullptr) << row.id;
    wxMenuEvent highlight(wxEVT_MENU_HIGHLIGHT, id);
    frame->ProcessWindowEvent(highlight);
    const std::string prompt = CommandPrompt(row.id);
    EXPECT_EQ(StatusLine(*frame), prompt.empty() ? "Ready" : prompt) << row.id;
    wxMenuEvent close(wxEVT_MENU_CLOSE);
    frame->ProcessWindowEvent(close);
    EXPECT_EQ(StatusLine(*frame), "Ready") << row.id;
    ++items;
  }
  EXPECT_GT(items, 50u);

  // Every toolbar button carries its command's tooltip.
  std::size_t buttons = 0;
  for (std::size_t b = 0; b < CMainFrame::kToolbarIds.size(); ++b) {
    wxAuiToolBar* bar = frame->GetToolbar(b);
    for (std::size_t k = 0; k < bar->GetToolCount(); ++k) {
      wxAuiToolBarItem* tool = bar->FindToolByIndex(static_cast<int>(k));
      if (tool->GetKind() == wxITEM_SEPARATOR) continue;
      const unsigned command = CommandOfWxIdAny(tool->GetId());
      ASSERT_NE(FindCommand(command), nullptr) << tool->GetId();
      EXPECT_EQ(FindCommand(command)->toolbar, static_cast<int>(b));
      EXPECT_EQ(tool->GetShortHelp().utf8_string(), CommandTooltip(command));
      ++buttons;
    }
  }
  // Every button of the command table, and no other.
  EXPECT_EQ(buttons, static_cast<std::size_t>(std::count_if(CommandRows().begin(), CommandRows().end(),
                                                             [](const CommandRow& row) { return row.toolbar >= 0; })));

  // The pointer over Fit Setup's button shows its prompt, and away from
  // the toolbars "Ready" again.
  frame->Raise();
  wxAuiToolBar* fitBar = frame->GetToolbar(2);
  const wxRect setup = fitBar->GetToolRect(WxIdOfCommand(kCmdFitSetup));
  wxUIActionSimulator person;
  person.MouseMove(fitBar->ClientToScreen(setup.GetPosition() + wxPoint(setup.width / 2, setup.height / 2)));
  EXPECT_TRUE(PumpUntil([&] { return StatusLine(*frame) == "Choose test distributions and calculations"; }))
      << StatusLine(*frame);
  person.MouseMove(frame->GetClientWindow()->GetScreenRect().GetPosition() + wxPoint(200, 200));
  EXPECT_TRUE(PumpUntil([&] { return StatusLine(*frame) == "Ready"; })) << StatusLine(*frame);

  // CAP follows Caps Lock.
  wxStatusBar* status = frame->GetStatusBar();
  const bool capsAtStart = status->GetStatusText(1) == "CAP";
  userinput::Press(WXK_CAPITAL);
  EXPECT_TRUE(PumpUntil([&] { return (status->GetStatusText(1) == "CAP") != capsAtStart; }));
  userinput::Press(WXK_CAPITAL);
  EXPECT_TRUE(PumpUntil([&] { return (status->GetStatusText(1) == "CAP") == capsAtStart; }));

  // The keys: Ctrl+N makes a project, F6 and Shift+F6 move between the
  // windows, F1 and Shift+F1 show the user guide.
  wxDocManager* documents = frame->GetDocumentManager();
  for (std::size_t made = 1; made <= 2; ++made) {
    userinput::Press('N', wxMOD_CONTROL);
    EXPECT_TRUE(PumpUntil([&] { return documents->GetDocumentsVector().size() == made && frame->GetActiveChild() != nullptr; }));
  }
  // F6 moves to the next window, Shift+F6 back, round the tabs: the
  // projects' tables and a picture.
  const std::string picture = state + "/tabs.bmp";
  WriteQuadrants(picture, 40, 30);
  ASSERT_NE(app->OpenDocumentFile(picture), nullptr);
  wxAuiNotebook* tabs = frame->GetNotebook();
  ASSERT_TRUE(PumpUntil([&] { return tabs->GetPageCount() >= 3 && frame->GetActiveChild() != nullptr; }));
  auto activeTab = [&] {
    wxWindow* child = frame->GetActiveChild();
    return child != nullptr ? tabs->GetPageIndex(child) : wxNOT_FOUND;
  };
  ASSERT_EQ(activeTab(), tabs->GetSelection());
  for (const auto& [modifiers, step] : {std::pair{static_cast<int>(wxMOD_NONE), 1}, std::pair{static_cast<int>(wxMOD_SHIFT), -1},
                                       std::pair{static_cast<int>(wxMOD_SHIFT), -1}, std::pair{static_cast<int>(wxMOD_NONE), 1}}) {
    const int from = activeTab();
    const int count = static_cast<int>(tabs->GetPageCount());
    const int to = (from + step + count) % count;
    userinput::Press(WXK_F6, modifiers);
    EXPECT_TRUE(PumpUntil([&] { return activeTab() == to && tabs->GetSelection() == to; }))
        << "from " << from << " with " << modifiers << " now " << activeTab() << " of " << tabs->GetPageCount();
  }

  for (int modifiers : {static_cast<int>(wxMOD_NONE), static_cast<int>(wxMOD_SHIFT)}) {
    frame->Raise();
    userinput::Press(WXK_F1, modifiers);
    EXPECT_TRUE(PumpUntil(HelpWindowShown)) << modifiers;
    CloseHelpWindows();
  }
  EXPECT_TRUE(TakeRecordedMessageBoxes().empty());
}

}  // namespace

namespace {

// Presses Enter as a person does once the About box has the keyboard (the
// window manager made it its active window, and the X server sends it the
// keys); looked for again on a timer
// while the box runs its own loop. A box that Enter does not close is
// closed at the wait limit, and the test fails.
class EnterOnAbout : public wxTimer {
 public:
  explicit EnterOnAbout(OwnWindowManager& manager)
      : m_manager(manager), m_giveUp(std::chrono::steady_clock::now() + kWaitLimit) {
    Start(50);
  }
  bool pressed = false;

  static CAboutDlg* Shown() {
    for (wxWindow* w : wxTopLevelWindows) {
      if (auto* about = dynamic_cast<CAboutDlg*>(w); about != nullptr && about->IsShownOnScreen()) return about;
    }
    return nullptr;
  }

 private:
  void Notify() override {
    CAboutDlg* about = Shown();
    if (about == nullptr) return;
    if (!pressed && m_manager.Activated(XWindowOf(*about)) && KeysGoTo(*about)) {
      pressed = true;
      wxUIActionSimulator().Char(WXK_RETURN);
    } else if (std::chrono::steady_clock::now() > m_giveUp) {
      ADD_FAILURE() << "Enter did not close the About box";
      Stop();
      about->EndModal(wxID_CANCEL);
    }
  }
  OwnWindowManager& m_manager;
  std::chrono::steady_clock::time_point m_giveUp;
};

TEST_F(ShellWindowTest, EnterClosesTheAboutBox) {
  OwnWindowManager manager;
  ASSERT_TRUE(manager.Running()) << "openbox";
  CMainFrame* frame = app->GetMainFrame();
  ASSERT_NE(frame, nullptr);
  EnterOnAbout person(manager);
  frame->ProcessCommand(wxID_ABOUT);
  person.Stop();
  EXPECT_TRUE(person.pressed);
  EXPECT_EQ(EnterOnAbout::Shown(), nullptr);
}

}  // namespace
