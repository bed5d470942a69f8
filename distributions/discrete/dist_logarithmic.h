// The logarithmic series distribution on 1, 2, 3, ... with parameter theta.
// Parameters: P1 theta.
#pragma once

#include "distributions/distribution.h"

class ORV_EXPORT DistLogarithmic : public Distribution {
 public:
  DistLogarithmic();
  DistLogarithmic(const DistLogarithmic& other);
  ~DistLogarithmic() override;
  // The class's own assignment: the base assignment, then the class's own
  // members (the virtual assignment copies the base members only).
  DistLogarithmic& operator=(const DistLogarithmic& other);

  int ParameterNumber() override;
  char* FullName(char* buf, int size, int digits) override;
  int Variates(double* out, int n, rannum* gen, int stream) override;
  void Mom(tallyDoc* doc) override;
  void MomBound(tallyDoc* doc, double bound) override;
  void Mle(tallyDoc* doc) override;
  void MleBound(tallyDoc* doc, double bound) override;
  double ProbToPoint(double p, int kind) override;
  double PointToProb(double x, int kind) override;
  int PointGenerator(int n, double* x, double* y, double lo, double hi, int kind) override;
  void DisplayLimits(double* lo, double* hi) override;
  int CalculateMoments(double* mean, double* sd, double* skewness, double* kurtosis) override;
  int CalculateParameters(double mean, double sd, double skewness, double kurtosis, int which,
                          bool fixBound) override;
  int UpdateMoments(double* mean, double* sd, double* skewness, double* kurtosis, int which,
                    bool fixBound) override;
  // (1 + b mean) - exp(b): its root b > 0 is -ln(1 - theta) for the
  // distribution whose mean is `mean`; the estimators' root search.
  static double expbBuffered(double b, double mean);

 protected:
  bool Admissible() const override;
};
