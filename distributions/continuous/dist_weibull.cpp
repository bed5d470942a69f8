// The Weibull distribution: location minimum, shape alpha, scale beta.
//
// F(x) = 1 - exp(-((x - minimum) / beta)^alpha) for x >= minimum.
// Moments use G(z) = exp(gammaln(z)); the moment fits solve one shape
// equation with Brent's method; the likelihood fit takes Newton steps on
// the location and the shape together (beta at its optimum) and falls back
// on alternating Newton iterations for the shape and for the location.
//
// This file holds its law and the moment fits; the likelihood fit is
// weibull_fit.cpp.
#include "distributions/continuous/dist_weibull.h"

#include <cfloat>
#include <cmath>

#include "distributions/catalogue.h"
#include "distributions/continuous/weibull_moments.h"
#include "distributions/internal.h"
#include "numerics/brcmath.h"
#include "random/rannum.h"
#include "shared/calcexcept.h"
#include "shared/checkedmath.h"
#include "statistics/tallydoc.h"

namespace {

// The search limits of the shape brackets.
constexpr double kUpperLimit = 1.7976931348623156e306;
constexpr double kLowerLimit = 2.2250738585072014e-306;
// As the shape grows the Weibull skewness falls towards that of the
// smallest-extreme-value law, -12 sqrt(6) zeta(3) / pi^3; no shape reaches it.
constexpr double kSkewnessLimit = -1.1395470994046486;

// Message ids of the moment fits.
constexpr int kMomNoSolution = 228;
constexpr int kMomShapeNegative = 229;

using weibull_moments::G;
using weibull_moments::kGrowth;
using weibull_moments::kLnMax;

// The central moments of shape alpha in units of beta: V the variance, S the
// third and K the fourth central moment.
struct ShapeMoments {
  double V, S, K;
};

ShapeMoments MomentsOfShape(double a) {
  const double g1 = G(1.0 / a);
  const double g2 = G(2.0 / a);
  const double g3 = G(3.0 / a);
  const double g4 = G(4.0 / a);
  ShapeMoments m;
  m.V = 2.0 * g2 / a - g1 * g1 / (a * a);
  m.S = 3.0 * g3 / a - 6.0 * g2 * g1 / (a * a) + 2.0 * g1 * g1 * g1 / (a * a * a);
  m.K = 4.0 * g4 / a - 12.0 * g1 * g3 / (a * a) + 12.0 * g2 * g1 * g1 / (a * a * a) -
        3.0 * g1 * g1 * g1 * g1 / (a * a * a * a);
  return m;
}

double SkewnessOf(const ShapeMoments& m) {
  const double s = mx::sqrt(m.S * m.S / (m.V * m.V * m.V));
  return m.S < 0 ? -s : s;
}

// ---- the viewer's shape solvers ----

double WeiAlphaEquation(double a, double s) {
  const double g1 = G(1.0 / a);
  const double g2 = G(2.0 / a);
  const double g3 = G(3.0 / a);
  const double third =
      3.0 * g3 / a - 6.0 * g2 * g1 / (a * a) + 2.0 * g1 * g1 * g1 / (a * a * a);
  const double variance = 2.0 * g2 / a - g1 * g1 / (a * a);
  return third - s * mx::pow(variance, 1.5);
}

double WeiAlphaFixedEquation(double a, double sd, double c) {
  const double g1 = G(1.0 / a);
  return 2.0 * a * c * G(2.0 / a) - c * g1 * g1 - (g1 * sd) * (g1 * sd);
}

// A bracket of a root of an equation that falls as the shape grows: upwards
// from [1, 1.6] when the equation is not negative at shape 1, downwards from
// [0.625, 1] otherwise. A bracket without a sign change is left to the root
// finder to refuse.
template <class F>
void FallingShapeBracket(F&& f, double* lo, double* hi) {
  if (f(1.0) >= 0) {
    *lo = 1.0;
    *hi = 1.6;
    while (f(*hi) >= 0) {
      *hi *= kGrowth;
      if (*hi > kUpperLimit) break;
    }
  } else {
    *hi = 1.0;
    *lo = 0.625;
    while (f(*lo) <= 0) {
      *lo /= kGrowth;
      if (*lo < kLowerLimit) break;
    }
  }
}

// The value of the density (kind 0), the distribution function (1) or the
// upper tail (2) at x >= minimum.
double WeibullValue(double x, int kind, double minimum, double a, double b) {
  const double t = x - minimum;
  if (t <= 0) {
    if (kind == kFunctionDensity) {
      if (a == 1.0) return 1.0 / b;
      return a < 1.0 ? DBL_MAX : 0.0;
    }
    return kind == kFunctionCumulative ? 0.0 : 1.0;
  }
  const double lz = mx::log(t / b);
  const double e = a * lz;  // ln of ((x - minimum) / beta)^alpha
  if (e > kLnMax) {
    return kind == kFunctionCumulative ? 1.0 : 0.0;
  }
  const double p = mx::exp(e);
  if (kind == kFunctionDensity) return a / b * mx::exp((a - 1.0) * lz - p);
  if (kind == kFunctionCumulative) return -mx::expm1(-p);
  return mx::exp(-p);
}

// The moment fits' shape equations in the trial shape a (DBL_MAX for
// a <= 0): the skewness of shape a minus `skewness`, and the variance
// equation with the minimum fixed at `minimum`, positive for shapes whose
// coefficient of variation above the minimum exceeds that of `mean` and
// `variance`.
double SkewnessEquation(double skewness, double a) {
  if (!(a > 0)) return DBL_MAX;
  const double g1 = G(1.0 / a);
  const double g2 = G(2.0 / a);
  const double g3 = G(3.0 / a);
  const double third = (3.0 * g3 - 6.0 * g1 * g2 / a + 2.0 * g1 * g1 * g1 / (a * a)) / a;
  const double variance = (2.0 * g2 - g1 * g1 / a) / a;
  return third / mx::pow(variance, 1.5) - skewness;
}

double VarianceEquation(double mean, double variance, double minimum, double a) {
  if (!(a > 0)) return DBL_MAX;
  const double d = mean - minimum;
  const double g1 = G(1.0 / a);
  return 2.0 * a * d * d * G(2.0 / a) - (g1 * d) * (g1 * d) - g1 * g1 * variance;
}

}  // namespace

DistWeibull::DistWeibull() {
  Type(kDistContinuous);
  Bound(kBoundLower);
  Index(kDistWeibull);
}

DistWeibull::DistWeibull(const DistWeibull& other)
    : Distribution(other) {}

DistWeibull::~DistWeibull() = default;

DistWeibull& DistWeibull::operator=(const DistWeibull& other) {
  if (this == &other) return *this;
  Distribution::operator=(other);
  return *this;
}

int DistWeibull::ParameterNumber() { return 3; }

char* DistWeibull::FullName(char* buf, int size, int digits) {
  return RenderFullName(buf, size, digits);
}

bool DistWeibull::Admissible() const { return P2() > 0 && P3() > 0; }

void DistWeibull::Store(double minimum, double alpha, double beta) {
  P1(minimum);
  P2(alpha);
  P3(beta);
}

// ---------------------------------------------------------------------------
// Functions of the distribution

int DistWeibull::Variates(double* out, int n, rannum* gen, int stream) {
  if (!(P2() > 0 && P3() > 0)) return 3;
  if (n <= 0) return 1;
  if (out == nullptr || gen == nullptr) return 3;
  const double minimum = P1(), b = P3(), r = 1.0 / P2();
  bool ok = GuardedVariates(out, n, gen, stream, [&] {
    for (int i = 0; i < n; ++i) {
      const double u = gen->dRand(stream);
      out[i] = minimum + b * mx::pow(-mx::log1p(-u), r);
    }
  });
  return ok ? 1 : 3;
}

double DistWeibull::ProbToPoint(double p, int kind) {
  if (!(P2() > 0 && P3() > 0)) return 0.0;
  const double minimum = P1(), a = P2(), b = P3();
  // x = minimum + b (-ln(1 - F))^(1/a), formed in logarithms: with a tiny
  // shape the power leaves the doubles for most p, and a point beyond the
  // largest double is the open end. The upper tail is read where it is the
  // smaller, so that its digits count.
  return ContinuousProbToPoint(p, kind, 0.0, minimum, kOpenEnd, [&](double f, double q) {
    const double h = f <= 0.5 ? -mx::log1p(-f) : -mx::log(q);  // -ln(1 - F) > 0
    const double e = mx::log(b) + mx::log(h) / a;
    if (e > kLnMax) return DBL_MAX;
    const double x = minimum + mx::exp(e);
    return x < DBL_MAX ? x : DBL_MAX;
  });
}

double DistWeibull::PointToProb(double x, int kind) { return PointToProbByBatch(x, kind); }

void DistWeibull::PointsToProbs(const double* x, int n, double* out, int kind) {
  if (!(P2() > 0 && P3() > 0)) return FillValues(out, n, 0.0);
  const double minimum = P1(), a = P2(), b = P3();
  ContinuousPointsToProbs(x, n, out, kind, 0.0, minimum, kOpenEnd, [&](double t, int k) {
    return WeibullValue(t, k, minimum, a, b);
  });
}

int DistWeibull::PointGenerator(int n, double* x, double* y, double lo, double hi, int kind) {
  if (!(P2() > 0 && P3() > 0)) return -1;
  const double minimum = P1(), a = P2(), b = P3();
  return ContinuousPointGenerator(n, x, y, lo, hi, kind, minimum, kOpenEnd, [&](double t, int k) {
    return WeibullValue(t, k, minimum, a, b);
  });
}

void DistWeibull::DisplayLimits(double* lo, double* hi) {
  const double a = P2();
  PutLimits(lo, hi, P1(), P1() + 3.0 * P3() * (a < 1.0 ? a : 1.0));
}

// ---------------------------------------------------------------------------
// The distribution viewer

int DistWeibull::CalculateMoments(double* mean, double* sd, double* skewness, double* kurtosis) {
  return ViewerMoments(mean, sd, skewness, kurtosis, [&] {
    const double a = P2(), b = P3();
    const ShapeMoments m = MomentsOfShape(a);
    const double mu = P1() + b * G(1.0 / a) / a;
    const double s = b * mx::sqrt(m.V);
    const double g = SkewnessOf(m);
    const double k = m.K / (m.V * m.V) - 3.0;
    if (mean != nullptr) *mean = mu;
    if (sd != nullptr) *sd = s;
    if (skewness != nullptr) *skewness = g;
    if (kurtosis != nullptr) *kurtosis = k;
  });
}

int DistWeibull::CalculateParameters(double mean, double sd, double skewness, double, int which,
                                     bool fixBound) {
  return ViewerParameters([&]() -> bool {
    if (fixBound) {
      // The mean of a Weibull law lies above its minimum.
      const double distance = mean - P1();
      if (!(distance > 0)) return false;
      const double a = WeiAlphaFixed(sd, skewness, distance * distance, -1.0);
      if (!(a > 0)) return false;
      P2(a);
      P3(distance * a / G(1.0 / a));
      return true;
    }
    double a = P2();
    double b = P3();
    switch (which) {
      case 1:
        break;
      case 3:
        a = WeiAlpha(skewness, -1.0);
        if (!(a > 0)) return false;
        [[fallthrough]];
      case 2: {
        const double g1 = G(1.0 / a);
        const double b2 = sd * sd / (2.0 * G(2.0 / a) / a - g1 * g1 / (a * a));
        if (!(b2 > 0)) return false;
        b = mx::sqrt(b2);
        break;
      }
      default:
        return true;
    }
    P1(mean - G(1.0 / a) * b / a);
    P2(a);
    P3(b);
    return true;
  });
}

int DistWeibull::UpdateMoments(double* mean, double* sd, double* skewness, double* kurtosis, int,
                               bool fixBound) {
  return ViewerMoments(mean, sd, skewness, kurtosis, [&] {
    const ShapeMoments m = MomentsOfShape(P2());
    if (fixBound && skewness != nullptr) *skewness = SkewnessOf(m);
    if (kurtosis != nullptr) *kurtosis = m.K / (m.V * m.V) - 3.0;
  });
}

double DistWeibull::WeiAlpha(double skewness, double fallback) {
  auto equation = [skewness](double x) { return WeiAlphaEquation(x, skewness); };
  if (skewness == 2.0) return 1.0;
  // No shape has a skewness at or below the limit; near it the equation is
  // lost in rounding and would offer spurious roots.
  if (!(skewness > kSkewnessLimit)) return fallback;
  double lo = 0.0, hi = 0.0;
  if (skewness < 2.0) {
    lo = 1.0;
    hi = 1.6;
    while (equation(hi) >= 0) {
      hi *= kGrowth;
      if (hi > kUpperLimit) break;
    }
  } else {
    hi = 1.0;
    lo = 0.625;
    while (equation(lo) <= 0) {
      lo /= kGrowth;
      if (lo < kLowerLimit) break;
    }
  }
  double root = 0.0;
  if (BrentRoot(equation, lo, hi, &root, 0.0) < 0) return fallback;
  return root;
}

double DistWeibull::WeiAlphaFixed(double sd, double, double squaredDistance, double fallback) {
  auto equation = [sd, squaredDistance](double x) {
    return WeiAlphaFixedEquation(x, sd, squaredDistance);
  };
  // The equation falls with the shape; at shape 1 (coefficient of variation
  // 1) it is squaredDistance - sd^2, whose sign tells on which side the
  // root lies.
  double lo = 0.0, hi = 0.0;
  FallingShapeBracket(equation, &lo, &hi);
  double root = 0.0;
  if (BrentRoot(equation, lo, hi, &root, 0.0) < 0) return fallback;
  return root;
}

// ---------------------------------------------------------------------------
// Estimators

void DistWeibull::Mom(tallyDoc* doc) {
  RunEstimator(doc, [&] { MomWork(doc); }, kMomNoSolution);
}

void DistWeibull::MomWork(tallyDoc* doc) {
  const double skewness = doc->InputSkewness();
  const auto equation = [skewness](double alpha) { return SkewnessEquation(skewness, alpha); };
  double a = 1.0;
  if (skewness != 2.0) {
    if (!(skewness > kSkewnessLimit)) throw CalcException(kMomNoSolution);
    double lo = 0.0, hi = 0.0;
    if (skewness < 2.0) {
      lo = 1.0;
      hi = 1.6;
      while (equation(hi) >= 0) {
        hi *= kGrowth;
        if (hi > kUpperLimit) break;
      }
    } else {
      hi = 1.0;
      lo = 0.625;
      while (equation(lo) <= 0) {
        lo /= kGrowth;
        if (lo < kLowerLimit) break;
      }
    }
    double root = 0.0;
    if (BrentRoot(equation, lo, hi, &root, 0.0) < 0) {
      throw CalcException(kMomNoSolution);
    }
    a = root;
  }
  const double g1 = G(1.0 / a);
  const double w = 2.0 * G(2.0 / a) - g1 * g1 / a;
  const double b = mx::sqrt(doc->InputVariance() * a / w);
  Store(doc->InputMean() - g1 * b / a, a, b);
}

void DistWeibull::MomBound(tallyDoc* doc, double bound) {
  RunBoundEstimator(doc, bound, kDistMomBoundAboveMinimumId, [&] { MomBoundWork(doc, bound); },
                    kMomNoSolution);
}

void DistWeibull::MomBoundWork(tallyDoc* doc, double bound) {
  const double mean = doc->InputMean();
  const double variance = doc->InputVariance();
  const auto equation = [mean, variance, bound](double alpha) {
    return VarianceEquation(mean, variance, bound, alpha);
  };
  // The variance equation falls with the shape; its sign at shape 1 (where
  // the coefficient of variation is 1) tells on which side the root lies.
  double lo = 0.0, hi = 0.0;
  FallingShapeBracket(equation, &lo, &hi);
  double root = 0.0;
  if (BrentRoot(equation, lo, hi, &root, 0.0) < 0) {
    throw CalcException(kMomNoSolution);
  }
  if (!(root > 0)) throw CalcException(kMomShapeNegative);
  Store(bound, root, (mean - bound) * root / G(1.0 / root));
}
