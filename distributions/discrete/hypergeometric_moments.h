// The moment estimate of the hypergeometric distribution: the sample size,
// the success proportion and the population from the data's moments, which
// are the moment fit's answer and the likelihood fit's start.
#pragma once

#include <cmath>

#include "numerics/brcmath.h"
#include "shared/calcexcept.h"
#include "shared/checkedmath.h"
#include "statistics/tallydoc.h"

namespace hypergeometric_moments {

// Message id of the moment estimate.
inline constexpr int kNoSolutionId = 206;     // the variance is not below the mean
// The search for a sample size under which the largest data value is likely
// enough did not end.
inline constexpr int kSampleSearchId = 306;

// The sample-size search of the moment estimate.
inline constexpr double kLargestValueLikely = 0.9995;
inline constexpr int kMaxSampleRounds = 100000;

inline double lnF(double x) { return factln(x); }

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
inline MomentStart MomentEstimate(tallyDoc* doc) {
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

// Integer searches on functions of one whole argument. FirstTrue answers the
// smallest j in [lo, hi] with pred(j), for a predicate that is false up to
// some point and true from there on and true at hi; it steps out from
// `guess` in doubling strides, then bisects.
template <class Pred>
double FirstTrue(Pred&& pred, double lo, double hi, double guess) {
  if (!(guess >= lo)) guess = lo;
  if (guess > hi) guess = hi;
  double no;   // pred false here (or lo - 1)
  double yes;  // pred true here
  if (pred(guess)) {
    yes = guess;
    no = lo - 1.0;
    for (double step = 1.0; yes > lo; step *= 2.0) {
      const double next = yes - step > lo ? yes - step : lo;
      if (!pred(next)) {
        no = next;
        break;
      }
      yes = next;
    }
  } else {
    no = guess;
    yes = hi;
    for (double step = 1.0; no < hi; step *= 2.0) {
      const double next = no + step < hi ? no + step : hi;
      if (pred(next)) {
        yes = next;
        break;
      }
      no = next;
    }
  }
  while (yes - no > 1.0) {
    const double mid = std::floor(no + (yes - no) / 2.0);
    if (pred(mid))
      yes = mid;
    else
      no = mid;
  }
  return yes;
}

}  // namespace hypergeometric_moments
