// The Rayleigh distribution: location minimum, scale sigma.
// Parameters: P1 minimum, P2 sigma.
#pragma once

#include "distributions/distribution.h"
#include "shared/package.h"

class ORV_EXPORT DistRayleigh : public Distribution {
 public:
  DistRayleigh();
  DistRayleigh(const DistRayleigh& other);
  ~DistRayleigh() override;
  // The class's own assignment: the base assignment, then the class's own
  // members (the virtual assignment copies the base members only).
  DistRayleigh& operator=(const DistRayleigh& other);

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

  // The likelihood equation of the lower end m: sigma^2 from the equation
  // for sigma less sigma^2 from the equation for m, over the values above m
  // of doc (read from `values`, the document's values in their order, when
  // not null); DBL_MAX when m lies above the data minimum. Its root is the
  // likelihood estimate of m.
  static double RayleighFunction1(tallyDoc* doc, const DoublePackage* values, double m);
};
