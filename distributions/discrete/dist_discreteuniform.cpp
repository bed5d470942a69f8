// The discrete uniform distribution on the integers minimum to maximum.
#include "distributions/discrete/dist_discreteuniform.h"

#include <cfloat>
#include <cmath>

#include "distributions/catalogue.h"
#include "distributions/family_common.h"
#include "distributions/internal.h"
#include "random/rannum.h"
#include "shared/checkedmath.h"
#include "statistics/tallydoc.h"

DistDiscreteUniform::DistDiscreteUniform() {
  Type(kDistDiscrete);
  Bound(kBoundBoth);
  Index(kDistDiscreteUniform);
}

DistDiscreteUniform::DistDiscreteUniform(const DistDiscreteUniform& other) : Distribution(other) {}

DistDiscreteUniform::~DistDiscreteUniform() = default;

DistDiscreteUniform& DistDiscreteUniform::operator=(const DistDiscreteUniform& other) {
  Distribution::operator=(other);
  return *this;
}

int DistDiscreteUniform::ParameterNumber() { return 2; }

char* DistDiscreteUniform::FullName(char* buf, int size, int digits) {
  return RenderFullName(buf, size, digits);
}

// The number of points b - a + 1 must be a number: ends whose distance passes
// the largest double describe no distribution.
bool DistDiscreteUniform::Admissible() const {
  return P1() <= P2() && P2() - P1() + 1.0 <= DBL_MAX;
}

namespace {

bool IsKind(int kind) {
  return kind == kFunctionDensity || kind == kFunctionCumulative || kind == kFunctionUpperTail;
}

// A finite whole number (fmod(x, 1) is 0).
using brcdist::IsWhole;

// The moments of the points a .. a + d: the standard deviation, skewness
// and excess kurtosis. A single point has no kurtosis.
void ShapeMoments(double d, double* sd, double* skewness, double* kurtosis) {
  *sd = mx::sqrt(d * (d + 2.0) / 12.0);
  *skewness = 0.0;
  if (d == 0.0) {
    *kurtosis = DBL_MAX;
  } else {
    *kurtosis = 3.0 * (3.0 - 4.0 / (d * (d + 2.0))) / 5.0 - 3.0;
  }
}

}  // namespace

// The parameters describe a distribution when both ends are whole numbers,
// a <= b and the number of points is finite.
bool DistDiscreteUniform::ValidRange() const {
  return Admissible() && IsWhole(P1()) && IsWhole(P2());
}

int DistDiscreteUniform::Variates(double* out, int n, rannum* gen, int stream) {
  if (!ValidRange() || out == nullptr || gen == nullptr) return 3;
  const double a = P1();
  const double w = P2() - a + 1.0;
  const bool ok = GuardedVariates(out, n, gen, stream, [&] {
    for (int i = 0; i < n; ++i) out[i] = std::floor(gen->dRand(stream) * w) + a;
  });
  return ok ? 1 : 3;
}

// Both estimators take the whole numbers inside the data range: the minimum
// rounded up and the maximum rounded down. Data between two neighbouring
// whole numbers give a > b, which fails the estimate.
void DistDiscreteUniform::Mom(tallyDoc* doc) {
  RunEstimator(doc, [&] {
    P1(std::ceil(doc->InputMinimum()));
    P2(std::floor(doc->InputMaximum()));
  });
}

void DistDiscreteUniform::MomBound(tallyDoc* doc, double bound) {
  // Discrete: every fixed bound is refused (241).
  RunBoundEstimator(doc, bound, 0, [] {});
}

void DistDiscreteUniform::Mle(tallyDoc* doc) { Mom(doc); }

void DistDiscreteUniform::MleBound(tallyDoc* doc, double bound) {
  RunBoundEstimator(doc, bound, 0, [] {});
}

double DistDiscreteUniform::ProbToPoint(double prob, int kind) {
  // A single point (a = b) is its own quantile for every probability.
  if (!ValidRange()) return 0.0;
  const double a = P1();
  const double b = P2();
  double result = 0.0;
  const bool ok = Guarded([&] {
    if (kind != kFunctionCumulative && kind != kFunctionUpperTail) return;
    const double q = kind == kFunctionCumulative ? prob : 1.0 - prob;
    if (q == 1.0) {
      result = b;
    } else if (q == 0.0) {
      result = a;
    } else {
      result = std::floor((b - a + 1.0) * q) + a;
    }
    result = CheckedQuantile(prob, result, a, b);
  });
  return ok ? result : 0.0;
}

double DistDiscreteUniform::PointToProb(double x, int kind) {
  if (!ValidRange() || !IsWhole(x)) return 0.0;
  const double a = P1();
  const double b = P2();
  if (x < a) return kind == kFunctionUpperTail ? 1.0 : 0.0;
  if (x > b) return kind == kFunctionCumulative ? 1.0 : 0.0;
  double result = 0.0;
  const bool ok = Guarded([&] {
    const double w = std::fabs(b - a) + 1.0;
    if (kind == kFunctionDensity) {
      result = 1.0 / w;
    } else if (kind == kFunctionCumulative) {
      result = (std::fabs(x - a) + 1.0) / w;
    } else if (kind == kFunctionUpperTail) {
      result = std::fabs(b - x) / w;
    }
    result = CheckedFunctionValue(result, kind, x);
  });
  return ok ? result : 0.0;
}

int DistDiscreteUniform::PointGenerator(int n, double* x, double* y, double lo, double, int kind) {
  if (!ValidRange() || !IsKind(kind)) return -1;
  if (n <= 0) return 0;
  if (x == nullptr || y == nullptr) return -1;
  const double a = P1();
  const double b = P2();
  const bool ok = Guarded([&] {
    // The mass and the distribution function start at a; the upper tail
    // keeps the points below a, where it is 1.
    if (std::isnan(lo)) lo = a;
    const double c = FirstWholePoint(lo, kind != kFunctionUpperTail ? a : -DBL_MAX);
    const double w = std::fabs(b - a) + 1.0;
    for (int i = 0; i < n; ++i) {
      const double k = c + i;
      x[i] = k;
      if (kind == kFunctionDensity) {
        y[i] = k <= b ? 1.0 / w : 0.0;
      } else if (kind == kFunctionCumulative) {
        y[i] = k < b ? (std::fabs(k - a) + 1.0) / w : 1.0;
      } else if (k < a) {
        y[i] = 1.0;
      } else {
        y[i] = k <= b ? std::fabs(b - k) / w : 0.0;
      }
      y[i] = CheckedFunctionValue(y[i], kind, k);
    }
  });
  return ok ? 0 : -1;
}

void DistDiscreteUniform::DisplayLimits(double* lo, double* hi) {
  const double high = P2() + 0.5;
  PutLimits(lo, hi, P1() - 0.5, high > 5 ? high : 5.0);
}

int DistDiscreteUniform::CalculateMoments(double* mean, double* sd, double* skewness,
                                          double* kurtosis) {
  const double a = P1();
  const double d = P2() - a;
  double m[4] = {0, 0, 0, 0};
  const int result = ViewerMoments(&m[0], &m[1], &m[2], &m[3], [&] {
    m[0] = a + d / 2.0;
    ShapeMoments(d, &m[1], &m[2], &m[3]);
  });
  if (mean != nullptr) *mean = m[0];
  if (sd != nullptr) *sd = m[1];
  if (skewness != nullptr) *skewness = m[2];
  if (kurtosis != nullptr) *kurtosis = m[3];
  return result;
}

// The width comes from the standard deviation, made even for a whole mean
// and odd for a mean halfway between whole numbers, so that the range stays
// centred on the mean with whole ends. Any other mean has no discrete
// uniform distribution and is refused.
int DistDiscreteUniform::CalculateParameters(double mean, double sd, double, double, int, bool) {
  return ViewerParameters([&] {
    double d = mx::sqrt(12.0 * sd * sd + 1.0) - 1.0;
    if (IsWhole(mean)) {
      d = 2.0 * std::floor(d / 2.0 + 0.5);
    } else {
      d = 2.0 * std::floor((d - 1.0) / 2.0 + 0.5) + 1.0;
    }
    if (!(d > 0 && d <= 2000)) return false;
    const double a = mean - d / 2.0;
    const double b = a + d;
    if (!(a >= -1000 && b <= 1000)) return false;
    if (!IsWhole(a) || !IsWhole(b)) return false;
    P1(a);
    P2(b);
    return true;
  });
}

int DistDiscreteUniform::UpdateMoments(double* mean, double* sd, double* skewness, double* kurtosis,
                                       int, bool) {
  const double d = P2() - P1();
  double m[4] = {0, 0, 0, 0};
  const int result =
      ViewerMoments(&m[0], &m[1], &m[2], &m[3], [&] { ShapeMoments(d, &m[1], &m[2], &m[3]); });
  // The mean stays as the viewer passed it, unless the moments failed.
  if (result == 0 && mean != nullptr) *mean = m[0];
  if (sd != nullptr) *sd = m[1];
  if (skewness != nullptr) *skewness = m[2];
  if (kurtosis != nullptr) *kurtosis = m[3];
  return result;
}
