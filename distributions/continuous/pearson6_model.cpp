// The likelihood model of the Pearson type 6 law (lower end m, scale b,
// shapes p and q: m + b Y1 / Y2, Y1 and Y2 standard gamma variates of
// shapes p and q), with its limit laws: the gamma law of shape p and scale
// b / q as q runs away (b with it), and the Pearson 5 law of shape q and
// scale b p as p runs away (b falling with it). A first shape below 1 puts
// a pole at the lower end.
//
// With z = (x - m) / b, ln f = -(p - 1) ln(1 + 1/z) - (q + 1) ln(1 + z) -
// ln b - ln B(p, q): near the gamma law (z of 10^-16, q of 10^16) the
// second term keeps its digits, near the Pearson 5 law (z of 10^16, p of
// 10^16) the first, where the textbook form (p - 1) ln z - (p + q) ln(1 +
// z) subtracts terms of 10^17 from each other. The derivatives are written
// in z / (1 + z) and 1 / (1 + z), each with its own digits.
#include <cfloat>
#include <cmath>

#include "distributions/catalogue.h"
#include "distributions/continuous/model_rows.h"
#include "distributions/continuous/model_sums.h"
#include "distributions/continuous/shape_series.h"
#include "shared/checkedmath.h"

namespace fitframe::models {

namespace {

// The sums over the values of one pass, with u = z / (1 + z) and v = 1 /
// (1 + z).
struct Pearson6Sums {
  BlockSum logInverse;  // ln(1 + 1/z)
  BlockSum logOnePlus;  // ln(1 + z)
  BlockSum u, v, uv, v2;
  BlockSum vOverZ;     // v / z = 1 / z - v
  BlockSum lowerBend;  // (v / z) (1 / z + v) = 1 / z^2 - v^2
};

// Adds the value x to the sums; false where it lies at or below the lower
// end.
bool AddValue(double x, double m, double b, Pearson6Sums& s) {
  const double z = (x - m) / b;
  if (!(z > 0.0) || !(z <= DBL_MAX)) return false;
  const double logOnePlus = mx::log1p(z);
  s.logOnePlus.Add(logOnePlus);
  s.logInverse.Add(z < 1.0 ? logOnePlus - mx::log(z) : mx::log1p(1.0 / z));
  const double v = 1.0 / (1.0 + z);
  const double u = z < 1.0 ? z * v : 1.0 / (1.0 + 1.0 / z);
  s.u.Add(u);
  s.v.Add(v);
  s.uv.Add(u * v);
  s.v2.Add(v * v);
  const double vOverZ = v / z;
  s.vOverZ.Add(vOverZ);
  s.lowerBend.Add(vOverZ * (1.0 / z + v));
  return true;
}

bool Pearson6Terms(const FitValues& val, const double* par, likelihood::Local& local) {
  const double m = par[0];
  const double b = par[1];
  const double p = par[2];
  const double q = par[3];
  if (!(b > 0.0) || !(p > 0.0) || !(q > 0.0) || !(m < val.smallest) || val.n < 1) return false;
  Pearson6Sums s;
  for (int i = 0; i < val.n; ++i) {
    if (!AddValue(val.x[i], m, b, s)) return false;
  }
  const double n = val.n;
  const double pm = p - 1.0;
  local.value = -pm * s.logInverse.Value() - (q + 1.0) * s.logOnePlus.Value() -
                n * (mx::log(b) + shapes::LogBeta(p, q));
  // Per value: d/dm = ((q + 1) v - (p - 1) v / z) / b, d/db = (q u - p v) /
  // b: near the Pearson 5 law (p v and (p - 1) / z alike) the form (p + q) v
  // - (p - 1) / z would lose its digits.
  local.gradient[0] = ((q + 1.0) * s.v.Value() - pm * s.vOverZ.Value()) / b;
  local.gradient[1] = (q * s.u.Value() - p * s.v.Value()) / b;
  local.gradient[2] = -s.logInverse.Value() + n * shapes::DigammaGap(p, q);
  local.gradient[3] = -s.logOnePlus.Value() + n * shapes::DigammaGap(q, p);
  const double b2 = b * b;
  // Per value: d2/dm2 = ((q + 1) v^2 - (p - 1) (1 / z^2 - v^2)) / b^2 with
  // 1 / z^2 - v^2 = (v / z) (1 / z + v), and d2/db2 = (p v^2 - q u (1 + v)) /
  // b^2 with 1 - v^2 = u (1 + v).
  local.hessian[0][0] = ((q + 1.0) * s.v2.Value() - pm * s.lowerBend.Value()) / b2;
  local.hessian[0][1] = local.hessian[1][0] = -(p + q) * s.v2.Value() / b2;
  local.hessian[0][2] = local.hessian[2][0] = -s.vOverZ.Value() / b;
  local.hessian[0][3] = local.hessian[3][0] = s.v.Value() / b;
  local.hessian[1][1] = (p * s.v2.Value() - q * (s.u.Value() + s.uv.Value())) / b2;
  local.hessian[1][2] = local.hessian[2][1] = -s.v.Value() / b;
  local.hessian[1][3] = local.hessian[3][1] = s.u.Value() / b;
  local.hessian[2][2] = n * shapes::TrigammaGap(p, q);
  local.hessian[3][3] = n * shapes::TrigammaGap(q, p);
  local.hessian[2][3] = local.hessian[3][2] = n * shapes::Trigamma(p + q);
  return local.value - local.value == 0.0;
}

// The Pearson 6 law of shapes alpha and 1 / t^2 and scale beta / t^2 (the
// ratio of the scale to the second shape held): the gamma law q = (m,
// alpha, beta) in the limit, its log-likelihood's gap falling as t^2.
bool NearGamma(const double* q, double t, double* p) {
  if (!(t > 0.0) || !(q[1] > 0.0) || !(q[2] > 0.0)) return false;
  const double shape = 1.0 / (t * t);
  p[0] = q[0];
  p[1] = q[2] * shape;
  p[2] = q[1];
  p[3] = shape;
  return true;
}

// The Pearson 6 law of shapes 1 / t^2 and alpha and scale beta t^2 (the
// product of the scale and the first shape held): the Pearson 5 law q =
// (m, alpha, beta) in the limit, its log-likelihood's gap falling as t^2.
bool NearPearson5(const double* q, double t, double* p) {
  if (!(t > 0.0) || !(q[1] > 0.0) || !(q[2] > 0.0)) return false;
  const double shape = 1.0 / (t * t);
  p[0] = q[0];
  p[1] = q[2] / shape;
  p[2] = shape;
  p[3] = q[1];
  return true;
}

const LimitRow kLimits[] = {
    {.name = "gamma", .family = kDistGamma, .member = &NearGamma, .keepsEnd = true},
    {.name = "pearson5", .family = kDistPearson5, .member = &NearPearson5, .keepsEnd = true},
};

}  // namespace

const Model kPearson6{&Pearson6Terms, {true, true, true, true}, kLimits, 2, 2, -1};

}  // namespace fitframe::models
