// The fixture of the in-process window tests: wx started for each test
// with its own configuration, state and runtime folders, the program's
// application object made and started.
#pragma once

#include <gtest/gtest.h>

#include <wx/image.h>

#include <chrono>
#include <cstdlib>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <thread>

#include "app/shell/ui/doctemplates.h"
#include "app/shell/ui/mainframe.h"
#include "app/shell/ui/orvantaapp.h"
#include "platform/msgbox.h"
#include "tests/support/gui/display_state.h"
#include "tests/support/gui/kept_environment.h"
#include "tests/support/gui/long_step_dialogs.h"
#include "tests/support/gui/own_folders.h"
#include "tests/support/gui/screen_picture.h"
#include "tests/support/gui/wait.h"

namespace shelltest {

namespace fs = std::filesystem;

using testfolders::MakeTemp;

// Handles pending events for about `ms` milliseconds.
inline void Pump(int ms) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  do {
    wxTheApp->ProcessPendingEvents();
    wxTheApp->Yield(true);
    wxTheApp->ProcessIdle();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  } while (std::chrono::steady_clock::now() < end);
}

using guiwait::kWaitLimit;

// Handles pending events until `done` holds or `limit` has passed; answers
// `done()`.
inline bool PumpUntil(const std::function<bool()>& done, std::chrono::seconds limit = kWaitLimit) {
  return guiwait::PumpUntil([] { Pump(20); }, done, limit);
}

// PumpUntil for a look at the screen: events are handled before every look.
inline bool PumpUntilShown(const std::function<bool()>& shows, std::chrono::seconds limit = kWaitLimit) {
  return guiwait::PumpUntil([] { Pump(20); }, shows, limit, true);
}

// Saves the screen's rectangle `rect` as <test-output>/<name>.png and
// answers the picture.
inline wxImage SaveScreen(const wxRect& rect, const std::string& name) {
  const wxImage image = ScreenPicture(rect);
  std::filesystem::create_directories(ORV_TEST_OUTPUT);
  image.SaveFile(wxString(ORV_TEST_OUTPUT) + "/" + name + ".png", wxBITMAP_TYPE_PNG);
  return image;
}

// Writes a 24-bit bitmap file of `width` by `height` pixels in four
// quadrants: red top left, green top right, blue bottom left, yellow bottom
// right; `keep` bytes of it when not zero.
inline void WriteQuadrants(const std::string& path, int width, int height, std::size_t keep = 0) {
  const int row = (width * 3 + 3) / 4 * 4;
  std::string bytes(54 + static_cast<std::size_t>(row) * height, '\0');
  auto put = [&bytes](std::size_t at, std::uint32_t v, int n) {
    for (int i = 0; i < n; ++i) bytes[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  bytes[0] = 'B';
  bytes[1] = 'M';
  put(2, static_cast<std::uint32_t>(bytes.size()), 4);
  put(10, 54, 4);
  put(14, 40, 4);
  put(18, static_cast<std::uint32_t>(width), 4);
  put(22, static_cast<std::uint32_t>(height), 4);
  put(26, 1, 2);
  put(28, 24, 2);
  for (int y = 0; y < height; ++y) {  // the bottom row first
    for (int x = 0; x < width; ++x) {
      const bool top = y >= height / 2;
      const bool left = x < width / 2;
      const std::uint32_t rgb = top ? (left ? 0xFF0000u : 0x00FF00u) : (left ? 0x0000FFu : 0xFFFF00u);
      put(54 + static_cast<std::size_t>(y) * row + 3 * x, rgb, 3);  // blue, green, red
    }
  }
  if (keep != 0) bytes.resize(keep);
  std::ofstream(path, std::ios::binary) << bytes;
}

// How many pixels of `image` have exactly the colour 0xRRGGBB.
inline int CountColour(const wxImage& image, std::uint32_t rgb) {
  int n = 0;
  const unsigned char* p = image.GetData();
  for (int i = 0; i < image.GetWidth() * image.GetHeight(); ++i, p += 3) {
    if ((std::uint32_t{p[0]} << 16 | std::uint32_t{p[1]} << 8 | p[2]) == rgb) ++n;
  }
  return n;
}

// The four quadrants of a picture written by WriteQuadrants are all on screen
// (each with at least `pixels` pixels).
inline bool ShowsQuadrants(const wxImage& image, int pixels) {
  for (std::uint32_t rgb : {0xFF0000u, 0x00FF00u, 0x0000FFu, 0xFFFF00u}) {
    if (CountColour(image, rgb) < pixels) return false;
  }
  return true;
}

using testfolders::RemoveOwnFolders;
using testfolders::UseOwnFolders;

// Ends the program started in-process: its documents first (their windows
// live in the main window), then every window, the application and wx.
inline void EndProgram(COrvantaApp& app) {
  if (app.GetDocManager() != nullptr) app.GetDocManager()->CloseDocuments(true);
  Pump(50);
  for (wxWindow* w : wxTopLevelWindows) w->Destroy();
  Pump(50);
  app.OnExit();
  wxEntryCleanup();
}

class ShellWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GiveBackPointerAndFocus();
    UseOwnFolders(config, state, runtime);
    BeforeStart();
    app = new COrvantaApp;
    app->UseMessageDialogs(false);
    wxApp::SetInstance(app);
    ASSERT_TRUE(wxEntryStart(argc, argv));
    started = true;
    ToolkitStarted();
    ASSERT_TRUE(app->CallOnInit());
    Pump(300);
  }

  void TearDown() override {
    if (started) EndProgram(*app);
    RemoveOwnFolders(config, state, runtime);
  }

  // What a test prepares before the program starts, in its own folders
  // (a settings file, say).
  virtual void BeforeStart() {}
  // What a test sets in the toolkit once it has started, before the
  // program's windows are made (the display's scale, say).
  virtual void ToolkitStarted() {}

  // For tests that count the documents they open: the splash screen goes,
  // and the project the program starts with is closed.
  void CloseStartingWindows() {
    if (wxWindow* splash = app->GetSplash()) splash->Destroy();
    app->GetDocManager()->CloseDocuments(true);
    PumpUntil([this] { return Documents() == 0; });
    TakeRecordedMessageBoxes();
  }
  std::size_t Documents() const { return app->GetDocManager()->GetDocuments().size(); }

  // Saves the main window as seen on the screen and answers how many
  // colours it shows.
  std::size_t Screenshot(const std::string& name) {
    CMainFrame* frame = app->GetMainFrame();
    const wxRect rect = frame->GetScreenRect();
    const wxImage image = SaveScreen(rect, name);
    std::set<unsigned> colours;
    const unsigned char* p = image.GetData();
    for (int i = 0; i < image.GetWidth() * image.GetHeight(); ++i, p += 3) {
      colours.insert(unsigned{p[0]} << 16 | unsigned{p[1]} << 8 | p[2]);
    }
    return colours.size();
  }

  testfolders::KeptEnvironment environment;
  LongStepDialogs longSteps{LongStepDialogs::kNever};
  std::string config, state, runtime;
  COrvantaApp* app = nullptr;
  bool started = false;
  int argc = 1;
  char name[16] = "shell_gui_tests";
  char* argv[2] = {name, nullptr};
};

}  // namespace shelltest
