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

// The estimators' moment equations in the trial shape q: the skewness
// equation skewness^2 M2^3 - M3^2 (-DBL_MAX for q <= 3) and the variance
// equation with the bound fixed at `minimum`,
// (mean - minimum)^2 M2 - G1^2 variance (-DBL_MAX for q <= 2); M2, M3 are
// the central moments of the unit log-logistic.
inline double SkewnessEquation(double skewness, double q) {
  if (!(q > 3.0)) return -DBL_MAX;
  const Central c = CentralMoments(q);
  return skewness * skewness * c.m2 * c.m2 * c.m2 - c.m3 * c.m3;
}
inline double VarianceEquation(double mean, double variance, double minimum, double q) {
  if (!(q > 2.0)) return -DBL_MAX;
  const Central c = CentralMoments(q);
  const double d = mean - minimum;
  return d * d * c.m2 - c.g1 * c.g1 * variance;
}

// The bracketed root searches of the estimators on SkewnessEquation and
// VarianceEquation: *q the shape; false when Brent's method finds no root.
bool SkewnessShape(double skewness, double* q);
bool VarianceShape(double mean, double variance, double minimum, double* q);

}  // namespace loglogistic_moments
