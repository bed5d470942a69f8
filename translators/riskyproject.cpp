// RiskyProject: one comma-separated record without blanks: the data range,
// the family (its code when the numeric form is asked for) and the values,
// some of them relative to the data range. Eleven families are written, each
// only within the parameter ranges the package accepts; anything else gives a
// message, or "0, 0, -1" in the numeric form.
#include <initializer_list>
#include <limits>

#include "shared/calcexcept.h"
#include "shared/checkedmath.h"
#include "translators/engine.h"

namespace brcapp {

namespace {

BRCAPP_TEXT_IDS(BRCAPP_RISKYPROJECT_TEXTS)

constexpr double kUndefined = std::numeric_limits<double>::quiet_NaN();

// a <= x <= b; an undefined x is never in range.
bool Within(double x, double a, double b) { return x >= a && x <= b; }

void Unsupported(Writer& w) { w << (w.numeric ? kNumericFailure : kUnsupported); }

// The record of a family whose checks passed, or the out-of-range result.
void Record(Writer& w, bool inRange, TextId family, int code,
            std::initializer_list<double> values) {
  if (!inRange) {
    w << (w.numeric ? kNumericFailure : kOutOfRange);
    return;
  }
  w << E(w.dataMin) << "," << E(w.dataMax) << ",";
  if (w.numeric) {
    w << Whole{code};
  } else {
    w << family;
  }
  for (double v : values) w << "," << E(v);
}

// The Gumbel factor exp(tau / beta); undefined where it cannot be computed
// (it is then far above the accepted range).
double GumbelFactor(double tau, double beta) {
  const double x = tau / beta;
  if (!(x <= 10)) return kUndefined;
  return mx::exp(x);
}

// The mean of the shifted lognormal placed in the data range; undefined
// where it cannot be computed.
double RelativeLognormalMean(const Writer& w) {
  try {
    return (w.P1 + LognormalMean(w.P2, w.P3) - w.dataMin) / (w.dataMax - w.dataMin);
  } catch (const MathException&) {
    return kUndefined;
  }
}

}  // namespace

const FamilyTable<Row> kRiskyProjectRows = ByFamilyOr<Row>(Unsupported, {
    // minimum, maximum, p, q
    {kDistBeta,
     [](Writer& w) {
       Record(w, Within(w.P3, 1, 100) && Within(w.P4, 1, 100), kBeta, 0, {w.P1, w.P2, w.P3, w.P4});
     }},
    // minimum, m, beta
    {kDistErlang,
     [](Writer& w) {
       Record(w, Within(w.P2, 0.01, 1) && Within(w.P3, 0.1, 1), kGamma, 6, {w.P1, w.P2, w.P3});
     }},
    // minimum, beta
    {kDistExponential,
     [](Writer& w) {
       Record(w, Within(w.P2, 0.1, 3), kExponential, 4, {w.P1, w.P2});
     }},
    // rate 1 / beta, factor
    // exp(tau / beta)
    {kDistExtremeValueIA,
     [](Writer& w) {
       const double a = 1 / w.P2;
       const double b = GumbelFactor(w.P1, w.P2);
       Record(w, Within(a, 5, 20) && Within(b, 1, 60), kGumbel, 5, {a, b});
     }},
    // minimum, alpha, beta
    {kDistGamma,
     [](Writer& w) {
       Record(w, Within(w.P2, 0.01, 1) && Within(w.P3, 0.1, 1), kGamma, 6, {w.P1, w.P2, w.P3});
     }},
    // minimum, relative mean, sigma
    {kDistLognormal,
     [](Writer& w) {
       const double r = RelativeLognormalMean(w);
       Record(w, Within(r, 0.1, 0.9) && Within(w.P3, 0.1, 0.8), kLognormal, 11, {w.P1, r, w.P3});
     }},
    // mean, relative spread
    {kDistNormal,
     [](Writer& w) {
       const double s = w.P2 / (w.dataMax - w.dataMin);
       Record(w, Within(s, 0.1, 0.5), kNormal, 13, {w.P1, s});
     }},
    // minimum, maximum, mode
    {kDistTriangular,
     [](Writer& w) {
       Record(w, true, kTriangular, 18, {w.P1, w.P2, w.P3});
     }},
    // minimum, maximum
    {kDistUniform,
     [](Writer& w) {
       Record(w, true, kUniform, 19, {w.P1, w.P2});
     }},
    // minimum, sigma
    {kDistRayleigh,
     [](Writer& w) {
       Record(w, Within(w.P2, 0.1, 0.4), kRayleigh, 25, {w.P1, w.P2});
     }},
    // minimum, maximum, alpha, 1
    {kDistPowerFunction,
     [](Writer& w) {
       Record(w, Within(w.P3, 1, 100), kBeta, 0, {w.P1, w.P2, w.P3, 1});
     }},
});

}  // namespace brcapp
