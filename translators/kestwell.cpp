// The syntax that Kestwell and Quoril III share: three-letter sampling
// functions whose gamma-like members take a mean and a shape, and the
// uniform sampler UNI(0.,1.) for the inverse-transform rows.
#include "shared/checkedmath.h"
#include "translators/engine.h"

namespace brcapp {

namespace {

BRCAPP_TEXT_IDS(BRCAPP_KESTWELL_TEXTS)

void Unsupported(Writer& w) { w << kUnsupported; }

}  // namespace

const Row kKestwellRows[32] = {
    // 0 Beta: shapes, then minimum and maximum
    [](Writer& w) {
      w << kBET << E(w.P3) << ", " << E(w.P4) << ", " << E(w.P1) << ", " << E(w.P2) << ")";
    },
    // 1 Binomial
    Unsupported,
    // 2 Discrete Uniform: minimum and maximum, no shift
    [](Writer& w) { w << kINT << E(w.P1) << ", " << E(w.P2) << ")"; },
    // 3 Erlang: mean m * beta, shape m
    [](Writer& w) { w << Shift << kERL << E(w.P3 * w.P2) << ", " << E(w.P2) << ")"; },
    // 4 Exponential
    [](Writer& w) { w << Shift << kEXP << E(w.P2) << ")"; },
    // 5 Extreme Value IA
    [](Writer& w) {
      if (w.P1 != 0) w << E(w.P1);
      w << "-" << E(w.P2) << kLnLnU;
    },
    // 6 Gamma: mean alpha * beta, shape alpha
    [](Writer& w) { w << Shift << kGAM << E(w.P3 * w.P2) << ", " << E(w.P2) << ")"; },
    // 7 Geometric: first value 0, mean number of failures (1 - p) / p
    [](Writer& w) { w << kGEO << "0., " << E((1 - w.P1) / w.P1) << ")"; },
    // 8 Inverse Gaussian
    Unsupported,
    // 9 Logistic
    [](Writer& w) { w << E(w.P1) << "-" << E(w.P2) << kLogisticTail; },
    // 10 LogLogistic
    [](Writer& w) { w << Shift << E(w.P3) << kLogLogisticTail << E(w.P2) << ")"; },
    // 11 Lognormal: mean and standard deviation
    [](Writer& w) {
      const double m = LognormalMean(w.P2, w.P3);
      w << Shift << kLOG << E(m) << ", " << E(LognormalSd(m, w.P3)) << ")";
    },
    // 12 Negative Binomial
    Unsupported,
    // 13 Normal
    [](Writer& w) { w << kNOR << E(w.P1) << ", " << E(w.P2) << ")"; },
    // 14 Pareto
    [](Writer& w) { w << E(w.P1) << kParetoTail << E(w.P2) << ")"; },
    // 15 Pearson 5: the reciprocal of a gamma with mean alpha / beta, shape alpha
    [](Writer& w) { w << Shift << kRecipGAM << E(w.P2 / w.P3) << ", " << E(w.P2) << ")"; },
    // 16 Pearson 6: beta times the ratio of two gamma samples
    [](Writer& w) {
      w << Shift << E(w.P2) << "*" << kGAM << E(w.P3 * w.P2) << ", " << E(w.P3) << ")" << kDivGAM
        << E(w.P4 * w.P2) << ", " << E(w.P4) << ")";
    },
    // 17 Poisson
    [](Writer& w) { w << kPOI << E(w.P1) << ")"; },
    // 18 Triangular: minimum, mode, maximum
    [](Writer& w) { w << kTRI << E(w.P1) << ", " << E(w.P3) << ", " << E(w.P2) << ")"; },
    // 19 Uniform
    [](Writer& w) { w << kUNI << E(w.P1) << ", " << E(w.P2) << ")"; },
    // 20 Weibull
    [](Writer& w) { w << Shift << kWEI << E(w.P2) << ", " << E(w.P3) << ")"; },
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
    // 25 Rayleigh: a Weibull with shape 2 and scale sqrt(2) sigma
    [](Writer& w) { w << Shift << kWEI << "2., " << E(mx::sqrt(2.0) * w.P2) << ")"; },
    // 26 Inverse Weibull
    [](Writer& w) { w << Shift << kOpenRecip << E(w.P3) << kInvWeibullTail << E(w.P2) << ")"; },
    // 27 Logarithmic
    Unsupported,
    // 28 Hypergeometric
    Unsupported,
    // 29 Chi Squared: a gamma in the mean-and-shape form of the other gamma
    // rows, mean nu and shape nu / 2
    [](Writer& w) { w << Shift << kGAM << E(w.P2) << ", " << E(w.P2 / 2) << ")"; },
    // 30 Power Function: a Beta with shapes alpha and 1
    [](Writer& w) { w << kBET << E(w.P3) << ", 1.," << E(w.P1) << ", " << E(w.P2) << ")"; },
    // 31 Cauchy
    Unsupported,
};

}  // namespace brcapp
