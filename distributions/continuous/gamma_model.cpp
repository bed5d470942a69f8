// The likelihood model of the gamma law (lower end m, shape alpha, scale
// beta), with its limit laws: the normal law as the shape runs away (the
// lower end with it) and the exponential law at shape 1.
//
// Each value is taken in units of the law's own spread: u = (x - m) /
// (alpha beta) - 1, so that ln f = -ln(sqrt(alpha) beta) - ln sqrt(2 pi) -
// R(alpha) + (alpha - 1) (ln(1 + u) - u) - u, R the remainder of
// Stirling's series of ln Gamma(alpha): near the normal law (alpha of
// 10^16) no term is larger than the value itself, where the textbook form
// subtracts terms of 10^17 from each other.
#include <cmath>

#include "distributions/catalogue.h"
#include "distributions/continuous/model_rows.h"
#include "distributions/continuous/model_sums.h"
#include "numerics/quadrature.h"
#include "numerics/special.h"
#include "shared/checkedmath.h"

namespace fitframe::models {

namespace {

constexpr double kLogRootTwoPi = 0.91893853320467274;

// ln Gamma(a) - ((a - 1/2) ln a - a + ln sqrt(2 pi)). Below 12 from the C
// library's ln Gamma, exact to rounding (the six-term series of gammaln is
// off by up to 2e-10 there, some 1e-11 a value at shapes of 2 or 3).
double StirlingRemainder(double a) {
  if (a < 12.0) return mx::lgamma(a) - ((a - 0.5) * mx::log(a) - a + kLogRootTwoPi);
  const double r = 1.0 / (a * a);
  return (1.0 / 12.0 - r * (1.0 / 360.0 - r * (1.0 / 1260.0 - r / 1680.0))) / a;
}

// ln a - psi(a).
double LogMinusDigamma(double a) {
  if (a < 12.0) return mx::log(a) - psif(a);
  const double r = 1.0 / (a * a);
  return 0.5 / a + r * (1.0 / 12.0 - r * (1.0 / 120.0 - r / 252.0));
}

// ln(1 + u) - u, its digits kept for small u (`log` is ln(1 + u)).
double LogOnePlusMinus(double u, double log) {
  if (std::fabs(u) > 1e-3) return log - u;
  // -u^2/2 + u^3/3 - u^4/4 + u^5/5 - u^6/6
  return u * u * (-0.5 + u * (1.0 / 3.0 + u * (-0.25 + u * (0.2 - u / 6.0))));
}

}  // namespace

bool GammaTerms(const FitValues& v, const double* p, likelihood::Local& local) {
  const double m = p[0];
  const double alpha = p[1];
  const double beta = p[2];
  if (!(alpha > 0.0) || !(beta > 0.0) || !(m < v.smallest) || v.n < 1) return false;
  const double scale = alpha * beta;  // the mean's distance from the lower end
  BlockSum shape, lin, inv, inv2, logs;
  for (int i = 0; i < v.n; ++i) {
    // The remainder of x - m kept: next to the normal law (shape 10^16)
    // the end lies 10^8 spreads below the values, where the rounding of x -
    // m alone moves each standardised value by some 2e-8.
    const Distance gap = ExactDifference(v.x[i], m);
    // Next to the end 1 + u is taken from x - m itself: 1 plus a u near
    // -1 keeps only the digits of u beside 1.
    const double u = ((gap.d - scale) + gap.e) / scale;
    const double onePlus = (gap.d + gap.e) / scale;
    if (!(onePlus > 0.0)) return false;
    const double log = u > -0.5 ? mx::log1p(u) : mx::log(onePlus);
    shape.Add(LogOnePlusMinus(u, log));
    lin.Add(u);
    inv.Add(1.0 / onePlus);
    inv2.Add(1.0 / (onePlus * onePlus));
    logs.Add(log);
  }
  const double n = v.n;
  const double su = lin.Value();
  local.value = -n * (mx::log(mx::sqrt(alpha) * beta) + kLogRootTwoPi + StirlingRemainder(alpha)) +
                (alpha - 1.0) * shape.Value() - su;
  // In m, alpha, beta: x - m = alpha beta (1 + u).
  local.gradient[0] = (n - (alpha - 1.0) / alpha * inv.Value()) / beta;
  local.gradient[1] = logs.Value() + n * LogMinusDigamma(alpha);
  local.gradient[2] = alpha * su / beta;
  local.hessian[0][0] = -(alpha - 1.0) / (scale * scale) * inv2.Value();
  local.hessian[0][1] = local.hessian[1][0] = -inv.Value() / scale;
  local.hessian[0][2] = local.hessian[2][0] = -n / (beta * beta);
  local.hessian[1][1] = -n * tpsif(alpha);
  local.hessian[1][2] = local.hessian[2][1] = -n / beta;
  local.hessian[2][2] = -alpha * (n + 2.0 * su) / (beta * beta);
  return local.value - local.value == 0.0;
}

namespace {

// The gamma law of mean and standard deviation those of the normal law q,
// its shape 1 / t^2.
bool NearNormal(const double* q, double t, double* p) {
  if (!(t > 0.0) || !(q[1] > 0.0)) return false;
  p[1] = 1.0 / (t * t);
  p[2] = q[1] * t;
  p[0] = q[0] - q[1] / t;
  return true;
}

const LimitRow kLimits[] = {
    {"normal", kDistNormal, &NearNormal},
    {.name = "exponential", .family = kDistExponential, .member = &ExponentialAtShapeOne, .keepsEnd = true},
};

}  // namespace

const Model kGamma{&GammaTerms, {true, true, true, false}, kLimits, 2, 1, -1};

}  // namespace fitframe::models
