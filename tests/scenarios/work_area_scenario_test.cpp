// Top-level windows inside the work area of their display, under a window
// manager that is running before the program starts and a panel that takes
// the top of the screen, over several starts: the main window, the splash
// picture over its middle, and the user guide's window opened with F1 over
// it. Each place is read from the X server once the window manager has let
// the window stand still, frame and title bar included.
#include <gtest/gtest.h>

#include <wx/splash.h>
#include <wx/toplevel.h>
#include <wx/weakref.h>

#include <algorithm>
#include <memory>
#include <string>

#include "app/kit/ui/helpwindow.h"
#include "app/shell/ui/mainframe.h"
#include "app/shell/ui/orvantaapp.h"
#include "tests/support/gui/program_window.h"
#include "tests/support/gui/screen_panel.h"
#include "tests/support/gui/user_input.h"
#include "tests/support/gui/window_manager.h"
// Last: Xlib's macros.
#include "tests/support/gui/server_frames.h"

namespace {

using serverframes::AnnouncedWorkArea;
using serverframes::FrameOnServer;

std::string Text(const wxRect& r) {
  return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.width) + "x" +
         std::to_string(r.height);
}

wxPoint Middle(const wxRect& r) { return wxPoint(r.x + r.width / 2, r.y + r.height / 2); }

// Whether the middles of `a` and `b` lie within 3 pixels of each other.
bool SameMiddle(const wxRect& a, const wxRect& b) {
  return std::abs(Middle(a).x - Middle(b).x) <= 3 && std::abs(Middle(a).y - Middle(b).y) <= 3;
}

// Each start is a test of its own: odd starts under a panel of 64 pixels,
// even ones under a panel that leaves a work area lower than the main
// window's usual size.
class WorkAreaTest : public ProgramWindowTest, public ::testing::WithParamInterface<int> {
 protected:
  void BeforeStart() override {
    manager = std::make_unique<OwnWindowManager>();
    panel = std::make_unique<ScreenPanel>(GetParam() % 2 == 1 ? 64 : 320);
    reserved = manager->Running() && panel->Reserved();
    splashMilliseconds = 3600 * 1000;
  }
  void TearDown() override {
    ProgramWindowTest::TearDown();
    panel.reset();
    manager.reset();
  }
  // Waits until `window` is on the screen and its frame has stood still at
  // one place on the X server for ten turns (the window manager may still
  // move it while it settles); answers that place (empty: never settled).
  static wxRect SettledFrame(wxWindow& window) {
    wxRect last;
    int still = 0;
    const bool settled = PumpUntil([&] {
      const wxRect now = window.IsShownOnScreen() ? FrameOnServer(window) : wxRect();
      still = !now.IsEmpty() && now == last ? still + 1 : 0;
      last = now;
      return still >= 10;
    });
    return settled ? last : wxRect();
  }
  std::unique_ptr<OwnWindowManager> manager;
  std::unique_ptr<ScreenPanel> panel;
  bool reserved = false;
};

TEST_P(WorkAreaTest, TheMainWindowTheSplashAndTheGuideOpenInsideTheWorkArea) {
  ASSERT_TRUE(manager->Running()) << "openbox";
  ASSERT_TRUE(reserved) << "the panel's room";
  const wxRect area = AnnouncedWorkArea();
  CMainFrame* frame = app->GetMainFrame();
  ASSERT_NE(frame, nullptr);
  const wxRect main = SettledFrame(*frame);
  EXPECT_TRUE(area.Contains(main)) << "main window at " << Text(main) << " in a work area at " << Text(area);
  // In the middle of the work area, as the program places it (the toolkit
  // learns the size of the window manager's frame only once the window
  // shows: up to a title bar's height off).
  EXPECT_LE(std::abs(Middle(main).x - Middle(area).x), 32) << Text(main) << " in " << Text(area);
  EXPECT_LE(std::abs(Middle(main).y - Middle(area).y), 32) << Text(main) << " in " << Text(area);

  wxWeakRef<wxWindow> splash = app->GetSplash();
  ASSERT_TRUE(splash) << "splash";
  const wxRect picture = SettledFrame(*splash);
  EXPECT_TRUE(SameMiddle(picture, FrameOnServer(*frame)))
      << "splash at " << Text(picture) << " over a main window at " << Text(FrameOnServer(*frame));
  Screenshot(wxRect(0, 0, area.GetRight() + 1, area.GetBottom() + 1), "work_area_splash_" + std::to_string(GetParam()));
  splash->Close(true);
  ASSERT_TRUE(PumpUntil([&] { return !splash; }));

  // F1 as a person types it, in the main window.
  frame->Raise();
  ASSERT_TRUE(PumpUntil([frame] { return wxGetActiveWindow() != nullptr && wxGetTopLevelParent(wxGetActiveWindow()) == frame; }));
  userinput::Press(WXK_F1);
  CHelpFrame* guide = nullptr;
  PumpUntil([&] {
    for (wxWindow* w : wxTopLevelWindows) {
      if (auto* help = dynamic_cast<CHelpFrame*>(w)) guide = help;
    }
    return guide != nullptr;
  });
  ASSERT_NE(guide, nullptr);
  const wxRect placed = SettledFrame(*guide);
  EXPECT_TRUE(area.Contains(placed)) << "guide at " << Text(placed) << " in a work area at " << Text(area);
  // Over the window it helps with: its middle on the main window's, as far
  // as the work area lets it.
  const wxRect owner = FrameOnServer(*frame);
  const wxPoint middle(std::clamp(Middle(owner).x, area.x + placed.width / 2, area.GetRight() + 1 - placed.width / 2),
                       std::clamp(Middle(owner).y, area.y + placed.height / 2, area.GetBottom() + 1 - placed.height / 2));
  EXPECT_TRUE(SameMiddle(placed, wxRect(middle - wxPoint(placed.width / 2, placed.height / 2), placed.GetSize())))
      << "guide at " << Text(placed) << " over a main window at " << Text(owner);
  Screenshot(wxRect(0, 0, area.GetRight() + 1, area.GetBottom() + 1), "work_area_guide_" + std::to_string(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Starts, WorkAreaTest, ::testing::Range(1, 5));

}  // namespace
