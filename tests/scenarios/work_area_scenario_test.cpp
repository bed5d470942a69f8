// Top-level windows inside the work area of their display, under a window
// manager that is running before the program starts, over several starts:
// the main window, and the user guide's window opened from the Help menu
// over it.
#include <gtest/gtest.h>

#include <wx/display.h>
#include <wx/toplevel.h>

#include <memory>

#include "app/kit/ui/helpwindow.h"
#include "app/shell/ui/mainframe.h"
#include "app/shell/ui/orvantaapp.h"
#include "tests/support/gui/program_window.h"
#include "tests/support/gui/window_manager.h"

namespace {

wxRect WorkArea(const wxWindow& window) {
  const int display = wxDisplay::GetFromWindow(&window);
  return wxDisplay(display != wxNOT_FOUND ? static_cast<unsigned>(display) : 0u).GetClientArea();
}

// Each start is a test of its own.
class WorkAreaTest : public ProgramWindowTest, public ::testing::WithParamInterface<int> {
 protected:
  void BeforeStart() override { manager = std::make_unique<OwnWindowManager>(); }
  void TearDown() override {
    ProgramWindowTest::TearDown();
    manager.reset();
  }
  // Waits until `window` is on the screen and has stood still at one place
  // for ten turns (the window manager may still move it while it settles),
  // inside its display's work area; false when it never settles there.
  static bool ShownInside(wxTopLevelWindow& window) {
    wxRect last;
    int still = 0;
    return PumpUntil([&] {
      const wxRect now = window.GetScreenRect();
      still = window.IsShownOnScreen() && now == last ? still + 1 : 0;
      last = now;
      return still >= 10 && WorkArea(window).Contains(now);
    });
  }
  std::unique_ptr<OwnWindowManager> manager;
};

TEST_P(WorkAreaTest, TheMainWindowAndTheGuideOpenInsideTheWorkArea) {
  ASSERT_TRUE(manager->Running()) << "openbox";
  CMainFrame* frame = app->GetMainFrame();
  ASSERT_NE(frame, nullptr);
  EXPECT_TRUE(ShownInside(*frame)) << "main window at " << frame->GetScreenRect().x << ","
                                   << frame->GetScreenRect().y << " in a work area of "
                                   << WorkArea(*frame).width << "x" << WorkArea(*frame).height;
  frame->ProcessCommand(wxID_HELP_CONTENTS);
  wxTopLevelWindow* guide = nullptr;
  PumpUntil([&] {
    for (wxWindow* w : wxTopLevelWindows) {
      if (auto* help = dynamic_cast<CHelpFrame*>(w)) guide = help;
    }
    return guide != nullptr;
  });
  ASSERT_NE(guide, nullptr);
  const wxRect at = guide->GetScreenRect();
  EXPECT_TRUE(ShownInside(*guide)) << "guide at " << at.x << "," << at.y << " " << at.width << "x" << at.height;
  DrawnScreenshot(*frame, "work_area_start_" + std::to_string(GetParam()), 8);
}

INSTANTIATE_TEST_SUITE_P(Starts, WorkAreaTest, ::testing::Range(1, 5));

}  // namespace
