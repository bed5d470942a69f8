// The likelihood fit of the triangular distribution: the likelihood over
// the data, the turns of ends and mode by Newton steps, the simplex and
// the fixed-minimum search, and the fit plans of Mle and MleBound.
#include "distributions/continuous/dist_triangular.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <vector>

#include "distributions/catalogue.h"
#include "distributions/continuous/likelihood_ascent.h"
#include "distributions/continuous/likelihood_newton.h"
#include "distributions/continuous/location_profile.h"
#include "distributions/continuous/simplex_search.h"
#include "distributions/continuous/triangular_fit_steps.h"
#include "distributions/family_common.h"
#include "distributions/internal.h"
#include "numerics/brcmath.h"
#include "shared/calcexcept.h"
#include "shared/checkedmath.h"
#include "shared/package.h"
#include "statistics/tallydoc.h"

using namespace triangular;

namespace {

// The negative log-likelihood of a point that is no triangle or leaves data
// outside: sqrt(DBL_MAX) / 10.
constexpr double kPenalty = 1.3407807929942596e153;
constexpr double kLogTwo = 0.6931471805599453;
// The smallest simplex width the fits work with.
constexpr double kSmallestWidth = 2.2250738585072014e-300;
// The sample size from which the turns of ends and mode alone decide.
constexpr int kTurnsAloneFrom = 5000;
// The modes predicted on a thinned sample before the turns on all the
// values, at most.
constexpr int kThinnedPredictions = 3;
// A gain in the log-likelihood below this part of it lies within the
// rounding of the sums over the values.
constexpr double kRoundingOfSums = 1e-12;

}  // namespace

double triangular::BestMode(double a, double b, const double* xs, int n, double* score) {
  const double logWidth = mx::log(b - a);
  double right = 0.0;  // sum of ln(b - x)
  for (int i = 0; i < n; ++i) right += mx::log(b - xs[i]);
  // Up to the common n (ln 2 - ln(b - a)): the mode at a puts every value
  // on the falling side.
  double best = right - n * logWidth;
  double mode = a;
  double left = 0.0;     // sum of ln(x - a) over x_0..x_k
  double removed = 0.0;  // sum of ln(b - x) over x_0..x_k
  for (int k = 0; k < n; ++k) {
    const double la = mx::log(xs[k] - a);
    const double lb = mx::log(b - xs[k]);
    left += la;
    removed += lb;
    // A run of equal values is taken whole on the rising side.
    if (k + 1 < n && xs[k + 1] == xs[k]) continue;
    const double value = left - (k + 1) * la + (right - removed) - (n - k - 1) * lb;
    if (value > best) {
      best = value;
      mode = xs[k];
    }
  }
  if (score != nullptr) *score = -(n * (kLogTwo - logWidth) + best);
  return mode;
}

namespace {

// ln of the ratio of the likelihoods (mode at x_(j+1) over mode at x_j, or
// x_(j-1) over x_j) of the triangles with the ends lo and hi.
double LogRatioUp(const double* x, int n, int j, double lo, double hi) {
  return (j + 1) * mx::log((x[j] - lo) / (x[j + 1] - lo)) +
         (n - j - 1) * mx::log((hi - x[j]) / (hi - x[j + 1]));
}
double LogRatioDown(const double* x, int n, int j, double lo, double hi) {
  return j * mx::log((x[j] - lo) / (x[j - 1] - lo)) +
         (n - j) * mx::log((hi - x[j]) / (hi - x[j - 1]));
}

// The index of the data value that starts the simplex as its mode: from the
// last value at or below c0, walk up and down over the sorted values while
// the likelihood of the triangle (lo, hi) with its mode there does not fall,
// and take the end of the walk that moved (their middle when both did).
int StartModeIndex(const double* x, int n, double lo, double hi, double c0) {
  int k = static_cast<int>(std::upper_bound(x, x + n, c0) - x);
  if (k != 0) --k;
  int up = k;
  while (up < n - 1 && LogRatioUp(x, n, up, lo, hi) >= 0.0) ++up;
  int down = k;
  while (down > 0 && x[down - 1] == x[k]) --down;
  while (down > 0 && LogRatioDown(x, n, down, lo, hi) >= 0.0) --down;
  if (up == k) return down;
  if (down == k) return up;
  return (up + down) / 2;
}

// The log-likelihood of the triangles whose mode is the sorted value x[j]
// (the last of its ties), maximised over the ends by Newton steps in
// theta = (ln(x[0] - a), ln(b - x[n-1])) from theta (updated in place);
// -infinity where the ascent finds no likelihood. With `weight`, value i
// stands for weight[i] values (a thinned sample's).
// The log-likelihood of the triangle with its mode at the value x[j] of
// the n sorted values x (with weights `weight` where given) over the ends'
// coordinates theta = (ln(x(1) - a), ln(b - x(n))), with its derivatives.
struct EndsAtMode {
  const double* x;
  int n;
  int j;
  const double* weight;
  double dn = n;       // the values' count (their weights' sum)
  double low = j + 1;  // the count (weight) at or below the mode
  double high = 0.0;   // above it

  EndsAtMode(const double* values, int count, int mode, const double* weights)
      : x(values), n(count), j(mode), weight(weights) {
    if (weight != nullptr) {
      dn = 0.0;
      low = 0.0;
      for (int i = 0; i < n; ++i) {
        dn += weight[i];
        if (i <= j) low += weight[i];
      }
    }
    high = dn - low;
  }

  bool Terms(const double* th, likelihood::Local& at) const {
    if (!(th[0] > -700.0 && th[0] < 700.0 && th[1] > -700.0 && th[1] < 700.0)) return false;
    const double eu = mx::exp(th[0]);
    const double ew = mx::exp(th[1]);
    const double x1 = x[0];
    const double xn = x[n - 1];
    const double a = x1 - eu;
    const double b = xn + ew;
    if (!(a < x1) || !(b > xn)) return false;
    double value = 0.0;
    double la = 0.0, laa = 0.0, lb = 0.0, lbb = 0.0;
    // In blocks: the reciprocals of a block and their logarithms in loops
    // of their own, before the sums take them in order (unweighted, the
    // logarithms summed as one of their product).
    double ts[likelihood::kBlock];
    double ls[likelihood::kBlock];
    for (int first = 0; first < n; first += likelihood::kBlock) {
      const int k = n - first < likelihood::kBlock ? n - first : likelihood::kBlock;
      for (int i = 0; i < k; ++i) {
        const int at = first + i;
        ts[i] = at <= j ? 1.0 / (x[at] - a) : 1.0 / (b - x[at]);
      }
      if (weight != nullptr) {
        for (int i = 0; i < k; ++i) ls[i] = mx::log(ts[i]);
        for (int i = 0; i < k; ++i) {
          const double c = weight[first + i];
          const double t = ts[i];
          value -= c * ls[i];
          if (first + i <= j) {
            la -= c * t;
            laa -= c * t * t;
          } else {
            lb += c * t;
            lbb -= c * t * t;
          }
        }
        continue;
      }
      // Unweighted, the logarithms are needed only summed: one of the
      // block's product.
      value -= likelihood::SumLog(ts, k);
      for (int i = 0; i < k; ++i) {
        const double t = ts[i];
        if (first + i <= j) {
          la -= t;
          laa -= t * t;
        } else {
          lb += t;
          lbb -= t * t;
        }
      }
    }
    return Close(a, b, eu, ew, value, la, laa, lb, lbb, at);
  }

  // The terms the values share added to their sums (value, la, laa, lb,
  // lbb: the log-likelihood and its derivatives in the ends a and b), and
  // carried to the ends' coordinates (eu = x(1) - a, ew = b - x(n)) in at.
  // A mode index of -1 puts the mode on the lower end a.
  bool Close(double a, double b, double eu, double ew, double value, double la, double laa,
             double lb, double lbb, likelihood::Local& at) const {
    const double w = 1.0 / (b - a);
    if (j < 0) {
      // Every value on the falling side of a mode that moves with a: the
      // density 2 (b - x) / (b - a)^2.
      value += dn * (kLogTwo + 2.0 * mx::log(w));
      la += 2.0 * dn * w;
      laa += 2.0 * dn * w * w;
      lb -= 2.0 * dn * w;
      lbb += 2.0 * dn * w * w;
      return Carried(eu, ew, value, la, laa, lb, lbb, -2.0 * dn * w * w, at);
    }
    const double c = x[j];
    const double ca = 1.0 / (c - a);
    value += dn * (kLogTwo + mx::log(w)) + low * mx::log(ca);
    la += low * ca + dn * w;
    laa += low * ca * ca + dn * w * w;
    lb -= dn * w;
    lbb += dn * w * w;
    if (high > 0.0) {
      const double bc = 1.0 / (b - c);
      value += high * mx::log(bc);
      lb -= high * bc;
      lbb += high * bc * bc;
    }
    return Carried(eu, ew, value, la, laa, lb, lbb, -dn * w * w, at);
  }

  // The log-likelihood and its derivatives in the ends a and b (lab the
  // mixed one) carried to the ends' coordinates.
  static bool Carried(double eu, double ew, double value, double la, double laa, double lb,
                      double lbb, double lab, likelihood::Local& at) {
    at.value = value;
    at.gradient[0] = -eu * la;
    at.gradient[1] = ew * lb;
    at.hessian[0][0] = eu * eu * laa - eu * la;
    at.hessian[1][1] = ew * ew * lbb + ew * lb;
    at.hessian[0][1] = -eu * ew * lab;
    at.hessian[1][0] = at.hessian[0][1];
    return value - value == 0.0;
  }
};

double BestEndsAtMode(const double* x, int n, int j, double stop, double* theta,
                      const double* weight = nullptr) {
  const EndsAtMode ends(x, n, j, weight);
  likelihood::Limits limits;
  limits.stop = stop;
  limits.maxPasses = 60;
  likelihood::Climb<2> climb(limits);
  // The fit shows its start and its answer only.
  const likelihood::QuietPasses quiet;
  const likelihood::Ascent end = climb.Run(
      2, theta, [&](const double* th, likelihood::Local& local) { return ends.Terms(th, local); });
  if (end == likelihood::Ascent::Outside) return -HUGE_VAL;
  return climb.At().value;
}

}  // namespace

double triangular::BestUpperEndAtMode(const double* x, int n, int j, double lo, double* theta,
                                      bool* top) {
  const EndsAtMode ends(x, n, j, nullptr);
  likelihood::Limits limits;
  limits.stop = 0.0;
  limits.maxPasses = 60;
  limits.fullStepTest = true;
  likelihood::Climb<2> climb(limits);
  climb.Hold(0, mx::log(x[0] - lo));
  const likelihood::QuietPasses quiet;
  const likelihood::Ascent end = climb.Run(
      1, theta, [&](const double* th, likelihood::Local& local) { return ends.Terms(th, local); });
  *top = end == likelihood::Ascent::Converged || end == likelihood::Ascent::Stalled;
  if (end == likelihood::Ascent::Outside) return -HUGE_VAL;
  return climb.At().value;
}

int triangular::ModeIndex(const double* x, int n, double c) {
  return static_cast<int>(std::upper_bound(x, x + n, c) - x) - 1;
}

void triangular::OtherModeStarts(int n, int* starts) {
  starts[0] = 0;
  starts[1] = n / 2;
  starts[2] = n - 1;
}

namespace {

// The mode whose triangle is likeliest once its ends are fitted, as the
// quadratic model of each mode's likelihood at the ends theta = (ln(x[0] -
// a), ln(b - x[n-1])) predicts it: for every distinct sorted value as the
// mode (the last of its ties), the likelihood with its gradient and Hessian
// in theta come from running sums over the values below and above it, and
// the Newton step's gain is added where the Hessian is negative definite.
// One pass over the values (two logarithms each); `work` holds n values.
// `step` receives the (held) Newton step of the ends for the mode answered,
// `predicted` (where not null) the log-likelihood predicted for it.
// With `weight`, value i stands for weight[i] values (a thinned sample's).
int PredictedMode(const double* x, int n, const double* theta, DoublePackage& work,
                  double* step, double* predicted = nullptr, const double* weight = nullptr) {
  const double x1 = x[0];
  const double xn = x[n - 1];
  const double eu = mx::exp(theta[0]);
  const double ew = mx::exp(theta[1]);
  const double a = x1 - eu;
  const double b = xn + ew;
  double dn = n;
  if (weight != nullptr) {
    dn = 0.0;
    for (int i = 0; i < n; ++i) dn += weight[i];
  }
  const double w = 1.0 / (b - a);
  const double base = dn * (kLogTwo + mx::log(w));
  // The weight of value i (1 unweighted: the sums are then the plain ones
  // to the bit).
  const auto c = [&](int i) { return weight != nullptr ? weight[i] : 1.0; };
  // ln(b - x) of every value, and the sums above the mode as totals less
  // the running sums below it.
  double r0 = 0.0, r1 = 0.0, r2 = 0.0;
  for (int i = 0; i < n; ++i) work[i] = b - x[i];
  for (int i = 0; i < n; ++i) {
    const double t = 1.0 / work[i];
    r1 += c(i) * t;
    r2 += c(i) * (t * t);
  }
  for (int i = 0; i < n; ++i) work[i] = mx::log(work[i]);
  for (int i = 0; i < n; ++i) r0 += c(i) * work[i];
  double a0 = 0.0, a1 = 0.0, a2 = 0.0;  // below: ln(x - a), 1/(x - a), 1/(x - a)^2
  double b0 = 0.0, b1 = 0.0, b2 = 0.0;  // below: ln(b - x), 1/(b - x), 1/(b - x)^2
  double below = 0.0;                   // the weight at or below the value
  double la[likelihood::kBlock];
  double best = -HUGE_VAL;
  int bestIndex = -1;
  for (int first = 0; first < n; first += likelihood::kBlock) {
    const int k = n - first < likelihood::kBlock ? n - first : likelihood::kBlock;
    for (int j = 0; j < k; ++j) la[j] = mx::log(x[first + j] - a);
    for (int j = 0; j < k; ++j) {
      const int i = first + j;
      const double ta = 1.0 / (x[i] - a);
      const double tb = 1.0 / (b - x[i]);
      const double ci = c(i);
      a0 += ci * la[j];
      a1 += ci * ta;
      a2 += ci * (ta * ta);
      b0 += ci * work[i];
      b1 += ci * tb;
      b2 += ci * (tb * tb);
      below += ci;
      if (i + 1 < n && x[i + 1] == x[i]) continue;
      const double low = weight != nullptr ? below : i + 1;
      const double high = weight != nullptr ? dn - below : n - i - 1;
      double value = a0 + (r0 - b0) + base - low * la[j];
      double da = -a1 + low * ta + dn * w;
      double daa = -a2 + low * ta * ta + dn * w * w;
      double db = (r1 - b1) - dn * w;
      double dbb = -(r2 - b2) + dn * w * w;
      if (high > 0.0) {
        value -= high * work[i];
        db -= high * tb;
        dbb += high * tb * tb;
      }
      const double dab = -dn * w * w;
      const double g0 = -eu * da;
      const double g1 = ew * db;
      const double h00 = eu * eu * daa - eu * da;
      const double h11 = ew * ew * dbb + ew * db;
      const double h01 = -eu * ew * dab;
      // Where -H = [[p, q], [q, r]] is positive definite.
      const double p = -h00, q = -h01, r = -h11;
      const double det = p * r - q * q;
      double s0 = 0.0, s1 = 0.0;
      if (p > 0.0 && det > 0.0) {
        // The Newton step s = (-H)^-1 g, held to a length of 1 in theta
        // (the model is trusted no further): the gain t g's - t^2 g's / 2.
        s0 = (r * g0 - q * g1) / det;
        s1 = (p * g1 - q * g0) / det;
        const double largest = std::fabs(s0) > std::fabs(s1) ? std::fabs(s0) : std::fabs(s1);
        const double t = largest > 1.0 ? 1.0 / largest : 1.0;
        value += (g0 * s0 + g1 * s1) * (t - t * t / 2.0);
        s0 *= t;
        s1 *= t;
      }
      if (value > best) {
        best = value;
        bestIndex = i;
        step[0] = s0;
        step[1] = s1;
      }
    }
  }
  if (predicted != nullptr) *predicted = best;
  return bestIndex;
}

// The turns of the likelihood fit of a large sample from the mode *j with
// its ends theta fitted (log-likelihood *best): the mode that the ends'
// quadratic model predicts likeliest, its ends fitted in turn, until the
// predicted mode is the one fitted (or its likelihood does not rise), or
// the gain predicted is within the rounding of the sums (on very many
// values the mode may move to the next value for the last few digits). Each
// turn is reported.
template <class Report>
void TurnModes(const double* x, int n, int* j, double* theta, double* best, Report&& report) {
  DoublePackage work(n);
  for (int round = 0; round < kModeRounds; ++round) {
    int k = 0;
    double step[2] = {0.0, 0.0};
    double foreseen = -HUGE_VAL;
    {
      const likelihood::QuietPasses quiet;
      k = PredictedMode(x, n, theta, work, step, &foreseen);
      likelihood::AfterPass();
    }
    double at[3] = {x[0] - mx::exp(theta[0]), x[n - 1] + mx::exp(theta[1]), x[*j]};
    report(at);
    if (!(foreseen - *best > kRoundingOfSums * std::fabs(*best))) break;
    // A mode far from the one fitted may be less likely than the model
    // says: the mode then moves half as far, until it rises or stays.
    bool rose = false;
    const int predicted = k;
    while (k >= 0 && k != *j) {
      // The predicted mode's ends start where its model puts them.
      double next[2] = {theta[0], theta[1]};
      if (k == predicted) {
        next[0] += step[0];
        next[1] += step[1];
      }
      const double value = BestEndsAtMode(x, n, k, 0.0, next);
      if (value > *best) {
        *best = value;
        *j = k;
        theta[0] = next[0];
        theta[1] = next[1];
        rose = true;
        break;
      }
      k = *j + (k - *j) / 2;
      while (k + 1 < n && x[k + 1] == x[k]) ++k;
    }
    if (!rose) break;
  }
}

// The likelihood fit of a large sample: the ends fitted for a mode, then
// the turns of mode and ends (TurnModes). Answers the log-likelihood
// (-infinity where the ends find none), with theta the ends as in
// BestEndsAtMode and *j the mode's index.
template <class Report>
double FitModeAndEnds(const double* x, int n, int* j, double* theta, Report&& report) {
  {
    // On many values the ends start from their fit on a thinned sample (the
    // sorted values of both tails whole, every k-th between them for the k
    // it stands for), and the mode from the one predicted there: a
    // prediction on all the values (two logarithms a value, and more work
    // than the ends' steps) then moves it a little way, where from the
    // start it moved over many turns.
    std::vector<double> kept, weights;
    if (ThinnedByTails(x, n, &kept, &weights)) {
      std::vector<std::size_t> order(kept.size());
      for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
      std::sort(order.begin(), order.end(),
                [&](std::size_t p, std::size_t q) { return kept[p] < kept[q]; });
      std::vector<double> xs(kept.size()), ws(kept.size());
      for (std::size_t i = 0; i < order.size(); ++i) {
        xs[i] = kept[order[i]];
        ws[i] = weights[order[i]];
      }
      const int m = static_cast<int>(xs.size());
      int jt = static_cast<int>(std::upper_bound(xs.begin(), xs.end(), x[*j]) - xs.begin()) - 1;
      if (jt < 0) jt = 0;
      while (jt + 1 < m && xs[jt + 1] == xs[jt]) ++jt;
      // (Only a start: its steps stop once one gains less than a hundredth.)
      double start[2] = {theta[0], theta[1]};
      if (BestEndsAtMode(xs.data(), m, jt, 0.01, start, ws.data()) > -HUGE_VAL) {
        // The mode the ends' quadratic model predicts there, and its ends
        // where the model puts them, while the mode moves (no ends fitted
        // for it: the turns on all the values make sure of it).
        DoublePackage work(m);
        for (int round = 0; round < kThinnedPredictions; ++round) {
          double step[2] = {0.0, 0.0};
          int k = 0;
          {
            const likelihood::QuietPasses quiet;
            k = PredictedMode(xs.data(), m, start, work, step, nullptr, ws.data());
            likelihood::AfterPass();
          }
          if (k < 0 || k == jt) break;
          jt = k;
          start[0] += step[0];
          start[1] += step[1];
        }
        theta[0] = start[0];
        theta[1] = start[1];
        // The mode at the last of that value's ties among all the values.
        *j = static_cast<int>(std::upper_bound(x, x + n, xs[jt]) - x) - 1;
      }
    }
  }
  double best = BestEndsAtMode(x, n, *j, 0.0, theta);
  if (!(best > -HUGE_VAL)) return best;
  TurnModes(x, n, j, theta, &best, report);
  return best;
}

// The closing search of the likelihood fit over the mode: from the data
// value next to the fitted mode c, the mode walks over the distinct sorted
// values in both directions, the ends maximised for each, while the
// likelihood rises (or has fallen for fewer than a few values). The ends
// and mode of the best triangle found go to a, b, c where it is more likely
// than `before`.
void PolishModeAndEnds(const double* x, int n, double stop, double before, double* a, double* b,
                       double* c) {
  if (n < 2 || !(x[0] < x[n - 1])) return;
  const double range = x[n - 1] - x[0];
  // The last index of each run of ties.
  auto runEnd = [&](int k) {
    while (k + 1 < n && x[k + 1] == x[k]) ++k;
    return k;
  };
  int start = static_cast<int>(std::upper_bound(x, x + n, *c) - x);
  if (start != 0) --start;
  start = runEnd(start);
  double home[2] = {mx::log(x[0] - *a > 0.0 ? x[0] - *a : 1e-3 * range),
                    mx::log(*b - x[n - 1] > 0.0 ? *b - x[n - 1] : 1e-3 * range)};
  double bestTheta[2] = {home[0], home[1]};
  double best = BestEndsAtMode(x, n, start, stop, bestTheta);
  if (!(best > -HUGE_VAL)) return;
  int bestIndex = start;
  // Over few values the likelihood wiggles from mode to mode: the walk goes
  // on further past values that fall.
  const int kPatience = n <= kTurnsAloneFrom ? 12 : 3;
  for (const int direction : {1, -1}) {
    double theta[2] = {bestTheta[0], bestTheta[1]};
    int k = bestIndex;
    int falls = 0;
    while (falls < kPatience) {
      if (direction > 0) {
        if (k + 1 >= n) break;
        k = runEnd(k + 1);
      } else {
        int first = k;
        while (first > 0 && x[first - 1] == x[k]) --first;
        if (first == 0) break;
        k = first - 1;
      }
      const double value = BestEndsAtMode(x, n, k, stop, theta);
      if (value > best) {
        best = value;
        bestIndex = k;
        bestTheta[0] = theta[0];
        bestTheta[1] = theta[1];
        falls = 0;
      } else {
        ++falls;
      }
    }
  }
  const double margin = 1e-12 * (before < 0.0 ? -before : before);
  if (!(best > before + margin)) return;
  const double na = x[0] - mx::exp(bestTheta[0]);
  const double nb = x[n - 1] + mx::exp(bestTheta[1]);
  if (!(na < x[0]) || !(nb > x[n - 1])) return;
  *a = na;
  *b = nb;
  *c = x[bestIndex];
}

}  // namespace

double TriangularNegativeLogLikelihood(tallyDoc* doc, const double* p) {
  const double a = p[0];
  const double b = p[1];
  const double c = p[2];
  if (!IsTriangle(a, b, c)) return kPenalty;
  if (doc == nullptr) return kPenalty;
  const int n = doc->Size();
  double sum = 0.0;
  int low = 0;
  int high = 0;
  for (int i = 0; i < n; ++i) {
    const double x = doc->InputValues()[i];
    if (x <= a || x >= b) return kPenalty;
    if (x > c) {
      sum += mx::log(b - x);
      ++high;
    } else {
      sum += mx::log(x - a);
      ++low;
    }
  }
  const double logWidth = mx::log(b - a);
  const double dLow = c == a ? 0.0 : mx::log(c - a) + logWidth;
  const double dHigh = c == b ? 0.0 : mx::log(b - c) + logWidth;
  return -((low + high) * kLogTwo + sum - low * dLow - high * dHigh);
}

double DistTriangular::TriangularMode(double* p, DoublePackage* sorted) {
  const double a = p[0];
  const double b = p[1];
  if (sorted == nullptr || sorted->count < 1) return a;
  const double* xs = sorted->data;
  const int n = sorted->count;
  if (xs[n - 1] > b) return DBL_MAX;
  // Only a mode at b keeps a value at b; only a mode at a keeps one at a.
  if (xs[n - 1] == b) return b;
  if (xs[0] <= a) return a;
  return BestMode(a, b, xs, n, nullptr);
}

bool DistTriangular::StartFitOnConstantData(tallyDoc* doc) {
  if (doc->Size() < 1) throw CalcException(kDistMathFaultId);
  const double xmin = doc->InputMinimum();
  if (xmin < doc->InputMaximum()) return false;
  P1(xmin);
  P2(xmin);
  P3(xmin);
  return true;
}

void DistTriangular::Mle(tallyDoc* doc) {
  RunLikelihoodFit(doc, [&](tallyDoc* doc) {
    if (StartFitOnConstantData(doc)) return;
    const int n = doc->Size();
    const double xmin = doc->InputMinimum();
    const double xmax = doc->InputMaximum();

    const double* x = doc->SortedValues().data();

    // The start: the range widened on both sides, and the data value that
    // is the best mode for it, found by walking from the moment estimate.
    double range = xmax - xmin;
    if (!(range > kSmallestRange)) range = kSmallestRange;
    const double logN = mx::log(static_cast<double>(n));
    const double lo = xmin - range / (10.0 * logN);
    const double hi = xmax + range / (10.0 * logN);
    const double c0 = 3.0 * doc->InputMean() - lo - hi;
    const double mode = x[StartModeIndex(x, n, lo, hi, c0)];

    const double start[3] = {lo, hi, mode};
    // The plan's run: the fit and its data.
    struct Run {
      DistTriangular& family;
      tallyDoc* doc;
      const double* x;
      double range;

      static double LogLikelihood(Run& r, const double* v) {
        const double value = TriangularNegativeLogLikelihood(r.doc, v);
        return value == kPenalty ? -HUGE_VAL : -value;
      }
    };
    Run run{*this, doc, x, range};
    // The start's best ends and mode by turns; the simplex only where they
    // find no likelihood, or (few values) as well, the driver keeping the
    // likelier.
    static constexpr fitplan::Attempt<Run> kPlan[] = {
        {"turns of ends and mode", nullptr,
         [](Run& r, const double* from, double* v) {
           return r.family.TurnsMle(r.doc, from[0], from[1], from[2], v);
         }},
        {"simplex", nullptr,
         [](Run& r, const double* from, double* v) {
           r.family.SimplexMle(r.doc, r.x, r.range, from[2], v);
           return fitplan::Outcome::kPoint;
         }},
    };
    const fitplan::Answer answer = fitplan::RunPlan(kPlan, run, start, 3, &Run::LogLikelihood);
    if (answer.outcome == fitplan::Outcome::kNone) throw CalcException(kMleFailedId);
    P1(answer.v[0]);
    P2(answer.v[1]);
    P3(answer.v[2]);
  });
}

namespace {

// The turns of the likelihood fit of few values from the mode x[j] and the
// ends theta = (ln(x[0] - a), ln(b - x[n-1])): the ends by Newton steps for
// the mode held, then the best mode for those ends, until the mode stays.
// Answers the log-likelihood (-infinity where the ends find none) with the
// triangle into *a, *b, *c.
double TurnModesFrom(const double* x, int n, int j, double* theta, double* a, double* b,
                     double* c) {
  double value = -HUGE_VAL;
  for (int round = 0; round < kModeRounds; ++round) {
    value = BestEndsAtMode(x, n, j, 0.0, theta);
    if (!(value > -HUGE_VAL)) break;
    *a = x[0] - mx::exp(theta[0]);
    *b = x[n - 1] + mx::exp(theta[1]);
    *c = BestMode(*a, *b, x, n, nullptr);
    const int k = ModeIndex(x, n, *c);
    if (k == j || k < 0) break;
    j = k;
  }
  return value;
}

// The most likely of the turns of the likelihood fit of few values
// (TurnModesFrom) from the mode x[j] and from the others of
// OtherModeStarts, all from the ends theta, and of the turns of the large
// samples' fit (TurnModes: the mode that the ends' quadratic model predicts
// likeliest over every value) from the start and from the best of those.
// Answers its log-likelihood (-infinity where none has one) with the
// triangle into *a, *b, *c.
double BestOfTurns(const double* x, int n, int j, const double* theta, double* a, double* b,
                   double* c) {
  const double xmin = x[0];
  const double xmax = x[n - 1];
  double value = -HUGE_VAL;
  int starts[kOtherModeStarts];
  OtherModeStarts(n, starts);
  for (int k = -1; k < kOtherModeStarts; ++k) {
    double th[2] = {theta[0], theta[1]};
    double ta = *a, tb = *b, tc = *c;
    const double v = TurnModesFrom(x, n, k < 0 ? j : starts[k], th, &ta, &tb, &tc);
    if (v > value) {
      value = v;
      *a = ta;
      *b = tb;
      *c = tc;
    }
  }
  const bool turned = value > -HUGE_VAL && *a < xmin && *b > xmax && *c > *a;
  const double from[2][2] = {{theta[0], theta[1]},
                             {turned ? mx::log(xmin - *a) : theta[0],
                              turned ? mx::log(*b - xmax) : theta[1]}};
  const int modes[2] = {j, turned ? ModeIndex(x, n, *c) : j};
  for (int k = 0; k < 2; ++k) {
    int m = modes[k];
    double th[2] = {from[k][0], from[k][1]};
    double v = BestEndsAtMode(x, n, m, 0.0, th);
    if (!(v > -HUGE_VAL)) continue;
    TurnModes(x, n, &m, th, &v, [](double*) {});
    const double ta = xmin - mx::exp(th[0]);
    const double tb = xmax + mx::exp(th[1]);
    if (v > value && ta < xmin && tb > xmax) {
      value = v;
      *a = ta;
      *b = tb;
      *c = x[m];
    }
  }
  return value;
}

}  // namespace

fitplan::Outcome DistTriangular::TurnsMle(tallyDoc* doc, double lo, double hi, double mode,
                                          double* turned) {
  const double* x = doc->SortedValues().data();
  const int n = doc->Size();
  const double xmin = doc->InputMinimum();
  const double xmax = doc->InputMaximum();
  // The ends by Newton steps for the mode held, then the best mode for
  // those ends (one pass over the values each), in turn until the mode
  // stays, from several modes (BestOfTurns; on many values FitModeAndEnds);
  // then the walk over the modes beside it.
  RegisterProgress();
  double status[3] = {lo, hi, mode};
  Report(status);
  int j = static_cast<int>(std::upper_bound(x, x + n, mode) - x) - 1;
  double theta[2] = {mx::log(xmin - lo), mx::log(hi - xmax)};
  double value = -HUGE_VAL;
  double a = lo;
  double b = hi;
  double c = mode;
  if (n > kTurnsAloneFrom) {
    // The last of the mode's ties.
    while (j + 1 < n && x[j + 1] == x[j]) ++j;
    value = FitModeAndEnds(x, n, &j, theta, [&](double* at) { Report(at); });
    a = xmin - mx::exp(theta[0]);
    b = xmax + mx::exp(theta[1]);
    c = x[j];
    if (value > -HUGE_VAL && a < xmin && b > xmax) {
      turned[0] = a;
      turned[1] = b;
      turned[2] = c;
      return fitplan::Outcome::kMaximum;
    }
  }
  if (n <= kTurnsAloneFrom) value = BestOfTurns(x, n, j, theta, &a, &b, &c);
  if (value > -HUGE_VAL && a < xmin && b > xmax) {
    double fitted[3] = {a, b, c};
    PolishModeAndEnds(x, n, 0.0, -TriangularNegativeLogLikelihood(doc, fitted), &a, &b, &c);
    turned[0] = a;
    turned[1] = b;
    turned[2] = c;
    // Over a few thousand values the likelihood is smooth enough in the
    // mode for the turns to end at the maximum; below, where the simplex
    // is cheap, it runs as well and the more likely answer stands.
    return n > kTurnsAloneFrom ? fitplan::Outcome::kMaximum : fitplan::Outcome::kPoint;
  }
  return fitplan::Outcome::kNone;
}

namespace {

void SetVertex(double* row, double a, double b, double c) {
  row[0] = a;
  row[1] = b;
  row[2] = c;
}

// The simplex of the fit's start: the ends widened by h and 2h around the
// data's [xmin, xmax] with the mode `mode`, and a fourth vertex that moves
// the mode halfway towards an end of the data (towards the maximum when the
// mode sits at the minimum).
void StartSimplex(double** v, double xmin, double xmax, double h, double mode) {
  SetVertex(v[0], xmin - h, xmax + h, mode);
  SetVertex(v[1], xmin - 2.0 * h, xmax + h, mode);
  SetVertex(v[2], xmin - h, xmax + 2.0 * h, mode);
  double c3 = mode - std::fabs(mode - xmin) / 2.0;
  if (c3 == mode) c3 = mode + std::fabs(xmax - mode) / 2.0;
  SetVertex(v[3], xmin - 2.0 * h, xmax + 2.0 * h, c3);
}

// The simplex of the restart around the vertex `best`, each coordinate
// moved slightly (xmax the data's largest value).
void RestartSimplex(double** v, int best, double xmax) {
  const double av = v[best][0];
  const double bv = v[best][1];
  const double cv = v[best][2];
  double w = bv - av;
  if (!(w > kSmallestWidth)) w = kSmallestWidth;
  SetVertex(v[0], av, bv, cv);
  SetVertex(v[1], av - 0.0005 * w, bv, cv);
  SetVertex(v[2], av, bv + 0.0005 * w, cv);
  double c3 = cv >= xmax ? cv - std::fabs(cv - av) / 200.0 : cv + std::fabs(bv - cv) / 200.0;
  if (c3 == cv) c3 = cv - 0.0005 * w;
  SetVertex(v[3], av, bv, c3);
}

}  // namespace

void DistTriangular::SimplexMle(tallyDoc* doc, const double* x, double range, double mode,
                                double* fitted) {
  const double tolerance = Tolerance(doc);
  const int n = doc->Size();
  const double xmin = doc->InputMinimum();
  const double xmax = doc->InputMaximum();
  const double logN = mx::log(static_cast<double>(n));
  const double h = range / (5.0 * logN);
  MatrixPackage simplex(4, 3);
  DoublePackage y(4);
  double** v = simplex.data;
  StartSimplex(v, xmin, xmax, h, mode);

  // The minimiser's convergence test is relative to the objective's size;
  // the negative log-likelihood less n ln(sd) does not depend on the unit
  // of the data and stays away from 0 (above n at the optimum).
  const double shift = n * mx::log(doc->InputStandardDeviation());
  auto likelihood = [doc](double* p) { return TriangularNegativeLogLikelihood(doc, p); };
  auto search = [&] {
    int best = 0;
    CheckMinimiser(simplex::SearchOf(likelihood, v, y.data, 3, shift, tolerance, &best),
                   kMleFailedId);
    return best;
  };

  int best = search();

  RestartSimplex(v, best, xmax);
  Report(v[0]);

  best = search();
  double a = v[best][0];
  double b = v[best][1];
  double c = v[best][2];

  // Between two data values the likelihood is convex in the mode: the
  // simplex may stop beside the best data value. Take that value when it
  // does better for the fitted ends.
  double score = 0.0;
  const double better = BestMode(a, b, x, n, &score);
  if (score < y[best] + shift) c = better;
  // The mode walked over the data values with the ends maximised for
  // each: the simplex may have settled at a mode short of the best one.
  {
    double found[3] = {a, b, c};
    const double before = -likelihood(found);
    PolishModeAndEnds(x, n, 0.01 * tolerance, before, &a, &b, &c);
  }
  fitted[0] = a;
  fitted[1] = b;
  fitted[2] = c;
}
