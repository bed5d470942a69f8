// The syntax that Carewick, Trelmo, Dunmoss and Flenwick share: sampling
// functions with the package's own parameter order and a uniform sampler
// U(0.5,0.5) (mean 0.5, half-width 0.5) for the inverse-transform rows.
#include <cmath>

#include "shared/checkedmath.h"
#include "translators/engine.h"

namespace brcapp {

namespace {

BRCAPP_TEXT_IDS(BRCAPP_TRELMO_TEXTS)

void Unsupported(Writer& w) { w << kUnsupported; }

// The negated minimum of a Discrete Uniform as a signed constant.
void Sign(Writer& w) {
  if (w.P1 != 0) w << (w.P1 > 0 ? "-" : "+") << E(std::fabs(w.P1));
}

}  // namespace

const FamilyTable<Row> kTrelmoRows = ByFamilyOr<Row>(Unsupported, {
    // shapes, then minimum and maximum
    {kDistBeta,
     [](Writer& w) {
       w << kB << E(w.P3) << ", " << E(w.P4) << ", " << E(w.P1) << ", " << E(w.P2) << ")";
     }},
    {kDistBinomial, [](Writer& w) { w << kBI << E(w.P1) << ", " << E(w.P2) << ")"; }},
    // P1 + TRUNC(U * (P2 - P1 + 1))
    {kDistDiscreteUniform,
     [](Writer& w) {
       w << Shift << kTruncU;
       if (w.P2 != 0) w << E(w.P2);
       w << Sign << kPlusOneClose;
     }},
    // mean m * beta, shape m
    {kDistErlang, [](Writer& w) { w << Shift << kER << E(w.P3 * w.P2) << ", " << E(w.P2) << ")"; }},
    {kDistExponential, [](Writer& w) { w << Shift << kE << E(w.P2) << ")"; }},
    {kDistExtremeValueIA,
     [](Writer& w) {
       if (w.P1 != 0) w << E(w.P1);
       w << "-" << E(w.P2) << kLnLnU;
     }},
    {kDistGamma, [](Writer& w) { w << Shift << kG << E(w.P2) << ", " << E(w.P3) << ")"; }},
    {kDistGeometric, [](Writer& w) { w << kGEO << E(w.P1) << ")"; }},
    {kDistInverseGaussian,
     [](Writer& w) { w << Shift << kIG << E(w.P2) << ", " << E(w.P3) << ")"; }},
    {kDistLogistic, [](Writer& w) { w << E(w.P1) << "-" << E(w.P2) << kLogisticTail; }},
    {kDistLoglogistic,
     [](Writer& w) { w << Shift << E(w.P3) << kLogLogisticTail << E(w.P2) << ")"; }},
    // mean and standard deviation
    {kDistLognormal,
     [](Writer& w) {
       const double m = LognormalMean(w.P2, w.P3);
       w << Shift << kL << E(m) << ", " << E(LognormalSd(m, w.P3)) << ")";
     }},
    {kDistNormal, [](Writer& w) { w << kN << E(w.P1) << ", " << E(w.P2) << ")"; }},
    {kDistPareto, [](Writer& w) { w << E(w.P1) << kParetoTail << E(w.P2) << ")"; }},
    {kDistPearson5, [](Writer& w) { w << Shift << kP5 << E(w.P2) << ", " << E(w.P3) << ")"; }},
    // shapes p and q, then the scale
    {kDistPearson6,
     [](Writer& w) { w << Shift << kP6 << E(w.P3) << ", " << E(w.P4) << ", " << E(w.P2) << ")"; }},
    {kDistPoisson, [](Writer& w) { w << kP << E(w.P1) << ")"; }},
    // minimum, mode, maximum
    {kDistTriangular,
     [](Writer& w) { w << kT << E(w.P1) << ", " << E(w.P3) << ", " << E(w.P2) << ")"; }},
    // mean and half-width
    {kDistUniform,
     [](Writer& w) { w << kU << E((w.P2 + w.P1) / 2) << ", " << E((w.P2 - w.P1) / 2) << ")"; }},
    {kDistWeibull, [](Writer& w) { w << Shift << kW << E(w.P2) << ", " << E(w.P3) << ")"; }},
    {kDistExtremeValueIB, [](Writer& w) { w << Shift << E(w.P2) << kLnLnOneMinusU; }},
    {kDistJohnsonSB,
     [](Writer& w) {
       w << Shift << E(w.P2) << kJohnsonSBHead << E(w.P3) << ")/" << E(w.P4) << kClose3;
     }},
    // a Weibull with shape 2 and scale sqrt(2) sigma
    {kDistRayleigh,
     [](Writer& w) { w << Shift << kW << "2., " << E(mx::sqrt(2.0) * w.P2) << ")"; }},
    {kDistInverseWeibull,
     [](Writer& w) { w << Shift << kOpenRecip << E(w.P3) << kInvWeibullTail << E(w.P2) << ")"; }},
    // a Gamma with shape nu / 2 and scale 2
    {kDistChisquared, [](Writer& w) { w << Shift << kG << E(w.P2 / 2) << ", 2.)"; }},
    // a Beta with shapes alpha and 1
    {kDistPowerFunction,
     [](Writer& w) { w << kB << E(w.P3) << ", 1.," << E(w.P1) << ", " << E(w.P2) << ")"; }},
});

}  // namespace brcapp
