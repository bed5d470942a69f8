// What the gamma and Erlang families share.
#include "distributions/continuous/gamma_shaped.h"

#include <cfloat>

#include "distributions/continuous/gamma_services.h"
#include "distributions/internal.h"
#include "numerics/brcmath.h"
#include "shared/calcexcept.h"
#include "shared/checkedmath.h"
#include "statistics/tallydoc.h"

int GammaShaped::ParameterNumber() { return 3; }

char* GammaShaped::FullName(char* buf, int size, int digits) {
  return RenderFullName(buf, size, digits);
}

void GammaShaped::CancelCheck(Distribution& self) {
  static_cast<GammaShaped&>(self).CheckCancel();
}

double GammaShaped::FixedBoundShape(double c, double acc, RootEquation equation, int failureId) {
  double lower = 1.0 / (3.2 * c);
  double upper = 1.6 / (2.0 * c);
  while (GammaFixedShapeEquation(lower, c) * GammaFixedShapeEquation(upper, c) > 0.0 &&
         lower > 1e-6 && upper < 1e6) {
    lower /= 1.6;
    upper *= 1.6;
  }
  double alpha = 0.0;
  if (BrentRoot(equation, lower, upper, &alpha, acc) < 0) throw CalcException(failureId);
  return alpha;
}

int GammaShaped::PointGenerator(int n, double* x, double* y, double lo, double hi, int kind) {
  const double m = P1();
  const double alpha = P2();
  const double beta = P3();
  return ContinuousPointGenerator(n, x, y, lo, hi, kind, m, kOpenEnd, [&](double t, int k) {
    return GammaFunctionValue(t - m, k, alpha, beta);
  });
}

void GammaShaped::DisplayLimits(double* lo, double* hi) {
  PutLimits(lo, hi, P1(), P1() + 5.0 * P2() * P3());
}

int GammaShaped::CalculateMoments(double* mean, double* sd, double* skewness, double* kurtosis) {
  return ViewerMoments(mean, sd, skewness, kurtosis, [&] {
    const double alpha = P2();
    const double beta = P3();
    *mean = MomentOrMissing(alpha * beta + P1());
    *sd = MomentOrMissing(beta * mx::sqrt(alpha));
    *skewness = MomentOrMissing(mx::sqrt(4.0 / alpha));
    *kurtosis = MomentOrMissing(6.0 / alpha);
  });
}
