// The binomial distribution: successes in n trials of success probability p.
// Parameters: P1 n, P2 p.
#pragma once

#include "distributions/distribution.h"

class ORV_EXPORT DistBinomial : public Distribution {
 public:
  DistBinomial();
  DistBinomial(const DistBinomial& other);
  ~DistBinomial() override;
  // The class's own assignment: the base assignment, then the class's own
  // members (the virtual assignment copies the base members only).
  DistBinomial& operator=(const DistBinomial& other);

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
  // The profile log-likelihood of the document's data for n trials, with
  // p = mean / n, up to a term that does not depend on n: the sum over the
  // data of x ln p + (n - x) ln(1 - p) + ln(n! / (n - x)!).
  static double BinomialLikelihood(double n, tallyDoc* doc);
};
