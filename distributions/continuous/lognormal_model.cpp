// The likelihood model of the lognormal law (lower end m, log-scale mu,
// shape sigma: ln(x - m) is normal with mean mu and standard deviation
// sigma), with its limit law: the normal law as sigma falls to 0, the lower
// end running to minus infinity.
//
// Each value's logarithm is taken about the law's median c = e^mu above its
// end: l = ln((x - m) / c), and ln f = -(mu + ln sigma) - ln sqrt(2 pi) - l
// - (l / sigma)^2 / 2. Near the normal law (sigma of 1e-8, x - m of 1e8
// spreads) l is of the size of sigma; formed from the difference x - m - c
// it keeps its digits (x - m itself taken exactly, as a double and its
// remainder), where ln(x - m) - mu subtracts two logarithms of 18 and the
// shape's division magnifies what they lost.
#include <cfloat>

#include "distributions/catalogue.h"
#include "distributions/continuous/model_rows.h"
#include "distributions/continuous/model_sums.h"
#include "shared/checkedmath.h"

namespace fitframe::models {

namespace {

constexpr double kLogRootTwoPi = 0.91893853320467274;

// e^mu, or 0 where it is no normal double.
double MedianDistance(double mu) { return mu > -708.0 && mu < 709.0 ? mx::exp(mu) : 0.0; }

// ln(x - m) - mu for x - m = d + e > 0 (e the remainder of the rounded
// distance d) and c = e^mu (0 where e^mu is no normal double): from the
// difference d - c where d lies within a factor of two of c (the difference
// is exact there, e added back), else from the ratio, else (the ratio
// beyond the doubles) from the logarithms.
double LogAboutMedian(const Distance& x, double c, double mu) {
  const double d = x.d;
  if (c > 0.0) {
    const double r = d / c;
    if (r >= 0.5 && r <= 2.0) return mx::log1p(((d - c) + x.e) / c);
    if (r >= DBL_MIN && r <= DBL_MAX) return mx::log(r);
  }
  return mx::log(d) - mu;
}

bool LognormalTerms(const FitValues& v, const double* p, likelihood::Local& local) {
  const double m = p[0];
  const double mu = p[1];
  const double sigma = p[2];
  if (!(sigma > 0.0) || !(m < v.smallest) || !(mu - mu == 0.0) || v.n < 1) return false;
  const double c = MedianDistance(mu);
  // z = l / sigma, each term's distance in the law's own spread.
  BlockSum logs, z1, z2, inv, zInv, inv2, zInv2;
  for (int i = 0; i < v.n; ++i) {
    const Distance distance = ExactDifference(v.x[i], m);
    const double d = distance.d;
    const double l = LogAboutMedian(distance, c, mu);
    const double z = l / sigma;
    const double r = 1.0 / d;
    logs.Add(l);
    z1.Add(z);
    z2.Add(z * z);
    inv.Add(r);
    zInv.Add(z * r);
    inv2.Add(r * r);
    zInv2.Add(z * r * r);
  }
  const double n = v.n;
  const double s2 = sigma * sigma;
  const double sz = z1.Value(), szz = z2.Value();
  local.value = -n * (mu + mx::log(sigma) + kLogRootTwoPi) - logs.Value() - 0.5 * szz;
  // In m, mu, sigma: d ln f / dm = (1 + l / sigma^2) / (x - m).
  local.gradient[0] = inv.Value() + zInv.Value() / sigma;
  local.gradient[1] = sz / sigma;
  local.gradient[2] = (szz - n) / sigma;
  local.hessian[0][0] = inv2.Value() + zInv2.Value() / sigma - inv2.Value() / s2;
  local.hessian[0][1] = local.hessian[1][0] = -inv.Value() / s2;
  local.hessian[0][2] = local.hessian[2][0] = -2.0 * zInv.Value() / s2;
  local.hessian[1][1] = -n / s2;
  local.hessian[1][2] = local.hessian[2][1] = -2.0 * sz / s2;
  local.hessian[2][2] = (n - 3.0 * szz) / s2;
  return local.value - local.value == 0.0;
}

// The lognormal law of the mean and standard deviation of the normal law
// q at nearness t, its shape sigma = t^(5/4): with w = e^(sigma^2), e^mu =
// s / sqrt(w (w - 1)) and the lower end e^mu sqrt(w) below the mean (from
// mu as rounded, so that the mean is the law's to the end's last place).
// At t = 1e-8 the shape is 1e-10: the member's first-order gap to the law,
// sigma / 2 times the sum of y^3 - 3y over the values in the law's units
// (n sigma g1 / 2, g1 their skewness), is then below what the
// certification counts as equally likely for skewnesses up to tens, while
// the end 1e10 spreads below the values still places the member to 1e-6
// of a spread (a loss of n 1e-12).
bool NearNormal(const double* q, double t, double* p) {
  if (!(t > 0.0) || !(q[1] > 0.0)) return false;
  const double sigma = t * mx::sqrt(mx::sqrt(t));
  const double s2 = sigma * sigma;
  p[2] = sigma;
  p[1] = mx::log(q[1]) - 0.5 * (s2 + mx::log(mx::expm1(s2)));
  p[0] = q[0] - mx::exp(p[1] + 0.5 * s2);
  return true;
}

const LimitRow kLimits[] = {
    {"normal", kDistNormal, &NearNormal},
};

}  // namespace

const Model kLognormal{&LognormalTerms, {true, true, true, false}, kLimits, 1, -1, -1};

}  // namespace fitframe::models
