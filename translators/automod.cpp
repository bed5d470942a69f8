// AutoMod: a lower-case keyword, a blank and the comma-separated parameters
// without parentheses ("gamma 2., 3."); the uniform sample of the
// inverse-transform rows is "(uniform 0.5, 0.5)".
#include "shared/checkedmath.h"
#include "translators/engine.h"

namespace brcapp {

namespace {

BRCAPP_TEXT_IDS(BRCAPP_AUTOMOD_TEXTS)

void Unsupported(Writer& w) { w << kUnsupported; }

}  // namespace

const FamilyTable<Row> kAutoModRows = ByFamilyOr<Row>(Unsupported, {
    // range / (1 + G(q) / G(p)) from two gamma samples of scale 1
    {kDistBeta,
     [](Writer& w) {
       w << Shift << E(w.P2 - w.P1) << kBetaHead << " " << E(w.P4) << ", 1." << kBetaMiddle << " "
         << E(w.P3) << ", 1."
         << "))";
     }},
    // P1 + floor(U * (P2 - P1 + 1))
    {kDistDiscreteUniform, [](Writer& w) { w << Shift << kFloorU << WidthTerms << kPlusOneClose; }},
    // shape m, scale beta
    {kDistErlang, [](Writer& w) { w << Shift << kGamma << " " << E(w.P2) << ", " << E(w.P3); }},
    {kDistExponential, [](Writer& w) { w << Shift << kExponential << " " << E(w.P2); }},
    {kDistExtremeValueIA,
     [](Writer& w) {
       if (w.P1 != 0) w << E(w.P1);
       w << "-" << E(w.P2) << kLogLogU;
     }},
    // shape alpha, scale beta
    {kDistGamma, [](Writer& w) { w << Shift << kGamma << " " << E(w.P2) << ", " << E(w.P3); }},
    // failures before the first success
    {kDistGeometric,
     [](Writer& w) {
       if (w.P1 == 0) w << "0";
       if (w.P1 != 0) w << kGeometricHead << E(w.P1) << "))";
     }},
    {kDistLogistic, [](Writer& w) { w << E(w.P1) << "-" << E(w.P2) << kLogisticTail; }},
    {kDistLoglogistic,
     [](Writer& w) { w << Shift << E(w.P3) << kLogLogisticTail << E(w.P2) << ")"; }},
    // mu and sigma of the logarithm
    {kDistLognormal,
     [](Writer& w) { w << Shift << kLognormal << " " << E(w.P2) << ", " << E(w.P3); }},
    {kDistNormal, [](Writer& w) { w << kNormal << " " << E(w.P1) << ", " << E(w.P2); }},
    {kDistPareto, [](Writer& w) { w << E(w.P1) << kParetoTail << E(w.P2) << ")"; }},
    // the reciprocal of a gamma sample of shape alpha and
    // scale 1 / beta
    {kDistPearson5,
     [](Writer& w) { w << Shift << kRecipGamma << " " << E(w.P2) << ", " << E(1 / w.P3) << ")"; }},
    // beta times the ratio of two gamma samples of scale beta
    {kDistPearson6,
     [](Writer& w) {
       w << Shift << E(w.P2) << "*"
         << "(" << kGamma << " " << E(w.P3) << ", " << E(w.P2) << ")/(" << kGamma << " " << E(w.P4)
         << ", " << E(w.P2) << ")";
     }},
    // minimum, mode, maximum
    {kDistTriangular,
     [](Writer& w) { w << kTriangular << " " << E(w.P1) << ", " << E(w.P3) << ", " << E(w.P2); }},
    // midpoint and half-width
    {kDistUniform,
     [](Writer& w) {
       w << kUniform << " " << E((w.P2 + w.P1) / 2) << ", " << E((w.P2 - w.P1) / 2);
     }},
    // shape alpha, scale beta
    {kDistWeibull, [](Writer& w) { w << Shift << kWeibull << " " << E(w.P2) << ", " << E(w.P3); }},
    {kDistExtremeValueIB, [](Writer& w) { w << Shift << E(w.P2) << kLogLogOneMinusU; }},
    {kDistJohnsonSB,
     [](Writer& w) {
       w << Shift << E(w.P2) << kJohnsonSBHead << E(w.P3) << ")/" << E(w.P4) << kClose3;
     }},
    // a Weibull with shape 2 and scale sqrt(2) sigma
    {kDistRayleigh, [](Writer& w) { w << Shift << kWeibull << " 2.," << E(mx::sqrt(2.0) * w.P2); }},
    {kDistInverseWeibull,
     [](Writer& w) { w << Shift << kOpenRecip << E(w.P3) << kInvWeibullTail << E(w.P2) << "))"; }},
    // a gamma with shape nu / 2 and scale 2
    {kDistChisquared, [](Writer& w) { w << Shift << kGamma << " " << E(w.P2 / 2) << ", 2."; }},
    // a Beta with shapes alpha and 1, as in row 0
    {kDistPowerFunction,
     [](Writer& w) {
       w << Shift << E(w.P2 - w.P1) << kBetaHead << " " << E(1) << ", 1." << kBetaMiddle << " "
         << E(w.P3) << ", 1."
         << "))";
     }},
});

}  // namespace brcapp
