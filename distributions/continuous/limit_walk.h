// The walk of a likelihood ascent along a family's ridge towards a limit
// law of the family (the beta and Pearson 6 laws towards the gamma law as
// their second shape runs away, among others). A family gives its ridge in
// coordinates of its own in which the limit law sits at a finite value of
// one coordinate; the walk (1) holds that coordinate at the limit and fits
// the others there, (2) reads the profile's slope and curvature in that
// coordinate (the others' response through the block solve) to tell "the
// limit law is the maximum" from "the maximum lies at a finite distance",
// (3) starts the steps where the profile's quadratic model puts its top,
// walks, hands back to the limit where the steps creep towards it, and keeps
// a finite answer only where it is more likely than the limit law.
#pragma once

#include <cfloat>
#include <functional>

#include "distributions/continuous/likelihood_ascent.h"
#include "distributions/continuous/likelihood_newton.h"
#include "distributions/continuous/location_profile.h"

namespace likelihood {

// How the limit coordinate t gives its natural value v, the one in which
// the limit law sits at v = 0 and the likelihood is smooth: v = t itself,
// or v = exp(t) (t the logarithm of v, where steps in v itself would be
// too coarse far from the limit).
enum class LimitScale { kLinear, kLogarithm };

// A family's ridge towards one of its limit laws, in the family's own
// coordinates theta (`dim` of them). The coordinate `limit` carries the
// limit: its natural value v (LimitScale) is 0 at the limit law and grows
// away from it along the ridge.
struct LimitRidge {
  int dim = 0;
  int limit = 0;
  LimitScale scale = LimitScale::kLinear;
  // v where the walk puts the limit law: 0 where the terms have a value
  // there, else the nearest to it that they reach.
  double atLimit = 0.0;
  // The nearness to the limit law of the steps is measured by floor + v
  // (the gamma ridge: kappa = 1 / q, v its distance above the least
  // kappa). Steps that come within `handBack` of it (0: never) are handed
  // back to the limit law: the first time, and then each time they have
  // crept to a twentieth of where they were last handed back (or where the
  // walk put them).
  double floor = 0.0;
  double handBack = 0.0;
  // The walk from the limit law starts at the top of the profile's
  // quadratic model only where that top lies between these values of v.
  double nearestTop = 0.0;
  double farthestTop = 0.0;
  // The log-likelihood with its derivatives at theta (false where theta
  // has none), one pass over the data.
  std::function<bool(const double*, Local&)> terms;
  // The family's parameters at theta, shown by the climb (false: none to
  // show, which ends the steps).
  std::function<bool(const double*, double*)> parameters;
  // False where the parameters of a step leave for another limit of the
  // family (a far lower end), which ends the steps.
  std::function<bool(const double*)> within;
};

// How the walk ended: the limit law is the maximum (theta at it, the limit
// coordinate at `atLimit`), a finite maximum the walk reached (theta there,
// more likely than the limit law where the walk started from it), or none
// (theta unspecified: the family keeps what it had).
enum class LimitEnd { kLimitLaw, kFinite, kNone };

// Where a walk along the ridge (LimitWalk::Along) starts and what it tries.
struct LimitStart {
  // The start sits at the limit law: the others are fitted there first,
  // and the walk goes on only where the likelihood rises away from it.
  bool atLimit = false;
  // The law at the limit, the others fitted there, is tried at each
  // hand-back (and first, with `farAlong`); the steps go on from the
  // limit law where it is more likely, but not its fit, otherwise.
  bool fitAtLimit = false;
  // The start lies far along the ridge, where the steps would creep.
  bool farAlong = false;
};

// The walk, on a climb of the family's fit (its limits: the gain that ends
// the steps, `stop`, and the passes allowed, shared by all the walk's
// steps; the points shown are the family's parameters).
template <int Count>
class LimitWalk {
 public:
  LimitWalk(Climb<Count>& climb, const LimitRidge& ridge) : climb_(climb), ridge_(ridge) {}

  // The walk from the limit law: theta's other coordinates are fitted with
  // the limit coordinate held at the limit law; kLimitLaw where the
  // likelihood does not rise (by more than `stop`) as v grows from it.
  // Where it does, and with `walk`, the steps start where the profile's
  // quadratic model over v puts its top (the others moved as the profile
  // moves them) and walk to a maximum: kFinite where it is more likely than
  // the limit law. kNone otherwise.
  LimitEnd FromLimit(bool walk, double* theta) {
    theta[ridge_.limit] = Coordinate(ridge_.atLimit);
    Limits& limits = climb_.Limited();
    const int maxPasses = limits.maxPasses;
    int passes = 0;
    const Fitted start = AtLimit(limits.stop, theta, &passes);
    if (start == Fitted::kMaximum) return LimitEnd::kLimitLaw;
    if (start != Fitted::kRising || !walk) return LimitEnd::kNone;
    const Local limit = climb_.At();
    if (!ModelStart(limit, theta)) return LimitEnd::kNone;
    limits.maxPasses = maxPasses - passes;
    const Ascent end = limits.maxPasses > 1 ? Steps(ridge_.dim, theta) : Ascent::Limit;
    limits.maxPasses = maxPasses;
    Local at = climb_.At();
    if (!Top(end, at)) return LimitEnd::kNone;
    if (!(at.value > limit.value)) return LimitEnd::kNone;
    Finish(theta, at);
    return LimitEnd::kFinite;
  }

  // The walk along the ridge from theta (`start` says where it lies and
  // what is tried): kLimitLaw where the law at the limit, the others
  // fitted there, is the maximum and more likely than where the steps
  // were; kFinite where the steps end at a maximum; kNone where they reach
  // none within the passes or leave the family's domain.
  LimitEnd Along(const LimitStart& start, double* theta) {
    Limits& limits = climb_.Limited();
    const int maxPasses = limits.maxPasses;
    const double stop = limits.stop;
    int passes = 0;
    if (start.atLimit) {
      const Fitted fitted = AtLimit(stop, theta, &passes);
      if (fitted == Fitted::kOutside) return LimitEnd::kNone;
      if (fitted == Fitted::kMaximum) return LimitEnd::kLimitLaw;
    }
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

  // The walk in the limit coordinate itself (LimitScale::kLinear, the
  // limit coordinate the last), whose steps stop at the limit law rather
  // than pass it, from theta with its values `at` (the family's evaluation
  // of its start, `passes` of them made). The steps start with the limit
  // coordinate held at `atLimit` and let it go where the likelihood rises
  // away from the limit law there (twice at most); a step that would take
  // it past the limit is cut short there, and holds it again. Damped steps
  // of at most 2 in the other coordinates (those after a lost step a
  // quarter as long each, eight lost in a row giving up), ending where a
  // full step would gain less than `stop`; with `finish`, one more full
  // Newton step where it loses nothing. kLimitLaw where they end held at
  // the limit law, kFinite where they end away from it (theta there),
  // kNone where they reach no top within the passes or leave the family's
  // domain (`within`).
  LimitEnd StoppingAtLimit(bool finish, double* theta, Local at, int passes) {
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
      if (fullGain / 2.0 <= enough) {
        // At the top with the limit held: the maximum unless the
        // likelihood rises as the coordinate grows from the limit.
        if (walk.onLimit && at.gradient[ridge_.limit] > 0.0 && walk.released < 2) {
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

 private:
  // How the fit of the others with the limit coordinate held ended.
  enum class Fitted { kMaximum, kRising, kOn, kOutside };

  // The limit coordinate t for its natural value v.
  double Coordinate(double v) const {
    return ridge_.scale == LimitScale::kLogarithm ? LogOf(v) : v;
  }
  // The slope and curvature in v of the likelihood whose derivatives in t
  // are g and h, at dv/dt = `above` (v itself where logarithmic).
  void InNatural(double g, double h, double above, double* gv, double* hv) const {
    if (ridge_.scale == LimitScale::kLinear) {
      *gv = g;
      *hv = h;
      return;
    }
    *gv = g / above;
    *hv = (h - g) / (above * above);
  }
  // Where the climb's coordinate i (of the free ones, the limit held) sits
  // in theta.
  int Whole(int i) const { return i < ridge_.limit ? i : i + 1; }

  // The steps from theta (dim free coordinates: all, or all but the held
  // limit coordinate, which theta holds in its place). The points shown
  // note their limit coordinate; a step that comes near the limit law
  // while creeping towards it is handed back (Limit).
  Ascent Steps(int d, double* theta) {
    const auto terms = [this](const double* th, Local& at) { return ridge_.terms(th, at); };
    const auto parameters = [this](const double* th, double* p) {
      shown_ = th[ridge_.limit];
      return ridge_.parameters(th, p);
    };
    const auto within = [this](const double* p) {
      const double v = ridge_.scale == LimitScale::kLogarithm ? ExpOf(shown_) : shown_;
      const double nearness = ridge_.floor + v;
      if (nearness < ridge_.handBack && 20.0 * nearness < tried_) {
        tried_ = nearness;
        handedBack_ = true;
        return false;
      }
      return ridge_.within(p);
    };
    if (d == ridge_.dim) return climb_.Run(d, theta, terms, parameters, within);
    double free[kMaxDimension] = {};
    for (int i = 0; i < d; ++i) free[i] = theta[Whole(i)];
    const Ascent end = climb_.Run(d, free, terms, parameters, within);
    for (int i = 0; i < d; ++i) theta[Whole(i)] = free[i];
    return end;
  }

  // The others fitted with the limit coordinate held where theta has it
  // (its passes into *passes): kMaximum (theta at it) where the likelihood
  // does not rise (by more than `stop`) as v grows from there. Where it
  // does, kRising, with theta's limit coordinate moved to `handBack`, from
  // where the steps go on; kOn where the held steps reached no top.
  Fitted AtLimit(double stop, double* theta, int* passes) {
    const int k = ridge_.limit;
    const int last = ridge_.dim - 1;
    tried_ = 0.0;
    climb_.Hold(k, theta[k]);
    const Ascent held = Steps(last, theta);
    climb_.Free();
    *passes = climb_.Passes();
    if (held == Ascent::Outside) return Fitted::kOutside;
    const Local& at = climb_.At();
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
    theta[k] = Coordinate(ridge_.handBack - ridge_.floor);
    tried_ = ridge_.handBack;
    return Fitted::kRising;
  }

  // The law at the limit from theta, the others fitted there (AtLimit):
  // true, with theta there, where it is the maximum and more likely than
  // `reached`; theta is left as it was otherwise. Adds its passes.
  bool NextToLimit(double stop, double reached, double* theta, int* passes) {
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

  // Steps handed back near the limit law: the law at the limit, the others
  // fitted there, is the answer where it is the maximum and more likely
  // than the steps' end (with `fitAtLimit`, true); else the steps go on
  // from the limit law with the others where they were, where that is more
  // likely, or from where they were.
  bool HandBack(bool fitAtLimit, int maxPasses, double* theta, int* passes) {
    handedBack_ = false;
    double limit[kMaxDimension] = {};
    for (int i = 0; i < ridge_.dim; ++i) limit[i] = theta[i];
    limit[ridge_.limit] = Coordinate(ridge_.atLimit);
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
      tried_ = 0.0;
    }
    return false;
  }

  // The start of the steps from the limit law (its values `limit`, the
  // limit coordinate's derivatives after the others'): the profile over v
  // has there the slope gv and the curvature hv less what the others give
  // back; theta moves to its quadratic model's top, the others with v as
  // the profile moves them. False where the model has no top between the
  // ridge's nearest and farthest.
  bool ModelStart(const Local& limit, double* theta) {
    const int free = ridge_.dim - 1;
    const double above = ridge_.scale == LimitScale::kLogarithm ? ridge_.atLimit : 1.0;
    double cross[kMaxDimension] = {};
    Local block;
    for (int i = 0; i < free; ++i) {
      cross[i] = limit.hessian[i][free] / above;
      block.gradient[i] = cross[i];
      for (int j = 0; j < free; ++j) block.hessian[i][j] = limit.hessian[i][j];
    }
    double gv = 0.0, hv = 0.0;
    InNatural(limit.gradient[free], limit.hessian[free][free], above, &gv, &hv);
    double w[kMaxDimension] = {};
    if (!DampedStep(free, block, 0.0, w)) return false;
    for (int i = 0; i < free; ++i) hv += cross[i] * w[i];
    if (!(hv < 0.0)) return false;
    const double dv = gv / -hv;
    if (!(dv > ridge_.nearestTop) || !(dv < ridge_.farthestTop)) return false;
    theta[ridge_.limit] = Coordinate(dv);
    for (int i = 0; i < free; ++i) theta[Whole(i)] += w[i] * dv;
    tried_ = dv;
    return true;
  }

  // Whether steps that ended so stopped at a maximum.
  bool Top(Ascent end, const Local& at) const {
    return end == Ascent::Converged ||
           (end == Ascent::Stalled && AtTop(at, ridge_.dim, climb_.Limited().stop));
  }
  // One more full Newton step at the top (FinishNewton).
  void Finish(double* theta, Local& at) {
    FinishNewton(ridge_.dim, theta,
                 [this](const double* th, Local& local) { return ridge_.terms(th, local); }, at);
  }

  // The state of the steps that stop at the limit law.
  struct Stopping {
    bool onLimit = true;  // the limit coordinate held there
    int released = 0;     // how often it was let go
    double mu = 0.0;      // the damping of a Hessian that is not negative definite
    double shrink = 1.0;  // of the steps after one that lost
    int lost = 0;         // steps lost in a row
    int passes = 0;
  };

  // The damped step from `at` in the first `free` coordinates (the damping
  // *mu grown until it has one; false past 1e12) and what a full Newton
  // step would gain (the step's own gain where undamped).
  static bool StoppingStep(int free, const Local& at, double* mu, double* step,
                           double* fullGain) {
    while (!DampedStep(free, at, *mu, step)) {
      *mu = *mu > 0.0 ? *mu * 4.0 : 1e-6;
      if (*mu > 1e12) return false;
    }
    double gain = 0.0;
    for (int i = 0; i < free; ++i) gain += at.gradient[i] * step[i];
    *fullGain = gain;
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

  // The trial of `step` from theta (no other coordinate moving by more than
  // 2, cut short at the limit law), taken and shown where it gains; false
  // where the steps give up (eight lost in a row) or leave the domain.
  bool StoppingTrial(int free, const double* step, Stopping* walk, double* theta, Local* at) {
    const int k = ridge_.limit;
    const double least = ridge_.atLimit;
    double largest = 0.0;
    for (int i = 0; i < k; ++i) {
      const double size = step[i] < 0.0 ? -step[i] : step[i];
      if (size > largest) largest = size;
    }
    double scale = (largest > 2.0 ? 2.0 / largest : 1.0) * walk->shrink;
    bool toLimit = false;
    if (!walk->onLimit && theta[k] + scale * step[k] < least) {
      scale = (theta[k] - least) / -step[k];
      toLimit = true;
    }
    double trial[kMaxDimension] = {};
    for (int i = 0; i < ridge_.dim; ++i) trial[i] = theta[i];
    for (int i = 0; i < free; ++i) trial[i] = theta[i] + scale * step[i];
    if (toLimit) trial[k] = least;
    Local next;
    ++walk->passes;
    if (!(ridge_.terms(trial, next) && next.value > at->value)) {
      AfterPass();
      walk->shrink *= 0.25;
      return ++walk->lost < 8;
    }
    for (int i = 0; i < ridge_.dim; ++i) theta[i] = trial[i];
    *at = next;
    walk->lost = 0;
    walk->shrink = 1.0;
    walk->mu = walk->mu < 1e-6 ? 0.0 : walk->mu / 4.0;
    walk->onLimit = walk->onLimit || toLimit;
    CountPass();
    double shown[kMaxDimension] = {};
    ridge_.parameters(theta, shown);
    climb_.Show(shown);
    return ridge_.within(shown);
  }

  // One more full Newton step from the top theta (`at` its values), taken
  // where it loses nothing and stays on the ridge's side of the limit.
  void FinishStopping(bool onLimit, double* theta, const Local& at) {
    const int k = ridge_.limit;
    const int free = onLimit ? k : ridge_.dim;
    double step[kMaxDimension] = {};
    if (!DampedStep(free, at, 0.0, step)) return;
    double trial[kMaxDimension] = {};
    for (int i = 0; i < ridge_.dim; ++i) trial[i] = theta[i];
    for (int i = 0; i < free; ++i) trial[i] += step[i];
    Local next;
    const bool gained = (onLimit || trial[k] >= ridge_.atLimit) && ridge_.terms(trial, next) &&
                        next.value >= at.value;
    AfterPass();
    if (gained) {
      for (int i = 0; i < ridge_.dim; ++i) theta[i] = trial[i];
    }
  }

  Climb<Count>& climb_;
  const LimitRidge& ridge_;
  double shown_ = 0.0;   // the limit coordinate of the point shown last
  // The nearness of the last hand-back (0: none passes it; DBL_MAX: the
  // first steps near the limit law are handed back).
  double tried_ = DBL_MAX;
  bool handedBack_ = false;
};

}  // namespace likelihood
