// The walk of the Johnson SU likelihood fit to the family's lognormal limit:
// the lognormal law with its end beyond the values, fitted over that end,
// which is the supremum of the likelihood on a ridge whose scale shrinks
// towards 0, the checks of whether a fit of many values lies below it, and
// the walk from the limit law (likelihood::LimitWalk) that tells whether
// the likelihood rises from it along that ridge.
#include <cfloat>
#include <cmath>
#include <vector>

#include "distributions/continuous/johnson_common.h"
#include "distributions/continuous/johnson_sufit_steps.h"
#include "distributions/continuous/likelihood_ascent.h"
#include "distributions/continuous/likelihood_newton.h"
#include "distributions/continuous/limit_walk.h"
#include "numerics/brcmath.h"
#include "shared/checkedmath.h"

namespace johnson_su {
namespace {

constexpr double kLn2 = 0.6931471805599453;

// The law at the lognormal limit of the family: the supremum of the
// likelihood along a ridge on which the location settles beyond the values
// while the scale shrinks towards 0 is the likelihood of the lognormal law
// with its end there (the law of xi + exp(mu + sigma Z) below the values,
// of xi - exp(mu + sigma Z) above them). Its profile over u, the logarithm
// of the distance d from the nearest value to the end, with mu and sigma
// at their optimum, is -n u - sum r - (n/2) ln(S/n) - n/2 - (n/2) ln 2 pi,
// with r = ln(1 + y/d), y each value's distance from the nearest and S the
// sum of squared deviations of r. With q = y/(y + d), dr/du = -q and dq/du
// = -q (1 - q): one pass gives the value with its slope and curvature in u.
class LognormalLimit {
 public:
  // `below`: the end lies below the values (from low), else above them
  // (from high).
  LognormalLimit(johnson::Values data, double low, double high, bool below)
      : data_(data), nearest_(below ? low : high), sign_(below ? 1.0 : -1.0) {}

  // The profile at theta = (u), into `at`; false where it has no value.
  bool Evaluate(const double* theta, likelihood::Local& at) {
    const double u = theta[0];
    if (!(u > -600.0 && u < 600.0)) return false;
    const double d = mx::exp(u);
    const std::size_t n = data_.size();
    if (n == 0) return false;
    // One pass, no value kept: the deviations of r from that of the middle
    // value, the sums then moved to their mean.
    const double reference = mx::log1p(sign_ * (data_[n / 2] - nearest_) / d);
    double sr = 0.0, sq = 0.0, sqq = 0.0, spq = 0.0;
    double se = 0.0, see = 0.0, A = 0.0, B = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
      const double y = sign_ * (data_[i] - nearest_);
      const double q = y / (y + d);
      const double r = mx::log1p(y / d);
      const double e = r - reference;
      sr += r;
      sq += q;
      sqq += q * q;
      spq += (1.0 - q) * q;
      se += e;
      see += e * e;
      A += e * q;
      B += e * (1.0 - q) * q;
    }
    const double dn = static_cast<double>(n);
    const double offset = se / dn;
    const double mean = reference + offset;
    const double S = see - dn * offset * offset;
    A -= offset * sq;
    B -= offset * spq;
    if (!(S > 0.0)) return false;
    mu_ = u + mean;
    sigma_ = mx::sqrt(S / dn);
    const double qMean = sq / dn;
    const double Su = -2.0 * A;
    const double Suu = 2.0 * (sqq - dn * qMean * qMean + B);
    at.value = -dn * u - sr - dn / 2.0 * mx::log(S / dn) - dn / 2.0 -
               dn / 2.0 * mx::log(johnson::kTwoPi);
    at.gradient[0] = -(dn - sq) - dn / 2.0 * Su / S;
    at.hessian[0][0] = -spq - dn / 2.0 * (Suu / S - Su * Su / (S * S));
    return Finite(at.value) && Finite(at.gradient[0]) && Finite(at.hessian[0][0]);
  }

  // The law of the family at theta, as (xi, lamda, gamma, delta), from the
  // latest evaluation: the scale kScale of the distance to the nearest
  // value, where the family's density differs from the lognormal law's by
  // less than 1e-13 of a nat per value (asinh z = ln 2z + 1/(4 z^2) and
  // ln(1 + z^2) = 2 ln z + 1/z^2 for z beyond 1 / kScale).
  void Law(const double* theta, double* law) const {
    constexpr double kScale = 1e-7;
    const double d = mx::exp(theta[0]);
    const double lamda = d * kScale;
    const double delta = 1.0 / sigma_;
    law[0] = nearest_ - sign_ * d;
    law[1] = lamda;
    law[2] = sign_ * delta * (mx::log(lamda) - kLn2 - mu_);
    law[3] = delta;
  }

 private:
  johnson::Values data_;
  double nearest_, sign_;
  double mu_ = 0.0, sigma_ = 1.0;
};

// One value's part of LognormalRidge's terms at (u, v), the value y0 from
// the nearest and d from it to xi: w - u = r + c(s) with r = ln(1 + y0 / d)
// and its derivatives w[] in u, v, uu, uv and vv, the derivatives of ln y
// (p in u, p q in uu) and ln(1 + s) with its derivatives l[] in u and v
// and ll[] in uu, uv and vv. c(s) = ln((1 + R) / 2), R = sqrt(1 + s), has
// c' = 1 / (2 R (1 + R)) and c'' = -(1 + 2R) / (4 R^3 (1 + R)^2).
struct RidgeValue {
  double r, c, p, q, log1ps;
  double w[5], l[2], ll[3];

  RidgeValue(double y0, double d, double v) {
    p = d / (y0 + d);
    q = y0 / (y0 + d);
    const double a = p * p;
    r = mx::log1p(y0 / d);
    if (v == 0.0) {
      OnLimit(a);
      return;
    }
    const double s = v * a;
    const double root = mx::sqrt(1.0 + s);
    const double rise = 1.0 + root;
    c = mx::log1p(s / (2.0 * rise));
    log1ps = mx::log1p(s);
    const double c1 = 1.0 / (2.0 * root * rise);
    const double c2 = -(1.0 + 2.0 * root) / (4.0 * root * root * root * rise * rise);
    // s in u, uu and uv (its v-derivative is a, and none further).
    const double su = 2.0 * s * q;
    const double suu = 2.0 * s * q * (2.0 * q - p);
    const double suv = 2.0 * a * q;
    w[0] = p + c1 * su;
    w[1] = c1 * a;
    w[2] = p * q + c2 * su * su + c1 * suu;
    w[3] = c2 * su * a + c1 * suv;
    w[4] = c2 * a * a;
    const double t = 1.0 + s;
    l[0] = su / t;
    l[1] = a / t;
    ll[0] = suu / t - su * su / (t * t);
    ll[1] = suv / t - su * a / (t * t);
    ll[2] = -a * a / (t * t);
  }

  // The terms at v = 0 (the limit law), where s = 0, R = 1, c = ln(1 + s)
  // = 0, c' = 1/4 and c'' = -3/16: those above without their logarithms.
  void OnLimit(double a) {
    c = 0.0;
    log1ps = 0.0;
    const double suv = 2.0 * a * q;
    w[0] = p;
    w[1] = 0.25 * a;
    w[2] = p * q;
    w[3] = 0.25 * suv;
    w[4] = -0.1875 * a * a;
    l[0] = 0.0;
    l[1] = a;
    ll[0] = 0.0;
    ll[1] = suv;
    ll[2] = -a * a;
  }
};

// The family's likelihood, gamma and delta profiled out, with its location
// xi beyond the values at the distance d = exp(u) from the nearest and its
// scale lamda = d sqrt(v): the lognormal limit at v = 0, the terms exact
// there and smooth across it. With y each value's distance from xi and s =
// lamda^2 / y^2 = v (d / y)^2, asinh z = ln 2 - ln lamda + ln y + c(s) and
// ln(1 + z^2) = 2 ln y - 2 ln lamda + ln(1 + s), c(s) = ln((1 + sqrt(1 +
// s)) / 2), so that the profile is -n/2 ln(S/n) - n/2 (1 + ln 2 pi) - sum
// ln y - 1/2 sum ln(1 + s), S the sum of squared deviations of w = ln y +
// c(s) (LognormalLimit's at v = 0). With p = d / y and q = 1 - p, ln y moves
// by p with u, p by p q, and s by 2 s q with u and by p^2 with v.
class LognormalRidge {
 public:
  LognormalRidge(johnson::Values data, double low, double high, bool below)
      : data_(data), nearest_(below ? low : high), sign_(below ? 1.0 : -1.0),
        range_(high - low) {}

  // The profile at theta = (u, v), into `at`; false where it has no value.
  // One pass gathers the sums, no value kept: the deviations of w - u are
  // taken from that of the middle value, the sums then moved to their mean.
  bool Evaluate(const double* theta, likelihood::Local& at) {
    const double u = theta[0];
    const double v = theta[1];
    if (!(u > -600.0 && u < 600.0) || !(v >= 0.0) || !(v < 1e300)) return false;
    const double d = mx::exp(u);
    const std::size_t n = data_.size();
    if (n == 0) return false;
    const RidgeValue middle(sign_ * (data_[n / 2] - nearest_), d, v);
    const double reference = middle.r + middle.c;
    // The sums of w - u (from the reference), of r, of ln y's and
    // ln(1 + s)'s derivatives; of the squares of w - u, of its products
    // with w_a and w_ab, and of w_a, w_ab and w_a w_b.
    double se = 0.0, see = 0.0, sr = 0.0, sp = 0.0, spq = 0.0, sl = 0.0;
    double l[2] = {0.0, 0.0}, ll[3] = {0.0, 0.0, 0.0};
    double ea[2] = {0.0, 0.0}, eab[3] = {0.0, 0.0, 0.0}, sa[2] = {0.0, 0.0};
    double sab[3] = {0.0, 0.0, 0.0}, saa[3] = {0.0, 0.0, 0.0};
    for (std::size_t i = 0; i < n; ++i) {
      const RidgeValue x(sign_ * (data_[i] - nearest_), d, v);
      const double e = x.r + x.c - reference;
      const double* w = x.w;
      se += e;
      see += e * e;
      sr += x.r;
      sp += x.p;
      spq += x.p * x.q;
      sl += x.log1ps;
      for (int k = 0; k < 2; ++k) l[k] += x.l[k];
      for (int k = 0; k < 3; ++k) ll[k] += x.ll[k];
      for (int k = 0; k < 2; ++k) ea[k] += e * w[k];
      for (int k = 0; k < 3; ++k) eab[k] += e * w[2 + k];
      for (int k = 0; k < 3; ++k) sab[k] += w[2 + k];
      sa[0] += w[0];
      sa[1] += w[1];
      saa[0] += w[0] * w[0];
      saa[1] += w[0] * w[1];
      saa[2] += w[1] * w[1];
    }
    const double dn = static_cast<double>(n);
    // The mean's offset from the reference: the sums about the mean.
    const double offset = se / dn;
    const double mean = reference + offset;
    const double S = see - dn * offset * offset;
    for (int k = 0; k < 2; ++k) ea[k] -= offset * sa[k];
    for (int k = 0; k < 3; ++k) eab[k] -= offset * sab[k];
    if (!(S > 0.0)) return false;
    mu_ = u + mean;
    sigma_ = mx::sqrt(S / dn);
    const double h = -dn / 2.0;
    const double S1[2] = {2.0 * ea[0], 2.0 * ea[1]};
    const double S2[3] = {2.0 * (saa[0] - sa[0] * sa[0] / dn) + 2.0 * eab[0],
                          2.0 * (saa[1] - sa[0] * sa[1] / dn) + 2.0 * eab[1],
                          2.0 * (saa[2] - sa[1] * sa[1] / dn) + 2.0 * eab[2]};
    at.value = -dn * u - sr + h * mx::log(S / dn) - dn / 2.0 -
               dn / 2.0 * mx::log(johnson::kTwoPi) - sl / 2.0;
    at.gradient[0] = h * S1[0] / S - sp - l[0] / 2.0;
    at.gradient[1] = h * S1[1] / S - l[1] / 2.0;
    at.hessian[0][0] = h * (S2[0] / S - S1[0] * S1[0] / (S * S)) - spq - ll[0] / 2.0;
    at.hessian[0][1] = h * (S2[1] / S - S1[0] * S1[1] / (S * S)) - ll[1] / 2.0;
    at.hessian[1][1] = h * (S2[2] / S - S1[1] * S1[1] / (S * S)) - ll[2] / 2.0;
    at.hessian[1][0] = at.hessian[0][1];
    return Finite(at.value) && Finite(at.gradient[0]) && Finite(at.gradient[1]) &&
           Finite(at.hessian[0][0]) && Finite(at.hessian[0][1]) && Finite(at.hessian[1][1]);
  }

  // The law at theta from the latest evaluation, as LognormalLimit::Law
  // (the scale at least kScale of the distance).
  void Law(const double* theta, double* law) const {
    constexpr double kScale = 1e-7;
    const double d = mx::exp(theta[0]);
    const double root = theta[1] > 0.0 ? mx::sqrt(theta[1]) : 0.0;
    const double lamda = d * (root > kScale ? root : kScale);
    const double delta = 1.0 / sigma_;
    law[0] = nearest_ - sign_ * d;
    law[1] = lamda;
    law[2] = sign_ * delta * (mx::log(lamda) - kLn2 - mu_);
    law[3] = delta;
  }

  // Whether the law's location lies within kFarGap ranges of the values.
  bool Within(const double* law) const {
    return std::fabs(law[0] - nearest_) < likelihood::kFarGap * range_;
  }

 private:
  johnson::Values data_;
  double nearest_, sign_, range_;
  double mu_ = 0.0, sigma_ = 1.0;
};

}  // namespace

// The ascent of the lognormal limit's profile (LognormalLimit) from the
// end xi of a climb that reached that limit, on the climb: true, with
// `point` the law there, where it settles (closer to the values than the
// normal limit) more likely than `reached`, the likelihood where the climb
// ended.
bool FitLognormalLimit(likelihood::Climb<4>& climb, johnson::Values data, double low,
                       double high, double xi, double reached, double* point) {
  constexpr int kLimitPasses = 20;
  const bool below = xi < low;
  const double nearest = below ? low - xi : xi - high;
  if (!(nearest > 0.0)) return false;
  LognormalLimit limit(data, low, high, below);
  double theta[1] = {mx::log(nearest)};
  climb.Limited().maxPasses = kLimitPasses;
  const likelihood::Ascent end = climb.Run(
      1, theta,
      [&](const double* th, likelihood::Local& at) { return limit.Evaluate(th, at); },
      [&](const double* th, double* shown) { limit.Law(th, shown); },
      [&](const double* shown) {
        return std::fabs(shown[0] - (below ? low : high)) < likelihood::kFarGap * (high - low);
      });
  if (end != likelihood::Ascent::Converged && end != likelihood::Ascent::Stalled) return false;
  if (!(climb.At().value > reached)) return false;
  limit.Law(theta, point);
  // Every value less than 1e150 scales from the location, where the
  // family's density is formed without overflow.
  const double farthest = std::fabs(point[0] - (below ? high : low));
  return farthest < 1e150 * point[1];
}

namespace {

// The lognormal limit of the family on the side of the values' skewness
// (its location beyond the values there), fitted over its location from a
// standard deviation out, or from the middle value's distance where that
// does not settle (FitLognormalLimit), of the ascending values `data`,
// into `limit`; false where neither settles.
bool LognormalLimitFrom(likelihood::Climb<4>& climb, johnson::Values data, double sd,
                        double skewness, double* limit) {
  if (data.size() == 0 || !(sd > 0.0)) return false;
  const double low = data[0];
  const double high = data[data.size() - 1];
  if (!(high > low)) return false;
  if (FitLognormalLimit(climb, data, low, high, skewness < 0.0 ? high + sd : low - sd, -DBL_MAX,
                        limit)) {
    return true;
  }
  // Where a standard deviation out is too far for the ascent (a tail so
  // heavy that a few values rule the spread), from the distance of the
  // middle value instead.
  const double middle = std::fabs(data[data.size() / 2] - (skewness < 0.0 ? high : low));
  if (!(middle > 0.0) || !(middle < sd)) return false;
  return FitLognormalLimit(climb, data, low, high,
                           skewness < 0.0 ? high + middle : low - middle, -DBL_MAX, limit);
}

}  // namespace

bool LognormalLimitOnward(likelihood::Climb<4>& climb, johnson::Values data, double end,
                          std::size_t sampleSize, double* limit) {
  if (data.size() == 0) return false;
  const std::vector<double> densest = johnson::DensestSorted(data);
  if (!densest.empty() && densest.size() != sampleSize &&
      FitLognormalLimit(climb, johnson::Values(densest), densest[0], densest[densest.size() - 1],
                        end, -DBL_MAX, limit)) {
    end = limit[0];
  }
  return FitLognormalLimit(climb, data, data[0], data[data.size() - 1], end, -DBL_MAX, limit);
}

// LognormalLimitFrom, on many values first on their thinned sample, then
// onwards from the location found there (LognormalLimitOnward).
bool LognormalLimitOf(likelihood::Climb<4>& climb, johnson::Values data, double sd,
                      double skewness, double* limit) {
  const std::vector<double> thinned = likelihood::ThinnedSorted(data);
  if (!thinned.empty() && data.size() > 0 &&
      LognormalLimitFrom(climb, johnson::Values(thinned), sd, skewness, limit) &&
      LognormalLimitOnward(climb, data, limit[0], thinned.size(), limit)) {
    return true;
  }
  return LognormalLimitFrom(climb, data, sd, skewness, limit);
}

std::vector<double> LimitSample(johnson::Values sorted) {
  return likelihood::VeryMany(static_cast<int>(sorted.size())) ? johnson::DensestSorted(sorted)
                                                               : likelihood::ThinnedSorted(sorted);
}

namespace {

// Whether the lognormal limit with its end at `end` (below or above the
// ascending values `sorted`), its other parameters at their best on all of
// them, is more likely there than the law (xi, lamda) with gamma and delta
// at their best: one pass each. The limit's own fit on all the values is at
// least as likely, so a gap the thinned sample cannot show is caught here.
bool LimitEndLikelierOnAll(johnson::Values sorted, double end, double xi, double lamda) {
  const std::size_t n = sorted.size();
  if (n == 0) return false;
  const double low = sorted[0];
  const double high = sorted[n - 1];
  const bool below = end < low;
  const double gap = below ? low - end : end - high;
  if (!(gap > 0.0)) return false;
  LognormalLimit law(sorted, low, high, below);
  likelihood::Local atLimit;
  const double theta[1] = {mx::log(gap)};
  double value = 0.0;
  double gamma = 0.0;
  double delta = 0.0;
  return law.Evaluate(theta, atLimit) && ProfileAt(sorted, xi, lamda, &value, &gamma, &delta) &&
         atLimit.value > value;
}

}  // namespace

// Whether the lognormal limit (LognormalLimitOf) fitted to the sample of
// the ascending values `sorted` that LimitSample takes is more likely
// there, by more than kSampleMargin, than the law (xi, lamda) with gamma
// and delta at their best there, on the climb: an answer of many values
// that settled inside the family may lie below that limit, whose fit on
// all the values then decides; so also where the limit's law found there
// is already more likely on all the values (LimitEndLikelierOnAll). True
// also where the values are too few to thin. The thinned sample of very
// many values holds too few of the values at the end, on which the
// limit's location hangs, to tell the two apart: there the densest sample
// decides.
bool LimitLikelierOnSample(likelihood::Climb<4>& climb, johnson::Values sorted, double sd,
                           double skewness, double xi, double lamda, SampleLimit* known) {
  const std::vector<double> checked = LimitSample(sorted);
  if (checked.empty()) return true;
  const johnson::Values sample(checked);
  double value = 0.0;
  double gamma = 0.0;
  double delta = 0.0;
  if (!ProfileAt(sample, xi, lamda, &value, &gamma, &delta)) return true;
  if (known != nullptr && known->size == checked.size()) {
    return known->fitted && (known->value > value + kSampleMargin ||
                             LimitEndLikelierOnAll(sorted, known->law[0], xi, lamda));
  }
  double limit[4] = {};
  const bool fitted = LognormalLimitOf(climb, sample, sd, skewness, limit);
  if (known != nullptr) {
    known->size = checked.size();
    known->fitted = fitted;
    for (int k = 0; k < 4; ++k) known->law[k] = limit[k];
    known->value = climb.At().value;
  }
  if (!fitted) return false;
  return climb.At().value > value + kSampleMargin ||
         LimitEndLikelierOnAll(sorted, limit[0], xi, lamda);
}


bool LognormalRidgeTerms(johnson::Values sorted, bool below, const double* theta,
                         likelihood::Local& at) {
  const std::size_t n = sorted.size();
  if (n == 0) return false;
  LognormalRidge ridge(sorted, sorted[0], sorted[n - 1], below);
  return ridge.Evaluate(theta, at);
}

// The limit walk from the limit law over LognormalRidge's (u, v), v the
// limit coordinate (0 at the limit law): the end fitted again with v held
// at 0, then the likelihood's slope and curvature in v there.
bool LimitLawIsRidgeMaximum(likelihood::Climb<4>& climb, johnson::Values sorted,
                            const double* limit) {
  const std::size_t n = sorted.size();
  if (n == 0) return false;
  const double low = sorted[0];
  const double high = sorted[n - 1];
  const bool below = limit[0] < low;
  const double gap = below ? low - limit[0] : limit[0] - high;
  if (!(gap > 0.0)) return false;
  LognormalRidge ridge(sorted, low, high, below);
  likelihood::LimitRidge walked;
  walked.dim = 2;
  walked.limit = 1;
  walked.scale = likelihood::LimitScale::kLinear;
  walked.atLimit = 0.0;
  walked.terms = [&ridge](const double* th, likelihood::Local& at) {
    return ridge.Evaluate(th, at);
  };
  walked.parameters = [&ridge](const double* th, double* p) {
    ridge.Law(th, p);
    return true;
  };
  walked.within = [&ridge](const double* p) { return ridge.Within(p); };
  double theta[2] = {mx::log(gap), 0.0};
  likelihood::LimitWalk<4> walk(climb, walked);
  return walk.FromLimit(false, theta) == likelihood::LimitEnd::kLimitLaw;
}

}  // namespace johnson_su
