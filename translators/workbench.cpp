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

const FamilyTable<Row> kWorkbenchRows = ByFamilyOr<Row>(Unsupported, {
    // minimum, maximum, p, q
    {kDistBeta,
     [](Writer& w) {
       w << kBeta << E(w.P1) << ", " << E(w.P2) << ", " << E(w.P3) << ", " << E(w.P4) << ")";
     }},
    // p, then n
    {kDistBinomial, [](Writer& w) { w << kBinomial << E(w.P2) << ", " << E(w.P1) << ")"; }},
    // minimum, maximum
    {kDistDiscreteUniform, [](Writer& w) { w << kIuniform << E(w.P1) << ", " << E(w.P2) << ")"; }},
    // a gamma of shape m and scale beta
    {kDistErlang, [](Writer& w) { GammaMoments(w, kErlang, w.P2, w.P3); }},
    // beta
    {kDistExponential, [](Writer& w) { w << Shift << kExpo << E(w.P2) << ")"; }},
    // shape alpha, scale beta
    {kDistGamma, [](Writer& w) { GammaMoments(w, kGamma, w.P2, w.P3); }},
    // p; a p of 0 gives "0"
    {kDistGeometric,
     [](Writer& w) {
       if (w.P1 != 0) {
         w << kGeometric << E(w.P1) << ")";
       } else {
         w << "0";
       }
     }},
    // mean and standard deviation
    {kDistLognormal,
     [](Writer& w) {
       const double mean = LognormalMean(w.P2, w.P3);
       w << Shift << kLognormal << E(mean) << ", " << E(LognormalSd(mean, w.P3)) << ")";
     }},
    // k, p
    {kDistNegativeBinomial,
     [](Writer& w) { w << kNbinomial << E(w.P1) << ", " << E(w.P2) << ")"; }},
    // mean, sigma
    {kDistNormal, [](Writer& w) { w << kNormal << E(w.P1) << ", " << E(w.P2) << ")"; }},
    // alpha, beta
    {kDistPearson5,
     [](Writer& w) { w << Shift << kPearson5 << E(w.P2) << ", " << E(w.P3) << ")"; }},
    // p, q, then beta
    {kDistPearson6,
     [](Writer& w) {
       w << Shift << kPearson6 << E(w.P3) << ", " << E(w.P4) << ", " << E(w.P2) << ")";
     }},
    // lamda
    {kDistPoisson, [](Writer& w) { w << kPoisson << E(w.P1) << ")"; }},
    // minimum, mode, maximum
    {kDistTriangular,
     [](Writer& w) { w << kTriangular << E(w.P1) << ", " << E(w.P3) << ", " << E(w.P2) << ")"; }},
    // minimum, maximum
    {kDistUniform, [](Writer& w) { w << kUniform << E(w.P1) << ", " << E(w.P2) << ")"; }},
    // alpha, beta
    {kDistWeibull, [](Writer& w) { w << Shift << kWeibull << E(w.P2) << ", " << E(w.P3) << ")"; }},
    // a Weibull of shape 2 and scale sqrt(2) sigma
    {kDistRayleigh,
     [](Writer& w) { w << Shift << kWeibull << E(2) << ", " << E(mx::sqrt(2.0) * w.P2) << ")"; }},
    // mean nu, standard deviation sqrt(2 nu)
    {kDistChisquared,
     [](Writer& w) { w << Shift << kGamma << E(w.P2) << ", " << E(mx::sqrt(w.P2 + w.P2)) << ")"; }},
    // minimum, maximum, alpha and 1
    {kDistPowerFunction,
     [](Writer& w) {
       w << kBeta << E(w.P1) << ", " << E(w.P2) << ", " << E(w.P3) << ", " << E(1) << ")";
     }},
});

}  // namespace brcapp
