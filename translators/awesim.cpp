// AweSim 2.0 and FACTOR/AIM: one procedure, each package with its own texts.
// Every sampling function ends with the last argument 0; the
// inverse-transform rows sample the package's uniform UNFRM(0,1,0) or
// UNIFORM(0,1,0).
#include "shared/checkedmath.h"
#include "translators/engine.h"

namespace brcapp {

namespace {

namespace awesim {
BRCAPP_TEXT_IDS(BRCAPP_AWESIM_TEXTS)
}  // namespace awesim

namespace factoraim {
BRCAPP_TEXT_IDS(BRCAPP_FACTORAIM_TEXTS)
}  // namespace factoraim

// Each name stands for the pair of texts; the writer takes the one of its
// package.
#define BRCAPP_TEXT_PAIR(id, name, text) constexpr TextPair name{{awesim::name, factoraim::name}};
BRCAPP_AWESIM_TEXTS(BRCAPP_TEXT_PAIR)
#undef BRCAPP_TEXT_PAIR

void Unsupported(Writer& w) { w << kUnsupported; }

}  // namespace

const Row kAweSimFactorAimRows[32] = {
    // 0 Beta on the range
    [](Writer& w) {
      w << Shift << RangeFactor << kBETA << E(w.P3) << ", " << E(w.P4) << kZeroTail;
    },
    // 1 Binomial
    Unsupported,
    // 2 Discrete Uniform: P1 + FLOOR(U * (P2 - P1 + 1))
    [](Writer& w) { w << Shift << kFloorU << WidthTerms << kPlusOneClose; },
    // 3 Erlang: scale beta, shape m
    [](Writer& w) { w << Shift << kERLANG << E(w.P3) << ", " << E(w.P2) << kZeroTail; },
    // 4 Exponential
    [](Writer& w) { w << Shift << kEXPON << E(w.P2) << kZeroTail; },
    // 5 Extreme Value IA
    [](Writer& w) {
      if (w.P1 != 0) w << E(w.P1);
      w << "-" << E(w.P2) << kLogLogU;
    },
    // 6 Gamma: scale beta, shape alpha
    [](Writer& w) { w << Shift << kGAMA << E(w.P3) << ", " << E(w.P2) << kZeroTail; },
    // 7 Geometric: failures before the first success
    [](Writer& w) {
      if (w.P1 == 0) w << "0";
      if (w.P1 != 0) w << kGeometricHead << E(w.P1) << "))";
    },
    // 8 Inverse Gaussian
    Unsupported,
    // 9 Logistic
    [](Writer& w) {
      if (w.P1 != 0) w << E(w.P1);
      w << "-" << E(w.P2) << kLogisticTail;
    },
    // 10 LogLogistic
    [](Writer& w) { w << Shift << E(w.P3) << kLogLogisticTail << E(w.P2) << ")"; },
    // 11 Lognormal: mean and standard deviation
    [](Writer& w) {
      const double m = LognormalMean(w.P2, w.P3);
      w << Shift << kLOGN << E(m) << ", " << E(LognormalSd(m, w.P3)) << kZeroTail;
    },
    // 12 Negative Binomial
    Unsupported,
    // 13 Normal
    [](Writer& w) { w << kNORM << E(w.P1) << ", " << E(w.P2) << kZeroTail; },
    // 14 Pareto
    [](Writer& w) { w << E(w.P1) << kParetoTail << E(w.P2) << ")"; },
    // 15 Pearson 5: the reciprocal of a gamma sample of scale 1 / beta
    [](Writer& w) { w << Shift << kRecipGAMA << E(1 / w.P3) << ", " << E(w.P2) << kZeroTail; },
    // 16 Pearson 6: beta times the ratio of two gamma samples
    [](Writer& w) {
      w << Shift << E(w.P2) << "*" << kGAMA << E(w.P2) << ", " << E(w.P3) << kZeroTail << "/"
        << kGAMA << E(w.P2) << ", " << E(w.P4) << kZeroTail;
    },
    // 17 Poisson
    [](Writer& w) { w << kPOIS << E(w.P1) << kZeroTail; },
    // 18 Triangular: minimum, mode, maximum
    [](Writer& w) { w << kTRIA << E(w.P1) << ", " << E(w.P3) << ", " << E(w.P2) << kZeroTail; },
    // 19 Uniform
    [](Writer& w) { w << kUNIF << E(w.P1) << ", " << E(w.P2) << kZeroTail; },
    // 20 Weibull: beta to the power alpha, then alpha
    [](Writer& w) {
      w << Shift << kWEIB << E(mx::pow(w.P3, w.P2)) << ", " << E(w.P2) << kZeroTail;
    },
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
    // 25 Rayleigh: a Weibull with shape 2 and scale sqrt(2) sigma, written
    // as in row 20
    [](Writer& w) {
      w << Shift << kWEIB << E(mx::pow(mx::sqrt(2.0) * w.P2, 2.0)) << ", " << E(2) << kZeroTail;
    },
    // 26 Inverse Weibull
    [](Writer& w) { w << Shift << kOpenRecip << E(w.P3) << kInvWeibullTail << E(w.P2) << ")"; },
    // 27 Logarithmic
    Unsupported,
    // 28 Hypergeometric
    Unsupported,
    // 29 Chi Squared: a gamma with scale 2 and shape nu / 2
    [](Writer& w) { w << Shift << kGAMA << E(2) << ", " << E(w.P2 / 2) << kZeroTail; },
    // 30 Power Function: a Beta with shapes alpha and 1 on the range
    [](Writer& w) { w << Shift << RangeFactor << kBETA << E(w.P3) << ", " << E(1) << kZeroTail; },
    // 31 Cauchy
    Unsupported,
};

}  // namespace brcapp
