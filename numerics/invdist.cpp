// Quantiles of the standard continuous distributions.
#include "numerics/invdist.h"

#include <cfloat>
#include <cmath>
#include <utility>

#include "numerics/module.h"
#include "numerics/roots.h"
#include "numerics/special.h"
#include "numerics/special_internal.h"

namespace {

using brcmath::ContextCall;
using brcmath::InterfaceOpen;
using brcmath::detail::BetaI;
using brcmath::detail::BetaTails;
using brcmath::detail::GammaTails;
using brcmath::detail::LogBetaDensity;
using brcmath::detail::LogGammaDensity;
using brcmath::detail::GammaLn;
using brcmath::detail::GammaP;
using brcmath::detail::GammaQ;

constexpr double kPi = 3.14159265358979323846;
constexpr double kLn2 = 0.6931471805599453094;
constexpr double kSqrt2 = 1.41421356237309504880;

// --- Standard normal tails --------------------------------------------------

// Beyond this argument of the incomplete gamma function its value would leave
// the normal range of doubles; the tail is then taken in logarithms from the
// asymptotic series.
constexpr double kLogTailStart = 690.0;

// ln erfc(v) for v^2 >= 1.5, where erfc(v) = Q(0.5, v^2) needs no subtraction.
// Far out the asymptotic series of erfc(v) sqrt(pi) v exp(v^2) is used, whose
// sixth term is below 1e-12 there.
double LogErfcUpper(double v) {
  const double w = v * v;
  if (w < kLogTailStart) return std::log(std::erfc(v));
  if (!(w < HUGE_VAL)) return -HUGE_VAL;
  const double r = 1.0 / (2.0 * w);
  const double series = 1.0 - r * (1.0 - 3.0 * r * (1.0 - 5.0 * r * (1.0 - 7.0 * r * (1.0 - 9.0 * r))));
  return -w - 0.5 * std::log(kPi * w) + std::log(series);
}

// erfc(v) for v^2 >= 1.5 and v > 0.
double ErfcUpper(double v) {
  const double w = v * v;
  if (w < kLogTailStart) return std::erfc(v);
  return std::exp(LogErfcUpper(v));
}

// Standard normal distribution function Phi(z) = 1 - erfc(z / sqrt 2) / 2,
// in both tails from the smaller tail directly, so that it keeps its digits.
double NormalCdf(double z) {
  const double v = z / kSqrt2;
  if (v * v < 1.5) return 1.0 - brcmath::erfc(v) / 2.0;
  if (v > 0.0) return 1.0 - ErfcUpper(v) / 2.0;
  return ErfcUpper(-v) / 2.0;
}

// ln Phi(z) for z <= 0; -infinity when Phi(z) is 0.
double LogNormalCdfLower(double z) {
  const double v = z / kSqrt2;
  if (v * v < 1.5) return std::log(1.0 - brcmath::erfc(v) / 2.0);
  return LogErfcUpper(-v) - kLn2;
}

// --- Student's t ------------------------------------------------------------

double TDist(double t, double df) {
  const double tail = BetaI(df / 2.0, 0.5, df / (df + t * t)) / 2.0;
  return t >= 0.0 ? 1.0 - tail : tail;
}

// Hill's approximation for 0.5 <= p < 1 (two-sided probability P = 2 (1 - p))
// followed by one fourth-order Taylor correction of the distribution function.
double TQuantileUpper(double p, double df) {
  const double P = 2.0 * (1.0 - p);
  if (df == 1.0) return std::cos(P * kPi / 2.0) / std::sin(P * kPi / 2.0);
  if (df == 2.0) return std::sqrt(2.0 / (P * (2.0 - P)) - 2.0);
  const double a = 1.0 / (df - 0.5);
  const double b = 48.0 / (a * a);
  double c = ((20700.0 * a / b - 98.0) * a - 16.0) * a + 96.36;
  const double d = ((94.5 / (b + c) - 3.0) / b + 1.0) * std::sqrt(a * kPi / 2.0) * df;
  double y = std::pow(std::exp(GammaLn(df / 2.0) - GammaLn(df / 2.0 + 0.5)) * std::sqrt(kPi) * df * P / 2.0,
                      2.0 / df);
  double t0;
  if (y <= a + 0.05) {
    y = ((1.0 / (((df + 6.0) / (df * y) - 0.089 * d - 0.822) * (df + 2.0) * 3.0) + 0.5 / (df + 4.0)) * y - 1.0) *
            (df + 1.0) / (df + 2.0) +
        1.0 / y;
    t0 = std::sqrt(df * y);
  } else {
    const double x = gauinv(1.0 - P / 2.0);
    if (df < 5.0) c += 0.3 * (df - 4.5) * (x + 0.6);
    c = (((0.05 * d * x - 5.0) * x - 7.0) * x - 2.0) * x + b + c;
    const double x2 = x * x;
    const double u = (((((0.4 * x2 + 6.3) * x2 + 36.0) * x2 + 94.5) / c - x2 - 3.0) / b + 1.0) * x;
    // u approximates sqrt((df - 0.5) ln(1 + t^2 / df)), which is nearly
    // normal; solve that for t.
    y = a * u * u;
    y = y > 0.002 ? std::exp(y) - 1.0 : 0.5 * y * y + y;
    t0 = std::sqrt(df * y);
  }
  // Correction towards the exact quantile with the density f0 at t0.
  const double q = df + t0 * t0;
  const double f0 = std::exp(GammaLn((df + 1.0) / 2.0) - GammaLn(df / 2.0)) / std::sqrt(df * kPi) *
                    std::pow(1.0 + t0 * t0 / df, -(df + 1.0) / 2.0);
  const double k = ((1.0 - TDist(t0, df)) * 2.0 - P) / 2.0 / f0;
  const double w = (df + 1.0) * t0 / q;
  const double w1 = (df + 1.0) * (df - t0 * t0) / (q * q);
  const double w2 = -2.0 * (df + 1.0) * t0 * (3.0 * df - t0 * t0) / (q * q * q);
  return t0 + k + k * k * w / 2.0 + k * k * k * (2.0 * w * w + w1) / 6.0 +
         k * k * k * k * (6.0 * w * w * w + 5.0 * w * w1 + w2) / 24.0;
}

// --- Inverse Gaussian -------------------------------------------------------

double InverseGaussianCdf(double x, double lambda, double mu) {
  if (!(x > 0.0 && lambda > 0.0 && mu > 0.0)) return 0.0;
  const double s = std::sqrt(lambda / x);
  const double below = NormalCdf((x / mu - 1.0) * s);
  // The second term exp(2 lambda / mu) Phi(-(x / mu + 1) s) is formed in
  // logarithms: either factor alone may overflow or underflow while the
  // product matters.
  const double logl = LogNormalCdfLower(-(x / mu + 1.0) * s);
  if (logl == -HUGE_VAL) return below;
  return below + std::exp(logl + 2.0 * lambda / mu);
}

// --- Quantiles from both tails -------------------------------------------

// The smallest double x in [lo, hi] at which the tail named by `upper` has
// reached its target: lower tail F(x) >= p, or upper tail Q(x) <= q. The
// smaller of p and q is the target, so that a far tail keeps its digits.
// `tails(x, &F, &Q)` gives both tails and `logDensity(x)` the logarithm of
// the density; x0 is a first estimate and `step` a scale of the spread for
// widening the bracket. Newton steps are kept inside a bracket that halves
// (geometrically across orders of magnitude) whenever a step would leave it,
// and the search ends on two neighbouring doubles: the answer is the first
// double past the target, so that it never falls as p rises while the tails
// are monotone. NaN when a tail is not a number.
template <class Tails, class LogDensity>
double SolveTails(double p, double q, double lo, double hi, double x0, double step, Tails&& tails,
                  LogDensity&& logDensity) {
  const bool useUpper = q < p;
  const double target = useUpper ? q : p;
  // g grows with x and is >= 0 from the answer on; `tail` receives the tail
  // solved for.
  double tail = 0.0;
  auto g = [&](double x) {
    double f;
    double u;
    tails(x, &f, &u);
    tail = useUpper ? u : f;
    return useUpper ? q - u : f - p;
  };
  if (!(x0 > lo && x0 < hi)) x0 = lo > 0.0 && hi < HUGE_VAL ? std::sqrt(lo * hi) : 0.5 * (lo + hi);
  if (!(step > 0.0) || !std::isfinite(step)) step = std::fabs(x0) > 0.0 ? std::fabs(x0) : 1.0;
  double gx = g(x0);
  if (std::isnan(gx)) return gx;
  // Bracket [a, b] with g(a) < 0 <= g(b), widened from x0 by doubling steps.
  double a = lo;
  double b = hi;
  if (gx >= 0.0) {
    b = x0;
    double s = step;
    for (;;) {
      const double t = b - s;
      if (!(t > lo) || t <= 0.5 * b) break;  // halve geometrically from here
      const double gt = g(t);
      if (std::isnan(gt)) return gt;
      if (gt < 0.0) {
        a = t;
        break;
      }
      b = t;
      s *= 2.0;
    }
    while (a == lo && lo >= 0.0) {
      const double t = 0.5 * b;
      if (!(t > lo) || t < DBL_MIN) break;
      const double gt = g(t);
      if (std::isnan(gt)) return gt;
      if (gt < 0.0) {
        a = t;
      } else {
        b = t;
      }
    }
  } else {
    a = x0;
    double s = step;
    for (;;) {
      const double t = a + s;
      if (!(t < hi)) break;
      const double gt = g(t);
      if (std::isnan(gt)) return gt;
      if (gt >= 0.0) {
        b = t;
        break;
      }
      a = t;
      s *= 2.0;
    }
  }
  // Newton steps on the logarithm of the tail (nearly linear far out, where
  // the tail itself is convex), kept inside the bracket; a bisection
  // (geometric across orders of magnitude) whenever a step would leave it or
  // the bracket has not halved in three steps.
  double x = x0;
  gx = g(x);
  double tailAtX = tail;
  double width = b - a;
  int slow = 0;
  for (int i = 0; i < 400; ++i) {
    if (!(std::nextafter(a, b) < b)) break;  // a and b are neighbours
    double t = a;
    if (gx != 0.0 && tailAtX > 0.0 && slow < 3) {
      const double h = std::log(tailAtX) - std::log(target);  // grows with x for F, falls for Q
      const double step = std::exp(std::log(tailAtX) - logDensity(x)) * h;
      if (std::isfinite(step)) t = useUpper ? x + step : x - step;
    }
    if (!(t > a && t < b)) {
      slow = 0;
      t = a > 0.0 && b > 4.0 * a ? std::sqrt(a) * std::sqrt(b) : a + 0.5 * (b - a);
      if (!(t > a && t < b)) t = a + 0.5 * (b - a);
      if (!(t > a && t < b)) break;
    }
    const double gt = g(t);
    if (std::isnan(gt)) return gt;
    if (gt >= 0.0) {
      b = t;
    } else {
      a = t;
    }
    if (b - a > 0.5 * width) {
      ++slow;
    } else {
      slow = 0;
      width = b - a;
    }
    // A Newton step that barely moved is followed by a probe just across
    // the root, which closes the bracket from the other side.
    const double moved = std::fabs(t - x);
    x = t;
    gx = gt;
    tailAtX = tail;
    if (moved <= 8.0 * DBL_EPSILON * std::fabs(t)) {
      const double probe = gt >= 0.0 ? std::nextafter(std::nextafter(t, a), a)
                                     : std::nextafter(std::nextafter(t, b), b);
      if (probe > a && probe < b) {
        const double gp = g(probe);
        if (std::isnan(gp)) return gp;
        if (gp >= 0.0) {
          b = probe;
        } else {
          a = probe;
        }
      }
    }
  }
  return b;
}

// The inverse Gaussian density with shape lambda and mean mu, the derivative
// of the quantile's equation.
struct InverseGaussianDensity {
  double lambda = 0.0;
  double mu = 0.0;
  double operator()(double x) const {
    if (!(x > 0.0 && lambda > 0.0 && mu > 0.0)) return 0.0;
    return std::sqrt(lambda / (2.0 * kPi * x * x * x)) *
           std::exp(-lambda * (x - mu) * (x - mu) / (2.0 * mu * mu * x));
  }
};
// F(x) - p for the inverse Gaussian quantile.
struct InverseGaussianRoot {
  double p = 0.0;
  double lambda = 0.0;
  double mu = 0.0;
  double operator()(double x) const { return InverseGaussianCdf(x, lambda, mu) - p; }
};

// What the exported context functions were last given in set mode.
InverseGaussianDensity g_igdfContext;
InverseGaussianRoot g_iginvContext;

}  // namespace

double gauinv(double p) {
  if (!InterfaceOpen()) return 0.0;
  const double pp = p > 0.5 ? 1.0 - p : p;
  if (!(pp >= 1e-20) || p == 0.5) return 0.0;
  const double y = std::sqrt(std::log(1.0 / (pp * pp)));
  const double x =
      y + ((((-0.453642210148e-4 * y - 0.0204231210245) * y - 0.342242088547) * y - 1.0) * y - 0.322232431088) /
              ((((0.38560700634e-2 * y + 0.10353775285) * y + 0.531103462366) * y + 0.588581570495) * y +
               0.099348462606);
  return p < 0.5 ? -x : x;
}

double chi2inv(double p, double df) {
  if (!InterfaceOpen()) return 0.0;
  if (!(df > 0.0) || !(p >= 2e-6 && p <= 0.999998)) return 0.0;
  constexpr double kTolerance = 3e-7;
  // The iterations converge in a few steps; the caps only guard against a
  // cycle at the limit of the incomplete gamma function's accuracy.
  constexpr int kMaxSteps = 100;
  const double xx = df / 2.0;
  const double g = GammaLn(xx);
  const double c = xx - 1.0;
  double ch;
  double q;
  if (df < -1.24 * std::log(p)) {
    // Small chi-squared.
    ch = std::pow(p * xx * std::exp(g + xx * kLn2), 1.0 / xx);
    if (ch < kTolerance) return ch;
  } else if (df > 0.32) {
    // Wilson and Hilferty, corrected far out in the upper tail.
    const double x = gauinv(p);
    const double p1 = 0.222222 / df;
    ch = df * std::pow(x * std::sqrt(p1) + 1.0 - p1, 3);
    if (ch > 2.2 * df + 6.0) ch = -2.0 * (std::log(1.0 - p) - c * std::log(ch / 2.0) + g);
  } else {
    // Very small degrees of freedom.
    ch = 0.4;
    const double a = std::log(1.0 - p);
    int steps = 0;
    do {
      q = ch;
      const double p1 = 1.0 + ch * (4.67 + ch);
      const double p2 = ch * (6.73 + ch * (6.66 + ch));
      const double t = -0.5 + (4.67 + 2.0 * ch) / p1 - (6.73 + ch * (13.32 + 3.0 * ch)) / p2;
      ch -= (1.0 - std::exp(a + g + 0.5 * ch + c * kLn2) * p2 / p1) / t;
    } while (std::fabs(q / ch - 1.0) > 0.01 && ++steps < kMaxSteps);
  }
  // Seven-term Taylor series refinement.
  int steps = 0;
  do {
    q = ch;
    const double p1 = ch / 2.0;
    const double p2 = p - GammaP(xx, p1);
    const double t = p2 * std::exp(xx * kLn2 + g + p1 - c * std::log(ch));
    const double b = t / ch;
    const double a = t / 2.0 - b * c;
    const double s1 = (210.0 + a * (140.0 + a * (105.0 + a * (84.0 + a * (70.0 + 60.0 * a))))) / 420.0;
    const double s2 = (420.0 + a * (735.0 + a * (966.0 + a * (1141.0 + 1278.0 * a)))) / 2520.0;
    const double s3 = (210.0 + a * (462.0 + a * (707.0 + 932.0 * a))) / 2520.0;
    const double s4 = (252.0 + a * (672.0 + 1182.0 * a) + c * (294.0 + a * (889.0 + 1740.0 * a))) / 5040.0;
    const double s5 = (84.0 + 264.0 * a + c * (175.0 + 606.0 * a)) / 2520.0;
    const double s6 = (120.0 + c * (346.0 + 127.0 * c)) / 5040.0;
    ch = q + t * (1.0 + t * s1 / 2.0 - b * c * (s1 - b * (s2 - b * (s3 - b * (s4 - b * (s5 - b * s6))))));
  } while (std::fabs(q / ch - 1.0) > kTolerance && ++steps < kMaxSteps);
  return ch;
}

double betainv(double p, double a, double b) {
  if (!InterfaceOpen()) return 0.0;
  if (!(p > 0.0 && p < 1.0 && a > 0.0 && b > 0.0)) return 0.0;
  constexpr double acu = 3e-7 * 3e-7;
  // Newton steps normally end within a few dozen iterations; the caps keep a
  // value the incomplete beta function cannot resolve from cycling for ever.
  constexpr int kMaxSteps = 1000;
  constexpr int kMaxShrinks = 2000;
  const bool upper = p > 0.5;
  const double pw = upper ? 1.0 - p : p;
  const double pp = upper ? b : a;
  const double qq = upper ? a : b;
  const double lbeta = GammaLn(a) + GammaLn(b) - GammaLn(a + b);

  // First guess from the normal quantile.
  double r = std::sqrt(-2.0 * std::log(pw));  // sqrt(-ln pw^2), safe for tiny pw
  double y = r - (2.30753 + 0.27061 * r) / (1.0 + (0.99229 + 0.04481 * r) * r);
  double x;
  if (pp > 1.0 && qq > 1.0) {
    r = (y * y - 3.0) / 6.0;
    const double s = 1.0 / (2.0 * pp - 1.0);
    const double t = 1.0 / (2.0 * qq - 1.0);
    const double h = 2.0 / (s + t);
    const double w = y * std::sqrt(h + r) / h - (t - s) * (r + 5.0 / 6.0 - 2.0 / (3.0 * h));
    x = pp / (pp + qq * std::exp(2.0 * w));
  } else {
    r = 2.0 * qq;
    double t = 1.0 / (9.0 * qq);
    t = r * std::pow(1.0 - t + y * std::sqrt(t), 3);
    if (t <= 0.0) {
      x = 1.0 - std::exp((std::log((1.0 - pw) * qq) + lbeta) / qq);
    } else {
      t = (4.0 * pp + r - 2.0) / t;
      if (t > 1.0)
        x = 1.0 - 2.0 / (t + 1.0);
      else
        x = std::exp((std::log(pw * pp) + lbeta) / pp);
    }
  }
  if (x < 0.0001) x = 0.0001;
  if (x > 0.9999) x = 0.9999;

  // Newton steps on I_x - pw, shortened by thirds until they decrease and stay
  // inside [0, 1].
  double yprev = 0.0;
  double sq = 1.0;
  double prev = 1.0;
  for (int step = 0; step < kMaxSteps; ++step) {
    y = (BetaI(pp, qq, x) - pw) * std::exp(lbeta + (1.0 - pp) * std::log(x) + (1.0 - qq) * std::log(1.0 - x));
    if (!std::isfinite(y)) break;
    if (y * yprev <= 0.0) prev = sq;
    double g = 1.0;
    double tx = x;
    bool done = false;
    for (int shrink = 0;; ++shrink) {
      if (shrink == kMaxShrinks) {
        done = true;
        break;
      }
      const double adj = g * y;
      sq = adj * adj;
      if (sq < prev) {
        tx = x - adj;
        if (tx >= 0.0 && tx <= 1.0) {
          if (prev <= acu || y * y <= acu) {
            done = true;
            break;
          }
          if (tx != 0.0 && tx != 1.0) break;
        }
      }
      g /= 3.0;
    }
    if (done || tx == x) break;
    yprev = y;
    x = tx;
  }
  return upper ? 1.0 - x : x;
}

double tdist(double t, double df) {
  if (!InterfaceOpen()) return 0.0;
  if (!(df > 0.0)) return 0.0;
  return TDist(t, df);
}

double tdistinv(double p, double df) {
  if (!InterfaceOpen()) return 0.0;
  // The approximation breaks down near the median below one degree of freedom.
  if (!(df >= 1.0) || !(p > 0.0 && p <= 1.0)) return 0.0;
  if (p == 1.0) return DBL_MAX;
  if (p == 0.5) return 0.0;  // the median
  if (p < 0.5) {
    const double q = 1.0 - p;
    return q == 1.0 ? -DBL_MAX : -TQuantileUpper(q, df);
  }
  return TQuantileUpper(p, df);
}

double inversegaussiancdf(double x, double lambda, double mu) {
  if (!InterfaceOpen()) return 0.0;
  return InverseGaussianCdf(x, lambda, mu);
}

double igdfi(double x, double lambda, double mu) {
  return ContextCall(g_igdfContext, lambda != 0.0, InverseGaussianDensity{lambda, mu}, x);
}

double igdfib(double x) { return igdfi(x, 0.0, 0.0); }

double iginvi(double x, double p, double lambda, double mu) {
  return ContextCall(g_iginvContext, p != 0.0, InverseGaussianRoot{p, lambda, mu}, x);
}

double iginvib(double x) { return iginvi(x, 0.0, 0.0, 0.0); }

double iginv(double p, double lambda, double mu) {
  if (!InterfaceOpen()) return 0.0;
  if (!(p > 0.0 && p <= 1.0) || !(lambda > 0.0 && mu > 0.0)) return 0.0;
  if (p == 1.0) return DBL_MAX;
  double hi = 10.0;
  while (InverseGaussianCdf(hi, lambda, mu) < p) {
    hi *= 1.6;
    if (hi > 1.7976931348623158e307) return DBL_MAX;
  }
  const InverseGaussianRoot f{p, lambda, mu};
  const InverseGaussianDensity df{lambda, mu};
  double root = 0.0;
  const int code = NewtonRaphson(f, df, 0.0, hi, &root, 3e-7);
  return code >= 0 ? root : 0.0;
}

double gammaquantile(double p, double q, double a) {
  if (!InterfaceOpen()) return 0.0;
  if (!(a > 0.0) || std::isnan(p) || std::isnan(q)) return 0.0;
  if (!(p > 0.0)) return 0.0;
  if (!(q > 0.0)) return DBL_MAX;
  // Wilson and Hilferty's estimate, or the lower tail's power law where that
  // is not positive.
  const double z = p < q ? gauinv(p) : -gauinv(q);
  const double c = 1.0 / (9.0 * a);
  const double w = 1.0 - c + z * std::sqrt(c);
  double x0 = a * w * w * w;
  if (!(x0 > 0.0) || p < 1e-3) {
    const double l = (std::log(p) + std::lgamma(a + 1.0)) / a;
    x0 = l < 700.0 ? std::exp(l) : x0;
  }
  const double sd = std::sqrt(a);
  auto tails = [a](double x, double* f, double* u) { GammaTails(a, x, f, u); };
  auto density = [a](double x) { return LogGammaDensity(a, x); };
  return SolveTails(p, q, 0.0, DBL_MAX, x0, sd < x0 ? sd : 0.5 * x0, tails, density);
}

double betaquantile(double p, double q, double a, double b, double* complement) {
  if (complement != nullptr) *complement = 0.0;
  if (!InterfaceOpen()) return 0.0;
  if (!(a > 0.0 && b > 0.0) || std::isnan(p) || std::isnan(q)) return 0.0;
  if (!(p > 0.0)) {
    if (complement != nullptr) *complement = 1.0;
    return 0.0;
  }
  if (!(q > 0.0)) return 1.0;
  // Solved in the orientation where the answer is at most 1/2, where the
  // doubles are dense around it; the other end is 1 minus it.
  double atHalf;
  BetaTails(a, b, 0.5, 0.5, &atHalf, nullptr);
  const bool swapped = p > atHalf;
  if (swapped) {
    std::swap(a, b);
    std::swap(p, q);
  }
  const double n = a + b;
  const double mean = a / n;
  const double sd = std::sqrt(mean * (b / n) / (n + 1.0));
  const double z = p < q ? gauinv(p) : -gauinv(q);
  double x0 = mean + z * sd;
  if (!(x0 > 0.0 && x0 < 1.0)) x0 = mean;
  auto tails = [a, b](double x, double* f, double* u) {
    if (x <= 0.0) {
      *f = 0.0;
      *u = 1.0;
    } else if (x >= 1.0) {
      *f = 1.0;
      *u = 0.0;
    } else {
      BetaTails(a, b, x, 1.0 - x, f, u);
    }
  };
  auto density = [a, b](double x) { return LogBetaDensity(a, b, x, 1.0 - x); };
  double x = SolveTails(p, q, 0.0, 1.0, x0, sd < x0 ? sd : 0.5 * x0, tails, density);
  if (std::isnan(x)) return x;
  double y = 1.0 - x;
  if (swapped) std::swap(x, y);
  if (complement != nullptr) *complement = y;
  return x;
}
