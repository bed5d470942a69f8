// AutoMod: a lower-case keyword, a blank and the comma-separated parameters
// without parentheses ("gamma 2., 3."); the uniform sample of the
// inverse-transform rows is "(uniform 0.5, 0.5)".
#include "shared/checkedmath.h"
#include "translators/engine.h"

namespace brcapp {

namespace {

BRCAPP_TEXT_IDS(BRCAPP_AUTOMOD_TEXTS)

void Unsupported(Writer& w) { w << kUnsupported; }

}  // namespace

const Row kAutoModRows[32] = {
    // 0 Beta: range / (1 + G(q) / G(p)) from two gamma samples of scale 1
    [](Writer& w) {
      w << Shift << E(w.P2 - w.P1) << kBetaHead << " " << E(w.P4) << ", 1." << kBetaMiddle << " "
        << E(w.P3) << ", 1."
        << "))";
    },
    // 1 Binomial
    Unsupported,
    // 2 Discrete Uniform: P1 + floor(U * (P2 - P1 + 1))
    [](Writer& w) { w << Shift << kFloorU << WidthTerms << kPlusOneClose; },
    // 3 Erlang: shape m, scale beta
    [](Writer& w) { w << Shift << kGamma << " " << E(w.P2) << ", " << E(w.P3); },
    // 4 Exponential
    [](Writer& w) { w << Shift << kExponential << " " << E(w.P2); },
    // 5 Extreme Value IA
    [](Writer& w) {
      if (w.P1 != 0) w << E(w.P1);
      w << "-" << E(w.P2) << kLogLogU;
    },
    // 6 Gamma: shape alpha, scale beta
    [](Writer& w) { w << Shift << kGamma << " " << E(w.P2) << ", " << E(w.P3); },
    // 7 Geometric: failures before the first success
    [](Writer& w) {
      if (w.P1 == 0) w << "0";
      if (w.P1 != 0) w << kGeometricHead << E(w.P1) << "))";
    },
    // 8 Inverse Gaussian
    Unsupported,
    // 9 Logistic
    [](Writer& w) { w << E(w.P1) << "-" << E(w.P2) << kLogisticTail; },
    // 10 LogLogistic
    [](Writer& w) { w << Shift << E(w.P3) << kLogLogisticTail << E(w.P2) << ")"; },
    // 11 Lognormal: mu and sigma of the logarithm
    [](Writer& w) { w << Shift << kLognormal << " " << E(w.P2) << ", " << E(w.P3); },
    // 12 Negative Binomial
    Unsupported,
    // 13 Normal
    [](Writer& w) { w << kNormal << " " << E(w.P1) << ", " << E(w.P2); },
    // 14 Pareto
    [](Writer& w) { w << E(w.P1) << kParetoTail << E(w.P2) << ")"; },
    // 15 Pearson 5: the reciprocal of a gamma sample of shape alpha and
    // scale 1 / beta
    [](Writer& w) { w << Shift << kRecipGamma << " " << E(w.P2) << ", " << E(1 / w.P3) << ")"; },
    // 16 Pearson 6: beta times the ratio of two gamma samples of scale beta
    [](Writer& w) {
      w << Shift << E(w.P2) << "*"
        << "(" << kGamma << " " << E(w.P3) << ", " << E(w.P2) << ")/(" << kGamma << " " << E(w.P4)
        << ", " << E(w.P2) << ")";
    },
    // 17 Poisson
    Unsupported,
    // 18 Triangular: minimum, mode, maximum
    [](Writer& w) { w << kTriangular << " " << E(w.P1) << ", " << E(w.P3) << ", " << E(w.P2); },
    // 19 Uniform: midpoint and half-width
    [](Writer& w) { w << kUniform << " " << E((w.P2 + w.P1) / 2) << ", " << E((w.P2 - w.P1) / 2); },
    // 20 Weibull: shape alpha, scale beta
    [](Writer& w) { w << Shift << kWeibull << " " << E(w.P2) << ", " << E(w.P3); },
    // 21 Extreme Value IB
    [](Writer& w) { w << Shift << E(w.P2) << kLogLogOneMinusU; },
    // 22 Johnson SB
    [](Writer& w) {
      w << Shift << E(w.P2) << kJohnsonSBHead << E(w.P3) << ")/" << E(w.P4) << kClose3;
    },
    // 23 Johnson SU
    Unsupported,
    // 24 Laplace
    Unsupported,
    // 25 Rayleigh: a Weibull with shape 2 and scale sqrt(2) sigma
    [](Writer& w) { w << Shift << kWeibull << " 2.," << E(mx::sqrt(2.0) * w.P2); },
    // 26 Inverse Weibull
    [](Writer& w) { w << Shift << kOpenRecip << E(w.P3) << kInvWeibullTail << E(w.P2) << "))"; },
    // 27 Logarithmic
    Unsupported,
    // 28 Hypergeometric
    Unsupported,
    // 29 Chi Squared: a gamma with shape nu / 2 and scale 2
    [](Writer& w) { w << Shift << kGamma << " " << E(w.P2 / 2) << ", 2."; },
    // 30 Power Function: a Beta with shapes alpha and 1, as in row 0
    [](Writer& w) {
      w << Shift << E(w.P2 - w.P1) << kBetaHead << " " << E(1) << ", 1." << kBetaMiddle << " "
        << E(w.P3) << ", 1."
        << "))";
    },
    // 31 Cauchy
    Unsupported,
};

}  // namespace brcapp
