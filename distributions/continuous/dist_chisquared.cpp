// The chi-squared distribution: location minimum, nu degrees of freedom.
#include "distributions/continuous/dist_chisquared.h"

#include <cfloat>
#include <cmath>
#include <memory>

#include "distributions/catalogue.h"
#include "distributions/continuous/dist_gamma.h"
#include "distributions/continuous/fit_plan.h"
#include "distributions/continuous/gamma_polish.h"
#include "distributions/internal.h"
#include "numerics/brcmath.h"
#include "shared/calcexcept.h"
#include "shared/checkedmath.h"
#include "statistics/tallydoc.h"

namespace {

// Message ids of the chi-squared estimators.
constexpr int kMleSkewnessId = 247;
constexpr int kMleNuRootId = 248;
constexpr int kMleMinimumRootId = 249;
constexpr int kMleIterationsId = 250;

constexpr double kLn2 = 0.6931471805599453;

// The gaps below the smallest value of the coarse look over the location
// profile: the spread (mean - smallest) times 10^k, k from kFirstDecade to
// kLastDecade.
constexpr int kFirstDecade = -6;
constexpr int kLastDecade = 3;

// Whether the climbs of `profile` that ended at a and at b (to the coarser
// tolerance) found one maximum: b stands no higher than a, and the profile
// halfway between them, in the logarithm of the distance below the smallest
// value x1, not below b.
bool SameMaximum(const LocationProfile& profile, double x1, const ProfilePoint& a,
                 const ProfilePoint& b) {
  const double slack = std::fmax(10.0 * kShapeChoiceTolerance, 1e-12 * std::fabs(a.value));
  if (!(b.value <= a.value + slack)) return false;
  if (a.location == b.location) return true;
  const double t = (mx::log(x1 - a.location) + mx::log(x1 - b.location)) / 2.0;
  const ProfilePoint between = profile(x1 - mx::exp(t));
  return between.ok && between.value >= b.value - slack;
}

// The highest maximum of the location profile that a climb reaches: where
// the profile has several (a sample of two humps), the climb from the fit's
// start may end on a lower one. The profile is looked at over a coarse grid
// of locations (on a thinned sample where the points are many); where a
// location there stands higher than `found` (a maximum climbed to) on
// another hump, the climb on every point from that hump, kept where it ends
// higher at an interior maximum.
ProfilePoint HighestProfileMaximum(GammaFitData& fit, double mean, double x1,
                                   const ProfilePoint& found) {
  const std::unique_ptr<GammaFitData> thinned = fit.Thinned();
  GammaFitData& scan = thinned ? *thinned : fit;
  const double spread = fit.Mean() - x1;
  const ProfilePoint here = ChisquaredProfile(scan, scan.Mean(), found.location);
  if (!here.ok || !(spread > 0.0)) return found;
  ProfilePoint top = here;
  double gap = spread * mx::pow(10.0, kFirstDecade);
  for (int k = kFirstDecade; k <= kLastDecade; ++k, gap *= 10.0) {
    const ProfilePoint q = ChisquaredProfile(scan, scan.Mean(), x1 - gap);
    if (q.ok && q.value > top.value) top = q;
  }
  if (top.location == here.location) return found;
  double from = top.location;
  if (thinned) {
    // On a sample a location may stand higher than the maximum only because
    // the sample's own maximum lies elsewhere on the same hump: both are
    // climbed on the sample, and where they end at one maximum the maximum
    // found stands. Else the climb on every point starts from where the
    // climb from that location ended.
    const LocationProfile onSample = [&](double m) {
      return ChisquaredProfile(scan, scan.Mean(), m);
    };
    bool inside = false;
    const ProfilePoint a = ClimbLocationProfile(onSample, x1, spread, found.location,
                                                kShapeChoiceTolerance, &inside);
    const ProfilePoint b = ClimbLocationProfile(onSample, x1, spread, top.location,
                                                kShapeChoiceTolerance, &inside);
    if (a.ok && b.ok && SameMaximum(onSample, x1, a, b)) return found;
    if (inside && b.ok) from = b.location;
  }
  bool interior = false;
  const ProfilePoint p = ClimbLocationProfile(
      [&](double m) { return ChisquaredProfile(fit, mean, m); }, x1, spread, from,
      kProfileTolerance, &interior);
  return interior && p.ok && p.value > found.value ? p : found;
}

// Whether the profile at `p` rises towards the smallest value with nu at
// most 2: nu falls as the location rises, and at a fixed nu of at most 2
// the likelihood rises with the location, so the profile rises from `p`
// all the way to the smallest value.
bool RisesToThePole(const ProfilePoint& p) { return p.ok && p.slope > 0.0 && p.shape <= 2.0; }

}  // namespace

DistChisquared::DistChisquared() {
  Type(kDistContinuous);
  Bound(kBoundLower);
  Index(kDistChisquared);
}

DistChisquared::DistChisquared(const DistChisquared& other)
    : Distribution(other) {}

DistChisquared::~DistChisquared() = default;

DistChisquared& DistChisquared::operator=(const DistChisquared& other) {
  Distribution::operator=(other);
  return *this;
}

int DistChisquared::ParameterNumber() { return 2; }

char* DistChisquared::FullName(char* buf, int size, int digits) {
  return RenderFullName(buf, size, digits);
}

bool DistChisquared::Admissible() const {
  return std::isfinite(P1()) && P2() > 0 && std::isfinite(P2());
}

// ---- equations ----

double DistChisquared::ChisquaredFunc2(tallyDoc* doc, double m, double nu) {
  if (doc == nullptr) return 0.0;
  const int n = doc->Size();
  double s = 0.0;
  int k = 0;
  for (int i = 0; i < n; ++i) {
    const double x = doc->InputValues()[i];
    if (x > m) {
      s += 1.0 / (x - m);
      ++k;
    }
  }
  if (k == 0) k = 1;
  return k / 2.0 - (nu / 2.0 - 1.0) * s;
}

double DistChisquared::ChisquaredFunc3(double nu, double L) {
  return kLn2 + psif(nu / 2.0) - L;
}

// ---- variates ----

int DistChisquared::Variates(double* out, int n, rannum* gen, int stream) {
  const double m = P1();
  const double nu = P2();
  if (!(nu > 0.0)) return 3;
  if (out == nullptr || gen == nullptr) return 3;
  const bool ok = GuardedVariates(out, n, gen, stream, [&] {
    GammaVariateGenerator generator(nu / 2.0);
    for (int i = 0; i < n; ++i) out[i] = m + 2.0 * generator.Next(gen, stream);
  });
  return ok ? 1 : 3;
}

// ---- estimators ----

void DistChisquared::Mom(tallyDoc* doc) {
  RunEstimator(doc, [&] {
    const double nu = doc->InputVariance() / 2.0;
    double m = doc->InputMean() - nu;
    const double x1 = doc->InputMinimum();
    if (m > x1) m = x1;
    P1(m);
    P2(nu);
  });
}

void DistChisquared::MomBound(tallyDoc* doc, double bound) {
  RunBoundEstimator(doc, bound, kDistMomBoundAboveMinimumId, [&] {
    P1(bound);
    P2(doc->InputMean() - bound);
  });
}

// The bracketed root of the nu equation for the log mean L; `failId` when
// no root is found.
double DistChisquared::SolveNu(double L, double tol, int failId) {
  // A log mean of 0 leaves the bracket without a scale.
  if (L == 0.0) throw CalcException(failId);
  double a = 1.0 / (3.2 * std::fabs(L));
  double b = 1.6 / (2.0 * std::fabs(L));
  while (ChisquaredFunc3(a, L) * ChisquaredFunc3(b, L) > 0.0 && a > 1e-6 && b < 1e6) {
    a /= 1.6;
    b *= 1.6;
  }
  double nu = 0.0;
  auto equation = [L](double x) { return ChisquaredFunc3(x, L); };
  if (BrentRoot(equation, a, b, &nu, tol) < 0) throw CalcException(failId);
  return nu;
}

void DistChisquared::Mle(tallyDoc* doc) {
  RunLikelihoodFit(
      doc,
      [&](tallyDoc* doc) {
        if (!(doc->InputSkewness() > 0.0)) throw CalcException(kMleSkewnessId);
        const double mean = doc->InputMean();
        const double x1 = doc->InputMinimum();
        // The start: nu from the variance, the location from the moments
        // kept clear of the smallest value (on it where nu is at most 2).
        double start[2] = {x1, doc->InputVariance() / 2.0};
        if (start[1] > 2.0) {
          const double momentLocation = mean - start[1];
          const double clear =
              x1 - std::fabs(x1) / (3.0 * mx::log(static_cast<double>(doc->Size())));
          start[0] = momentLocation <= clear ? momentLocation : clear;
        }
        GammaFitData fit(doc);
        // Where nu with the location on the smallest point is not above 2,
        // the likelihood has no upper bound there (a density pole).
        const bool pole = !(2.0 * DigammaInverse(fit.MeanLogAbove(x1) - kLn2) > 2.0);
        // The plan's run: the fit, its data, and what the attempts learn for
        // those after them.
        struct Run {
          DistChisquared& family;
          tallyDoc* doc;
          GammaFitData& fit;
          double tol, mean, x1;
          bool pole;
          // Where the profile searches start where the start's location is
          // not below the smallest value.
          double startLocation;
          // Where the alternating iteration starts: the plan's start, or the
          // smallest value where the profile climb stood rising to the pole
          // there (the iteration then ends on it at once).
          double iterationFrom;
          // The alternating iteration's failure (0: none), which stands
          // where the profile search answers nothing.
          int failure = 0;
          // The iteration's answer is a density pole (a location on the
          // smallest value with nu below 2), where the likelihood grows
          // without bound: the profile search does not run.
          bool onPole = false;

          static double LogLikelihood(Run& r, const double* v) {
            return GammaLogLikelihood(r.fit, r.mean, r.x1, v[0], v[1] / 2.0, 2.0);
          }
          // The profile at location t on `points`, shown to the user.
          ProfilePoint Shown(GammaFitData& points, double t) {
            const ProfilePoint q = ChisquaredProfile(points, mean, t);
            if (q.ok) {
              double report[2] = {q.location, q.shape};
              family.ShowStatus(report);
            }
            family.CheckCancel();
            return q;
          }
        };
        Run run{*this, doc, fit, Tolerance(doc), mean, x1, pole,
                start[0] < x1 ? start[0] : x1 - (mean - x1) / 2.0, start[0]};
        using fitplan::Outcome;
        static constexpr fitplan::Attempt<Run> kPlan[] = {
            // The profile over the location, nu solved at each location,
            // climbed from the start: one pass over the points per location.
            // At a pole the climb decides whether the profile reaches a
            // maximum first: where it stands rising towards the smallest
            // point with nu at most 2, nu is at most 2 everywhere between (nu
            // falls as the location rises), and so the profile rises all the
            // way to the pole, where the iteration then ends at once. (The
            // iteration alone walks there in small steps; from a start on
            // the smallest point it ends there at once, and the climb does
            // not run.) An interior maximum is the highest the look over a
            // coarse grid of locations finds.
            {"profile climb over the location",
             [](const Run& r, const double* from) { return !r.pole || from[0] < r.x1; },
             [](Run& r, const double*, double* v) {
               r.family.ShowStatus(v);
               r.family.CheckCancel();
               bool interior = false;
               const ProfilePoint p = ClimbThinnedFirst(
                   r.fit, [&r](GammaFitData& points, double t) { return r.Shown(points, t); },
                   r.x1, r.startLocation, kProfileTolerance, &interior,
                   r.pole ? ClimbEnd(RisesToThePole) : ClimbEnd());
               if (interior && p.ok) {
                 const ProfilePoint highest = HighestProfileMaximum(r.fit, r.mean, r.x1, p);
                 v[0] = highest.location;
                 v[1] = highest.shape;
                 return Outcome::kMaximum;
               }
               if (r.pole && RisesToThePole(p)) r.iterationFrom = r.x1;
               return Outcome::kNone;
             }},
            // The alternating iteration of nu and the location, the location
            // pinned on the smallest value while nu is at most 2. A root
            // search or the iteration count that fails where the likelihood
            // has a maximum is finished by the profile search.
            {"alternating iteration", nullptr,
             [](Run& r, const double*, double* v) {
               v[0] = r.iterationFrom;
               try {
                 r.family.AlternatingIteration(r.doc, r.tol, &v[0], &v[1]);
               } catch (const CalcException& e) {
                 if (e.Code() == kDistUserCancelId) throw;
                 r.failure = e.Code();
                 return Outcome::kNone;
               }
               r.onPole = v[0] == r.x1 && v[1] > 0.0 && v[1] < 2.0;
               return Outcome::kPoint;
             }},
            // The profile over the location, nu solved at each location,
            // takes the answer to the maximum at any accuracy setting: from
            // the iteration's location (from the start where the iteration
            // failed or ended on the smallest value), not where the
            // iteration's answer is a density pole (a location on the
            // smallest value with nu below 2).
            {"profile search over the location",
             [](const Run& r, const double*) { return !r.onPole; },
             [](Run& r, const double* from, double* v) {
               const double at = r.failure == 0 && from[0] < r.x1 ? from[0] : r.startLocation;
               bool interior = false;
               ProfilePoint p = MaximiseLocationProfile(
                   [&r](double t) { return ChisquaredProfile(r.fit, r.mean, t); }, r.x1,
                   r.mean - r.x1, at, kProfileTolerance, &interior);
               if (!interior || !p.ok) return Outcome::kNone;
               p = HighestProfileMaximum(r.fit, r.mean, r.x1, p);
               v[0] = p.location;
               v[1] = p.shape;
               return Outcome::kPoint;
             },
             fitplan::From::kAnswer},
        };
        const fitplan::Answer answer = fitplan::RunPlan(kPlan, run, start, 2, &Run::LogLikelihood);
        if (answer.outcome == Outcome::kNone) {
          throw CalcException(run.failure != 0 ? run.failure : kMleIterationsId);
        }
        // A location on the smallest value with nu above 2 gives the values
        // there density 0: no fit (the iteration's answer where a pile of
        // values at the minimum holds nu of the values above it over 2).
        if (!(answer.v[0] < x1) && answer.v[1] > 2.0) throw CalcException(kMleIterationsId);
        P1(answer.v[0]);
        P2(answer.v[1]);
      },
      kMleNuRootId);
}

void DistChisquared::AlternatingIteration(tallyDoc* doc, double tol, double* location,
                                          double* dof) {
  const double mean = doc->InputMean();
  const double x1 = doc->InputMinimum();
  const double s = doc->InputStandardDeviation();
  double m = *location;
  double nu = *dof;
  int count = 0;
  for (int j = 0; j < 500; ++j) {
    const double nuPrev = nu;
    const double L = MeanLogAbove(doc, m);
    double report[2] = {m, nu};
    ShowStatus(report);
    CheckCancel();
    nu = SolveNu(L, tol, kMleNuRootId);
    if (count > 7) break;
    if (nu <= 2.0 && m == x1) break;
    if (nu <= 2.0) {
      m = x1;
    } else {
      const double b = x1;
      double a = x1 - std::fabs(mean);
      // A mean of 0 would give the bracket no width.
      if (!(a < b)) a = b - s;
      const double fb = ChisquaredFunc2(doc, b, nu);
      while (ChisquaredFunc2(doc, a, nu) * fb > 0.0 && a > -1e20) a = a - (b - a) / 1.6;
      if (ChisquaredFunc2(doc, a, nu) * fb > 0.0) {
        m = x1;
      } else {
        double root = m;
        auto equation = [doc, nu](double x) { return ChisquaredFunc2(doc, x, nu); };
        if (BrentRoot(equation, a, b, &root, tol) < 0) {
          throw CalcException(kMleMinimumRootId);
        }
        m = root;
      }
    }
    if (m == x1) ++count;
    if (std::fabs(nuPrev - nu) < tol * nu) break;
    if (j == 499) throw CalcException(kMleIterationsId);
  }
  *location = m;
  *dof = nu;
}

void DistChisquared::MleBound(tallyDoc* doc, double bound) {
  // A bound above the smallest value would leave data outside the fitted
  // support; points on the bound are left out of the log mean.
  RunBoundLikelihoodFit(
      doc, bound, kDistMleBoundAboveMinimumId,
      [&](tallyDoc* doc, double bound) {
        const double tol = Tolerance(doc);
        if (!(doc->InputSkewness() > 0.0)) throw CalcException(kMleSkewnessId);
        const double L = MeanLogAbove(doc, bound);
            double report[2] = {bound, doc->InputMean() - bound};
        ShowStatus(report);
        CheckCancel();
        // The root to full precision, kept when strictly more likely (per
        // point, (nu / 2 - 1) L - (nu / 2) ln 2 - ln Gamma(nu / 2)); it is
        // the answer where the bracket of the root search cannot reach the
        // root (nu in the millions: a bound far below values of a small
        // spread).
        const double refined = 2.0 * DigammaInverse(L - kLn2);
        const bool usable = refined > 0.0 && std::isfinite(refined);
        double nu = 0.0;
        try {
          nu = SolveNu(L, tol, kMleMinimumRootId);
        } catch (const CalcException& e) {
          // (A log mean of 0 gives the equation no bracket: refused.)
          if (e.Code() == kDistUserCancelId || !usable || L == 0.0) throw;
          nu = refined;
        }
        auto value = [&](double v) {
          return (v / 2.0 - 1.0) * L - v / 2.0 * kLn2 - gammaln(v / 2.0);
        };
        if (usable && value(refined) > value(nu)) nu = refined;
        P1(bound);
        P2(nu);
      },
      kMleMinimumRootId);
}

// ---- probability functions ----

namespace {

// The gamma shape nu / 2 of the probability functions; below the smallest
// double it is that double (the mass at the minimum), not 0, which would
// refuse an admissible nu.
double HalfShape(double nu) {
  const double half = nu / 2.0;
  return half > 0.0 ? half : DBL_TRUE_MIN;
}

}  // namespace

double DistChisquared::ProbToPoint(double p, int kind) {
  const double m = P1();
  const double nu = P2();
  if (!(nu > 0.0)) return 0.0;
  return ContinuousProbToPoint(p, kind, 0.0, m, kOpenEnd, [&](double lowerTail, double q) {
    const double x = GammaQuantile(HalfShape(nu), lowerTail, q);
    if (x >= DBL_MAX) return DBL_MAX;
    const double point = m + 2.0 * x;
    return std::isfinite(point) ? point : DBL_MAX;
  });
}

double DistChisquared::PointToProb(double x, int kind) { return PointToProbByBatch(x, kind); }

void DistChisquared::PointsToProbs(const double* x, int n, double* out, int kind) {
  const double m = P1();
  const double nu = P2();
  ContinuousPointsToProbs(x, n, out, kind, 0.0, m, kOpenEnd, [&](double t, int which) {
    return GammaFunctionValue(t - m, which, HalfShape(nu), 2.0);
  });
}

int DistChisquared::PointGenerator(int n, double* x, double* y, double lo, double hi, int kind) {
  const double m = P1();
  const double nu = P2();
  return ContinuousPointGenerator(n, x, y, lo, hi, kind, m, kOpenEnd, [&](double t, int which) {
    return GammaFunctionValue(t - m, which, HalfShape(nu), 2.0);
  });
}

void DistChisquared::DisplayLimits(double* lo, double* hi) {
  PutLimits(lo, hi, P1(), P1() + 5.0 * P2());
}

// ---- viewer ----

int DistChisquared::CalculateMoments(double* mean, double* sd, double* skewness,
                                     double* kurtosis) {
  return ViewerMoments(mean, sd, skewness, kurtosis, [&] {
    const double nu = P2();
    *mean = MomentOrMissing(P1() + nu);
    *sd = MomentOrMissing(1.4142135623730951 * mx::sqrt(nu));
    *skewness = MomentOrMissing(mx::sqrt(8.0 / nu));
    *kurtosis = MomentOrMissing((12.0 / nu + 3.0) - 3.0);
  });
}

int DistChisquared::CalculateParameters(double mean, double sd, double, double, int which,
                                        bool fixBound) {
  return ViewerParameters([&] {
    if (fixBound) {
      if (!(mean > P1())) return false;
      P2(mean - P1());
      return true;
    }
    if (which == 1) {
      P1(mean - P2());
    } else if (which == 2) {
      P2(sd * sd / 2.0);
      P1(mean - P2());
    } else {
      return true;
    }
    // Moments that admit no chi-squared distribution are refused.
    return Admissible();
  });
}

int DistChisquared::UpdateMoments(double* mean, double* sd, double* skewness, double* kurtosis,
                                  int, bool fixBound) {
  return ViewerMoments(mean, sd, skewness, kurtosis, [&] {
    const double nu = P2();
    if (fixBound) *sd = MomentOrMissing(1.4142135623730951 * mx::sqrt(nu));
    *skewness = MomentOrMissing(mx::sqrt(8.0 / nu));
    *kurtosis = MomentOrMissing(12.0 / nu);
  });
}
