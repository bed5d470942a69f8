// The lower end of a law found again as a distance below the data minimum:
// the numerical library's root search stops within a part of the root's own
// size, which near a large data minimum is far more than the accuracy asked
// of the end's distance from the data.
#pragma once

#include <cmath>

#include "numerics/roots.h"

namespace lower_end {

// The closeness the root search asks for a root at distance u below the
// data minimum: the accuracy relative to the smaller of u and the scale.
inline double DistanceTolerance(double u, double accuracy, double scale) {
  return accuracy * std::fmin(u, scale);
}

// Whether the root search's own closeness (a part of the root's size, added
// to the closeness asked) met the closeness asked of the distance u: not so
// for a location near a large data minimum.
inline bool CloseEnough(double root, double u, double accuracy, double scale) {
  return 6e-8 * std::fabs(root) <= 0.5 * DistanceTolerance(u, accuracy, scale);
}

// The root taken again as a distance u below the data minimum, where the
// search's closeness is relative to u itself: the equation h(u) is positive
// on the minimum's side of its root and negative beyond it; the bracket
// grows from `u` by factors of 2. Answers u where no bracket is found.
template <class Equation>
double RootDistance(double u, double accuracy, double scale, Equation&& h) {
  double lo = u, hi = u;
  const double hu = h(u);
  if (!std::isfinite(hu) || hu == 0.0) return u;
  for (int i = 0; i < 60; ++i) {
    if (hu > 0.0) {
      lo = hi;
      hi *= 2.0;
      if (h(hi) < 0.0) break;
    } else {
      hi = lo;
      lo *= 0.5;
      if (h(lo) > 0.0) break;
    }
    if (i == 59) return u;
  }
  double root = u;
  const double tol = DistanceTolerance(lo, accuracy, scale);
  if (BrentRoot([&](double v) { return h(v); }, lo, hi, &root, tol) < 0) return u;
  return root;
}

}  // namespace lower_end
