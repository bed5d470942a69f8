#include "logdensity.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "distributions/catalogue.h"

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
const double kLogRootTwoPi = 0.5 * std::log(2.0 * M_PI);

// (s - 1) ln y for y >= 0: at y = 0 minus infinity above s = 1, 0 at s = 1,
// plus infinity below.
double PowerTerm(double s, double y) {
  if (y > 0) return (s - 1.0) * std::log(y);
  if (s > 1.0) return -kInf;
  return s == 1.0 ? 0.0 : kInf;
}

// ln Gamma(x) - ((x - 1/2) ln x - x + ln sqrt(2 pi)), Stirling's remainder,
// for x above 10^3 (four terms of its series: below 1e-20).
long double StirlingRest(long double x) {
  const long double r = 1.0L / x;
  const long double r2 = r * r;
  return r * (1.0L / 12.0L - r2 * (1.0L / 360.0L - r2 * (1.0L / 1260.0L - r2 / 1680.0L)));
}

// ln B(p, q). Beside a small shape the other may run to 10^8 (a fit
// following the ridge towards the gamma law), and near the normal law both
// do, where ln Gamma(p) + ln Gamma(q) - ln Gamma(p + q) as a difference of
// values of 10^9 loses more than the checks allow. Above a shape of 10^3
// it is written from Stirling's formula in long double, the terms of the
// size of the shapes joined before they are summed:
// ln Gamma(q) - ln Gamma(q + p) = -(q - 1/2) ln(1 + p / q) - p ln(q + p) + p
// + R(q) - R(q + p), and for p above 10^3 too
// ln Gamma(p) = (p - 1/2) ln p - p + ln sqrt(2 pi) + R(p).
long double LongLogBeta(double p, double q) {
  if (p > q) std::swap(p, q);
  const long double lp = p, lq = q;
  if (!(q > 1e3)) return std::lgamma(lp) + std::lgamma(lq) - std::lgamma(lp + lq);
  const long double rests = StirlingRest(lq) - StirlingRest(lq + lp);
  if (!(p > 1e3)) {
    return std::lgamma(lp) - (lq - 0.5L) * std::log1p(lp / lq) - lp * std::log(lq + lp) + lp + rests;
  }
  // (p - 1/2) ln p - p ln(q + p) = -p ln(1 + q / p) - ln(p) / 2.
  return -lp * std::log1p(lq / lp) - 0.5L * std::log(lp) - (lq - 0.5L) * std::log1p(lp / lq) +
         0.5L * std::log(2.0L * 3.14159265358979323846264338L) + StirlingRest(lp) + rests;
}

double LogBeta(double p, double q) { return static_cast<double>(LongLogBeta(p, q)); }

// The beta law's log-density at the distances z and y = 1 - z of a point
// to the ends of [0, 1] (over a range of w), in long double: with both
// shapes of 10^12 and more (a law beside the normal or the gamma law) its
// terms, each some 10^13, cancel to some 1, which doubles would leave some
// 10^-3 off and 10^5 values some 10^2.
long double BetaLogDensity(double p, double q, long double z, long double y, long double w) {
  const auto term = [](long double s, long double near, long double far) -> long double {
    if (s == 1.0L) return 0.0L;
    if (!(near > 0.0L)) return s > 1.0L ? -kInf : kInf;
    // The larger distance's logarithm by log1p of the smaller.
    return (s - 1.0L) * (near > far && far > 0.0L ? std::log1p(-far) : std::log(near));
  };
  return term(p, z, y) + term(q, y, z) - LongLogBeta(p, q) - std::log(w);
}

double Gamma(double z, double alpha, double beta) {
  if (z < 0) return -kInf;
  return PowerTerm(alpha, z / beta) - z / beta - std::lgamma(alpha) - std::log(beta);
}

}  // namespace

double LogDensity(int family, const std::array<double, 4>& p, double x) {
  switch (family) {
    case kDistBeta: {
      if (x < p[0] || x > p[1]) return -kInf;
      const long double w = static_cast<long double>(p[1]) - p[0];
      return static_cast<double>(BetaLogDensity(p[2], p[3], (x - static_cast<long double>(p[0])) / w,
                                                (p[1] - static_cast<long double>(x)) / w, w));
    }
    case kDistErlang:
    case kDistGamma:
      return Gamma(x - p[0], p[1], p[2]);
    case kDistChisquared:
      return Gamma(x - p[0], p[1] / 2.0, 2.0);
    case kDistExponential:
      return x < p[0] ? -kInf : -std::log(p[1]) - (x - p[0]) / p[1];
    case kDistExtremeValueIA: {
      const double z = (x - p[0]) / p[1];
      return -std::log(p[1]) - z - std::exp(-z);
    }
    case kDistExtremeValueIB: {
      const double z = (x - p[0]) / p[1];
      return -std::log(p[1]) + z - std::exp(z);
    }
    case kDistInverseGaussian: {
      const double z = x - p[0];
      if (!(z > 0)) return -kInf;
      const double alpha = p[1];
      const double mean = p[2];
      return 0.5 * std::log(alpha / (2.0 * M_PI * z * z * z)) -
             alpha * (z - mean) * (z - mean) / (2.0 * mean * mean * z);
    }
    case kDistInverseWeibull: {
      const double z = x - p[0];
      if (!(z > 0)) return -kInf;
      const double lnD = -std::log(z * p[2]);
      return std::log(p[1] * p[2]) + (p[1] + 1.0) * lnD - std::exp(p[1] * lnD);
    }
    case kDistLogistic: {
      const double z = std::fabs((x - p[0]) / p[1]);
      return -z - 2.0 * std::log1p(std::exp(-z)) - std::log(p[1]);
    }
    case kDistLoglogistic: {
      const double z = (x - p[0]) / p[2];
      if (z < 0) return -kInf;
      const double tail = z > 0 ? 2.0 * std::log1p(std::exp(p[1] * std::log(z))) : 0.0;
      return std::log(p[1] / p[2]) + PowerTerm(p[1], z) - tail;
    }
    case kDistLognormal: {
      const double z = x - p[0];
      if (!(z > 0)) return -kInf;
      const double u = (std::log(z) - p[1]) / p[2];
      return -std::log(z * p[2]) - kLogRootTwoPi - 0.5 * u * u;
    }
    case kDistNormal: {
      const double u = (x - p[0]) / p[1];
      return -std::log(p[1]) - kLogRootTwoPi - 0.5 * u * u;
    }
    case kDistPareto:
      return x < p[0] ? -kInf : std::log(p[1]) + p[1] * std::log(p[0]) - (p[1] + 1.0) * std::log(x);
    case kDistPearson5: {
      const double z = x - p[0];
      if (!(z > 0)) return -kInf;
      // With y = beta / z, a ln y - y - ln Gamma(a) - ln z; above a shape of
      // 10^3 (a fit following the ridge towards the normal law reaches
      // 10^17) as ln sqrt(a / 2 pi) - the Stirling remainder + a (ln(1 + v)
      // - v), v = y / a - 1, whose terms of the size of the shape would
      // otherwise cancel.
      const double a = p[1];
      if (a <= 1e3) return a * std::log(p[2] / z) - std::lgamma(a) - std::log(z) - p[2] / z;
      const long double v = static_cast<long double>(p[2]) / (static_cast<long double>(z) * a) - 1.0L;
      const long double gap = std::log1pl(v) - v;
      return static_cast<double>(0.5L * std::log(a / (2.0L * M_PI)) - StirlingRest(a) + a * gap) - std::log(z);
    }
    case kDistPearson6: {
      const double z = (x - p[0]) / p[1];
      if (z < 0) return -kInf;
      // Above z = 1, (p - 1) ln z - (p + q) ln(1 + z) as -(p - 1) ln(1 + 1/z)
      // - (q + 1) ln(1 + z): the two large terms of a first shape of 10^8
      // would otherwise cancel to a few digits.
      if (z > 1.0) {
        return -(p[2] - 1.0) * std::log1p(1.0 / z) - (p[3] + 1.0) * std::log1p(z) -
               LogBeta(p[2], p[3]) - std::log(p[1]);
      }
      return PowerTerm(p[2], z) - (p[2] + p[3]) * std::log1p(z) - LogBeta(p[2], p[3]) -
             std::log(p[1]);
    }
    case kDistTriangular: {
      const double a = p[0], b = p[1], c = p[2];
      if (x < a || x > b) return -kInf;
      if ((x == a && c == a) || (x == b && c == b)) return std::log(2.0 / (b - a));
      if (x <= c) return x == a ? -kInf : std::log(2.0 * (x - a) / ((b - a) * (c - a)));
      return x == b ? -kInf : std::log(2.0 * (b - x) / ((b - a) * (b - c)));
    }
    case kDistUniform:
      return x < p[0] || x > p[1] ? -kInf : -std::log(p[1] - p[0]);
    case kDistWeibull: {
      const double z = (x - p[0]) / p[2];
      if (z < 0) return -kInf;
      return std::log(p[1] / p[2]) + PowerTerm(p[1], z) - std::pow(z, p[1]);
    }
    case kDistJohnsonSB: {
      const double y = (x - p[0]) / p[1];
      if (!(y > 0 && y < 1)) return -kInf;
      const double u = p[2] + p[3] * std::log(y / (1.0 - y));
      return std::log(p[3] / p[1]) - std::log(y * (1.0 - y)) - kLogRootTwoPi - 0.5 * u * u;
    }
    case kDistJohnsonSU: {
      const double y = (x - p[0]) / p[1];
      const double u = p[2] + p[3] * std::asinh(y);
      return std::log(p[3] / p[1]) - 0.5 * std::log1p(y * y) - kLogRootTwoPi - 0.5 * u * u;
    }
    case kDistLaplace:
      return -std::log(2.0 * p[1]) - std::fabs(x - p[0]) / p[1];
    case kDistRayleigh: {
      const double z = x - p[0];
      if (!(z > 0)) return -kInf;
      return std::log(z / (p[1] * p[1])) - z * z / (2.0 * p[1] * p[1]);
    }
    case kDistPowerFunction: {
      if (x < p[0] || x > p[1]) return -kInf;
      const double w = p[1] - p[0];
      return std::log(p[2] / w) + PowerTerm(p[2], (x - p[0]) / w);
    }
    case kDistCauchy: {
      const double z = (x - p[0]) / p[1];
      return -std::log(M_PI * p[1] * (1.0 + z * z));
    }
    default:
      return std::nan("");
  }
}
