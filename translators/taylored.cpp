// Taylor ED and Enterprise Dynamics: one function-call syntax ("normal(",
// "gamma(" ...) over the package's uniform number "random(1.)", in which a
// nonzero minimum is added by the function "+(" minimum ", " expression ")".
// Most functions take means and standard deviations, computed from the
// fitted parameters; the probabilities of the Binomial and the Negative
// Binomial are percentages. The two packages load the same wording from
// entries of their own.
#include <numbers>
#include <string>

#include "numerics/brcmath.h"
#include "shared/checkedmath.h"
#include "translators/engine.h"

namespace brcapp {

namespace {

BRCAPP_TEXT_PAIR_IDS(BRCAPP_TAYLORED_TEXTS)

void Unsupported(Writer& w) { w << kUnsupported; }

// The expression X the caller has written, wrapped as "+(" {P1} ", " X ")"
// when the minimum is not 0.
void Wrap(Writer& w) {
  if (w.P1 == 0) return;
  const std::string expression = std::move(w.text);
  w.text.clear();
  w << kAddOpen << E(w.P1) << ", ";
  w.text += expression;
  w << ")";
}

// The rows that test a shape first: the expression for a finite mean, the
// message otherwise.
void UnsupportedParameters(Writer& w) { w << kUnsupportedParameters; }

}  // namespace

const FamilyTable<Row> kTaylorEDRows = ByFamilyOr<Row>(Unsupported, {
    // the mean above the minimum, then p and q
    {kDistBeta,
     [](Writer& w) {
       w << kBeta << E((w.P2 - w.P1) * (w.P3 / (w.P4 + w.P3))) << ", " << E(w.P3) << ", " << E(w.P4)
         << ")";
       Wrap(w);
     }},
    // n, then p in percent
    {kDistBinomial, [](Writer& w) { w << kBinomial << E(w.P1) << ", " << E(w.P2 * 100) << ")"; }},
    // minimum, maximum
    {kDistDiscreteUniform, [](Writer& w) { w << kDuniform << E(w.P1) << ", " << E(w.P2) << ")"; }},
    // the mean beta m, then m
    {kDistErlang,
     [](Writer& w) {
       w << kErlang << E(w.P3 * w.P2) << ", " << E(w.P2) << ")";
       Wrap(w);
     }},
    // the mean beta
    {kDistExponential,
     [](Writer& w) {
       w << kNegexp << E(w.P2) << ")";
       Wrap(w);
     }},
    // tau minus beta times the double logarithm
    {kDistExtremeValueIA,
     [](Writer& w) {
       if (w.P1 != 0) w << E(w.P1);
       w << "-" << E(w.P2) << kLnLnRandom;
     }},
    // the mean beta alpha, then alpha
    {kDistGamma,
     [](Writer& w) {
       w << kGamma << E(w.P3 * w.P2) << ", " << E(w.P2) << ")";
       Wrap(w);
     }},
    // the mean number of failures (1 - p) / p; a p of 0 gives "0"
    {kDistGeometric,
     [](Writer& w) {
       if (w.P1 != 0) {
         w << kGeometric << E((1 - w.P1) / w.P1) << ")";
       } else {
         w << "0";
       }
     }},
    // alpha, standard deviation
    {kDistLogistic,
     [](Writer& w) { w << kLogistic << E(w.P1) << ", " << E(LogisticSd(w.P2)) << ")"; }},
    // the mean beta Gamma(1 - 1/p) Gamma(1 + 1/p), finite
    // for p > 1
    {kDistLoglogistic,
     [](Writer& w) {
       if (!(w.P2 > 1)) return UnsupportedParameters(w);
       const double mean = mx::exp(gammaln(1 - 1 / w.P2) + gammaln(1 / w.P2 + 1)) * w.P3;
       w << kLoglogistic << E(mean) << ")";
       Wrap(w);
     }},
    // mean and standard deviation
    {kDistLognormal,
     [](Writer& w) {
       const double mean = LognormalMean(w.P2, w.P3);
       w << kLognormal << E(mean) << ", " << E(LognormalSd(mean, w.P3)) << ")";
       Wrap(w);
     }},
    // k, then p in percent
    {kDistNegativeBinomial,
     [](Writer& w) { w << kNegbinomial << E(w.P1) << ", " << E(w.P2 * 100) << ")"; }},
    // mean, sigma
    {kDistNormal, [](Writer& w) { w << kNormal << E(w.P1) << ", " << E(w.P2) << ")"; }},
    // minimum / (1 - random)^(1 / alpha)
    {kDistPareto, [](Writer& w) { w << E(w.P1) << kParetoTail << E(w.P2) << "))"; }},
    // the mean beta / (alpha - 1), then alpha; finite for
    // alpha > 1
    {kDistPearson5,
     [](Writer& w) {
       if (!(w.P2 > 1)) return UnsupportedParameters(w);
       w << kPearsonT5 << E(w.P3 / (w.P2 - 1)) << ", " << E(w.P2) << ")";
       Wrap(w);
     }},
    // the mean p beta / (q - 1), then p and q; finite for q > 1
    {kDistPearson6,
     [](Writer& w) {
       if (!(w.P4 > 1)) return UnsupportedParameters(w);
       w << kPearsonT6 << E((w.P3 * w.P2) / (w.P4 - 1)) << ", " << E(w.P3) << ", " << E(w.P4)
         << ")";
       Wrap(w);
     }},
    // lamda
    {kDistPoisson, [](Writer& w) { w << kPoisson << E(w.P1) << ")"; }},
    // mean, minimum, maximum
    {kDistTriangular,
     [](Writer& w) {
       w << kTriangular << E((w.P3 + (w.P2 + w.P1)) / 3) << ", " << E(w.P1) << ", " << E(w.P2)
         << ")";
     }},
    // minimum, maximum
    {kDistUniform, [](Writer& w) { w << kUniform << E(w.P1) << ", " << E(w.P2) << ")"; }},
    // mean, alpha
    {kDistWeibull,
     [](Writer& w) {
       w << kWeibull << E(WeibullMean(w.P2, w.P3)) << ", " << E(w.P2) << ")";
       Wrap(w);
     }},
    // tau plus beta times the double logarithm
    {kDistExtremeValueIB, [](Writer& w) { w << Shift << E(w.P2) << kLnLnOneMinusRandom; }},
    // lamda over one plus exp(-(Z - gamma) / delta)
    {kDistJohnsonSB,
     [](Writer& w) {
       w << Shift << E(w.P2) << kJohnsonSBHead << E(w.P3) << ")/" << E(w.P4) << kClose3;
     }},
    // a Weibull of mean sigma sqrt(pi / 2) and shape 2
    {kDistRayleigh,
     [](Writer& w) {
       w << kWeibull << E(mx::sqrt(std::numbers::pi / 2) * w.P2) << ", " << E(2) << ")";
       Wrap(w);
     }},
    // (1 / beta) (-ln random)^(-1 / alpha)
    {kDistInverseWeibull,
     [](Writer& w) { w << Shift << kOpenRecip << E(w.P3) << kInvWeibullTail << E(w.P2) << "))"; }},
    // a gamma of mean nu and shape nu / 2
    {kDistChisquared,
     [](Writer& w) {
       w << kGamma << E(w.P2) << ", " << E(w.P2 / 2) << ")";
       Wrap(w);
     }},
    // a beta of shapes alpha and 1
    {kDistPowerFunction,
     [](Writer& w) {
       w << kBeta << E((w.P2 - w.P1) * (w.P3 / (w.P3 + 1))) << ", " << E(w.P3) << ", " << E(1)
         << ")";
       Wrap(w);
     }},
});

}  // namespace brcapp
