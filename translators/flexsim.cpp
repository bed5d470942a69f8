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

const FamilyTable<Row> kFlexsimRows = ByFamilyOr<Row>(Unsupported, {
    // minimum, maximum, p, q
    {kDistBeta, [](Writer& w) { BoundedTwoShapes(w, kBetaHead, w.P2, w.P4); }},
    // n, p
    {kDistBinomial,
     [](Writer& w) {
       w << kBinomialHead << kWithTrials << E(w.P1) << kAnd << kProbability << E(w.P2) << kStream;
     }},
    // minimum, maximum
    {kDistDiscreteUniform,
     [](Writer& w) {
       w << kDiscreteUniformHead << kWithMinimum << E(w.P1) << kAnd << kMaximum << E(w.P2)
         << kStream;
     }},
    // minimum; scale beta; shape m
    {kDistErlang, [](Writer& w) { LocationScaleShape(w, kErlangHead, w.P3, w.P2); }},
    // minimum, beta
    {kDistExponential,
     [](Writer& w) {
       w << kExponentialHead << kWithLocation << E(w.P1) << kAnd << kScale << E(w.P2) << kStream;
     }},
    // minimum; scale beta; shape alpha
    {kDistGamma, [](Writer& w) { LocationScaleShape(w, kGammaHead, w.P3, w.P2); }},
    // p as a percentage
    {kDistGeometric,
     [](Writer& w) { w << kGeometricHead << kWith << E(w.P1 * 100) << kPercentTrue << kStream; }},
    // minimum; scale beta; shape alpha
    {kDistInverseGaussian,
     [](Writer& w) { LocationScaleShape(w, kInverseGaussianHead, w.P3, w.P2); }},
    // minimum; scale beta; shape p
    {kDistLoglogistic, [](Writer& w) { LocationScaleShape(w, kLoglogisticHead, w.P3, w.P2); }},
    // minimum; sigma as the scale; mu as the shape
    {kDistLognormal, [](Writer& w) { LocationScaleShape(w, kLognormalHead, w.P3, w.P2); }},
    // k, p
    {kDistNegativeBinomial,
     [](Writer& w) {
       w << kNegativeBinomialHead << kWithSuccesses << E(w.P1) << kAnd << kProbability << E(w.P2)
         << kStream;
     }},
    // mean, sigma
    {kDistNormal,
     [](Writer& w) {
       w << kNormalHead << kWithMean << E(w.P1) << kAnd << kStandardDeviation << E(w.P2) << kStream;
     }},
    // minimum; scale beta; shape alpha
    {kDistPearson5, [](Writer& w) { LocationScaleShape(w, kPearsonT5Head, w.P3, w.P2); }},
    // minimum; scale beta; shapes p and q
    {kDistPearson6, [](Writer& w) { LocationScaleTwoShapes(w, kPearsonT6Head); }},
    // lamda
    {kDistPoisson, [](Writer& w) { w << kPoissonHead << kWithMean << E(w.P1) << kStream; }},
    // minimum, mode, maximum
    {kDistTriangular,
     [](Writer& w) {
       w << kTriangularHead << kWithMinimum << E(w.P1) << kComma << kModal << E(w.P3) << kAnd
         << kMaximum << E(w.P2) << kStream;
     }},
    // minimum, maximum
    {kDistUniform,
     [](Writer& w) {
       w << kUniformHead << kWithMinimum << E(w.P1) << kAnd << kMaximum << E(w.P2) << kStream;
     }},
    // minimum; scale beta; shape alpha
    {kDistWeibull, [](Writer& w) { LocationScaleShape(w, kWeibullHead, w.P3, w.P2); }},
    // minimum, maximum minimum + lamda, gamma, delta
    {kDistJohnsonSB,
     [](Writer& w) { BoundedTwoShapes(w, kJohnsonBoundedHead, w.P1 + w.P2, w.P4); }},
    // xi; lamda; gamma and delta
    {kDistJohnsonSU, [](Writer& w) { LocationScaleTwoShapes(w, kJohnsonUnboundedHead); }},
    // minimum; scale sqrt(2) sigma; shape 2
    {kDistRayleigh,
     [](Writer& w) { LocationScaleShape(w, kWeibullHead, mx::sqrt(2.0) * w.P2, 2); }},
    // minimum; scale 2; shape nu / 2
    {kDistChisquared, [](Writer& w) { LocationScaleShape(w, kGammaHead, 2, w.P2 / 2); }},
    // minimum, maximum, alpha and 1
    {kDistPowerFunction, [](Writer& w) { BoundedTwoShapes(w, kBetaHead, w.P2, 1); }},
});

}  // namespace brcapp
