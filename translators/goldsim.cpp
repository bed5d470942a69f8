// GoldSim: the name of the package's distribution followed by the values to
// enter for it, separated by ", ". Several families are given by their mean
// and standard deviation; a shifted Gamma-type or Lognormal distribution is
// written as an instruction to build an expression with the offset, and a
// family the package lacks points to the empirical export.
#include <initializer_list>
#include <limits>

#include "numerics/brcmath.h"
#include "shared/checkedmath.h"
#include "translators/engine.h"

namespace brcapp {

namespace {

BRCAPP_TEXT_IDS(BRCAPP_COMMON_TEXTS)
BRCAPP_TEXT_IDS(BRCAPP_GOLDSIM_TEXTS)

// The head (which ends with ", " itself) and the values joined by ", ".
void Line(Writer& w, TextId head, std::initializer_list<double> values) {
  w << head;
  const char* separator = "";
  for (double v : values) {
    w << separator << E(v);
    separator = ", ";
  }
}

// [if P1 != 0: "Create an expression with offset " {P1} " + Stochastic
// Distribution: "]
void OffsetPrefix(Writer& w) {
  if (w.P1 != 0) w << kOffsetHead << E(w.P1) << kOffsetTail;
}

// "unsupported distribution, use a cumulative distribution (FILE/EXPORT/EMPIRICAL)"
void CumulativeHint(Writer& w) { w << kUnsupported << kUseA << kCumulative << kEmpirical; }

// "unsupported distribution, use a discrete distribution (FILE/EXPORT/EMPIRICAL)"
void DiscreteHint(Writer& w) { w << kUnsupported << kUseA << kDiscrete << kEmpirical; }

// A family the package lacks: the hint of its kind.
void Hint(Writer& w) { w.discrete ? DiscreteHint(w) : CumulativeHint(w); }

// A gamma of shape s and scale c by its mean c s and standard deviation
// sqrt(c^2 s), after the offset.
void GammaMoments(Writer& w, double shape, double scale) {
  w << OffsetPrefix;
  Line(w, kGamma, {scale * shape, mx::sqrt(mx::pow(scale, 2.0) * shape)});
}

// A beta of shapes p and q on [low, high] by its mean and standard deviation.
void BetaMoments(Writer& w, double low, double high, double p, double q) {
  const double width = high - low;
  const double mean = p * width / (q + p) + low;
  const double sd = mx::sqrt(q * (p * mx::pow(width, 2.0)) / ((q + p + 1) * mx::pow(q + p, 2.0)));
  Line(w, kBeta, {mean, sd, low, high});
}

}  // namespace

const FamilyTable<Row> kGoldSimRows = ByFamilyOr<Row>(Hint, {
    // mean, standard deviation, minimum, maximum
    {kDistBeta, [](Writer& w) { BetaMoments(w, w.P1, w.P2, w.P3, w.P4); }},
    // n, p
    {kDistBinomial,
     [](Writer& w) {
       Line(w, kBinomial, {w.P1, w.P2});
     }},
    // the values and the probability of each
    {kDistDiscreteUniform,
     [](Writer& w) {
       w << kUseA << kDiscrete << kFrom << E(w.P1) << kTo << E(w.P2) << kWithProbability
         << E(1 / (w.P2 - w.P1 + 1));
     }},
    // a gamma of shape m and scale beta
    {kDistErlang, [](Writer& w) { GammaMoments(w, w.P2, w.P3); }},
    // shape alpha, scale beta
    {kDistGamma, [](Writer& w) { GammaMoments(w, w.P2, w.P3); }},
    // the mean and standard deviation of the unshifted
    // lognormal, after the offset
    {kDistLognormal,
     [](Writer& w) {
       const double mean = LognormalMean(w.P2, w.P3);
       const double sd = LognormalSdOfLogs(w.P2, w.P3);
       w << OffsetPrefix;
       Line(w, kLogNormal, {mean, sd});
       w << kTrueMoments;
     }},
    // mean, sigma
    {kDistNormal,
     [](Writer& w) {
       Line(w, kNormal, {w.P1, w.P2});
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
    // minimum, alpha and the mean above the minimum,
    // beta Gamma(1 / alpha) / alpha; "no fit" where Gamma(1 / alpha) passes
    // the largest double
    {kDistWeibull,
     [](Writer& w) {
       const double lnG = gammaln(1 / w.P2);
       if (lnG > mx::log(std::numeric_limits<double>::max())) {
         w << kNoFit;
         return;
       }
       Line(w, kWeibull, {w.P1, w.P2, w.P3 * mx::exp(lnG) / w.P2});
     }},
    // minimum, 2 and the mean
    // above the minimum, sigma sqrt(pi / 2)
    {kDistRayleigh,
     [](Writer& w) {
       Line(w, kWeibull, {w.P1, 2, mx::exp(gammaln(0.5)) * (w.P2 * mx::sqrt(2.0)) / 2});
     }},
    // mean nu, standard deviation
    // sqrt(2 nu)
    {kDistChisquared,
     [](Writer& w) {
       w << OffsetPrefix;
       Line(w, kGamma, {w.P2, mx::sqrt(w.P2 + w.P2)});
     }},
    {kDistPowerFunction,
     [](Writer& w) {
       const double width = w.P2 - w.P1;
       const double mean = w.P3 * width / (w.P3 + 1) + w.P1;
       const double sd =
           mx::sqrt(w.P3 * mx::pow(width, 2.0) / ((w.P3 + 2) * mx::pow(w.P3 + 1, 2.0)));
       Line(w, kBeta, {mean, sd, w.P1, w.P2});
     }},
});

}  // namespace brcapp
