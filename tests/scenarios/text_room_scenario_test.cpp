// Every text of the progress dialog has its room, whatever it shows: a
// data file of large values with a long name opened with File/Open, its
// reading shown in the dialog at once, then Fit/Rankwise of families with
// long names and many parameters, each fit's name and parameters shown in
// the dialog's status line. Each time the dialog shows a text, every
// control in it is at least its best size and inside the dialog.
#include <gtest/gtest.h>

#include <wx/dialog.h>
#include <wx/testing.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "app/document/ui/progressdialog.h"
#include "app/document/ui/projectdocument.h"
#include "app/kit/ui/commandids.h"
#include "statistics/tallydoc.h"
#include "tests/results/gui/rankwise_answer.h"
#include "tests/scenarios/guard_steps.h"
#include "tests/scenarios/scenario_steps.h"
#include "tests/support/gui/long_step_dialogs.h"
#include "tests/support/gui/text_room.h"

namespace {

// What the progress dialogs showed: every text, and each text shown
// without its room with what lacked room.
struct RoomSeen {
  std::set<std::string> captions;
  std::vector<std::string> texts;
  std::vector<std::string> cut;
};
RoomSeen g_room;

void WatchRoom(ProgressDialog& dialog, const char* text) {
  wxDialog* window = dialog.GetWindow();
  if (window == nullptr) return;
  g_room.captions.insert(window->GetTitle().utf8_string());
  if (text != nullptr) g_room.texts.push_back(text);
  // The first long text, as it stands on the screen.
  if (text != nullptr && std::string(text).rfind("Inverse Gaussian(", 0) == 0) {
    ProgramWindowTest::DrawnWindowShot(*window, "progress_dialog_long_text", 4, window->GetTitle());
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

using TextRoomScenario = GuardScenario;

TEST_F(TextRoomScenario, EveryTextOfTheProgressDialogHasItsRoom) {
  const std::string data = folder + "/hourly flow through the northern gauging station, every reading of 2026.txt";
  WriteLargeValues(data, 3000);
  LongStepDialogs atOnce{LongStepDialogs::kAtOnce};
  g_room = RoomSeen{};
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

}  // namespace
