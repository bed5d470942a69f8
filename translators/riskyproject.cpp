// RiskyProject: one comma-separated record without blanks: the data range,
// the family (its code when the numeric form is asked for) and the values,
// some of them relative to the data range. Eleven families are written, each
// only within the parameter ranges the package accepts; anything else gives a
// message, or "0, 0, -1" in the numeric form.
#include <initializer_list>
#include <limits>

#include "shared/calcexcept.h"
#include "shared/checkedmath.h"
#include "translators/engine.h"

namespace brcapp {

namespace {

BRCAPP_TEXT_IDS(BRCAPP_RISKYPROJECT_TEXTS)

constexpr double kUndefined = std::numeric_limits<double>::quiet_NaN();

// a <= x <= b; an undefined x is never in range.
bool Within(double x, double a, double b) { return x >= a && x <= b; }

void Unsupported(Writer& w) { w << (w.numeric ? kNumericFailure : kUnsupported); }

// The record of a family whose checks passed, or the out-of-range result.
void Record(Writer& w, bool inRange, TextId family, int code,
            std::initializer_list<double> values) {
  if (!inRange) {
    w << (w.numeric ? kNumericFailure : kOutOfRange);
    return;
  }
  w << E(w.dataMin) << "," << E(w.dataMax) << ",";
  if (w.numeric) {
    w << Whole{code};
  } else {
    w << family;
  }
  for (double v : values) w << "," << E(v);
}

// The Gumbel factor exp(tau / beta); undefined where it cannot be computed
// (it is then far above the accepted range).
double GumbelFactor(double tau, double beta) {
  const double x = tau / beta;
  if (!(x <= 10)) return kUndefined;
  return mx::exp(x);
}

// The mean of the shifted lognormal placed in the data range; undefined
// where it cannot be computed.
double RelativeLognormalMean(const Writer& w) {
  try {
    return (w.P1 + LognormalMean(w.P2, w.P3) - w.dataMin) / (w.dataMax - w.dataMin);
  } catch (const MathException&) {
    return kUndefined;
  }
}

}  // namespace

const Row kRiskyProjectRows[32] = {
    // 0 Beta: minimum, maximum, p, q
    [](Writer& w) {
      Record(w, Within(w.P3, 1, 100) && Within(w.P4, 1, 100), kBeta, 0, {w.P1, w.P2, w.P3, w.P4});
    },
    // 1 Binomial
    Unsupported,
    // 2 Discrete Uniform
    Unsupported,
    // 3 Erlang, written as a Gamma: minimum, m, beta
    [](Writer& w) {
      Record(w, Within(w.P2, 0.01, 1) && Within(w.P3, 0.1, 1), kGamma, 6, {w.P1, w.P2, w.P3});
    },
    // 4 Exponential: minimum, beta
    [](Writer& w) {
      Record(w, Within(w.P2, 0.1, 3), kExponential, 4, {w.P1, w.P2});
    },
    // 5 Extreme Value IA, written as a Gumbel: rate 1 / beta, factor
    // exp(tau / beta)
    [](Writer& w) {
      const double a = 1 / w.P2;
      const double b = GumbelFactor(w.P1, w.P2);
      Record(w, Within(a, 5, 20) && Within(b, 1, 60), kGumbel, 5, {a, b});
    },
    // 6 Gamma: minimum, alpha, beta
    [](Writer& w) {
      Record(w, Within(w.P2, 0.01, 1) && Within(w.P3, 0.1, 1), kGamma, 6, {w.P1, w.P2, w.P3});
    },
    // 7 Geometric
    Unsupported,
    // 8 Inverse Gaussian
    Unsupported,
    // 9 Logistic
    Unsupported,
    // 10 LogLogistic
    Unsupported,
    // 11 Lognormal: minimum, relative mean, sigma
    [](Writer& w) {
      const double r = RelativeLognormalMean(w);
      Record(w, Within(r, 0.1, 0.9) && Within(w.P3, 0.1, 0.8), kLognormal, 11, {w.P1, r, w.P3});
    },
    // 12 Negative Binomial
    Unsupported,
    // 13 Normal: mean, relative spread
    [](Writer& w) {
      const double s = w.P2 / (w.dataMax - w.dataMin);
      Record(w, Within(s, 0.1, 0.5), kNormal, 13, {w.P1, s});
    },
    // 14 Pareto
    Unsupported,
    // 15 Pearson 5
    Unsupported,
    // 16 Pearson 6
    Unsupported,
    // 17 Poisson
    Unsupported,
    // 18 Triangular: minimum, maximum, mode
    [](Writer& w) {
      Record(w, true, kTriangular, 18, {w.P1, w.P2, w.P3});
    },
    // 19 Uniform: minimum, maximum
    [](Writer& w) {
      Record(w, true, kUniform, 19, {w.P1, w.P2});
    },
    // 20 Weibull
    Unsupported,
    // 21 Extreme Value IB
    Unsupported,
    // 22 Johnson SB
    Unsupported,
    // 23 Johnson SU
    Unsupported,
    // 24 Laplace
    Unsupported,
    // 25 Rayleigh: minimum, sigma
    [](Writer& w) {
      Record(w, Within(w.P2, 0.1, 0.4), kRayleigh, 25, {w.P1, w.P2});
    },
    // 26 Inverse Weibull
    Unsupported,
    // 27 Logarithmic
    Unsupported,
    // 28 Hypergeometric
    Unsupported,
    // 29 Chi Squared
    Unsupported,
    // 30 Power Function, written as a Beta: minimum, maximum, alpha, 1
    [](Writer& w) {
      Record(w, Within(w.P3, 1, 100), kBeta, 0, {w.P1, w.P2, w.P3, 1});
    },
    // 31 Cauchy
    Unsupported,
};

}  // namespace brcapp
