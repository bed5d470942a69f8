// Witness: sampling functions that end with the stream argument 1 (",1)"),
// and inverse-transform rows over RANDOM(1).
#include "shared/checkedmath.h"
#include "translators/engine.h"

namespace brcapp {

namespace {

BRCAPP_TEXT_IDS(BRCAPP_WITNESS_TEXTS)

void Unsupported(Writer& w) { w << kUnsupported; }

}  // namespace

const Row kWitnessRows[32] = {
    // 0 Beta on the range
    [](Writer& w) {
      w << Shift << RangeFactor << kBETA << E(w.P3) << ", " << E(w.P4) << kStreamTail;
    },
    // 1 Binomial: p, then n
    [](Writer& w) { w << kBINOMIAL << E(w.P2) << ", " << E(w.P1) << kStreamTail; },
    // 2 Discrete Uniform
    [](Writer& w) { w << kIUNIFORM << E(w.P1) << "," << E(w.P2) << kStreamTail; },
    // 3 Erlang: mean m * beta, then m
    [](Writer& w) { w << Shift << kERLANG << E(w.P3 * w.P2) << ", " << E(w.P2) << kStreamTail; },
    // 4 Exponential
    [](Writer& w) { w << Shift << kNEGEXP << E(w.P2) << kStreamTail; },
    // 5 Extreme Value IA
    Unsupported,
    // 6 Gamma: shape alpha, scale beta
    [](Writer& w) { w << Shift << kGAMMA << E(w.P2) << ", " << E(w.P3) << kStreamTail; },
    // 7 Geometric
    Unsupported,
    // 8 Inverse Gaussian
    Unsupported,
    // 9 Logistic
    Unsupported,
    // 10 LogLogistic
    [](Writer& w) { w << Shift << E(w.P3) << kLogLogisticTail << E(w.P2) << ")"; },
    // 11 Lognormal: mean and standard deviation
    [](Writer& w) {
      const double m = LognormalMean(w.P2, w.P3);
      w << Shift << kLOGNORML << E(m) << ", " << E(LognormalSd(m, w.P3)) << kStreamTail;
    },
    // 12 Negative Binomial
    Unsupported,
    // 13 Normal
    [](Writer& w) { w << kNORMAL << E(w.P1) << ", " << E(w.P2) << kStreamTail; },
    // 14 Pareto: the minimum over (1 - U) to the power 1 / alpha
    [](Writer& w) { w << E(w.P1) << kParetoTail << E(w.P2) << "))"; },
    // 15 Pearson 5: the reciprocal of a gamma sample of shape alpha and
    // scale 1 / beta
    [](Writer& w) { w << Shift << kRecipGAMMA << E(w.P2) << ", " << E(1 / w.P3) << kStreamTail; },
    // 16 Pearson 6: beta times the ratio of two gamma samples of scale beta
    [](Writer& w) {
      w << Shift << E(w.P2) << "*" << kGAMMA << E(w.P3) << ", " << E(w.P2) << kStreamTail << "/"
        << kGAMMA << E(w.P4) << ", " << E(w.P2) << kStreamTail;
    },
    // 17 Poisson
    [](Writer& w) { w << kPOISSON << E(w.P1) << kStreamTail; },
    // 18 Triangular: minimum, mode, maximum
    [](Writer& w) {
      w << kTRIANGLE << E(w.P1) << ", " << E(w.P3) << ", " << E(w.P2) << kStreamTail;
    },
    // 19 Uniform
    [](Writer& w) { w << kUNIFORM << E(w.P1) << ", " << E(w.P2) << kStreamTail; },
    // 20 Weibull: shape alpha, scale beta
    [](Writer& w) { w << Shift << kWEIBULL << E(w.P2) << ", " << E(w.P3) << kStreamTail; },
    // 21 Extreme Value IB
    Unsupported,
    // 22 Johnson SB
    Unsupported,
    // 23 Johnson SU
    Unsupported,
    // 24 Laplace
    Unsupported,
    // 25 Rayleigh: a Weibull with shape 2 and scale sqrt(2) sigma
    [](Writer& w) { w << Shift << kWEIBULL << "2., " << E(mx::sqrt(2.0) * w.P2) << kStreamTail; },
    // 26 Inverse Weibull
    Unsupported,
    // 27 Logarithmic
    Unsupported,
    // 28 Hypergeometric
    Unsupported,
    // 29 Chi Squared: a gamma with shape nu / 2 and scale 2
    [](Writer& w) { w << Shift << kGAMMA << E(w.P2 / 2) << ", " << E(2) << kStreamTail; },
    // 30 Power Function: a Beta with shapes alpha and 1 on the range
    [](Writer& w) { w << Shift << RangeFactor << kBETA << E(w.P3) << ", " << E(1) << kStreamTail; },
    // 31 Cauchy
    Unsupported,
};

}  // namespace brcapp
