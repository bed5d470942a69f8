// The likelihood model of the Cauchy law (location theta, scale lamda). It
// has no limit law or special case and no pole.
#include <cmath>

#include "distributions/continuous/model_rows.h"
#include "distributions/continuous/model_sums.h"
#include "shared/checkedmath.h"

namespace fitframe::models {

namespace {

constexpr double kLogPi = 1.1447298858494002;

bool CauchyTerms(const FitValues& v, const double* p, likelihood::Local& local) {
  const double theta = p[0];
  const double lamda = p[1];
  if (!(lamda > 0.0) || !(lamda <= DBL_MAX) || !std::isfinite(theta) || v.n < 1) return false;
  const double logLamda = mx::log(lamda);
  const double l2 = lamda * lamda;
  // ln f = -ln pi - ln lamda - ln(1 + z^2), z = (x - theta) / lamda; with
  // w = 1 / (1 + z^2), b = z^2 w = 1 - w and a = z w, d ln f / dz = -2a and
  // d2 ln f / dz2 = -2 w (w - b). Beyond |z| = 1 all of them are written in
  // r = 1 / z = lamda / (x - theta), so that no square overflows and a far
  // value keeps its digits: ln(1 + z^2) = 2 ln|z| + ln(1 + r^2), its ln|z|
  // the difference of logarithms, and the location's terms a / lamda = b /
  // (x - theta) and so on (r itself may underflow where they do not).
  BlockSum logs, slope, sb, curve, mixed, sbw;
  for (int i = 0; i < v.n; ++i) {
    const double d = v.x[i] - theta;
    if (!std::isfinite(d)) return false;
    const double z = d / lamda;
    double b, w;
    if (std::fabs(z) <= 1.0) {
      const double z2 = z * z;
      w = 1.0 / (1.0 + z2);
      b = z2 * w;
      const double a = z * w / lamda;  // a / lamda
      logs.Add(mx::log1p(z2));
      slope.Add(a);
      curve.Add(w * (w - b) / l2);
      mixed.Add(a * w / lamda);
    } else {
      const double r = lamda / d;
      const double r2 = r * r;
      b = 1.0 / (1.0 + r2);
      w = r2 * b;
      const double a = b / d;  // a / lamda
      logs.Add(2.0 * (mx::log(std::fabs(d)) - logLamda) + mx::log1p(r2));
      slope.Add(a);
      curve.Add(-(a * a) * (1.0 - r2));
      mixed.Add(a * a * r);
    }
    sb.Add(b);
    sbw.Add(b * w);
  }
  const double n = v.n;
  local.value = -n * (kLogPi + logLamda) - logs.Value();
  local.gradient[0] = 2.0 * slope.Value();
  local.gradient[1] = (2.0 * sb.Value() - n) / lamda;
  local.hessian[0][0] = -2.0 * curve.Value();
  local.hessian[0][1] = local.hessian[1][0] = -4.0 * mixed.Value();
  local.hessian[1][1] = (n - 2.0 * sb.Value() - 4.0 * sbw.Value()) / l2;
  // A scale or a gap so small that the curvature leaves the doubles gives
  // no terms.
  return local.value - local.value == 0.0 && std::isfinite(local.hessian[0][0]) &&
         std::isfinite(local.hessian[0][1]) && std::isfinite(local.hessian[1][1]);
}

}  // namespace

const Model kCauchy{&CauchyTerms, {true, true, false, false}, nullptr, 0};

}  // namespace fitframe::models
