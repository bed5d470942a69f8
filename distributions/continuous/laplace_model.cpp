// The likelihood model of the Laplace law (location theta, scale phi). It
// has no limit law or special case and no pole.
//
// The log-likelihood -n ln 2 - n ln phi - S / phi, S the sum of |x - theta|,
// is piecewise linear in theta: it has no derivative in theta at a value,
// and between values its slope is the count of values above theta less the
// count below, over phi, and its curvature in theta is zero. The terms give
// those, the slope at a value taken with the value counted on neither side
// (the middle of its one-sided slopes), so that the slope is exactly zero
// at any median of the values: at the median of an odd count (a value)
// and anywhere between the two middle values of an even count. The
// maximum in theta is such a median (the family's own fit takes the
// sample's median); the certification should judge theta there by that
// zero slope and not by the Hessian, which has no curvature in theta to
// take a Newton step with: it should hold theta at the median (every
// median is equally likely) and climb in phi alone, whose maximum phi =
// S / n the terms give with a negative curvature.
#include <cmath>

#include "distributions/continuous/model_rows.h"
#include "distributions/continuous/model_sums.h"
#include "shared/checkedmath.h"

namespace fitframe::models {

namespace {

constexpr double kLogTwo = 0.69314718055994531;

bool LaplaceTerms(const FitValues& v, const double* p, likelihood::Local& local) {
  const double theta = p[0];
  const double phi = p[1];
  if (!(phi > 0.0) || !(phi <= DBL_MAX) || !std::isfinite(theta) || v.n < 1) return false;
  BlockSum distance;
  double sides = 0.0;  // values above theta less values below (exact)
  for (int i = 0; i < v.n; ++i) {
    const double d = v.x[i] - theta;
    distance.Add(std::fabs(d));
    sides += d > 0.0 ? 1.0 : d < 0.0 ? -1.0 : 0.0;
  }
  const double n = v.n;
  const double s = distance.Value();
  if (!std::isfinite(s)) return false;
  local.value = -n * (kLogTwo + mx::log(phi)) - s / phi;
  local.gradient[0] = sides / phi;
  local.gradient[1] = (s / phi - n) / phi;
  local.hessian[0][0] = 0.0;
  local.hessian[0][1] = local.hessian[1][0] = -sides / (phi * phi);
  local.hessian[1][1] = (n - 2.0 * s / phi) / (phi * phi);
  return local.value - local.value == 0.0 && std::isfinite(local.hessian[1][1]);
}

}  // namespace

const Model kLaplace{&LaplaceTerms, {true, true, false, false}, nullptr, 0};

}  // namespace fitframe::models
