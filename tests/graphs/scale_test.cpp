// Axis scales: the step, bounds, ticks and label digits of a range, and the
// ranges a scale refuses.
#include <gtest/gtest.h>

#include <cmath>

#include "graphs/brcgraph.h"

namespace {

struct ScaleCase {
  double min, max;
  int logRange;
  double scaleBound, scaleRange;  // scaled units
  double lowBound, range;
  int ticks;
  bool extraScale;
  int depth, length;
};

// Each case worked by hand from the rounding rules: L = floor(log10(max -
// min)), the range in units of 10^(L - 1) rounded outward, the step by the
// rounded width.
const ScaleCase kCases[] = {
    {0, 1, 0, 0, 10, 0, 1, 6, true, 1, 2},
    {0, 100, 2, 0, 10, 0, 100, 6, true, 1, 3},
    {0, 37, 1, 0, 40, 0, 40, 5, false, 1, 2},
    {-1.3, 2.7, 0, -20, 50, -2, 5, 6, false, 1, 1},
    {0.012, 0.0345, -2, 10, 25, 0.01, 0.025, 6, true, 1, 2},
    {12.3, 12.9, -1, 1230, 60, 12.3, 0.6, 7, false, 2, 3},
    {1000, 2500, 3, 10, 16, 1000, 1600, 9, true, 1, 4},
    {0, 9.99, 0, 0, 100, 0, 10, 6, true, 1, 2},
    {0.5, 100.4, 1, 0, 100, 0, 100, 6, true, 1, 3},  // width 101: the top is lowered by one
};

void ExpectCase(const graphScale& s, const ScaleCase& c) {
  EXPECT_EQ(s.GoodData(), 1);
  EXPECT_EQ(s.LogRange(), c.logRange);
  EXPECT_EQ(s.ScaleBound(), c.scaleBound);
  EXPECT_EQ(s.ScaleRange(), c.scaleRange);
  // Within the rounding of the last subtraction (12.9 - 12.3 is not 0.6 in
  // binary).
  EXPECT_DOUBLE_EQ(s.LowBound(), c.lowBound);
  EXPECT_DOUBLE_EQ(s.Range(), c.range);
  EXPECT_EQ(s.Ticks(), c.ticks);
  EXPECT_EQ(s.ExtraScale(), c.extraScale ? 1 : 0);
  EXPECT_EQ(s.Depth(), c.depth);
  EXPECT_EQ(s.Length(), c.length);
  EXPECT_EQ(s.MinData(), c.min);
  EXPECT_EQ(s.MaxData(), c.max);
}

TEST(GraphScale, RoundsRangesOutwardToTheStep) {
  for (const ScaleCase& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.min << " .. " << c.max);
    ExpectCase(graphScale(c.min, c.max), c);
    // SetData reaches the same result from any earlier range.
    graphScale again(-5.0, 5.0);
    EXPECT_TRUE(again.SetData(c.min, c.max));
    ExpectCase(again, c);
  }
}

TEST(GraphScale, RefusesRangesItCannotScale) {
  const double kRefused[][2] = {
      {3, 3},             // empty
      {2, 1},             // inverted
      {0, 1e300},         // too large to scale by 10^16
      {-1e300, 0},
      {1e-300, 2e-300},   // too small to scale by 10^16
      {0, NAN},
      {0, INFINITY},
  };
  for (const auto& r : kRefused) {
    SCOPED_TRACE(testing::Message() << r[0] << " .. " << r[1]);
    graphScale s(r[0], r[1]);
    EXPECT_EQ(s.GoodData(), 0);
    EXPECT_EQ(s.Ticks(), 1);  // no range accepted yet
  }
}

TEST(GraphScale, ZeroIsAnAllowedBound) {
  graphScale s(0.0, 0.000001);
  EXPECT_EQ(s.GoodData(), 1);
  EXPECT_EQ(s.LogRange(), -6);
  EXPECT_NEAR(s.Range(), 1e-6, 1e-18);
  EXPECT_EQ(s.Ticks(), 6);
}

TEST(GraphScale, RefusedSetDataKeepsTheLastTicks) {
  graphScale s(12.3, 12.9);
  ASSERT_EQ(s.Ticks(), 7);
  EXPECT_FALSE(s.SetData(3.0, 3.0));
  EXPECT_EQ(s.GoodData(), 0);
  EXPECT_EQ(s.Ticks(), 7);
  EXPECT_TRUE(s.SetData(0.0, 1.0));
  EXPECT_EQ(s.Ticks(), 6);
}

TEST(GraphScale, AssignmentCopiesEverything) {
  graphScale a(1000, 2500);
  graphScale b(0, 1);
  b = a;
  ExpectCase(b, kCases[6]);
}

}  // namespace
