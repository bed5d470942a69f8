// Gauss-Hermite nodes and weights by Newton iteration on the Hermite
// recurrence, and the digamma and trigamma functions by recurrence up to an
// argument of 11.5 followed by their asymptotic series.
#include "numerics/quadrature.h"

#include <cmath>
#include <limits>
#include <new>
#include <vector>

#include "numerics/module.h"
#include "numerics/special_internal.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kNewtonEps = 3e-7;
constexpr int kNewtonMax = 100;
constexpr double kLargest = std::numeric_limits<double>::max();

bool NonPositiveInteger(double x) { return x <= 0.0 && std::fmod(x, 1.0) == 0.0; }

}  // namespace

int HermiteQuads(double a, double b, double* x, double* w, int n) {
  if (!brcmath::InterfaceOpen() || x == nullptr || w == nullptr) return -1;
  if (n < 2) return -2;
  if (!(a < b)) return -3;

  for (int i = 0; i < n; ++i) x[i] = w[i] = 1.0;
  const int m = (n + 1) / 2;
  // The weight numerator sqrt(pi) (n - 1)! / 2^(n - 1).
  const double scale =
      std::sqrt(kPi) * std::exp(brcmath::detail::GammaLn(n)) / std::pow(2.0, n - 1);

  // The roots of the monic Hermite polynomial of degree n, from the largest
  // down; the others follow by symmetry.
  double z = 0.0;
  for (int i = 0; i < m; ++i) {
    if (i == 0) {
      z = std::sqrt(2.0 * n + 1.0) - 1.85575 * std::pow(2.0 * n + 1.0, -1.0 / 6.0);
    } else if (i == 1) {
      z = z - 1.14 * std::pow(static_cast<double>(n), 0.426) / z;
    } else if (i == 2) {
      z = 1.86 * z - 0.86 * x[0];
    } else if (i == 3) {
      z = 1.91 * z - 0.91 * x[1];
    } else {
      z = 2.0 * z - x[i - 2];
    }

    // Newton steps; the weight uses the polynomial values of the last step.
    double hn = 0.0;      // h_n(z)
    double hnm1 = 0.0;    // h_(n-1)(z)
    double dhn = 0.0;     // h'_n(z)
    int iterations = 0;
    double correction = 0.0;
    do {
      double h0 = 1.0, h1 = z;      // h_(j-2), h_(j-1)
      double d0 = 0.0, d1 = 1.0;    // their derivatives
      for (int j = 2; j <= n; ++j) {
        const double half = 0.5 * (j - 1);
        const double h2 = z * h1 - half * h0;
        const double d2 = z * d1 + h1 - half * d0;
        h0 = h1;
        h1 = h2;
        d0 = d1;
        d1 = d2;
      }
      hn = h1;
      hnm1 = h0;
      dhn = d1;
      correction = hn / dhn;
      z -= correction;
      ++iterations;
    } while (std::fabs(correction) > kNewtonEps && iterations < kNewtonMax);

    x[i] = z;
    w[i] = scale / (dhn * hnm1);
  }

  const double mid = 0.5 * (a + b);
  const double half = 0.5 * (b - a);
  for (int i = 0; i < m; ++i) {
    const double t = x[i];
    x[i] = mid - half * t;
    x[n - 1 - i] = mid + half * t;
    w[i] = w[n - 1 - i] = half * w[i];
  }
  return 0;
}

int HermiteTest(double a, double b, int n) {
  if (!brcmath::InterfaceOpen()) return -1;
  try {
    // At least one element, so that a count below 2 is answered by its own
    // code rather than as a missing array.
    const std::size_t size = n > 1 ? static_cast<std::size_t>(n) : 1;
    std::vector<double> x(size);
    std::vector<double> w(size);
    return HermiteQuads(a, b, x.data(), w.data(), n);
  } catch (const std::bad_alloc&) {
    return -1;
  }
}

double psif(double x) {
  if (!brcmath::InterfaceOpen()) return 0.0;
  if (x == 1.0) return -0.5772156649015329;
  if (NonPositiveInteger(x)) return kLargest;
  double s = 0.0;
  if (x < 0.0) {
    s = -kPi * std::cos(kPi * x) / std::sin(kPi * x);
    x = 1.0 - x;
  }
  while (x < 11.5) {
    s -= 1.0 / x;
    x += 1.0;
  }
  const double x2 = x * x;
  const double x4 = x2 * x2;
  return s + std::log(x) - 1.0 / (2.0 * x) - 1.0 / (12.0 * x2) + 1.0 / (120.0 * x4) -
         1.0 / (252.0 * x4 * x2);
}

double tpsif(double x) {
  if (!brcmath::InterfaceOpen()) return 0.0;
  if (NonPositiveInteger(x)) return kLargest;
  bool reflected = false;
  double r = 0.0;
  if (x < 0.0) {
    const double sn = std::sin(kPi * x);
    r = kPi * kPi / (sn * sn);
    x = 1.0 - x;
    reflected = true;
  }
  double s = 0.0;
  while (x < 11.5) {
    s += 1.0 / (x * x);
    x += 1.0;
  }
  const double y = 1.0 / x;
  const double y2 = y * y;
  const double y3 = y2 * y;
  const double y5 = y3 * y2;
  s += y + y2 / 2.0 + y3 / 6.0 - y5 / 30.0 + y5 * y2 / 42.0;
  return reflected ? r - s : s;
}
