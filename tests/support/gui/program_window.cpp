#include "tests/support/gui/program_window.h"

#include <stdlib.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/evtloop.h>
#include <wx/image.h>
#include <wx/toplevel.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <set>
#include <thread>

#include "app/document/ui/calcguard.h"
#include "app/shell/ui/doctemplates.h"
#include "app/shell/ui/orvantaapp.h"
#include "platform/msgbox.h"

namespace {

namespace fs = std::filesystem;

std::string MakeTemp(const char* pattern) {
  std::string path = pattern;
  if (::mkdtemp(path.data()) == nullptr) std::abort();
  return path;
}

}  // namespace

ProgramWindowTest::ProgramWindowTest() = default;
ProgramWindowTest::~ProgramWindowTest() = default;

void ProgramWindowTest::SetUp() {
  m_config = MakeTemp("/tmp/orv-cfg-XXXXXX");
  m_state = MakeTemp("/tmp/orv-st-XXXXXX");
  m_runtime = MakeTemp("/tmp/orv-XXXXXX");
  ::setenv("XDG_CONFIG_HOME", m_config.c_str(), 1);
  ::setenv("XDG_STATE_HOME", m_state.c_str(), 1);
  ::setenv("XDG_RUNTIME_DIR", m_runtime.c_str(), 1);
  TakeRecordedMessageBoxes();
  // A failed wx check fails the test instead of waiting in a dialog.
  wxSetAssertHandler([](const wxString& file, int line, const wxString& func, const wxString& cond,
                        const wxString& msg) {
    ADD_FAILURE() << "wx check failed: " << cond << " " << msg << " in " << func << " at " << file
                  << ":" << line;
  });
  app = new COrvantaApp;
  app->UseMessageDialogs(false);
  app->UseSplash(false);
  wxApp::SetInstance(app);
  ASSERT_TRUE(wxEntryStart(m_argc, m_argv));
  m_started = true;
  ASSERT_TRUE(app->CallOnInit());
  m_loop = std::make_unique<wxGUIEventLoop>();
  m_activator = std::make_unique<wxEventLoopActivator>(m_loop.get());
  Pump(200);
  TakeRecordedMessageBoxes();
}

void ProgramWindowTest::TearDown() {
  if (m_started) {
    // Documents first: their windows live in the main window. Nothing is
    // saved, so nothing asks.
    if (wxDocManager* manager = app->GetDocManager()) {
      for (wxObject* doc : manager->GetDocuments()) static_cast<wxDocument*>(doc)->Modify(false);
      manager->CloseDocuments(true);
    }
    Pump(50);
    for (wxWindow* w : wxTopLevelWindows) w->Destroy();
    Pump(50);
    m_activator.reset();
    m_loop.reset();
    app->OnExit();
    wxEntryCleanup();
  }
  std::error_code ignored;
  for (const std::string& d : {m_config, m_state, m_runtime}) fs::remove_all(d, ignored);
}

void ProgramWindowTest::Pump(int ms) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  do {
    PumpEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  } while (std::chrono::steady_clock::now() < end);
}

bool ProgramWindowTest::PumpUntil(const std::function<bool()>& done, std::chrono::seconds limit) {
  return guiwait::PumpUntil([] { Pump(20); }, done, limit);
}

bool ProgramWindowTest::PumpUntilShown(const std::function<bool()>& shows, std::chrono::seconds limit) {
  return guiwait::PumpUntil([] { Pump(20); }, shows, limit, true);
}

bool ProgramWindowTest::PumpPosted() {
  return PumpUntil([] { return !wxTheApp->HasPendingEvents(); });
}

namespace {

std::size_t SaveBitmap(const wxBitmap& bitmap, const std::string& name) {
  const wxImage image = bitmap.ConvertToImage();
  fs::create_directories(ORV_TEST_OUTPUT);
  image.SaveFile(wxString(ORV_TEST_OUTPUT) + "/" + name + ".png", wxBITMAP_TYPE_PNG);
  std::set<unsigned> colours;
  const unsigned char* p = image.GetData();
  for (int i = 0; i < image.GetWidth() * image.GetHeight(); ++i, p += 3) {
    colours.insert(unsigned{p[0]} << 16 | unsigned{p[1]} << 8 | p[2]);
  }
  return colours.size();
}

}  // namespace

std::size_t ProgramWindowTest::SaveShot(const wxBitmap& bitmap, const std::string& name) {
  return SaveBitmap(bitmap, name);
}

std::size_t ProgramWindowTest::Screenshot(const wxRect& rect, const std::string& name) {
  wxBitmap bitmap(rect.width, rect.height, 24);
  {
    wxMemoryDC memory(bitmap);
    wxScreenDC screen;
    memory.Blit(0, 0, rect.width, rect.height, &screen, rect.x, rect.y);
  }
  return SaveBitmap(bitmap, name);
}

std::size_t ProgramWindowTest::WindowShot(wxWindow& window, const std::string& name) {
  const wxSize size = window.GetSize();
  wxBitmap bitmap(std::max(size.x, 1), std::max(size.y, 1), 24);
  {
    wxMemoryDC memory(bitmap);
    wxWindowDC source(&window);
    memory.Blit(0, 0, size.x, size.y, &source, 0, 0);
  }
  return SaveBitmap(bitmap, name);
}

std::size_t ProgramWindowTest::DrawnScreenshot(wxWindow& window, const std::string& name, std::size_t drawn) {
  std::size_t colours = 0;
  PumpUntilShown([&] { return (colours = Screenshot(window.GetScreenRect(), name)) > drawn; });
  return colours;
}

std::size_t ProgramWindowTest::DrawnWindowShot(wxWindow& window, const std::string& name, std::size_t drawn) {
  std::size_t colours = 0;
  PumpUntilShown([&] { return (colours = WindowShot(window, name)) > drawn; });
  return colours;
}
