// The likelihood model of the power function law (lower end a, upper end
// b, shape alpha), with its special case, the uniform law at shape 1, and
// its limit as the lower end and the shape run away together: the mirror
// image of the exponential law, its end at the upper end. Its density has a
// pole at the lower end for a shape below 1.
//
// With w = b - a and l = ln((x - a) / w) <= 0:
// ln f = ln alpha - ln w + (alpha - 1) l. l is taken from the nearer end:
// ln((x - a) / w) near a, log1p(-(b - x) / w) near b, so that a steep
// shape (alpha of 10^8, the values crowded below b) keeps the digits of
// each value's distance from b.
//
// Only the lower end and the shape are free. The likelihood falls as the
// upper end rises (its derivative is -alpha n / w at every b), so that its
// maximum sits on the largest value, where the likelihood still rises
// towards it: the certification must not climb it. The lower end is smooth
// below the values: for a shape above 1 the likelihood falls without
// bound as it nears the smallest value (a proper maximum below it); for a
// shape below 1 it rises without bound there (the pole).
#include <cfloat>
#include <cmath>

#include "distributions/catalogue.h"
#include "distributions/continuous/model_lower_end.h"
#include "distributions/continuous/model_rows.h"
#include "distributions/continuous/model_sums.h"
#include "shared/checkedmath.h"

namespace fitframe::models {

namespace {

bool PowerFunctionTerms(const FitValues& v, const double* p, likelihood::Local& local) {
  const double a = p[0];
  const double b = p[1];
  const double alpha = p[2];
  const double w = b - a;
  if (!(a >= -DBL_MAX) || !(b <= DBL_MAX) || !(w > 0.0) || !(w <= DBL_MAX)) return false;
  if (!(alpha > 0.0) || !(alpha <= DBL_MAX) || !(a <= v.smallest) || !(b >= v.largest) || v.n < 1) return false;
  const bool uniform = alpha == 1.0;
  // The sums of l and of each value's terms in the lower end: with
  // d = x - a and e = b - x (d + e = w), alpha / w - (alpha - 1) / d =
  // (w - alpha e) / (w d) and alpha / w^2 - (alpha - 1) / d^2 =
  // (w^2 - alpha e (w + d)) / (w d)^2, whose terms do not cancel as a
  // lower end far below the values (alpha of w / e) would make the two
  // sides' of the textbook form cancel.
  BlockSum logs, end, end2, mixed;
  for (int i = 0; i < v.n; ++i) {
    const double d = v.x[i] - a;
    const double e = b - v.x[i];
    if (!(d > 0.0)) {
      // A value on the lower end: the density there is 1 / w at shape 1
      // (the uniform law's end) and 0 or unbounded at any other. The
      // derivatives in the shape have no bound there (l is -infinity): a
      // rise of the shape takes the value's density to 0.
      if (!uniform) return false;
      logs.Add(-HUGE_VAL);
      end.Add(1.0 / w);
      end2.Add(1.0 / (w * w));
      mixed.Add(-HUGE_VAL);
      continue;
    }
    const double ew = e / w;
    logs.Add(d <= e ? mx::log(d / w) : mx::log1p(-ew));
    end.Add((1.0 - alpha * ew) / d);
    end2.Add((1.0 - alpha * ew * (1.0 + d / w)) / (d * d));
    mixed.Add(-ew / d);
  }
  const double n = v.n;
  const double s = logs.Value();
  // The value's term in l carries the factor alpha - 1, 0 for the uniform
  // law (whose value on its end makes l infinite).
  local.value = n * LogQuotient(alpha, w) + (uniform ? 0.0 : (alpha - 1.0) * s);
  local.gradient[0] = end.Value();
  local.gradient[1] = -alpha * n / w;
  local.gradient[2] = n / alpha + s;
  const double curve = alpha * n / (w * w);
  local.hessian[0][0] = end2.Value();
  local.hessian[0][1] = local.hessian[1][0] = -curve;
  local.hessian[0][2] = local.hessian[2][0] = mixed.Value();
  local.hessian[1][1] = curve;
  local.hessian[1][2] = local.hessian[2][1] = -n / w;
  local.hessian[2][2] = -n / (alpha * alpha);
  return local.value - local.value == 0.0;
}

bool Uniform(const double* q, double, double* p) {
  p[0] = q[0];
  p[1] = q[1];
  p[2] = 1.0;
  return true;
}

// The power function law next to the mirror image of the exponential law
// q = (m, theta) (fitted on the values mirrored: its end -m above the
// values) at nearness t: the shape 1 / t^2 and the width theta / t^2 below
// the upper end -m. A value y = b - x below that end has the log-density
// -ln theta + (alpha - 1) ln(1 - y / w) there, the law's -ln theta - y /
// theta up to t^2 (s - s^2 / 2), s = y / theta, a term that falls as t^2.
bool NearMirroredExponential(const double* q, double t, double* p) {
  if (!(t > 0.0) || !(q[1] > 0.0)) return false;
  const double shape = 1.0 / (t * t);
  const double width = q[1] * shape;
  if (!(width <= DBL_MAX) || !(shape <= DBL_MAX)) return false;
  p[1] = -q[0];
  p[0] = p[1] - width;
  p[2] = shape;
  return std::isfinite(p[0]);
}

const LimitRow kLimits[] = {
    {.name = "uniform", .family = kDistUniform, .member = &Uniform, .keepsEnd = true},
    {.name = "mirrored exponential", .family = kDistExponential, .member = &NearMirroredExponential, .mirrored = true},
};

}  // namespace

const Model kPowerFunction{&PowerFunctionTerms, {true, false, true, false}, kLimits, 2, 2, -1};

}  // namespace fitframe::models
