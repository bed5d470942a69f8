// The estimators of the Johnson SB family. All four start from the
// percentile estimates of the ends (Slifker and Shapiro's four-percentile
// method) and from the normal moments of the data carried through the
// inverse transformation. The moment fits then solve the skewness and
// kurtosis equations for the shapes and take the width and minimum from the
// standard deviation and mean; the likelihood fits climb the likelihood
// profiled over the two ends by Newton steps (on a thinned sample of many
// values first), in the inverse gaps of the ends from the data once an end
// lies a few ranges out, where the ridges towards the lognormal laws (one
// end gone) and the normal law (both) end at an edge of the region of the
// laws, and minimise the negative log-likelihood by the simplex method in
// restarted cycles until lamda settles only where that ascent ends neither
// at a maximum nor far out on such a ridge. With the minimum held at the
// smallest value, where the density is 0, the likelihood fits are those of
// the values above it.
#include <cfloat>
#include <cmath>

#include "distributions/continuous/dist_johnsonsb.h"
#include "distributions/continuous/johnson_common.h"
#include "distributions/continuous/likelihood_ascent.h"
#include "distributions/continuous/likelihood_newton.h"
#include "numerics/brcmath.h"
#include "shared/calcexcept.h"
#include "shared/checkedmath.h"
#include "shared/package.h"
#include "statistics/tallydoc.h"

namespace {

// Message ids of the moment and likelihood fits.
struct FitIds {
  int repeating;  // a percentile difference is 0, or no spread after the transformation
  int lamda;      // the percentiles point to an unbounded law, or too few values
  int range;      // the upper end lies below the data's mode
};
constexpr FitIds kMomentIds = {308, 299, 310};
constexpr FitIds kLikelihoodIds = {307, 302, 311};
constexpr int kLikelihoodFailedId = 300;
constexpr int kTooManyCyclesId = 301;
constexpr int kMaxCycles = 5000;

// The largest residual of the moment equations that counts as solved.
constexpr double kSolvedResidual = 1e-4;
// The second attempt of the moment solver starts from this fraction of the
// first start.
constexpr double kRetryFactor = 0.8;
// The restart of each cycle moves each coordinate by this factor.
constexpr double kRestartFactor = 0.995;
// Where the percentile ends leave data outside the support, the likelihood
// fit starts from ends this part of the data's range beyond the extremes.
constexpr double kEndPadding = 0.05;

// Objective values from here on stand for no likelihood at all; a simplex
// vertex with one is pulled towards the centre at most this many times.
constexpr double kNoLikelihood = DBL_MAX / 2.0;
constexpr int kPullLimit = 60;

bool Finite(double v) { return v - v == 0.0; }

struct Start {
  double minimum;
  double lamda;
  double gamma;
  double delta;
};

// gamma and delta from the normal moments of the transformed values of the
// data strictly inside (minimum, minimum + lamda): delta is the reciprocal of
// their population standard deviation, gamma their negated standardised mean.
void TransformedStart(tallyDoc* doc, Start& s, int repeatingId) {
  johnson::Spread spread;
  const int n = doc->Size();
  for (int i = 0; i < n; ++i) {
    const double v = doc->InputValues()[i] - s.minimum;
    const double y = v / s.lamda;
    if (y <= 0.0 || y >= 1.0) continue;
    spread.Add(mx::log(v) - mx::log(s.lamda - v));
  }
  // Fewer than two values inside, or all on one point: no spread to scale by.
  if (spread.Count() < 2 || !(spread.Squares() > 0.0)) throw CalcException(repeatingId);
  s.delta = 1.0 / mx::sqrt(spread.Squares() / spread.Count());
  s.gamma = -s.delta * spread.Mean();
}

// The percentile estimates of the ends (the minimum held at `bound` when
// `bounded`) and the transformed start of the shapes.
Start PercentileStart(tallyDoc* doc, bool bounded, double bound, const FitIds& ids) {
  if (doc->Size() < johnson::kMinimumSample) throw CalcException(ids.lamda);
  const johnson::Percentiles x = johnson::SortedPercentiles(doc);
  const double m = x.Upper();
  const double nn = x.Lower();
  const double p = x.Middle();
  if (m == 0.0 || nn == 0.0 || p == 0.0) throw CalcException(ids.repeating);
  if (m * nn / (p * p) > 1.0) throw CalcException(ids.lamda);
  const double t = p * p / (m * nn) - 1.0;
  if (t == 0.0) throw CalcException(ids.repeating);
  if (!(t > 0.0)) throw CalcException(ids.lamda);
  const double a = (1.0 + p / m) * (1.0 + p / nn) - 2.0;
  Start s;
  s.lamda = p * mx::sqrt(a * a - 4.0) / t;
  s.minimum =
      bounded ? bound
              : (x.highInner + x.lowInner) / 2.0 - s.lamda / 2.0 + p * (p / nn - p / m) / (2.0 * t);
  if (s.minimum + s.lamda < doc->InputMode()) throw CalcException(ids.range);
  TransformedStart(doc, s, ids.repeating);
  return s;
}

// The sorted values of doc a likelihood fit counts: all of them, or with
// the minimum held at `bound`, those above it. Fewer than two distinct
// values there refuse as repeating values (where the percentile step has
// values enough to refuse them itself).
johnson::Values AboveHeldMinimum(tallyDoc* doc, bool bounded, double bound) {
  const johnson::Values all(doc->SortedValues());
  if (!bounded) return all;
  std::size_t on = 0;
  while (on < all.size() && !(all[on] > bound)) ++on;
  const johnson::Values above = all.subspan(on);
  const bool enough = doc->Size() >= johnson::kMinimumSample;
  if (enough && (above.size() < 2 || !(above.back() > above.front()))) {
    throw CalcException(kLikelihoodIds.repeating);
  }
  return above;
}

}  // namespace

double JohnsonSBNegativeLogLikelihood(tallyDoc* doc, std::span<const double> counted,
                                      const double* p) {
  const double minimum = p[0];
  const double lamda = p[1];
  const double gamma = p[2];
  const double delta = p[3];
  if (!(lamda > 0.0) || !(delta > 0.0)) return DBL_MAX;
  if (doc == nullptr) return DBL_MAX;
  const bool all = counted.empty();
  const int n = all ? doc->Size() : static_cast<int>(counted.size());
  // With v = x - minimum: ln y + ln(1 - y) = ln v + ln(lamda - v) - 2 ln lamda
  // and z = gamma + delta (ln v - ln(lamda - v)).
  double logs = 0.0;
  double squares = 0.0;
  // The values go in blocks, the logarithms of a block in loops of their
  // own; the sums take them in the order of the values.
  double vs[likelihood::kBlock], rs[likelihood::kBlock], lvs[likelihood::kBlock],
      lrs[likelihood::kBlock];
  for (int first = 0; first < n; first += likelihood::kBlock) {
    const int k = n - first < likelihood::kBlock ? n - first : likelihood::kBlock;
    for (int j = 0; j < k; ++j) {
      vs[j] = (all ? doc->InputData(first + j) : counted[first + j]) - minimum;
      rs[j] = lamda - vs[j];
      if (!(vs[j] > 0.0) || !(rs[j] > 0.0)) return DBL_MAX;
    }
    for (int j = 0; j < k; ++j) lvs[j] = mx::log(vs[j]);
    for (int j = 0; j < k; ++j) lrs[j] = mx::log(rs[j]);
    for (int j = 0; j < k; ++j) {
      const double z = gamma + delta * (lvs[j] - lrs[j]);
      logs += lvs[j] + lrs[j];
      squares += z * z;
    }
  }
  const double dn = static_cast<double>(n);
  const double logLamda = mx::log(lamda);
  const double logLikelihood = dn * mx::log(delta) - dn * mx::log(johnson::kTwoPi) / 2.0 -
                               (logs - 2.0 * dn * logLamda) - squares / 2.0 - dn * logLamda;
  return -logLikelihood;
}

namespace {

// Gaps between an end and the nearest data value beyond this many times the
// data's range mean that the ascent follows the likelihood towards an
// unbounded law (the lognormal or normal limit) rather than a maximum: the
// law it reaches there is that limit to within rounding.
constexpr double kLimitGap = 100.0;
// The ascent from the start follows such a ridge this far before it stops
// (it converges long before on the samples seen: a maximum far out, or the
// limit within the digits its sums carry). The law there is the fit.
constexpr double kRidgeGap = 1e7;
// Ends this many data ranges from the data: the ascent goes on in the
// inverse gaps (ClimbInverseGaps).
constexpr double kInverseGap = 2.0;

// The likelihood profiled over the ends: for the minimum xi and the upper
// end u the shapes are delta = 1 / sd(w) and gamma = -delta mean(w) over
// w = ln(x - xi) - ln(u - x) (population moments), and the log-likelihood
// is -n/2 ln S + n/2 ln n - n/2 (1 + ln 2 pi) - sum ln(x - xi) -
// sum ln(u - x) + n ln(u - xi), S the sum of squared deviations of w.
struct EndProfile {
  double value;
  double d[2];     // derivatives in xi and u
  double dd[2][2];
  double gamma;
  double delta;
};

// The sums of one pass of the profiles below over the deviations d of the
// values' w (or A - B) from the first value's, with the derivatives a and b
// of w in the two ends' coordinates (up to sign).
struct EndSums {
  double sd = 0.0, sdd = 0.0, sa = 0.0, sb = 0.0, sda = 0.0, sdb = 0.0;
  double saa = 0.0, sbb = 0.0, sab = 0.0, sdaa = 0.0, sdbb = 0.0;
  void Add(double d, double a, double b) {
    sd += d;
    sdd += d * d;
    sa += a;
    sb += b;
    sda += d * a;
    sdb += d * b;
    saa += a * a;
    sbb += b * b;
    sab += a * b;
    sdaa += d * a * a;
    sdbb += d * b * b;
  }
};

bool ProfileAtEnds(johnson::Values x, int n, double xi, double u, EndProfile& e) {
  // Products v r within these go into one logarithm of their product
  // (LogSum); a block with one beyond takes a logarithm of each.
  constexpr double kLeast = 1e-300;
  constexpr double kMost = 1e300;
  const double lamda = u - xi;
  if (!(lamda > 0.0)) return false;
  double w0 = 0.0;
  double slogs = 0.0;
  EndSums sums;
  likelihood::LogSum logs;
  // The values go in blocks, the logarithms of a block in a loop of their
  // own; the sums take them in the order of the values. Per value one
  // logarithm, w = ln(v / r), and one division, 1 / (v r), which gives
  // 1 / v and 1 / r.
  double vs[likelihood::kBlock], rs[likelihood::kBlock], ws[likelihood::kBlock],
      inv[likelihood::kBlock];
  for (int first = 0; first < n; first += likelihood::kBlock) {
    const int k = n - first < likelihood::kBlock ? n - first : likelihood::kBlock;
    int outside = 0;
    for (int j = 0; j < k; ++j) {
      vs[j] = x[first + j] - xi;
      rs[j] = u - x[first + j];
      if (!(vs[j] > 0.0) || !(rs[j] > 0.0)) return false;
      const double product = vs[j] * rs[j];
      outside += product >= kLeast && product <= kMost ? 0 : 1;
      inv[j] = 1.0 / product;
    }
    if (outside == 0) {
      for (int j = 0; j < k; ++j) logs.Add(j, vs[j] * rs[j]);
      for (int j = 0; j < k; ++j) ws[j] = mx::log(vs[j] / rs[j]);
    } else {
      for (int j = 0; j < k; ++j) {
        const double lv = mx::log(vs[j]);
        const double lr = mx::log(rs[j]);
        slogs += lv + lr;
        ws[j] = lv - lr;
        inv[j] = 1.0 / vs[j] / rs[j];
      }
    }
    for (int j = 0; j < k; ++j) {
      const int i = first + j;
      // Deviations from the first value's w keep the sum of squares exact.
      if (i == 0) w0 = ws[j];
      const double d = ws[j] - w0;
      // 1 / v and 1 / r.
      sums.Add(d, rs[j] * inv[j], vs[j] * inv[j]);
    }
  }
  slogs += logs.Value();
  const double sd = sums.sd, sdd = sums.sdd, siv = sums.sa, sir = sums.sb, sdiv = sums.sda,
               sdir = sums.sdb, siv2 = sums.saa, sir2 = sums.sbb, sivr = sums.sab,
               sdiv2 = sums.sdaa, sdir2 = sums.sdbb;
  const double dn = n;
  const double mean = sd / dn;
  const double S = sdd - sd * mean;
  if (!(S > 0.0)) return false;
  const double Sx = 2.0 * (-sdiv + mean * siv);
  const double Su = 2.0 * (-sdir + mean * sir);
  const double Sxx = 2.0 * (siv2 - siv * siv / dn) + 2.0 * (-sdiv2 + mean * siv2);
  const double Suu = 2.0 * (sir2 - sir * sir / dn) + 2.0 * (sdir2 - mean * sir2);
  const double Sxu = 2.0 * (sivr - siv * sir / dn);
  const double h = -dn / 2.0;
  const double l2 = dn / (lamda * lamda);
  e.value = h * mx::log(S / dn) - dn / 2.0 * (1.0 + mx::log(johnson::kTwoPi)) - slogs +
            dn * mx::log(lamda);
  e.d[0] = h * Sx / S + siv - dn / lamda;
  e.d[1] = h * Su / S - sir + dn / lamda;
  e.dd[0][0] = h * (Sxx / S - Sx * Sx / (S * S)) + siv2 - l2;
  e.dd[1][1] = h * (Suu / S - Su * Su / (S * S)) + sir2 - l2;
  e.dd[0][1] = h * (Sxu / S - Sx * Su / (S * S)) + l2;
  e.dd[1][0] = e.dd[0][1];
  e.delta = mx::sqrt(dn / S);
  e.gamma = -e.delta * (w0 + mean);
  return e.value - e.value == 0.0;
}

// The same profile in the coordinates (p, q) = (R / a, R / b) of the ends
// a = x(1) - xi below the smallest value and b = u - x(n) above the largest
// (R the data's range): with y = x - x(1) and y' = x(n) - x, A =
// ln(1 + p y / R), B = ln(1 + q y' / R) and T = p + q + p q, the profile is
// -n/2 ln(S/n) - n/2 (1 + ln 2 pi) - sum A - sum B + n ln T - n ln R, S the
// sum of squared deviations of A - B. Far from the data it is smooth in p
// and q: q = 0 is the lognormal law with its minimum at xi (the upper end
// gone), p = 0 its mirror image, and the ridges towards them end at a
// finite point of these coordinates, on an edge (p and q not both 0: the
// normal law, where both meet, has no value here). e.d and e.dd are the
// derivatives in p and q.
bool ProfileAtInverseGaps(johnson::Values x, int n, double p, double q, EndProfile& e) {
  // Below this the factors 1 + p y / R and 1 + q y' / R and their products
  // lie below 2^1000 (LogSum).
  constexpr double kFar = 1e150;
  const double x1 = x[0];
  const double range = x[n - 1] - x1;
  const double t = p + q + p * q;
  if (!(p >= 0.0) || !(q >= 0.0) || !(p < kFar) || !(q < kFar) || !(t > 0.0) ||
      !(range > 0.0)) {
    return false;
  }
  double d0 = 0.0;
  EndSums sums;
  likelihood::LogSum logs;
  // Per value, with u = 1 + p y / R and v = 1 + q y' / R: A - B =
  // ln(1 + (u - v) / v), one logarithm, and A + B summed as ln(u v) through
  // the product; one division gives 1 / u and 1 / v.
  double ys[likelihood::kBlock], zs[likelihood::kBlock], us[likelihood::kBlock],
      vs[likelihood::kBlock], rs[likelihood::kBlock], ds[likelihood::kBlock];
  const double ip = p / range;
  const double iq = q / range;
  for (int first = 0; first < n; first += likelihood::kBlock) {
    const int k = n - first < likelihood::kBlock ? n - first : likelihood::kBlock;
    for (int j = 0; j < k; ++j) {
      ys[j] = x[first + j] - x1;
      zs[j] = range - ys[j];
      us[j] = 1.0 + ip * ys[j];
      vs[j] = 1.0 + iq * zs[j];
      rs[j] = 1.0 / (us[j] * vs[j]);
      ds[j] = (ip * ys[j] - iq * zs[j]) * us[j] * rs[j];
    }
    for (int j = 0; j < k; ++j) ds[j] = mx::log1p(ds[j]);
    for (int j = 0; j < k; ++j) {
      const int i = first + j;
      logs.Add(j, us[j] * vs[j]);
      // Deviations from the first value's A - B keep the sum of squares exact.
      if (i == 0) d0 = ds[j];
      const double d = ds[j] - d0;
      // dA/dp = y / (R u) and dB/dq = y' / (R v).
      sums.Add(d, ys[j] / range * vs[j] * rs[j], zs[j] / range * us[j] * rs[j]);
    }
  }
  const double slogs = logs.Value();
  const double sd = sums.sd, sdd = sums.sdd, sa = sums.sa, sb = sums.sb, sda = sums.sda,
               sdb = sums.sdb, saa = sums.saa, sbb = sums.sbb, sab = sums.sab, sdaa = sums.sdaa,
               sdbb = sums.sdbb;
  const double dn = n;
  const double mean = sd / dn;
  const double S = sdd - sd * mean;
  if (!(S > 0.0)) return false;
  // d(A - B)/dp = a, d/dq = -b, d2/dp2 = -a^2, d2/dq2 = b^2.
  const double Sp = 2.0 * (sda - mean * sa);
  const double Sq = -2.0 * (sdb - mean * sb);
  const double Spp = 2.0 * (saa - sa * sa / dn) - 2.0 * (sdaa - mean * saa);
  const double Sqq = 2.0 * (sbb - sb * sb / dn) + 2.0 * (sdbb - mean * sbb);
  const double Spq = -2.0 * (sab - sa * sb / dn);
  const double h = -dn / 2.0;
  const double tp = (1.0 + q) / t;
  const double tq = (1.0 + p) / t;
  e.value = h * mx::log(S / dn) - dn / 2.0 * (1.0 + mx::log(johnson::kTwoPi)) - slogs +
            dn * mx::log(t) - dn * mx::log(range);
  e.d[0] = h * Sp / S + dn * tp - sa;
  e.d[1] = h * Sq / S + dn * tq - sb;
  e.dd[0][0] = h * (Spp / S - Sp * Sp / (S * S)) - dn * tp * tp + saa;
  e.dd[1][1] = h * (Sqq / S - Sq * Sq / (S * S)) - dn * tq * tq + sbb;
  e.dd[0][1] = h * (Spq / S - Sp * Sq / (S * S)) + dn / t - dn * tp * tq;
  e.dd[1][0] = e.dd[0][1];
  // w = ln a - ln b + A - B = ln(q / p) + A - B, on the edges as far out as
  // the law that stands for them (InverseGapsLaw).
  e.delta = mx::sqrt(dn / S);
  e.gamma = -e.delta * (d0 + mean);  // less delta ln(q / p): InverseGapsLaw adds it
  return e.value - e.value == 0.0 && e.d[0] - e.d[0] == 0.0 && e.d[1] - e.d[1] == 0.0;
}

// The law (xi, lamda, gamma, delta) at (p, q) with the shapes of e
// (ProfileAtInverseGaps), an edge (p or q at or below 0) taken at `edge`,
// where the law differs from the limit on that edge by less than the
// digits the likelihood carries; xi0 the minimum where `bounded`.
void InverseGapsLaw(double x1, double xn, double xi0, bool bounded, double p, double q,
                    double edge, const EndProfile& e, double* out) {
  const double range = xn - x1;
  const double pp = p > edge ? p : edge;
  const double qq = q > edge ? q : edge;
  const double xi = bounded ? xi0 : x1 - range / pp;
  out[0] = xi;
  out[1] = xn + range / qq - xi;
  out[2] = e.gamma - e.delta * (mx::log(qq) - mx::log(pp));
  out[3] = e.delta;
}

// The terms of the ascent over the ends from the profile e at ends a below
// the smallest value and b above the largest, in theta = (ln a, ln b); only
// those in ln b where the minimum is held.
void EndTerms(const EndProfile& e, bool held, double a, double b, likelihood::Local& at) {
  at.value = e.value;
  at.gradient[1] = b * e.d[1];
  at.hessian[1][1] = b * b * e.dd[1][1] + b * e.d[1];
  if (held) return;
  at.gradient[0] = -a * e.d[0];
  at.hessian[0][0] = a * a * e.dd[0][0] - a * e.d[0];
  at.hessian[0][1] = -a * b * e.dd[0][1];
  at.hessian[1][0] = at.hessian[0][1];
}

// The likelihood of DistJohnsonSB::Refine's ascent over the ends' coordinates
// theta = (ln(x(1) - xi), ln(u - x(n))) (the minimum xi0 held where
// `bounded`) of the n sorted values, with the shapes at their optimum for
// the ends; `here` the profile at the ascent's current point: its first
// evaluation (the start), then each step taken (the evaluation just made).
struct EndsAscent {
  johnson::Values sorted;
  int n;
  double x1, xn, xi0;
  bool bounded;
  EndProfile last{};
  EndProfile here{};
  bool started = false;

  void Ends(const double* theta, double* xi, double* u) const {
    *xi = bounded ? xi0 : x1 - mx::exp(theta[0]);
    *u = xn + mx::exp(theta[1]);
  }
  bool Terms(const double* theta, likelihood::Local& at) {
    bool inside = true;
    for (int i = bounded ? 1 : 0; i < 2 && inside; ++i) {
      inside = theta[i] > -700.0 && theta[i] < 700.0;
    }
    double xi = 0.0;
    double u = 0.0;
    if (inside) Ends(theta, &xi, &u);
    inside = inside && ProfileAtEnds(sorted, n, xi, u, last);
    if (inside) EndTerms(last, bounded, bounded ? 0.0 : x1 - xi, u - xn, at);
    if (!started) {
      started = true;
      here = last;
    }
    return inside;
  }
  // The law (xi, lamda, gamma, delta) at theta with the shapes of e.
  void ToPoint(const double* theta, const EndProfile& e, double* out) const {
    double xi = 0.0;
    double u = 0.0;
    Ends(theta, &xi, &u);
    out[0] = xi;
    out[1] = u - xi;
    out[2] = e.gamma;
    out[3] = e.delta;
  }
};

}  // namespace

DistJohnsonSB::Climb DistJohnsonSB::Refine(std::span<const double> sorted, double* point,
                                           bool bounded, bool tight, double limitGap,
                                           bool thinFirst, bool start, double* handedOver) {
  if (thinFirst) {
    Climb climb = Climb::None;
    if (RefineThinnedFirst(sorted, point, bounded, tight, limitGap, &climb)) return climb;
  }
  const int n = static_cast<int>(sorted.size());
  const double x1 = sorted[0];
  const double xn = sorted[n - 1];
  const double range = xn - x1;
  const double xi0 = point[0];
  if (!(xi0 < x1) || !(point[0] + point[1] > xn) || !(range > 0.0)) return Climb::None;
  // theta = (ln(x(1) - xi), ln(u - x(n))), the minimum held with the
  // bound: the ascent then runs in ln(u - x(n)) alone.
  const int first = bounded ? 1 : 0;
  // An end this many ranges from the data: the ascent goes on in the
  // inverse gaps (ClimbInverseGaps), where the ridges towards the limit
  // laws end.
  const double inverseFrom = kInverseGap * range;
  if ((!bounded && !(x1 - xi0 < inverseFrom)) || !(point[0] + point[1] - xn < inverseFrom)) {
    if (handedOver != nullptr) {
      for (int j = 0; j < 4; ++j) handedOver[j] = point[j];
    }
    return ClimbInverseGaps(sorted, point, bounded, limitGap, -DBL_MAX, start);
  }
  EndsAscent ends{sorted, n, x1, xn, xi0, bounded};
  double shownTheta[2] = {0.0, 0.0};
  auto near = [&](const double* theta) {
    for (int i = first; i < 2; ++i) {
      if (!(mx::exp(theta[i]) < limitGap * range)) return false;
    }
    return true;
  };
  auto inside = [&](const double* theta) {
    for (int i = first; i < 2; ++i) {
      if (!(mx::exp(theta[i]) < inverseFrom)) return false;
    }
    return true;
  };
  likelihood::Limits limits;
  limits.stop = tight ? 0.0 : 0.01 * Accuracy();
  limits.maxPasses = 40;
  limits.fullStepTest = true;
  likelihood::Climb<4> climb(*this, limits);
  double theta[2] = {0.0, 0.0};
  if (bounded) {
    climb.Hold(0, 0.0);
  } else {
    theta[0] = mx::log(x1 - xi0);
  }
  theta[1 - first] = mx::log(point[0] + point[1] - xn);
  const likelihood::Ascent end = climb.Run(
      2 - first, theta,
      [&](const double* th, likelihood::Local& at) { return ends.Terms(th, at); },
      [&](const double* th, double* report) {
        ends.here = ends.last;
        shownTheta[0] = th[0];
        shownTheta[1] = th[1];
        ends.ToPoint(th, ends.here, report);
      },
      [&](const double*) { return near(shownTheta) && inside(shownTheta); });
  if (end == likelihood::Ascent::Outside) return Climb::None;
  // The ascent never loses likelihood, and its start with the shapes at
  // their optimum for its ends is at least as likely as `point`.
  double full[2];
  climb.Whole(2 - first, theta, full);
  ends.ToPoint(full, ends.here, point);
  if (!inside(full)) {
    if (handedOver != nullptr) {
      for (int j = 0; j < 4; ++j) handedOver[j] = point[j];
    }
    double further[4] = {point[0], point[1], point[2], point[3]};
    const Climb beyond =
        ClimbInverseGaps(sorted, further, bounded, limitGap, climb.At().value, start);
    if (beyond != Climb::None) {
      for (int j = 0; j < 4; ++j) point[j] = further[j];
      return beyond;
    }
  }
  if (end == likelihood::Ascent::Limit || !near(full)) return Climb::Ridge;
  return Climb::Maximum;
}

bool DistJohnsonSB::RefineThinnedFirst(std::span<const double> sorted, double* point,
                                       bool bounded, bool tight, double limitGap, Climb* climb) {
  const std::vector<double> thinned = johnson::ThinnedSorted(sorted);
  double climbed[4] = {point[0], point[1], point[2], point[3]};
  // From the thinned sample's maximum a few passes over all the values
  // reach theirs. Where it ends on a ridge or an edge, all the values may
  // have a maximum elsewhere (their likelihood is as flat as the sample's
  // out there): their ascent starts from where the sample's went on in the
  // inverse gaps, or afresh where it did not.
  if (thinned.empty()) return false;
  double handedOver[4] = {NAN, NAN, NAN, NAN};
  const Climb first = Refine(thinned, climbed, bounded, tight, limitGap, false, true, handedOver);
  if (first == Climb::None) return false;
  if (first != Climb::Maximum) {
    if (!Finite(handedOver[0])) return false;
    for (int j = 0; j < 4; ++j) climbed[j] = handedOver[j];
  }
  *climb = Refine(sorted, climbed, bounded, tight, limitGap);
  if (*climb == Climb::None) return false;
  for (int j = 0; j < 4; ++j) point[j] = climbed[j];
  return true;
}

DistJohnsonSB::Climb DistJohnsonSB::ClimbInverseGaps(std::span<const double> sorted,
                                                     double* point, bool bounded,
                                                     double limitGap, double floor, bool start) {
  // The edges stand for the lognormal limit at 1e10 ranges from the data
  // (the likelihood there differs from the limit's by less than its sums
  // carry), and the normal limit (both edges) at 1e8 ranges, where the
  // shapes keep their digits.
  constexpr double kEdge = 1e-10;
  constexpr double kCorner = 1e-8;
  constexpr int kPasses = 30;
  // The ascents of one climb at most: each edge is met and let go once.
  constexpr int kRounds = 4;
  const int n = static_cast<int>(sorted.size());
  const double x1 = sorted[0];
  const double xn = sorted[n - 1];
  const double range = xn - x1;
  const double xi0 = point[0];
  const double u0 = point[0] + point[1];
  if (!(xi0 < x1) || !(u0 > xn) || !(range > 0.0)) return Climb::None;
  // The ascent's coordinates are ln(1 + p) and ln(1 + q): the logarithms
  // of the gaps near the data (where the ascent over them converges in a
  // few steps), the inverse gaps far from it. 0 is an edge.
  double phi[2] = {mx::log1p(range / (x1 - xi0)), mx::log1p(range / (u0 - xn))};
  EndProfile last{};
  EndProfile here{};
  bool valued = false;
  bool started = false;
  // The point of the latest step taken, and of the latest evaluation.
  double current[2] = {phi[0], phi[1]};
  double valuedAt[2] = {phi[0], phi[1]};
  // A step beyond an edge is valued where it meets the edge (the ascent
  // then holds it there): the likelihood beyond has no law, and its
  // continuation far beyond says nothing of the edge.
  auto evaluate = [&](const double* th, likelihood::Local& at) {
    if (!(th[0] < 700.0) || !(th[1] < 700.0)) return false;
    double along = 1.0;
    for (int i = 0; i < 2; ++i) {
      if (!(th[i] > 0.0) && current[i] > 0.0) {
        const double to = current[i] / (current[i] - th[i]);
        if (to < along) along = to;
      }
    }
    for (int i = 0; i < 2; ++i) {
      valuedAt[i] = along < 1.0 ? current[i] + along * (th[i] - current[i]) : th[i];
      if (!(valuedAt[i] > 0.0) || (along < 1.0 && !(valuedAt[i] > 1e-12 * current[i]))) {
        valuedAt[i] = 0.0;
      }
    }
    const double pq[2] = {mx::expm1(valuedAt[0]), mx::expm1(valuedAt[1])};
    if (!ProfileAtInverseGaps(sorted, n, pq[0], pq[1], last)) return false;
    at.value = last.value;
    for (int i = 0; i < 2; ++i) {
      at.gradient[i] = last.d[i] * (1.0 + pq[i]);
      for (int j = 0; j < 2; ++j) at.hessian[i][j] = last.dd[i][j] * (1.0 + pq[i]) * (1.0 + pq[j]);
      at.hessian[i][i] += at.gradient[i];
    }
    if (!valued) {
      valued = true;
      here = last;
      // The start's profile (not a crossing held on an edge after it).
      if (!started && !(last.value < floor)) floor = last.value;
      started = true;
    }
    return true;
  };
  // Converged only where a step gains less than the sums carry, also where
  // Refine asks for less (`tight` false): few steps more in these
  // coordinates, and never short of where the ascent over the gaps ends.
  // An answer that only starts the ascent on all the values stops where a
  // step gains less than kStartGain.
  constexpr double kStartGain = 1e-4;
  likelihood::Limits limits;
  limits.stop = start ? kStartGain : 0.0;
  limits.fullStepTest = true;
  likelihood::Climb<4> climb(*this, limits);
  bool edge[2] = {false, false};
  // An edge is let go at most once: where the ascent from next to it meets
  // it again, it stays.
  bool letGo[2] = {false, false};
  // The likelihood's slope from each edge held inwards, at the answer.
  double slope[2] = {0.0, 0.0};
  int passes = 0;
  // The ascent with the edges held, until a free coordinate crosses an edge
  // (it is then held there).
  auto run = [&]() {
    int free = 0;
    double theta[2];
    for (int i = 0; i < 2; ++i) {
      if (!climb.Held(i)) theta[free++] = phi[i];
    }
    valued = false;
    bool crossed = false;
    for (int i = 0; i < 2; ++i) current[i] = phi[i];
    climb.Limited().maxPasses = kPasses - passes > 2 ? kPasses - passes : 2;
    const likelihood::Ascent end = climb.Run(
        free, theta, evaluate,
        [&](const double*, double* report) {
          here = last;
          for (int i = 0; i < 2; ++i) current[i] = valuedAt[i];
          crossed = (!climb.Held(0) && !(current[0] > 0.0)) ||
                    (!climb.Held(1) && !(current[1] > 0.0));
          InverseGapsLaw(x1, xn, xi0, bounded, mx::expm1(current[0]), mx::expm1(current[1]),
                         kEdge, here, report);
        },
        [&](const double*) { return !crossed; });
    passes += climb.Passes();
    // The answer is the latest step taken (on an edge where it met one).
    for (int i = 0; i < 2; ++i) phi[i] = current[i];
    for (int i = 0; i < 2; ++i) {
      if (!climb.Held(i) && !(phi[i] > 0.0)) {
        edge[i] = true;
        phi[i] = 0.0;
        climb.Hold(i, 0.0);
      }
    }
    return end;
  };
  if (bounded) climb.Hold(0, phi[0]);
  // A start on an edge (an end a million ranges out or more: the law that
  // stood for an edge) starts with it held (one of them: the other climbs).
  constexpr double kOnEdge = 1e-6;
  for (int i = bounded ? 1 : 0; i < 2; ++i) {
    if (phi[i] < kOnEdge && !edge[0] && !edge[1]) {
      edge[i] = true;
      phi[i] = 0.0;
      climb.Hold(i, 0.0);
    }
  }
  likelihood::Ascent end = likelihood::Ascent::Limit;
  for (int round = 0; round < kRounds; ++round) {
    const bool before[2] = {edge[0], edge[1]};
    if (edge[0] && edge[1]) break;  // the corner: the normal law
    end = run();
    if (end == likelihood::Ascent::Outside) return Climb::None;
    if (edge[0] != before[0] || edge[1] != before[1]) continue;
    // Converged with an edge held: the likelihood must fall from it inwards
    // (the held coordinates' slopes come after the free one's), or the
    // ascent goes on inside from it.
    bool released = false;
    const int free = (climb.Held(0) ? 0 : 1) + (climb.Held(1) ? 0 : 1);
    for (int i = 0, k = free; i < 2; ++i) {
      if (!climb.Held(i)) continue;
      slope[i] = climb.At().gradient[k];
      if (edge[i] && !letGo[i] && !(climb.At().gradient[k] < 0.0)) {
        letGo[i] = true;
        edge[i] = false;
        climb.Free();
        if (bounded) climb.Hold(0, phi[0]);
        for (int j = 0; j < 2; ++j) {
          if (edge[j]) climb.Hold(j, 0.0);
        }
        // From the edge inwards by the Newton step along that coordinate
        // (a tenth where the likelihood is not concave along it), within
        // [kLeastInwards, 1].
        constexpr double kLeastInwards = 1e-3;
        const double g = climb.At().gradient[k];
        const double h = climb.At().hessian[k][k];
        double inwards = h < 0.0 ? -g / h : 0.1;
        if (!(inwards > kLeastInwards)) inwards = kLeastInwards;
        if (inwards > 1.0) inwards = 1.0;
        phi[i] = inwards;
        released = true;
      }
      ++k;
    }
    if (!released) break;
  }
  double law[4];
  const bool corner = edge[0] && edge[1];
  const double atEdge = corner ? kCorner : kEdge;
  double value = climb.At().value;
  const double pq[2] = {mx::expm1(phi[0]), mx::expm1(phi[1])};
  InverseGapsLaw(x1, xn, xi0, bounded, pq[0], pq[1], atEdge, here, law);
  if (corner) {
    // The law that stands for the normal law, valued. (On one edge the law
    // at kEdge is the edge's within a part in 1e10 of its slope there.)
    const double at[2] = {pq[0] > atEdge ? pq[0] : atEdge, pq[1] > atEdge ? pq[1] : atEdge};
    EndProfile e{};
    const bool ok = ProfileAtInverseGaps(sorted, n, at[0], at[1], e);
    likelihood::AfterPass();
    if (!ok) return Climb::None;
    value = e.value;
    InverseGapsLaw(x1, xn, xi0, bounded, at[0], at[1], atEdge, e, law);
  }
  // Rounding aside, no less likely than where the climb started.
  if (!(value >= floor - 1e-12 * std::fabs(floor))) return Climb::None;
  for (int j = 0; j < 4; ++j) point[j] = law[j];
  const bool converged = end == likelihood::Ascent::Converged || end == likelihood::Ascent::Stalled;
  const bool near = (bounded || edge[0] || pq[0] * limitGap > 1.0) &&
                    (edge[1] || pq[1] * limitGap > 1.0);
  // An edge from which the likelihood falls inwards by less than a
  // millionth of a nat per value (per unit of ln(1 + p)) is a maximum to
  // within what the data tell: the likelihood is flat there, and a maximum
  // inside it may lie within the digits of its sums.
  constexpr double kFlatSlope = 1e-6;
  bool flat = !corner;
  for (int i = 0; i < 2; ++i) {
    if (edge[i] && !(-slope[i] <= kFlatSlope * n)) flat = false;
  }
  return converged && near && flat ? Climb::Maximum : Climb::Ridge;
}

void DistJohnsonSB::Mom(tallyDoc* doc) {
  RunEstimator(doc, [&] { MomentFit(doc, false, 0.0); });
}

void DistJohnsonSB::MomBound(tallyDoc* doc, double bound) {
  RunBoundEstimator(doc, bound, kDistMomBoundAboveMinimumId, [&] { MomentFit(doc, true, bound); });
}

void DistJohnsonSB::Mle(tallyDoc* doc) {
  RunEstimator(doc, [&] { LikelihoodFit(doc, false, 0.0); });
}

void DistJohnsonSB::MleBound(tallyDoc* doc, double bound) {
  RunBoundEstimator(doc, bound, kDistMleBoundAboveMinimumId,
                    [&] { LikelihoodFit(doc, true, bound); });
}

void DistJohnsonSB::MomentFit(tallyDoc* doc, bool bounded, double bound) {
  const double skewness = doc->InputSkewness();
  const double kurtosis = doc->InputKurtosis();
  auto equations = [this, skewness, kurtosis](int, double* x, double* r) {
    SkewnessKurtosisEquations(skewness, kurtosis, x, r);
  };
  const double beta1 = skewness * skewness;
  const double lognormalLine = Beta1ToBeta2(beta1);
  const double beta2 = kurtosis + 3.0;

  Start start = PercentileStart(doc, bounded, bound, kMomentIds);
  // Data without skewness start the solver at gamma 0 itself, not at the
  // rounding residue of the transformed mean: the solver's difference steps
  // are relative to the coordinate and vanish at a residue.
  if (skewness == 0.0) start.gamma = 0.0;

  // Solve the skewness and kurtosis equations for the shapes.
  double v[2] = {start.gamma, start.delta};
  int check = -1;
  BackNewton(v, 2, &check, equations);
  bool accepted;
  if (check < 0) {
    v[0] = kRetryFactor * start.gamma;
    v[1] = kRetryFactor * start.delta;
    BackNewton(v, 2, &check, equations);
    accepted = check >= 0;
  } else {
    double r[2];
    SkewnessKurtosisEquations(skewness, kurtosis, v, r);
    const bool solved = r[0] <= kSolvedResidual && r[0] >= -kSolvedResidual &&
                        r[1] <= kSolvedResidual && r[1] >= -kSolvedResidual;
    // Inside the SB region (below the lognormal line, above the limit
    // beta2 = beta1 + 1) the solver's point is taken even when it stalled.
    accepted = solved || (beta2 <= lognormalLine && beta2 > beta1 + 1.0);
  }
  // A solver point without a distribution falls back to the start as well.
  if (accepted && (!Finite(v[0]) || !Finite(v[1]) || !(v[1] > 0.0))) accepted = false;

  double minimum = bounded ? bound : start.minimum;
  double lamda = start.lamda;
  double gamma = start.gamma;
  double delta = start.delta;
  if (accepted) {
    // The equations carry no sign: of the two mirror-image solutions the one
    // whose skewness has the data's sign (gamma's) is taken.
    gamma = v[0];
    if ((skewness > 0.0 && gamma < 0.0) || (skewness < 0.0 && gamma > 0.0)) gamma = -gamma;
    delta = v[1];
    P3(gamma);
    P4(delta);
    double u[4];
    RawMoments(u);
    if (bounded) {
      lamda = (doc->InputMean() - bound) / u[0];
    } else {
      lamda = doc->InputStandardDeviation() / mx::sqrt(u[1] - u[0] * u[0]);
      minimum = doc->InputMean() - lamda * u[0];
      if (!(minimum < doc->InputMinimum())) minimum = doc->InputMinimum();
    }
  }
  P1(minimum);
  P2(lamda);
  P3(gamma);
  P4(delta);
}

void DistJohnsonSB::LikelihoodFit(tallyDoc* doc, bool bounded, double bound) {
  // With the minimum held at the smallest value the density there is 0:
  // the values on it are left out, and the fit is that of the values above.
  const johnson::Values sorted = AboveHeldMinimum(doc, bounded, bound);
  // The values the likelihood counts: empty where they are all of doc's.
  const johnson::Values counted =
      static_cast<int>(sorted.size()) < doc->Size() ? sorted : johnson::Values();
  const int n = static_cast<int>(sorted.size());
  Start start;
  try {
    start = PercentileStart(doc, bounded, bound, kLikelihoodIds);
  } catch (const CalcException& e) {
    // Percentiles that point to an unbounded law, or to an upper end below
    // the mode, say nothing of where the likelihood is highest: the ascent
    // from ends just beyond the data decides whether it has a maximum.
    const bool startOnly = e.Code() == kLikelihoodIds.lamda || e.Code() == kLikelihoodIds.range;
    if (!startOnly || n < johnson::kMinimumSample) throw;
    if (!FitFromPaddedEnds(sorted, bounded, bound)) {
      // No maximum: the refusal of the percentile step, with nothing stored.
      for (int k = 1; k <= 4; ++k) Parameter(k, 0.0);
      throw;
    }
    return;
  }

  // The likelihood is 0 while a value lies on or beyond an end: where the
  // percentile ends leave data outside, the search starts from ends beyond
  // the extremes (the fixed minimum stays).
  const double low = sorted[0];
  const double high = sorted[n - 1];
  if (!(low > start.minimum) || !(high < start.minimum + start.lamda)) {
    const double pad = kEndPadding * (high - low);
    double lower = start.minimum;
    double upper = start.minimum + start.lamda;
    if (!bounded && !(low - pad > lower)) lower = low - pad;
    if (!(high + pad < upper)) upper = high + pad;
    start.minimum = lower;
    start.lamda = upper - lower;
    TransformedStart(doc, start, kLikelihoodIds.repeating);
  }

  // f - 1 of the first simplex.
  const double spread = 1.0 / (5.0 * mx::log(static_cast<double>(n)));
  RegisterProgress();
  double point[4] = {start.minimum, start.lamda, start.gamma, start.delta};
  {
    // The Newton ascent of the profile over the ends straight from the
    // start, also along a ridge towards a limit law; the simplex cycles
    // only where it ends neither at a maximum nor far out on such a ridge
    // (they start from where it ended).
    Report(point);
    double climbed[4] = {point[0], point[1], point[2], point[3]};
    const Climb climb = Refine(sorted, climbed, bounded, true, kRidgeGap, true);
    const double far = kLimitGap * (high - low);
    const bool onRidge = climb == Climb::Ridge &&
                         (!(climbed[0] > low - far) || !(climbed[0] + climbed[1] < high + far));
    if (climb == Climb::Maximum || onRidge) {
      StoreFit(climbed, bounded, bound);
      return;
    }
    if (climb == Climb::Ridge) {
      for (int j = 0; j < 4; ++j) point[j] = climbed[j];
    }
  }
  SimplexCycles(doc, counted, sorted, bounded, spread, point);
  // A search that found no point where the data have a likelihood has not
  // fitted them.
  if (!(JohnsonSBNegativeLogLikelihood(doc, counted, point) < kNoLikelihood)) {
    throw CalcException(kLikelihoodFailedId);
  }
  StoreFit(point, bounded, bound);
}

bool DistJohnsonSB::FitFromPaddedEnds(std::span<const double> sorted, bool bounded,
                                      double bound) {
  const int n = static_cast<int>(sorted.size());
  const double pad = kEndPadding * (sorted[n - 1] - sorted[0]);
  double point[4] = {bounded ? bound : sorted[0] - pad, 0.0, 0.0, 1.0};
  point[1] = sorted[n - 1] + pad - point[0];
  RegisterProgress();
  Report(point);
  // A maximum is one the ascent converges to inside the edges of the
  // inverse gaps (it tells the ridges' ends apart from a maximum however
  // far out), or an edge the likelihood is flat from.
  if (Refine(sorted, point, bounded, false, kRidgeGap, true) != Climb::Maximum) {
    return false;
  }
  StoreFit(point, bounded, bound);
  return true;
}

void DistJohnsonSB::StoreFit(const double* point, bool bounded, double bound) {
  P1(bounded ? bound : point[0]);
  P2(point[1]);
  P3(point[2]);
  P4(point[3]);
}

void DistJohnsonSB::SimplexCycles(tallyDoc* doc, std::span<const double> counted,
                                  std::span<const double> sorted, bool bounded, double spread,
                                  double* point) {
  const int n = static_cast<int>(sorted.size());
  // The likelihood fits take the object's own accuracy.
  const double accuracy = Accuracy();
  const double dn = static_cast<double>(n);

  // Vertex coordinates: 0 minimum, 1 lamda, 2 gamma, 3 delta. The bounded
  // fit holds the minimum in every vertex and has one vertex fewer.
  const int vertices = bounded ? 4 : 5;
  const int free = bounded ? 3 : 4;
  int held[1] = {0};
  MatrixPackage simplex(vertices, 4);
  DoublePackage y(vertices);
  double** s = simplex.data;

  // Fills the simplex around `centre`, each further vertex moving one
  // coordinate by `fraction` of itself (the minimum and gamma by at least
  // that fraction of lamda and of 1), and minimises; answers the best vertex.
  auto search = [&](const double* centre, double fraction) {
    double base[4] = {centre[0], centre[1], centre[2], centre[3]};
    const double origin = JohnsonSBNegativeLogLikelihood(doc, counted, base);
    // The objective less the negative log-likelihood at the start of the
    // search less n: the minimiser's relative test then meets an objective
    // of about n, whatever the unit of the data and the shape of the law
    // (its tolerance is a part of a nat per value), and the objective stays
    // clear of 0, where a relative test cannot be met.
    const double shift = origin < kNoLikelihood ? origin - dn : 0.0;
    auto objective = [doc, counted, shift](double* p) {
      return JohnsonSBNegativeLogLikelihood(doc, counted, p) - shift;
    };
    for (int i = 0; i < vertices; ++i) {
      for (int j = 0; j < 4; ++j) s[i][j] = centre[j];
    }
    if (bounded) {
      s[1][1] += centre[1] * fraction;
      s[2][2] += johnson::Step(centre[2], 1.0, fraction);
      s[3][3] += centre[3] * fraction;
    } else {
      s[1][0] += johnson::Step(centre[0], centre[1], fraction);
      s[2][2] += johnson::Step(centre[2], 1.0, fraction);
      s[3][3] += centre[3] * fraction;
      s[4][1] += centre[1] * fraction;
    }
    for (int i = 0; i < vertices; ++i) y[i] = objective(s[i]);
    // A vertex that leaves a value outside its support has no likelihood:
    // it is pulled halfway towards the centre until it has one, so that the
    // first steps of the search do not collapse the simplex around it.
    if (y[0] < kNoLikelihood) {
      for (int i = 1; i < vertices; ++i) {
        for (int tries = 0; tries < kPullLimit && !(y[i] < kNoLikelihood); ++tries) {
          for (int j = 0; j < 4; ++j) s[i][j] = (s[i][j] + s[0][j]) / 2.0;
          y[i] = objective(s[i]);
        }
      }
    }
    const int result = NelderMeade(objective, s, y.data, 4, free,
                                   bounded ? held : nullptr, accuracy / 10.0);
    CheckMinimiser(result, kLikelihoodFailedId);
    return johnson::BestVertex(y.data, vertices);
  };

  johnson::CycleSimplex(point, spread, kRestartFactor - 1.0, accuracy, kMaxCycles,
                        kTooManyCyclesId, s, search, [&](double* shown) { Report(shown); });
  Refine(sorted, point, bounded, false, kLimitGap);
}

