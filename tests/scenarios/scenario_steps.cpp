/*
 * Works the running program from within its own process as a user would, and reads back what came
 * of it. Steps that need the active project or view ask the document manager at each call and keep
 * no copy, so they act on whatever is active at that moment. Results that arrive through the event
 * loop are waited for with WaitUntil. For a picture, the windows are made to paint before their
 * pixels are composed into one bitmap.
 */
#include "tests/scenarios/scenario_steps.h"

#include <wx/bitmap.h>
#include <wx/checkbox.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/docview.h>
#include <wx/listbox.h>
#include <wx/menu.h>
#include <wx/statusbr.h>

#include <chrono>
#include <memory>

#include "app/datatable/ui/datatableview.h"
#include "app/document/ui/projectdocument.h"
#include "app/results/ui/fitsetupsheet.h"
#include "app/shell/ui/doctemplates.h"
#include "app/shell/ui/mainframe.h"
#include "app/shell/ui/orvantaapp.h"
#include "platform/desktop/clipboard.h"
#include "tests/support/gui/unexpected_dialog.h"

namespace scenario {

namespace {

COrvantaApp& App() { return *static_cast<COrvantaApp*>(wxTheApp); }

// Every scenario stands behind its wxTEST_DIALOGs with the guard: a modal
// dialog that none of them expects fails the scenario at once, naming it.
class UnexpectedDialogs : public ::testing::Environment {
 public:
  void SetUp() override { m_guard = std::make_unique<testdialogs::UnexpectedDialogGuard>(); }
  void TearDown() override { m_guard.reset(); }

 private:
  // A pointer, so that the guard lives from SetUp to TearDown and not from load time, when the
  // environment itself is made.
  std::unique_ptr<testdialogs::UnexpectedDialogGuard> m_guard;
};

// Initialising this variable registers the environment before main runs; googletest owns and
// deletes the object.
[[maybe_unused]] ::testing::Environment* const g_unexpectedDialogs =
    ::testing::AddGlobalTestEnvironment(new UnexpectedDialogs);

}  // namespace

CMainFrame& MainFrame() { return *App().GetMainFrame(); }

bool MenuCommand(int wxId) {
  CMainFrame& frame = MainFrame();
  if (wxMenuBar* bar = frame.GetMenuBar()) {
    // An item's enabled state is only as fresh as its last update, so the check below could
    // otherwise answer for an earlier state of the program.
    for (std::size_t i = 0; i < bar->GetMenuCount(); ++i) bar->GetMenu(i)->UpdateUI(&frame);
  }
  wxMenuItem* item = frame.FindItemInMenuBar(wxId);
  if (item == nullptr || !item->IsEnabled()) return false;
  // Handlers run inside this call, so a command that shows a modal dialog returns only after the
  // dialog has ended.
  return frame.ProcessCommand(item);
}

bool WaitUntil(const std::function<bool()>& done) { return ProgramWindowTest::PumpUntil(done); }

CProjectDocument* ActiveProject() {
  wxDocManager* manager = App().GetDocManager();
  return manager != nullptr ? dynamic_cast<CProjectDocument*>(manager->GetCurrentDocument()) : nullptr;
}

ProjectView* WaitForWindow(WindowKind kind) {
  ProjectView* window = nullptr;
  WaitUntil([&] {
    CProjectDocument* doc = ActiveProject();
    window = doc != nullptr ? doc->GetWindow(kind) : nullptr;
    return window != nullptr;
  });
  return window;
}

WindowKind ActiveWindowKind() {
  wxDocManager* manager = App().GetDocManager();
  wxView* view = manager != nullptr ? manager->GetCurrentView() : nullptr;
  if (dynamic_cast<CDataTableView*>(view) != nullptr) return WindowKind::kDataTable;
  if (auto* project = dynamic_cast<ProjectView*>(view)) return project->Kind();
  return WindowKind::kOther;
}

bool RaiseWindow(WindowKind kind) {
  CProjectDocument* doc = ActiveProject();
  ProjectView* window = doc != nullptr ? doc->GetWindow(kind) : nullptr;
  if (window == nullptr) return false;
  window->Raise();
  return WaitUntil([kind] { return ActiveWindowKind() == kind; });
}

std::string CopyActiveWindow() {
  // Emptied first, so that text from an earlier copy cannot pass for this one's.
  WriteClipboardText("");
  if (!MenuCommand(wxID_COPY)) return std::string();
  return ReadClipboardText().value_or("");
}

namespace {

// Sends the control's own notification, as a click does.
void Notify(wxWindow* control, wxEventType type, int value) {
  wxCommandEvent event(type, control->GetId());
  event.SetEventObject(control);
  event.SetInt(value);
  control->ProcessWindowEvent(event);
}

}  // namespace

void PickFromList(wxListBox* list, const char* name) {
  const int at = list->FindString(wxString::FromUTF8(name), true);
  ASSERT_NE(at, wxNOT_FOUND) << name;
  // SetSelection sends no event of its own, so the program's handlers learn of the choice only
  // through Notify.
  list->SetSelection(at);
  Notify(list, wxEVT_LISTBOX, at);
}

void Tick(wxCheckBox* box, bool on) {
  box->SetValue(on);
  Notify(box, wxEVT_CHECKBOX, on ? 1 : 0);
}

// The answer is given later, when the dialog appears, so the lambda owns the vector; the names are
// bare pointers and must live until then, as literals do.
ExpectDialog FitSetupChoosing(std::vector<const char*> names, bool allTests) {
  return ExpectDialog([names = std::move(names), allTests](wxDialog* dialog) {
    auto* sheet = dynamic_cast<CFitSetup*>(dialog);
    EXPECT_NE(sheet, nullptr);
    if (sheet == nullptr) return static_cast<int>(wxID_CANCEL);
    for (const char* name : names) PickFromList(sheet->GetDistributionsPage()->GetList(), name);
    if (allTests) {
      for (int id : {kIdChiSquared, kIdKsTest, kIdAdTest}) Tick(sheet->GetCalculationsPage()->GetCheck(id), true);
    }
    // The answer is only a return code, so the pages' values are taken over here; if that fails,
    // the sheet is answered as cancelled.
    return sheet->TakeOverPages() ? static_cast<int>(wxID_OK) : static_cast<int>(wxID_CANCEL);
  });
}

namespace {

// Copies the pixels of `window` into `into` at `at`.
void CopyWindow(wxWindow& window, wxMemoryDC& into, const wxPoint& at) {
  const wxSize size = window.GetSize();
  wxWindowDC source(&window);
  into.Blit(at.x, at.y, size.x, size.y, &source, 0, 0);
}

// The main window's pixels with `over` (when given) drawn at its place,
// saved as <test output>/<name>.png; how many colours they show.
std::size_t ComposeFrame(const std::string& name, wxWindow* over) {
  CMainFrame& frame = MainFrame();
  const wxRect rect = frame.GetScreenRect();
  wxBitmap bitmap(rect.width, rect.height, 24);
  {
    // The block ends the DC, and so releases the bitmap, before the bitmap is saved.
    wxMemoryDC memory(bitmap);
    // Places that no window covers get one known colour instead of undefined pixels, which could
    // swell the count.
    memory.SetBackground(*wxBLACK_BRUSH);
    memory.Clear();
    // Offset of the client area within the frame: a frame at (100, 50) whose client area starts at
    // (104, 80) on screen gives (4, 30).
    const wxPoint client = frame.ClientToScreen(wxPoint(0, 0)) - rect.GetPosition();
    if (wxMenuBar* bar = frame.GetMenuBar()) {
      const wxRect r = bar->GetScreenRect();
      CopyWindow(*bar, memory, r.GetPosition() - rect.GetPosition());
    }
    if (wxStatusBar* bar = frame.GetStatusBar()) {
      const wxRect r = bar->GetScreenRect();
      CopyWindow(*bar, memory, r.GetPosition() - rect.GetPosition());
    }
    CopyWindow(frame, memory, client);
    if (over != nullptr) CopyWindow(*over, memory, over->GetScreenPosition() - rect.GetPosition());
  }
  return ProgramWindowTest::SaveShot(bitmap, name);
}

}  // namespace

std::size_t FrameShot(const std::string& name, wxWindow* over) {
  CMainFrame& frame = MainFrame();
  // The active window and the dialog over it painted themselves before
  // their pixels are read.
  wxView* view = App().GetDocManager() != nullptr ? App().GetDocManager()->GetCurrentView() : nullptr;
  if (!ProgramWindowTest::PaintedAgain(frame, view != nullptr ? view->GetFrame() : nullptr)) {
    ADD_FAILURE() << name << ": the main window never painted";
    return 0;
  }
  if (over != nullptr) {
    over->Show();
    if (!ProgramWindowTest::PaintedAgain(*over)) {
      ADD_FAILURE() << name << ": the dialog never painted";
      return 0;
    }
  }
  std::size_t colours = 0;
  // Each try composes and saves the picture again: 8 colours keep it waiting, 9 end it. When the
  // limit passes, the last count is returned with no failure recorded here, so callers check it.
  ProgramWindowTest::PumpUntilShown([&] { return (colours = ComposeFrame(name, over)) > 8; });
  return colours;
}

}  // namespace scenario
