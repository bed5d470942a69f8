// Yarrin: the name of the package's distribution followed by the values to
// enter for it, separated by ", ", probabilities in percent. A shifted
// distribution is written as an instruction to build a combination
// distribution with a fixed offset.
#include <initializer_list>

#include "shared/checkedmath.h"
#include "translators/engine.h"

namespace brcapp {

namespace {

BRCAPP_TEXT_IDS(BRCAPP_YARRIN_TEXTS)

void Unsupported(Writer& w) { w << kUnsupported; }

// The head (which ends with ", " itself) and the values joined by ", ".
void Line(Writer& w, TextId head, std::initializer_list<double> values) {
  w << head;
  const char* separator = "";
  for (double v : values) {
    w << separator << E(v);
    separator = ", ";
  }
}

// [if P1 != 0: "create a combination distribution with a fixed offset of "
// {P1} " then add "]
void OffsetPrefix(Writer& w) {
  if (w.P1 != 0) w << kCombination << kFixedOffset << E(w.P1) << kThenAdd;
}

}  // namespace

const FamilyTable<Row> kYarrinRows = ByFamilyOr<Row>(Unsupported, {
    // p, q, minimum, maximum
    {kDistBeta,
     [](Writer& w) {
       Line(w, kBeta, {w.P3, w.P4, w.P1, w.P2});
     }},
    // n, p in percent
    {kDistBinomial,
     [](Writer& w) {
       Line(w, kBinomial, {w.P1, w.P2 * 100});
     }},
    // a profile of equal probabilities
    {kDistDiscreteUniform,
     [](Writer& w) { w << kProfileFrom << E(w.P1) << kTo << E(w.P2) << kEqualProbabilities; }},
    // the mean beta m, then m
    {kDistErlang,
     [](Writer& w) {
       w << OffsetPrefix;
       Line(w, kErlang, {w.P3 * w.P2, w.P2});
     }},
    // beta
    {kDistExponential,
     [](Writer& w) {
       w << OffsetPrefix;
       Line(w, kExponential, {w.P2});
     }},
    // alpha, beta
    {kDistGamma,
     [](Writer& w) {
       w << OffsetPrefix;
       Line(w, kGamma, {w.P2, w.P3});
     }},
    // p in percent; a p of 0 gives "0"
    {kDistGeometric,
     [](Writer& w) {
       if (w.P1 != 0) {
         Line(w, kGeometric, {w.P1 * 100});
       } else {
         w << "0";
       }
     }},
    // the mean and standard deviation of the unshifted
    // lognormal
    {kDistLognormal,
     [](Writer& w) {
       const double mean = LognormalMean(w.P2, w.P3);
       const double sd = LognormalSd(mean, w.P3);
       w << OffsetPrefix;
       Line(w, kLogNormal, {mean, sd});
     }},
    // k, p in percent
    {kDistNegativeBinomial,
     [](Writer& w) {
       Line(w, kNegativeBinomial, {w.P1, w.P2 * 100});
     }},
    // mean, sigma
    {kDistNormal,
     [](Writer& w) {
       Line(w, kNormal, {w.P1, w.P2});
     }},
    // alpha, beta
    {kDistPearson5,
     [](Writer& w) {
       w << OffsetPrefix;
       Line(w, kPearson5, {w.P2, w.P3});
     }},
    // p, q, beta
    {kDistPearson6,
     [](Writer& w) {
       w << OffsetPrefix;
       Line(w, kPearson6, {w.P3, w.P4, w.P2});
     }},
    // lamda
    {kDistPoisson, [](Writer& w) { Line(w, kPoisson, {w.P1}); }},
    // minimum, mode, maximum
    {kDistTriangular,
     [](Writer& w) {
       Line(w, kTriangular, {w.P1, w.P3, w.P2});
     }},
    // minimum, maximum
    {kDistUniform,
     [](Writer& w) {
       Line(w, kUniform, {w.P1, w.P2});
     }},
    // alpha, beta
    {kDistWeibull,
     [](Writer& w) {
       w << OffsetPrefix;
       Line(w, kWeibull, {w.P2, w.P3});
     }},
    {kDistRayleigh,
     [](Writer& w) {
       w << OffsetPrefix;
       Line(w, kWeibull, {2, mx::sqrt(2.0) * w.P2});
     }},
    // Chi Squared, written as a gamma of shape nu / 2 and the scale 2 as
    // fixed text
    {kDistChisquared,
     [](Writer& w) {
       w << OffsetPrefix;
       Line(w, kGamma, {w.P2 / 2});
       w << ", 2.";
     }},
    {kDistPowerFunction,
     [](Writer& w) {
       Line(w, kBeta, {w.P3, 1, w.P1, w.P2});
     }},
});

}  // namespace brcapp
