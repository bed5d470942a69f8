// Orca/VSE: one object message that creates a random-variate stream of the
// package's class for the family, seeds it from the replication number and
// initialises it with keyword arguments. With long values the four-value
// statements can pass 188 characters; they are built whole.
#include <initializer_list>

#include "shared/checkedmath.h"
#include "translators/engine.h"

namespace brcapp {

namespace {

BRCAPP_TEXT_IDS(BRCAPP_ORCA_TEXTS)

void Unsupported(Writer& w) { w << kUnsupported; }

struct Keyword {
  TextId name;  // ends with a colon
  double value;
};

// "[[VS" class "RVStream new] " "initializeWithSeed:1234567*[replicationNumber]",
// the keywords with their values separated by one blank, and " ];".
void Statement(Writer& w, TextId classWord, std::initializer_list<Keyword> keywords) {
  w << kOpen << classWord << kStreamNew << kSeed;
  const char* separator = "";
  for (const Keyword& k : keywords) {
    w << separator << k.name << E(k.value);
    separator = " ";
  }
  w << " ];";
}

}  // namespace

const FamilyTable<Row> kOrcaRows = ByFamilyOr<Row>(Unsupported, {
    {kDistBeta,
     [](Writer& w) {
       Statement(w, kBeta, {{kMinimum, w.P1}, {kMaximum, w.P2}, {kShape1, w.P3}, {kShape2, w.P4}});
     }},
    {kDistBinomial,
     [](Writer& w) {
       Statement(w, kBinomial, {{kNumTrials, w.P1}, {kSuccessProb, w.P2}});
     }},
    {kDistDiscreteUniform,
     [](Writer& w) {
       Statement(w, kDiscreteUniform, {{kMinimum, w.P1}, {kMaximum, w.P2}});
     }},
    {kDistErlang,
     [](Writer& w) {
       Statement(w, kGamma, {{kLocation, w.P1}, {kScale, w.P3}, {kShape, w.P2}});
     }},
    {kDistExponential,
     [](Writer& w) {
       Statement(w, kExponential, {{kLocation, w.P1}, {kScale, w.P2}});
     }},
    // the package's type B
    {kDistExtremeValueIA,
     [](Writer& w) {
       Statement(w, kExtremeValueB, {{kLocation, w.P1}, {kScale, w.P2}});
     }},
    {kDistGamma,
     [](Writer& w) {
       Statement(w, kGamma, {{kLocation, w.P1}, {kScale, w.P3}, {kShape, w.P2}});
     }},
    {kDistGeometric,
     [](Writer& w) {
       Statement(w, kGeometric, {{kSuccessProb, w.P1}});
     }},
    {kDistInverseGaussian,
     [](Writer& w) {
       Statement(w, kInverseGaussian, {{kLocation, w.P1}, {kScale, w.P3}, {kShape, w.P2}});
     }},
    {kDistLogistic,
     [](Writer& w) {
       Statement(w, kLogistic, {{kLocation, w.P1}, {kScale, w.P2}});
     }},
    {kDistLoglogistic,
     [](Writer& w) {
       Statement(w, kLogLogistic, {{kLocation, w.P1}, {kScale, w.P3}, {kShape, w.P2}});
     }},
    // mu as the scale, sigma as the shape
    {kDistLognormal,
     [](Writer& w) {
       Statement(w, kLognormal, {{kLocation, w.P1}, {kScale, w.P2}, {kShape, w.P3}});
     }},
    {kDistNegativeBinomial,
     [](Writer& w) {
       Statement(w, kNegBinomial, {{kSuccessTrialNum, w.P1}, {kSuccessProb, w.P2}});
     }},
    {kDistNormal,
     [](Writer& w) {
       Statement(w, kNormal, {{kMean, w.P1}, {kStandardDeviation, w.P2}});
     }},
    {kDistPareto,
     [](Writer& w) {
       Statement(w, kPareto, {{kLocation, w.P1}, {kScale, w.P2}});
     }},
    {kDistPearson5,
     [](Writer& w) {
       Statement(w, kPearson5, {{kLocation, w.P1}, {kScale, w.P3}, {kShape, w.P2}});
     }},
    {kDistPearson6,
     [](Writer& w) {
       Statement(w, kPearson6,
                 {{kLocation, w.P1}, {kScale, w.P2}, {kShape1, w.P3}, {kShape2, w.P4}});
     }},
    {kDistPoisson,
     [](Writer& w) {
       Statement(w, kPoisson, {{kMean, w.P1}});
     }},
    {kDistTriangular,
     [](Writer& w) {
       Statement(w, kTriangular, {{kMinimum, w.P1}, {kMaximum, w.P2}, {kMode, w.P3}});
     }},
    {kDistUniform,
     [](Writer& w) {
       Statement(w, kUniform, {{kMinimum, w.P1}, {kMaximum, w.P2}});
     }},
    {kDistWeibull,
     [](Writer& w) {
       Statement(w, kWeibull, {{kLocation, w.P1}, {kScale, w.P3}, {kShape, w.P2}});
     }},
    // the package's type A
    {kDistExtremeValueIB,
     [](Writer& w) {
       Statement(w, kExtremeValueA, {{kLocation, w.P1}, {kScale, w.P2}});
     }},
    // the range from the minimum to the minimum plus lamda
    {kDistJohnsonSB,
     [](Writer& w) {
       Statement(w, kJohnsonSB,
                 {{kMinimum, w.P1}, {kMaximum, w.P1 + w.P2}, {kShape1, w.P3}, {kShape2, w.P4}});
     }},
    {kDistJohnsonSU,
     [](Writer& w) {
       Statement(w, kJohnsonSU,
                 {{kLocation, w.P1}, {kScale, w.P2}, {kShape1, w.P3}, {kShape2, w.P4}});
     }},
    {kDistLaplace,
     [](Writer& w) {
       Statement(w, kLaplace, {{kLocation, w.P1}, {kScale, w.P2}});
     }},
    {kDistRayleigh,
     [](Writer& w) {
       Statement(w, kWeibull, {{kLocation, w.P1}, {kScale, mx::sqrt(2.0) * w.P2}, {kShape, 2}});
     }},
    {kDistChisquared,
     [](Writer& w) {
       Statement(w, kGamma, {{kLocation, w.P1}, {kScale, 2}, {kShape, w.P2 / 2}});
     }},
    {kDistPowerFunction,
     [](Writer& w) {
       Statement(w, kBeta, {{kMinimum, w.P1}, {kMaximum, w.P2}, {kShape1, w.P3}, {kShape2, 1}});
     }},
});

}  // namespace brcapp
