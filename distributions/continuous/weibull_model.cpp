// The likelihood model of the Weibull law (lower end m, shape alpha, scale
// beta), with its special case, the exponential law at shape 1. Its
// density has a pole at the lower end for a shape below 1.
//
// The Weibull law holds two more laws: the Rayleigh law at shape 2 (scale
// sigma sqrt(2)) and the smallest extreme value law as the shape runs away
// (EndRunningAway). Their rows belong in the table once those families
// have models: the certification compares with a law through its model,
// and fits the law first, so that a row without one costs that fit's
// passes and compares with nothing.
//
// With L = ln((x - m) / beta), w = alpha L and P = e^w:
// ln f = ln(alpha / beta) - L + w - P. L is kept to the digits of the
// values' spread near the limit (LogScaledGap), 1 - P is taken as -expm1(w)
// and alpha / beta whole: no term is larger than the value itself.
#include <cmath>

#include "distributions/catalogue.h"
#include "distributions/continuous/model_lower_end.h"
#include "distributions/continuous/model_rows.h"
#include "distributions/continuous/model_sums.h"
#include "shared/checkedmath.h"

namespace fitframe::models {

namespace {

// Beyond this w the power P leaves the doubles.
constexpr double kLogLargest = 709.0;

bool WeibullTerms(const FitValues& v, const double* p, likelihood::Local& local) {
  const double m = p[0];
  const double alpha = p[1];
  const double beta = p[2];
  if (!Member(m, alpha, beta) || !(m <= v.smallest) || v.n < 1) return false;
  const double c = alpha / beta;
  // The sums of the terms of the derivatives in m, alpha and beta
  // (d = x - m, q = alpha / d, o = 1 - P).
  BlockSum value, gm, lo, so, hmm, hma, hmb, pll, b, sp;
  for (int i = 0; i < v.n; ++i) {
    const double d = v.x[i] - m;
    if (!(d > 0.0)) {
      // A value on the lower end: the density there is 1 / beta at shape
      // 1 (the exponential law's end) and 0 or unbounded at any other. The
      // derivatives in the shape have no bound there (L is -infinity): a
      // rise of the shape takes the value's density to 0.
      if (alpha != 1.0) return false;
      gm.Add(1.0 / beta);
      lo.Add(-HUGE_VAL);
      so.Add(1.0);
      hma.Add(HUGE_VAL);
      hmb.Add(1.0 / beta);
      b.Add(1.0);
      continue;
    }
    const double l = LogScaledGap(v.x[i], m, beta);
    const double w = alpha * l;
    if (!(w <= kLogLargest)) return false;
    const double pw = mx::exp(w);  // may underflow to 0
    const double o = -mx::expm1(w);
    const double q = alpha / d;
    const double inv = 1.0 / d;
    value.Add(-l + w - pw);
    gm.Add(inv - q * o);
    lo.Add(l * o);
    so.Add(o);
    hmm.Add((inv - q) * (inv + q * pw));
    hma.Add((o - w * pw) / d);
    hmb.Add(q * pw);
    pll.Add(pw * l * l);
    b.Add(o - w * pw);
    sp.Add(pw);
  }
  const double n = v.n;
  local.value = n * LogQuotient(alpha, beta) + value.Value();
  local.gradient[0] = gm.Value();
  local.gradient[1] = n / alpha + lo.Value();
  local.gradient[2] = -c * so.Value();
  local.hessian[0][0] = hmm.Value();
  local.hessian[0][1] = local.hessian[1][0] = -hma.Value();
  local.hessian[0][2] = local.hessian[2][0] = -c * hmb.Value();
  local.hessian[1][1] = -n / (alpha * alpha) - pll.Value();
  local.hessian[1][2] = local.hessian[2][1] = -b.Value() / beta;
  local.hessian[2][2] = c * so.Value() / beta - c * c * sp.Value();
  return local.value - local.value == 0.0;
}

const LimitRow kLimits[] = {
    {.name = "exponential", .family = kDistExponential, .member = &ExponentialAtShapeOne, .keepsEnd = true},
};

}  // namespace

const Model kWeibull{&WeibullTerms, {true, true, true, false}, kLimits, 1, 1, -1};

}  // namespace fitframe::models
