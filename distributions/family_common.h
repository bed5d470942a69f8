// Small pieces the family classes share: constants, the logarithms of the
// ends of the doubles, the optional output and the whole-number test.
#pragma once

#include <cfloat>
#include <cmath>

#include "shared/checkedmath.h"

namespace brcdist {

inline constexpr double kPi = 3.141592653589793;
// The Euler-Mascheroni constant.
inline constexpr double kEulerGamma = 0.5772156649015329;

// ln of the smallest normal double and of the largest double.
inline double LnMin() {
  static const double value = mx::log(DBL_MIN);
  return value;
}
inline double LnMax() {
  static const double value = mx::log(DBL_MAX);
  return value;
}

// Writes value to *target when target is not null (an output the caller
// may leave out).
inline void Put(double* target, double value) {
  if (target != nullptr) *target = value;
}

// x is a finite whole number.
inline bool IsWhole(double x) { return std::isfinite(x) && x == std::floor(x); }

}  // namespace brcdist
