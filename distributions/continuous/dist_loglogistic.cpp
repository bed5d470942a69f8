// The log-logistic distribution: location minimum, shape p, scale beta.
//
// With z = (x - minimum) / beta: F = z^p / (1 + z^p), density
// p z^p / (beta z (1 + z^p)^2). The moments of z are the gamma products
// G(k) = Gamma(1 + k/p) Gamma(1 - k/p), which exist for p > k.
//
// Its law (density, distribution function, quantile, variates, moments)
// and the moment fit; the likelihood fit is loglogistic_fit.cpp.
#include "distributions/continuous/dist_loglogistic.h"

#include <cfloat>
#include <cmath>

#include "distributions/catalogue.h"
#include "distributions/continuous/loglogistic_moments.h"
#include "distributions/family_common.h"
#include "distributions/internal.h"
#include "numerics/brcmath.h"
#include "random/rannum.h"
#include "shared/calcexcept.h"
#include "shared/checkedmath.h"
#include "statistics/tallydoc.h"

namespace {

// Message ids of the moment estimators.
constexpr int kMomNoSolutionId = 214;
constexpr int kMomShapeLowId = 215;

using brcdist::Put;

using loglogistic_moments::Central;
using loglogistic_moments::CentralMoments;
using loglogistic_moments::G;
using loglogistic_moments::LogLargest;
using loglogistic_moments::SkewnessShape;
using loglogistic_moments::VarianceShape;

// z^p for the overflow test of the functions: false when z^p lies beyond
// the limit at which (1 + z^p)^2 would overflow (the far right tail).
bool PowerWithinLimit(double z, double p, double* t) {
  const double L = LogLargest();
  if (mx::log(z) > L / p) return false;
  *t = mx::pow(z, p);
  return !(2.0 * mx::log1p(*t) > L);
}

// PowerWithinLimit for one shape p, with its logarithms left out where
// their outcome is certain: ln z lies below L / p for z up to `zSafe`, and
// 2 ln(1 + t) below L for t up to 1e150. Other points take the full test;
// every answer and every z^p are those of PowerWithinLimit.
class PowerLimit {
 public:
  explicit PowerLimit(double p) : p_(p) {
    if (!(p > 0.0)) return;  // every point takes the full test
    const double bound = 0.99 * (LogLargest() / p);
    zSafe_ = mx::exp(bound < 700.0 ? bound : 700.0);
  }

  bool Within(double z, double* t) const {
    if (!(z <= zSafe_)) return PowerWithinLimit(z, p_, t);
    *t = mx::pow(z, p_);
    return *t <= 1e150 || !(2.0 * mx::log1p(*t) > LogLargest());
  }

 private:
  double p_;
  double zSafe_ = -1.0;
};

// The density (kind 0), distribution function (1) or upper tail (2) at
// z = (x - minimum) / beta >= 0, for the shape of `limit`.
double FunctionValue(double z, int kind, double p, double beta, const PowerLimit& limit) {
  if (z <= 0.0) {
    if (kind == kFunctionDensity) {
      if (p == 1.0) return 1.0 / beta;
      return p < 1.0 ? DBL_MAX : 0.0;
    }
    return kind == kFunctionUpperTail ? 1.0 : 0.0;
  }
  double t = 0.0;
  if (!limit.Within(z, &t)) {
    return kind == kFunctionCumulative ? 1.0 : 0.0;
  }
  if (kind == kFunctionDensity) return p * t / (beta * z * (1.0 + t) * (1.0 + t));
  if (kind == kFunctionCumulative) return t / (1.0 + t);
  return 1.0 / (1.0 + t);
}

// minimum + beta odds^(1/p) for odds = F / (1 - F) >= 0, the largest double
// where it leaves the doubles. A negative odds (a probability outside 0 to
// 1) is a domain error of the power.
double PointOfOdds(double odds, double m, double beta, double p) {
  if (odds > 0.0 && mx::log(odds) / p >= LogLargest()) return DBL_MAX;
  const double x = m + beta * mx::pow(odds, 1.0 / p);
  return std::isfinite(x) ? x : DBL_MAX;
}

// The bracket of the viewer's shape searches, for an equation f that falls
// through 0 once between `limit` (where it is positive) and infinity: when
// f is positive at `inner` the root lies above it and the outer end grows
// from `outer` by 1.6 (up to `top`) until f is negative there; otherwise
// the inner end moves towards the limit, dividing its distance by 1.6
// (down to `tiny`), until f is positive there.
void GrowBracket(RootEquation f, double limit, double inner, double outer, double top,
                 double tiny, double* a, double* b) {
  if (f(inner) > 0.0) {
    *a = inner;
    *b = outer;
    while (!(f(*b) < 0.0)) {
      *b *= 1.6;
      if (*b > top) break;
    }
  } else {
    *b = inner;
    *a = limit + (inner - limit) / 1.6;
    while (!(f(*a) > 0.0)) {
      const double next = limit + (*a - limit) / 1.6;
      // Next to the limit the step rounds away: the end stays where it is.
      if (next == *a) break;
      *a = next;
      if (*a - limit < tiny) break;
    }
  }
}

}  // namespace

// ---------------------------------------------------------------------------
// The viewer's shape equations

double LLPEquation(double q, double s) {
  const double g1 = mx::exp(gammaln(1.0 + 1.0 / q)) * mx::exp(gammaln(1.0 - 1.0 / q));
  const double g2 = mx::exp(gammaln(1.0 + 2.0 / q)) * mx::exp(gammaln(1.0 - 2.0 / q));
  const double g3 = mx::exp(gammaln(1.0 + 3.0 / q)) * mx::exp(gammaln(1.0 - 3.0 / q));
  const double m2 = g2 - g1 * g1;
  const double m3 = g3 - 3.0 * g1 * g2 + 2.0 * g1 * g1 * g1;
  return m3 - s * mx::pow(m2, 1.5);
}

double LLPFixedEquation(double q, double sd, double d2) {
  const double g1 = mx::exp(gammaln(1.0 + 1.0 / q)) * mx::exp(gammaln(1.0 - 1.0 / q));
  const double g2 = mx::exp(gammaln(1.0 + 2.0 / q)) * mx::exp(gammaln(1.0 - 2.0 / q));
  const double m2 = g2 - g1 * g1;
  return m2 * d2 - sd * sd * g1 * g1;
}

// ---------------------------------------------------------------------------
// The class

DistLoglogistic::DistLoglogistic() {
  Type(kDistContinuous);
  Bound(kBoundLower);
  Index(kDistLoglogistic);
}

DistLoglogistic::DistLoglogistic(const DistLoglogistic& other)
    : Distribution(other) {}

DistLoglogistic::~DistLoglogistic() = default;

DistLoglogistic& DistLoglogistic::operator=(const DistLoglogistic& other) {
  Distribution::operator=(other);
  return *this;
}

int DistLoglogistic::ParameterNumber() { return 3; }

char* DistLoglogistic::FullName(char* buf, int size, int digits) {
  return RenderFullName(buf, size, digits);
}

bool DistLoglogistic::Admissible() const { return P2() > 0 && P3() > 0; }

// ---- the moment fits' shape searches ----

bool loglogistic_moments::SkewnessShape(double skewness, double* q) {
  const auto equation = [skewness](double shape) { return SkewnessEquation(skewness, shape); };
  // The equation is negative close to 3 (where the skewness grows without
  // bound) and positive for large shapes.
  const double f4 = equation(4.0);
  const double f3625 = equation(3.625);
  const double f64 = equation(6.4);
  double a;
  double b;
  if (!(f3625 < 0.0)) {
    b = 4.0;
    a = 3.625;
    if (f4 < 0.0) {
      // The bracket is (3.625, 4).
    } else {
      while (!(equation(a) < 0.0)) {
        const double next = 3.0 + (a - 3.0) / 1.6;
        // Next to 3 the step rounds away: the end stays where it is.
        if (next == a) break;
        a = next;
        if (a - 3.0 < 1e-19) break;
      }
    }
  } else if (!(f4 < 0.0)) {
    a = 3.625;
    b = 4.0;
  } else {
    a = 4.0;
    b = 6.4;
    if (!(f64 > 0.0)) {
      while (!(equation(b) > 0.0)) {
        b *= 1.6;
        if (b > 1e21) break;
      }
    }
  }
  return BrentRoot(equation, a, b, q, 0.0) >= 0;
}

bool loglogistic_moments::VarianceShape(double mean, double variance, double minimum, double* q) {
  const auto equation = [mean, variance, minimum](double shape) {
    return VarianceEquation(mean, variance, minimum, shape);
  };
  // The equation is positive close to 2 (where the variance grows without
  // bound) and negative for large shapes.
  const double f3 = equation(3.0);
  const double f2625 = equation(2.625);
  const double f48 = equation(4.8);
  double a;
  double b;
  if (!(f2625 > 0.0)) {
    b = 3.0;
    a = 2.625;
    if (!(f3 >= 0.0)) {
      while (!(equation(a) > 0.0)) {
        const double next = 2.0 + (a - 2.0) / 1.6;
        // Next to 2 the step rounds away: the end stays where it is.
        if (next == a) break;
        a = next;
        if (a - 2.0 < 1e-19) break;
      }
    }
  } else if (!(f3 > 0.0)) {
    a = 2.625;
    b = 3.0;
  } else {
    a = 3.0;
    b = 4.8;
    if (!(f48 < 0.0)) {
      while (!(equation(b) < 0.0)) {
        b *= 1.6;
        if (b > 1e21) break;
      }
    }
  }
  return BrentRoot(equation, a, b, q, 0.0) >= 0;
}

// ---- variates ----

int DistLoglogistic::Variates(double* out, int n, rannum* gen, int stream) {
  const double m = P1();
  const double p = P2();
  const double beta = P3();
  if (!(p > 0.0) || !(beta > 0.0)) return 3;
  if (n <= 0) return 1;
  if (out == nullptr || gen == nullptr) return 3;
  const bool ok = GuardedVariates(out, n, gen, stream, [&] {
    for (int i = 0; i < n; ++i) {
      const double u = gen->dRand(stream);
      out[i] = PointOfOdds(u / (1.0 - u), m, beta, p);
    }
  });
  return ok ? 1 : 3;
}

// ---- estimators ----

void DistLoglogistic::Mom(tallyDoc* doc) {
  RunEstimator(
      doc,
      [&] {
        double q = 0.0;
        if (!SkewnessShape(doc->InputSkewness(), &q)) throw CalcException(kMomNoSolutionId);
        if (!(q > 3.0)) throw CalcException(kMomShapeLowId);
        P2(q);
        const Central c = CentralMoments(q);
        const double beta = mx::sqrt(doc->InputVariance() / std::fabs(c.m2));
        P3(beta);
        const double x1 = doc->InputMinimum();
        const double m = doc->InputMean() - beta * c.g1;
        P1(x1 < m ? x1 : m);
      },
      kMomNoSolutionId);
}

void DistLoglogistic::MomBound(tallyDoc* doc, double bound) {
  RunBoundEstimator(
      doc, bound, kDistMomBoundAboveMinimumId,
      [&] {
        const double mean = doc->InputMean();
        double q = 0.0;
        if (!VarianceShape(mean, doc->InputVariance(), bound, &q)) {
          throw CalcException(kMomNoSolutionId);
        }
        if (!(q > 2.0)) throw CalcException(kMomShapeLowId);
        P1(bound);
        P2(q);
        P3((mean - bound) / G(1.0, q));
      },
      kMomNoSolutionId);
}

// ---- probability functions ----

double DistLoglogistic::ProbToPoint(double p, int kind) {
  const double m = P1();
  const double shape = P2();
  const double beta = P3();
  if (!(shape > 0.0) || !(beta > 0.0)) return 0.0;
  // The frame hands over F; for kind 2 the caller's p is the upper tail,
  // kept exact for the far tail.
  const double upperTail = p;
  return ContinuousProbToPoint(p, kind, 0.0, m, kOpenEnd, [&](double f) {
    const double q = kind == kFunctionUpperTail ? upperTail : 1.0 - f;
    return PointOfOdds(f / q, m, beta, shape);
  });
}

double DistLoglogistic::PointToProb(double x, int kind) { return PointToProbByBatch(x, kind); }

void DistLoglogistic::PointsToProbs(const double* x, int n, double* out, int kind) {
  const double m = P1();
  const double p = P2();
  const double beta = P3();
  if (!(p > 0.0) || !(beta > 0.0)) return FillValues(out, n, 0.0);
  // Below the support the answer needs no calculation and leaves the error
  // state alone.
  const PowerLimit limit(p);
  ContinuousPointsToProbs(
      x, n, out, kind, 0.0, m, kOpenEnd,
      [&](double v, int k) { return FunctionValue((v - m) / beta, k, p, beta, limit); },
      [&](double v) { return v < m; });
}

int DistLoglogistic::PointGenerator(int n, double* x, double* y, double lo, double hi, int kind) {
  const double m = P1();
  const double p = P2();
  const double beta = P3();
  const PowerLimit limit(p);
  return ContinuousPointGenerator(n, x, y, lo, hi, kind, m, kOpenEnd, [&](double v, int k) {
    return FunctionValue((v - m) / beta, k, p, beta, limit);
  });
}

void DistLoglogistic::DisplayLimits(double* lo, double* hi) {
  // The shape itself is added to the minimum, besides three scales.
  PutLimits(lo, hi, P1(), P1() + P2() + 3.0 * P3());
}

// ---- viewer ----

int DistLoglogistic::CalculateMoments(double* mean, double* sd, double* skewness,
                                      double* kurtosis) {
  return ViewerMoments(mean, sd, skewness, kurtosis, [&] {
    const double p = P2();
    const double beta = P3();
    const Central c = CentralMoments(p);
    Put(mean, p > 1.0 ? P1() + beta * c.g1 : DBL_MIN);
    Put(sd, p > 2.0 ? beta * mx::sqrt(c.m2) : DBL_MIN);
    Put(skewness, p > 3.0 ? mx::sqrt(c.m3 * c.m3 / (c.m2 * c.m2 * c.m2)) : DBL_MIN);
    Put(kurtosis, p > 4.0 ? c.m4 / (c.m2 * c.m2) - 3.0 : DBL_MIN);
  });
}

double DistLoglogistic::LLP(double skewness, double fallback) {
  auto equation = [skewness](double q) { return LLPEquation(q, skewness); };
  // The skewness falls from infinity at 3 towards 0 for large shapes.
  double a;
  double b;
  GrowBracket(equation, 3.0, 4.0, 6.4, 1.7976931348623156e306, 2.2250738585072014e-306, &a,
              &b);
  double q = 0.0;
  if (BrentRoot(equation, a, b, &q, 0.0) < 0) return fallback;
  return q;
}

double DistLoglogistic::LLPFixed(double sd, double d2, double fallback) {
  auto equation = [sd, d2](double q) { return LLPFixedEquation(q, sd, d2); };
  // The coefficient of variation falls from infinity at 2 towards 0.
  double a;
  double b;
  GrowBracket(equation, 2.0, 3.0, 4.8, 1.7976931348623156e306, 2.2250738585072014e-306,
              &a, &b);
  double q = 0.0;
  if (BrentRoot(equation, a, b, &q, 0.0) < 0) return fallback;
  return q;
}

int DistLoglogistic::CalculateParameters(double mean, double sd, double skewness, double, int which,
                                         bool fixBound) {
  return ViewerParameters([&] {
    double m = P1();
    double q = P2();
    double beta = P3();
    const double g1 = q > 1.0 ? G(1.0, q) : 0.0;
    if (sd == DBL_MIN) {
      // The mean alone: the shape stays.
      if (!(g1 > 0.0)) return false;
      beta = (mean - m) / g1;
      if (!(beta > 0.0)) return false;
    } else if (fixBound || skewness == DBL_MIN) {
      // The mean and the standard deviation above the fixed bound.
      const double shape = LLPFixed(sd, (mean - m) * (mean - m), -1.0);
      if (!(shape > 2.0)) return false;
      beta = (mean - m) / G(1.0, shape);
      if (!(beta > 0.0)) return false;
      q = shape;
    } else {
      // Mean, standard deviation and skewness: the edited moment decides
      // what follows. No log-logistic has a skewness of 0 or below.
      if (!(skewness > 0.0)) return false;
      if (which == 3) {
        const double shape = LLP(skewness, -1.0);
        if (!(shape > 3.0)) return false;
        q = shape;
      }
      if (which == 3 || which == 2) {
        const double m2 = q > 2.0 ? CentralMoments(q).m2 : 0.0;
        if (!(m2 > 0.0)) return false;
        beta = sd / mx::sqrt(m2);
      }
      if (which == 3 || which == 2 || which == 1) {
        if (!(q > 1.0)) return false;
        m = mean - beta * G(1.0, q);
      }
    }
    if (!std::isfinite(m) || !std::isfinite(q) || !std::isfinite(beta) || !(beta > 0.0) ||
        !(q > 0.0)) {
      return false;
    }
    P1(m);
    P2(q);
    P3(beta);
    return true;
  });
}

int DistLoglogistic::UpdateMoments(double* mean, double* sd, double* skewness, double* kurtosis,
                                   int which, bool fixBound) {
  // The mean is the viewer's own.
  return ViewerMoments(mean, sd, skewness, kurtosis, [&] {
    const double p = P2();
    const Central c = CentralMoments(p);
    if (!(p > 2.0)) Put(sd, DBL_MIN);
    if (!(p > 3.0)) {
      Put(skewness, DBL_MIN);
    } else if (fixBound || which == 2) {
      Put(skewness, mx::sqrt(c.m3 * c.m3 / (c.m2 * c.m2 * c.m2)));
    }
    if (!(p > 4.0)) {
      Put(kurtosis, DBL_MIN);
    } else if (fixBound || which == 2 || which == 3) {
      Put(kurtosis, c.m4 / (c.m2 * c.m2) - 3.0);
    }
  });
}
