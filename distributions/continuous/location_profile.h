// The profile likelihood of a lower-end (location) parameter, shared by the
// likelihood fits of the three-parameter families with a location: for each
// distance d of the location below the smallest data value the other
// parameters take their likelihood optimum at that location, and the fit
// looks for the distance where the profile log-likelihood is largest.
//
// The search runs in u = ln d, where the profile is smooth over the many
// decades a location can lie below the data; each family supplies the slope
// of its profile in u (the derivative of the log-likelihood in the location
// at the conditional optimum, times -d), so a search needs no second
// derivative and each of its steps is one evaluation of the family's
// conditional optimum.
#pragma once

#include <cmath>
#include <vector>

#include "distributions/continuous/fit_plan.h"
#include "distributions/continuous/likelihood_newton.h"
#include "distributions/distribution.h"
#include "shared/calcexcept.h"
#include "shared/checkedmath.h"

class tallyDoc;

// The data of a fit as offsets above their smallest value: with the
// location a distance d below that value, point i lies t = d + y[i] above
// the location, computed without cancellation whatever d is.
struct OffsetPoints {
  double smallest = 0.0;
  double range = 0.0;       // largest - smallest
  double meanOffset = 0.0;  // the mean of y
  std::vector<double> y;    // in data order
  // How many points each y stands for (a thinned sample's); empty where
  // each stands for itself.
  std::vector<double> weight;
};

// The document's points as offsets.
OffsetPoints ReadOffsetPoints(tallyDoc* doc);

// The values that the first steps of a fit of many values run on, of the
// n values from `values` on, into `kept` with the number of values each
// stands for in `weights`: the values of both tails, where a location and a
// shape are decided (and the smallest and the largest), each for itself,
// and every k-th value between them for the k or so it stands for, k the
// whole part of n / likelihood::kThinnedSize (or `stride` where given);
// false, with neither touched, below likelihood::kLeastStride such samples.
bool ThinnedByTails(const double* values, int n, std::vector<double>* kept,
                    std::vector<double>* weights, int stride = 0);
// The stride of a second, denser such sample for n values, where the first
// one's stride is above likelihood::kFarStride (likelihood::VeryMany; the
// first's over `growth`), else 0: from its maximum the climb on all the
// values is as short as from the one sample of fewer values.
int DenserTailStride(int n, int growth = likelihood::kThinnedGrowth);
// The points as offsets thinned so (ThinnedByTails, `stride` as there).
bool ThinnedOffsets(const OffsetPoints& p, OffsetPoints* thinned, int stride = 0);
// The sum of 1/y over the points above the smallest (each counted by its
// weight where the points are a thinned sample's).
double InverseOffsetSum(const OffsetPoints& p);

// ln(t / d) for a point at offset y and the location a distance d below the
// smallest value (u = ln d): the logarithms' difference while d is within
// the data's range, log1p(y / d) beyond it, where the difference would lose
// the digits of the small ratios.
inline double OffsetLog(double y, double d, double u, bool far) {
  return far ? mx::log1p(y / d) : mx::log(d + y) - u;
}

// What a family's conditional fit at a distance leaves for the search: the
// slope of the profile there and the three parameters. Each family's
// profile derives from it and calls Set after fitting at a distance.
class ProfilePoint {
 public:
  explicit ProfilePoint(const OffsetPoints& points) : points_(points) {}
  double Slope() const { return slope_; }
  // The distance of the last fit below the smallest value.
  double Distance() const { return distance_; }
  // The location and the two other parameters.
  void Parameters(double* p) const {
    p[0] = points_.smallest - distance_;
    p[1] = second_;
    p[2] = third_;
  }

 protected:
  void Set(double distance, double second, double third, double slope) {
    distance_ = distance;
    second_ = second;
    third_ = third;
    slope_ = slope;
  }
  const OffsetPoints& points_;

 private:
  double distance_ = 0.0, second_ = 0.0, third_ = 0.0, slope_ = 0.0;
};

// The shape a of the Weibull and inverse Weibull likelihoods at a fixed
// location, written for both with values z >= 0 of each point (their
// smallest 0) and the weights w = exp(-a z): the root of
// 1/a - mean z + E_w[z], which falls with a from plus infinity to -mean z
// and so has one root while the z differ. Newton steps (with the weighted
// variance of z entering the derivative) from `start`, one pass over the
// points each, also summing w f for the values f of each point. False when
// no root is found.
struct WeightedShape {
  double alpha = 0.0;
  double weights = 0.0;    // sum w at alpha
  double weightedF = 0.0;  // sum w f at alpha
};
bool SolveWeightedShape(const std::vector<double>& z, const std::vector<double>& f, double start,
                        WeightedShape* shape);

// The profile of the Weibull (sign +1) and inverse Weibull (sign -1)
// likelihoods over the location: at a distance d below the smallest value
// (u = ln d), with r = ln(t / d) for each point, the shape equation reads
// 1/a - mean z + E_w[z] (SolveWeightedShape) with z = rTop - r (rTop the
// largest r) for the Weibull law and z = r for the inverse Weibull law, the
// weights w = exp(-a z). The scale (Weibull) is then (sum t^a / n)^(1/a),
// the rate (inverse Weibull) (sum t^-a / n)^(-1/a), and the slope of the
// profile in u, written with f = d/t - 1 = -y/t, is -n - sum f + a (sum f -
// n E_w[f]) (Weibull) or -n - sum f + a (n E_w[f] - sum f) (inverse
// Weibull): its terms stay of the size of n however far below the data the
// location lies.
class PowerLawProfile : public ProfilePoint {
 public:
  PowerLawProfile(const OffsetPoints& points, double sign, double shape)
      : ProfilePoint(points), sign_(sign), alpha_(shape) {}
  // The shape the next fit starts from.
  void Restart(double shape) {
    alpha_ = shape;
    fitted_ = 0;
    held_ = false;
  }
  // Shape and scale (or rate) at distance d; false when the shape equation
  // has no root there. The shape's search starts from the last shape
  // fitted, or, after two fits, from the line through their logarithms in
  // ln d (the searches of the profile step along it, and the shape moves
  // smoothly with the distance). At the distance of the last fit (none
  // restarted since) that fit stands, without a pass over the points: a
  // search that starts where the one before ended, and the parameters
  // asked at the maximum a search ended on, ask for it again.
  bool At(double d);

 private:
  double StartShape(double u) const;

  double sign_;
  std::vector<double> z_, f_;
  double alpha_;
  // The shapes fitted (at most the last two): how many, and where.
  int fitted_ = 0;
  double u_[2] = {0.0, 0.0};
  double lnAlpha_[2] = {0.0, 0.0};
  // The last fit succeeded (at Distance()).
  bool held_ = false;
};

// Runs `fit`, a family's own estimate that throws CalcException when it
// fails: answers 0, or the id of its failure, which a search of the
// profile may yet mend; the user's cancel passes on.
template <class Fit>
int FailureOf(Fit&& fit) {
  try {
    fit();
  } catch (const CalcException& e) {
    if (e.Code() == kDistUserCancelId) throw;
    return e.Code();
  }
  return 0;
}

// How a search of the profile's maximum ended.
enum class ProfileEnd {
  // A maximum between the smallest and the largest distance searched.
  Interior,
  // The profile still rises at the largest distance searched: its supremum
  // lies on a ridge towards a location at minus infinity.
  Ridge,
  // The profile still rises at the smallest distance searched: towards a
  // location at the smallest data value.
  Edge,
  // The family could not evaluate its profile there.
  Failed,
};

struct ProfileMaximum {
  ProfileEnd end = ProfileEnd::Failed;
  double distance = 0.0;  // the maximum (Interior) or the last distance tried
  // The start lies within the closeness asked of the maximum (Interior).
  bool atStart = false;
};

// The distances searched for the data `p`: from a few units in the last
// place of the smallest value (so that the location lies strictly below
// it) to 10^7 ranges below it, where each family is its limiting law to
// the precision of the data.
struct ProfileRange {
  double least = 0.0;
  double most = 0.0;
};
ProfileRange SearchRange(const OffsetPoints& p);
// The least distance below the smallest value of `p` that keeps a location
// apart from it: a few units in its last place.
double LeastDistance(const OffsetPoints& p);

// The start distance of a search from a fitted location g: its distance
// below the smallest value held to the search range, or a tenth of the
// range when g is not below the smallest value.
double StartDistance(const OffsetPoints& p, const ProfileRange& r, double g);

// The maximum of a profile whose slope in u = ln d is slope(d): a march
// from `start` in growing steps towards the side the slope points to, until
// the slope changes sign or a limit of `range` is reached (the first step
// `firstStep` in u, each next one twice the last), then Brent's
// root search of the slope inside the bracket. It stops when the
// log-likelihood at its answer lies within `gain` of the bracketed maximum
// (the slope there times the width of the bracket, which bounds the
// shortfall while the slope is monotone in the bracket) or when the
// bracket reaches the resolution of the doubles; and it stops at once,
// answering atStart, when that holds for the start while it is an end of
// the bracket. `slope` answers a finite
// number or NaN when it cannot evaluate; `between(d)`, called after each
// evaluation, may throw to stop the search (the user's cancel).
namespace profile_search {

// Where the slope changes sign: s at u, sOther of the other sign at uOther.
struct Bracket {
  double u = 0.0, s = 0.0, uOther = 0.0, sOther = 0.0;
};

// The march of MaximiseProfile from u (slope s there, not 0) within
// [uLeast, uMost]: true with the bracket where the slope changes sign,
// false with *end where the search ends without one. `at(v, &slope)` as
// in MaximiseProfile.
template <class At>
bool March(double uLeast, double uMost, double u, double s, double firstStep, At& at,
           Bracket* bracket, ProfileMaximum* end) {
  // A rising profile (s > 0) lies further below.
  const double direction = s > 0 ? 1.0 : -1.0;
  const ProfileEnd limitEnd = direction > 0 ? ProfileEnd::Ridge : ProfileEnd::Edge;
  double step = firstStep;
  for (;;) {
    const double limit = direction > 0 ? uMost : uLeast;
    double next = u + direction * step;
    const bool last = direction > 0 ? next >= uMost : next <= uLeast;
    if (last) next = limit;
    if (next == u) {
      *end = {limitEnd, mx::exp(u)};
      return false;
    }
    double sNext = 0.0;
    if (!at(next, &sNext)) return false;
    if (sNext == 0) {
      *end = {ProfileEnd::Interior, mx::exp(next)};
      return false;
    }
    if ((sNext > 0) != (s > 0)) {
      *bracket = {u, s, next, sNext};
      return true;
    }
    u = next;
    s = sNext;
    if (last) {
      *end = {limitEnd, mx::exp(u)};
      return false;
    }
    step *= 2.0;
  }
}

// Brent's search of the zero of the slope inside the bracket, as in
// MaximiseProfile (the start uStart with its slope sStart).
template <class At>
ProfileMaximum Brent(const Bracket& bracket, double uStart, double sStart, double gain, At& at) {
  double a = bracket.u, fa = bracket.s, b = bracket.uOther, fb = bracket.sOther;
  double c = a, fc = fa, d = b - a, e = d;
  constexpr double kEpsilon = 2.220446049250313e-16;
  for (int iteration = 0; iteration < 200; ++iteration) {
    if ((fb > 0) == (fc > 0)) {
      c = a;
      fc = fa;
      d = b - a;
      e = d;
    }
    if (std::fabs(fc) < std::fabs(fb)) {
      a = b;
      b = c;
      c = a;
      fa = fb;
      fb = fc;
      fc = fa;
    }
    const double resolution = 4.0 * kEpsilon * std::fabs(b) + 1e-15;
    const double half = 0.5 * (c - b);
    if ((b == uStart || c == uStart) && std::fabs(sStart) * std::fabs(c - b) <= gain) {
      return {ProfileEnd::Interior, mx::exp(uStart), true};
    }
    if (std::fabs(half) <= resolution || fb == 0 || std::fabs(fb) * std::fabs(c - b) <= gain) {
      return {ProfileEnd::Interior, mx::exp(b), b == uStart};
    }
    if (std::fabs(e) >= resolution && std::fabs(fa) > std::fabs(fb)) {
      double p = 0.0, q = 0.0;
      const double ratio = fb / fa;
      if (a == c) {
        p = 2.0 * half * ratio;
        q = 1.0 - ratio;
      } else {
        const double qa = fa / fc, rb = fb / fc;
        p = ratio * (2.0 * half * qa * (qa - rb) - (b - a) * (rb - 1.0));
        q = (qa - 1.0) * (rb - 1.0) * (ratio - 1.0);
      }
      if (p > 0) q = -q;
      p = std::fabs(p);
      const double bound1 = 3.0 * half * q - std::fabs(resolution * q);
      const double bound2 = std::fabs(e * q);
      if (2.0 * p < (bound1 < bound2 ? bound1 : bound2)) {
        e = d;
        d = p / q;
      } else {
        d = half;
        e = d;
      }
    } else {
      d = half;
      e = d;
    }
    a = b;
    fa = fb;
    b += std::fabs(d) > resolution ? d : (half > 0 ? resolution : -resolution);
    if (!at(b, &fb)) return ProfileMaximum();
  }
  return {ProfileEnd::Interior, mx::exp(b)};
}

}  // namespace profile_search

template <class Slope, class Between>
ProfileMaximum MaximiseProfile(const ProfileRange& range, double start, double gain, Slope&& slope,
                               Between&& between, double firstStep = 0.1) {
  ProfileMaximum result;
  const double uLeast = mx::log(range.least);
  const double uMost = mx::log(range.most);
  double u = mx::log(start);
  if (u < uLeast) u = uLeast;
  if (u > uMost) u = uMost;
  auto at = [&](double v, double* s) {
    *s = slope(mx::exp(v));
    between(mx::exp(v));
    return std::isfinite(*s);
  };
  double s = 0.0;
  if (!at(u, &s)) return result;
  if (s == 0) return {ProfileEnd::Interior, mx::exp(u), true};
  profile_search::Bracket bracket;
  if (!profile_search::March(uLeast, uMost, u, s, firstStep, at, &bracket, &result)) {
    return result;
  }
  return profile_search::Brent(bracket, u, s, gain, at);
}

// Whether a fit of log-likelihood `candidate` is more likely than one of
// `current` by more than the rounding of a sum of log-likelihood terms (a
// current value of minus infinity or NaN, a data value at a zero-density
// end, loses to any finite candidate).
inline bool MoreLikely(double candidate, double current) {
  if (!std::isfinite(candidate)) return false;
  if (!(current > -HUGE_VAL) || std::isnan(current)) return true;
  return candidate > current + 1e-12 * std::fabs(current);
}

// The closeness, in units of log-likelihood, to which a location search
// brings the profile to its maximum, per unit of the fit accuracy: the
// default accuracy 0.0003 asks for 3e-7, whatever the number of points.
constexpr double kProfileGainPerAccuracy = 1e-3;

// The profile search after a fit of a three-parameter family: `fit` holds
// the fit's answer (location, and the two other parameters) or, when the
// fit failed (`failed`), the point it had reached, which is where the
// search starts. `profile` is the family's conditional fit: At(d) fits the
// other parameters at distance d below the smallest value (false when it
// cannot), then Slope() is the profile's slope in ln d and Parameters(p)
// writes the three parameters; loglik(p) is the log-likelihood of every
// point at parameters p (minus infinity when a point has density 0).
//
// An interior maximum replaces the fit when it is more likely, or when the
// fit had failed. Otherwise the fit stands; `zeroDensity` then tells that
// it gives a data value density 0 (a location at the smallest value),
// which the family must not report as its fit.
struct LocationPolish {
  ProfileEnd end = ProfileEnd::Failed;
  bool replaced = false;
  bool zeroDensity = false;
};

template <class Profile, class LogLik, class Between>
LocationPolish PolishLocation(const OffsetPoints& points, double tol, bool failed, double* fit,
                              Profile& profile, LogLik&& loglik, Between&& between) {
  LocationPolish result;
  const auto keep = [&] {
    result.zeroDensity = !failed && !(loglik(fit) > -HUGE_VAL);
    return result;
  };
  if (!(points.range > 0) || points.y.size() < 3) return keep();
  // A fit whose likelihood has no bound (a location on the smallest value
  // with a density that grows without end there) is more likely than any
  // the search could find: it stands, at the edge of the search's range.
  if (!failed && loglik(fit) == HUGE_VAL) {
    result.end = ProfileEnd::Edge;
    return result;
  }
  const ProfileRange range = SearchRange(points);
  const double start = StartDistance(points, range, fit[0]);
  const ProfileMaximum best = MaximiseProfile(
      range, start, kProfileGainPerAccuracy * tol,
      [&](double d) { return profile.At(d) ? profile.Slope() : std::nan(""); }, between);
  result.end = best.end;
  // A fit whose location is already at the maximum (within the closeness
  // asked) stays as it is.
  if (best.atStart && !failed && start == points.smallest - fit[0]) return result;
  if (best.end != ProfileEnd::Interior || !profile.At(best.distance)) return keep();
  double candidate[3] = {0.0, 0.0, 0.0};
  profile.Parameters(candidate);
  const double value = loglik(candidate);
  if (std::isfinite(value) && (failed || MoreLikely(value, loglik(fit)))) {
    for (int k = 0; k < 3; ++k) fit[k] = candidate[k];
    result.replaced = true;
    return result;
  }
  return keep();
}

// What a family's plan (fit_plan.h) carries for its last attempt, the
// profile search over the location after an iteration (an alternation, a
// root, a Newton iteration): the fit's points and accuracy, the
// iteration's failure (0: none) and the point it left where it failed
// (its last shown), and whether the search found the answer giving a value
// density 0 (a location on the smallest value, which the family must not
// report as its fit).
struct ProfileSearchRun {
  const OffsetPoints& points;
  double tol;
  int failure = 0;
  double left[3] = {0.0, 0.0, 0.0};
  bool zeroDensity = false;

  // The iteration ended with `failed` (0: none) at p (the family's
  // parameters as it left them): its answer into v, a point, or where it
  // stopped (failed, or gave up without failing: `gaveUp`) into `left`.
  fitplan::Outcome Ended(int failed, const double* p, double* v, bool gaveUp = false) {
    failure = failed;
    const bool answered = failed == 0 && !gaveUp;
    double* point = answered ? v : left;
    for (int k = 0; k < 3; ++k) point[k] = p[k];
    return answered ? fitplan::Outcome::kPoint : fitplan::Outcome::kNone;
  }
  // The search from the answer so far (v), or from `left` where the
  // iteration failed (`atStart(v)` told where it starts): its maximum where
  // it replaced the answer (PolishLocation) is the attempt's point. *end,
  // where given, receives how the search ended.
  template <class Profile, class LogLik, class Between, class AtStart>
  fitplan::Outcome Search(double* v, Profile& profile, LogLik&& loglik, Between&& between,
                          AtStart&& atStart, ProfileEnd* end = nullptr) {
    const bool failed = failure != 0;
    if (failed) {
      for (int k = 0; k < 3; ++k) v[k] = left[k];
    }
    atStart(v);
    const LocationPolish polish = PolishLocation(points, tol, failed, v, profile, loglik, between);
    zeroDensity = polish.zeroDensity;
    if (end != nullptr) *end = polish.end;
    return polish.replaced ? fitplan::Outcome::kPoint : fitplan::Outcome::kNone;
  }
};

// The fit above a fixed bound lying below the smallest value made sure of:
// the family's conditional fit at that distance (`profile` as above), the
// likelihood's unique maximum at the bound, replaces `fit` when the fit
// failed or when a parameter differs from it beyond the tenth digit (a fit
// already at the maximum stays as it is). Answers whether it replaced it.
template <class Profile>
bool PolishAtBound(const OffsetPoints& points, double bound, bool failed, double* fit,
                   Profile& profile) {
  const double d = points.smallest - bound;
  if (!(d > 0) || points.y.size() < 2 || !profile.At(d)) return false;
  double candidate[3] = {0.0, 0.0, 0.0};
  profile.Parameters(candidate);
  candidate[0] = bound;
  bool differs = failed;
  for (int k = 1; k < 3; ++k) {
    if (!std::isfinite(candidate[k])) return false;
    if (!(std::fabs(candidate[k] - fit[k]) <= 1e-10 * std::fabs(candidate[k]))) differs = true;
  }
  if (!differs) return false;
  for (int k = 0; k < 3; ++k) fit[k] = candidate[k];
  return true;
}

// The root of an equation h of a positive parameter that falls as the
// parameter grows (h' < 0), by Newton steps from `start` kept inside the
// bracket that the signs seen so far give (a step leaving it halves the
// bracket, or doubles or halves the parameter while one end is open).
// pass(a, &h, &dh) evaluates h and h' at a (one pass over the data).
// Answers false when no root was found in 200 steps or h is not finite.
template <class Pass>
bool FallingRoot(double start, Pass&& pass, double* root) {
  double lo = 0.0, hi = 0.0;  // hi 0: open above
  double a = start;
  for (int iteration = 0; iteration < 200; ++iteration) {
    double h = 0.0, dh = 0.0;
    pass(a, &h, &dh);
    likelihood::AfterPass();
    if (!std::isfinite(h) || !std::isfinite(dh)) return false;
    if (h == 0) {
      *root = a;
      return true;
    }
    if (h > 0) {
      lo = a;
    } else {
      hi = a;
    }
    double next = dh < 0 ? a - h / dh : (h > 0 ? 2.0 * a : 0.5 * a);
    if (!(next > lo && (hi == 0 || next < hi))) {
      if (hi == 0) {
        next = 2.0 * a;
      } else if (lo == 0) {
        next = 0.5 * a;
      } else {
        next = 0.5 * (lo + hi);
      }
    }
    if (std::fabs(next - a) <= 1e-13 * a) {
      // The sums of the last pass belong to a, within 1e-13 of the root.
      *root = a;
      return true;
    }
    a = next;
  }
  return false;
}

// The likelihood of the Weibull (sign +1) and inverse Weibull (sign -1)
// laws, whose points enter through (t / s)^(sign a) for a scale s, with the
// scale at its optimum, as a function of theta = (u, ln a), u = ln d for the
// location a distance d below the smallest value; its gradient and Hessian
// come from one pass over the points. With r = ln(t / d) and q = y / t =
// -dr/du for each point and the weights v = exp(sign a (r - rRef)) (at most
// 1: rRef is the largest point's r for sign +1, the smallest point's 0 for
// sign -1) it reads n ln a + n ln n - n - n u - n ln sum v - n sign a rRef +
// (sign a - 1) sum r, each point counted by its weight where the points are
// a thinned sample's. `third` receives the family's third parameter there:
// the scale s (sign +1) or the rate 1/s (sign -1).
bool PowerLawLocal(const OffsetPoints& points, double sign, const double* theta,
                   likelihood::Local& at, double* third);

// Whether a Newton step from `at` (the Hessian negative definite) would
// gain no more than `stop`, or than the 1e-10 of the log-likelihood that its
// sums carry: an ascent that stalled there is at the maximum.
bool AtTop(const likelihood::Local& at, int n, double stop);

// Whether the profile over u = theta[0] at the top `at` of a Newton ascent
// in `dim` coordinates (1 or 2) is curved there far beyond what its
// convergence test lets pass (the gain `stop`, or the 1e-10 of the
// log-likelihood): a maximum, not a stretch of a ridge along which the
// likelihood creeps towards a limit (there the curvature shrinks with the
// gradient, and a step that gains too little to go on has a curvature of
// that order too).
bool SharpTop(const likelihood::Local& at, int dim, double stop);

// The first step in ln d of the profile search that confirms the Newton
// steps' answer: their maximum lies much closer than this.
constexpr double kConfirmStep = 1e-3;
// The first step in ln d of a Weibull fit's profile search from the least
// distance, where its Newton steps ran closer to the smallest value than
// the doubles tell: the search range spans some forty units of ln d from
// there, and a flat profile (a shape about 1) keeps its slope's sign for
// many of them.
constexpr double kEdgeStep = 1.0;

// One more full Newton step from theta at the top of an ascent (`at` its
// values there), taken where it loses nothing: it brings the parameters to
// the digits the quadratic model gives them where the likelihood is flat.
// Leaves the last evaluation at theta; answers the number of evaluations.
template <class Evaluate>
int FinishNewton(int dim, double* theta, Evaluate&& evaluate, likelihood::Local& at) {
  double s[likelihood::kMaxDimension];
  if (!likelihood::DampedStep(dim, at, 0.0, s)) return 0;
  double trial[likelihood::kMaxDimension];
  for (int i = 0; i < dim; ++i) trial[i] = theta[i] + s[i];
  likelihood::Local next;
  const bool gained = evaluate(trial, next) && next.value >= at.value;
  likelihood::AfterPass();
  if (gained) {
    for (int i = 0; i < dim; ++i) theta[i] = trial[i];
    at = next;
    return 1;
  }
  evaluate(theta, next);
  likelihood::AfterPass();
  return 2;
}

// Newton's ascent of a log-likelihood in `dim` coordinates theta (updated
// in place), `evaluate` and `progress` as in likelihood::Maximise: each
// step is the full Newton step where the Hessian is negative definite (else
// the step of likelihood::DampedStep with the least damping that makes it
// so), no coordinate moving by more than `maxStep`, halved until it gains.
// It converges where the full Newton step would gain no more than `stop`
// (or than the 1e-10 of the log-likelihood that its sums carry), after
// taking that step where it loses nothing; it stalls
// where no halving gains; at most `maxPasses` evaluations, counted in
// `passes`; `at` holds the values at the answer.
template <class Evaluate, class Progress>
likelihood::Ascent NewtonAscent(int dim, double* theta, double stop, int maxPasses,
                                double maxStep, Evaluate&& evaluate, Progress&& progress,
                                likelihood::Local& at, int& passes) {
  passes = 1;
  const bool inside = evaluate(theta, at);
  likelihood::AfterPass();
  if (!inside) return likelihood::Ascent::Outside;
  for (;;) {
    double s[likelihood::kMaxDimension];
    double mu = 0.0;
    while (!likelihood::DampedStep(dim, at, mu, s)) {
      mu = mu > 0.0 ? mu * 4.0 : 1e-6;
      if (mu > 1e12) return likelihood::Ascent::Stalled;
    }
    if (mu == 0.0 && AtTop(at, dim, stop)) {
      passes += FinishNewton(dim, theta, evaluate, at);
      return likelihood::Ascent::Converged;
    }
    double largest = 0.0;
    for (int i = 0; i < dim; ++i) largest = std::fabs(s[i]) > largest ? std::fabs(s[i]) : largest;
    if (largest > maxStep && dim > 1 && mu > 0.0) {
      // A step that would move one coordinate too far where the likelihood
      // is not concave: not the damped step cut short, which moves the
      // others by the same small part of theirs (along a flat coordinate
      // that couples to a steep one it creeps, back and forth), but the
      // damped step that moves none further than maxStep, each
      // nearer to its own Newton step (Levenberg and Marquardt's step
      // within a trust region), its damping bisected in its logarithm.
      double lo = mu;
      double hi = mu * 4.0;
      double damped[likelihood::kMaxDimension];
      const auto fits = [&](double m) {
        if (!likelihood::DampedStep(dim, at, m, damped)) return false;
        for (int i = 0; i < dim; ++i) {
          if (!(std::fabs(damped[i]) <= maxStep)) return false;
        }
        return true;
      };
      while (!fits(hi) && hi < 1e12) {
        lo = hi;
        hi *= 4.0;
      }
      if (fits(hi)) {
        for (int k = 0; k < 30 && hi > 1.01 * lo; ++k) {
          const double mid = mx::sqrt(lo * hi);
          if (fits(mid)) {
            hi = mid;
          } else {
            lo = mid;
          }
        }
        fits(hi);
        for (int i = 0; i < dim; ++i) s[i] = damped[i];
        largest = maxStep;
      }
    }
    double scale = largest > maxStep ? maxStep / largest : 1.0;
    bool taken = false;
    for (int half = 0; half < 30 && !taken; ++half, scale *= 0.5) {
      if (passes >= maxPasses) return likelihood::Ascent::Limit;
      double trial[likelihood::kMaxDimension];
      bool moved = false;
      for (int i = 0; i < dim; ++i) {
        trial[i] = theta[i] + scale * s[i];
        if (trial[i] != theta[i]) moved = true;
      }
      if (!moved) break;
      likelihood::Local next;
      ++passes;
      if (evaluate(trial, next) && next.value > at.value) {
        for (int i = 0; i < dim; ++i) theta[i] = trial[i];
        at = next;
        taken = true;
        likelihood::CountPass();
      } else {
        likelihood::AfterPass();
      }
    }
    if (!taken) {
      // Where no shorter step gains either, the point is as high as
      // rounding lets it be; `at` must describe it again.
      likelihood::Local here;
      ++passes;
      const bool inside = evaluate(theta, here);
      likelihood::AfterPass();
      if (inside) at = here;
      return likelihood::Ascent::Stalled;
    }
    if (!progress(theta)) return likelihood::Ascent::Limit;
  }
}

// How a fit of the location with its other parameters ended.
enum class PowerLawEnd {
  Maximum,  // an interior maximum: the fit
  Ridge,    // the likelihood still rises 10^7 ranges below the data
  None,     // neither found
};

// The answer of FitLocation from the profile search's maximum `best` and
// the Newton steps' answer `newton` (log-likelihood newtonValue, not finite
// where they reached none): the more likely of the two, `fit`.
template <class Profile, class LogLik>
PowerLawEnd ChooseLocationFit(const ProfileMaximum& best, Profile& profile, LogLik&& loglik,
                              const double* newton, double newtonValue, double* fit) {
  if (best.end == ProfileEnd::Ridge) return PowerLawEnd::Ridge;
  if (best.end != ProfileEnd::Interior) return PowerLawEnd::None;
  if (best.atStart && std::isfinite(newtonValue)) {
    for (int k = 0; k < 3; ++k) fit[k] = newton[k];
    return PowerLawEnd::Maximum;
  }
  bool found = false;
  if (profile.At(best.distance)) {
    profile.Parameters(fit);
    const double value = loglik(fit);
    likelihood::AfterPass();
    found = std::isfinite(value);
    if (found && MoreLikely(newtonValue, value)) {
      for (int k = 0; k < 3; ++k) fit[k] = newton[k];
    }
  }
  if (!found && std::isfinite(newtonValue)) {
    for (int k = 0; k < 3; ++k) fit[k] = newton[k];
    found = true;
  }
  return found ? PowerLawEnd::Maximum : PowerLawEnd::None;
}

// The Newton steps of a location fit on the climb (a likelihood::Climb of
// three parameters, which shows the parameters shown(theta, p) of each step
// and checks the cancel) from theta (dim coordinates, the first u = ln d):
// at most 100 passes, ending where a full step gains less than the gain of
// the accuracy tol or where the location runs further than `most` below
// the smallest value, or closer than `least` to it (a location the doubles
// no longer tell from the smallest value, towards which the likelihood of
// a shape below 1 rises without end). The values at the answer are the
// climb's (At()).
// With `onRidge(theta, at)`, which answers true where the values `at` of a
// step taken at theta show the profile rising for ever beyond it (a ridge
// towards the family's limit law, recognised from its slope), the steps end
// there too (Limit), with *ridge set.
template <class Climb, class Evaluate, class Shown, class OnRidge>
likelihood::Ascent LocationSteps(Climb& climb, double tol, double least, double most, int dim,
                                 double* theta, Evaluate&& evaluate, Shown&& shown,
                                 OnRidge&& onRidge, bool* ridge) {
  likelihood::Limits& limits = climb.Limited();
  limits.stop = kProfileGainPerAccuracy * tol;
  limits.maxPasses = 100;
  limits.maxStep = 2.0;
  limits.steps = likelihood::Steps::Newton;
  double distance = 0.0;  // of the step shown
  const double* shownTheta = nullptr;
  *ridge = false;
  return climb.Run(
      dim, theta, evaluate,
      [&](const double* th, double* p) {
        distance = mx::exp(th[0]);
        shownTheta = th;
        shown(th, p);
      },
      [&](const double*) {
        if (!(distance < most) || distance < least) return false;
        *ridge = onRidge(shownTheta, climb.At());
        return !*ridge;
      });
}
template <class Climb, class Evaluate, class Shown>
likelihood::Ascent LocationSteps(Climb& climb, double tol, double least, double most, int dim,
                                 double* theta, Evaluate&& evaluate, Shown&& shown) {
  bool ridge = false;
  return LocationSteps(
      climb, tol, least, most, dim, theta, evaluate, shown,
      [](const double*, const likelihood::Local&) { return false; }, &ridge);
}

// The likelihood fit of a family with a location, in `dim` coordinates
// theta (1 or 2: u = ln d for the location a distance d below the smallest
// value, and possibly the logarithm of a shape), from the start `location`
// (held to the search range) and theta[1]: Newton steps on all of
// them (`evaluate(theta, local)` as in likelihood::Maximise; `shown(theta,
// p)` writes the three parameters of the last evaluation), then the profile
// search over the location from where they ended (`profile` the family's
// conditional fit; `restart(theta)` hands it the steps' answer as its
// start), which confirms their answer in two evaluations or tells a ridge
// from a flat stretch where they stopped (a converged answer whose profile
// is sharply curved, SharpTop, stands without it). The more likely of the two
// answers is the fit (`fit`: location and the two other parameters);
// loglik(p) is the log-likelihood of every point. The steps run on the
// climb (LocationSteps), which shows each point tried (the profile search's
// too) and checks the cancel.
//
// With `onRidge` (as in LocationSteps), steps whose slope shows the ridge
// towards the limit law end the fit there: Ridge, theta where they ended.
// `edgeStep` is the profile search's first step where it starts from the
// least distance (the steps ran closer to the smallest value than that).
template <class Climb, class Evaluate, class Shown, class Profile, class Restart, class LogLik,
          class OnRidge>
PowerLawEnd FitLocation(Climb& climb, const OffsetPoints& points, double tol, double location,
                        int dim, double* theta, Evaluate&& evaluate, Shown&& shown,
                        Profile& profile, Restart&& restart, LogLik&& loglik, double* fit,
                        OnRidge&& onRidge, double edgeStep = 0.1) {
  if (!(points.range > 0) || points.y.size() < 3) return PowerLawEnd::None;
  const ProfileRange range = SearchRange(points);
  const double gain = kProfileGainPerAccuracy * tol;
  double start = StartDistance(points, range, location);
  theta[0] = mx::log(start);
  bool ridge = false;
  const likelihood::Ascent end =
      LocationSteps(climb, tol, range.least, range.most, dim, theta, evaluate, shown, onRidge,
                    &ridge);
  likelihood::Local at = climb.At();
  // Steps that still gain 10^7 ranges below the data follow the ridge
  // towards a location at minus infinity.
  if (end == likelihood::Ascent::Limit && (ridge || !(mx::exp(theta[0]) < range.most))) {
    return PowerLawEnd::Ridge;
  }
  double newton[3] = {0.0, 0.0, 0.0};
  double newtonValue = -HUGE_VAL;
  const bool inRange = mx::exp(theta[0]) >= range.least;
  if (end == likelihood::Ascent::Converged && inRange &&
      SharpTop(at, dim, gain)) {
    // A full Newton step from a negative definite Hessian would gain
    // nothing, and the profile falls away on both sides within a step:
    // a maximum, the last evaluation at theta (FinishNewton), which the
    // profile search would only confirm.
    shown(theta, fit);
    return PowerLawEnd::Maximum;
  }
  if (end == likelihood::Ascent::Stalled && AtTop(at, dim, gain) && inRange &&
      evaluate(theta, at)) {
    likelihood::AfterPass();
    shown(theta, newton);
    newtonValue = loglik(newton);
    likelihood::AfterPass();
  }
  if (end != likelihood::Ascent::Outside) {
    start = mx::exp(theta[0]);
    if (start > range.most) start = range.most;
    if (start < range.least) start = range.least;
    restart(theta);
  }
  // The steps' answer is confirmed to the closeness they were held to: the
  // gain asked, or the 1e-10 of the log-likelihood that the sums carry.
  const double confirm = std::isfinite(newtonValue) && 1e-10 * std::fabs(newtonValue) > gain
                             ? 1e-10 * std::fabs(newtonValue)
                             : gain;
  const ProfileMaximum best = MaximiseProfile(
      range, start, confirm,
      [&](double d) { return profile.At(d) ? profile.Slope() : std::nan(""); },
      [&](double) {
        double p[3];
        profile.Parameters(p);
        climb.Show(p);
      },
      std::isfinite(newtonValue) ? kConfirmStep : (start == range.least ? edgeStep : 0.1));
  return ChooseLocationFit(best, profile, loglik, newton, newtonValue, fit);
}

template <class Climb, class Evaluate, class Shown, class Profile, class Restart, class LogLik>
PowerLawEnd FitLocation(Climb& climb, const OffsetPoints& points, double tol, double location,
                        int dim, double* theta, Evaluate&& evaluate, Shown&& shown,
                        Profile& profile, Restart&& restart, LogLik&& loglik, double* fit) {
  return FitLocation(climb, points, tol, location, dim, theta, evaluate, shown, profile, restart,
                     loglik, fit, [](const double*, const likelihood::Local&) { return false; });
}

// The first steps of a location fit of many points, on a thinned sample of
// them: Newton steps in theta (dim coordinates, the first u = ln d, from
// its start) with `evaluate` over the sample on the climb (LocationSteps,
// `shown(theta, p)` the parameters shown). True, with theta where they
// ended, where the steps on all the points should start there: the steps
// converged or stalled, or ran 10^7 ranges below the data, a ridge the
// steps on all the points then see at once whether they still gain on.
template <class Climb, class Evaluate, class Shown>
bool StepsOnThinned(Climb& climb, const OffsetPoints& points, double tol, int dim, double* theta,
                    Evaluate&& evaluate, Shown&& shown) {
  const ProfileRange range = SearchRange(points);
  const likelihood::Ascent end =
      LocationSteps(climb, tol, range.least, range.most, dim, theta, evaluate, shown);
  return end == likelihood::Ascent::Converged || end == likelihood::Ascent::Stalled ||
         (end == likelihood::Ascent::Limit && !(mx::exp(theta[0]) < range.most));
}

// Whether the steps on all the points of a location fit of many points
// should start where its Newton steps on a thinned sample of them ended
// (`end`, theta their answer, u = ln d first, range the search range of all
// the points): the steps converged or stalled, or ran 10^7 ranges below the
// data, a ridge the steps on all the points then see at once whether they
// still gain on, or ran closer to the smallest value than the doubles tell,
// where the likelihood of a shape below 1 rises without end: the steps on
// all the points see at once whether it still rises there.
inline bool StepsOnThinnedEnd(likelihood::Ascent end, const ProfileRange& range,
                              const double* theta) {
  const double distance = mx::exp(theta[0]);
  return end == likelihood::Ascent::Converged || end == likelihood::Ascent::Stalled ||
         (end == likelihood::Ascent::Limit && (!(distance < range.most) || distance < range.least));
}

// Whether the steps of a Weibull fit (sign +1) at theta = (u, ln a), with
// the values `at` there, stand where the likelihood rises without end
// towards the smallest value: the distance d = e^u below it so small that
// the other points' terms no longer move (d sum 1/y, `inverseSum`, a tenth
// of 1 - a* or less: they move the slope by about that much), and the shape
// a* that the Newton step in ln a gives there below 1 with the profile's
// slope in u (a* - 1 there, the smallest point's term) pointing towards the
// smallest value. The inverse Weibull (sign -1) has no such edge: false.
bool RisingToTheSmallest(double sign, double inverseSum, const double* theta,
                         const likelihood::Local& at);

// The likelihood fit of location, shape and scale of a Weibull (sign +1) or
// inverse Weibull (sign -1) law from a start `location` (held to the search
// range below the smallest value) and `shape`: FitLocation in (u, ln a)
// with PowerLawLocal, `profile` a PowerLawProfile of the same sign; on many
// points from where Newton steps on a thinned sample (ThinnedOffsets), and
// on very many on a second, denser one, ended. Steps of a Weibull fit that
// stand where its likelihood rises without end towards the smallest value
// (RisingToTheSmallest) end there:
// None, with no profile search (it would find that edge).
template <class Climb, class LogLik>
PowerLawEnd FitPowerLaw(Climb& climb, const OffsetPoints& points, double sign, double tol,
                        double location, double shape, PowerLawProfile& profile, LogLik&& loglik,
                        double* fit) {
  if (!(shape > 0) || !std::isfinite(shape)) shape = 1.0;
  double third = 0.0;
  // On many points the steps run on a thinned sample first, and on all of
  // them from where those ended: a few passes over all the points where
  // the steps from the start would take many.
  OffsetPoints thinned;
  const bool thin = ThinnedOffsets(points, &thinned);
  const double inverseSum = sign > 0 ? InverseOffsetSum(thin ? thinned : points) : 0.0;
  bool edge = false;
  const auto rising = [&](const double* th, const likelihood::Local& at) {
    edge = RisingToTheSmallest(sign, inverseSum, th, at);
    return edge;
  };
  // The parameters shown for the steps' theta.
  const auto shown = [&](const double* th, double* p) {
    p[0] = points.smallest - mx::exp(th[0]);
    p[1] = mx::exp(th[1]);
    p[2] = third;
  };
  // The steps on a thinned sample, from the start or from where the steps
  // on the sample before ended; the start of the next steps moved to where
  // they end (as StepsOnThinned, or at the edge towards the smallest value).
  const auto onSample = [&](const OffsetPoints& sample) {
    const ProfileRange range = SearchRange(points);
    double th0[2] = {mx::log(StartDistance(points, range, location)), mx::log(shape)};
    bool ridge = false;
    const likelihood::Ascent end = LocationSteps(
        climb, tol, range.least, range.most, 2, th0,
        [&](const double* th, likelihood::Local& local) {
          return PowerLawLocal(sample, sign, th, local, &third);
        },
        shown, rising, &ridge);
    if (StepsOnThinnedEnd(end, range, th0) || edge) {
      location = points.smallest - mx::exp(th0[0]);
      shape = mx::exp(th0[1]);
    }
    edge = false;
  };
  if (thin) {
    onSample(thinned);
    // Of very many points (where the first sample's stride is above
    // likelihood::kFarStride, DenserTailStride) a denser sample next, of a
    // stride a quarter of the first's, from whose maximum the steps on all
    // of them take about as many passes as from the one sample of fewer.
    OffsetPoints denser;
    const int n = static_cast<int>(points.y.size());
    const int stride = DenserTailStride(n, 4);
    if (stride > 0 && ThinnedOffsets(points, &denser, stride)) onSample(denser);
  }
  double theta[2] = {0.0, mx::log(shape)};
  const PowerLawEnd end = FitLocation(
      climb, points, tol, location, 2, theta,
      [&](const double* th, likelihood::Local& at) {
        return PowerLawLocal(points, sign, th, at, &third);
      },
      shown, profile, [&](const double* th) { profile.Restart(mx::exp(th[1])); }, loglik, fit,
      rising, kEdgeStep);
  return edge && end == PowerLawEnd::Ridge ? PowerLawEnd::None : end;
}
