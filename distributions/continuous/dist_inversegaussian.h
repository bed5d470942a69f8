// The inverse Gaussian distribution: location minimum, shape alpha, mean beta.
// Parameters: P1 minimum, P2 alpha, P3 beta.
#pragma once

#include "distributions/distribution.h"

class ORV_EXPORT DistInverseGaussian : public Distribution {
 public:
  DistInverseGaussian();
  DistInverseGaussian(const DistInverseGaussian& other);
  ~DistInverseGaussian() override;
  // The class's own assignment: the base assignment, then the class's own
  // members (the virtual assignment copies the base members only).
  DistInverseGaussian& operator=(const DistInverseGaussian& other);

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
  void MleWork(tallyDoc* doc);
  // The damped Newton iteration on the minimum, its answer in P1..P3. With
  // `runaway` above 0 it stops where, after some iterations, the minimum
  // lies more than `runaway` times the start's distance below the mean, the
  // start in P1, and answers false; otherwise true.
  bool MleNewton(tallyDoc* doc, double tol, double runaway = 0.0);
  void MleBoundWork(tallyDoc* doc, double bound);
};
