// SIMAN: sampling functions whose gamma and Weibull members take the scale
// first, and inverse-transform rows over UNIFORM(0.,1.).
#include "shared/checkedmath.h"
#include "translators/engine.h"

namespace brcapp {

namespace {

BRCAPP_TEXT_IDS(BRCAPP_SIMAN_TEXTS)

void Unsupported(Writer& w) { w << kUnsupported; }

}  // namespace

const Row kSimanRows[32] = {
    // 0 Beta
    [](Writer& w) { w << Shift << RangeFactor << kBETA << E(w.P3) << ", " << E(w.P4) << ")"; },
    // 1 Binomial
    Unsupported,
    // 2 Discrete Uniform: probability 1 / n at each value from P1 to P2
    [](Writer& w) {
      const double p = DiscreteProbability(w);
      w << kDISCRETE << E(p) << ", " << E(w.P1) << ", ..., " << E(p) << "," << E(w.P2) << ")";
    },
    // 3 Erlang: scale beta, shape m
    [](Writer& w) { w << Shift << kERLANG << E(w.P3) << ", " << E(w.P2) << ")"; },
    // 4 Exponential
    [](Writer& w) { w << Shift << kEXPONENTIAL << E(w.P2) << ")"; },
    // 5 Extreme Value IA
    [](Writer& w) {
      if (w.P1 != 0) w << E(w.P1);
      w << "-" << E(w.P2) << kLnLnU;
    },
    // 6 Gamma: scale beta, shape alpha
    [](Writer& w) { w << Shift << kGAMMA << E(w.P3) << ", " << E(w.P2) << ")"; },
    // 7 Geometric
    Unsupported,
    // 8 Inverse Gaussian
    Unsupported,
    // 9 Logistic
    [](Writer& w) { w << E(w.P1) << "-" << E(w.P2) << kLogisticTail; },
    // 10 LogLogistic
    [](Writer& w) { w << Shift << E(w.P3) << kLogLogisticTail << E(w.P2) << ")"; },
    // 11 Lognormal: mu and sigma of the logarithm
    [](Writer& w) { w << Shift << kLOGNORMAL << E(w.P2) << ", " << E(w.P3) << ")"; },
    // 12 Negative Binomial
    Unsupported,
    // 13 Normal
    [](Writer& w) { w << kNORMAL << E(w.P1) << ", " << E(w.P2) << ")"; },
    // 14 Pareto
    [](Writer& w) { w << E(w.P1) << kParetoTail << E(w.P2) << ")"; },
    // 15 Pearson 5: 1 / (X - minimum) is a gamma sample of scale 1 / beta
    // and shape alpha
    [](Writer& w) { w << Shift << kRecipGAMMA << E(1 / w.P3) << ", " << E(w.P2) << ")"; },
    // 16 Pearson 6: beta times the ratio of two gamma samples
    [](Writer& w) {
      w << Shift << E(w.P2) << "*" << kGAMMA << E(w.P2) << ", " << E(w.P3) << kDivGAMMA << E(w.P2)
        << ", " << E(w.P4) << ")";
    },
    // 17 Poisson
    [](Writer& w) { w << kPOISSON << E(w.P1) << ")"; },
    // 18 Triangular: minimum, mode, maximum
    [](Writer& w) { w << kTRIANGULAR << E(w.P1) << ", " << E(w.P3) << ", " << E(w.P2) << ")"; },
    // 19 Uniform
    [](Writer& w) { w << kUNIFORM << E(w.P1) << ", " << E(w.P2) << ")"; },
    // 20 Weibull: scale beta, shape alpha
    [](Writer& w) { w << Shift << kWEIBULL << E(w.P3) << ", " << E(w.P2) << ")"; },
    // 21 Extreme Value IB
    [](Writer& w) { w << Shift << E(w.P2) << kLnLnOneMinusU; },
    // 22 Johnson SB
    [](Writer& w) {
      w << Shift << E(w.P2) << kJohnsonSBHead << E(w.P3) << ")/" << E(w.P4) << kClose3;
    },
    // 23 Johnson SU
    Unsupported,
    // 24 Laplace
    Unsupported,
    // 25 Rayleigh: a Weibull with scale sqrt(2) sigma and shape 2
    [](Writer& w) { w << Shift << kWEIBULL << E(mx::sqrt(2.0) * w.P2) << ", " << E(2) << ")"; },
    // 26 Inverse Weibull
    [](Writer& w) { w << Shift << kOpenRecip << E(w.P3) << kInvWeibullTail << E(w.P2) << ")"; },
    // 27 Logarithmic
    Unsupported,
    // 28 Hypergeometric
    Unsupported,
    // 29 Chi Squared: a gamma with scale 2 and shape nu / 2
    [](Writer& w) { w << Shift << kGAMMA << E(2) << ", " << E(w.P2 / 2) << ")"; },
    // 30 Power Function: a Beta with shapes alpha and 1 on the range
    [](Writer& w) { w << Shift << RangeFactor << kBETA << E(w.P3) << ", " << E(1) << ")"; },
    // 31 Cauchy
    Unsupported,
};

}  // namespace brcapp
