// The closing ascent of the Johnson SB likelihood fits: Newton steps on
// the likelihood profiled over the two ends (the shapes at their optimum
// for each pair of ends; on a thinned sample of many values first), and,
// once an end lies a few data ranges out, in the inverse gaps of the ends
// from the data, where the ridges towards the lognormal laws (one end
// gone) and the normal law (both) end at an edge of the region of the laws.
#include <cfloat>
#include <cmath>
#include <vector>

#include "distributions/continuous/dist_johnsonsb.h"
#include "distributions/continuous/johnson_common.h"
#include "distributions/continuous/likelihood_ascent.h"
#include "distributions/continuous/likelihood_newton.h"
#include "distributions/continuous/limit_walk.h"
#include "shared/checkedmath.h"

namespace {

bool Finite(double v) { return v - v == 0.0; }

// Ends this many data ranges from the data: the ascent goes on in the
// inverse gaps (ClimbInverseGaps).
constexpr double kInverseGap = 2.0;

// The end-keeping sample keeps one value in this many whole at each end
// (and at least EndSample::kEndCount).
constexpr int kEndShare = 200;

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
  // Adds the sums o, each counted w times.
  void Merge(const EndSums& o, double w) {
    sd += w * o.sd;
    sdd += w * o.sdd;
    sa += w * o.sa;
    sb += w * o.sb;
    sda += w * o.sda;
    sdb += w * o.sdb;
    saa += w * o.saa;
    sbb += w * o.sbb;
    sab += w * o.sab;
    sdaa += w * o.sdaa;
    sdbb += w * o.sdbb;
  }
};

// The weights of a sample that stands for more values: its first `low`
// and last `high` values count once each, the others `middle` times each.
struct EndWeights {
  int low = 0;
  int high = 0;
  double middle = 1.0;
};

// The sums of the n values counted as `weights` says, from `add(from, to,
// sums, logs)` over a run of them (false where it fails): all at once where
// each counts once, else the ends and the middle apart, the middle's sums
// times its weight. Answers how many values they stand for (0: add failed).
template <class Add>
double WeighedSums(int n, const EndWeights& weights, EndSums& sums, double& logs, Add&& add) {
  if (weights.middle == 1.0) return add(0, n, sums, logs) ? n : 0.0;
  const int bounds[4] = {0, weights.low, n - weights.high, n};
  for (int part = 0; part < 3; ++part) {
    const double weight = part == 1 ? weights.middle : 1.0;
    EndSums own;
    double ownLogs = 0.0;
    if (!add(bounds[part], bounds[part + 1], own, ownLogs)) return 0.0;
    sums.Merge(own, weight);
    logs += weight * ownLogs;
  }
  return weights.low + weights.high + weights.middle * (n - weights.low - weights.high);
}

// The sums of ProfileAtEnds over the values x[from, to), into sums and
// slogs (the sum of ln(x - xi) + ln(u - x)); w0 the first value's w, set
// where from is 0.
bool AddEndSums(johnson::Values x, int from, int to, double xi, double u, double& w0,
                EndSums& sums, double& slogs) {
  // Local copies: the loop keeps them in registers.
  double first0 = w0;
  double logSum = slogs;
  EndSums own = sums;
  // Products v r within these go into one logarithm of their product
  // (LogSum); a block with one beyond takes a logarithm of each.
  constexpr double kLeast = 1e-300;
  constexpr double kMost = 1e300;
  likelihood::LogSum logs;
  // The values go in blocks, the logarithms of a block in a loop of their
  // own; the sums take them in the order of the values. Per value one
  // logarithm, w = ln(v / r), and one division, 1 / (v r), which gives
  // 1 / v and 1 / r.
  double vs[likelihood::kBlock], rs[likelihood::kBlock], ws[likelihood::kBlock],
      inv[likelihood::kBlock];
  for (int first = from; first < to; first += likelihood::kBlock) {
    const int k = to - first < likelihood::kBlock ? to - first : likelihood::kBlock;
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
        logSum += lv + lr;
        ws[j] = lv - lr;
        inv[j] = 1.0 / vs[j] / rs[j];
      }
    }
    for (int j = 0; j < k; ++j) {
      const int i = first + j;
      // Deviations from the first value's w keep the sum of squares exact.
      if (i == 0) first0 = ws[j];
      const double d = ws[j] - first0;
      // 1 / v and 1 / r.
      own.Add(d, rs[j] * inv[j], vs[j] * inv[j]);
    }
  }
  w0 = first0;
  sums = own;
  slogs = logSum + logs.Value();
  return true;
}

// The profile at the ends xi and u of the n sorted values x, each counted
// as `weights` says.
bool ProfileAtEnds(johnson::Values x, int n, double xi, double u, EndProfile& e,
                   const EndWeights& weights = EndWeights()) {
  const double lamda = u - xi;
  if (!(lamda > 0.0)) return false;
  double w0 = 0.0;
  double slogs = 0.0;
  EndSums sums;
  const double dn = WeighedSums(n, weights, sums, slogs, [&](int from, int to, EndSums& part,
                                                             double& logs) {
    return AddEndSums(x, from, to, xi, u, w0, part, logs);
  });
  if (!(dn > 0.0)) return false;
  const double sd = sums.sd, sdd = sums.sdd, siv = sums.sa, sir = sums.sb, sdiv = sums.sda,
               sdir = sums.sdb, siv2 = sums.saa, sir2 = sums.sbb, sivr = sums.sab,
               sdiv2 = sums.sdaa, sdir2 = sums.sdbb;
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

// The sums of ProfileAtInverseGaps over the values x[from, to) with ip =
// p / R and iq = q / R, into sums and slogs (the sum of A + B); d0 the
// first value's A - B, set where from is 0.
void AddGapSums(johnson::Values x, int from, int to, double ip, double iq, double& d0,
                EndSums& sums, double& slogs) {
  double first0 = d0;  // local copies, as in AddEndSums
  EndSums own = sums;
  const double x1 = x[0];
  const double range = x[x.size() - 1] - x1;
  likelihood::LogSum logs;
  // Per value, with u = 1 + p y / R and v = 1 + q y' / R: A - B =
  // ln(1 + (u - v) / v), one logarithm, and A + B summed as ln(u v) through
  // the product; one division gives 1 / u and 1 / v.
  double ys[likelihood::kBlock], zs[likelihood::kBlock], us[likelihood::kBlock],
      vs[likelihood::kBlock], rs[likelihood::kBlock], ds[likelihood::kBlock];
  for (int first = from; first < to; first += likelihood::kBlock) {
    const int k = to - first < likelihood::kBlock ? to - first : likelihood::kBlock;
    for (int j = 0; j < k; ++j) {
      ys[j] = x[first + j] - x1;
      zs[j] = range - ys[j];
      us[j] = 1.0 + ip * ys[j];
      vs[j] = 1.0 + iq * zs[j];
      rs[j] = 1.0 / (us[j] * vs[j]);
      ds[j] = (ip * ys[j] - iq * zs[j]) * us[j] * rs[j];
    }
    // Far from the data (q y' / R beyond 2^53) (u - v) / v rounds to -1:
    // there the ratio itself, u / v = u^2 r, keeps the digits.
    for (int j = 0; j < k; ++j) ds[j] = ds[j] > -0.5 ? mx::log1p(ds[j]) : mx::log(us[j] * us[j] * rs[j]);
    for (int j = 0; j < k; ++j) {
      const int i = first + j;
      logs.Add(j, us[j] * vs[j]);
      // Deviations from the first value's A - B keep the sum of squares exact.
      if (i == 0) first0 = ds[j];
      const double d = ds[j] - first0;
      // dA/dp = y / (R u) and dB/dq = y' / (R v).
      own.Add(d, ys[j] / range * vs[j] * rs[j], zs[j] / range * us[j] * rs[j]);
    }
  }
  d0 = first0;
  sums = own;
  slogs += logs.Value();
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
bool ProfileAtInverseGaps(johnson::Values x, int n, double p, double q, EndProfile& e,
                          const EndWeights& weights = EndWeights()) {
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
  double slogs = 0.0;
  EndSums sums;
  const double ip = p / range;
  const double iq = q / range;
  const double dn = WeighedSums(n, weights, sums, slogs, [&](int from, int to, EndSums& part,
                                                             double& logs) {
    AddGapSums(x, from, to, ip, iq, d0, part, logs);
    return true;
  });
  const double sd = sums.sd, sdd = sums.sdd, sa = sums.sa, sb = sums.sb, sda = sums.sda,
               sdb = sums.sdb, saa = sums.saa, sbb = sums.sbb, sab = sums.sab, sdaa = sums.sdaa,
               sdbb = sums.sdbb;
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
  EndWeights weights{};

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
    inside = inside && ProfileAtEnds(sorted, n, xi, u, last, weights);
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

// A sample of many sorted values that stands for all of them, ends
// included: the `ends` lowest and highest values whole, counted once each
// (weights), and of the others the middle one of each run of about
// n / kThinnedSize, counted for the run. The ends' likelihood hangs on the
// values at the ends, which a sample of every k-th value thins (its ends'
// maximum lies far out, the ascent on all the values creeping back from
// there); empty where the values are too few to thin.
std::vector<double> EndKeepingSorted(johnson::Values sorted, EndWeights& weights) {
  std::vector<double> sample;
  const int n = static_cast<int>(sorted.size());
  const int stride = n / likelihood::kThinnedSize;
  if (stride < likelihood::kLeastStride) return sample;
  const int ends = n / kEndShare > likelihood::EndSample::kEndCount
                       ? n / kEndShare
                       : likelihood::EndSample::kEndCount;
  const int inner = n - 2 * ends;
  const int runs = inner / stride;
  if (runs < 1) return sample;
  const double run = static_cast<double>(inner) / runs;
  sample.reserve(2 * ends + runs);
  for (int i = 0; i < ends; ++i) sample.push_back(sorted[i]);
  for (int j = 0; j < runs; ++j) {
    sample.push_back(sorted[ends + static_cast<int>((j + 0.5) * run)]);
  }
  for (int i = n - ends; i < n; ++i) sample.push_back(sorted[i]);
  weights.low = ends;
  weights.high = ends;
  weights.middle = run;
  return sample;
}

// Whether an end of the law `point` lies within the range of the sorted
// values from them.
bool WithinRange(const std::vector<double>& sorted, const double* point) {
  const double range = sorted.back() - sorted.front();
  return sorted.front() - point[0] < range || point[0] + point[1] - sorted.back() < range;
}

// The ascent over the ends (EndsAscent) on the sample of EndKeepingSorted
// from the ends of `point` (both within kInverseGap ranges of the data, one
// within a range: towards the normal law the likelihood is too flat for
// the sample to place all the values' maximum),
// converged there: true with the ends of `point` moved to its answer.
bool ClimbEndKeeping(johnson::Values sorted, double* point, bool bounded) {
  EndWeights weights;
  const std::vector<double> sample = EndKeepingSorted(sorted, weights);
  if (sample.empty() || !WithinRange(sample, point)) return false;
  const int n = static_cast<int>(sample.size());
  const double x1 = sample[0];
  const double xn = sample[n - 1];
  const double range = xn - x1;
  EndsAscent ends{johnson::Values(sample), n, x1, xn, point[0], bounded};
  ends.weights = weights;
  likelihood::Limits limits;
  limits.maxPasses = 30;
  limits.fullStepTest = true;
  likelihood::Climb<4> climb(limits);
  const int first = bounded ? 1 : 0;
  double theta[2] = {0.0, 0.0};
  if (bounded) {
    climb.Hold(0, 0.0);
  } else {
    theta[0] = mx::log(x1 - point[0]);
  }
  theta[1 - first] = mx::log(point[0] + point[1] - xn);
  const likelihood::Ascent end = climb.Run(
      2 - first, theta,
      [&](const double* th, likelihood::Local& at) { return ends.Terms(th, at); });
  if (end != likelihood::Ascent::Converged && end != likelihood::Ascent::Stalled) return false;
  double full[2];
  climb.Whole(2 - first, theta, full);
  for (int i = first; i < 2; ++i) {
    if (!(mx::exp(full[i]) < kInverseGap * range)) return false;
  }
  double xi = 0.0;
  double u = 0.0;
  ends.Ends(full, &xi, &u);
  point[0] = xi;
  point[1] = u - xi;
  return true;
}

// The full Newton step of `ends` from theta (dim free coordinates, the
// values there `at`), taken where it gains: theta and ends.here move to it.
void FinishStep(EndsAscent& ends, int dim, const likelihood::Local& at, double* theta) {
  double s[likelihood::kMaxDimension];
  if (!likelihood::DampedStep(dim, at, 0.0, s)) return;
  const int first = 2 - dim;
  double trial[2] = {theta[0], theta[1]};
  double full[2] = {0.0, 0.0};
  for (int i = 0; i < dim; ++i) trial[i] += s[i];
  for (int i = 0; i < dim; ++i) full[first + i] = trial[i];
  likelihood::Local next;
  const bool gains = ends.Terms(full, next) && next.value > at.value;
  likelihood::AfterPass();
  if (!gains) return;
  for (int i = 0; i < dim; ++i) theta[i] = trial[i];
  ends.here = ends.last;
}

// The edges of the inverse gaps stand for the lognormal limit at 1e10
// ranges from the data (the likelihood there differs from the limit's by
// less than its sums carry), and the normal limit (both edges) at 1e8
// ranges, where the shapes keep their digits.
constexpr double kEdge = 1e-10;
constexpr double kCorner = 1e-8;
// The passes of one climb in the inverse gaps at most.
constexpr int kGapPasses = 30;
// The ascents of one climb at most: each edge is met and let go once.
constexpr int kGapRounds = 4;

// The ascent of DistJohnsonSB::ClimbInverseGaps on the climb, in phi =
// (ln(1 + p), ln(1 + q)) of the inverse gaps (ProfileAtInverseGaps): the
// logarithms of the gaps near the data (where the ascent over them
// converges in a few steps), the inverse gaps far from it. The ascent runs
// in the free coordinates (both, or ln(1 + q) alone with the minimum held).
// 0 is an edge: a coordinate that meets one is held there, and let go once
// where the likelihood rises from it inwards. `start`: the answer only
// starts the ascent on all the values (RisesInwards).
class InverseGapsAscent {
 public:
  InverseGapsAscent(johnson::Values sorted, likelihood::Climb<4>& climb, bool bounded,
                    double xi0, double u0, double floor, bool start)
      : sorted_(sorted), n_(static_cast<int>(sorted.size())), x1_(sorted[0]),
        xn_(sorted[sorted.size() - 1]), xi0_(xi0), bounded_(bounded), start_(start),
        dim_(bounded ? 1 : 2), floor_(floor), climb_(climb) {
    const double range = xn_ - x1_;
    phi_[0] = mx::log1p(range / (x1_ - xi0));
    phi_[1] = mx::log1p(range / (u0 - xn_));
    for (int i = 0; i < 2; ++i) current_[i] = valuedAt_[i] = phi_[i];
  }

  // An ascent with every coordinate free that converged where it started
  // takes the full Newton step from there where it gains (FinishStep).
  bool finish = false;

  // The values counted as `weights` says (a sample that stands for more).
  void Weigh(const EndWeights& weights) { weights_ = weights; }

  // A start on an edge (an end a million ranges out or more: the law that
  // stood for an edge) starts with it held (one of them: the other climbs).
  void HoldEdgeAtStart() {
    constexpr double kOnEdge = 1e-6;
    for (int j = 0; j < dim_; ++j) {
      if (phi_[Phi(j)] < kOnEdge && !edge_[0] && !edge_[1]) HoldOnEdge(Phi(j));
    }
  }

  // The ascents, each with the edges met held, until one converges with
  // every edge held a maximum (or both edges are met: the normal law); how
  // the last ended.
  likelihood::Ascent Rounds() {
    likelihood::Ascent end = likelihood::Ascent::Limit;
    for (int round = 0; round < kGapRounds; ++round) {
      const bool before[2] = {edge_[0], edge_[1]};
      if (edge_[0] && edge_[1]) break;  // the corner: the normal law
      end = Run();
      if (end == likelihood::Ascent::Outside) return end;
      if (edge_[0] != before[0] || edge_[1] != before[1]) continue;
      if (!LetGoEdge()) break;
    }
    return end;
  }

  // The law (xi, lamda, gamma, delta) at the answer into law, with its
  // log-likelihood; false where the law standing for the normal law has
  // none.
  bool Answer(double* law, double* value) {
    const bool corner = edge_[0] && edge_[1];
    const double atEdge = corner ? kCorner : kEdge;
    *value = climb_.At().value;
    const double pq[2] = {mx::expm1(phi_[0]), mx::expm1(phi_[1])};
    InverseGapsLaw(x1_, xn_, xi0_, bounded_, pq[0], pq[1], atEdge, here_, law);
    if (!corner) return true;
    // The law that stands for the normal law, valued. (On one edge the law
    // at kEdge is the edge's within a part in 1e10 of its slope there.)
    const double at[2] = {pq[0] > atEdge ? pq[0] : atEdge, pq[1] > atEdge ? pq[1] : atEdge};
    EndProfile e{};
    const bool ok = ProfileAtInverseGaps(sorted_, n_, at[0], at[1], e, weights_);
    likelihood::AfterPass();
    if (!ok) return false;
    *value = e.value;
    InverseGapsLaw(x1_, xn_, xi0_, bounded_, at[0], at[1], atEdge, e, law);
    return true;
  }

  // The least log-likelihood an answer may have: the floor asked for, or
  // the profile's at the start where higher.
  double Floor() const { return floor_; }

  // Whether the ascent that ended with `end` stands at a maximum: converged
  // with both ends within limitGap ranges, or on one edge from which the
  // likelihood falls inwards by less than a millionth of a nat per value
  // (per unit of ln(1 + p)): the likelihood is flat there, and a maximum
  // inside it may lie within the digits of its sums.
  bool AtMaximum(likelihood::Ascent end, double limitGap) const {
    const double pq[2] = {mx::expm1(phi_[0]), mx::expm1(phi_[1])};
    const bool converged =
        end == likelihood::Ascent::Converged || end == likelihood::Ascent::Stalled;
    const bool near = (bounded_ || edge_[0] || pq[0] * limitGap > 1.0) &&
                      (edge_[1] || pq[1] * limitGap > 1.0);
    constexpr double kFlatSlope = 1e-6;
    bool flat = !(edge_[0] && edge_[1]);
    for (int i = 0; i < 2; ++i) {
      if (edge_[i] && !(-slope_[i] <= kFlatSlope * n_)) flat = false;
    }
    return converged && near && flat;
  }

 private:
  // The phi of the ascent's coordinate j.
  int Phi(int j) const { return bounded_ ? 1 : j; }

  void HoldOnEdge(int i) {
    edge_[i] = true;
    phi_[i] = 0.0;
    climb_.Hold(bounded_ ? 0 : i, 0.0);
  }

  // The terms at phi. A step beyond an edge is valued where it meets the
  // edge (the ascent then holds it there): the likelihood beyond has no
  // law, and its continuation far beyond says nothing of the edge.
  bool PhiTerms(const double* th, likelihood::Local& at) {
    if (!(th[0] < 700.0) || !(th[1] < 700.0)) return false;
    double along = 1.0;
    for (int i = 0; i < 2; ++i) {
      if (!(th[i] > 0.0) && current_[i] > 0.0) {
        const double to = current_[i] / (current_[i] - th[i]);
        if (to < along) along = to;
      }
    }
    for (int i = 0; i < 2; ++i) {
      valuedAt_[i] = along < 1.0 ? current_[i] + along * (th[i] - current_[i]) : th[i];
      if (!(valuedAt_[i] > 0.0) || (along < 1.0 && !(valuedAt_[i] > 1e-12 * current_[i]))) {
        valuedAt_[i] = 0.0;
      }
    }
    const double pq[2] = {mx::expm1(valuedAt_[0]), mx::expm1(valuedAt_[1])};
    if (!ProfileAtInverseGaps(sorted_, n_, pq[0], pq[1], last_, weights_)) return false;
    at.value = last_.value;
    for (int i = 0; i < 2; ++i) {
      at.gradient[i] = last_.d[i] * (1.0 + pq[i]);
      for (int j = 0; j < 2; ++j) {
        at.hessian[i][j] = last_.dd[i][j] * (1.0 + pq[i]) * (1.0 + pq[j]);
      }
      at.hessian[i][i] += at.gradient[i];
    }
    if (!valued_) {
      valued_ = true;
      here_ = last_;
      // The start's profile (not a crossing held on an edge after it).
      if (!started_ && !(last_.value < floor_)) floor_ = last_.value;
      started_ = true;
    }
    return true;
  }

  // The terms in the ascent's coordinates th (dim_ of them).
  bool Terms(const double* th, likelihood::Local& at) {
    if (!bounded_) return PhiTerms(th, at);
    const double phi[2] = {phi_[0], th[0]};
    likelihood::Local both;
    if (!PhiTerms(phi, both)) return false;
    at.value = both.value;
    at.gradient[0] = both.gradient[1];
    at.hessian[0][0] = both.hessian[1][1];
    return true;
  }

  // After each step taken: the point the ascent stands on, whether a free
  // coordinate met an edge, and the law there into report.
  void Taken(double* report) {
    here_ = last_;
    for (int i = 0; i < 2; ++i) current_[i] = valuedAt_[i];
    crossed_ = false;
    for (int j = 0; j < dim_; ++j) {
      if (!climb_.Held(j) && !(current_[Phi(j)] > 0.0)) crossed_ = true;
    }
    InverseGapsLaw(x1_, xn_, xi0_, bounded_, mx::expm1(current_[0]), mx::expm1(current_[1]),
                   kEdge, here_, report);
  }

  // The ascent with the edges held, until a free coordinate crosses an edge
  // (it is then held there). The answer is the latest step taken (on an
  // edge where it met one).
  likelihood::Ascent Run() {
    int free = 0;
    double theta[2];
    for (int j = 0; j < dim_; ++j) {
      if (!climb_.Held(j)) theta[free++] = phi_[Phi(j)];
    }
    valued_ = false;
    crossed_ = false;
    for (int i = 0; i < 2; ++i) current_[i] = phi_[i];
    climb_.Limited().maxPasses = kGapPasses - passes_ > 2 ? kGapPasses - passes_ : 2;
    const likelihood::Ascent end = climb_.Run(
        free, theta, [this](const double* th, likelihood::Local& at) { return Terms(th, at); },
        [this](const double*, double* report) { Taken(report); },
        [this](const double*) { return !crossed_; });
    passes_ += climb_.Passes();
    if (finish && end == likelihood::Ascent::Converged && climb_.Passes() == 1 && free == dim_) {
      FinishStep(theta);
    }
    for (int i = 0; i < 2; ++i) phi_[i] = current_[i];
    for (int j = 0; j < dim_; ++j) {
      if (!climb_.Held(j) && !(phi_[Phi(j)] > 0.0)) HoldOnEdge(Phi(j));
    }
    return end;
  }

  // The full Newton step from theta (every coordinate free) at the climb's
  // answer, taken where it gains: the point the ascent stands on moves to
  // it (on an edge where it meets one).
  void FinishStep(double* theta) {
    const likelihood::Local& at = climb_.At();
    double s[likelihood::kMaxDimension];
    if (!likelihood::DampedStep(dim_, at, 0.0, s)) return;
    double trial[2] = {theta[0], theta[1]};
    for (int j = 0; j < dim_; ++j) trial[j] += s[j];
    likelihood::Local next;
    const bool gains = Terms(trial, next) && next.value > at.value;
    likelihood::AfterPass();
    ++passes_;
    if (!gains) return;
    here_ = last_;
    for (int i = 0; i < 2; ++i) current_[i] = valuedAt_[i];
  }

  // After an ascent converged with an edge held: the edge is the maximum
  // unless the likelihood rises from it inwards (RisesInwards), where the
  // ascent goes on inside from it, where it was not let go before (from
  // next to it an ascent that meets it again leaves it held). Keeps each
  // held coordinate's slope inwards (the held coordinates' slopes come
  // after the free one's); true where an edge was let go.
  bool LetGoEdge() {
    bool released = false;
    int free = 0;
    for (int j = 0; j < dim_; ++j) free += climb_.Held(j) ? 0 : 1;
    for (int j = 0, k = free; j < dim_; ++j) {
      if (!climb_.Held(j)) continue;
      const int i = Phi(j);
      slope_[i] = climb_.At().gradient[k];
      if (edge_[i] && !letGo_[i] && RisesInwards(j, k)) {
        letGo_[i] = true;
        edge_[i] = false;
        climb_.Free();
        for (int l = 0; l < dim_; ++l) {
          if (edge_[Phi(l)]) climb_.Hold(l, 0.0);
        }
        phi_[i] = Inwards(climb_.At().gradient[k], climb_.At().hessian[k][k]);
        released = true;
      }
      ++k;
    }
    return released;
  }

  // Whether the likelihood rises inwards from the edge held as the ascent's
  // coordinate j (its slope the climb's answer's k-th, after the free
  // one's), the other fitted there: the walk from the limit law judges it
  // (likelihood::LimitWalk::FromHeld), by the profile over the edge's
  // coordinate against the digits of the likelihood. An answer that only
  // starts the ascent on all the values (on a thinned sample of them) lets
  // the edge go wherever the likelihood rises from it at all: a rise within
  // the sample's digits may be more on all the values, whose ascent would
  // spend passes leaving the edge (a normal sample of 10^6 values: 4 or 5).
  bool RisesInwards(int j, int k) {
    if (start_) return !(climb_.At().gradient[k] < 0.0);
    likelihood::LimitRidge ridge;
    ridge.dim = dim_;
    ridge.limit = j;
    ridge.terms = [this](const double* th, likelihood::Local& at) { return Terms(th, at); };
    double theta[2] = {};
    for (int l = 0; l < dim_; ++l) theta[l] = phi_[Phi(l)];
    likelihood::LimitWalk<4> walk(climb_, ridge);
    return walk.FromHeld(false, climb_.At(), theta) == likelihood::LimitEnd::kRises;
  }

  // From an edge inwards by the Newton step along its coordinate, of slope
  // g and curvature h there (a tenth where the likelihood is not concave
  // along it), within [kLeastInwards, 1].
  static double Inwards(double g, double h) {
    constexpr double kLeastInwards = 1e-3;
    double inwards = h < 0.0 ? -g / h : 0.1;
    if (!(inwards > kLeastInwards)) inwards = kLeastInwards;
    if (inwards > 1.0) inwards = 1.0;
    return inwards;
  }

  johnson::Values sorted_;
  int n_;
  EndWeights weights_{};
  double x1_, xn_, xi0_;
  bool bounded_;
  bool start_;
  int dim_;  // the ascent's coordinates
  double floor_;
  likelihood::Climb<4>& climb_;
  double phi_[2] = {};
  // The profile of the latest evaluation, and of the point the ascent
  // stands on.
  EndProfile last_{};
  EndProfile here_{};
  bool valued_ = false;
  bool started_ = false;
  bool crossed_ = false;
  // The point of the latest step taken, and of the latest evaluation.
  double current_[2] = {};
  double valuedAt_[2] = {};
  bool edge_[2] = {false, false};
  bool letGo_[2] = {false, false};
  // The likelihood's slope from each edge held inwards, at the answer.
  double slope_[2] = {0.0, 0.0};
  int passes_ = 0;
};

// The ascent in the inverse gaps (InverseGapsAscent, as a start) on the
// sample of EndKeepingSorted from `point`: true, with `point` its answer,
// where it and the start have an end within a data range (towards the
// normal law the likelihood is flat, within a nat, and the sample's answer
// started a normal sample 7 times slower) and it is as likely as the start.
bool ClimbEndKeepingGaps(Distribution& fit, johnson::Values sorted, double* point, bool bounded) {
  EndWeights weights;
  const std::vector<double> sample = EndKeepingSorted(sorted, weights);
  if (sample.empty()) return false;
  const double xi0 = point[0];
  const double u0 = point[0] + point[1];
  if (!(xi0 < sample.front()) || !(u0 > sample.back()) || !WithinRange(sample, point)) {
    return false;
  }
  constexpr double kStartGain = 1e-4;
  likelihood::Limits limits;
  limits.stop = kStartGain;
  limits.fullStepTest = true;
  likelihood::Climb<4> climb(fit, limits);
  InverseGapsAscent gaps(johnson::Values(sample), climb, bounded, xi0, u0, -DBL_MAX, true);
  gaps.Weigh(weights);
  gaps.HoldEdgeAtStart();
  const likelihood::Ascent end = gaps.Rounds();
  if (end == likelihood::Ascent::Outside) return false;
  double law[4];
  double value = 0.0;
  if (!gaps.Answer(law, &value)) return false;
  if (!(value >= gaps.Floor() - 1e-12 * std::fabs(gaps.Floor()))) return false;
  if (!WithinRange(sample, law)) return false;
  for (int j = 0; j < 4; ++j) point[j] = law[j];
  return true;
}

}  // namespace

DistJohnsonSB::Climb DistJohnsonSB::Refine(std::span<const double> sorted, double* point,
                                           bool bounded, bool tight, double limitGap,
                                           bool thinFirst, bool start, double* handedOver,
                                           bool finish) {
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
    return ClimbInverseGaps(sorted, point, bounded, limitGap, -DBL_MAX, start, finish);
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
  if (finish && end == likelihood::Ascent::Converged && climb.Passes() == 1) {
    FinishStep(ends, 2 - first, climb.At(), theta);
  }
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
  const std::vector<double> thinned = likelihood::ThinnedSorted(sorted);
  double climbed[4] = {point[0], point[1], point[2], point[3]};
  // From the thinned sample's maximum a few passes over all the values
  // reach theirs (from that of the sample that keeps the ends, one or two).
  // Where it ends on a ridge or an edge, all the values may
  // have a maximum elsewhere (their likelihood is as flat as the sample's
  // out there): their ascent starts from where the sample's went on in the
  // inverse gaps, or afresh where it did not.
  if (thinned.empty()) return false;
  double handedOver[4] = {NAN, NAN, NAN, NAN};
  bool nearMaximum = false;
  const Climb first = Refine(thinned, climbed, bounded, tight, limitGap, false, true, handedOver);
  if (first == Climb::None) return false;
  if (first != Climb::Maximum) {
    if (!Finite(handedOver[0])) return false;
    // From the sample's answer (on a ridge or an edge) the ascent goes on
    // on the sample that keeps the ends, whose likelihood over them stands
    // as all the values' does, and all the values' ascent from its answer;
    // from where the sample's went on in the inverse gaps where that fails.
    double kept[4] = {climbed[0], climbed[1], climbed[2], climbed[3]};
    nearMaximum = first == Climb::Ridge && ClimbEndKeepingGaps(*this, sorted, kept, bounded);
    for (int j = 0; j < 4; ++j) climbed[j] = nearMaximum ? kept[j] : handedOver[j];
  } else {
    // From the sample's maximum, that of the sample that keeps the ends.
    // All the values' maximum then lies within a step: it is taken.
    double kept[4] = {climbed[0], climbed[1], climbed[2], climbed[3]};
    if (ClimbEndKeeping(sorted, kept, bounded)) {
      for (int j = 0; j < 2; ++j) climbed[j] = kept[j];
      nearMaximum = true;
    }
  }
  *climb = Refine(sorted, climbed, bounded, tight, limitGap, false, false, nullptr,
                  nearMaximum);
  if (*climb == Climb::None) return false;
  for (int j = 0; j < 4; ++j) point[j] = climbed[j];
  return true;
}

DistJohnsonSB::Climb DistJohnsonSB::ClimbInverseGaps(std::span<const double> sorted,
                                                     double* point, bool bounded,
                                                     double limitGap, double floor, bool start,
                                                     bool finish) {
  const int n = static_cast<int>(sorted.size());
  const double x1 = sorted[0];
  const double xn = sorted[n - 1];
  const double xi0 = point[0];
  const double u0 = point[0] + point[1];
  if (!(xi0 < x1) || !(u0 > xn) || !(xn - x1 > 0.0)) return Climb::None;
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
  InverseGapsAscent gaps(sorted, climb, bounded, xi0, u0, floor, start);
  gaps.finish = finish;
  gaps.HoldEdgeAtStart();
  const likelihood::Ascent end = gaps.Rounds();
  if (end == likelihood::Ascent::Outside) return Climb::None;
  double law[4];
  double value = 0.0;
  if (!gaps.Answer(law, &value)) return Climb::None;
  // Rounding aside, no less likely than where the climb started.
  if (!(value >= gaps.Floor() - 1e-12 * std::fabs(gaps.Floor()))) return Climb::None;
  for (int j = 0; j < 4; ++j) point[j] = law[j];
  return gaps.AtMaximum(end, limitGap) ? Climb::Maximum : Climb::Ridge;
}
