// The normal distribution: mean and standard deviation sigma.
#include "distributions/continuous/dist_normal.h"

#include "distributions/catalogue.h"
#include "distributions/family_common.h"
#include "distributions/internal.h"
#include "numerics/brcmath.h"
#include "random/rannum.h"
#include "shared/calcexcept.h"
#include "shared/checkedmath.h"
#include "statistics/tallydoc.h"

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr double kSqrt2 = 1.4142135623730951;

// ProbToPoint and PointToProb answer this while sigma is not positive.
constexpr double kRefusal = -1.0;
// ... and this, as every family does, for a parameter that is no number.
constexpr double kNoNumberRefusal = 0.0;

// The refusal of the parameters (mean, sigma).
double Refusal(double mu, double sigma) {
  return std::isfinite(mu) && std::isfinite(sigma) ? kRefusal : kNoNumberRefusal;
}

using brcdist::Put;

// The density, distribution function or upper tail at x.
class NormalValue {
 public:
  NormalValue(double mu, double sigma)
      : mu_(mu),
        twoVariance_(2.0 * sigma * sigma),
        densityScale_(mx::sqrt(kTwoPi * sigma * sigma)),
        erfScale_(kSqrt2 * sigma) {}

  double operator()(double x, int kind) const {
    const double h = x - mu_;
    switch (kind) {
      case kFunctionDensity:
        return mx::exp(-(h * h) / twoVariance_) / densityScale_;
      case kFunctionCumulative:
        return 1.0 - brcmath::erfc(h / erfScale_) / 2.0;
      case kFunctionUpperTail:
        return brcmath::erfc(h / erfScale_) / 2.0;
      default:
        return 0.0;
    }
  }

 private:
  double mu_;
  double twoVariance_;
  double densityScale_;
  double erfScale_;
};

}  // namespace

DistNormal::DistNormal() {
  Type(kDistContinuous);
  Bound(kBoundNone);
  Index(kDistNormal);
}

DistNormal::DistNormal(const DistNormal& other) : Distribution(other) {}

DistNormal::~DistNormal() = default;

DistNormal& DistNormal::operator=(const DistNormal& other) {
  Distribution::operator=(other);
  return *this;
}

int DistNormal::ParameterNumber() { return 2; }

char* DistNormal::FullName(char* buf, int size, int digits) {
  return RenderFullName(buf, size, digits);
}

bool DistNormal::Admissible() const { return P2() > 0; }

int DistNormal::Variates(double* out, int n, rannum* gen, int stream) {
  if (!Member()) return 3;
  if (n <= 0) return 1;
  if (out == nullptr || gen == nullptr) return 3;
  const double mu = P1();
  const double sigma = P2();
  const bool ok = GuardedVariates(out, n, gen, stream, [&] {
    // Polar method: a point drawn uniformly in the unit disc gives two
    // independent standard normal values.
    for (int i = 0; i < n; i += 2) {
      double a = 0.0;
      double b = 0.0;
      const double f = PolarPair(gen, stream, a, b);
      out[i] = mu + sigma * a * f;
      if (i + 1 < n) out[i + 1] = mu + sigma * b * f;
    }
  });
  return ok ? 1 : 3;
}

// The moment and likelihood estimates coincide: the sample mean and the
// standard deviation with divisor n.
void DistNormal::Estimate(tallyDoc* doc) {
  const int n = doc->Size();
  if (n < 1) throw CalcException(kDistMathFaultId);
  const double dn = static_cast<double>(n);
  const bool spread = doc->InputMinimum() < doc->InputMaximum();
  P1(spread ? doc->InputMean() : doc->InputMinimum());
  // Constant data have no spread at all (the document's variance of them
  // may keep a rounding residue): sigma 0, which the estimate check refuses.
  P2(spread ? mx::sqrt((dn - 1.0) / dn * doc->InputVariance()) : 0.0);
}

void DistNormal::Mom(tallyDoc* doc) {
  RunEstimator(doc, [&] { Estimate(doc); });
}

void DistNormal::MomBound(tallyDoc* doc, double bound) {
  // Unbounded: every fixed bound is refused (251).
  RunBoundEstimator(doc, bound, 0, [] {});
}

void DistNormal::Mle(tallyDoc* doc) {
  RunLikelihoodFit(doc, [&](tallyDoc* doc) { Estimate(doc); });
}

void DistNormal::MleBound(tallyDoc* doc, double bound) {
  RunBoundEstimator(doc, bound, 0, [] {});
}

double DistNormal::ProbToPoint(double p, int kind) {
  const double mu = P1();
  const double sigma = P2();
  // A probability outside 0 to 1 gives the mean.
  return ContinuousProbToPoint(p, kind, Refusal(mu, sigma), -kOpenEnd, kOpenEnd,
                               [&](double q) { return mu + sigma * NormalQuantile(q); });
}

double DistNormal::PointToProb(double x, int kind) { return PointToProbByBatch(x, kind); }

void DistNormal::PointsToProbs(const double* x, int n, double* out, int kind) {
  if (!Member()) return FillValues(out, n, Refusal(P1(), P2()));
  const NormalValue value(P1(), P2());
  ContinuousPointsToProbs(x, n, out, kind, Refusal(P1(), P2()), -kOpenEnd, kOpenEnd, value);
}

int DistNormal::PointGenerator(int n, double* x, double* y, double lo, double hi, int kind) {
  if (!Member()) return -1;
  const NormalValue value(P1(), P2());
  return ContinuousPointGenerator(n, x, y, lo, hi, kind, -kOpenEnd, kOpenEnd, value);
}

void DistNormal::DisplayLimits(double* lo, double* hi) {
  PutLimits(lo, hi, P1() - 3.0 * P2(), P1() + 3.0 * P2());
}

int DistNormal::CalculateMoments(double* mean, double* sd, double* skewness, double* kurtosis) {
  return ViewerMoments(mean, sd, skewness, kurtosis, [&] {
    Put(mean, P1());
    Put(sd, P2());
    Put(skewness, 0.0);
    Put(kurtosis, 0.0);
  });
}

int DistNormal::CalculateParameters(double mean, double sd, double, double, int, bool) {
  // Every edit sets both parameters from the mean and the standard
  // deviation; no normal law has a standard deviation that is not positive.
  return ViewerParameters([&] {
    if (!(sd > 0.0) || sd >= kOpenEnd || !(mean > -kOpenEnd && mean < kOpenEnd)) return false;
    P1(mean);
    P2(sd);
    return true;
  });
}

int DistNormal::UpdateMoments(double* mean, double* sd, double* skewness, double* kurtosis, int,
                              bool) {
  // Skewness and kurtosis are fixed and the edit set the other two.
  return ViewerMoments(mean, sd, skewness, kurtosis, [] {});
}
