// The power function distribution on [minimum, maximum] with shape alpha:
// F(x) = ((x - minimum) / (maximum - minimum))^alpha.
// Parameters: P1 minimum, P2 maximum, P3 alpha.
#pragma once

#include "distributions/distribution.h"

class ORV_EXPORT DistPowerFunction : public Distribution {
 public:
  DistPowerFunction();
  DistPowerFunction(const DistPowerFunction& other);
  ~DistPowerFunction() override;
  // The class's own assignment: the base assignment, then the class's own
  // members (the virtual assignment copies the base members only).
  DistPowerFunction& operator=(const DistPowerFunction& other);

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

  // The likelihood equation of the lower end t with the maximum held at
  // FitMaximum and the shape following t (its likelihood estimate for the
  // ends t and FitMaximum, kept in FitAlpha): (FitMaximum - t)(1 - 1/alpha)
  // - m / T, T being the sum of 1 / (x - t) over the m values of FitDocument
  // above t. It is negative where the likelihood still rises with t and
  // positive where it falls; its root is the likelihood estimate of the
  // lower end. DBL_MAX when t lies above the data minimum.
  double PowerFunctionFunction1(double t);

  // Working members of the likelihood fit (not owned: the document).
  tallyDoc* FitDocument = nullptr;
  double FitMaximum = 0.0;
  double FitAlpha = 0.0;
};
