// The likelihood model of the Johnson SU law (location xi, scale lamda,
// shapes gamma and delta: gamma + delta asinh((x - xi) / lamda) is standard
// normal), with its limit laws: the lognormal law as gamma runs to minus
// infinity at delta = 1 / sigma (lamda falling with it, so that the law's
// median stays), and the normal law as delta grows at gamma = 0 (lamda
// growing with it).
//
// With z = (x - xi) / lamda and v = gamma + delta asinh z, ln f = -ln(lamda
// / delta) - ln sqrt(2 pi) - ln(1 + z^2) / 2 - v^2 / 2. The factors of the
// derivatives are taken as r = 1 / sqrt(1 + z^2) and q = z r, both at most
// 1 in size, so that no square of a far value leaves the doubles. Near the
// normal law (delta of 1e8, z of 1e-8) each term is of the size of the
// value's own; near the lognormal law v subtracts delta asinh z from gamma
// (both some 20 delta), which loses what gamma's own last place holds.
#include <cfloat>
#include <cmath>

#include "distributions/catalogue.h"
#include "distributions/continuous/johnson_common.h"
#include "distributions/continuous/johnson_model_terms.h"
#include "distributions/continuous/model_rows.h"
#include "shared/checkedmath.h"

namespace fitframe::models {

namespace {

bool JohnsonSUTerms(const FitValues& v, const double* p, likelihood::Local& local) {
  const double xi = p[0];
  const double lamda = p[1];
  const double gamma = p[2];
  const double delta = p[3];
  if (!(xi - xi == 0.0) || !(gamma - gamma == 0.0) || !(lamda > 0.0) || !(lamda <= DBL_MAX) ||
      !(delta > 0.0) || !(delta <= DBL_MAX) || v.n < 1) {
    return false;
  }
  const double d2 = delta * delta;
  JohnsonSums s;
  for (int i = 0; i < v.n; ++i) {
    const double z = (v.x[i] - xi) / lamda;
    if (!(z - z == 0.0)) return false;
    const double a = std::fabs(z);
    const double r = a > 1e150 ? 1.0 / a : 1.0 / mx::sqrt(1.0 + a * a);
    const double q = a > 1e150 ? (z < 0.0 ? -1.0 : 1.0) : z * r;
    const double A = johnson::Asinh(z);
    const double w = gamma + delta * A;
    const double dw = delta * w;
    const double wa = delta * A + w;  // d(w A) / dz over r
    s.value.Add(0.5 * johnson::LogOnePlusSquare(z) + 0.5 * w * w);
    // Gradient in (xi, lamda) times lamda; gamma, delta as they are.
    s.g[0].Add(r * (q + dw));
    s.g[1].Add(dw * q - r * r);
    s.g[2].Add(w);
    s.g[3].Add(w * A);
    // Hessian in (xi, lamda) times lamda^2, across to gamma, delta times lamda.
    const double r2 = r * r;
    s.h[0][0].Add(r2 * (q * (q + dw) - r2 - d2));
    s.h[1][0].Add(r * (d2 * q + dw * r2 + 2.0 * q * r2));
    s.h[1][1].Add(dw * q - r2 + d2 * q * q + dw * q * r2 + 2.0 * q * q * r2);
    s.h[2][0].Add(r);
    s.h[2][1].Add(q);
    s.h[3][0].Add(r * wa);
    s.h[3][1].Add(q * wa);
    s.h[3][2].Add(A);
    s.h[3][3].Add(A * A);
  }
  const double n = v.n;
  local.gradient[0] = s.g[0].Value() / lamda;
  local.gradient[1] = s.g[1].Value() / lamda;
  const double l2 = lamda * lamda;
  local.hessian[0][0] = s.h[0][0].Value() / l2;
  local.hessian[1][0] = -s.h[1][0].Value() / l2;
  local.hessian[1][1] = -s.h[1][1].Value() / l2;
  return JohnsonSharedTerms(s, n, lamda, delta, lamda, local);
}

// The Johnson SU law next to the lognormal law q = (m, mu, sigma) at
// nearness t: delta = 1 / sigma, xi = m, and gamma = -delta u with e^-u = t
// e^(-4 sigma), lamda = 2 e^(mu - u), so that gamma + delta ln(2z) is the
// lognormal law's (ln(x - m) - mu) / sigma. The two differ by the next
// terms of asinh z and ln(1 + z^2) / 2 in 1 / z^2: a value y of the law's
// standard units has z = e^(u + sigma y) / 2 and its term moves by -e^(-2u)
// e^(-2 sigma y) (2 + y / sigma), some t^2 (2 + 4 / sigma) for values above
// y = -4, 1e-16 of it at t = 1e-8, where gamma (-18 / sigma - 4) still
// keeps v to some 20 / sigma units of its last place.
bool NearLognormal(const double* q, double t, double* p) {
  if (!(t > 0.0) || !(q[2] > 0.0)) return false;
  const double u = -mx::log(t) + 4.0 * q[2];
  p[0] = q[0];
  p[3] = 1.0 / q[2];
  p[2] = -p[3] * u;
  p[1] = 2.0 * mx::exp(q[1] - u);
  return p[1] > 0.0 && p[1] <= DBL_MAX;
}

// The Johnson SU law next to the mirror image of the lognormal law q = (m,
// mu, sigma) (fitted on the values mirrored: its end -m above the values)
// at nearness t: NearLognormal's member on the mirrored values mirrored
// back (the law of -x is the member with xi and gamma of the other sign),
// so that gamma + delta asinh z tends to -(ln(-m - x) - mu) / sigma.
bool NearMirroredLognormal(const double* q, double t, double* p) {
  if (!NearLognormal(q, t, p)) return false;
  p[0] = -p[0];
  p[2] = -p[2];
  return true;
}

// The Johnson SU law next to the normal law q = (mean, sd) at nearness t:
// the symmetric member gamma = 0, delta = 1 / t, lamda = sd / t, xi the
// mean: a value y of the law's standard units has z = y t and its term
// moves by (y^4 / 6 - y^2 / 2) t^2 + O(t^4), 1e-16 of it at t = 1e-8.
bool NearNormal(const double* q, double t, double* p) {
  if (!(t > 0.0) || !(q[1] > 0.0)) return false;
  p[0] = q[0];
  p[1] = q[1] / t;
  p[2] = 0.0;
  p[3] = 1.0 / t;
  return p[1] <= DBL_MAX;
}

const LimitRow kLimits[] = {
    {"lognormal", kDistLognormal, &NearLognormal},
    {"normal", kDistNormal, &NearNormal},
    {.name = "mirrored lognormal", .family = kDistLognormal, .member = &NearMirroredLognormal, .mirrored = true},
};

}  // namespace

const Model kJohnsonSU{&JohnsonSUTerms, {true, true, true, true}, kLimits, 3, -1, -1};

}  // namespace fitframe::models
