// The closing refinement of the likelihood fits: a damped Newton ascent
// (Levenberg-Marquardt) of a log-likelihood whose value, gradient and
// Hessian come together from one pass over the data. The families hand it
// their parameters in coordinates that make the likelihood nearly quadratic
// (logarithms of scales and shapes, the logarithm of the gap between a
// fitted end and the nearest data value) and take its answer only where it
// is more likely than the one their own iteration reached.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/api.h"
#include "shared/package.h"

class tallyDoc;

namespace likelihood {

// Values held elsewhere (the document's, or its sorted copy) as a package
// for the passes, without a copy of their own (a fresh block of a million
// values costs several passes in page faults); valid while the values stay
// where they are.
class ValuesView {
 public:
  explicit ValuesView(const std::vector<double>& values);
  ~ValuesView();
  ValuesView(const ValuesView&) = delete;
  ValuesView& operator=(const ValuesView&) = delete;

  const DoublePackage& Package() const { return package_; }

 private:
  DoublePackage package_;
};

// The checked natural logarithm and exponential (for the templates here).
ORV_EXPORT double LogOf(double x);
double ExpOf(double x);

// ln(1 + e^s) and e^s / (1 + e^s) without overflow, for k values s[] in
// two loops of independent calls: e[] = e^-|s| and l[] = ln(1 + e), from
// which SoftplusOf gives the two for one value.
void SoftplusBlock(const double* s, int k, double* e, double* l);
inline void SoftplusOf(double s, double e, double l, double* softplus, double* logistic) {
  *softplus = s > 0.0 ? s + l : l;
  *logistic = s > 0.0 ? 1.0 / (1.0 + e) : e / (1.0 + e);
}

// The sum of ln(1 + e[j]) over the k values 0 <= e[j] <= 1 of one block (at
// most kBlock, so that their product stays below 2^kBlock): one logarithm of
// the product, for a pass that needs the terms only summed.
ORV_EXPORT double SumLogOnePlus(const double* e, int k);

// The sum of the natural logarithms of many factors, each between 2^-1000
// and 2^1000, formed as their product with the binary exponent taken out
// after each factor (four running products, the factors dealt to them in
// turn): one logarithm for the whole sum where a logarithm per factor costs
// one each. The product's rounding stays below n ulps, so that the sum is
// as exact as the sum of the factors' own logarithms.
class LogSum {
 public:
  void Add(int lane, double factor) {
    double& p = product_[lane & 3];
    p *= factor;
    std::uint64_t bits;
    std::memcpy(&bits, &p, sizeof bits);
    exponent_[lane & 3] += static_cast<std::int64_t>(bits >> 52) - 1023;
    bits = (bits & 0x000fffffffffffffULL) | 0x3ff0000000000000ULL;
    std::memcpy(&p, &bits, sizeof bits);
  }
  // The sum of the logarithms of the factors added.
  double Value() const {
    constexpr double kLn2 = 0.6931471805599453;
    const double mantissas = (product_[0] * product_[1]) * (product_[2] * product_[3]);
    const std::int64_t exponents = exponent_[0] + exponent_[1] + exponent_[2] + exponent_[3];
    return LogOf(mantissas) + static_cast<double>(exponents) * kLn2;
  }

 private:
  double product_[4] = {1.0, 1.0, 1.0, 1.0};
  std::int64_t exponent_[4] = {};
};

// The sum of ln d[j] over the k values d[j] > 0 of a block: one logarithm
// of their product (LogSum) where every value lies between 2^-1000 and
// 2^1000, otherwise one of each value.
ORV_EXPORT double SumLog(const double* d, int k);

// The values of a pass go in blocks of this many: the logarithms and
// exponentials of a block are computed in loops of their own, whose calls
// do not wait for one another, before the sums take them in order.
inline constexpr int kBlock = 256;

// The offsets t = x - c of the values x of one block of the n values of
// data (from the value `first` on, at most kBlock of them) above c, into ts;
// answers how many, or -1 where a value lies at or below c and
// `refuseBelow` (the values there are left out otherwise).
int Offsets(const DoublePackage& data, int n, int first, double c, bool refuseBelow,
            double* ts);

// A fit of many values runs its ascents on thinned samples first: every
// k-th value, k the whole part of n / kThinnedSize, then every
// (k / kThinnedGrowth)-th and so on while k is at least kLeastStride (at
// most Thinnings::kMostLevels samples), and last on all the values, each
// from where the one before ended: a few passes over all the values where
// the ascent on them would take many from the start. Below kLeastStride
// kThinnedSize values the ascents run on all of them from the start.
inline constexpr int kThinnedSize = 2500;
inline constexpr int kThinnedGrowth = 8;
inline constexpr int kLeastStride = 4;

// The thinned samples of a fit's values, the sparsest first. (A second,
// denser sample saved fewer passes over all the values than it cost on
// the benchmark's samples.)
struct Thinnings {
  static constexpr int kMostLevels = 1;
  DoublePackage values[kMostLevels];
  int counts[kMostLevels] = {};
  int levels = 0;
};

// The values of `data` (n of them) that the first ascents run on, into
// `thinnings`: every k-th value as above with the smallest value (and the
// largest, `withLargest`). Answers how many samples (none for few values).
int Thinned(const DoublePackage& data, int n, bool withLargest, Thinnings& thinnings);

// A sample of many sorted values that keeps one end of them whole: the
// kEndCount values at that end count once each, and every stride-th of the
// others (stride as in Thinned) stands for `weight` of them. A fit whose
// answer hangs on the values at one end (a fitted end, weights that grow
// towards one tail) ends on it close to where it ends on all the values,
// where a sample of every k-th value holds too few of them.
struct EndSample {
  static constexpr int kEndCount = kThinnedSize / 2;
  DoublePackage end;
  DoublePackage rest;
  double weight = 1.0;
};

// Whether n values are many enough to thin.
inline bool Thinnable(int n) { return n / kThinnedSize >= kLeastStride; }

// The sample of the values `sorted` (ascending) that keeps their upper end
// (`upper`) or their lower end; false where they are too few to thin.
ORV_EXPORT bool MakeEndSample(const std::vector<double>& sorted, bool upper,
                              EndSample& sample);

// The ascents of a fit of many values: `ascend(values, count, before)` on
// each thinned sample of the n values of `data` (Thinned) and then on all
// of them, each from where the one before ended, while it answers how it
// reached a maximum (not 0); `before` is the answer on the sample before (0
// for the first). Answers the last answer: 0 where one reached none, or
// where the values are too few to thin.
template <class Ascend>
int AscendThinned(const DoublePackage& data, int n, bool withLargest, Ascend&& ascend) {
  Thinnings thinnings;
  const int levels = Thinned(data, n, withLargest, thinnings);
  int reached = 0;
  for (int level = 0; level <= levels && levels > 0; ++level) {
    const bool all = level == levels;
    reached = ascend(all ? data : thinnings.values[level], all ? n : thinnings.counts[level],
                     reached);
    if (reached == 0) return 0;
  }
  return reached;
}

// After a pass over the data that no status report of its own follows
// (an ascent's start, a trial it does not keep): the running fit shows its
// last status again and ends as cancelled where it is asked to, so that no
// run of such passes keeps the user waiting. Each pass is counted.
void AfterPass();
// A minimiser's objective (or gradient) over `value` (or `gradient`), which
// makes one pass over the data for each value its line searches ask for:
// the pass is followed by AfterPass, so the cancel is checked and the
// status shown between them.
template <class Value>
auto ValueThenAfterPass(Value value) {
  return [value](double* x) {
    const double result = value(x);
    AfterPass();
    return result;
  };
}
template <class Gradient>
auto GradientThenAfterPass(Gradient gradient) {
  return [gradient](double* x, double* g) {
    gradient(x, g);
    AfterPass();
  };
}
// Counts a pass that a status report follows.
void CountPass();
// AfterPass without the count: the progress of an ascent that reports no
// steps of its own.
void RepeatStatus();

// While one lives, the passes check the cancel without showing the status
// again: for a fit that shows a fixed number of status texts.
class QuietPasses {
 public:
  QuietPasses();
  ~QuietPasses();
  QuietPasses(const QuietPasses&) = delete;
  QuietPasses& operator=(const QuietPasses&) = delete;
};

// At most this many coordinates.
inline constexpr int kMaxDimension = 4;

// A fitted lower end this many times the data's range below the smallest
// value: the ascent is following the likelihood towards a limit of the
// family (a law without that end) rather than to a maximum.
inline constexpr double kFarGap = 1000.0;

// How the steps are taken: damped Newton steps (Maximise), or full Newton
// steps halved until they gain (NewtonAscent), which converge only where a
// full step gains no more than the sums carry.
enum class Steps { Damped, Newton };

// The limits a family sets on one ascent.
struct Limits {
  double stop = 0.0;          // a full step that gains less ends the ascent
  int maxPasses = 30;         // evaluations at most
  double maxStep = 2.0;       // no coordinate moves further in one step
  Steps steps = Steps::Damped;
  bool fullStepTest = false;  // as in Maximise
};

// The log-likelihood at one point with its first and second derivatives.
struct Local {
  double value = 0.0;
  double gradient[kMaxDimension] = {};
  double hessian[kMaxDimension][kMaxDimension] = {};
};

enum class Ascent {
  Converged,  // the Hessian is negative definite and a full step would gain less than `stop`
              // (or than 1e-10 of the log-likelihood, the digits its sums carry)
  Stalled,    // no step gains any more (the point is as high as rounding lets it be)
  Limit,      // the pass limit was reached while the likelihood still rose, or progress said stop
  Outside,    // the start has no likelihood
};

// The log-likelihood in coordinates phi (dim of them) that `map(phi, theta)`
// carries to the coordinates theta of a family's own likelihood
// (`native(theta, local)`, one pass over the data): its derivatives carried
// over by the map's first and second derivatives, taken by central
// differences with the steps `steps` (no pass over the data). False where
// the map or the likelihood has no value at phi.
template <class Map, class Native>
bool Carried(int dim, const double* phi, const double* steps, Map&& map, Native&& native,
             Local& at) {
  double theta[kMaxDimension];
  if (!map(phi, theta)) return false;
  Local own;
  if (!native(theta, own)) return false;
  // jac[k][i]: d theta_k / d phi_i; second[k][i][j]: d2 theta_k / d phi_i d phi_j.
  double jac[kMaxDimension][kMaxDimension];
  double second[kMaxDimension][kMaxDimension][kMaxDimension];
  const auto shifted = [&](int i, double di, int j, double dj, double* out) {
    double moved[kMaxDimension];
    for (int k = 0; k < dim; ++k) moved[k] = phi[k];
    moved[i] += di;
    moved[j] += dj;
    return map(moved, out);
  };
  for (int i = 0; i < dim; ++i) {
    const double hi = steps[i];
    double up[kMaxDimension], down[kMaxDimension];
    if (!shifted(i, hi, i, 0.0, up) || !shifted(i, -hi, i, 0.0, down)) return false;
    for (int k = 0; k < dim; ++k) {
      jac[k][i] = (up[k] - down[k]) / (2.0 * hi);
      second[k][i][i] = (up[k] - 2.0 * theta[k] + down[k]) / (hi * hi);
    }
    for (int j = 0; j < i; ++j) {
      const double hj = steps[j];
      double pp[kMaxDimension], pm[kMaxDimension], mp[kMaxDimension], mm[kMaxDimension];
      if (!shifted(i, hi, j, hj, pp) || !shifted(i, hi, j, -hj, pm) ||
          !shifted(i, -hi, j, hj, mp) || !shifted(i, -hi, j, -hj, mm)) {
        return false;
      }
      for (int k = 0; k < dim; ++k) {
        second[k][i][j] = second[k][j][i] = (pp[k] - pm[k] - mp[k] + mm[k]) / (4.0 * hi * hj);
      }
    }
  }
  at.value = own.value;
  for (int i = 0; i < dim; ++i) {
    double gi = 0.0;
    for (int k = 0; k < dim; ++k) gi += own.gradient[k] * jac[k][i];
    at.gradient[i] = gi;
    for (int j = 0; j <= i; ++j) {
      double hij = 0.0;
      for (int k = 0; k < dim; ++k) {
        hij += own.gradient[k] * second[k][i][j];
        for (int l = 0; l < dim; ++l) hij += jac[k][i] * own.hessian[k][l] * jac[l][j];
      }
      at.hessian[i][j] = at.hessian[j][i] = hij;
    }
  }
  return at.value - at.value == 0.0;
}

// Fills `at` with the value and with the derivatives in the coordinates
// first..total-1 of g and of the upper triangle of h (rows of `stride`
// values): a likelihood gathered with the lower end's coordinate first
// that drops it where the end is held.
void Store(double value, const double* g, const double* h, int stride, int total, int first,
           Local& at);

// The gradient g and the upper triangle of the Hessian h of a likelihood in
// four coordinates whose last two are positive parameters a and b, carried
// to the logarithms of a and b.
inline void LastTwoToLogs(double a, double b, double* g, double (*h)[4]) {
  const double scale[4] = {1.0, 1.0, a, b};
  for (int i = 0; i < 4; ++i) {
    for (int j = i; j < 4; ++j) h[i][j] *= scale[i] * scale[j];
  }
  h[2][2] += a * g[2];
  h[3][3] += b * g[3];
  g[2] *= a;
  g[3] *= b;
}

// Solves (A + mu D) s = g for s, A = -hessian, D the diagonal of A (held
// away from 0); false when that matrix is not positive definite.
bool DampedStep(int n, const Local& at, double mu, double* s);

// Raises the log-likelihood from theta (n coordinates, updated in place).
// `evaluate(theta, local)` fills `local` and answers false where theta has
// no likelihood (outside the family's domain, or a value not finite);
// `progress(theta)` is called after every step taken (it may throw to
// cancel) and answers whether to go on: false ends the ascent (Limit) where
// the caller sees it leave for a limit of the family; every other pass
// ends with AfterPass. A step moves no
// coordinate by more than `maxStep`. `passes` counts the evaluations; `at`
// receives the values at the answer theta.
// With `fullStepTest`, an ascent damped after a lost step also ends
// (Converged) where the full Newton step would gain less than `stop`.
// `startAt`, where given, receives the values at the start.
template <class Evaluate, class Progress>
Ascent Maximise(int n, double* theta, double stop, int maxPasses, double maxStep,
                Evaluate&& evaluate, Progress&& progress, Local& at, int& passes,
                bool fullStepTest = false, Local* startAt = nullptr) {
  passes = 1;
  const bool inside = evaluate(theta, at);
  AfterPass();
  if (!inside) return Ascent::Outside;
  if (startAt != nullptr) *startAt = at;
  double mu = 0.0;
  int rejected = 0;
  for (;;) {
    double s[kMaxDimension];
    // Damping until the system is positive definite.
    while (!DampedStep(n, at, mu, s)) {
      mu = mu > 0.0 ? mu * 4.0 : 1e-6;
      if (mu > 1e12) return Ascent::Stalled;
    }
    // Gain of the step predicted by the quadratic model.
    double gs = 0.0;
    double sAs = 0.0;
    for (int i = 0; i < n; ++i) {
      gs += at.gradient[i] * s[i];
      for (int j = 0; j < n; ++j) sAs -= s[i] * at.hessian[i][j] * s[j];
    }
    // Below a gain of 1e-10 of the likelihood the sums carry no more digits.
    const double magnitude = at.value < 0.0 ? -at.value : at.value;
    const double enough = stop > 1e-10 * magnitude ? stop : 1e-10 * magnitude;
    if (mu == 0.0 && gs / 2.0 <= enough) return Ascent::Converged;
    if (mu > 0.0 && fullStepTest) {
      double full[kMaxDimension];
      if (DampedStep(n, at, 0.0, full)) {
        double gain = 0.0;
        for (int i = 0; i < n; ++i) gain += at.gradient[i] * full[i];
        if (gain / 2.0 <= enough) return Ascent::Converged;
      }
    }

    double largest = 0.0;
    for (int i = 0; i < n; ++i) {
      const double a = s[i] < 0.0 ? -s[i] : s[i];
      if (a > largest) largest = a;
    }
    double scale = largest > maxStep ? maxStep / largest : 1.0;
    const double predicted = scale * gs - scale * scale * sAs / 2.0;
    if (passes >= maxPasses) return Ascent::Limit;
    double trial[kMaxDimension];
    for (int i = 0; i < n; ++i) trial[i] = theta[i] + scale * s[i];
    Local next;
    ++passes;
    if (evaluate(trial, next) && next.value > at.value) {
      const double ratio = (next.value - at.value) / predicted;
      for (int i = 0; i < n; ++i) theta[i] = trial[i];
      at = next;
      rejected = 0;
      if (ratio > 0.75 && scale == 1.0) {
        mu = mu < 1e-6 ? 0.0 : mu / 4.0;
      } else if (ratio < 0.25) {
        mu = mu > 0.0 ? mu * 2.0 : 1e-4;
      }
      CountPass();
      if (!progress(theta)) return Ascent::Limit;
    } else {
      // No gain (or no likelihood there): a shorter, more gradient-like step.
      AfterPass();
      if (++rejected >= 6) return Ascent::Stalled;
      mu = mu > 0.0 ? mu * 4.0 : 1e-3;
    }
  }
}

// The start of an ascent whose fitted lower end sits on the smallest value
// (where the likelihood has no finite value): of the gaps below it of a
// tenth to a hundred-thousandth of the data's range, the logarithm of the
// one where `value(log gap)` is highest (false when none has a value);
// each value is one pass over the data.
template <class Value>
bool BestLogGap(double range, Value&& value, double* logGap) {
  bool found = false;
  double best = 0.0;
  double gap = range > 0.0 ? range : 1.0;
  for (int k = 1; k <= 5; ++k) {
    gap /= 10.0;
    double v = 0.0;
    const double lg = LogOf(gap);
    const bool valued = value(lg, &v);
    AfterPass();
    if (!valued) continue;
    if (!found || v > best) {
      found = true;
      best = v;
      *logGap = lg;
    }
  }
  return found;
}

// The closing ascent of a fit from theta (dim coordinates, the first the
// logarithm of the gap below the smallest value when the lower end is
// free): `onEnd` says that the fit's lower end sits on the smallest value
// (no likelihood there), so that the ascent starts from the best of the
// gaps of BestLogGap (range the data's range). Answers true, with theta at
// the answer, where the likelihood reached is above `*before` (or above the
// start's own when before is null) by more than rounding. At most
// `maxPasses` evaluations; `stop` as in Maximise. `outcome`, where given,
// receives how the ascent ended.
template <class Evaluate, class Progress>
bool Improve(int dim, double* theta, bool onEnd, double range, double stop, int maxPasses,
             const double* before, Evaluate&& evaluate, Progress&& progress,
             Ascent* outcome = nullptr, bool fullStepTest = false) {
  if (outcome != nullptr) *outcome = Ascent::Outside;
  Local start;
  bool startValid = false;
  if (onEnd) {
    auto value = [&](double lg, double* v) {
      theta[0] = lg;
      Local at;
      if (!evaluate(theta, at)) return false;
      *v = at.value;
      return true;
    };
    if (!BestLogGap(range, value, &theta[0])) return false;
  } else if (before != nullptr) {
    start.value = *before;
    startValid = start.value - start.value == 0.0;
  }
  // Without a value given, the ascent's own first pass values the start.
  const bool ownStart = !onEnd && before == nullptr;
  Local at;
  int passes = 0;
  const Ascent end = Maximise(dim, theta, stop, maxPasses, 2.0, evaluate, progress, at, passes,
                              fullStepTest, ownStart ? &start : nullptr);
  if (outcome != nullptr) *outcome = end;
  if (end == Ascent::Outside) return false;
  if (ownStart) startValid = true;
  const double magnitude = start.value < 0.0 ? -start.value : start.value;
  return !startValid || at.value > start.value + 1e-12 * magnitude;
}

// The closing ascent of a law whose parameters are a lower end x[0] and k
// positive ones x[1..k], in the coordinates ln(x(1) - x[0]) (with
// `freeEnd`; x[0] stays otherwise) and ln x[1..k]; `evaluate` works in
// those coordinates. A free end sitting on the smallest value x1 gives that
// value no likelihood when the shape x[shape] is above 1 (the ascent then
// starts from the best gap below it) and an unbounded one when not (x stays).
// `report(parameters)` shows each step (it may throw to cancel); the ascent
// ends where the end runs more than kFarGap ranges below x1. x changes only
// where the likelihood found is higher. At most `maxPasses` evaluations;
// answers whether the ascent converged (or stalled where rounding lets no
// step gain) with x at its answer (or at a start it could not better).
// `fullStepTest` as in Maximise.
template <class Evaluate, class Report>
bool RefineLowerEnd(int k, double* x, bool freeEnd, double x1, double range, int shape,
                    double stop, Evaluate&& evaluate, Report&& report, int maxPasses = 30,
                    bool fullStepTest = false) {
  const int o = freeEnd ? 1 : 0;
  const double held = x[0];
  auto toParameters = [&](const double* theta, double* out) {
    out[0] = freeEnd ? x1 - ExpOf(theta[0]) : held;
    for (int i = 1; i <= k; ++i) out[i] = ExpOf(theta[o + i - 1]);
  };
  const bool onEnd = freeEnd && !(x[0] < x1);
  if (onEnd && !(x[shape] > 1.0)) return false;
  double theta[kMaxDimension];
  if (freeEnd && !onEnd) theta[0] = LogOf(x1 - x[0]);
  for (int i = 1; i <= k; ++i) theta[o + i - 1] = LogOf(x[i]);
  auto progress = [&](const double* th) {
    double shown[kMaxDimension + 1];
    toParameters(th, shown);
    report(shown);
    return !freeEnd || x1 - shown[0] < kFarGap * range;
  };
  Ascent end = Ascent::Outside;
  const bool improved =
      Improve(k + o, theta, onEnd, range, stop, maxPasses, nullptr, evaluate, progress, &end,
              fullStepTest);
  const bool top = end == Ascent::Converged || end == Ascent::Stalled;
  if (!improved) return top && !onEnd;
  double result[kMaxDimension + 1];
  toParameters(theta, result);
  if (freeEnd && !(result[0] < x1)) return false;
  for (int i = 0; i <= k; ++i) x[i] = result[i];
  return top;
}

}  // namespace likelihood
