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
#include "platform/api.h"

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
// coordinate at `atLimit`, or where a start at the limit held it), a
// finite maximum the walk reached (theta there,
// more likely than the limit law where the walk started from it), or none
// (theta unspecified: the family keeps what it had). kRises (FromHeld
// alone): the likelihood rises as v grows from the limit law, and the walk
// was not asked for (the family takes its own step away from the limit).
enum class LimitEnd { kLimitLaw, kFinite, kNone, kRises };

// Where a walk along the ridge (LimitWalk::Along) starts and what it tries.
struct LimitStart {
  // The start sits at (or next to) the limit law: the others are fitted
  // first with the limit coordinate held where the start has it, and the
  // walk goes on only where the likelihood rises away from there.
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
// steps; the points shown are the family's parameters). The ridge is the
// family's and outlives the walk. Count is 2, 3 or 4 (the walks are made in
// limit_walk.cpp).
template <int Count>
class ORV_EXPORT LimitWalk {
 public:
  LimitWalk(Climb<Count>& climb, const LimitRidge& ridge) : climb_(climb), ridge_(ridge) {}

  // The walk from the limit law: theta's other coordinates are fitted with
  // the limit coordinate held at the limit law; kLimitLaw where the
  // likelihood does not rise (by more than `stop`) as v grows from it.
  // Where it does, and with `walk`, the steps start where the profile's
  // quadratic model over v puts its top (the others moved as the profile
  // moves them) and walk to a maximum: kFinite where it is more likely than
  // the limit law. kNone otherwise.
  LimitEnd FromLimit(bool walk, double* theta);

  // The walk from the limit law from a fit the family has made there:
  // theta with the limit coordinate at the limit law and the others fitted,
  // `held` its values, the limit coordinate's derivatives after the others'
  // (as a climb's At() gives them after an ascent with that coordinate
  // held); no pass made to judge it. kLimitLaw where the likelihood's
  // profile (Profile: the others moving as v moves) does not rise as v
  // grows from there, or its quadratic model gains no more than `stop` (or
  // than the digits of the likelihood). Where it rises: kRises without
  // `walk`; with it, the climb's holds let go, the walk of FromLimit from
  // the model's top (kFinite or kNone).
  LimitEnd FromHeld(bool walk, const Local& held, double* theta);

  // The walk along the ridge from theta (`start` says where it lies and
  // what is tried): kLimitLaw where the law at the limit, the others
  // fitted there, is the maximum and more likely than where the steps
  // were; kFinite where the steps end at a maximum; kNone where they reach
  // none within the passes or leave the family's domain.
  LimitEnd Along(const LimitStart& start, double* theta);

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
  LimitEnd StoppingAtLimit(bool finish, double* theta, Local at, int passes);

 private:
  // How the fit of the others with the limit coordinate held ended.
  enum class Fitted { kMaximum, kRising, kOn, kOutside };

  // The limit coordinate t for its natural value v.
  double Coordinate(double v) const;
  // The slope and curvature in v of the likelihood whose derivatives in t
  // are g and h, at dv/dt = `above` (v itself where logarithmic).
  void InNatural(double g, double h, double above, double* gv, double* hv) const;
  // Where the climb's coordinate i (of the free ones, the limit held) sits
  // in theta.
  int Whole(int i) const { return i < ridge_.limit ? i : i + 1; }

  // The steps from theta (dim free coordinates: all, or all but the held
  // limit coordinate, which theta holds in its place). The points shown
  // note their limit coordinate; a step that comes near the limit law
  // while creeping towards it is handed back (Limit).
  Ascent Steps(int d, double* theta);

  // The others fitted with the limit coordinate held where theta has it
  // (its passes into *passes): kMaximum (theta at it) where the likelihood
  // does not rise (by more than `stop`) as v grows from there. Where it
  // does, kRising, with theta's limit coordinate moved to `handBack` (where
  // the ridge hands back at all), from where the steps go on; kOn where
  // the held steps reached no top.
  Fitted AtLimit(double stop, double* theta, int* passes);

  // The law at the limit from theta, the others fitted there (AtLimit):
  // true, with theta there, where it is the maximum and more likely than
  // `reached`; theta is left as it was otherwise. Adds its passes.
  bool NextToLimit(double stop, double reached, double* theta, int* passes);

  // Steps handed back near the limit law: the law at the limit, the others
  // fitted there, is the answer where it is the maximum and more likely
  // than the steps' end (with `fitAtLimit`, true); else the steps go on
  // from the limit law with the others where they were, where that is more
  // likely, or from where they were.
  bool HandBack(bool fitAtLimit, int maxPasses, double* theta, int* passes);

  // The start of the steps from the limit law (its values `limit`, the
  // limit coordinate's derivatives after the others'): the profile over v
  // has there the slope gv and the curvature hv less what the others give
  // back; theta moves to its quadratic model's top, the others with v as
  // the profile moves them. False where the model has no top between the
  // ridge's nearest and farthest.
  bool ModelStart(const Local& limit, double* theta);

  // The walk from the limit law (its values `limit`, `passes` made to fit
  // the others there) from the top of the profile's quadratic model
  // (ModelStart): kFinite where it ends at a maximum more likely than the
  // limit law, kNone otherwise.
  LimitEnd FromModelTop(const Local& limit, int passes, double* theta);

  // The profile over v from the limit law (its values `limit`, dv/dt
  // there `above`): its slope *gv and curvature *hv, the others moving by
  // w per unit of v as the block solve moves them; false, with *hv the
  // limit coordinate's own curvature, where the others' block has no solve.
  bool Profile(const Local& limit, double above, double* gv, double* hv, double* w) const;

  // Whether steps that ended so stopped at a maximum.
  bool Top(Ascent end, const Local& at) const;
  // One more full Newton step at the top (FinishNewton).
  void Finish(double* theta, Local& at);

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
                           double* fullGain);

  // The trial of `step` from theta (no other coordinate moving by more than
  // 2, cut short at the limit law), taken and shown where it gains; false
  // where the steps give up (eight lost in a row) or leave the domain.
  bool StoppingTrial(int free, const double* step, Stopping* walk, double* theta, Local* at);

  // One more full Newton step from the top theta (`at` its values), taken
  // where it loses nothing and stays on the ridge's side of the limit.
  void FinishStopping(bool onLimit, double* theta, const Local& at);

  Climb<Count>& climb_;
  const LimitRidge& ridge_;
  double shown_ = 0.0;   // the limit coordinate of the point shown last
  // The nearness of the last hand-back (0: none passes it; DBL_MAX: the
  // first steps near the limit law are handed back).
  double tried_ = DBL_MAX;
  bool handedBack_ = false;
};

}  // namespace likelihood
