// The inverse Weibull distribution: location minimum, shape alpha, scale beta.
// Parameters: P1 minimum, P2 alpha, P3 beta.
#pragma once

#include "distributions/distribution.h"

class DistInverseWeibull;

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
  // Squared skewness of shape alpha minus TargetSkewness^2 (DBL_MAX for
  // alpha <= 3); falls as alpha grows.
  double iwskeweq2Buffered(double alpha);
  // 1 + TargetVariance / (TargetMean - FixedMinimum)^2 - g2 / g1^2 (DBL_MAX
  // for alpha <= 2); rises with alpha.
  double iwvareq2Buffered(double alpha);
  // The derivative of the log-likelihood in alpha at the minimum
  // FixedMinimum, beta at its optimum (DBL_MAX for alpha <= 0); falls as
  // alpha grows.
  double iwalphaBuffered(double alpha);
  // The derivative of the log-likelihood in the minimum g at shape alpha,
  // beta at its optimum; DBL_MAX for alpha <= 0, for g above the data
  // minimum, and when alpha ln(sum 1/(x - g)) exceeds ln(DBL_MAX).
  double iwminBuffered(double g, double alpha);

  // Working storage of the estimators.
  tallyDoc* FitDocument;
  double FixedMinimum;
  double TargetMean;
  double TargetVariance;
  double TargetSkewness;

 private:

  // The working data of a likelihood fit in progress (dist_inverseweibull.cpp):
  // the document's points read once, the logarithms of the distances above
  // the two latest locations, and the equations' latest values. Null outside
  // a fit, where the equations read FitDocument directly.
  struct FitData;
  class FitScope;
  FitData* fit_ = nullptr;

  int MomentStart(tallyDoc* doc, double tol, double* minimum, double* alpha, double* beta);
  void ShapeStep(double g, double hiMax, double loMin, double tol, double* alpha, double* beta,
                 bool storeFirst);
  void MomWork(tallyDoc* doc);
  void MomBoundWork(tallyDoc* doc, double bound);
  void MleWork(tallyDoc* doc);
  bool ProfileMle(tallyDoc* doc, double tol);
  void MleCycles(tallyDoc* doc, double tol);
  void PolishMle(tallyDoc* doc, double tol, int failure);
  void MleBoundWork(tallyDoc* doc, double bound);
};
