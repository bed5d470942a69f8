// AweSim 2.0 and FACTOR/AIM: one procedure, each package with its own texts.
// Every sampling function ends with the last argument 0; the
// inverse-transform rows sample the package's uniform UNFRM(0,1,0) or
// UNIFORM(0,1,0).
#include "shared/checkedmath.h"
#include "translators/engine.h"

namespace brcapp {

namespace {

namespace awesim {
BRCAPP_TEXT_IDS(BRCAPP_AWESIM_TEXTS)
}  // namespace awesim

namespace factoraim {
BRCAPP_TEXT_IDS(BRCAPP_FACTORAIM_TEXTS)
}  // namespace factoraim

// Each name stands for the pair of texts; the writer takes the one of its
// package.
#define BRCAPP_TEXT_PAIR(id, name, text) constexpr TextPair name{{awesim::name, factoraim::name}};
BRCAPP_AWESIM_TEXTS(BRCAPP_TEXT_PAIR)
#undef BRCAPP_TEXT_PAIR

void Unsupported(Writer& w) { w << kUnsupported; }

}  // namespace

const FamilyTable<Row> kAweSimFactorAimRows = ByFamilyOr<Row>(Unsupported, {
    {kDistBeta,
     [](Writer& w) {
       w << Shift << RangeFactor << kBETA << E(w.P3) << ", " << E(w.P4) << kZeroTail;
     }},
    // P1 + FLOOR(U * (P2 - P1 + 1))
    {kDistDiscreteUniform, [](Writer& w) { w << Shift << kFloorU << WidthTerms << kPlusOneClose; }},
    // scale beta, shape m
    {kDistErlang,
     [](Writer& w) { w << Shift << kERLANG << E(w.P3) << ", " << E(w.P2) << kZeroTail; }},
    {kDistExponential, [](Writer& w) { w << Shift << kEXPON << E(w.P2) << kZeroTail; }},
    {kDistExtremeValueIA,
     [](Writer& w) {
       if (w.P1 != 0) w << E(w.P1);
       w << "-" << E(w.P2) << kLogLogU;
     }},
    // scale beta, shape alpha
    {kDistGamma, [](Writer& w) { w << Shift << kGAMA << E(w.P3) << ", " << E(w.P2) << kZeroTail; }},
    // failures before the first success
    {kDistGeometric,
     [](Writer& w) {
       if (w.P1 == 0) w << "0";
       if (w.P1 != 0) w << kGeometricHead << E(w.P1) << "))";
     }},
    {kDistLogistic,
     [](Writer& w) {
       if (w.P1 != 0) w << E(w.P1);
       w << "-" << E(w.P2) << kLogisticTail;
     }},
    {kDistLoglogistic,
     [](Writer& w) { w << Shift << E(w.P3) << kLogLogisticTail << E(w.P2) << ")"; }},
    // mean and standard deviation
    {kDistLognormal,
     [](Writer& w) {
       const double m = LognormalMean(w.P2, w.P3);
       w << Shift << kLOGN << E(m) << ", " << E(LognormalSd(m, w.P3)) << kZeroTail;
     }},
    {kDistNormal, [](Writer& w) { w << kNORM << E(w.P1) << ", " << E(w.P2) << kZeroTail; }},
    {kDistPareto, [](Writer& w) { w << E(w.P1) << kParetoTail << E(w.P2) << ")"; }},
    // the reciprocal of a gamma sample of scale 1 / beta
    {kDistPearson5,
     [](Writer& w) { w << Shift << kRecipGAMA << E(1 / w.P3) << ", " << E(w.P2) << kZeroTail; }},
    // beta times the ratio of two gamma samples
    {kDistPearson6,
     [](Writer& w) {
       w << Shift << E(w.P2) << "*" << kGAMA << E(w.P2) << ", " << E(w.P3) << kZeroTail << "/"
         << kGAMA << E(w.P2) << ", " << E(w.P4) << kZeroTail;
     }},
    {kDistPoisson, [](Writer& w) { w << kPOIS << E(w.P1) << kZeroTail; }},
    // minimum, mode, maximum
    {kDistTriangular,
     [](Writer& w) { w << kTRIA << E(w.P1) << ", " << E(w.P3) << ", " << E(w.P2) << kZeroTail; }},
    {kDistUniform, [](Writer& w) { w << kUNIF << E(w.P1) << ", " << E(w.P2) << kZeroTail; }},
    // beta to the power alpha, then alpha
    {kDistWeibull,
     [](Writer& w) {
       w << Shift << kWEIB << E(mx::pow(w.P3, w.P2)) << ", " << E(w.P2) << kZeroTail;
     }},
    {kDistExtremeValueIB, [](Writer& w) { w << Shift << E(w.P2) << kLogLogOneMinusU; }},
    {kDistJohnsonSB,
     [](Writer& w) {
       w << Shift << E(w.P2) << kJohnsonSBHead << E(w.P3) << ")/" << E(w.P4) << kClose3;
     }},
    // a Weibull with shape 2 and scale sqrt(2) sigma, written
    // as in row 20
    {kDistRayleigh,
     [](Writer& w) {
       w << Shift << kWEIB << E(mx::pow(mx::sqrt(2.0) * w.P2, 2.0)) << ", " << E(2) << kZeroTail;
     }},
    {kDistInverseWeibull,
     [](Writer& w) { w << Shift << kOpenRecip << E(w.P3) << kInvWeibullTail << E(w.P2) << ")"; }},
    // a gamma with scale 2 and shape nu / 2
    {kDistChisquared,
     [](Writer& w) { w << Shift << kGAMA << E(2) << ", " << E(w.P2 / 2) << kZeroTail; }},
    // a Beta with shapes alpha and 1 on the range
    {kDistPowerFunction,
     [](Writer& w) { w << Shift << RangeFactor << kBETA << E(w.P3) << ", " << E(1) << kZeroTail; }},
});

}  // namespace brcapp
