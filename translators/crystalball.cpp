// Crystal Ball: the name of the package's distribution followed by the
// values to enter for it, separated by ", ". A shifted Exponential or
// Lognormal is written as an instruction to add the shift in an offset cell;
// for a family the package lacks, the text says how to build a Custom
// distribution from the empirical export.
#include <initializer_list>

#include "shared/checkedmath.h"
#include "translators/engine.h"

namespace brcapp {

namespace {

BRCAPP_TEXT_IDS(BRCAPP_CRYSTALBALL_TEXTS)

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

// [if P1 != 0: "Use an offset cell = " {P1} " + an assumption cell of "]
void OffsetPrefix(Writer& w) {
  if (w.P1 != 0) w << kOffsetHead << E(w.P1) << kOffsetTail;
}

}  // namespace

const FamilyTable<Row> kCrystalBallRows = ByFamilyOr<Row>(Unsupported, {
    // minimum, maximum, p, q
    {kDistBeta,
     [](Writer& w) {
       Line(w, kBeta, {w.P1, w.P2, w.P3, w.P4});
     }},
    // p, then n
    {kDistBinomial,
     [](Writer& w) {
       Line(w, kBinomial, {w.P2, w.P1});
     }},
    // minimum, maximum
    {kDistDiscreteUniform,
     [](Writer& w) {
       Line(w, kDiscreteUniform, {w.P1, w.P2});
     }},
    // minimum, beta, m
    {kDistErlang,
     [](Writer& w) {
       Line(w, kGamma, {w.P1, w.P3, w.P2});
     }},
    // beta, after the offset
    {kDistExponential,
     [](Writer& w) {
       w << OffsetPrefix;
       Line(w, kExponential, {w.P2});
     }},
    // tau, beta
    {kDistExtremeValueIA,
     [](Writer& w) {
       Line(w, kMaximumExtreme, {w.P1, w.P2});
     }},
    // minimum, beta, alpha
    {kDistGamma,
     [](Writer& w) {
       Line(w, kGamma, {w.P1, w.P3, w.P2});
     }},
    // p
    {kDistGeometric, [](Writer& w) { Line(w, kGeometric, {w.P1}); }},
    // alpha, beta
    {kDistLogistic,
     [](Writer& w) {
       Line(w, kLogistic, {w.P1, w.P2});
     }},
    // mean and standard deviation of the unshifted lognormal,
    // after the offset
    {kDistLognormal,
     [](Writer& w) {
       const double mean = LognormalMean(w.P2, w.P3);
       const double sd = LognormalSdOfLogs(w.P2, w.P3);
       w << OffsetPrefix;
       Line(w, kLognormal, {mean, sd});
     }},
    // p, then k
    {kDistNegativeBinomial,
     [](Writer& w) {
       Line(w, kNegativeBinomial, {w.P2, w.P1});
     }},
    // mean, sigma
    {kDistNormal,
     [](Writer& w) {
       Line(w, kNormal, {w.P1, w.P2});
     }},
    // minimum, alpha
    {kDistPareto,
     [](Writer& w) {
       Line(w, kPareto, {w.P1, w.P2});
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
    // minimum, beta, alpha
    {kDistWeibull,
     [](Writer& w) {
       Line(w, kWeibull, {w.P1, w.P3, w.P2});
     }},
    // tau, beta
    {kDistExtremeValueIB,
     [](Writer& w) {
       Line(w, kMinimumExtreme, {w.P1, w.P2});
     }},
    // minimum, sqrt(2) sigma, shape 2
    {kDistRayleigh,
     [](Writer& w) {
       Line(w, kWeibull, {w.P1, mx::sqrt(2.0) * w.P2, 2});
     }},
    // the success fraction m / N, the sample, N
    {kDistHypergeometric,
     [](Writer& w) {
       Line(w, kHypergeometric, {w.P2 / w.P3, w.P1, w.P3});
     }},
    // minimum, scale 2, shape nu / 2
    {kDistChisquared,
     [](Writer& w) {
       Line(w, kGamma, {w.P1, 2, w.P2 / 2});
     }},
    // minimum, maximum, alpha, 1
    {kDistPowerFunction,
     [](Writer& w) {
       Line(w, kBeta, {w.P1, w.P2, w.P3, 1});
     }},
});

}  // namespace brcapp
