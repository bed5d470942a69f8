// The progress dialogs' pace, on a clock the test moves: the first report
// is a turn, later ones wait after the last turn ended (40 times what that
// turn took, within 50 to 80 ms), the latest text waits for the next turn
// or for the end, and a long stream of reports gets at most 20 turns a
// second, none more than a tenth of a second after the one before (a Cancel
// click waits no longer), and under 5% of the time where a turn is quick.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "app/document/statusthrottle.h"

namespace {

using std::chrono::microseconds;
using std::chrono::milliseconds;
using Clock = StatusThrottle::Clock;

Clock::time_point AtMs(double ms) {
  return Clock::time_point{} +
         std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double, std::milli>(ms));
}

class StatusThrottleTest : public ::testing::Test {
 protected:
  Clock::time_point now{};
  StatusThrottle throttle{[this] { return now; }};

  // A report at `ms` that handles events for `turnMs` when it is a turn:
  // what it showed ("-": no turn; "": a turn without a text to show).
  std::string ReportAt(double ms, const char* text, double turnMs = 0.0) {
    now = AtMs(ms);
    const StatusThrottle::Report report(throttle, text);
    if (!report.Turn()) return "-";
    const char* shown = throttle.TakeText();
    now = AtMs(ms + turnMs);
    return shown != nullptr ? shown : "";
  }
};

TEST_F(StatusThrottleTest, TurnsComeAWaitAfterTheLastTurnEndedWithTheLatestText) {
  struct Case {
    double ms;
    const char* text;
    double turnMs;
    const char* shown;
  };
  const Case cases[] = {
      {0, "a", 0, "a"},  // the first report: shown at once
      {10, "b", 0, "-"},  // too soon: waits
      {20, "c", 0, "-"},  // replaces the text waiting
      {49.9, nullptr, 0, "-"},
      {50, nullptr, 0, "c"},  // the turn, with the latest text
      {60, "d", 0, "-"},
      {100, "e", 1.5, "e"},  // a turn of 1.5 ms: the next one 60 ms after it ended
      {150, "f", 0, "-"},
      {161.4, nullptr, 0, "-"},
      {161.5, nullptr, 0, "f"},
      {200, "g", 0, "-"},
      {225, nullptr, 30, "g"},  // a turn of 30 ms: the next one 80 ms after it
      {330, nullptr, 0, "-"},
      {335, nullptr, 0, ""},  // a turn with nothing new to show
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReportAt(c.ms, c.text, c.turnMs), c.shown) << "report at " << c.ms << " ms";
  }
  EXPECT_EQ(throttle.Reports(), 14);
  EXPECT_EQ(throttle.Turns(), 6);
  EXPECT_EQ(throttle.Busy(), microseconds(31500));

  // The end: nothing waits; a text held back is there once.
  EXPECT_EQ(throttle.TakeText(), nullptr);
  EXPECT_EQ(ReportAt(340, "h"), "-");
  EXPECT_EQ(ReportAt(341, nullptr), "-");
  const char* last = throttle.TakeText();
  ASSERT_NE(last, nullptr);
  EXPECT_STREQ(last, "h");
  EXPECT_EQ(throttle.TakeText(), nullptr);
}

TEST_F(StatusThrottleTest, AReportWhileATurnHandlesEventsWaitsForTheNextTurn) {
  now = AtMs(0);
  {
    const StatusThrottle::Report report(throttle, "outer");
    ASSERT_TRUE(report.Turn());
    EXPECT_STREQ(throttle.TakeText(), "outer");
    // An event handled in the turn reports again.
    now = AtMs(1);
    const StatusThrottle::Report inner(throttle, "inner");
    EXPECT_FALSE(inner.Turn());
  }
  EXPECT_EQ(ReportAt(50, nullptr), "-");
  EXPECT_EQ(ReportAt(75, nullptr), "inner");
}

TEST_F(StatusThrottleTest, AStreamOfReportsGetsAtMostTwentyTurnsASecondAndNoLongGap) {
  // 200,000 reports 25 microseconds apart (the autocorrelation's lags on a
  // million values), on displays whose turns take 1, 2.5 and 10 ms.
  constexpr int kReports = 200000;
  const microseconds gap(25);
  for (const microseconds turnCost : {microseconds(1000), microseconds(2500), microseconds(10000)}) {
    SCOPED_TRACE(std::to_string(turnCost.count()) + " us a turn");
    Clock::time_point t{};
    Clock::time_point lastTurn{};
    Clock::duration longestGap{};
    int turns = 0;
    std::string lastShown;
    StatusThrottle paced([&t] { return t; });
    for (int i = 0; i < kReports; ++i) {
      const std::string text = "Rho[" + std::to_string(i) + "]";
      {
        const StatusThrottle::Report report(paced, text.c_str());
        if (report.Turn()) {
          if (turns++ > 0) longestGap = std::max(longestGap, t - lastTurn);
          lastTurn = t;
          lastShown = paced.TakeText();
          t += turnCost;
        }
      }
      t += gap;
    }
    const double seconds = std::chrono::duration<double>(t.time_since_epoch()).count();
    const double share = std::chrono::duration<double>(paced.Busy()).count() / seconds;
    EXPECT_LE(turns, static_cast<int>(seconds * 20.0) + 1);
    EXPECT_GT(turns, static_cast<int>(seconds * 10.0));
    EXPECT_LE(longestGap, milliseconds(100));
    EXPECT_EQ(paced.Turns(), turns);
    EXPECT_EQ(paced.Reports(), kReports);
    // Quick turns take under 5% of the time; slow ones as little as a
    // turn each tenth of a second allows.
    EXPECT_LT(share, turnCost <= microseconds(2500) ? 0.05 : 0.12);
    // The last text reported is shown: at the last turn or at the end.
    const char* waiting = paced.TakeText();
    EXPECT_EQ(waiting != nullptr ? std::string(waiting) : lastShown,
              "Rho[" + std::to_string(kReports - 1) + "]");
  }
}

}  // namespace
