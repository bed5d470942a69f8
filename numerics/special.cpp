// Special functions: incomplete gamma and beta functions by series and
// continued fractions, the logarithm of the gamma function by a six-term
// Lanczos series, and the error functions through the incomplete gamma
// function. Internal calls go to the unchecked forms in special_internal.h;
// the exports test the handshake flag once.
#include "numerics/special.h"

#include <cmath>
#include <limits>

#include "numerics/module.h"
#include "numerics/special_internal.h"

namespace brcmath::detail {

namespace {

constexpr double kEps = 3e-7;
constexpr int kMaxIterations = 500;
constexpr double kPi = 3.14159265358979323846;

// Below this argument the shifts that carry a negative argument up to 1 would
// overflow their product; the reflection formula takes over there.
constexpr double kReflectBelow = -160.0;

// ln Gamma(y + 1) for y > 0 by the Lanczos series with six terms.
double LanczosCore(double y) {
  static constexpr double c[6] = {76.18009172947146,     -86.50532032941677,
                                  24.01409824083091,     -1.231739572450155,
                                  0.001208650973866179, -5.395239384953e-6};
  double t = y + 5.5;
  t = (y + 0.5) * std::log(t) - t;
  double s = 1.0;
  for (int j = 0; j < 6; ++j) s += c[j] / (y + (j + 1));
  return std::log(std::sqrt(kPi) * std::sqrt(2.0) * s) + t;
}

}  // namespace

double GammaLn(double x) {
  if (x == 1.0) return 0.0;
  if (x <= 0.0 && std::fmod(x, 1.0) == 0.0) return 0.0;
  if (x > 1.0) return LanczosCore(x - 1.0);
  if (x > 0.0) return LanczosCore((x + 1.0) - 1.0) - std::log(x);
  if (!(x < 0.0)) return x;  // not a number
  if (x < kReflectBelow) {
    // |Gamma(x)| = pi / (|sin(pi x)| Gamma(1 - x)); here x is not an
    // integer, and -inf gives a NaN through sin.
    return std::log(kPi / std::fabs(std::sin(kPi * x))) - LanczosCore(-x);
  }
  double prod = 1.0;
  while (x < 1.0) {
    prod *= x;
    x += 1.0;
  }
  return LanczosCore(x - 1.0) - std::log(std::fabs(prod));
}

double GammaSer(double a, double x) {
  if (!(x >= 0.0 && a > 0.0)) return 0.0;
  // Near the mode the terms fall off like exp(-n^2 / (2a)): large shapes
  // need about 5.5 sqrt(a) terms to reach the tolerance, so they get
  // 6 floor(sqrt(a)) when that is more than the usual 500.
  int count = kMaxIterations;
  const double ratio = x / a;
  if (ratio > 0.5 && ratio < 2.0) {
    const double wide = 6.0 * std::floor(std::sqrt(a));
    if (wide >= kMaxIterations) count = wide < 2e9 ? static_cast<int>(wide) : 2000000000;
  }
  double ap = a;
  double term = 1.0 / a;
  double sum = term;
  for (int n = 0; n < count; ++n) {
    ap += 1.0;
    term = term * x / ap;
    sum += term;
    if (std::fabs(term) < std::fabs(sum) * kEps) break;
  }
  return sum * std::exp(a * std::log(x) - x - GammaLn(a));
}

double GammaQ(double a, double x) {
  // The fraction is multiplied by this factor; once it underflows the result
  // is 0 whatever the fraction, and for huge x its recurrences would
  // overflow into NaN.
  const double factor = std::exp(a * std::log(x) - x - GammaLn(a));
  if (factor == 0.0 || x == std::numeric_limits<double>::infinity()) return 0.0;
  double gold = 0.0;
  double g = 0.0;
  double a0 = 1.0;
  double a1 = x;
  double b0 = 0.0;
  double b1 = 1.0;
  double fac = 1.0;
  for (int n = 1; n <= kMaxIterations; ++n) {
    const double an = n;
    const double ana = an - a;
    a0 = (a1 + a0 * ana) * fac;
    b0 = (b1 + b0 * ana) * fac;
    const double anf = an * fac;
    a1 = x * a0 + anf * a1;
    b1 = x * b0 + anf * b1;
    if (a1 != 0.0) {
      fac = 1.0 / a1;
      g = b1 * fac;
      if (std::fabs((g - gold) / g) < kEps) break;
      gold = g;
    }
  }
  return factor * g;
}

double GammaP(double a, double x) {
  if (!(x >= 0.0 && a > 0.0)) return 0.0;
  if (x < a + 1.0) return GammaSer(a, x);
  return 1.0 - GammaQ(a, x);
}

double BetaCf(double a, double b, double x) {
  const double qab = a + b;
  const double qap = a + 1.0;
  const double qam = a - 1.0;
  double am = 1.0;
  double bm = 1.0;
  double az = 1.0;
  double bz = 1.0 - qab * x / qap;
  for (int m = 1; m <= kMaxIterations; ++m) {
    const double em = m;
    const double tem = em + em;
    double d = em * (b - em) * x / ((qam + tem) * (a + tem));
    const double ap = az + d * am;
    const double bp = bz + d * bm;
    d = -(a + em) * (qab + em) * x / ((a + tem) * (qap + tem));
    const double app = ap + d * az;
    const double bpp = bp + d * bz;
    const double aold = az;
    am = ap / bpp;
    bm = bp / bpp;
    az = app / bpp;
    bz = 1.0;
    if (std::fabs(az - aold) < kEps * std::fabs(az)) break;
  }
  return az;
}

double BetaI(double a, double b, double x) {
  if (!(x > 0.0)) return 0.0;
  if (x >= 1.0) return 1.0;
  if (a == 0.0 || b == 0.0) return 0.0;
  const double bt = std::exp(GammaLn(a + b) - GammaLn(a) - GammaLn(b) + a * std::log(x) +
                             b * std::log(1.0 - x));
  if (x < (a + 1.0) / (a + b + 2.0)) return bt * BetaCf(a, b, x) / a;
  return 1.0 - bt * BetaCf(b, a, 1.0 - x) / b;
}

}  // namespace brcmath::detail

using namespace brcmath::detail;
using brcmath::InterfaceOpen;

double gammap(double a, double x) {
  if (!InterfaceOpen()) return 0.0;
  return GammaP(a, x);
}

double gammaser(double a, double x) {
  if (!InterfaceOpen()) return 0.0;
  return GammaSer(a, x);
}

double gammaq(double a, double x) {
  if (!InterfaceOpen()) return 0.0;
  return GammaQ(a, x);
}

double gammaln(double x) {
  if (!InterfaceOpen()) return 0.0;
  return GammaLn(x);
}

double factln(double n) {
  if (!InterfaceOpen()) return 0.0;
  return GammaLn(n + 1.0);
}

double betaln(double a, double b) {
  if (!InterfaceOpen()) return 0.0;
  return GammaLn(a) + GammaLn(b) - GammaLn(a + b);
}

double beta(double a, double b) {
  if (!InterfaceOpen()) return 0.0;
  return std::exp(GammaLn(a) + GammaLn(b) - GammaLn(a + b));
}

double bico(double n, double k) {
  if (!InterfaceOpen()) return 0.0;
  return std::floor(std::exp(GammaLn(n + 1.0) - GammaLn(k + 1.0) - GammaLn(n - k + 1.0)) + 0.5);
}

double betai(double a, double b, double x) {
  if (!InterfaceOpen()) return 0.0;
  return BetaI(a, b, x);
}

double betacf(double a, double b, double x) {
  if (!InterfaceOpen()) return 0.0;
  return BetaCf(a, b, x);
}

double bicum(double n, double p, double k) {
  if (!InterfaceOpen()) return 0.0;
  // P(X >= k): certain for k <= 0, impossible beyond n trials.
  if (k <= 0.0) return 1.0;
  const double b = n - k + 1.0;
  if (b <= 0.0) return 0.0;
  return BetaI(k, b, p);
}

namespace {

// g_r = Gamma(1 + r/k) Gamma(1 - r/k), the r-th raw moment of the
// log-logistic distribution of shape k and scale 1.
struct LogLogisticMoments {
  double g1, g2, g3;
  explicit LogLogisticMoments(double k) {
    g1 = std::exp(GammaLn(1.0 + 1.0 / k) + GammaLn(1.0 - 1.0 / k));
    g2 = std::exp(GammaLn(1.0 + 2.0 / k) + GammaLn(1.0 - 2.0 / k));
    g3 = std::exp(GammaLn(1.0 + 3.0 / k) + GammaLn(1.0 - 3.0 / k));
  }
};

}  // namespace

double loglogisticcalc1(double k) {
  if (!InterfaceOpen() || !(k > 3.0)) return 0.0;
  const LogLogisticMoments g(k);
  const double mu3 = g.g3 - 3.0 * g.g1 * g.g2 + 2.0 * g.g1 * g.g1 * g.g1;
  return mu3 * mu3;
}

double loglogisticcalc2(double k) {
  if (!InterfaceOpen() || !(k > 3.0)) return 0.0;
  const LogLogisticMoments g(k);
  const double var = g.g2 - g.g1 * g.g1;
  return var * var * var;
}

namespace brcmath {

double erf(double x) {
  if (!InterfaceOpen()) return 0.0;
  if (x > 0.0) return GammaP(0.5, x * x);
  if (x < 0.0) return -GammaP(0.5, x * x);
  return x == 0.0 ? 0.0 : x;  // 0, or a NaN passed on
}

double erfc(double x) {
  if (!InterfaceOpen()) return 0.0;
  if (x > 0.0) return 1.0 - GammaP(0.5, x * x);
  if (x < 0.0) return 1.0 + GammaP(0.5, x * x);
  return x == 0.0 ? 1.0 : x;
}

}  // namespace brcmath
