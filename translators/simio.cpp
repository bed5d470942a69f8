// Simio: expressions of the package's random functions ("Random.Normal("
// mean ", " sigma ")" and the like), with the minimum added in front;
// families without a function are inverse-transform expressions over
// Random.Uniform(0,1).
#include "shared/checkedmath.h"
#include "translators/engine.h"

namespace brcapp {

namespace {

BRCAPP_TEXT_IDS(BRCAPP_SIMIO_TEXTS)

void Unsupported(Writer& w) { w << kUnsupported; }

}  // namespace

const FamilyTable<Row> kSimioRows = ByFamilyOr<Row>(Unsupported, {
    // p, q on the range
    {kDistBeta,
     [](Writer& w) { w << Shift << RangeFactor << kBeta << E(w.P3) << ", " << E(w.P4) << ")"; }},
    // p, then n
    {kDistBinomial, [](Writer& w) { w << kBinomial << E(w.P2) << ", " << E(w.P1) << ")"; }},
    // the probability of one value and the first value,
    // a gap, then the cumulative probability 1 and the last value
    {kDistDiscreteUniform,
     [](Writer& w) {
       w << kDiscrete << E(DiscreteProbability(w)) << ", " << E(w.P1) << ", ..., " << E(1) << ","
         << E(w.P2) << ")";
     }},
    // the mean m beta, then m
    {kDistErlang,
     [](Writer& w) { w << Shift << kErlang << E(w.P2 * w.P3) << ", " << E(w.P2) << ")"; }},
    // beta
    {kDistExponential, [](Writer& w) { w << Shift << kExponential << E(w.P2) << ")"; }},
    // tau minus beta times the double logarithm
    {kDistExtremeValueIA,
     [](Writer& w) {
       if (w.P1 != 0) w << E(w.P1);
       w << "-" << E(w.P2) << kLogLogU;
     }},
    // alpha, beta
    {kDistGamma, [](Writer& w) { w << Shift << kGamma << E(w.P2) << ", " << E(w.P3) << ")"; }},
    // p
    {kDistGeometric, [](Writer& w) { w << kGeometric << E(w.P1) << ")"; }},
    // alpha, written also when it is 0
    {kDistLogistic, [](Writer& w) { w << E(w.P1) << "-" << E(w.P2) << kLogisticTail; }},
    // p, beta
    {kDistLoglogistic,
     [](Writer& w) { w << Shift << kLogLogistic << E(w.P2) << ", " << E(w.P3) << ")"; }},
    // mu, sigma
    {kDistLognormal,
     [](Writer& w) { w << Shift << kLognormal << E(w.P2) << ", " << E(w.P3) << ")"; }},
    // p, then k
    {kDistNegativeBinomial,
     [](Writer& w) { w << kNegativeBinomial << E(w.P2) << ", " << E(w.P1) << ")"; }},
    // mean, sigma
    {kDistNormal, [](Writer& w) { w << kNormal << E(w.P1) << ", " << E(w.P2) << ")"; }},
    // minimum, alpha
    {kDistPareto, [](Writer& w) { w << E(w.P1) << kParetoTail << E(w.P2) << ")"; }},
    // 1 / (X - minimum) is a gamma of shape alpha and scale
    {kDistPearson5,
     [](Writer& w) { w << Shift << kRecipGamma << E(w.P2) << ", " << E(1 / w.P3) << ")"; }},
    // p, q, beta
    {kDistPearson6,
     [](Writer& w) {
       w << Shift << kPearsonVI << E(w.P3) << ", " << E(w.P4) << ", " << E(w.P2) << ")";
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
    // tau plus beta times the double logarithm
    {kDistExtremeValueIB, [](Writer& w) { w << Shift << E(w.P2) << kLogLogOneMinusU; }},
    // gamma, delta, minimum and the width lamda of the range,
    // the same scale argument as the Johnson SU's
    {kDistJohnsonSB,
     [](Writer& w) {
       w << kJohnsonSB << E(w.P3) << ", " << E(w.P4) << ", " << E(w.P1) << ", " << E(w.P2) << ")";
     }},
    // gamma, delta, xi, lamda
    {kDistJohnsonSU,
     [](Writer& w) {
       w << kJohnsonSU << E(w.P3) << ", " << E(w.P4) << ", " << E(w.P1) << ", " << E(w.P2) << ")";
     }},
    // a Weibull of shape 2 and scale sqrt(2) sigma
    {kDistRayleigh,
     [](Writer& w) { w << Shift << kWeibull << E(2) << ", " << E(mx::sqrt(2.0) * w.P2) << ")"; }},
    // (1 / beta) (-ln U)^(-1 / alpha)
    {kDistInverseWeibull,
     [](Writer& w) { w << Shift << kOpenRecip << E(w.P3) << kInvWeibullTail << E(w.P2) << ")"; }},
    // a gamma of shape nu / 2 and scale 2
    {kDistChisquared,
     [](Writer& w) { w << Shift << kGamma << E(w.P2 / 2) << ", " << E(2) << ")"; }},
    // a beta of shapes alpha and 1 on the range
    {kDistPowerFunction,
     [](Writer& w) { w << Shift << RangeFactor << kBeta << E(w.P3) << ", " << E(1) << ")"; }},
});

}  // namespace brcapp
