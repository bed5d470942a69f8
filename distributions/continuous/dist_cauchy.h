// The Cauchy distribution: location theta, scale lamda.
// Parameters: P1 theta, P2 lamda.
#pragma once

#include "distributions/distribution.h"

class ORV_EXPORT DistCauchy : public Distribution {
 public:
  DistCauchy();
  DistCauchy(const DistCauchy& other);
  ~DistCauchy() override;
  // The class's own assignment: the base assignment, then the class's own
  // members (the virtual assignment copies the base members only).
  DistCauchy& operator=(const DistCauchy& other);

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
  // The two likelihood equations at theta = v[0], lamda = v[1] over the data
  // of doc (none for a null document): f[0] the derivative of the
  // log-likelihood in theta, f[1] the derivative in lamda.
  static void CauchyFunc(tallyDoc* doc, const double* v, double* f);
  // The start value of lamda from the n ascending data values: a
  // tangent-weighted combination of the order statistics 3 to n / 2 and
  // their mirror images (0 for fewer than 6 values).
  static double StartScale(const double* sorted, int n);
};
