// The inverse Weibull distribution: location minimum, shape alpha, scale beta.
// Parameters: P1 minimum, P2 alpha, P3 beta.
#pragma once

#include <memory>

#include "distributions/distribution.h"

class DistInverseWeibull;
struct OffsetPoints;
class PowerLawProfile;

class ORV_EXPORT DistInverseWeibull : public Distribution {
 public:
  DistInverseWeibull();
  DistInverseWeibull(const DistInverseWeibull& other);
  ~DistInverseWeibull() override;
  // The class's own assignment: the base assignment, then the class's own
  // members (the virtual assignment copies the base members only).
  DistInverseWeibull& operator=(const DistInverseWeibull& other);

  int ParameterNumber() override;
  char* FullName(char* buf, int size, int digits) override;
  int Variates(double* out, int n, rannum* gen, int stream) override;
  void Mom(tallyDoc* doc) override;
  void MomBound(tallyDoc* doc, double bound) override;
  void Mle(tallyDoc* doc) override;
  void MleBound(tallyDoc* doc, double bound) override;
  double ProbToPoint(double p, int kind) override;
  double PointToProb(double x, int kind) override;
  void PointsToProbs(const double* x, int n, double* out, int kind) override;
  int PointGenerator(int n, double* x, double* y, double lo, double hi, int kind) override;
  void DisplayLimits(double* lo, double* hi) override;
  int CalculateMoments(double* mean, double* sd, double* skewness, double* kurtosis) override;
  int CalculateParameters(double mean, double sd, double skewness, double kurtosis, int which,
                          bool fixBound) override;
  int UpdateMoments(double* mean, double* sd, double* skewness, double* kurtosis, int which,
                    bool fixBound) override;

 protected:
  bool Admissible() const override;

  // The shape whose skewness is `skewness`, or `fallback` when no shape has
  // it (skewness at or below the family's limit, about 1.1395).
  double IWeiAlpha(double skewness, double fallback);
  // The shape for which a law with the current minimum has this variance
  // and its mean sqrt(squaredDistance) above the minimum, or `fallback`.
  double IWeiAlphaFixed(double variance, double squaredDistance, double fallback);

 protected:
  // The likelihood fit's equations over the points of a document, made by
  // the fit for its steps (inverseweibull_fit.cpp); they keep the points read
  // once, the logarithms of the distances above the latest locations and
  // their own latest values.
  class FitEquations {
   public:
    explicit FitEquations(tallyDoc* doc);
    ~FitEquations();
    FitEquations(const FitEquations&) = delete;
    FitEquations& operator=(const FitEquations&) = delete;
    // The derivative of the log-likelihood in alpha at the minimum g, beta
    // at its optimum (DBL_MAX for alpha <= 0); falls as alpha grows.
    double Shape(double g, double alpha);
    // The derivative of the log-likelihood in the minimum g at shape alpha,
    // beta at its optimum; DBL_MAX for alpha <= 0, for g above the data
    // minimum, and when alpha ln(sum 1/(x - g)) exceeds ln(DBL_MAX).
    double Location(double g, double alpha);
    // The rate at its optimum at the minimum g and shape alpha; throws when
    // no point lies above g.
    double Rate(double g, double alpha);

   private:
    struct Data;
    tallyDoc* doc_;
    std::unique_ptr<Data> data_;
  };

 private:
  // A fit's state lives in the fit, never on the object (which holds only
  // its parameters): the moment equations capture the values matched, and
  // the likelihood fit's equations keep their data in the FitEquations the
  // fit makes.
  int MomentStart(tallyDoc* doc, double tol, double* minimum, double* alpha, double* beta);
  // The shape at the minimum g (the root of fit's shape equation) and the
  // rate at its optimum.
  void ShapeStep(FitEquations& fit, double g, double hiMax, double loMin, double tol, double* alpha,
                 double* beta, bool storeFirst);
  void MomWork(tallyDoc* doc);
  void MomBoundWork(tallyDoc* doc, double bound);
  void MleWork(tallyDoc* doc);
  // `points`: the document's points as offsets, read once per fit, and
  // `profile` their profile, restarted by each step that searches it.
  bool ProfileMle(tallyDoc* doc, const OffsetPoints& points, PowerLawProfile& profile,
                  double tol, double* answer);
  void MleCycles(tallyDoc* doc, double tol);
  void MleBoundWork(tallyDoc* doc, double bound);
};
