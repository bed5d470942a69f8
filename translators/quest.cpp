// Quest: a call of the package's sampling function with the stream 1 as its
// last argument (",1)"). Where the text is more than one bare call (an added
// location or range, or an inverse-transform expression) it begins with the
// advice "Build A Routine Using ".
#include "shared/checkedmath.h"
#include "translators/engine.h"

namespace brcapp {

namespace {

BRCAPP_TEXT_IDS(BRCAPP_QUEST_TEXTS)

void Unsupported(Writer& w) { w << kUnsupported; }

// [if P1 != 0: advice {P1} "+"]: a function that covers its family from 0,
// moved to a nonzero minimum.
void LocatedCall(Writer& w) {
  if (w.P1 != 0) w << kAdvice << E(w.P1) << "+";
}

// The beta of shapes a and b on [P1, P2]: the advice unless the range is
// exactly 0 to 1, then the shift and the range factor on their own
// conditions.
void PlacedBeta(Writer& w, double a, double b) {
  if (w.P1 != 0 || w.P2 != 1) w << kAdvice;
  w << Shift << RangeFactor << kBETA << E(a) << ", " << E(b) << kStreamTail;
}

}  // namespace

const FamilyTable<Row> kQuestRows = ByFamilyOr<Row>(Unsupported, {
    // shapes p and q
    {kDistBeta, [](Writer& w) { PlacedBeta(w, w.P3, w.P4); }},
    // the minimum plus the integer part of a multiple of
    // the count of values
    {kDistDiscreteUniform,
     [](Writer& w) { w << kAdvice << Shift << kIntU << WidthTerms << kPlusOneClose; }},
    // the mean m beta, then m
    {kDistErlang,
     [](Writer& w) {
       w << LocatedCall << kERLANG << E(w.P2 * w.P3) << ", " << E(w.P2) << kStreamTail;
     }},
    // beta
    {kDistExponential,
     [](Writer& w) { w << LocatedCall << kEXPONENTIAL << E(w.P2) << kStreamTail; }},
    // tau minus beta times the double logarithm
    {kDistExtremeValueIA,
     [](Writer& w) {
       w << kAdvice;
       if (w.P1 != 0) w << E(w.P1);
       w << "-" << E(w.P2) << kLogLogU;
     }},
    // shape alpha, scale beta
    {kDistGamma,
     [](Writer& w) { w << LocatedCall << kGAMMA << E(w.P2) << ", " << E(w.P3) << kStreamTail; }},
    // the failures before the first success, by inversion; a p
    // of 0 gives "0"
    {kDistGeometric,
     [](Writer& w) {
       if (w.P1 != 0) {
         w << kAdvice << kGeometricHead << E(w.P1) << "))";
       } else {
         w << "0";
       }
     }},
    // alpha (when it is not 0) minus beta times the logarithm
    {kDistLogistic,
     [](Writer& w) {
       w << kAdvice;
       if (w.P1 != 0) w << E(w.P1);
       w << "-" << E(w.P2) << kLogisticTail;
     }},
    // beta (1 / U - 1)^(-1 / p)
    {kDistLoglogistic,
     [](Writer& w) { w << kAdvice << Shift << E(w.P3) << kLogLogisticTail << E(w.P2) << ")"; }},
    // mean and standard deviation
    {kDistLognormal,
     [](Writer& w) {
       const double mean = LognormalMean(w.P2, w.P3);
       w << LocatedCall << kLOGNORMAL << E(mean) << ", " << E(LognormalSd(mean, w.P3))
         << kStreamTail;
     }},
    // mean, sigma
    {kDistNormal, [](Writer& w) { w << kNORMAL << E(w.P1) << ", " << E(w.P2) << kStreamTail; }},
    // minimum / (1 - U)^(1 / alpha)
    {kDistPareto, [](Writer& w) { w << kAdvice << E(w.P1) << kParetoTail << E(w.P2) << "))"; }},
    // the reciprocal of a gamma of shape alpha and scale 1 / beta
    {kDistPearson5,
     [](Writer& w) {
       w << kAdvice << Shift << kRecipGAMMA << E(w.P2) << ", " << E(1 / w.P3) << kStreamTail;
     }},
    // beta times the ratio of two gammas of scale beta
    {kDistPearson6,
     [](Writer& w) {
       w << kAdvice << Shift << E(w.P2) << "*" << kGAMMA << E(w.P3) << ", " << E(w.P2)
         << kStreamTail << "/" << kGAMMA << E(w.P4) << ", " << E(w.P2) << kStreamTail;
     }},
    // lamda
    {kDistPoisson, [](Writer& w) { w << kPOISSON << E(w.P1) << kStreamTail; }},
    // minimum, mode, maximum
    {kDistTriangular,
     [](Writer& w) {
       w << kTRIANGULAR << E(w.P1) << ", " << E(w.P3) << ", " << E(w.P2) << kStreamTail;
     }},
    // minimum, maximum
    {kDistUniform, [](Writer& w) { w << kUNIFORM << E(w.P1) << ", " << E(w.P2) << kStreamTail; }},
    // scale beta, shape alpha
    {kDistWeibull,
     [](Writer& w) { w << LocatedCall << kWEIBULL << E(w.P3) << ", " << E(w.P2) << kStreamTail; }},
    // tau plus beta times the double logarithm
    {kDistExtremeValueIB, [](Writer& w) { w << kAdvice << Shift << E(w.P2) << kLogLogOneMinusU; }},
    // lamda over one plus EXP(-(Z - gamma) / delta)
    {kDistJohnsonSB,
     [](Writer& w) {
       w << kAdvice << Shift << E(w.P2) << kJohnsonSBHead << E(w.P3) << ")/" << E(w.P4) << kClose3;
     }},
    // a Weibull of scale sqrt(2) sigma and shape 2
    {kDistRayleigh,
     [](Writer& w) {
       w << LocatedCall << kWEIBULL << E(mx::sqrt(2.0) * w.P2) << ", " << E(2) << kStreamTail;
     }},
    // (1 / beta) (-LOG U)^(-1 / alpha)
    {kDistInverseWeibull,
     [](Writer& w) {
       w << kAdvice << Shift << kOpenRecip << E(w.P3) << kInvWeibullTail << E(w.P2) << ")";
     }},
    // a gamma of shape nu / 2 and scale 2
    {kDistChisquared,
     [](Writer& w) { w << LocatedCall << kGAMMA << E(w.P2 / 2) << ", " << E(2) << kStreamTail; }},
    // shapes alpha and 1
    {kDistPowerFunction, [](Writer& w) { PlacedBeta(w, w.P3, 1); }},
});

}  // namespace brcapp
