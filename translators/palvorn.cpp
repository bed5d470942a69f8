// Palvorn: one comma-separated record without blanks: a head that names the
// distribution (its index when the numeric form is asked for), then its
// parameters or its moments. Every family of the catalogue is written; a
// family added without a row here is refused.
#include <initializer_list>
#include <numbers>

#include "shared/checkedmath.h"
#include "translators/engine.h"

namespace brcapp {

namespace {

BRCAPP_TEXT_IDS(BRCAPP_PALVORN_TEXTS)

// The name that heads each family's record.
constexpr FamilyTable<TextId> kNames = ByFamilyOr<TextId>(kUnsupported, {
    {kDistBeta, kBeta},
    {kDistBinomial, kBinomial},
    {kDistDiscreteUniform, kDiscreteUniform},
    {kDistErlang, kErlang},
    {kDistExponential, kExponential},
    {kDistExtremeValueIA, kExtremeValueIA},
    {kDistGamma, kGamma},
    {kDistGeometric, kGeometric},
    {kDistInverseGaussian, kInverseGaussian},
    {kDistLogistic, kLogistic},
    {kDistLoglogistic, kLoglogistic},
    {kDistLognormal, kLognormal},
    {kDistNegativeBinomial, kNegativeBinomial},
    {kDistNormal, kNormal},
    {kDistPareto, kPareto},
    {kDistPearson5, kPearson5},
    {kDistPearson6, kPearson6},
    {kDistPoisson, kPoisson},
    {kDistTriangular, kTriangular},
    {kDistUniform, kUniform},
    {kDistWeibull, kWeibull},
    {kDistExtremeValueIB, kExtremeValueIB},
    {kDistJohnsonSB, kJohnsonSB},
    {kDistJohnsonSU, kJohnsonSU},
    {kDistLaplace, kLaplace},
    {kDistRayleigh, kRayleigh},
    {kDistInverseWeibull, kInverseWeibull},
    {kDistLogarithmic, kLogarithmic},
    {kDistHypergeometric, kHypergeometric},
    {kDistChisquared, kChisquared},
    {kDistPowerFunction, kPowerFunction},
    {kDistCauchy, kCauchy},
});

// The head, then "," and each value.
void Record(Writer& w, std::initializer_list<double> values) {
  if (w.numeric) {
    w << Whole{w.index};
  } else {
    w << kNames[w.index];
  }
  for (double v : values) w << "," << E(v);
}

void Unsupported(Writer& w) { w << kUnsupported; }

}  // namespace

const FamilyTable<Row> kPalvornRows = ByFamilyOr<Row>(Unsupported, {
    // minimum, maximum, p, q
    {kDistBeta, [](Writer& w) {
      Record(w, {w.P1, w.P2, w.P3, w.P4});
    }},
    // p, then n
    {kDistBinomial, [](Writer& w) {
      Record(w, {w.P2, w.P1});
    }},
    // minimum, maximum
    {kDistDiscreteUniform, [](Writer& w) {
      Record(w, {w.P1, w.P2});
    }},
    // minimum, the mean beta * m, m
    {kDistErlang, [](Writer& w) {
      Record(w, {w.P1, w.P3 * w.P2, w.P2});
    }},
    // minimum, beta
    {kDistExponential, [](Writer& w) {
      Record(w, {w.P1, w.P2});
    }},
    // mean and standard deviation
    {kDistExtremeValueIA, [](Writer& w) {
      Record(w, {w.P2 * kGumbelShift + w.P1, GumbelSd(w.P2)});
    }},
    // minimum, beta, alpha
    {kDistGamma, [](Writer& w) {
      Record(w, {w.P1, w.P3, w.P2});
    }},
    // p
    {kDistGeometric, [](Writer& w) { Record(w, {w.P1}); }},
    // minimum, beta, alpha
    {kDistInverseGaussian, [](Writer& w) {
      Record(w, {w.P1, w.P3, w.P2});
    }},
    // alpha and the standard deviation
    {kDistLogistic, [](Writer& w) {
      Record(w, {w.P1, mx::sqrt(mx::pow(std::numbers::pi, 2.0) * mx::pow(w.P2, 2.0) / 3)});
    }},
    // minimum, p, beta
    {kDistLoglogistic, [](Writer& w) {
      Record(w, {w.P1, w.P2, w.P3});
    }},
    // minimum, mean and standard deviation of the unshifted
    // lognormal
    {kDistLognormal, [](Writer& w) {
      const double m = LognormalMean(w.P2, w.P3);
      Record(w, {w.P1, m, LognormalSd(m, w.P3)});
    }},
    // k, p
    {kDistNegativeBinomial, [](Writer& w) {
      Record(w, {w.P1, w.P2});
    }},
    // mean, sigma
    {kDistNormal, [](Writer& w) {
      Record(w, {w.P1, w.P2});
    }},
    // minimum, alpha
    {kDistPareto, [](Writer& w) {
      Record(w, {w.P1, w.P2});
    }},
    // minimum, alpha, beta
    {kDistPearson5, [](Writer& w) {
      Record(w, {w.P1, w.P2, w.P3});
    }},
    // minimum, beta, p, q
    {kDistPearson6, [](Writer& w) {
      Record(w, {w.P1, w.P2, w.P3, w.P4});
    }},
    // lamda
    {kDistPoisson, [](Writer& w) { Record(w, {w.P1}); }},
    // minimum, maximum, mode
    {kDistTriangular, [](Writer& w) {
      Record(w, {w.P1, w.P2, w.P3});
    }},
    // minimum, maximum
    {kDistUniform, [](Writer& w) {
      Record(w, {w.P1, w.P2});
    }},
    // minimum, alpha, beta
    {kDistWeibull, [](Writer& w) {
      Record(w, {w.P1, w.P2, w.P3});
    }},
    // mean and standard deviation
    {kDistExtremeValueIB, [](Writer& w) {
      Record(w, {w.P1 - w.P2 * kGumbelShift, GumbelSd(w.P2)});
    }},
    // minimum, lamda, gamma, delta
    {kDistJohnsonSB, [](Writer& w) {
      Record(w, {w.P1, w.P2, w.P3, w.P4});
    }},
    // xi, lamda, gamma, delta
    {kDistJohnsonSU, [](Writer& w) {
      Record(w, {w.P1, w.P2, w.P3, w.P4});
    }},
    // The families from 24 on end with a further ",".
    // theta, phi
    {kDistLaplace, [](Writer& w) {
      Record(w, {w.P1, w.P2});
      w << ",";
    }},
    // minimum, sigma
    {kDistRayleigh, [](Writer& w) {
      Record(w, {w.P1, w.P2});
      w << ",";
    }},
    // minimum, alpha, beta
    {kDistInverseWeibull, [](Writer& w) {
      Record(w, {w.P1, w.P2, w.P3});
      w << ",";
    }},
    // theta
    {kDistLogarithmic, [](Writer& w) {
      Record(w, {w.P1});
      w << ",";
    }},
    // sample, m, N
    {kDistHypergeometric, [](Writer& w) {
      Record(w, {w.P1, w.P2, w.P3});
      w << ",";
    }},
    // minimum, nu
    {kDistChisquared, [](Writer& w) {
      Record(w, {w.P1, w.P2});
      w << ",";
    }},
    // minimum, maximum, alpha
    {kDistPowerFunction, [](Writer& w) {
      Record(w, {w.P1, w.P2, w.P3});
      w << ",";
    }},
    // theta, lamda
    {kDistCauchy, [](Writer& w) {
      Record(w, {w.P1, w.P2});
      w << ",";
    }},
});

}  // namespace brcapp
