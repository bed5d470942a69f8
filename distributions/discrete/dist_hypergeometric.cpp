// The hypergeometric distribution: successes in a sample drawn without replacement from N items of
// which m are successes.
// Its law (probabilities, distribution function, quantile, variates,
// moments) and the moment fit; the likelihood fit is hypergeometric_fit.cpp.
#include "distributions/discrete/dist_hypergeometric.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <utility>
#include <vector>

#include "distributions/catalogue.h"
#include "distributions/discrete/hypergeometric_moments.h"
#include "distributions/family_common.h"
#include "distributions/internal.h"
#include "numerics/brcmath.h"
#include "random/rannum.h"
#include "shared/calcexcept.h"
#include "shared/checkedmath.h"
#include "statistics/tallydoc.h"

namespace {

using brcdist::IsWhole;

using hypergeometric_moments::kNoSolutionId;
using hypergeometric_moments::lnF;
using hypergeometric_moments::MomentEstimate;
using hypergeometric_moments::MomentStart;

// Whole numbers from a solution of equations in reals: values within a
// hair of the next integer are taken as that integer, then rounded down.
double WholeBelow(double x) { return std::floor(x + 1e-7 * (1.0 + std::fabs(x))); }

}  // namespace

// ---------------------------------------------------------------------------
// Construction

DistHypergeometric::DistHypergeometric() {
  Type(kDistDiscrete);
  Bound(kBoundBoth);
  Index(kDistHypergeometric);
}

DistHypergeometric::DistHypergeometric(const DistHypergeometric& other)
    : Distribution(other) {}

DistHypergeometric::~DistHypergeometric() = default;

DistHypergeometric& DistHypergeometric::operator=(const DistHypergeometric& other) {
  Distribution::operator=(other);
  return *this;
}

int DistHypergeometric::ParameterNumber() { return 3; }

char* DistHypergeometric::FullName(char* buf, int size, int digits) {
  return RenderFullName(buf, size, digits);
}

bool DistHypergeometric::Admissible() const {
  return P1() >= 1 && P2() >= 0 && P3() >= P1() && P3() >= P2();
}

// ---------------------------------------------------------------------------
// Estimators

void DistHypergeometric::Mom(tallyDoc* doc) {
  RunEstimator(
      doc,
      [&] {
        const MomentStart start = MomentEstimate(doc);
        P1(start.n);
        P2(start.m);
        P3(start.N);
      },
      kNoSolutionId);
}

void DistHypergeometric::MomBound(tallyDoc* doc, double bound) {
  // Discrete: every fixed bound is refused (241).
  RunBoundEstimator(doc, bound, 0, [] {});
}

// ---------------------------------------------------------------------------
// Variates

int DistHypergeometric::Variates(double* out, int count, rannum* gen, int stream) {
  if (!(P1() < 2147483648.0 && P2() < 2147483648.0 && P3() < 2147483648.0)) return 3;
  if (!(P1() > -2147483648.0 && P2() > -2147483648.0 && P3() > -2147483648.0)) return 3;
  int n = static_cast<int>(P1());
  int m = static_cast<int>(P2());
  int N = static_cast<int>(P3());
  if (m <= 0 || N <= 0 || n <= 0 || n > N || m > N) return 3;
  if (out == nullptr || gen == nullptr || count < 0) return 3;
  bool unusable = false;
  const bool ok = GuardedVariates(out, count, gen, stream, [&] {
    // Shift the support to start at 0: when the sample must hold at least
    // t = n + m - N successes, X - t counts the failures left outside the
    // sample, which is hypergeometric with sample N - n and N - m successes
    // in the same population.
    int t = 0;
    if (N - m - n < 0) {
      t = n + m - N;
      n = N - n;
      m = N - m;
    }
    // The mass at 0 of the shifted problem.
    const double lnP0 = lnF(N - m) + lnF(N - n) - lnF(N) - lnF(N - m - n);
    if (lnP0 > mx::log(DBL_MAX) || lnP0 < mx::log(DBL_MIN)) {
      unusable = true;
      return;
    }
    const double p0 = mx::exp(lnP0);
    for (int i = 0; i < count; ++i) {
      if (m == 0) {
        out[i] = t;
      } else if (m == N) {
        out[i] = t + n;  // every item is a success
      } else {
        // Inversion from the lower end of the support.
        const double u = gen->dRand(stream);
        double cum = p0;
        double term = p0;
        double r = 1.0;
        int k = 0;
        while (u > cum && cum < 0.999999 && r > 1e-7) {
          r = static_cast<double>(n - k) * (m - k) /
              ((static_cast<double>(N) - m - n + k + 1.0) * (k + 1.0));
          term *= r;
          cum += term;
          ++k;
        }
        out[i] = t + k;
      }
    }
  });
  if (unusable) return 3;
  return ok ? 1 : 3;
}

// ---------------------------------------------------------------------------
// Evaluations

double DistHypergeometric::ProbToPoint(double prob, int kind) {
  const double n = P1();
  const double m = P2();
  const double N = P3();
  if (!(N >= 1) || !(n >= 1) || n > N || m > N) return 0.0;
  double result = 0.0;
  if (!Guarded([&] {
        if (kind == kFunctionCumulative) {
          result = hyperinv(prob, n, m, N);
        } else if (kind == kFunctionUpperTail) {
          result = hyperinv(1.0 - prob, n, m, N);
        } else {
          result = 0.0;
        }
      })) {
    return 0.0;
  }
  return result;
}

double DistHypergeometric::PointToProb(double x, int kind) {
  const double n = std::floor(P1());
  const double m = std::floor(P2());
  const double N = std::floor(P3());
  if (!(N >= 1) || !(n >= 1) || n > N || m > N) return 0.0;
  // Between the integers every function is 0.
  if (!IsWhole(x)) return 0.0;
  if (x < 0) return kind == kFunctionUpperTail ? 1.0 : 0.0;
  if (x > n) return kind == kFunctionCumulative ? 1.0 : 0.0;
  double result = 0.0;
  if (!Guarded([&] {
        if (kind == kFunctionDensity) {
          result = hyperg(n, m, N, x);
        } else if (kind == kFunctionCumulative) {
          result = hypercum(n, m, N, x);
        } else if (kind == kFunctionUpperTail) {
          result = 1.0 - hypercum(n, m, N, x);
        } else {
          result = 0.0;
        }
      })) {
    return 0.0;
  }
  return result;
}

int DistHypergeometric::PointGenerator(int count, double* x, double* y, double lo, double,
                                       int kind) {
  const double n = std::floor(P1());
  const double m = std::floor(P2());
  const double N = std::floor(P3());
  if (!(n > 0) || !(m >= 0) || !(N > 0) || n > N || m > N) return -1;
  return DiscretePointGenerator(count, x, y, lo, 0.0, kind, [&](double k, int which) {
    if (which == kFunctionDensity) return (k > n || k > m) ? 0.0 : hyperg(n, m, N, k);
    if (which == kFunctionCumulative) return hypercum(n, m, N, k);
    return 1.0 - hypercum(n, m, N, k);
  });
}

void DistHypergeometric::DisplayLimits(double* lo, double* hi) {
  const double n = P1();
  const double m = P2();
  const double N = P3();
  double low = n + m - N;
  if (low < 0) low = 0;
  const double smaller = n < m ? n : m;
  PutLimits(lo, hi, low - 0.5, low + 5.0 > smaller ? low + 5.0 : smaller);
}

namespace {

// The excess kurtosis of (n, m, N), N above 3.
double HypergeometricKurtosis(double n, double m, double N) {
  const double p = m / N;
  const double pq = p * (1.0 - p);
  const double a = N * (N + 1.0 - 6.0 * n) + 6.0 * n * n + 3.0 * pq * (n - 2.0) * N * N +
                   3.0 * N * n * pq * (6.0 - n) - 18.0 * n * n * pq;
  return (N - 1.0) * a / ((N - 3.0) * (N - 2.0) * (N - n) * n * pq) - 3.0;
}

}  // namespace

int DistHypergeometric::CalculateMoments(double* mean, double* sd, double* skewness,
                                         double* kurtosis) {
  const double n = P1();
  const double m = P2();
  const double N = P3();
  return ViewerMoments(mean, sd, skewness, kurtosis, [&] {
    const double p = m / N;
    if (p == 0.0 || p == 1.0 || N == 2.0 || N == n) {
      SetMoments(mean, sd, skewness, kurtosis, kNoMoments);
      return;
    }
    const double q = 1.0 - p;
    if (mean != nullptr) *mean = n * p;
    const double var = (N - n) * q * p * n / (N - 1.0);
    if (sd != nullptr) *sd = mx::sqrt(var);
    if (skewness != nullptr) {
      const double top = (N - 2.0 * n) * (1.0 - 2.0 * p);
      *skewness = mx::sqrt(top * top * (N - 1.0) / ((N - 2.0) * (N - 2.0) * (N - n) * n * p * q));
    }
    if (kurtosis != nullptr) {
      *kurtosis = N == 3.0 ? kMissingMomentSmall : HypergeometricKurtosis(n, m, N);
    }
  });
}

int DistHypergeometric::UpdateMoments(double* mean, double* sd, double* skewness, double* kurtosis,
                                      int, bool) {
  const double n = P1();
  const double m = P2();
  const double N = P3();
  // Only the kurtosis is rewritten.
  return ViewerMoments(mean, sd, skewness, kurtosis, [&] {
    const double k = N <= 3.0 ? kMissingMomentSmall : HypergeometricKurtosis(n, m, N);
    if (kurtosis != nullptr) *kurtosis = k;
  });
}

namespace {

// The hypergeometric triple whose mean, variance and product g of skewness
// and standard deviation are given, for g not 0. With p = mean / n the
// variance fixes N for each n: N = (n - c) / (1 - c), c = (v / mean) / (1 - p);
// what remains is one equation in n,
//   h(n) = (1 - 2p)(N - 2n) / (N - 2) - g = 0,
// on n > mean / (1 - v / mean), where N is finite. Its roots come in pairs
// (n and m may change places); the smaller n is taken.
bool SolveMoments(double mean, double v, double g, double* sample, double* successes,
                  double* population) {
  const double r = v / mean;
  if (!(r > 0 && r < 1) || !(mean > 0)) return false;
  const double lowest = mean / (1.0 - r);
  auto populationOf = [&](double n) {
    const double c = r / (1.0 - mean / n);
    return (n - c) / (1.0 - c);
  };
  auto h = [&](double n) {
    const double p = mean / n;
    const double N = populationOf(n);
    return (1.0 - 2.0 * p) * (N - 2.0 * n) / (N - 2.0) - g;
  };
  // Scan n = lowest (1 + t) over t from 1e-9 to 1e9, then bisect the first
  // change of sign.
  double t = 1e-9;
  double a = lowest * (1.0 + t);
  double ha = h(a);
  bool found = false;
  double b = a;
  double hb = ha;
  double closest = a;
  double closestValue = std::fabs(ha);
  while (t < 1e9) {
    t *= 1.2;
    b = lowest * (1.0 + t);
    hb = h(b);
    if (std::isfinite(hb) && std::fabs(hb) < closestValue) {
      closestValue = std::fabs(hb);
      closest = b;
    }
    if (std::isfinite(ha) && std::isfinite(hb) && ((ha <= 0) != (hb <= 0))) {
      found = true;
      break;
    }
    a = b;
    ha = hb;
  }
  double n;
  if (found) {
    for (int i = 0; i < 200; ++i) {
      const double c = 0.5 * (a + b);
      const double hc = h(c);
      if ((hc <= 0) == (ha <= 0)) {
        a = c;
        ha = hc;
      } else {
        b = c;
      }
    }
    n = 0.5 * (a + b);
  } else {
    // A double root (n equal to m) touches 0 without a change of sign.
    double lo = closest / 1.2;
    double hi = closest * 1.2;
    if (lo < lowest * (1.0 + 1e-12)) lo = lowest * (1.0 + 1e-12);
    for (int i = 0; i < 200; ++i) {
      const double m1 = lo + (hi - lo) / 3.0;
      const double m2 = hi - (hi - lo) / 3.0;
      if (std::fabs(h(m1)) < std::fabs(h(m2))) {
        hi = m2;
      } else {
        lo = m1;
      }
    }
    n = 0.5 * (lo + hi);
    if (!(std::fabs(h(n)) <= 1e-9 * (1.0 + std::fabs(g)))) return false;
  }
  const double N = populationOf(n);
  const double m = mean / n * N;
  if (!std::isfinite(N) || !std::isfinite(m)) return false;
  *sample = WholeBelow(n);
  *successes = WholeBelow(m);
  *population = WholeBelow(N);
  return true;
}

}  // namespace

int DistHypergeometric::CalculateParameters(double mean, double sd, double skewness, double, int,
                                            bool) {
  return ViewerParameters([&] {
    const double v = sd * sd;
    const double g = skewness * sd;
    if (!(v < mean)) return false;
    double n, m, N;
    if (g == 0.0) {
      // Symmetric: p = 1/2.
      n = std::floor(2.0 * mean);
      N = std::floor((v - mean * mean) / (v - mean / 2.0));
      if (!std::isfinite(N)) return false;
      if (N / 2.0 != std::floor(N / 2.0)) N += 1.0;
      if (!(N >= n)) return false;
      m = N / 2.0;
    } else {
      if (g > 1) return false;
      if (!SolveMoments(mean, v, g, &n, &m, &N)) return false;
      if (!(n >= 0 && n < N && m < N)) return false;
    }
    P1(n);
    P2(m);
    P3(N);
    return true;
  });
}
