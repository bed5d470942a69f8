// The Johnson SU distribution: location xi, scale lamda, shapes gamma and delta:
// X = xi + lamda sinh((Z - gamma) / delta) with Z standard normal.
// Parameters: P1 xi, P2 lamda, P3 gamma, P4 delta.
#pragma once

#include "distributions/distribution.h"

class ORV_EXPORT DistJohnsonSU : public Distribution {
 public:
  DistJohnsonSU();
  DistJohnsonSU(const DistJohnsonSU& other);
  ~DistJohnsonSU() override;
  // The class's own assignment: the base assignment, then the class's own
  // members (the virtual assignment copies the base members only).
  DistJohnsonSU& operator=(const DistJohnsonSU& other);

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

  // The fourth standardised moment of the lognormal law whose squared
  // skewness is beta1 (the border between the SB and SU regions).
  double Beta1ToBeta2(double beta1);

 private:
  // The state of one likelihood fit (the document being fitted) and the
  // steps that read it; made by Mle, gone when it returns.
  class LikelihoodFit;
  // Stores `point` as the parameters.
  void StoreFit(const double* point);
};

// The skewness and kurtosis equations at (gamma, delta) = (x[0], x[1]),
// with w = exp(1 / delta^2) and W = gamma / delta:
//   f[0] = 2 b1 (w cosh 2W + 1)^3 - w (w - 1) [w (w + 2) sinh 3W + 3 sinh W]^2,
//   f[1] = 2 b2 (w cosh 2W + 1)^2 - [w^2 (w^4 + 2w^3 + 3w^2 - 3) cosh 4W
//          + 4 w^2 (w + 2) cosh 2W + 3 (2w + 1)],
// b1 = skewness^2 and b2 = kurtosis + 3 (the excess kurtosis matched);
// DBL_MAX in both for a delta not above 0 and where the forms leave the
// double range. They carry no sign of the skewness.
ORV_EXPORT void JohnsonSUMomentEquations(double skewness, double kurtosis, const double* x,
                                         double* f);
// The negative log-likelihood of the data of `doc` at p = (xi, lamda,
// gamma, delta); DBL_MAX when lamda or delta is not above 0.
ORV_EXPORT double JohnsonSUNegativeLogLikelihood(tallyDoc* doc, const double* p);
