// When a long step (reading a data file, describing or sorting many values)
// shows its progress dialog in a window test: at its first report, or
// never. The program shows it after about half a second, which a test
// cannot count on: a busy machine takes longer for the same step. Restores
// the delay it found.
#pragma once

#include <chrono>

#include "app/document/ui/longstep.h"

class LongStepDialogs {
 public:
  static constexpr std::chrono::milliseconds kAtOnce{0};
  static constexpr std::chrono::milliseconds kNever = std::chrono::hours(24 * 365);

  explicit LongStepDialogs(std::chrono::milliseconds delay) : m_before(LongStep::Delay()) { LongStep::SetDelay(delay); }
  ~LongStepDialogs() { LongStep::SetDelay(m_before); }
  LongStepDialogs(const LongStepDialogs&) = delete;
  LongStepDialogs& operator=(const LongStepDialogs&) = delete;

 private:
  std::chrono::milliseconds m_before;
};
