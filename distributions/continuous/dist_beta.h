// The beta distribution on [minimum, maximum] with shapes p and q.
// Parameters: P1 minimum, P2 maximum, P3 p, P4 q.
//
// The density on [minimum, maximum] is (x - min)^(p-1) (max - x)^(q-1) /
// (B(p, q) (max - min)^(p+q-1)).
#pragma once

#include "distributions/distribution.h"

class ORV_EXPORT DistBeta : public Distribution {
 public:
  DistBeta();
  DistBeta(const DistBeta& other);
  ~DistBeta() override;
  // The class's own assignment: the base assignment, then the class's own
  // members (the virtual assignment copies the base members only).
  DistBeta& operator=(const DistBeta& other);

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

 private:
  // One likelihood fit: what it fits and its steps (beta_fit.h), made by
  // Mle and MleBound for each run of the passes; the object itself holds
  // only its parameters.
  class LikelihoodFit;
  // Stores v = (min, max, p, q) as the parameters.
  void StoreFit(const double* v);
};
