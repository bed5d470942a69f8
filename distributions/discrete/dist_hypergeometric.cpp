// The hypergeometric distribution: successes in a sample drawn without replacement from N items of
// which m are successes.
#include "distributions/discrete/dist_hypergeometric.h"

#include <cfloat>
#include <cmath>
#include <limits>
#include <vector>

#include "distributions/catalogue.h"
#include "distributions/internal.h"
#include "numerics/brcmath.h"
#include "random/rannum.h"
#include "shared/calcexcept.h"
#include "shared/checkedmath.h"
#include "statistics/tallydoc.h"

namespace {

// Message ids of the estimators.
constexpr int kNoSolutionId = 206;     // the variance is not below the mean
constexpr int kNoConvergenceId = 304;  // the likelihood search failed
// The search for a sample size under which the largest data value is likely
// enough did not end.
constexpr int kSampleSearchId = 306;

// The sample-size search of the moment estimate.
constexpr double kLargestValueLikely = 0.9995;
constexpr int kMaxSampleRounds = 100000;

// The likelihood search.
constexpr int kMaxPasses = 5000;
constexpr double kPopulationGrowth = 1.4;
constexpr double kLargestPopulation = 3e9;
// The whole-number refinement of the estimate.
constexpr int kMaxRefinementRounds = 500;

// Whole data spanning at most this many values are counted by value while an
// estimate runs.
constexpr double kValueTableLimit = 65536.0;

constexpr double kNegativeInfinity = -std::numeric_limits<double>::infinity();

double lnG(double x) { return gammaln(x); }
double lnF(double x) { return factln(x); }

bool IsWhole(double x) { return std::isfinite(x) && x == std::floor(x); }

// The targets of the trampolines, one each. One calculation runs at a time in
// the process.
DistHypergeometric* g_nMleTarget = nullptr;
DistHypergeometric* g_pFuncTarget = nullptr;
DistHypergeometric* g_nFuncTarget = nullptr;
DistHypergeometric* g_sFuncTarget = nullptr;
DistHypergeometric* g_likeTarget = nullptr;
DistHypergeometric* g_pLikeTarget = nullptr;
DistHypergeometric* g_funcTarget = nullptr;

// Starting values from the moments of the data.
struct MomentStart {
  double n;  // sample size
  double p;  // success proportion
  double m;  // successes in the population
  double N;  // population
};

// The moment estimate: the sample size from the mean and the variance (k1),
// the skewness (k2, k3) and the largest value, raised while the largest value
// is too unlikely; then the population from the several moment relations.
MomentStart MomentEstimate(tallyDoc* doc) {
  const double mean = doc->InputMean();
  const double s2 = doc->InputVariance();
  const double s = doc->InputStandardDeviation();
  const double g1 = doc->InputSkewness();
  const double xmin = doc->InputMinimum();
  const double xmax = doc->InputMaximum();
  const double size = doc->Size();
  const double g = g1 * s;
  if (!(mean > s2)) throw CalcException(kNoSolutionId);

  const double k1 = std::ceil(mean * mean / (mean - s2));
  const double k2 = std::ceil(2.0 * mean / (1.0 - g));
  double n = k1;
  if (k2 > n) n = k2;
  if (xmax > n) n = xmax;
  double p = mean / n;
  if (g1 > 0) {
    const double k3 = std::floor((1.0 - 2.0 * p) * (1.0 - 2.0 * p) / (g1 * g1 * p * (1.0 - p)));
    if (k3 > n) n = k3;
    p = mean / n;
  }

  if (n == xmax && p < 0.05) {
    // Raise n until the largest value is likely enough among the data: the
    // chance that at least one of the points reaches it under the binomial
    // approximation. When that chance stays small for every n, the search
    // gives up after a bounded number of rounds.
    int rounds = 0;
    double q = 0.0;
    do {
      if (++rounds > kMaxSampleRounds) throw CalcException(kSampleSearchId);
      n += 1.0;
      p = mean / n;
      const double mass = mx::exp(lnF(n) - lnF(xmax) - lnF(n - xmax) +
                                  (n - xmax) * mx::log(1.0 - p) + xmax * mx::log(p));
      q = 1.0 - mx::pow(1.0 - mass, size);
    } while (q < kLargestValueLikely);
  }

  const double na = std::ceil((mean * n - s2) / (mean - s2));
  const double nb = n + xmax - xmin;
  const double nlow = nb < na ? na : nb;
  double N;
  if (p < 0.1 && g > 0) {
    const double nc = 2.0 * (n - g) / (1.0 - g);
    N = nlow < nc ? std::floor(nlow) : std::floor(nc);
  } else {
    const double nd = 2.0 * (g - n * (1.0 - 2.0 * p)) / (g - (1.0 - 2.0 * p));
    const double ne = (s2 - n * n * p * (1.0 - p)) / (s2 - n * p * (1.0 - p));
    double largest = nlow;
    if (nd > largest) largest = nd;
    if (ne > largest) largest = ne;
    N = std::ceil(largest);
  }
  double m;
  if (p * N < xmax) {
    m = xmax;
    N = std::ceil(xmax / p);
  } else {
    m = std::ceil(p * N);
  }
  return MomentStart{n, p, m, N};
}

// Whole numbers from a solution of equations in reals: values within a
// hair of the next integer are taken as that integer, then rounded down.
double WholeBelow(double x) { return std::floor(x + 1e-7 * (1.0 + std::fabs(x))); }

}  // namespace

// ---------------------------------------------------------------------------
// Trampolines

double HypergeometricNMleTrampoline(double N, DistHypergeometric* object) {
  if (object != nullptr) {
    g_nMleTarget = object;
    return 0.0;
  }
  return g_nMleTarget != nullptr ? g_nMleTarget->HypergeometricNMle(N) : 0.0;
}
double HypergeometricNMleCallback(double N) { return HypergeometricNMleTrampoline(N, nullptr); }

double HypergeometricPFuncTrampoline(double p, DistHypergeometric* object) {
  if (object != nullptr) {
    g_pFuncTarget = object;
    return 0.0;
  }
  return g_pFuncTarget != nullptr ? g_pFuncTarget->HypergeometricPFunc(p) : 0.0;
}
double HypergeometricPFuncCallback(double p) { return HypergeometricPFuncTrampoline(p, nullptr); }

double HypergeometricNFuncTrampoline(double N, DistHypergeometric* object) {
  if (object != nullptr) {
    g_nFuncTarget = object;
    return 0.0;
  }
  return g_nFuncTarget != nullptr ? g_nFuncTarget->HypergeometricNFunc(N) : 0.0;
}
double HypergeometricNFuncCallback(double N) { return HypergeometricNFuncTrampoline(N, nullptr); }

double HypergeometricSFuncTrampoline(double n, DistHypergeometric* object) {
  if (object != nullptr) {
    g_sFuncTarget = object;
    return 0.0;
  }
  return g_sFuncTarget != nullptr ? g_sFuncTarget->HypergeometricSFunc(n) : 0.0;
}
double HypergeometricSFuncCallback(double n) { return HypergeometricSFuncTrampoline(n, nullptr); }

double HypergeometricLikeTrampoline(double* v, DistHypergeometric* object) {
  if (object != nullptr) {
    g_likeTarget = object;
    return 0.0;
  }
  return g_likeTarget != nullptr ? g_likeTarget->HypergeometricLike(v) : 0.0;
}
double HypergeometricLikeCallback(double* v) { return HypergeometricLikeTrampoline(v, nullptr); }

double HypergeometricPLikeTrampoline(double* v, DistHypergeometric* object) {
  if (object != nullptr) {
    g_pLikeTarget = object;
    return 0.0;
  }
  return g_pLikeTarget != nullptr ? g_pLikeTarget->HypergeometricPLike(v) : 0.0;
}
double HypergeometricPLikeCallback(double* v) { return HypergeometricPLikeTrampoline(v, nullptr); }

void HypergeometricFuncTrampoline(int k, double* v, double* f, DistHypergeometric* object) {
  if (object != nullptr) {
    g_funcTarget = object;
    return;
  }
  if (g_funcTarget != nullptr) g_funcTarget->HypergeometricFunc(k, v, f);
}
void HypergeometricFuncCallback(int k, double* v, double* f) {
  HypergeometricFuncTrampoline(k, v, f, nullptr);
}

// ---------------------------------------------------------------------------
// Construction

DistHypergeometric::DistHypergeometric() {
  Type(kDistDiscrete);
  Bound(kBoundBoth);
  Index(kDistHypergeometric);
}

DistHypergeometric::DistHypergeometric(const DistHypergeometric& other)
    : Distribution(other),
      document(other.document),
      bufferedSample(other.bufferedSample),
      bufferedProbability(other.bufferedProbability),
      bufferedPopulation(other.bufferedPopulation) {}

DistHypergeometric::~DistHypergeometric() {
  DistHypergeometric** targets[] = {&g_nMleTarget, &g_pFuncTarget, &g_nFuncTarget, &g_sFuncTarget,
                                    &g_likeTarget, &g_pLikeTarget, &g_funcTarget};
  for (DistHypergeometric** t : targets) {
    if (*t == this) *t = nullptr;
  }
}

DistHypergeometric& DistHypergeometric::operator=(const DistHypergeometric& other) {
  Distribution::operator=(other);
  document = other.document;
  bufferedSample = other.bufferedSample;
  bufferedProbability = other.bufferedProbability;
  bufferedPopulation = other.bufferedPopulation;
  return *this;
}

int DistHypergeometric::ParameterNumber() { return 3; }

char* DistHypergeometric::FullName(char* buf, int size, int digits) {
  return RenderFullName(buf, size, digits);
}

char* DistHypergeometric::Name(char* buf, int size) { return brcdist::LoadText(31, buf, size); }

bool DistHypergeometric::Admissible() const {
  return P1() >= 1 && P2() >= 0 && P3() >= P1() && P3() >= P2();
}

// ---------------------------------------------------------------------------
// The likelihood

template <class F>
double DistHypergeometric::ForEachValue(F&& f) {
  if (!values_.empty()) {
    double total = 0.0;
    for (std::size_t i = 0; i < values_.size(); ++i) {
      f(values_[i], weights_[i]);
      total += weights_[i];
    }
    return total;
  }
  if (document == nullptr) return 0.0;
  const int size = document->Size();
  for (int i = 0; i < size; ++i) f(document->InputData(i), 1.0);
  return size;
}

double DistHypergeometric::HypergeometricNMle(double N) {
  const double n = bufferedSample;
  const double p = bufferedProbability;
  const double np = N * p;
  const double up = (N + 1.0) * (1.0 - p);
  double sum = 0.0;
  const double size = ForEachValue([&](double x, double w) {
    sum += w * (lnG(np - x + 1.0) - lnG(np + p - x + 1.0) + lnG(N - np - n + x + 1.0) -
                lnG(up - n + x + 1.0));
  });
  return size * (lnG(np + p + 1.0) - lnG(np + 1.0) + lnG(up + 1.0) - lnG(N - np + 1.0) +
                 mx::log(N - n + 1.0) - mx::log(N + 1.0)) +
         sum;
}

double DistHypergeometric::PDerivative(double n, double p, double N) {
  const double pn = p * N;
  double sum = 0.0;
  const double size = ForEachValue([&](double x, double w) {
    sum += w * N * (psif(N - pn - n + x + 1.0) - psif(pn - x + 1.0));
  });
  return size * N * (psif(pn + 1.0) - psif(N - pn + 1.0)) + sum;
}

double DistHypergeometric::NDerivative(double n, double p, double N) {
  const double np = N * p;
  double sum = 0.0;
  const double size = ForEachValue([&](double x, double w) {
    sum += w * (p * psif(np - x + 1.0) + (1.0 - p) * psif(N - np - n + x + 1.0));
  });
  return size * (p * psif(np + 1.0) + (1.0 - p) * psif(N - np + 1.0) + psif(N - n + 1.0) -
                 psif(N + 1.0)) -
         sum;
}

double DistHypergeometric::SDerivative(double n, double p, double N) {
  const double np = N * p;
  double sum = 0.0;
  const double size = ForEachValue(
      [&](double x, double w) { sum += w * (psif(N - np - n + x + 1.0) - psif(n - x + 1.0)); });
  return size * (psif(n + 1.0) - psif(N - n + 1.0)) + sum;
}

double DistHypergeometric::NegativeLogLikelihood(double n, double m, double N, bool proportion) {
  if (proportion) m *= N;
  bool impossible = false;
  double sum = 0.0;
  const double size = ForEachValue([&](double x, double w) {
    if (x > n || x > m || x > N || x < n + m - N) {
      impossible = true;
      return;
    }
    sum += w * (lnG(x + 1.0) + lnG(m - x + 1.0) + lnG(n - x + 1.0) + lnG(N - m - n + x + 1.0));
  });
  if (impossible) return DBL_MAX;
  return -(size *
               (lnG(m + 1.0) + lnG(n + 1.0) + lnG(N - m + 1.0) + lnG(N - n + 1.0) - lnG(N + 1.0)) -
           sum);
}

double DistHypergeometric::HypergeometricPFunc(double p) {
  return PDerivative(bufferedSample, p, bufferedPopulation);
}

double DistHypergeometric::HypergeometricLike(double* v) {
  return NegativeLogLikelihood(v[0], v[1], v[2], false);
}

double DistHypergeometric::HypergeometricPLike(double* v) {
  return NegativeLogLikelihood(v[0], v[1], v[2], true);
}

double DistHypergeometric::HypergeometricNFunc(double N) {
  return NDerivative(bufferedSample, bufferedProbability, N);
}

double DistHypergeometric::HypergeometricSFunc(double n) {
  return SDerivative(n, bufferedProbability, bufferedPopulation);
}

void DistHypergeometric::HypergeometricFunc(int, double* v, double* f) {
  f[0] = SDerivative(v[0], v[1], v[2]);
  f[1] = PDerivative(v[0], v[1], v[2]);
  f[2] = NDerivative(v[0], v[1], v[2]);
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

void DistHypergeometric::Mle(tallyDoc* doc) {
  // The value table lives only while the estimate runs.
  struct ValueTable {
    DistHypergeometric* owner;
    ~ValueTable() {
      owner->values_.clear();
      owner->weights_.clear();
      owner->values_.shrink_to_fit();
      owner->weights_.shrink_to_fit();
    }
  } table{this};

  RunEstimator(
      doc,
      [&] {
        const double acc = Tolerance(doc);
        const MomentStart start = MomentEstimate(doc);
        double n = start.n;
        double p = start.p;
        double m = start.m;
        double N = start.N;
        const double mean = doc->InputMean();
        const double xmin = doc->InputMinimum();
        const double xmax = doc->InputMaximum();

        HypergeometricNMleTrampoline(0.0, this);
        HypergeometricPFuncTrampoline(0.0, this);
        document = doc;

        // Whole data over a modest range are counted by value.
        const int size = doc->Size();
        if (size > 0 && IsWhole(xmin) && IsWhole(xmax) && xmax - xmin <= kValueTableLimit) {
          bool whole = true;
          for (int i = 0; i < size && whole; ++i) whole = IsWhole(doc->InputData(i));
          if (whole) {
            const int span = static_cast<int>(xmax - xmin) + 1;
            std::vector<double> counts(static_cast<std::size_t>(span), 0.0);
            for (int i = 0; i < size; ++i)
              counts[static_cast<int>(doc->InputData(i) - xmin)] += 1.0;
            for (int j = 0; j < span; ++j) {
              if (counts[j] > 0) {
                values_.push_back(xmin + j);
                weights_.push_back(counts[j]);
              }
            }
          }
        }

        double usedBefore = 0.0;
        for (int pass = 1;; ++pass) {
          if (pass > kMaxPasses) throw CalcException(kNoConvergenceId);
          double status[3] = {n, std::ceil(m), std::ceil(N)};
          Report(status);
          const double used = n;
          bufferedSample = n;
          bufferedProbability = p;

          // The population: the root of the likelihood ratio of N + 1 to N.
          const double lo = (n > m ? n : m) + 1.0;
          double hi = lo;
          if (HypergeometricNMle(lo) > 0) {
            while (HypergeometricNMle(hi) > 0) {
              hi *= kPopulationGrowth;
              if (hi > kLargestPopulation) break;
            }
          } else {
            while (HypergeometricNMle(hi) < 0) {
              hi *= kPopulationGrowth;
              if (hi > kLargestPopulation) break;
            }
          }
          double root = 0.0;
          if (BrentRoot(&HypergeometricNMleCallback, lo, hi, &root, acc) < 0) {
            throw CalcException(kNoConvergenceId);
          }
          N = root;
          if (p * N < xmax) {
            m = xmax;
            N = xmax / p;
          } else {
            m = p * N;
          }

          // The success proportion: the root of the derivative in p.
          bufferedSample = n;
          bufferedPopulation = N;
          const double p0 = p;
          if (BrentRoot(&HypergeometricPFuncCallback, p0 * p0, mx::sqrt(p0), &root, acc) < 0) {
            throw CalcException(kNoConvergenceId);
          }
          p = root;
          if (p * N < xmax) {
            n = n + std::floor(xmax - p * N);
            m = xmax;
            N = xmax / p;
          } else {
            m = p * N;
          }

          // The sample size from the mean.
          double next = std::floor((N + 1.0) * mean / m);
          if (next < xmax) next = xmax;
          const bool settled = 2.0 * std::fabs(p0 - p) / (p0 + p) <= acc;
          const bool cycling = pass >= 2 && next == usedBefore && usedBefore != used;
          usedBefore = used;
          n = next;
          if (settled || cycling) break;
        }

        // The search works in reals; the estimate is whole. From the whole
        // parts, a pattern search moves to the best of the 26 neighbouring
        // triples at distance `step` while that is better, doubling the step
        // after each move and halving it when no neighbour is better; it ends
        // when no neighbouring whole triple is better, so that the estimate is
        // a local maximum of the likelihood among whole numbers (or after a
        // bounded number of rounds, on a ridge that rises towards an endless
        // population).
        auto logLikelihood = [&](double sn, double sm, double sN) {
          if (!(sn >= 1 && sm >= 0 && sN >= sn && sN >= sm && sn >= xmax && sm >= xmax &&
                xmin >= sn + sm - sN && sN <= kLargestPopulation)) {
            return kNegativeInfinity;
          }
          double sum = 0.0;
          const double total = ForEachValue([&](double x, double w) {
            sum += w * (mx::lgamma(sm - x + 1.0) + mx::lgamma(sn - x + 1.0) +
                        mx::lgamma(sN - sm - sn + x + 1.0));
          });
          return total * (mx::lgamma(sm + 1.0) + mx::lgamma(sn + 1.0) + mx::lgamma(sN - sm + 1.0) +
                          mx::lgamma(sN - sn + 1.0) - mx::lgamma(sN + 1.0)) -
                 sum;
        };
        double bn = std::floor(n);
        double bm = std::floor(m);
        double bN = std::floor(N);
        // Only whole data, counted by value, have whole neighbours worth the
        // search.
        double best = values_.empty() ? kNegativeInfinity : logLikelihood(bn, bm, bN);
        if (best > kNegativeInfinity) {
          double step = 1.0;
          for (int round = 0; round < kMaxRefinementRounds; ++round) {
            double cn = bn, cm = bm, cN = bN, cbest = best;
            for (int dn = -1; dn <= 1; ++dn) {
              for (int dm = -1; dm <= 1; ++dm) {
                for (int dN = -1; dN <= 1; ++dN) {
                  if (dn == 0 && dm == 0 && dN == 0) continue;
                  const double tn = bn + step * dn, tm = bm + step * dm, tN = bN + step * dN;
                  const double l = logLikelihood(tn, tm, tN);
                  if (l > cbest + 1e-12 * (1.0 + std::fabs(cbest))) {
                    cbest = l;
                    cn = tn;
                    cm = tm;
                    cN = tN;
                  }
                }
              }
            }
            if (cbest > best) {
              bn = cn;
              bm = cm;
              bN = cN;
              best = cbest;
              step *= 2.0;
            } else if (step > 1.0) {
              step = std::floor(step / 2.0);
            } else {
              break;
            }
          }
        }
        P1(bn);
        P2(bm);
        P3(bN);
      },
      kNoConvergenceId);
}

void DistHypergeometric::MleBound(tallyDoc* doc, double bound) {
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
  if (count > 0 && (x == nullptr || y == nullptr)) return -1;
  int result = 0;
  if (!Guarded([&] {
        if (lo < 0) lo = 0;
        const double first = std::ceil(lo);
        for (int i = 0; i < count; ++i) x[i] = first + i;
        if (kind != kFunctionDensity && kind != kFunctionCumulative && kind != kFunctionUpperTail) {
          result = -1;
          return;
        }
        for (int i = 0; i < count; ++i) {
          const double k = x[i];
          if (kind == kFunctionDensity) {
            y[i] = (k > n || k > m) ? 0.0 : hyperg(n, m, N, k);
          } else if (kind == kFunctionCumulative) {
            y[i] = hypercum(n, m, N, k);
          } else {
            y[i] = 1.0 - hypercum(n, m, N, k);
          }
        }
      })) {
    return -1;
  }
  return result;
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
