// The ridge of the beta and Pearson 6 likelihoods towards the gamma law.
// Where the data look like a gamma sample, both families' likelihoods rise
// along a ridge on which the second shape q runs to infinity (with the
// beta's upper end or the Pearson 6 scale b growing with it) and the law
// tends to the gamma law of shape p and scale s = b / q (beta: (maximum -
// minimum) / q). Newton steps in coordinates that stay finite down to that
// limit, kappa = 1 / q among them, follow it in a few passes.
#pragma once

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

// Newton steps along the ridge from the family's parameters x = (c, b, p,
// q) (Pearson 6) or (c, maximum, p, q) (beta), c below x(1) when
// `freeBound`, else held; at most `maxPasses` passes; `report(x)` shows
// each step in the same terms (it may throw to cancel). True, with x at the
// answer, where they end at a maximum (a full step would gain less than
// `stop`).
template <class Report>
bool RidgeAscent(const DoublePackage& data, int n, double x1, double range, bool freeBound,
                 RidgeTail tail, double stop, int maxPasses, double* x, Report&& report) {
  const double held = x[0];
  const bool beta = tail == RidgeTail::kBeta;
  // The gamma law's scale s = b / q (beta: (maximum - c) / q).
  const double s = (beta ? x[1] - x[0] : x[1]) / x[3];
  if (!(s > 0.0) || !(x[2] > 0.0) || !(x[3] > 0.0)) return false;
  if (freeBound && !(x[0] < x1)) return false;
  const int dim = freeBound ? 4 : 3;
  const int o = freeBound ? 1 : 0;
  double theta[4];
  if (freeBound) theta[0] = LogOf(x1 - x[0]);
  theta[o] = LogOf(s);
  theta[o + 1] = LogOf(x[2]);
  const double above = 1.0 / x[3] - kLeastRidgeKappa;
  theta[o + 2] = LogOf(above > 1e-3 * kLeastRidgeKappa ? above : 1e-3 * kLeastRidgeKappa);
  const auto parameters = [&](const double* th, double* shown) {
    shown[0] = freeBound ? x1 - ExpOf(th[0]) : held;
    shown[2] = ExpOf(th[o + 1]);
    shown[3] = 1.0 / (kLeastRidgeKappa + ExpOf(th[o + 2]));
    shown[1] = ExpOf(th[o]) * shown[3] + (beta ? shown[0] : 0.0);
  };
  const auto evaluate = [&](const double* th, Local& at) {
    return GammaRidge(data, n, x1, held, freeBound, tail, th, at);
  };
  // Where the steps pass q = 1000 the likelihood keeps rising towards the
  // gamma law, as a rule: the law next to it (q = kLargestRidgeShape), the
  // other parameters kept, is tried, and the steps go on from it when it is
  // more likely (they would otherwise creep there by a factor of about e in
  // q each). It is tried again where q has grown twentyfold since.
  bool handedBack = false;
  double tried = 0.0;  // the q of the last try
  const auto progress = [&](const double* th) {
    double shown[4];
    parameters(th, shown);
    report(shown);
    if (shown[3] > 1e3 && shown[3] > 20.0 * tried) {
      tried = shown[3];
      handedBack = true;
      return false;
    }
    return !freeBound || ExpOf(th[0]) < kFarGap * range;
  };
  Local at;
  int passes = 0;
  // A start at the gamma law (where the ridge's steps on other values of the
  // same data ended): the other parameters first, kappa held there; the law
  // is the maximum where the likelihood does not rise (by more than `stop`)
  // as kappa grows from it.
  if (!(x[3] < 0.1 * kLargestRidgeShape)) {
    tried = kLargestRidgeShape;
    // The steps move the first dim - 1 coordinates; kappa's stays.
    const auto whole = [&](const double* th, double* all) {
      for (int i = 0; i < dim - 1; ++i) all[i] = th[i];
      all[dim - 1] = theta[dim - 1];
    };
    const Ascent held = Maximise(
        dim - 1, theta, stop, maxPasses, 2.0,
        [&](const double* th, Local& local) {
          double all[4];
          whole(th, all);
          return evaluate(all, local);
        },
        [&](const double* th) {
          double all[4];
          whole(th, all);
          return progress(all);
        },
        at, passes, true);
    if (held == Ascent::Outside) return false;
    if (held == Ascent::Converged || (held == Ascent::Stalled && AtTop(at, dim - 1, stop))) {
      const double above = ExpOf(theta[o + 2]);
      const double gk = at.gradient[dim - 1] / above;
      const double hk = (at.hessian[dim - 1][dim - 1] - at.gradient[dim - 1]) / (above * above);
      const double magnitude = at.value < 0.0 ? -at.value : at.value;
      const double enough = stop > 1e-10 * magnitude ? stop : 1e-10 * magnitude;
      if (!(gk > 0.0) || (hk < 0.0 && gk * gk / (-2.0 * hk) <= enough)) {
        double fit[4];
        parameters(theta, fit);
        if (freeBound && !(fit[0] < x1)) return false;
        for (int i = 0; i < 4; ++i) x[i] = fit[i];
        return true;
      }
      // The maximum lies at a finite q: the steps go on from q = 1000,
      // where kappa's coordinate moves the law.
      theta[o + 2] = LogOf(1e-3 - kLeastRidgeKappa);
      tried = 1e3;
    }
  }
  int first = 0;
  Ascent end = Maximise(dim, theta, stop, maxPasses - passes, 2.0, evaluate, progress, at, first,
                        true);
  passes += first;
  for (int tries = 0; tries < 4 && end == Ascent::Limit && handedBack && passes < maxPasses;
       ++tries) {
    handedBack = false;
    double limit[4] = {theta[0], theta[1], theta[2], theta[3]};
    limit[o + 2] = LogOf(1e-3 * kLeastRidgeKappa);
    Local there;
    const bool higher = evaluate(limit, there) && there.value > at.value;
    AfterPass();
    ++passes;
    if (higher) {
      for (int i = 0; i < dim; ++i) theta[i] = limit[i];
      tried = kLargestRidgeShape;
    }
    int more = 0;
    end = Maximise(dim, theta, stop, maxPasses - passes, 2.0, evaluate, progress, at, more, true);
    passes += more;
  }
  if (end != Ascent::Converged && !(end == Ascent::Stalled && AtTop(at, dim, stop))) {
    return false;
  }
  FinishNewton(dim, theta, evaluate, at);
  double fit[4];
  parameters(theta, fit);
  if (freeBound && !(fit[0] < x1)) return false;
  for (int i = 0; i < 4; ++i) x[i] = fit[i];
  return true;
}

}  // namespace likelihood
