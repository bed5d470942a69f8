// The Erlang distribution: location minimum, integer shape m, scale beta.
// Parameters: P1 minimum, P2 m, P3 beta.
//
// The gamma distribution with a positive integer shape: the moment fits
// round the shape, the likelihood fits finish the continuous gamma solution
// with a search on the integer lattice over shape and scale.
#pragma once

#include "distributions/continuous/gamma_shaped.h"

class GammaFitData;

class ORV_EXPORT DistErlang : public GammaShaped {
 public:
  DistErlang();
  DistErlang(const DistErlang& other);
  ~DistErlang() override;
  // The class's own assignment: the base assignment, then the class's own
  // members (the virtual assignment copies the base members only).
  DistErlang& operator=(const DistErlang& other);

  int Variates(double* out, int n, rannum* gen, int stream) override;
  void Mom(tallyDoc* doc) override;
  void MomBound(tallyDoc* doc, double bound) override;
  void Mle(tallyDoc* doc) override;
  void MleBound(tallyDoc* doc, double bound) override;
  double ProbToPoint(double p, int kind) override;
  int CalculateParameters(double mean, double sd, double skewness, double kurtosis, int which,
                          bool fixBound) override;
  int UpdateMoments(double* mean, double* sd, double* skewness, double* kurtosis, int which,
                    bool fixBound) override;

 protected:
  // A positive integer shape and a positive scale.
  bool Admissible() const override;

  // The negative log-likelihood of p = (minimum, shape, beta) over the
  // points of a fit (`mean` the document's mean): the largest double for a
  // shape below 1, a scale not positive, or a point not above the minimum.
  // The objective of the integer search.
  static double ErlangLikelihood(GammaFitData& fit, double mean, const double* p);
  // The equations of the likelihood fits, the same as the gamma family's.
  static double ErlangFunc1(const double* v);
  static double ErlangFunc2(GammaFitData& fit, const double* v);
  static double ErlangFunc3(double x, double c);

 private:
  // The integer search over shape and scale with the location held at m,
  // from the continuous solution (alpha, beta), on the likelihood over the
  // fit's points (`mean` the document's mean); stores the result.
  void IntegerSearch(GammaFitData& fit, double mean, double m, double alpha, double beta);
};
