// The likelihood model of the Rayleigh law (lower end m, scale sigma): the
// Weibull law of shape 2 and scale sigma sqrt 2. Its density falls to zero
// at the lower end, so the likelihood falls without bound as the end nears
// the smallest value and its maximum lies below it, where both parameters
// are free. Its shape is fixed: it has no limit law or special case and no
// pole.
#include <cmath>

#include "distributions/continuous/model_rows.h"
#include "distributions/continuous/model_sums.h"
#include "shared/checkedmath.h"

namespace fitframe::models {

namespace {

bool RayleighTerms(const FitValues& v, const double* p, likelihood::Local& local) {
  const double m = p[0];
  const double sigma = p[1];
  if (!(sigma > 0.0) || !(sigma <= DBL_MAX) || !(m < v.smallest) || v.n < 1) return false;
  // ln f = ln d - 2 ln sigma - t^2 / 2, d = x - m and t = d / sigma: the
  // logarithm of d itself, so that a d far from sigma keeps its digits.
  BlockSum logs, squares, ratios, inverses, inverseSquares;
  for (int i = 0; i < v.n; ++i) {
    const double d = v.x[i] - m;
    const double t = d / sigma;
    const double inverse = 1.0 / d;
    logs.Add(mx::log(d));
    squares.Add(t * t);
    ratios.Add(t);
    inverses.Add(inverse);
    inverseSquares.Add(inverse * inverse);
  }
  const double n = v.n;
  const double q = squares.Value();
  const double s2 = sigma * sigma;
  local.value = logs.Value() - 2.0 * n * mx::log(sigma) - 0.5 * q;
  local.gradient[0] = ratios.Value() / sigma - inverses.Value();
  local.gradient[1] = (q - 2.0 * n) / sigma;
  local.hessian[0][0] = -inverseSquares.Value() - n / s2;
  local.hessian[0][1] = local.hessian[1][0] = -2.0 * ratios.Value() / s2;
  local.hessian[1][1] = (2.0 * n - 3.0 * q) / s2;
  // A gap so small that its inverse square leaves the doubles has no terms.
  return local.value - local.value == 0.0 && std::isfinite(local.hessian[0][0]) &&
         std::isfinite(local.hessian[1][1]);
}

}  // namespace

const Model kRayleigh{&RayleighTerms, {true, true, false, false}, nullptr, 0};

}  // namespace fitframe::models
