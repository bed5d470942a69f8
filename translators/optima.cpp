// Optima! and iGrafx: one function syntax with capitalised names
// ("NormDist(", "GammaDist(", "Between(" ...) over the uniform draw
// "Between(0.,1.)", with inverse-transform expressions built with "Ln(",
// "Exp(", "Power(" and "Trunc(" for the families without a function.
#include "shared/checkedmath.h"
#include "translators/engine.h"

namespace brcapp {

namespace {

BRCAPP_TEXT_IDS(BRCAPP_OPTIMA_TEXTS)

void Unsupported(Writer& w) { w << kUnsupported; }

}  // namespace

const Row kOptimaRows[32] = {
    // 0 Beta: p, q, minimum, maximum
    [](Writer& w) {
      w << kBetaDist << E(w.P3) << ", " << E(w.P4) << ", " << E(w.P1) << ", " << E(w.P2) << ")";
    },
    // 1 Binomial: n, p
    [](Writer& w) { w << kBinomDist << E(w.P1) << ", " << E(w.P2) << ")"; },
    // 2 Discrete Uniform: the minimum plus a truncated multiple of the count
    // of values
    [](Writer& w) { w << Shift << kTruncBetween << WidthTerms << "+1.))"; },
    // 3 Erlang: m, beta
    [](Writer& w) { w << Shift << kErlangDist << E(w.P2) << ", " << E(w.P3) << ")"; },
    // 4 Exponential: beta
    [](Writer& w) { w << Shift << kExponDist << E(w.P2) << ")"; },
    // 5 Extreme Value IA: tau minus beta times the double logarithm
    [](Writer& w) {
      if (w.P1 != 0) w << E(w.P1);
      w << "-" << E(w.P2) << kLnLnU;
    },
    // 6 Gamma: alpha, beta
    [](Writer& w) { w << Shift << kGammaDist << E(w.P2) << ", " << E(w.P3) << ")"; },
    // 7 Geometric: the failures before the first success, by inversion
    [](Writer& w) { w << kGeometricHead << E(w.P1) << "),0)"; },
    // 8 Inverse Gaussian
    Unsupported,
    // 9 Logistic: alpha, written also when it is 0, then beta
    [](Writer& w) { w << E(w.P1) << "-" << E(w.P2) << kLogisticTail; },
    // 10 LogLogistic: beta (1 / U - 1)^(-1 / p)
    [](Writer& w) { w << Shift << E(w.P3) << kLogLogisticTail << E(w.P2) << ")"; },
    // 11 Lognormal: mean and standard deviation
    [](Writer& w) {
      const double mean = LognormalMean(w.P2, w.P3);
      w << Shift << kLogNormDist << E(mean) << ", " << E(LognormalSd(mean, w.P3)) << ")";
    },
    // 12 Negative Binomial
    Unsupported,
    // 13 Normal: mean, sigma
    [](Writer& w) { w << kNormDist << E(w.P1) << ", " << E(w.P2) << ")"; },
    // 14 Pareto: minimum (1 / (1 - U))^(1 / alpha)
    [](Writer& w) { w << E(w.P1) << kParetoTail << E(w.P2) << ")"; },
    // 15 Pearson 5: the reciprocal of a gamma of shape alpha and scale 1 / beta
    [](Writer& w) { w << Shift << kRecipGammaDist << E(w.P2) << ", " << E(1 / w.P3) << ")"; },
    // 16 Pearson 6: beta times the ratio of two gamma draws of shapes p and q
    [](Writer& w) {
      w << Shift << E(w.P2) << "*" << kGammaDist << E(w.P3) << ", " << E(w.P2) << ")/" << kGammaDist
        << E(w.P4) << ", " << E(w.P2) << ")";
    },
    // 17 Poisson: lamda
    [](Writer& w) { w << kPoissonDist << E(w.P1) << ")"; },
    // 18 Triangular: minimum, maximum, then the mean
    [](Writer& w) {
      w << kTriangleDistribution << E(w.P1) << ", " << E(w.P2) << ", "
        << E((w.P3 + (w.P2 + w.P1)) / 3) << ")";
    },
    // 19 Uniform: minimum, maximum
    [](Writer& w) { w << kBetween << E(w.P1) << ", " << E(w.P2) << ")"; },
    // 20 Weibull: (1 / beta)^alpha, then alpha
    [](Writer& w) {
      w << Shift << kWeibullDist << E(mx::pow(1 / w.P3, w.P2)) << ", " << E(w.P2) << ")";
    },
    // 21 Extreme Value IB: tau plus beta times the double logarithm
    [](Writer& w) { w << Shift << E(w.P2) << kLnLnOneMinusU; },
    // 22 Johnson SB: lamda over one plus Exp(-(Z - gamma) / delta)
    [](Writer& w) {
      w << Shift << E(w.P2) << kJohnsonSBHead << E(w.P3) << ")/" << E(w.P4) << kClose3;
    },
    // 23 Johnson SU
    Unsupported,
    // 24 Laplace
    Unsupported,
    // 25 Rayleigh: the shape 2 first, then the scale sqrt(2) sigma
    [](Writer& w) { w << Shift << kWeibullDist << E(2) << ", " << E(mx::sqrt(2.0) * w.P2) << ")"; },
    // 26 Inverse Weibull: (1 / beta) (-Ln U)^(-1 / alpha)
    [](Writer& w) { w << Shift << kOpenRecip << E(w.P3) << kInvWeibullTail << E(w.P2) << "))"; },
    // 27 Logarithmic
    Unsupported,
    // 28 Hypergeometric
    Unsupported,
    // 29 Chi Squared: a gamma of shape nu / 2 and the scale 2 as fixed text
    [](Writer& w) { w << Shift << kGammaDist << E(w.P2 / 2) << ", 2.)"; },
    // 30 Power Function: a beta of shapes alpha and 1 on the range
    [](Writer& w) {
      w << kBetaDist << E(w.P3) << ", " << E(1) << ", " << E(w.P1) << ", " << E(w.P2) << ")";
    },
    // 31 Cauchy
    Unsupported,
};

}  // namespace brcapp
