// Yarrin: the name of the package's distribution followed by the values to
// enter for it, separated by ", ", probabilities in percent. A shifted
// distribution is written as an instruction to build a combination
// distribution with a fixed offset.
#include <initializer_list>

#include "shared/checkedmath.h"
#include "translators/engine.h"

namespace brcapp {

namespace {

BRCAPP_TEXT_IDS(BRCAPP_YARRIN_TEXTS)

void Unsupported(Writer& w) { w << kUnsupported; }

// The head (which ends with ", " itself) and the values joined by ", ".
void Line(Writer& w, TextId head, std::initializer_list<double> values) {
  w << head;
  const char* separator = "";
  for (double v : values) {
    w << separator << E(v);
    separator = ", ";
  }
}

// [if P1 != 0: "create a combination distribution with a fixed offset of "
// {P1} " then add "]
void OffsetPrefix(Writer& w) {
  if (w.P1 != 0) w << kCombination << kFixedOffset << E(w.P1) << kThenAdd;
}

}  // namespace

const Row kYarrinRows[32] = {
    // 0 Beta: p, q, minimum, maximum
    [](Writer& w) {
      Line(w, kBeta, {w.P3, w.P4, w.P1, w.P2});
    },
    // 1 Binomial: n, p in percent
    [](Writer& w) {
      Line(w, kBinomial, {w.P1, w.P2 * 100});
    },
    // 2 Discrete Uniform: a profile of equal probabilities
    [](Writer& w) { w << kProfileFrom << E(w.P1) << kTo << E(w.P2) << kEqualProbabilities; },
    // 3 Erlang: the mean beta m, then m
    [](Writer& w) {
      w << OffsetPrefix;
      Line(w, kErlang, {w.P3 * w.P2, w.P2});
    },
    // 4 Exponential: beta
    [](Writer& w) {
      w << OffsetPrefix;
      Line(w, kExponential, {w.P2});
    },
    // 5 Extreme Value IA
    Unsupported,
    // 6 Gamma: alpha, beta
    [](Writer& w) {
      w << OffsetPrefix;
      Line(w, kGamma, {w.P2, w.P3});
    },
    // 7 Geometric: p in percent; a p of 0 gives "0"
    [](Writer& w) {
      if (w.P1 != 0) {
        Line(w, kGeometric, {w.P1 * 100});
      } else {
        w << "0";
      }
    },
    // 8 Inverse Gaussian
    Unsupported,
    // 9 Logistic
    Unsupported,
    // 10 LogLogistic
    Unsupported,
    // 11 Lognormal: the mean and standard deviation of the unshifted
    // lognormal
    [](Writer& w) {
      const double mean = LognormalMean(w.P2, w.P3);
      const double sd = LognormalSd(mean, w.P3);
      w << OffsetPrefix;
      Line(w, kLogNormal, {mean, sd});
    },
    // 12 Negative Binomial: k, p in percent
    [](Writer& w) {
      Line(w, kNegativeBinomial, {w.P1, w.P2 * 100});
    },
    // 13 Normal: mean, sigma
    [](Writer& w) {
      Line(w, kNormal, {w.P1, w.P2});
    },
    // 14 Pareto
    Unsupported,
    // 15 Pearson 5: alpha, beta
    [](Writer& w) {
      w << OffsetPrefix;
      Line(w, kPearson5, {w.P2, w.P3});
    },
    // 16 Pearson 6: p, q, beta
    [](Writer& w) {
      w << OffsetPrefix;
      Line(w, kPearson6, {w.P3, w.P4, w.P2});
    },
    // 17 Poisson: lamda
    [](Writer& w) { Line(w, kPoisson, {w.P1}); },
    // 18 Triangular: minimum, mode, maximum
    [](Writer& w) {
      Line(w, kTriangular, {w.P1, w.P3, w.P2});
    },
    // 19 Uniform: minimum, maximum
    [](Writer& w) {
      Line(w, kUniform, {w.P1, w.P2});
    },
    // 20 Weibull: alpha, beta
    [](Writer& w) {
      w << OffsetPrefix;
      Line(w, kWeibull, {w.P2, w.P3});
    },
    // 21 Extreme Value IB
    Unsupported,
    // 22 Johnson SB
    Unsupported,
    // 23 Johnson SU
    Unsupported,
    // 24 Laplace
    Unsupported,
    // 25 Rayleigh, written as a Weibull of shape 2 and scale sqrt(2) sigma
    [](Writer& w) {
      w << OffsetPrefix;
      Line(w, kWeibull, {2, mx::sqrt(2.0) * w.P2});
    },
    // 26 Inverse Weibull
    Unsupported,
    // 27 Logarithmic
    Unsupported,
    // 28 Hypergeometric
    Unsupported,
    // 29 Chi Squared, written as a gamma of shape nu / 2 and the scale 2 as
    // fixed text
    [](Writer& w) {
      w << OffsetPrefix;
      Line(w, kGamma, {w.P2 / 2});
      w << ", 2.";
    },
    // 30 Power Function, written as a beta of shapes alpha and 1
    [](Writer& w) {
      Line(w, kBeta, {w.P3, 1, w.P1, w.P2});
    },
    // 31 Cauchy
    Unsupported,
};

}  // namespace brcapp
