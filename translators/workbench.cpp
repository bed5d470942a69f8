// Workbench: one call of the package's sampling function with the fitted
// parameters in the package's order; its gamma, Erlang and lognormal
// functions take a mean and a standard deviation. The minimum is added in
// front, except for the Beta and Power Function rows, which pass the range.
#include "shared/checkedmath.h"
#include "translators/engine.h"

namespace brcapp {

namespace {

BRCAPP_TEXT_IDS(BRCAPP_WORKBENCH_TEXTS)

void Unsupported(Writer& w) { w << kUnsupported; }

// The mean alpha beta and the standard deviation sqrt(beta^2 alpha) of a
// gamma of shape alpha and scale beta, after the function's name.
void GammaMoments(Writer& w, TextId function, double shape, double scale) {
  w << Shift << function << E(scale * shape) << ", " << E(mx::sqrt(mx::pow(scale, 2.0) * shape))
    << ")";
}

}  // namespace

const Row kWorkbenchRows[32] = {
    // 0 Beta: minimum, maximum, p, q
    [](Writer& w) {
      w << kBeta << E(w.P1) << ", " << E(w.P2) << ", " << E(w.P3) << ", " << E(w.P4) << ")";
    },
    // 1 Binomial: p, then n
    [](Writer& w) { w << kBinomial << E(w.P2) << ", " << E(w.P1) << ")"; },
    // 2 Discrete Uniform: minimum, maximum
    [](Writer& w) { w << kIuniform << E(w.P1) << ", " << E(w.P2) << ")"; },
    // 3 Erlang: a gamma of shape m and scale beta
    [](Writer& w) { GammaMoments(w, kErlang, w.P2, w.P3); },
    // 4 Exponential: beta
    [](Writer& w) { w << Shift << kExpo << E(w.P2) << ")"; },
    // 5 Extreme Value IA
    Unsupported,
    // 6 Gamma: shape alpha, scale beta
    [](Writer& w) { GammaMoments(w, kGamma, w.P2, w.P3); },
    // 7 Geometric: p; a p of 0 gives "0"
    [](Writer& w) {
      if (w.P1 != 0) {
        w << kGeometric << E(w.P1) << ")";
      } else {
        w << "0";
      }
    },
    // 8 Inverse Gaussian
    Unsupported,
    // 9 Logistic
    Unsupported,
    // 10 LogLogistic
    Unsupported,
    // 11 Lognormal: mean and standard deviation
    [](Writer& w) {
      const double mean = LognormalMean(w.P2, w.P3);
      w << Shift << kLognormal << E(mean) << ", " << E(LognormalSd(mean, w.P3)) << ")";
    },
    // 12 Negative Binomial: k, p
    [](Writer& w) { w << kNbinomial << E(w.P1) << ", " << E(w.P2) << ")"; },
    // 13 Normal: mean, sigma
    [](Writer& w) { w << kNormal << E(w.P1) << ", " << E(w.P2) << ")"; },
    // 14 Pareto
    Unsupported,
    // 15 Pearson 5: alpha, beta
    [](Writer& w) { w << Shift << kPearson5 << E(w.P2) << ", " << E(w.P3) << ")"; },
    // 16 Pearson 6: p, q, then beta
    [](Writer& w) {
      w << Shift << kPearson6 << E(w.P3) << ", " << E(w.P4) << ", " << E(w.P2) << ")";
    },
    // 17 Poisson: lamda
    [](Writer& w) { w << kPoisson << E(w.P1) << ")"; },
    // 18 Triangular: minimum, mode, maximum
    [](Writer& w) { w << kTriangular << E(w.P1) << ", " << E(w.P3) << ", " << E(w.P2) << ")"; },
    // 19 Uniform: minimum, maximum
    [](Writer& w) { w << kUniform << E(w.P1) << ", " << E(w.P2) << ")"; },
    // 20 Weibull: alpha, beta
    [](Writer& w) { w << Shift << kWeibull << E(w.P2) << ", " << E(w.P3) << ")"; },
    // 21 Extreme Value IB
    Unsupported,
    // 22 Johnson SB
    Unsupported,
    // 23 Johnson SU
    Unsupported,
    // 24 Laplace
    Unsupported,
    // 25 Rayleigh: a Weibull of shape 2 and scale sqrt(2) sigma
    [](Writer& w) { w << Shift << kWeibull << E(2) << ", " << E(mx::sqrt(2.0) * w.P2) << ")"; },
    // 26 Inverse Weibull
    Unsupported,
    // 27 Logarithmic
    Unsupported,
    // 28 Hypergeometric
    Unsupported,
    // 29 Chi Squared: mean nu, standard deviation sqrt(2 nu)
    [](Writer& w) { w << Shift << kGamma << E(w.P2) << ", " << E(mx::sqrt(w.P2 + w.P2)) << ")"; },
    // 30 Power Function: minimum, maximum, alpha and 1
    [](Writer& w) {
      w << kBeta << E(w.P1) << ", " << E(w.P2) << ", " << E(w.P3) << ", " << E(1) << ")";
    },
    // 31 Cauchy
    Unsupported,
};

}  // namespace brcapp
