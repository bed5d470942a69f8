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

const FamilyTable<Row> kStrategizerRows = ByFamilyOr<Row>(Unsupported, {
    // shapes p and q
    {kDistBeta, [](Writer& w) { BetaOfGammas(w, w.P3, w.P4); }},
    // p, then n
    {kDistBinomial, [](Writer& w) { w << kBinomial << E(w.P2) << ", " << E(w.P1) << ")"; }},
    // minimum, maximum
    {kDistDiscreteUniform, [](Writer& w) { w << kIuniform << E(w.P1) << ", " << E(w.P2) << ")"; }},
    // mean and standard deviation of the gamma of shape m, scale beta
    {kDistErlang,
     [](Writer& w) {
       w << Shift;
       GammaCall(w, kErlang, w.P2, w.P3);
     }},
    // beta
    {kDistExponential, [](Writer& w) { w << Shift << kExponential << E(w.P2) << ")"; }},
    // shape alpha, scale beta
    {kDistGamma,
     [](Writer& w) {
       w << Shift;
       GammaCall(w, kGamma, w.P2, w.P3);
     }},
    // p; a p of 0 gives "0"
    {kDistGeometric,
     [](Writer& w) {
       if (w.P1 != 0) {
         w << kGeometric << E(w.P1) << ")";
       } else {
         w << "0";
       }
     }},
    // mean, sigma and the fixed third argument
    {kDistNormal, [](Writer& w) { w << kNormal << E(w.P1) << ", " << E(w.P2) << ", 0)"; }},
    // the reciprocal of a gamma of shape alpha and scale
    // mean alpha / beta, standard deviation sqrt(alpha / beta^2)
    {kDistPearson5,
     [](Writer& w) {
       w << Shift << kRecipGamma << E(w.P2 / w.P3) << ", " << E(mx::sqrt(w.P2 / mx::pow(w.P3, 2.0)))
         << ")";
     }},
    // beta times the ratio of two gammas of shapes p and q and
    // scale beta
    {kDistPearson6,
     [](Writer& w) {
       w << Shift << E(w.P2) << "*";
       GammaCall(w, kGamma, w.P3, w.P2);
       w << "/";
       GammaCall(w, kGamma, w.P4, w.P2);
     }},
    // lamda
    {kDistPoisson, [](Writer& w) { w << kPoisson << E(w.P1) << ")"; }},
    // minimum, mode, maximum
    {kDistTriangular,
     [](Writer& w) { w << kTriangular << E(w.P1) << ", " << E(w.P3) << ", " << E(w.P2) << ")"; }},
    // minimum, maximum
    {kDistUniform, [](Writer& w) { w << kUniform << E(w.P1) << ", " << E(w.P2) << ")"; }},
    // mean nu, standard deviation sqrt(2 nu)
    {kDistChisquared,
     [](Writer& w) { w << Shift << kGamma << E(w.P2) << ", " << E(mx::sqrt(w.P2 + w.P2)) << ")"; }},
    // shapes alpha and 1
    {kDistPowerFunction, [](Writer& w) { BetaOfGammas(w, w.P3, 1); }},
});

}  // namespace brcapp
