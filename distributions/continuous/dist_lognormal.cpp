// The lognormal distribution: location minimum, log mean mu, log standard
// deviation sigma: ln(x - minimum) is normal with mean mu and standard
// deviation sigma.
//
// The moment fit inverts the skewness in closed form; the likelihood fit
// finds the minimum as the root of the likelihood equation of the threshold
// (mu and sigma at their optimum for each threshold), bracketed by a search
// from Dubey's estimate of the lower end, and then takes mu and sigma in
// closed form.
//
// This file holds its law and the moment fit; the likelihood fit is
// lognormal_fit.cpp.
#include "distributions/continuous/dist_lognormal.h"

#include <cfloat>
#include <cmath>

#include "distributions/catalogue.h"
#include "distributions/internal.h"
#include "numerics/brcmath.h"
#include "random/rannum.h"
#include "shared/calcexcept.h"
#include "shared/checkedmath.h"
#include "statistics/tallydoc.h"

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr double kThird = 0.3333333333333333;

// Message ids of the moment fits.
constexpr int kMomSkewness = 216;
constexpr int kMomNoSolution = 217;

// exp(sigma^2) of the lognormal law whose skewness is |s|; 1 for s = 0.
double SkewnessToW(double s) {
  const double a = s * s / 2.0 + 1.0;
  const double b = mx::sqrt(a * a - 1.0);
  return mx::pow(a + b, kThird) + mx::pow(a - b, kThird) - 1.0;
}

// The standard normal distribution function and its upper tail, each taken
// from the complementary error function on the side where it keeps its
// digits.
double NormalLower(double z) {
  const double r = z / mx::sqrt(2.0);
  return z < 0 ? brcmath::erfc(-r) / 2.0 : 1.0 - brcmath::erfc(r) / 2.0;
}

double NormalUpper(double z) { return NormalLower(-z); }

// The density (kind 0), distribution function (1) or upper tail (2) at
// x >= minimum.
double LognormalValue(double x, int kind, double minimum, double mu, double sigma) {
  const double d = x - minimum;
  if (d <= 0) return kind == kFunctionUpperTail ? 1.0 : 0.0;
  const double l = mx::log(d) - mu;
  if (kind == kFunctionDensity) {
    return mx::exp(-l * l / (2.0 * sigma * sigma)) / (d * mx::sqrt(kTwoPi * sigma * sigma));
  }
  const double z = l / sigma;
  return kind == kFunctionCumulative ? NormalLower(z) : NormalUpper(z);
}

}  // namespace

DistLognormal::DistLognormal() {
  Type(kDistContinuous);
  Bound(kBoundLower);
  Index(kDistLognormal);
}

DistLognormal::DistLognormal(const DistLognormal& other) : Distribution(other) {}

DistLognormal::~DistLognormal() = default;

DistLognormal& DistLognormal::operator=(const DistLognormal& other) {
  if (this == &other) return *this;
  Distribution::operator=(other);
  return *this;
}

int DistLognormal::ParameterNumber() { return 3; }

char* DistLognormal::FullName(char* buf, int size, int digits) {
  return RenderFullName(buf, size, digits);
}

bool DistLognormal::Admissible() const { return P3() > 0; }

// ---------------------------------------------------------------------------
// Functions of the distribution

int DistLognormal::Variates(double* out, int n, rannum* gen, int stream) {
  if (!(P3() > 0)) return 3;
  if (n <= 0) return 1;
  if (out == nullptr || gen == nullptr) return 3;
  const double minimum = P1(), mu = P2(), sigma = P3();
  bool ok = GuardedVariates(out, n, gen, stream, [&] {
    // Polar method, two normal deviates from each accepted pair; the second
    // of the last pair is dropped when n is odd.
    for (int i = 0; i < n; i += 2) {
      double u1 = 0.0, u2 = 0.0;
      const double f = PolarPair(gen, stream, u1, u2);
      out[i] = minimum + mx::exp(sigma * u1 * f + mu);
      if (i + 1 < n) out[i + 1] = minimum + mx::exp(sigma * u2 * f + mu);
    }
  });
  return ok ? 1 : 3;
}

double DistLognormal::ProbToPoint(double p, int kind) {
  if (!(P3() > 0)) return 0.0;
  const double minimum = P1(), mu = P2(), sigma = P3();
  return ContinuousProbToPoint(p, kind, 0.0, minimum, kOpenEnd, [&](double q) {
    return minimum + mx::exp(sigma * NormalQuantile(q) + mu);
  });
}

double DistLognormal::PointToProb(double x, int kind) { return PointToProbByBatch(x, kind); }

void DistLognormal::PointsToProbs(const double* x, int n, double* out, int kind) {
  if (!(P3() > 0)) return FillValues(out, n, 0.0);
  const double minimum = P1(), mu = P2(), sigma = P3();
  ContinuousPointsToProbs(x, n, out, kind, 0.0, minimum, kOpenEnd, [&](double t, int k) {
    return LognormalValue(t, k, minimum, mu, sigma);
  });
}

int DistLognormal::PointGenerator(int n, double* x, double* y, double lo, double hi, int kind) {
  if (!(P3() > 0)) return -1;
  const double minimum = P1(), mu = P2(), sigma = P3();
  return ContinuousPointGenerator(n, x, y, lo, hi, kind, minimum, kOpenEnd, [&](double t, int k) {
    return LognormalValue(t, k, minimum, mu, sigma);
  });
}

void DistLognormal::DisplayLimits(double* lo, double* hi) {
  const double minimum = P1(), mu = P2(), sigma = P3();
  double top = DBL_MAX;
  try {
    // The mean plus three standard deviations.
    const double center = mx::exp(mu + sigma * sigma / 2.0);
    top = minimum + center + 3.0 * center * mx::sqrt(mx::expm1(sigma * sigma));
  } catch (...) {
    // Beyond the range of doubles the graph reaches as far as it can.
    top = DBL_MAX;
  }
  PutLimits(lo, hi, minimum, top);
}

// ---------------------------------------------------------------------------
// The distribution viewer

int DistLognormal::CalculateMoments(double* mean, double* sd, double* skewness,
                                    double* kurtosis) {
  return ViewerMoments(mean, sd, skewness, kurtosis, [&] {
    const double mu = P2(), s2 = P3() * P3();
    const double w = mx::exp(s2);
    const double wm1 = mx::expm1(s2);
    const double center = mx::exp(mu + s2 / 2.0);
    if (mean != nullptr) *mean = P1() + center;
    if (sd != nullptr) *sd = center * mx::sqrt(wm1);
    if (skewness != nullptr) *skewness = (w + 2.0) * mx::sqrt(wm1);
    if (kurtosis != nullptr) *kurtosis = w * w * w * w + 2.0 * w * w * w + 3.0 * w * w - 6.0;
  });
}

int DistLognormal::CalculateParameters(double mean, double sd, double skewness, double, int,
                                       bool fixBound) {
  return ViewerParameters([&]() -> bool {
    if (fixBound) {
      const double d = mean - P1();
      const double sigma = mx::sqrt(mx::log1p(sd * sd / (d * d)));
      P2(mx::log(d) - sigma * sigma / 2.0);
      P3(sigma);
      return true;
    }
    const double w = SkewnessToW(skewness);
    if (!(w > 1.0)) return false;
    const double sigma = mx::sqrt(mx::log(w));
    const double mu = mx::log(sd * sd / (w * (w - 1.0))) / 2.0;
    P1(mean - mx::exp(mu) * mx::sqrt(w));
    P2(mu);
    P3(sigma);
    return true;
  });
}

int DistLognormal::UpdateMoments(double* mean, double* sd, double* skewness, double* kurtosis,
                                 int, bool fixBound) {
  return ViewerMoments(mean, sd, skewness, kurtosis, [&] {
    const double s2 = P3() * P3();
    const double w = mx::exp(s2);
    if (fixBound && skewness != nullptr) *skewness = (w + 2.0) * mx::sqrt(mx::expm1(s2));
    if (kurtosis != nullptr) *kurtosis = w * w * w * w + 2.0 * w * w * w + 3.0 * w * w - 6.0;
  });
}

// ---------------------------------------------------------------------------
// Estimators

void DistLognormal::Mom(tallyDoc* doc) {
  RunEstimator(doc, [&] { MomWork(doc); }, kMomNoSolution);
}

void DistLognormal::MomWork(tallyDoc* doc) {
  const double skewness = doc->InputSkewness();
  if (!(skewness > 0)) throw CalcException(kMomSkewness);
  const double w = SkewnessToW(skewness);
  if (!(w > 1.0)) throw CalcException(kMomNoSolution);
  const double sigma = mx::sqrt(mx::log(w));
  P3(sigma);
  const double mu = mx::log(doc->InputVariance() / (w * (w - 1.0))) / 2.0;
  P2(mu);
  const double location = doc->InputMean() - mx::exp(mu) * mx::sqrt(w);
  const double minX = doc->InputMinimum();
  P1(minX < location ? minX : location);
}

void DistLognormal::MomBound(tallyDoc* doc, double bound) {
  RunBoundEstimator(
      doc, bound, kDistMomBoundAboveMinimumId,
      [&] {
        P1(bound);
        const double d = doc->InputMean() - bound;
        const double sigma = mx::sqrt(mx::log1p(doc->InputVariance() / (d * d)));
        P3(sigma);
        P2(mx::log(d) - sigma * sigma / 2.0);
      },
      kMomNoSolution);
}
