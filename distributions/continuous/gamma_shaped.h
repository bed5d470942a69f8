// What the gamma and Erlang families share: location P1, shape P2, scale P3;
// the distribution functions, display limits and moments of the
// shifted gamma law; the bodies of the likelihood equations; and the
// bracketed shape root of the fits with a fixed lower bound. Each family
// keeps its own names, bindings and estimators.
#pragma once

#include "distributions/distribution.h"
#include "numerics/roots.h"

class ORV_EXPORT GammaShaped : public Distribution {
 public:
  int ParameterNumber() override;
  char* FullName(char* buf, int size, int digits) override;
  int PointGenerator(int n, double* x, double* y, double lo, double hi, int kind) override;
  void DisplayLimits(double* lo, double* hi) override;
  int CalculateMoments(double* mean, double* sd, double* skewness, double* kurtosis) override;

 protected:
  GammaShaped() = default;
  GammaShaped(const GammaShaped& other) = default;
  GammaShaped& operator=(const GammaShaped& other) = default;

  // The shape of the fit with the location fixed at a bound: the root of
  // psi(a) - ln a + c, bracketed from (1 / 3.2c, 1.6 / 2c) outwards by
  // factors of 1.6 and solved by BrentRoot on the family's `equation` (of
  // the shape) to the tolerance acc; a failed root throws failureId.
  double FixedBoundShape(double c, double acc, RootEquation equation, int failureId);

  static void CancelCheck(Distribution& self);
};
