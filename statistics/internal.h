// Helpers shared by the statistics document's sources.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

#include "errorlog/brclog.h"
#include "shared/calcexcept.h"
#include "shared/calculate.h"
#include "statistics/tallydoc.h"

namespace tallydoc_internal {

// Largest number of histogram cells or integer classes any rule may ask for,
// and largest span of integer values Repopulate builds its poles for: the
// tables are sized by data values, so a wild value must not allocate
// gigabytes.
constexpr int kMaxCells = 1000000;
constexpr int kMaxClasses = 1000000;
constexpr int kMaxPoleValues = 1000000;

// Runs `work` under the floating-point guard with the library's catching
// protocol. True when it completed; false after a caught fault (logged,
// floating-point unit reset). No exception leaves.
template <class Work>
bool Guarded(Work&& work) {
  try {
    return RunCalculation(g_hTallydocModule, work) == CalcOutcome::Ok;
  } catch (...) {
    char text[256];
    GetFloatErrorText(g_hTallydocModule, 0, text, sizeof text);
    ErrorLog(text);
    ResetFloatingPoint();
    return false;
  }
}

// Ends a guarded calculation whose result `x` of `what` is not a finite
// number, as the checked math functions do: an overflow (a domain error for
// NaN).
[[noreturn]] inline void Overflowed(const char* what, double x) {
  throw MathException(MathErrorRecord{x != x ? MATH_DOMAIN : MATH_OVERFLOW, what, x, 0.0, x});
}

// The point halfway between a and b, also where a + b overflows.
inline double Midpoint(double a, double b) {
  const double m = (a + b) / 2.0;
  return std::isfinite(m) ? m : a / 2.0 + b / 2.0;
}

// Marks `from` and every later entry of `list` not estimated with the
// distributions' math-error message (36): the fits a failed step leaves
// undone.
void MarkNotEstimated(DistributionList* list, Distribution* from);

// A count from a real-valued rule: 1 for NaN or anything below 1, capped at
// `cap`, otherwise the value truncated toward zero.
inline int CountFromReal(double x, int cap) {
  if (!(x >= 1.0)) return 1;
  if (x >= static_cast<double>(cap)) return cap;
  return static_cast<int>(x);
}

// The cell of a scaled position t = (x - min) / w for `cells` cells: the
// floor of t clamped to 0 .. cells - 1 (NaN goes to cell 0).
inline int CellOf(double t, int cells) {
  if (!(t >= 0.0)) return 0;
  if (t >= static_cast<double>(cells)) return cells - 1;
  const int c = static_cast<int>(t);
  return c < cells ? c : cells - 1;
}

// The reproducible shuffle of the random-order operation and of the group
// minima: a 15-bit generator seeded with 1; for k = 1 .. n - 1 element k is
// exchanged with element r mod k, r one draw (for k above 32767 the draw is
// widened by shifting it left by 15 bits and filling the new bits with ones
// until its range reaches k).
void ReproducibleShuffle(double* values, int n);

// Sums of products d[i] d[i + k] over i = 0 .. n - k - 1 for k = 1 .. lags
// (result[k - 1]); exact sums for short series, a fast transform otherwise.
std::vector<double> LagProductSums(const std::vector<double>& d, int lags);

}  // namespace tallydoc_internal
