// The program started in-process for window tests: its own configuration,
// state and runtime folders, the application object without message
// dialogs or splash screen, an active event loop, and screenshots.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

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

  // Handles the program's events for about `ms` milliseconds.
  static void Pump(int ms);
  // Saves the screen inside `rect` as <test output>/<name>.png and answers
  // how many colours it shows.
  static std::size_t Screenshot(const wxRect& rect, const std::string& name);
  // The same of a shown window's own pixels, read from the window (the
  // virtual screen may still show an earlier window where a later one
  // was never painted over it).
  static std::size_t WindowShot(wxWindow& window, const std::string& name);
  // Saves a picture as <test output>/<name>.png and answers how many
  // colours it shows.
  static std::size_t SaveShot(const wxBitmap& bitmap, const std::string& name);

 protected:
  void SetUp() override;
  void TearDown() override;

  COrvantaApp* app = nullptr;

 private:
  std::string m_config, m_state, m_runtime;
  bool m_started = false;
  int m_argc = 1;
  char m_name[16] = "window_tests";
  char* m_argv[2] = {m_name, nullptr};
  std::unique_ptr<wxGUIEventLoop> m_loop;
  std::unique_ptr<wxEventLoopActivator> m_activator;
};
