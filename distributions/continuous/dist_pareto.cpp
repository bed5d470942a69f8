// The Pareto distribution: scale (and lower end) minimum, shape alpha.
#include "distributions/continuous/dist_pareto.h"

#include <cfloat>
#include <cmath>
#include <limits>

#include "distributions/catalogue.h"
#include "distributions/family_common.h"
#include "distributions/internal.h"
#include "random/rannum.h"
#include "shared/calcexcept.h"
#include "shared/checkedmath.h"
#include "statistics/tallydoc.h"

namespace {

// ProbToPoint and PointToProb answer this while minimum or alpha is not
// positive.
constexpr double kRefusal = 0.0;

// Ids of the family's estimator messages.
constexpr int kMomAlphaTooSmallId = 219;  // "PARETO MOMENTS: parameter estimate too small"
constexpr int kMleNotPositiveId = 278;    // "PARETO MLE: cannot fit with 0 or negative ..."

constexpr double kInfinity = std::numeric_limits<double>::infinity();

using brcdist::Put;

// The density, distribution function or upper tail at x >= c.
class ParetoValue {
 public:
  ParetoValue(double c, double alpha) : c_(c), alpha_(alpha), densityScale_(alpha / c) {}

  double operator()(double x, int kind) const {
    switch (kind) {
      case kFunctionDensity:
        return x == 0.0 ? 0.0 : mx::pow(c_ / x, alpha_ + 1.0) * densityScale_;
      case kFunctionCumulative:
        return 1.0 - mx::pow(c_ / x, alpha_);
      case kFunctionUpperTail:
        return mx::pow(c_ / x, alpha_);
      default:
        return 0.0;
    }
  }

 private:
  double c_;
  double alpha_;
  double densityScale_;
};

// The moments of the current parameters; a moment that does not exist for
// this alpha is the smallest normal double.
struct ParetoMoments {
  double mean, sd, skewness, kurtosis;
  ParetoMoments(double c, double a) {
    const double absent = DBL_MIN;
    mean = a > 1.0 ? a * c / (a - 1.0) : absent;
    sd = a > 2.0 ? (c / (a - 1.0)) * mx::sqrt(a / (a - 2.0)) : absent;
    skewness = a > 3.0 ? 2.0 * (a + 1.0) / (a - 3.0) * mx::sqrt((a - 2.0) / a) : absent;
    kurtosis = a > 4.0
                   ? 3.0 * (a - 2.0) * (3.0 * a * a + a + 2.0) / ((a - 4.0) * (a - 3.0) * a) - 3.0
                   : absent;
  }
};

// n / sum of ln(x_i / c): the likelihood estimate of alpha for the lower
// end c (not above any value). Data all equal to c give an infinite alpha,
// which the estimate check refuses.
double LikelihoodAlpha(tallyDoc* doc, double c) {
  const int n = doc->Size();
  double sum = 0.0;
  for (int i = 0; i < n; ++i) sum += mx::log(doc->InputValues()[i] / c);
  return sum > 0.0 ? static_cast<double>(n) / sum : kInfinity;
}

}  // namespace

DistPareto::DistPareto() {
  Type(kDistContinuous);
  Bound(kBoundLower);
  Index(kDistPareto);
}

DistPareto::DistPareto(const DistPareto& other) : Distribution(other) {}

DistPareto::~DistPareto() = default;

DistPareto& DistPareto::operator=(const DistPareto& other) {
  Distribution::operator=(other);
  return *this;
}

int DistPareto::ParameterNumber() { return 2; }

char* DistPareto::FullName(char* buf, int size, int digits) {
  return RenderFullName(buf, size, digits);
}

bool DistPareto::Admissible() const { return P1() > 0 && P2() > 0; }

int DistPareto::Variates(double* out, int n, rannum* gen, int stream) {
  if (!Member()) return 3;
  if (n <= 0) return 1;
  if (out == nullptr || gen == nullptr) return 3;
  const double c = P1();
  const bool ok = GuardedVariates(out, n, gen, stream, [&] {
    const double power = 1.0 / P2();
    for (int i = 0; i < n; ++i) {
      const double u = gen->dRand(stream);
      out[i] = c * mx::pow(1.0 / (1.0 - u), power);
    }
  });
  return ok ? 1 : 3;
}

// Matches the mean alpha c / (alpha - 1) to the sample mean and the expected
// smallest of n values, n alpha c / (n alpha - 1), to the data minimum.
void DistPareto::Mom(tallyDoc* doc) {
  RunEstimator(doc, [&] {
    const int n = doc->Size();
    if (n < 1) throw CalcException(kDistMathFaultId);
    const double dn = static_cast<double>(n);
    const double x1 = doc->InputMinimum();
    if (!(x1 < doc->InputMaximum())) {
      // Constant data: alpha is infinite, which the estimate check refuses.
      P2(kInfinity);
      return;
    }
    const double mean = doc->InputMean();
    const double alpha = (dn * mean - x1) / (dn * (mean - x1));
    P2(alpha);
    if (!(alpha > 1.0)) throw CalcException(kMomAlphaTooSmallId);
    P1((dn * alpha - 1.0) * x1 / (dn * alpha));
  });
}

void DistPareto::MomBound(tallyDoc* doc, double bound) {
  RunBoundEstimator(doc, bound, kDistMomBoundAboveMinimumId, [&] {
    if (doc->Size() < 1) throw CalcException(kDistMathFaultId);
    P1(bound);
    const double x1 = doc->InputMinimum();
    // The mean of constant data is their value itself (the document's mean
    // of them may keep a rounding residue).
    const double mean = x1 < doc->InputMaximum() ? doc->InputMean() : x1;
    // Every value at the bound: alpha is infinite, which the estimate check
    // refuses.
    const double alpha = mean == bound ? kInfinity : mean / (mean - bound);
    if (!(alpha > 1.0)) throw CalcException(kMomAlphaTooSmallId);
    P2(alpha);
  });
}

void DistPareto::Mle(tallyDoc* doc) {
  RunLikelihoodFit(doc, [&](tallyDoc* doc) {
    if (doc->Size() < 1) throw CalcException(kDistMathFaultId);
    const double c = doc->InputMinimum();
    if (!(c > 0.0)) throw CalcException(kMleNotPositiveId);
    P1(c);
    P2(LikelihoodAlpha(doc, c));
  });
}

void DistPareto::MleBound(tallyDoc* doc, double bound) {
  // The bound's position is tested after the sign tests, and a bound above
  // the data minimum is refused with 201.
  RunBoundLikelihoodFit(doc, bound, 0, [&](tallyDoc* doc, double bound) {
    if (doc->Size() < 1) throw CalcException(kDistMathFaultId);
    const double x1 = doc->InputMinimum();
    if (!(x1 > 0.0) || !(bound > 0.0)) throw CalcException(kMleNotPositiveId);
    if (bound > x1) throw CalcException(kDistMomBoundAboveMinimumId);
    P1(bound);
    P2(LikelihoodAlpha(doc, bound));
  });
}

double DistPareto::ProbToPoint(double p, int kind) {
  const double c = P1();
  const double alpha = P2();
  return ContinuousProbToPoint(p, kind, kRefusal, c, kOpenEnd, [&](double q) {
    const double t = mx::pow(1.0 - q, 1.0 / alpha);
    // A quantile beyond the largest double is the open upper end.
    if (t == 0.0) return kOpenEnd;
    const double x = c / t;
    return std::isfinite(x) ? x : kOpenEnd;
  });
}

double DistPareto::PointToProb(double x, int kind) { return PointToProbByBatch(x, kind); }

void DistPareto::PointsToProbs(const double* x, int n, double* out, int kind) {
  if (!Member()) return FillValues(out, n, kRefusal);
  // Below the lower end the answer needs no calculation. The lower end
  // itself belongs to the support: the likelihood fit puts it on the
  // smallest value, whose density is alpha / minimum there.
  const double minimum = P1();
  const ParetoValue value(minimum, P2());
  ContinuousPointsToProbs(x, n, out, kind, kRefusal, minimum, kOpenEnd, value,
                          [&](double v) { return v < minimum; });
}

int DistPareto::PointGenerator(int n, double* x, double* y, double lo, double hi, int kind) {
  if (!Member()) return -1;
  const ParetoValue value(P1(), P2());
  return ContinuousPointGenerator(n, x, y, lo, hi, kind, P1(), kOpenEnd, value);
}

void DistPareto::DisplayLimits(double* lo, double* hi) {
  const double c = P1();
  PutLimits(lo, hi, c, c + 5.0 * c / P2());
}

int DistPareto::CalculateMoments(double* mean, double* sd, double* skewness, double* kurtosis) {
  return ViewerMoments(mean, sd, skewness, kurtosis, [&] {
    const ParetoMoments m(P1(), P2());
    Put(mean, m.mean);
    Put(sd, m.sd);
    Put(skewness, m.skewness);
    Put(kurtosis, m.kurtosis);
  });
}

int DistPareto::CalculateParameters(double mean, double sd, double, double, int, bool fixBound) {
  return ViewerParameters([&] {
    if (!(mean > -kOpenEnd && mean < kOpenEnd)) return false;
    // The lower end stays and alpha follows the mean.
    auto meanOnly = [&] {
      const double alpha = mean / (mean - P1());
      if (!(alpha > 1.0) || !std::isfinite(alpha)) return false;
      P2(alpha);
      return true;
    };
    if (fixBound || sd == DBL_MIN) return meanOnly();
    // The shape whose mean and standard deviation have this ratio, then the
    // lower end of that mean.
    if (!(sd > 0.0) || sd >= kOpenEnd) return false;
    const double r = (mean * mean) / (sd * sd);
    const double alpha = 1.0 + mx::sqrt(1.0 + r);
    if (!(alpha > 2.0)) return meanOnly();
    const double c = mean * (alpha - 1.0) / alpha;
    if (!(c > 0.0) || !std::isfinite(alpha)) return false;
    P1(c);
    P2(alpha);
    return true;
  });
}

int DistPareto::UpdateMoments(double* mean, double* sd, double* skewness, double* kurtosis, int,
                              bool fixBound) {
  // The mean is the edited one or the one the parameters were made from.
  return ViewerMoments(mean, sd, skewness, kurtosis, [&] {
    const ParetoMoments m(P1(), P2());
    if (fixBound) Put(sd, m.sd);
    Put(skewness, m.skewness);
    Put(kurtosis, m.kurtosis);
  });
}
