// The likelihood fit of the hypergeometric distribution: the likelihood
// and its equations, the root searches in reals and the search among whole
// triples, and the fit plans of Mle and MleBound.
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

// Message id of the likelihood search.
constexpr int kNoConvergenceId = 304;  // the likelihood search failed

// The likelihood search.
constexpr int kMaxPasses = 5000;
constexpr double kPopulationGrowth = 1.4;
constexpr double kLargestPopulation = 3e9;
// The search among whole triples: the largest population it considers (the
// variates hold counts in 32-bit integers), and how many populations of one
// sample size and how many sample sizes on either side of the best it
// visits at most.
constexpr double kLargestFittedPopulation = 2147483647.0;
constexpr double kMaxPopulationScan = 20000.0;
constexpr int kMaxSampleScan = 200;
// All sample sizes together visit at most this many populations.
constexpr double kMaxScannedPopulations = 400000.0;
// The log-likelihood carried along the populations is formed afresh after
// this many steps, and wherever it comes within its possible rounding error
// (relative) of the best.
constexpr int kReanchorSteps = 1024;
constexpr double kCarriedError = 1e-11;

constexpr double kNegativeInfinity = -std::numeric_limits<double>::infinity();

double lnG(double x) { return gammaln(x); }

using brcdist::IsWhole;

using hypergeometric_moments::FirstTrue;
using hypergeometric_moments::MomentEstimate;
using hypergeometric_moments::MomentStart;

// ---------------------------------------------------------------------------
// The search among whole triples

struct WholeMaximum {
  double at;
  double value;
};

// The maximum of a unimodal function of a whole argument in [lo, hi]: a
// bracket stepped out from `start` in doubling strides, then a golden-section
// search on the whole numbers inside it.
template <class F>
WholeMaximum UnimodalMaximum(F&& f, double lo, double hi, double start) {
  constexpr double kGolden = 0.3819660112501051;
  if (!(start >= lo)) start = lo;
  if (start > hi) start = hi;
  double a = start, b = start, c = start;
  double fb = f(start);
  if (start < hi && f(start + 1.0) > fb) {
    // Rising: step upwards.
    a = start;
    b = start + 1.0;
    fb = f(b);
    c = hi;
    for (double step = 2.0;; step *= 2.0) {
      const double next = b + step < hi ? b + step : hi;
      const double fn = f(next);
      if (fn > fb) {
        a = b;
        b = next;
        fb = fn;
        if (next >= hi) return {b, fb};
      } else {
        c = next;
        break;
      }
    }
  } else {
    c = start < hi ? start + 1.0 : hi;
    a = lo;
    for (double step = 1.0; b > lo; step *= 2.0) {
      const double next = b - step > lo ? b - step : lo;
      const double fn = f(next);
      if (fn > fb) {
        c = b;
        b = next;
        fb = fn;
        if (next <= lo) return {b, fb};
      } else {
        a = next;
        break;
      }
    }
    if (b <= lo) return {b, fb};
  }
  // f(b) is not below f(a) and f(c); narrow [a, c] around b.
  while (c - a > 2.0) {
    const bool right = c - b > b - a;
    const double x = right ? b + std::ceil(kGolden * (c - b)) : b - std::ceil(kGolden * (b - a));
    if (x <= a || x >= c || x == b) break;
    const double fx = f(x);
    if (fx > fb) {
      if (right) {
        a = b;
      } else {
        c = b;
      }
      b = x;
      fb = fx;
    } else if (right) {
      c = x;
    } else {
      a = x;
    }
  }
  return {b, fb};
}

// ln Gamma(a) - ln Gamma(b) for a >= b > 0. Where both are large the
// difference of the two values would lose the digits of the result, so it is
// formed from Stirling's series: with k = a - b,
//   (b - 1/2) ln(1 + k / b) + k ln a - k + c(a) - c(b),
// c the series' correction 1/(12 z) - 1/(360 z^3) + ... (error below 1e-13
// from z = 15 on).
double LnGammaRatio(double a, double b) {
  constexpr double kSeriesFrom = 15.0;
  if (a == b) return 0.0;
  if (b < kSeriesFrom) return mx::lgamma(a) - mx::lgamma(b);
  auto correction = [](double z) {
    const double r = 1.0 / z;
    const double r2 = r * r;
    return r * (1.0 / 12.0 - r2 * (1.0 / 360.0 - r2 * (1.0 / 1260.0 - r2 / 1680.0)));
  };
  const double k = a - b;
  return (b - 0.5) * mx::log1p(k / b) + k * mx::log(a) - k + (correction(a) - correction(b));
}

// A whole triple and its log-likelihood (up to the data's own constant).
struct WholeTriple {
  double n = 0.0;
  double m = 0.0;
  double N = 0.0;
  double logLikelihood = kNegativeInfinity;
  bool Found() const { return logLikelihood > kNegativeInfinity; }
};

// The whole triple of greatest likelihood, found on the likelihood itself.
//
// The sample size n and the successes m play symmetric roles, so only
// n <= m is searched. For fixed n and N the log-likelihood is concave in m
// (extended to real m through ln Gamma), so its best whole m is found
// exactly, and its maximum over real m, b(n, N), bounds the likelihood of
// every whole m from above. The search
//   1. finds, for each n it visits, the population N(n) that maximises
//      b(n, N) over N, and the n that maximises u(n) = b(n, N(n));
//   2. visits the n around that one while u(n) exceeds the best whole
//      likelihood found so far, and for each visits every whole population
//      whose bound b(n, N) exceeds it (at most kMaxPopulationScan of them,
//      around N(n)), each with its best whole m.
// Every whole triple left out has a bound no greater than the best found, on
// the assumption that b is unimodal in N and u in n, as the likelihood's one
// ridge makes them. Populations stop at kLargestFittedPopulation: where the
// likelihood rises towards the binomial limit of an endless population, the
// answer is the best triple up to there.
class WholeTripleSearch {
 public:
  // values: the distinct whole data values in rising order, weights: how
  // often each occurs; progress is told the best triple after each sample
  // size visited.
  WholeTripleSearch(const std::vector<double>& values, const std::vector<double>& weights,
                    std::function<void(const WholeTriple&)> progress)
      : values_(values), weights_(weights), progress_(std::move(progress)) {
    for (double w : weights_) total_ += w;
    lowest_ = values_.front();
    highest_ = values_.back();
  }

  // A starting triple: its best whole neighbour becomes the best so far.
  void Consider(double n, double m, double N) {
    if (!(std::isfinite(n) && std::isfinite(m) && std::isfinite(N))) return;
    if (n > m) std::swap(n, m);
    n = std::floor(n);
    if (n < SmallestSample()) n = SmallestSample();
    N = std::floor(N);
    if (N > kLargestFittedPopulation) N = kLargestFittedPopulation;
    if (N < SmallestPopulation(n)) return;
    const double k = BestWholeSuccesses(n, N, m);
    Offer(n, k, N, LogLikelihood(n, k, N));
    if (startSample_ == 0.0) {
      startSample_ = n;
      startPopulation_ = N;
    }
  }

  WholeTriple Run() {
    const double nLo = SmallestSample();
    const double nHi = std::floor((kLargestFittedPopulation + lowest_) / 2.0);
    if (!(nHi >= nLo)) return best_;
    if (startSample_ == 0.0) {
      startSample_ = nLo;
      startPopulation_ = SmallestPopulation(nLo);
    }
    const WholeMaximum peak = UnimodalMaximum(
        [&](double n) { return SampleBound(n); }, nLo, nHi, startSample_);
    // Outwards from the peak while a sample size may hold a better triple.
    int visited = 0;
    for (double n = peak.at; n <= nHi && visited < kMaxSampleScan; n += 1.0, ++visited) {
      if (!(SampleBound(n) > best_.logLikelihood)) break;
      ScanPopulations(n);
    }
    visited = 0;
    for (double n = peak.at - 1.0; n >= nLo && visited < kMaxSampleScan; n -= 1.0, ++visited) {
      if (!(SampleBound(n) > best_.logLikelihood)) break;
      ScanPopulations(n);
    }
    return best_;
  }

 private:
  double SmallestSample() const { return highest_ > 1.0 ? highest_ : 1.0; }
  // With m >= n, every data value needs N - m - n + x >= 0.
  double SmallestPopulation(double n) const {
    const double N = 2.0 * n - lowest_;
    return N > n ? N : n;
  }
  double LargestSuccesses(double n, double N) const { return N - n + lowest_; }

  // The log-likelihood of (n, m, N) up to the data's own constant (the sum of
  // -ln x!), at real m as well; minus infinity where a data value is
  // impossible. Each term is a difference of ln Gamma at nearby arguments,
  // formed without the cancellation of the two large values.
  double LogLikelihood(double n, double m, double N) const {
    if (!(m >= n && m <= LargestSuccesses(n, N) && n >= SmallestSample())) {
      return kNegativeInfinity;
    }
    double sum = 0.0;
    for (std::size_t i = 0; i < values_.size(); ++i) {
      const double x = values_[i];
      sum += weights_[i] * (LnGammaRatio(m + 1.0, m - x + 1.0) + LnGammaRatio(n + 1.0, n - x + 1.0) +
                            LnGammaRatio(N - m + 1.0, N - m - n + x + 1.0));
    }
    return sum - total_ * LnGammaRatio(N + 1.0, N - n + 1.0);
  }

  // The change of the log-likelihood from whole N to N + 1 at whole m.
  double PopulationStep(double n, double m, double N) const {
    double sum = 0.0;
    for (std::size_t i = 0; i < values_.size(); ++i) {
      sum += weights_[i] * mx::log(N - m - n + values_[i] + 1.0);
    }
    return total_ * (mx::log(N - m + 1.0) - mx::log(N + 1.0) + mx::log(N - n + 1.0)) - sum;
  }

  // The change of the log-likelihood from whole m to m + 1 (both possible).
  double SuccessStep(double n, double m, double N) const {
    double sum = 0.0;
    for (std::size_t i = 0; i < values_.size(); ++i) {
      const double x = values_[i];
      sum += weights_[i] * (mx::log(N - m - n + x) - mx::log(m - x + 1.0));
    }
    return total_ * (mx::log(m + 1.0) - mx::log(N - m)) + sum;
  }

  // The best whole m for (n, N): the first whose step is not a rise.
  double BestWholeSuccesses(double n, double N, double guess) const {
    const double lo = n;
    const double hi = LargestSuccesses(n, N);
    if (!(guess >= lo)) guess = lo;
    if (guess > hi) guess = hi;
    return FirstTrue(
        [&](double m) { return m >= hi || !(SuccessStep(n, m, N) > 0.0); }, lo, hi,
        std::floor(guess + 0.5));
  }

  // The maximum over real m of the log-likelihood at (n, N): a bound on every
  // whole m. The best whole m is next to the real maximum, which a Newton
  // search on the derivative inside [m - 1, m + 1] then finds.
  double PopulationBound(double n, double N) {
    if (N < SmallestPopulation(n)) return kNegativeInfinity;
    const double lo = n;
    const double hi = LargestSuccesses(n, N);
    const double k = BestWholeSuccesses(n, N, ratio_ * N);
    ratio_ = k / N;
    double a = k - 1.0 > lo ? k - 1.0 : lo;
    double b = k + 1.0 < hi ? k + 1.0 : hi;
    auto slope = [&](double m) {
      double sum = 0.0;
      for (std::size_t i = 0; i < values_.size(); ++i) {
        const double x = values_[i];
        sum += weights_[i] * (psif(m - x + 1.0) - psif(N - m - n + x + 1.0));
      }
      return total_ * (psif(m + 1.0) - psif(N - m + 1.0)) - sum;
    };
    auto curvature = [&](double m) {
      double sum = 0.0;
      for (std::size_t i = 0; i < values_.size(); ++i) {
        const double x = values_[i];
        sum += weights_[i] * (tpsif(m - x + 1.0) + tpsif(N - m - n + x + 1.0));
      }
      return total_ * (tpsif(m + 1.0) + tpsif(N - m + 1.0)) - sum;
    };
    double best = LogLikelihood(n, k, N);
    if (a < b) {
      const double sa = slope(a);
      const double sb = slope(b);
      double m = k;
      if (!(sa > 0.0)) {
        m = a;
      } else if (!(sb < 0.0)) {
        m = b;
      } else {
        for (int i = 0; i < 60 && b - a > 1e-10 * (1.0 + m); ++i) {
          const double s = slope(m);
          if (s > 0.0) {
            a = m;
          } else if (s < 0.0) {
            b = m;
          } else {
            break;
          }
          const double c = curvature(m);
          double next = c < 0.0 ? m - s / c : 0.5 * (a + b);
          if (!(next > a && next < b)) next = 0.5 * (a + b);
          m = next;
        }
      }
      const double value = LogLikelihood(n, m, N);
      if (value > best) best = value;
    }
    return best;
  }

  // u(n): the largest bound over the populations, remembered with the
  // population that gives it.
  double SampleBound(double n) {
    auto found = samples_.find(n);
    if (found != samples_.end()) return found->second.value;
    const double lo = SmallestPopulation(n);
    double start = startPopulation_;
    if (!samples_.empty()) {
      // Begin where the nearest sample size visited had its peak.
      auto near = samples_.lower_bound(n);
      if (near == samples_.end()) --near;
      start = near->second.at;
    }
    const WholeMaximum peak = UnimodalMaximum(
        [&](double N) { return PopulationBound(n, N); }, lo, kLargestFittedPopulation, start);
    samples_[n] = peak;
    return peak.value;
  }

  // Every whole population of sample size n whose bound exceeds the best
  // likelihood so far, each with its best whole m.
  void ScanPopulations(double n) {
    const double peak = samples_[n].at;
    const double lo = SmallestPopulation(n);
    const double bar = best_.logLikelihood;
    const double first =
        FirstTrue([&](double N) { return PopulationBound(n, N) > bar; }, lo, peak, peak);
    double last = kLargestFittedPopulation;
    if (peak < last) {
      last = FirstTrue([&](double N) { return N >= kLargestFittedPopulation ||
                                              !(PopulationBound(n, N) > bar); },
                       peak, kLargestFittedPopulation, peak) -
             1.0;
      if (last < peak) last = peak;
    }
    double from = first;
    double to = last;
    if (to - from + 1.0 > kMaxPopulationScan) {
      from = peak - kMaxPopulationScan / 2.0 > first ? peak - kMaxPopulationScan / 2.0 : first;
      to = from + kMaxPopulationScan - 1.0 < last ? from + kMaxPopulationScan - 1.0 : last;
    }
    if (populationBudget_ < 1.0) return;
    if (to - from + 1.0 > populationBudget_) to = from + populationBudget_ - 1.0;
    populationBudget_ -= to - from + 1.0;
    // Along the populations the log-likelihood is carried from one to the
    // next by its steps in N and m, and formed afresh where it comes near the
    // best and every kReanchorSteps populations.
    double m = BestWholeSuccesses(n, from, ratio_ * from);
    double value = LogLikelihood(n, m, from);
    Offer(n, m, from, value);
    int steps = 0;
    for (double N = from + 1.0; N <= to; N += 1.0) {
      value += PopulationStep(n, m, N - 1.0);
      const double top = LargestSuccesses(n, N);
      for (;;) {
        if (m < top) {
          const double up = SuccessStep(n, m, N);
          if (up > 0.0) {
            value += up;
            m += 1.0;
            continue;
          }
        }
        if (m > n) {
          const double down = SuccessStep(n, m - 1.0, N);
          if (down < 0.0) {
            value -= down;
            m -= 1.0;
            continue;
          }
        }
        break;
      }
      if (++steps == kReanchorSteps ||
          value > best_.logLikelihood - kCarriedError * (1.0 + std::fabs(value))) {
        steps = 0;
        value = LogLikelihood(n, m, N);
        Offer(n, m, N, value);
      }
    }
    ratio_ = m / to;
    progress_(best_);
  }

  void Offer(double n, double m, double N, double value) {
    if (value > best_.logLikelihood) best_ = WholeTriple{n, m, N, value};
  }

  const std::vector<double>& values_;
  const std::vector<double>& weights_;
  std::function<void(const WholeTriple&)> progress_;
  double total_ = 0.0;
  double lowest_ = 0.0;
  double highest_ = 0.0;
  double startSample_ = 0.0;
  double startPopulation_ = 0.0;
  double ratio_ = 0.5;  // the last best m over N: where the next search starts
  double populationBudget_ = kMaxScannedPopulations;
  std::map<double, WholeMaximum> samples_;
  WholeTriple best_;
};

}  // namespace

// ---------------------------------------------------------------------------
// The likelihood

template <class F>
double DistHypergeometric::ForEachValue(const LikelihoodFit& data, F&& f) {
  if (!data.values.empty()) {
    double total = 0.0;
    for (std::size_t i = 0; i < data.values.size(); ++i) {
      f(data.values[i], data.weights[i]);
      total += data.weights[i];
    }
    return total;
  }
  if (data.doc == nullptr) return 0.0;
  const int size = data.doc->Size();
  for (int i = 0; i < size; ++i) f(data.doc->InputData(i), 1.0);
  return size;
}

double DistHypergeometric::HypergeometricNMle(const LikelihoodFit& data, double n, double p,
                                              double N) {
  const double np = N * p;
  const double up = (N + 1.0) * (1.0 - p);
  double sum = 0.0;
  const double size = ForEachValue(data, [&](double x, double w) {
    sum += w * (lnG(np - x + 1.0) - lnG(np + p - x + 1.0) + lnG(N - np - n + x + 1.0) -
                lnG(up - n + x + 1.0));
  });
  return size * (lnG(np + p + 1.0) - lnG(np + 1.0) + lnG(up + 1.0) - lnG(N - np + 1.0) +
                 mx::log(N - n + 1.0) - mx::log(N + 1.0)) +
         sum;
}

double DistHypergeometric::HypergeometricPFunc(const LikelihoodFit& data, double n, double p,
                                               double N) {
  const double pn = p * N;
  double sum = 0.0;
  const double size = ForEachValue(data, [&](double x, double w) {
    sum += w * N * (psif(N - pn - n + x + 1.0) - psif(pn - x + 1.0));
  });
  return size * N * (psif(pn + 1.0) - psif(N - pn + 1.0)) + sum;
}

double DistHypergeometric::HypergeometricNFunc(const LikelihoodFit& data, double n, double p,
                                               double N) {
  const double np = N * p;
  double sum = 0.0;
  const double size = ForEachValue(data, [&](double x, double w) {
    sum += w * (p * psif(np - x + 1.0) + (1.0 - p) * psif(N - np - n + x + 1.0));
  });
  return size * (p * psif(np + 1.0) + (1.0 - p) * psif(N - np + 1.0) + psif(N - n + 1.0) -
                 psif(N + 1.0)) -
         sum;
}

double DistHypergeometric::HypergeometricSFunc(const LikelihoodFit& data, double n, double p,
                                               double N) {
  const double np = N * p;
  double sum = 0.0;
  const double size = ForEachValue(data, [&](double x, double w) {
    sum += w * (psif(N - np - n + x + 1.0) - psif(n - x + 1.0));
  });
  return size * (psif(n + 1.0) - psif(N - n + 1.0)) + sum;
}

double DistHypergeometric::NegativeLogLikelihood(const LikelihoodFit& data, double n, double m,
                                                 double N, bool proportion) {
  if (proportion) m *= N;
  bool impossible = false;
  double sum = 0.0;
  const double size = ForEachValue(data, [&](double x, double w) {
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

double DistHypergeometric::HypergeometricLike(const LikelihoodFit& data, double* v) {
  return NegativeLogLikelihood(data, v[0], v[1], v[2], false);
}

double DistHypergeometric::HypergeometricPLike(const LikelihoodFit& data, double* v) {
  return NegativeLogLikelihood(data, v[0], v[1], v[2], true);
}

void DistHypergeometric::HypergeometricFunc(const LikelihoodFit& data, int, double* v, double* f) {
  f[0] = HypergeometricSFunc(data, v[0], v[1], v[2]);
  f[1] = HypergeometricPFunc(data, v[0], v[1], v[2]);
  f[2] = HypergeometricNFunc(data, v[0], v[1], v[2]);
}

bool DistHypergeometric::CountValues(tallyDoc* doc, LikelihoodFit* table) {
  const int size = doc->Size();
  if (size <= 0) return false;
  std::vector<double> data(static_cast<std::size_t>(size));
  for (int i = 0; i < size; ++i) {
    data[i] = doc->InputData(i);
    if (!IsWhole(data[i])) return false;
  }
  std::sort(data.begin(), data.end());
  for (std::size_t i = 0; i < data.size(); ++i) {
    if (table->values.empty() || data[i] != table->values.back()) {
      table->values.push_back(data[i]);
      table->weights.push_back(1.0);
    } else {
      table->weights.back() += 1.0;
    }
  }
  return true;
}

bool DistHypergeometric::LikelihoodPasses(const LikelihoodFit& data, double acc, double* sample,
                                          double* successes, double* population) {
  double n = *sample;
  double m = *successes;
  double N = *population;
  double p = m > 0 && N > 0 ? m / N : 0.0;
  const double mean = data.doc->InputMean();
  const double xmax = data.doc->InputMaximum();
  double usedBefore = 0.0;
  for (int pass = 1;; ++pass) {
    if (pass > kMaxPasses) return false;
    double status[3] = {n, std::ceil(m), std::ceil(N)};
    Report(status);
    const double used = n;
    auto ratio = [&data, n, p](double population) {
      return HypergeometricNMle(data, n, p, population);
    };

    // The population: the root of the likelihood ratio of N + 1 to N.
    const double lo = (n > m ? n : m) + 1.0;
    double hi = lo;
    if (ratio(lo) > 0) {
      while (ratio(hi) > 0) {
        hi *= kPopulationGrowth;
        if (hi > kLargestPopulation) break;
      }
    } else {
      while (ratio(hi) < 0) {
        hi *= kPopulationGrowth;
        if (hi > kLargestPopulation) break;
      }
    }
    double root = 0.0;
    if (BrentRoot(ratio, lo, hi, &root, acc) < 0) return false;
    N = root;
    if (p * N < xmax) {
      m = xmax;
      N = xmax / p;
    } else {
      m = p * N;
    }

    // The success proportion: the root of the derivative in p.
    const double p0 = p;
    auto slope = [&data, n, N](double q) { return HypergeometricPFunc(data, n, q, N); };
    if (BrentRoot(slope, p0 * p0, mx::sqrt(p0), &root, acc) < 0) {
      return false;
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
  *sample = n;
  *successes = m;
  *population = N;
  return std::isfinite(n) && std::isfinite(m) && std::isfinite(N);
}

void DistHypergeometric::Mle(tallyDoc* doc) {
  RunEstimator(
      doc,
      [&] {
        const double acc = Tolerance(doc);
        const MomentStart start = MomentEstimate(doc);
        LikelihoodFit data;
        data.doc = doc;
        const bool whole = CountValues(doc, &data);

        // The alternating root searches from the moment estimate.
        double n = start.n, m = start.m, N = start.N;
        const bool passed = LikelihoodPasses(data, acc, &n, &m, &N);
        if (!whole) {
          // Data off the integers have no likelihood among whole triples:
          // the root searches' answer, rounded down, is the estimate.
          if (!passed) throw CalcException(kNoConvergenceId);
          P1(std::floor(n));
          P2(std::floor(m));
          P3(std::floor(N));
          return;
        }

        // The whole triple of greatest likelihood, searched from the moment
        // estimate and from the root searches' answer.
        WholeTripleSearch search(data.values, data.weights, [this](const WholeTriple& t) {
          double status[3] = {t.n, t.m, t.N};
          Report(status);
        });
        search.Consider(start.n, start.m, start.N);
        if (passed) search.Consider(n, m, N);
        const WholeTriple best = search.Run();
        if (!best.Found()) throw CalcException(kNoConvergenceId);
        P1(best.n);
        P2(best.m);
        P3(best.N);
      },
      kNoConvergenceId);
}

void DistHypergeometric::MleBound(tallyDoc* doc, double bound) {
  RunBoundEstimator(doc, bound, 0, [] {});
}
