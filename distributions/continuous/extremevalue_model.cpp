// The likelihood models of the extreme value laws (location tau, scale
// beta): type IA of the largest values, F(x) = exp(-exp(-(x - tau) / beta)),
// and type IB of the smallest, F(x) = 1 - exp(-exp((x - tau) / beta)). They
// have no limit law or special case and no pole.
#include <cmath>

#include "distributions/continuous/model_rows.h"
#include "distributions/continuous/model_sums.h"
#include "shared/checkedmath.h"

namespace fitframe::models {

namespace {

// ln f = u - e^u - ln beta with u = s (x - tau) / beta, s = -1 for the
// largest values and 1 for the smallest: du/dtau = -s / beta, du/dbeta =
// -u / beta. A value whose e^u leaves the doubles has no likelihood worth
// a term; where e^u underflows, its products with u are zero (not u^2 times
// a zero that might be inf times 0).
template <int kSign>
bool ExtremeValueTerms(const FitValues& v, const double* p, likelihood::Local& local) {
  const double tau = p[0];
  const double beta = p[1];
  if (!(beta > 0.0) || !(beta <= DBL_MAX) || !std::isfinite(tau) || v.n < 1) return false;
  constexpr double kLargestExponent = 709.0;  // e^709 < DBL_MAX
  BlockSum value, slope, uSlope, tail, mixed, second;
  for (int i = 0; i < v.n; ++i) {
    const double u = kSign * (v.x[i] - tau) / beta;
    if (!(u <= kLargestExponent) || !std::isfinite(u)) return false;
    const double e = u < -745.0 ? 0.0 : mx::exp(u);
    const double ue = e == 0.0 ? 0.0 : u * e;
    value.Add(u - e);
    slope.Add(1.0 - e);                      // d ln f / du
    uSlope.Add(u * (1.0 - e));
    tail.Add(e);                             // -d2 ln f / du2
    mixed.Add(ue + e - 1.0);
    second.Add(u * (2.0 - 2.0 * e) - u * ue);
  }
  const double n = v.n;
  const double b2 = beta * beta;
  local.value = value.Value() - n * mx::log(beta);
  local.gradient[0] = -kSign * slope.Value() / beta;
  local.gradient[1] = -(uSlope.Value() + n) / beta;
  local.hessian[0][0] = -tail.Value() / b2;
  local.hessian[0][1] = local.hessian[1][0] = -kSign * mixed.Value() / b2;
  local.hessian[1][1] = (n + second.Value()) / b2;
  return local.value - local.value == 0.0 && std::isfinite(local.hessian[0][0]) &&
         std::isfinite(local.hessian[0][1]) && std::isfinite(local.hessian[1][1]);
}

}  // namespace

const Model kExtremeValueIA{&ExtremeValueTerms<-1>, {true, true, false, false}, nullptr, 0};
const Model kExtremeValueIB{&ExtremeValueTerms<1>, {true, true, false, false}, nullptr, 0};

}  // namespace fitframe::models
