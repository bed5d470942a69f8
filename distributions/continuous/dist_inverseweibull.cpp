// The inverse Weibull distribution: location minimum, shape alpha, rate
// beta: x - minimum is 1/Y for a Weibull variable Y of shape alpha and scale
// beta, so F(x) = exp(-(beta (x - minimum))^(-alpha)) for x > minimum.
//
// Moments use g_k = G(1 - k/alpha) with G(z) = exp(gammaln(z)); they exist
// for alpha above 1, 2, 3 and 4. The moment fits solve one shape equation
// with Brent's method; the likelihood fit takes Newton steps on the
// location and the shape together, beta always at its optimum, and falls
// back on alternating a root of the shape equation at a fixed minimum with
// a root of the location equation at a fixed shape.
//
// This file holds its law and the moment fits; the likelihood fit is
// inverseweibull_fit.cpp.
#include "distributions/continuous/dist_inverseweibull.h"

#include <cfloat>
#include <cmath>

#include "distributions/catalogue.h"
#include "distributions/continuous/inverseweibull_moments.h"
#include "distributions/internal.h"
#include "numerics/brcmath.h"
#include "random/rannum.h"
#include "shared/calcexcept.h"
#include "shared/checkedmath.h"
#include "statistics/tallydoc.h"

namespace {

constexpr double kLowerLimit = 2.2250738585072014e-306;
// As the shape grows the skewness falls towards that of the largest-extreme-
// value law, 12 sqrt(6) zeta(3) / pi^3; no shape reaches it.
constexpr double kSkewnessLimit = 1.1395470994046486;

// Message ids of the moment fits.
constexpr int kMomNoSolution = 258;
constexpr int kMomSkewness = 260;

using inverseweibull_moments::kGrowth;
using inverseweibull_moments::kLnMax;
using inverseweibull_moments::kMomShapeSmall;
using inverseweibull_moments::kUpperLimit;

double G(double z) { return mx::exp(gammaln(z)); }

// g_k = G(1 - k/alpha) for the k up to `upTo`, and the central moments in
// units of 1/beta that they give: V the variance, N the third and K the
// fourth central moment.
struct ShapeTerms {
  double g1 = 0, g2 = 0, g3 = 0, g4 = 0;
  double V = 0, N = 0, K = 0;
};

ShapeTerms TermsOfShape(double a, int upTo) {
  ShapeTerms t;
  t.g1 = G(1.0 - 1.0 / a);
  if (upTo >= 2) {
    t.g2 = G(1.0 - 2.0 / a);
    t.V = t.g2 - t.g1 * t.g1;
  }
  if (upTo >= 3) {
    t.g3 = G(1.0 - 3.0 / a);
    t.N = t.g3 - 3.0 * t.g2 * t.g1 + 2.0 * t.g1 * t.g1 * t.g1;
  }
  if (upTo >= 4) {
    t.g4 = G(1.0 - 4.0 / a);
    const double g1sq = t.g1 * t.g1;
    t.K = t.g4 - 4.0 * t.g3 * t.g1 + 6.0 * t.g2 * g1sq - 3.0 * g1sq * g1sq;
  }
  return t;
}

// ---- the viewer's shape solvers ----

double IWeiAlphaEquation(double a, double s) {
  if (a <= 3.0) return DBL_MAX;
  const ShapeTerms t = TermsOfShape(a, 3);
  return s * s * t.V * t.V * t.V - t.N * t.N;
}

double IWeiAlphaFixedEquation(double a, double v, double c) {
  if (a <= 2.0) return DBL_MAX;
  const double g1 = G(1.0 - 1.0 / a);
  return (G(1.0 - 2.0 / a) - g1 * g1) * c - g1 * g1 * v;
}

// The density (kind 0), distribution function (1) or upper tail (2) at
// x >= minimum.
double InverseWeibullValue(double x, int kind, double minimum, double a, double b) {
  const double t = x - minimum;
  if (t <= 0) return kind == kFunctionUpperTail ? 1.0 : 0.0;
  const double lnD = -mx::log(t * b);  // d = 1 / ((x - minimum) beta)
  const double lnE = a * lnD;           // e = d^alpha
  if (lnE > mx::log(kLnMax)) {
    return kind == kFunctionUpperTail ? 1.0 : 0.0;
  }
  const double e = mx::exp(lnE);
  if (kind == kFunctionDensity) return a * b * mx::exp(lnD * (a + 1.0) - e);
  if (kind == kFunctionCumulative) return mx::exp(-e);
  return -mx::expm1(-e);
}

// minimum + (-ln q)^(-1/alpha) / beta, the largest double when it lies
// beyond.
double InverseWeibullQuantile(double q, double minimum, double a, double b) {
  const double lnT = -mx::log(-mx::log(q)) / a - mx::log(b);
  if (lnT > kLnMax) return DBL_MAX;
  const double x = minimum + mx::exp(lnT);
  return x < DBL_MAX ? x : DBL_MAX;
}
// The moment fits' shape equations: the squared skewness of shape a minus
// skewness^2 (DBL_MAX for a <= 3; falls as a grows), and
// 1 + variance / (mean - minimum)^2 - g2 / g1^2 (DBL_MAX for a <= 2; rises
// with a).
double SkewnessEquation(double skewness, double a) {
  if (a <= 3.0) return DBL_MAX;
  const ShapeTerms t = TermsOfShape(a, 3);
  return t.N * t.N / (t.V * t.V * t.V) - skewness * skewness;
}

double VarianceEquation(double mean, double variance, double minimum, double a) {
  if (a <= 2.0) return DBL_MAX;
  const double d = mean - minimum;
  const double g1 = G(1.0 - 1.0 / a);
  return 1.0 + variance / (d * d) - G(1.0 - 2.0 / a) / (g1 * g1);
}

}  // namespace

DistInverseWeibull::DistInverseWeibull() {
  Type(kDistContinuous);
  Bound(kBoundLower);
  Index(kDistInverseWeibull);
}

DistInverseWeibull::DistInverseWeibull(const DistInverseWeibull& other)
    : Distribution(other) {}

DistInverseWeibull::~DistInverseWeibull() = default;

DistInverseWeibull& DistInverseWeibull::operator=(const DistInverseWeibull& other) {
  if (this == &other) return *this;
  Distribution::operator=(other);
  return *this;
}

int DistInverseWeibull::ParameterNumber() { return 3; }

char* DistInverseWeibull::FullName(char* buf, int size, int digits) {
  return RenderFullName(buf, size, digits);
}

bool DistInverseWeibull::Admissible() const { return P2() > 0 && P3() > 0; }

// ---------------------------------------------------------------------------
// Functions of the distribution

int DistInverseWeibull::Variates(double* out, int n, rannum* gen, int stream) {
  if (!(P3() > 0 && P2() > 0)) return 3;
  if (n <= 0) return 1;
  if (out == nullptr || gen == nullptr) return 3;
  const double minimum = P1(), a = P2(), b = P3();
  bool ok = GuardedVariates(out, n, gen, stream, [&] {
    for (int i = 0; i < n; ++i) {
      out[i] = InverseWeibullQuantile(gen->dRand(stream), minimum, a, b);
    }
  });
  return ok ? 1 : 3;
}

double DistInverseWeibull::ProbToPoint(double p, int kind) {
  if (!(P2() > 0 && P3() > 0)) return 0.0;
  const double minimum = P1(), a = P2(), b = P3();
  return ContinuousProbToPoint(p, kind, 0.0, minimum, kOpenEnd, [&](double q) {
    return InverseWeibullQuantile(q, minimum, a, b);
  });
}

double DistInverseWeibull::PointToProb(double x, int kind) { return PointToProbByBatch(x, kind); }

void DistInverseWeibull::PointsToProbs(const double* x, int n, double* out, int kind) {
  if (!(P2() > 0 && P3() > 0)) return FillValues(out, n, 0.0);
  const double minimum = P1(), a = P2(), b = P3();
  ContinuousPointsToProbs(x, n, out, kind, 0.0, minimum, kOpenEnd, [&](double t, int k) {
    return InverseWeibullValue(t, k, minimum, a, b);
  });
}

int DistInverseWeibull::PointGenerator(int n, double* x, double* y, double lo, double hi,
                                       int kind) {
  if (!(P2() > 0 && P3() > 0)) return -1;
  const double minimum = P1(), a = P2(), b = P3();
  return ContinuousPointGenerator(n, x, y, lo, hi, kind, minimum, kOpenEnd, [&](double t, int k) {
    return InverseWeibullValue(t, k, minimum, a, b);
  });
}

void DistInverseWeibull::DisplayLimits(double* lo, double* hi) {
  const double minimum = P1(), a = P2(), b = P3();
  double top = minimum + 5.0 * a / b;
  if (a > 1.0) {
    try {
      top = minimum + 5.0 / (mx::log(a + 1.0) * b);
    } catch (...) {
      top = DBL_MAX;
    }
  }
  PutLimits(lo, hi, minimum, top);
}

// ---------------------------------------------------------------------------
// The distribution viewer

int DistInverseWeibull::CalculateMoments(double* mean, double* sd, double* skewness,
                                         double* kurtosis) {
  return ViewerMoments(mean, sd, skewness, kurtosis, [&] {
    const double a = P2(), b = P3();
    const int exist = a > 4.0 ? 4 : a > 3.0 ? 3 : a > 2.0 ? 2 : a > 1.0 ? 1 : 0;
    double mu = kMissingMomentSmall, s = kMissingMomentSmall;
    double g = kMissingMomentSmall, k = kMissingMomentSmall;
    if (exist >= 1) {
      const ShapeTerms t = TermsOfShape(a, exist);
      mu = P1() + t.g1 / b;
      if (exist >= 2) s = mx::sqrt(t.V / (b * b));
      if (exist >= 3) g = mx::sqrt(t.N * t.N / (t.V * t.V * t.V));
      if (exist >= 4) k = t.K / (t.V * t.V) - 3.0;
    }
    if (mean != nullptr) *mean = mu;
    if (sd != nullptr) *sd = s;
    if (skewness != nullptr) *skewness = g;
    if (kurtosis != nullptr) *kurtosis = k;
  });
}

int DistInverseWeibull::CalculateParameters(double mean, double sd, double skewness, double,
                                            int which, bool fixBound) {
  return ViewerParameters([&]() -> bool {
    if (mean == P1()) return false;
    if (fixBound) {
      // The mean of the law lies above its minimum.
      const double distance = mean - P1();
      if (!(distance > 0)) return false;
      const double a = IWeiAlphaFixed(sd * sd, distance * distance, -1.0);
      if (!(a > 1.0)) return false;
      P2(a);
      P3(G(1.0 - 1.0 / a) / distance);
      return true;
    }
    double a = P2();
    double b = P3();
    switch (which) {
      case 1:
        if (!(a > 1.0)) return false;
        break;
      case 3:
        a = IWeiAlpha(skewness, -1.0);
        if (!(a > 2.0)) return false;
        [[fallthrough]];
      case 2: {
        if (!(a > 2.0)) return false;
        const ShapeTerms t = TermsOfShape(a, 2);
        const double b2 = t.V / (sd * sd);
        if (!(b2 > 0)) return false;
        b = mx::sqrt(b2);
        break;
      }
      default:
        return true;
    }
    P1(mean - G(1.0 - 1.0 / a) / b);
    P2(a);
    P3(b);
    return true;
  });
}

int DistInverseWeibull::UpdateMoments(double* mean, double* sd, double* skewness,
                                      double* kurtosis, int, bool fixBound) {
  return ViewerMoments(mean, sd, skewness, kurtosis, [&] {
    const double a = P2();
    auto put = [](double* field, double v) {
      if (field != nullptr) *field = v;
    };
    if (a <= 1.0) {
      SetMoments(mean, sd, skewness, kurtosis, kMissingMomentSmall);
    } else if (a <= 2.0) {
      put(sd, kMissingMomentSmall);
      put(skewness, kMissingMomentSmall);
      put(kurtosis, kMissingMomentSmall);
    } else if (a <= 3.0) {
      put(skewness, kMissingMomentSmall);
      put(kurtosis, kMissingMomentSmall);
    } else if (a <= 4.0) {
      put(kurtosis, kMissingMomentSmall);
    }
    if (fixBound && skewness != nullptr && *skewness != kMissingMomentSmall) {
      const ShapeTerms t = TermsOfShape(a, 3);
      *skewness = mx::sqrt(t.N * t.N / (t.V * t.V * t.V));
    }
    if (kurtosis != nullptr && *kurtosis != kMissingMomentSmall) {
      const ShapeTerms t = TermsOfShape(a, 4);
      *kurtosis = t.K / (t.V * t.V) - 3.0;
    }
  });
}

double DistInverseWeibull::IWeiAlpha(double skewness, double fallback) {
  auto equation = [skewness](double x) { return IWeiAlphaEquation(x, skewness); };
  if (!(skewness > kSkewnessLimit)) return fallback;
  // The equation is negative where the skewness of the shape exceeds the
  // target (just above 3) and positive beyond the root.
  double lo = 0.0, hi = 0.0;
  if (equation(4.0) < 0) {
    lo = 4.0;
    hi = 6.4;
    while (equation(hi) < 0) {
      hi *= kGrowth;
      if (hi > kUpperLimit) break;
    }
  } else {
    hi = 4.0;
    lo = 3.625;
    while (equation(lo) > 0) {
      // Next to 3 the steps stop changing lo (the doubles there lie 4.4e-16
      // apart): a skewness beyond the reach of the doubles has no bracket.
      const double previous = lo;
      lo = (lo - 3.0) / kGrowth + 3.0;
      if (lo - 3.0 < kLowerLimit || lo == previous) break;
    }
  }
  double root = 0.0;
  if (BrentRoot(equation, lo, hi, &root, 0.0) < 0) return fallback;
  return root;
}

double DistInverseWeibull::IWeiAlphaFixed(double variance, double squaredDistance,
                                          double fallback) {
  auto equation = [variance, squaredDistance](double x) {
    return IWeiAlphaFixedEquation(x, variance, squaredDistance);
  };
  double lo = 0.0, hi = 0.0;
  if (equation(3.0) >= 0) {
    lo = 3.0;
    hi = 4.8;
    while (equation(hi) >= 0) {
      hi *= kGrowth;
      if (hi > kUpperLimit) break;
    }
  } else {
    hi = 3.0;
    lo = 2.625;
    while (equation(lo) <= 0) {
      const double previous = lo;
      lo = (lo - 2.0) / kGrowth + 2.0;
      if (lo - 2.0 < kLowerLimit || lo == previous) break;
    }
  }
  double root = 0.0;
  if (BrentRoot(equation, lo, hi, &root, 0.0) < 0) return fallback;
  return root;
}

// ---------------------------------------------------------------------------
// Estimators

// The moment estimate from the data skewness, variance and
// mean: the root of the skewness equation (its BrentRoot answer, negative
// when there is none), the rate from the variance and the minimum from the
// mean, lowered to the data minimum.
int DistInverseWeibull::MomentStart(tallyDoc* doc, double tol, double* minimum, double* alpha,
                                    double* beta) {
  // No shape reaches a skewness at or below the family's limit; near it the
  // equation is lost in rounding.
  const double skewness = doc->InputSkewness();
  if (!(skewness > kSkewnessLimit)) return -1;
  const auto equation = [skewness](double a) { return SkewnessEquation(skewness, a); };
  double hi = 4.9;
  while (equation(hi) >= 0) {
    hi *= kGrowth;
    if (hi > 1e21) break;
  }
  double root = 0.0;
  const int result = BrentRoot(equation, 3.05, hi, &root, tol);
  if (result < 0) return result;
  const ShapeTerms t = TermsOfShape(root, 2);
  const double b = mx::sqrt(t.V / doc->InputVariance());
  double g = doc->InputMean() - t.g1 / b;
  if (g > doc->InputMinimum()) g = doc->InputMinimum();
  *minimum = g;
  *alpha = root;
  *beta = b;
  return result;
}

void DistInverseWeibull::Mom(tallyDoc* doc) {
  RunEstimator(doc, [&] { MomWork(doc); }, kMomNoSolution);
}

void DistInverseWeibull::MomWork(tallyDoc* doc) {
  const double s = doc->InputSkewness();
  if (!(s > 0)) throw CalcException(kMomSkewness);
  if (s * s > 2000.0) throw CalcException(kMomShapeSmall);
  double g = 0.0, a = 0.0, b = 0.0;
  if (MomentStart(doc, 0.0, &g, &a, &b) < 0) throw CalcException(kMomNoSolution);
  P1(g);
  P2(a);
  P3(b);
}

void DistInverseWeibull::MomBound(tallyDoc* doc, double bound) {
  RunBoundEstimator(doc, bound, kDistMomBoundAboveMinimumId, [&] { MomBoundWork(doc, bound); },
                    kMomNoSolution);
}

void DistInverseWeibull::MomBoundWork(tallyDoc* doc, double bound) {
  const double mean = doc->InputMean();
  const double variance = doc->InputVariance();
  // The squared coefficient of variation above the bound may not exceed 9.
  const double c = variance / ((mean - bound) * (mean - bound)) + 1.0;
  if (c > 10.0) throw CalcException(kMomShapeSmall);
  const auto equation = [mean, variance, bound](double a) {
    return VarianceEquation(mean, variance, bound, a);
  };
  double hi = 3.2;
  while (equation(hi) <= 0) {
    hi *= kGrowth;
    if (hi > kUpperLimit) break;
  }
  double root = 0.0;
  if (BrentRoot(equation, 2.05, hi, &root, 0.0) < 0) {
    throw CalcException(kMomNoSolution);
  }
  P1(bound);
  P2(root);
  P3(G(1.0 - 1.0 / root) / (mean - bound));
}
