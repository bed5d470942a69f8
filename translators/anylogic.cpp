// AnyLogic: calls of the package's random functions in lower case with
// blanks inside the parentheses ("normal( " sigma ", " mean " )"), most of
// them taking the minimum as their last argument. Whole-number parameters
// are written truncated, without a decimal point; families without a
// function are expressions over uniform_pos() or normal().
#include "shared/checkedmath.h"
#include "translators/engine.h"

namespace brcapp {

namespace {

BRCAPP_TEXT_IDS(BRCAPP_ANYLOGIC_TEXTS)

void Unsupported(Writer& w) { w << kUnsupported; }

// [if P1 != 0: {P1} " + "]
void AddedMinimum(Writer& w) {
  if (w.P1 != 0) w << E(w.P1) << " + ";
}

// [if P2 - P1 != 1: {P2 - P1} " * "]
void RangeTimes(Writer& w) {
  const double range = w.P2 - w.P1;
  if (range != 1) w << E(range) << " * ";
}

}  // namespace

const FamilyTable<Row> kAnyLogicRows = ByFamilyOr<Row>(Unsupported, {
    // p, q, minimum, maximum
    {kDistBeta,
     [](Writer& w) {
       w << kBeta << E(w.P3) << ", " << E(w.P4) << ", " << E(w.P1) << ", " << E(w.P2) << " )";
     }},
    // p, then the whole n
    {kDistBinomial, [](Writer& w) { w << kBinomial << E(w.P2) << ", " << I(w.P1) << " )"; }},
    // the whole minimum and maximum
    {kDistDiscreteUniform,
     [](Writer& w) { w << kUniformDiscr << I(w.P1) << ", " << I(w.P2) << " )"; }},
    // beta, the whole m, minimum
    {kDistErlang,
     [](Writer& w) { w << kErlang << E(w.P3) << ", " << I(w.P2) << ", " << E(w.P1) << " )"; }},
    // the rate 1 / beta, minimum
    {kDistExponential,
     [](Writer& w) { w << kExponential << E(1 / w.P2) << ", " << E(w.P1) << " )"; }},
    // 1 / beta and exp(tau / beta)
    {kDistExtremeValueIA,
     [](Writer& w) { w << kGumbel1 << E(1 / w.P2) << ", " << E(mx::exp(w.P1 / w.P2)) << " )"; }},
    // alpha, beta, minimum
    {kDistGamma,
     [](Writer& w) { w << kGamma << E(w.P2) << ", " << E(w.P3) << ", " << E(w.P1) << " )"; }},
    // p; the package counts the trials, so one is subtracted
    {kDistGeometric, [](Writer& w) { w << kGeometric << E(w.P1) << " ) - 1"; }},
    // beta, alpha
    {kDistLogistic, [](Writer& w) { w << kLogistic << E(w.P2) << ", " << E(w.P1) << " )"; }},
    // beta (1 / U - 1)^(-1 / p)
    {kDistLoglogistic,
     [](Writer& w) { w << AddedMinimum << E(w.P3) << kLogLogisticTail << E(-1 / w.P2) << " )"; }},
    // mu, sigma, minimum
    {kDistLognormal,
     [](Writer& w) { w << kLognormal << E(w.P2) << ", " << E(w.P3) << ", " << E(w.P1) << " )"; }},
    // p, then the whole k
    {kDistNegativeBinomial,
     [](Writer& w) { w << kNegativeBinomial << E(w.P2) << ", " << I(w.P1) << " )"; }},
    // sigma, then the mean
    {kDistNormal, [](Writer& w) { w << kNormal << E(w.P2) << ", " << E(w.P1) << " )"; }},
    // alpha, minimum
    {kDistPareto, [](Writer& w) { w << kPareto << E(w.P2) << ", " << E(w.P1) << " )"; }},
    // the reciprocal of a gamma of shape alpha and scale 1 / beta
    {kDistPearson5,
     [](Writer& w) { w << AddedMinimum << kRecipGamma << E(w.P2) << ", " << E(1 / w.P3) << " )"; }},
    // a gamma of shape p and scale beta over a gamma of shape q
    // and scale 1
    {kDistPearson6,
     [](Writer& w) {
       w << AddedMinimum << kGamma << E(w.P3) << ", " << E(w.P2) << ", 0. ) / " << kGamma << E(w.P4)
         << ", 1., 0. )";
     }},
    // lamda
    {kDistPoisson, [](Writer& w) { w << kPoisson << E(w.P1) << " )"; }},
    // minimum, maximum, mode
    {kDistTriangular,
     [](Writer& w) { w << kTriangular << E(w.P1) << ", " << E(w.P2) << ", " << E(w.P3) << " )"; }},
    // minimum, maximum
    {kDistUniform, [](Writer& w) { w << kUniform << E(w.P1) << ", " << E(w.P2) << " )"; }},
    // alpha, beta, minimum
    {kDistWeibull,
     [](Writer& w) { w << kWeibull << E(w.P2) << ", " << E(w.P3) << ", " << E(w.P1) << " )"; }},
    // the negated Gumbel of 1 / beta and exp(-tau / beta)
    {kDistExtremeValueIB,
     [](Writer& w) {
       w << kNegGumbel1 << E(1 / w.P2) << ", " << E(mx::exp(-w.P1 / w.P2)) << " )";
     }},
    // lamda, gamma, delta over the standard normal
    {kDistJohnsonSB,
     [](Writer& w) {
       w << AddedMinimum << E(w.P2) << kJohnsonSBHead << E(w.P3) << ") / " << E(w.P4)
         << kJohnsonSBTail;
     }},
    // phi, then theta
    {kDistLaplace, [](Writer& w) { w << kLaplace << E(w.P2) << ", " << E(w.P1) << " )"; }},
    // sigma, minimum
    {kDistRayleigh, [](Writer& w) { w << kRayleigh << E(w.P2) << ", " << E(w.P1) << " )"; }},
    // (1 / beta) (-ln U)^(-1 / alpha)
    {kDistInverseWeibull,
     [](Writer& w) {
       w << AddedMinimum << E(1 / w.P3) << kInvWeibullTail << E(-1 / w.P2) << " )";
     }},
    // theta
    {kDistLogarithmic, [](Writer& w) { w << kLogarithmic << E(w.P1) << " )"; }},
    // the whole sample, m and N
    {kDistHypergeometric,
     [](Writer& w) {
       w << kHypergeometric << I(w.P1) << ", " << I(w.P2) << ", " << I(w.P3) << " )";
     }},
    // nu, minimum
    {kDistChisquared, [](Writer& w) { w << kChi2 << E(w.P2) << ", " << E(w.P1) << " )"; }},
    // a beta of shapes alpha and 1 (fixed text) on the
    // range
    {kDistPowerFunction,
     [](Writer& w) {
       w << AddedMinimum << RangeTimes << kBeta << E(w.P3) << ", "
         << "1. )";
     }},
    // lamda, then theta
    {kDistCauchy, [](Writer& w) { w << kCauchy << E(w.P2) << ", " << E(w.P1) << " )"; }},
});

}  // namespace brcapp
