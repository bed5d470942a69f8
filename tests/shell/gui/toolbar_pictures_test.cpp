// The toolbar's pictures: every button has one of its toolbar's size at the
// normal and at the doubled display scale, no two buttons share one, a
// disabled button shows it greyed; the toolbar as a person sees it with no
// project open and with one.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <wx/aui/auibar.h>
#include <wx/image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/document/orvantadoc.h"
#include "app/kit/commandtable.h"
#include "app/kit/ui/commandids.h"
#include "app/shell/ui/mainframe.h"
#include "app/shell/ui/picture.h"
#include "shellwindow.h"
#include "tests/support/gui/expect_file.h"

namespace {

using namespace shelltest;

// A picture's pixels (colour and opacity), to tell pictures apart.
std::string Pixels(const wxBitmap& bitmap) {
  wxImage image = bitmap.ConvertToImage();
  std::string bytes(reinterpret_cast<const char*>(image.GetData()),
                    static_cast<std::size_t>(image.GetWidth() * image.GetHeight() * 3));
  if (image.HasAlpha()) {
    bytes.append(reinterpret_cast<const char*>(image.GetAlpha()),
                 static_cast<std::size_t>(image.GetWidth() * image.GetHeight()));
  }
  return bytes;
}

// How many colours the picture's visible pixels show.
std::size_t VisibleColours(const wxBitmap& bitmap) {
  const wxImage image = bitmap.ConvertToImage();
  std::set<unsigned> colours;
  for (int y = 0; y < image.GetHeight(); ++y) {
    for (int x = 0; x < image.GetWidth(); ++x) {
      if (image.HasAlpha() && image.GetAlpha(x, y) < 64) continue;
      colours.insert(unsigned{image.GetRed(x, y)} << 16 | unsigned{image.GetGreen(x, y)} << 8 |
                     image.GetBlue(x, y));
    }
  }
  return colours.size();
}

// How far a picture is from grey: the largest difference between a visible
// pixel's colour channels.
int LargestTint(const wxBitmap& bitmap) {
  const wxImage image = bitmap.ConvertToImage();
  int tint = 0;
  for (int y = 0; y < image.GetHeight(); ++y) {
    for (int x = 0; x < image.GetWidth(); ++x) {
      if (image.HasAlpha() && image.GetAlpha(x, y) < 64) continue;
      const int r = image.GetRed(x, y), g = image.GetGreen(x, y), b = image.GetBlue(x, y);
      tint = std::max(tint, std::max({r, g, b}) - std::min({r, g, b}));
    }
  }
  return tint;
}

class ToolbarPictureTest : public ShellWindowTest {
 protected:
  // Every button's picture as the toolbar draws it, checked on the way.
  void CheckPictures() {
    CMainFrame* frame = app->GetMainFrame();
    ASSERT_NE(frame, nullptr);
    std::set<std::string> seen;
    int buttons = 0;
    for (std::size_t b = 0; b < CMainFrame::kToolbarIds.size(); ++b) {
      wxAuiToolBar* bar = frame->GetToolbar(b);
      const wxSize asked = CMainFrame::ToolPictureSize(b);
      const double scale = bar->GetDPIScaleFactor();
      const wxSize drawn(static_cast<int>(std::lround(asked.x * scale)), static_cast<int>(std::lround(asked.y * scale)));
      for (std::size_t i = 0; i < bar->GetToolCount(); ++i) {
        wxAuiToolBarItem* tool = bar->FindToolByIndex(static_cast<int>(i));
        if (tool->GetKind() == wxITEM_SEPARATOR) continue;
        ++buttons;
        SCOPED_TRACE(tool->GetShortHelp().utf8_string());
        EXPECT_EQ(tool->GetBitmapBundle().GetDefaultSize(), asked);
        const wxBitmap picture = tool->GetBitmapFor(bar);
        ASSERT_TRUE(picture.IsOk());
        EXPECT_EQ(picture.GetSize(), drawn) << "at scale " << scale;
        EXPECT_GT(VisibleColours(picture), 3u) << "a picture, not a blank or a flat tile";
        EXPECT_TRUE(seen.insert(Pixels(picture)).second) << "another button has the same picture";
        const wxBitmap disabled = tool->GetDisabledBitmapFor(bar);
        ASSERT_TRUE(disabled.IsOk());
        EXPECT_EQ(disabled.GetSize(), drawn);
        EXPECT_LT(LargestTint(disabled), LargestTint(picture)) << "a disabled button looks greyed";
      }
    }
    EXPECT_EQ(buttons, std::count_if(CommandRows().begin(), CommandRows().end(),
                                     [](const CommandRow& row) { return row.toolbar >= 0; }));
  }

  // Repaints the toolbars and waits until each has painted itself again.
  bool ToolbarsPaintedAgain() {
    CMainFrame* frame = app->GetMainFrame();
    std::vector<std::shared_ptr<int>> paints;
    for (std::size_t b = 0; b < CMainFrame::kToolbarIds.size(); ++b) {
      auto count = std::make_shared<int>(0);
      paints.push_back(count);
      frame->GetToolbar(b)->Bind(wxEVT_PAINT, [count](wxPaintEvent& event) {
        ++*count;
        event.Skip();
      });
      frame->GetToolbar(b)->Refresh();
    }
    return PumpUntil([&paints] {
      return std::all_of(paints.begin(), paints.end(), [](const std::shared_ptr<int>& n) { return *n > 0; });
    });
  }

  // Saves the toolbars' row as on the screen.
  void SaveToolbars(const std::string& name) {
    CMainFrame* frame = app->GetMainFrame();
    wxRect row = frame->GetToolbar(0)->GetScreenRect();
    for (std::size_t b = 1; b < CMainFrame::kToolbarIds.size(); ++b) row.Union(frame->GetToolbar(b)->GetScreenRect());
    // The row is the main window's own: inside it, and the window is on top.
    ASSERT_TRUE(frame->GetScreenRect().Contains(row));
    ASSERT_EQ(wxGetActiveWindow() == nullptr || wxGetTopLevelParent(wxGetActiveWindow()) == frame, true);
    ASSERT_TRUE(ToolbarsPaintedAgain()) << "the toolbars never painted";
    // The screen counts device pixels: a doubled scale doubles the rectangle.
    const double scale = frame->GetContentScaleFactor();
    const wxRect pixels(static_cast<int>(row.x * scale), static_cast<int>(row.y * scale),
                        static_cast<int>(row.width * scale), static_cast<int>(row.height * scale));
    const wxImage image = SaveScreen(pixels, name);
    EXPECT_EQ(image.GetSize(), pixels.GetSize());
  }

  void CheckWithAndWithoutProject(const std::string& prefix) {
    CheckPictures();
    if (wxWindow* splash = app->GetSplash()) splash->Close(true);
    // The project the program starts with is closed first.
    app->GetDocManager()->CloseDocuments(true);
    ASSERT_TRUE(PumpUntil([this] { return app->GetDocManager()->GetDocumentsVector().empty(); }));
    // With no project, Save is off and shows its greyed picture.
    CMainFrame* frame = app->GetMainFrame();
    frame->GetToolbar(0)->UpdateWindowUI(wxUPDATE_UI_FROMIDLE);
    EXPECT_TRUE(PumpUntil([frame] { return !frame->GetToolbar(0)->GetToolEnabled(WxIdOfCommand(kCmdFileSave)); }));
    SaveToolbars(prefix + "_no_project");
    // A data file opened through File/Open: the project's commands light up.
    const std::string data = runtime + "/values.txt";
    {
      std::ofstream out(data);
      for (int i = 1; i <= 60; ++i) out << 10 + (i * 37) % 23 + 0.25 * i << '\n';
    }
    wxTEST_DIALOG(frame->ProcessCommand(wxID_OPEN), ExpectFile(wxString::FromUTF8(data)));
    ASSERT_TRUE(PumpUntil([this] { return app->GetDocManager()->GetDocumentsVector().size() == 1; }));
    frame->Raise();
    EXPECT_TRUE(PumpUntil([frame] {
      return frame->GetToolbar(0)->GetToolEnabled(WxIdOfCommand(kCmdFileSave)) &&
             frame->GetToolbar(2)->GetToolEnabled(WxIdOfCommand(kCmdFitSetup));
    })) << "Save " << frame->GetToolbar(0)->GetToolEnabled(WxIdOfCommand(kCmdFileSave)) << ", Fit Setup "
        << frame->GetToolbar(2)->GetToolEnabled(WxIdOfCommand(kCmdFitSetup));
    SaveToolbars(prefix + "_project");
  }
};

TEST_F(ToolbarPictureTest, EveryButtonHasAPictureOfItsOwn) { CheckWithAndWithoutProject("toolbar"); }

// Sets the scale of the windows on the program's screen through GDK itself:
// GDK reads GDK_SCALE only when the process first opens its display, which
// an earlier test of the same process may have done. False where GDK has no
// such call or no display is open.
bool SetWindowScale(int scale) {
  using DefaultDisplay = void* (*)();
  using SetScale = void (*)(void*, int);
  auto display = reinterpret_cast<DefaultDisplay>(::dlsym(RTLD_DEFAULT, "gdk_display_get_default"));
  auto set = reinterpret_cast<SetScale>(::dlsym(RTLD_DEFAULT, "gdk_x11_display_set_window_scale"));
  if (display == nullptr || set == nullptr || display() == nullptr) return false;
  set(display(), scale);
  return true;
}

// The same at a doubled display scale, where the pictures are drawn anew at
// twice the pixels rather than enlarged.
class DoubledToolbarPictureTest : public ToolbarPictureTest {
 protected:
  void ToolkitStarted() override { ASSERT_TRUE(SetWindowScale(2)); }
  void TearDown() override {
    EXPECT_TRUE(SetWindowScale(1));
    ToolbarPictureTest::TearDown();
  }
};

TEST_F(DoubledToolbarPictureTest, EveryButtonHasAPictureOfItsOwn) {
  ASSERT_EQ(app->GetMainFrame()->GetDPIScaleFactor(), 2.0);
  CheckWithAndWithoutProject("toolbar_doubled");
}

}  // namespace

namespace {

// The main window carries the program's icon at the sizes a window manager
// asks for, and the About box's and splash screen's picture shows it.
TEST_F(ToolbarPictureTest, TheIconAndTheProgramPictureComeFromOnePicture) {
  const wxIconBundle& icons = app->GetMainFrame()->GetIcons();
  ASSERT_FALSE(icons.IsEmpty());
  for (int side : {16, 32, 48}) {
    const wxIcon icon = icons.GetIconOfExactSize(wxSize(side, side));
    EXPECT_TRUE(icon.IsOk()) << side;
  }
  const wxBitmap picture = ProgramPicture();
  EXPECT_EQ(picture.GetSize(), wxSize(400, 240));
  EXPECT_GT(VisibleColours(picture), 50u);
  std::filesystem::create_directories(ORV_TEST_OUTPUT);
  picture.ConvertToImage().SaveFile(wxString(ORV_TEST_OUTPUT) + "/program_picture.png", wxBITMAP_TYPE_PNG);
}

}  // namespace
