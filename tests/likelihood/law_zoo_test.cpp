// The law zoo itself (tests/support/law_zoo.h): every shape and change
// comes over the first 40 seeds, each sample being what its shape and
// change say; a seed gives the same values every time and on every
// platform (the engine's own guaranteed output); a sample is made again from
// its name; a moved sample is its base moved by the move its seed picks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "tests/support/law_zoo.h"

namespace {

constexpr int kZooRun = zoo::kShapes * zoo::kChanges;

// The share of the values equal to the value at the bottom (top) end.
double PileShare(const std::vector<double>& x, bool top) {
  const double end = top ? *std::max_element(x.begin(), x.end()) : *std::min_element(x.begin(), x.end());
  return static_cast<double>(std::count(x.begin(), x.end(), end)) / static_cast<double>(x.size());
}

// Whether v has at most `digits` significant decimal digits.
bool HasDigits(double v, int digits) {
  if (v == 0.0) return true;
  char text[40];
  std::snprintf(text, sizeof text, "%.*e", digits - 1, v);
  return std::strtod(text, nullptr) == v;
}

// The share of a bounded sample in the middle fifth of its range against
// the share in the fifth at each end.
struct Thirds {
  double low, middle, high;
};
Thirds EndShares(const std::vector<double>& x) {
  Thirds t{0, 0, 0};
  for (double v : x) {
    if (v < 0.2) t.low += 1;
    else if (v >= 0.4 && v < 0.6) t.middle += 1;
    else if (v >= 0.8) t.high += 1;
  }
  const double n = static_cast<double>(x.size());
  return {t.low / n, t.middle / n, t.high / n};
}

// The standard deviation of x.
double ZooSpread(const std::vector<double>& x) {
  double mean = 0.0;
  for (double v : x) mean += v;
  mean /= static_cast<double>(x.size());
  double s = 0.0;
  for (double v : x) s += (v - mean) * (v - mean);
  return std::sqrt(s / static_cast<double>(x.size()));
}

TEST(LawZoo, EveryShapeAndChangeComesOverTheFirstSeeds) {
  std::set<std::pair<int, int>> seen;
  for (int seed = 0; seed < kZooRun; ++seed) {
    const zoo::Sample s = zoo::Draw(static_cast<std::uint64_t>(seed), 50);
    seen.insert({static_cast<int>(s.shape), static_cast<int>(s.change)});
  }
  EXPECT_EQ(seen.size(), static_cast<std::size_t>(kZooRun));
}

TEST(LawZoo, SamplesHaveTheirShapeAndChange) {
  for (int seed = 0; seed < 3 * kZooRun; ++seed) {
    const zoo::Sample s = zoo::Draw(static_cast<std::uint64_t>(seed), 4000);
    SCOPED_TRACE(s.name);
    const std::vector<double>& x = s.values;
    ASSERT_EQ(x.size(), 4000u);
    for (double v : x) ASSERT_TRUE(std::isfinite(v));
    const double least = *std::min_element(x.begin(), x.end());
    const double most = *std::max_element(x.begin(), x.end());
    const bool bounded = s.shape <= zoo::Shape::kFallingFromEnd;
    if (bounded) {
      EXPECT_GE(least, 0.0);
      EXPECT_LE(most, 1.0);
    }
    if (s.change == zoo::Change::kNone && bounded) {
      const Thirds t = EndShares(x);
      switch (s.shape) {
        case zoo::Shape::kUShaped:  // both ends above the middle
          EXPECT_GT(std::min(t.low, t.high), t.middle);
          break;
        case zoo::Shape::kJShaped:  // one end far above the other and the middle
          EXPECT_GT(std::max(t.low, t.high), 2.0 * std::max(t.middle, std::min(t.low, t.high)));
          break;
        default:  // one end above the middle, the other below it
          EXPECT_GT(std::max(t.low, t.high), t.middle);
          EXPECT_LT(std::min(t.low, t.high), t.middle);
      }
    }
    if (s.shape == zoo::Shape::kRightTail && s.change == zoo::Change::kNone) {
      EXPECT_GE(least, 0.0);
      // A tail of index at most 5: values of many times the median.
      std::vector<double> sorted = x;
      std::sort(sorted.begin(), sorted.end());
      EXPECT_GT(most, 4.0 * sorted[sorted.size() / 2]);
    }
    if (s.shape == zoo::Shape::kTwoSidedTail && s.change == zoo::Change::kNone) {
      EXPECT_LT(least, -3.0);
      EXPECT_GT(most, 3.0);
    }
    switch (s.change) {
      case zoo::Change::kPileAtTop:
        EXPECT_GE(PileShare(x, true), 0.05);
        break;
      case zoo::Change::kPileAtBottom:
      case zoo::Change::kPileAtMinimum:
        EXPECT_GE(PileShare(x, false), 0.04);
        break;
      case zoo::Change::kRounded:
        for (double v : x) ASSERT_TRUE(HasDigits(v, 3)) << v;
        break;
      case zoo::Change::kNone:
        EXPECT_LT(std::max(PileShare(x, true), PileShare(x, false)), 0.01);
        break;
    }
  }
}

TEST(LawZoo, TheEngineGivesItsStandardOutput) {
  // The 10000th output of a default-constructed std::mt19937_64, which the
  // C++ standard fixes; the zoo's draws are arithmetic on this engine's
  // bits alone.
  std::mt19937_64 engine;
  engine.discard(9999);
  EXPECT_EQ(engine(), 9981545732273789042ull);
}

TEST(LawZoo, ASampleIsMadeAgainFromItsSeedAndName) {
  for (std::uint64_t seed : {0ull, 7ull, 39ull, 1234ull}) {
    const zoo::Sample a = zoo::Draw(seed, 500);
    const zoo::Sample b = zoo::Draw(seed, 500);
    EXPECT_EQ(a.values, b.values);
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(zoo::Remade(a.name, 500).values, a.values);
    const zoo::Sample moved = zoo::DrawMoved(seed, 500);
    EXPECT_EQ(zoo::Remade(moved.name, 500).values, moved.values);
    EXPECT_NE(zoo::Draw(seed + 1, 500).values, a.values);
  }
  EXPECT_TRUE(zoo::Remade("skewed/plain/x", 10).values.empty());
  EXPECT_TRUE(zoo::Remade("u-shaped/plain/7", 10).values.empty());  // seed 7 is another shape
}

TEST(LawZoo, AMovedSampleIsItsBaseMoved) {
  for (std::uint64_t seed = 0; seed < 40; ++seed) {
    const zoo::Sample base = zoo::Draw(seed, 300);
    const zoo::Sample moved = zoo::DrawMoved(seed, 300);
    SCOPED_TRACE(moved.name);
    double scale = 0.0, shift = 0.0;
    zoo::PickedMove(base, &scale, &shift);
    EXPECT_EQ(moved.scale, scale);
    EXPECT_EQ(moved.shift, shift);
    EXPECT_GE(std::fabs(std::log10(scale)), 0.0);
    EXPECT_LE(std::fabs(std::log10(scale)), 150.0);
    ASSERT_EQ(moved.values.size(), base.values.size());
    for (std::size_t i = 0; i < base.values.size(); ++i) {
      ASSERT_EQ(moved.values[i], base.values[i] * scale + shift) << i;
    }
  }
  // The moves the seeds pick reach both far ends of the scales and shifts
  // of many spreads.
  double smallest = 1.0, largest = 1.0, nearest = HUGE_VAL, farthest = 0.0;
  int unshifted = 0;
  for (std::uint64_t seed = 0; seed < 200; ++seed) {
    const zoo::Sample base = zoo::Draw(seed, 200);
    double scale = 0.0, shift = 0.0;
    zoo::PickedMove(base, &scale, &shift);
    smallest = std::min(smallest, scale);
    largest = std::max(largest, scale);
    if (shift == 0.0) {
      ++unshifted;
      continue;
    }
    const double spreads = std::fabs(shift / scale) / ZooSpread(base.values);
    nearest = std::min(nearest, spreads);
    farthest = std::max(farthest, spreads);
  }
  EXPECT_LT(smallest, 1e-120);
  EXPECT_GT(largest, 1e120);
  EXPECT_GT(unshifted, 20);
  EXPECT_LT(nearest, 1.0);
  EXPECT_GT(farthest, 1e8);
  EXPECT_LT(farthest, 1.0001e9);
}

}  // namespace
