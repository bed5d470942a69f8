/*
 * Rations a dialog's turns through the lifetime of each Report: its constructor stamps the arrival
 * and decides the turn, its destructor times the handling and sets the next wait.
 */
#include "app/document/statusthrottle.h"

#include <algorithm>
#include <utility>

StatusThrottle::StatusThrottle(Now now) : m_now(std::move(now)) {}

StatusThrottle::Report::Report(StatusThrottle& throttle, const char* text)
    : m_throttle(throttle), m_arrived(throttle.m_now()) {
  StatusThrottle& t = m_throttle;
  ++t.m_reports;
  if (text != nullptr) {
    t.m_text.assign(text);
    t.m_waiting = true;
  }
  // A report made while a turn handles events waits for a later turn.
  m_turn = !t.m_inTurn && (!t.m_turned || m_arrived - t.m_lastTurnEnd >= t.m_wait);
  if (m_turn) t.m_inTurn = true;
}

StatusThrottle::Report::~Report() {
  StatusThrottle& t = m_throttle;
  const Clock::time_point end = t.m_now();
  t.m_busy += end - m_arrived;
  if (m_turn) {
    t.m_inTurn = false;
    t.m_turned = true;
    t.m_lastTurnEnd = end;
    // A turn of 1.5 ms gives a wait of 60 ms; 1 ms gives 40, raised to 50; 3 ms gives 120, cut to
    // 80.
    t.m_wait = std::clamp<Clock::duration>((end - m_arrived) * kWaitPerTurnTime, kShortestWait, kLongestWait);
    ++t.m_turns;
  }
}

const char* StatusThrottle::TakeText() {
  if (!m_waiting) return nullptr;
  m_waiting = false;
  return m_text.c_str();
}
