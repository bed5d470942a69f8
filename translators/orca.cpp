// Orca/VSE: one object message that creates a random-variate stream of the
// package's class for the family, seeds it from the replication number and
// initialises it with keyword arguments. With long values the four-value
// statements can pass 188 characters; they are built whole.
#include <initializer_list>

#include "shared/checkedmath.h"
#include "translators/engine.h"

namespace brcapp {

namespace {

BRCAPP_TEXT_IDS(BRCAPP_ORCA_TEXTS)

void Unsupported(Writer& w) { w << kUnsupported; }

struct Keyword {
  TextId name;  // ends with a colon
  double value;
};

// "[[VS" class "RVStream new] " "initializeWithSeed:1234567*[replicationNumber]",
// the keywords with their values separated by one blank, and " ];".
void Statement(Writer& w, TextId classWord, std::initializer_list<Keyword> keywords) {
  w << kOpen << classWord << kStreamNew << kSeed;
  const char* separator = "";
  for (const Keyword& k : keywords) {
    w << separator << k.name << E(k.value);
    separator = " ";
  }
  w << " ];";
}

}  // namespace

const Row kOrcaRows[32] = {
    // 0 Beta
    [](Writer& w) {
      Statement(w, kBeta, {{kMinimum, w.P1}, {kMaximum, w.P2}, {kShape1, w.P3}, {kShape2, w.P4}});
    },
    // 1 Binomial
    [](Writer& w) {
      Statement(w, kBinomial, {{kNumTrials, w.P1}, {kSuccessProb, w.P2}});
    },
    // 2 Discrete Uniform
    [](Writer& w) {
      Statement(w, kDiscreteUniform, {{kMinimum, w.P1}, {kMaximum, w.P2}});
    },
    // 3 Erlang, as a gamma
    [](Writer& w) {
      Statement(w, kGamma, {{kLocation, w.P1}, {kScale, w.P3}, {kShape, w.P2}});
    },
    // 4 Exponential
    [](Writer& w) {
      Statement(w, kExponential, {{kLocation, w.P1}, {kScale, w.P2}});
    },
    // 5 Extreme Value IA: the package's type B
    [](Writer& w) {
      Statement(w, kExtremeValueB, {{kLocation, w.P1}, {kScale, w.P2}});
    },
    // 6 Gamma
    [](Writer& w) {
      Statement(w, kGamma, {{kLocation, w.P1}, {kScale, w.P3}, {kShape, w.P2}});
    },
    // 7 Geometric
    [](Writer& w) {
      Statement(w, kGeometric, {{kSuccessProb, w.P1}});
    },
    // 8 Inverse Gaussian
    [](Writer& w) {
      Statement(w, kInverseGaussian, {{kLocation, w.P1}, {kScale, w.P3}, {kShape, w.P2}});
    },
    // 9 Logistic
    [](Writer& w) {
      Statement(w, kLogistic, {{kLocation, w.P1}, {kScale, w.P2}});
    },
    // 10 LogLogistic
    [](Writer& w) {
      Statement(w, kLogLogistic, {{kLocation, w.P1}, {kScale, w.P3}, {kShape, w.P2}});
    },
    // 11 Lognormal: mu as the scale, sigma as the shape
    [](Writer& w) {
      Statement(w, kLognormal, {{kLocation, w.P1}, {kScale, w.P2}, {kShape, w.P3}});
    },
    // 12 Negative Binomial
    [](Writer& w) {
      Statement(w, kNegBinomial, {{kSuccessTrialNum, w.P1}, {kSuccessProb, w.P2}});
    },
    // 13 Normal
    [](Writer& w) {
      Statement(w, kNormal, {{kMean, w.P1}, {kStandardDeviation, w.P2}});
    },
    // 14 Pareto
    [](Writer& w) {
      Statement(w, kPareto, {{kLocation, w.P1}, {kScale, w.P2}});
    },
    // 15 Pearson 5
    [](Writer& w) {
      Statement(w, kPearson5, {{kLocation, w.P1}, {kScale, w.P3}, {kShape, w.P2}});
    },
    // 16 Pearson 6
    [](Writer& w) {
      Statement(w, kPearson6,
                {{kLocation, w.P1}, {kScale, w.P2}, {kShape1, w.P3}, {kShape2, w.P4}});
    },
    // 17 Poisson
    [](Writer& w) {
      Statement(w, kPoisson, {{kMean, w.P1}});
    },
    // 18 Triangular
    [](Writer& w) {
      Statement(w, kTriangular, {{kMinimum, w.P1}, {kMaximum, w.P2}, {kMode, w.P3}});
    },
    // 19 Uniform
    [](Writer& w) {
      Statement(w, kUniform, {{kMinimum, w.P1}, {kMaximum, w.P2}});
    },
    // 20 Weibull
    [](Writer& w) {
      Statement(w, kWeibull, {{kLocation, w.P1}, {kScale, w.P3}, {kShape, w.P2}});
    },
    // 21 Extreme Value IB: the package's type A
    [](Writer& w) {
      Statement(w, kExtremeValueA, {{kLocation, w.P1}, {kScale, w.P2}});
    },
    // 22 Johnson SB: the range from the minimum to the minimum plus lamda
    [](Writer& w) {
      Statement(w, kJohnsonSB,
                {{kMinimum, w.P1}, {kMaximum, w.P1 + w.P2}, {kShape1, w.P3}, {kShape2, w.P4}});
    },
    // 23 Johnson SU
    [](Writer& w) {
      Statement(w, kJohnsonSU,
                {{kLocation, w.P1}, {kScale, w.P2}, {kShape1, w.P3}, {kShape2, w.P4}});
    },
    // 24 Laplace
    [](Writer& w) {
      Statement(w, kLaplace, {{kLocation, w.P1}, {kScale, w.P2}});
    },
    // 25 Rayleigh, as a Weibull of scale sqrt(2) sigma and shape 2
    [](Writer& w) {
      Statement(w, kWeibull, {{kLocation, w.P1}, {kScale, mx::sqrt(2.0) * w.P2}, {kShape, 2}});
    },
    // 26 Inverse Weibull
    Unsupported,
    // 27 Logarithmic
    Unsupported,
    // 28 Hypergeometric
    Unsupported,
    // 29 Chi Squared, as a gamma of scale 2 and shape nu / 2
    [](Writer& w) {
      Statement(w, kGamma, {{kLocation, w.P1}, {kScale, 2}, {kShape, w.P2 / 2}});
    },
    // 30 Power Function, as a beta of shapes alpha and 1
    [](Writer& w) {
      Statement(w, kBeta, {{kMinimum, w.P1}, {kMaximum, w.P2}, {kShape1, w.P3}, {kShape2, 1}});
    },
    // 31 Cauchy
    Unsupported,
};

}  // namespace brcapp
