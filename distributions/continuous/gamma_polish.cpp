// The polishing step of the gamma-family likelihood fits: the profile
// likelihood over the location and the Erlang climbs over the envelope of
// the integer shapes (the other integer-shape searches are in
// gamma_erlang_shapes.cpp).
#include "distributions/continuous/gamma_polish.h"

#include <cfloat>
#include <cmath>
#include <limits>

#include "distributions/continuous/dist_gamma.h"
#include "distributions/continuous/likelihood_newton.h"
#include "numerics/brcmath.h"
#include "shared/calcexcept.h"
#include "shared/checkedmath.h"

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kLn2 = 0.6931471805599453;
constexpr double kEulerGamma = 0.5772156649015329;

// ln a - psi(a) and its derivative 1/a - psi'(a). Above 100 the asymptotic
// series, which keeps the relative accuracy that the difference loses.
void LogMinusDigamma(double a, double* value, double* derivative) {
  if (a > 100.0) {
    const double r = 1.0 / a;
    const double r2 = r * r;
    *value = r / 2.0 + r2 / 12.0 - r2 * r2 / 120.0 + r2 * r2 * r2 / 252.0;
    *derivative = -r2 / 2.0 - r2 * r / 6.0 + r2 * r2 * r / 30.0 - r2 * r2 * r2 * r / 42.0;
    return;
  }
  *value = mx::log(a) - psif(a);
  *derivative = 1.0 / a - tpsif(a);
}

// Newton steps from a > 0 on an equation whose value and derivative
// `equation(a, &value, &derivative)` writes, halving a where a step would
// leave the positive numbers, until a step changes a by less than a few
// units in the last place. NaN when no positive finite root results.
template <class Equation>
double PositiveNewton(double a, Equation&& equation) {
  for (int i = 0; i < 100; ++i) {
    double f;
    double df;
    equation(a, &f, &df);
    if (!(df != 0.0) || !std::isfinite(f) || !std::isfinite(df)) break;
    double next = a - f / df;
    if (!(next > 0.0)) next = a / 2.0;
    const double change = std::fabs(next - a);
    a = next;
    if (change <= 4e-16 * a) break;
  }
  return a > 0.0 && std::isfinite(a) ? a : kNaN;
}

}  // namespace

double GammaShapeForLogRatio(double s) {
  if (!(s > 0.0) || !std::isfinite(s)) return kNaN;
  // Minka's start, then Newton steps on ln a - psi(a) = s (convex and
  // decreasing in a, so the steps from below stay below the root).
  const double a = (3.0 - s + mx::sqrt((s - 3.0) * (s - 3.0) + 24.0 * s)) / (12.0 * s);
  return PositiveNewton(a, [s](double t, double* f, double* df) {
    LogMinusDigamma(t, f, df);
    *f -= s;
  });
}

double DigammaInverse(double y) {
  if (!std::isfinite(y) || y > 700.0) return kNaN;
  const double a = y >= -2.22 ? mx::exp(y) + 0.5 : -1.0 / (y + kEulerGamma);
  return PositiveNewton(a, [y](double t, double* f, double* df) {
    *f = psif(t) - y;
    *df = tpsif(t);
  });
}

double GammaLogLikelihood(GammaFitData& fit, double mean, double x1, double m, double alpha,
                          double beta) {
  if (!(alpha > 0.0) || !(beta > 0.0) || !std::isfinite(alpha) || !std::isfinite(beta)) {
    return -kInf;
  }
  const double n = fit.Count();
  if (m < x1) {
    GammaSums sums;
    if (!fit.SumsAt(m, &sums)) return -kInf;
    return GammaLogLikelihoodOfSums(sums, n, alpha, beta);
  }
  if (m == x1) {
    if (alpha < 1.0) return kInf;
    if (alpha > 1.0) return -kInf;
    return -n * mx::log(beta) - n * (mean - m) / beta;
  }
  return -kInf;
}

namespace {

// The gamma profile at m for the shape and scale that `choose(sums, &a,
// &b)` answers from the sums at m (false: none); `shapeSlope(a, sums)` is
// the derivative of the chosen shape with respect to m (0 where the shape is
// held). The value, slope and curvature are formed from the sums relative
// to the spread, which keeps them to the digits of the sums where m lies far
// below the points.
template <class Choose, class ShapeSlope>
ProfilePoint ProfileAt(GammaFitData& fit, double m, bool scaleHeld, Choose&& choose,
                       ShapeSlope&& shapeSlope) {
  ProfilePoint p;
  p.location = m;
  GammaSums sums;
  if (!fit.SumsAt(m, &sums)) return p;
  const double n = fit.Count();
  const double spread = sums.spread;
  double a = 0.0;
  double b = 0.0;
  if (!choose(sums, &a, &b) || !(a > 0.0) || !(b > 0.0)) return p;
  p.shape = a;
  p.scale = b;
  p.value = GammaLogLikelihoodOfSums(sums, n, a, b);
  // -(a - 1) sum 1 / d + n / b, with sum 1 / d = (n - ratios) / spread and
  // n / b = n a (1 + e) / spread.
  const double D = sums.ratios;
  const double e = spread / (a * b) - 1.0;
  p.slope = (n + (a - 1.0) * D + n * a * e) / spread;
  // d/dm of the slope, the scale b = spread / a or held at 2 (chi squared).
  const double da = shapeSlope(a, sums);
  const double squares = n - 2.0 * D + sums.squares;  // spread^2 sum 1 / d^2
  if (scaleHeld) {
    p.curvature = -(a - 1.0) * squares / (spread * spread) - da * (n - D) / spread;
  } else {
    p.curvature = (n + (a - 1.0) * (2.0 * D - sums.squares)) / (spread * spread) + da * D / spread;
  }
  p.ok = std::isfinite(p.value) && std::isfinite(p.slope);
  return p;
}

}  // namespace

ProfilePoint GammaProfile(GammaFitData& fit, double, double m) {
  const double n = fit.Count();
  return ProfileAt(
      fit, m, false,
      [n](const GammaSums& sums, double* a, double* b) {
        // ln a - psi(a) = ln S - mean ln(x - m) = -logs / n.
        *a = GammaShapeForLogRatio(-sums.logs / n);
        *b = sums.spread / *a;
        return *a > 0.0;
      },
      [n](double a, const GammaSums& sums) {
        // That equation differentiated in m: d(-logs / n)/dm = -ratios / (n S).
        double f = 0.0;
        double df = 0.0;
        LogMinusDigamma(a, &f, &df);
        return -sums.ratios / (n * sums.spread) / df;
      });
}

ProfilePoint ErlangProfile(GammaFitData& fit, double, double m, double k) {
  return ProfileAt(
      fit, m, false,
      [k](const GammaSums& sums, double* a, double* b) {
        *a = k;
        *b = sums.spread / k;
        return true;
      },
      [](double, const GammaSums&) { return 0.0; });
}

ProfilePoint ErlangEnvelopeProfile(GammaFitData& fit, double, double m) {
  const double n = fit.Count();
  return ProfileAt(
      fit, m, false,
      [n](const GammaSums& sums, double* a, double* b) {
        const double ratio = -sums.logs / n;
        const double guess = GammaShapeForLogRatio(ratio);
        *a = BestErlangShapeForLogRatio(ratio, guess > 0.0 ? guess : 1.0);
        *b = sums.spread / *a;
        return *a >= 1.0;
      },
      [](double, const GammaSums&) { return 0.0; });
}

ProfilePoint ChisquaredProfile(GammaFitData& fit, double, double m) {
  const double n = fit.Count();
  ProfilePoint p = ProfileAt(
      fit, m, true,
      [n](const GammaSums& sums, double* a, double* b) {
        // No points have a mean log above the log of their mean: such sums
        // (a matched sample's expansion far from where it was matched) give
        // no shape, as they give the gamma profile none.
        if (sums.logs > 0.0) return false;
        *a = DigammaInverse(sums.logs / n + mx::log(sums.spread) - kLn2);
        *b = 2.0;
        return *a > 0.0;
      },
      [n](double a, const GammaSums& sums) {
        return -(n - sums.ratios) / (sums.spread * n * tpsif(a));
      });
  // The shape of the family is nu = 2 a.
  p.shape *= 2.0;
  return p;
}

namespace {

// The range of the location searches in t = ln(x1 - m): the distance runs
// from a few units in the last place of x1 (or of the spread) to ten
// million spreads; the start's distance is the spread where `start` is not
// below x1.
struct LogDistances {
  double low;
  double high;
  double start;
};
// The least gain a location search goes on for: `tolerance`, or what the
// sums behind a profile value of that size can still tell apart.
double Enough(double tolerance, double value) {
  return std::fmax(tolerance, 1e-12 * std::fabs(value));
}

LogDistances SearchRange(double x1, double spread, double start) {
  const double scale = std::fmax(std::fabs(x1), spread);
  LogDistances r;
  r.low = mx::log(scale * 1e-14);
  r.high = mx::log(spread * 1e7);
  double d0 = x1 - start;
  if (!(d0 > 0.0) || !std::isfinite(d0)) d0 = spread;
  r.start = std::fmin(std::fmax(mx::log(d0), r.low), r.high);
  return r;
}

// The profile at t = ln(x1 - m) with its first and second derivatives in t.
struct ProfileSample {
  double t = 0.0;
  double g = 0.0;
  double h = 0.0;
  ProfilePoint p;
};

// The climb of a location profile in t: the best point seen, and where the
// slope in t is known to be positive (lo) and negative (hi).
struct ProfileClimb {
  const LocationProfile& profile;
  double x1;
  ProfilePoint best = ProfilePoint();
  double lo = -kInf;
  double hi = kInf;
  double gLo = 0.0;
  double gHi = 0.0;

  bool At(double t, ProfileSample* s) {
    const double d = mx::exp(t);
    s->t = t;
    s->p = profile(x1 - d);
    if (!s->p.ok) return false;
    const double dd = x1 - s->p.location;
    s->g = -dd * s->p.slope;
    s->h = dd * dd * s->p.curvature - dd * s->p.slope;
    if (!best.ok || s->p.value > best.value) best = s->p;
    return true;
  }
  void Note(const ProfileSample& s) {
    if (s.g > 0.0 && s.t > lo && s.t < hi) {
      lo = s.t;
      gLo = s.g;
    } else if (s.g < 0.0 && s.t < hi && s.t > lo) {
      hi = s.t;
      gHi = s.g;
    }
  }
  bool Bracketed() const { return lo > -kInf && hi < kInf; }
  static bool Concave(const ProfileSample& a) { return a.h < 0.0 && std::isfinite(a.h); }
  // Whether the climb ends at a (radius the longest step allowed): 1 at an
  // interior maximum, 0 where the steps shrank to nothing outside a
  // bracket, -1 where it goes on.
  int Ends(const ProfileSample& a, double tolerance, double radius) const {
    if (a.g == 0.0) return 1;
    // The gain still possible: the quadratic model's, or the bracket's.
    const double enough = Enough(tolerance, a.p.value);
    if (Concave(a) && a.g * a.g / (-2.0 * a.h) < enough) return 1;
    if (Bracketed() && (hi - lo) * std::fmax(gLo, -gHi) < enough) return 1;
    if (radius < 1e-13 * (1.0 + std::fabs(a.t))) return Bracketed() ? 1 : 0;
    return -1;
  }
  // The next t from a: Newton's step where the profile is concave, else a
  // push uphill that doubles each time, at most `radius` long; inside the
  // bracket by regula falsi where it leaves it.
  double Next(const ProfileSample& a, double radius, double* push) const {
    double step;
    if (Concave(a)) {
      step = -a.g / a.h;
    } else {
      step = a.g > 0.0 ? *push : -*push;
      *push *= 2.0;
    }
    if (std::fabs(step) > radius) step = step > 0.0 ? radius : -radius;
    double t = a.t + step;
    if (Bracketed() && !(t > lo && t < hi)) {
      t = lo + gLo * (hi - lo) / (gLo - gHi);
      if (!(t > lo && t < hi)) t = (lo + hi) / 2.0;
    }
    return t;
  }
};


// From a (its slope not 0), steps uphill in t, doubling, until the slope
// changes sign or the profile falls: true with the bracket [lo, hi] of the
// slope's root (rising at lo, falling at hi); false where the profile rises
// to the end of the range or the steps find no bracket.
bool BracketUphill(ProfileClimb& climb, const LogDistances& range, ProfileSample a,
                   ProfileSample* lo, ProfileSample* hi) {
  const double dir = a.g > 0.0 ? 1.0 : -1.0;
  double h = 0.25;
  ProfileSample b;
  for (int i = 0; i < 80; ++i) {
    const double tb = std::fmin(std::fmax(a.t + dir * h, range.low), range.high);
    if (tb == a.t) return false;  // the profile rises to the end of the range
    if (!climb.At(tb, &b)) {
      h /= 4.0;
      if (h < 1e-8) return false;
      continue;
    }
    if (b.g * dir <= 0.0 || b.p.value < a.p.value) {
      *lo = dir > 0.0 ? a : b;
      *hi = dir > 0.0 ? b : a;
      return true;
    }
    a = b;
    h *= 2.0;
  }
  return false;
}

// The root of the slope in the bracket [lo, hi] (rising at lo, falling at
// hi), by regula falsi with the Illinois halving, until the bracket can
// gain no more than `tolerance` (the best point seen is the climb's).
void FalsePosition(ProfileClimb& climb, ProfileSample lo, ProfileSample hi, double tolerance) {
  if (!(lo.g > 0.0)) lo.g = 0.0;
  if (!(hi.g < 0.0)) hi.g = 0.0;
  double gLo = lo.g;
  double gHi = hi.g;
  int side = 0;
  for (int i = 0; i < 100; ++i) {
    const double width = hi.t - lo.t;
    // The most the bracket can still gain, in log-likelihood units.
    const double gain = width * std::fmax(std::fabs(lo.g), std::fabs(hi.g));
    if (gain < Enough(tolerance, climb.best.value) || width < 1e-13 * (1.0 + std::fabs(lo.t))) {
      break;
    }
    double t = gLo - gHi != 0.0 ? lo.t + gLo * width / (gLo - gHi) : lo.t + width / 2.0;
    if (!(t > lo.t && t < hi.t)) t = lo.t + width / 2.0;
    ProfileSample c;
    if (!climb.At(t, &c)) break;
    if (c.g > 0.0) {
      lo = c;
      gLo = c.g;
      if (side == 1) gHi /= 2.0;
      side = 1;
    } else if (c.g < 0.0) {
      hi = c;
      gHi = c.g;
      if (side == -1) gLo /= 2.0;
      side = -1;
    } else {
      break;
    }
  }
}

}  // namespace

ProfilePoint MaximiseLocationProfile(const LocationProfile& profile, double x1, double spread,
                                     double start, double tolerance, bool* interior) {
  *interior = false;
  ProfileClimb climb{profile, x1};
  if (!(spread > 0.0) || !std::isfinite(spread) || !std::isfinite(x1)) return climb.best;
  const LogDistances range = SearchRange(x1, spread, start);
  ProfileSample a;
  if (!climb.At(range.start, &a)) return climb.best;
  if (a.g == 0.0) {
    *interior = true;
    return climb.best;
  }
  ProfileSample lo, hi;
  if (!BracketUphill(climb, range, a, &lo, &hi)) return climb.best;
  FalsePosition(climb, lo, hi, tolerance);
  *interior = true;
  return climb.best;
}


namespace {

// ClimbLocationProfile, and `beyond(a)`, where given, may end the climb
// early at a point a it stands on that rises away from x1 (every later
// step lies beyond a, further from x1): it then answers a, *interior
// false.
ProfilePoint ClimbProfile(const LocationProfile& profile, double x1, double spread, double start,
                          double tolerance, bool* interior, const ClimbEnd& hopeless,
                          const ClimbEnd& beyond) {
  // The longest step in ln(x1 - m) once steps gain.
  constexpr double kMostRadius = 8.0;
  *interior = false;
  ProfileClimb climb{profile, x1};
  if (!(spread > 0.0) || !std::isfinite(spread) || !std::isfinite(x1)) return climb.best;
  const LogDistances range = SearchRange(x1, spread, start);
  ProfileSample a;
  if (!climb.At(range.start, &a)) return climb.best;
  climb.Note(a);
  double radius = 2.0;
  double push = 0.25;
  // Failed steps in a row that lost less than the gain asked.
  int slightLosses = 0;
  for (int i = 0; i < 200; ++i) {
    const int ends = climb.Ends(a, tolerance, radius);
    if (ends >= 0) {
      *interior = ends == 1;
      return climb.best;
    }
    // Rising towards x1 with the bracket's low end below it, every later
    // step lies between a and x1.
    if (hopeless && a.g < 0.0 && a.t > climb.lo && hopeless(a.p)) return climb.best;
    if (beyond && a.g > 0.0 && beyond(a.p)) return climb.best;
    double t = climb.Next(a, radius, &push);
    t = std::fmin(std::fmax(t, range.low), range.high);
    if (t == a.t) return climb.best;  // the profile rises to the end of the range
    ProfileSample c;
    if (!climb.At(t, &c)) {
      radius = std::fabs(t - a.t) / 4.0;
      continue;
    }
    climb.Note(c);
    if (c.p.value >= a.p.value) {
      radius = std::fmax(radius, 2.0 * std::fabs(t - a.t));
      if (radius > kMostRadius) radius = kMostRadius;
      a = c;
      slightLosses = 0;
    } else {
      radius = std::fabs(t - a.t) / 2.0;
      // Two failed steps in a row that each lost less than the gain asked:
      // within the radius the profile moves by no more than that, and the
      // shorter steps would gain less (near the normal law, shapes in the
      // hundreds of millions, its slope is lost in the rounding of the sums
      // and the steps would halve on to nothing against it).
      slightLosses = a.p.value - c.p.value < Enough(tolerance, a.p.value) ? slightLosses + 1 : 0;
      if (slightLosses >= 2) break;
    }
  }
  *interior = climb.Bracketed();
  return climb.best;
}

}  // namespace

ProfilePoint ClimbLocationProfile(const LocationProfile& profile, double x1, double spread,
                                  double start, double tolerance, bool* interior,
                                  const ClimbEnd& hopeless) {
  return ClimbProfile(profile, x1, spread, start, tolerance, interior, hopeless, ClimbEnd());
}

namespace {

using SeenProfile = std::function<ProfilePoint(ProfilePoint)>;

// Whether shape k's profile, at the point p rising towards the smallest
// point x1, stays below `target` on the rest of the way to x1. The profile
// is (k - 1) A(m) - n k ln S(m) + (terms of k), S = mean - m; A(m) = sum
// ln(x - m) is concave, so it lies below its tangent at p, of slope -c =
// -(k - 1) sum 1 / (x - p's m) = slope - n k / S; the other term grows
// towards x1. On the way u = m - p's m from 0 to x1 - p's m the profile lies
// below p's value - c u - n k ln(1 - u / S), which rises in u (its slope at
// 0 is p's): at most its value at x1.
bool BelowOnWayToSmallest(const ProfilePoint& p, double n, double mean, double x1, double k,
                          double target) {
  const double spread = mean - p.location;
  const double way = x1 - p.location;
  if (!(p.slope > 0.0) || !(k >= 1.0) || !(mean - x1 > 0.0) || !(way > 0.0)) return false;
  const double c = std::fmax(n * k / spread - p.slope, 0.0);
  const double most = p.value - c * way - n * k * mx::log1p(-way / spread);
  return most < target - Enough(kShapeChoiceTolerance, target);
}

// The maximum of shape k's profile over the location, climbed from `from`;
// the climb ends early, below `target`, where it rises towards the smallest
// point and cannot reach `target` there. `known` (where not null) is shape
// k's profile at a location seen already, not taken again there.
ProfilePoint ClimbErlangShape(GammaFitData& fit, double x1, double k, double from,
                              double tolerance, const SeenProfile& seen,
                              double target = -kInf, const ProfilePoint* known = nullptr) {
  bool inside = false;
  const double mean = fit.Mean();
  const double n = fit.Count();
  return ClimbLocationProfile(
      [&](double m) {
        if (known && known->ok && known->shape == k && known->location == m) return seen(*known);
        return seen(ErlangProfile(fit, mean, m, k));
      },
      x1, mean - x1, from,
      tolerance, &inside, [&](const ProfilePoint& p) {
        return target > -kInf && BelowOnWayToSmallest(p, n, mean, x1, k, target);
      });
}

// Where shape k's climb starts beside the maximum `last` of another shape
// (k0, scale b, location m0): the location of the law of shape k with the
// mean and the standard deviation of last's, m0 + k0 b - sqrt(k k0) b; m0
// itself where that does not lie below the smallest point x1. The shapes'
// maxima lie far apart in ln(x1 - m) where the profiles are flat, and a
// climb from the last shape's maximum walks all the way. (Not past shape
// 100, near the normal law, where the shapes' profiles are as flat as
// their differences and a climb from a new location gains as much as
// rounding, shape after shape.)
double MatchedLocation(double k, const ProfilePoint& last, double x1) {
  if (!(last.shape <= 100.0)) return last.location;
  const double m = last.location + (last.shape - mx::sqrt(k * last.shape)) * last.scale;
  return m < x1 && std::isfinite(m) ? m : last.location;
}

// Where shape k's climb starts beside the maxima `last` (shape k - 1 or
// k + 1) and `before` (the shape beyond it) of two neighbouring shapes:
// the shapes' maxima lie close to a line in the location, continued to k
// (MatchedLocation where `before` is unknown, below shape 4, where the
// maxima move further from shape to shape as the shape falls, where the
// line leaves the points or past shape 100).
double ContinuedLocation(double k, const ProfilePoint& last, const ProfilePoint& before,
                         double x1) {
  if (!before.ok || !(last.shape <= 100.0) || !(std::fmin(last.shape, before.shape) >= 4.0)) {
    return MatchedLocation(k, last, x1);
  }
  const double m = last.location + (k - last.shape) * (last.location - before.location) /
                                       (last.shape - before.shape);
  return m < x1 && std::isfinite(m) ? m : MatchedLocation(k, last, x1);
}

// Where the shapes beside a maximum have gained kLongWalk times in a row
// walking in direction `dir` from `last` (the last one's maximum), the
// continuous shape's maximum climbed from there: where it lies further on
// that way than the walk would go in as many steps again, the first integer
// shape beside it (on the walk's side) climbed from its location. Not ok
// where the walk goes on as it is.
constexpr double kLongWalk = 8.0;
ProfilePoint AheadOfTheWalk(GammaFitData& fit, double x1, const ProfilePoint& last, int dir,
                            const SeenProfile& seen) {
  const double mean = fit.Mean();
  bool interior = false;
  const ProfilePoint continuous = ClimbLocationProfile(
      [&](double m) { return seen(GammaProfile(fit, mean, m)); }, x1, mean - x1, last.location,
      kShapeChoiceTolerance, &interior);
  if (!interior || !continuous.ok || !((continuous.shape - last.shape) * dir > kLongWalk)) {
    return ProfilePoint();
  }
  const double k = dir > 0 ? std::floor(continuous.shape) : std::ceil(continuous.shape);
  return ClimbErlangShape(fit, x1, k, continuous.location, kShapeChoiceTolerance, seen,
                          last.value);
}

// From `centre`, the maximum of its shape's profile (or of the envelope),
// the shapes on either side while their own maxima gain, each climbed from
// `from(k, last, before)` (last: the maximum of the shape before it, before:
// that of the shape beyond last, not ok where none is known) at the coarser
// tolerance; the most likely of them is then finished. `located(p)` sees
// each maximum found. A walk that gains kLongWalk times in a row goes on
// from the shape beside the continuous shape's maximum where that lies far
// ahead and gains more (AheadOfTheWalk), once each way.
template <class From, class Located>
ProfilePoint BesideShapes(GammaFitData& fit, double x1, const ProfilePoint& centre, From&& from,
                          Located&& located, const SeenProfile& seen) {
  ProfilePoint best = centre;
  // The first shape above the centre's, for the first climb below it.
  ProfilePoint above;
  for (int dir = 1; dir >= -1; dir -= 2) {
    ProfilePoint last = centre;
    ProfilePoint before = dir < 0 ? above : ProfilePoint();
    double first = centre.shape;
    bool jumped = false;
    for (double k = centre.shape + dir; k >= 2.0 && std::fabs(k - first) <= 100.0; k += dir) {
      if (!jumped && std::fabs(k - first) > kLongWalk) {
        jumped = true;
        const ProfilePoint ahead = AheadOfTheWalk(fit, x1, last, dir, seen);
        if (ahead.ok && ahead.value > last.value && ahead.shape >= 2.0) {
          located(ahead);
          before = ProfilePoint();
          last = ahead;
          first = ahead.shape;
          k = ahead.shape;
          if (ahead.value > best.value) best = ahead;
          continue;
        }
      }
      // (Only a maximum above the last shape's matters.)
      const ProfilePoint p = ClimbErlangShape(fit, x1, k, from(k, last, before),
                                              kShapeChoiceTolerance, seen, last.value);
      if (p.ok) located(p);
      if (dir > 0 && k == centre.shape + 1.0 && p.ok) above = p;
      if (!p.ok || !(p.value > last.value)) break;
      before = last;
      last = p;
      if (p.value > best.value) best = p;
    }
  }
  return best;
}

// Shape 1's profile at its supremum, the location on the smallest point x1
// (the density 1 / beta there): `p` with that location, value, shape and
// scale.
ProfilePoint ShapeOneOnSmallest(GammaFitData& fit, double x1, ProfilePoint p) {
  const double spread = fit.Mean() - x1;
  p.location = x1;
  p.value = -fit.Count() * mx::log(spread) - fit.Count();
  p.shape = 1.0;
  p.scale = spread;
  return p;
}

// How ChooseErlangShape climbs the envelope: from the continuous shape's
// maximum, climbed from the start first (`continuousFirst`), and to what
// tolerance (coarser where the answer only starts the climbs on all the
// points, or where the shapes beside it follow: the chosen shape's profile
// is then finished, and the envelope's last steps are not taken where
// another shape wins).
struct EnvelopeClimb {
  bool continuousFirst;
  double tolerance;
  bool beside = true;
};

// The Erlang maximum over the shapes at least 2 on `fit`: the envelope of
// the best integer shape at each location climbed from `start` as `how`
// says, then (where `how.beside`) the shapes beside it, each climbed from
// `from(k, last)`. False
// where the envelope has no interior maximum on that climb.
template <class From, class Located>
bool ChooseErlangShape(GammaFitData& fit, double x1, double start, EnvelopeClimb how,
                       From&& from, Located&& located, const SeenProfile& seen,
                       ProfilePoint* chosen) {
  const double mean = fit.Mean();
  bool interior = false;
  double envelopeStart = start;
  if (how.continuousFirst) {
    // The continuous shape's maximum first: the integer shapes' lie beside it.
    const ProfilePoint continuous = ClimbLocationProfile(
        [&](double m) { return seen(GammaProfile(fit, mean, m)); }, x1, mean - x1, start,
        kShapeChoiceTolerance, &interior);
    if (interior && continuous.ok) {
      envelopeStart = continuous.location;
    } else if (continuous.ok && continuous.slope > 0.0 && continuous.shape < 1.0) {
      // Rising to the smallest point with a shape below 1, towards the
      // continuous shape's pole there: the envelope is climbed from where
      // that climb ended, whose best integer shape is 1.
      envelopeStart = continuous.location;
    }
  }
  // Where shape 1 is the best at the start, the envelope rises towards x1,
  // where shape 1's supremum lies (the location on the smallest point, in
  // closed form): that is the envelope's maximum, and the shapes from 2 on
  // are climbed beside it.
  const double from0 = x1 - mx::exp(SearchRange(x1, mean - x1, envelopeStart).start);
  const ProfilePoint first = seen(ErlangEnvelopeProfile(fit, mean, from0));
  ProfilePoint envelope = first;
  if (first.ok && first.shape < 2.0 && mean - x1 > 0.0) {
    envelope = ShapeOneOnSmallest(fit, x1, first);
  } else {
    // The best integer shape does not grow as the location nears x1 (the
    // points' ln(mean - m) - mean ln(x - m) rises with m, by Jensen's
    // inequality): a climb that reaches shape 1 rising towards x1 would
    // walk the rest of the way on shape 1's profile, up to its supremum
    // on x1, taken in closed form instead.
    bool shapeOne = false;
    envelope = ClimbLocationProfile(
        [&](double m) { return seen(ErlangEnvelopeProfile(fit, mean, m)); }, x1, mean - x1,
        envelopeStart, how.tolerance, &interior, [&](const ProfilePoint& a) {
          shapeOne = a.ok && a.shape < 2.0 && mean - x1 > 0.0;
          return shapeOne;
        });
    if (shapeOne) {
      envelope = ShapeOneOnSmallest(fit, x1, envelope);
    } else if (!interior || !envelope.ok) {
      return false;
    }
  }
  located(envelope);
  // The envelope's maximum is one shape's; a neighbouring shape's own
  // maximum may lie higher.
  if (!how.beside) {
    *chosen = envelope;
    return true;
  }
  *chosen = BesideShapes(fit, x1, envelope, from, located, seen);
  if (chosen->shape >= 2.0 &&
      (chosen->shape != envelope.shape || how.tolerance > kProfileTolerance)) {
    // A neighbouring shape won at the coarser tolerance, or the envelope
    // was climbed to it: the chosen shape's profile finished. (Not shape
    // 1's: its maximum lies on x1 in closed form, where the envelope
    // stands, and a climb from x1 would only walk back up to it.)
    const ProfilePoint p =
        ClimbErlangShape(fit, x1, chosen->shape, chosen->location, kProfileTolerance, seen,
                         -kInf, chosen);
    if (p.ok && p.value > chosen->value) *chosen = p;
  }
  return true;
}

// The maxima of the shapes located on a thinned sample (the first
// kMost), where the climbs on the next sample start.
struct LocatedShapes {
  static constexpr int kMost = 16;
  double shapes[kMost];
  double locations[kMost];
  int count = 0;
  void Add(const ProfilePoint& p) {
    if (count < kMost) {
      shapes[count] = p.shape;
      locations[count++] = p.location;
    }
  }
  // Where shape k was located (the latest), or NaN.
  double Of(double k) const {
    for (int i = count - 1; i >= 0; --i) {
      if (shapes[i] == k) return locations[i];
    }
    return std::numeric_limits<double>::quiet_NaN();
  }
};

// Where the Erlang climbs on the next sample start: the rough maximum's
// location (shape 1's on x1: there where shape 2's would lie).
double RoughStart(const ProfilePoint& rough, double x1) {
  return rough.shape < 2.0 ? MatchedLocation(2.0, rough, x1) : rough.location;
}

}  // namespace

namespace {

// The largest shape whose profile a sample places: past it, near the
// normal law, the profiles are too flat for that.
constexpr double kMostSampleShape = 100.0;

// The maximum of `profile` on the sample `points` climbed from `from` to
// `tolerance`, as ClimbThinnedFirst takes it: its location where
// the climb ended at a maximum (or was given up by `hopeless`), else from.
// (Not from shapes past kMostSampleShape: the climb ends where it stands
// far beyond them, rising further out towards the normal law, where its
// flat profile would hold it for many steps in the sums' rounding.) Where
// the climb ended still rising towards the smallest value x1, at the end of
// the search range, *edge (where given) receives where it stood.
double SampleMaximum(GammaFitData& points, const SampleProfile& profile, double x1,
                     double spread, double from, double tolerance, const ClimbEnd& hopeless,
                     double* edge = nullptr) {
  bool inside = false;
  bool given = false;
  const ClimbEnd givenUp = [&](const ProfilePoint& a) {
    given = hopeless && hopeless(a);
    return given;
  };
  const ProfilePoint p = ClimbProfile(
      [&](double m) { return profile(points, m); }, x1, spread, from, tolerance, &inside,
      hopeless ? givenUp : ClimbEnd(),
      [](const ProfilePoint& a) { return a.shape > 100.0 * kMostSampleShape; });
  if (edge != nullptr && !inside && !given && p.ok && p.slope > 0.0) *edge = p.location;
  return (inside || given) && p.ok && p.shape <= kMostSampleShape ? p.location : from;
}

// Where the climb over all the points of `fit` starts, from `from` (the
// samples' maximum): where the profile there leaves more than `tolerance`
// to gain, at a shape a sample places (kMostSampleShape), the maximum on
// `sample` matched to the points there (GammaFitData::MatchedAt; climbed to
// `tolerance` too, as near as its expansion follows the points), kept where
// the points' profile stands higher there; else `edge` (not NaN where the
// samples' climb ended rising towards the smallest value x1 at the end of
// the search range) where the points' profile stands higher there (their
// maximum then lies far from `from` towards x1, too far for the matched
// sample's expansion, where a climb from `from` would walk many steps).
// Each location is looked at as the climb from it would first look (its
// sums are then kept for the climb).
double MatchedStart(GammaFitData& fit, const GammaFitData& sample, const SampleProfile& profile,
                    double x1, double from, double edge, double tolerance,
                    const ClimbEnd& hopeless) {
  const double spread = fit.Mean() - x1;
  if (!(spread > 0.0) || !std::isfinite(spread) || !std::isfinite(x1)) return from;
  const LocationProfile onAll = [&](double m) { return profile(fit, m); };
  ProfileClimb look{onAll, x1};
  ProfileSample a;
  if (!look.At(SearchRange(x1, spread, from).start, &a)) return from;
  look.Note(a);
  if (look.Ends(a, tolerance, 2.0) >= 0) return from;
  // Whether the points' profile at location m stands higher than at from.
  const auto higher = [&](double m) {
    ProfileSample b;
    return look.At(SearchRange(x1, spread, m).start, &b) && b.p.value > a.p.value;
  };
  if (a.p.shape <= kMostSampleShape) {
    const std::unique_ptr<GammaFitData> matched = fit.MatchedAt(sample, a.p.location);
    const double there =
        matched ? SampleMaximum(*matched, profile, x1, spread, a.p.location, tolerance, hopeless)
                : a.p.location;
    if (there != a.p.location && higher(there)) return there;
  }
  return !std::isnan(edge) && higher(edge) ? edge : from;
}

}  // namespace

ProfilePoint ClimbThinnedFirst(GammaFitData& fit, const SampleProfile& profile, double x1,
                               double start, double tolerance, bool* interior,
                               const ClimbEnd& hopeless) {
  double from = start;
  // The sparse sample first, then (for very many points) the denser one,
  // each from where the one before ended, and the densest matched to the
  // points where that one ended.
  std::unique_ptr<GammaFitData> samples[2] = {fit.Thinned(), nullptr};
  if (samples[0]) samples[1] = fit.DenserThinned();
  const GammaFitData* densest = nullptr;
  double edge = std::numeric_limits<double>::quiet_NaN();
  for (const std::unique_ptr<GammaFitData>& thinned : samples) {
    if (!thinned) break;
    edge = std::numeric_limits<double>::quiet_NaN();
    from = SampleMaximum(*thinned, profile, x1, thinned->Mean() - x1, from,
                         kShapeChoiceTolerance, hopeless, &edge);
    densest = thinned.get();
  }
  if (densest) from = MatchedStart(fit, *densest, profile, x1, from, edge, tolerance, hopeless);
  return ClimbLocationProfile([&](double m) { return profile(fit, m); }, x1, fit.Mean() - x1,
                              from, tolerance, interior, hopeless);
}

bool ClimbErlangEstimate(GammaFitData& fit, double, double x1, double start,
                         const std::function<void(const ProfilePoint&)>& visit,
                         GammaEstimate* estimate, double* value) {
  const double n = fit.Count();
  const double mean = fit.Mean();
  const SeenProfile seen = [&](ProfilePoint p) {
    visit(p);
    return p;
  };
  ProfilePoint best;
  bool chosen = false;
  // On many points the envelope's maximum is found on a thinned sample
  // first; the climbs on all of them start from its location (a shape's
  // climb from its maximum on the sample where that shape was located).
  if (const std::unique_ptr<GammaFitData> thinned = fit.Thinned()) {
    // The shapes located on the sparse sample and (for very many points) on
    // the denser one, the climbs there starting from the sparse one's.
    LocatedShapes sparse, dense;
    const auto fromOn = [x1](const LocatedShapes& on, const LocatedShapes* coarser) {
      return [x1, &on, coarser](double k, const ProfilePoint& last, const ProfilePoint& before) {
        double m = on.Of(k);
        if (std::isnan(m) && coarser) m = coarser->Of(k);
        return std::isnan(m) ? ContinuedLocation(k, last, before, x1) : m;
      };
    };
    ProfilePoint rough;
    const auto last = [x1](double k, const ProfilePoint& p, const ProfilePoint& before) {
      return ContinuedLocation(k, p, before, x1);
    };
    // The envelope climbed from the continuous shape's maximum: from the
    // start itself it may stop on the maximum of the start's own shape, a
    // kink of the envelope, and the shapes beside it then walk one by one
    // to the shape of the maximum. The profile is seen first at the
    // location the climbs start from, whose sums they then reuse.
    const double spread = thinned->Mean() - x1;
    const double first = x1 - mx::exp(SearchRange(x1, spread, start).start);
    const ProfilePoint at = seen(GammaProfile(*thinned, thinned->Mean(), first));
    const EnvelopeClimb onSample{true, kShapeChoiceTolerance, false};
    // (Not for shapes in the hundreds and more, near the normal law, whose
    // profiles are too flat for a sample to tell their maxima apart. The
    // shape grows with the distance below x1: where it is past them already
    // and the profile still rises away from x1, the climb on the sample
    // would only walk towards the normal law.)
    const bool towardsNormal = at.ok && at.shape > 100.0 && at.slope < 0.0;
    if (!towardsNormal &&
        ChooseErlangShape(*thinned, x1, start, onSample, last,
                          [&](const ProfilePoint& p) { sparse.Add(p); }, seen, &rough) &&
        rough.shape <= 100.0) {
      double on = RoughStart(rough, x1);
      if (const std::unique_ptr<GammaFitData> denser = fit.DenserThinned()) {
        ProfilePoint closer;
        if (ChooseErlangShape(*denser, x1, on, {false, kShapeChoiceTolerance},
                              fromOn(sparse, nullptr),
                              [&](const ProfilePoint& p) { dense.Add(p); }, seen, &closer) &&
            closer.shape <= 100.0) {
          on = RoughStart(closer, x1);
        }
      }
      chosen = ChooseErlangShape(fit, x1, on, {false, kShapeChoiceTolerance},
                                 dense.count > 0 ? fromOn(dense, &sparse) : fromOn(sparse, nullptr),
                                 [](const ProfilePoint&) {}, seen, &best);
    }
  }
  if (!chosen &&
      !ChooseErlangShape(
          fit, x1, start, {true, kProfileTolerance},
          [x1](double k, const ProfilePoint& p, const ProfilePoint& before) {
            return ContinuedLocation(k, p, before, x1);
          },
          [](const ProfilePoint&) {}, seen, &best)) {
    return false;
  }
  *estimate = {best.location, best.shape, best.scale};
  *value = best.value;
  // Shape 1 is most likely with the location on the smallest point (the
  // answer where no shape from 2 on rose above it beside the envelope).
  const double exponential = -n * mx::log(mean - x1) - n;
  if (best.shape < 2.0 || exponential > best.value) {
    *estimate = {x1, 1.0, mean - x1};
    *value = exponential;
  }
  return true;
}

bool GammaShapeAtSmallestAboveOne(GammaFitData& fit, double mean, double x1) {
  const double meanLog = fit.MeanLogAbove(x1);
  const double a = GammaShapeForLogRatio(mx::log(mean - x1) - meanLog);
  return a > 1.0;
}

int IterateGammaLikelihood(Distribution& self, tallyDoc* doc, GammaFitData& fit, double acc,
                           double* v, const GammaIterationSetup& setup, GammaEstimate* estimate) {
  // The iteration shows its status every third cycle; its passes check the
  // cancel without showing it again.
  const likelihood::QuietPasses quiet;
  try {
    v[3] = fit.MeanLogAbove(v[0]);
    const GammaIterationResult r = GammaLikelihoodIteration(self, doc, fit, acc, v, setup);
    *estimate = {r.location, r.alpha, r.beta};
    return 0;
  } catch (const CalcException& e) {
    if (e.Code() == kDistUserCancelId) throw;
    return e.Code();
  }
}

GammaEstimate PolishGammaEstimate(GammaFitData& fit, double mean, double x1,
                                  const GammaEstimate& estimate, double start, double tolerance) {
  const double current =
      GammaLogLikelihood(fit, mean, x1, estimate.location, estimate.shape, estimate.scale);
  if (current == kInf) return estimate;
  const double from = estimate.location < x1 ? estimate.location : start;
  bool interior = false;
  const ProfilePoint p = MaximiseLocationProfile(
      [&](double m) { return GammaProfile(fit, mean, m); }, x1, mean - x1, from, tolerance,
      &interior);
  if (interior && p.ok && p.value > current) return {p.location, p.shape, p.scale};
  return estimate;
}

GammaEstimate ClimbAlongTheNormalRidge(GammaFitData& fit, double x1, double sd,
                                       const GammaEstimate& estimate) {
  if (!(estimate.shape > kNormalRidgeShape) || !(sd > 0.0)) return estimate;
  const double mean = fit.Mean();
  const LocationProfile profile = [&](double m) { return GammaProfile(fit, mean, m); };
  // The laws of the data's mean and standard deviation along the ridge, a
  // factor of 10 in the shape apart (the location sd sqrt(shape) below the
  // mean): from the estimate's shape the look goes the way the likelihood
  // rises, while it rises.
  const auto along = [&](double shape) { return profile(mean - sd * mx::sqrt(shape)); };
  ProfilePoint best;
  best.value = GammaLogLikelihood(fit, mean, x1, estimate.location, estimate.shape,
                                  estimate.scale);
  const double value = best.value;
  for (const double factor : {0.1, 10.0}) {
    for (double shape = estimate.shape * factor; shape > 1.0 && shape < 1e12; shape *= factor) {
      const ProfilePoint p = along(shape);
      if (!p.ok || !(p.value > best.value)) break;
      best = p;
    }
    if (best.value > value) break;
  }
  if (!(best.value > value)) return estimate;
  bool interior = false;
  const ProfilePoint p =
      ClimbLocationProfile(profile, x1, mean - x1, best.location, kProfileTolerance, &interior);
  if (p.ok && p.value > best.value) best = p;
  return {best.location, best.shape, best.scale};
}

double PolishFixedBoundShape(double alpha, double c, double meanLog) {
  const double refined = GammaShapeForLogRatio(c);
  if (!(refined > 0.0) || refined == alpha) return alpha;
  const double logSpread = c + meanLog;
  auto value = [&](double a) {
    return (a - 1.0) * meanLog - a * (logSpread - mx::log(a)) - gammaln(a) - a;
  };
  return value(refined) > value(alpha) ? refined : alpha;
}
