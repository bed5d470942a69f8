// The Laplace (double exponential) distribution: location theta, scale phi.
#include "distributions/continuous/dist_laplace.h"

#include <cfloat>
#include <cmath>

#include "distributions/catalogue.h"
#include "distributions/family_common.h"
#include "distributions/internal.h"
#include "random/rannum.h"
#include "shared/calcexcept.h"
#include "shared/checkedmath.h"
#include "statistics/tallydoc.h"

namespace {

constexpr double kSqrt2 = 1.4142135623730951;

// ProbToPoint and PointToProb answer this while phi is not positive.
constexpr double kRefusal = 0.0;

using brcdist::Put;

// The density, distribution function or upper tail at x. Standardised
// distances closer to the centre than c (the logarithm of 1 + 2^-51) are
// answered as the centre itself; beyond r (the logarithm of the largest
// double) the exponential is not formed. Both limits are logarithms of
// positive finite numbers, which cannot fail.
class LaplaceValue {
 public:
  LaplaceValue(double theta, double phi)
      : theta_(theta), phi_(phi), c_(mx::log(1.0000000000000004)), r_(mx::log(DBL_MAX)) {}

  double operator()(double x, int kind) const {
    const double z = (x - theta_) / phi_;
    const double distance = std::fabs(z);
    switch (kind) {
      case kFunctionDensity:
        if (distance < c_) return 1.0 / (2.0 * phi_);
        if (distance > r_) return 0.0;
        return mx::exp(-distance) / (2.0 * phi_);
      case kFunctionCumulative:
        if (distance < c_) return 0.5;
        if (z > r_) return 1.0;
        if (z < -r_) return 0.0;
        return x >= theta_ ? 1.0 - mx::exp(-z) / 2.0 : mx::exp(z) / 2.0;
      case kFunctionUpperTail:
        if (distance < c_) return 0.5;
        if (z > r_) return 0.0;
        if (z < -r_) return 1.0;
        return x >= theta_ ? mx::exp(-z) / 2.0 : 1.0 - mx::exp(z) / 2.0;
      default:
        return 0.0;
    }
  }

 private:
  double theta_;
  double phi_;
  double c_;
  double r_;
};

}  // namespace

DistLaplace::DistLaplace() {
  Type(kDistContinuous);
  Bound(kBoundNone);
  Index(kDistLaplace);
}

DistLaplace::DistLaplace(const DistLaplace& other) : Distribution(other) {}

DistLaplace::~DistLaplace() = default;

DistLaplace& DistLaplace::operator=(const DistLaplace& other) {
  Distribution::operator=(other);
  return *this;
}

int DistLaplace::ParameterNumber() { return 2; }

char* DistLaplace::FullName(char* buf, int size, int digits) {
  return RenderFullName(buf, size, digits);
}

bool DistLaplace::Admissible() const { return P2() > 0; }

int DistLaplace::Variates(double* out, int n, rannum* gen, int stream) {
  if (!Member()) return 3;
  if (n <= 0) return 1;
  if (out == nullptr || gen == nullptr) return 3;
  const double theta = P1();
  const double phi = P2();
  const bool ok = GuardedVariates(out, n, gen, stream, [&] {
    for (int i = 0; i < n; ++i) {
      // The first uniform gives the distance, the second the side.
      const double u1 = gen->dRand(stream);
      const double u2 = gen->dRand(stream);
      const double distance = phi * mx::log(u1);
      out[i] = u2 < 0.5 ? theta + distance : theta - distance;
    }
  });
  return ok ? 1 : 3;
}

void DistLaplace::Mom(tallyDoc* doc) {
  RunEstimator(doc, [&] {
    if (doc->Size() < 1) throw CalcException(kDistMathFaultId);
    // The mean, and the scale of the variance 2 phi^2. Constant data have
    // no spread at all (the document's variance of them may keep a rounding
    // residue): phi 0, which the estimate check refuses.
    const bool spread = doc->InputMinimum() < doc->InputMaximum();
    P1(spread ? doc->InputMean() : doc->InputMinimum());
    P2(spread ? mx::sqrt(doc->InputVariance() / 2.0) : 0.0);
  });
}

void DistLaplace::MomBound(tallyDoc* doc, double bound) {
  // Unbounded: every fixed bound is refused (251).
  RunBoundEstimator(doc, bound, 0, [] {});
}

void DistLaplace::Mle(tallyDoc* doc) {
  RunLikelihoodFit(doc, [&](tallyDoc* doc) {
    const int n = doc->Size();
    if (n < 1) throw CalcException(kDistMathFaultId);
    // The median, and the mean absolute deviation about it.
    const double theta = doc->InputMedian();
    double sum = 0.0;
    for (int i = 0; i < n; ++i) sum += std::fabs(doc->InputValues()[i] - theta);
    P1(theta);
    P2(sum / static_cast<double>(n));
  });
}

void DistLaplace::MleBound(tallyDoc* doc, double bound) {
  RunBoundEstimator(doc, bound, 0, [] {});
}

double DistLaplace::ProbToPoint(double p, int kind) {
  const double theta = P1();
  const double phi = P2();
  // A p outside 0 to 1 fails in the logarithm (a math error, CalcError 36).
  return ContinuousProbToPoint(p, kind, kRefusal, -kOpenEnd, kOpenEnd, [&](double q) {
    return q < 0.5 ? theta + phi * mx::log(2.0 * q) : theta - phi * mx::log(2.0 * (1.0 - q));
  });
}

double DistLaplace::PointToProb(double x, int kind) { return PointToProbByBatch(x, kind); }

void DistLaplace::PointsToProbs(const double* x, int n, double* out, int kind) {
  if (!Member()) return FillValues(out, n, kRefusal);
  const LaplaceValue value(P1(), P2());
  ContinuousPointsToProbs(x, n, out, kind, kRefusal, -kOpenEnd, kOpenEnd, value);
}

int DistLaplace::PointGenerator(int n, double* x, double* y, double lo, double hi, int kind) {
  if (!Member()) return -1;
  const LaplaceValue value(P1(), P2());
  return ContinuousPointGenerator(n, x, y, lo, hi, kind, -kOpenEnd, kOpenEnd, value);
}

void DistLaplace::DisplayLimits(double* lo, double* hi) {
  PutLimits(lo, hi, P1() - 5.0 * P2(), P1() + 5.0 * P2());
}

int DistLaplace::CalculateMoments(double* mean, double* sd, double* skewness, double* kurtosis) {
  return ViewerMoments(mean, sd, skewness, kurtosis, [&] {
    const double phi = P2();
    Put(mean, P1());
    Put(sd, 1.4142135623730951 * phi);
    Put(skewness, 0.0);
    Put(kurtosis, 3.0);
  });
}

int DistLaplace::CalculateParameters(double mean, double sd, double, double, int which, bool) {
  // The mean sets theta; an edited standard deviation sets phi = sd / sqrt 2
  // together with theta. Skewness and kurtosis are fixed in this family.
  return ViewerParameters([&] {
    if (which == 1) {
      if (!(mean > -kOpenEnd && mean < kOpenEnd)) return false;
      P1(mean);
    } else if (which == 2) {
      if (!(mean > -kOpenEnd && mean < kOpenEnd) || !(sd > 0.0) || sd >= kOpenEnd) return false;
      P1(mean);
      P2(sd / kSqrt2);
    }
    return true;
  });
}

int DistLaplace::UpdateMoments(double* mean, double* sd, double* skewness, double* kurtosis, int,
                               bool) {
  return ViewerMoments(mean, sd, skewness, kurtosis, [] {});
}
