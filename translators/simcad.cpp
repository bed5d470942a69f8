// SimCad: the distribution's bounds ("Min = ...;  Max = ...;  ", a bound the
// family lacks being "undetermined"), then the package's distribution and
// its values separated by ", ".
#include "translators/engine.h"

namespace brcapp {

namespace {

BRCAPP_TEXT_IDS(BRCAPP_SIMCAD_TEXTS)

// A bound: a value, or the text "undetermined".
struct Bound {
  bool known;
  double value;
};
constexpr Bound kUndeterminedBound{false, 0};
Bound At(double value) { return Bound{true, value}; }

void Write(Writer& w, Bound b) {
  if (b.known) {
    w << E(b.value);
  } else {
    w << kUndetermined;
  }
}

// "Min = " lo ";  " "Max = " hi ";  "
void Bounds(Writer& w, Bound lo, Bound hi) {
  w << kMin;
  Write(w, lo);
  w << ";  " << kMax;
  Write(w, hi);
  w << ";  ";
}

void Unsupported(Writer& w) { w << kUnsupported; }

}  // namespace

const FamilyTable<Row> kSimCadRows = ByFamilyOr<Row>(Unsupported, {
    // p, q on [minimum, maximum]
    {kDistBeta,
     [](Writer& w) {
       Bounds(w, At(w.P1), At(w.P2));
       w << kBeta << E(w.P3) << ", " << E(w.P4);
     }},
    // n, p on [0, n]
    {kDistBinomial,
     [](Writer& w) {
       Bounds(w, At(0), At(w.P1));
       w << kBinomial << E(w.P1) << ", " << E(w.P2);
     }},
    // m, beta
    {kDistErlang,
     [](Writer& w) {
       Bounds(w, At(w.P1), kUndeterminedBound);
       w << kGamma << E(w.P2) << ", " << E(w.P3);
     }},
    // beta, followed by "/Max"
    {kDistExponential,
     [](Writer& w) {
       Bounds(w, At(w.P1), kUndeterminedBound);
       w << kExponential << E(w.P2) << kPerMax;
     }},
    // alpha, beta
    {kDistGamma,
     [](Writer& w) {
       Bounds(w, At(w.P1), kUndeterminedBound);
       w << kGamma << E(w.P2) << ", " << E(w.P3);
     }},
    // the mean and standard deviation of the unshifted
    // lognormal
    {kDistLognormal,
     [](Writer& w) {
       const double mean = LognormalMean(w.P2, w.P3);
       const double sd = LognormalSdOfLogs(w.P2, w.P3);
       Bounds(w, At(w.P1), kUndeterminedBound);
       w << kLogNormal << E(mean) << ", " << E(sd);
     }},
    // mean, sigma; no bound
    {kDistNormal,
     [](Writer& w) {
       Bounds(w, kUndeterminedBound, kUndeterminedBound);
       w << kNormal << E(w.P1) << ", " << E(w.P2);
     }},
    // lamda, from 0
    {kDistPoisson,
     [](Writer& w) {
       Bounds(w, At(0), kUndeterminedBound);
       w << kPoisson << E(w.P1);
     }},
    // the distance of the mean from the maximum as a fraction
    // of the range
    {kDistTriangular,
     [](Writer& w) {
       Bounds(w, At(w.P1), At(w.P2));
       w << kTriangular << E(((w.P2 - w.P3) / (w.P2 - w.P1) + 1) / 3);
     }},
    // the bounds alone
    {kDistUniform,
     [](Writer& w) {
       Bounds(w, At(w.P1), At(w.P2));
       w << kUniform;
     }},
    {kDistChisquared,
     [](Writer& w) {
       Bounds(w, At(w.P1), kUndeterminedBound);
       w << kGamma << E(w.P2 / 2) << ", " << E(2);
     }},
    {kDistPowerFunction,
     [](Writer& w) {
       Bounds(w, At(w.P1), At(w.P2));
       w << kBeta << E(w.P3) << ", " << E(1);
     }},
});

}  // namespace brcapp
