// The likelihood model of the inverse Weibull law (lower end m, shape
// alpha, rate beta: F(x) = exp(-(beta (x - m))^-alpha)). Its density falls
// to 0 at the lower end at every shape: no pole.
//
// As the shape runs away with the end some alpha / beta below the values
// (beta (x - m) = 1 + (x - q0) / (q1 alpha)) the law tends to the largest
// extreme value law of location q0 and scale q1 (Extreme Value IA):
// InverseWeibullNearLargestExtreme gives the member there. It joins the
// family's table once that law has a model (fit_models.h: the
// certification compares with a law through its model).
//
// With L = ln(beta (x - m)), w = -alpha L and P = e^w:
// ln f = ln(alpha beta) - L + w - P. L is kept to the digits of the
// values' spread near the limit (LogRateGap), and alpha beta whole: no
// term is larger than the value itself.
#include <cfloat>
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

// ln(beta (x - m)), its digits kept near 1 where the member next to the
// extreme value law has them (end and 1 / beta some 1e10 spreads from the
// values): beta (x - m) - 1 rounded once (a fused multiply-add of the
// rounded x - m and the remainder of it, ExactDifference), where 1 / beta
// taken as a scale would shift every alpha L by alpha eps, 1e-6 there.
double LogRateGap(double x, double m, double beta) {
  const Distance gap = ExactDifference(x, m);
  const double z = beta * gap.d;
  if (z > 0.5 && z < 2.0) return mx::log1p(std::fma(beta, gap.d, -1.0) + beta * gap.e);
  if (z >= DBL_MIN && z <= DBL_MAX) return mx::log(z);
  return mx::log(beta) + mx::log(gap.d);
}

// ln(alpha beta), through the product where it is a normal double.
double LogProduct(double alpha, double beta) {
  const double product = alpha * beta;
  if (product >= DBL_MIN && product <= DBL_MAX) return mx::log(product);
  return mx::log(alpha) + mx::log(beta);
}

bool InverseWeibullTerms(const FitValues& v, const double* p, likelihood::Local& local) {
  const double m = p[0];
  const double alpha = p[1];
  const double beta = p[2];
  if (!Member(m, alpha, beta) || !(m < v.smallest) || v.n < 1) return false;
  // The sums of the terms of the derivatives in m, alpha and beta (d = x -
  // m, o = 1 - P).
  BlockSum value, gm, lo, so, hmm, hma, hmb, pll, b, sp;
  for (int i = 0; i < v.n; ++i) {
    const double d = v.x[i] - m;
    const double l = LogRateGap(v.x[i], m, beta);
    const double w = -alpha * l;
    if (!(w <= kLogLargest)) return false;
    const double pw = mx::exp(w);  // may underflow to 0
    const double o = -mx::expm1(w);
    const double inv = 1.0 / d;
    value.Add(-l + w - pw);
    gm.Add((1.0 + alpha * o) * inv);
    lo.Add(l * o);
    so.Add(o);
    hmm.Add((1.0 - alpha * pw) * inv * inv);
    hma.Add((o - w * pw) * inv);
    hmb.Add(pw * inv);
    pll.Add(pw * l * l);
    b.Add(o - w * pw);
    sp.Add(pw);
  }
  const double n = v.n;
  local.value = n * LogProduct(alpha, beta) + value.Value();
  local.gradient[0] = gm.Value();
  local.gradient[1] = n / alpha - lo.Value();
  local.gradient[2] = -alpha * so.Value() / beta;
  local.hessian[0][0] = (alpha + 1.0) * hmm.Value();
  local.hessian[0][1] = local.hessian[1][0] = hma.Value();
  local.hessian[0][2] = local.hessian[2][0] = alpha * alpha * hmb.Value() / beta;
  local.hessian[1][1] = -n / (alpha * alpha) - pll.Value();
  local.hessian[1][2] = local.hessian[2][1] = -b.Value() / beta;
  local.hessian[2][2] = alpha * ((n - sp.Value()) - alpha * sp.Value()) / (beta * beta);
  return local.value - local.value == 0.0;
}

}  // namespace

// The member whose shape times -ln(beta (x - m)) is -(x - q[0]) / q[1] up
// to a term of order 1 / shape (EndRunningAway, its scale as a rate): the
// member's log-likelihood lies some n / shape from the law's, n 1e-10 at
// t = 1e-8.
bool InverseWeibullNearLargestExtreme(const double* q, double t, double* p) {
  if (!EndRunningAway(q, t, p)) return false;
  p[2] = 1.0 / p[2];
  return true;
}

const Model kInverseWeibull{&InverseWeibullTerms, {true, true, true, false}, nullptr, 0, -1, -1};

}  // namespace fitframe::models
