// The likelihood model of the logistic law (location alpha, scale beta).
#include "distributions/continuous/model_rows.h"
#include "distributions/continuous/model_sums.h"
#include <cmath>

#include "shared/checkedmath.h"

namespace fitframe::models {

namespace {

bool LogisticTerms(const FitValues& v, const double* p, likelihood::Local& local) {
  const double alpha = p[0];
  const double beta = p[1];
  if (!(beta > 0.0) || v.n < 1) return false;
  // ln f = -z - ln beta - 2 ln(1 + e^-z), z = (x - alpha) / beta, written
  // with |z| so that no exponential overflows; w = F(z) = 1 / (1 + e^-z).
  BlockSum value, g0, g1, h00, h01, h11;
  for (int i = 0; i < v.n; ++i) {
    const double z = (v.x[i] - alpha) / beta;
    const double e = mx::exp(-std::fabs(z));
    const double w = z >= 0.0 ? 1.0 / (1.0 + e) : e / (1.0 + e);
    const double dw = w * (1.0 - w);
    value.Add(-std::fabs(z) - 2.0 * mx::log1p(e));
    const double slope = 2.0 * w - 1.0;  // d ln f / dz, negated
    g0.Add(slope);
    g1.Add(slope * z - 1.0);
    h00.Add(dw);
    h01.Add(2.0 * dw * z + slope);
    h11.Add(2.0 * dw * z * z + 2.0 * slope * z - 1.0);
  }
  const double n = v.n;
  local.value = value.Value() - n * mx::log(beta);
  local.gradient[0] = g0.Value() / beta;
  local.gradient[1] = g1.Value() / beta;
  local.hessian[0][0] = -2.0 * h00.Value() / (beta * beta);
  local.hessian[0][1] = local.hessian[1][0] = -h01.Value() / (beta * beta);
  local.hessian[1][1] = -h11.Value() / (beta * beta);
  return local.value - local.value == 0.0;
}

}  // namespace

const Model kLogistic{&LogisticTerms, {true, true, false, false}, nullptr, 0};

}  // namespace fitframe::models
