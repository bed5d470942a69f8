// The estimators of the Johnson SU family. Both start from the percentile
// estimates of location and scale (Slifker and Shapiro's four-percentile
// method) and from the normal moments of the data carried through the
// inverse transformation. The moment fit solves the skewness and kurtosis
// equations for the shapes and takes scale and location from the standard
// deviation and mean, keeping the start where the equations have no usable
// solution; the likelihood fit climbs the likelihood, gamma and delta
// profiled out, in coordinates that put the family's normal and lognormal
// limits at finite places (InvertedProfile), from the percentile start or,
// where the percentiles point to a bounded law, from the data's mean and
// spread, keeping the refusal there where it has no finite maximum. Where
// that ascent does not settle, and on few values, the ascent in (xi,
// ln lamda) follows, and the simplex method in restarted cycles until
// lamda settles where that does not end at a finite maximum. The
// likelihood fit's own steps are in johnson_sulikelihood.cpp, the walk to
// the lognormal limit in johnson_sulimit.cpp.
#include <cfloat>
#include <cmath>
#include <functional>
#include <vector>

#include "distributions/continuous/dist_johnsonsu.h"
#include "distributions/continuous/johnson_common.h"
#include "distributions/continuous/johnson_sufit_steps.h"
#include "distributions/continuous/likelihood_ascent.h"
#include "distributions/continuous/likelihood_newton.h"
#include "distributions/continuous/likelihood_sums.h"
#include "numerics/brcmath.h"
#include "shared/calcexcept.h"
#include "shared/checkedmath.h"
#include "shared/package.h"
#include "statistics/tallydoc.h"

namespace johnson_su {

constexpr int kMomentLamdaId = 296;

// The largest residual of the moment equations that counts as solved.
constexpr double kSolvedResidual = 1e-4;
// The second attempt of the moment solver starts from this fraction of the
// first start.
constexpr double kRetryFactor = 0.8;
double Sinh(double a) { return (mx::exp(a) - mx::exp(-a)) / 2.0; }
double Cosh(double a) { return (mx::exp(a) + mx::exp(-a)) / 2.0; }

// The values of doc carried through the inverse transformation of the law
// (xi, lamda): the mean and spread of asinh((x - xi) / lamda).
johnson::Spread Transformed(tallyDoc* doc, double xi, double lamda) {
  johnson::Spread transformed;
  for (int i = 0; i < doc->Size(); ++i)
    transformed.Add(johnson::Asinh((doc->InputValues()[i] - xi) / lamda));
  return transformed;
}

// `percentiles` receives the percentiles of the sorted values (when the
// sample is large enough to have them), refused or not. The transformed
// values' mean and spread are left empty unless `transform`.
Start PercentileStart(tallyDoc* doc, int lamdaId, johnson::Percentiles& percentiles,
                      bool transform) {
  const int n = doc->Size();
  if (n < johnson::kMinimumSample) throw CalcException(lamdaId);
  percentiles = johnson::SortedPercentiles(doc);
  const johnson::Percentiles& x = percentiles;
  const double m = x.Upper();
  const double q = x.Lower();
  const double p = x.Middle();
  // Repeated values that fill a span between percentiles leave no shape to
  // estimate.
  if (m == 0.0 || q == 0.0 || p == 0.0) throw CalcException(lamdaId);
  const double ratio = m * q / (p * p);
  if (!(ratio >= 1.0)) throw CalcException(lamdaId);
  const double mp = m / p;
  const double qp = q / p;
  Start s;
  s.lamda = 2.0 * p * mx::sqrt(ratio - 1.0) / ((mp + qp - 2.0) * mx::sqrt(mp + qp + 2.0));
  // m = q = p, or m q = p^2, gives no scale.
  if (!(s.lamda > 0.0) || !Finite(s.lamda)) throw CalcException(lamdaId);
  s.xi = (q - m) / (2.0 * (mp + qp - 2.0)) + (x.highInner + x.lowInner) / 2.0;
  if (transform) s.transformed = Transformed(doc, s.xi, s.lamda);
  return s;
}

// The likelihood at location xi and scale lamda with gamma and delta at
// their closed-form maximum there (the normal fit of the transformed values
// w = asinh((x - xi) / lamda): delta the reciprocal of their population
// standard deviation, gamma their negated mean times delta, so that the
// squares of the normal variates sum to n). False where the values carry no
// spread or the scale is not positive.
bool ProfileAt(johnson::Values data, double xi, double lamda, double* value,
               double* gamma, double* delta) {
  const int n = static_cast<int>(data.size());
  if (!(lamda > 0.0) || !Finite(lamda) || n == 0) return false;
  // The values go in blocks: ln(1 + z^2) of a block summed as one
  // logarithm of their product (each value's own beyond 1e150 scales), w
  // taken from that of the middle value, the sums then moved to their mean.
  const double reference = johnson::Asinh((data[n / 2] - xi) / lamda);
  double sw = 0.0, sww = 0.0, logs = 0.0;
  double zs[likelihood::kBlock];
  for (int first = 0; first < n; first += likelihood::kBlock) {
    const int k = n - first < likelihood::kBlock ? n - first : likelihood::kBlock;
    logs += johnson::ScaledLogOnePlusSquares(&data[first], k, xi, lamda, zs);
    for (int j = 0; j < k; ++j) {
      const double w = johnson::Asinh(zs[j]) - reference;
      sw += w;
      sww += w * w;
    }
  }
  const double dn = static_cast<double>(n);
  const double offset = sw / dn;
  const double squares = sww - dn * offset * offset;
  if (!(squares > 0.0)) return false;
  *delta = mx::sqrt(dn / squares);
  *gamma = -(reference + offset) * *delta;
  *value = dn * mx::log(*delta) - dn * mx::log(johnson::kTwoPi) / 2.0 - logs / 2.0 - dn / 2.0 -
           dn * mx::log(lamda);
  return Finite(*value);
}

// Whether the law (xi, lamda) of data from low to high is on its way to a
// limit of the family: a scale beyond kFarGap data ranges (the normal
// limit), or every value on one side of xi with the nearest more than a
// hundred scales away (the lognormal limit: asinh z = ln 2z to within
// 1/(4 z^2)).
bool AtLimit(double xi, double lamda, double low, double high) {
  constexpr double kLognormalDistance = 100.0;
  if (!(lamda < likelihood::kFarGap * (high - low))) return true;
  const double nearest = xi < low ? low - xi : (xi > high ? xi - high : 0.0);
  return nearest > kLognormalDistance * lamda;
}

// Watches the Newton ascent of the profile over theta = ((xi - centre) /
// unit, ln(lamda / unit)) for the run towards the lognormal limit. With the
// location settled beyond the data, the profile there is A - B lamda^2 to
// within its next term (asinh z = ln 2z + 1/(4 z^2)), on which every Newton
// step in ln lamda is -1/2 and gains B lamda^2 (1 - 1/e): the ascent takes a
// pass for each such step until AtLimit holds, unless the gain still to be
// had falls below what it converges on first. After two such steps in a
// row, where even at the scale AtLimit asks for the gain B lamda^2 would
// still be well above that, the watch evaluates the profile once at a scale
// beyond it, the location kept: where the likelihood there has risen by what
// A - B lamda^2 promises and still rises towards smaller scales, the ascent
// has nothing to find but the limit and ends at once, as it would have many
// passes later. Tried once per ascent.
class LognormalRun {
 public:
  LognormalRun(double centre, double unit, double low, double high, double stop)
      : centre_(centre), unit_(unit), low_(low), high_(high), stop_(stop) {}

  // After each step taken, at theta with its likelihood and derivatives
  // `here`; `evaluate` as the ascent's. Answers whether the limit is
  // reached.
  template <class Evaluate>
  bool Reached(const double* theta, const likelihood::Local& here, Evaluate&& evaluate) {
    const bool settled = seen_ && std::fabs(theta[0] - last_[0]) * unit_ < 0.01 * (high_ - low_) &&
                         theta[1] - last_[1] < -0.35 && theta[1] - last_[1] > -0.65;
    run_ = settled ? run_ + 1 : 0;
    seen_ = true;
    last_[0] = theta[0];
    last_[1] = theta[1];
    if (tried_ || run_ < 2) return false;
    const double xi = centre_ + theta[0] * unit_;
    const double lamda = unit_ * mx::exp(theta[1]);
    const double nearest = xi < low_ ? low_ - xi : (xi > high_ ? xi - high_ : 0.0);
    if (!(nearest > 0.0) || !(here.gradient[1] < 0.0)) return false;
    // B lamda^2 here, and at the scale where AtLimit holds.
    const double gain = -here.gradient[1] / 2.0;
    const double q = nearest / 100.0 / lamda;
    if (!(q < 1.0)) return false;
    const double magnitude = here.value < 0.0 ? -here.value : here.value;
    const double enough = stop_ > 1e-10 * magnitude ? stop_ : 1e-10 * magnitude;
    if (!(gain * q * q / 2.0 > 4.0 * enough)) return false;
    tried_ = true;
    // Twice the distance AtLimit asks for.
    const double beyond[2] = {theta[0], theta[1] + mx::log(q / 2.0)};
    likelihood::Local at;
    const bool valued = evaluate(beyond, at);
    likelihood::AfterPass();
    const double promised = gain * (1.0 - q * q / 4.0);
    const double risen = at.value - here.value;
    return valued && risen > promised / 2.0 && risen < 2.0 * promised &&
           at.gradient[1] < 0.0 && AtLimit(xi, unit_ * mx::exp(beyond[1]), low_, high_);
  }

 private:
  double centre_, unit_, low_, high_, stop_;
  double last_[2] = {};
  bool seen_ = false;
  bool tried_ = false;
  int run_ = 0;
};

// The sums of one pass of ProfileLocal over the values (below).
struct ProfileSums {
  double sw, sww, logs, sr, szr, swr, swzr, szr2, sz2r2, sr2, sr3, szr3, swr3, swzr3, s1r4, szr4,
      sz2r4;
};

// ProfileLocal's value, gradient and Hessian from the sums of its pass over
// dn values at the scale lamda (inv = 1 / lamda), with gamma and delta.
bool ProfileFromSums(const ProfileSums& sums, double dn, double inv, double lamda, double unit,
                     double reference, likelihood::Local& at, double* gamma, double* delta) {
  const auto [sw, sww, logs, sr, szr, swr, swzr, szr2, sz2r2, sr2, sr3, szr3, swr3, swzr3, s1r4,
              szr4, sz2r4] = sums;
  const double inv2 = inv * inv;
  const double swa[2] = {-inv * sr, -szr};
  const double swwa[2] = {-inv * swr, -swzr};
  const double sla[2] = {-2.0 * inv * szr2, -2.0 * sz2r2};
  const double swab[2][2] = {{-inv2 * szr3, inv * sr3}, {inv * sr3, szr3}};
  const double swwab[2][2] = {{-inv2 * swzr3, inv * swr3}, {inv * swr3, swzr3}};
  const double swawb[2][2] = {{inv2 * sr2, inv * szr2}, {inv * szr2, sz2r2}};
  const double slab[2][2] = {{2.0 * inv2 * s1r4, 4.0 * inv * szr4},
                             {4.0 * inv * szr4, 4.0 * sz2r4}};
  const double mean = sw / dn;
  const double S = sww - dn * mean * mean;
  if (!(S > 0.0)) return false;
  double Sa[2];
  for (int a = 0; a < 2; ++a) Sa[a] = 2.0 * (swwa[a] - mean * swa[a]);
  // The value as ProfileAt forms it, with its gamma and delta.
  *delta = mx::sqrt(dn / S);
  *gamma = -(mean + reference) * *delta;
  at.value = dn * mx::log(*delta) - dn * mx::log(johnson::kTwoPi) / 2.0 - logs / 2.0 - dn / 2.0 -
             dn * mx::log(lamda);
  if (!Finite(at.value)) return false;
  const double scale[2] = {unit, 1.0};  // d(xi, ln lamda) / d theta
  for (int a = 0; a < 2; ++a) {
    const double ga = -dn / 2.0 * Sa[a] / S - sla[a] / 2.0 - (a == 1 ? dn : 0.0);
    at.gradient[a] = ga * scale[a];
    for (int b = a; b < 2; ++b) {
      const double Sab = 2.0 * (swawb[a][b] - swa[a] * swa[b] / dn) +
                         2.0 * (swwab[a][b] - mean * swab[a][b]);
      const double hab = -dn / 2.0 * (Sab / S - Sa[a] * Sa[b] / (S * S)) - slab[a][b] / 2.0;
      at.hessian[a][b] = hab * scale[a] * scale[b];
      at.hessian[b][a] = at.hessian[a][b];
    }
  }
  for (int a = 0; a < 2; ++a) {
    if (!Finite(at.gradient[a])) return false;
  }
  return true;
}

// The profile of ProfileAt over theta = ((xi - centre) / unit, ln(lamda /
// unit)) with its gradient and Hessian from one pass over the values. With
// z = (x - xi) / lamda, w = asinh z and S the sum of squared deviations of
// w, the profile is -n/2 ln S - 1/2 sum ln(1 + z^2) - n ln lamda plus a
// constant; z moves by -1 / lamda with xi and by -z with ln lamda.
bool ProfileLocal(johnson::Values data, double centre, double unit, const double* theta,
                  likelihood::Local& at, double* gamma, double* delta, double reference = 0.0) {
  if (!(theta[1] > -600.0 && theta[1] < 600.0) || !Finite(theta[0])) return false;
  const double xi = centre + theta[0] * unit;
  const double lamda = unit * mx::exp(theta[1]);
  if (!(lamda > 0.0) || !Finite(lamda)) return false;
  const int n = static_cast<int>(data.size());
  const double dn = static_cast<double>(n);
  // Sums of w, w^2, w_a, w w_a, w_a w_b, w w_ab, w_ab (a, b over xi and ln
  // lamda, w_a the derivative of w), and of L = ln(1 + z^2) with L_a, L_ab.
  // With r = 1 / sqrt(1 + z^2): z_xi = -1/lamda, z_ln lamda = -z, so that
  // w_xi = -r/lamda, w_ln lamda = -z r, w_xi xi = -z r^3/lamda^2,
  // w_xi ln lamda = r^3/lamda, w_ln lamda ln lamda = z r^3, L_xi = -2 z r^2/
  // lamda, L_ln lamda = -2 z^2 r^2, L_xi xi = 2 (1 - z^2) r^4/lamda^2,
  // L_xi ln lamda = 4 z r^4/lamda, L_ln lamda ln lamda = 4 z^2 r^4: the pass
  // gathers the sums of the powers of z and r (times 1 and w) and the
  // factors of lamda come after.
  double sw = 0.0, sww = 0.0;
  likelihood::LogSum logs;
  double sr = 0.0, szr = 0.0, swr = 0.0, swzr = 0.0;
  double szr2 = 0.0, sz2r2 = 0.0, sr2 = 0.0;
  double sr3 = 0.0, szr3 = 0.0, swr3 = 0.0, swzr3 = 0.0;
  double s1r4 = 0.0, szr4 = 0.0, sz2r4 = 0.0;
  const double inv = 1.0 / lamda;
  // The values go in blocks, the logarithms of a block in loops of their
  // own; the sums take them in the order of the values.
  double zs[likelihood::kBlock], roots[likelihood::kBlock], las[likelihood::kBlock];
  for (int first = 0; first < n; first += likelihood::kBlock) {
    const int k = n - first < likelihood::kBlock ? n - first : likelihood::kBlock;
    // The block's values first, tested together (a loop without an exit
    // runs several values at once).
    int huge = 0;
    for (int j = 0; j < k; ++j) {
      const double z = (data[first + j] - xi) * inv;
      huge += (z < 0.0 ? -z : z) < 1e150 ? 0 : 1;
      zs[j] = z;
    }
    if (huge > 0) return false;
    for (int j = 0; j < k; ++j) roots[j] = mx::sqrt(1.0 + zs[j] * zs[j]);
    // asinh z from plain logarithms, and ln(1 + z^2) summed through the
    // product: near z = 0 they lose digits relative to themselves, not to
    // the sums they enter.
    for (int j = 0; j < k; ++j) las[j] = mx::log((zs[j] < 0.0 ? -zs[j] : zs[j]) + roots[j]);
    for (int j = 0; j < k; ++j) logs.Add(j, 1.0 + zs[j] * zs[j]);
    for (int j = 0; j < k; ++j) {
      const double z = zs[j];
      const double w = (z < 0.0 ? -las[j] : las[j]) - reference;
      const double r = 1.0 / roots[j];
      const double r2 = r * r;
      const double r3 = r2 * r;
      const double r4 = r2 * r2;
      const double zz = z * z;
      sw += w;
      sww += w * w;
      sr += r;
      szr += z * r;
      swr += w * r;
      swzr += w * z * r;
      sr2 += r2;
      szr2 += z * r2;
      sz2r2 += zz * r2;
      sr3 += r3;
      szr3 += z * r3;
      swr3 += w * r3;
      swzr3 += w * z * r3;
      s1r4 += (1.0 - zz) * r4;
      szr4 += z * r4;
      sz2r4 += zz * r4;
    }
  }
  const ProfileSums sums{sw,   sww,  logs.Value(), sr,   szr,   swr,  swzr,  szr2, sz2r2,
                         sr2,  sr3,  szr3,         swr3, swzr3, s1r4, szr4,  sz2r4};
  return ProfileFromSums(sums, dn, inv, lamda, unit, reference, at, gamma, delta);
}

// The Newton ascent of the profile over theta = ((xi - centre) / unit,
// ln(lamda / unit)) (updated in place) on the climb, within its limits,
// each step shown as (xi, lamda, gamma, delta); the steps end where the law
// reaches the normal or lognormal limit (AtLimit, LognormalRun) of the
// values between low and high. `shapes` receives gamma and delta at the
// answer (from the evaluation that took it there: no pass of its own), and
// `onStart`, where given, those of the start once it is valued.
likelihood::Ascent AscendProfile(likelihood::Climb<4>& climb, johnson::Values data,
                                 double centre, double unit, double low, double high,
                                 double* theta, double* shapes,
                                 const std::function<void(double, double)>& onStart = nullptr) {
  // The shapes of the latest evaluation: a step taken is the one just
  // evaluated, and the first evaluation is the start's.
  double gamma = 0.0;
  double delta = 0.0;
  bool started = false;
  const auto evaluate = [&](const double* th, likelihood::Local& local) {
    const bool valued = ProfileLocal(data, centre, unit, th, local, &gamma, &delta);
    if (!started) {
      started = true;
      shapes[0] = gamma;
      shapes[1] = delta;
      if (valued && onStart) onStart(gamma, delta);
    }
    return valued;
  };
  LognormalRun run(centre, unit, low, high, climb.Limited().stop);
  const double* stepped = theta;  // the coordinates of the step shown
  return climb.Run(
      2, theta, evaluate,
      [&](const double* th, double* shown) {
        stepped = th;
        shown[0] = centre + th[0] * unit;
        shown[1] = unit * mx::exp(th[1]);
        shown[2] = gamma;
        shown[3] = delta;
        shapes[0] = gamma;
        shapes[1] = delta;
      },
      [&](const double* shown) {
        return !AtLimit(shown[0], shown[1], low, high) &&
               !run.Reached(stepped, climb.At(), evaluate);
      });
}

// Whether the law (xi, lamda) that the ascent from the data's mean and
// spread settled on, for data from low to high, is the end of a ridge with
// no finite maximum: the normal limit, or the lognormal one (AtLimit) with
// its end within kNormalLike ranges of the values. Further out that
// lognormal law is, over the values, the normal law but for a skewness, and
// the law on the ridge is kept.
bool Unbounded(double xi, double lamda, double low, double high) {
  constexpr double kNormalLike = 10.0;
  if (!(lamda < likelihood::kFarGap * (high - low))) return true;
  const double nearest = xi < low ? low - xi : (xi > high ? xi - high : 0.0);
  return AtLimit(xi, lamda, low, high) && nearest < kNormalLike * (high - low);
}

// The log-likelihood of the normal law fitted to the values.
double NormalLogLikelihood(johnson::Values data) {
  // The deviations from the middle value, the sums then moved to their
  // mean.
  const std::size_t n = data.size();
  const double reference = n > 0 ? data[n / 2] : 0.0;
  double sum = 0.0;
  double squares = 0.0;
  for (double v : data) {
    const double e = v - reference;
    sum += e;
    squares += e * e;
  }
  const double dn = static_cast<double>(n);
  squares -= sum * (sum / dn);
  return -dn / 2.0 * (mx::log(johnson::kTwoPi * squares / dn) + 1.0);
}

// Where the percentiles give no start: the ascent of the likelihood, gamma
// and delta profiled out, over theta = ((xi - mean) / range, ln(lamda /
// range)) from xi the mean and lamda the standard deviation. Answers true,
// with `point` the maximum, only where it is finite: a law whose location
// runs beyond the data with a scale that shrinks towards 0 (the lognormal
// limit), or whose scale grows without bound (the normal limit), has none.
// `data` holds the document's values in ascending order.
bool AscendFromMoments(likelihood::Climb<4>& climb, tallyDoc* doc, johnson::Values data,
                       double* point) {
  const double stop = climb.Limited().stop;
  const double low = data[0];
  const double high = data[data.size() - 1];
  const double range = high - low;
  const double centre = doc->InputMean();
  const double sd = doc->InputStandardDeviation();
  if (!(range > 0.0) || !(sd > 0.0)) return false;
  auto toPoint = [&](const double* theta, double* xi, double* lamda) {
    *xi = centre + theta[0] * range;
    *lamda = range * mx::exp(theta[1]);
  };
  auto profile = [&](double a, double b, double* v) {
    if (!(b > -600.0 && b < 600.0)) return false;
    double xi = 0.0;
    double lamda = 0.0;
    const double theta[2] = {a, b};
    toPoint(theta, &xi, &lamda);
    double g = 0.0;
    double d = 0.0;
    return ProfileAt(data, xi, lamda, v, &g, &d);
  };
  // The profile with its analytic derivatives, one pass over the values.
  double gammaAt = 0.0;
  double deltaAt = 0.0;
  auto evaluate = [&](const double* theta, likelihood::Local& at) {
    return ProfileLocal(data, centre, range, theta, at, &gammaAt, &deltaAt);
  };
  double theta[2] = {0.0, mx::log(sd / range)};
  double shapes[2] = {};
  const likelihood::Ascent end =
      AscendProfile(climb, data, centre, range, low, high, theta, shapes);
  if (end != likelihood::Ascent::Converged && end != likelihood::Ascent::Stalled) return false;
  const likelihood::Local at = climb.At();
  double xi = 0.0;
  double lamda = 0.0;
  toPoint(theta, &xi, &lamda);
  if (AtLimit(xi, lamda, low, high)) return false;
  // On the ridge towards a limit the ascent can stop where the rise has
  // become too slow to follow: with the scale e times larger or smaller
  // and the location fitted again, the likelihood is higher there.
  for (double shift : {1.0, -1.0}) {
    const double held = theta[1] + shift;
    double location[1] = {theta[0]};
    auto alongLocation = [&](const double* t, likelihood::Local& one) {
      likelihood::Local both;
      const double full[2] = {t[0], held};
      if (!evaluate(full, both)) return false;
      one.value = both.value;
      one.gradient[0] = both.gradient[0];
      one.hessian[0][0] = both.hessian[0][0];
      return true;
    };
    likelihood::Limits limits;
    limits.stop = stop;
    limits.maxPasses = 50;
    likelihood::Climb<1> along(limits);
    along.Run(1, location, alongLocation);
    double v = 0.0;
    if (profile(location[0], held, &v) && v > at.value) return false;
  }
  toPoint(theta, &point[0], &point[1]);
  point[2] = shapes[0];
  point[3] = shapes[1];
  return true;
}

// The profile of ProfileAt in coordinates (p, q) that put both limits of
// the family at finite places: with m and s the mean and standard deviation
// of the values and v = (m - xi, lamda) / s, (p, q) = v / |v|^2 (the
// inversion of the half plane lamda > 0 in the unit circle). Near the
// origin p sets the law's skewness and p^2 + q^2 its excess kurtosis, to
// first order and within factors. The normal limit (lamda without bound)
// is the origin and the lognormal limit (lamda shrinking with the location
// beyond the values) the axis q = 0, across which the profile is even in
// q. The ridges towards either limit, on which the steps in (xi, ln lamda)
// creep, are short and straight here, and a maximum on or next to a limit
// is an ordinary one. The profile is taken at (p, |q|), and within
// kLognormalScale |p| of the axis at that distance from it, where the law
// differs from the lognormal one by less than 1e-13 of a nat per value
// (asinh z = ln 2z + 1/(4 z^2)): its slope in q there is carried to |q| as
// that of the even profile's leading term.
class InvertedProfile {
 public:
  static constexpr double kLognormalScale = 1e-7;
  // Next to the axis: within kNear |p| of it.
  static constexpr double kNear = 0.01;
  // Within this rho = p^2 + q^2 of the origin the law is next to the
  // normal one: (m - xi, lamda) more than thirty standard deviations long.
  static constexpr double kNormalSide = 1e-3;

  InvertedProfile(double mean, double sd) : mean_(mean), sd_(sd) {}

  // The distance from the axis at which the profile at (p, q) is taken.
  static double Taken(double p, double q) {
    const double a = std::fabs(q);
    const double least = kLognormalScale * std::fabs(p);
    return a > least ? a : least;
  }

  // The law (xi, lamda) at (p, q).
  void Law(const double* pq, double* xi, double* lamda) const {
    const double p = pq[0];
    const double q = Taken(p, pq[1]);
    const double rho = p * p + q * q;
    *xi = mean_ - sd_ * p / rho;
    *lamda = sd_ * q / rho;
  }

  // The profile over `data` at pq with its gradient and Hessian in (p, q),
  // and the shapes there; false where it has no value.
  bool Evaluate(johnson::Values data, const double* pq, likelihood::Local& at, double* gamma,
                double* delta) const {
    const double p = pq[0];
    const double a = std::fabs(pq[1]);
    const double q = Taken(p, a);
    const double rho = p * p + q * q;
    if (!(rho > 1e-300) || !Finite(rho)) return false;
    // theta = ((xi - m) / s, ln(lamda / s)) = (-p / rho, ln q - ln rho).
    const double theta[2] = {-p / rho, mx::log(q) - mx::log(rho)};
    likelihood::Local own;
    // The values' w = asinh z taken from that of the mean, asinh(p / q):
    // their spread, small next to them near the normal limit, keeps its
    // digits.
    if (!ProfileLocal(data, mean_, sd_, theta, own, gamma, delta, johnson::Asinh(p / q))) {
      return false;
    }
    const double r2 = rho * rho;
    const double r3 = r2 * rho;
    // jac[k][i] = d theta_k / d (p, q)_i, second[k][i][j] likewise.
    const double jac[2][2] = {{(p * p - q * q) / r2, 2.0 * p * q / r2},
                              {-2.0 * p / rho, 1.0 / q - 2.0 * q / rho}};
    const double second[2][2][2] = {
        {{2.0 * p * (3.0 * q * q - p * p) / r3, 2.0 * q * (q * q - 3.0 * p * p) / r3},
         {2.0 * q * (q * q - 3.0 * p * p) / r3, 2.0 * p * (p * p - 3.0 * q * q) / r3}},
        {{2.0 * (p * p - q * q) / r2, 4.0 * p * q / r2},
         {4.0 * p * q / r2, -1.0 / (q * q) + 2.0 * (q * q - p * p) / r2}}};
    at.value = own.value;
    for (int i = 0; i < 2; ++i) {
      double gi = 0.0;
      for (int k = 0; k < 2; ++k) gi += own.gradient[k] * jac[k][i];
      at.gradient[i] = gi;
      for (int j = 0; j <= i; ++j) {
        double hij = 0.0;
        for (int k = 0; k < 2; ++k) {
          hij += own.gradient[k] * second[k][i][j];
          for (int l = 0; l < 2; ++l) hij += jac[k][i] * own.hessian[k][l] * jac[l][j];
        }
        at.hessian[i][j] = hij;
        at.hessian[j][i] = hij;
      }
    }
    // The profile is even in q: its slope over the distance from the axis
    // is its curvature there were it quadratic in q. Near the normal limit
    // that slope keeps its digits where the curvature does not, and a step
    // taken with the larger bend of the two does not leap across the axis.
    const double secant = at.gradient[1] / q;
    if (secant < at.hessian[1][1]) at.hessian[1][1] = secant;
    // Next to the axis the profile is A(p) + B(p) q^2 to within the
    // rounding of its curvature in q: a bend that still rises away from
    // the axis is taken as one that falls, so that the steps there end
    // where they gain no more.
    const bool axis = q < kNear * std::fabs(p);
    if (axis && at.hessian[1][1] > 0.0) at.hessian[1][1] = -at.hessian[1][1];
    // There the change of the slope in p with q loses its digits first: it
    // is held to what keeps the Hessian negative definite where its
    // diagonal is. Near the normal limit, where it is small next to the
    // diagonal and its digits are gone, the steps go without it.
    if (rho < kNormalSide) {
      at.hessian[0][1] = 0.0;
    } else if (axis && at.hessian[0][0] < 0.0 && at.hessian[1][1] < 0.0) {
      const double most = 0.9 * mx::sqrt(at.hessian[0][0] * at.hessian[1][1]);
      if (at.hessian[0][1] > most) at.hessian[0][1] = most;
      if (at.hessian[0][1] < -most) at.hessian[0][1] = -most;
    }
    // Taken further from the axis than |q|: the slope in q (and its change
    // with p) of the even profile at |q|, on the side of q.
    const double sign = pq[1] < 0.0 ? -1.0 : 1.0;
    const double shrink = a < q ? a / q : 1.0;
    at.gradient[1] *= sign * shrink;
    at.hessian[0][1] *= sign * shrink;
    at.hessian[1][0] = at.hessian[0][1];
    return Finite(at.value) && Finite(at.gradient[0]) && Finite(at.gradient[1]) &&
           Finite(at.hessian[0][0]) && Finite(at.hessian[0][1]) && Finite(at.hessian[1][1]);
  }

 private:
  double mean_, sd_;
};

// The Newton ascent of the profile in the coordinates of InvertedProfile
// from (xi, lamda): first on the thinned and the denser sample of the
// ascending values `sorted` (where they are many), then on all of them
// (`data`), on the climb, each step shown as (xi, lamda, gamma, delta) and
// the start, with gamma and delta at their optimum there, through
// `onStart`. Answers true, with `point` the law there and `reached` its
// log-likelihood, where the ascent on all the values settles; false also
// where `follow` stops it after a sample.
bool ClimbInverted(likelihood::Climb<4>& climb, johnson::Values data, johnson::Values sorted,
                   double mean, double sd, double xi, double lamda, double stop, double* point,
                   double* reached, const std::function<void(double, double)>& onStart,
                   const FollowSample& follow) {
  constexpr int kThinnedPasses = 12;
  constexpr int kAllPasses = 10;
  if (!(sd > 0.0) || !Finite(sd) || !(lamda > 0.0)) return false;
  const InvertedProfile profile(mean, sd);
  const double v[2] = {(mean - xi) / sd, lamda / sd};
  const double vv = v[0] * v[0] + v[1] * v[1];
  if (!(vv > 0.0) || !Finite(vv)) return false;
  double pq[2] = {v[0] / vv, v[1] / vv};
  // The shapes of the latest evaluation, and those of the point the ascent
  // stands on: its start's, then each step's (a step taken is the one just
  // evaluated).
  double gamma = 0.0;
  double delta = 0.0;
  double shapes[2] = {};
  bool started = false;
  // The latest ascent's highest log-likelihood, and how many of its last
  // evaluations in a row gained nothing on it beyond the digits its sums
  // carry (1e-10 of it, as the ascent's own test).
  double highest = 0.0;
  int flat = 0;
  const auto ascend = [&](johnson::Values values, double gain, int passes) {
    bool first = true;
    const auto evaluate = [&](const double* th, likelihood::Local& at) {
      const bool valued = profile.Evaluate(values, th, at, &gamma, &delta);
      if (first || !(at.value - highest > 1e-10 * std::fabs(highest))) {
        flat = first ? 0 : flat + 1;
      } else {
        flat = 0;
      }
      if (valued && (first || at.value > highest)) highest = at.value;
      if (first) {
        first = false;
        shapes[0] = gamma;
        shapes[1] = delta;
      }
      if (!started) {
        started = true;
        if (valued && onStart) onStart(gamma, delta);
      }
      return valued;
    };
    climb.Limited().stop = gain;
    climb.Limited().maxPasses = passes;
    climb.Limited().fullStepTest = true;
    climb.Limited().maxStep = 0.5;
    return climb.Run(
        2, pq, evaluate,
        [&](const double* th, double* shown) {
          profile.Law(th, &shown[0], &shown[1]);
          shown[2] = gamma;
          shown[3] = delta;
          shapes[0] = gamma;
          shapes[1] = delta;
        },
        [](const double*) { return true; });
  };
  const std::vector<double> thinned = likelihood::ThinnedSorted(sorted);
  if (!thinned.empty()) {
    const std::vector<double> denser = johnson::DenserSorted(sorted);
    // A hundredth of a nat on a sample is closer than its values place the
    // maximum of all of them.
    const likelihood::Ascent end = ascend(johnson::Values(thinned), 0.01, kThinnedPasses);
    if (end == likelihood::Ascent::Outside) return false;
    if (follow && !follow(johnson::Values(thinned), end, climb.At().value)) return false;
    if (!denser.empty()) {
      const likelihood::Ascent next = ascend(johnson::Values(denser), 0.01, kThinnedPasses);
      if (next == likelihood::Ascent::Outside) return false;
      if (follow && !follow(johnson::Values(denser), next, climb.At().value)) return false;
    }
  }
  likelihood::Ascent end = ascend(data, stop, kAllPasses);
  // Out of passes after kFlatTrials evaluations in a row that gained
  // nothing beyond rounding: it stands as high as rounding lets it.
  constexpr int kFlatTrials = 3;
  if (end == likelihood::Ascent::Limit && flat >= kFlatTrials) end = likelihood::Ascent::Stalled;
  if (end != likelihood::Ascent::Converged && end != likelihood::Ascent::Stalled) return false;
  profile.Law(pq, &point[0], &point[1]);
  point[2] = shapes[0];
  point[3] = shapes[1];
  *reached = climb.At().value;
  return Finite(point[0]) && point[1] > 0.0 && Finite(point[1]) && point[3] > 0.0 &&
         Finite(point[3]);
}

// The Newton ascent of the profile from (xi, lamda), one pass over the
// values per step, on the climb (at most kClimbPasses passes), each step
// shown as (xi, lamda, gamma, delta), the start with gamma and delta at
// their optimum there through `onStart` (after the pass that values it).
// Answers true, with `point` the maximum, where it ends at a finite
// maximum; false where it runs towards the normal or lognormal limit or
// does not settle within its passes.
bool ClimbProfile(likelihood::Climb<4>& climb, johnson::Values data, double xi, double lamda,
                  double* point, const std::function<void(double, double)>& onStart) {
  double low = data[0];
  double high = data[0];
  for (std::size_t i = 1; i < data.size(); ++i) {
    low = std::fmin(low, data[i]);
    high = std::fmax(high, data[i]);
  }
  // The location in tens of ranges: its Newton steps, each held to two
  // units, follow the ridge towards the normal limit in few passes.
  const double unit = 10.0 * (high - low);
  if (!(unit > 0.0) || !(lamda > 0.0)) return false;
  const double centre = xi;
  double theta[2] = {0.0, mx::log(lamda / unit)};
  double shapes[2] = {};
  const likelihood::Ascent end =
      AscendProfile(climb, data, centre, unit, low, high, theta, shapes, onStart);
  const double fittedXi = centre + theta[0] * unit;
  const double fittedLamda = unit * mx::exp(theta[1]);
  // Stopped short of its passes by the watch for a limit, or there.
  const bool limit = (end == likelihood::Ascent::Limit && climb.Passes() < kClimbPasses) ||
                     ((end == likelihood::Ascent::Converged || end == likelihood::Ascent::Stalled) &&
                      AtLimit(fittedXi, fittedLamda, low, high));
  if (limit) {
    // Towards the lognormal limit (not the normal one): the lognormal law
    // there, fitted, is the supremum.
    return (fittedXi < low || fittedXi > high) &&
           fittedLamda < likelihood::kFarGap * (high - low) &&
           FitLognormalLimit(climb, data, low, high, fittedXi, climb.At().value, point);
  }
  if (end != likelihood::Ascent::Converged && end != likelihood::Ascent::Stalled) return false;
  point[0] = fittedXi;
  point[1] = fittedLamda;
  point[2] = shapes[0];
  point[3] = shapes[1];
  return true;
}

}  // namespace johnson_su

using namespace johnson_su;

void DistJohnsonSU::Mom(tallyDoc* doc) {
  RunEstimator(doc, [&] {
    const double skewness = doc->InputSkewness();
    const double kurtosis = doc->InputKurtosis();
    auto equations = [skewness, kurtosis](int, double* x, double* f) {
      JohnsonSUMomentEquations(skewness, kurtosis, x, f);
    };
    const double beta1 = skewness * skewness;
    const double lognormalLine = Beta1ToBeta2(beta1);
    const double beta2 = kurtosis + 3.0;

    johnson::Percentiles percentiles{};
    const Start start = PercentileStart(doc, kMomentLamdaId, percentiles);
    // delta from the spread of the transformed data about their mean, or
    // about 0 for data without skewness; gamma from their mean.
    const int n = start.transformed.Count();
    const double mean = start.transformed.Mean();
    const double g = skewness == 0.0 ? 0.0 : -mean;
    const double squares = skewness == 0.0 ? start.transformed.Squares() + n * mean * mean
                                           : start.transformed.Squares();
    if (!(squares > 0.0)) throw CalcException(kDistMathFaultId);
    const double delta0 = mx::sqrt(n / squares);
    const double gamma0 = delta0 * g;

    double x[2] = {gamma0, delta0};
    int check = -1;
    BackNewton(x, 2, &check, equations);
    bool accepted;
    if (check < 0) {
      x[0] = kRetryFactor * gamma0;
      x[1] = kRetryFactor * delta0;
      BackNewton(x, 2, &check, equations);
      accepted = check >= 0;
    } else {
      double f[2];
      equations(2, x, f);
      const bool solved = f[0] <= kSolvedResidual && f[0] >= -kSolvedResidual &&
                          f[1] <= kSolvedResidual && f[1] >= -kSolvedResidual;
      // Above the lognormal line (the SU region) the solver's point is
      // taken even when it stalled.
      accepted = solved || !(beta2 < lognormalLine);
    }
    // A solver point without a distribution falls back to the start as well.
    if (accepted && (!Finite(x[0]) || !Finite(x[1]) || !(x[1] > 0.0))) accepted = false;

    double xi = start.xi;
    double lamda = start.lamda;
    double gamma = gamma0;
    double delta = delta0;
    if (accepted) {
      // The equations carry no sign: of the two mirror-image solutions the
      // one whose skewness has the data's sign (gamma's opposite) is taken.
      gamma = x[0];
      if ((skewness > 0.0 && gamma > 0.0) || (skewness < 0.0 && gamma < 0.0)) gamma = -gamma;
      delta = x[1];
      const double w = mx::exp(1.0 / (delta * delta));
      const double omega = gamma / delta;
      const double sd = doc->InputStandardDeviation();
      if (omega < johnson::kLogOne && omega > -johnson::kLogOne) {
        lamda = sd * mx::sqrt(2.0 / ((w + 1.0) * (w - 1.0)));
        xi = doc->InputMean();
      } else {
        lamda = sd * mx::sqrt(2.0 / ((w - 1.0) * (w * Cosh(2.0 * omega) + 1.0)));
        xi = doc->InputMean() + lamda * mx::sqrt(w) * Sinh(omega);
      }
    }
    P1(xi);
    P2(lamda);
    P3(gamma);
    P4(delta);
  });
}

void DistJohnsonSU::MomBound(tallyDoc* doc, double bound) {
  // Unbounded: every fixed bound is refused (251).
  RunBoundEstimator(doc, bound, 0, [] {});
}
