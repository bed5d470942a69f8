// Estimates of the lower and upper bound of the data.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "numerics/brcmath.h"
#include "platform/rand15.h"
#include "shared/checkedmath.h"
#include "statistics/internal.h"

using tallydoc_internal::Guarded;
using tallydoc_internal::Midpoint;

namespace tallydoc_internal {

void ReproducibleShuffle(double* values, int n) {
  Rand15 generator(1);
  // The partner of swap k, drawn in turn.
  const auto draw = [&](int k) {
    std::uint64_t r = static_cast<std::uint64_t>(generator.Next());
    std::uint64_t range = Rand15::kMax;
    while (range < static_cast<std::uint64_t>(k)) {
      r = (r << 15) | Rand15::kMax;
      range = (range << 15) | Rand15::kMax;
    }
    return r % static_cast<std::uint64_t>(k);
  };
  // Each partner is drawn kAhead swaps before its swap and its value
  // fetched meanwhile: over many values the partners lie anywhere in
  // memory, and each swap would otherwise wait for its own.
  constexpr int kAhead = 16;
  std::uint64_t partners[kAhead] = {};
  int drawn = 1;
  for (; drawn < n && drawn <= kAhead; ++drawn) partners[drawn % kAhead] = draw(drawn);
  for (int k = 1; k < n; ++k) {
    const std::uint64_t partner = partners[k % kAhead];
    if (drawn < n) {
      const std::uint64_t next = draw(drawn);
      partners[drawn % kAhead] = next;
      __builtin_prefetch(values + next, 1);
      ++drawn;
    }
    std::swap(values[k], values[partner]);
  }
}

}  // namespace tallydoc_internal

namespace {

// The smallest and largest data value, read from the data themselves: the
// descriptive statistics may have failed (sums beyond the doubles) where
// the ends of the data are still known. 0 and 1 without data, as the
// statistics answer then.
void DataEnds(const std::vector<double>& sorted, double* x1, double* xn) {
  *x1 = sorted.empty() ? 0.0 : sorted.front();
  *xn = sorted.empty() ? 1.0 : sorted.back();
}

bool HoldsNoNumber(const std::vector<double>& data) {
  return std::any_of(data.begin(), data.end(), [](double x) { return std::isnan(x); });
}

// The data's numbers in ascending order: the shared sorted copy, or where
// the data hold a value that is no number (which has no place in an order,
// and would leave the sort's ends anywhere) a sorted copy without it.
const std::vector<double>& OrderedNumbers(tallyDoc& doc, const std::vector<double>& data,
                                          std::vector<double>& own) {
  const std::vector<double>& sorted = doc.SortedValues();
  if (!HoldsNoNumber(data)) return sorted;
  own.clear();
  for (double x : data) {
    if (!std::isnan(x)) own.push_back(x);
  }
  std::sort(own.begin(), own.end());
  return own;
}

// The lower bound estimate from the smallest value x1, the next larger
// one x2 and the largest xn of the ascending numbers.
double LowerBoundEstimate(const std::vector<double>& numbers, double x1, double xn) {
  // The smallest value above the minimum: the first one past its run.
  const auto next = std::upper_bound(numbers.begin(), numbers.end(), x1);
  if (next == numbers.end()) return x1;
  const double x2 = *next;
  if (!(x2 < Midpoint(x1, xn))) return x1;
  // (x1 xn - x2^2) / (x1 + xn - 2 x2), written about x1 so that data far
  // from 0 keep their digits.
  const double d = x2 - x1;
  const double estimate = x1 - d * d / ((xn - x1) - 2.0 * d);
  // A correction beyond the doubles leaves the minimum itself.
  return std::isfinite(estimate) ? estimate : x1;
}

// The upper bound estimate from the largest value xn, the next smaller one
// y and the smallest x1.
double UpperBoundEstimate(const std::vector<double>& numbers, double x1, double xn) {
  // The largest value below the maximum: the last one before its run.
  const auto run = std::lower_bound(numbers.begin(), numbers.end(), xn);
  if (run == numbers.begin()) return xn;
  const double y = *(run - 1);
  if (!(y > Midpoint(x1, xn))) return xn;
  // (x1 xn - y^2) / (x1 + xn - 2 y), written about xn.
  const double e = xn - y;
  const double estimate = xn + e * e / ((xn - x1) - 2.0 * e);
  return std::isfinite(estimate) ? estimate : xn;
}

}  // namespace

double tallyDoc::DubeyEstimate(RememberedEstimate& kept,
                               double (*estimate)(const std::vector<double>& numbers, double x1, double xn)) {
  if (kept.known) return kept.value;
  std::vector<double> own;
  const std::vector<double>& numbers = OrderedNumbers(*this, values, own);
  double x1 = 0.0;
  double xn = 0.0;
  DataEnds(numbers, &x1, &xn);
  kept = {true, estimate(numbers, x1, xn)};
  return kept.value;
}

double tallyDoc::DubeyMin() { return DubeyEstimate(dubeyMin, LowerBoundEstimate); }

double tallyDoc::DubeyMax() { return DubeyEstimate(dubeyMax, UpperBoundEstimate); }

double tallyDoc::CaptiveMin() {
  if (captiveMin.known) return captiveMin.value;
  std::vector<double> own;
  const std::vector<double>& numbers = OrderedNumbers(*this, values, own);
  double x1 = 0.0;
  double xn = 0.0;
  DataEnds(numbers, &x1, &xn);
  (void)xn;
  bool fewDistinct = false;
  double estimate = x1;
  const bool ok = Guarded([&] {
    std::vector<double> copy = numbers;
    const int n = static_cast<int>(copy.size());
    tallydoc_internal::ReproducibleShuffle(copy.data(), n);

    // Gumbel distribution for minima fitted by moments to the group minima.
    const int groups = n / 5;
    double limit = 0.0;
    if (groups >= 5) {
      std::vector<double> minima(static_cast<std::size_t>(groups));
      double sum = 0.0;
      for (int g = 0; g < groups; ++g) {
        const double* group = copy.data() + 5 * g;
        minima[static_cast<std::size_t>(g)] = *std::min_element(group, group + 5);
        sum += minima[static_cast<std::size_t>(g)];
      }
      const double mean = sum / groups;
      double squares = 0.0;
      for (double m : minima) squares += (m - mean) * (m - mean);
      const double variance = squares / (groups - 1);
      const double b = mx::sqrt(variance / 1.64493);
      const double a = mean + 0.57722 * b;
      limit = a - 2.4 * b;
    }

    // The fourth distinct value.
    const std::vector<double>& sorted = numbers;
    int i = 0;
    for (int run = 0; run < 3 && i < n; ++run) {
      const double v = sorted[static_cast<std::size_t>(i)];
      while (i < n && sorted[static_cast<std::size_t>(i)] == v) ++i;
    }
    if (i >= n) {
      fewDistinct = true;
      return;
    }
    const double x4 = sorted[static_cast<std::size_t>(i)];
    const double candidate = x1 - (x4 - x1) / 3.0;
    estimate = groups < 5 ? candidate : std::min(candidate, limit);
  });
  // An estimate beyond the doubles falls back to the plain bound estimate;
  // none lies above the smallest value (the Gumbel fit of minima whose
  // spread leaves the doubles can).
  if (!ok) return x1;
  captiveMin = {true, fewDistinct || !std::isfinite(estimate) ? DubeyMin()
                      : estimate < x1                         ? estimate
                                                              : x1};
  return captiveMin.value;
}
