// Optima! and iGrafx: one function syntax with capitalised names
// ("NormDist(", "GammaDist(", "Between(" ...) over the uniform draw
// "Between(0.,1.)", with inverse-transform expressions built with "Ln(",
// "Exp(", "Power(" and "Trunc(" for the families without a function.
#include "shared/checkedmath.h"
#include "translators/engine.h"

namespace brcapp {

namespace {

BRCAPP_TEXT_IDS(BRCAPP_OPTIMA_TEXTS)

void Unsupported(Writer& w) { w << kUnsupported; }

}  // namespace

const FamilyTable<Row> kOptimaRows = ByFamilyOr<Row>(Unsupported, {
    // p, q, minimum, maximum
    {kDistBeta,
     [](Writer& w) {
       w << kBetaDist << E(w.P3) << ", " << E(w.P4) << ", " << E(w.P1) << ", " << E(w.P2) << ")";
     }},
    // n, p
    {kDistBinomial, [](Writer& w) { w << kBinomDist << E(w.P1) << ", " << E(w.P2) << ")"; }},
    // the minimum plus a truncated multiple of the count
    // of values
    {kDistDiscreteUniform, [](Writer& w) { w << Shift << kTruncBetween << WidthTerms << "+1.))"; }},
    // m, beta
    {kDistErlang,
     [](Writer& w) { w << Shift << kErlangDist << E(w.P2) << ", " << E(w.P3) << ")"; }},
    // beta
    {kDistExponential, [](Writer& w) { w << Shift << kExponDist << E(w.P2) << ")"; }},
    // tau minus beta times the double logarithm
    {kDistExtremeValueIA,
     [](Writer& w) {
       if (w.P1 != 0) w << E(w.P1);
       w << "-" << E(w.P2) << kLnLnU;
     }},
    // alpha, beta
    {kDistGamma, [](Writer& w) { w << Shift << kGammaDist << E(w.P2) << ", " << E(w.P3) << ")"; }},
    // the failures before the first success, by inversion
    {kDistGeometric, [](Writer& w) { w << kGeometricHead << E(w.P1) << "),0)"; }},
    // alpha, written also when it is 0, then beta
    {kDistLogistic, [](Writer& w) { w << E(w.P1) << "-" << E(w.P2) << kLogisticTail; }},
    // beta (1 / U - 1)^(-1 / p)
    {kDistLoglogistic,
     [](Writer& w) { w << Shift << E(w.P3) << kLogLogisticTail << E(w.P2) << ")"; }},
    // mean and standard deviation
    {kDistLognormal,
     [](Writer& w) {
       const double mean = LognormalMean(w.P2, w.P3);
       w << Shift << kLogNormDist << E(mean) << ", " << E(LognormalSd(mean, w.P3)) << ")";
     }},
    // mean, sigma
    {kDistNormal, [](Writer& w) { w << kNormDist << E(w.P1) << ", " << E(w.P2) << ")"; }},
    // minimum (1 / (1 - U))^(1 / alpha)
    {kDistPareto, [](Writer& w) { w << E(w.P1) << kParetoTail << E(w.P2) << ")"; }},
    // the reciprocal of a gamma of shape alpha and scale 1 / beta
    {kDistPearson5,
     [](Writer& w) { w << Shift << kRecipGammaDist << E(w.P2) << ", " << E(1 / w.P3) << ")"; }},
    // beta times the ratio of two gamma draws of shapes p and q
    {kDistPearson6,
     [](Writer& w) {
       w << Shift << E(w.P2) << "*" << kGammaDist << E(w.P3) << ", " << E(w.P2) << ")/"
         << kGammaDist << E(w.P4) << ", " << E(w.P2) << ")";
     }},
    // lamda
    {kDistPoisson, [](Writer& w) { w << kPoissonDist << E(w.P1) << ")"; }},
    // minimum, maximum, then the mean
    {kDistTriangular,
     [](Writer& w) {
       w << kTriangleDistribution << E(w.P1) << ", " << E(w.P2) << ", "
         << E((w.P3 + (w.P2 + w.P1)) / 3) << ")";
     }},
    // minimum, maximum
    {kDistUniform, [](Writer& w) { w << kBetween << E(w.P1) << ", " << E(w.P2) << ")"; }},
    // (1 / beta)^alpha, then alpha
    {kDistWeibull,
     [](Writer& w) {
       w << Shift << kWeibullDist << E(mx::pow(1 / w.P3, w.P2)) << ", " << E(w.P2) << ")";
     }},
    // tau plus beta times the double logarithm
    {kDistExtremeValueIB, [](Writer& w) { w << Shift << E(w.P2) << kLnLnOneMinusU; }},
    // lamda over one plus Exp(-(Z - gamma) / delta)
    {kDistJohnsonSB,
     [](Writer& w) {
       w << Shift << E(w.P2) << kJohnsonSBHead << E(w.P3) << ")/" << E(w.P4) << kClose3;
     }},
    // the shape 2 first, then the scale sqrt(2) sigma
    {kDistRayleigh,
     [](Writer& w) {
       w << Shift << kWeibullDist << E(2) << ", " << E(mx::sqrt(2.0) * w.P2) << ")";
     }},
    // (1 / beta) (-Ln U)^(-1 / alpha)
    {kDistInverseWeibull,
     [](Writer& w) { w << Shift << kOpenRecip << E(w.P3) << kInvWeibullTail << E(w.P2) << "))"; }},
    // a gamma of shape nu / 2 and the scale 2 as fixed text
    {kDistChisquared, [](Writer& w) { w << Shift << kGammaDist << E(w.P2 / 2) << ", 2.)"; }},
    // a beta of shapes alpha and 1 on the range
    {kDistPowerFunction,
     [](Writer& w) {
       w << kBetaDist << E(w.P3) << ", " << E(1) << ", " << E(w.P1) << ", " << E(w.P2) << ")";
     }},
});

}  // namespace brcapp
