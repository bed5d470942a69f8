// The gamma distribution: location minimum, shape alpha, scale beta.
// Parameters: P1 minimum, P2 alpha, P3 beta. The gamma services its
// relatives use live in gamma_services.h.
#pragma once

#include "distributions/continuous/gamma_services.h"
#include "distributions/continuous/gamma_shaped.h"

class ORV_EXPORT DistGamma : public GammaShaped {
 public:
  DistGamma();
  DistGamma(const DistGamma& other);
  ~DistGamma() override;
  // The class's own assignment: the base assignment, then the class's own
  // members (the virtual assignment copies the base members only).
  DistGamma& operator=(const DistGamma& other);

  int Variates(double* out, int n, rannum* gen, int stream) override;
  void Mom(tallyDoc* doc) override;
  void MomBound(tallyDoc* doc, double bound) override;
  void Mle(tallyDoc* doc) override;
  void MleBound(tallyDoc* doc, double bound) override;
  double ProbToPoint(double p, int kind) override;
  void PointsToProbs(const double* x, int n, double* out, int kind) override;
  int CalculateParameters(double mean, double sd, double skewness, double kurtosis, int which,
                          bool fixBound) override;
  int UpdateMoments(double* mean, double* sd, double* skewness, double* kurtosis, int which,
                    bool fixBound) override;

 protected:
  bool Admissible() const override;

  // The negative log-likelihood of p = (minimum, alpha, beta) over the
  // points of a fit (`mean` the document's mean); the largest double outside
  // the parameter space or when a point is not above the minimum.
  static double GammaLikelihood(GammaFitData& fit, double mean, const double* p);
  // The equations of the likelihood fits over the working vector
  // v = (location, alpha, beta, mean of ln(x - location)):
  // the shape equation psi(alpha) + ln beta - v[3];
  static double GammaFunc1(const double* v);
  // the location equation n / beta - (alpha - 1) sum 1 / (x_i - location)
  // over the points of a fit, the largest double when a point is not above
  // the location;
  static double GammaFunc2(GammaFitData& fit, const double* v);
  // and the shape equation of the fixed-bound fit, psi(x) - ln x + c.
  static double GammaFunc3(double x, double c);
};
