// The gamma distribution: location minimum, shape alpha, scale beta.
#include "distributions/continuous/dist_gamma.h"

#include <cmath>

#include "distributions/catalogue.h"
#include "distributions/continuous/fit_plan.h"
#include "distributions/continuous/gamma_polish.h"
#include "distributions/internal.h"
#include "numerics/brcmath.h"
#include "shared/calcexcept.h"
#include "shared/checkedmath.h"
#include "statistics/tallydoc.h"

namespace {

// Message ids of the gamma estimators: Mom's skewness; Mle's skewness,
// shape root, location root and iterations.
constexpr GammaFitIds kIds{205, 237, 238, 239, 240};

}  // namespace

// ---------------------------------------------------------------------------
// The class

DistGamma::DistGamma() : GammaShaped(kDistGamma) {}

DistGamma::DistGamma(const DistGamma& other) = default;

DistGamma::~DistGamma() = default;

DistGamma& DistGamma::operator=(const DistGamma& other) {
  GammaShaped::operator=(other);
  return *this;
}

bool DistGamma::Admissible() const {
  return std::isfinite(P1()) && P2() > 0 && P3() > 0 && std::isfinite(P2()) &&
         std::isfinite(P3());
}

// ---- equations and likelihood ----

double DistGamma::GammaLikelihood(GammaFitData& fit, double mean, const double* p) {
  return GammaNegativeLogLikelihood(fit, mean, p);
}

double DistGamma::GammaFunc1(const double* v) { return GammaShapeEquation(v); }

double DistGamma::GammaFunc2(GammaFitData& fit, const double* v) {
  return GammaLocationEquation(fit, v);
}

double DistGamma::GammaFunc3(double x, double c) { return GammaFixedShapeEquation(x, c); }

// ---- variates ----

int DistGamma::Variates(double* out, int n, rannum* gen, int stream) {
  const double alpha = P2();
  if (!(alpha > 0.0)) return 3;
  return ShapedVariates(out, n, gen, stream, alpha);
}

// ---- estimators ----

void DistGamma::Mom(tallyDoc* doc) {
  RunEstimator(
      doc,
      [&] {
        const double g1 = PositiveSkewness(doc, kIds.momSkewness);
        FitMoments(doc, 4.0 / (g1 * g1));
      },
      kIds.momSkewness);
}

void DistGamma::MomBound(tallyDoc* doc, double bound) {
  RunBoundEstimator(doc, bound, kDistMomBoundAboveMinimumId, [&] {
    const double d = doc->InputMean() - bound;
    FitOnBound(bound, d, d * d / doc->InputVariance());
  });
}

void DistGamma::Mle(tallyDoc* doc) {
  RunLikelihoodFit(
      doc,
      [&](tallyDoc* doc) {
        PositiveSkewness(doc, kIds.mleSkewness);
        double start[4] = {0, 0, 0, 0};
        GammaFitData fit(doc);
        GammaIterationStart(doc, start);
        // The plan's run: the fit, its data, and the iteration's failure.
        struct Run {
          DistGamma& family;
          tallyDoc* doc;
          GammaFitData& fit;
          double acc, mean, x1, sd, startLocation;
          // The alternating iteration's failure (0: none), which stands
          // where nothing after it moved its answer.
          int failure = 0;

          static double LogLikelihood(Run& r, const double* p) {
            return GammaLogLikelihood(r.fit, r.mean, r.x1, p[0], p[1], p[2]);
          }
          // A polish's estimate into v: a point where it moved from `from`.
          static fitplan::Outcome Polished(const GammaEstimate& e, const double* from, double* v) {
            PutLaw(e, v);
            const bool moved = !(e.location == from[0] && e.shape == from[1] && e.scale == from[2]);
            return moved ? fitplan::Outcome::kPoint : fitplan::Outcome::kNone;
          }
        };
        Run run{*this, doc, fit, Tolerance(doc), doc->InputMean(), doc->InputMinimum(),
                doc->InputStandardDeviation(), start[0]};
        using fitplan::Outcome;
        static constexpr fitplan::Attempt<Run> kPlan[] = {
            // The profile likelihood over the location, climbed from the
            // start: one pass over the points for each location. Where the
            // shape with the location on the smallest point is not above 1
            // the iteration decides (it may end there, where the likelihood
            // is unbounded).
            {"profile climb over the location",
             [](const Run& r, const double*) { return GammaShapeAtSmallestAboveOne(r.fit, r.mean, r.x1); },
             [](Run& r, const double* from, double* v) {
               r.family.ReportEstimate(from[0], from[1], from[2]);
               bool interior = false;
               const ProfilePoint best = ClimbThinnedFirst(
                   r.fit,
                   [&r](GammaFitData& points, double m) {
                     const ProfilePoint p = GammaProfile(points, r.mean, m);
                     r.family.ReportProfilePoint(p);
                     return p;
                   },
                   r.x1, r.startLocation, kProfileTolerance, &interior);
               if (!interior || !best.ok) return Outcome::kNone;
               PutLaw(best, v);
               return Outcome::kMaximum;
             }},
            // Where the profile has no interior maximum on that search (it
            // rises towards the smallest point or away from it): the
            // alternating iteration, with its pinning and exponential fall
            // back; where it fails, its start is its answer.
            {"alternating iteration", nullptr,
             [](Run& r, const double* from, double* v) {
               GammaEstimate iterated{from[0], from[1], from[2]};
               r.failure = r.family.IterateEquations(r.doc, r.fit, r.acc, v, {&GammaFunc1, &GammaFunc2}, kIds,
                                                     &iterated);
               PutLaw(iterated, v);
               return Outcome::kPoint;
             }},
            // The iteration stops on relative changes of the shape and scale,
            // which leave the likelihood further from its maximum the more
            // points there are: the profile over the location finishes it.
            {"profile polish", nullptr,
             [](Run& r, const double* from, double* v) {
               return Run::Polished(PolishGammaEstimate(r.fit, r.mean, r.x1, {from[0], from[1], from[2]},
                                                        r.startLocation),
                                    from, v);
             },
             fitplan::From::kAnswer},
            // Near the normal law the profile's slope is lost in its rounding
            // where it runs far out: the look along that ridge.
            {"along the normal ridge", nullptr,
             [](Run& r, const double* from, double* v) {
               return Run::Polished(ClimbAlongTheNormalRidge(r.fit, r.x1, r.sd, {from[0], from[1], from[2]}),
                                    from, v);
             },
             fitplan::From::kAnswer},
        };
        const fitplan::Answer answer = fitplan::RunPlan(kPlan, run, start, 4, &Run::LogLikelihood);
        if (answer.outcome == Outcome::kNone) throw CalcException(kIds.iterations);
        if (run.failure != 0 && answer.by == kPlan[1].name) throw CalcException(run.failure);
        P1(answer.v[0]);
        P2(answer.v[1]);
        P3(answer.v[2]);
      },
      kIds.iterations);
}

void DistGamma::MleBound(tallyDoc* doc, double bound) {
  // A bound above the smallest value would leave data outside the fitted
  // support; points on the bound have no likelihood at a shape other than
  // 1, and are left out of both means (the fit is the maximum over the
  // points above the bound).
  RunBoundLikelihoodFit(
      doc, bound, kDistMleBoundAboveMinimumId,
      [&](tallyDoc* doc, double bound) {
        const double acc = Tolerance(doc);
        const double g1 = PositiveSkewness(doc, kIds.mleSkewness);
        const double spread = MeanSpreadAbove(doc, doc->InputMean(), bound);
        const double c = mx::log(spread) - MeanLogAbove(doc, bound);
        if (!BoundFitStart(doc, bound, g1, spread, c)) return;
        double alpha = FixedBoundShape(
            c, acc, [c](double x) { return GammaFunc3(x, c); }, kIds.minimumRoot);
        alpha = PolishFixedBoundShape(alpha, c, mx::log(spread) - c);
        FitOnBound(bound, spread, alpha);
      },
      kIds.minimumRoot);
}

// ---- probability functions ----

double DistGamma::ProbToPoint(double p, int kind) {
  const double alpha = P2();
  if (!(alpha > 0.0)) return 0.0;
  return ShapedProbToPoint(p, kind, alpha);
}

void DistGamma::PointsToProbs(const double* x, int n, double* out, int kind) {
  if (!(P2() > 0.0) || !(P3() > 0.0)) return FillValues(out, n, 0.0);
  GammaShaped::PointsToProbs(x, n, out, kind);
}

// ---- viewer ----

int DistGamma::CalculateParameters(double mean, double sd, double skewness, double, int,
                                   bool fixBound) {
  return ViewerParameters([&] {
    double alpha;
    double beta;
    if (fixBound) {
      beta = sd * sd / (mean - P1());
      alpha = (mean - P1()) / beta;
    } else {
      alpha = 4.0 / (skewness * skewness);
      beta = mx::sqrt(sd * sd / alpha);
      P1(mean - alpha * beta);
    }
    P2(alpha);
    P3(beta);
    // Moments that admit no gamma distribution are refused.
    return Admissible();
  });
}

int DistGamma::UpdateMoments(double* mean, double* sd, double* skewness, double* kurtosis, int,
                             bool fixBound) {
  return ViewerMoments(mean, sd, skewness, kurtosis, [&] {
    const double alpha = P2();
    if (fixBound) *skewness = MomentOrMissing(mx::sqrt(4.0 / alpha));
    *kurtosis = MomentOrMissing(6.0 / alpha);
  });
}
