// The pieces the models of the families with a lower end, a shape and a
// scale share (fit_models.h).
#pragma once

#include <cfloat>

#include "shared/checkedmath.h"

namespace fitframe {

// Whether a lower end m, a shape and a scale make a member of the family:
// all finite, the shape and the scale positive (an infinite one would take
// the logarithms below out of the doubles).
inline bool Member(double m, double shape, double scale) {
  return m >= -DBL_MAX && shape > 0.0 && shape <= DBL_MAX && scale > 0.0 && scale <= DBL_MAX;
}

// ln(a / b) for positive a and b, its digits kept near 1 (log1p of
// (a - b) / b, a - b exact there) and where the quotient leaves the normal
// doubles (a gap of 1e-300 under a scale of 1e10: the difference of the two
// logarithms).
inline double LogQuotient(double a, double b) {
  const double z = a / b;
  if (z > 0.5 && z < 2.0) return mx::log1p((a - b) / b);
  if (z >= DBL_MIN && z <= DBL_MAX) return mx::log(z);
  return mx::log(a) - mx::log(b);
}

// ln((x - m) / b) for a value x above the lower end m and a scale b. Near
// 1 it is log1p(((x - m) - b) / b) with x - m - b exact but for its last
// rounding: the rounding error of x - m (Knuth's two-sum) added after the
// exact subtraction of b. A member next to a limit law has its end and
// its scale some 1 / t spreads of the values away (t down to 1e-8): the
// rounding of x - m alone would shift its standardised value shape * L by
// eps / t, some 1e-8, where this keeps all its digits.
inline double LogScaledGap(double x, double m, double b) {
  const double d = x - m;
  const double z = d / b;
  if (!(z > 0.5 && z < 2.0)) return LogQuotient(d, b);
  const double moved = d - x;  // -m as rounded into d
  const double error = (x - (d - moved)) + (-m - moved);
  return mx::log1p(((d - b) + error) / b);
}

// The member (lower end, shape, scale) whose shape times ln((x - m) /
// scale) is (x - q[0]) / q[1] up to a term of order 1 / shape: shape
// 100 / t, scale q[1] times the shape, lower end q[0] less the scale.
// Along it a law of z^shape tends to the law of e^((x - q[0]) / q[1]) with
// location q[0] and scale q[1] (the log-logistic law to the logistic, the
// Weibull law to the smallest extreme value). The member's log-likelihood
// lies some n / shape from the law's: at t = 1e-8 (shape 1e10) n 1e-10,
// below the certification's 1e-9 n, where shape 1 / t would leave n 1e-8.
// Nearer the doubles no longer hold the member: its end, 1e10 spreads
// below the values, is rounded by 2e-6 spreads, which costs the likelihood
// some n 1e-12 near the law's maximum (n 1e-8 at shape 1e12).
inline bool EndRunningAway(const double* q, double t, double* p) {
  if (!(t > 0.0) || !(q[1] > 0.0)) return false;
  p[1] = 100.0 / t;
  p[2] = q[1] * p[1];
  p[0] = q[0] - p[2];
  return true;
}

}  // namespace fitframe
