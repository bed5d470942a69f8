// What the gamma and Erlang families share.
#include "distributions/continuous/gamma_shaped.h"

#include <cfloat>
#include <cmath>

#include "distributions/continuous/gamma_polish.h"
#include "distributions/continuous/gamma_services.h"
#include "distributions/internal.h"
#include "numerics/brcmath.h"
#include "shared/calcexcept.h"
#include "shared/checkedmath.h"
#include "statistics/tallydoc.h"

namespace {

// The density (kind 0), distribution function (1) or upper tail (2) at x
// of the law with location m, shape alpha and scale beta.
auto ShiftedGammaValue(double m, double alpha, double beta) {
  // The three parameters are captured by value, so the returned function stays usable after this
  // call ends.
  return
      [m, alpha, beta](double x, int kind) { return GammaFunctionValue(x - m, kind, alpha, beta); };
}

}  // namespace

GammaShaped::GammaShaped(int index) {
  Type(kDistContinuous);
  Bound(kBoundLower);
  Index(index);
}

int GammaShaped::ParameterNumber() { return 3; }

char* GammaShaped::FullName(char* buf, int size, int digits) {
  return RenderFullName(buf, size, digits);
}

// GammaIterationSetup takes a plain function pointer on Distribution&, hence this static form; the
// cast is unchecked, so self must be a GammaShaped.
void GammaShaped::CancelCheck(Distribution& self) { static_cast<GammaShaped&>(self).CheckCancel(); }

// ---- moment fits ----

double GammaShaped::PositiveSkewness(tallyDoc* doc, int failureId) {
  const double g1 = doc->InputSkewness();
  // Written as a negated comparison so that a NaN skewness fails along with zero and negative
  // ones.
  if (!(g1 > 0.0)) throw CalcException(failureId);
  return g1;
}

// Solves sd = beta sqrt(shape) and mean = m + shape beta for a given positive shape: mean 10, sd 2
// and shape 4 give beta 1 and m 6.
void GammaShaped::FitMoments(tallyDoc* doc, double shape) {
  const double beta = doc->InputStandardDeviation() / mx::sqrt(shape);
  double m = doc->InputMean() - shape * beta;
  const double x1 = doc->InputMinimum();
  // No point may lie below the location. Shape and scale are kept when it is lowered, so the
  // fitted mean then falls below the data's.
  if (m > x1) m = x1;
  P1(m);
  P2(shape);
  P3(beta);
}

// With the location fixed, shape times scale must equal spread, the mean's distance from the
// bound.
void GammaShaped::FitOnBound(double bound, double spread, double shape) {
  P1(bound);
  P2(shape);
  P3(spread / shape);
}

// ---- likelihood fits ----

void GammaShaped::ReportEstimate(double location, double shape, double scale) {
  double report[3] = {location, shape, scale};
  ShowStatus(report);
  CheckCancel();
}

void GammaShaped::ReportProfilePoint(const ProfilePoint& p) {
  if (p.ok) {
    double report[3] = {p.location, p.shape, p.scale};
    ShowStatus(report);
  }
  // Checked even for a point that failed and was not shown, so a run of failures can still be
  // cancelled.
  CheckCancel();
}

int GammaShaped::IterateEquations(tallyDoc* doc, GammaFitData& fit, double acc, double* v,
                                  const GammaFamilyEquations& equations, const GammaFitIds& ids,
                                  GammaEstimate* estimate) {
  // Both equations work on the caller's v, so each trial value stays there for the other equation
  // to read.
  auto alphaEquation = [&equations, v](double x) {
    v[1] = x;
    return equations.shape(v);
  };
  auto locationEquation = [&equations, &fit, v](double x) {
    v[0] = x;
    return equations.location(fit, v);
  };
  const GammaIterationSetup setup = {alphaEquation, locationEquation, &GammaShaped::CancelCheck,
                                     ids.alphaRoot, ids.minimumRoot,  ids.iterations};
  return IterateGammaLikelihood(*this, doc, fit, acc, v, setup, estimate);
}

bool GammaShaped::BoundFitStart(tallyDoc* doc, double bound, double g1, double spread, double c) {
  ReportEstimate(bound, 4.0 / (g1 * g1), g1 * doc->InputStandardDeviation() / 2.0);
  // psi(x) - ln x is negative for every x > 0, so the shape equation has a root only for positive
  // c. Otherwise shape 1, the exponential law, is stored and false tells the caller to skip the
  // root search.
  if (c > 0.0) return true;
  P1(bound);
  P2(1.0);
  P3(spread);
  return false;
}

// Needs c > 0. For large shapes psi(x) - ln x is near -1 / (2x), so the bracket starts a factor
// 1.6 either side of 1 / (2c): c = 0.1 gives 3.125 to 8 around a root near 5.2.
double GammaShaped::FixedBoundShape(double c, double acc, RootEquation equation, int failureId) {
  double lower = 1.0 / (3.2 * c);
  double upper = 1.6 / (2.0 * c);
  // Equal signs mean the root is not enclosed yet. For c = 10 the first bracket, 0.03125 to 0.08,
  // just misses the root near 0.083, and one widening takes it in.
  while (GammaFixedShapeEquation(lower, c) * GammaFixedShapeEquation(upper, c) > 0.0 &&
         lower > 1e-6 && upper < 1e6) {
    lower /= 1.6;
    upper *= 1.6;
  }
  double alpha = 0.0;
  if (BrentRoot(equation, lower, upper, &alpha, acc) < 0) throw CalcException(failureId);
  return alpha;
}

// ---- the law ----

int GammaShaped::ShapedVariates(double* out, int n, rannum* gen, int stream, double shape) {
  const double m = P1();
  const double beta = P3();
  if (!(beta > 0.0)) return 3;
  if (out == nullptr || gen == nullptr) return 3;
  // The generator can throw after too many rejections; the guard turns a failed draw into the
  // return code 3.
  const bool ok = GuardedVariates(out, n, gen, stream, [&] {
    GammaVariateGenerator generator(shape);
    for (int i = 0; i < n; ++i) out[i] = m + beta * generator.Next(gen, stream);
  });
  return ok ? 1 : 3;
}

double GammaShaped::ShapedProbToPoint(double p, int kind, double shape) {
  const double m = P1();
  const double beta = P3();
  if (!(beta > 0.0)) return 0.0;
  return ContinuousProbToPoint(p, kind, 0.0, m, kOpenEnd, [&](double lowerTail, double q) {
    const double x = GammaQuantile(shape, lowerTail, q);
    // Returned before scaling, since a scale below 1 would turn the end marker into an ordinary
    // finite point.
    if (x >= DBL_MAX) return DBL_MAX;
    const double point = m + beta * x;
    return std::isfinite(point) ? point : DBL_MAX;
  });
}

void GammaShaped::PointsToProbs(const double* x, int n, double* out, int kind) {
  ContinuousPointsToProbs(x, n, out, kind, 0.0, P1(), kOpenEnd,
                          ShiftedGammaValue(P1(), P2(), P3()));
}

double GammaShaped::PointToProb(double x, int kind) { return PointToProbByBatch(x, kind); }

int GammaShaped::PointGenerator(int n, double* x, double* y, double lo, double hi, int kind) {
  return ContinuousPointGenerator(n, x, y, lo, hi, kind, P1(), kOpenEnd,
                                  ShiftedGammaValue(P1(), P2(), P3()));
}

void GammaShaped::DisplayLimits(double* lo, double* hi) {
  // The upper limit lies five times the mean's distance above the location: location 2, shape 3
  // and scale 1 show 2 to 17.
  PutLimits(lo, hi, P1(), P1() + 5.0 * P2() * P3());
}

// The kurtosis is the excess over the normal law's: shape 4 gives skewness 1 and kurtosis 1.5,
// whatever the location and scale.
int GammaShaped::CalculateMoments(double* mean, double* sd, double* skewness, double* kurtosis) {
  return ViewerMoments(mean, sd, skewness, kurtosis, [&] {
    const double alpha = P2();
    const double beta = P3();
    *mean = MomentOrMissing(alpha * beta + P1());
    *sd = MomentOrMissing(beta * mx::sqrt(alpha));
    *skewness = MomentOrMissing(mx::sqrt(4.0 / alpha));
    *kurtosis = MomentOrMissing(6.0 / alpha);
  });
}
