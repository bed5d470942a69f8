// The step loops of the likelihood fits: a damped Newton ascent
// (Levenberg-Marquardt) of a log-likelihood whose value, gradient and
// Hessian come together from one pass over the data, the start below a
// fitted end, and the closing ascent that keeps only a more likely answer.
// The families reach them through their Climb (likelihood_ascent.h).
#pragma once

#include "distributions/continuous/likelihood_progress.h"
#include "distributions/continuous/likelihood_sums.h"
#include "distributions/continuous/likelihood_terms.h"

namespace likelihood {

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

enum class Ascent {
  Converged,  // the Hessian is negative definite and a full step would gain less than `stop`
              // (or than 1e-10 of the log-likelihood, the digits its sums carry)
  Stalled,    // no step gains any more (the point is as high as rounding lets it be)
  Limit,      // the pass limit was reached while the likelihood still rose, or progress said stop
  Outside,    // the start has no likelihood
};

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

}  // namespace likelihood
