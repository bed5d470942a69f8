// Simio: expressions of the package's random functions ("Random.Normal("
// mean ", " sigma ")" and the like), with the minimum added in front;
// families without a function are inverse-transform expressions over
// Random.Uniform(0,1).
#include "shared/checkedmath.h"
#include "translators/engine.h"

namespace brcapp {

namespace {

BRCAPP_TEXT_IDS(BRCAPP_SIMIO_TEXTS)

void Unsupported(Writer& w) { w << kUnsupported; }

}  // namespace

const Row kSimioRows[32] = {
    // 0 Beta: p, q on the range
    [](Writer& w) { w << Shift << RangeFactor << kBeta << E(w.P3) << ", " << E(w.P4) << ")"; },
    // 1 Binomial: p, then n
    [](Writer& w) { w << kBinomial << E(w.P2) << ", " << E(w.P1) << ")"; },
    // 2 Discrete Uniform: the probability of one value and the first value,
    // a gap, then the cumulative probability 1 and the last value
    [](Writer& w) {
      w << kDiscrete << E(DiscreteProbability(w)) << ", " << E(w.P1) << ", ..., " << E(1) << ","
        << E(w.P2) << ")";
    },
    // 3 Erlang: the mean m beta, then m
    [](Writer& w) { w << Shift << kErlang << E(w.P2 * w.P3) << ", " << E(w.P2) << ")"; },
    // 4 Exponential: beta
    [](Writer& w) { w << Shift << kExponential << E(w.P2) << ")"; },
    // 5 Extreme Value IA: tau minus beta times the double logarithm
    [](Writer& w) {
      if (w.P1 != 0) w << E(w.P1);
      w << "-" << E(w.P2) << kLogLogU;
    },
    // 6 Gamma: alpha, beta
    [](Writer& w) { w << Shift << kGamma << E(w.P2) << ", " << E(w.P3) << ")"; },
    // 7 Geometric: p
    [](Writer& w) { w << kGeometric << E(w.P1) << ")"; },
    // 8 Inverse Gaussian
    Unsupported,
    // 9 Logistic: alpha, written also when it is 0
    [](Writer& w) { w << E(w.P1) << "-" << E(w.P2) << kLogisticTail; },
    // 10 LogLogistic: p, beta
    [](Writer& w) { w << Shift << kLogLogistic << E(w.P2) << ", " << E(w.P3) << ")"; },
    // 11 Lognormal: mu, sigma
    [](Writer& w) { w << Shift << kLognormal << E(w.P2) << ", " << E(w.P3) << ")"; },
    // 12 Negative Binomial: p, then k
    [](Writer& w) { w << kNegativeBinomial << E(w.P2) << ", " << E(w.P1) << ")"; },
    // 13 Normal: mean, sigma
    [](Writer& w) { w << kNormal << E(w.P1) << ", " << E(w.P2) << ")"; },
    // 14 Pareto: minimum, alpha
    [](Writer& w) { w << E(w.P1) << kParetoTail << E(w.P2) << ")"; },
    // 15 Pearson 5: 1 / (X - minimum) is a gamma of shape alpha and scale
    // 1 / beta
    [](Writer& w) { w << Shift << kRecipGamma << E(w.P2) << ", " << E(1 / w.P3) << ")"; },
    // 16 Pearson 6: p, q, beta
    [](Writer& w) {
      w << Shift << kPearsonVI << E(w.P3) << ", " << E(w.P4) << ", " << E(w.P2) << ")";
    },
    // 17 Poisson: lamda
    [](Writer& w) { w << kPoisson << E(w.P1) << ")"; },
    // 18 Triangular: minimum, mode, maximum
    [](Writer& w) { w << kTriangular << E(w.P1) << ", " << E(w.P3) << ", " << E(w.P2) << ")"; },
    // 19 Uniform: minimum, maximum
    [](Writer& w) { w << kUniform << E(w.P1) << ", " << E(w.P2) << ")"; },
    // 20 Weibull: alpha, beta
    [](Writer& w) { w << Shift << kWeibull << E(w.P2) << ", " << E(w.P3) << ")"; },
    // 21 Extreme Value IB: tau plus beta times the double logarithm
    [](Writer& w) { w << Shift << E(w.P2) << kLogLogOneMinusU; },
    // 22 Johnson SB: gamma, delta, minimum and the width lamda of the range,
    // the same scale argument as the Johnson SU's
    [](Writer& w) {
      w << kJohnsonSB << E(w.P3) << ", " << E(w.P4) << ", " << E(w.P1) << ", " << E(w.P2) << ")";
    },
    // 23 Johnson SU: gamma, delta, xi, lamda
    [](Writer& w) {
      w << kJohnsonSU << E(w.P3) << ", " << E(w.P4) << ", " << E(w.P1) << ", " << E(w.P2) << ")";
    },
    // 24 Laplace
    Unsupported,
    // 25 Rayleigh: a Weibull of shape 2 and scale sqrt(2) sigma
    [](Writer& w) { w << Shift << kWeibull << E(2) << ", " << E(mx::sqrt(2.0) * w.P2) << ")"; },
    // 26 Inverse Weibull: (1 / beta) (-ln U)^(-1 / alpha)
    [](Writer& w) { w << Shift << kOpenRecip << E(w.P3) << kInvWeibullTail << E(w.P2) << ")"; },
    // 27 Logarithmic
    Unsupported,
    // 28 Hypergeometric
    Unsupported,
    // 29 Chi Squared: a gamma of shape nu / 2 and scale 2
    [](Writer& w) { w << Shift << kGamma << E(w.P2 / 2) << ", " << E(2) << ")"; },
    // 30 Power Function: a beta of shapes alpha and 1 on the range
    [](Writer& w) { w << Shift << RangeFactor << kBeta << E(w.P3) << ", " << E(1) << ")"; },
    // 31 Cauchy
    Unsupported,
};

}  // namespace brcapp
