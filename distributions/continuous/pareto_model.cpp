// The likelihood model of the Pareto law (lower end and scale c, shape
// alpha): ln f = ln(alpha / c) - (alpha + 1) ln(x / c) for x >= c, each
// quotient's logarithm kept to its digits near 1 and where the quotient
// leaves the doubles (LogQuotient).
//
// Only the shape is free. The likelihood rises with c all the way to the
// smallest value (its derivative is n alpha / c at every c), where the
// family's rules place it: its maximum sits on that value and the
// certification must not climb it.
//
// The family has no limit law in its table: the Pareto member (c, alpha)
// comes near the exponential law with lower end c and mean c / alpha only
// as c / alpha grows against the values' spread above c, which the values
// fix, not a path of members (the lower end is the smallest value and the
// data are not moved, only scaled).
#include <cfloat>
#include <cmath>

#include "distributions/continuous/model_lower_end.h"
#include "distributions/continuous/model_rows.h"
#include "distributions/continuous/model_sums.h"
#include "shared/checkedmath.h"

namespace fitframe::models {

namespace {

bool ParetoTerms(const FitValues& v, const double* p, likelihood::Local& local) {
  const double c = p[0];
  const double alpha = p[1];
  if (!(c > 0.0) || !(c <= DBL_MAX) || !(alpha > 0.0) || !(alpha <= DBL_MAX) || !(c <= v.smallest) || v.n < 1) {
    return false;
  }
  BlockSum logs;
  for (int i = 0; i < v.n; ++i) logs.Add(LogQuotient(v.x[i], c));
  const double n = v.n;
  const double t = logs.Value();
  local.value = n * LogQuotient(alpha, c) - (alpha + 1.0) * t;
  local.gradient[0] = n * alpha / c;
  local.gradient[1] = n / alpha - t;
  local.hessian[0][0] = -n * alpha / (c * c);
  local.hessian[0][1] = local.hessian[1][0] = n / c;
  local.hessian[1][1] = -n / (alpha * alpha);
  return local.value - local.value == 0.0;
}

}  // namespace

const Model kPareto{&ParetoTerms, {false, true, false, false}, nullptr, 0, -1, -1};

}  // namespace fitframe::models
