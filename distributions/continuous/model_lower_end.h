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

// ln(d / b) for positive d and b: a gap d = x - m above the lower end in
// units of a scale b, or a shape over a scale. Near 1 it is
// log1p((d - b) / b), d - b exact there: a member next to a limit law (its
// end far below the values, its scale as far as the end) keeps the digits
// of the values' spread, where ln of the quotient would keep only those of
// the quotient's rounding. Where the quotient leaves the normal doubles (a
// gap of 1e-300 under a scale of 1e10) it is the difference of the two
// logarithms.
inline double LogQuotient(double d, double b) {
  const double z = d / b;
  if (z > 0.5 && z < 2.0) return mx::log1p((d - b) / b);
  if (z >= DBL_MIN && z <= DBL_MAX) return mx::log(z);
  return mx::log(d) - mx::log(b);
}

// The member (lower end, shape, scale) whose shape times ln((x - m) /
// scale) is (x - q[0]) / q[1] up to a term of order t: shape 1 / t, scale
// q[1] / t, lower end q[0] - q[1] / t. Along it a law of z^shape tends to
// the law of e^((x - q[0]) / q[1]) with location q[0] and scale q[1] (the
// log-logistic law to the logistic, the Weibull law to the smallest
// extreme value).
inline bool EndRunningAway(const double* q, double t, double* p) {
  if (!(t > 0.0) || !(q[1] > 0.0)) return false;
  p[1] = 1.0 / t;
  p[2] = q[1] / t;
  p[0] = q[0] - p[2];
  return true;
}

}  // namespace fitframe
