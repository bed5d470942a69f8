// What the gamma and Erlang families share: location P1, shape P2, scale P3;
// the distribution functions, variates, display limits and moments of the
// shifted gamma law; the moment fits from a shape; the status reports, the
// alternating iteration on the family's equations and the start of the fit
// with a fixed lower bound with its bracketed shape root. Each family keeps
// its own names, bindings, shape rules and estimators.
#pragma once

#include "distributions/distribution.h"
#include "numerics/roots.h"

class GammaFitData;
struct GammaEstimate;
struct ProfilePoint;

// The message ids of a family's estimators.
struct GammaFitIds {
  int momSkewness;  // Mom: a skewness that is not positive
  int mleSkewness;  // Mle, MleBound: the same
  int alphaRoot;    // the shape root of the iteration
  int minimumRoot;  // the location root, and the shape root on a bound
  int iterations;   // the iteration did not settle
};
// A family's likelihood equations over the working vector
// v = (location, alpha, beta, mean log): the shape equation and the
// location equation over the points of a fit.
struct GammaFamilyEquations {
  double (*shape)(const double* v);
  double (*location)(GammaFitData& fit, const double* v);
};

class ORV_EXPORT GammaShaped : public Distribution {
 public:
  int ParameterNumber() override;
  char* FullName(char* buf, int size, int digits) override;
  // The distribution functions of the law as they stand, for any
  // parameters (the gamma family refuses its own first).
  void PointsToProbs(const double* x, int n, double* out, int kind) override;
  double PointToProb(double x, int kind) override;
  int PointGenerator(int n, double* x, double* y, double lo, double hi, int kind) override;
  void DisplayLimits(double* lo, double* hi) override;
  int CalculateMoments(double* mean, double* sd, double* skewness, double* kurtosis) override;

 protected:
  // A continuous law bounded below, of the family `index`.
  explicit GammaShaped(int index);
  GammaShaped(const GammaShaped& other) = default;
  GammaShaped& operator=(const GammaShaped& other) = default;

  // The document's skewness; a skewness that is not positive throws
  // failureId (no gamma-shaped law has it).
  static double PositiveSkewness(tallyDoc* doc, int failureId);
  // The moment fit of the given shape: scale s / sqrt(shape), location
  // mean - shape * scale, lowered to the smallest value where above it.
  void FitMoments(tallyDoc* doc, double shape);
  // The law on `bound` of the given shape and mean `spread` above it.
  void FitOnBound(double bound, double spread, double shape);

  // n variates of the law with the given shape (the family's reading of
  // P2): 3 (nothing drawn) for a scale not positive or without a buffer or
  // generator, else as GuardedVariates answers.
  int ShapedVariates(double* out, int n, rannum* gen, int stream, double shape);
  // ProbToPoint of the law with the given shape: 0 for a scale not
  // positive.
  double ShapedProbToPoint(double p, int kind, double shape);

  // The status report of an estimate, then the cancel test.
  void ReportEstimate(double location, double shape, double scale);
  // The same for a point of the profile over the location (reported only
  // where defined).
  void ReportProfilePoint(const ProfilePoint& p);

  // IterateGammaLikelihood from v on the family's equations, with the
  // family's ids: 0 with *estimate from the iteration, else the failure's
  // id with *estimate as it was.
  int IterateEquations(tallyDoc* doc, GammaFitData& fit, double acc, double* v,
                       const GammaFamilyEquations& equations, const GammaFitIds& ids,
                       GammaEstimate* estimate);

  // The start of the fit with the location fixed at `bound`, from the mean
  // distance `spread` of the points above it and c = ln(spread) less their
  // mean log: reports (bound, 4 / g1^2, g1 s / 2); then where c <= 0 sets
  // the exponential law on the bound and answers false (the fit is done),
  // else answers true (the shape is the root of the family's equation).
  bool BoundFitStart(tallyDoc* doc, double bound, double g1, double spread, double c);

  // The shape of the fit with the location fixed at a bound: the root of
  // psi(a) - ln a + c, bracketed from (1 / 3.2c, 1.6 / 2c) outwards by
  // factors of 1.6 and solved by BrentRoot on the family's `equation` (of
  // the shape) to the tolerance acc; a failed root throws failureId.
  double FixedBoundShape(double c, double acc, RootEquation equation, int failureId);

  static void CancelCheck(Distribution& self);
};
