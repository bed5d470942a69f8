// The likelihood model of the uniform law (lower end a, upper end b):
// ln f = -ln(b - a) on [a, b], ends included.
//
// Neither end is free: the likelihood rises without bound as the ends
// close in on the values (its derivatives are n / (b - a) in a and
// -n / (b - a) in b everywhere), so that its maximum sits on the smallest
// and the largest value, where the family's rules place the ends; the
// certification must not climb them.
#include <cfloat>

#include "distributions/continuous/model_rows.h"
#include "shared/checkedmath.h"

namespace fitframe::models {

namespace {

bool UniformTerms(const FitValues& v, const double* p, likelihood::Local& local) {
  const double a = p[0];
  const double b = p[1];
  const double w = b - a;
  if (!(a >= -DBL_MAX) || !(b <= DBL_MAX) || !(w > 0.0) || !(w <= DBL_MAX)) return false;
  if (!(a <= v.smallest) || !(b >= v.largest) || v.n < 1) return false;
  const double n = v.n;
  local.value = -n * mx::log(w);
  local.gradient[0] = n / w;
  local.gradient[1] = -n / w;
  const double curve = n / (w * w);
  local.hessian[0][0] = curve;
  local.hessian[0][1] = local.hessian[1][0] = -curve;
  local.hessian[1][1] = curve;
  return local.value - local.value == 0.0;
}

}  // namespace

const Model kUniform{&UniformTerms, {false, false, false, false}, nullptr, 0, -1, -1};

}  // namespace fitframe::models
