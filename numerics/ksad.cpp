// Distributions of the Kolmogorov-Smirnov and Anderson-Darling statistics.
//
// The exact two-sided Kolmogorov-Smirnov distribution is the matrix method of
// Marsaglia, Tsang and Wang: P(D < d) = n!/n^n times the central element of the
// n-th power of a banded (2k - 1) square matrix, k = floor(n d) + 1. Every
// element of the matrix is non-negative, so the power loses no digits to
// cancellation; its scale is carried in a separate binary exponent. The exact
// one-sided distribution is the Birnbaum-Tingey sum for the upper tail, whose
// terms are all positive.
#include "numerics/ksad.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <new>
#include <vector>

#include "numerics/module.h"
#include "numerics/quadrature.h"
#include "numerics/roots.h"

namespace {

using brcmath::ContextCall;
using brcmath::InterfaceOpen;

constexpr double kPi = 3.14159265358979323846;
constexpr double kLargest = DBL_MAX;
// Sample sizes up to this one get the exact distributions.
constexpr int kExactLimit = 100;

// --- One-sided statistic ------------------------------------------------------

// P(D+ <= d) for 0 < d < 1 from the Birnbaum-Tingey upper tail
// P(D+ >= d) = d sum_{j=0}^{floor(n(1-d))} C(n,j) (d + j/n)^(j-1) (1 - d - j/n)^(n-j).
double OneSidedExact(int n, double d) {
  if (d >= 1.0) return 1.0;
  const double nn = n;
  const int last = static_cast<int>(std::floor(nn * (1.0 - d)));
  double coefficient = 1.0;  // C(n, j)
  double sum = 0.0;
  for (int j = 0; j <= last && j <= n; ++j) {
    if (j > 0) coefficient = coefficient * (nn - j + 1) / j;
    const double below = d + j / nn;
    double above = 1.0 - d - j / nn;
    if (above < 0.0) above = 0.0;
    sum += coefficient * std::pow(below, j - 1) * std::pow(above, n - j);
  }
  const double cdf = 1.0 - d * sum;
  return cdf < 0.0 ? 0.0 : (cdf > 1.0 ? 1.0 : cdf);
}

double KsOneSided(double x, int n) {
  if (!(x > 0.0) || n <= 0) return 0.0;
  if (n == 1) return x < 1.0 ? x : 1.0;
  // Small samples take the exact distribution over the whole range: the
  // asymptotic tail overstates theirs (for n = 2 beyond D = 1, where the
  // distribution function is 1), and a switch to it would make the
  // distribution function fall.
  if (n <= kExactLimit) return OneSidedExact(n, x / std::sqrt(static_cast<double>(n)));
  const double tail = std::exp(-2.0 * x * x);
  if (tail < 3e-7) return 1.0;
  // The asymptotic tail with its first finite-sample correction.
  return 1.0 - std::exp(-2.0 * x / (3.0 * std::sqrt(static_cast<double>(n)))) * tail;
}

// --- Two-sided statistic ------------------------------------------------------

// C = A B for m x m row-major matrices.
void MultiplyMatrices(const std::vector<double>& A, const std::vector<double>& B, std::vector<double>& C, int m) {
  for (int i = 0; i < m; ++i) {
    double* row = &C[static_cast<size_t>(i) * m];
    for (int j = 0; j < m; ++j) row[j] = 0.0;
    for (int l = 0; l < m; ++l) {
      const double a = A[static_cast<size_t>(i) * m + l];
      if (a == 0.0) continue;
      const double* brow = &B[static_cast<size_t>(l) * m];
      for (int j = 0; j < m; ++j) row[j] += a * brow[j];
    }
  }
}

// Divides M by a power of two that brings its largest element near 1 and adds
// that power to exponent.
void Normalise(std::vector<double>& M, int& exponent) {
  double largest = 0.0;
  for (double v : M) largest = std::fmax(largest, v);
  if (!(largest > 0.0)) return;
  int e = 0;
  std::frexp(largest, &e);
  if (e == 0) return;
  for (double& v : M) v = std::ldexp(v, -e);
  exponent += e;
}

// P(D_n < d) with t = n d, for n >= 2 and 1/2 <= t < n.
double TwoSidedExact(int n, double t) {
  const int k = static_cast<int>(std::floor(t)) + 1;
  const int m = 2 * k - 1;
  const double h = k - t;
  const size_t size = static_cast<size_t>(m) * m;
  std::vector<double> H(size), R(size, 0.0), T(size);

  std::vector<double> inverseFactorial(m + 1);
  inverseFactorial[0] = 1.0;
  for (int g = 1; g <= m; ++g) inverseFactorial[g] = inverseFactorial[g - 1] / g;

  for (int i = 0; i < m; ++i)
    for (int j = 0; j < m; ++j) H[static_cast<size_t>(i) * m + j] = (i - j + 1 >= 0) ? 1.0 : 0.0;
  double power = 1.0;
  for (int i = 0; i < m; ++i) {
    power *= h;  // h^(i+1)
    H[static_cast<size_t>(i) * m] -= power;
  }
  power = 1.0;
  for (int j = m - 1; j >= 0; --j) {
    power *= h;  // h^(m-j)
    H[static_cast<size_t>(m - 1) * m + j] -= power;
  }
  if (2.0 * h - 1.0 > 0.0) H[static_cast<size_t>(m - 1) * m] += std::pow(2.0 * h - 1.0, m);
  for (int i = 0; i < m; ++i)
    for (int j = 0; j < m; ++j)
      if (i - j + 1 > 0) H[static_cast<size_t>(i) * m + j] *= inverseFactorial[i - j + 1];

  // R = H^n by repeated squaring, each factor with its own binary exponent.
  for (int i = 0; i < m; ++i) R[static_cast<size_t>(i) * m + i] = 1.0;
  int exponentR = 0;
  int exponentH = 0;
  for (int e = n;;) {
    if (e & 1) {
      MultiplyMatrices(R, H, T, m);
      R.swap(T);
      exponentR += exponentH;
      Normalise(R, exponentR);
    }
    e >>= 1;
    if (e == 0) break;
    MultiplyMatrices(H, H, T, m);
    H.swap(T);
    exponentH *= 2;
    Normalise(H, exponentH);
  }

  // Times n! / n^n, kept apart from the binary exponent until the end.
  int exponentS = 0;
  double s = std::frexp(R[static_cast<size_t>(k - 1) * m + (k - 1)], &exponentS);
  for (int i = 1; i <= n; ++i) s = s * i / n;
  const double cdf = std::ldexp(s, exponentS + exponentR);
  return cdf < 0.0 ? 0.0 : (cdf > 1.0 ? 1.0 : cdf);
}

double KsTwoSided(double x, int n) {
  if (!(x > 0.0) || n <= 0) return 0.0;
  const double root = std::sqrt(static_cast<double>(n));
  if (n == 1) {
    // D = max(U, 1 - U) for one uniform U.
    if (x <= 0.5) return 0.0;
    return x >= 1.0 ? 1.0 : 2.0 * x - 1.0;
  }
  if (n > kExactLimit) {
    if (x > 1.0) {
      const double t = x * (root + 0.12 + 0.11 / root) / root;
      return 1.0 - 2.0 * std::exp(-2.0 * t * t);
    }
    const double t = x * (root + 0.275 - 0.04 / root) / root;
    return std::sqrt(2.0 * kPi) * std::exp(-kPi * kPi / (8.0 * t * t)) / t;
  }
  const double t = x * root;  // n D
  if (std::floor(2.0 * t) < 1.0) return 0.0;
  if (t >= n) return 1.0;
  // P(D >= d) <= 2 exp(-2 n d^2) = 2 exp(-2 x^2): beyond x = 4.5 the
  // distribution function is 1 to double precision.
  if (x > 4.5) return 1.0;
  return TwoSidedExact(n, t);
}

// --- Anderson-Darling -----------------------------------------------------------

// Largest node count AndersonDarling asks for: max(20, floor(20 z + 10)) with
// z <= 6.6.
constexpr int kAdNodesMax = 142;

// The series with nodes x and weights w of the n-point Hermite rule.
double AdSeries(double z, const double* x, const double* w, int n) {
  const double pi2 = kPi * kPi;
  double s1 = 0.0;
  double s2 = 0.0;
  for (int i = 0; i < n; ++i) {
    const double xx = x[i] * x[i];
    s1 += w[i] * std::exp(z * pi2 / (8.0 * (pi2 + 8.0 * z * xx)));
    s2 += w[i] * std::exp(25.0 * z * pi2 / (8.0 * (25.0 * pi2 + 8.0 * z * xx)));
  }
  s1 *= std::exp(-pi2 / (8.0 * z));
  s2 *= -std::exp(-25.0 * pi2 / (8.0 * z)) / 2.0;
  return std::sqrt(16.0 / (kPi * z)) / 2.0 * (s1 + s2);
}

double AdCdf(double z) {
  if (!(z > 0.0)) return 0.0;
  if (z > 6.6) return 1.0;
  const int n = std::max(20, static_cast<int>(std::floor(20.0 * z + 10.0)));
  std::array<double, kAdNodesMax> x{};
  std::array<double, kAdNodesMax> w{};
  const int code = HermiteQuads(-1.0, 1.0, x.data(), w.data(), n);
  if (code != 0) return code;
  return AdSeries(z, x.data(), w.data(), n);
}

// --- Root functions -------------------------------------------------------------

// The equations the inverses solve, with their targets: each inverse call
// solves one of its own.

// ksstatinv(x, n) - p.
struct KsOneSidedRoot {
  int n = 0;
  double p = 0.0;
  double operator()(double x) const { return KsOneSided(x, n) - p; }
};
// ksstat2inv(x, n) - p; 0 where the matrices cannot be had.
struct KsTwoSidedRoot {
  int n = 0;
  double p = 0.0;
  double operator()(double x) const {
    try {
      return KsTwoSided(x, n) - p;
    } catch (const std::bad_alloc&) {
      return 0.0;
    }
  }
};
// p - AndersonDarling(x).
struct AdRoot {
  double p = 0.0;
  double operator()(double x) const { return p - AdCdf(x); }
};

// What the exported context functions were last given in set mode.
KsOneSidedRoot g_ksContext;
KsTwoSidedRoot g_ks2Context;
AdRoot g_adContext;

}  // namespace

double ksstatinv(double x, int n) {
  if (!InterfaceOpen()) return 0.0;
  return KsOneSided(x, n);
}

double ksstati(double x, int n, double p) {
  return ContextCall(g_ksContext, n != 0, KsOneSidedRoot{n, p}, x);
}

double ksstatib(double x) { return ksstati(x, 0, 0.0); }

double ksstat(double p, int n) {
  if (!InterfaceOpen()) return 0.0;
  if (n <= 0 || !(p >= 0.0 && p <= 1.0)) return 0.0;
  if (n == 1) return p;
  // D+ never exceeds 1.
  if (p == 1.0) return std::sqrt(static_cast<double>(n));
  const KsOneSidedRoot g{n, p};
  double lo = p;
  const double hi = std::sqrt(std::log(1.0 / (1.0 - p)) / 2.0);
  // For very small samples the distribution function can exceed p at x = p;
  // the search then starts from 0, where it is 0.
  if (g(lo) > 0.0) lo = 0.0;
  double root = 0.0;
  return BrentRoot(g, lo, hi, &root, 3e-7) >= 0 ? root : 0.0;
}

double ksstat2inv(double x, int n) {
  if (!InterfaceOpen()) return 0.0;
  try {
    return KsTwoSided(x, n);
  } catch (const std::bad_alloc&) {
    return 0.0;
  }
}

double ksstat2i(double x, int n, double p) {
  return ContextCall(g_ks2Context, n != 0, KsTwoSidedRoot{n, p}, x);
}

double ksstat2ib(double x) { return ksstat2i(x, 0, 0.0); }

double ksstat2(double p, int n) {
  if (!InterfaceOpen()) return 0.0;
  if (n <= 0 || !(p >= 0.0 && p <= 1.0)) return 0.0;
  if (n == 1) return (1.0 + p) / 2.0;
  // D never exceeds 1.
  if (p == 1.0) return std::sqrt(static_cast<double>(n));
  const KsTwoSidedRoot g{n, p};
  double lo = p * p;
  const double hi = std::sqrt(std::log(2.0 / (1.0 - p)) / 2.0);
  if (g(lo) > 0.0) lo = 0.0;
  double root = 0.0;
  return BrentRoot(g, lo, hi, &root, 3e-7) >= 0 ? root : 0.0;
}

double AndersonDarlingPP(double z, int n) {
  if (!InterfaceOpen()) return 0.0;
  if (!(z > 0.0)) return 0.0;
  if (n < 2) {
    double x[2];
    double w[2];
    return HermiteQuads(-1.0, 1.0, x, w, n);
  }
  try {
    std::vector<double> x(n);
    std::vector<double> w(n);
    const int code = HermiteQuads(-1.0, 1.0, x.data(), w.data(), n);
    if (code != 0) return code;
    return AdSeries(z, x.data(), w.data(), n);
  } catch (const std::bad_alloc&) {
    return -1.0;
  }
}

double AndersonDarling(double z) {
  if (!InterfaceOpen()) return 0.0;
  return AdCdf(z);
}

double AndersonDarlingInvi(double x, double p) {
  return ContextCall(g_adContext, p != 0.0, AdRoot{p}, x);
}

double AndersonDarlingInvib(double x) { return AndersonDarlingInvi(x, 0.0); }

double AndersonDarlingInv(double p) {
  if (!InterfaceOpen()) return 0.0;
  if (!(p >= 0.0 && p <= 1.0)) return 0.0;
  if (p == 1.0) return kLargest;
  const double atOne = AdCdf(1.0);
  if (atOne == p) return 1.0;
  double lo;
  double hi;
  if (atOne < p) {
    lo = 1.0;
    hi = 1.6;
    bool bracketed = false;
    while (hi <= 6.6) {
      const double v = AdCdf(hi);
      if (v > p) {
        bracketed = true;
        break;
      }
      if (v == p) return hi;
      lo = hi;
      hi *= 1.6;
    }
    if (!bracketed) {
      if (AdCdf(6.6) <= p) return 6.6;
      hi = 6.6;
    }
  } else {
    hi = 1.0;
    lo = 0.4;
    while (lo >= 2.2250738585072014e-306) {
      if (AdCdf(lo) < p) break;
      lo /= 1.6;
    }
    if (lo < 2.2250738585072014e-306) return 0.0;
  }
  double root = 0.0;
  return BrentRoot(AdRoot{p}, lo, hi, &root, 0.0001) >= 0 ? root : 0.0;
}
