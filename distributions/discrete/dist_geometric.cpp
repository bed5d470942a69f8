// The geometric distribution: failures before the first success of probability p.
#include "distributions/discrete/dist_geometric.h"

#include <cfloat>
#include <cmath>

#include "distributions/catalogue.h"
#include "distributions/family_common.h"
#include "distributions/internal.h"
#include "random/rannum.h"
#include "shared/checkedmath.h"
#include "statistics/tallydoc.h"

DistGeometric::DistGeometric() {
  Type(kDistDiscrete);
  Bound(kBoundLower);
  Index(kDistGeometric);
}

DistGeometric::DistGeometric(const DistGeometric& other) : Distribution(other) {}

DistGeometric::~DistGeometric() = default;

DistGeometric& DistGeometric::operator=(const DistGeometric& other) {
  Distribution::operator=(other);
  return *this;
}

int DistGeometric::ParameterNumber() { return 1; }

char* DistGeometric::FullName(char* buf, int size, int digits) {
  return RenderFullName(buf, size, digits);
}

bool DistGeometric::Admissible() const { return P1() > 0 && P1() <= 1; }

namespace {

bool IsKind(int kind) {
  return kind == kFunctionDensity || kind == kFunctionCumulative || kind == kFunctionUpperTail;
}

// A finite whole number (fmod(x, 1) is 0).
using brcdist::IsWhole;

// The value of `kind` at the whole number k >= 0 for 0 < p <= 1. The powers
// of 1 - p are taken as exp(k ln(1 - p)) with ln(1 - p) from log1p, which
// keeps their digits when p is small.
double GeometricValue(double p, double k, int kind) {
  if (p == 1.0) {
    if (kind == kFunctionDensity) return k == 0 ? 1.0 : 0.0;
    return kind == kFunctionCumulative ? 1.0 : 0.0;
  }
  const double logq = mx::log1p(-p);
  if (kind == kFunctionDensity) return p * mx::exp(k * logq);
  const double tailExponent = (std::floor(k) + 1.0) * logq;
  if (kind == kFunctionCumulative) return -mx::expm1(tailExponent);
  if (kind == kFunctionUpperTail) return mx::exp(tailExponent);
  return 0.0;
}

}  // namespace

// Inversion: the number of failures is floor(ln u / ln(1 - p)).
int DistGeometric::Variates(double* out, int n, rannum* gen, int stream) {
  const double p = P1();
  if (!(p > 0 && p < 1) || out == nullptr || gen == nullptr) return 3;
  const bool ok = GuardedVariates(out, n, gen, stream, [&] {
    const double logq = mx::log1p(-p);
    for (int i = 0; i < n; ++i) out[i] = std::floor(mx::log(gen->dRand(stream)) / logq);
  });
  return ok ? 1 : 3;
}

// Both estimators take p = 1 / (mean + 1); a mean below 0 gives no
// probability and fails the estimate.
void DistGeometric::Mom(tallyDoc* doc) {
  RunEstimator(doc, [&] { P1(1.0 / (doc->InputMean() + 1.0)); });
}

void DistGeometric::MomBound(tallyDoc* doc, double bound) {
  // Discrete: every fixed bound is refused (241).
  RunBoundEstimator(doc, bound, 0, [] {});
}

void DistGeometric::Mle(tallyDoc* doc) {
  RunEstimator(doc, [&] { P1(1.0 / (doc->InputMean() + 1.0)); });
}

void DistGeometric::MleBound(tallyDoc* doc, double bound) {
  RunBoundEstimator(doc, bound, 0, [] {});
}

double DistGeometric::ProbToPoint(double u, int kind) {
  const double p = P1();
  if (!(p >= 0 && p <= 1)) return 0.0;
  double result = 0.0;
  const bool ok = Guarded([&] {
    if (kind != kFunctionCumulative && kind != kFunctionUpperTail) return;
    // The cumulative probability asked for.
    const double w = kind == kFunctionCumulative ? u : 1.0 - u;
    if (w == 1.0) {
      result = kOpenEnd;
    } else if (w == 0.0) {
      result = 0.0;
    } else if (p == 1.0) {
      result = 0.0;  // the whole mass lies at 0
    } else if (p == 0.0) {
      result = kOpenEnd;  // no success ever: the mass has gone to infinity
    } else {
      // For a tiny p the quotient can pass the largest double (and ln(1 - p)
      // underflows to 0 for the smallest ones): the point is then the open
      // end.
      const double top = mx::log1p(-w);
      const double bottom = mx::log1p(-p);
      if (bottom == 0.0 || (bottom > -1.0 && top < bottom * DBL_MAX)) {
        result = kOpenEnd;
      } else {
        result = std::floor(top / bottom);
      }
    }
    result = CheckedQuantile(u, result, 0.0, kOpenEnd);
  });
  return ok ? result : 0.0;
}

double DistGeometric::PointToProb(double x, int kind) {
  const double p = P1();
  if (!Member() || !IsWhole(x)) return 0.0;
  if (x < 0) return kind == kFunctionUpperTail ? 1.0 : 0.0;
  double result = 0.0;
  const bool ok =
      Guarded([&] { result = CheckedFunctionValue(GeometricValue(p, x, kind), kind, x); });
  return ok ? result : 0.0;
}

int DistGeometric::PointGenerator(int n, double* x, double* y, double lo, double, int kind) {
  const double p = P1();
  if (!Member() || !IsKind(kind)) return -1;
  if (n <= 0) return 0;
  if (x == nullptr || y == nullptr) return -1;
  const bool ok = Guarded([&] {
    const double c = FirstWholePoint(lo, 0.0);
    for (int i = 0; i < n; ++i) {
      x[i] = c + i;
      y[i] = CheckedFunctionValue(GeometricValue(p, x[i], kind), kind, x[i]);
    }
  });
  return ok ? 0 : -1;
}

void DistGeometric::DisplayLimits(double* lo, double* hi) {
  const double p = P1();
  const double t = p == 0.0 ? 200.0 : 5.0 * (1.0 - p) / p;
  PutLimits(lo, hi, -0.5, t > 10 ? t : 10.0);
}

int DistGeometric::CalculateMoments(double* mean, double* sd, double* skewness, double* kurtosis) {
  const double p = P1();
  double m[4] = {0, 0, 0, 0};
  const int result = ViewerMoments(&m[0], &m[1], &m[2], &m[3], [&] {
    if (p == 0.0) {
      m[0] = kMissingMomentLarge;
      m[1] = kMissingMomentLarge;
      m[2] = 2.0;
      m[3] = 6.0;
    } else if (p == 1.0) {
      m[0] = 0.0;
      m[1] = 0.0;
      m[2] = kMissingMomentLarge;
      m[3] = kMissingMomentLarge;
    } else {
      const double q = 1.0 - p;
      m[0] = q / p;
      m[1] = mx::sqrt(q / (p * p));
      m[2] = mx::sqrt((2.0 - p) * (2.0 - p) / q);
      m[3] = (p * p / q + 9.0) - 3.0;
    }
  });
  if (mean != nullptr) *mean = m[0];
  if (sd != nullptr) *sd = m[1];
  if (skewness != nullptr) *skewness = m[2];
  if (kurtosis != nullptr) *kurtosis = m[3];
  return result;
}

int DistGeometric::CalculateParameters(double mean, double, double, double, int, bool) {
  return ViewerParameters([&] {
    P1(1.0 / (mean + 1.0));
    return true;
  });
}

int DistGeometric::UpdateMoments(double* mean, double* sd, double* skewness, double* kurtosis, int,
                                 bool) {
  return FollowingMoments(mean, sd, skewness, kurtosis, 1);
}
