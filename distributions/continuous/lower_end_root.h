// The lower end of a law as the root of its likelihood equation, searched
// as a distance below the data minimum: the numerical library's root search
// stops within a part of the root's own size, which near a large data
// minimum is far more than the accuracy asked of the end's distance from the
// data, and within a closeness asked in units of the data's scale, which is
// far more where the end lies close to the minimum.
#pragma once

#include <cmath>

#include "numerics/roots.h"

namespace lower_end {

// The root t of the equation f(t) of a lower end, bracketed by lo < hi <=
// x1 (the data minimum), found as the distance u = x1 - t with the closeness
// `accuracy` relative to the smaller of the scale and the bracket's nearest
// distance hi's (the root's own distance is no smaller). f(x1 - u) is
// evaluated at the bracket's ends exactly (x1 - (x1 - t) is t). Answers
// BrentRoot's result, with the root in *root where it is not negative.
template <class Equation>
int RootBelowMinimum(Equation&& f, double x1, double lo, double hi, double accuracy, double scale,
                     double* root) {
  const double nearest = x1 - hi;
  const double tol = accuracy * std::fmin(nearest, scale);
  double u = 0.0;
  const int result = BrentRoot([&](double v) { return f(x1 - v); }, nearest, x1 - lo, &u, tol);
  if (result >= 0) *root = x1 - u;
  return result;
}

}  // namespace lower_end
