// Micro Saint: statements that call the package's sampling functions and end
// with ");". The beta, gamma, extreme value, logistic, lognormal and inverse
// Gaussian functions take a mean and a standard deviation, which the rows
// compute from the fitted parameters; a minimum is added in front, and the
// Beta and Power Function rows also scale by the range.
#include "shared/checkedmath.h"
#include "translators/engine.h"

namespace brcapp {

namespace {

BRCAPP_TEXT_IDS(BRCAPP_MICROSAINT_TEXTS)

void Unsupported(Writer& w) { w << kUnsupported; }

// "beta(" with the mean a / (a + b) and the standard deviation
// sqrt(a b / (a + b)^2 / (a + b + 1)) of the beta of shapes a and b on 0 to 1.
void BetaCall(Writer& w, double mean, double sd) {
  w << Shift << RangeFactor << kBeta << E(mean) << ", " << E(sd) << ");";
}

// "gamma(" with the mean alpha beta and the standard deviation
// sqrt(beta^2 alpha) of a gamma of shape alpha and scale beta.
void GammaCall(Writer& w, double shape, double scale) {
  w << Shift << kGamma << E(shape * scale) << ", " << E(mx::sqrt(mx::pow(scale, 2.0) * shape))
    << ");";
}

}  // namespace

const Row kMicroSaintRows[32] = {
    // 0 Beta: the beta of shapes p and q placed on the range
    [](Writer& w) {
      const double sum = w.P3 + w.P4;
      BetaCall(w, w.P3 / sum, mx::sqrt(w.P3 * w.P4 / mx::pow(sum, 2.0) / (sum + 1)));
    },
    // 1 Binomial: n, p
    [](Writer& w) { w << kBinomial << E(w.P1) << ", " << E(w.P2) << ");"; },
    // 2 Discrete Uniform: minimum, maximum
    [](Writer& w) { w << kDiscreteRect << E(w.P1) << ", " << E(w.P2) << ");"; },
    // 3 Erlang: a gamma of shape m and scale beta
    [](Writer& w) { GammaCall(w, w.P2, w.P3); },
    // 4 Exponential: beta
    [](Writer& w) { w << Shift << kExpon << E(w.P2) << ");"; },
    // 5 Extreme Value IA: mean tau + 0.57722 beta, standard deviation
    [](Writer& w) {
      w << kExtremeB << E(w.P2 * kGumbelShift + w.P1) << ", " << E(GumbelSd(w.P2)) << ");";
    },
    // 6 Gamma: shape alpha, scale beta
    [](Writer& w) { GammaCall(w, w.P2, w.P3); },
    // 7 Geometric: the mean (1 - p) / p; a p of 0 gives "0"
    [](Writer& w) {
      if (w.P1 != 0) {
        w << kGeometric << E((1 - w.P1) / w.P1) << ");";
      } else {
        w << "0";
      }
    },
    // 8 Inverse Gaussian: mean beta, standard deviation sqrt(beta^3 / alpha)
    [](Writer& w) {
      w << Shift << kInvGaussian << E(w.P3) << ", " << E(mx::sqrt(mx::pow(w.P3, 3.0) / w.P2))
        << ");";
    },
    // 9 Logistic: alpha, standard deviation
    [](Writer& w) { w << kLogistic << E(w.P1) << ", " << E(LogisticSd(w.P2)) << ");"; },
    // 10 LogLogistic: scale beta, shape p
    [](Writer& w) { w << Shift << kLogLogistic << E(w.P3) << ", " << E(w.P2) << ");"; },
    // 11 Lognormal: mean and standard deviation
    [](Writer& w) {
      const double mean = LognormalMean(w.P2, w.P3);
      w << Shift << kLognormal << E(mean) << ", " << E(LognormalSd(mean, w.P3)) << ");";
    },
    // 12 Negative Binomial: k, p
    [](Writer& w) { w << kNegBinomial << E(w.P1) << ", " << E(w.P2) << ");"; },
    // 13 Normal: mean, sigma
    [](Writer& w) { w << kNormal << E(w.P1) << ", " << E(w.P2) << ");"; },
    // 14 Pareto: minimum, alpha
    [](Writer& w) { w << kPareto << E(w.P1) << ", " << E(w.P2) << ");"; },
    // 15 Pearson 5: scale beta, shape alpha
    [](Writer& w) { w << Shift << kPearsonT5 << E(w.P3) << ", " << E(w.P2) << ");"; },
    // 16 Pearson 6: beta, p, q
    [](Writer& w) {
      w << Shift << kPearsonT6 << E(w.P2) << ", " << E(w.P3) << ", " << E(w.P4) << ");";
    },
    // 17 Poisson: lamda
    [](Writer& w) { w << kPoisson << E(w.P1) << ");"; },
    // 18 Triangular: mode, minimum, maximum
    [](Writer& w) { w << kTriangular << E(w.P3) << ", " << E(w.P1) << ", " << E(w.P2) << ");"; },
    // 19 Uniform: the midpoint, then the minimum
    [](Writer& w) { w << kRect << E((w.P2 + w.P1) / 2) << ", " << E(w.P1) << ");"; },
    // 20 Weibull: scale beta, shape alpha
    [](Writer& w) { w << Shift << kWeibull << E(w.P3) << ", " << E(w.P2) << ");"; },
    // 21 Extreme Value IB: mean tau - 0.57722 beta, standard deviation
    [](Writer& w) {
      w << kExtremeA << E(w.P1 - w.P2 * kGumbelShift) << ", " << E(GumbelSd(w.P2)) << ");";
    },
    // 22 Johnson SB: lamda over one plus exp(-(Z - gamma) / delta)
    [](Writer& w) {
      w << Shift << E(w.P2) << kJohnsonSBHead << E(w.P3) << ")/" << E(w.P4) << kClose3End;
    },
    // 23 Johnson SU
    Unsupported,
    // 24 Laplace
    Unsupported,
    // 25 Rayleigh: a Weibull of scale sqrt(2) sigma and shape 2, in the
    // scale-first order of the Weibull row
    [](Writer& w) { w << Shift << kWeibull << E(mx::sqrt(2.0) * w.P2) << ", 2.);"; },
    // 26 Inverse Weibull: (1 / beta) (-ln U)^(-1 / alpha) over the package's
    // rectangular sampler on 0 to 1
    [](Writer& w) { w << Shift << kOpenRecip << E(w.P3) << kInvWeibullTail << E(w.P2) << ");"; },
    // 27 Logarithmic
    Unsupported,
    // 28 Hypergeometric
    Unsupported,
    // 29 Chi Squared: a gamma of mean nu and standard deviation sqrt(2 nu),
    // the form of the other gamma rows
    [](Writer& w) { w << Shift << kGamma << E(w.P2) << ", " << E(mx::sqrt(2 * w.P2)) << ");"; },
    // 30 Power Function: the beta of shapes alpha and 1 placed on the range
    [](Writer& w) {
      BetaCall(w, w.P3 / (w.P3 + 1), mx::sqrt(w.P3 / mx::pow(w.P3 + 1, 2.0) / (w.P3 + 2)));
    },
    // 31 Cauchy
    Unsupported,
};

}  // namespace brcapp
