// The syntax that Kestwell and Quoril III share: three-letter sampling
// functions whose gamma-like members take a mean and a shape, and the
// uniform sampler UNI(0.,1.) for the inverse-transform rows.
#include "shared/checkedmath.h"
#include "translators/engine.h"

namespace brcapp {

namespace {

BRCAPP_TEXT_IDS(BRCAPP_KESTWELL_TEXTS)

void Unsupported(Writer& w) { w << kUnsupported; }

}  // namespace

const FamilyTable<Row> kKestwellRows = ByFamilyOr<Row>(Unsupported, {
    // shapes, then minimum and maximum
    {kDistBeta,
     [](Writer& w) {
       w << kBET << E(w.P3) << ", " << E(w.P4) << ", " << E(w.P1) << ", " << E(w.P2) << ")";
     }},
    // minimum and maximum, no shift
    {kDistDiscreteUniform, [](Writer& w) { w << kINT << E(w.P1) << ", " << E(w.P2) << ")"; }},
    // mean m * beta, shape m
    {kDistErlang,
     [](Writer& w) { w << Shift << kERL << E(w.P3 * w.P2) << ", " << E(w.P2) << ")"; }},
    {kDistExponential, [](Writer& w) { w << Shift << kEXP << E(w.P2) << ")"; }},
    {kDistExtremeValueIA,
     [](Writer& w) {
       if (w.P1 != 0) w << E(w.P1);
       w << "-" << E(w.P2) << kLnLnU;
     }},
    // mean alpha * beta, shape alpha
    {kDistGamma, [](Writer& w) { w << Shift << kGAM << E(w.P3 * w.P2) << ", " << E(w.P2) << ")"; }},
    // first value 0, mean number of failures (1 - p) / p
    {kDistGeometric, [](Writer& w) { w << kGEO << "0., " << E((1 - w.P1) / w.P1) << ")"; }},
    {kDistLogistic, [](Writer& w) { w << E(w.P1) << "-" << E(w.P2) << kLogisticTail; }},
    {kDistLoglogistic,
     [](Writer& w) { w << Shift << E(w.P3) << kLogLogisticTail << E(w.P2) << ")"; }},
    // mean and standard deviation
    {kDistLognormal,
     [](Writer& w) {
       const double m = LognormalMean(w.P2, w.P3);
       w << Shift << kLOG << E(m) << ", " << E(LognormalSd(m, w.P3)) << ")";
     }},
    {kDistNormal, [](Writer& w) { w << kNOR << E(w.P1) << ", " << E(w.P2) << ")"; }},
    {kDistPareto, [](Writer& w) { w << E(w.P1) << kParetoTail << E(w.P2) << ")"; }},
    // the reciprocal of a gamma with mean alpha / beta, shape alpha
    {kDistPearson5,
     [](Writer& w) { w << Shift << kRecipGAM << E(w.P2 / w.P3) << ", " << E(w.P2) << ")"; }},
    // beta times the ratio of two gamma samples
    {kDistPearson6,
     [](Writer& w) {
       w << Shift << E(w.P2) << "*" << kGAM << E(w.P3 * w.P2) << ", " << E(w.P3) << ")" << kDivGAM
         << E(w.P4 * w.P2) << ", " << E(w.P4) << ")";
     }},
    {kDistPoisson, [](Writer& w) { w << kPOI << E(w.P1) << ")"; }},
    // minimum, mode, maximum
    {kDistTriangular,
     [](Writer& w) { w << kTRI << E(w.P1) << ", " << E(w.P3) << ", " << E(w.P2) << ")"; }},
    {kDistUniform, [](Writer& w) { w << kUNI << E(w.P1) << ", " << E(w.P2) << ")"; }},
    {kDistWeibull, [](Writer& w) { w << Shift << kWEI << E(w.P2) << ", " << E(w.P3) << ")"; }},
    {kDistExtremeValueIB, [](Writer& w) { w << Shift << E(w.P2) << kLnLnOneMinusU; }},
    {kDistJohnsonSB,
     [](Writer& w) {
       w << Shift << E(w.P2) << kJohnsonSBHead << E(w.P3) << ")/" << E(w.P4) << kClose3;
     }},
    // a Weibull with shape 2 and scale sqrt(2) sigma
    {kDistRayleigh,
     [](Writer& w) { w << Shift << kWEI << "2., " << E(mx::sqrt(2.0) * w.P2) << ")"; }},
    {kDistInverseWeibull,
     [](Writer& w) { w << Shift << kOpenRecip << E(w.P3) << kInvWeibullTail << E(w.P2) << ")"; }},
    // a gamma in the mean-and-shape form of the other gamma
    // rows, mean nu and shape nu / 2
    {kDistChisquared,
     [](Writer& w) { w << Shift << kGAM << E(w.P2) << ", " << E(w.P2 / 2) << ")"; }},
    // a Beta with shapes alpha and 1
    {kDistPowerFunction,
     [](Writer& w) { w << kBET << E(w.P3) << ", 1.," << E(w.P1) << ", " << E(w.P2) << ")"; }},
});

}  // namespace brcapp
