// The negative binomial distribution: failures before the k-th success of probability p.
#include "distributions/discrete/dist_negativebinomial.h"

#include <cfloat>
#include <cmath>
#include <vector>

#include "distributions/catalogue.h"
#include "distributions/discrete/count_search.h"
#include "distributions/family_common.h"
#include "distributions/internal.h"
#include "numerics/brcmath.h"
#include "random/rannum.h"
#include "shared/calcexcept.h"
#include "shared/checkedmath.h"
#include "statistics/tallydoc.h"

namespace {

// Message ids of the estimators.
constexpr int kMomentsNoSolutionId = 218;  // mean not below the variance
// The moment estimate of k rounds to 0: no negative binomial has these
// moments.
constexpr int kMomentsNoSuccessesId = 208;
constexpr int kMleNegativeId = 275;      // data minimum below 0
constexpr int kMleSearchFailedId = 276;  // the integer search for k failed
constexpr int kMleVarianceId = 277;      // mean not below the variance (divisor N)

// The integer search widens its upper end by this factor up to this many
// successes.
constexpr double kWidening = 1.6;
constexpr double kLargestSuccesses = 100000.0;
// The largest data value the maximum-likelihood search accepts.
constexpr double kLargestCount = 2147483647.0;

// Variates.
constexpr double kGeometricSumsBelow = 90.0;
constexpr int kMaxPoissonTable = 10000;

using brcdist::IsWhole;

// The k-dependent part of the negative binomial log-likelihood of a data set
// with p = k / (k + mean). The sum over the data of ln((k + x - 1)! / (k - 1)!)
// comes from the table of upper cumulative counts of the whole parts of the
// data when the largest value is small, otherwise point by point from the
// log-gamma function. Evaluations allocate nothing.
class ProfileLikelihood {
 public:
  explicit ProfileLikelihood(tallyDoc* doc)
      : doc_(doc), size_(doc->Size()), mean_(doc->InputMean()), counts_(doc) {}

  double operator()(double k) const {
    const double pk = k / (k + mean_);
    double value = mx::log(1.0 - pk) * (size_ * mean_) + mx::log(pk) * (size_ * k);
    if (!counts_.empty()) {
      return counts_.Accumulate(value, [&](int j) { return mx::log(k - 1.0 + j); });
    }
    double sum = 0.0;
    for (int i = 0; i < size_; ++i) sum += mx::lgamma(k + std::floor(doc_->InputData(i)));
    return value + (sum - size_ * mx::lgamma(k));
  }

 private:
  tallyDoc* doc_;
  int size_;
  double mean_;
  brcdist::UpperCounts counts_;
};

// The mass at whole x >= 0 for k successes of probability p.
double NegativeBinomialMass(double k, double p, double x) {
  return mx::exp(factln(k + x - 1.0) - factln(x) - factln(k - 1.0) + k * mx::log(p) +
                 x * mx::log(1.0 - p));
}

}  // namespace

DistNegativeBinomial::DistNegativeBinomial() {
  Type(kDistDiscrete);
  Bound(kBoundLower);
  Index(kDistNegativeBinomial);
}

DistNegativeBinomial::DistNegativeBinomial(const DistNegativeBinomial& other)
    : Distribution(other) {}

DistNegativeBinomial::~DistNegativeBinomial() = default;

DistNegativeBinomial& DistNegativeBinomial::operator=(const DistNegativeBinomial& other) {
  Distribution::operator=(other);
  return *this;
}

int DistNegativeBinomial::ParameterNumber() { return 2; }

char* DistNegativeBinomial::FullName(char* buf, int size, int digits) {
  return RenderFullName(buf, size, digits);
}

// An estimate of more successes than the largest count is no fit: variance
// and mean then agree to within their rounding (1 - p is a rounding error).
bool DistNegativeBinomial::Admissible() const {
  return P1() > 0 && P1() <= kLargestCount && P2() > 0 && P2() <= 1;
}

// ---------------------------------------------------------------------------
// Estimators

void DistNegativeBinomial::Mom(tallyDoc* doc) {
  RunEstimator(
      doc,
      [&] {
        const double mean = doc->InputMean();
        const double var = doc->InputVariance();
        if (!(mean < var)) throw CalcException(kMomentsNoSolutionId);
        const double p = mean / var;
        const double k = std::floor(mean * p / (1.0 - p) + 0.5);
        if (!(k >= 1)) throw CalcException(kMomentsNoSuccessesId);
        P1(k);
        P2(p);
      },
      kMomentsNoSolutionId);
}

void DistNegativeBinomial::MomBound(tallyDoc* doc, double bound) {
  // Discrete: every fixed bound is refused (241).
  RunBoundEstimator(doc, bound, 0, [] {});
}

double DistNegativeBinomial::NegativeBinomialLikelihood(tallyDoc* doc, double k) {
  if (doc == nullptr) return 0.0;
  return ProfileLikelihood(doc)(k);
}

void DistNegativeBinomial::Mle(tallyDoc* doc) {
  RunEstimator(
      doc,
      [&] {
        const int size = doc->Size();
        if (size < 1) throw CalcException(kMleVarianceId);
        const double mean = doc->InputMean();
        const double v = (size - 1) * doc->InputVariance() / size;
        if (!(mean < v)) throw CalcException(kMleVarianceId);
        if (doc->InputMinimum() < 0) throw CalcException(kMleNegativeId);
        const double top = doc->InputMaximum();
        if (!(top <= kLargestCount)) throw CalcException(kMleSearchFailedId);

        double a = 1.0;
        double b = std::ceil(top / 10.0) + 1.0;
        double k = a;
        auto finish = [&] {
          P1(k);
          P2(k / (k + mean));
        };
        if (b <= a) {
          finish();
          return;
        }

        const ProfileLikelihood likelihood(doc);
        double La = likelihood(a);
        double Lb = likelihood(b);
        double c = b;
        double Lc = Lb;
        auto report = [&](double point) {
          double status[2] = {point, point / (point + mean)};
          Report(status);
        };

        // Widening: while the likelihood still rises at the upper end, move
        // it up by the factor 1.6.
        if (La <= Lb) {
          c = std::ceil(kWidening * b);
          report(c);
          Lc = likelihood(c);
          while (Lc >= Lb) {
            b = c;
            Lb = Lc;
            c = std::ceil(kWidening * c);
            if (c > kLargestSuccesses) throw CalcException(kMleSearchFailedId);
            Lc = likelihood(c);
          }
          b = c;
          Lb = Lc;
        }

        // Each round of the first bracket phase reports its newest trial
        // point (the upper end before the first).
        k = brcdist::GoldenWholeSearch(a, b, La, Lb, c, likelihood, kMleSearchFailedId, report,
                                       [](double) {});
        finish();
      },
      kMleSearchFailedId);
}

void DistNegativeBinomial::MleBound(tallyDoc* doc, double bound) {
  RunBoundEstimator(doc, bound, 0, [] {});
}

// ---------------------------------------------------------------------------
// Variates

int DistNegativeBinomial::Variates(double* out, int count, rannum* gen, int stream) {
  const double p = P2();
  if (!(p > 0 && p < 1) || !(P1() >= 1) || !(P1() < 2147483648.0)) return 3;
  if (out == nullptr || gen == nullptr || count < 0) return 3;
  // A fractional part of k is dropped.
  const int s = static_cast<int>(P1());
  bool tooLong = false;

  const bool ok = GuardedVariates(out, count, gen, stream, [&] {
    if ((1.0 - p) * s / p < kGeometricSumsBelow) {
      // Sums of s geometric variates.
      const double lq = mx::log(1.0 - p);
      for (int i = 0; i < count; ++i) {
        double sum = 0.0;
        for (int t = 0; t < s; ++t) sum += std::trunc(mx::log(gen->dRand(stream)) / lq);
        out[i] = sum;
      }
      return;
    }

    // Poisson variates whose mean is a gamma variate of shape s.
    const double a = 1.0 / mx::sqrt(2.0 * s - 1.0);
    const double b = s - mx::log(4.0);
    const double q = s + 1.0 / a;
    const double d = 1.0 + mx::log(4.5);
    brcdist::GuidedPoissonTable poisson;
    for (int v = 0; v < count; ++v) {
      double g;
      if (s == 1) {
        g = -mx::log(1.0 - gen->dRand(stream));
      } else {
        // Cheng's rejection method.
        int rejections = 0;
        for (;;) {
          const double u1 = gen->dRand(stream);
          const double u2 = gen->dRand(stream);
          const double w0 = a * mx::log(u1 / (1.0 - u1));
          const double y = s * mx::exp(w0);
          const double z = u1 * u1 * u2;
          const double w = b + q * w0 - y;
          if (w + d - 4.5 * z >= 0 || mx::log(z) <= w) {
            g = y;
            break;
          }
          Rejected(rejections);
        }
      }
      const double lam = (1.0 - p) * g / p;

      if (!poisson.Build(lam, kMaxPoissonTable)) {
        // The outputs written so far stay; the rest are not written.
        tooLong = true;
        return;
      }
      out[v] = poisson.Draw(gen->dRand(stream));
    }
  });
  if (tooLong) return 3;
  return ok ? 1 : 3;
}

// ---------------------------------------------------------------------------
// Evaluations

namespace {

// k and p describe a distribution the evaluations answer for: 0 < p < 1 and
// a whole k of at least 1.
bool Usable(double k, double p) { return p > 0 && p < 1 && IsWhole(k) && k >= 1; }

// Below this p the distribution function is the gamma law's it tends to.
constexpr double kGammaLimitP = 1e-15;

// The distribution function at the whole number x: I_p(k, x + 1); for a p
// so small that the law lies far out (where the incomplete beta function
// loses its way), the gamma law of shape k and scale 1 / p it tends to,
// P(k, (x + 1) p), within a relative p.
double Cumulative(double k, double p, double x) {
  if (p < kGammaLimitP) return gammap(k, (x + 1.0) * p);
  return betai(k, x + 1.0, p);
}

// The quantile of a law with p below kGammaLimitP (whose points may lie
// beyond the search of negbinomialinv): the largest whole number whose
// distribution function lies below `lowerTail`, 0 when F(0) reaches it;
// found by bisection over the doubles (one step is the next double where
// they are farther apart than 1). DBL_MAX where no double reaches it.
double FarQuantile(double k, double p, double lowerTail) {
  if (!(lowerTail > 0.0)) return 0.0;
  if (!(lowerTail < 1.0)) return DBL_MAX;
  if (Cumulative(k, p, 0.0) >= lowerTail) return 0.0;
  double below = 0.0;
  double above = DBL_MAX;
  if (Cumulative(k, p, above) < lowerTail) return DBL_MAX;
  // Invariant: F(below) < lowerTail <= F(above), both whole.
  for (;;) {
    double middle = std::floor(below / 2.0 + above / 2.0);
    if (!(middle > below && middle < above)) {
      middle = std::nextafter(below, above);
      if (!(middle < above)) break;
    }
    if (Cumulative(k, p, middle) >= lowerTail) {
      above = middle;
    } else {
      below = middle;
    }
  }
  return below;
}

}  // namespace

double DistNegativeBinomial::ProbToPoint(double prob, int kind) {
  const double k = P1();
  const double p = P2();
  if (!Usable(k, p)) return 0.0;
  double result = 0.0;
  if (!Guarded([&] {
        if (kind == kFunctionCumulative) {
          result = p < kGammaLimitP ? FarQuantile(k, p, prob) : negbinomialinv(prob, p, k);
        } else if (kind == kFunctionUpperTail) {
          result = p < kGammaLimitP ? FarQuantile(k, p, 1.0 - prob) : negbinomialinv(1.0 - prob, p, k);
        } else {
          result = 0.0;
        }
      })) {
    return 0.0;
  }
  return result;
}

namespace {

// A computed mass or distribution function that is not a probability (the
// incomplete beta function out of its depth at extreme shapes) is a failure
// of the call, not an answer.
double Probability(double value) {
  if (!(value >= 0.0 && value <= 1.0)) throw CalcException(kDistMathFaultId);
  return value;
}

}  // namespace

double DistNegativeBinomial::PointToProb(double x, int kind) {
  const double k = P1();
  const double p = P2();
  if (!Usable(k, p)) return 0.0;
  if (!IsWhole(x)) return 0.0;
  if (x < 0) return kind == kFunctionUpperTail ? 1.0 : 0.0;
  double result = 0.0;
  if (!Guarded([&] {
        if (kind == kFunctionDensity) {
          result = Probability(NegativeBinomialMass(k, p, x));
        } else if (kind == kFunctionCumulative) {
          result = Probability(Cumulative(k, p, x));
        } else if (kind == kFunctionUpperTail) {
          result = Probability(1.0 - Cumulative(k, p, x));
        } else {
          result = 0.0;
        }
      })) {
    return 0.0;
  }
  return result;
}

int DistNegativeBinomial::PointGenerator(int count, double* x, double* y, double lo, double,
                                         int kind) {
  const double k = P1();
  const double p = P2();
  if (!Usable(k, p)) return -1;
  return DiscretePointGenerator(count, x, y, lo, 0.0, kind, [&](double j, int which) {
    if (which == kFunctionDensity) return Probability(NegativeBinomialMass(k, p, j));
    if (which == kFunctionCumulative) return Probability(j == 0 ? mx::pow(p, k) : Cumulative(k, p, j));
    return Probability(j == 0 ? 1.0 - mx::pow(p, k) : 1.0 - Cumulative(k, p, j));
  });
}

void DistNegativeBinomial::DisplayLimits(double* lo, double* hi) {
  const double k = P1();
  const double p = P2();
  double low = -0.5;
  double high = 5.0;
  if (p == 0.0) {
    low = 0.0;
    high = 1.0;
  } else {
    // v / p is the mean and sqrt(v) / p the standard deviation.
    const double v = k * (1.0 - p);
    if (v >= 0 && p > 0 && std::isfinite(v)) {
      const double root = mx::sqrt(v);
      low = std::floor((v - 5.0 * root) / p) - 0.5;
      if (low < 0) low = -0.5;
      high = std::ceil((v + 5.0 * root) / p);
      if (high < 5) high = 5.0;
    }
  }
  PutLimits(lo, hi, low, high);
}

namespace {

void NegativeBinomialShape(double k, double p, double* skewness, double* kurtosis) {
  const double kq = k * (1.0 - p);
  if (skewness != nullptr) *skewness = mx::sqrt((2.0 - p) * (2.0 - p) / kq);
  if (kurtosis != nullptr) *kurtosis = (p * p + 6.0 * (1.0 - p)) / kq;
}

}  // namespace

int DistNegativeBinomial::CalculateMoments(double* mean, double* sd, double* skewness,
                                           double* kurtosis) {
  const double k = P1();
  const double p = P2();
  return ViewerMoments(mean, sd, skewness, kurtosis, [&] {
    const double m = k * (1.0 - p) / p;
    if (mean != nullptr) *mean = m;
    if (sd != nullptr) *sd = mx::sqrt(m / p);
    NegativeBinomialShape(k, p, skewness, kurtosis);
  });
}

int DistNegativeBinomial::UpdateMoments(double* mean, double* sd, double* skewness,
                                        double* kurtosis, int which, bool) {
  if (mean == nullptr || sd == nullptr) return 0;
  const double k = P1();
  const double p = P2();
  bool consistent = true;
  const int result = ViewerMoments(mean, sd, skewness, kurtosis, [&] {
    if (which == 1) {
      *sd = mx::sqrt(k * (1.0 - p) / (p * p));
    } else {
      *mean = k * (1.0 - p) / p;
    }
    if (!(*sd * *sd > *mean)) {
      consistent = false;
      return;
    }
    NegativeBinomialShape(k, p, skewness, kurtosis);
  });
  return consistent ? result : 0;
}

int DistNegativeBinomial::CalculateParameters(double mean, double sd, double, double, int which,
                                              bool) {
  return ViewerParameters([&] {
    const double var = sd * sd;
    if (!(var > mean)) return false;
    const double p0 = mean / var;
    const double k = std::floor(mean * p0 / (1.0 - p0) + 0.5);
    if (!(k > 0) || !(k <= kLargestCount)) return false;
    double p;
    if (which == 1) {
      p = k / (k + mean);
    } else {
      // The root of var p^2 + k p - k = 0 in (0, 1).
      p = k * (mx::sqrt(1.0 + 4.0 * var / k) - 1.0) / (2.0 * var);
    }
    if (!(p > 0 && p < 1)) return false;
    P1(k);
    P2(p);
    return true;
  });
}
