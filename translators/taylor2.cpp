// Taylor II and ShowFlow: one bracket syntax ("normal[", "gamma[" ...) over
// the package's uniform number "ran". Most functions take the mean of the
// distribution, so the rows convert the fitted parameters into means. The two
// packages load the same wording from entries of their own.
#include <numbers>

#include "shared/checkedmath.h"
#include "translators/engine.h"

namespace brcapp {

namespace {

BRCAPP_TEXT_PAIR_IDS(BRCAPP_TAYLOR2_TEXTS)

constexpr double kPi = std::numbers::pi;

void Unsupported(Writer& w) { w << kUnsupported; }

}  // namespace

const Row kTaylorIIRows[32] = {
    // 0 Beta: the mean above the minimum, then p and q
    [](Writer& w) {
      w << Shift << kBeta << E((w.P2 - w.P1) * (w.P3 / (w.P4 + w.P3))) << ", " << E(w.P3) << ", "
        << E(w.P4) << "]";
    },
    // 1 Binomial: n, p
    [](Writer& w) { w << kBinomial << E(w.P1) << ", " << E(w.P2) << "]"; },
    // 2 Discrete Uniform: the minimum plus a truncated multiple of the count
    // of values
    [](Writer& w) { w << Shift << kTruncRan << WidthTerms << kPlusOneClose; },
    // 3 Erlang: the mean beta m, then m
    [](Writer& w) { w << Shift << kErlang << E(w.P3 * w.P2) << ", " << E(w.P2) << "]"; },
    // 4 Exponential: the mean beta
    [](Writer& w) { w << Shift << kNegexp << E(w.P2) << "]"; },
    // 5 Extreme Value IA: tau minus beta times the double logarithm
    [](Writer& w) {
      if (w.P1 != 0) w << E(w.P1);
      w << "-" << E(w.P2) << kLnLnRan;
    },
    // 6 Gamma: the mean beta alpha, then alpha
    [](Writer& w) { w << Shift << kGamma << E(w.P3 * w.P2) << ", " << E(w.P2) << "]"; },
    // 7 Geometric: the mean number of failures (1 - p) / p; a p of 0 gives "0"
    [](Writer& w) {
      if (w.P1 != 0) {
        w << kGeometric << E((1 - w.P1) / w.P1) << "]";
      } else {
        w << "0";
      }
    },
    // 8 Inverse Gaussian
    Unsupported,
    // 9 Logistic: alpha, standard deviation
    [](Writer& w) { w << kLogistic << E(w.P1) << ", " << E(LogisticSd(w.P2)) << "]"; },
    // 10 LogLogistic: beta (1 / ran - 1)^(-1 / p)
    [](Writer& w) { w << Shift << E(w.P3) << kLogLogisticTail << E(w.P2) << ")"; },
    // 11 Lognormal: mean and standard deviation
    [](Writer& w) {
      const double mean = LognormalMean(w.P2, w.P3);
      w << Shift << kLognormal << E(mean) << ", " << E(LognormalSd(mean, w.P3)) << "]";
    },
    // 12 Negative Binomial: k, p
    [](Writer& w) { w << kNegbinomial << E(w.P1) << ", " << E(w.P2) << "]"; },
    // 13 Normal: mean, sigma
    [](Writer& w) { w << kNormal << E(w.P1) << ", " << E(w.P2) << "]"; },
    // 14 Pareto: minimum / (1 - ran)^(1 / alpha)
    [](Writer& w) { w << E(w.P1) << kParetoTail << E(w.P2) << "))"; },
    // 15 Pearson 5: the mean beta / (alpha - 1), then alpha; no finite mean
    // for alpha <= 1
    [](Writer& w) {
      if (!(w.P2 > 1)) {
        w << kUnsupportedParameters;
        return;
      }
      w << Shift << kPearson5 << E(w.P3 / (w.P2 - 1)) << ", " << E(w.P2) << "]";
    },
    // 16 Pearson 6: the mean p beta / (q - 1), then p and q; no finite mean
    // for q <= 1
    [](Writer& w) {
      if (!(w.P4 > 1)) {
        w << kUnsupportedParameters;
        return;
      }
      w << Shift << kPearson6 << E((w.P3 * w.P2) / (w.P4 - 1)) << ", " << E(w.P3) << ", " << E(w.P4)
        << "]";
    },
    // 17 Poisson: lamda
    [](Writer& w) { w << kPoisson << E(w.P1) << "]"; },
    // 18 Triangular: mean, minimum, maximum
    [](Writer& w) {
      w << kTriangular << E((w.P3 + (w.P2 + w.P1)) / 3) << ", " << E(w.P1) << ", " << E(w.P2)
        << "]";
    },
    // 19 Uniform: minimum, maximum
    [](Writer& w) { w << kUniform << E(w.P1) << ", " << E(w.P2) << "]"; },
    // 20 Weibull: mean, alpha
    [](Writer& w) {
      w << Shift << kWeibull << E(WeibullMean(w.P2, w.P3)) << ", " << E(w.P2) << "]";
    },
    // 21 Extreme Value IB: tau plus beta times the double logarithm
    [](Writer& w) { w << Shift << E(w.P2) << kLnLnOneMinusRan; },
    // 22 Johnson SB: lamda over one plus exp(-(Z - gamma) / delta)
    [](Writer& w) {
      w << Shift << E(w.P2) << kJohnsonSBHead << E(w.P3) << ")/" << E(w.P4) << kClose3;
    },
    // 23 Johnson SU
    Unsupported,
    // 24 Laplace
    Unsupported,
    // 25 Rayleigh: a Weibull of mean sigma sqrt(pi / 2) and shape 2
    [](Writer& w) { w << Shift << kWeibull << E(mx::sqrt(kPi / 2) * w.P2) << ", " << E(2) << "]"; },
    // 26 Inverse Weibull: (1 / beta) (-ln ran)^(-1 / alpha)
    [](Writer& w) { w << Shift << kOpenRecip << E(w.P3) << kInvWeibullTail << E(w.P2) << ")"; },
    // 27 Logarithmic
    Unsupported,
    // 28 Hypergeometric
    Unsupported,
    // 29 Chi Squared: a gamma of mean nu and shape nu / 2
    [](Writer& w) { w << Shift << kGamma << E(w.P2) << ", " << E(w.P2 / 2) << "]"; },
    // 30 Power Function: a beta of shapes alpha and 1
    [](Writer& w) {
      w << Shift << kBeta << E((w.P2 - w.P1) * (w.P3 / (w.P3 + 1))) << ", " << E(w.P3) << ", "
        << E(1) << "]";
    },
    // 31 Cauchy
    Unsupported,
};

}  // namespace brcapp
