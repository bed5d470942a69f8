// Simple++: calls of the package's sampling functions with the stream 1 as
// their first argument ("z_gamma(1," ...), the minimum added in front. The
// beta is built from two gamma variates, the Pearson families from gamma
// variates, and the extreme value, logistic, log-logistic, Pareto, Johnson SB
// and Inverse Weibull rows are inverse-transform expressions.
#include "shared/checkedmath.h"
#include "translators/engine.h"

namespace brcapp {

namespace {

BRCAPP_TEXT_IDS(BRCAPP_SIMPLEPP_TEXTS)

void Unsupported(Writer& w) { w << kUnsupported; }

// The range times a beta variate of shapes a and b, 1 / (1 + G(b) / G(a))
// with G(s) a gamma variate of shape s and scale 1.
void BetaOfGammas(Writer& w, double a, double b) {
  w << Shift << E(w.P2 - w.P1) << kBetaHead << E(b) << ", 1." << kBetaMiddle << E(a) << ", 1."
    << "))";
}

}  // namespace

const FamilyTable<Row> kSimplePlusPlusRows = ByFamilyOr<Row>(Unsupported, {
    // shapes p and q
    {kDistBeta, [](Writer& w) { BetaOfGammas(w, w.P3, w.P4); }},
    // the minimum plus the floor of a multiple of the
    // count of values
    {kDistDiscreteUniform, [](Writer& w) { w << Shift << kFloorU << WidthTerms << kPlusOneClose; }},
    // mean m beta, standard deviation sqrt(m) beta
    {kDistErlang,
     [](Writer& w) {
       w << Shift << kErlang << E(w.P3 * w.P2) << ", " << E(mx::sqrt(w.P2) * w.P3) << ")";
     }},
    // beta
    {kDistExponential, [](Writer& w) { w << Shift << kNegexp << E(w.P2) << ")"; }},
    // tau minus beta times the double logarithm
    {kDistExtremeValueIA,
     [](Writer& w) {
       if (w.P1 != 0) w << E(w.P1);
       w << "-" << E(w.P2) << kLogLogU;
     }},
    // alpha, beta
    {kDistGamma, [](Writer& w) { w << Shift << kGamma << E(w.P2) << ", " << E(w.P3) << ")"; }},
    // p; a p of 0 gives "0"
    {kDistGeometric,
     [](Writer& w) {
       if (w.P1 != 0) {
         w << kGeom << E(w.P1) << ")";
       } else {
         w << "0";
       }
     }},
    // alpha, written also when it is 0, then beta
    {kDistLogistic, [](Writer& w) { w << E(w.P1) << "-" << E(w.P2) << kLogisticTail; }},
    // beta (1 / U - 1)^(-1 / p)
    {kDistLoglogistic,
     [](Writer& w) { w << Shift << E(w.P3) << kLogLogisticTail << E(w.P2) << ")"; }},
    // mean and standard deviation
    {kDistLognormal,
     [](Writer& w) {
       const double mean = LognormalMean(w.P2, w.P3);
       w << Shift << kLognorm << E(mean) << ", " << E(LognormalSd(mean, w.P3)) << ")";
     }},
    // mean, sigma
    {kDistNormal, [](Writer& w) { w << kNormal << E(w.P1) << ", " << E(w.P2) << ")"; }},
    // minimum (1 / (1 - U))^(1 / alpha)
    {kDistPareto, [](Writer& w) { w << E(w.P1) << kParetoTail << E(w.P2) << ")"; }},
    // the reciprocal of a gamma of shape alpha and scale 1 / beta
    {kDistPearson5,
     [](Writer& w) { w << Shift << kRecipGamma << E(w.P2) << ", " << E(1 / w.P3) << ")"; }},
    // beta times the ratio of two gamma variates of scale beta
    {kDistPearson6,
     [](Writer& w) {
       w << Shift << E(w.P2) << "*" << kGamma << E(w.P3) << ", " << E(w.P2) << ")/" << kGamma
         << E(w.P4) << ", " << E(w.P2) << ")";
     }},
    // the mean, minimum, maximum
    {kDistTriangular,
     [](Writer& w) {
       w << kTriangle << E((w.P1 + w.P2 + w.P3) / 3) << ", " << E(w.P1) << ", " << E(w.P2) << ")";
     }},
    // minimum, maximum
    {kDistUniform, [](Writer& w) { w << kUniform << E(w.P1) << ", " << E(w.P2) << ")"; }},
    // alpha, beta
    {kDistWeibull, [](Writer& w) { w << Shift << kWeibull << E(w.P2) << ", " << E(w.P3) << ")"; }},
    // tau plus beta times the double logarithm
    {kDistExtremeValueIB, [](Writer& w) { w << Shift << E(w.P2) << kLogLogOneMinusU; }},
    // lamda over one plus exp(-(Z - gamma) / delta)
    {kDistJohnsonSB,
     [](Writer& w) {
       w << Shift << E(w.P2) << kJohnsonSBHead << E(w.P3) << ")/" << E(w.P4) << kClose3;
     }},
    // a Weibull of shape 2 and scale sqrt(2) sigma
    {kDistRayleigh,
     [](Writer& w) { w << Shift << kWeibull << E(2) << ", " << E(mx::sqrt(2.0) * w.P2) << ")"; }},
    // (1 / beta) (-ln U)^(-1 / alpha)
    {kDistInverseWeibull,
     [](Writer& w) { w << Shift << kOpenRecip << E(w.P3) << kInvWeibullTail << E(w.P2) << "))"; }},
    // a gamma of shape nu / 2 and the scale 2 as fixed text
    {kDistChisquared, [](Writer& w) { w << Shift << kGamma << E(w.P2 / 2) << ", 2.)"; }},
    // shapes alpha and 1
    {kDistPowerFunction, [](Writer& w) { BetaOfGammas(w, w.P3, 1); }},
});

}  // namespace brcapp
