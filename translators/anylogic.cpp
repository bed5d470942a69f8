// AnyLogic: calls of the package's random functions in lower case with
// blanks inside the parentheses ("normal( " sigma ", " mean " )"), most of
// them taking the minimum as their last argument. Whole-number parameters
// are written truncated, without a decimal point; families without a
// function are expressions over uniform_pos() or normal().
#include "shared/checkedmath.h"
#include "translators/engine.h"

namespace brcapp {

namespace {

BRCAPP_TEXT_IDS(BRCAPP_ANYLOGIC_TEXTS)

void Unsupported(Writer& w) { w << kUnsupported; }

// [if P1 != 0: {P1} " + "]
void AddedMinimum(Writer& w) {
  if (w.P1 != 0) w << E(w.P1) << " + ";
}

// [if P2 - P1 != 1: {P2 - P1} " * "]
void RangeTimes(Writer& w) {
  const double range = w.P2 - w.P1;
  if (range != 1) w << E(range) << " * ";
}

}  // namespace

const Row kAnyLogicRows[32] = {
    // 0 Beta: p, q, minimum, maximum
    [](Writer& w) {
      w << kBeta << E(w.P3) << ", " << E(w.P4) << ", " << E(w.P1) << ", " << E(w.P2) << " )";
    },
    // 1 Binomial: p, then the whole n
    [](Writer& w) { w << kBinomial << E(w.P2) << ", " << I(w.P1) << " )"; },
    // 2 Discrete Uniform: the whole minimum and maximum
    [](Writer& w) { w << kUniformDiscr << I(w.P1) << ", " << I(w.P2) << " )"; },
    // 3 Erlang: beta, the whole m, minimum
    [](Writer& w) { w << kErlang << E(w.P3) << ", " << I(w.P2) << ", " << E(w.P1) << " )"; },
    // 4 Exponential: the rate 1 / beta, minimum
    [](Writer& w) { w << kExponential << E(1 / w.P2) << ", " << E(w.P1) << " )"; },
    // 5 Extreme Value IA: 1 / beta and exp(tau / beta)
    [](Writer& w) { w << kGumbel1 << E(1 / w.P2) << ", " << E(mx::exp(w.P1 / w.P2)) << " )"; },
    // 6 Gamma: alpha, beta, minimum
    [](Writer& w) { w << kGamma << E(w.P2) << ", " << E(w.P3) << ", " << E(w.P1) << " )"; },
    // 7 Geometric: p; the package counts the trials, so one is subtracted
    [](Writer& w) { w << kGeometric << E(w.P1) << " ) - 1"; },
    // 8 Inverse Gaussian
    Unsupported,
    // 9 Logistic: beta, alpha
    [](Writer& w) { w << kLogistic << E(w.P2) << ", " << E(w.P1) << " )"; },
    // 10 LogLogistic: beta (1 / U - 1)^(-1 / p)
    [](Writer& w) { w << AddedMinimum << E(w.P3) << kLogLogisticTail << E(-1 / w.P2) << " )"; },
    // 11 Lognormal: mu, sigma, minimum
    [](Writer& w) { w << kLognormal << E(w.P2) << ", " << E(w.P3) << ", " << E(w.P1) << " )"; },
    // 12 Negative Binomial: p, then the whole k
    [](Writer& w) { w << kNegativeBinomial << E(w.P2) << ", " << I(w.P1) << " )"; },
    // 13 Normal: sigma, then the mean
    [](Writer& w) { w << kNormal << E(w.P2) << ", " << E(w.P1) << " )"; },
    // 14 Pareto: alpha, minimum
    [](Writer& w) { w << kPareto << E(w.P2) << ", " << E(w.P1) << " )"; },
    // 15 Pearson 5: the reciprocal of a gamma of shape alpha and scale 1 / beta
    [](Writer& w) { w << AddedMinimum << kRecipGamma << E(w.P2) << ", " << E(1 / w.P3) << " )"; },
    // 16 Pearson 6: a gamma of shape p and scale beta over a gamma of shape q
    // and scale 1
    [](Writer& w) {
      w << AddedMinimum << kGamma << E(w.P3) << ", " << E(w.P2) << ", 0. ) / " << kGamma << E(w.P4)
        << ", 1., 0. )";
    },
    // 17 Poisson: lamda
    [](Writer& w) { w << kPoisson << E(w.P1) << " )"; },
    // 18 Triangular: minimum, maximum, mode
    [](Writer& w) { w << kTriangular << E(w.P1) << ", " << E(w.P2) << ", " << E(w.P3) << " )"; },
    // 19 Uniform: minimum, maximum
    [](Writer& w) { w << kUniform << E(w.P1) << ", " << E(w.P2) << " )"; },
    // 20 Weibull: alpha, beta, minimum
    [](Writer& w) { w << kWeibull << E(w.P2) << ", " << E(w.P3) << ", " << E(w.P1) << " )"; },
    // 21 Extreme Value IB: the negated Gumbel of 1 / beta and exp(-tau / beta)
    [](Writer& w) { w << kNegGumbel1 << E(1 / w.P2) << ", " << E(mx::exp(-w.P1 / w.P2)) << " )"; },
    // 22 Johnson SB: lamda, gamma, delta over the standard normal
    [](Writer& w) {
      w << AddedMinimum << E(w.P2) << kJohnsonSBHead << E(w.P3) << ") / " << E(w.P4)
        << kJohnsonSBTail;
    },
    // 23 Johnson SU
    Unsupported,
    // 24 Laplace: phi, then theta
    [](Writer& w) { w << kLaplace << E(w.P2) << ", " << E(w.P1) << " )"; },
    // 25 Rayleigh: sigma, minimum
    [](Writer& w) { w << kRayleigh << E(w.P2) << ", " << E(w.P1) << " )"; },
    // 26 Inverse Weibull: (1 / beta) (-ln U)^(-1 / alpha)
    [](Writer& w) { w << AddedMinimum << E(1 / w.P3) << kInvWeibullTail << E(-1 / w.P2) << " )"; },
    // 27 Logarithmic: theta
    [](Writer& w) { w << kLogarithmic << E(w.P1) << " )"; },
    // 28 Hypergeometric: the whole sample, m and N
    [](Writer& w) {
      w << kHypergeometric << I(w.P1) << ", " << I(w.P2) << ", " << I(w.P3) << " )";
    },
    // 29 Chi Squared: nu, minimum
    [](Writer& w) { w << kChi2 << E(w.P2) << ", " << E(w.P1) << " )"; },
    // 30 Power Function: a beta of shapes alpha and 1 (fixed text) on the
    // range
    [](Writer& w) {
      w << AddedMinimum << RangeTimes << kBeta << E(w.P3) << ", "
        << "1. )";
    },
    // 31 Cauchy: lamda, then theta
    [](Writer& w) { w << kCauchy << E(w.P2) << ", " << E(w.P1) << " )"; },
};

}  // namespace brcapp
