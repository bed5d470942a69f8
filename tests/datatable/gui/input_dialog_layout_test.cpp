// The Input dialogs' layout as a person meets it: each dialog opened from the
// Input menu, each of its radio buttons and each state of its check boxes
// clicked through the virtual X server; in every state no two visible
// controls overlap and every one lies inside the dialog.
#include <gtest/gtest.h>

#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/modalhook.h>
#include <wx/radiobox.h>
#include <wx/statbox.h>

#include <dlfcn.h>

#include <functional>
#include <string>
#include <vector>

#include "app/document/ui/projectdocument.h"
#include "app/shell/ui/doctemplates.h"
#include "app/shell/ui/mainframe.h"
#include "app/shell/ui/orvantaapp.h"
#include "platform/msgbox.h"
#include "statistics/tallydoc.h"
#include "tests/support/gui/program_window.h"
#include "tests/support/gui/user_input.h"

namespace {

// Shows each modal dialog without its own loop, hands it to `act` and
// answers Cancel.
class ShownDialogs : public wxModalDialogHook {
 public:
  std::function<void(wxDialog&)> act;
  int shown = 0;

 protected:
  int Enter(wxDialog* dialog) override {
    ++shown;
    dialog->Show();
    if (act) act(*dialog);
    dialog->Hide();
    return wxID_CANCEL;
  }
  void Exit(wxDialog*) override {}
};

// What names a control in a message: its class and label.
std::string Named(const wxWindow* w) {
  return wxString(w->GetClassInfo()->GetClassName()).utf8_string() + " \"" + w->GetLabel().utf8_string() + "\"";
}

bool Within(const wxWindow* outer, const wxWindow* inner) {
  for (const wxWindow* w = inner; w != nullptr; w = w->GetParent()) {
    if (w == outer) return true;
  }
  return false;
}

// The controls on show in `dialog`: every shown window whose parents are
// shown, the frames of groups (static boxes) left out, as their contents
// lie inside them.
void ShownControls(wxWindow* window, std::vector<wxWindow*>& out) {
  for (wxWindow* w : window->GetChildren()) {
    if (!w->IsShown() || w->IsTopLevel()) continue;
    if (dynamic_cast<wxStaticBox*>(w) == nullptr) out.push_back(w);
    ShownControls(w, out);
  }
}

// No two visible controls of `dialog` overlap; each lies inside it.
void ExpectNoOverlap(wxDialog& dialog, const std::string& state) {
  SCOPED_TRACE(state);
  std::vector<wxWindow*> controls;
  ShownControls(&dialog, controls);
  const wxRect area(dialog.ClientToScreen(wxPoint(0, 0)), dialog.GetClientSize());
  for (std::size_t i = 0; i < controls.size(); ++i) {
    const wxRect a = controls[i]->GetScreenRect();
    EXPECT_TRUE(area.Contains(a)) << Named(controls[i]) << " outside the dialog";
    for (std::size_t j = i + 1; j < controls.size(); ++j) {
      if (Within(controls[i], controls[j]) || Within(controls[j], controls[i])) continue;
      EXPECT_FALSE(a.Intersects(controls[j]->GetScreenRect()))
          << Named(controls[i]) << " overlaps " << Named(controls[j]);
    }
  }
}

// A client point of `box` inside its button `item`; wxDefaultPosition when
// none is found.
wxPoint RadioPoint(const wxRadioBox& box, unsigned item) {
  const wxSize size = box.GetSize();
  for (int y = 2; y < size.y; y += 2) {
    for (int x = 2; x < size.x; x += 2) {
      const wxPoint at(x, y);
      if (box.GetItemFromPoint(box.ClientToScreen(at)) == static_cast<int>(item)) return at + wxPoint(4, 2);
    }
  }
  return wxDefaultPosition;
}

class InputDialogLayoutTest : public ProgramWindowTest {
 protected:
  // The first project, holding the whole numbers from 1 to 20, on which
  // every Input command is offered.
  void FillProject() {
    const wxList& docs = app->GetDocManager()->GetDocuments();
    ASSERT_FALSE(docs.empty());
    auto* doc = dynamic_cast<CProjectDocument*>(docs.front());
    ASSERT_NE(doc, nullptr);
    for (int i = 1; i <= 20; ++i) doc->GetTallyDoc()->Add(i);
    doc->GetTallyDoc()->ClearState(0);
    doc->Recalculate(16);
  }

  // Clicks item `item` of `box` and waits until it is chosen.
  static void ChooseRadio(wxRadioBox& box, unsigned item) {
    const wxPoint at = RadioPoint(box, item);
    ASSERT_NE(at, wxDefaultPosition) << box.GetString(item);
    userinput::Click(box, at);
    ASSERT_TRUE(PumpUntil([&box, item] { return box.GetSelection() == static_cast<int>(item); }))
        << box.GetString(item);
    PumpPosted();
  }

  // Clicks `check` until its tick is `ticked`.
  static void Tick(wxCheckBox& check, bool ticked) {
    if (check.IsChecked() == ticked) return;
    const wxSize size = check.GetSize();
    userinput::Click(check, wxPoint(std::min(10, size.x / 2), size.y / 2));
    ASSERT_TRUE(PumpUntil([&check, ticked] { return check.IsChecked() == ticked; })) << check.GetLabel();
    PumpPosted();
  }
};

// The toolkit's animations off, so that a screenshot shows a box ticked or
// a button chosen as it stays, not on its way there.
void StillControls() {
  using SettingsOf = void* (*)();
  using Setter = void (*)(void*, const char*, ...);
  auto settings = reinterpret_cast<SettingsOf>(dlsym(RTLD_DEFAULT, "gtk_settings_get_default"));
  auto set = reinterpret_cast<Setter>(dlsym(RTLD_DEFAULT, "g_object_set"));
  if (settings != nullptr && set != nullptr && settings() != nullptr) {
    set(settings(), "gtk-enable-animations", 0, nullptr);
  }
}

template <typename T>
std::vector<T*> ControlsOf(wxWindow* window) {
  std::vector<T*> found;
  std::function<void(wxWindow*)> visit = [&](wxWindow* w) {
    for (wxWindow* child : w->GetChildren()) {
      if (auto* t = dynamic_cast<T*>(child)) found.push_back(t);
      visit(child);
    }
  };
  visit(window);
  return found;
}

TEST_F(InputDialogLayoutTest, NoTwoVisibleControlsOverlapInAnyStateOfAnInputDialog) {
  FillProject();
  StillControls();
  struct DialogCase {
    int id;
    const char* caption;
    const char* shot;
  };
  const DialogCase cases[] = {
      {WxCommandId(32777), "Generate", "input_layout_generate"},
      {WxCommandId(32776), "Repopulate", "input_layout_repopulate"},
      {WxCommandId(32775), "Filter", "input_layout_filter"},
      {WxCommandId(32773), "Operate", "input_layout_operate"},
      {WxCommandId(32774), "Transform", "input_layout_transform"},
      {WxCommandId(32771), "Options", "input_layout_options"},
  };
  CMainFrame* frame = static_cast<COrvantaApp*>(wxTheApp)->GetMainFrame();
  ShownDialogs dialogs;
  dialogs.Register();
  for (const DialogCase& c : cases) {
    SCOPED_TRACE(c.caption);
    int states = 0;
    dialogs.act = [&](wxDialog& dialog) {
      ASSERT_TRUE(PumpUntilShown([&dialog] { return dialog.IsShownOnScreen(); }));
      ASSERT_EQ(dialog.GetTitle(), c.caption);
      auto look = [&](const std::string& state) {
        ++states;
        ExpectNoOverlap(dialog, state);
        if (HasFailure() || state.find('*') != std::string::npos) {
          DrawnScreenshot(dialog, std::string(c.shot) + "_" + std::to_string(states), 8, c.caption);
        }
      };
      look("as opened");
      // Each radio button of each group on show, then back to the first.
      for (wxRadioBox* box : ControlsOf<wxRadioBox>(&dialog)) {
        if (!box->IsShownOnScreen()) continue;
        const int first = box->GetSelection();
        for (unsigned item = 0; item < box->GetCount(); ++item) {
          if (!box->IsItemEnabled(item) || !box->IsShownOnScreen()) continue;
          ChooseRadio(*box, item);
          look(box->GetString(item).utf8_string() + "*");
        }
        if (box->IsShownOnScreen()) ChooseRadio(*box, static_cast<unsigned>(first));
      }
      // Every combination of the check boxes' ticks.
      const std::vector<wxCheckBox*> checks = ControlsOf<wxCheckBox>(&dialog);
      for (unsigned ticks = 0; ticks < (1u << checks.size()); ++ticks) {
        std::string state = "ticked:";
        for (std::size_t k = 0; k < checks.size(); ++k) {
          const bool on = (ticks >> k & 1u) != 0;
          Tick(*checks[k], on);
          if (on) state += " " + checks[k]->GetLabel().utf8_string();
        }
        look(state + "*");
      }
    };
    frame->ProcessCommand(c.id);
    EXPECT_GT(states, 1);
  }
  dialogs.Unregister();
  EXPECT_EQ(dialogs.shown, 6);
  TakeRecordedMessageBoxes();  // Generate's warning that values are added
}

}  // namespace
