// ManSim: lower-case sampling functions and no way to add a location. A
// family whose function has no argument for its minimum is written only when
// the minimum is exactly 0; otherwise the text asks for a fit with a lower
// bound of 0.
#include "shared/checkedmath.h"
#include "translators/engine.h"

namespace brcapp {

namespace {

BRCAPP_TEXT_IDS(BRCAPP_MANSIM_TEXTS)

void Unsupported(Writer& w) { w << kUnsupported; }

// True (after writing the message) when the minimum P1 is not 0.
bool Shifted(Writer& w) {
  if (w.P1 == 0) return false;
  w << kNoShift << kUseZero;
  return true;
}

}  // namespace

const Row kManSimRows[32] = {
    // 0 Beta: shapes, then minimum and maximum
    [](Writer& w) {
      w << kBeta << E(w.P3) << ", " << E(w.P4) << ", " << E(w.P1) << ", " << E(w.P2) << ")";
    },
    // 1 Binomial
    Unsupported,
    // 2 Discrete Uniform
    Unsupported,
    // 3 Erlang: shape m, scale beta
    [](Writer& w) {
      if (!Shifted(w)) w << kGamma << E(w.P2) << ", " << E(w.P3) << ")";
    },
    // 4 Exponential
    [](Writer& w) {
      if (!Shifted(w)) w << kExponential << E(w.P2) << ")";
    },
    // 5 Extreme Value IA
    Unsupported,
    // 6 Gamma
    [](Writer& w) {
      if (!Shifted(w)) w << kGamma << E(w.P2) << ", " << E(w.P3) << ")";
    },
    // 7 Geometric
    Unsupported,
    // 8 Inverse Gaussian
    Unsupported,
    // 9 Logistic
    Unsupported,
    // 10 LogLogistic: shape p, scale beta
    [](Writer& w) {
      if (!Shifted(w)) w << kLogLogistic << E(w.P2) << ", " << E(w.P3) << ")";
    },
    // 11 Lognormal: sigma, then mu
    [](Writer& w) {
      if (!Shifted(w)) w << kLognormal << E(w.P3) << ", " << E(w.P2) << ")";
    },
    // 12 Negative Binomial
    Unsupported,
    // 13 Normal (P1 is the mean, never a shift)
    [](Writer& w) { w << kNormal << E(w.P1) << ", " << E(w.P2) << ")"; },
    // 14 Pareto
    Unsupported,
    // 15 Pearson 5: beta, then alpha
    [](Writer& w) {
      if (!Shifted(w)) w << kPearson5 << E(w.P3) << ", " << E(w.P2) << ")";
    },
    // 16 Pearson 6
    Unsupported,
    // 17 Poisson
    Unsupported,
    // 18 Triangular: minimum, maximum, mode
    [](Writer& w) { w << kTriangular << E(w.P1) << ", " << E(w.P2) << ", " << E(w.P3) << ")"; },
    // 19 Uniform
    [](Writer& w) { w << kUniform << E(w.P1) << ", " << E(w.P2) << ")"; },
    // 20 Weibull: shape alpha, scale beta
    [](Writer& w) {
      if (!Shifted(w)) w << kWeibull << E(w.P2) << ", " << E(w.P3) << ")";
    },
    // 21 Extreme Value IB
    Unsupported,
    // 22 Johnson SB: gamma, delta, minimum, lamda
    [](Writer& w) {
      w << kJohnsonSB << E(w.P3) << ", " << E(w.P4) << ", " << E(w.P1) << ", " << E(w.P2) << ")";
    },
    // 23 Johnson SU
    Unsupported,
    // 24 Laplace
    Unsupported,
    // 25 Rayleigh: a Weibull with shape 2 and scale sqrt(2) sigma
    [](Writer& w) {
      if (!Shifted(w)) w << kWeibull << "2., " << E(mx::sqrt(2.0) * w.P2) << ")";
    },
    // 26 Inverse Weibull
    Unsupported,
    // 27 Logarithmic
    Unsupported,
    // 28 Hypergeometric
    Unsupported,
    // 29 Chi Squared: a gamma with shape nu / 2 and scale 2
    [](Writer& w) {
      if (!Shifted(w)) w << kGamma << E(w.P2 / 2) << ", 2.)";
    },
    // 30 Power Function: a Beta with shapes alpha and 1
    [](Writer& w) { w << kBeta << E(w.P3) << ", 1.," << E(w.P1) << ", " << E(w.P2) << ")"; },
    // 31 Cauchy
    Unsupported,
};

}  // namespace brcapp
