// The steps a user takes in the scenarios, on the program started
// in-process (ProgramWindowTest): a menu command sent to the main window
// as its menu sends it, waiting for a window to open, the active project
// and window, and a screenshot of the whole main window with the dialogs
// shown over it. Modal dialogs are answered with wxTEST_DIALOG (ExpectDialog
// looks at a dialog and gives its answer) and the scripted message hook; a
// modal dialog that no wxTEST_DIALOG expects fails the scenario at once,
// naming the dialog (tests/support/gui/unexpected_dialog.h).
#pragma once

#include <wx/testing.h>

#include <functional>
#include <string>
#include <vector>

#include "app/document/hints.h"
#include "tests/results/gui/expect_dialog.h"
#include "tests/support/gui/program_window.h"

class CMainFrame;
class CProjectDocument;
class ProjectView;
class wxCheckBox;
class wxListBox;
class wxWindow;

namespace scenario {

// The program's main window.
CMainFrame& MainFrame();

// Sends the menu command `wxId` to the main window as a click on its menu
// item does, after the menus were updated: false (nothing sent) when the
// menu bar has no such item or the item is disabled.
bool MenuCommand(int wxId);

// Handles events until `done` holds (or a hang's limit has passed); answers
// `done()`.
bool WaitUntil(const std::function<bool()>& done);

// The project of the active window (null: none).
CProjectDocument* ActiveProject();
// The window of `kind` of the active project, waited for (null: it did not open).
ProjectView* WaitForWindow(WindowKind kind);
// The kind of the active child window's view (WindowKind::kOther: none, or
// not a project window).
WindowKind ActiveWindowKind();

// Brings the active project's window of `kind` to the top, as a click on
// its tab does, and waits until it is the active window.
bool RaiseWindow(WindowKind kind);
// Edit/Copy through the menu: the active window's text as it reaches the
// clipboard (empty: nothing came).
std::string CopyActiveWindow();

// A click on entry `name` of a list box, and a click that sets a check box.
void PickFromList(wxListBox* list, const char* name);
void Tick(wxCheckBox* box, bool on);

// The Fit Setup sheet met by a scenario: the families `names` picked from
// its list, the three tests ticked when `allTests`, and OK.
ExpectDialog FitSetupChoosing(std::vector<const char*> names, bool allTests = false);

// Saves the main window's own pixels with the dialogs shown over it (`over`,
// when given, drawn at its place) as <test output>/<name>.png once the
// windows have painted (more than 8 colours show); answers how many colours
// it shows.
std::size_t FrameShot(const std::string& name, wxWindow* over = nullptr);

}  // namespace scenario
