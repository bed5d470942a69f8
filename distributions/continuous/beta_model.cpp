// The likelihood model of the beta law on [a, b] (lower end a, upper end b,
// shapes p and q), with its limit law and special case: the gamma law as
// the upper end and q run away together (the range over q, the gamma
// law's scale, held), and the uniform law at p = q = 1. A shape below 1
// puts a pole at its end.
//
// Each value is taken by its distances from both ends in units of the
// range, z = (x - a) / (b - a) and y = (b - x) / (b - a), each with its own
// digits, and by its offset from the law's mean in the same units: the
// logarithms are of z and y over the mean's, and the terms that the shapes
// multiply are summed as what is left of them once the parts that cancel
// in closed form are taken out (BetaSums). So the log-likelihood keeps its
// digits near the gamma law (q of 10^16, z of 10^-16) and near the normal
// law (both shapes of 10^11 and more, each term of some 10^14 over a few
// hundred values, their sum of some 10^2), and the derivatives in the ends
// are written so that their terms of q / (b - a) cancel before they are
// summed.
#include <cfloat>
#include <cmath>

#include "distributions/catalogue.h"
#include "distributions/continuous/model_rows.h"
#include "distributions/continuous/model_sums.h"
#include "distributions/continuous/shape_series.h"
#include "shared/checkedmath.h"

namespace fitframe::models {

namespace {

// c v, 0 where c is 0 (a shape of 1 drops its end's term, infinite there).
double Times(double c, double v) { return c == 0.0 ? 0.0 : c * v; }

// The sums over the values of one pass. Each value is also taken by its
// offset d = z - m from the law's mean m = p / (p + q) (d = (1 - m) - y
// where y is the nearer end), with u = d / m and v = -d / (1 - m): then
// ln z = ln m + ln(1 + u), ln y = ln(1 - m) + ln(1 + v), and the terms of
// the shapes times u and v, which near the normal law (both shapes of
// 10^11 and more) are each far larger than the log-likelihood, cancel in
// closed form: (p - 1) u + (q - 1) v = d (2 m - 1) / (m (1 - m)).
struct BetaSums {
  BlockSum lowerRest, upperRest;      // ln(1 + u) - u, ln(1 + v) - v
  BlockSum lowerLog, upperLog;        // ln(1 + u), ln(1 + v)
  BlockSum offsets;                   // d
  BlockSum offsetOverZ, offsetOverY;  // d / z, d / y
  BlockSum yOverZ, zOverY;            // y / z, z / y
  BlockSum lowerBend, upperBend;      // y (1 + z) / z^2, z (1 + y) / y^2
};

// ln(z / m) and ln(z / m) - u for z = m (1 + u): from z itself where z is
// well below m (1 + u, near 0, keeps fewer of its digits), else from u;
// -infinity for both at z = 0.
void RatioLogs(double z, double m, double u, double* log, double* rest) {
  if (z == 0.0) {
    *log = *rest = -HUGE_VAL;
    return;
  }
  *log = z < 0.5 * m ? mx::log(z / m) : mx::log1p(u);
  *rest = std::fabs(u) > 1e-3 ? *log - u : shapes::LogOnePlusMinus(u);
}

// Adds the value x to the sums; false where it lies outside the support
// (on an end only where that end's shape is 1, its terms infinite there).
bool AddValue(double x, double a, double b, double w, double p, double q, double mean, double rest,
              BetaSums& s) {
  const double z = (x - a) / w;
  const double y = (b - x) / w;
  if (!(z >= 0.0) || !(y >= 0.0)) return false;
  if ((z == 0.0 && p != 1.0) || (y == 0.0 && q != 1.0)) return false;
  const double d = z < 0.5 ? z - mean : rest - y;
  const double u = d / mean;
  const double v = -d / rest;
  double lowerLog, lowerRest, upperLog, upperRest;
  RatioLogs(z, mean, u, &lowerLog, &lowerRest);
  RatioLogs(y, rest, v, &upperLog, &upperRest);
  s.lowerRest.Add(lowerRest);
  s.upperRest.Add(upperRest);
  s.lowerLog.Add(lowerLog);
  s.upperLog.Add(upperLog);
  s.offsets.Add(d);
  s.offsetOverZ.Add(d / z);
  s.offsetOverY.Add(d / y);
  s.yOverZ.Add(y / z);
  s.zOverY.Add(z / y);
  s.lowerBend.Add(y * (1.0 + z) / (z * z));
  s.upperBend.Add(z * (1.0 + y) / (y * y));
  return true;
}

bool BetaTerms(const FitValues& v, const double* par, likelihood::Local& local) {
  const double a = par[0];
  const double b = par[1];
  const double p = par[2];
  const double q = par[3];
  const double w = b - a;
  if (!(p > 0.0) || !(q > 0.0) || !(w > 0.0) || !(w <= DBL_MAX) || v.n < 1) return false;
  // The law's mean in units of the range and the rest of the range above
  // it, each from the smaller shape.
  const double both = p + q;
  const double mean = p < q ? p / both : 1.0 - q / both;
  const double rest = p < q ? 1.0 - p / both : q / both;
  BetaSums s;
  for (int i = 0; i < v.n; ++i) {
    if (!AddValue(v.x[i], a, b, w, p, q, mean, rest, s)) return false;
  }
  const double n = v.n;
  const double pm = p - 1.0, qm = q - 1.0;
  local.value = Times(pm, s.lowerRest.Value()) + Times(qm, s.upperRest.Value()) +
                s.offsets.Value() * ((mean - rest) / (mean * rest)) +
                n * (shapes::CentredLogBeta(p, q) - mx::log(w));
  // d/da = (q - (p - 1) y / z) / w and d/db = ((q - 1) z / y - p) / w per
  // value; summed, with p y / z = q - (p + q) d / z and q z / y = p +
  // (p + q) d / y, their terms of q and p cancel.
  local.gradient[0] = (pm == 0.0 ? n * q : both * s.offsetOverZ.Value() + s.yOverZ.Value()) / w;
  local.gradient[1] = (qm == 0.0 ? -n * p : both * s.offsetOverY.Value() - s.zOverY.Value()) / w;
  // sum ln z + n (psi(p + q) - psi(p)), its terms of ln m taken out.
  local.gradient[2] = s.lowerLog.Value() + n * (shapes::DigammaLessLog(both) - shapes::DigammaLessLog(p));
  local.gradient[3] = s.upperLog.Value() + n * (shapes::DigammaLessLog(both) - shapes::DigammaLessLog(q));
  const double w2 = w * w;
  local.hessian[0][0] = (n * q - Times(pm, s.lowerBend.Value())) / w2;
  local.hessian[1][1] = (n * p - Times(qm, s.upperBend.Value())) / w2;
  local.hessian[0][1] = local.hessian[1][0] = -n * (p + q - 1.0) / w2;
  local.hessian[0][2] = local.hessian[2][0] = -s.yOverZ.Value() / w;
  local.hessian[0][3] = local.hessian[3][0] = n / w;
  local.hessian[1][2] = local.hessian[2][1] = -n / w;
  local.hessian[1][3] = local.hessian[3][1] = s.zOverY.Value() / w;
  local.hessian[2][2] = n * shapes::TrigammaGap(p, q);
  local.hessian[3][3] = n * shapes::TrigammaGap(q, p);
  local.hessian[2][3] = local.hessian[3][2] = n * shapes::Trigamma(both);
  return local.value - local.value == 0.0;
}

// The beta law on [m, m + beta k] with shapes alpha and k = (1 + alpha)^2 /
// t^2: the gamma law q = (m, alpha, beta) in the limit. Each value's term
// differs from the law's by some (x - m)^2 / (beta^2 k) and the
// normalisation by alpha^2 / k, so the log-likelihood's gap falls as t^2,
// whatever alpha (a law of shape 10^12, next to the normal law, has its
// members as near as one of shape 1).
bool NearGamma(const double* q, double t, double* p) {
  if (!(t > 0.0) || !(q[1] > 0.0) || !(q[2] > 0.0)) return false;
  const double shape = (1.0 + q[1]) * (1.0 + q[1]) / (t * t);
  p[0] = q[0];
  p[1] = q[0] + q[2] * shape;
  p[2] = q[1];
  p[3] = shape;
  return true;
}

// The beta law next to the mirror image of the gamma law q = (m, alpha,
// beta) (fitted on the values mirrored: its end -m above the values) at
// nearness t: NearGamma's member on the mirrored values mirrored back (the
// law of -x has its ends of the other sign and swapped, and its shapes
// swapped), on [-m - beta / t^2, -m] with shapes 1 / t^2 and alpha.
bool NearMirroredGamma(const double* q, double t, double* p) {
  double mirrored[4];
  if (!NearGamma(q, t, mirrored)) return false;
  p[0] = -mirrored[1];
  p[1] = -mirrored[0];
  p[2] = mirrored[3];
  p[3] = mirrored[2];
  return std::isfinite(p[0]);
}

bool Uniform(const double* q, double, double* p) {
  p[0] = q[0];
  p[1] = q[1];
  p[2] = 1.0;
  p[3] = 1.0;
  return true;
}

const LimitRow kLimits[] = {
    {.name = "gamma", .family = kDistGamma, .member = &NearGamma, .keepsEnd = true},
    {.name = "uniform", .family = kDistUniform, .member = &Uniform, .keepsEnd = true},
    {.name = "mirrored gamma", .family = kDistGamma, .member = &NearMirroredGamma, .mirrored = true},
};

}  // namespace

const Model kBeta{&BetaTerms, {true, true, true, true}, kLimits, 3, 2, 3};

}  // namespace fitframe::models
