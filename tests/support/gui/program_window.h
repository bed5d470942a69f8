// The program started in-process for window tests: its own configuration,
// state and runtime folders, the application object without message
// dialogs or (unless a test asks for it) splash screen, an active event
// loop, and screenshots. The long
// steps show no progress dialog unless a test asks for them
// (LongStepDialogs), so that a test sees the same dialogs at any speed,
// and the process's environment is given back when the test ends.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <wx/string.h>

#include "platform/msgbox.h"
#include "tests/support/gui/kept_environment.h"
#include "tests/support/gui/long_step_dialogs.h"
#include "tests/support/gui/wait.h"

class COrvantaApp;
class wxEventLoopActivator;
class wxGUIEventLoop;
class wxRect;
class wxBitmap;
class wxWindow;

class ProgramWindowTest : public ::testing::Test {
 public:
  ProgramWindowTest();
  ~ProgramWindowTest() override;

  static constexpr std::chrono::seconds kWaitLimit = guiwait::kWaitLimit;

  // Handles the program's events for about `ms` milliseconds.
  static void Pump(int ms);
  // Handles the program's events until `done` holds or `limit` has passed;
  // answers `done()`.
  static bool PumpUntil(const std::function<bool()>& done, std::chrono::seconds limit = kWaitLimit);
  // Handles the program's events until no posted work (CallAfter, queued
  // events) is left waiting; answers whether none is.
  static bool PumpPosted();
  // PumpUntil for a look at the screen: every look comes after events were
  // handled (a picture of the screen taken before a newly shown window has
  // handled its events keeps the window from being drawn).
  static bool PumpUntilShown(const std::function<bool()>& shows, std::chrono::seconds limit = kWaitLimit);
  // Saves the screen inside `rect` as <test output>/<name>.png and answers
  // how many colours it shows.
  static std::size_t Screenshot(const wxRect& rect, const std::string& name);
  // The same of a shown window's own pixels, read from the window (the
  // virtual screen may still show an earlier window where a later one
  // was never painted over it).
  static std::size_t WindowShot(wxWindow& window, const std::string& name);
  // Screenshot and WindowShot of `window` once it is drawn: it is raised and
  // repainted, the picture is taken after it has painted itself again (and
  // `part`, when given, a control of its own), until more than `drawn`
  // colours show (or the wait ends); they answer the last count. With a
  // `title`, the window must be the one named: a window of another title,
  // or one that never painted, fails the test and no picture is taken (0).
  static std::size_t DrawnScreenshot(wxWindow& window, const std::string& name, std::size_t drawn,
                                     const wxString& title = wxString(), wxWindow* part = nullptr);
  static std::size_t DrawnWindowShot(wxWindow& window, const std::string& name, std::size_t drawn,
                                     const wxString& title = wxString(), wxWindow* part = nullptr);
  // Raises and repaints `window` and waits until it (and `part`, when given)
  // painted itself: false when it never did.
  static bool PaintedAgain(wxWindow& window, wxWindow* part = nullptr);
  // Saves a picture as <test output>/<name>.png and answers how many
  // colours it shows.
  static std::size_t SaveShot(const wxBitmap& bitmap, const std::string& name);

 protected:
  void SetUp() override;
  void TearDown() override;
  // Runs after the test's own folders are set and before the program
  // starts: a test changes the program's environment there.
  virtual void BeforeStart() {}
  // The message boxes the program's start showed.
  const std::vector<MessageBoxRecord>& StartMessages() const { return m_startMessages; }
  // The test's own runtime folder (XDG_RUNTIME_DIR).
  const std::string& RuntimeFolder() const { return m_runtime; }
  // A file the program is started on, as on its command line (set it in
  // BeforeStart; empty: none).
  std::string commandLineFile;
  // How long the splash screen stays unless closed (set it in BeforeStart;
  // 0: the program starts without one).
  int splashMilliseconds = 0;

  COrvantaApp* app = nullptr;

 private:
  std::string m_config, m_state, m_runtime;
  std::vector<MessageBoxRecord> m_startMessages;
  bool m_started = false;
  int m_argc = 1;
  char m_name[16] = "window_tests";
  char* m_argv[3] = {m_name, nullptr, nullptr};
  std::unique_ptr<wxGUIEventLoop> m_loop;
  std::unique_ptr<wxEventLoopActivator> m_activator;
  testfolders::KeptEnvironment m_environment;
  LongStepDialogs m_longSteps{LongStepDialogs::kNever};
};
