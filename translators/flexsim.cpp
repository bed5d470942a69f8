// Flexsim 2.5: one English sentence that names the package's distribution,
// lists its values each with its role, and ends with the random number
// stream. Every word is a text of the string table. With long values the
// sentence can pass 188 characters; it is built whole.
#include "shared/checkedmath.h"
#include "translators/engine.h"

namespace brcapp {

namespace {

BRCAPP_TEXT_IDS(BRCAPP_FLEXSIM_TEXTS)

void Unsupported(Writer& w) { w << kUnsupported; }

// H " with location value of " {P1} "," " scale value of " {scale} " and"
// " shape value of " {shape} T
void LocationScaleShape(Writer& w, TextId head, double scale, double shape) {
  w << head << kWithLocation << E(w.P1) << kComma << kScale << E(scale) << kAnd << kShape
    << E(shape) << kStream;
}

// H " with minimum value of " {P1} "," " maximum value of " {maximum} ","
// " shape 1 value of " {P3} " and" " shape 2 value of " {shape2} T
void BoundedTwoShapes(Writer& w, TextId head, double maximum, double shape2) {
  w << head << kWithMinimum << E(w.P1) << kComma << kMaximum << E(maximum) << kComma << kShape1
    << E(w.P3) << kAnd << kShape2 << E(shape2) << kStream;
}

// H " with location value of " {P1} "," " scale value of " {P2} ","
// " shape 1 value of " {P3} " and" " shape 2 value of " {P4} T
void LocationScaleTwoShapes(Writer& w, TextId head) {
  w << head << kWithLocation << E(w.P1) << kComma << kScale << E(w.P2) << kComma << kShape1
    << E(w.P3) << kAnd << kShape2 << E(w.P4) << kStream;
}

}  // namespace

const Row kFlexsimRows[32] = {
    // 0 Beta: minimum, maximum, p, q
    [](Writer& w) { BoundedTwoShapes(w, kBetaHead, w.P2, w.P4); },
    // 1 Binomial: n, p
    [](Writer& w) {
      w << kBinomialHead << kWithTrials << E(w.P1) << kAnd << kProbability << E(w.P2) << kStream;
    },
    // 2 Discrete Uniform: minimum, maximum
    [](Writer& w) {
      w << kDiscreteUniformHead << kWithMinimum << E(w.P1) << kAnd << kMaximum << E(w.P2)
        << kStream;
    },
    // 3 Erlang: minimum; scale beta; shape m
    [](Writer& w) { LocationScaleShape(w, kErlangHead, w.P3, w.P2); },
    // 4 Exponential: minimum, beta
    [](Writer& w) {
      w << kExponentialHead << kWithLocation << E(w.P1) << kAnd << kScale << E(w.P2) << kStream;
    },
    // 5 Extreme Value IA
    Unsupported,
    // 6 Gamma: minimum; scale beta; shape alpha
    [](Writer& w) { LocationScaleShape(w, kGammaHead, w.P3, w.P2); },
    // 7 Geometric: p as a percentage
    [](Writer& w) { w << kGeometricHead << kWith << E(w.P1 * 100) << kPercentTrue << kStream; },
    // 8 Inverse Gaussian: minimum; scale beta; shape alpha
    [](Writer& w) { LocationScaleShape(w, kInverseGaussianHead, w.P3, w.P2); },
    // 9 Logistic
    Unsupported,
    // 10 LogLogistic: minimum; scale beta; shape p
    [](Writer& w) { LocationScaleShape(w, kLoglogisticHead, w.P3, w.P2); },
    // 11 Lognormal: minimum; sigma as the scale; mu as the shape
    [](Writer& w) { LocationScaleShape(w, kLognormalHead, w.P3, w.P2); },
    // 12 Negative Binomial: k, p
    [](Writer& w) {
      w << kNegativeBinomialHead << kWithSuccesses << E(w.P1) << kAnd << kProbability << E(w.P2)
        << kStream;
    },
    // 13 Normal: mean, sigma
    [](Writer& w) {
      w << kNormalHead << kWithMean << E(w.P1) << kAnd << kStandardDeviation << E(w.P2) << kStream;
    },
    // 14 Pareto
    Unsupported,
    // 15 Pearson 5: minimum; scale beta; shape alpha
    [](Writer& w) { LocationScaleShape(w, kPearsonT5Head, w.P3, w.P2); },
    // 16 Pearson 6: minimum; scale beta; shapes p and q
    [](Writer& w) { LocationScaleTwoShapes(w, kPearsonT6Head); },
    // 17 Poisson: lamda
    [](Writer& w) { w << kPoissonHead << kWithMean << E(w.P1) << kStream; },
    // 18 Triangular: minimum, mode, maximum
    [](Writer& w) {
      w << kTriangularHead << kWithMinimum << E(w.P1) << kComma << kModal << E(w.P3) << kAnd
        << kMaximum << E(w.P2) << kStream;
    },
    // 19 Uniform: minimum, maximum
    [](Writer& w) {
      w << kUniformHead << kWithMinimum << E(w.P1) << kAnd << kMaximum << E(w.P2) << kStream;
    },
    // 20 Weibull: minimum; scale beta; shape alpha
    [](Writer& w) { LocationScaleShape(w, kWeibullHead, w.P3, w.P2); },
    // 21 Extreme Value IB
    Unsupported,
    // 22 Johnson SB: minimum, maximum minimum + lamda, gamma, delta
    [](Writer& w) { BoundedTwoShapes(w, kJohnsonBoundedHead, w.P1 + w.P2, w.P4); },
    // 23 Johnson SU: xi; lamda; gamma and delta
    [](Writer& w) { LocationScaleTwoShapes(w, kJohnsonUnboundedHead); },
    // 24 Laplace
    Unsupported,
    // 25 Rayleigh, as a Weibull: minimum; scale sqrt(2) sigma; shape 2
    [](Writer& w) { LocationScaleShape(w, kWeibullHead, mx::sqrt(2.0) * w.P2, 2); },
    // 26 Inverse Weibull
    Unsupported,
    // 27 Logarithmic
    Unsupported,
    // 28 Hypergeometric
    Unsupported,
    // 29 Chi Squared, as a gamma: minimum; scale 2; shape nu / 2
    [](Writer& w) { LocationScaleShape(w, kGammaHead, 2, w.P2 / 2); },
    // 30 Power Function, as a beta: minimum, maximum, alpha and 1
    [](Writer& w) { BoundedTwoShapes(w, kBetaHead, w.P2, 1); },
    // 31 Cauchy
    Unsupported,
};

}  // namespace brcapp
