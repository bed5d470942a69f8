// One calculation at a time: while a calculation runs (its progress dialog
// pumps events), requested opens wait. A calculation marks its time with a
// CalculationRunning object.
#pragma once

class CalculationRunning {
 public:
  CalculationRunning() { ++s_count; }
  ~CalculationRunning() { --s_count; }
  CalculationRunning(const CalculationRunning&) = delete;
  CalculationRunning& operator=(const CalculationRunning&) = delete;

  static bool Now() { return s_count > 0; }

 private:
  static inline int s_count = 0;
};
