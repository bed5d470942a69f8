// The likelihood fit of the Weibull distribution: Newton steps on the
// location and the shape together (beta at its optimum), the alternating
// Newton iterations they fall back on, and the fit plans of Mle and MleBound.
// Every sum over the points is a pass of the fit: counted, the status shown
// again and the cancel checked after it.
#include "distributions/continuous/dist_weibull.h"

#include <array>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <vector>

#include "distributions/catalogue.h"
#include "distributions/continuous/weibull_moments.h"
#include "distributions/continuous/fit_plan.h"
#include "distributions/continuous/likelihood_ascent.h"
#include "distributions/continuous/likelihood_progress.h"
#include "distributions/continuous/location_profile.h"
#include "distributions/internal.h"
#include "distributions/passes.h"
#include "numerics/brcmath.h"
#include "shared/calcexcept.h"
#include "shared/checkedmath.h"
#include "statistics/tallydoc.h"

namespace {

constexpr double kPi = 3.141592653589793;
// Tolerance of the likelihood fit when the document sets none.
constexpr double kMleTolerance = 3e-8;
constexpr int kMaxIterations = 5000;
// The passes the alternation of shape and location may make before it ends
// without converging (the profile search over the location then takes over
// from the fit's start, as after any failure of it): alternations that
// converge do so in a few cycles of some 7 passes each, the slowest seen in
// 83 (580 passes); those that crawl along a ridge towards a limit of the
// family would run their 5000 cycles, minutes on 10^5 values.
constexpr long kAlternationPasses = 1000;

// Message ids of the likelihood fit.
constexpr int kMleEstimator = 286;
constexpr int kMleNoConvergence = 287;
constexpr int kMleShape = 288;
constexpr int kMleMinimum = 289;

using weibull_moments::G;
using weibull_moments::kGrowth;
using weibull_moments::kLnMax;

// ---- the likelihood fits: sums over the points above a location ----

// The points above g: their count, S1 = sum (x - g), and the logarithms of
// the distances taken relative to c = ln(max - g), L1 = sum (ln(x - g) - c)
// and L2 = sum (ln(x - g) - c)^2 (shifted so that the variance of the
// logarithms keeps its digits). The logarithms ln(x - g) are kept, in data
// order, for every later sum at the same location: the shape iterations then
// need one exponential per point and no logarithm.
struct LogSums {
  double g = 0.0;
  int n = 0;
  double s1 = 0.0;
  double c = 0.0;
  double l1 = 0.0;
  double l2 = 0.0;
  std::vector<double> ln;
};

// `point(i)` is the i-th of the n points.
template <class Point>
void LogSumsAt(int n, Point&& point, double max, double g, LogSums* s) {
  s->g = g;
  s->n = 0;
  s->s1 = 0.0;
  s->l1 = 0.0;
  s->l2 = 0.0;
  s->ln.clear();
  s->ln.reserve(static_cast<std::size_t>(n > 0 ? n : 0));
  const double top = max - g;
  s->c = top > 0 ? mx::log(top) : 0.0;
  for (int i = 0; i < n; ++i) {
    const double x = point(i);
    if (x > g) {
      const double d = x - g;
      const double ln = mx::log(d);
      const double l = ln - s->c;
      ++s->n;
      s->s1 += d;
      s->l1 += l;
      s->l2 += l * l;
      s->ln.push_back(ln);
    }
  }
  likelihood::AfterPass();
}

void LogSumsAt(const std::vector<double>& data, double max, double g, LogSums* s) {
  LogSumsAt(
      static_cast<int>(data.size()), [&](int i) { return data[static_cast<std::size_t>(i)]; }, max,
      g, s);
}

bool SameBits(double x, double y) {
  return std::bit_cast<std::uint64_t>(x) == std::bit_cast<std::uint64_t>(y);
}

// Calls add(x - g, ln(x - g)) for the points x above the location of s, in
// data order (the distances are taken again: x - g is exact to the same
// bits).
template <class Add>
void ForPointsAbove(const std::vector<double>& data, const LogSums& s, Add&& add) {
  const double g = s.g;
  const double* ln = s.ln.data();
  for (const double x : data) {
    if (x > g) add(x - g, *ln++);
  }
}

// The start shape: the variance of the log distances is pi^2 / (6 alpha^2)
// for Weibull data.
double StartShape(const LogSums& s) {
  const double w = (s.l2 - s.l1 * s.l1 / s.n) / (s.n - 1);
  return 1.0 / mx::sqrt((6.0 / (kPi * kPi)) * w);
}

// sum ((x - g) / e^c)^a over the points above g.
double ScaledPowerSum(const LogSums& s, double a) {
  double j = 0.0;
  for (const double ln : s.ln) j += mx::exp(a * (ln - s.c));
  likelihood::AfterPass();
  return j;
}

// beta at its likelihood optimum for shape a: (sum (x - g)^a / n)^(1/a).
double ScaleAt(const LogSums& s, double a) {
  const double j = ScaledPowerSum(s, a);
  return mx::exp(s.c + mx::log(j / s.n) / a);
}

// The log-likelihood of the points above the location of s at shape a and
// scale b; -DBL_MAX for a or b not above 0.
double LikelihoodAt(const LogSums& s, double a, double b) {
  if (!(a > 0 && b > 0)) return -DBL_MAX;
  const double lnB = mx::log(b);
  double sumLog = 0.0, sumPower = 0.0;
  for (const double l : s.ln) {
    sumLog += l;
    sumPower += mx::exp(a * (l - lnB));
  }
  likelihood::AfterPass();
  const int m = s.n;
  return (a - 1.0) * sumLog - sumPower - a * m * lnB + m * mx::log(a);
}

enum class NewtonEnd { Converged, TooManyIterations, Guard, NotPositive };

// Newton's method on the shape equation 1/a + mean ln(x - g) - K/J = 0 at
// location g, from the start shape. With `guard`, an iteration whose shape
// would make (max - g)^(2a) overflow ends the search (Guard); with
// `positive`, a shape not above 0 ends it (NotPositive). Converged, it also
// writes into *scale (where given) beta at its optimum for the shape: the
// last pass's sum J at a shape within the tolerance of the answer, carried
// to the answer by its first two derivatives (K and M: the next term is of
// the tolerance's cube), so that no further pass is taken.
NewtonEnd ShapeNewton(double max, double g, const LogSums& s, double tol, bool guard, bool positive,
                      double* shape, double* scale = nullptr) {
  const double meanLog = s.l1 / s.n;
  const double top = max - g;
  const double lnTop = top > 0 ? mx::log(top) : 0.0;
  const double* const ln = s.ln.data();
  const std::size_t count = s.ln.size();
  double aOld = -1.0;
  double a = StartShape(s);
  if (!std::isfinite(a)) {
    // The distances above g are all equal: no shape fits them.
    *shape = a;
    return NewtonEnd::TooManyIterations;
  }
  int k = 0;
  double j = 0.0, kk = 0.0, m = 0.0;
  while (std::fabs((aOld - a) / a) > tol && k < kMaxIterations) {
    ++k;
    aOld = a;
    if (guard && lnTop > 0 && kLnMax / (2.0 * lnTop) < a) {
      *shape = a;
      return NewtonEnd::Guard;
    }
    // The sums are taken in units of max - g: the ratios below do not
    // change, and no power overflows.
    j = 0.0;
    kk = 0.0;
    m = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
      const double l = ln[i] - s.c;
      const double p = mx::exp(aOld * l);
      j += p;
      kk += p * l;
      m += p * l * l;
    }
    likelihood::AfterPass();
    a = aOld + (1.0 / aOld + meanLog - kk / j) / (1.0 / (aOld * aOld) + (j * m - kk * kk) / (j * j));
    if (positive && !(a > 0)) {
      *shape = a;
      return NewtonEnd::NotPositive;
    }
  }
  *shape = a;
  if (k >= kMaxIterations) return NewtonEnd::TooManyIterations;
  if (scale != nullptr) {
    const double step = a - aOld, mean = kk / j;
    const double lnJ = mx::log(j) + step * mean + 0.5 * step * step * (m / j - mean * mean);
    *scale = mx::exp(s.c + (lnJ - mx::log(static_cast<double>(s.n))) / a);
  }
  return NewtonEnd::Converged;
}

// The root of the shape equation at the location of s by the safeguarded
// Newton search: the equation falls with the shape, so its root is the
// likelihood's unique maximum over shape and scale there. Answers false
// where no positive root is found.
bool SafeguardedShape(const LogSums& s, double start, double* shape) {
  if (s.n < 2) return false;
  const double meanLog = s.l1 / s.n;
  const double* const ln = s.ln.data();
  const std::size_t count = s.ln.size();
  const auto pass = [&](double a, double* h, double* dh) {
    double j = 0.0, kk = 0.0, m = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
      const double l = ln[i] - s.c;
      const double p = mx::exp(a * l);
      j += p;
      kk += p * l;
      m += p * l * l;
    }
    likelihood::AfterPass();
    *h = 1.0 / a + meanLog - kk / j;
    *dh = -1.0 / (a * a) - (j * m - kk * kk) / (j * j);
  };
  double a = 0.0;
  if (!(start > 0 && std::isfinite(start))) start = 1.0;
  if (!FallingRoot(start, pass, &a) || !(a > 0) || !std::isfinite(a)) return false;
  *shape = a;
  return true;
}

// The derivative of the log-likelihood in the location of s, from
// sum 1/(x - g) and sum ((x - g)/beta)^(a - 1) over the points above it.
double LocationDerivative(const std::vector<double>& data, const LogSums& s, double a, double b) {
  double sumInverse = 0.0, sumPower = 0.0;
  const double lnB = mx::log(b);
  ForPointsAbove(data, s, [&](double d, double ln) {
    sumInverse += 1.0 / d;
    sumPower += mx::exp((a - 1.0) * (ln - lnB));
  });
  likelihood::AfterPass();
  return a * sumPower / b - (a - 1.0) * sumInverse;
}

// The log-likelihood of every point at p = (location, shape, scale): minus
// infinity for a point below the location, or at it with a shape above 1;
// plus infinity for a point at the location with a shape below 1, where the
// density has its pole.
double WeibullLogLikelihood(const OffsetPoints& points, const double* p) {
  const double a = p[1], b = p[2];
  if (!(a > 0 && b > 0)) return -HUGE_VAL;
  const double d = points.smallest - p[0];
  const double lnB = mx::log(b);
  double sumLog = 0.0, sumPower = 0.0;
  for (const double y : points.y) {
    const double t = d + y;
    if (t < 0) return -HUGE_VAL;
    if (t == 0) {
      if (a > 1.0) return -HUGE_VAL;
      if (a < 1.0) return HUGE_VAL;
      continue;  // the exponential's density 1/b at its minimum
    }
    const double l = mx::log(t) - lnB;  // ln(t / b)
    if (a * l > kLnMax) return -HUGE_VAL;
    sumLog += l;
    sumPower += mx::exp(a * l);
  }
  const double n = static_cast<double>(points.y.size());
  return n * (mx::log(a) - lnB) + (a - 1.0) * sumLog - sumPower;
}

// The slope in u = ln d of the Weibull profile of a thinned sample at
// distance e^u below the smallest value: Newton steps in ln a (from *lnA,
// left at the last) on the sample's likelihood with the scale at its
// optimum, to the shape's conditional optimum (until a step would move ln a
// by less than 1e-5: the slope is taken with that last step, within its
// square of the optimum's). False where they find none.
bool ThinnedProfileSlope(const OffsetPoints& thinned, double u, double* lnA, double* slope) {
  constexpr int kMostSteps = 30;
  for (int k = 0; k < kMostSteps; ++k) {
    const double theta[2] = {u, *lnA};
    likelihood::Local at;
    double scale = 0.0;
    const bool inside = PowerLawLocal(thinned, 1.0, theta, at, &scale);
    likelihood::AfterPass();
    if (!inside || !(at.hessian[1][1] < 0.0)) return false;
    const double step = -at.gradient[1] / at.hessian[1][1];
    if (std::fabs(step) < 1e-5) {
      *slope = at.gradient[0] + at.hessian[0][1] * step;
      return std::isfinite(*slope);
    }
    *lnA += std::fmax(-1.0, std::fmin(1.0, step));
  }
  return false;
}

// Whether the profile search that makes sure of a fit (PolishLocation)
// would march from its start all the way to the least distance below the
// smallest value, the profile rising towards it at every distance it
// tries, and so end there without a maximum (the fit then stands). On many
// points the profile of all of them is taken at the start and at the least
// distance, and a thinned sample's at the distances between (the march's
// own): where the sample's profile rises there by more than three times the
// sample's error at the start (the error shrinks with the slope towards the
// smallest value), that of all the points is taken to rise too; elsewhere
// it is taken. False where any does not rise towards the smallest value,
// or with few points: the search is to run. `profile` is left starting
// from `shape`. `risesAtLeast`: all the points' profile is known to rise
// at the least distance (the likelihood fit's search ended there).
bool MarchesToTheSmallest(const OffsetPoints& points, const double* fit, double shape,
                          PowerLawProfile& profile, bool risesAtLeast) {
  OffsetPoints thinned;
  if (!(points.range > 0) || points.y.size() < 3 || !ThinnedOffsets(points, &thinned)) {
    return false;
  }
  const ProfileRange range = SearchRange(points);
  const double least = mx::log(range.least);
  double u = std::fmax(least, std::fmin(mx::log(range.most),
                                        mx::log(StartDistance(points, range, fit[0]))));
  const auto rises = [&](double v) { return profile.At(mx::exp(v)) && profile.Slope() < 0.0; };
  // All the points' profile is fitted from the sample's shape at each
  // distance where both are taken.
  double lnA = mx::log(shape);
  double slope = 0.0;
  bool marches = ThinnedProfileSlope(thinned, u, &lnA, &slope);
  if (marches) profile.Restart(mx::exp(lnA));
  marches = marches && rises(u);
  const double error = std::fabs(slope - profile.Slope());
  // The march's steps: 0.1 in u first, each next one twice the last, to
  // the least distance (where all the points' profile is taken).
  for (double step = 0.1; marches && u - step > least; step *= 2.0) {
    u -= step;
    const bool ok = ThinnedProfileSlope(thinned, u, &lnA, &slope);
    if (ok) profile.Restart(mx::exp(lnA));
    marches = (ok && slope < -3.0 * error) || rises(u);
  }
  if (marches && !risesAtLeast) {
    if (ThinnedProfileSlope(thinned, least, &lnA, &slope)) profile.Restart(mx::exp(lnA));
    marches = rises(least);
  }
  profile.Restart(shape);
  return marches;
}

// Where the profile search of the likelihood fit ended at its least
// distance, the profile still rising towards the smallest value there
// (`profile` as that search left it) with a shape above 1, the maximum lies
// closer to the smallest value: the smallest point's term (a - 1) ln d falls
// without end as d does. The search goes on below that distance, down to a
// few units in the last place of the smallest value, and stops within the
// 1e-13 of the log-likelihood of the maximum (or the closeness the accuracy
// asks, where that is more): so close to the smallest value the profile is
// flat, and its slope carries the rounding of sums of the size of the
// points' number, so a closer search would only follow that rounding. True,
// with the fit, where it finds the maximum there with a shape above 1, at
// least as likely as the profile at the least distance.
template <class Between>
bool MaximumCloser(const OffsetPoints& points, PowerLawProfile& profile, double tol,
                   Between&& between, double* fit) {
  double edge[3] = {0.0, 0.0, 0.0};
  profile.Parameters(edge);
  ProfileRange closer;
  closer.most = profile.Distance();
  closer.least = LeastDistance(points);
  if (!(edge[1] > 1.0) || !(closer.least < closer.most)) return false;
  const double edgeValue = WeibullLogLikelihood(points, edge);
  likelihood::AfterPass();
  if (!std::isfinite(edgeValue)) return false;
  const double gain = std::fmax(kProfileGainPerAccuracy * tol, 1e-13 * std::fabs(edgeValue));
  const ProfileMaximum best = MaximiseProfile(
      closer, closer.most, gain,
      [&](double d) {
        // A shape not above 1 so close to the smallest value: the profile
        // rises without end towards it from there, and the search stops.
        double p[3] = {0.0, 0.0, 0.0};
        if (profile.At(d)) profile.Parameters(p);
        return p[1] > 1.0 ? profile.Slope() : std::nan("");
      },
      between, kEdgeStep);
  if (best.end != ProfileEnd::Interior || !profile.At(best.distance)) return false;
  profile.Parameters(fit);
  const double value = WeibullLogLikelihood(points, fit);
  likelihood::AfterPass();
  return fit[1] > 1.0 && std::isfinite(value) && value >= edgeValue;
}

}  // namespace

double DistWeibull::WeibullLikelihood(tallyDoc* doc, const double* p) {
  const double a = p[0], b = p[1], minimum = p[2];
  if (!(a > 0 && b > 0) || doc == nullptr) return -DBL_MAX;
  const double lnB = mx::log(b);
  double sumLog = 0.0, sumPower = 0.0;
  int m = 0;
  const int n = doc->Size();
  for (int i = 0; i < n; ++i) {
    const double x = doc->InputValues()[i];
    if (x > minimum) {
      const double l = mx::log(x - minimum);
      sumLog += l;
      sumPower += mx::exp(a * (l - lnB));
      ++m;
    }
  }
  return (a - 1.0) * sumLog - sumPower - a * m * lnB + m * mx::log(a);
}

void DistWeibull::Mle(tallyDoc* doc) {
  RunLikelihoodFit(doc, [&](tallyDoc* doc) { MleWork(doc); }, kMleNoConvergence);
}

void DistWeibull::MleWork(tallyDoc* doc) {
  // The plan's start, the parameters as they stand: no attempt climbs from
  // it (each search has a start of its own).
  const double before[3] = {P1(), P2(), P3()};
  // The plan's run: the fit, its data, the profile, and what the attempts
  // leave for those after them.
  struct Run : ProfileSearchRun {
    DistWeibull& family;
    tallyDoc* doc;
    PowerLawProfile& profile;
    // Whether the steps' last profile, at the search's least distance, rose
    // towards the smallest value there.
    bool risesAtLeast = false;

    static double LogLikelihood(Run& r, const double* p) {
      return WeibullLogLikelihood(r.points, p);
    }
  };
  const double tol = ClampAccuracy(doc->FitAccuracy(), kMleTolerance);
  const OffsetPoints points = ReadOffsetPoints(doc);
  PowerLawProfile profile(points, 1.0, 1.0);
  Run run{{points, tol}, *this, doc, profile};
  using fitplan::Outcome;
  static constexpr fitplan::Attempt<Run> kPlan[] = {
      // Newton steps on location and shape, confirmed by the profile search:
      // an interior maximum with a shape above 1 (or one the search closer
      // to the smallest value finds) ends the plan.
      {"Newton steps on location and shape", nullptr,
       [](Run& r, const double*, double* v) {
         return r.family.ProfileMle(r.doc, r.points, r.profile, r.tol, &r.risesAtLeast, v)
                    ? Outcome::kMaximum
                    : Outcome::kNone;
       }},
      // The alternation of shape and location; the profile's shape search
      // then starts from the shape of the point it leaves.
      {"alternation of shape and location", nullptr,
       [](Run& r, const double*, double* v) {
         const int failure = FailureOf([&r] { r.family.MleAlternation(r.doc, r.tol); });
         const double p[3] = {r.family.P1(), r.family.P2(), r.family.P3()};
         r.profile.Restart(p[1]);
         return r.Ended(failure, p, v);
       }},
      // The exponential placed at the smallest value, where the profile
      // search would start a tenth of the range below it and end on it
      // without a maximum: it stands.
      {"exponential at the smallest value",
       [](const Run& r, const double* from) {
         return r.failure == 0 && from[0] == r.points.smallest && from[1] == 1.0;
       },
       [](Run& r, const double* from, double*) {
         const bool stands =
             MarchesToTheSmallest(r.points, from, from[1], r.profile, r.risesAtLeast) &&
             std::isfinite(WeibullLogLikelihood(r.points, from));
         return stands ? Outcome::kMaximum : Outcome::kNone;
       },
       fitplan::From::kAnswer},
      // The profile search over the location from the alternation's answer
      // (or from where it failed): an interior maximum more likely than the
      // answer, or any after a failure, is a point.
      {"profile search over the location", nullptr,
       [](Run& r, const double*, double* v) {
         return r.Search(
             v, r.profile, [&r](const double* p) { return WeibullLogLikelihood(r.points, p); },
             [&r](double) { r.family.CheckCancel(); }, [](const double*) {});
       },
       fitplan::From::kAnswer},
  };
  const fitplan::Answer answer = fitplan::RunPlan(kPlan, run, before, 3, &Run::LogLikelihood);
  if (answer.outcome == Outcome::kNone) {
    throw CalcException(run.failure != 0 ? run.failure : kMleNoConvergence);
  }
  if (answer.by == kPlan[1].name && run.zeroDensity) {
    // An answer at the data minimum with a shape above 1 gives the points
    // there density 0: the exponential placed at the minimum instead.
    return Store(points.smallest, 1.0, points.meanOffset);
  }
  Store(answer.v[0], answer.v[1], answer.v[2]);
}

// Newton steps on location and shape together from the moment estimate
// (Dubey's location where that lies at or above the data), confirmed by the
// profile search over the location: answers true with the fit in `answer`
// where they find an interior maximum with a shape above 1 (closer to the
// smallest value than the search's least distance too: MaximumCloser);
// false otherwise, for the alternation to take over, with *risesAtLeast
// telling whether the search's last profile, taken at its least distance,
// rose towards the smallest value there.
bool DistWeibull::ProfileMle(tallyDoc* doc, const OffsetPoints& points,
                             PowerLawProfile& profile, double tol, bool* risesAtLeast,
                             double* answer) {
  const double a = WeiAlpha(doc->InputSkewness(), -1.0);
  double start = doc->DubeyMin();
  double shape = 2.0;
  if (a > 0) {
    const double g1 = G(1.0 / a);
    const double b = mx::sqrt(doc->InputVariance() * a / (2.0 * G(2.0 / a) - g1 * g1 / a));
    const double g = doc->InputMean() - g1 * b / a;
    if (g < points.smallest) start = g;
    shape = a;
  }
  profile.Restart(shape);
  RegisterProgress();
  double fit[3] = {0.0, 0.0, 0.0};
  likelihood::Climb<3> climb(*this, likelihood::Limits());
  const PowerLawEnd end = FitPowerLaw(
      climb, points, 1.0, tol, start, shape, profile,
      [&](const double* p) { return WeibullLogLikelihood(points, p); }, fit);
  if (end != PowerLawEnd::Maximum || !(fit[1] > 1.0)) {
    const double least = mx::exp(mx::log(SearchRange(points).least));
    *risesAtLeast = points.range > 0 && profile.Distance() == least && profile.Slope() < 0.0;
    if (!*risesAtLeast ||
        !MaximumCloser(points, profile, tol, [&](double) { CheckCancel(); }, fit)) {
      return false;
    }
  }
  for (int k = 0; k < 3; ++k) answer[k] = fit[k];
  return true;
}

// The alternation of Newton iterations for the shape with moves or Newton
// iterations for the location, in named steps over its working state. Each
// step answers true when it has stored the fit (the estimate is done).
struct DistWeibull::Alternation {
  Alternation(DistWeibull& self, tallyDoc* doc, double tol)
      : self(self),
        doc(doc),
        tol(tol),
        minX(doc->InputMinimum()),
        maxX(doc->InputMaximum()),
        range(0.1 * std::fabs(maxX - minX)),
        data(doc->InputValues()),
        n(doc->Size()) {}

  // The exponential fallbacks: E1 with too few points above the location,
  // E2 when the location runs into the data minimum. The exponential placed
  // at the minimum has its likelihood optimum at the mean distance from it.
  bool ExponentialFew() {
    self.Store(minX, 1.0, sums.s1);
    return true;
  }
  bool ExponentialAtMinimum() {
    self.Store(minX, 1.0, doc->InputMean() - minX);
    return true;
  }
  void Show() {
    double progress[3] = {g, a, b};
    self.Report(progress);
  }
  // The shape and scale at the location g (sums fitted there) by Newton's
  // method with the overflow guard; false with the guard's stop, throwing
  // on failure.
  bool ShapeAt(double* shape, double* scale) {
    const NewtonEnd end = ShapeNewton(maxX, g, sums, tol, true, false, shape, scale);
    if (end == NewtonEnd::Guard) return false;
    if (end != NewtonEnd::Converged) throw CalcException(kMleShape);
    if (!(*shape > 0)) throw CalcException(kMleNoConvergence);
    return true;
  }

  // The shape and scale at Dubey's location; at the data minimum the fit is
  // compared with the exponential shape there (a tie goes to the
  // exponential).
  bool Start() {
    g = doc->DubeyMin();
    atMin = g == minX;
    LogSumsAt(data, maxX, g, &sums);
    fitted.valid = false;
    if (sums.n <= 1) return ExponentialFew();
    if (ShapeNewton(maxX, g, sums, tol, false, false, &a, &b) != NewtonEnd::Converged) {
      throw CalcException(kMleMinimum);
    }
    if (!(a > 0)) throw CalcException(kMleNoConvergence);
    self.RegisterProgress();
    Show();
    if (!atMin) return false;
    double s1 = 0.0;
    for (const double x : data) s1 += x - g;
    likelihood::AfterPass();
    if (LikelihoodAt(sums, a, b) <= LikelihoodAt(sums, 1.0, s1 / n)) {
      self.Store(g, 1.0, s1 / n);
    } else {
      self.Store(g, a, b);
    }
    return true;
  }

  // Phase 1: while the likelihood grows downwards, move the location away
  // from the data by growing steps, fitting shape and scale at each.
  bool MoveAway() {
    double gPrev = g, aPrev = a, bPrev = b;
    double d = LocationDerivative(data, sums, a, b);
    double dPrev = d;
    for (int j = 0; j < kMaxIterations;) {
      ++j;
      if (std::fabs(dPrev) < std::fabs(d)) {
        g = gPrev;
        a = aPrev;
        b = bPrev;
        return false;
      }
      if (d > 0) return false;
      dPrev = d;
      gPrev = g;
      g = g - kGrowth * (minX - g);
      LogSumsAt(data, maxX, g, &sums);
      fitted.valid = false;
      if (sums.n <= 1) return ExponentialFew();
      double shape = 0.0, scale = 0.0;
      if (!ShapeAt(&shape, &scale)) {
        g = gPrev;
        return false;
      }
      aPrev = a;
      a = shape;
      bPrev = b;
      b = scale;
      Show();
      d = LocationDerivative(data, sums, a, b);
    }
    throw CalcException(kMleEstimator);
  }

  // Newton's method for the location at fixed shape and scale, from g;
  // true with E2 stored where it runs into the data minimum.
  bool LocationNewton() {
    double gn = g, go = 2.0 * g;
    int m = 0;
    // At least one step is taken: the start difference is only a device
    // to enter the loop.
    do {
      ++m;
      go = gn;
      double si = 0.0, sp = 0.0, si2 = 0.0, sp2 = 0.0;
      const double lnB = mx::log(b);
      const auto add = [&](double t, double lnT) {
        const double l = lnT - lnB;
        si += 1.0 / t;
        si2 += 1.0 / (t * t);
        sp += mx::exp((a - 1.0) * l);
        sp2 += mx::exp((a - 2.0) * l);
      };
      if (SameBits(go, sums.g)) {
        // The first step starts where the shape was fitted: the
        // logarithms of the distances are at hand.
        ForPointsAbove(data, sums, add);
      } else {
        for (const double x : data) {
          if (x > go) {
            const double t = x - go;
            add(t, mx::log(t));
          }
        }
      }
      likelihood::AfterPass();
      gn = go + (a * sp / b - (a - 1.0) * si) /
                    ((a - 1.0) * si2 + a * (a - 1.0) * sp2 / (b * b));
      if (gn >= minX) return ExponentialAtMinimum();
    } while (std::fabs(go - gn) > tol * range && m < kMaxIterations);
    if (m >= kMaxIterations && std::fabs(go - gn) > tol * range) {
      throw CalcException(kMleMinimum);
    }
    g = gn;
    return false;
  }

  // One cycle of phase 2: the location (Newton, or the data minimum while
  // the shape is not above 1), then shape and scale there; true when the
  // fit is stored (converged, or a fallback).
  bool Cycle() {
    Show();
    const double gOld = g;
    if (a <= 1.0 && !atMin) {
      // A shape not above 1 puts the likelihood's maximum at the data
      // minimum; after repeated returns there the exponential is taken.
      // A return from the same location, shape and scale as the last one
      // starts the same round again (each step a function of those), so
      // the returns go on alike until the exponential is taken.
      if (++failures >= 7 || (returned && SameBits(g, lastReturn.g) &&
                              SameBits(a, lastReturn.a) && SameBits(b, lastReturn.b))) {
        return ExponentialAtMinimum();
      }
      returned = true;
      lastReturn = {g, a, b};
      g = minX;
      atMin = true;
    } else if (a > 1.0 && atMin) {
      // Leaving the data minimum with the shape and scale of the last
      // leave starts the same round again (the location, shape and scale
      // decide every later step): it would return to the minimum alike
      // until the exponential is taken.
      if (left.valid && SameBits(a, left.a) && SameBits(b, left.b)) return ExponentialAtMinimum();
      left = {true, a, b};
      atMin = false;
      g = doc->DubeyMin();
    }
    if (!atMin && LocationNewton()) return true;
    const double aPrev = a, bPrev = b;
    if (atMin && atMinimum.valid && SameBits(g, minX)) {
      // Shape and scale at the data minimum, fitted there on an earlier
      // return: they come out the same again.
      a = atMinimum.a;
      b = atMinimum.b;
    } else if (!fitted.valid || !SameBits(g, sums.g)) {
      LogSumsAt(data, maxX, g, &sums);
      fitted.valid = false;
      if (sums.n <= 1) return ExponentialFew();
      double shape = 0.0, scale = 0.0;
      if (!ShapeAt(&shape, &scale)) {
        self.Store(gOld, a, b);
        return true;
      }
      a = shape;
      b = scale;
      fitted = {true, a, b};
      if (SameBits(g, minX)) atMinimum = {true, a, b};
    } else {
      // The location is where the last cycle fitted shape and scale (the
      // data minimum, held while the shape is not above 1): they come out
      // the same again.
      a = fitted.shape;
      b = fitted.scale;
    }
    change = std::fabs((aPrev - a) / aPrev);
    if (change < tol && std::fabs((bPrev - b) / bPrev) < tol) {
      self.Store(g, a, b);
      return true;
    }
    return false;
  }

  DistWeibull& self;
  tallyDoc* const doc;
  const double tol;
  const double minX, maxX, range;
  const std::vector<double>& data;  // the document's values
  const int n;
  double g = 0.0, a = 0.0, b = 0.0;
  bool atMin = false;
  // The last cycle's relative change of the shape.
  double change = 0.0;
  int failures = 0;
  // Where the last return to the data minimum started from.
  bool returned = false;
  struct {
    double g = 0.0, a = 0.0, b = 0.0;
  } lastReturn;
  // The shape and scale with which the last cycle left the data minimum,
  // and those fitted at the minimum.
  struct Fitted {
    bool valid = false;
    double a = 0.0, b = 0.0;
  };
  Fitted left, atMinimum;
  LogSums sums;
  // The shape and scale a cycle fitted on the sums (valid while the sums
  // are those of the location they were fitted at).
  struct {
    bool valid = false;
    double shape = 0.0, scale = 0.0;
  } fitted;
};

// The alternation's crawl: cycles whose changes of the shape shrink so
// slowly that, at their rate over the last kWindow cycles, the change would
// not fall below the tolerance within the cycles the alternation has left.
// It would then end without converging, after all of them (each a few
// passes over every value: minutes on 10^5 values); it ends so at once.
// The rate is taken only over cycles that all leave the location off the
// data minimum, or all on it, and change the shape. A rate no better than
// that of the window before it (the shrinking slows down) leaves at least
// the predicted count to go, and the prediction against the cycles left
// decides; a rate still improving needs a prediction kMargin times the
// cycles left, so that a rate that is settling does not end an alternation
// that would converge; changes that do not shrink end it after kGrowing
// such cycles.
class CrawlWatch {
 public:
  bool Hopeless(double change, bool atMin, int left, double tol) {
    if (!(change > 0.0) || !std::isfinite(change) || atMin != atMin_) {
      count_ = 0;
      atMin_ = atMin;
      return false;
    }
    changes_[static_cast<std::size_t>(count_ % kKept)] = change;
    ++count_;
    if (count_ < kWindow || !(change >= tol)) return false;
    const double rate = Rate(count_ - 1);
    if (!(rate < 1.0)) return count_ >= kGrowing;
    const double cycles = mx::log(tol / change) / mx::log(rate);
    const bool slowing = count_ >= kKept && !(rate < Rate(count_ - 1 - kWindow));
    return cycles > (slowing ? 1.0 : kMargin) * left;
  }

 private:
  static constexpr int kWindow = 32;
  static constexpr int kKept = 2 * kWindow;
  static constexpr double kMargin = 4.0;
  static constexpr int kGrowing = 8 * kWindow;
  // The change's rate per cycle over the window ending at cycle `last`.
  double Rate(int last) const {
    const double newest = changes_[static_cast<std::size_t>(last % kKept)];
    const double oldest = changes_[static_cast<std::size_t>((last - kWindow + 1) % kKept)];
    return mx::pow(newest / oldest, 1.0 / (kWindow - 1));
  }
  std::array<double, kKept> changes_{};
  int count_ = 0;
  bool atMin_ = false;
};

// Newton iterations for the shape alternated with moves or Newton
// iterations for the location; stores the fit.
void DistWeibull::MleAlternation(tallyDoc* doc, double tol) {
  const long first = LikelihoodPassCount();
  Alternation run(*this, doc, tol);
  if (run.Start() || run.MoveAway()) return;
  CrawlWatch crawl;
  for (int j = 0;; ++j) {
    if (j == kMaxIterations) throw CalcException(kMleNoConvergence);
    if (run.Cycle()) return;
    if (crawl.Hopeless(run.change, run.atMin, kMaxIterations - j - 1, tol) ||
        LikelihoodPassCount() - first > kAlternationPasses) {
      throw CalcException(kMleNoConvergence);
    }
  }
}

void DistWeibull::MleBound(tallyDoc* doc, double bound) {
  RunBoundLikelihoodFit(doc, bound, kDistMleBoundAboveMinimumId, [&](tallyDoc* doc, double bound) { MleBoundWork(doc, bound); },
                    kMleNoConvergence);
}

void DistWeibull::MleBoundWork(tallyDoc* doc, double bound) {
  // The shape's Newton iteration; where it fails below the data, the
  // conditional fit of the profile (a safeguarded Newton search of the same
  // root) finds the maximum.
  try {
    MleBoundNewton(doc, bound);
  } catch (const CalcException& e) {
    if (e.Code() == kDistUserCancelId || !(bound < doc->InputMinimum())) throw;
    const OffsetPoints points = ReadOffsetPoints(doc);
    double fit[3] = {P1(), P2(), P3()};
    PowerLawProfile profile(points, 1.0, fit[1]);
    if (!PolishAtBound(points, bound, true, fit, profile)) throw;
    Store(fit[0], fit[1], fit[2]);
  }
}

// The shape by Newton iterations above the bound, the scale at its
// optimum; stores the fit.
void DistWeibull::MleBoundNewton(tallyDoc* doc, double bound) {
  const double tol = Tolerance(doc);
  const double minX = doc->InputMinimum();
  const double maxX = doc->InputMaximum();
  const double g = bound;
  const bool atMin = bound == minX;
  LogSums sums;
  LogSumsAt(
      doc->Size(), [&](int i) { return doc->InputValues()[i]; }, maxX, g, &sums);
  if (sums.n <= 1) return Store(minX, 1.0, sums.s1);
  double a = 0.0;
  const NewtonEnd end = ShapeNewton(maxX, g, sums, tol, false, true, &a);
  if (end != NewtonEnd::Converged && !SafeguardedShape(sums, StartShape(sums), &a)) {
    // Newton's steps left the positive shapes or did not settle, and the
    // safeguarded search of the same root finds none either.
    throw CalcException(end == NewtonEnd::NotPositive ? kMleNoConvergence : kMleMinimum);
  }
  const double b = ScaleAt(sums, a);
  RegisterProgress();
  double progress[3] = {g, a, b};
  Report(progress);
  if (atMin) {
    if (LikelihoodAt(sums, a, b) <= LikelihoodAt(sums, 1.0, sums.s1 / sums.n)) {
      return Store(g, 1.0, sums.s1 / sums.n);
    }
  }
  Store(g, a, b);
}
