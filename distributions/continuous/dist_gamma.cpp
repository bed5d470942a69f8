// The gamma distribution: location minimum, shape alpha, scale beta.
#include "distributions/continuous/dist_gamma.h"

#include <cfloat>
#include <cmath>
#include <vector>

#include "distributions/catalogue.h"
#include "distributions/continuous/gamma_polish.h"
#include "distributions/internal.h"
#include "numerics/brcmath.h"
#include "random/rannum.h"
#include "shared/calcexcept.h"
#include "shared/checkedmath.h"
#include "statistics/tallydoc.h"

namespace {

// Message ids of the gamma estimators.
constexpr int kMomSkewnessId = 205;
constexpr int kMleSkewnessId = 237;
constexpr int kMleAlphaRootId = 238;
constexpr int kMleMinimumRootId = 239;
constexpr int kMleIterationsId = 240;

}  // namespace

// ---------------------------------------------------------------------------
// The class

DistGamma::DistGamma() {
  Type(kDistContinuous);
  Bound(kBoundLower);
  Index(kDistGamma);
}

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
  const double m = P1();
  const double alpha = P2();
  const double beta = P3();
  if (!(alpha > 0.0) || !(beta > 0.0)) return 3;
  if (out == nullptr || gen == nullptr) return 3;
  const bool ok = GuardedVariates(out, n, gen, stream, [&] {
    GammaVariateGenerator generator(alpha);
    for (int i = 0; i < n; ++i) out[i] = m + beta * generator.Next(gen, stream);
  });
  return ok ? 1 : 3;
}

// ---- estimators ----

void DistGamma::Mom(tallyDoc* doc) {
  RunEstimator(
      doc,
      [&] {
        const double g1 = doc->InputSkewness();
        if (!(g1 > 0.0)) throw CalcException(kMomSkewnessId);
        const double alpha = 4.0 / (g1 * g1);
        const double beta = doc->InputStandardDeviation() / mx::sqrt(alpha);
        double m = doc->InputMean() - alpha * beta;
        const double x1 = doc->InputMinimum();
        if (m > x1) m = x1;
        P1(m);
        P2(alpha);
        P3(beta);
      },
      kMomSkewnessId);
}

void DistGamma::MomBound(tallyDoc* doc, double bound) {
  RunBoundEstimator(doc, bound, kDistMomBoundAboveMinimumId, [&] {
    const double d = doc->InputMean() - bound;
    const double alpha = d * d / doc->InputVariance();
    P1(bound);
    P2(alpha);
    P3(d / alpha);
  });
}

void DistGamma::Mle(tallyDoc* doc) {
  RunEstimator(
      doc,
      [&] {
        const double acc = Tolerance(doc);
        const double g1 = doc->InputSkewness();
        if (!(g1 > 0.0)) throw CalcException(kMleSkewnessId);
        double v[4] = {0, 0, 0, 0};
        GammaFitData fit(doc);
        GammaIterationStart(doc, v);
        const double startLocation = v[0];
        auto alphaEquation = [&v](double x) {
          v[1] = x;
          return GammaFunc1(v);
        };
        auto locationEquation = [&fit, &v](double x) {
          v[0] = x;
          return GammaFunc2(fit, v);
        };
        const GammaIterationSetup setup = {alphaEquation, locationEquation,
                                           &DistGamma::CancelCheck, kMleAlphaRootId,
                                           kMleMinimumRootId, kMleIterationsId};
        // The profile likelihood over the location, climbed from the start:
        // one pass over the points for each location. Where the shape with
        // the location on the smallest point is not above 1 the iteration
        // below decides (it may end there, where the likelihood is unbounded).
        bool interior = false;
        ProfilePoint best;
        const double mean = doc->InputMean();
        const double x1 = doc->InputMinimum();
        if (GammaShapeAtSmallestAboveOne(fit, mean, x1)) {
          double report[3] = {v[0], v[1], v[2]};
          ShowStatus(report);
          CheckCancel();
          best = ClimbThinnedFirst(
              fit,
              [&](GammaFitData& points, double m) {
                const ProfilePoint p = GammaProfile(points, mean, m);
                if (p.ok) {
                  double report[3] = {p.location, p.shape, p.scale};
                  ShowStatus(report);
                }
                CheckCancel();
                return p;
              },
              x1, startLocation, kProfileTolerance, &interior);
        }
        if (interior && best.ok) {
          P1(best.location);
          P2(best.shape);
          P3(best.scale);
          return;
        }
        // Where the profile has no interior maximum on that search (it rises
        // towards the smallest point or away from it) the alternating
        // iteration decides, with its pinning and exponential fallback.
        const GammaEstimate moments{v[0], v[1], v[2]};
        GammaEstimate iterated = moments;
        const int failure = IterateGammaLikelihood(*this, doc, fit, acc, v, setup, &iterated);
        // The iteration stops on relative changes of the shape and scale,
        // which leave the likelihood further from its maximum the more
        // points there are: the profile over the location finishes it.
        GammaEstimate e = PolishGammaEstimate(fit, doc->InputMean(), doc->InputMinimum(),
                                              iterated, startLocation);
        // Near the normal law the profile's slope is lost in its rounding
        // where it runs far out: the look along that ridge decides.
        e = ClimbAlongTheNormalRidge(fit, x1, doc->InputStandardDeviation(), e);
        if (failure != 0 && e.location == iterated.location && e.shape == iterated.shape &&
            e.scale == iterated.scale) {
          throw CalcException(failure);
        }
        P1(e.location);
        P2(e.shape);
        P3(e.scale);
      },
      kMleIterationsId);
}

void DistGamma::MleBound(tallyDoc* doc, double bound) {
  // A bound above the smallest value would leave data outside the fitted
  // support; points on the bound have no likelihood at a shape other than
  // 1, and are left out of both means (the fit is the maximum over the
  // points above the bound).
  RunBoundEstimator(
      doc, bound, kDistMleBoundAboveMinimumId,
      [&] {
        const double acc = Tolerance(doc);
        const double g1 = doc->InputSkewness();
        if (!(g1 > 0.0)) throw CalcException(kMleSkewnessId);
        const double spread = MeanSpreadAbove(doc, doc->InputMean(), bound);
        const double c = mx::log(spread) - MeanLogAbove(doc, bound);
        double report[3] = {bound, 4.0 / (g1 * g1), g1 * doc->InputStandardDeviation() / 2.0};
        ShowStatus(report);
        CheckCancel();
        if (c <= 0.0) {
          P1(bound);
          P2(1.0);
          P3(spread);
          return;
        }
        double alpha = FixedBoundShape(
            c, acc, [c](double x) { return GammaFunc3(x, c); }, kMleMinimumRootId);
        alpha = PolishFixedBoundShape(alpha, c, mx::log(spread) - c);
        P1(bound);
        P2(alpha);
        P3(spread / alpha);
      },
      kMleMinimumRootId);
}

// ---- probability functions ----

double DistGamma::ProbToPoint(double p, int kind) {
  const double m = P1();
  const double alpha = P2();
  const double beta = P3();
  if (!(alpha > 0.0) || !(beta > 0.0)) return 0.0;
  return ContinuousProbToPoint(p, kind, 0.0, m, kOpenEnd, [&](double lowerTail, double q) {
    const double x = GammaQuantile(alpha, lowerTail, q);
    if (x >= DBL_MAX) return DBL_MAX;
    const double point = m + beta * x;
    return std::isfinite(point) ? point : DBL_MAX;
  });
}

double DistGamma::PointToProb(double x, int kind) { return PointToProbByBatch(x, kind); }

void DistGamma::PointsToProbs(const double* x, int n, double* out, int kind) {
  const double m = P1();
  const double alpha = P2();
  const double beta = P3();
  if (!(alpha > 0.0) || !(beta > 0.0)) return FillValues(out, n, 0.0);
  ContinuousPointsToProbs(x, n, out, kind, 0.0, m, kOpenEnd, [&](double t, int k) {
    return GammaFunctionValue(t - m, k, alpha, beta);
  });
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
