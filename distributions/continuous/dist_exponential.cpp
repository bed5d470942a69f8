// The exponential distribution: location minimum, mean beta above it.
#include "distributions/continuous/dist_exponential.h"

#include "distributions/catalogue.h"
#include "distributions/internal.h"
#include "random/rannum.h"
#include "shared/checkedmath.h"
#include "statistics/tallydoc.h"

DistExponential::DistExponential() {
  Type(kDistContinuous);
  Bound(kBoundLower);
  Index(kDistExponential);
}

DistExponential::DistExponential(const DistExponential& other) : Distribution(other) {}

DistExponential::~DistExponential() = default;

DistExponential& DistExponential::operator=(const DistExponential& other) {
  Distribution::operator=(other);
  return *this;
}

int DistExponential::ParameterNumber() { return 2; }

char* DistExponential::FullName(char* buf, int size, int digits) {
  return RenderFullName(buf, size, digits);
}

bool DistExponential::Admissible() const { return P2() > 0; }

int DistExponential::Variates(double* out, int n, rannum* gen, int stream) {
  if (!Member() || out == nullptr || gen == nullptr) return 3;
  const double min = P1();
  const double beta = P2();
  const bool ok = GuardedVariates(out, n, gen, stream, [&] {
    for (int i = 0; i < n; ++i) out[i] = min - beta * mx::log(gen->dRand(stream));
  });
  return ok ? 1 : 3;
}

// Moments: beta is the standard deviation; the minimum lies beta below the
// mean, or at the data minimum when that is lower still.
void DistExponential::Mom(tallyDoc* doc) {
  RunEstimator(doc, [&] {
    const double mean = doc->InputMean();
    const double minimum = doc->InputMinimum();
    const double beta = mx::sqrt(doc->InputVariance());
    P1(minimum < mean - beta ? minimum : mean - beta);
    P2(beta);
  });
}

void DistExponential::MomBound(tallyDoc* doc, double bound) {
  RunBoundEstimator(doc, bound, kDistMomBoundAboveMinimumId, [&] {
    P1(bound);
    P2(doc->InputMean() - bound);
  });
}

// Maximum likelihood: the data minimum, and the mean distance above it.
void DistExponential::Mle(tallyDoc* doc) {
  RunLikelihoodFit(doc, [&](tallyDoc* doc) {
    const double minimum = doc->InputMinimum();
    P1(minimum);
    P2(doc->InputMean() - minimum);
  });
}

void DistExponential::MleBound(tallyDoc* doc, double bound) {
  RunBoundLikelihoodFit(doc, bound, kDistMleBoundAboveMinimumId, [&](tallyDoc* doc, double bound) {
    P1(bound);
    P2(doc->InputMean() - bound);
  });
}

double DistExponential::ProbToPoint(double p, int kind) {
  const double min = P1();
  const double beta = P2();
  return ContinuousProbToPoint(p, kind, 0.0, min, kOpenEnd,
                               [&](double q) { return min - beta * mx::log(1.0 - q); });
}

double DistExponential::Value(double x, int kind) const {
  const double beta = P2();
  const double t = (x - P1()) / beta;
  if (kind == kFunctionDensity) return mx::exp(-t) / beta;
  if (kind == kFunctionCumulative) return -mx::expm1(-t);
  return mx::exp(-t);
}

double DistExponential::PointToProb(double x, int kind) { return PointToProbByBatch(x, kind); }

void DistExponential::PointsToProbs(const double* x, int n, double* out, int kind) {
  ContinuousPointsToProbs(x, n, out, kind, 0.0, P1(), kOpenEnd,
                               [&](double t, int k) { return Value(t, k); });
}

int DistExponential::PointGenerator(int n, double* x, double* y, double lo, double hi, int kind) {
  return ContinuousPointGenerator(n, x, y, lo, hi, kind, P1(), kOpenEnd,
                                  [&](double t, int k) { return Value(t, k); });
}

void DistExponential::DisplayLimits(double* lo, double* hi) {
  PutLimits(lo, hi, P1(), P1() + 5.0 * P2());
}

int DistExponential::CalculateMoments(double* mean, double* sd, double* skewness,
                                      double* kurtosis) {
  double m[4] = {0, 0, 0, 0};
  const int result = ViewerMoments(&m[0], &m[1], &m[2], &m[3], [&] {
    m[0] = P1() + P2();
    m[1] = P2();
    m[2] = 2.0;
    m[3] = 6.0;
  });
  if (mean != nullptr) *mean = m[0];
  if (sd != nullptr) *sd = m[1];
  if (skewness != nullptr) *skewness = m[2];
  if (kurtosis != nullptr) *kurtosis = m[3];
  return result;
}

// With the bound fixed the minimum stays: an edited mean sets beta to the
// distance above the minimum, any other edit takes beta as the standard
// deviation. Without it the minimum lies one standard deviation below the
// mean.
int DistExponential::CalculateParameters(double mean, double sd, double, double, int which,
                                         bool fixBound) {
  return ViewerParameters([&] {
    if (fixBound) {
      P2(which == 1 ? mean - P1() : sd);
    } else {
      P2(sd);
      P1(mean - sd);
    }
    return true;
  });
}

int DistExponential::UpdateMoments(double* mean, double* sd, double* skewness, double* kurtosis,
                                   int which, bool fixBound) {
  // The moment that follows is formed in m and checked there (a mean
  // beyond the doubles is missing) before it is written.
  double m[4] = {0, 0, 0, 0};
  bool meanFollows = false;
  bool sdFollows = false;
  const int result = ViewerMoments(&m[0], &m[1], &m[2], &m[3], [&] {
    if (!fixBound) return;
    if (which == 1) {
      m[1] = P2();
      sdFollows = true;
    } else {
      m[0] = P1() + P2();
      meanFollows = true;
    }
  });
  if (result == 0) {
    SetMoments(mean, sd, skewness, kurtosis, kNoMoments);
  } else {
    if (meanFollows && mean != nullptr) *mean = m[0];
    if (sdFollows && sd != nullptr) *sd = m[1];
  }
  return FollowingMoments(mean, sd, skewness, kurtosis, result);
}
