// The likelihood model of the Erlang law (lower end m, integer shape k at
// least 1, scale beta): the gamma law's terms (GammaTerms) at an integer
// shape, which the certification holds (not free). Its limit laws are the
// gamma law's along members of integer shape: the normal law as the shape
// runs away (the lower end with it) and the exponential law at shape 1.
// With a shape of at least 1 its density has no pole.
#include <cfloat>
#include <cmath>

#include "distributions/catalogue.h"
#include "distributions/continuous/model_rows.h"
#include "shared/checkedmath.h"

namespace fitframe::models {

namespace {

// At shape 1 with the end on the smallest value (the exponential law's own
// fit) the density there is 1 / beta: the exponential law's terms in the
// end and the scale. The shape's derivatives have no bound there (ln(x -
// m) is -infinity): a rise of the shape takes that value's density to 0.
bool ExponentialOnTheEnd(const FitValues& v, const double* p, likelihood::Local& local) {
  const double own[2] = {p[0], p[2]};
  likelihood::Local exponential;
  if (!kExponential.terms(v, own, exponential)) return false;
  local.value = exponential.value;
  const int index[2] = {0, 2};
  for (int i = 0; i < 2; ++i) {
    local.gradient[index[i]] = exponential.gradient[i];
    for (int j = 0; j < 2; ++j) local.hessian[index[i]][index[j]] = exponential.hessian[i][j];
  }
  local.gradient[1] = -HUGE_VAL;
  local.hessian[0][1] = local.hessian[1][0] = -HUGE_VAL;
  local.hessian[1][1] = -HUGE_VAL;
  local.hessian[1][2] = local.hessian[2][1] = -v.n / p[2];
  return true;
}

bool ErlangTerms(const FitValues& v, const double* p, likelihood::Local& local) {
  if (!(p[1] >= 1.0 && p[1] <= DBL_MAX) || std::floor(p[1]) != p[1]) return false;
  if (p[1] == 1.0 && p[0] == v.smallest) return ExponentialOnTheEnd(v, p, local);
  return GammaTerms(v, p, local);
}

// The Erlang law of mean and standard deviation those of the normal law q,
// its shape the integer nearest (100 / t)^2 (every double beyond 2^53 is
// an integer). Its skewness 2 t / 100 leaves its log-likelihood some
// n t / 100 from the law's: n 1e-10 at t = 1e-8, below the certification's
// 1e-9 n even for a strongly skewed sample, where shape 1 / t^2 would leave
// n 1e-8. Its end, 1e10 spreads below the values, is rounded by some 1e-6
// spreads, which costs some n 1e-12 near the law's maximum.
bool NearNormal(const double* q, double t, double* p) {
  if (!(t > 0.0) || !(q[1] > 0.0)) return false;
  const double root = 100.0 / t;
  const double k = std::nearbyint(root * root);
  if (!(k >= 1.0 && k <= DBL_MAX)) return false;
  p[1] = k;
  p[2] = q[1] / mx::sqrt(k);
  p[0] = q[0] - k * p[2];
  return true;
}

const LimitRow kLimits[] = {
    {"normal", kDistNormal, &NearNormal},
    {.name = "exponential", .family = kDistExponential, .member = &ExponentialAtShapeOne, .keepsEnd = true},
};

}  // namespace

const Model kErlang{&ErlangTerms, {true, false, true, false}, kLimits, 2, -1, -1};

}  // namespace fitframe::models
