// GPSS/H: sampling functions with the fixed first argument 1 ("RVEXPO(1,"),
// and inverse-transform rows over RVUNI(1,0.5,1.).
#include "shared/checkedmath.h"
#include "translators/engine.h"

namespace brcapp {

namespace {

BRCAPP_TEXT_IDS(BRCAPP_GPSSH_TEXTS)

void Unsupported(Writer& w) { w << kUnsupported; }

}  // namespace

const Row kGpssHRows[32] = {
    // 0 Beta on the range
    [](Writer& w) { w << Shift << RangeFactor << kRVBETA << E(w.P3) << ", " << E(w.P4) << ")"; },
    // 1 Binomial
    [](Writer& w) { w << kRVBIN << E(w.P1) << ", " << E(w.P2) << ")"; },
    // 2 Discrete Uniform
    [](Writer& w) { w << kRVDUN << E(w.P1) << ", " << E(w.P2) << ")"; },
    // 3 Erlang: shape m, mean m * beta
    [](Writer& w) { w << Shift << kRVERL << E(w.P2) << ", " << E(w.P3 * w.P2) << ")"; },
    // 4 Exponential
    [](Writer& w) { w << Shift << kRVEXPO << E(w.P2) << ")"; },
    // 5 Extreme Value IA
    [](Writer& w) { w << kRVEVB << E(w.P1) << ", " << E(w.P2) << ")"; },
    // 6 Gamma
    [](Writer& w) { w << Shift << kRVGAMMA << E(w.P2) << ", " << E(w.P3) << ")"; },
    // 7 Geometric
    [](Writer& w) {
      if (w.P1 == 0) w << "0";
      if (w.P1 != 0) w << kRVGEO << E(w.P1) << ")";
    },
    // 8 Inverse Gaussian
    [](Writer& w) { w << Shift << kRVIGAU << E(w.P2) << ", " << E(w.P3) << ")"; },
    // 9 Logistic
    [](Writer& w) { w << kRVLGCT << E(w.P1) << ", " << E(w.P2) << ")"; },
    // 10 LogLogistic
    [](Writer& w) { w << Shift << E(w.P3) << kLogLogisticTail << E(w.P2) << ")"; },
    // 11 Lognormal: mean and variance
    [](Writer& w) {
      const double m = LognormalMean(w.P2, w.P3);
      w << Shift << kRVLNOR << E(m) << ", " << E(LognormalVariance(m, w.P3)) << ")";
    },
    // 12 Negative Binomial
    [](Writer& w) { w << kRVNBIN << E(w.P1) << ", " << E(w.P2) << ")"; },
    // 13 Normal
    [](Writer& w) { w << kRVNORM << E(w.P1) << ", " << E(w.P2) << ")"; },
    // 14 Pareto
    [](Writer& w) { w << E(w.P1) << kParetoTail << E(w.P2) << ")"; },
    // 15 Pearson 5
    [](Writer& w) { w << Shift << kRVPT5 << E(w.P2) << ", " << E(w.P3) << ")"; },
    // 16 Pearson 6: shapes p and q, then the scale
    [](Writer& w) { w << Shift << kRVPT6 << E(w.P3) << ", " << E(w.P4) << ", " << E(w.P2) << ")"; },
    // 17 Poisson
    [](Writer& w) { w << kRVPSSN << E(w.P1) << ")"; },
    // 18 Triangular: minimum, mode, maximum
    [](Writer& w) { w << kRVTRI << E(w.P1) << ", " << E(w.P3) << ", " << E(w.P2) << ")"; },
    // 19 Uniform: midpoint and half-width
    [](Writer& w) { w << kRVUNI << E((w.P2 + w.P1) / 2) << ", " << E((w.P2 - w.P1) / 2) << ")"; },
    // 20 Weibull
    [](Writer& w) { w << Shift << kRVWEIB << E(w.P2) << ", " << E(w.P3) << ")"; },
    // 21 Extreme Value IB
    [](Writer& w) { w << kRVEVA << E(w.P1) << ", " << E(w.P2) << ")"; },
    // 22 Johnson SB
    [](Writer& w) { w << Shift << E(w.P2) << "*" << kRVJSB << E(w.P3) << ", " << E(w.P4) << ")"; },
    // 23 Johnson SU
    [](Writer& w) { w << Shift << E(w.P2) << "*" << kRVJSU << E(w.P3) << ", " << E(w.P4) << ")"; },
    // 24 Laplace
    [](Writer& w) { w << kRVLAP << E(w.P1) << ", " << E(w.P2) << ")"; },
    // 25 Rayleigh: a Weibull with shape 2 and scale sqrt(2) sigma
    [](Writer& w) { w << Shift << kRVWEIB << E(2) << ", " << E(mx::sqrt(2.0) * w.P2) << ")"; },
    // 26 Inverse Weibull
    [](Writer& w) { w << Shift << kOpenRecip << E(w.P3) << kInvWeibullTail << E(w.P2) << ")"; },
    // 27 Logarithmic
    Unsupported,
    // 28 Hypergeometric
    Unsupported,
    // 29 Chi Squared: a gamma with shape nu / 2 and scale 2
    [](Writer& w) { w << Shift << kRVGAMMA << E(w.P2 / 2) << ", 2.)"; },
    // 30 Power Function: a Beta with shapes alpha and 1 on the range
    [](Writer& w) { w << Shift << RangeFactor << kRVBETA << E(w.P3) << ", " << E(1) << ")"; },
    // 31 Cauchy
    Unsupported,
};

}  // namespace brcapp
