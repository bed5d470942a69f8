// The likelihood model of the triangular law (lower end a, upper end b,
// mode c): with w = b - a,
//   ln f = ln 2 - ln w + ln((x - a) / (c - a))  for x <= c (the left side),
//   ln f = ln 2 - ln w + ln((b - x) / (b - c))  for x > c (the right side),
// the family's own split (a value on the mode is on the left side; with
// the mode on the lower end, a value there is on the right, density 2 / w).
// Distances are taken times 1/2 where b - a leaves the doubles, as the
// family's density does.
//
// The ends are free: with the mode held, the likelihood is smooth in each
// end beyond the values and falls without bound as the end nears a value
// on its side of the mode. The mode is not: between two values the
// log-likelihood is convex in it (its second derivative n_L / (c - a)^2 +
// n_R / (b - c)^2 is positive), with a kink at each value, so that its
// maximum sits on a value (or an end), where the family's rules place it
// and where it has no gradient to climb. The terms in the mode are those
// of the side each value is on (one-sided at a value on the mode).
#include <cmath>

#include "distributions/continuous/model_lower_end.h"
#include "distributions/continuous/model_rows.h"
#include "distributions/continuous/model_sums.h"
#include "shared/checkedmath.h"

namespace fitframe::models {

namespace {

constexpr double kLogTwo = 0.69314718055994531;

bool TriangularTerms(const FitValues& v, const double* p, likelihood::Local& local) {
  const double a = p[0];
  const double b = p[1];
  const double c = p[2];
  if (!(a <= c) || !(c <= b) || !(a < b) || !(a >= -DBL_MAX) || !(b <= DBL_MAX)) return false;
  if (!(a <= v.smallest) || !(b >= v.largest) || v.n < 1) return false;
  // Every distance times h (the family's TriangleWidths).
  const double h = std::isfinite(b - a) ? 1.0 : 0.5;
  const double w = b * h - a * h;
  const double l = c * h - a * h;
  const double r = b * h - c * h;
  const bool leftSide = l > 0.0;  // a mode on the lower end has no left side
  // The sums of each side's logarithms, of the inverse distances from its
  // end and their squares, and the count of its values.
  BlockSum logs, invLow, invLow2, invHigh, invHigh2;
  int left = 0;
  for (int i = 0; i < v.n; ++i) {
    const double x = v.x[i];
    if (leftSide && x <= c) {
      const double low = x * h - a * h;
      if (!(low > 0.0)) return false;  // a value on the lower end, density 0
      logs.Add(LogQuotient(low, l));
      invLow.Add(1.0 / low);
      invLow2.Add(1.0 / (low * low));
      ++left;
    } else {
      const double high = b * h - x * h;
      if (!(high > 0.0)) return false;  // a value on the upper end, density 0
      logs.Add(LogQuotient(high, r));
      invHigh.Add(1.0 / high);
      invHigh2.Add(1.0 / (high * high));
    }
  }
  const double n = v.n;
  const double nl = left;
  const double nr = v.n - left;
  // The sides' terms in the mode (nothing where a side has no values: its
  // width may be 0).
  const double byL = left > 0 ? nl / l : 0.0, byL2 = left > 0 ? nl / (l * l) : 0.0;
  const double byR = left < v.n ? nr / r : 0.0, byR2 = left < v.n ? nr / (r * r) : 0.0;
  const double h2 = h * h;
  const double byW = n / w, byW2 = n / (w * w);
  local.value = n * (kLogTwo - mx::log(w) + mx::log(h)) + logs.Value();
  local.gradient[0] = h * (byW + byL - invLow.Value());
  local.gradient[1] = h * (-byW + invHigh.Value() - byR);
  local.gradient[2] = h * (byR - byL);
  local.hessian[0][0] = h2 * (byW2 + byL2 - invLow2.Value());
  local.hessian[0][1] = local.hessian[1][0] = -h2 * byW2;
  local.hessian[0][2] = local.hessian[2][0] = -h2 * byL2;
  local.hessian[1][1] = h2 * (byW2 + byR2 - invHigh2.Value());
  local.hessian[1][2] = local.hessian[2][1] = -h2 * byR2;
  local.hessian[2][2] = h2 * (byL2 + byR2);
  return local.value - local.value == 0.0;
}

}  // namespace

const Model kTriangular{&TriangularTerms, {true, true, false, false}, nullptr, 0, -1, -1};

}  // namespace fitframe::models
