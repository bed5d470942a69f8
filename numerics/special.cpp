// Special functions: incomplete gamma and beta functions by series,
// continued fractions and, for large shapes near the mean, uniform asymptotic
// expansions (Temme's for gamma, DiDonato and Morris's for beta);
// the logarithm of the gamma function by a six-term Lanczos series; the
// error functions are the C library's, exact to rounding. Internal calls go to the unchecked forms in special_internal.h;
// the exports test the handshake flag once.
#include "numerics/special.h"

#include <cmath>
#include <limits>
#include <utility>

#include "numerics/module.h"
#include "numerics/special_internal.h"

namespace brcmath::detail {

namespace {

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

namespace {

// Convergence of the series and continued fractions: a term or a step below
// this fraction of the sum no longer changes a double.
constexpr double kPrecision = 1e-15;
// Caps of the series and fractions. In the regions where each is used it
// converges in at most a few hundred steps; a run that reaches the cap
// answers a NaN instead of an unconverged estimate.
constexpr int kSeriesCap = 10000;
constexpr double kHalfLog2Pi = 0.91893853320467274178;
constexpr double kLn2 = 0.69314718055994530942;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The continued fraction b0 + a1 / (b1 + a2 / (b2 + ...)), `terms(i, &ai,
// &bi)` giving its i-th partial numerator and denominator, by the forward
// recurrences of the numerators p and denominators q of its convergents,
// until a convergent differs from the one before by at most kPrecision of
// itself: |p1 / q1 - p0 / q0| <= kPrecision |p1 / q1|, tested as
// |p1 q0 - p0 q1| <= kPrecision |p1 q0|. No step divides; exact powers of
// two keep the recurrences in range. NaN after `cap` steps.
template <class Terms>
double ForwardFraction(double b0, int cap, Terms&& terms) {
  constexpr double kHuge = 0x1p500;
  constexpr double kSmall = 0x1p-500;
  double p0 = 1.0;
  double q0 = 0.0;
  double p1 = b0;
  double q1 = 1.0;
  for (int i = 1; i <= cap; ++i) {
    double ai;
    double bi;
    terms(i, &ai, &bi);
    const double p = bi * p1 + ai * p0;
    const double q = bi * q1 + ai * q0;
    p0 = p1;
    q0 = q1;
    p1 = p;
    q1 = q;
    const double cross = p1 * q0;
    if (std::fabs(cross - p0 * q1) <= kPrecision * std::fabs(cross) && q1 != 0.0) {
      return p1 / q1;
    }
    const double size = std::fabs(p1) + std::fabs(q1);
    if (size > kHuge || size < kSmall) {
      const double scale = size > kHuge ? kSmall : kHuge;
      p0 *= scale;
      q0 *= scale;
      p1 *= scale;
      q1 *= scale;
    }
  }
  return kNaN;
}

// ln(1 + z) - z, without the cancellation of the two terms for small z.
double Log1pmx(double z) {
  if (std::fabs(z) > 0.25) return std::log1p(z) - z;
  // -z^2/2 + z^3/3 - ...: 27 terms reach 0.25^27 / 27 below 1e-17.
  double power = z;
  double sum = 0.0;
  for (int k = 2; k < 30; ++k) {
    power *= -z;
    const double term = power / k;
    sum += term;
    if (std::fabs(term) <= 1e-17 * std::fabs(sum)) break;
  }
  return sum;
}

// ln Gamma(1 + z) for z >= 0. Below 0.2 by its Taylor series
// -gamma z + sum over k of (-1)^k zeta(k) z^k / k, which keeps the relative
// accuracy for z near the smallest double, where 1 + z rounds to 1.
double LogGamma1p(double z) {
  if (z >= 0.2) return std::lgamma(1.0 + z);
  static constexpr double zeta[24] = {
      1.6449340668482264365, 1.2020569031595942854, 1.0823232337111381915,
      1.0369277551433699263, 1.0173430619844491397, 1.0083492773819228268,
      1.0040773561979443394, 1.0020083928260822144, 1.0009945751278180853,
      1.0004941886041194646, 1.0002460865533080483, 1.0001227133475784891,
      1.0000612481350587048, 1.0000305882363070205, 1.0000152822594086519,
      1.0000076371976378998, 1.0000038172932649998, 1.0000019082127165539,
      1.0000009539620338728, 1.0000004769329867878, 1.0000002384505027277,
      1.0000001192199259653, 1.0000000596081890513, 1.0000000298035035147};
  double power = -z;
  double sum = -0.57721566490153286061 * z;
  for (int k = 2; k <= 25; ++k) {
    power *= -z;
    sum += zeta[k - 2] * power / k;
  }
  return sum;
}

// ln Gamma*(a) = ln Gamma(a) - ((a - 1/2) ln a - a + ln sqrt(2 pi)), the
// remainder of Stirling's formula, which tends to 0 like 1 / (12 a).
double LogGammaStar(double a) {
  if (a >= 10.0) {
    const double r = 1.0 / a;
    const double r2 = r * r;
    return r * (1.0 / 12.0 -
                r2 * (1.0 / 360.0 -
                      r2 * (1.0 / 1260.0 -
                            r2 * (1.0 / 1680.0 -
                                  r2 * (1.0 / 1188.0 - r2 * (691.0 / 360360.0 - r2 / 156.0))))));
  }
  return std::lgamma(a) - ((a - 0.5) * std::log(a) - a + kHalfLog2Pi);
}

// ln Gamma(l + s) - ln Gamma(l) for l >= 10 and 0 < s, formed from
// Stirling's formula so that the two large logarithms do not cancel.
double LogGammaRatio(double l, double s) {
  return (l - 0.5) * std::log1p(s / l) + s * std::log(l + s) - s + LogGammaStar(l + s) -
         LogGammaStar(l);
}

// ln(x^a e^-x / Gamma(a + 1)), the factor in front of the incomplete gamma
// series. For large shapes it is formed around x = a, where a ln x, x and
// ln Gamma(a + 1) would cancel to nothing.
// The part of LogGammaPrefactor that depends on the shape alone, the last
// shape kept per thread.
double GammaConstant(double a) {
  thread_local double lastA = -1.0;
  thread_local double last = 0.0;
  if (a == lastA) return last;
  last = a < 10.0 ? -LogGamma1p(a) : -0.5 * std::log(a) - kHalfLog2Pi - LogGammaStar(a);
  lastA = a;
  return last;
}

double LogGammaPrefactor(double a, double x) {
  if (a < 10.0) return a * std::log(x) - x + GammaConstant(a);
  // a (ln(x / a) - (x - a) / a); far below a, x / a keeps the digits that
  // 1 + (x - a) / a would lose.
  const double z = (x - a) / a;
  const double core = z > -0.5 ? a * Log1pmx(z) : a * std::log(x / a) - (x - a);
  return core + GammaConstant(a);
}

// P(a, x) by its power series: e^-x x^a / Gamma(a + 1) times
// sum over n of x^n / ((a + 1) ... (a + n)). Used for x below about a.
double LowerGammaSeries(double a, double x) {
  const double lead = LogGammaPrefactor(a, x);
  if (lead < -746.0) return 0.0;
  double term = 1.0;
  double sum = 1.0;
  for (int n = 1; n <= kSeriesCap; ++n) {
    term *= x / (a + n);
    sum += term;
    if (term <= sum * kPrecision) return sum * std::exp(lead);
  }
  return kNaN;
}

// Q(a, x) for a < 1 and x below about 2, where P is near 1 and 1 - P would
// keep no relative digits: with u = x^a / Gamma(a + 1),
// Q = (1 - u) - u a sum over n >= 1 of (-x)^n / (n! (a + n)).
double SmallShapeUpperGamma(double a, double x) {
  const double l = a * std::log(x) - LogGamma1p(a);
  double term = 1.0;
  double sum = 0.0;
  for (int n = 1; n <= kSeriesCap; ++n) {
    term *= -x / n;
    const double t = term / (a + n);
    sum += t;
    if (std::fabs(t) <= std::fabs(sum) * kPrecision) {
      return -std::expm1(l) - std::exp(l) * a * sum;
    }
  }
  return kNaN;
}

// Q(a, x) by its continued fraction, for x above about a:
// e^-x x^a / Gamma(a) / (x + 1 - a - 1 (1 - a) / (x + 3 - a - ...)).
double UpperGammaFraction(double a, double x) {
  const double lead = LogGammaPrefactor(a, x) + std::log(a);
  if (lead < -746.0) return 0.0;
  const double b0 = x + 1.0 - a;
  const double f = ForwardFraction(b0, kSeriesCap, [&](int i, double* ai, double* bi) {
    *ai = -i * (i - a);
    *bi = b0 + 2.0 * i;
  });
  return std::exp(lead) / f;
}

// Temme's uniform asymptotic expansion for large a with x within 40 % of a:
// the smaller tail, Q(a, x) for x >= a and P(a, x) for x < a, as
// erfc(sqrt(a phi)) / 2 + e^(-a phi) / sqrt(2 pi a) sum C_k(z) / a^k with
// phi = (x - a)/a - ln(x / a) and z = sign(x - a) sqrt(2 phi). The
// coefficients of the polynomials C_k are those of Temme's expansion as
// tabulated by DiDonato and Morris for double precision.
double Polynomial(const double* c, int n, double z) {
  double s = c[n - 1];
  for (int i = n - 2; i >= 0; --i) s = s * z + c[i];
  return s;
}

double TemmeSmallerTail(double a, double x) {
  static constexpr double c0[] = {
      -0.33333333333333333,   0.083333333333333333,  -0.014814814814814815,
      0.0011574074074074074,  0.0003527336860670194, -0.00017875514403292181,
      0.39192631785224378e-4, -0.21854485106799922e-5, -0.185406221071516e-5,
      0.8296711340953086e-6,  -0.17665952736826079e-6, 0.67078535434014986e-8,
      0.10261809784240308e-7, -0.43820360184533532e-8, 0.91476995822367902e-9};
  static constexpr double c1[] = {
      -0.0018518518518518519,  -0.0034722222222222222, 0.0026455026455026455,
      -0.00099022633744855967, 0.00020576131687242798, -0.40187757201646091e-6,
      -0.18098550334489978e-4, 0.76491609160811101e-5, -0.16120900894563446e-5,
      0.46471278028074343e-8,  0.1378633446915721e-6,  -0.5752545603517705e-7,
      0.11951628599778147e-7};
  static constexpr double c2[] = {
      0.0041335978835978836,   -0.0026813271604938272, 0.00077160493827160494,
      0.20093878600823045e-5,  -0.00010736653226365161, 0.52923448829120125e-4,
      -0.12760635188618728e-4, 0.34235787340961381e-7,  0.13721957309062933e-5,
      -0.6298992138380055e-6,  0.14280614206064242e-6};
  static constexpr double c3[] = {
      0.00064943415637860082,  0.00022947209362139918, -0.00046918949439525571,
      0.00026772063206283885,  -0.75618016718839764e-4, -0.23965051138672967e-6,
      0.11082654115347302e-4,  -0.56749528269915966e-5, 0.14230900732435884e-5};
  static constexpr double c4[] = {
      -0.0008618882909167117,  0.00078403922172006663, -0.00029907248030319018,
      -0.14638452578843418e-5, 0.66414982154651222e-4, -0.39683650471794347e-4,
      0.11375726970678419e-4};
  static constexpr double c5[] = {
      -0.00033679855336635815, -0.69728137583658578e-4, 0.00027727532449593921,
      -0.00019932570516188848, 0.67977804779372078e-4,  0.1419062920643967e-6,
      -0.13594048189768693e-4, 0.80184702563342015e-5,  -0.22914811765080952e-5};
  static constexpr double c6[] = {
      0.00053130793646399222, -0.00059216643735369388, 0.00027087820967180448,
      0.79023532326603279e-6, -0.81539693675619688e-4, 0.56116827531062497e-4,
      -0.18329116582843376e-4};
  static constexpr double c7[] = {0.00034436760689237767, 0.51717909082605922e-4,
                                  -0.00033493161081142236, 0.0002812695154763237,
                                  -0.00010976582244684731};
  static constexpr double c8[] = {-0.00065262391859530942, 0.00083949872067208728,
                                  -0.00043829709854172101};
  const double sigma = (x - a) / a;
  const double phi = -Log1pmx(sigma);
  const double y = a * phi;
  double z = std::sqrt(2.0 * phi);
  if (x < a) z = -z;
  const double w[10] = {Polynomial(c0, 15, z), Polynomial(c1, 13, z), Polynomial(c2, 11, z),
                        Polynomial(c3, 9, z),  Polynomial(c4, 7, z),  Polynomial(c5, 9, z),
                        Polynomial(c6, 7, z),  Polynomial(c7, 5, z),  Polynomial(c8, 3, z),
                        -0.00059676129019274625};
  double r = Polynomial(w, 10, 1.0 / a) * std::exp(-y) / std::sqrt(2.0 * kPi * a);
  if (x < a) r = -r;
  const double tail = std::erfc(std::sqrt(y)) / 2.0 + r;
  return tail < 0.0 ? 0.0 : tail;
}

}  // namespace

double LogGammaDensity(double a, double x) {
  return LogGammaPrefactor(a, x) + std::log(a / x);
}

void GammaTails(double a, double x, double* p, double* q) {
  double lower;
  double upper;
  if (!(a > 0.0) || std::isnan(x)) {
    lower = upper = kNaN;
  } else if (x <= 0.0) {
    lower = 0.0;
    upper = 1.0;
  } else if (x == HUGE_VAL) {
    lower = 1.0;
    upper = 0.0;
  } else if (a == HUGE_VAL) {  // all the mass beyond every finite x
    lower = 0.0;
    upper = 1.0;
  } else if (a > 20.0 && std::fabs(x - a) < 0.4 * a) {
    const double small = TemmeSmallerTail(a, x);
    if (x < a) {
      lower = small;
      upper = 1.0 - small;
    } else {
      upper = small;
      lower = 1.0 - small;
    }
  } else if (x < a + 1.0) {
    lower = LowerGammaSeries(a, x);
    // The upper tail directly where it is wanted, and for small shapes also
    // in place of the series' P, whose last digits would wobble about 1.
    if (a < 1.0 && lower > 0.5 && (q != nullptr || a < 1e-3)) {
      upper = SmallShapeUpperGamma(a, x);
      lower = 1.0 - upper;
    } else {
      upper = 1.0 - lower;
    }
  } else {
    upper = UpperGammaFraction(a, x);
    lower = 1.0 - upper;
  }
  // Rounding must not carry a tail outside [0, 1].
  lower = lower < 0.0 ? 0.0 : (lower > 1.0 ? 1.0 : lower);
  upper = upper < 0.0 ? 0.0 : (upper > 1.0 ? 1.0 : upper);
  if (p != nullptr) *p = lower;
  if (q != nullptr) *q = upper;
}

double GammaSer(double a, double x) {
  if (!(x >= 0.0 && a > 0.0)) return 0.0;
  return GammaP(a, x);
}

double GammaQ(double a, double x) {
  if (!(a > 0.0) || std::isnan(x)) return 0.0;
  double q;
  GammaTails(a, x, nullptr, &q);
  return q;
}

double GammaP(double a, double x) {
  if (!(x >= 0.0 && a > 0.0)) return 0.0;
  double p;
  GammaTails(a, x, &p, nullptr);
  return p;
}

double BetaCf(double a, double b, double x) {
  // 1 / (1 + d1 / (1 + d2 / (1 + ...))) with the odd steps
  // d(2m+1) = -(a + m)(a + b + m) x / ((a + 2m)(a + 2m + 1)) and the even
  // steps d(2m) = m (b - m) x / ((a + 2m - 1)(a + 2m)).
  const double qab = a + b;
  const double qap = a + 1.0;
  const double qam = a - 1.0;
  const double f = ForwardFraction(1.0, 2 * kSeriesCap + 1, [&](int i, double* ai, double* bi) {
    const double em = i / 2;
    const double tem = em + em;
    *ai = i % 2 == 0 ? em * (b - em) * x / ((qam + tem) * (a + tem))
                     : -(a + em) * (qab + em) * x / ((a + tem) * (qap + tem));
    *bi = 1.0;
  });
  return 1.0 / f;
}

namespace {

// Shapes above which the incomplete beta function within kBetaNearMean
// standard deviations of its mean is taken from its asymptotic expansion: the
// continued fraction there needs about 1.4 sqrt(min(a, b)) steps.
constexpr double kBetaLargeShape = 3000.0;
constexpr double kBetaNearMean = 3.0;

// s (ln(1 + u) - u) with ratio = 1 + u given apart: far below the mean the
// ratio keeps the digits that 1 + u would lose.
double ScaledLog1pmx(double s, double u, double ratio) {
  return u > -0.5 ? s * Log1pmx(u) : s * (std::log(ratio) - u);
}

// x - a / (a + b), from the smaller of x and y = 1 - x and with a single
// rounding of x (a + b) - a, so that the offset keeps its digits even where
// the mean a / (a + b) itself is not a double.
double MeanOffset(double a, double b, double x, double y) {
  const double n = a + b;
  return x <= y ? std::fma(x, n, -a) / n : -std::fma(y, n, -b) / n;
}

// ln(x^a y^b / (a B(a, b))) with y = 1 - x given separately (it may carry
// more digits than 1 - x), the factor in front of the continued fraction.
// For two large shapes it is formed around the mean a / (a + b), where the
// large logarithms would cancel.
// The part of LogBetaPrefactor that depends on the shapes alone; the last
// pair of shapes is kept per thread, since a distribution function is
// evaluated at many points with the same shapes.
double BetaConstant(double a, double b) {
  thread_local double lastA = -1.0;
  thread_local double lastB = -1.0;
  thread_local double last = 0.0;
  if (a == lastA && b == lastB) return last;
  double c;
  if (a >= 10.0 && b >= 10.0) {
    const double n = a + b;
    c = 0.5 * std::log(b / (n * a)) - kHalfLog2Pi + LogGammaStar(n) - LogGammaStar(a) -
        LogGammaStar(b);
  } else if (a < 10.0 && b < 10.0) {
    // Gamma(a + b) / (Gamma(a + 1) Gamma(b)) through Gamma(1 + z) = z Gamma(z),
    // so that shapes near the smallest double do not leave ln Gamma(b) and
    // ln Gamma(a + b) to cancel.
    c = -LogGamma1p(a) - LogGamma1p(b) + LogGamma1p(a + b) - std::log1p(a / b);
  } else if (a < 10.0) {  // Gamma(a + b) / Gamma(b) with b large
    c = -LogGamma1p(a) + LogGammaRatio(b, a);
  } else {
    c = -std::log(a) + std::log(b) - LogGamma1p(b) + LogGammaRatio(a, b);
  }
  lastA = a;
  lastB = b;
  last = c;
  return c;
}

double LogBetaPrefactor(double a, double b, double x, double y) {
  if (a >= 10.0 && b >= 10.0) {
    const double n = a + b;
    const double dx = MeanOffset(a, b, x, y);
    return ScaledLog1pmx(a, dx * n / a, x * n / a) + ScaledLog1pmx(b, -dx * n / b, y * n / b) +
           BetaConstant(a, b);
  }
  const double lx = x < 0.5 ? std::log(x) : std::log1p(-y);
  const double ly = y < 0.5 ? std::log(y) : std::log1p(-x);
  return a * lx + b * ly + BetaConstant(a, b);
}

// I_x(a, b) by the continued fraction of DiDonato and Morris, meant for x
// below about the mean: x^a y^b / B(a, b) / (b0 + a1 / (b1 + a2 / ...)).
// Its terms hold a y - b x + 1, the distance from the mean, which is formed
// without cancellation; so the fraction keeps its digits near the mean of
// large shapes, where the textbook fraction subtracts nearly equal numbers.
// Below a first shape of 10 nothing cancels there, and the textbook fraction,
// which carries the factor 1 / a apart, also serves shapes near the smallest
// double.
double BetaLowerFraction(double a, double b, double x, double y) {
  if (a < 10.0) {
    const double lead = LogBetaPrefactor(a, b, x, y);
    return lead < -746.0 ? 0.0 : std::exp(lead) * BetaCf(a, b, x);
  }
  const double lead = LogBetaPrefactor(a, b, x, y) + std::log(a);
  if (lead < -746.0) return 0.0;
  const double n = a + b;
  const double centre = 1.0 - n * MeanOffset(a, b, x, y);  // a y - b x + 1
  const double f = ForwardFraction(a * centre / (a + 1.0), kSeriesCap,
                                   [&](int m, double* am, double* bm) {
    const double denom = a + 2.0 * m - 1.0;
    *am = (a + m - 1.0) * (n + m - 1.0) * m * (b - m) * x * x / (denom * denom);
    *bm = m + m * (b - m) * x / denom + (a + m) * (centre + m * (2.0 - x)) / (denom + 2.0);
  });
  return std::exp(lead) / f;
}

// The uniform asymptotic expansion of I_x(a, b) for two large shapes below
// the mean (DiDonato and Morris, after Temme): with
// f = -(a ln(x / x0) + b ln(y / y0)), x0 = a / (a + b), z = sqrt(f),
// I_x(a, b) = (2 / sqrt(pi)) e^-f e^-(D(a) + D(b) - D(a + b)) sum over n of
// d_n w^n J_n, where D is the remainder of Stirling's formula,
// w = 1 / sqrt(a (1 + a / b)) for a <= b (b in the roles swapped), J_0 =
// sqrt(pi) / 4 e^f erfc(z) and J_n a two-step recurrence in 2f. The d_n depend
// on the shapes alone; their terms fall like w^n, so a few serve shapes of
// thousands and more near the mean.
class BetaExpansion {
 public:
  static constexpr int kTerms = 20;

  // The coefficients for the shapes (a, b), the first a.
  void Prepare(double a, double b) {
    if (a == a_ && b == b_) return;
    a_ = a;
    b_ = b;
    const double small = a < b ? a : b;
    h_ = a < b ? a / b : b / a;
    r0_ = 1.0 / (h_ + 1.0);
    r1_ = (b - a) / (a < b ? b : a);
    w0_ = 1.0 / std::sqrt(small * (h_ + 1.0));
    scale_ = std::exp(-(LogGammaStar(a) + LogGammaStar(b) - LogGammaStar(a + b)));
    a0_[0] = r1_ * (2.0 / 3.0);
    c_[0] = -0.5 * a0_[0];
    d_[0] = -c_[0];
    ready_ = 1;
    s_ = 1.0;
    hn_ = 1.0;
  }

  // I_x(a, b) of the prepared shapes at the point whose f is given (x at
  // most the mean).
  double Tail(double f) {
    constexpr double kE0 = 1.12837916709551257390;  // 2 / sqrt(pi)
    constexpr double kE1 = 0.35355339059327376220;  // 2^(-3/2)
    const double z0 = std::sqrt(f);
    const double z = z0 * 1.41421356237309504880;
    const double z2 = f + f;
    double j0 = 0.5 / kE0 * std::exp(f) * std::erfc(z0);
    double j1 = kE1;
    double sum = j0 + d_[0] * w0_ * j1;
    double w = w0_;
    double znm1 = z;
    double zn = z2;
    for (int n = 2; n <= kTerms; n += 2) {
      if (ready_ < n + 1) Extend(n);
      j0 = kE1 * znm1 + (n - 1.0) * j0;
      j1 = kE1 * zn + n * j1;
      znm1 *= z2;
      zn *= z2;
      w *= w0_;
      const double t0 = d_[n - 1] * w * j0;
      w *= w0_;
      const double t1 = d_[n] * w * j1;
      sum += t0 + t1;
      if (std::fabs(t0) + std::fabs(t1) <= 1e-17 * sum) break;
    }
    return kE0 * std::exp(-f) * scale_ * sum;
  }

 private:
  // d_(n-1) and d_n, the next pair of coefficients.
  void Extend(int n) {
    hn_ *= h_ * h_;
    a0_[n - 1] = r0_ * 2.0 * (h_ * hn_ + 1.0) / (n + 2.0);
    s_ += hn_;
    a0_[n] = r1_ * 2.0 * s_ / (n + 3.0);
    for (int i = n; i <= n + 1; ++i) {
      const double r = -0.5 * (i + 1.0);
      double b0[kTerms + 1];
      b0[0] = r * a0_[0];
      for (int m = 2; m <= i; ++m) {
        double bsum = 0.0;
        for (int j = 1; j <= m - 1; ++j) bsum += (j * r - (m - j)) * a0_[j - 1] * b0[m - j - 1];
        b0[m - 1] = r * a0_[m - 1] + bsum / m;
      }
      c_[i - 1] = b0[i - 1] / (i + 1.0);
      double dsum = 0.0;
      for (int j = 1; j <= i - 1; ++j) dsum += d_[i - j - 1] * c_[j - 1];
      d_[i - 1] = -(dsum + c_[i - 1]);
    }
    ready_ = n + 1;
  }

  double a_ = -1.0;
  double b_ = -1.0;
  double h_ = 0.0;
  double r0_ = 0.0;
  double r1_ = 0.0;
  double w0_ = 0.0;
  double scale_ = 0.0;
  double s_ = 1.0;
  double hn_ = 1.0;
  int ready_ = 0;
  double a0_[kTerms + 1] = {};
  double c_[kTerms + 1] = {};
  double d_[kTerms + 1] = {};
};

// Both tails of the incomplete beta function with a <= b (mean at most 1/2)
// for two large shapes and x within kBetaNearMean standard deviations of the
// mean, the smaller tail by the expansion. The coefficients of the last pair
// of shapes are kept per thread (one for each tail), since a distribution
// function is evaluated at many points with the same shapes.
void BetaTailsNearMean(double a, double b, double x, double y, double* lower, double* upper) {
  const double n = a + b;
  const double d = MeanOffset(a, b, x, y);
  const double f = -(a * Log1pmx(d * n / a) + b * Log1pmx(-d * n / b));
  thread_local BetaExpansion below;
  thread_local BetaExpansion above;
  if (d <= 0.0) {
    below.Prepare(a, b);
    *lower = below.Tail(f);
    *upper = 1.0 - *lower;
  } else {
    above.Prepare(b, a);
    *upper = above.Tail(f);
    *lower = 1.0 - *upper;
  }
}

// Below this first shape (with a <= b) the mass lies at 0 but for a part of
// order a; the upper tail is formed by its limit form, which the fractions,
// subtracting from 1, cannot resolve.
constexpr double kBetaTinyShape = 1e-19;

// 1 - I_x(a, b) for a < kBetaTinyShape, a <= b: with the exponent a - 1
// taken as -1 (a relative error of order a ln),
// Q = (1 / B(a, b)) integral from 0 to y of t^(b-1) / (1 - t) dt.
// b times the integral is y^b (1 + b sum over k >= 1 of y^k / (b + k)) up to
// y = 1/2; beyond, the piece from 1/2 to y is b (ln(1/2 / x) + sum over j of
// (1 - b)_j / (j! j) (2^-j - x^j)).
double TinyShapeUpperBeta(double a, double b, double x, double y) {
  // For b of 10 and more the series in k runs to y itself (the expansion
  // beyond 1/2 has binomial coefficients of b that overflow); y^b ends it
  // early where it leaves nothing.
  const bool whole = b >= 10.0;
  if (whole && x < 0.01) {
    // Next to 1 the series in k is slow; with t = 1 - s the integral is
    // about the exponential integral E1((b - 1) x), good to a few per cent
    // (the tail is of order a, below the digits of 1 - Q in any case).
    const double lead = -std::log1p(b / a) + LogGammaRatio(b + 1.0, a) - LogGamma1p(a);
    return std::exp(lead) * b * -std::expint(-(b - 1.0) * x);
  }
  const double yh = y < 0.5 || whole ? y : 0.5;
  const double logPower = b * std::log(yh);
  if (logPower < -746.0) return 0.0;
  double sum = 0.0;
  double power = 1.0;
  bool converged = false;
  for (int k = 1; k <= kSeriesCap; ++k) {
    power *= yh;
    const double term = power / (b + k);
    sum += term;
    if (term <= 1e-17 * sum) {
      converged = true;
      break;
    }
  }
  if (!converged) return kNaN;
  double scaled = std::exp(logPower) * (1.0 + b * sum);  // b times the integral
  if (y > 0.5 && !whole) {
    double c = 1.0;
    double half = 1.0;
    double xp = 1.0;
    double tail = 0.0;
    for (int j = 1; j <= kSeriesCap; ++j) {
      c *= (j - b) / j;
      half *= 0.5;
      xp *= x;
      const double term = c / j * (half - xp);
      tail += term;
      if (std::fabs(term) <= 1e-17 * std::fabs(tail) || half < 1e-18) break;
    }
    scaled += b * (-kLn2 - std::log(x) + tail);
  }
  // Gamma(a + b) / (Gamma(a) Gamma(b)) / b, from Gamma(1 + z) = z Gamma(z).
  const double ratio = b >= 10.0 ? LogGammaRatio(b + 1.0, a) : LogGamma1p(a + b) - LogGamma1p(b);
  const double lead = -std::log1p(b / a) + ratio - LogGamma1p(a);
  return std::exp(lead) * scaled;
}

}  // namespace

double LogBetaDensity(double a, double b, double x, double y) {
  return LogBetaPrefactor(a, b, x, y) + std::log(a) - std::log(x) - std::log(y);
}

void BetaTails(double a, double b, double x, double y, double* lower, double* upper) {
  bool swapped = false;
  // Work in the orientation whose mean is at most 1/2, so that the mean's
  // neighbourhood has all its digits.
  if (a > b) {
    std::swap(a, b);
    std::swap(x, y);
    swapped = true;
  }
  double lo;
  double up;
  const double n = a + b;
  if (!(n < HUGE_VAL)) {
    // Shapes whose sum leaves the doubles: all the mass at the mean
    // 1 / (1 + b / a), a NaN when both are infinite.
    const double mean = 1.0 / (1.0 + b / a);
    lo = x < mean ? 0.0 : (x >= mean ? 1.0 : mean);
    up = 1.0 - lo;
    if (swapped) std::swap(lo, up);
    if (lower != nullptr) *lower = lo;
    if (upper != nullptr) *upper = up;
    return;
  }
  const double x0 = a / n;
  const double sd = std::sqrt(x0 * (b / n) / (n + 1.0));
  if (a < kBetaTinyShape) {
    up = TinyShapeUpperBeta(a, b, x, y);
    lo = 1.0 - up;
  } else if (a > kBetaLargeShape && std::fabs(MeanOffset(a, b, x, y)) < kBetaNearMean * sd) {
    BetaTailsNearMean(a, b, x, y, &lo, &up);
  } else if (x < (a + 1.0) / (n + 2.0)) {
    lo = BetaLowerFraction(a, b, x, y);
    up = 1.0 - lo;
  } else {
    up = BetaLowerFraction(b, a, y, x);
    lo = 1.0 - up;
  }
  if (lo < 0.0) lo = 0.0;
  if (up < 0.0) up = 0.0;
  if (lo > 1.0) lo = 1.0;
  if (up > 1.0) up = 1.0;
  if (swapped) std::swap(lo, up);
  if (lower != nullptr) *lower = lo;
  if (upper != nullptr) *upper = up;
}

double BetaI(double a, double b, double x) {
  if (!(x > 0.0)) return 0.0;
  if (x >= 1.0) return 1.0;
  if (a == 0.0 || b == 0.0) return 0.0;
  if (!(a > 0.0 && b > 0.0)) return 0.0;
  double lower;
  BetaTails(a, b, x, 1.0 - x, &lower, nullptr);
  return lower;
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

double lngammadensity(double a, double x) {
  if (!InterfaceOpen()) return 0.0;
  if (!(a > 0.0) || !(x > 0.0)) return std::numeric_limits<double>::quiet_NaN();
  if (x == HUGE_VAL) return -HUGE_VAL;
  return LogGammaDensity(a, x);
}

double lnbetadensity(double a, double b, double x) {
  if (!InterfaceOpen()) return 0.0;
  if (!(a > 0.0 && b > 0.0 && x > 0.0 && x < 1.0)) return std::numeric_limits<double>::quiet_NaN();
  return LogBetaDensity(a, b, x, 1.0 - x);
}

void betaitails(double a, double b, double x, double y, double* lower, double* upper) {
  double lo = 0.0;
  double up = 0.0;
  if (InterfaceOpen()) {
    if (!(a > 0.0 && b > 0.0) || std::isnan(x) || std::isnan(y)) {
      lo = up = std::numeric_limits<double>::quiet_NaN();
    } else if (x <= 0.0) {
      up = 1.0;
    } else if (y <= 0.0) {
      lo = 1.0;
    } else {
      BetaTails(a, b, x, y, &lo, &up);
    }
  }
  if (lower != nullptr) *lower = lo;
  if (upper != nullptr) *upper = up;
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
  return std::erf(x);
}

double erfc(double x) {
  if (!InterfaceOpen()) return 0.0;
  return std::erfc(x);
}

}  // namespace brcmath
