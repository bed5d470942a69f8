// The binomial distribution: successes in n trials of success probability p.
#include "distributions/discrete/dist_binomial.h"

#include <cfloat>
#include <cmath>
#include <vector>

#include "distributions/catalogue.h"
#include "distributions/discrete/count_search.h"
#include "distributions/family_common.h"
#include "distributions/internal.h"
#include "numerics/brcmath.h"
#include "platform/msgbox.h"
#include "random/rannum.h"
#include "shared/calcexcept.h"
#include "shared/checkedmath.h"
#include "statistics/tallydoc.h"

namespace {

// Message ids of the estimators.
constexpr int kMomentsNoSolutionId = 202;  // mean not above the variance
constexpr int kMomentsNegativeId = 203;    // data minimum below 0
constexpr int kMleVarianceId = 234;        // mean not above the variance (divisor N)
constexpr int kMleNegativeId = 235;        // data minimum below 0
// The integer search for n failed: a trial point lies below both ends of its
// bracket, the upper end lies above the newest trial point, the search did
// not close within its rounds, or the data are too large to count.
constexpr int kMleSearchFailedId = 305;
// "BINOMIAL: n,p are inappropriate or too large", shown by Variates.
constexpr int kTableWarningId = 153;

// The largest data value the maximum-likelihood search accepts.
constexpr double kLargestCount = 2147483647.0;
// The largest number of trials whose functions are evaluated.
constexpr double kExactCounts = 9007199254740992.0;

// Variates.
constexpr int kMaxVariateTrials = 32767;
constexpr int kBernoulliBelow = 20;
constexpr int kMaxPoissonTable = 32767;

using brcdist::IsWhole;

// The n-dependent part of the binomial log-likelihood of a data set with
// p = mean / n. The sum over the data of ln(n! / (n - x)!) comes from the
// table of upper cumulative counts of the whole parts of the data when the
// largest value is small, otherwise point by point from the log-gamma
// function. Evaluations allocate nothing.
class ProfileLikelihood {
 public:
  explicit ProfileLikelihood(tallyDoc* doc)
      : doc_(doc), size_(doc->Size()), mean_(doc->InputMean()), counts_(doc) {}

  double operator()(double n) const {
    const double pn = mean_ / n;
    double value = mx::log(pn / (1.0 - pn)) * (size_ * mean_) + mx::log(1.0 - pn) * (size_ * n);
    if (!counts_.empty()) {
      return counts_.Accumulate(value, [&](int j) { return mx::log(n + 1.0 - j); });
    }
    double sum = 0.0;
    for (int i = 0; i < size_; ++i) sum += mx::lgamma(n + 1.0 - std::floor(doc_->InputData(i)));
    return value + (size_ * mx::lgamma(n + 1.0) - sum);
  }

 private:
  tallyDoc* doc_;
  int size_;
  double mean_;
  brcdist::UpperCounts counts_;
};

// The binomial mass at whole k for n trials: the coefficient times the two
// powers, or the same in logarithms where the coefficient or a power leaves
// the range of doubles.
double BinomialMass(double n, double p, double k) {
  const double coefficient = bico(n, k);
  const double failures = mx::pow(1.0 - p, n - k);
  const double successes = mx::pow(p, k);
  if (std::isfinite(coefficient) && coefficient > 0 && failures > 0 && successes > 0) {
    return coefficient * failures * successes;
  }
  return mx::exp(factln(n) - factln(k) - factln(n - k) + k * mx::log(p) +
                 (n - k) * mx::log(1.0 - p));
}

}  // namespace

DistBinomial::DistBinomial() {
  Type(kDistDiscrete);
  Bound(kBoundLower);
  Index(kDistBinomial);
}

DistBinomial::DistBinomial(const DistBinomial& other) : Distribution(other) {}

DistBinomial::~DistBinomial() = default;

DistBinomial& DistBinomial::operator=(const DistBinomial& other) {
  Distribution::operator=(other);
  return *this;
}

int DistBinomial::ParameterNumber() { return 2; }

char* DistBinomial::FullName(char* buf, int size, int digits) {
  return RenderFullName(buf, size, digits);
}

// An estimate whose number of trials passes the largest count is no fit:
// mean and variance then agree to within their rounding (p is a rounding
// error), and the quantiles count trials in 32-bit integers.
bool DistBinomial::Admissible() const {
  return P1() >= 1 && P1() <= kLargestCount && P2() >= 0 && P2() <= 1;
}

// ---------------------------------------------------------------------------
// Estimators

void DistBinomial::Mom(tallyDoc* doc) {
  RunEstimator(
      doc,
      [&] {
        if (doc->InputMinimum() < 0) throw CalcException(kMomentsNegativeId);
        const double mean = doc->InputMean();
        const double var = doc->InputVariance();
        if (!(mean > var)) throw CalcException(kMomentsNoSolutionId);
        const double p = 1.0 - var / mean;
        P1(std::floor(mean / p + 0.5));
        P2(p);
      },
      kMomentsNoSolutionId);
}

void DistBinomial::MomBound(tallyDoc* doc, double bound) {
  // Discrete: every fixed bound is refused (241).
  RunBoundEstimator(doc, bound, 0, [] {});
}

double DistBinomial::BinomialLikelihood(double n, tallyDoc* doc) {
  if (doc == nullptr) return 0.0;
  return ProfileLikelihood(doc)(n);
}

void DistBinomial::Mle(tallyDoc* doc) {
  RunEstimator(
      doc,
      [&] {
        const int size = doc->Size();
        if (size < 1) throw CalcException(kMleVarianceId);
        const double mean = doc->InputMean();
        const double v = (size - 1) * doc->InputVariance() / size;
        if (!(mean > v)) throw CalcException(kMleVarianceId);
        if (doc->InputMinimum() < 0) throw CalcException(kMleNegativeId);

        double a = std::ceil(doc->InputMaximum());
        if (a == 1.0) {
          // Data of zeros and ones: one trial, no search.
          P1(1.0);
          P2(mean);
          return;
        }
        if (!(a <= kLargestCount)) throw CalcException(kMleSearchFailedId);
        double b = std::floor((a - 1.0) * mean / (1.0 - v / mean));
        if (b <= a) {
          // The moments put n below the largest value: n is that value. (The
          // likelihood is not evaluated below it, where it is not defined.)
          P1(a);
          P2(mean / a);
          return;
        }

        const ProfileLikelihood likelihood(doc);
        const double La = likelihood(a);
        const double Lb = likelihood(b);
        double n = a;
        if (b == a + 1.0) {
          n = Lb > La ? b : a;
          P1(n);
          P2(mean / n);
          return;
        }

        double start[2] = {a, mean / a};
        Report(start);
        // Each round of the section phase reports its interior point.
        n = brcdist::GoldenWholeSearch(
            a, b, La, Lb, a, likelihood, kMleSearchFailedId, [](double) {},
            [&](double c) {
              double status[2] = {c, mean / c};
              Report(status);
            });
        P1(n);
        P2(mean / n);
      },
      kMleSearchFailedId);
}

void DistBinomial::MleBound(tallyDoc*, double) {
  // The binomial refusal is stored without an exception, so nothing is
  // logged.
  CalcError(0);
  P1(0);
  P2(0);
  P3(0);
  P4(0);
  EstimateDone(false);
  CalcError(kDistDiscreteBoundId);
}

// ---------------------------------------------------------------------------
// Variates

int DistBinomial::Variates(double* out, int count, rannum* gen, int stream) {
  const double p = P2();
  if (!(p > 0 && p < 1) || !IsWhole(P1()) || P1() < 0 || P1() > kMaxVariateTrials) return 3;
  if (out == nullptr || gen == nullptr || count < 0) return 3;
  const int n = static_cast<int>(P1());
  bool warn = false;

  const bool ok = GuardedVariates(out, count, gen, stream, [&] {
    if (n < kBernoulliBelow) {
      // Sums of Bernoulli draws.
      for (int i = 0; i < count; ++i) {
        int successes = 0;
        for (int t = 0; t < n; ++t) {
          if (gen->dRand(stream) <= p) ++successes;
        }
        out[i] = successes;
      }
      return;
    }

    // Poisson proposals drawn by guided inversion, accepted against the
    // binomial by rejection.
    std::vector<double> logFactorial(static_cast<std::size_t>(n) + 1);
    logFactorial[0] = 0.0;
    for (int i = 1; i <= n; ++i)
      logFactorial[i] = mx::log(static_cast<double>(i)) + logFactorial[i - 1];

    const double pp = p > 0.5 ? 1.0 - p : p;
    const double q = 1.0 - pp;
    const double whole = std::floor(n * q);
    double lam = n - whole;
    if (n * q - whole > pp) lam = (whole + 1.0) * pp / q;
    if (!(lam > 0)) {
      warn = true;
      return;
    }
    const double mu = q * lam / pp;
    if (!(std::floor(mu) <= n)) {
      warn = true;  // the mode of the acceptance law lies beyond n
      return;
    }
    const int m = static_cast<int>(std::floor(mu));
    const double lmu = mx::log(mu);

    brcdist::GuidedPoissonTable poisson;
    if (!poisson.Build(lam, kMaxPoissonTable)) {
      warn = true;
      return;
    }

    for (int v = 0; v < count; ++v) {
      int rejections = 0;
      for (;;) {
        const int i = poisson.Draw(gen->dRand(stream));
        if (i > n) {
          Rejected(rejections);
          continue;
        }
        const double u2 = gen->dRand(stream);
        const double e = -mx::log(1.0 - u2);
        const int j = n - i;
        if ((m - j) * lmu + (logFactorial[j] - logFactorial[m]) > e) {
          Rejected(rejections);
          continue;
        }
        out[v] = p <= 0.5 ? i : j;
        break;
      }
    }
  });
  if (warn) {
    char text[256] = {0};
    brcdist::LoadText(kTableWarningId, text, static_cast<int>(sizeof text));
    ShowMessageBox(text, nullptr, MB_ICONEXCLAMATION);
    return 3;
  }
  return ok ? 1 : 3;
}

// ---------------------------------------------------------------------------
// Evaluations

double DistBinomial::ProbToPoint(double prob, int kind) {
  const double n = P1();
  const double p = P2();
  if (!(n > 0) || !(p >= 0) || !(p <= 1)) return 0.0;
  if (n > 2147483647.0) return 0.0;
  double result = 0.0;
  if (!Guarded([&] {
        const int trials = static_cast<int>(n);
        if (kind == kFunctionCumulative) {
          result = CheckedQuantile(prob, binomialinv(prob, p, trials), 0.0, n);
        } else if (kind == kFunctionUpperTail) {
          result = CheckedQuantile(prob, binomialinv(1.0 - prob, p, trials), 0.0, n);
        } else {
          result = 0.0;
        }
      })) {
    return 0.0;
  }
  return result;
}

double DistBinomial::PointToProb(double x, int kind) {
  const double n = P1();
  const double p = P2();
  if (!(n > 0) || !(p > 0) || !(p < 1)) return 0.0;
  // Beyond 2^53 consecutive counts are not all representable.
  if (!(n <= kExactCounts)) return 0.0;
  double result = 0.0;
  if (!Guarded([&] {
        const bool whole = IsWhole(x);
        if (kind == kFunctionDensity) {
          result = (!whole || x < 0 || x > n) ? 0.0 : BinomialMass(n, p, x);
        } else if (kind == kFunctionCumulative) {
          if (!whole || x < 0) {
            result = 0.0;
          } else if (x > n) {
            result = 1.0;
          } else {
            result = 1.0 - betai(x + 1.0, n - x, p);
          }
        } else if (kind == kFunctionUpperTail) {
          if (!whole) {
            result = 0.0;
          } else if (x < 0) {
            result = 1.0;
          } else if (x > n) {
            result = 0.0;
          } else {
            result = betai(x + 1.0, n - x, p);
          }
        } else {
          result = 0.0;
        }
        result = CheckedFunctionValue(result, kind, x);
      })) {
    return 0.0;
  }
  return result;
}

int DistBinomial::PointGenerator(int count, double* x, double* y, double lo, double, int kind) {
  const double n = P1();
  const double p = P2();
  if (!(n > 0) || !(p > 0) || !(p < 1) || !(n <= kExactCounts)) return -1;
  return DiscretePointGenerator(count, x, y, lo, 0.0, kind, [&](double k, int which) {
    double v = 0.0;
    if (which == kFunctionDensity) {
      v = k > n ? 0.0 : BinomialMass(n, p, k);
    } else if (which == kFunctionCumulative) {
      v = k > n ? 1.0 : 1.0 - betai(k + 1.0, n - k, p);
    } else {
      v = k > n ? 0.0 : betai(k + 1.0, n - k, p);
    }
    return CheckedFunctionValue(v, which, k);
  });
}

void DistBinomial::DisplayLimits(double* lo, double* hi) {
  PutLimits(lo, hi, -0.5, P1() + 1.0 > 5.0 ? P1() + 1.0 : 5.0);
}

namespace {

// Skewness and excess kurtosis of (n, p), p strictly between 0 and 1.
void BinomialShape(double n, double p, double* skewness, double* kurtosis) {
  const double q = 1.0 - p;
  const double npq = n * p * q;
  double skew = mx::sqrt((q - p) * (q - p) / npq);
  if (p > 0.5) skew = -skew;
  if (skewness != nullptr) *skewness = skew;
  if (kurtosis != nullptr) *kurtosis = (1.0 - 6.0 * p * q) / npq;
}

}  // namespace

int DistBinomial::CalculateMoments(double* mean, double* sd, double* skewness, double* kurtosis) {
  const double n = P1();
  const double p = P2();
  bool degenerate = false;
  const int result = ViewerMoments(mean, sd, skewness, kurtosis, [&] {
    if (p == 0.0 || p == 1.0) {
      // No spread: the shape moments do not exist.
      degenerate = true;
      if (mean != nullptr) *mean = p == 0.0 ? 0.0 : n;
      if (sd != nullptr) *sd = 0.0;
      if (skewness != nullptr) *skewness = 0.0;
      if (kurtosis != nullptr) *kurtosis = kMissingMomentLarge;
      return;
    }
    if (mean != nullptr) *mean = n * p;
    if (sd != nullptr) *sd = mx::sqrt(n * p * (1.0 - p));
    BinomialShape(n, p, skewness, kurtosis);
  });
  return degenerate ? 0 : result;
}

int DistBinomial::UpdateMoments(double* mean, double* sd, double* skewness, double* kurtosis,
                                int which, bool) {
  if (mean == nullptr || sd == nullptr) return 0;
  const double n = P1();
  const double p = P2();
  bool consistent = true;
  const int result = ViewerMoments(mean, sd, skewness, kurtosis, [&] {
    if (which == 1) {
      *sd = mx::sqrt(n * p * (1.0 - p));
    } else {
      *mean = n * p;
    }
    if (!(*sd * *sd < *mean)) {
      consistent = false;
      return;
    }
    BinomialShape(n, p, skewness, kurtosis);
  });
  return consistent ? result : 0;
}

int DistBinomial::CalculateParameters(double mean, double sd, double, double, int which, bool) {
  return ViewerParameters([&] {
    const double var = sd * sd;
    if (!(var < mean)) return false;
    const double n = std::floor(mean * mean / (mean - var) + 0.5);
    if (!(n >= 1) || !(n <= kLargestCount)) return false;
    double p;
    if (which == 1) {
      p = mean / n;
    } else {
      const double ratio = 4.0 * var / n;
      if (ratio > 1) return false;
      const double r = mx::sqrt(1.0 - ratio);
      const double p1 = (1.0 + r) / 2.0;
      const double p2 = (1.0 - r) / 2.0;
      p = std::fabs(mean - n * p1) < std::fabs(mean - n * p2) ? p1 : p2;
    }
    if (p < 0 || p > 1) return false;
    P1(n);
    P2(p);
    return true;
  });
}
