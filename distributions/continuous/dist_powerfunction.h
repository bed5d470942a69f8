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
};
