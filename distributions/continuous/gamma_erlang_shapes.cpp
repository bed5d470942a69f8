// The Erlang family's searches over the integer shape: along the ridge of
// the laws near the normal one, shape by shape from a continuous estimate,
// and with the location held at a bound.
#include <cmath>
#include <functional>
#include <limits>

#include "distributions/continuous/gamma_polish.h"
#include "numerics/brcmath.h"
#include "shared/checkedmath.h"

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

}  // namespace

GammaEstimate ErlangAlongTheNormalRidge(GammaFitData& fit, double x1, double sd,
                                        const GammaEstimate& estimate) {
  const double mean = fit.Mean();
  const GammaEstimate continuous = ClimbAlongTheNormalRidge(fit, x1, sd, estimate);
  if (continuous.location == estimate.location && continuous.shape == estimate.shape) {
    return estimate;
  }
  GammaEstimate best = estimate;
  double value =
      GammaLogLikelihood(fit, mean, x1, estimate.location, estimate.shape, estimate.scale);
  for (const double k : {std::floor(continuous.shape), std::ceil(continuous.shape)}) {
    if (!(k >= 2.0)) continue;
    bool interior = false;
    const ProfilePoint p =
        ClimbLocationProfile([&](double m) { return ErlangProfile(fit, mean, m, k); }, x1,
                             mean - x1, continuous.location, kProfileTolerance, &interior);
    if (p.ok && p.value > value) {
      value = p.value;
      best = {p.location, k, p.scale};
    }
  }
  return best;
}

GammaEstimate BestErlangEstimate(GammaFitData& fit, double mean, double x1, double shape,
                                 double start, const std::function<void()>& checkCancel,
                                 double* value) {
  const double n = fit.Count();
  GammaEstimate best{x1, 1.0, mean - x1};
  *value = -kInf;
  // Shape 1: the likelihood rises with the location up to the smallest
  // point, where the density is 1 / beta.
  if (mean - x1 > 0.0) *value = -n * mx::log(mean - x1) - n;

  double from = start;
  // The most likely location for shape k (at least 2), searched from the
  // last shape's location.
  auto bestFor = [&](double k, double tolerance, double* v) {
    checkCancel();
    bool interior = false;
    const ProfilePoint p = MaximiseLocationProfile(
        [&](double m) { return ErlangProfile(fit, mean, m, k); }, x1, mean - x1, from, tolerance,
        &interior);
    *v = p.ok ? p.value : -kInf;
    if (p.ok) {
      from = p.location;
      if (p.value > *value) {
        *value = p.value;
        best = {p.location, k, p.scale};
      }
    }
  };
  double k0 = std::floor(shape + 0.5);
  if (!(k0 >= 2.0) || !std::isfinite(k0)) k0 = 2.0;
  if (k0 > 1e7) k0 = 1e7;
  double v0 = -kInf;
  bestFor(k0, kShapeChoiceTolerance, &v0);
  const double k0Location = from;
  // Upwards, then downwards, each while the profile improves.
  for (int dirStep = 1; dirStep >= -1; dirStep -= 2) {
    double last = v0;
    from = k0Location;
    for (double k = k0 + dirStep; k >= 2.0 && std::fabs(k - k0) <= 100.0; k += dirStep) {
      double v = -kInf;
      bestFor(k, kShapeChoiceTolerance, &v);
      if (!(v > last)) break;
      last = v;
    }
  }
  if (best.shape >= 2.0) {
    from = best.location;
    double v = -kInf;
    bestFor(best.shape, kProfileTolerance, &v);
  }
  return best;
}

double BestErlangShapeForLogRatio(double ratio, double shape) {
  // Per point and up to terms free of k: -(k - 1) ratio + k ln k - k - ln Gamma(k).
  auto at = [&](double k) { return GammaStirlingGap(k) - (k - 1.0) * ratio; };
  double k = std::floor(shape + 0.5);
  if (!(k >= 1.0) || !std::isfinite(k)) k = 1.0;
  if (k > 1e7) k = 1e7;
  double v = at(k);
  for (int i = 0; i < 100000; ++i) {
    const double up = at(k + 1.0);
    if (!(up > v)) break;
    k += 1.0;
    v = up;
  }
  while (k > 1.0) {
    const double down = at(k - 1.0);
    if (!(down > v)) break;
    k -= 1.0;
    v = down;
  }
  return k;
}

double BestErlangShapeAtBound(double S, double count, double total, double shape, double* value) {
  const double k = BestErlangShapeForLogRatio(mx::log(total / count) - S / count, shape);
  const double beta = total / (count * k);
  *value = (k - 1.0) * S - count * k * mx::log(beta) - count * gammaln(k) - total / beta;
  return k;
}
