// The terms of the beta distribution's likelihood near the normal law, in
// which both shapes are large: the law's parameters from those terms and
// the log-likelihood with its derivatives in them.
#pragma once

#include "distributions/continuous/gamma_ridge.h"
#include "distributions/continuous/likelihood_ascent.h"
#include "distributions/continuous/likelihood_newton.h"

namespace beta_fit {

// Where both shapes are large the Beta law is close to a normal one, and in
// (min, max, p, q) its likelihood is a long curved ridge. The ascent there
// runs in phi = ((mean - m0) / s0, ln(s / s0), g, lambda), with P = p + q,
// r = p / P = 1 / (1 + e^-lambda), g = sqrt(1/p + 1/q) (g^2 P r (1 - r) =
// 1) and s = (max - min) sqrt(r (1 - r) / P) (the standard deviation, but
// for a factor sqrt((P + 1) / P)):
//   min = mean - s / (g (1 - r)),  max = mean + s / (g r),
//   p = 1 / (g^2 (1 - r)),  q = 1 / (g^2 r).
// The law's skewness is about 2 g (1 - 2 r). A negative g is the mirrored
// law of (-g, -lambda) (the same likelihood).
struct NearNormalTerms {
  double m0 = 0.0;  // the mean at phi = 0
  double s0 = 1.0;  // s there
};

// The largest shapes of the ascent near the normal law, and its least g
// (below it the law next to the normal one is held while the others
// ascend).
constexpr double kLargestNearNormalShape = likelihood::kLargestRidgeShape;
constexpr double kLeastSpread = 1e-4;  // 1 / sqrt(kLargestNearNormalShape)
static_assert(kLargestNearNormalShape == 1e8);

// Above this g the likelihood near the normal law is taken from the sums
// over the distances to the ends (BetaSumsAt).
constexpr double kDirectSpread = 0.05;

// The parameters (min, max, p, q) of the law at phi; false where they are
// not finite.
bool NearNormalParameters(const NearNormalTerms& t, const double* phi, double* v);

// The log-likelihood at phi over the n values x with its derivatives in
// phi, from one pass: above kDirectSpread those in (min, max, p, q)
// (BetaSumsAt) carried over by the derivatives of NearNormalParameters;
// below, where those sums lose their digits, with z = (x - mean) / s each
// value adds
//   E(1 - r) + E(-r) - ln(2 pi) / 2 - ln s + delta(P) - delta(p) - delta(q),
//   E(c) = |c| z^2 H(g c z) - ln(1 + g c z),
// which tends to -z^2 / 2 as g goes to 0: no term of the size of the shapes
// (those of p ln(x - min) and of ln B(p, q) cancel in it). False where a
// value lies on or beyond an end.
bool NearNormalLocal(const double* x, int n, const NearNormalTerms& t, const double* phi,
                     likelihood::Local& at);

}  // namespace beta_fit
