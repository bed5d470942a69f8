// Crystal Ball: the name of the package's distribution followed by the
// values to enter for it, separated by ", ". A shifted Exponential or
// Lognormal is written as an instruction to add the shift in an offset cell;
// for a family the package lacks, the text says how to build a Custom
// distribution from the empirical export.
#include <initializer_list>

#include "shared/checkedmath.h"
#include "translators/engine.h"

namespace brcapp {

namespace {

BRCAPP_TEXT_IDS(BRCAPP_CRYSTALBALL_TEXTS)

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

// [if P1 != 0: "Use an offset cell = " {P1} " + an assumption cell of "]
void OffsetPrefix(Writer& w) {
  if (w.P1 != 0) w << kOffsetHead << E(w.P1) << kOffsetTail;
}

}  // namespace

const Row kCrystalBallRows[32] = {
    // 0 Beta: minimum, maximum, p, q
    [](Writer& w) {
      Line(w, kBeta, {w.P1, w.P2, w.P3, w.P4});
    },
    // 1 Binomial: p, then n
    [](Writer& w) {
      Line(w, kBinomial, {w.P2, w.P1});
    },
    // 2 Discrete Uniform: minimum, maximum
    [](Writer& w) {
      Line(w, kDiscreteUniform, {w.P1, w.P2});
    },
    // 3 Erlang, written as a Gamma: minimum, beta, m
    [](Writer& w) {
      Line(w, kGamma, {w.P1, w.P3, w.P2});
    },
    // 4 Exponential: beta, after the offset
    [](Writer& w) {
      w << OffsetPrefix;
      Line(w, kExponential, {w.P2});
    },
    // 5 Extreme Value IA: tau, beta
    [](Writer& w) {
      Line(w, kMaximumExtreme, {w.P1, w.P2});
    },
    // 6 Gamma: minimum, beta, alpha
    [](Writer& w) {
      Line(w, kGamma, {w.P1, w.P3, w.P2});
    },
    // 7 Geometric: p
    [](Writer& w) { Line(w, kGeometric, {w.P1}); },
    // 8 Inverse Gaussian
    Unsupported,
    // 9 Logistic: alpha, beta
    [](Writer& w) {
      Line(w, kLogistic, {w.P1, w.P2});
    },
    // 10 LogLogistic
    Unsupported,
    // 11 Lognormal: mean and standard deviation of the unshifted lognormal,
    // after the offset
    [](Writer& w) {
      const double mean = LognormalMean(w.P2, w.P3);
      const double sd = LognormalSdOfLogs(w.P2, w.P3);
      w << OffsetPrefix;
      Line(w, kLognormal, {mean, sd});
    },
    // 12 Negative Binomial: p, then k
    [](Writer& w) {
      Line(w, kNegativeBinomial, {w.P2, w.P1});
    },
    // 13 Normal: mean, sigma
    [](Writer& w) {
      Line(w, kNormal, {w.P1, w.P2});
    },
    // 14 Pareto: minimum, alpha
    [](Writer& w) {
      Line(w, kPareto, {w.P1, w.P2});
    },
    // 15 Pearson 5
    Unsupported,
    // 16 Pearson 6
    Unsupported,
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
    // 20 Weibull: minimum, beta, alpha
    [](Writer& w) {
      Line(w, kWeibull, {w.P1, w.P3, w.P2});
    },
    // 21 Extreme Value IB: tau, beta
    [](Writer& w) {
      Line(w, kMinimumExtreme, {w.P1, w.P2});
    },
    // 22 Johnson SB
    Unsupported,
    // 23 Johnson SU
    Unsupported,
    // 24 Laplace
    Unsupported,
    // 25 Rayleigh, written as a Weibull: minimum, sqrt(2) sigma, shape 2
    [](Writer& w) {
      Line(w, kWeibull, {w.P1, mx::sqrt(2.0) * w.P2, 2});
    },
    // 26 Inverse Weibull
    Unsupported,
    // 27 Logarithmic
    Unsupported,
    // 28 Hypergeometric: the success fraction m / N, the sample, N
    [](Writer& w) {
      Line(w, kHypergeometric, {w.P2 / w.P3, w.P1, w.P3});
    },
    // 29 Chi Squared, written as a Gamma: minimum, scale 2, shape nu / 2
    [](Writer& w) {
      Line(w, kGamma, {w.P1, 2, w.P2 / 2});
    },
    // 30 Power Function, written as a Beta: minimum, maximum, alpha, 1
    [](Writer& w) {
      Line(w, kBeta, {w.P1, w.P2, w.P3, 1});
    },
    // 31 Cauchy
    Unsupported,
};

}  // namespace brcapp
