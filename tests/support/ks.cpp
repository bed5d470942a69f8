#include "ks.h"

#include <gtest/gtest.h>

#include "shared/calcexcept.h"

#include <algorithm>
#include <cmath>
#include <utility>

double KsDistance(std::vector<double> sample, const std::function<double(double)>& cdf) {
  std::sort(sample.begin(), sample.end());
  const double n = static_cast<double>(sample.size());
  double dist = 0.0;
  for (std::size_t i = 0; i < sample.size(); ++i) {
    const double f = cdf(sample[i]);
    dist = std::max(dist, std::max(f - i / n, (i + 1) / n - f));
  }
  return dist;
}

double KsDistanceDiscrete(std::vector<double> sample, const std::function<double(double)>& cdf) {
  std::sort(sample.begin(), sample.end());
  const double n = static_cast<double>(sample.size());
  double dist = 0.0;
  std::size_t i = 0;
  while (i < sample.size()) {
    const double k = sample[i];
    EXPECT_EQ(k, std::floor(k)) << "a variate that is not a whole number";
    if (k != std::floor(k)) return 1.0;
    std::size_t j = i;
    while (j < sample.size() && sample[j] == k) ++j;
    // Below k the empirical function stays at i / n from the last value
    // drawn up to k - 1; at k it reaches j / n.
    dist = std::max(dist, std::fabs(i / n - cdf(k - 1)));
    dist = std::max(dist, std::fabs(j / n - cdf(k)));
    i = j;
  }
  return dist;
}

double KsDistance(std::vector<double> sample, Distribution& d) {
  // One signal guard around the whole pass: each evaluation's own guard nests
  // in it instead of installing and restoring the signal action per value.
  FloatSignalGuard guard;
  const auto cdf = [&d](double x) { return d.PointToProb(x, kFunctionCumulative); };
  return d.Type() == kDistDiscrete ? KsDistanceDiscrete(std::move(sample), cdf)
                                   : KsDistance(std::move(sample), cdf);
}

double KolmogorovPValue(double distance, std::size_t n) {
  const double rn = std::sqrt(static_cast<double>(n));
  const double lambda = (rn + 0.12 + 0.11 / rn) * distance;
  if (lambda < 0.2) return 1.0;
  // Q(lambda) = 2 sum (-1)^(k-1) exp(-2 k^2 lambda^2).
  double sum = 0.0;
  for (int k = 1; k <= 100; ++k) {
    const double term = std::exp(-2.0 * k * k * lambda * lambda);
    sum += (k % 2 == 1 ? 1.0 : -1.0) * term;
    if (term < 1e-16) break;
  }
  return std::min(1.0, std::max(0.0, 2.0 * sum));
}

double KsPValue(std::vector<double> sample, const std::function<double(double)>& cdf,
                bool discrete) {
  const std::size_t n = sample.size();
  const double dist =
      discrete ? KsDistanceDiscrete(std::move(sample), cdf) : KsDistance(std::move(sample), cdf);
  return KolmogorovPValue(dist, n);
}

double KsPValue(std::vector<double> sample, Distribution& d) {
  const std::size_t n = sample.size();
  return KolmogorovPValue(KsDistance(std::move(sample), d), n);
}
