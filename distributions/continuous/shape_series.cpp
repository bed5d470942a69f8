#include "distributions/continuous/shape_series.h"

#include <cmath>

#include "shared/checkedmath.h"

namespace fitframe::shapes {

namespace {

// From this argument on the series below keep every digit (their first
// term left out is below 10^-16 at 12); below it the functions are carried
// up by their recurrences. (The library's log-gamma, digamma and trigamma
// functions keep some ten digits only.)
constexpr double kSeriesFrom = 12.0;

constexpr double kLogRootTwoPi = 0.91893853320467274;

// ln Gamma(a) - ((a - 1/2) ln a - a + ln sqrt(2 pi)), a at least kSeriesFrom.
double StirlingRemainder(double a) {
  const double r = 1.0 / (a * a);
  return (1.0 / 12.0 -
          r * (1.0 / 360.0 -
               r * (1.0 / 1260.0 - r * (1.0 / 1680.0 - r * (1.0 / 1188.0 - r * (691.0 / 360360.0)))))) /
         a;
}

// ln a - psi(a), a at least kSeriesFrom.
double LogMinusDigamma(double a) {
  const double r = 1.0 / (a * a);
  return 0.5 / a +
         r * (1.0 / 12.0 -
              r * (1.0 / 120.0 -
                   r * (1.0 / 252.0 - r * (1.0 / 240.0 - r * (1.0 / 132.0 - r * (691.0 / 32760.0))))));
}

// psi'(a) - 1/a, a at least kSeriesFrom.
double TrigammaRemainder(double a) {
  const double r = 1.0 / (a * a);
  const double odd =
      1.0 / 6.0 -
      r * (1.0 / 30.0 - r * (1.0 / 42.0 - r * (1.0 / 30.0 - r * (5.0 / 66.0 - r * (691.0 / 2730.0)))));
  return r * (0.5 + odd / a);
}

// ln Gamma(l + s) - ln Gamma(l) - s ln l, l at least kSeriesFrom.
double LogGammaRatioRest(double s, double l) {
  const double r = s / l;
  return l * LogOnePlusMinus(r) + (s - 0.5) * mx::log1p(r) + StirlingRemainder(l + s) -
         StirlingRemainder(l);
}

}  // namespace

double LogOnePlusMinus(double u) {
  if (std::fabs(u) > 1e-3) return mx::log1p(u) - u;
  // -u^2/2 + u^3/3 - u^4/4 + u^5/5 - u^6/6
  return u * u * (-0.5 + u * (1.0 / 3.0 + u * (-0.25 + u * (0.2 - u / 6.0))));
}

double LogGamma(double a) {
  double product = 1.0;
  for (; a < kSeriesFrom; a += 1.0) product *= a;
  return (a - 0.5) * mx::log(a) - a + kLogRootTwoPi + StirlingRemainder(a) - mx::log(product);
}

double Digamma(double a) {
  double below = 0.0;
  for (; a < kSeriesFrom; a += 1.0) below += 1.0 / a;
  return mx::log(a) - LogMinusDigamma(a) - below;
}

double Trigamma(double a) {
  double below = 0.0;
  for (; a < kSeriesFrom; a += 1.0) below += 1.0 / (a * a);
  return 1.0 / a + TrigammaRemainder(a) + below;
}

double LogBeta(double p, double q) {
  const double s = p < q ? p : q;
  const double l = p < q ? q : p;
  if (l < kSeriesFrom) return LogGamma(p) + LogGamma(q) - LogGamma(p + q);
  return LogGamma(s) - s * mx::log(l) - LogGammaRatioRest(s, l);
}

double DigammaGap(double a, double s) {
  if (a < kSeriesFrom) return Digamma(a + s) - Digamma(a);
  return mx::log1p(s / a) - LogMinusDigamma(a + s) + LogMinusDigamma(a);
}

double TrigammaGap(double a, double s) {
  if (a < kSeriesFrom) return Trigamma(a + s) - Trigamma(a);
  return -(s / a) / (a + s) + TrigammaRemainder(a + s) - TrigammaRemainder(a);
}

double DigammaLessLog(double a) {
  if (a < kSeriesFrom) return Digamma(a) - mx::log(a);
  return -LogMinusDigamma(a);
}

double CentredLogBeta(double p, double q) {
  const double s = p + q;
  if (p < kSeriesFrom || q < kSeriesFrom) {
    // ln(p / s) and ln(q / s), the nearer to 0 by log1p.
    const double logP = p < q ? mx::log(p / s) : mx::log1p(-q / s);
    const double logQ = p < q ? mx::log1p(-p / s) : mx::log(q / s);
    return (p - 1.0) * logP + (q - 1.0) * logQ - LogBeta(p, q);
  }
  // With ln Gamma(a) = (a - 1/2) ln a - a + ln sqrt(2 pi) + R(a): the terms
  // of p ln p, q ln q and s ln s cancel.
  return -0.5 * mx::log(p) - 0.5 * mx::log(q) + 1.5 * mx::log(s) - kLogRootTwoPi -
         (StirlingRemainder(p) + StirlingRemainder(q) - StirlingRemainder(s));
}

}  // namespace fitframe::shapes
