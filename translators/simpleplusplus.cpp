// Simple++: calls of the package's sampling functions with the stream 1 as
// their first argument ("z_gamma(1," ...), the minimum added in front. The
// beta is built from two gamma variates, the Pearson families from gamma
// variates, and the extreme value, logistic, log-logistic, Pareto, Johnson SB
// and Inverse Weibull rows are inverse-transform expressions.
#include "shared/checkedmath.h"
#include "translators/engine.h"

namespace brcapp {

namespace {

BRCAPP_TEXT_IDS(BRCAPP_SIMPLEPP_TEXTS)

void Unsupported(Writer& w) { w << kUnsupported; }

// The range times a beta variate of shapes a and b, 1 / (1 + G(b) / G(a))
// with G(s) a gamma variate of shape s and scale 1.
void BetaOfGammas(Writer& w, double a, double b) {
  w << Shift << E(w.P2 - w.P1) << kBetaHead << E(b) << ", 1." << kBetaMiddle << E(a) << ", 1."
    << "))";
}

}  // namespace

const Row kSimplePlusPlusRows[32] = {
    // 0 Beta: shapes p and q
    [](Writer& w) { BetaOfGammas(w, w.P3, w.P4); },
    // 1 Binomial
    Unsupported,
    // 2 Discrete Uniform: the minimum plus the floor of a multiple of the
    // count of values
    [](Writer& w) { w << Shift << kFloorU << WidthTerms << kPlusOneClose; },
    // 3 Erlang: mean m beta, standard deviation sqrt(m) beta
    [](Writer& w) {
      w << Shift << kErlang << E(w.P3 * w.P2) << ", " << E(mx::sqrt(w.P2) * w.P3) << ")";
    },
    // 4 Exponential: beta
    [](Writer& w) { w << Shift << kNegexp << E(w.P2) << ")"; },
    // 5 Extreme Value IA: tau minus beta times the double logarithm
    [](Writer& w) {
      if (w.P1 != 0) w << E(w.P1);
      w << "-" << E(w.P2) << kLogLogU;
    },
    // 6 Gamma: alpha, beta
    [](Writer& w) { w << Shift << kGamma << E(w.P2) << ", " << E(w.P3) << ")"; },
    // 7 Geometric: p; a p of 0 gives "0"
    [](Writer& w) {
      if (w.P1 != 0) {
        w << kGeom << E(w.P1) << ")";
      } else {
        w << "0";
      }
    },
    // 8 Inverse Gaussian
    Unsupported,
    // 9 Logistic: alpha, written also when it is 0, then beta
    [](Writer& w) { w << E(w.P1) << "-" << E(w.P2) << kLogisticTail; },
    // 10 LogLogistic: beta (1 / U - 1)^(-1 / p)
    [](Writer& w) { w << Shift << E(w.P3) << kLogLogisticTail << E(w.P2) << ")"; },
    // 11 Lognormal: mean and standard deviation
    [](Writer& w) {
      const double mean = LognormalMean(w.P2, w.P3);
      w << Shift << kLognorm << E(mean) << ", " << E(LognormalSd(mean, w.P3)) << ")";
    },
    // 12 Negative Binomial
    Unsupported,
    // 13 Normal: mean, sigma
    [](Writer& w) { w << kNormal << E(w.P1) << ", " << E(w.P2) << ")"; },
    // 14 Pareto: minimum (1 / (1 - U))^(1 / alpha)
    [](Writer& w) { w << E(w.P1) << kParetoTail << E(w.P2) << ")"; },
    // 15 Pearson 5: the reciprocal of a gamma of shape alpha and scale 1 / beta
    [](Writer& w) { w << Shift << kRecipGamma << E(w.P2) << ", " << E(1 / w.P3) << ")"; },
    // 16 Pearson 6: beta times the ratio of two gamma variates of scale beta
    [](Writer& w) {
      w << Shift << E(w.P2) << "*" << kGamma << E(w.P3) << ", " << E(w.P2) << ")/" << kGamma
        << E(w.P4) << ", " << E(w.P2) << ")";
    },
    // 17 Poisson
    Unsupported,
    // 18 Triangular: the mean, minimum, maximum
    [](Writer& w) {
      w << kTriangle << E((w.P1 + w.P2 + w.P3) / 3) << ", " << E(w.P1) << ", " << E(w.P2) << ")";
    },
    // 19 Uniform: minimum, maximum
    [](Writer& w) { w << kUniform << E(w.P1) << ", " << E(w.P2) << ")"; },
    // 20 Weibull: alpha, beta
    [](Writer& w) { w << Shift << kWeibull << E(w.P2) << ", " << E(w.P3) << ")"; },
    // 21 Extreme Value IB: tau plus beta times the double logarithm
    [](Writer& w) { w << Shift << E(w.P2) << kLogLogOneMinusU; },
    // 22 Johnson SB: lamda over one plus exp(-(Z - gamma) / delta)
    [](Writer& w) {
      w << Shift << E(w.P2) << kJohnsonSBHead << E(w.P3) << ")/" << E(w.P4) << kClose3;
    },
    // 23 Johnson SU
    Unsupported,
    // 24 Laplace
    Unsupported,
    // 25 Rayleigh: a Weibull of shape 2 and scale sqrt(2) sigma
    [](Writer& w) { w << Shift << kWeibull << E(2) << ", " << E(mx::sqrt(2.0) * w.P2) << ")"; },
    // 26 Inverse Weibull: (1 / beta) (-ln U)^(-1 / alpha)
    [](Writer& w) { w << Shift << kOpenRecip << E(w.P3) << kInvWeibullTail << E(w.P2) << "))"; },
    // 27 Logarithmic
    Unsupported,
    // 28 Hypergeometric
    Unsupported,
    // 29 Chi Squared: a gamma of shape nu / 2 and the scale 2 as fixed text
    [](Writer& w) { w << Shift << kGamma << E(w.P2 / 2) << ", 2.)"; },
    // 30 Power Function: shapes alpha and 1
    [](Writer& w) { BetaOfGammas(w, w.P3, 1); },
    // 31 Cauchy
    Unsupported,
};

}  // namespace brcapp
