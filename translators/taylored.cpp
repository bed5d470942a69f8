// Taylor ED and Enterprise Dynamics: one function-call syntax ("normal(",
// "gamma(" ...) over the package's uniform number "random(1.)", in which a
// nonzero minimum is added by the function "+(" minimum ", " expression ")".
// Most functions take means and standard deviations, computed from the
// fitted parameters; the probabilities of the Binomial and the Negative
// Binomial are percentages. The two packages load the same wording from
// entries of their own.
#include <numbers>
#include <string>

#include "numerics/brcmath.h"
#include "shared/checkedmath.h"
#include "translators/engine.h"

namespace brcapp {

namespace {

BRCAPP_TEXT_PAIR_IDS(BRCAPP_TAYLORED_TEXTS)

void Unsupported(Writer& w) { w << kUnsupported; }

// The expression X the caller has written, wrapped as "+(" {P1} ", " X ")"
// when the minimum is not 0.
void Wrap(Writer& w) {
  if (w.P1 == 0) return;
  const std::string expression = std::move(w.text);
  w.text.clear();
  w << kAddOpen << E(w.P1) << ", ";
  w.text += expression;
  w << ")";
}

// The rows that test a shape first: the expression for a finite mean, the
// message otherwise.
void UnsupportedParameters(Writer& w) { w << kUnsupportedParameters; }

}  // namespace

const Row kTaylorEDRows[32] = {
    // 0 Beta: the mean above the minimum, then p and q
    [](Writer& w) {
      w << kBeta << E((w.P2 - w.P1) * (w.P3 / (w.P4 + w.P3))) << ", " << E(w.P3) << ", " << E(w.P4)
        << ")";
      Wrap(w);
    },
    // 1 Binomial: n, then p in percent
    [](Writer& w) { w << kBinomial << E(w.P1) << ", " << E(w.P2 * 100) << ")"; },
    // 2 Discrete Uniform: minimum, maximum
    [](Writer& w) { w << kDuniform << E(w.P1) << ", " << E(w.P2) << ")"; },
    // 3 Erlang: the mean beta m, then m
    [](Writer& w) {
      w << kErlang << E(w.P3 * w.P2) << ", " << E(w.P2) << ")";
      Wrap(w);
    },
    // 4 Exponential: the mean beta
    [](Writer& w) {
      w << kNegexp << E(w.P2) << ")";
      Wrap(w);
    },
    // 5 Extreme Value IA: tau minus beta times the double logarithm
    [](Writer& w) {
      if (w.P1 != 0) w << E(w.P1);
      w << "-" << E(w.P2) << kLnLnRandom;
    },
    // 6 Gamma: the mean beta alpha, then alpha
    [](Writer& w) {
      w << kGamma << E(w.P3 * w.P2) << ", " << E(w.P2) << ")";
      Wrap(w);
    },
    // 7 Geometric: the mean number of failures (1 - p) / p; a p of 0 gives "0"
    [](Writer& w) {
      if (w.P1 != 0) {
        w << kGeometric << E((1 - w.P1) / w.P1) << ")";
      } else {
        w << "0";
      }
    },
    // 8 Inverse Gaussian
    Unsupported,
    // 9 Logistic: alpha, standard deviation
    [](Writer& w) { w << kLogistic << E(w.P1) << ", " << E(LogisticSd(w.P2)) << ")"; },
    // 10 LogLogistic: the mean beta Gamma(1 - 1/p) Gamma(1 + 1/p), finite
    // for p > 1
    [](Writer& w) {
      if (!(w.P2 > 1)) return UnsupportedParameters(w);
      const double mean = mx::exp(gammaln(1 - 1 / w.P2) + gammaln(1 / w.P2 + 1)) * w.P3;
      w << kLoglogistic << E(mean) << ")";
      Wrap(w);
    },
    // 11 Lognormal: mean and standard deviation
    [](Writer& w) {
      const double mean = LognormalMean(w.P2, w.P3);
      w << kLognormal << E(mean) << ", " << E(LognormalSd(mean, w.P3)) << ")";
      Wrap(w);
    },
    // 12 Negative Binomial: k, then p in percent
    [](Writer& w) { w << kNegbinomial << E(w.P1) << ", " << E(w.P2 * 100) << ")"; },
    // 13 Normal: mean, sigma
    [](Writer& w) { w << kNormal << E(w.P1) << ", " << E(w.P2) << ")"; },
    // 14 Pareto: minimum / (1 - random)^(1 / alpha)
    [](Writer& w) { w << E(w.P1) << kParetoTail << E(w.P2) << "))"; },
    // 15 Pearson 5: the mean beta / (alpha - 1), then alpha; finite for
    // alpha > 1
    [](Writer& w) {
      if (!(w.P2 > 1)) return UnsupportedParameters(w);
      w << kPearsonT5 << E(w.P3 / (w.P2 - 1)) << ", " << E(w.P2) << ")";
      Wrap(w);
    },
    // 16 Pearson 6: the mean p beta / (q - 1), then p and q; finite for q > 1
    [](Writer& w) {
      if (!(w.P4 > 1)) return UnsupportedParameters(w);
      w << kPearsonT6 << E((w.P3 * w.P2) / (w.P4 - 1)) << ", " << E(w.P3) << ", " << E(w.P4) << ")";
      Wrap(w);
    },
    // 17 Poisson: lamda
    [](Writer& w) { w << kPoisson << E(w.P1) << ")"; },
    // 18 Triangular: mean, minimum, maximum
    [](Writer& w) {
      w << kTriangular << E((w.P3 + (w.P2 + w.P1)) / 3) << ", " << E(w.P1) << ", " << E(w.P2)
        << ")";
    },
    // 19 Uniform: minimum, maximum
    [](Writer& w) { w << kUniform << E(w.P1) << ", " << E(w.P2) << ")"; },
    // 20 Weibull: mean, alpha
    [](Writer& w) {
      w << kWeibull << E(WeibullMean(w.P2, w.P3)) << ", " << E(w.P2) << ")";
      Wrap(w);
    },
    // 21 Extreme Value IB: tau plus beta times the double logarithm
    [](Writer& w) { w << Shift << E(w.P2) << kLnLnOneMinusRandom; },
    // 22 Johnson SB: lamda over one plus exp(-(Z - gamma) / delta)
    [](Writer& w) {
      w << Shift << E(w.P2) << kJohnsonSBHead << E(w.P3) << ")/" << E(w.P4) << kClose3;
    },
    // 23 Johnson SU
    Unsupported,
    // 24 Laplace
    Unsupported,
    // 25 Rayleigh: a Weibull of mean sigma sqrt(pi / 2) and shape 2
    [](Writer& w) {
      w << kWeibull << E(mx::sqrt(std::numbers::pi / 2) * w.P2) << ", " << E(2) << ")";
      Wrap(w);
    },
    // 26 Inverse Weibull: (1 / beta) (-ln random)^(-1 / alpha)
    [](Writer& w) { w << Shift << kOpenRecip << E(w.P3) << kInvWeibullTail << E(w.P2) << "))"; },
    // 27 Logarithmic
    Unsupported,
    // 28 Hypergeometric
    Unsupported,
    // 29 Chi Squared: a gamma of mean nu and shape nu / 2
    [](Writer& w) {
      w << kGamma << E(w.P2) << ", " << E(w.P2 / 2) << ")";
      Wrap(w);
    },
    // 30 Power Function: a beta of shapes alpha and 1
    [](Writer& w) {
      w << kBeta << E((w.P2 - w.P1) * (w.P3 / (w.P3 + 1))) << ", " << E(w.P3) << ", " << E(1)
        << ")";
      Wrap(w);
    },
    // 31 Cauchy
    Unsupported,
};

}  // namespace brcapp
