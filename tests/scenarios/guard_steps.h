// The steps of the cancel and protection scenarios: the program started
// in-process with a folder of the test's own, its menu commands sent to the
// main window, the file dialogs answered through wxTEST_DIALOG, message
// boxes recorded and answered from a script, and pictures of the main
// window.
#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/msgbox.h"
#include "tests/support/gui/program_window.h"

class CProjectDocument;

class GuardScenario : public ProgramWindowTest {
 public:
  // The answers the next message boxes give, in order (IDOK once used up).
  static std::deque<int> answers;

 protected:
  void SetUp() override;
  void TearDown() override;

  // Sends the menu command `id` to the main window, as a click on its
  // enabled menu item does (a failure when there is none).
  void Command(int id);
  // File/New; the new project (null when none came), given the values 1 to
  // `values` and then marked modified when there are any.
  CProjectDocument* NewProject(int values = 0);
  // File/Open with `path` chosen in the open dialog; the project it opened
  // (null: none opened).
  CProjectDocument* Open(const std::string& path);
  // File/Save As with `path` (bytes, which need not be UTF-8) chosen in the
  // save dialog.
  void SaveAs(const std::string& path);
  // The projects open, in the order they were opened.
  std::vector<CProjectDocument*> Projects() const;
  // Saves the whole main window (menus, toolbars, project windows) as
  // <test output>/<name>.png and answers how many colours it shows.
  std::size_t ShootMainWindow(const std::string& name);
  // The message boxes shown since the last call.
  static std::vector<MessageBoxRecord> TakeBoxes();

  // A folder of the test's own, removed at the end.
  std::string folder;

 private:
  MessageBoxHook m_previousHook = nullptr;
};

// The seconds since `start`, for the times a scenario prints.
double SecondsSince(std::chrono::steady_clock::time_point start);

// Writes `count` gamma-like values (1 plus twice the sum of three unit
// exponentials, from a fixed 64-bit congruential stream), one a line with
// nine digits; answers the values as the C library reads that text back.
std::vector<double> WriteGammaLikeValues(const std::string& path, int count);

// The file's bytes.
std::string ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::string& bytes);
