// Every text of the progress dialog and of the Printing window has its
// room, whatever it shows: a data file of large values with a long name
// opened with File/Open, its reading shown in the dialog at once, then
// Fit/Rankwise of families with long names and many parameters, each fit's
// name and parameters shown in the dialog's status line; and the file's
// data table printed with File/Print to a print server of the test's own,
// the Printing window naming it. Each time a window shows a text, every
// control in it is at least its best size and inside the window, and the
// window inside the work area of its display.
#include <gtest/gtest.h>

#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/eventfilter.h>
#include <wx/stattext.h>
#include <wx/testing.h>
#include <wx/weakref.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/document/ui/progressdialog.h"
#include "app/document/ui/projectdocument.h"
#include "app/kit/ui/commandids.h"
#include "platform/desktop/printing.h"
#include "statistics/tallydoc.h"
#include "tests/results/gui/rankwise_answer.h"
#include "tests/scenarios/guard_steps.h"
#include "tests/scenarios/scenario_steps.h"
#include "tests/support/gui/long_step_dialogs.h"
#include "tests/support/gui/print_server.h"
#include "tests/support/gui/unexpected_dialog.h"
#include "tests/support/gui/text_room.h"
#include "tests/support/gui/toolkit_font.h"

namespace {

// What the progress dialogs showed: every text, and each text shown
// without its room with what lacked room.
struct RoomSeen {
  std::set<std::string> captions;
  std::vector<std::string> texts;
  std::vector<std::string> cut;
  bool largeFont = false;  // for the picture's name
};
RoomSeen g_room;

void WatchRoom(ProgressDialog& dialog, const char* text) {
  wxDialog* window = dialog.GetWindow();
  if (window == nullptr) return;
  g_room.captions.insert(window->GetTitle().utf8_string());
  if (text != nullptr) g_room.texts.push_back(text);
  // The first long text, as it stands on the screen.
  if (text != nullptr && std::string(text).rfind("Inverse Gaussian(", 0) == 0) {
    ProgramWindowTest::DrawnWindowShot(*window, std::string("progress_dialog_long_text") + (g_room.largeFont ? "_large_font" : ""), 4,
                                       window->GetTitle());
  }
  for (const std::string& cut : textroom::TextsWithoutRoom(*window)) {
    g_room.cut.push_back(window->GetTitle().utf8_string() + ": " + cut);
  }
}

// `count` values about a million apart from zero, spread over some
// hundred thousand, with a long tail: fits whose parameters print with
// exponents and signs.
void WriteLargeValues(const std::string& path, int count) {
  std::FILE* file = std::fopen(path.c_str(), "w");
  ASSERT_NE(file, nullptr);
  for (int i = 0; i < count; ++i) {
    const double u = (i + 0.5) / count;
    std::fprintf(file, "%.6f\n", -1234567.0 + 150000.0 * std::pow(-std::log(1.0 - u), 1.7));
  }
  std::fclose(file);
}

// The scenarios in the desktop's font and in a large one.
class TextRoomScenario : public GuardScenario, public ::testing::WithParamInterface<const char*> {};

// A long name for a data file: 200 characters.
std::string LongFileName() {
  return "hourly flow through the northern gauging station below the weir, every reading of the year 2026 as the "
         "logger kept it, before the corrections of the spring survey and the winter ice, all channels.txt";
}

TEST_P(TextRoomScenario, EveryTextOfTheProgressDialogHasItsRoom) {
  ToolkitFont font(GetParam());
  const std::string data = folder + "/" + LongFileName();
  WriteLargeValues(data, 3000);
  LongStepDialogs atOnce{LongStepDialogs::kAtOnce};
  g_room = RoomSeen{};
  g_room.largeFont = *GetParam() != '\0';
  ProgressDialog::SetListener(WatchRoom);
  ASSERT_NE(Open(data), nullptr);
  wxTEST_DIALOG(Command(WxIdOfCommand(kCmdFitSetup)),
                FitSetupChoosing({"Johnson SB", "Johnson SU", "Pearson 6", "Extreme Value IB", "Inverse Gaussian",
                                  "LogLogistic", "Inverse Weibull"}));
  wxTEST_DIALOG(Command(WxIdOfCommand(kCmdRankwise)), RankwiseContinuousWithLowerBound());
  ASSERT_TRUE(PumpUntil([] { return ProgressDialog::Current() == nullptr && wxTheApp->GetTopWindow()->IsEnabled(); }));
  ProgressDialog::SetListener(nullptr);
  TakeBoxes();
  for (const std::string& text : g_room.texts) std::printf("status: %s\n", text.c_str());
  EXPECT_TRUE(g_room.captions.count("Reading Data File") == 1) << ::testing::PrintToString(g_room.captions);
  // The first fit's name and parameters, the calculation's first text,
  // shows whatever the speed.
  EXPECT_TRUE(std::any_of(g_room.texts.begin(), g_room.texts.end(),
                          [](const std::string& text) { return text.rfind("Inverse Gaussian(-1.2", 0) == 0; }))
      << ::testing::PrintToString(g_room.texts);
  EXPECT_TRUE(g_room.cut.empty()) << ::testing::PrintToString(g_room.cut);
}

// The Printing window as it shows: whether it showed, the texts in it that
// lack room, and whether it stands inside the work area.
class PrintingWindowWatch : public wxEventFilter {
 public:
  // `picture`: the name of its picture.
  explicit PrintingWindowWatch(std::string picture) : m_picture(std::move(picture)) { wxEvtHandler::AddFilter(this); }
  ~PrintingWindowWatch() override { wxEvtHandler::RemoveFilter(this); }
  int FilterEvent(wxEvent& event) override {
    // Its picture, from the screen, at timer events while it is on the
    // screen (the job's wait for the print server turns a timer), kept once
    // it shows the window drawn. How many such turns come depends on the
    // print server's speed: the picture is for a person to look at.
    // At most ten looks: each one is a picture of the screen, slow on a
    // loaded machine, and the job waits meanwhile.
    if (m_text && !pictured && m_looks < 10 && event.GetEventType() == wxEVT_TIMER && m_text->IsShownOnScreen()) {
      ++m_looks;
      pictured = ProgramWindowTest::Screenshot(m_text->GetParent()->GetScreenRect(), m_picture) > 2;
    }
    auto* window = dynamic_cast<wxDialog*>(event.GetEventObject());
    if (event.GetEventType() != wxEVT_SHOW || window == nullptr || window->GetTitle() != "Printing" ||
        !static_cast<wxShowEvent&>(event).IsShown()) {
      return Event_Skip;
    }
    shown = true;
    for (wxWindow* child : window->GetChildren()) {
      labels.push_back(child->GetLabel().utf8_string());
      if (dynamic_cast<wxStaticText*>(child) != nullptr) m_text = child;
    }
    cut = textroom::TextsWithoutRoom(*window);
    const int display = wxDisplay::GetFromWindow(window);
    const wxRect area = wxDisplay(display != wxNOT_FOUND ? static_cast<unsigned>(display) : 0u).GetClientArea();
    inside = area.Contains(window->GetRect());
    return Event_Skip;
  }
  bool shown = false;
  bool inside = false;
  std::vector<std::string> labels;
  std::vector<std::string> cut;
  bool pictured = false;

 private:
  wxWeakRef<wxWindow> m_text;  // the window goes when the job ends
  std::string m_picture;
  int m_looks = 0;
};

class PrintingRoomScenario : public GuardScenario, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    printserver::UseInThisProcess(server);
    GuardScenario::SetUp();
  }
  void TearDown() override {
    GuardScenario::TearDown();
    ::unsetenv("CUPS_SERVER");
  }
  printserver::PrivatePrintServer server;
};

TEST_P(PrintingRoomScenario, EveryTextOfThePrintingWindowHasItsRoom) {
  if (!server.Problem().empty()) GTEST_SKIP() << "No print server of the test's own: " << server.Problem();
  ToolkitFont font(GetParam());
  // A long name of words, and one without a space to break it at.
  std::string unbroken = LongFileName();
  std::replace(unbroken.begin(), unbroken.end(), ' ', '_');
  for (const std::string& name : {LongFileName(), unbroken}) {
    SCOPED_TRACE(name);
    const std::string data = folder + "/" + name;
    WriteLargeValues(data, 200);
    ASSERT_NE(Open(data), nullptr);
    const std::size_t before = server.Jobs().size();
    PrintingWindowWatch watch(std::string("printing_window_") + (name == unbroken ? "unbroken_name" : "long_name") +
                              (*GetParam() == '\0' ? "" : "_large_font"));
    {
      DirectPrinting direct;
      // The platform's print dialog is asked, and prints without showing.
      testdialogs::RealDialogsShown notShown;
      Command(wxID_PRINT);
    }
    // The job reached the print server (its printing is the server's own
    // affair, and slow on a loaded machine).
    EXPECT_TRUE(PumpUntil([&] { return server.Jobs().size() > before || !server.QueueEmpty(); }));
    ASSERT_TRUE(watch.shown);
    EXPECT_TRUE(std::any_of(watch.labels.begin(), watch.labels.end(),
                            [](const std::string& label) { return label.find("Data") != std::string::npos; }))
        << ::testing::PrintToString(watch.labels);
    EXPECT_TRUE(watch.cut.empty()) << ::testing::PrintToString(watch.cut);
    EXPECT_TRUE(watch.inside);
  }
}

INSTANTIATE_TEST_SUITE_P(Fonts, TextRoomScenario, ::testing::Values("", "DejaVu Sans 18"));
INSTANTIATE_TEST_SUITE_P(Fonts, PrintingRoomScenario, ::testing::Values("", "DejaVu Sans 18"));

}  // namespace
