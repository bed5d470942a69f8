// The likelihood model of the inverse Gaussian law (lower end m, shape
// lambda, mean mu above the end), with its limit law: the normal law as
// the shape runs away, the end with it. Its density falls to 0 at the
// lower end: no pole.
//
// Each value is taken relative to the mean's distance from the end: u =
// (x - m - mu) / mu, so that ln f = ln sqrt(lambda / mu^3) - ln sqrt(2 pi)
// - 3/2 ln(1 + u) - lambda / (2 mu) u^2 / (1 + u). Next to the normal law
// (mu 1e10 spreads, lambda 1e30 of them) lambda / mu^3 is the inverse of
// the variance and lambda u^2 / mu the squared standardised value: no term
// is larger than the value itself, where the textbook form subtracts terms
// of 10^20 from each other. x - m - mu keeps the remainder of x - m.
#include <cfloat>
#include <cmath>

#include "distributions/catalogue.h"
#include "distributions/continuous/model_rows.h"
#include "distributions/continuous/model_sums.h"
#include "shared/checkedmath.h"

namespace fitframe::models {

namespace {

constexpr double kLogRootTwoPi = 0.91893853320467274;

// ln(lambda / mu^3), through the quotient where it stays a normal double.
double LogShapeOverCube(double lambda, double mu) {
  const double q = lambda / mu / mu / mu;
  if (q >= DBL_MIN && q <= DBL_MAX) return mx::log(q);
  return mx::log(lambda) - 3.0 * mx::log(mu);
}

bool InverseGaussianTerms(const FitValues& v, const double* p, likelihood::Local& local) {
  const double m = p[0];
  const double lambda = p[1];
  const double mu = p[2];
  if (!(m >= -DBL_MAX) || !(lambda > 0.0 && lambda <= DBL_MAX) || !(mu > 0.0 && mu <= DBL_MAX) ||
      !(m < v.smallest) || v.n < 1) {
    return false;
  }
  // The sums of the terms (d = x - m).
  BlockSum logs, squares, lin, ends, inv, ends2;
  for (int i = 0; i < v.n; ++i) {
    const Distance gap = ExactDifference(v.x[i], m);
    const double u = ((gap.d - mu) + gap.e) / mu;
    // Next to the end 1 + u is taken from x - m itself (1 plus a u near -1
    // keeps only the digits of u beside 1).
    const double onePlus = (gap.d + gap.e) / mu;
    const double d = gap.d;
    if (!(onePlus > 0.0) || !(d > 0.0)) return false;
    const double inverse = 1.0 / d;
    logs.Add(u > -0.5 ? mx::log1p(u) : mx::log(onePlus));
    squares.Add(u * u / onePlus);
    lin.Add(u);
    ends.Add(u * (2.0 + u) / (onePlus * onePlus));  // mu^2 (1 / mu^2 - 1 / d^2)
    inv.Add(inverse);
    ends2.Add((1.5 - lambda * inverse) * inverse * inverse);  // lambda / d: no d^3 to leave the doubles
  }
  const double n = v.n;
  const double su = lin.Value();
  const double shapeOverMean = lambda / mu;
  const double mu2 = mu * mu;
  local.value = n * (0.5 * LogShapeOverCube(lambda, mu) - kLogRootTwoPi) - 1.5 * logs.Value() -
                0.5 * shapeOverMean * squares.Value();
  local.gradient[0] = 1.5 * inv.Value() + 0.5 * lambda / mu2 * ends.Value();
  local.gradient[1] = 0.5 * (n / lambda - squares.Value() / mu);
  local.gradient[2] = shapeOverMean / mu * su;
  local.hessian[0][0] = ends2.Value();
  local.hessian[0][1] = local.hessian[1][0] = 0.5 * ends.Value() / mu2;
  local.hessian[0][2] = local.hessian[2][0] = -n * shapeOverMean / mu2;
  local.hessian[1][1] = -0.5 * n / (lambda * lambda);
  local.hessian[1][2] = local.hessian[2][1] = su / mu2;
  local.hessian[2][2] = -shapeOverMean / mu2 * (n + 3.0 * su);
  return local.value - local.value == 0.0;
}

// The inverse Gaussian law of mean and standard deviation those of the
// normal law q: its mean 100 q[1] / t above its end, its shape mu^3 /
// q[1]^2. Its skewness 3 q[1] / mu = 3 t / 100 leaves its log-likelihood
// some n t / 100 from the law's (n 1e-10 at t = 1e-8, below the
// certification's 1e-9 n); the end, 1e10 spreads below the values, is
// rounded by some 1e-6 spreads, which costs some n 1e-12 near the law's
// maximum.
bool NearNormal(const double* q, double t, double* p) {
  if (!(t > 0.0) || !(q[1] > 0.0)) return false;
  const double mu = 100.0 * q[1] / t;
  const double ratio = mu / q[1];
  p[0] = q[0] - mu;
  p[1] = mu * ratio * ratio;
  p[2] = mu;
  return p[1] <= DBL_MAX;
}

const LimitRow kLimits[] = {
    {"normal", kDistNormal, &NearNormal},
};

}  // namespace

const Model kInverseGaussian{&InverseGaussianTerms, {true, true, true, false}, kLimits, 1, -1, -1};

}  // namespace fitframe::models
