// The syntax that Carewick, Trelmo, Dunmoss and Flenwick share: sampling
// functions with the package's own parameter order and a uniform sampler
// U(0.5,0.5) (mean 0.5, half-width 0.5) for the inverse-transform rows.
#include <cmath>

#include "shared/checkedmath.h"
#include "translators/engine.h"

namespace brcapp {

namespace {

BRCAPP_TEXT_IDS(BRCAPP_TRELMO_TEXTS)

void Unsupported(Writer& w) { w << kUnsupported; }

// The negated minimum of a Discrete Uniform as a signed constant.
void Sign(Writer& w) {
  if (w.P1 != 0) w << (w.P1 > 0 ? "-" : "+") << E(std::fabs(w.P1));
}

}  // namespace

const Row kTrelmoRows[32] = {
    // 0 Beta: shapes, then minimum and maximum
    [](Writer& w) {
      w << kB << E(w.P3) << ", " << E(w.P4) << ", " << E(w.P1) << ", " << E(w.P2) << ")";
    },
    // 1 Binomial
    [](Writer& w) { w << kBI << E(w.P1) << ", " << E(w.P2) << ")"; },
    // 2 Discrete Uniform: P1 + TRUNC(U * (P2 - P1 + 1))
    [](Writer& w) {
      w << Shift << kTruncU;
      if (w.P2 != 0) w << E(w.P2);
      w << Sign << kPlusOneClose;
    },
    // 3 Erlang: mean m * beta, shape m
    [](Writer& w) { w << Shift << kER << E(w.P3 * w.P2) << ", " << E(w.P2) << ")"; },
    // 4 Exponential
    [](Writer& w) { w << Shift << kE << E(w.P2) << ")"; },
    // 5 Extreme Value IA
    [](Writer& w) {
      if (w.P1 != 0) w << E(w.P1);
      w << "-" << E(w.P2) << kLnLnU;
    },
    // 6 Gamma
    [](Writer& w) { w << Shift << kG << E(w.P2) << ", " << E(w.P3) << ")"; },
    // 7 Geometric
    [](Writer& w) { w << kGEO << E(w.P1) << ")"; },
    // 8 Inverse Gaussian
    [](Writer& w) { w << Shift << kIG << E(w.P2) << ", " << E(w.P3) << ")"; },
    // 9 Logistic
    [](Writer& w) { w << E(w.P1) << "-" << E(w.P2) << kLogisticTail; },
    // 10 LogLogistic
    [](Writer& w) { w << Shift << E(w.P3) << kLogLogisticTail << E(w.P2) << ")"; },
    // 11 Lognormal: mean and standard deviation
    [](Writer& w) {
      const double m = LognormalMean(w.P2, w.P3);
      w << Shift << kL << E(m) << ", " << E(LognormalSd(m, w.P3)) << ")";
    },
    // 12 Negative Binomial
    Unsupported,
    // 13 Normal
    [](Writer& w) { w << kN << E(w.P1) << ", " << E(w.P2) << ")"; },
    // 14 Pareto
    [](Writer& w) { w << E(w.P1) << kParetoTail << E(w.P2) << ")"; },
    // 15 Pearson 5
    [](Writer& w) { w << Shift << kP5 << E(w.P2) << ", " << E(w.P3) << ")"; },
    // 16 Pearson 6: shapes p and q, then the scale
    [](Writer& w) { w << Shift << kP6 << E(w.P3) << ", " << E(w.P4) << ", " << E(w.P2) << ")"; },
    // 17 Poisson
    [](Writer& w) { w << kP << E(w.P1) << ")"; },
    // 18 Triangular: minimum, mode, maximum
    [](Writer& w) { w << kT << E(w.P1) << ", " << E(w.P3) << ", " << E(w.P2) << ")"; },
    // 19 Uniform: mean and half-width
    [](Writer& w) { w << kU << E((w.P2 + w.P1) / 2) << ", " << E((w.P2 - w.P1) / 2) << ")"; },
    // 20 Weibull
    [](Writer& w) { w << Shift << kW << E(w.P2) << ", " << E(w.P3) << ")"; },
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
    [](Writer& w) { w << Shift << kW << "2., " << E(mx::sqrt(2.0) * w.P2) << ")"; },
    // 26 Inverse Weibull
    [](Writer& w) { w << Shift << kOpenRecip << E(w.P3) << kInvWeibullTail << E(w.P2) << ")"; },
    // 27 Logarithmic
    Unsupported,
    // 28 Hypergeometric
    Unsupported,
    // 29 Chi Squared: a Gamma with shape nu / 2 and scale 2
    [](Writer& w) { w << Shift << kG << E(w.P2 / 2) << ", 2.)"; },
    // 30 Power Function: a Beta with shapes alpha and 1
    [](Writer& w) { w << kB << E(w.P3) << ", 1.," << E(w.P1) << ", " << E(w.P2) << ")"; },
    // 31 Cauchy
    Unsupported,
};

}  // namespace brcapp
