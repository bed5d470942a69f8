// SIMAN: sampling functions whose gamma and Weibull members take the scale
// first, and inverse-transform rows over UNIFORM(0.,1.).
#include "shared/checkedmath.h"
#include "translators/engine.h"

namespace brcapp {

namespace {

BRCAPP_TEXT_IDS(BRCAPP_SIMAN_TEXTS)

void Unsupported(Writer& w) { w << kUnsupported; }

}  // namespace

const FamilyTable<Row> kSimanRows = ByFamilyOr<Row>(Unsupported, {
    {kDistBeta,
     [](Writer& w) { w << Shift << RangeFactor << kBETA << E(w.P3) << ", " << E(w.P4) << ")"; }},
    // probability 1 / n at each value from P1 to P2
    {kDistDiscreteUniform,
     [](Writer& w) {
       const double p = DiscreteProbability(w);
       w << kDISCRETE << E(p) << ", " << E(w.P1) << ", ..., " << E(p) << "," << E(w.P2) << ")";
     }},
    // scale beta, shape m
    {kDistErlang, [](Writer& w) { w << Shift << kERLANG << E(w.P3) << ", " << E(w.P2) << ")"; }},
    {kDistExponential, [](Writer& w) { w << Shift << kEXPONENTIAL << E(w.P2) << ")"; }},
    {kDistExtremeValueIA,
     [](Writer& w) {
       if (w.P1 != 0) w << E(w.P1);
       w << "-" << E(w.P2) << kLnLnU;
     }},
    // scale beta, shape alpha
    {kDistGamma, [](Writer& w) { w << Shift << kGAMMA << E(w.P3) << ", " << E(w.P2) << ")"; }},
    {kDistLogistic, [](Writer& w) { w << E(w.P1) << "-" << E(w.P2) << kLogisticTail; }},
    {kDistLoglogistic,
     [](Writer& w) { w << Shift << E(w.P3) << kLogLogisticTail << E(w.P2) << ")"; }},
    // mu and sigma of the logarithm
    {kDistLognormal,
     [](Writer& w) { w << Shift << kLOGNORMAL << E(w.P2) << ", " << E(w.P3) << ")"; }},
    {kDistNormal, [](Writer& w) { w << kNORMAL << E(w.P1) << ", " << E(w.P2) << ")"; }},
    {kDistPareto, [](Writer& w) { w << E(w.P1) << kParetoTail << E(w.P2) << ")"; }},
    // 1 / (X - minimum) is a gamma sample of scale 1 / beta
    // and shape alpha
    {kDistPearson5,
     [](Writer& w) { w << Shift << kRecipGAMMA << E(1 / w.P3) << ", " << E(w.P2) << ")"; }},
    // beta times the ratio of two gamma samples
    {kDistPearson6,
     [](Writer& w) {
       w << Shift << E(w.P2) << "*" << kGAMMA << E(w.P2) << ", " << E(w.P3) << kDivGAMMA << E(w.P2)
         << ", " << E(w.P4) << ")";
     }},
    {kDistPoisson, [](Writer& w) { w << kPOISSON << E(w.P1) << ")"; }},
    // minimum, mode, maximum
    {kDistTriangular,
     [](Writer& w) { w << kTRIANGULAR << E(w.P1) << ", " << E(w.P3) << ", " << E(w.P2) << ")"; }},
    {kDistUniform, [](Writer& w) { w << kUNIFORM << E(w.P1) << ", " << E(w.P2) << ")"; }},
    // scale beta, shape alpha
    {kDistWeibull, [](Writer& w) { w << Shift << kWEIBULL << E(w.P3) << ", " << E(w.P2) << ")"; }},
    {kDistExtremeValueIB, [](Writer& w) { w << Shift << E(w.P2) << kLnLnOneMinusU; }},
    {kDistJohnsonSB,
     [](Writer& w) {
       w << Shift << E(w.P2) << kJohnsonSBHead << E(w.P3) << ")/" << E(w.P4) << kClose3;
     }},
    // a Weibull with scale sqrt(2) sigma and shape 2
    {kDistRayleigh,
     [](Writer& w) { w << Shift << kWEIBULL << E(mx::sqrt(2.0) * w.P2) << ", " << E(2) << ")"; }},
    {kDistInverseWeibull,
     [](Writer& w) { w << Shift << kOpenRecip << E(w.P3) << kInvWeibullTail << E(w.P2) << ")"; }},
    // a gamma with scale 2 and shape nu / 2
    {kDistChisquared,
     [](Writer& w) { w << Shift << kGAMMA << E(2) << ", " << E(w.P2 / 2) << ")"; }},
    // a Beta with shapes alpha and 1 on the range
    {kDistPowerFunction,
     [](Writer& w) { w << Shift << RangeFactor << kBETA << E(w.P3) << ", " << E(1) << ")"; }},
});

}  // namespace brcapp
