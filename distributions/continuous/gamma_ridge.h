// The ridge of the beta and Pearson 6 likelihoods towards the gamma law.
// Where the data look like a gamma sample, both families' likelihoods rise
// along a ridge on which the second shape q runs to infinity (with the
// beta's upper end or the Pearson 6 scale b growing with it) and the law
// tends to the gamma law of shape p and scale s = b / q (beta: (maximum -
// minimum) / q). Newton steps in coordinates that stay finite down to that
// limit, kappa = 1 / q among them, follow it in a few passes: the limit
// walk (limit_walk.h) on the ridge in those coordinates.
#pragma once

#include "distributions/continuous/likelihood_ascent.h"
#include "distributions/continuous/likelihood_newton.h"
#include "distributions/continuous/location_profile.h"
#include "platform/api.h"
#include "shared/package.h"

namespace likelihood {

// Which family's far tail: the Pearson 6 (1 + kappa u)^-(1/kappa + p) or
// the beta (1 - kappa u)^(1/kappa - 1).
enum class RidgeTail { kPearson6, kBeta };

// A second shape above this where an ascent stops: it was following the
// ridge.
inline constexpr double kRidgeShape = 100.0;

// The largest second shape of the ridge ascent: the densities of larger
// ones lose more digits in their log-gamma functions than a fit gains
// there.
inline constexpr double kLargestRidgeShape = 1e8;
inline constexpr double kLeastRidgeKappa = 1.0 / kLargestRidgeShape;

// ln B(p, q) without the digits that ln Gamma loses at a large shape: where
// one shape lies past a thousand times the other, ln Gamma of the smaller
// less the ridge's series for ln Gamma(q + p) - ln Gamma(q) - p ln q and
// p ln q (p the smaller, q the larger); betaln otherwise. At q = 1e8 betaln
// loses about 2e-7 (ln Gamma(q) is about 2e9), which a sum over 10^7 values
// multiplies into whole units of log-likelihood.
ORV_EXPORT double LogBetaOfShapes(double p, double q);

// The log-likelihood with its derivatives in the coordinates theta =
// (ln(x(1) - c), ln s, ln p, ln(kappa - kLeastRidgeKappa)) (`freeBound`,
// every value counted) or (ln s, ln p, ln(kappa - kLeastRidgeKappa)) with c
// held at heldMinimum (the values at or below it left out). Per value, with
// u = (x - c) / s and y = kappa u: (p - 1) ln u + the tail's ln term - ln s -
// ln Gamma(p) + ln Gamma(q + p) - ln Gamma(q) - p ln q, every term finite
// down to kappa = 0. False where theta has no likelihood (a beta value at
// or above the upper end c + s / kappa among them).
ORV_EXPORT bool GammaRidge(const DoublePackage& data, int n, double x1, double heldMinimum,
                           bool freeBound, RidgeTail tail, const double* theta, Local& at);

// The Pearson 6 log-likelihood next to the Pearson 5 law, where the first
// shape p runs to infinity with b p fixed, with its derivatives in theta =
// (ln(x(1) - c), ln s, ln q, ln(kappa - kLeastRidgeKappa)), s = 1 / (b p)
// and kappa = 1 / p, every value counted: the reciprocals w = 1 / (x - c)
// follow the Pearson 6 law of scale 1 / b and shapes q and p, which runs
// to the gamma law of shape q and scale s (GammaRidge's terms, the
// reciprocals' lower end at 0), and the values' own log-likelihood is
// theirs plus the sum of 2 ln w. False where theta has no likelihood.
ORV_EXPORT bool Pearson5Ridge(const DoublePackage& data, int n, double x1, const double* theta,
                              Local& at);

// The limits of the steps along the ridge: damped steps of at most 2 that
// end where a full step would gain less than `stop`, at most `maxPasses`
// passes.
inline Limits RidgeLimits(double stop, int maxPasses) {
  Limits limits;
  limits.stop = stop;
  limits.maxPasses = maxPasses;
  limits.fullStepTest = true;
  return limits;
}

// Newton steps along the ridge from the family's parameters x = (c, b, p,
// q) (Pearson 6) or (c, maximum, p, q) (beta), c below x(1) when
// `freeBound`, else held; the climb's limits give the gain that ends them
// (`stop`) and the passes allowed, and it shows each step in the same
// terms. True, with x at the answer, where they end at a maximum (a full
// step would gain less than `stop`).
bool RidgeAscent(Climb<4>& climb, const DoublePackage& data, int n, double x1, double range,
                 bool freeBound, RidgeTail tail, double* x);

// The law next to the gamma law from x (as in RidgeAscent), its second shape
// put at the ridge's largest with the gamma law's scale kept and the other
// parameters fitted there: true, with x at it, where the likelihood does
// not rise (by more than the climb's `stop`) as the second shape falls from
// it, so that the ridge's maximum is its limit and no steps need walk the
// ridge there. Where it does rise, and with `walk`, the steps along the
// ridge start where the profile's slope and curvature over 1 / q at the
// limit put its top, and end at a maximum more likely than the limit: true
// with x there. False (x untouched) otherwise, or where the steps reach no
// top within the climb's passes.
bool GammaLimitAscent(Climb<4>& climb, const DoublePackage& data, int n, double x1,
                      double range, bool freeBound, RidgeTail tail, bool walk, double* x);

}  // namespace likelihood
