// A user waits for the long calculations on a million values: a data file
// opened with File/Open, Fit/Rankwise to its ranking, then
// Statistics/Independence/Autocorrelation to its graph. Each progress dialog
// shows the calculation's status texts, the last one reported among them.
// The time each command took, and the share of it each dialog spent on its
// status texts and the events it handled, are printed: measured here, never
// a condition of the test. ORVANTA_LONG_DATA names another data file to time
// the same steps on (a sample of the grid bench, written with its
// GRID_SAMPLE_FILE).
#include <gtest/gtest.h>

#include <wx/dialog.h>
#include <wx/testing.h>
#include <wx/weakref.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/document/ui/calcguard.h"
#include "app/document/ui/progressdialog.h"
#include "app/document/ui/projectdocument.h"
#include "app/graphwindows/ui/graphview.h"
#include "app/kit/ui/commandids.h"
#include "app/results/ui/textview.h"
#include "app/shell/ui/doctemplates.h"
#include "app/shell/ui/mainframe.h"
#include "app/shell/ui/orvantaapp.h"
#include "graphs/brcgraph.h"
#include "statistics/tallydoc.h"
#include "tests/results/gui/rankwise_answer.h"
#include "tests/scenarios/guard_steps.h"

namespace {

using Clock = std::chrono::steady_clock;

// The sanitizer build runs the same steps on a tenth of the values.
#ifdef ORVANTA_SANITIZE
constexpr int kLongValues = 100000;
#else
constexpr int kLongValues = 1000000;
#endif

// One progress dialog as its listener saw it.
struct DialogSeen {
  std::string caption;
  Clock::time_point shown, last;
  long reports = 0;
  long turns = 0;
  Clock::duration busy{};
  Clock::duration drawn{};  // the dialog's drawing when shown, before the calculation
  int texts = 0;
  std::string lastText;
};
std::vector<DialogSeen> g_dialogs;

void SeeDialog(ProgressDialog& dialog, const char* text) {
  const StatusThrottle& throttle = dialog.Throttle();
  if (throttle.Reports() == 0) {
    // Just shown.
    DialogSeen seen;
    seen.caption = dialog.GetWindow() != nullptr ? dialog.GetWindow()->GetTitle().utf8_string() : "";
    seen.shown = Clock::now();
    seen.drawn = dialog.Drawn();
    g_dialogs.push_back(seen);
  }
  if (g_dialogs.empty()) return;
  DialogSeen& seen = g_dialogs.back();
  seen.last = Clock::now();
  seen.reports = throttle.Reports();
  seen.turns = throttle.Turns();
  seen.busy = throttle.Busy();
  if (text != nullptr) {
    ++seen.texts;
    seen.lastText = text;
  }
}

void PrintDialogs(std::size_t from) {
  for (std::size_t k = from; k < g_dialogs.size(); ++k) {
    const DialogSeen& d = g_dialogs[k];
    const double life = std::chrono::duration<double>(d.last - d.shown).count();
    const double busy = std::chrono::duration<double>(d.busy).count();
    const double drawn = std::chrono::duration<double>(d.drawn).count();
    std::printf("  \"%s\": drawn in %.3f s, then %.2f s, %ld status reports, %ld shown (%.1f a second), %.3f s on them (%.2f%%; %.2f%% with the drawing)\n",
                d.caption.c_str(), drawn, life, d.reports, d.turns, life > 0 ? d.turns / life : 0.0, busy,
                life > 0 ? 100.0 * busy / life : 0.0,
                life + drawn > 0 ? 100.0 * (busy + drawn) / (life + drawn) : 0.0);
  }
}

class LongCalculationScenario : public GuardScenario {
 protected:
  void SetUp() override {
    GuardScenario::SetUp();
    g_dialogs.clear();
    ProgressDialog::SetListener(SeeDialog);
  }
  void TearDown() override {
    ProgressDialog::SetListener(nullptr);
    GuardScenario::TearDown();
  }

  // Every calculation over, the main window enabled again and the events
  // its end left handled.
  bool Settled() {
    const bool settled =
        PumpUntil([&] { return !CalculationGuard::Active() && app->GetMainFrame()->IsEnabled(); });
    PumpPosted();
    return settled;
  }
};

TEST_F(LongCalculationScenario, RankwiseAndTheAutocorrelationOnAMillionValues) {
  const char* other = std::getenv("ORVANTA_LONG_DATA");
  const std::string data = other != nullptr ? std::string(other) : folder + "/values.txt";
  if (other == nullptr) {
    ASSERT_EQ(WriteGammaLikeValues(data, kLongValues).size(), static_cast<std::size_t>(kLongValues));
  }
  wxWeakRef<CProjectDocument> doc = Open(data);
  ASSERT_TRUE(doc);
  EXPECT_TRUE(TakeBoxes().empty());
  const int values = doc->GetTallyDoc()->Size();
  if (other == nullptr) {
    ASSERT_EQ(values, kLongValues);
  }
  ASSERT_TRUE(PumpUntil([&] { return app->GetDocManager()->GetCurrentDocument() == doc.get(); }));
  tallyDoc& t = *doc->GetTallyDoc();

  // Fit/Rankwise, continuous with a lower bound, to its ranking: the
  // likelihood fits and the tests, each in its progress dialog.
  auto start = Clock::now();
  wxTEST_DIALOG(Command(WxIdOfCommand(kCmdRankwise)), RankwiseContinuousWithLowerBound());
  ASSERT_TRUE(PumpUntil([&] { return doc->GetWindow(WindowKind::kRankwise) != nullptr; }));
  ASSERT_TRUE(Settled());
  std::printf("Rankwise on %d values: %.2f s\n", values, SecondsSince(start));
  PrintDialogs(0);
  EXPECT_TRUE(TakeBoxes().empty());
  EXPECT_TRUE(t.IsState(kStateMle));
  EXPECT_TRUE(t.IsState(kStateRankwise));
  // What a person saw: the two dialogs' captions, the fits' last text
  // (the fits name the distribution they fit; the tests report no text).
  // How often each dialog turned depends on the machine's speed alone.
  std::vector<std::string> captions;
  for (const DialogSeen& seen : g_dialogs) captions.push_back(seen.caption);
  ASSERT_EQ(captions, (std::vector<std::string>{"Maximum Likelihood Estimates", "Goodness of Fit Calculations"}));
  EXPECT_GT(g_dialogs[0].texts, 0);
  EXPECT_FALSE(g_dialogs[0].lastText.empty());
  EXPECT_EQ(g_dialogs[1].texts, 0);
  EXPECT_NE(dynamic_cast<CTextView*>(doc->GetWindow(WindowKind::kRankwise)), nullptr);
  EXPECT_GT(ShootMainWindow("long-rankwise"), 8u);

  // Statistics/Independence/Autocorrelation to its graph drawn: a status
  // text a lag, the last lag's shown before the dialog goes.
  const int lags = values / 5;
  start = Clock::now();
  Command(WxIdOfCommand(kCmdAutocorrelation));
  ASSERT_TRUE(PumpUntil([&] { return doc->GetWindow(WindowKind::kCorrelation) != nullptr; }));
  ASSERT_TRUE(Settled());
  auto* graph = dynamic_cast<CGraphView*>(doc->GetWindow(WindowKind::kCorrelation));
  ASSERT_NE(graph, nullptr);
  std::printf("Autocorrelation window on %d values: %.2f s\n", values, SecondsSince(start));
  PrintDialogs(2);
  EXPECT_TRUE(TakeBoxes().empty());
  EXPECT_TRUE(t.IsState(kStateCorrelation));
  ASSERT_NE(graph->GetSeries(), nullptr);
  EXPECT_EQ(graph->GetSeries()->count, lags);
  ASSERT_EQ(g_dialogs.size(), 3u);
  EXPECT_EQ(g_dialogs[2].caption, "Autocorrelation Calculation");
  EXPECT_EQ(g_dialogs[2].reports, lags);
  EXPECT_GT(g_dialogs[2].texts, 0);
  EXPECT_EQ(g_dialogs[2].lastText, "Rho[" + std::to_string(lags - 1) + "]");
  // The picture waits for the graph to be drawn.
  EXPECT_GT(ShootMainWindow("long-autocorrelation"), 8u);
  std::printf("  with its graph drawn and a picture of the screen taken: %.2f s\n", SecondsSince(start));
}

}  // namespace
