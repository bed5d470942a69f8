// The chi-squared distribution: location minimum, nu degrees of freedom.
// Parameters: P1 minimum, P2 nu.
#pragma once

#include "distributions/distribution.h"

class ORV_EXPORT DistChisquared : public Distribution {
 public:
  DistChisquared();
  DistChisquared(const DistChisquared& other);
  ~DistChisquared() override;
  // The class's own assignment: the base assignment, then the class's own
  // members (the virtual assignment copies the base members only).
  DistChisquared& operator=(const DistChisquared& other);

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

  // The location equation: the derivative of the log-likelihood with
  // respect to the minimum m for nu degrees of freedom, k / 2 - (nu / 2 - 1) S
  // with S the sum of 1 / (x_i - m) over the k data points of doc above m
  // (k is 1 when there are none); 0 for a null document.
  static double ChisquaredFunc2(tallyDoc* doc, double m, double nu);
  // The equation for nu, ln 2 + psi(nu / 2) - L, L the mean of ln(x_i - m).
  static double ChisquaredFunc3(double nu, double L);

 private:
  // The bracketed root of the nu equation for the log mean L; throws
  // `failId` when none.
  static double SolveNu(double L, double tol, int failId);
  // The alternating iteration of the likelihood fit from the start
  // (*location, *dof): nu for the location, then the location for nu, until
  // nu settles; the answer replaces the start. Failures throw the fit's ids.
  void AlternatingIteration(tallyDoc* doc, double tol, double* location, double* dof);
};
