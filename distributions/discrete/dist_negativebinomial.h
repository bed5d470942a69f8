// The negative binomial distribution: failures before the k-th success of probability p.
// Parameters: P1 k, P2 p.
#pragma once

#include "distributions/distribution.h"

class ORV_EXPORT DistNegativeBinomial : public Distribution {
 public:
  DistNegativeBinomial();
  DistNegativeBinomial(const DistNegativeBinomial& other);
  ~DistNegativeBinomial() override;
  // The class's own assignment: the base assignment, then the class's own
  // members (the virtual assignment copies the base members only).
  DistNegativeBinomial& operator=(const DistNegativeBinomial& other);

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

 protected:
  bool Admissible() const override;
  // The profile log-likelihood of the data of doc for k successes, with
  // p = k / (k + mean), up to a term that does not depend on k: the sum over
  // the data of k ln p + x ln(1 - p) + ln((k + x - 1)! / (k - 1)!); 0 for a
  // null document.
  static double NegativeBinomialLikelihood(tallyDoc* doc, double k);
};
