// The moments of the unit log-logistic law of shape p: the gamma products
// G(k) and the central moments as far as they exist, which are the moment
// fit's answer and the likelihood fit's start.
#pragma once

#include <cfloat>

#include "numerics/brcmath.h"
#include "shared/checkedmath.h"

namespace loglogistic_moments {

inline double LogLargest() { return mx::log(DBL_MAX); }

// The gamma product G(k) for the shape p (p > k).
inline double G(double k, double p) { return mx::exp(gammaln(1.0 + k / p) + gammaln(1.0 - k / p)); }

// The central moments of the unit log-logistic of shape p, as far as they
// exist.
struct Central {
  double g1;
  double m2;
  double m3;
  double m4;
};

inline Central CentralMoments(double p) {
  Central c = {0.0, 0.0, 0.0, 0.0};
  if (!(p > 1.0)) return c;
  const double g1 = G(1.0, p);
  c.g1 = g1;
  if (!(p > 2.0)) return c;
  const double g2 = G(2.0, p);
  c.m2 = g2 - g1 * g1;
  if (!(p > 3.0)) return c;
  const double g3 = G(3.0, p);
  c.m3 = g3 - 3.0 * g1 * g2 + 2.0 * g1 * g1 * g1;
  if (!(p > 4.0)) return c;
  const double g4 = G(4.0, p);
  c.m4 = g4 - 4.0 * g3 * g1 + 6.0 * g2 * g1 * g1 - 3.0 * g1 * g1 * g1 * g1;
  return c;
}

}  // namespace loglogistic_moments
