// The likelihood model of the log-logistic law (lower end m, shape p, scale
// beta), with its limit law: the logistic law as the shape runs away, the
// lower end with it. Its density has a pole at the lower end for a shape
// below 1.
//
// With L = ln((x - m) / beta) and w = p L (the logistic law's standardised
// value near the limit): ln f = ln(p / beta) - L + w - 2 ln(1 + e^w),
// written -|w| - 2 ln(1 + e^-|w|) so that no exponential overflows. L is
// kept to the digits of the values' spread near the limit (LogScaledGap),
// and p / beta is taken whole: no term is larger than the value itself.
#include <cmath>

#include "distributions/catalogue.h"
#include "distributions/continuous/model_lower_end.h"
#include "distributions/continuous/model_rows.h"
#include "distributions/continuous/model_sums.h"
#include "shared/checkedmath.h"

namespace fitframe::models {

namespace {

// Beyond this |w| the exponential e^-|w| is 0 in the doubles.
constexpr double kNoTail = 745.0;

bool LoglogisticTerms(const FitValues& v, const double* p, likelihood::Local& local) {
  const double m = p[0];
  const double shape = p[1];
  const double beta = p[2];
  if (!Member(m, shape, beta) || !(m < v.smallest) || v.n < 1) return false;
  const double c = shape / beta;
  // Per value: A = 1 - 2 F(w) = -tanh(w / 2), D = F (1 - F); the sums of
  // the terms of the derivatives in m, p and beta (d = x - m, q = p / d).
  BlockSum value, gm, la, sa, hmm, hmp, hmb, dll, b, sd;
  for (int i = 0; i < v.n; ++i) {
    const double d = v.x[i] - m;
    const double l = LogScaledGap(v.x[i], m, beta);
    const double w = shape * l;
    const double aw = std::fabs(w);
    const bool tail = aw > kNoTail;
    const double e = tail ? 0.0 : mx::exp(-aw);
    const double em = tail ? -1.0 : mx::expm1(-aw);  // e - 1, its digits kept near 0
    const double a = (w >= 0.0 ? em : -em) / (1.0 + e);
    const double dd = e / ((1.0 + e) * (1.0 + e));
    const double dw = tail ? 0.0 : dd * w;
    const double q = shape / d;
    const double inv = 1.0 / d;
    value.Add(-l - aw - 2.0 * mx::log1p(e));
    gm.Add(inv - q * a);
    la.Add(l * a);
    sa.Add(a);
    hmm.Add(inv * (inv - q * a) - 2.0 * dd * q * q);
    hmp.Add((a - 2.0 * dw) / d);
    hmb.Add(dd * q);
    dll.Add(dd * l * l);
    b.Add(a - 2.0 * dw);
    sd.Add(dd);
  }
  const double n = v.n;
  local.value = n * LogQuotient(shape, beta) + value.Value();
  local.gradient[0] = gm.Value();
  local.gradient[1] = n / shape + la.Value();
  local.gradient[2] = -c * sa.Value();
  local.hessian[0][0] = hmm.Value();
  local.hessian[0][1] = local.hessian[1][0] = -hmp.Value();
  local.hessian[0][2] = local.hessian[2][0] = -2.0 * c * hmb.Value();
  local.hessian[1][1] = -n / (shape * shape) - 2.0 * dll.Value();
  local.hessian[1][2] = local.hessian[2][1] = -b.Value() / beta;
  local.hessian[2][2] = c * sa.Value() / beta - 2.0 * c * c * sd.Value();
  return local.value - local.value == 0.0;
}

const LimitRow kLimits[] = {
    {"logistic", kDistLogistic, &EndRunningAway},
};

}  // namespace

const Model kLoglogistic{&LoglogisticTerms, {true, true, true, false}, kLimits, 1, 1, -1};

}  // namespace fitframe::models
