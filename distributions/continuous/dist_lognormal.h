// The lognormal distribution: location minimum, log mean mu, log standard deviation sigma.
// Parameters: P1 minimum, P2 mu, P3 sigma.
#pragma once

#include "distributions/distribution.h"

class DistLognormal;
struct OffsetPoints;

class ORV_EXPORT DistLognormal : public Distribution {
 public:
  DistLognormal();
  DistLognormal(const DistLognormal& other);
  ~DistLognormal() override;
  // The class's own assignment: the base assignment, then the class's own
  // members (the virtual assignment copies the base members only).
  DistLognormal& operator=(const DistLognormal& other);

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
  // The threshold's likelihood equation with its latest values, the
  // document and whether a status report is running: the state of one
  // likelihood fit (lognormal_fit.cpp).
  class ThresholdFit;

  void MomWork(tallyDoc* doc);
  void MleWork(tallyDoc* doc);
  // The profile's slope far below the data, where the steps recognised the
  // ridge towards the normal law (dist_lognormal.cpp).
  struct FarField;
  // `points`: the document's points as offsets, read once per fit.
  bool ProfileMle(tallyDoc* doc, const OffsetPoints& points, FarField* far, double* answer);
  // The threshold fit; with `far`, a walk towards the normal law along the
  // recognised ridge ends where the far field says it would, *onRidge set.
  void MleThreshold(tallyDoc* doc, const FarField* far, bool* onRidge);
  // The threshold's likelihood equation solved from Dubey's estimate.
  static double ThresholdRoot(ThresholdFit& fit, double dubey, double minX, double tol,
                              const FarField* far, bool* onRidge);
  void MleBoundWork(tallyDoc* doc, double bound);
};

// The derivative of the log-likelihood in the minimum g, with mu and sigma
// at their optimum for g, over the data of `doc`; DBL_MAX for g above the
// data minimum.
ORV_EXPORT double LognormalThresholdEquation(tallyDoc* doc, double g);
// The log-likelihood of the data of `doc` at p = (minimum, mu, sigma);
// -DBL_MAX when sigma is not above 0 or a value is not above the minimum.
ORV_EXPORT double LognormalLikelihood(tallyDoc* doc, const double* p);
