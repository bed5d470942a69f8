// ManSim: lower-case sampling functions and no way to add a location. A
// family whose function has no argument for its minimum is written only when
// the minimum is exactly 0; otherwise the text asks for a fit with a lower
// bound of 0.
#include "shared/checkedmath.h"
#include "translators/engine.h"

namespace brcapp {

namespace {

BRCAPP_TEXT_IDS(BRCAPP_MANSIM_TEXTS)

void Unsupported(Writer& w) { w << kUnsupported; }

// True (after writing the message) when the minimum P1 is not 0.
bool Shifted(Writer& w) {
  if (w.P1 == 0) return false;
  w << kNoShift << kUseZero;
  return true;
}

}  // namespace

const FamilyTable<Row> kManSimRows = ByFamilyOr<Row>(Unsupported, {
    // shapes, then minimum and maximum
    {kDistBeta,
     [](Writer& w) {
       w << kBeta << E(w.P3) << ", " << E(w.P4) << ", " << E(w.P1) << ", " << E(w.P2) << ")";
     }},
    // shape m, scale beta
    {kDistErlang,
     [](Writer& w) {
       if (!Shifted(w)) w << kGamma << E(w.P2) << ", " << E(w.P3) << ")";
     }},
    {kDistExponential,
     [](Writer& w) {
       if (!Shifted(w)) w << kExponential << E(w.P2) << ")";
     }},
    {kDistGamma,
     [](Writer& w) {
       if (!Shifted(w)) w << kGamma << E(w.P2) << ", " << E(w.P3) << ")";
     }},
    // shape p, scale beta
    {kDistLoglogistic,
     [](Writer& w) {
       if (!Shifted(w)) w << kLogLogistic << E(w.P2) << ", " << E(w.P3) << ")";
     }},
    // sigma, then mu
    {kDistLognormal,
     [](Writer& w) {
       if (!Shifted(w)) w << kLognormal << E(w.P3) << ", " << E(w.P2) << ")";
     }},
    {kDistNormal, [](Writer& w) { w << kNormal << E(w.P1) << ", " << E(w.P2) << ")"; }},
    // beta, then alpha
    {kDistPearson5,
     [](Writer& w) {
       if (!Shifted(w)) w << kPearson5 << E(w.P3) << ", " << E(w.P2) << ")";
     }},
    // minimum, maximum, mode
    {kDistTriangular,
     [](Writer& w) { w << kTriangular << E(w.P1) << ", " << E(w.P2) << ", " << E(w.P3) << ")"; }},
    {kDistUniform, [](Writer& w) { w << kUniform << E(w.P1) << ", " << E(w.P2) << ")"; }},
    // shape alpha, scale beta
    {kDistWeibull,
     [](Writer& w) {
       if (!Shifted(w)) w << kWeibull << E(w.P2) << ", " << E(w.P3) << ")";
     }},
    // gamma, delta, minimum, lamda
    {kDistJohnsonSB,
     [](Writer& w) {
       w << kJohnsonSB << E(w.P3) << ", " << E(w.P4) << ", " << E(w.P1) << ", " << E(w.P2) << ")";
     }},
    // a Weibull with shape 2 and scale sqrt(2) sigma
    {kDistRayleigh,
     [](Writer& w) {
       if (!Shifted(w)) w << kWeibull << "2., " << E(mx::sqrt(2.0) * w.P2) << ")";
     }},
    // a gamma with shape nu / 2 and scale 2
    {kDistChisquared,
     [](Writer& w) {
       if (!Shifted(w)) w << kGamma << E(w.P2 / 2) << ", 2.)";
     }},
    // a Beta with shapes alpha and 1
    {kDistPowerFunction,
     [](Writer& w) { w << kBeta << E(w.P3) << ", 1.," << E(w.P1) << ", " << E(w.P2) << ")"; }},
});

}  // namespace brcapp
