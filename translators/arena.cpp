// Arena: four-letter sampling functions whose gamma and Weibull members take
// the scale first, one Johnson function for both families, and
// inverse-transform rows over UNIF(0.,1.).
#include "shared/checkedmath.h"
#include "translators/engine.h"

namespace brcapp {

namespace {

BRCAPP_TEXT_IDS(BRCAPP_ARENA_TEXTS)

void Unsupported(Writer& w) { w << kUnsupported; }

}  // namespace

const FamilyTable<Row> kArenaRows = ByFamilyOr<Row>(Unsupported, {
    {kDistBeta,
     [](Writer& w) { w << Shift << RangeFactor << kBETA << E(w.P3) << ", " << E(w.P4) << ")"; }},
    // probability 1 / n at each value from P1 to P2
    {kDistDiscreteUniform,
     [](Writer& w) {
       const double p = DiscreteProbability(w);
       w << kDISC << E(p) << ", " << E(w.P1) << ", ..., " << E(p) << "," << E(w.P2) << ")";
     }},
    // scale beta, shape m
    {kDistErlang, [](Writer& w) { w << Shift << kERLA << E(w.P3) << ", " << E(w.P2) << ")"; }},
    {kDistExponential, [](Writer& w) { w << Shift << kEXPO << E(w.P2) << ")"; }},
    {kDistExtremeValueIA,
     [](Writer& w) {
       if (w.P1 != 0) w << E(w.P1);
       w << "-" << E(w.P2) << kLnLnU;
     }},
    // scale beta, shape alpha
    {kDistGamma, [](Writer& w) { w << Shift << kGAMM << E(w.P3) << ", " << E(w.P2) << ")"; }},
    {kDistLogistic, [](Writer& w) { w << E(w.P1) << "-" << E(w.P2) << kLogisticTail; }},
    {kDistLoglogistic,
     [](Writer& w) { w << Shift << E(w.P3) << kLogLogisticTail << E(w.P2) << ")"; }},
    // mean and standard deviation
    {kDistLognormal,
     [](Writer& w) {
       const double m = LognormalMean(w.P2, w.P3);
       w << Shift << kLOGN << E(m) << ", " << E(LognormalSd(m, w.P3)) << ")";
     }},
    {kDistNormal, [](Writer& w) { w << kNORM << E(w.P1) << ", " << E(w.P2) << ")"; }},
    {kDistPareto, [](Writer& w) { w << E(w.P1) << kParetoTail << E(w.P2) << ")"; }},
    // 1 / (X - minimum) is a gamma sample of scale 1 / beta
    // and shape alpha
    {kDistPearson5,
     [](Writer& w) { w << Shift << kRecipGAMM << E(1 / w.P3) << ", " << E(w.P2) << ")"; }},
    // beta times the ratio of two gamma samples
    {kDistPearson6,
     [](Writer& w) {
       w << Shift << E(w.P2) << "*" << kGAMM << E(w.P2) << ", " << E(w.P3) << kDivGAMM << E(w.P2)
         << ", " << E(w.P4) << ")";
     }},
    {kDistPoisson, [](Writer& w) { w << kPOIS << E(w.P1) << ")"; }},
    // minimum, mode, maximum
    {kDistTriangular,
     [](Writer& w) { w << kTRIA << E(w.P1) << ", " << E(w.P3) << ", " << E(w.P2) << ")"; }},
    {kDistUniform, [](Writer& w) { w << kUNIF << E(w.P1) << ", " << E(w.P2) << ")"; }},
    // scale beta, shape alpha
    {kDistWeibull, [](Writer& w) { w << Shift << kWEIB << E(w.P3) << ", " << E(w.P2) << ")"; }},
    {kDistExtremeValueIB, [](Writer& w) { w << Shift << E(w.P2) << kLnLnOneMinusU; }},
    // gamma, delta, lamda, minimum
    {kDistJohnsonSB,
     [](Writer& w) {
       w << kJOHN << E(w.P3) << ", " << E(w.P4) << ", " << E(w.P2) << ", " << E(w.P1) << ")";
     }},
    // the same function with delta negated
    {kDistJohnsonSU,
     [](Writer& w) {
       w << kJOHN << E(w.P3) << ", " << E(-w.P4) << ", " << E(w.P2) << ", " << E(w.P1) << ")";
     }},
    // a Weibull with scale sqrt(2) sigma and shape 2
    {kDistRayleigh,
     [](Writer& w) { w << Shift << kWEIB << E(mx::sqrt(2.0) * w.P2) << ", " << E(2) << ")"; }},
    {kDistInverseWeibull,
     [](Writer& w) { w << Shift << kOpenRecip << E(w.P3) << kInvWeibullTail << E(w.P2) << ")"; }},
    // a gamma with scale 2 and shape nu / 2
    {kDistChisquared, [](Writer& w) { w << Shift << kGAMM << E(2) << ", " << E(w.P2 / 2) << ")"; }},
    // a Beta with shapes alpha and 1 on the range
    {kDistPowerFunction,
     [](Writer& w) { w << Shift << RangeFactor << kBETA << E(w.P3) << ", " << E(1) << ")"; }},
});

}  // namespace brcapp
