// How often a progress dialog shows a status text and handles the waiting
// events. A calculation may report a text every few microseconds (one a lag
// of the autocorrelation); showing each one and turning the event loop for
// each costs far more than the calculation itself. The dialog keeps the
// latest text and takes its turn (shows that text, handles the events) at
// the first report and then at the first report that comes a wait after
// its last turn ended. The wait is 40 times the time the last turn took
// (so turns take about 2.5% of the time), but at least kShortestWait (at most
// about 20 turns a second) and at most kLongestWait (a Cancel click is
// handled within a tenth of a second, when the calculation reports often
// enough). Every report is still counted and timed.
#pragma once

#include <chrono>
#include <functional>
#include <string>

class StatusThrottle {
 public:
  using Clock = std::chrono::steady_clock;
  using Now = std::function<Clock::time_point()>;
  static constexpr std::chrono::milliseconds kShortestWait{50};
  static constexpr std::chrono::milliseconds kLongestWait{80};
  static constexpr int kWaitPerTurnTime = 40;

  // `now` reads the clock.
  explicit StatusThrottle(Now now = &Clock::now);

  // One report of the calculation, from its arrival to the end of its
  // handling: `text` (null: none) replaces the text waiting, and the report
  // is the dialog's turn or not.
  class Report {
   public:
    Report(StatusThrottle& throttle, const char* text);
    ~Report();
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;
    bool Turn() const { return m_turn; }

   private:
    StatusThrottle& m_throttle;
    Clock::time_point m_arrived;
    bool m_turn;
  };

  // The text waiting to be shown (null: none waits); it is no longer
  // waiting. Valid until the next report.
  const char* TakeText();

  // The reports and turns so far, and the time from the arrival of each
  // report to the end of its handling, added up.
  long Reports() const { return m_reports; }
  long Turns() const { return m_turns; }
  Clock::duration Busy() const { return m_busy; }

 private:
  Now m_now;
  std::string m_text;
  bool m_waiting = false;
  bool m_turned = false;  // a turn has ended
  bool m_inTurn = false;
  Clock::time_point m_lastTurnEnd{};
  Clock::duration m_wait = kShortestWait;
  long m_reports = 0;
  long m_turns = 0;
  Clock::duration m_busy{};
};
