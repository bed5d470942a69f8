// Discrete distribution functions and quantiles.
//
// The hypergeometric probabilities follow Lund's algorithm for exact
// hypergeometric probabilities: the point probability by a product of ratios
// (or by log-factorials for large populations), the distribution function by
// summing the shorter tail from it with a scaled running term. The quantiles of
// the Poisson, binomial, negative binomial and logarithmic-series distributions
// solve F(x) = p with Brent's method on a continuous extension of F and settle
// the answer against F at the neighbouring integers.
#include "numerics/discrete.h"

#include <cfloat>
#include <cmath>
#include <utility>

#include "numerics/module.h"
#include "numerics/roots.h"
#include "numerics/special_internal.h"

namespace {

using brcmath::ContextCall;
using brcmath::InterfaceOpen;
using brcmath::detail::BetaI;
using brcmath::detail::GammaP;

constexpr double kLargest = DBL_MAX;
// Upper-end searches stop once the end passes this value.
constexpr double kSearchLimit = 1.7976931348623158e307;
// Beyond 2^52 consecutive integers are no longer all representable.
constexpr double kExactIntegers = 4503599627370496.0;
constexpr double kEulerGamma = 0.5772156649015329;

// --- Hypergeometric ----------------------------------------------------------

// The running tail term is scaled by 10^35 so that it does not underflow while
// the point probability is small.
constexpr double kTailScale = 1e35;
const double kLnTailScale = std::log(kTailScale);
const double kLnMinNormal = std::log(DBL_MIN);

// ln n! - ln(sqrt(2 pi n) (n/e)^n), the error of Stirling's formula: its
// asymptotic series from 15 on, the difference itself below.
double StirlingError(double n) {
  constexpr double kLnSqrtTwoPi = 0.91893853320467274178;
  if (n <= 15.0) {
    if (n == 0.0) return 0.0;
    return std::lgamma(n + 1.0) - (n + 0.5) * std::log(n) + n - kLnSqrtTwoPi;
  }
  const double r = 1.0 / n;
  const double r2 = r * r;
  return r * (1.0 / 12.0 -
              r2 * (1.0 / 360.0 - r2 * (1.0 / 1260.0 - r2 * (1.0 / 1680.0 - r2 / 1188.0))));
}

// x ln(x / m) + m - x, the deviance term of a count x about a mean m, formed
// by its series where x is close to m (the direct form cancels there).
double Deviance(double x, double m) {
  if (std::fabs(x - m) < 0.1 * (x + m)) {
    double v = (x - m) / (x + m);
    double s = (x - m) * v;
    double term = 2.0 * x * v;
    v = v * v;
    for (int j = 1; j < 1000; ++j) {
      term *= v;
      const double next = s + term / (2 * j + 1);
      if (next == s) return next;
      s = next;
    }
    return s;
  }
  return x * std::log(x / m) + m - x;
}

// ln of the binomial mass of x successes in n trials with success
// probability p (q = 1 - p), by the saddle-point form, which keeps its digits
// for counts of any size.
double LnBinomialMass(double x, double n, double p, double q) {
  if (x == 0.0) return n == 0.0 ? 0.0 : (p < 0.1 ? -Deviance(n, n * q) - n * p : n * std::log(q));
  if (x == n) return q < 0.1 ? -Deviance(n, n * p) - n * q : n * std::log(p);
  constexpr double kLnTwoPi = 1.8378770664093454836;
  const double lc = StirlingError(n) - StirlingError(x) - StirlingError(n - x) -
                    Deviance(x, n * p) - Deviance(n - x, n * q);
  return lc - 0.5 * (kLnTwoPi + std::log(x) + std::log1p(-x / n));
}

// ln P(X = x) for a sample of n from N items of which K are successes, as
// the binomial masses of x of K and n - x of N - K over that of n of N, all at
// the success probability n / N: no difference of large log-factorials, so
// no cancellation at large populations.
double LnPointProbability(double n, double K, double N, double x) {
  const double p = n / N;
  const double q = (N - n) / N;
  return LnBinomialMass(x, K, p, q) + LnBinomialMass(n - x, N - K, p, q) -
         LnBinomialMass(n, N, p, q);
}

// Counts rounded down; false when any is not a number or the population
// passes 2^52, where consecutive counts are no longer all representable.
bool WholeCounts(double& n, double& K, double& N) {
  if (!(std::isfinite(n) && std::isfinite(K) && N <= kExactIntegers)) return false;
  n = std::floor(n);
  K = std::floor(K);
  N = std::floor(N);
  return true;
}

bool ImpossibleParameters(double n, double K, double N) {
  return n < 0.0 || K < 0.0 || N <= 0.0 || N < n || N < K;
}

// After a term has been added: the ratio of successive terms only falls along
// the tail (the distribution is log-concave), so once it is below 1 the rest
// of the tail is at most term r / (1 - r) and can be dropped when that is
// negligible beside the sum.
bool TailSettled(double term, double ratio, double sum) {
  return term == 0.0 || (ratio < 1.0 && term * ratio <= 1e-18 * sum * (1.0 - ratio));
}

// P(X = x) (point) or P(X <= x) for whole counts and a whole x.
double Hypergeometric(bool point, double n, double K, double N, double x) {
  if (ImpossibleParameters(n, K, N) || x < 0.0 || N - K < n - x) return 0.0;
  if (x > n || x > K) return point ? 0.0 : 1.0;
  if (n == 0.0 || n == N || K == 0.0 || K == N) return 1.0;
  if (!point && x >= std::fmin(n, K)) return 1.0;

  double a = n + 1.0;
  double b = K + 1.0;
  const double m = N + 1.0;
  double l = x + 1.0;
  bool direction = true;
  // The sample size and the number of successes play symmetric roles: take
  // the one that makes the products shorter, and a sample of at most half the
  // population (its complement otherwise).
  if (std::fmin(m - b, b - 1.0) < std::fmin(m - a, a - 1.0)) std::swap(a, b);
  if (m - a < a - 1.0) {
    l = b - l + 1.0;
    a = m - a + 1.0;
    direction = false;
  }

  double p;
  if (N <= 600.0) {
    p = 1.0;
    for (double j = 1.0; j <= l - 1.0; j += 1.0) p = p * (b - j) * (a - j) / ((m - j) * (l - j));
    if (l != a) {
      for (double j = l; j <= a - 1.0; j += 1.0) p = p * (m - b + l - j) / (m - j);
    }
  } else {
    const double q = LnPointProbability(n, K, N, x);
    p = q >= kLnMinNormal ? std::exp(q) : 0.0;
    if (p > 1.0) p = 1.0;
  }
  if (point) return p;

  double t;
  if (p < DBL_MIN) {
    // The point probability has underflowed (or nearly so): form the scaled
    // term from its logarithm.
    const double q = LnPointProbability(n, K, N, x) + kLnTailScale;
    if (q < kLnMinNormal) return x > (n * K + n + K + 1.0) / (N + 2.0) ? 1.0 : 0.0;
    t = std::exp(q);
  } else {
    t = p * kTailScale;
  }

  // Sum the tail away from the centre (the terms fall from the first on, so
  // the sum ends early and keeps the relative accuracy of the tail; the
  // tail holding the centre would carry the error of the point probability
  // into the distribution function near 0 and 1).
  const double c = a - l;
  const double d = (m - b) - c + 1.0;
  const double centre = (a - 1.0) * (b - 1.0) / (m - 1.0);
  double sum = 0.0;
  if (l - 1.0 > centre) {
    direction = !direction;
    for (double i = 0.0; i <= c - 1.0; i += 1.0) {
      const double ratio = (c - i) * (b - l - i) / ((d + i) * (l + i));
      t *= ratio;
      sum += t;
      if (TailSettled(t, ratio, sum)) break;
    }
  } else {
    for (double i = 1.0; i <= l - 1.0; i += 1.0) {
      const double ratio = (d - i) * (l - i) / ((c + i) * (b - l + i));
      t *= ratio;
      sum += t;
      if (TailSettled(t, ratio, sum)) break;
    }
  }
  const double result = direction ? p + sum / kTailScale : 1.0 - sum / kTailScale;
  return result < 0.0 ? 0.0 : (result > 1.0 ? 1.0 : result);
}

// --- Logarithmic series -----------------------------------------------------

// Above this many terms the head of the series is not summed term by term.
constexpr double kDirectSumLimit = 100000.0;

// Exponential integral E1(y) for y > 0: its power series up to 1, the
// continued fraction (modified Lentz) beyond.
double ExpIntegralE1(double y) {
  if (y <= 1.0) {
    double sum = 0.0;
    double term = 1.0;
    for (int j = 1; j < 100; ++j) {
      term *= -y / j;
      const double add = term / j;
      sum += add;
      if (std::fabs(add) < 1e-17 * std::fabs(sum)) break;
    }
    return -kEulerGamma - std::log(y) - sum;
  }
  constexpr double kTiny = 1e-300;
  double bcf = y + 1.0;
  double ccf = 1.0 / kTiny;
  double dcf = 1.0 / bcf;
  double h = dcf;
  for (int i = 1; i < 1000; ++i) {
    const double an = -static_cast<double>(i) * i;
    bcf += 2.0;
    dcf = 1.0 / (an * dcf + bcf);
    ccf = bcf + an / ccf;
    const double delta = ccf * dcf;
    h *= delta;
    if (std::fabs(delta - 1.0) < 1e-16) break;
  }
  return h * std::exp(-y);
}

// The tail sum over j > k of theta^j / j for a large whole k, by the
// Euler-Maclaurin formula on f(t) = exp(-a t) / t with a = -ln theta:
// E1(a k) - f(k)/2 - f'(k)/12 + f'''(k)/720 - f^(5)(k)/30240.
double LogSeriesTail(double k, double theta) {
  const double a = -std::log(theta);
  const double g = std::exp(-a * k) / k;
  const double r = 1.0 / k;
  const double a2 = a * a;
  const double u1 = a + r;
  const double u3 = a2 * a + 3.0 * a2 * r + 6.0 * a * r * r + 6.0 * r * r * r;
  const double u5 = a2 * a2 * a + 5.0 * a2 * a2 * r + 20.0 * a2 * a * r * r + 60.0 * a2 * r * r * r +
                    120.0 * a * r * r * r * r + 120.0 * r * r * r * r * r;
  return ExpIntegralE1(a * k) - g / 2.0 + g * u1 / 12.0 - g * u3 / 720.0 + g * u5 / 30240.0;
}

double CumLog(double x, double theta) {
  if (!(x >= 1.0) || !(theta > 0.0 && theta < 1.0)) return 0.0;
  const double k = std::floor(x);
  const double c = 1.0 - theta;
  const double d = -std::log1p(-theta);
  if (k > 25.0) {
    const double e = k * c;
    if (e > 20.0) {
      // Far tail: the asymptotic tail with its first correction term.
      return 1.0 - std::pow(theta, k + 1.0) * (1.0 / e) * (1.0 - 1.0 / (c * (k - 1.0))) / d;
    }
    if (k > kDirectSumLimit) return 1.0 - LogSeriesTail(k, theta) / d;
  }
  double sum = 0.0;
  double power = 1.0;
  for (double j = 1.0; j <= k; j += 1.0) {
    power *= theta;
    sum += power / j;
  }
  return sum / d;
}

// --- Root functions ---------------------------------------------------------

// The function whose root a quantile seeks, F(x) - p in sign, with the target
// and the parameters it reads: each quantile call solves one of its own.

// (1 - p) - P(x + 1, lambda), formed as F(x) - p with F(x) = 1 - P(x + 1,
// lambda): a p below the rounding of 1 - p still orders the points.
struct PoissonRoot {
  double p = 0.0;
  double lambda = 0.0;
  double operator()(double x) const { return (1.0 - GammaP(x + 1.0, lambda)) - p; }
};
struct BinomialRoot {
  double p = 0.0;
  double prob = 0.0;
  int n = 0;
  double operator()(double x) const { return (1.0 - p) - BetaI(x + 1.0, n - x, prob); }
};
struct NegbinomialRoot {
  double p = 0.0;
  double prob = 0.0;
  double s = 0.0;
  double operator()(double x) const { return BetaI(s, x + 1.0, prob) - p; }
};
struct LogarithmicRoot {
  double p = 0.0;
  double theta = 0.0;
  double operator()(double x) const { return CumLog(x, theta) - p; }
};

// What the exported context functions were last given in set mode.
PoissonRoot g_poissonContext;
BinomialRoot g_binomialContext;
NegbinomialRoot g_negbinomialContext;
LogarithmicRoot g_logarithmicContext;

// The root search locates F(x) = p on the continuous extension to within its
// tolerance, which near an integer may put the floor on the wrong side; the
// answer is settled on the integers. g is the root function (F - p in sign),
// nondecreasing on the integers, with g(lowest) <= 0 expected; the result is
// the largest whole k in [lowest, top] with g(k) <= 0, found from the guess
// by stepping out in doubling strides and bisecting.
double SettleOnIntegers(RootEquation g, double lowest, double top, double guess) {
  if (!(guess >= lowest)) guess = lowest;
  if (guess > top) guess = top;
  const double k = std::floor(guess);
  if (k >= kExactIntegers || top >= kExactIntegers) return k;
  double lo;  // g(lo) <= 0, or lo == lowest
  double hi;  // g(hi) > 0
  if (k == lowest || g(k) <= 0.0) {
    lo = k;
    double step = 1.0;
    for (;;) {
      double next = lo + step;
      if (next >= top) {
        if (top == lo) return lo;
        if (g(top) <= 0.0) return top;
        next = top;
      } else if (g(next) <= 0.0) {
        lo = next;
        step *= 2.0;
        continue;
      }
      hi = next;
      break;
    }
  } else {
    hi = k;
    double step = 1.0;
    for (;;) {
      const double next = hi - step;
      if (next <= lowest) {
        lo = lowest;
        break;
      }
      if (g(next) <= 0.0) {
        lo = next;
        break;
      }
      hi = next;
      step *= 2.0;
    }
  }
  while (hi - lo > 1.0) {
    const double mid = std::floor(lo + (hi - lo) / 2.0);
    if (g(mid) <= 0.0)
      lo = mid;
    else
      hi = mid;
  }
  return lo;
}

}  // namespace

// --- Hypergeometric ----------------------------------------------------------

double hyperg(double n, double K, double N, double x) {
  if (!InterfaceOpen()) return 0.0;
  if (!WholeCounts(n, K, N) || !std::isfinite(x) || x != std::floor(x)) return 0.0;
  return Hypergeometric(true, n, K, N, x);
}

double hypercum(double n, double K, double N, double x) {
  if (!InterfaceOpen()) return 0.0;
  if (!WholeCounts(n, K, N) || std::isnan(x)) return 0.0;
  if (ImpossibleParameters(n, K, N)) return 0.0;
  if (x == HUGE_VAL) return 1.0;
  if (x == -HUGE_VAL) return 0.0;
  return Hypergeometric(false, n, K, N, std::floor(x));
}

double hyperinv(double p, double n, double K, double N) {
  if (!InterfaceOpen()) return 0.0;
  if (std::isnan(p) || !WholeCounts(n, K, N) || ImpossibleParameters(n, K, N)) return 0.0;
  const double lo = std::fmax(0.0, n + K - N);
  const double top = std::fmin(n, K);
  if (Hypergeometric(false, n, K, N, lo) > p) return lo;
  if (p >= 1.0) return top;
  // The first x from lo (at most top) with p <= F(x), by bisection on the
  // monotone distribution function; the answer is the point before it.
  double a = lo;
  double b = top;
  while (a < b) {
    const double mid = std::floor(a + (b - a) / 2.0);
    if (p <= Hypergeometric(false, n, K, N, mid))
      b = mid;
    else
      a = mid + 1.0;
  }
  return std::fmax(lo, a - 1.0);
}

// --- Logarithmic series -----------------------------------------------------

double cumlog(double x, double theta) {
  if (!InterfaceOpen()) return 0.0;
  return CumLog(x, theta);
}

// --- Context functions and callbacks ----------------------------------------

double poissoninvi(double x, double p, double lambda) {
  return ContextCall(g_poissonContext, p != 0.0, PoissonRoot{p, lambda}, x);
}

double binomialinvi(double x, double p, double prob, int n) {
  return ContextCall(g_binomialContext, p != 0.0, BinomialRoot{p, prob, n}, x);
}

double negbinomialinvi(double x, double p, double prob, double s) {
  return ContextCall(g_negbinomialContext, p != 0.0, NegbinomialRoot{p, prob, s}, x);
}

double logarithmicinvi(double x, double p, double theta) {
  return ContextCall(g_logarithmicContext, p != 0.0, LogarithmicRoot{p, theta}, x);
}

double poissoninvib(double x) { return poissoninvi(x, 0.0, 0.0); }
double binomialinvib(double x) { return binomialinvi(x, 0.0, 0.0, 0); }
double negbinomialinvib(double x) { return negbinomialinvi(x, 0.0, 0.0, 0.0); }
double logarithmicinvib(double x) { return logarithmicinvi(x, 0.0, 0.0); }

// --- Quantiles ----------------------------------------------------------------

double poissoninv(double p, double lambda) {
  if (!InterfaceOpen()) return 0.0;
  if (std::isnan(p) || !(lambda > 0.0)) return 0.0;
  if (1.0 - GammaP(1.0, lambda) >= p) return 0.0;
  if (p >= 1.0) return kLargest;
  // Upwards until F(hi) reaches p (a distribution function that is not a
  // number counts as below p: the search then ends at the open end).
  const PoissonRoot g{p, lambda};
  double hi = 10.0;
  while (!(g(hi) >= 0.0)) {
    hi *= 1.6;
    if (hi > kSearchLimit) return kLargest;
  }
  double root = 0.0;
  if (BrentRoot(g, 0.0, hi, &root, 0.001) < 0) return 0.0;
  return SettleOnIntegers(g, 0.0, std::ceil(hi), root);
}

double binomialinv(double p, double prob, int n) {
  if (!InterfaceOpen()) return 0.0;
  if (std::isnan(p) || !(prob >= 0.0 && prob <= 1.0) || n < 0) return 0.0;
  // Every trial succeeds: the whole mass lies at n.
  if (prob == 1.0) return n;
  if (1.0 - BetaI(1.0, n, prob) >= p) return 0.0;
  if (p >= 1.0) return n;
  const BinomialRoot g{p, prob, n};
  double root = 0.0;
  if (BrentRoot(g, 0.0, n, &root, 0.001) < 0) return 0.0;
  return SettleOnIntegers(g, 0.0, n, root);
}

double negbinomialinv(double p, double prob, double s) {
  if (!InterfaceOpen()) return 0.0;
  if (std::isnan(p) || !(prob > 0.0 && prob <= 1.0) || !(s > 0.0)) return 0.0;
  if (BetaI(s, 1.0, prob) >= p) return 0.0;
  if (p >= 1.0) return kLargest;
  double hi = 10.0;
  while (BetaI(s, hi + 1.0, prob) < p) {
    hi *= 1.6;
    if (hi > kSearchLimit) return kLargest;
  }
  const NegbinomialRoot g{p, prob, s};
  double root = 0.0;
  if (BrentRoot(g, 0.0, hi, &root, 0.001) < 0) return 0.0;
  return SettleOnIntegers(g, 0.0, std::ceil(hi), root);
}

double logarithmicinv(double p, double theta) {
  if (!InterfaceOpen()) return 0.0;
  if (std::isnan(p) || !(theta > 0.0 && theta < 1.0)) return 0.0;
  if (CumLog(1.0, theta) >= p) return 1.0;
  if (p >= 1.0) return kLargest;
  double lo = 1.0;
  double hi = 2.0;
  while (CumLog(hi, theta) <= p) {
    lo = hi;
    hi *= 2.0;
    if (hi > kSearchLimit) return kLargest;
  }
  const LogarithmicRoot g{p, theta};
  double root = 0.0;
  if (BrentRoot(g, lo, hi, &root, 0.001) < 0) return 0.0;
  return SettleOnIntegers(g, lo, hi, root);
}
