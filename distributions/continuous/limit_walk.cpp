// The walk of a likelihood ascent along a family's ridge towards a limit
// law of the family (limit_walk.h).
#include "distributions/continuous/limit_walk.h"

namespace likelihood {

// AtLimit makes no pass after the held fit, so climb_.At() still holds the limit law's values when
// FromModelTop takes them. The limit coordinate AtLimit moved to the hand-back is overwritten by
// ModelStart.
template <int Count>
LimitEnd LimitWalk<Count>::FromLimit(bool walk, double* theta) {
  // On the logarithmic scale atLimit must be above 0: its logarithm is taken here, and ModelStart
  // divides by it.
  theta[ridge_.limit] = Coordinate(ridge_.atLimit);
  Limits& limits = climb_.Limited();
  int passes = 0;
  const Fitted start = AtLimit(limits.stop, theta, &passes);
  if (start == Fitted::kMaximum) return LimitEnd::kLimitLaw;
  if (start != Fitted::kRising || !walk) return LimitEnd::kNone;
  return FromModelTop(climb_.At(), passes, theta);
}

// The gain is judged on the profile's curvature, where AtLimit takes the limit coordinate's own. A
// slope above 0 with a curvature of 0 or more counts as rising, though ModelStart then finds no
// top and the walk ends in kNone.
template <int Count>
LimitEnd LimitWalk<Count>::FromHeld(bool walk, const Local& held, double* theta) {
  const Local limit = held;
  const double above = ridge_.scale == LimitScale::kLogarithm ? ExpOf(theta[ridge_.limit]) : 1.0;
  double gv = 0.0, hv = 0.0;
  double w[kMaxDimension] = {};
  Profile(limit, above, &gv, &hv, w);
  const double magnitude = limit.value < 0.0 ? -limit.value : limit.value;
  const double stop = climb_.Limited().stop;
  // The gain must also exceed the digits of the sum: at a log-likelihood of -20000 with a stop of
  // 1e-7, the threshold is 2e-6.
  const double enough = stop > 1e-10 * magnitude ? stop : 1e-10 * magnitude;
  // The quadratic model gv v + hv v^2 / 2 peaks at v = gv / -hv with the gain gv^2 / (-2 hv): a
  // slope of 2 and a curvature of -4 give the top at 0.5 and a gain of 0.5. A slope that is not a
  // number also answers kLimitLaw.
  if (!(gv > 0.0) || (hv < 0.0 && gv * gv / (-2.0 * hv) <= enough)) return LimitEnd::kLimitLaw;
  if (!walk) return LimitEnd::kRises;
  climb_.Free();
  return FromModelTop(limit, 0, theta);
}

// The others answer v by w, the Newton step for the mixed derivatives taken as a gradient, and
// give back cross * w of the curvature. With one other of curvature -2, a mixed derivative of 1
// and hv = -1, w is 0.5 and the profile's curvature -0.5. The slope needs no such term, as the
// others' gradient is about 0 at their fit.
template <int Count>
bool LimitWalk<Count>::Profile(const Local& limit, double above, double* gv, double* hv,
                               double* w) const {
  const int free = ridge_.dim - 1;
  double cross[kMaxDimension] = {};
  Local block;
  for (int i = 0; i < free; ++i) {
    cross[i] = limit.hessian[i][free] / above;
    block.gradient[i] = cross[i];
    for (int j = 0; j < free; ++j) block.hessian[i][j] = limit.hessian[i][j];
  }
  InNatural(limit.gradient[free], limit.hessian[free][free], above, gv, hv);
  if (!DampedStep(free, block, 0.0, w)) return false;
  for (int i = 0; i < free; ++i) *hv += cross[i] * w[i];
  return true;
}

template <int Count>
LimitEnd LimitWalk<Count>::FromModelTop(const Local& limitAt, int passes, double* theta) {
  Limits& limits = climb_.Limited();
  const int maxPasses = limits.maxPasses;
  // A copy, since limitAt may be the climb's own At(), which the steps below overwrite while the
  // limit law's value is still to be compared.
  const Local limit = limitAt;
  if (!ModelStart(limit, theta)) return LimitEnd::kNone;
  // The held fit and the steps share one allowance; the climb's own limit is put back right after
  // the steps, before any return.
  limits.maxPasses = maxPasses - passes;
  const Ascent end = limits.maxPasses > 1 ? Steps(ridge_.dim, theta) : Ascent::Limit;
  limits.maxPasses = maxPasses;
  Local at = climb_.At();
  if (!Top(end, at)) return LimitEnd::kNone;
  // Strictly more likely: a tie, or a value that is not a number, leaves the limit law standing.
  if (!(at.value > limit.value)) return LimitEnd::kNone;
  Finish(theta, at);
  return LimitEnd::kFinite;
}

template <int Count>
LimitEnd LimitWalk<Count>::Along(const LimitStart& start, double* theta) {
  Limits& limits = climb_.Limited();
  const int maxPasses = limits.maxPasses;
  const double stop = limits.stop;
  int passes = 0;
  if (start.atLimit) {
    const Fitted fitted = AtLimit(stop, theta, &passes);
    if (fitted == Fitted::kOutside) return LimitEnd::kNone;
    if (fitted == Fitted::kMaximum) return LimitEnd::kLimitLaw;
  }
  // One pass at the start gives the value the fitted limit law has to beat; the steps have not run
  // yet, so the climb has none for this point.
  if (start.fitAtLimit && start.farAlong) {
    Local here;
    const bool inside = ridge_.terms(theta, here);
    AfterPass();
    ++passes;
    if (!inside) return LimitEnd::kNone;
    limits.maxPasses = maxPasses - passes;
    if (NextToLimit(stop, here.value, theta, &passes)) {
      limits.maxPasses = maxPasses;
      return LimitEnd::kLimitLaw;
    }
  }
  limits.maxPasses = maxPasses - passes;
  Ascent end = Steps(ridge_.dim, theta);
  passes += climb_.Passes();
  // Ascent::Limit alone does not tell a hand-back from passes used up or a point outside the
  // ridge's domain; handedBack_ does. At most four hand-backs are followed.
  for (int tries = 0; tries < 4 && end == Ascent::Limit && handedBack_ && passes < maxPasses;
       ++tries) {
    if (HandBack(start.fitAtLimit, maxPasses, theta, &passes)) {
      limits.maxPasses = maxPasses;
      return LimitEnd::kLimitLaw;
    }
    limits.maxPasses = maxPasses - passes;
    end = Steps(ridge_.dim, theta);
    passes += climb_.Passes();
  }
  limits.maxPasses = maxPasses;
  Local at = climb_.At();
  if (!Top(end, at)) return LimitEnd::kNone;
  Finish(theta, at);
  return LimitEnd::kFinite;
}

template <int Count>
LimitEnd LimitWalk<Count>::StoppingAtLimit(bool finish, double* theta, Local at, int passes) {
  Stopping walk;
  walk.passes = passes;
  for (;;) {
    const int free = walk.onLimit ? ridge_.limit : ridge_.dim;
    double step[kMaxDimension] = {};
    double fullGain = 0.0;
    if (!StoppingStep(free, at, &walk.mu, step, &fullGain)) return LimitEnd::kNone;
    const double magnitude = at.value < 0.0 ? -at.value : at.value;
    const double stop = climb_.Limited().stop;
    const double enough = stop > 1e-10 * magnitude ? stop : 1e-10 * magnitude;
    // The gradient times the full Newton step is twice the model's gain: with a slope of 2 and a
    // curvature of -4 the step is 0.5, the product 1 and the gain 0.5.
    if (fullGain / 2.0 <= enough) {
      // At the top with the limit held: the maximum unless the
      // likelihood rises as the coordinate grows from the limit.
      if (walk.onLimit && at.gradient[ridge_.limit] > 0.0 && walk.released < 2) {
        // Letting go costs no pass: the same derivatives give the next step, now with the limit
        // coordinate in it. The count of releases keeps the walk from holding and letting go
        // without end.
        walk.onLimit = false;
        ++walk.released;
        continue;
      }
      break;
    }
    if (walk.passes >= climb_.Limited().maxPasses) return LimitEnd::kNone;
    if (!StoppingTrial(free, step, &walk, theta, &at)) return LimitEnd::kNone;
  }
  if (finish) FinishStopping(walk.onLimit, theta, at);
  return walk.onLimit ? LimitEnd::kLimitLaw : LimitEnd::kFinite;
}

template <int Count>
double LimitWalk<Count>::Coordinate(double v) const {
  return ridge_.scale == LimitScale::kLogarithm ? LogOf(v) : v;
}

// With t = ln v, the chain rule gives g = v L' and h = v^2 L'' + v L', solved here for L' and L''.
// For L = -v^2 at v = 2, g = -8 and h = -16, which give back the slope -4 and the curvature -2.
template <int Count>
void LimitWalk<Count>::InNatural(double g, double h, double above, double* gv, double* hv) const {
  if (ridge_.scale == LimitScale::kLinear) {
    *gv = g;
    *hv = h;
    return;
  }
  *gv = g / above;
  *hv = (h - g) / (above * above);
}

template <int Count>
Ascent LimitWalk<Count>::Steps(int d, double* theta) {
  const auto terms = [this](const double* th, Local& at) { return ridge_.terms(th, at); };
  const auto parameters = [this](const double* th, double* p) {
    // Noted here because `within` sees only the family's parameters, not theta; it relies on this
    // having run for the same point first.
    shown_ = th[ridge_.limit];
    return ridge_.parameters(th, p);
  };
  const auto within = [this](const double* p) {
    const double v = ridge_.scale == LimitScale::kLogarithm ? ExpOf(shown_) : shown_;
    const double nearness = ridge_.floor + v;
    // With a handBack of 0.01 and tried_ at DBL_MAX, a nearness of 0.008 is handed back and
    // becomes tried_; the next hand-back then needs a nearness below 0.0004. A tried_ of 0 lets
    // none through.
    if (nearness < ridge_.handBack && 20.0 * nearness < tried_) {
      tried_ = nearness;
      handedBack_ = true;
      return false;
    }
    return ridge_.within(p);
  };
  if (d == ridge_.dim) return climb_.Run(d, theta, terms, parameters, within);
  // The climb takes the free coordinates packed together: with limit = 1 of three, free[0] and
  // free[1] are theta[0] and theta[2]. They are written back however the ascent ended.
  double free[kMaxDimension] = {};
  for (int i = 0; i < d; ++i) free[i] = theta[Whole(i)];
  const Ascent end = climb_.Run(d, free, terms, parameters, within);
  for (int i = 0; i < d; ++i) theta[Whole(i)] = free[i];
  return end;
}

template <int Count>
auto LimitWalk<Count>::AtLimit(double stop, double* theta, int* passes) -> Fitted {
  const int k = ridge_.limit;
  const int last = ridge_.dim - 1;
  // The held coordinate sits near the limit law by design, so hand-backs are switched off or the
  // fit would be stopped at its first points.
  tried_ = 0.0;
  climb_.Hold(k, theta[k]);
  const Ascent held = Steps(last, theta);
  climb_.Free();
  *passes = climb_.Passes();
  if (held == Ascent::Outside) return Fitted::kOutside;
  const Local& at = climb_.At();
  // A stalled ascent counts only where the free coordinates are at their top; elsewhere the slope
  // in v would be mixed with what the others still have to gain.
  if (!(held == Ascent::Converged || (held == Ascent::Stalled && AtTop(at, last, stop)))) {
    return Fitted::kOn;
  }
  // The held coordinate's own derivatives come after the free ones'.
  const double above = ridge_.scale == LimitScale::kLogarithm ? ExpOf(theta[k]) : 1.0;
  double gv = 0.0, hv = 0.0;
  InNatural(at.gradient[last], at.hessian[last][last], above, &gv, &hv);
  const double magnitude = at.value < 0.0 ? -at.value : at.value;
  const double enough = stop > 1e-10 * magnitude ? stop : 1e-10 * magnitude;
  if (!(gv > 0.0) || (hv < 0.0 && gv * gv / (-2.0 * hv) <= enough)) return Fitted::kMaximum;
  // Sets v so that floor + v equals handBack: a floor of 0.25 and a handBack of 0.75 give v = 0.5.
  // The next hand-back then waits for a twentieth of handBack.
  if (ridge_.handBack > ridge_.floor) theta[k] = Coordinate(ridge_.handBack - ridge_.floor);
  tried_ = ridge_.handBack;
  return Fitted::kRising;
}

// Works on a copy of theta, and puts tried_ back on failure because AtLimit changes it. The caller
// sets the climb's passes beforehand.
template <int Count>
bool LimitWalk<Count>::NextToLimit(double stop, double reached, double* theta, int* passes) {
  const double tried = tried_;
  double fitted[kMaxDimension] = {};
  for (int i = 0; i < ridge_.dim; ++i) fitted[i] = theta[i];
  fitted[ridge_.limit] = Coordinate(ridge_.atLimit);
  int held = 0;
  const Fitted start = AtLimit(stop, fitted, &held);
  *passes += held;
  if (start == Fitted::kMaximum && climb_.At().value > reached) {
    for (int i = 0; i < ridge_.dim; ++i) theta[i] = fitted[i];
    return true;
  }
  tried_ = tried;
  return false;
}

template <int Count>
bool LimitWalk<Count>::HandBack(bool fitAtLimit, int maxPasses, double* theta, int* passes) {
  handedBack_ = false;
  double limit[kMaxDimension] = {};
  for (int i = 0; i < ridge_.dim; ++i) limit[i] = theta[i];
  limit[ridge_.limit] = Coordinate(ridge_.atLimit);
  // Read before NextToLimit, whose ascent replaces the climb's values.
  const double reached = climb_.At().value;
  Limits& limits = climb_.Limited();
  limits.maxPasses = maxPasses - *passes;
  if (fitAtLimit && NextToLimit(limits.stop, reached, theta, passes)) return true;
  Local there;
  const bool higher = ridge_.terms(limit, there) && there.value > reached;
  AfterPass();
  ++*passes;
  if (higher) {
    for (int i = 0; i < ridge_.dim; ++i) theta[i] = limit[i];
    // The steps now start from the limit law itself, so a hand-back would only return them to
    // where they began. If it was no better, tried_ stays and the next hand-back needs a twentieth
    // of that nearness.
    tried_ = 0.0;
  }
  return false;
}

template <int Count>
bool LimitWalk<Count>::ModelStart(const Local& limit, double* theta) {
  const int free = ridge_.dim - 1;
  const double above = ridge_.scale == LimitScale::kLogarithm ? ridge_.atLimit : 1.0;
  double gv = 0.0, hv = 0.0;
  double w[kMaxDimension] = {};
  if (!Profile(limit, above, &gv, &hv, w) || !(hv < 0.0)) return false;
  // A slope of 2 and a curvature of -4 put the top at v = 0.5; another coordinate with w = 0.5
  // then moves by 0.25.
  const double dv = gv / -hv;
  if (!(dv > ridge_.nearestTop) || !(dv < ridge_.farthestTop)) return false;
  theta[ridge_.limit] = Coordinate(dv);
  for (int i = 0; i < free; ++i) theta[Whole(i)] += w[i] * dv;
  tried_ = dv;
  return true;
}

template <int Count>
bool LimitWalk<Count>::Top(Ascent end, const Local& at) const {
  return end == Ascent::Converged ||
         (end == Ascent::Stalled && AtTop(at, ridge_.dim, climb_.Limited().stop));
}

template <int Count>
void LimitWalk<Count>::Finish(double* theta, Local& at) {
  FinishNewton(ridge_.dim, theta,
               [this](const double* th, Local& local) { return ridge_.terms(th, local); }, at);
}

template <int Count>
bool LimitWalk<Count>::StoppingStep(int free, const Local& at, double* mu, double* step,
                           double* fullGain) {
  // The damping starts at 1e-6 and grows fourfold until the solve succeeds. It is kept in *mu, so
  // the next step starts from it.
  while (!DampedStep(free, at, *mu, step)) {
    *mu = *mu > 0.0 ? *mu * 4.0 : 1e-6;
    if (*mu > 1e12) return false;
  }
  double gain = 0.0;
  for (int i = 0; i < free; ++i) gain += at.gradient[i] * step[i];
  *fullGain = gain;
  // A damped step is short and its small gain could pass for a top, so the undamped step is judged
  // instead; where that has no solve, DBL_MAX keeps the walk from ending here.
  if (*mu > 0.0) {
    double full[kMaxDimension] = {};
    *fullGain = DBL_MAX;
    if (DampedStep(free, at, 0.0, full)) {
      *fullGain = 0.0;
      for (int i = 0; i < free; ++i) *fullGain += at.gradient[i] * full[i];
    }
  }
  return true;
}

template <int Count>
bool LimitWalk<Count>::StoppingTrial(int free, const double* step, Stopping* walk, double* theta, Local* at) {
  const int k = ridge_.limit;
  const double least = ridge_.atLimit;
  double largest = 0.0;
  // The limit coordinate, the last, is left out of the cap of 2. A largest move of 5 scales the
  // whole step by 0.4, and by 0.1 after one loss.
  for (int i = 0; i < k; ++i) {
    const double size = step[i] < 0.0 ? -step[i] : step[i];
    if (size > largest) largest = size;
  }
  double scale = (largest > 2.0 ? 2.0 / largest : 1.0) * walk->shrink;
  bool toLimit = false;
  if (!walk->onLimit && theta[k] + scale * step[k] < least) {
    // Shortens the whole step, keeping its direction: from 0.3 with a step of -0.6 and the limit
    // at 0, the scale is 0.5. The coordinate is then set to the limit exactly, free of rounding.
    scale = (theta[k] - least) / -step[k];
    toLimit = true;
  }
  double trial[kMaxDimension] = {};
  for (int i = 0; i < ridge_.dim; ++i) trial[i] = theta[i];
  for (int i = 0; i < free; ++i) trial[i] = theta[i] + scale * step[i];
  if (toLimit) trial[k] = least;
  Local next;
  ++walk->passes;
  // On a loss theta and *at stay as they were, and the same step is tried again shorter; the pass
  // counts either way.
  if (!(ridge_.terms(trial, next) && next.value > at->value)) {
    AfterPass();
    walk->shrink *= 0.25;
    return ++walk->lost < 8;
  }
  for (int i = 0; i < ridge_.dim; ++i) theta[i] = trial[i];
  *at = next;
  walk->lost = 0;
  walk->shrink = 1.0;
  // The damping fades by a factor of 4 with each gain and drops to 0 once below 1e-6, which brings
  // back full Newton steps.
  walk->mu = walk->mu < 1e-6 ? 0.0 : walk->mu / 4.0;
  walk->onLimit = walk->onLimit || toLimit;
  CountPass();
  double shown[kMaxDimension] = {};
  ridge_.parameters(theta, shown);
  climb_.Show(shown);
  return ridge_.within(shown);
}

template <int Count>
void LimitWalk<Count>::FinishStopping(bool onLimit, double* theta, const Local& at) {
  const int k = ridge_.limit;
  const int free = onLimit ? k : ridge_.dim;
  double step[kMaxDimension] = {};
  if (!DampedStep(free, at, 0.0, step)) return;
  double trial[kMaxDimension] = {};
  for (int i = 0; i < ridge_.dim; ++i) trial[i] = theta[i];
  for (int i = 0; i < free; ++i) trial[i] += step[i];
  Local next;
  // A trial past the limit law is refused before `terms` is called, so it costs no pass over the
  // data.
  const bool gained = (onLimit || trial[k] >= ridge_.atLimit) && ridge_.terms(trial, next) &&
                      next.value >= at.value;
  AfterPass();
  if (gained) {
    for (int i = 0; i < ridge_.dim; ++i) theta[i] = trial[i];
  }
}

// The climbs of the families' fits: two to four parameters.
template class LimitWalk<2>;
// The members are defined in this source file, so a Count not listed here would not link;
// kMaxDimension bounds it at 4.
template class LimitWalk<3>;
template class LimitWalk<4>;

}  // namespace likelihood
