// The pieces the fits of many values share: the sum of ln(1 + e) of a block
// taken as one logarithm of a product, and the samples that keep one end of
// the sorted values whole and weight every k-th of the others.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "distributions/continuous/likelihood_newton.h"

namespace {

// A full block of e from 0 to 1, with the ends and values far below the
// digits 1 + e keeps, against the sum of std::log1p term by term.
TEST(SumLogOnePlus, MatchesTheSumOfTheTerms) {
  std::vector<double> e(likelihood::kBlock);
  for (int j = 0; j < likelihood::kBlock; ++j) e[j] = j / (likelihood::kBlock - 1.0);
  e[1] = 1e-300;
  e[2] = 1e-17;
  double expected = 0.0;
  for (double v : e) expected += std::log1p(v);
  EXPECT_NEAR(likelihood::SumLogOnePlus(e.data(), likelihood::kBlock), expected,
              1e-13 * expected);
  // Every term at its largest: 256 ln 2.
  const std::vector<double> ones(likelihood::kBlock, 1.0);
  EXPECT_NEAR(likelihood::SumLogOnePlus(ones.data(), likelihood::kBlock),
              likelihood::kBlock * std::log(2.0), 1e-12);
  EXPECT_EQ(likelihood::SumLogOnePlus(e.data(), 0), 0.0);
}

// The sum of logarithms through a running product, of factors below 1 as
// a distance to a fitted end is: the product of k / n for k = 1..n is
// n! / n^n, and factors down to 2^-1000 keep the product a normal double.
// A block with a value outside 2^-1000..2^1000 (SumLog) is summed value by
// value.
TEST(LogSumOfFactors, BelowOneAgainstClosedFormsAndBlocksOutsideTheRange) {
  const int n = 100000;
  likelihood::LogSum fractions;
  for (int k = 1; k <= n; ++k) fractions.Add(k, static_cast<double>(k) / n);
  const double expected = std::lgamma(n + 1.0) - n * std::log(static_cast<double>(n));
  EXPECT_NEAR(fractions.Value(), expected, 1e-13 * -expected);
  likelihood::LogSum tiny;
  for (int k = 0; k < 1000; ++k) tiny.Add(k, std::ldexp(1.0, k % 2 == 0 ? -1000 : 999));
  EXPECT_NEAR(tiny.Value(), -500.0 * std::log(2.0), 1e-12);
  std::vector<double> block(likelihood::kBlock, 1.5);
  for (double outside : {1e-310, 1.7e308, 0x1p-1001, 0x1p1001}) {
    block[7] = outside;
    block[8] = outside;
    const double reference = (likelihood::kBlock - 2) * std::log(1.5) + 2.0 * std::log(outside);
    EXPECT_NEAR(likelihood::SumLog(block.data(), likelihood::kBlock), reference,
                1e-13 * std::fabs(reference))
        << outside;
  }
}

// The values 0, 1, ..., n - 1: the end holds the kEndCount values at the
// end asked for, the others' weight makes the sample stand for all n
// values, and its weighted sum is close to n (n - 1) / 2.
TEST(EndSample, KeepsOneEndAndStandsForAllTheValues) {
  const int n = 100003;
  std::vector<double> sorted(n);
  for (int i = 0; i < n; ++i) sorted[i] = i;
  const double total = n * (n - 1.0) / 2.0;
  for (bool upper : {false, true}) {
    SCOPED_TRACE(upper ? "upper end" : "lower end");
    likelihood::EndSample sample;
    ASSERT_TRUE(likelihood::MakeEndSample(sorted, upper, sample));
    const int ends = likelihood::EndSample::kEndCount;
    ASSERT_EQ(sample.end.count, ends);
    for (int i = 0; i < ends; ++i) EXPECT_EQ(sample.end[i], upper ? n - 1 - i : i);
    EXPECT_NEAR(ends + sample.weight * sample.rest.count, n, 1e-9 * n);
    double sum = 0.0;
    for (int i = 0; i < ends; ++i) sum += sample.end[i];
    double rest = 0.0;
    for (int i = 0; i < sample.rest.count; ++i) {
      rest += sample.rest[i];
      // None of the others repeats a value of the end.
      EXPECT_TRUE(upper ? sample.rest[i] < n - ends : sample.rest[i] >= ends);
    }
    EXPECT_NEAR(sum + sample.weight * rest, total, 0.01 * total);
  }
  // Values too few to thin give no sample.
  likelihood::EndSample none;
  EXPECT_FALSE(likelihood::MakeEndSample(std::vector<double>(9999, 1.0), false, none));
}

// The end-keeping samples a fit of n sorted values (0, 1, ..., n - 1)
// climbs on: none below four times kThinnedSize values; the one of
// MakeEndSample (the kEndCount values at the end asked for, and every k-th
// of the others, k = n / kThinnedSize); and, only where k is above
// kFarStride (beyond 1,252,499 values), a second that keeps kEndCount *
// kThinnedGrowth values of that end whole and every (k / kThinnedGrowth)-th
// of the others. Each holds the values named, its weight makes it stand
// for all n values, and its weighted sum is close to n (n - 1) / 2.
TEST(EndSamples, ASecondDenserSampleOnlyBeyondTheFarStride) {
  struct Level {
    int stride;
    int ends;
  };
  struct Case {
    int n;
    std::vector<Level> levels;
  };
  const Case cases[] = {{9999, {}},
                        {10000, {{4, 1250}}},
                        {1000000, {{400, 1250}}},
                        {1252499, {{500, 1250}}},
                        {1252500, {{501, 1250}, {62, 10000}}},
                        {3000000, {{1200, 1250}, {150, 10000}}}};
  for (const Case& c : cases) {
    std::vector<double> sorted(static_cast<std::size_t>(c.n));
    for (int i = 0; i < c.n; ++i) sorted[static_cast<std::size_t>(i)] = i;
    const double total = c.n * (c.n - 1.0) / 2.0;
    for (bool upper : {false, true}) {
      SCOPED_TRACE(std::to_string(c.n) + (upper ? " values, upper end" : " values, lower end"));
      likelihood::EndSamples samples;
      const int count = likelihood::MakeEndSamples(sorted, upper, samples);
      ASSERT_EQ(count, static_cast<int>(c.levels.size()));
      ASSERT_EQ(samples.count, count);
      for (int level = 0; level < count; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        const Level& expected = c.levels[static_cast<std::size_t>(level)];
        const likelihood::EndSample& sample = samples.levels[level];
        ASSERT_EQ(sample.end.count, expected.ends);
        for (int i = 0; i < expected.ends; ++i) {
          ASSERT_EQ(sample.end[i], upper ? c.n - 1 - i : i);
        }
        const int rests = (c.n - expected.ends + expected.stride - 1) / expected.stride;
        ASSERT_EQ(sample.rest.count, rests);
        double sum = 0.0;
        for (int i = 0; i < expected.ends; ++i) sum += sample.end[i];
        double rest = 0.0;
        for (int i = 0; i < rests; ++i) {
          const int index = expected.ends + i * expected.stride;
          ASSERT_EQ(sample.rest[i], upper ? c.n - 1 - index : index);
          rest += sample.rest[i];
        }
        EXPECT_NEAR(expected.ends + sample.weight * rests, c.n, 1e-9 * c.n);
        EXPECT_NEAR(sum + sample.weight * rest, total, 0.01 * total);
      }
    }
  }
}

// The thinned samples a fit of n values climbs on: none below four times
// kThinnedSize values; every k-th value (k = n / kThinnedSize) with the
// smallest; and a second, denser one of every (k / kThinnedGrowth)-th only
// where k is above kFarStride (beyond 1,250,000 values), so that the
// sample the ascent on all the values starts from holds at least one value
// in kFarStride * kThinnedGrowth at any n.
TEST(ThinnedSamples, ASecondDenserSampleOnlyBeyondTheFarStride) {
  struct Case {
    int n;
    std::vector<int> strides;
  };
  const Case cases[] = {{9999, {}},
                        {10000, {4}},
                        {1000000, {400}},
                        {1252499, {500}},
                        {1252500, {501, 62}},
                        {10000000, {4000, 500}}};
  for (const Case& c : cases) {
    // Values rising with their index but for the smallest, at index 7.
    DoublePackage x(c.n);
    for (int i = 0; i < c.n; ++i) x[i] = 1.0 + i;
    x[7] = -1.0;
    likelihood::Thinnings thinnings;
    const int levels = likelihood::Thinned(x, c.n, false, thinnings);
    ASSERT_EQ(levels, static_cast<int>(c.strides.size())) << c.n;
    for (int level = 0; level < levels; ++level) {
      const int k = c.strides[static_cast<std::size_t>(level)];
      const int every = (c.n + k - 1) / k;
      ASSERT_EQ(thinnings.counts[level], every + 1) << c.n << " level " << level;
      const DoublePackage& sample = thinnings.values[level];
      for (int j = 0; j < every; ++j) ASSERT_EQ(sample[j], x[j * k]);
      EXPECT_EQ(sample[every], -1.0) << c.n << " level " << level;
    }
  }
}

}  // namespace
