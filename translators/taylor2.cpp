// Taylor II and ShowFlow: one bracket syntax ("normal[", "gamma[" ...) over
// the package's uniform number "ran". Most functions take the mean of the
// distribution, so the rows convert the fitted parameters into means. The two
// packages load the same wording from entries of their own.
#include <numbers>

#include "shared/checkedmath.h"
#include "translators/engine.h"

namespace brcapp {

namespace {

BRCAPP_TEXT_PAIR_IDS(BRCAPP_TAYLOR2_TEXTS)

constexpr double kPi = std::numbers::pi;

void Unsupported(Writer& w) { w << kUnsupported; }

}  // namespace

const FamilyTable<Row> kTaylorIIRows = ByFamilyOr<Row>(Unsupported, {
    // the mean above the minimum, then p and q
    {kDistBeta,
     [](Writer& w) {
       w << Shift << kBeta << E((w.P2 - w.P1) * (w.P3 / (w.P4 + w.P3))) << ", " << E(w.P3) << ", "
         << E(w.P4) << "]";
     }},
    // n, p
    {kDistBinomial, [](Writer& w) { w << kBinomial << E(w.P1) << ", " << E(w.P2) << "]"; }},
    // the minimum plus a truncated multiple of the count
    // of values
    {kDistDiscreteUniform,
     [](Writer& w) { w << Shift << kTruncRan << WidthTerms << kPlusOneClose; }},
    // the mean beta m, then m
    {kDistErlang,
     [](Writer& w) { w << Shift << kErlang << E(w.P3 * w.P2) << ", " << E(w.P2) << "]"; }},
    // the mean beta
    {kDistExponential, [](Writer& w) { w << Shift << kNegexp << E(w.P2) << "]"; }},
    // tau minus beta times the double logarithm
    {kDistExtremeValueIA,
     [](Writer& w) {
       if (w.P1 != 0) w << E(w.P1);
       w << "-" << E(w.P2) << kLnLnRan;
     }},
    // the mean beta alpha, then alpha
    {kDistGamma,
     [](Writer& w) { w << Shift << kGamma << E(w.P3 * w.P2) << ", " << E(w.P2) << "]"; }},
    // the mean number of failures (1 - p) / p; a p of 0 gives "0"
    {kDistGeometric,
     [](Writer& w) {
       if (w.P1 != 0) {
         w << kGeometric << E((1 - w.P1) / w.P1) << "]";
       } else {
         w << "0";
       }
     }},
    // alpha, standard deviation
    {kDistLogistic,
     [](Writer& w) { w << kLogistic << E(w.P1) << ", " << E(LogisticSd(w.P2)) << "]"; }},
    // beta (1 / ran - 1)^(-1 / p)
    {kDistLoglogistic,
     [](Writer& w) { w << Shift << E(w.P3) << kLogLogisticTail << E(w.P2) << ")"; }},
    // mean and standard deviation
    {kDistLognormal,
     [](Writer& w) {
       const double mean = LognormalMean(w.P2, w.P3);
       w << Shift << kLognormal << E(mean) << ", " << E(LognormalSd(mean, w.P3)) << "]";
     }},
    // k, p
    {kDistNegativeBinomial,
     [](Writer& w) { w << kNegbinomial << E(w.P1) << ", " << E(w.P2) << "]"; }},
    // mean, sigma
    {kDistNormal, [](Writer& w) { w << kNormal << E(w.P1) << ", " << E(w.P2) << "]"; }},
    // minimum / (1 - ran)^(1 / alpha)
    {kDistPareto, [](Writer& w) { w << E(w.P1) << kParetoTail << E(w.P2) << "))"; }},
    // the mean beta / (alpha - 1), then alpha; no finite mean
    // for alpha <= 1
    {kDistPearson5,
     [](Writer& w) {
       if (!(w.P2 > 1)) {
         w << kUnsupportedParameters;
         return;
       }
       w << Shift << kPearson5 << E(w.P3 / (w.P2 - 1)) << ", " << E(w.P2) << "]";
     }},
    // the mean p beta / (q - 1), then p and q; no finite mean
    // for q <= 1
    {kDistPearson6,
     [](Writer& w) {
       if (!(w.P4 > 1)) {
         w << kUnsupportedParameters;
         return;
       }
       w << Shift << kPearson6 << E((w.P3 * w.P2) / (w.P4 - 1)) << ", " << E(w.P3) << ", "
         << E(w.P4) << "]";
     }},
    // lamda
    {kDistPoisson, [](Writer& w) { w << kPoisson << E(w.P1) << "]"; }},
    // mean, minimum, maximum
    {kDistTriangular,
     [](Writer& w) {
       w << kTriangular << E((w.P3 + (w.P2 + w.P1)) / 3) << ", " << E(w.P1) << ", " << E(w.P2)
         << "]";
     }},
    // minimum, maximum
    {kDistUniform, [](Writer& w) { w << kUniform << E(w.P1) << ", " << E(w.P2) << "]"; }},
    // mean, alpha
    {kDistWeibull,
     [](Writer& w) {
       w << Shift << kWeibull << E(WeibullMean(w.P2, w.P3)) << ", " << E(w.P2) << "]";
     }},
    // tau plus beta times the double logarithm
    {kDistExtremeValueIB, [](Writer& w) { w << Shift << E(w.P2) << kLnLnOneMinusRan; }},
    // lamda over one plus exp(-(Z - gamma) / delta)
    {kDistJohnsonSB,
     [](Writer& w) {
       w << Shift << E(w.P2) << kJohnsonSBHead << E(w.P3) << ")/" << E(w.P4) << kClose3;
     }},
    // a Weibull of mean sigma sqrt(pi / 2) and shape 2
    {kDistRayleigh,
     [](Writer& w) {
       w << Shift << kWeibull << E(mx::sqrt(kPi / 2) * w.P2) << ", " << E(2) << "]";
     }},
    // (1 / beta) (-ln ran)^(-1 / alpha)
    {kDistInverseWeibull,
     [](Writer& w) { w << Shift << kOpenRecip << E(w.P3) << kInvWeibullTail << E(w.P2) << ")"; }},
    // a gamma of mean nu and shape nu / 2
    {kDistChisquared,
     [](Writer& w) { w << Shift << kGamma << E(w.P2) << ", " << E(w.P2 / 2) << "]"; }},
    // a beta of shapes alpha and 1
    {kDistPowerFunction,
     [](Writer& w) {
       w << Shift << kBeta << E((w.P2 - w.P1) * (w.P3 / (w.P3 + 1))) << ", " << E(w.P3) << ", "
         << E(1) << "]";
     }},
});

}  // namespace brcapp
