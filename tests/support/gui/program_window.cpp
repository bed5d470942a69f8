/*
 * Runs the wxWidgets program inside the test process, drives its events by hand and takes pictures
 * of its windows. SetUp prepares the folders, starts the application and activates an event loop,
 * and TearDown takes this apart with the documents first. The waits repeat Pump until a condition
 * holds. A drawn shot checks the window's title, has PaintedAgain repaint it, then takes pictures
 * until enough colours show. The pictures go through SaveBitmap, which writes the PNG file and
 * counts the colours.
 */
#include "tests/support/gui/program_window.h"

#include "tests/support/gui/display_state.h"

#include <stdlib.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/evtloop.h>
#include <wx/image.h>
#include <wx/toplevel.h>
#include <wx/uiaction.h>
#include <wx/weakref.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>
#include <filesystem>
#include <set>
#include <thread>

#include "app/document/ui/calcguard.h"
#include "app/shell/ui/doctemplates.h"
#include "app/shell/ui/orvantaapp.h"
#include "platform/msgbox.h"
#include "tests/support/gui/own_folders.h"
#include "tests/support/gui/screen_picture.h"

namespace fs = std::filesystem;

// Constructor and destructor stand here because the header only forward declares the loop and
// activator types, and their unique_ptr members need the complete types to delete them.
ProgramWindowTest::ProgramWindowTest() = default;
ProgramWindowTest::~ProgramWindowTest() = default;

void ProgramWindowTest::SetUp() {
  GiveBackPointerAndFocus();
  testfolders::UseOwnFolders(m_config, m_state, m_runtime);
  BeforeStart();
  if (!commandLineFile.empty()) {
    // Points into the string's own buffer, so commandLineFile must not change after this. The
    // third entry of m_argv stays null and ends the list.
    m_argv[1] = commandLineFile.data();
    m_argc = 2;
  }
  app = new COrvantaApp;
  app->UseMessageDialogs(false);
  app->UseSplash(splashMilliseconds > 0);
  if (splashMilliseconds > 0) app->SetSplashTime(splashMilliseconds);
  // Set before wxEntryStart, which otherwise creates an application object itself.
  wxApp::SetInstance(app);
  ASSERT_TRUE(wxEntryStart(m_argc, m_argv));
  // Set only now, so that TearDown skips the toolkit's cleanup when wxEntryStart failed, yet does
  // it when CallOnInit fails.
  m_started = true;
  ASSERT_TRUE(app->CallOnInit());
  // The program's own main loop is never run, as it would not return to the test; this loop is
  // made the active one instead.
  m_loop = std::make_unique<wxGUIEventLoop>();
  m_activator = std::make_unique<wxEventLoopActivator>(m_loop.get());
  Pump(200);
  m_startMessages = TakeRecordedMessageBoxes();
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
    // Destroying a top-level window is put off until events are handled, hence the Pump after it,
    // while the loop still exists.
    for (wxWindow* w : wxTopLevelWindows) w->Destroy();
    Pump(50);
    // The activator goes before the loop it points to.
    m_activator.reset();
    m_loop.reset();
    app->OnExit();
    // Deletes the application object too, so `app` must not be used afterwards.
    wxEntryCleanup();
  }
  testfolders::RemoveOwnFolders(m_config, m_state, m_runtime);
}

void ProgramWindowTest::Pump(int ms) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  // Events are handled at least once, even for 0 ms. Each pass sleeps at least 10 ms, so Pump(20)
  // makes at most two passes.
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
  // Asks about events queued within wx, not about native ones from the display.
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
    // One number per colour: red 255, green 128, blue 0 becomes 0xFF8000. A picture of a single
    // colour therefore counts 1.
    colours.insert(unsigned{p[0]} << 16 | unsigned{p[1]} << 8 | p[2]);
  }
  return colours.size();
}

}  // namespace

std::size_t ProgramWindowTest::SaveShot(const wxBitmap& bitmap, const std::string& name) {
  return SaveBitmap(bitmap, name);
}

std::size_t ProgramWindowTest::Screenshot(const wxRect& rect, const std::string& name) {
  return SaveBitmap(wxBitmap(ScreenPicture(rect), 24), name);
}

std::size_t ProgramWindowTest::WindowShot(wxWindow& window, const std::string& name) {
  const wxSize size = window.GetSize();
  // A bitmap needs a positive size, so an empty window gives a picture one pixel wide or high.
  wxBitmap bitmap(std::max(size.x, 1), std::max(size.y, 1), 24);
  {
    // The inner block ends the memory DC's hold on the bitmap before it is converted and saved.
    wxMemoryDC memory(bitmap);
    wxWindowDC source(&window);
    memory.Blit(0, 0, size.x, size.y, &source, 0, 0);
  }
  return SaveBitmap(bitmap, name);
}

namespace {

// Notes the paint events of one window; a window destroyed meanwhile is
// let go.
struct PaintWatch {
  explicit PaintWatch(wxWindow* window) : window(window) {
    window->Bind(wxEVT_PAINT, &PaintWatch::OnPaint, this);
  }
  ~PaintWatch() {
    if (window) window->Unbind(wxEVT_PAINT, &PaintWatch::OnPaint, this);
  }
  void OnPaint(wxPaintEvent& event) {
    painted = true;
    // Lets the window's own paint handler run as well; without it the watch would swallow the
    // drawing.
    event.Skip();
  }
  wxWeakRef<wxWindow> window;
  bool painted = false;
};

// The window is the one the picture is named after.
bool Named(wxWindow& window, const wxString& title, const std::string& name) {
  if (title.empty()) return true;
  auto* top = dynamic_cast<wxTopLevelWindow*>(&window);
  const wxString shown = top != nullptr ? top->GetTitle() : window.GetLabel();
  if (shown == title && window.IsShownOnScreen()) return true;
  ADD_FAILURE() << name << " names \"" << title << "\", the window shown is \"" << shown << "\""
                << (window.IsShownOnScreen() ? "" : " (not on screen)");
  return false;
}

// The paint events of a window and every window inside it: a frame or a
// panel covered by its controls may never paint itself, while what covers
// it does.
class TreeWatch {
 public:
  explicit TreeWatch(wxWindow* top) {
    if (top != nullptr) Add(top);
  }
  // Something of the tree painted (always, for no tree).
  bool Done() const {
    if (m_watches.empty()) return true;
    for (const auto& watch : m_watches) {
      if (watch->painted) return true;
    }
    return false;
  }

 private:
  void Add(wxWindow* window) {
    // Held by pointer because Bind keeps the watch's address, which must not change when the
    // vector grows.
    m_watches.push_back(std::make_unique<PaintWatch>(window));
    for (wxWindow* child : window->GetChildren()) {
      // A dialog owned by the window is a separate window on the screen, so its painting proves
      // nothing here.
      if (!child->IsTopLevel()) Add(child);
    }
  }
  std::vector<std::unique_ptr<PaintWatch>> m_watches;
};

}  // namespace

bool ProgramWindowTest::PaintedAgain(wxWindow& window, wxWindow* part) {
  // Both watches are in place before Refresh, so no paint event is missed. A `part` inside the
  // window is watched by both.
  TreeWatch whole(&window);
  TreeWatch own(part);
  // The pointer off the window: no control shows it hovering.
  wxUIActionSimulator().MouseMove(0, 0);
  window.Raise();
  window.Refresh();
  if (part != nullptr) part->Refresh();
  const bool painted = PumpUntil([&] { return whole.Done() && own.Done(); });
  // What the same pass draws (the window's controls) is on the screen too.
  PumpPosted();
  return painted;
}

namespace {

// The picture `take` makes of a window named `title` once it has painted
// itself again, taken until more than `drawn` colours show.
std::size_t ShotWhenDrawn(wxWindow& window, const std::string& name, std::size_t drawn, const wxString& title,
                          wxWindow* part, const std::function<std::size_t()>& take) {
  // The failures noted here do not end the test; the caller goes on with a count of 0.
  if (!Named(window, title, name)) return 0;
  if (!ProgramWindowTest::PaintedAgain(window, part)) {
    ADD_FAILURE() << name << ": the window never painted";
    return 0;
  }
  std::size_t colours = 0;
  // Each look overwrites the same file, and `colours` keeps the latest count even when the wait
  // runs out. The count must exceed `drawn`: with 1, a blank window is not enough, two colours
  // are.
  ProgramWindowTest::PumpUntilShown([&] { return (colours = take()) > drawn; });
  return colours;
}

}  // namespace

std::size_t ProgramWindowTest::DrawnScreenshot(wxWindow& window, const std::string& name, std::size_t drawn,
                                               const wxString& title, wxWindow* part) {
  // The rectangle is read anew at each look, so a window that moves meanwhile is still the one
  // pictured.
  return ShotWhenDrawn(window, name, drawn, title, part,
                       [&] { return Screenshot(window.GetScreenRect(), name); });
}

std::size_t ProgramWindowTest::DrawnWindowShot(wxWindow& window, const std::string& name, std::size_t drawn,
                                               const wxString& title, wxWindow* part) {
  return ShotWhenDrawn(window, name, drawn, title, part, [&] { return WindowShot(window, name); });
}
