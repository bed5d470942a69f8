// The likelihood model of the normal law (mean mu, standard deviation
// sigma): the certification's limit law of many families.
#include "distributions/continuous/model_rows.h"
#include "distributions/continuous/model_sums.h"
#include "shared/checkedmath.h"

namespace fitframe::models {

namespace {

constexpr double kLogRootTwoPi = 0.91893853320467274;

// One pass gathers the sums of d and d * d, from which the value and all derivatives in mu and
// sigma follow. Values 1 and 3 at mu 2, sigma 1 give a = 0, b = 2 and a zero gradient: the
// maximum.
bool NormalTerms(const FitValues& v, const double* p, likelihood::Local& local) {
  const double mu = p[0];
  const double sigma = p[1];
  // Written negated so that a NaN sigma is refused too.
  if (!(sigma > 0.0) || v.n < 1) return false;
  BlockSum s1, s2;
  for (int i = 0; i < v.n; ++i) {
    const double d = v.x[i] - mu;
    s1.Add(d);
    s2.Add(d * d);
  }
  const double n = v.n;
  const double var = sigma * sigma;
  const double a = s1.Value(), b = s2.Value();
  local.value = -n * (kLogRootTwoPi + mx::log(sigma)) - 0.5 * b / var;
  local.gradient[0] = a / var;
  local.gradient[1] = -n / sigma + b / (var * sigma);
  local.hessian[0][0] = -n / var;
  local.hessian[0][1] = local.hessian[1][0] = -2.0 * a / (var * sigma);
  local.hessian[1][1] = n / var - 3.0 * b / (var * var);
  // An infinite or NaN value minus itself is NaN, so this answers false.
  return local.value - local.value == 0.0;
}

}  // namespace

// Both parameters are free; the table of limit laws is empty.
const Model kNormal{&NormalTerms, {true, true, false, false}, nullptr, 0};

}  // namespace fitframe::models
