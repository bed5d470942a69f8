// The Erlang distribution: location minimum, integer shape m, scale beta.
#include "distributions/continuous/dist_erlang.h"

#include <cfloat>
#include <cmath>

#include "distributions/catalogue.h"
#include "distributions/continuous/dist_gamma.h"
#include "distributions/continuous/fit_plan.h"
#include "distributions/continuous/gamma_polish.h"
#include "distributions/internal.h"
#include "numerics/brcmath.h"
#include "shared/calcexcept.h"
#include "shared/checkedmath.h"
#include "shared/package.h"
#include "statistics/tallydoc.h"

namespace {

using fitplan::Outcome;

// Message ids of the Erlang estimators: Mom's skewness; Mle's skewness,
// shape root, location root and iterations; the integer search.
constexpr GammaFitIds kIds{207, 242, 243, 244, 245};
constexpr int kMleIntegerSearchId = 246;

// The integer shape nearest a continuous one (halves rounded up), at least 1.
double NearestErlangShape(double shape) {
  const double k = std::floor(shape + 0.5);
  return k <= 1.0 ? 1.0 : k;
}

}  // namespace

// ---------------------------------------------------------------------------
// The class

DistErlang::DistErlang() : GammaShaped(kDistErlang) {}

DistErlang::DistErlang(const DistErlang& other) = default;

DistErlang::~DistErlang() = default;

DistErlang& DistErlang::operator=(const DistErlang& other) {
  GammaShaped::operator=(other);
  return *this;
}

bool DistErlang::Admissible() const {
  const double k = P2();
  return std::isfinite(P1()) && std::isfinite(k) && k >= 1 && std::floor(k) == k && P3() > 0 &&
         std::isfinite(P3());
}

// ---- equations and likelihood ----

double DistErlang::ErlangLikelihood(GammaFitData& fit, double mean, const double* p) {
  if (!(p[1] >= 1.0)) return DBL_MAX;
  return GammaNegativeLogLikelihood(fit, mean, p);
}

double DistErlang::ErlangFunc1(const double* v) { return GammaShapeEquation(v); }

double DistErlang::ErlangFunc2(GammaFitData& fit, const double* v) {
  return GammaLocationEquation(fit, v);
}

double DistErlang::ErlangFunc3(double x, double c) { return GammaFixedShapeEquation(x, c); }

// ---- variates ----

int DistErlang::Variates(double* out, int n, rannum* gen, int stream) {
  const double shape = std::floor(P2());
  if (!(shape >= 1.0)) return 3;
  return ShapedVariates(out, n, gen, stream, shape);
}

// ---- estimators ----

void DistErlang::Mom(tallyDoc* doc) {
  RunEstimator(
      doc,
      [&] {
        const double g1 = PositiveSkewness(doc, kIds.momSkewness);
        FitMoments(doc, NearestErlangShape(4.0 / (g1 * g1)));
      },
      kIds.momSkewness);
}

void DistErlang::MomBound(tallyDoc* doc, double bound) {
  RunBoundEstimator(doc, bound, kDistMomBoundAboveMinimumId, [&] {
    const double d = doc->InputMean() - bound;
    FitOnBound(bound, d, NearestErlangShape(d * d / doc->InputVariance()));
  });
}

void DistErlang::IntegerSearch(GammaFitData& fit, double mean, double m, double alpha,
                               double beta) {
  // The nearest integer to the continuous shape, halves rounded down.
  const double r = std::ceil(alpha - 0.5);
  MatrixPackage simplex(3, 3);
  double** s = simplex.data;
  const double rows[3][3] = {{m, r, beta}, {m, r + 5.0, beta}, {m, r, 0.9 * beta}};
  double y[3];
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) s[i][j] = rows[i][j];
    y[i] = ErlangLikelihood(fit, mean, s[i]);
  }
  auto likelihood = [&fit, mean](double* p) { return ErlangLikelihood(fit, mean, p); };
  int held[1] = {0};
  int integers[1] = {1};
  if (NelderMeadeInteger(likelihood, s, y, 3, 2, held, 1, integers) < 0) {
    throw CalcException(kMleIntegerSearchId);
  }
  auto usable = [&] { return s[0][1] >= 1.0 && s[0][2] > 0.0; };
  if (usable()) {
    // One restart around the point reached.
    s[1][1] = s[0][1] + 1.0;
    s[2][2] = 1.01 * s[0][2];
    for (int i = 0; i < 3; ++i) y[i] = ErlangLikelihood(fit, mean, s[i]);
    if (NelderMeadeInteger(likelihood, s, y, 3, 2, held, 1, integers) < 0) {
      throw CalcException(kMleIntegerSearchId);
    }
  }
  if (usable()) {
    P1(s[0][0]);
    P2(s[0][1]);
    P3(s[0][2]);
    return;
  }
  // A continuous shape below one half rounds to no Erlang shape at all.
  if (r < 1.0) throw CalcException(kMleIntegerSearchId);
  P1(m);
  P2(r);
  P3(beta);
}

void DistErlang::Mle(tallyDoc* doc) {
  RunLikelihoodFit(
      doc,
      [&](tallyDoc* doc) {
        PositiveSkewness(doc, kIds.mleSkewness);
        // The start: the continuous gamma solution's, from the moments.
        double start[4] = {0, 0, 0, 0};
        GammaFitData fit(doc);
        GammaIterationStart(doc, start);
        // The plan's run: the fit, its data, and what the attempts learn for
        // those after them.
        struct Run {
          DistErlang& family;
          tallyDoc* doc;
          GammaFitData& fit;
          double acc, mean, x1, startLocation;
          // The continuous iteration's estimate, where the integer simplex
          // and the shape-by-shape search start: the plan's start where the
          // iteration failed (the likelihood has a finite maximum whatever
          // the iteration does, shape 1 on the smallest point at least).
          GammaEstimate continuous;
          // The failure that stands where no attempt answers: the
          // iteration's, or the integer simplex's (0: none). The simplex
          // runs only where the iteration did not fail.
          int failure = 0;

          static double LogLikelihood(Run& r, const double* v) {
            return GammaLogLikelihood(r.fit, r.mean, r.x1, v[0], v[1], v[2]);
          }
          static Outcome Answered(const GammaEstimate& e, double* v) {
            PutLaw(e, v);
            return Outcome::kPoint;
          }
        };
        Run run{*this, doc, fit, Tolerance(doc), doc->InputMean(), doc->InputMinimum(), start[0],
                {start[0], start[1], start[2]}};
        static constexpr fitplan::Attempt<Run> kPlan[] = {
            // The shape and the location together, one pass over the points
            // for each location: the envelope of the best integer shape at
            // each location climbed, then the shapes beside the one it ends
            // at. An interior maximum ends the plan.
            {"climb of the envelope of integer shapes", nullptr,
             [](Run& r, const double* from, double* v) {
               r.family.ReportEstimate(from[0], from[1], from[2]);
               GammaEstimate climbed{};
               double value = 0.0;
               const auto visit = [&r](const ProfilePoint& p) { r.family.ReportProfilePoint(p); };
               if (!ClimbErlangEstimate(r.fit, r.mean, r.x1, from[0], visit, &climbed, &value)) {
                 return Outcome::kNone;
               }
               Run::Answered(climbed, v);
               return Outcome::kMaximum;
             }},
            // Where that profile has no interior maximum on the search: the
            // alternating iteration of the continuous shape and the
            // location, which answers no Erlang law (its shape is not an
            // integer) but where the searches over the shapes start.
            {"continuous iteration", nullptr,
             [](Run& r, const double*, double* v) {
               r.failure = r.family.IterateEquations(r.doc, r.fit, r.acc, v,
                                                     {&ErlangFunc1, &ErlangFunc2}, kIds,
                                                     &r.continuous);
               return Outcome::kNone;
             }},
            // The integer search over shape and scale with the location held
            // where the iteration left it.
            {"integer simplex with the location held",
             [](const Run& r, const double*) { return r.failure == 0; },
             [](Run& r, const double*, double* v) {
               const GammaEstimate& c = r.continuous;
               try {
                 r.family.IntegerSearch(r.fit, r.mean, c.location, c.shape, c.scale);
               } catch (const CalcException& e) {
                 if (e.Code() != kMleIntegerSearchId) throw;
                 r.failure = e.Code();
                 return Outcome::kNone;
               }
               return Run::Answered({r.family.P1(), r.family.P2(), r.family.P3()}, v);
             }},
            // The shape and the location chosen together: the location
            // fitted again for every shape, from the profile polish of the
            // iteration's estimate, shape 1 on the smallest point among them.
            {"shape-by-shape profile search", nullptr,
             [](Run& r, const double*, double* v) {
               const GammaEstimate polished = PolishGammaEstimate(
                   r.fit, r.mean, r.x1, r.continuous, r.startLocation, kShapeChoiceTolerance);
               const double at = polished.location < r.x1 ? polished.location : r.startLocation;
               double value = 0.0;
               const GammaEstimate best =
                   BestErlangEstimate(r.fit, r.mean, r.x1, polished.shape, at,
                                      [&r] { r.family.CheckCancel(); }, &value);
               return value > -DBL_MAX ? Run::Answered(best, v) : Outcome::kNone;
             }},
        };
        const fitplan::Answer answer = fitplan::RunPlan(kPlan, run, start, 4, &Run::LogLikelihood);
        if (answer.outcome == Outcome::kNone) {
          throw CalcException(run.failure != 0 ? run.failure : kMleIntegerSearchId);
        }
        // Near the normal law the climbs may stop anywhere on the nearly
        // flat ridge towards it: the look along that ridge finishes every
        // answer.
        const GammaEstimate e =
            ErlangAlongTheNormalRidge(fit, run.x1, doc->InputStandardDeviation(),
                                      {answer.v[0], answer.v[1], answer.v[2]});
        P1(e.location);
        P2(e.shape);
        P3(e.scale);
      },
      kMleIntegerSearchId);
}

void DistErlang::MleBound(tallyDoc* doc, double bound) {
  // The skewness is tested before the bound.
  RunBoundLikelihoodFit(
      doc, bound, 0,
      [&](tallyDoc* doc, double bound) {
        const double acc = Tolerance(doc);
        const double g1 = PositiveSkewness(doc, kIds.mleSkewness);
        if (bound > doc->InputMinimum()) throw CalcException(kDistMleBoundAboveMinimumId);
        const double mean = doc->InputMean();
        GammaFitData fit(doc);
        const double meanLog = MeanLogAbove(fit.Points(), bound);
        // The points on the bound are left out of both means, as out of the
        // likelihood the integer shape is chosen by.
        const double spread = MeanSpreadAbove(doc, mean, bound);
        const double c = mx::log(spread) - meanLog;
        if (!BoundFitStart(doc, bound, g1, spread, c)) return;
        const double alpha = FixedBoundShape(
            c, acc, [c](double x) { return ErlangFunc3(x, c); }, kIds.minimumRoot);
        bool searched = true;
        try {
          IntegerSearch(fit, mean, bound, alpha, spread / alpha);
        } catch (const CalcException& e) {
          if (e.Code() != kMleIntegerSearchId) throw;
          searched = false;
        }
        // The exact integer optimum: with the location fixed, the likelihood
        // of the points above the bound is concave in the shape.
        double count = 0.0;
        for (const double x : fit.Points()) count += x > bound ? 1.0 : 0.0;
        const double S = meanLog * count;
        const double total = (mean - bound) * fit.Size();
        if (!(count > 0.0) || !(total > 0.0)) {
          if (!searched) throw CalcException(kMleIntegerSearchId);
          return;
        }
        double value = 0.0;
        const double k = BestErlangShapeAtBound(S, count, total, alpha, &value);
        double searchedValue = -DBL_MAX;
        if (searched) {
          const double beta = P3();
          searchedValue = (P2() - 1.0) * S - count * P2() * mx::log(beta) -
                          count * gammaln(P2()) - total / beta;
        }
        if (value > searchedValue) {
          P1(bound);
          P2(k);
          P3(total / (count * k));
        }
      },
      kMleIntegerSearchId);
}

// ---- probability functions ----

double DistErlang::ProbToPoint(double p, int kind) {
  const double k = P2();
  if (std::floor(k) != k || !(k > 0.0)) return 0.0;
  return ShapedProbToPoint(p, kind, k);
}

// ---- viewer ----

int DistErlang::CalculateParameters(double mean, double sd, double skewness, double, int which,
                                    bool fixBound) {
  return ViewerParameters([&] {
    double k;
    double beta;
    if (fixBound) {
      const double d = mean - P1();
      k = std::floor(d * d / (sd * sd) + 0.5);
      if (!(k > 0.0)) return false;
      beta = which == 1 ? d / k : mx::sqrt(sd * sd / k);
    } else {
      k = std::floor(4.0 / (skewness * skewness) + 0.5);
      if (!(k > 0.0)) return false;
      beta = mx::sqrt(sd * sd / k);
      P1(mean - k * beta);
    }
    P2(k);
    P3(beta);
    // Moments that admit no Erlang distribution are refused.
    return Admissible();
  });
}

int DistErlang::UpdateMoments(double* mean, double* sd, double* skewness, double* kurtosis,
                              int which, bool fixBound) {
  return ViewerMoments(mean, sd, skewness, kurtosis, [&] {
    const double k = P2();
    const double beta = P3();
    if (fixBound) {
      if (which == 1) {
        *sd = MomentOrMissing(mx::sqrt(k) * beta);
      } else {
        *mean = MomentOrMissing(k * beta + P1());
      }
    }
    *skewness = MomentOrMissing(mx::sqrt(4.0 / k));
    *kurtosis = MomentOrMissing(6.0 / k);
  });
}
