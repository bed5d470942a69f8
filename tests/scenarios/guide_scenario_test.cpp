// A dialog's Help button as a person uses it: the dialog on screen, a click
// on Help, the guide over the dialog showing the dialog's part of the page
// (its heading inside the visible part of the guide's window), and Escape
// closing the guide, after which the dialog is still there.
#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/html/htmlcell.h>
#include <wx/modalhook.h>
#include <wx/timer.h>
#include <wx/weakref.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/document/ui/projectdocument.h"
#include "app/kit/commands.h"
#include "app/kit/ui/commandids.h"
#include "app/kit/ui/helpwindow.h"
#include "app/shell/ui/mainframe.h"
#include "statistics/tallydoc.h"
#include "tests/scenarios/scenario_steps.h"
#include "tests/support/gui/unexpected_dialog.h"
#include "tests/support/gui/display_state.h"
#include "tests/support/gui/user_input.h"

namespace {

using namespace scenario;

// What the guide showed while it was on screen.
struct GuideLook {
  bool shown = false;
  wxString anchor;
  int headingTop = -1;      // the heading's place on the page, in pixels
  int viewTop = -1;         // the first line of the page on show
  int viewHeight = 0;       // and how many lines of pixels show
  bool closedByEscape = false;
  bool dialogStayed = false;
  std::size_t colours = 0;  // of its screenshot

  // Reads where `page` stands: its part's heading and the lines on show.
  void Read(CGuidePage& page) {
    anchor = page.GetOpenedAnchor();
    const wxHtmlCell* heading = page.GetInternalRepresentation() != nullptr
                                    ? page.GetInternalRepresentation()->Find(wxHTML_COND_ISANCHOR, &anchor)
                                    : nullptr;
    headingTop = heading != nullptr ? heading->GetAbsPos().y : -1;
    int unitX = 0, unitY = 0;
    page.GetScrollPixelsPerUnit(&unitX, &unitY);
    viewTop = page.GetViewStart().y * unitY;
    viewHeight = page.GetClientSize().y;
  }
  // The heading stands inside the part of the page on show.
  bool HeadingOnShow() const { return headingTop >= viewTop && headingTop + 20 <= viewTop + viewHeight; }
  std::string Where() const {
    return "heading at " + std::to_string(headingTop) + ", lines " + std::to_string(viewTop) + " to " +
           std::to_string(viewTop + viewHeight) + " on show";
  }
};

// Runs `step` on a shown dialog once it has been on screen for a few turns
// of the event loop, and then again at every turn until `step` answers true.
class WhenShown : public wxTimer {
 public:
  WhenShown(wxDialog* dialog, std::function<bool(wxDialog&)> step) : m_dialog(dialog), m_step(std::move(step)) {
    Start(30);
  }
  void Notify() override {
    if (!m_dialog) {
      Stop();
      return;
    }
    if (!m_dialog->IsShownOnScreen() || ++m_turns < 4) return;
    if (m_step(*m_dialog)) Stop();
  }

 private:
  wxWeakRef<wxDialog> m_dialog;
  std::function<bool(wxDialog&)> m_step;
  int m_turns = 0;
};

// The dialog of the command: a click on its Help button; the guide: looked
// at, pictured and closed with Escape; then the dialog closed as Cancel.
class HelpWalk : public wxModalDialogHook {
 public:
  HelpWalk(std::string shot) : m_shot(std::move(shot)) { Register(); }
  ~HelpWalk() override { Unregister(); }

  GuideLook look;
  wxString dialogCaption;

 protected:
  int Enter(wxDialog* dialog) override {
    if (auto* guide = dynamic_cast<CHelpDialog*>(dialog)) {
      m_steps.push_back(std::make_unique<WhenShown>(
          guide, [this](wxDialog& d) { return LookAtGuide(static_cast<CHelpDialog&>(d)); }));
    } else if (dialogCaption.empty()) {
      dialogCaption = dialog->GetTitle();
      m_steps.push_back(std::make_unique<WhenShown>(dialog, [this](wxDialog& d) { return PressHelpThenCancel(d); }));
    }
    return wxID_NONE;
  }
  void Exit(wxDialog* dialog) override {
    if (dynamic_cast<CHelpDialog*>(dialog) == nullptr) return;
    m_guideClosed = true;
    // Nothing but the Escape key was sent to it.
    look.closedByEscape = m_escapePressed && m_turnsAfterEscape < kTurnsForAKey;
  }

 private:
  bool PressHelpThenCancel(wxDialog& dialog) {
    if (!m_helpPressed) {
      wxWindow* help = dialog.FindWindow(wxID_HELP);
      if (help == nullptr) {
        ADD_FAILURE() << "no Help button on " << dialog.GetTitle();
        dialog.EndModal(wxID_CANCEL);
        return true;
      }
      userinput::Click(*help, wxPoint(help->GetSize().x / 2, help->GetSize().y / 2));
      m_helpPressed = true;
      return false;
    }
    if (!m_guideClosed) return false;
    look.dialogStayed = dialog.IsShownOnScreen();
    dialog.EndModal(wxID_CANCEL);
    return true;
  }

  bool LookAtGuide(CHelpDialog& guide) {
    CGuidePage& page = *guide.GetPage();
    if (m_escapePressed) {
      // Still open long after the key: it did nothing. The guide is closed
      // for the test to go on, and the test fails.
      if (++m_turnsAfterEscape < kTurnsForAKey) return false;
      ADD_FAILURE() << "Escape left the guide open";
      guide.EndModal(wxID_CANCEL);
      return true;
    }
    // The guide is looked at once its part is on show: the window's size,
    // and so the page's last layout, may come late on a busy screen. The
    // turns only stop a guide that never gets there.
    look.Read(page);
    if (!look.HeadingOnShow() && ++m_turnsToThePart < kTurnsToThePart) return false;
    look.shown = true;
    look.colours = ProgramWindowTest::WindowShot(guide, m_shot);
    // Escape, as a person presses it, with the guide holding the focus.
    page.SetFocus();
    userinput::Press(WXK_ESCAPE);
    m_escapePressed = true;
    return false;
  }

  std::string m_shot;
  std::vector<std::unique_ptr<WhenShown>> m_steps;
  bool m_helpPressed = false;
  bool m_escapePressed = false;
  bool m_guideClosed = false;
  // Only a stop for a key that is never handled: a key arrives within a few turns.
  static constexpr int kTurnsForAKey = 2000;
  int m_turnsAfterEscape = 0;
  static constexpr int kTurnsToThePart = 2000;
  int m_turnsToThePart = 0;
  // The dialogs show for real; this hook answers them.
  testdialogs::RealDialogsShown m_real;
};

class GuideScenario : public ProgramWindowTest {};

TEST_F(GuideScenario, HelpOpensTheGuideAtTheDialogsPartAndEscapeClosesIt) {
  // A project with values enough for Rankwise.
  CProjectDocument* doc = ActiveProject();
  ASSERT_NE(doc, nullptr);
  for (int i = 1; i <= 30; ++i) doc->GetTallyDoc()->Add(i * 0.5 + (i % 7));
  doc->GetTallyDoc()->ClearState(0);
  doc->Recalculate(16);
  PumpPosted();

  struct Case {
    int command;
    const char* caption;
    const char* anchor;
    const char* shot;
  };
  const Case cases[] = {
      {WxIdOfCommand(kCmdRankwise), "Rankwise", "rankwise", "guide-at-rankwise"},
      {WxIdOfCommand(kCmdReplications), "Replications", "replications", "guide-at-replications"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    HelpWalk walk(c.shot);
    ASSERT_TRUE(MenuCommand(c.command));
    EXPECT_EQ(walk.dialogCaption, c.caption);
    ASSERT_TRUE(walk.look.shown) << "the guide never came";
    EXPECT_EQ(walk.look.anchor, c.anchor);
    ASSERT_GE(walk.look.headingTop, 0) << "no heading of that name";
    // The heading stands inside the part of the page on show.
    EXPECT_TRUE(walk.look.HeadingOnShow()) << walk.look.Where();
    EXPECT_GT(walk.look.colours, 8u);
    EXPECT_TRUE(walk.look.closedByEscape);
    EXPECT_TRUE(walk.look.dialogStayed) << "Escape closed the guide only";
  }
}

// The guide beside the main window (Help Topics) closes with Escape too.
TEST_F(GuideScenario, EscapeClosesTheGuideWindow) {
  ASSERT_TRUE(MenuCommand(wxID_HELP_CONTENTS));
  CHelpFrame* frame = nullptr;
  ASSERT_TRUE(WaitUntil([&] {
    frame = dynamic_cast<CHelpFrame*>(wxWindow::FindWindowByName("orvanta-help"));
    return frame != nullptr && frame->IsShownOnScreen();
  }));
  wxWeakRef<CHelpFrame> guide = frame;
  frame->GetPage()->SetFocus();
  // The page has the toolkit's focus and the window the server's keyboard.
  ASSERT_TRUE(WaitUntil([&] { return guide && wxWindow::FindFocus() == guide->GetPage() && KeysGoTo(*guide); }));
  userinput::Press(WXK_ESCAPE);
  EXPECT_TRUE(WaitUntil([&] { return !guide || !guide->IsShown(); }));
}

// The guide beside the main window, opened at a part far down its page, and
// then given new sizes, as a busy screen gives a window its size late: each
// size lays the page out again (the part's heading moves, the lines on show
// stay), and the part is on show again once the page has handled the size.
TEST_F(GuideScenario, TheGuideShowsItsPartAgainAfterEachLateLayout) {
  CHelpFrame* frame = CHelpFrame::ShowGuide(app->GetMainFrame(), "data-to-fit.html#rankwise");
  ASSERT_NE(frame, nullptr);
  wxWeakRef<CHelpFrame> guide = frame;
  GuideLook look;
  ASSERT_TRUE(WaitUntil([&] {
    if (!guide || !guide->IsShownOnScreen()) return false;
    look.Read(*guide->GetPage());
    return look.HeadingOnShow();
  })) << look.Where();
  EXPECT_EQ(look.anchor, "rankwise");
  ASSERT_GT(look.headingTop, 2000) << "the part is not far enough down its page to tell";

  for (const wxSize size : {wxSize(520, 360), wxSize(900, 700), wxSize(640, 420)}) {
    SCOPED_TRACE(size.x);
    const wxSize before = guide->GetPage()->GetClientSize();
    guide->SetClientSize(size);
    ASSERT_TRUE(WaitUntil([&] { return guide && guide->GetPage()->GetClientSize() != before; }));
    ASSERT_TRUE(ProgramWindowTest::PumpPosted());
    Pump(50);
    look.Read(*guide->GetPage());
    EXPECT_TRUE(look.HeadingOnShow()) << look.Where();
  }

  // Scrolled by the reader, the page stays where the reader put it.
  wxScrollWinEvent top(wxEVT_SCROLLWIN_TOP, 0, wxVERTICAL);
  top.SetEventObject(guide->GetPage());
  guide->GetPage()->GetEventHandler()->ProcessEvent(top);
  Pump(100);
  look.Read(*guide->GetPage());
  EXPECT_EQ(look.viewTop, 0);
  guide->Close(true);
}

}  // namespace
