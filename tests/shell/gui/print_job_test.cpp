// A job without the print dialog (as printing from the command line sends
// it) through the platform's printing to a print server of the test's own,
// in-process: its "Printing" window with Cancel shows while the pages are
// drawn, and Cancel there ends the job with nothing sent; a queue removed
// while the pages are drawn ends the job with the print system's error,
// never as printed, however many pages the job has left.
#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/dcscreen.h>
#include <wx/font.h>
#include <wx/print.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "platform/desktop/printing.h"
#include "shellwindow.h"
#include "tests/support/gui/print_server.h"
#include "tests/support/gui/server_frames.h"
#include "tests/support/gui/window_manager.h"
#include "tests/support/gui/wait.h"

namespace {

using namespace shelltest;

// `pages` pages of one line each; `onPage` runs once a page is drawn.
class LinePrintout : public wxPrintout {
 public:
  LinePrintout(int pages, std::function<void(int)> onPage)
      : wxPrintout("lines"), m_pages(pages), m_onPage(std::move(onPage)) {}

  void GetPageInfo(int* minPage, int* maxPage, int* from, int* to) override {
    *minPage = *from = 1;
    *maxPage = *to = m_pages;
  }
  bool HasPage(int page) override { return page >= 1 && page <= m_pages; }
  bool OnPrintPage(int page) override {
    if (PrintCancelRequested()) return false;
    GetDC()->DrawText(wxString::Format("line of page %d", page), 200, 200);
    ++drawn;
    if (m_onPage) m_onPage(page);
    return true;
  }

  int drawn = 0;

 private:
  int m_pages;
  std::function<void(int)> m_onPage;
};

// The shown "Printing" window's Cancel button, if any.
wxButton* PrintingWindowCancel() {
  for (wxWindow* w : wxTopLevelWindows) {
    if (!w->IsShown() || w->GetLabel() != "Printing") continue;
    if (auto* cancel = wxDynamicCast(w->FindWindow(wxID_CANCEL), wxButton)) return cancel;
  }
  return nullptr;
}

// The number of colours of a picture.
std::size_t ColoursOf(const wxImage& image) {
  std::set<std::uint32_t> colours;
  const unsigned char* p = image.GetData();
  for (int i = 0; image.IsOk() && i < image.GetWidth() * image.GetHeight(); ++i, p += 3) {
    colours.insert(std::uint32_t{p[0]} << 16 | std::uint32_t{p[1]} << 8 | p[2]);
  }
  return colours.size();
}

class PrintJobTest : public ShellWindowTest {
 protected:
  // The print server before the program: its printing finds it from the start.
  void BeforeStart() override { printserver::UseInThisProcess(server); }
  void TearDown() override {
    ShellWindowTest::TearDown();
    ::unsetenv("CUPS_SERVER");
  }

  // The job of `printout` to the default printer, without the dialog.
  static PrintOutcome PrintDirect(wxPrintout& printout) {
    DirectPrinting direct;
    return PrintThroughPlatform(nullptr, printout, false);
  }

  printserver::PrivatePrintServer server;
};

TEST_F(PrintJobTest, ItsWindowWithCancelShowsWhileThePagesAreDrawnAndCancelEndsIt) {
  if (!server.Problem().empty()) GTEST_SKIP() << "No print server of the test's own: " << server.Problem();
  bool shownOnFirstPage = false;
  bool onScreen = false;
  LinePrintout printout(40, [&shownOnFirstPage, &onScreen](int page) {
    wxButton* cancel = PrintingWindowCancel();
    if (page == 1) {
      shownOnFirstPage = cancel != nullptr && cancel->IsShownOnScreen();
      // The window reaches the screen while the job draws its pages: its
      // picture, taken from the X server, shows its text and button.
      if (shownOnFirstPage) {
        wxWindow* window = wxGetTopLevelParent(cancel);
        onScreen = PumpUntilShown(
            [window] { return ColoursOf(SaveScreen(window->GetScreenRect(), "shell_printing_window")) > 2; });
      }
    }
    if (page == 3 && cancel != nullptr) {
      wxCommandEvent click(wxEVT_BUTTON, wxID_CANCEL);
      click.SetEventObject(cancel);
      cancel->GetEventHandler()->ProcessEvent(click);
    }
  });
  EXPECT_EQ(PrintDirect(printout), PrintOutcome::kCancelled);
  EXPECT_TRUE(shownOnFirstPage);
  EXPECT_TRUE(onScreen);
  EXPECT_EQ(printout.drawn, 3);
  EXPECT_FALSE(PrintRunning());
  EXPECT_TRUE(PumpUntil([this] { return server.QueueEmpty(); }));
  EXPECT_TRUE(server.Jobs().empty());
}

// The queue removed once page 2 or page 3 (the last) is drawn: the job
// ends unprinted, seen between the pages (the last one may or may not be
// drawn first, as the print system answers) or once the last page is drawn.
TEST_F(PrintJobTest, AQueueRemovedWhileThePagesAreDrawnEndsTheJobUnprinted) {
  if (!server.Problem().empty()) GTEST_SKIP() << "No print server of the test's own: " << server.Problem();
  for (const int removedAt : {2, 3}) {
    SCOPED_TRACE(removedAt);
    std::string added;
    if (removedAt == 3) ASSERT_TRUE(server.MakeQueue(&added)) << added;
    std::string removal;
    LinePrintout printout(3, [this, &removal, removedAt](int page) {
      if (page == removedAt) {
        server.Client(std::string("lpadmin -x ") + printserver::PrivatePrintServer::kQueue, &removal);
      }
    });
    EXPECT_EQ(PrintDirect(printout), PrintOutcome::kUnreachable) << removal;
    EXPECT_GE(printout.drawn, removedAt);
    EXPECT_LE(printout.drawn, 3);
    EXPECT_FALSE(PrintRunning());
    EXPECT_TRUE(server.Jobs().empty());
  }
}

// A job far longer than any test waits for, its queue removed once its
// second page is drawn: the job checks the queue between its pages and ends
// with the print error, unprinted. A hang's limit only stops a job that
// would draw every page.
TEST_F(PrintJobTest, AQueueRemovedDuringALongJobEndsItWithThePrintError) {
  if (!server.Problem().empty()) GTEST_SKIP() << "No print server of the test's own: " << server.Problem();
  constexpr int kPages = 10000000;
  std::string removal;
  bool hung = false;
  const auto limit = std::chrono::steady_clock::now() + guiwait::kWaitLimit;
  LinePrintout printout(kPages, [this, &removal, &hung, limit](int page) {
    if (page == 2) server.Client(std::string("lpadmin -x ") + printserver::PrivatePrintServer::kQueue, &removal);
    if (page > 2 && !hung && std::chrono::steady_clock::now() > limit) {
      hung = true;
      CancelRunningPrint();
    }
  });
  EXPECT_EQ(PrintDirect(printout), PrintOutcome::kUnreachable) << removal;
  EXPECT_FALSE(hung) << "the job went on drawing pages until a hang's limit, " << printout.drawn << " of them";
  EXPECT_LT(printout.drawn, kPages);
  EXPECT_FALSE(PrintRunning());
  EXPECT_TRUE(server.Jobs().empty());
}

// The same job to a queue that stays prints its three pages.
TEST_F(PrintJobTest, AJobToAQueueThatStaysIsPrinted) {
  if (!server.Problem().empty()) GTEST_SKIP() << "No print server of the test's own: " << server.Problem();
  LinePrintout printout(3, {});
  EXPECT_EQ(PrintDirect(printout), PrintOutcome::kPrinted);
  EXPECT_TRUE(PumpUntil([this] { return server.Jobs().size() == 1 && server.QueueEmpty(); }));
}

// The job's window under a window manager, which draws its title.
class PrintingTitleTest : public PrintJobTest {
 protected:
  void BeforeStart() override {
    PrintJobTest::BeforeStart();
    manager = std::make_unique<OwnWindowManager>();
  }
  void TearDown() override {
    PrintJobTest::TearDown();
    manager.reset();
  }
  std::unique_ptr<OwnWindowManager> manager;
};

// The manager draws the window's title "Printing" in its title bar beside
// its buttons (the window's icon, minimise, maximise, close) and cuts a
// title without room: the frame is at least as wide as the title in the
// manager's font and five squares of the bar's height for the buttons and
// the bar's margins.
TEST_F(PrintingTitleTest, TheWindowManagerShowsThePrintingWindowsTitleWhole) {
  if (!server.Problem().empty()) GTEST_SKIP() << "No print server of the test's own: " << server.Problem();
  ASSERT_TRUE(manager->Running()) << "openbox";
  // The splash screen stays on top, over the window's picture.
  if (wxWindow* splash = app->GetSplash()) splash->Destroy();
  wxRect frame;
  int titleBar = 0;
  wxString title;
  LinePrintout printout(3, [&](int page) {
    wxButton* cancel = page == 1 ? PrintingWindowCancel() : nullptr;
    if (cancel == nullptr) return;
    wxWindow* window = wxGetTopLevelParent(cancel);
    title = window->GetLabel();
    // Framed by the manager, and drawn.
    PumpUntil([&] {
      frame = serverframes::FrameOnServer(*window, &titleBar);
      return titleBar > 0;
    });
    PumpUntilShown([&] { return ColoursOf(SaveScreen(frame, "shell_printing_window_framed")) > 4; });
  });
  EXPECT_EQ(PrintDirect(printout), PrintOutcome::kPrinted);
  ASSERT_EQ(title, "Printing");
  ASSERT_GT(titleBar, 0) << "the manager gave the window no title bar";
  const OwnWindowManager::TitleFont font = OwnWindowManager::ActiveTitleFont();
  wxFontInfo info(font.points);
  info.FaceName(font.face).Bold(font.bold);
  const wxFont managers(info);
  wxScreenDC screen;
  wxCoord width = 0, height = 0;
  screen.GetTextExtent(title, &width, &height, nullptr, nullptr, &managers);
  EXPECT_GE(frame.width, width + 5 * titleBar) << "the title is " << width << " pixels wide in " << font.face << " "
                                               << font.points << ", the title bar " << titleBar << " high";
}

}  // namespace
