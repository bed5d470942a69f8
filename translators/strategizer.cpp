// Strategizer: calls of the package's few sampling functions, the minimum
// added in front. Every "Gamma(" call takes a mean and a standard deviation;
// the Beta and Power Function rows build a beta variate from two gamma
// variates and the Pearson rows use gamma variates.
#include "shared/checkedmath.h"
#include "translators/engine.h"

namespace brcapp {

namespace {

BRCAPP_TEXT_IDS(BRCAPP_STRATEGIZER_TEXTS)

void Unsupported(Writer& w) { w << kUnsupported; }

// A call with the mean alpha beta and the standard deviation
// sqrt(beta^2 alpha) of a gamma of shape alpha and scale beta.
void GammaCall(Writer& w, TextId function, double shape, double scale) {
  w << function << E(scale * shape) << ", " << E(mx::sqrt(mx::pow(scale, 2.0) * shape)) << ")";
}

// The range times a beta variate of shapes a and b, 1 / (1 + G(b) / G(a)),
// G(s) a gamma variate of shape s and scale 1 given by its mean s and
// standard deviation sqrt(s).
void BetaOfGammas(Writer& w, double a, double b) {
  w << Shift << E(w.P2 - w.P1) << kBetaHead << E(b) << ", " << E(mx::sqrt(b)) << kBetaMiddle << E(a)
    << ", " << E(mx::sqrt(a)) << "))";
}

}  // namespace

const Row kStrategizerRows[32] = {
    // 0 Beta: shapes p and q
    [](Writer& w) { BetaOfGammas(w, w.P3, w.P4); },
    // 1 Binomial: p, then n
    [](Writer& w) { w << kBinomial << E(w.P2) << ", " << E(w.P1) << ")"; },
    // 2 Discrete Uniform: minimum, maximum
    [](Writer& w) { w << kIuniform << E(w.P1) << ", " << E(w.P2) << ")"; },
    // 3 Erlang: mean and standard deviation of the gamma of shape m, scale beta
    [](Writer& w) {
      w << Shift;
      GammaCall(w, kErlang, w.P2, w.P3);
    },
    // 4 Exponential: beta
    [](Writer& w) { w << Shift << kExponential << E(w.P2) << ")"; },
    // 5 Extreme Value IA
    Unsupported,
    // 6 Gamma: shape alpha, scale beta
    [](Writer& w) {
      w << Shift;
      GammaCall(w, kGamma, w.P2, w.P3);
    },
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
    // 11 Lognormal
    Unsupported,
    // 12 Negative Binomial
    Unsupported,
    // 13 Normal: mean, sigma and the fixed third argument
    [](Writer& w) { w << kNormal << E(w.P1) << ", " << E(w.P2) << ", 0)"; },
    // 14 Pareto
    Unsupported,
    // 15 Pearson 5: the reciprocal of a gamma of shape alpha and scale
    // 1 / beta: mean alpha / beta, standard deviation sqrt(alpha / beta^2)
    [](Writer& w) {
      w << Shift << kRecipGamma << E(w.P2 / w.P3) << ", " << E(mx::sqrt(w.P2 / mx::pow(w.P3, 2.0)))
        << ")";
    },
    // 16 Pearson 6: beta times the ratio of two gammas of shapes p and q and
    // scale beta
    [](Writer& w) {
      w << Shift << E(w.P2) << "*";
      GammaCall(w, kGamma, w.P3, w.P2);
      w << "/";
      GammaCall(w, kGamma, w.P4, w.P2);
    },
    // 17 Poisson: lamda
    [](Writer& w) { w << kPoisson << E(w.P1) << ")"; },
    // 18 Triangular: minimum, mode, maximum
    [](Writer& w) { w << kTriangular << E(w.P1) << ", " << E(w.P3) << ", " << E(w.P2) << ")"; },
    // 19 Uniform: minimum, maximum
    [](Writer& w) { w << kUniform << E(w.P1) << ", " << E(w.P2) << ")"; },
    // 20 Weibull
    Unsupported,
    // 21 Extreme Value IB
    Unsupported,
    // 22 Johnson SB
    Unsupported,
    // 23 Johnson SU
    Unsupported,
    // 24 Laplace
    Unsupported,
    // 25 Rayleigh
    Unsupported,
    // 26 Inverse Weibull
    Unsupported,
    // 27 Logarithmic
    Unsupported,
    // 28 Hypergeometric
    Unsupported,
    // 29 Chi Squared: mean nu, standard deviation sqrt(2 nu)
    [](Writer& w) { w << Shift << kGamma << E(w.P2) << ", " << E(mx::sqrt(w.P2 + w.P2)) << ")"; },
    // 30 Power Function: shapes alpha and 1
    [](Writer& w) { BetaOfGammas(w, w.P3, 1); },
    // 31 Cauchy
    Unsupported,
};

}  // namespace brcapp
