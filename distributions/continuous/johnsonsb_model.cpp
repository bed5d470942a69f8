// The likelihood model of the Johnson SB law (lower end m, range lamda,
// shapes gamma and delta: gamma + delta ln(d / u) is standard normal, d = x
// - m and u = m + lamda - x the value's distances from the two ends), with
// its limit laws: the lognormal law as the upper end runs away (gamma
// growing as delta ln lamda, so that the law's median stays), its mirror
// image as the lower end runs away, and the normal law as delta grows at
// gamma = 0 (both ends running away).
//
// ln f = -ln(lamda / delta) - ln sqrt(2 pi) - ln(d / lamda) - ln(u /
// lamda) - v^2 / 2 with v = gamma + delta ln(d / u). Next to the normal law
// both ends lie some delta spreads from the values, and delta ln(d / u)
// multiplies the rounding of d and u by delta: both are taken exactly (a
// double and its remainder), and ln(d / u) from their exact difference
// where they lie within a factor of two, so that v keeps its digits.
#include <cfloat>
#include <cmath>

#include "distributions/catalogue.h"
#include "distributions/continuous/johnson_model_terms.h"
#include "distributions/continuous/model_lower_end.h"
#include "distributions/continuous/model_rows.h"
#include "distributions/continuous/model_sums.h"
#include "shared/checkedmath.h"

namespace fitframe::models {

namespace {

// A value's place between the ends: its distances d and u from them (as
// doubles) and the logarithms ln(d / lamda), ln(u / lamda), ln(d / u) of
// the exact distances.
struct Place {
  double d, u;
  double logD, logU, logRatio;
};

// The place of x between m and m + lamda; false outside the open support.
bool PlaceOf(double x, double m, double lamda, Place& at) {
  const Distance below = ExactDifference(x, m);  // d + e = x - m
  const Distance above = ExactDifference(lamda, below.d);  // w + ew = lamda - d
  const double d = below.d, e = below.e;
  const double w = above.d, rest = above.e - e;  // u = w + rest
  at.d = d;
  at.u = w + rest;
  if (!(d > 0.0) || !(w > 0.0) || !(at.u > 0.0)) return false;
  at.logD = LogQuotient(d, lamda) + mx::log1p(e / d);
  at.logU = LogQuotient(w, lamda) + mx::log1p(rest / w);
  if (d >= 0.5 * w && d <= 2.0 * w) {
    at.logRatio = mx::log1p(((d - w) + (e - rest)) / at.u);  // d - w exact here
  } else {
    at.logRatio = at.logD - at.logU;
  }
  return true;
}

bool JohnsonSBTerms(const FitValues& v, const double* p, likelihood::Local& local) {
  const double m = p[0];
  const double lamda = p[1];
  const double gamma = p[2];
  const double delta = p[3];
  if (!(m - m == 0.0) || !(gamma - gamma == 0.0) || !(lamda > 0.0) || !(lamda <= DBL_MAX) ||
      !(delta > 0.0) || !(delta <= DBL_MAX) || !(m < v.smallest) || v.n < 1) {
    return false;
  }
  const double d2 = delta * delta;
  JohnsonSums s;
  for (int i = 0; i < v.n; ++i) {
    Place at;
    if (!PlaceOf(v.x[i], m, lamda, at)) return false;
    const double w = gamma + delta * at.logRatio;
    const double id = 1.0 / at.d, iu = 1.0 / at.u;
    const double both = id + iu;  // -d(ln(d / u)) / dm
    const double dw = delta * w;
    const double across = delta * at.logRatio + w;
    s.value.Add(at.logD + at.logU + 0.5 * w * w);
    s.g[0].Add(id - iu + dw * both);
    s.g[1].Add(dw * iu - iu);
    s.g[2].Add(w);
    s.g[3].Add(w * at.logRatio);
    s.h[0][0].Add(id * id + iu * iu - d2 * both * both + dw * (id - iu) * both);
    s.h[1][0].Add(iu * (iu - d2 * both - dw * iu));
    s.h[1][1].Add(iu * iu * (1.0 - d2 - dw));
    s.h[2][0].Add(both);
    s.h[2][1].Add(iu);
    s.h[3][0].Add(across * both);
    s.h[3][1].Add(across * iu);
    s.h[3][2].Add(at.logRatio);
    s.h[3][3].Add(at.logRatio * at.logRatio);
  }
  const double n = v.n;
  local.gradient[0] = s.g[0].Value();
  local.gradient[1] = n / lamda + s.g[1].Value();
  local.hessian[0][0] = s.h[0][0].Value();
  local.hessian[1][0] = s.h[1][0].Value();
  local.hessian[1][1] = -n / (lamda * lamda) + s.h[1][1].Value();
  return JohnsonSharedTerms(s, n, lamda, delta, 1.0, local);
}

// The Johnson SB law next to the lognormal law q = (m, mu, sigma) at
// nearness t: delta = 1 / sigma, the lower end m, the range lamda = K e^mu
// with K = e^(4 sigma) / t^2 and gamma = delta ln K, so that gamma + delta
// ln(d / lamda) is the lognormal law's (ln d - mu) / sigma. The two differ
// by the terms of -ln(1 - d / lamda) in v and in ln f: a value y of the
// law's standard units has d / lamda = e^(sigma y) / K and its term moves
// by e^(sigma (y - 4)) (1 - y / sigma) t^2 to first order, some t^2 (1 + 4
// / sigma) for values up to y = 4, where gamma (37 / sigma + 4 at t =
// 1e-8) still keeps v to some 40 / sigma units of its last place.
bool NearLognormal(const double* q, double t, double* p) {
  if (!(t > 0.0) || !(q[2] > 0.0)) return false;
  const double logK = 4.0 * q[2] - 2.0 * mx::log(t);
  p[0] = q[0];
  p[3] = 1.0 / q[2];
  p[2] = p[3] * logK;
  if (!(q[1] + logK < 709.0)) return false;
  p[1] = mx::exp(q[1] + logK);
  return true;
}

// The Johnson SB law next to the mirror image of the lognormal law q = (m,
// mu, sigma) (fitted on the values mirrored: its end -m above the values)
// at nearness t: as NearLognormal with the ends' roles swapped, v = -(ln u
// - mu) / sigma up to the terms of -ln(1 - u / lamda), so gamma = -delta ln
// K, and the lower end m = -q[0] - lamda. The doubles place the upper end m
// + lamda within half a unit of lamda's last place of the law's: members
// that would place it further from it than 1e-6 of the law's spread (sigma
// e^mu at least), which moves the log-likelihood by some 1e-12 of it a
// value (the law's end is at its optimum: second order), are none.
bool NearMirroredLognormal(const double* q, double t, double* p) {
  if (!(t > 0.0) || !(q[2] > 0.0)) return false;
  const double logK = 4.0 * q[2] - 2.0 * mx::log(t);
  if (!(q[1] + logK < 709.0)) return false;
  const double end = -q[0];
  p[3] = 1.0 / q[2];
  p[2] = -p[3] * logK;
  p[1] = mx::exp(q[1] + logK);
  p[0] = end - p[1];
  const Distance placed = ExactDifference(p[1], -p[0]);  // m + lamda exactly
  const double miss = (placed.d - end) + placed.e;
  return std::fabs(miss) <= 1e-6 * q[2] * mx::exp(q[1]);
}

// The Johnson SB law next to the normal law q = (mean, sd) at nearness t:
// the symmetric member gamma = 0, delta = 1 / t, lamda = 4 sd / t with the
// mean at its middle: a value y of the law's standard units lies at d /
// lamda = 1/2 + y t / 4 and its term moves by (y^2 / 4 - y^4 / 12) t^2 +
// O(t^4), 1e-16 of it at t = 1e-8.
bool NearNormal(const double* q, double t, double* p) {
  if (!(t > 0.0) || !(q[1] > 0.0)) return false;
  p[1] = 4.0 * q[1] / t;
  p[0] = q[0] - 0.5 * p[1];
  p[2] = 0.0;
  p[3] = 1.0 / t;
  return p[1] <= DBL_MAX;
}

const LimitRow kLimits[] = {
    {.name = "lognormal", .family = kDistLognormal, .member = &NearLognormal, .keepsEnd = true},
    {"normal", kDistNormal, &NearNormal},
    {.name = "mirrored lognormal", .family = kDistLognormal, .member = &NearMirroredLognormal, .mirrored = true},
};

}  // namespace

const Model kJohnsonSB{&JohnsonSBTerms, {true, true, true, true}, kLimits, 3, -1, -1};

}  // namespace fitframe::models
