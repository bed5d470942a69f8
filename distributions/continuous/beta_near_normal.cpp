// The likelihood of the beta distribution near the normal law, in the terms
// of beta_near_normal.h: the law's parameters from them and the
// log-likelihood with its derivatives, from the sums over the distances to
// the ends where those keep their digits, else from a series about the
// normal law.
#include "distributions/continuous/beta_near_normal.h"

#include <cfloat>
#include <cmath>

#include "distributions/continuous/beta_sums.h"
#include "distributions/continuous/gamma_services.h"
#include "distributions/continuous/likelihood_ascent.h"
#include "distributions/continuous/likelihood_newton.h"
#include "numerics/brcmath.h"
#include "shared/checkedmath.h"

namespace beta_fit {

namespace {

constexpr double kHalfLogTwoPi = 0.91893853320467274178;  // ln(2 pi) / 2

// H(y) = (ln(1 + y) - y) / y^2 with its first and second derivatives h0,
// h1, h2: near y = 0 (where H tends to -1/2) from its series, sum over k of
// (-1)^(k+1) y^k / (k + 2), for the k values ys (HSeries; where |y| <
// kSeriesLimit the terms left out are below 1e-16 of h0, 1e-14 of h1 and
// 1e-12 of h2), elsewhere from ln(1 + y) (HClosed); ln(1 + y) = y + y^2
// H(y).
constexpr double kSeriesLimit = 0.05;
constexpr int kSeriesTerms = 12;
struct HCoefficients {
  double a0[kSeriesTerms] = {}, a1[kSeriesTerms] = {}, a2[kSeriesTerms] = {};
  constexpr HCoefficients() {
    for (int k = 0; k < kSeriesTerms; ++k) {
      const double a = (k % 2 == 0 ? -1.0 : 1.0) / (k + 2.0);
      a0[k] = a;
      if (k >= 1) a1[k - 1] = k * a;
      if (k >= 2) a2[k - 2] = k * (k - 1.0) * a;
    }
  }
};
constexpr HCoefficients kH;

// The terms of the series that keep those bounds for |y| <= largest
// (< kSeriesLimit).
int HSeriesTerms(double largest) {
  int terms = 4;
  double power = largest * largest * largest * largest;
  while (terms < kSeriesTerms && power > 1e-17 * (terms + 2.0)) {
    power *= largest;
    ++terms;
  }
  return terms;
}

void HSeries(const double* ys, int k, int terms, double* h0, double* h1, double* h2) {
  // Horner's scheme a coefficient at a time over all the values (loops
  // whose steps do not wait for one another).
  for (int j = 0; j < k; ++j) {
    h0[j] = kH.a0[terms - 1];
    h1[j] = kH.a1[terms - 2];
    h2[j] = kH.a2[terms - 3];
  }
  for (int t = terms - 2; t >= 0; --t) {
    const double a = kH.a0[t];
    for (int j = 0; j < k; ++j) h0[j] = h0[j] * ys[j] + a;
  }
  for (int t = terms - 3; t >= 0; --t) {
    const double a = kH.a1[t];
    for (int j = 0; j < k; ++j) h1[j] = h1[j] * ys[j] + a;
  }
  for (int t = terms - 4; t >= 0; --t) {
    const double a = kH.a2[t];
    for (int j = 0; j < k; ++j) h2[j] = h2[j] * ys[j] + a;
  }
}

void HClosed(double y, double log1py, double* h0, double* h1, double* h2) {
  const double iy = 1.0 / y;
  const double i1 = 1.0 / (1.0 + y);
  *h0 = (log1py - y) * iy * iy;
  *h1 = -iy * i1 - 2.0 * *h0 * iy;
  *h2 = (1.0 + 2.0 * y) * iy * iy * i1 * i1 - 2.0 * *h1 * iy + 2.0 * *h0 * iy * iy;
}

// The law's own terms per value: delta(P) - delta(p) - delta(q), delta the
// remainder of Stirling's series, with its derivatives in (g, lambda).
void ShapeRemainders(double g, double r, double rc, double* d, double dg[2], double dh[2][2]) {
  const double g2 = g * g;
  // x = k(lambda) / g^2 for p, q and P with (ln k)' and (ln k)'' in lambda.
  const double xs[3] = {1.0 / (g2 * rc), 1.0 / (g2 * r), 1.0 / (g2 * r * rc)};
  const double k1[3] = {r, -rc, 2.0 * r - 1.0};
  const double k2[3] = {r * rc, r * rc, 2.0 * r * rc};
  const double sign[3] = {-1.0, -1.0, 1.0};
  *d = 0.0;
  dg[0] = dg[1] = 0.0;
  dh[0][0] = dh[0][1] = dh[1][0] = dh[1][1] = 0.0;
  for (int i = 0; i < 3; ++i) {
    const double x = xs[i];
    double d0, d1, d2;
    StirlingRemainder(x, &d0, &d1, &d2);
    const double xg = -2.0 * x / g;
    const double xgg = 6.0 * x / g2;
    const double xl = x * k1[i];
    const double xll = x * (k2[i] + k1[i] * k1[i]);
    const double xgl = -2.0 * xl / g;
    *d += sign[i] * d0;
    dg[0] += sign[i] * d1 * xg;
    dg[1] += sign[i] * d1 * xl;
    dh[0][0] += sign[i] * (d2 * xg * xg + d1 * xgg);
    dh[0][1] += sign[i] * (d2 * xg * xl + d1 * xgl);
    dh[1][1] += sign[i] * (d2 * xl * xl + d1 * xll);
  }
  dh[1][0] = dh[0][1];
}

}  // namespace

bool NearNormalParameters(const NearNormalTerms& t, const double* phi, double* v) {
  if (!(std::fabs(phi[0]) < 1e100) || !(std::fabs(phi[1]) < 700.0) ||
      !(std::fabs(phi[2]) > 1e-100) || !(std::fabs(phi[2]) < 1e100) ||
      !(std::fabs(phi[3]) < 700.0)) {
    return false;
  }
  const double mean = t.m0 + t.s0 * phi[0];
  const double s = t.s0 * mx::exp(phi[1]);
  const double g = std::fabs(phi[2]);
  // The mirrored law of a negative g: r and 1 - r change places.
  const double lambda = phi[2] > 0.0 ? phi[3] : -phi[3];
  const double r = 1.0 / (1.0 + mx::exp(-lambda));
  const double rc = 1.0 / (1.0 + mx::exp(lambda));
  v[0] = mean - s / (g * rc);
  v[1] = mean + s / (g * r);
  v[2] = 1.0 / (g * g * rc);
  v[3] = 1.0 / (g * g * r);
  return std::isfinite(v[0]) && std::isfinite(v[1]) && v[0] < v[1] && v[2] < DBL_MAX &&
         v[3] < DBL_MAX;
}

namespace {

// NearNormalLocal where the shapes lie below about 2 / kDirectSpread^2:
// the sums of the logarithms of the distances to the ends keep their
// digits, and cost less.
bool DirectNearNormalLocal(const double* x, int n, const NearNormalTerms& t, const double* phi,
                           likelihood::Local& at) {
  const double steps[4] = {1e-4, 1e-4, 1e-4 * std::fabs(phi[2]), 1e-4};
  return likelihood::Carried(
      4, phi, steps, [&](const double* ph, double* v) { return NearNormalParameters(t, ph, v); },
      [&](const double* v, likelihood::Local& own) {
        const BetaSums sums = BetaSumsAt(x, n, v, false, nullptr, true);
        if (!std::isfinite(sums.value) || sums.onEnds || sums.count != n) return false;
        double g[4];
        double h[4][4];
        BetaDerivatives(sums, v, g, h);
        own.value = sums.value;
        for (int k = 0; k < 4; ++k) {
          own.gradient[k] = g[k];
          for (int l = 0; l < 4; ++l) own.hessian[k][l] = -h[k][l];
        }
        return true;
      },
      at);
}

// The sums over the n values x and both c (cs) of NearNormalLocal at the
// mean `mean`, spread s and g: of z^k h0, z^k h1, z^k h2 (H and its
// derivatives at y = g c z), z^k m1 and z^k m2 (m1 = -1 / (1 + y), m2 =
// m1^2) and of ln(1 + y) for each c. False where a value lies beyond an
// end (y at or below -1).
struct NearNormalSums {
  double H0[2][3] = {}, H1[2][4] = {}, H2[2][5] = {}, M1[2][2] = {}, M2[2][3] = {}, L[2] = {};
};
bool GatherNearNormalSums(const double* x, int n, double mean, double s, double g,
                          const double* cs, NearNormalSums& sums) {
  double zs[likelihood::kBlock], ys[likelihood::kBlock], ls[likelihood::kBlock];
  double h0s[likelihood::kBlock], h1s[likelihood::kBlock], h2s[likelihood::kBlock];
  for (int first = 0; first < n; first += likelihood::kBlock) {
    const int k = n - first < likelihood::kBlock ? n - first : likelihood::kBlock;
    double widest = 0.0;
    for (int j = 0; j < k; ++j) {
      zs[j] = (x[first + j] - mean) / s;
      const double size = zs[j] < 0.0 ? -zs[j] : zs[j];
      widest = size > widest ? size : widest;
    }
    for (int i = 0; i < 2; ++i) {
      const double gc = g * cs[i];
      bool inside = true;
      for (int j = 0; j < k; ++j) {
        ys[j] = gc * zs[j];
        inside = inside && ys[j] > -1.0;
      }
      if (!inside) return false;
      const double largest = std::fabs(gc) * widest;
      HSeries(ys, k, HSeriesTerms(std::fmin(largest, kSeriesLimit)), h0s, h1s, h2s);
      for (int j = 0; j < k; ++j) {
        const double y = ys[j];
        if (std::fabs(y) < kSeriesLimit) {
          ls[j] = y + y * y * h0s[j];
        } else {
          ls[j] = mx::log1p(y);
          HClosed(y, ls[j], &h0s[j], &h1s[j], &h2s[j]);
        }
      }
      // The sums of the block in locals (kept in registers), then added on.
      double h00 = 0.0, h01 = 0.0, h02 = 0.0, h11 = 0.0, h12 = 0.0, h13 = 0.0, h22 = 0.0,
             h23 = 0.0, h24 = 0.0, m10 = 0.0, m11 = 0.0, m20 = 0.0, m21 = 0.0, m22 = 0.0,
             logs = 0.0;
      for (int j = 0; j < k; ++j) {
        const double z = zs[j], z2 = z * z;
        const double a = -1.0 / (1.0 + ys[j]);
        const double b = a * a;
        h00 += h0s[j];
        h01 += z * h0s[j];
        h02 += z2 * h0s[j];
        h11 += z * h1s[j];
        h12 += z2 * h1s[j];
        h13 += z2 * z * h1s[j];
        h22 += z2 * h2s[j];
        h23 += z2 * z * h2s[j];
        h24 += z2 * z2 * h2s[j];
        m10 += a;
        m11 += z * a;
        m20 += b;
        m21 += z * b;
        m22 += z2 * b;
        logs += ls[j];
      }
      sums.H0[i][0] += h00;
      sums.H0[i][1] += h01;
      sums.H0[i][2] += h02;
      sums.H1[i][1] += h11;
      sums.H1[i][2] += h12;
      sums.H1[i][3] += h13;
      sums.H2[i][2] += h22;
      sums.H2[i][3] += h23;
      sums.H2[i][4] += h24;
      sums.M1[i][0] += m10;
      sums.M1[i][1] += m11;
      sums.M2[i][0] += m20;
      sums.M2[i][1] += m21;
      sums.M2[i][2] += m22;
      sums.L[i] += logs;
    }
  }
  return true;
}

}  // namespace

bool NearNormalLocal(const double* x, int n, const NearNormalTerms& t, const double* phi,
                     likelihood::Local& at) {
  double check[4];
  if (n <= 0 || !NearNormalParameters(t, phi, check)) return false;
  if (std::fabs(phi[2]) > kDirectSpread) return DirectNearNormalLocal(x, n, t, phi, at);
  const double mean = t.m0 + t.s0 * phi[0];
  const double s = t.s0 * mx::exp(phi[1]);
  const double k0 = mx::exp(-phi[1]);  // -dz / dphi0
  const double g = phi[2];
  const double r = 1.0 / (1.0 + mx::exp(-phi[3]));
  const double rc = 1.0 / (1.0 + mx::exp(phi[3]));
  const double rr = r * rc;
  const double cs[2] = {rc, -r};
  const double signs[2] = {1.0, -1.0};
  NearNormalSums sums;
  if (!GatherNearNormalSums(x, n, mean, s, g, cs, sums)) return false;
  // The sums of E and its derivatives in z, g and c.
  double sE = 0.0, sZ = 0.0, sZz = 0.0, sZZ = 0.0, sZZz = 0.0, sZZz2 = 0.0, sG = 0.0,
         sC = 0.0, sGG = 0.0, sCC = 0.0, sZG = 0.0, sZGz = 0.0, sZC = 0.0, sZCz = 0.0, sGC = 0.0;
  for (int i = 0; i < 2; ++i) {
    const double c = cs[i], sc = signs[i], gc = g * c;
    const double* h0 = sums.H0[i];
    const double* h1 = sums.H1[i];
    const double* h2 = sums.H2[i];
    const double* m1 = sums.M1[i];
    const double* m2 = sums.M2[i];
    sE += sc * c * h0[2] - sums.L[i];
    sZ += sc * c * (2.0 * h0[1] + gc * h1[2]) + gc * m1[0];
    sZz += sc * c * (2.0 * h0[2] + gc * h1[3]) + gc * m1[1];
    sZZ += sc * c * (2.0 * h0[0] + 4.0 * gc * h1[1] + gc * gc * h2[2]) + gc * gc * m2[0];
    sZZz += sc * c * (2.0 * h0[1] + 4.0 * gc * h1[2] + gc * gc * h2[3]) + gc * gc * m2[1];
    sZZz2 += sc * c * (2.0 * h0[2] + 4.0 * gc * h1[3] + gc * gc * h2[4]) + gc * gc * m2[2];
    sG += sc * c * c * h1[3] + c * m1[1];
    sC += sc * (h0[2] + gc * h1[3]) + g * m1[1];
    sGG += sc * c * c * c * h2[4] + c * c * m2[2];
    sCC += sc * (2.0 * g * h1[3] + g * gc * h2[4]) + g * g * m2[2];
    sZG += sc * c * (3.0 * c * h1[2] + gc * c * h2[3]) + gc * c * m2[1] + c * m1[0];
    sZGz += sc * c * (3.0 * c * h1[3] + gc * c * h2[4]) + gc * c * m2[2] + c * m1[1];
    sZC += sc * (2.0 * h0[1] + gc * h1[2]) + sc * c * (3.0 * g * h1[2] + g * gc * h2[3]) +
           g * gc * m2[1] + g * m1[0];
    sZCz += sc * (2.0 * h0[2] + gc * h1[3]) + sc * c * (3.0 * g * h1[3] + g * gc * h2[4]) +
            g * gc * m2[2] + g * m1[1];
    sGC += sc * (2.0 * c * h1[3] + gc * c * h2[4]) + gc * m2[2] + m1[1];
  }
  const double N = n;
  double d, dg[2], dh[2][2];
  ShapeRemainders(g, r, rc, &d, dg, dh);
  at.value = sE + N * (-kHalfLogTwoPi - mx::log(s) + d);
  // z moves with phi0 by -k0 and with phi1 by -z; c with lambda by -r(1 - r)
  // (second derivative -r (1 - r)(1 - 2r)).
  at.gradient[0] = -k0 * sZ;
  at.gradient[1] = -sZz - N;
  at.gradient[2] = sG + N * dg[0];
  at.gradient[3] = -rr * sC + N * dg[1];
  double (&h)[likelihood::kMaxDimension][likelihood::kMaxDimension] = at.hessian;
  h[0][0] = k0 * k0 * sZZ;
  h[0][1] = k0 * sZZz + k0 * sZ;
  h[1][1] = sZZz2 + sZz;
  h[0][2] = -k0 * sZG;
  h[1][2] = -sZGz;
  h[0][3] = k0 * rr * sZC;
  h[1][3] = rr * sZCz;
  h[2][2] = sGG + N * dh[0][0];
  h[2][3] = -rr * sGC + N * dh[0][1];
  h[3][3] = rr * rr * sCC - rr * (1.0 - 2.0 * r) * sC + N * dh[1][1];
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < i; ++j) h[i][j] = h[j][i];
  }
  return at.value - at.value == 0.0;
}

}  // namespace beta_fit
