// The property sheets after their save button: the user changes a value,
// presses "Save Default" (Print Style) or "Save & Apply" (Graphics Style,
// Fit Setup) with the pointer, and then Escape closes the sheet as it did
// before, without a Tab first. Each sheet is opened from its menu, shown for
// real, and driven through the X server's pointer and keys.
#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/listbox.h>
#include <wx/modalhook.h>
#include <wx/radiobut.h>
#include <wx/timer.h>
#include <wx/weakref.h>

#include <chrono>
#include <functional>
#include <string>

#include "app/document/ui/projectdocument.h"
#include "app/kit/ui/commandids.h"
#include "app/results/ui/fitsetupsheet.h"
#include "platform/desktop/propertysheet.h"
#include "tests/scenarios/scenario_steps.h"
#include "tests/support/gui/display_state.h"
#include "tests/support/gui/expect_file.h"
#include "tests/support/gui/unexpected_dialog.h"
#include "tests/support/gui/user_input.h"

namespace {

using namespace scenario;
using Clock = std::chrono::steady_clock;

// A click in the middle of `control`, through the X server.
void ClickMiddle(wxWindow& control) {
  const wxSize size = control.GetClientSize();
  userinput::Click(control, wxPoint(size.x / 2, size.y / 2));
}

// The first check box or unset radio button of `window`'s own, shown and
// enabled: a click on it changes a value of the page.
wxWindow* AChangeOn(wxWindow& window) {
  for (wxWindow* child : window.GetChildren()) {
    if (!child->IsShownOnScreen() || !child->IsEnabled()) continue;
    if (dynamic_cast<wxCheckBox*>(child) != nullptr) return child;
    if (auto* radio = dynamic_cast<wxRadioButton*>(child); radio != nullptr && !radio->GetValue()) return child;
    if (wxWindow* inner = AChangeOn(*child)) return inner;
  }
  return nullptr;
}

// A change on the sheet's shown page, as the user makes it; false while the
// page offers none yet.
using Change = std::function<bool(PropertySheet&)>;

bool ClickAChange(PropertySheet& sheet) {
  PropertyPage* page = sheet.GetActivePage();
  wxWindow* control = page != nullptr ? AChangeOn(*page) : nullptr;
  if (control == nullptr) return false;
  ClickMiddle(*control);
  return true;
}

// Fit Setup opens at its distributions: one more of them is chosen.
bool ChooseAnotherDistribution(PropertySheet& sheet) {
  auto* fitSetup = dynamic_cast<CFitSetup*>(&sheet);
  if (fitSetup == nullptr) return false;
  wxListBox* list = fitSetup->GetDistributionsPage()->GetList();
  wxListBox* chosen = fitSetup->GetDistributionsPage()->GetChosen();
  for (unsigned i = 0; i < list->GetCount(); ++i) {
    if (chosen->FindString(list->GetString(i), true) == wxNOT_FOUND) {
      return userinput::ClickEntry(*list, static_cast<int>(i));
    }
  }
  return false;
}

// The sheet the command opens, shown for real and walked through: a change,
// the save button clicked, and, once the save is done and the keys go to the
// sheet, Escape. Each step waits for the state it needs, up to a hang's
// limit; a step not reached then fails the test and ends the sheet.
class SheetWalk : public wxModalDialogHook {
 public:
  explicit SheetWalk(Change change) : m_change(std::move(change)) {
    Register();
    m_timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Step(); });
  }
  ~SheetWalk() override { Unregister(); }

  wxString caption;
  wxString saveLabel;
  bool saved = false;          // the save button's work was done (Cancel reads "Close")
  bool escapePressed = false;
  bool closed = false;         // the sheet ended
  std::string stuck;           // the step a hang's limit stopped

 protected:
  int Enter(wxDialog* dialog) override {
    auto* sheet = dynamic_cast<PropertySheet*>(dialog);
    if (sheet == nullptr || m_sheet) {
      ADD_FAILURE() << "An unexpected modal dialog appeared: " << testdialogs::DescribeDialog(dialog);
      return wxID_CANCEL;
    }
    m_sheet = sheet;
    caption = sheet->GetTitle();
    m_since = Clock::now();
    m_timer.Start(30);
    return wxID_NONE;
  }
  void Exit(wxDialog* dialog) override {
    if (dialog != m_sheet.get()) return;
    closed = true;
    m_timer.Stop();
  }

 private:
  enum class Stage { kChange, kSave, kEscape, kClosing };

  void Step() {
    // (A click through the list waits in an event loop of its own.)
    if (m_busy || !m_sheet || !m_sheet->IsShownOnScreen()) return;
    m_busy = true;
    PropertySheet& sheet = *m_sheet;
    wxButton* save = sheet.GetApplyButton();
    wxButton* cancel = sheet.GetCancelButton();
    bool done = false;
    switch (m_stage) {
      case Stage::kChange:
        done = m_change(sheet);
        break;
      case Stage::kSave:
        if (save->IsEnabled() && save->IsShownOnScreen()) {
          saveLabel = save->GetLabelText();
          ClickMiddle(*save);
          done = true;
        }
        break;
      case Stage::kEscape:
        saved = !save->IsEnabled() && cancel->GetLabelText() == "Close";
        if (saved && KeysGoTo(sheet)) {
          userinput::Press(WXK_ESCAPE);
          escapePressed = true;
          done = true;
        }
        break;
      case Stage::kClosing:
        break;
    }
    if (done) {
      m_stage = static_cast<Stage>(static_cast<int>(m_stage) + 1);
      m_since = Clock::now();
    } else if (Clock::now() - m_since > guiwait::kWaitLimit) {
      const char* names[] = {"a change", "the save button", "Escape", "closing after Escape"};
      stuck = names[static_cast<int>(m_stage)];
      m_timer.Stop();
      sheet.EndModal(wxID_CANCEL);
    }
    m_busy = false;
  }

  Change m_change;
  wxWeakRef<PropertySheet> m_sheet;
  wxTimer m_timer;
  Stage m_stage = Stage::kChange;
  Clock::time_point m_since;
  bool m_busy = false;
  // The sheet shows for real; this hook walks it.
  testdialogs::RealDialogsShown m_real;
};

class SheetKeysScenario : public ProgramWindowTest {
 protected:
  // The road data opened in a project.
  static void OpenData() {
    const std::string dataPath = std::string(ORV_TEST_DATA) + "/road_data.txt";
    wxTEST_DIALOG(EXPECT_TRUE(MenuCommand(wxID_OPEN)), ExpectFile(dataPath));
    ASSERT_NE(WaitForWindow(WindowKind::kDataTable), nullptr);
  }

  // Runs the sheet of menu command `command` through the walk, and checks
  // that Escape after the save closed it.
  static void SaveThenEscape(unsigned command, const char* caption, const char* saveLabel, Change change) {
    SheetWalk walk(std::move(change));
    ASSERT_TRUE(MenuCommand(WxIdOfCommand(command)));
    EXPECT_EQ(walk.caption, caption);
    EXPECT_EQ(walk.saveLabel, saveLabel);
    EXPECT_TRUE(walk.saved) << "the save did not end with Cancel reading \"Close\"";
    EXPECT_TRUE(walk.escapePressed);
    EXPECT_EQ(walk.stuck, "") << "the walk stopped waiting for " << walk.stuck;
    EXPECT_TRUE(walk.closed);
    for (const auto& box : TakeRecordedMessageBoxes()) ADD_FAILURE() << box.caption << ": " << box.text;
  }
};

TEST_F(SheetKeysScenario, EscapeClosesPrintStyleAfterSaveDefault) {
  SaveThenEscape(kCmdPrintStyle, "Print Style", "Save Default", ClickAChange);
}

TEST_F(SheetKeysScenario, EscapeClosesGraphicsStyleAfterSaveAndApply) {
  OpenData();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(MenuCommand(WxIdOfCommand(kCmdInputGraph)));
  ASSERT_NE(WaitForWindow(WindowKind::kInputGraph), nullptr);
  SaveThenEscape(kCmdGraphicsStyle, "Select graphics style", "Save & Apply", ClickAChange);
}

TEST_F(SheetKeysScenario, EscapeClosesFitSetupAfterSaveAndApply) {
  OpenData();
  if (HasFatalFailure()) return;
  SaveThenEscape(kCmdFitSetup, "Setup Calculations", "Save & Apply", ChooseAnotherDistribution);
}

}  // namespace
