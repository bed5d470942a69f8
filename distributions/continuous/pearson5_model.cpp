// The likelihood model of the Pearson type 5 law (lower end m, shape
// alpha, scale beta: beta / (x - m) is a gamma variate of shape alpha),
// with its limit law: the normal law as the shape grows, the lower end
// running to minus infinity and the scale growing as alpha^(3/2).
//
// Each value is taken in units of the law's own spread: with s = beta /
// alpha and u = s / (x - m) - 1 (beta / (x - m) = alpha (1 + u), of the
// size of 1/sqrt(alpha) near the normal law), ln f = -ln(s / sqrt(alpha)) -
// ln sqrt(2 pi) - R(alpha) + alpha (ln(1 + u) - u) + ln(1 + u), R the
// remainder of Stirling's series of ln Gamma(alpha): near the normal law
// (alpha of 10^16) no term is larger than the value itself, where the
// textbook form subtracts terms of 10^17 from each other; far from the data
// (u near -1 or large) ln(1 + u) is taken from the ratio s / (x - m) itself.
// Near the data x - m is taken exactly (a double and its remainder): with
// the end 1e8 spreads below the values, its rounding alone would move each
// value by 1e-8 of the spread.
#include <cfloat>
#include <cmath>

#include "distributions/catalogue.h"
#include "distributions/continuous/gamma_services.h"
#include "distributions/continuous/model_rows.h"
#include "distributions/continuous/model_sums.h"
#include "shared/checkedmath.h"

namespace fitframe::models {

namespace {

constexpr double kLogRootTwoPi = 0.91893853320467274;

// ln(a / b) for a, b > 0: from the difference where they lie within a
// factor of two (it is exact there), else from the ratio, else (the ratio
// beyond the doubles) from the logarithms.
double LogRatio(double a, double b) {
  const double r = a / b;
  if (r >= 0.5 && r <= 2.0) return mx::log1p((a - b) / b);
  if (r >= DBL_MIN && r <= DBL_MAX) return mx::log(r);
  return mx::log(a) - mx::log(b);
}

// ln(1 + u) - u with lr = ln(1 + u), its digits kept for small u.
double LogOnePlusMinus(double u, double lr) {
  if (std::fabs(u) > 1e-3) return lr - u;
  // -u^2/2 + u^3/3 - u^4/4 + u^5/5 - u^6/6
  return u * u * (-0.5 + u * (1.0 / 3.0 + u * (-0.25 + u * (0.2 - u / 6.0))));
}

bool Pearson5Terms(const FitValues& v, const double* p, likelihood::Local& local) {
  const double m = p[0];
  const double a = p[1];
  const double b = p[2];
  if (!(a > 0.0) || !(b > 0.0) || !(m < v.smallest) || v.n < 1) return false;
  const double s = b / a;  // the law's typical distance above its end
  if (!(s >= DBL_MIN && s <= DBL_MAX)) return false;
  BlockSum shape, logs, lin, inv, uInv, inv2, uInv2;
  for (int i = 0; i < v.n; ++i) {
    const Distance distance = ExactDifference(v.x[i], m);
    const double d = distance.d;
    double u, lr;
    if (s >= 0.5 * d && s <= 2.0 * d) {
      // s - d is exact here: the remainder of d taken back keeps u's digits.
      u = ((s - d) - distance.e) / d;
      lr = mx::log1p(u);
    } else {
      u = (s - d) / d;
      if (!(u <= DBL_MAX)) return false;  // a density of 0 in doubles
      lr = LogRatio(s, d);
    }
    const double r = 1.0 / d;
    shape.Add(LogOnePlusMinus(u, lr));
    logs.Add(lr);
    lin.Add(u);
    inv.Add(r);
    uInv.Add(u * r);
    inv2.Add(r * r);
    uInv2.Add(u * r * r);
  }
  // Stirling's remainder of ln Gamma(a) with its first two derivatives:
  // ln a - psi(a) = 1 / (2a) - d1, psi'(a) = d2 + 1/a + 1 / (2 a^2). Below
  // the series' range the remainder comes from the library's ln Gamma of
  // full precision (the Lanczos sum of gammaln carries some ten digits).
  double d0 = 0.0, d1 = 0.0, d2 = 0.0;
  StirlingRemainder(a, &d0, &d1, &d2);
  if (a < 10.0) d0 = mx::lgamma(a) - ((a - 0.5) * mx::log(a) - a + kLogRootTwoPi);
  const double n = v.n;
  const double su = lin.Value();
  local.value = -n * (LogRatio(s, mx::sqrt(a)) + kLogRootTwoPi + d0) + a * shape.Value() + logs.Value();
  // In m, alpha, beta: d ln f / dm = (1 - alpha u) / (x - m).
  local.gradient[0] = inv.Value() - a * uInv.Value();
  local.gradient[1] = logs.Value() + n * (0.5 / a - d1);
  local.gradient[2] = -su / s;
  local.hessian[0][0] = (1.0 - a) * inv2.Value() - 2.0 * a * uInv2.Value();
  local.hessian[0][1] = local.hessian[1][0] = inv.Value();
  local.hessian[0][2] = local.hessian[2][0] = -inv2.Value();
  local.hessian[1][1] = -n * (d2 + (1.0 + 0.5 / a) / a);
  local.hessian[1][2] = local.hessian[2][1] = n / b;
  local.hessian[2][2] = -n / (s * b);
  return local.value - local.value == 0.0;
}

// The Pearson 5 law of the mean and standard deviation of the normal law
// q at nearness t: with r = t^(9/8), its shape 2 + 1 / r^2 (its skewness
// near 4r), its scale s (alpha - 1) / r and its lower end beta / (alpha -
// 1) below the mean (from the shape and scale as rounded). At t = 1e-8 the
// shape is 1e18: the member's first-order gap to the law, 2r/3 times the
// sum of y^3 - 3y over the values in the law's units (2 n r g1 / 3, g1
// their skewness), is then below what the certification counts as equally
// likely for skewnesses of a few, and the end still places the member to
// 1e-7 of a spread (as the lognormal law's members do, lognormal_model.cpp);
// the family's own density keeps its 1e-7 there, where at a shape of 1e20
// it would lose a millionth.
bool NearNormal(const double* q, double t, double* p) {
  if (!(t > 0.0) || !(q[1] > 0.0)) return false;
  const double r = t * mx::sqrt(mx::sqrt(mx::sqrt(t)));
  p[1] = 2.0 + 1.0 / (r * r);
  p[2] = q[1] * (p[1] - 1.0) / r;
  p[0] = q[0] - p[2] / (p[1] - 1.0);
  return true;
}

const LimitRow kLimits[] = {
    {"normal", kDistNormal, &NearNormal},
};

}  // namespace

const Model kPearson5{&Pearson5Terms, {true, true, true, false}, kLimits, 1, -1, -1};

}  // namespace fitframe::models
