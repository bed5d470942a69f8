// What the gamma and Erlang families share: location P1, shape P2, scale P3;
// the statistics document being fitted and the points of the fit in
// progress; the distribution functions, display limits and moments of the
// shifted gamma law; the bodies of the likelihood equations; and the
// bracketed shape root of the fits with a fixed lower bound. Each family
// keeps its own names, bindings and estimators.
#pragma once

#include "distributions/distribution.h"
#include "numerics/roots.h"

class GammaFitData;
class tallyDoc;

class ORV_EXPORT GammaShaped : public Distribution {
 public:
  int ParameterNumber() override;
  char* FullName(char* buf, int size, int digits) override;
  int PointGenerator(int n, double* x, double* y, double lo, double hi, int kind) override;
  void DisplayLimits(double* lo, double* hi) override;
  int CalculateMoments(double* mean, double* sd, double* skewness, double* kurtosis) override;

 protected:
  GammaShaped() = default;
  // The copy takes the document pointer, not the fit in progress.
  GammaShaped(const GammaShaped& other);
  GammaShaped& operator=(const GammaShaped& other);

  // The negative log-likelihood of p = (location, shape, scale) over the
  // fit's points when one is in progress, else over the document's data.
  double NegativeLogLikelihood(double* p);
  // The location equation over v = (location, shape, scale, mean log).
  double LocationEquation(double* v);
  // The shape of the fit with the location fixed at a bound: the root of
  // psi(a) - ln a + c, bracketed from (1 / 3.2c, 1.6 / 2c) outwards by
  // factors of 1.6 and solved by BrentRoot on the family's `equation` (of
  // the shape) to the tolerance acc; a failed root throws failureId.
  double FixedBoundShape(double c, double acc, RootEquation equation, int failureId);

  static void CancelCheck(Distribution& self);

  // The statistics document being fitted (not owned; set by the fits).
  tallyDoc* document_ = nullptr;
  // The points of the likelihood fit in progress (null outside one).
  GammaFitData* fit_ = nullptr;
};
