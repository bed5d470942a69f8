// The likelihood model of the exponential law (lower end m, mean beta): its
// lower end sits on the smallest value at the maximum, where the
// likelihood still rises towards it, so only the mean is free.
#include "distributions/continuous/model_rows.h"
#include "distributions/continuous/model_sums.h"
#include "shared/checkedmath.h"

namespace fitframe::models {

namespace {

bool ExponentialTerms(const FitValues& v, const double* p, likelihood::Local& local) {
  const double m = p[0];
  const double beta = p[1];
  if (!(beta > 0.0) || !(m <= v.smallest) || v.n < 1) return false;
  BlockSum s;
  for (int i = 0; i < v.n; ++i) s.Add(v.x[i] - m);
  const double n = v.n;
  const double t = s.Value();
  local.value = -n * mx::log(beta) - t / beta;
  local.gradient[0] = n / beta;
  local.gradient[1] = -n / beta + t / (beta * beta);
  local.hessian[0][0] = 0.0;
  local.hessian[0][1] = local.hessian[1][0] = -n / (beta * beta);
  local.hessian[1][1] = n / (beta * beta) - 2.0 * t / (beta * beta * beta);
  return local.value - local.value == 0.0;
}

}  // namespace

bool ExponentialAtShapeOne(const double* q, double, double* p) {
  p[0] = q[0];
  p[1] = 1.0;
  p[2] = q[1];
  return true;
}

const Model kExponential{&ExponentialTerms, {false, true, false, false}, nullptr, 0};

}  // namespace fitframe::models
