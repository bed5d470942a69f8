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

const FamilyTable<Row> kMicroSaintRows = ByFamilyOr<Row>(Unsupported, {
    // the beta of shapes p and q placed on the range
    {kDistBeta,
     [](Writer& w) {
       const double sum = w.P3 + w.P4;
       BetaCall(w, w.P3 / sum, mx::sqrt(w.P3 * w.P4 / mx::pow(sum, 2.0) / (sum + 1)));
     }},
    // n, p
    {kDistBinomial, [](Writer& w) { w << kBinomial << E(w.P1) << ", " << E(w.P2) << ");"; }},
    // minimum, maximum
    {kDistDiscreteUniform,
     [](Writer& w) { w << kDiscreteRect << E(w.P1) << ", " << E(w.P2) << ");"; }},
    // a gamma of shape m and scale beta
    {kDistErlang, [](Writer& w) { GammaCall(w, w.P2, w.P3); }},
    // beta
    {kDistExponential, [](Writer& w) { w << Shift << kExpon << E(w.P2) << ");"; }},
    // mean tau + 0.57722 beta, standard deviation
    {kDistExtremeValueIA,
     [](Writer& w) {
       w << kExtremeB << E(w.P2 * kGumbelShift + w.P1) << ", " << E(GumbelSd(w.P2)) << ");";
     }},
    // shape alpha, scale beta
    {kDistGamma, [](Writer& w) { GammaCall(w, w.P2, w.P3); }},
    // the mean (1 - p) / p; a p of 0 gives "0"
    {kDistGeometric,
     [](Writer& w) {
       if (w.P1 != 0) {
         w << kGeometric << E((1 - w.P1) / w.P1) << ");";
       } else {
         w << "0";
       }
     }},
    // mean beta, standard deviation sqrt(beta^3 / alpha)
    {kDistInverseGaussian,
     [](Writer& w) {
       w << Shift << kInvGaussian << E(w.P3) << ", " << E(mx::sqrt(mx::pow(w.P3, 3.0) / w.P2))
         << ");";
     }},
    // alpha, standard deviation
    {kDistLogistic,
     [](Writer& w) { w << kLogistic << E(w.P1) << ", " << E(LogisticSd(w.P2)) << ");"; }},
    // scale beta, shape p
    {kDistLoglogistic,
     [](Writer& w) { w << Shift << kLogLogistic << E(w.P3) << ", " << E(w.P2) << ");"; }},
    // mean and standard deviation
    {kDistLognormal,
     [](Writer& w) {
       const double mean = LognormalMean(w.P2, w.P3);
       w << Shift << kLognormal << E(mean) << ", " << E(LognormalSd(mean, w.P3)) << ");";
     }},
    // k, p
    {kDistNegativeBinomial,
     [](Writer& w) { w << kNegBinomial << E(w.P1) << ", " << E(w.P2) << ");"; }},
    // mean, sigma
    {kDistNormal, [](Writer& w) { w << kNormal << E(w.P1) << ", " << E(w.P2) << ");"; }},
    // minimum, alpha
    {kDistPareto, [](Writer& w) { w << kPareto << E(w.P1) << ", " << E(w.P2) << ");"; }},
    // scale beta, shape alpha
    {kDistPearson5,
     [](Writer& w) { w << Shift << kPearsonT5 << E(w.P3) << ", " << E(w.P2) << ");"; }},
    // beta, p, q
    {kDistPearson6,
     [](Writer& w) {
       w << Shift << kPearsonT6 << E(w.P2) << ", " << E(w.P3) << ", " << E(w.P4) << ");";
     }},
    // lamda
    {kDistPoisson, [](Writer& w) { w << kPoisson << E(w.P1) << ");"; }},
    // mode, minimum, maximum
    {kDistTriangular,
     [](Writer& w) { w << kTriangular << E(w.P3) << ", " << E(w.P1) << ", " << E(w.P2) << ");"; }},
    // the midpoint, then the minimum
    {kDistUniform,
     [](Writer& w) { w << kRect << E((w.P2 + w.P1) / 2) << ", " << E(w.P1) << ");"; }},
    // scale beta, shape alpha
    {kDistWeibull, [](Writer& w) { w << Shift << kWeibull << E(w.P3) << ", " << E(w.P2) << ");"; }},
    // mean tau - 0.57722 beta, standard deviation
    {kDistExtremeValueIB,
     [](Writer& w) {
       w << kExtremeA << E(w.P1 - w.P2 * kGumbelShift) << ", " << E(GumbelSd(w.P2)) << ");";
     }},
    // lamda over one plus exp(-(Z - gamma) / delta)
    {kDistJohnsonSB,
     [](Writer& w) {
       w << Shift << E(w.P2) << kJohnsonSBHead << E(w.P3) << ")/" << E(w.P4) << kClose3End;
     }},
    // a Weibull of scale sqrt(2) sigma and shape 2, in the
    // scale-first order of the Weibull row
    {kDistRayleigh,
     [](Writer& w) { w << Shift << kWeibull << E(mx::sqrt(2.0) * w.P2) << ", 2.);"; }},
    // (1 / beta) (-ln U)^(-1 / alpha) over the package's
    // rectangular sampler on 0 to 1
    {kDistInverseWeibull,
     [](Writer& w) { w << Shift << kOpenRecip << E(w.P3) << kInvWeibullTail << E(w.P2) << ");"; }},
    // a gamma of mean nu and standard deviation sqrt(2 nu),
    // the form of the other gamma rows
    {kDistChisquared,
     [](Writer& w) { w << Shift << kGamma << E(w.P2) << ", " << E(mx::sqrt(2 * w.P2)) << ");"; }},
    // the beta of shapes alpha and 1 placed on the range
    {kDistPowerFunction,
     [](Writer& w) {
       BetaCall(w, w.P3 / (w.P3 + 1), mx::sqrt(w.P3 / mx::pow(w.P3 + 1, 2.0) / (w.P3 + 2)));
     }},
});

}  // namespace brcapp
