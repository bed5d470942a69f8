// The Poisson distribution with mean lamda.
#include "distributions/discrete/dist_poisson.h"

#include <cmath>
#include <vector>

#include "distributions/catalogue.h"
#include "distributions/family_common.h"
#include "distributions/internal.h"
#include "numerics/brcmath.h"
#include "random/rannum.h"
#include "shared/checkedmath.h"
#include "statistics/tallydoc.h"

namespace {

// Up to this mean the probability mass is the running product
// lamda^x / x! times e^-lamda; above it the product is summed in logarithms.
constexpr double kProductLimit = 30.0;
// Beyond this point the logarithm of the mass is taken from the log-gamma
// function instead of a sum of x terms, so that a far point costs no more
// than a near one.
constexpr double kLogSumLimit = 4096.0;
// A logarithm of the mass below this value gives a mass of 0 in double.
constexpr double kNegligibleLog = -800.0;
// The table of the variate generator ends where the upper tail falls to
// this probability, and may hold at most kTableLimit entries.
constexpr double kTableTail = 3e-6;
constexpr int kTableLimit = 10000;
constexpr int kGuideCells = 20;

// A finite whole number (fmod(x, 1) is 0).
using brcdist::IsWhole;

// ln(lamda^k e^-lamda / k!) for a whole k >= 0 and lamda > 0, summed term by
// term up to kLogSumLimit; the sum stops early once the mass is negligible.
double LogMass(double lamda, double k) {
  if (k > kLogSumLimit) return -lamda + k * mx::log(lamda) - mx::lgamma(k + 1.0);
  const double logLamda = mx::log(lamda);
  double s = -lamda;
  for (double i = 1; i <= k; i += 1) {
    s = logLamda - mx::log(i) + s;
    if (i > lamda && s < kNegligibleLog) return s;
  }
  return s;
}

// lamda^k / k! by the running product for lamda <= kProductLimit; the
// product stops once it has underflowed to 0.
double Product(double lamda, double k) {
  double t = 1.0;
  for (double i = 1; i <= k; i += 1) {
    t = (lamda / i) * t;
    if (t == 0.0) break;
  }
  return t;
}

}  // namespace

DistPoisson::DistPoisson() {
  Type(kDistDiscrete);
  Bound(kBoundLower);
  Index(kDistPoisson);
}

DistPoisson::DistPoisson(const DistPoisson& other) : Distribution(other) {}

DistPoisson::~DistPoisson() = default;

DistPoisson& DistPoisson::operator=(const DistPoisson& other) {
  Distribution::operator=(other);
  return *this;
}

int DistPoisson::ParameterNumber() { return 1; }

char* DistPoisson::FullName(char* buf, int size, int digits) {
  return RenderFullName(buf, size, digits);
}

bool DistPoisson::Admissible() const { return P1() > 0 && std::isfinite(P1()); }

int DistPoisson::Variates(double* out, int n, rannum* gen, int stream) {
  const double lamda = P1();
  if (!Member() || out == nullptr || gen == nullptr) return 3;
  if (n <= 0) return 1;
  bool tooLong = false;
  const bool ok = GuardedVariates(out, n, gen, stream, [&] {
    if (lamda < 10.0) {
      // Multiplication method: the number of uniforms whose product stays at
      // or above e^-lamda.
      const double limit = mx::exp(-lamda);
      for (int i = 0; i < n; ++i) {
        double product = 1.0;
        int count = 0;
        double x = 0.0;
        do {
          product *= gen->dRand(stream);
          x = count;
          ++count;
        } while (!(product < limit));
        out[i] = x;
      }
      return;
    }
    // Table lookup with a guide of 20 cells.
    int m = 0;
    while (gammap(m + 1.0, lamda) > kTableTail) {
      m += 20;
      if (m > kTableLimit) {
        tooLong = true;
        return;
      }
    }
    if (m == 0) m = 1;
    std::vector<double> cumulative(static_cast<std::size_t>(m));
    for (int i = 0; i < m; ++i) cumulative[i] = 1.0 - gammap(i + 1.0, lamda);
    int guide[kGuideCells];
    guide[0] = 0;
    for (int j = 1; j < kGuideCells; ++j) {
      int g = guide[j - 1];
      while (g < m - 1 && static_cast<double>(j) / kGuideCells > cumulative[g]) ++g;
      guide[j] = g;
    }
    for (int i = 0; i < n; ++i) {
      const double u = gen->dRand(stream);
      int cell = static_cast<int>(std::floor(kGuideCells * u));
      if (cell < 0) cell = 0;
      if (cell >= kGuideCells) cell = kGuideCells - 1;
      int k = guide[cell];
      while (k < m - 1 && !(u < cumulative[k])) ++k;
      out[i] = k;
    }
  });
  if (!ok || tooLong) return 3;
  return 1;
}

// Both estimators take lamda as the data mean; a mean that is not positive
// is no Poisson distribution and fails the estimate.
void DistPoisson::Mom(tallyDoc* doc) {
  RunEstimator(doc, [&] { P1(doc->InputMean()); });
}

void DistPoisson::MomBound(tallyDoc* doc, double bound) {
  // Discrete: every fixed bound is refused (241).
  RunBoundEstimator(doc, bound, 0, [] {});
}

void DistPoisson::Mle(tallyDoc* doc) {
  RunEstimator(doc, [&] { P1(doc->InputMean()); });
}

void DistPoisson::MleBound(tallyDoc* doc, double bound) {
  RunBoundEstimator(doc, bound, 0, [] {});
}

double DistPoisson::ProbToPoint(double p, int kind) {
  const double lamda = P1();
  if (!Member()) return 0.0;
  double result = 0.0;
  const bool ok = Guarded([&] {
    if (kind == kFunctionCumulative) {
      result = CheckedQuantile(p, poissoninv(p, lamda), 0.0, kOpenEnd);
    } else if (kind == kFunctionUpperTail) {
      result = CheckedQuantile(p, poissoninv(1.0 - p, lamda), 0.0, kOpenEnd);
    }
  });
  return ok ? result : 0.0;
}

double DistPoisson::PointToProb(double x, int kind) {
  const double lamda = P1();
  if (!Member() || !IsWhole(x)) return 0.0;
  if (x < 0) return kind == kFunctionUpperTail ? 1.0 : 0.0;
  double result = 0.0;
  const bool ok = Guarded([&] {
    if (kind == kFunctionDensity) {
      if (lamda <= kProductLimit) {
        result = mx::exp(-lamda) * Product(lamda, x);
      } else {
        result = mx::exp(LogMass(lamda, x));
      }
    } else if (kind == kFunctionCumulative) {
      result = 1.0 - gammap(x + 1.0, lamda);
    } else if (kind == kFunctionUpperTail) {
      result = gammap(x + 1.0, lamda);
    }
    result = CheckedFunctionValue(result, kind, x);
  });
  return ok ? result : 0.0;
}

int DistPoisson::PointGenerator(int n, double* x, double* y, double lo, double, int kind) {
  const double lamda = P1();
  if (!Member()) return -1;
  if (kind != kFunctionDensity && kind != kFunctionCumulative && kind != kFunctionUpperTail)
    return -1;
  if (n <= 0) return 0;
  if (x == nullptr || y == nullptr) return -1;
  const bool ok = Guarded([&] {
    const double c = FirstWholePoint(lo, 0.0);
    for (int i = 0; i < n; ++i) x[i] = c + i;
    if (kind == kFunctionDensity) {
      if (lamda <= kProductLimit) {
        // The running product lamda^k / k! from k = c on.
        const double e = mx::exp(-lamda);
        double t = Product(lamda, c);
        for (int i = 0; i < n; ++i) {
          y[i] = CheckedFunctionValue(e * t, kind, x[i]);
          t = lamda / (i + c + 1) * t;
        }
      } else {
        // The same product in logarithms: for a large mean e^-lamda
        // underflows and lamda^k / k! overflows.
        const double logLamda = mx::log(lamda);
        double s = LogMass(lamda, c);
        for (int i = 0; i < n; ++i) {
          y[i] = CheckedFunctionValue(s < kNegligibleLog ? 0.0 : mx::exp(s), kind, x[i]);
          s = logLamda - mx::log(i + c + 1) + s;
        }
      }
    } else {
      for (int i = 0; i < n; ++i) {
        const double tail = gammap(i + c + 1, lamda);
        y[i] = CheckedFunctionValue(kind == kFunctionCumulative ? 1.0 - tail : tail, kind, x[i]);
      }
    }
  });
  return ok ? 0 : -1;
}

void DistPoisson::DisplayLimits(double* lo, double* hi) {
  double lamda = P1();
  if (!(lamda > 0) || !std::isfinite(lamda)) lamda = 0.0;
  const double spread = lamda > 0 ? 5.0 * mx::sqrt(lamda) : 0.0;
  double low = std::floor(lamda - spread) - 0.5;
  if (low < 0) low = -0.5;
  double high = std::ceil(lamda + spread);
  if (high < 5) high = 5.0;
  PutLimits(lo, hi, low, high);
}

int DistPoisson::CalculateMoments(double* mean, double* sd, double* skewness, double* kurtosis) {
  const double lamda = P1();
  double m[4] = {0, 0, 0, 0};
  const int result = ViewerMoments(&m[0], &m[1], &m[2], &m[3], [&] {
    m[0] = lamda;
    m[1] = mx::sqrt(lamda);
    if (lamda == 0.0) {
      // A mass of 1 at 0: no skewness or kurtosis.
      m[2] = kMissingMomentLarge;
      m[3] = kMissingMomentLarge;
    } else {
      m[2] = mx::sqrt(1.0 / lamda);
      m[3] = (1.0 / lamda + 3.0) - 3.0;
    }
  });
  if (mean != nullptr) *mean = m[0];
  if (sd != nullptr) *sd = m[1];
  if (skewness != nullptr) *skewness = m[2];
  if (kurtosis != nullptr) *kurtosis = m[3];
  return result;
}

int DistPoisson::CalculateParameters(double mean, double, double, double, int, bool) {
  return ViewerParameters([&] {
    P1(mean);
    return true;
  });
}

int DistPoisson::UpdateMoments(double* mean, double* sd, double* skewness, double* kurtosis, int,
                               bool) {
  return FollowingMoments(mean, sd, skewness, kurtosis, 1);
}
