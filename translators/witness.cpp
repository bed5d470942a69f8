// Witness: sampling functions that end with the stream argument 1 (",1)"),
// and inverse-transform rows over RANDOM(1).
#include "shared/checkedmath.h"
#include "translators/engine.h"

namespace brcapp {

namespace {

BRCAPP_TEXT_IDS(BRCAPP_WITNESS_TEXTS)

void Unsupported(Writer& w) { w << kUnsupported; }

}  // namespace

const FamilyTable<Row> kWitnessRows = ByFamilyOr<Row>(Unsupported, {
    {kDistBeta,
     [](Writer& w) {
       w << Shift << RangeFactor << kBETA << E(w.P3) << ", " << E(w.P4) << kStreamTail;
     }},
    // p, then n
    {kDistBinomial, [](Writer& w) { w << kBINOMIAL << E(w.P2) << ", " << E(w.P1) << kStreamTail; }},
    {kDistDiscreteUniform,
     [](Writer& w) { w << kIUNIFORM << E(w.P1) << "," << E(w.P2) << kStreamTail; }},
    // mean m * beta, then m
    {kDistErlang,
     [](Writer& w) { w << Shift << kERLANG << E(w.P3 * w.P2) << ", " << E(w.P2) << kStreamTail; }},
    {kDistExponential, [](Writer& w) { w << Shift << kNEGEXP << E(w.P2) << kStreamTail; }},
    // shape alpha, scale beta
    {kDistGamma,
     [](Writer& w) { w << Shift << kGAMMA << E(w.P2) << ", " << E(w.P3) << kStreamTail; }},
    {kDistLoglogistic,
     [](Writer& w) { w << Shift << E(w.P3) << kLogLogisticTail << E(w.P2) << ")"; }},
    // mean and standard deviation
    {kDistLognormal,
     [](Writer& w) {
       const double m = LognormalMean(w.P2, w.P3);
       w << Shift << kLOGNORML << E(m) << ", " << E(LognormalSd(m, w.P3)) << kStreamTail;
     }},
    {kDistNormal, [](Writer& w) { w << kNORMAL << E(w.P1) << ", " << E(w.P2) << kStreamTail; }},
    // the minimum over (1 - U) to the power 1 / alpha
    {kDistPareto, [](Writer& w) { w << E(w.P1) << kParetoTail << E(w.P2) << "))"; }},
    // the reciprocal of a gamma sample of shape alpha and
    // scale 1 / beta
    {kDistPearson5,
     [](Writer& w) { w << Shift << kRecipGAMMA << E(w.P2) << ", " << E(1 / w.P3) << kStreamTail; }},
    // beta times the ratio of two gamma samples of scale beta
    {kDistPearson6,
     [](Writer& w) {
       w << Shift << E(w.P2) << "*" << kGAMMA << E(w.P3) << ", " << E(w.P2) << kStreamTail << "/"
         << kGAMMA << E(w.P4) << ", " << E(w.P2) << kStreamTail;
     }},
    {kDistPoisson, [](Writer& w) { w << kPOISSON << E(w.P1) << kStreamTail; }},
    // minimum, mode, maximum
    {kDistTriangular,
     [](Writer& w) {
       w << kTRIANGLE << E(w.P1) << ", " << E(w.P3) << ", " << E(w.P2) << kStreamTail;
     }},
    {kDistUniform, [](Writer& w) { w << kUNIFORM << E(w.P1) << ", " << E(w.P2) << kStreamTail; }},
    // shape alpha, scale beta
    {kDistWeibull,
     [](Writer& w) { w << Shift << kWEIBULL << E(w.P2) << ", " << E(w.P3) << kStreamTail; }},
    // a Weibull with shape 2 and scale sqrt(2) sigma
    {kDistRayleigh,
     [](Writer& w) { w << Shift << kWEIBULL << "2., " << E(mx::sqrt(2.0) * w.P2) << kStreamTail; }},
    // a gamma with shape nu / 2 and scale 2
    {kDistChisquared,
     [](Writer& w) { w << Shift << kGAMMA << E(w.P2 / 2) << ", " << E(2) << kStreamTail; }},
    // a Beta with shapes alpha and 1 on the range
    {kDistPowerFunction,
     [](Writer& w) {
       w << Shift << RangeFactor << kBETA << E(w.P3) << ", " << E(1) << kStreamTail;
     }},
});

}  // namespace brcapp
