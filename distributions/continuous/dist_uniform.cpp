// The uniform distribution on [minimum, maximum].
#include "distributions/continuous/dist_uniform.h"

#include "distributions/catalogue.h"
#include "distributions/family_common.h"
#include "distributions/internal.h"
#include "random/rannum.h"
#include "shared/calcexcept.h"
#include "shared/checkedmath.h"
#include "statistics/tallydoc.h"

namespace {

// ProbToPoint and PointToProb answer this while minimum < maximum fails.
constexpr double kRefusal = 0.0;

using brcdist::Put;

}  // namespace

DistUniform::DistUniform() {
  Type(kDistContinuous);
  Bound(kBoundBoth);
  Index(kDistUniform);
}

DistUniform::DistUniform(const DistUniform& other) : Distribution(other) {}

DistUniform::~DistUniform() = default;

DistUniform& DistUniform::operator=(const DistUniform& other) {
  Distribution::operator=(other);
  return *this;
}

int DistUniform::ParameterNumber() { return 2; }

char* DistUniform::FullName(char* buf, int size, int digits) {
  return RenderFullName(buf, size, digits);
}

bool DistUniform::Admissible() const { return P1() < P2(); }

int DistUniform::Variates(double* out, int n, rannum* gen, int stream) {
  if (!Member()) return 3;
  if (n <= 0) return 1;
  if (out == nullptr || gen == nullptr) return 3;
  const double a = P1();
  const double b = P2();
  const bool ok = GuardedVariates(out, n, gen, stream, [&] {
    for (int i = 0; i < n; ++i) {
      const double u = gen->dRand(stream);
      out[i] = (1.0 - u) * (b - a) + a;
    }
  });
  return ok ? 1 : 3;
}

// Moments and likelihood agree: the data extremes. Constant data give
// minimum = maximum, which the estimate check refuses.
void DistUniform::Mom(tallyDoc* doc) {
  RunEstimator(doc, [&] {
    if (doc->Size() < 1) throw CalcException(kDistMathFaultId);
    P1(doc->InputMinimum());
    P2(doc->InputMaximum());
  });
}

void DistUniform::MomBound(tallyDoc* doc, double bound) {
  RunBoundEstimator(doc, bound, kDistMomBoundAboveMinimumId, [&] {
    if (doc->Size() < 1) throw CalcException(kDistMathFaultId);
    P1(bound);
    P2(doc->InputMaximum());
  });
}

void DistUniform::Mle(tallyDoc* doc) { Mom(doc); }

void DistUniform::MleBound(tallyDoc* doc, double bound) {
  RunBoundLikelihoodFit(doc, bound, kDistMleBoundAboveMinimumId, [&](tallyDoc* doc, double bound) {
    if (doc->Size() < 1) throw CalcException(kDistMathFaultId);
    P1(bound);
    P2(doc->InputMaximum());
  });
}

double DistUniform::ProbToPoint(double p, int kind) {
  const double a = P1();
  const double b = P2();
  // Not limited to 0 <= p <= 1: a p outside gives a point on the same line
  // outside the support.
  return ContinuousProbToPoint(p, kind, kRefusal, a, b, [&](double q) { return a + q * (b - a); });
}

namespace {

// Inside the support, ends included.
double UniformValue(double a, double b, double x, int kind) {
  switch (kind) {
    case kFunctionDensity:
      return 1.0 / (b - a);
    case kFunctionCumulative:
      return (x - a) / (b - a);
    case kFunctionUpperTail:
      return (b - x) / (b - a);
    default:
      return 0.0;
  }
}

}  // namespace

double DistUniform::PointToProb(double x, int kind) { return PointToProbByBatch(x, kind); }

void DistUniform::PointsToProbs(const double* x, int n, double* out, int kind) {
  const double a = P1();
  const double b = P2();
  ContinuousPointsToProbs(x, n, out, kind, kRefusal, a, b,
                               [&](double t, int k) { return UniformValue(a, b, t, k); });
}

int DistUniform::PointGenerator(int n, double* x, double* y, double lo, double hi, int kind) {
  const double a = P1();
  const double b = P2();
  const int result = ContinuousPointGenerator(
      n, x, y, lo, hi, kind, a, b, [&](double t, int k) { return UniformValue(a, b, t, k); });
  // The density's grid ends at the maximum; a last grid value beyond it by
  // rounding is put back onto it.
  if (result == 0 && kind == kFunctionDensity && n > 0 && x[n - 1] > b && lo <= b) {
    x[n - 1] = b;
    y[n - 1] = 1.0 / (b - a);
  }
  return result;
}

void DistUniform::DisplayLimits(double* lo, double* hi) {
  const double a = P1();
  const double b = P2();
  PutLimits(lo, hi, a - (b - a) / 2.0, b + (b - a) / 2.0);
}

int DistUniform::CalculateMoments(double* mean, double* sd, double* skewness, double* kurtosis) {
  return ViewerMoments(mean, sd, skewness, kurtosis, [&] {
    const double a = P1();
    const double b = P2();
    Put(mean, (a + b) / 2.0);
    Put(sd, (b - a) / mx::sqrt(12.0));
    Put(skewness, 0.0);
    Put(kurtosis, -1.2);
  });
}

int DistUniform::CalculateParameters(double mean, double sd, double, double, int, bool) {
  // Mean and standard deviation fix both ends, whatever was edited; a
  // standard deviation that is not positive belongs to no uniform law.
  return ViewerParameters([&] {
    if (!(sd > 0.0) || sd >= kOpenEnd || !(mean > -kOpenEnd && mean < kOpenEnd)) return false;
    const double w = mx::sqrt(12.0) * sd;
    const double a = mean - w / 2.0;
    const double b = a + w;
    if (!(a < b)) return false;
    P1(a);
    P2(b);
    return true;
  });
}

int DistUniform::UpdateMoments(double* mean, double* sd, double* skewness, double* kurtosis, int,
                               bool) {
  return ViewerMoments(mean, sd, skewness, kurtosis, [] {});
}
