// The track bars driven directly: ranges by kind and value, positions,
// the order rules after a movement and the adjustments after a typed value.
#include <gtest/gtest.h>

#include <array>

#include "app/viewer/trackbars.h"
#include "tests/viewer/viewer_support.h"

namespace {

std::array<int, 4> TypesOf(int index) {
  std::array<int, 4> types{};
  for (int k = 1; k <= 4; ++k) types[static_cast<std::size_t>(k - 1)] = DistributionParameterType(index, k);
  return types;
}

// A distribution with its bars set up as a choice sets them.
struct Bars {
  DistPtr dist;
  ViewerTrackBars bars;
  Bars(int index, std::vector<double> params) : dist(NewDist(index, params)) {
    bars.Attach(dist.get(), TypesOf(index));
    bars.SetRangesForChoice();
  }
};

void ExpectRange(const ViewerTrackBars& bars, int k, double lo, double hi, int position) {
  EXPECT_DOUBLE_EQ(bars.Range(k).lo, lo) << "bar " << k;
  EXPECT_DOUBLE_EQ(bars.Range(k).hi, hi) << "bar " << k;
  EXPECT_EQ(bars.Position(k), position) << "bar " << k;
}

TEST(ViewerTrackBars, RangesOfTheSampleChoices) {
  {
    Bars b(kDistBeta, {0, 1, 1.5, 3});
    ExpectRange(b.bars, 1, -10, 10, 50);
    ExpectRange(b.bars, 2, -10, 10, 55);
    ExpectRange(b.bars, 3, 0.1, 10, 14);
    ExpectRange(b.bars, 4, 0.1, 10, 29);
  }
  {
    Bars b(kDistTriangular, {1, 7, 3});
    ExpectRange(b.bars, 1, -70, 70, 50);
    ExpectRange(b.bars, 2, -70, 70, 55);
    ExpectRange(b.bars, 3, -70, 70, 52);
  }
  {
    Bars b(kDistHypergeometric, {10, 50, 100});
    ExpectRange(b.bars, 1, 1, 101, 9);
    ExpectRange(b.bars, 2, 1, 101, 49);
    ExpectRange(b.bars, 3, 1, 1001, 9);
  }
  {
    // Johnson SB: bars 1 and 2 together, then a decade range replaces bar 2's.
    Bars b(kDistJohnsonSB, {0, 1, 1, 1});
    ExpectRange(b.bars, 1, -10, 10, 50);
    ExpectRange(b.bars, 2, 0.1, 10, 9);
    ExpectRange(b.bars, 3, -10, 10, 55);
  }
}

TEST(ViewerTrackBars, RangeRulesByKindAndValue) {
  // A real 0: -10..10 at position 50.
  Bars normal(kDistNormal, {0, 1});
  ExpectRange(normal.bars, 1, -10, 10, 50);

  // Symmetric kind 5 over both bars from the larger magnitude.
  Bars uniform(kDistUniform, {-30, 1});
  ExpectRange(uniform.bars, 1, -300, 300, 45);
  ExpectRange(uniform.bars, 2, -300, 300, 50);

  // Two parameters of 0 get the range of a single 0, not an empty one.
  Bars zeros(kDistUniform, {0, 0});
  ExpectRange(zeros.bars, 1, -10, 10, 50);
  ExpectRange(zeros.bars, 2, -10, 10, 50);

  // Decade ranges, held between 1e-100 and 1e99.
  struct Decade {
    double value, lo, hi;
  };
  for (const Decade& c : {Decade{1.5, 0.1, 10}, Decade{0.5, 0.01, 1}, Decade{1e-100, 1e-100, 1e-99},
                          Decade{5e99, 1e98, 1e99}}) {
    Bars poisson(kDistPoisson, {c.value});
    EXPECT_DOUBLE_EQ(poisson.bars.Range(1).lo, c.lo) << c.value;
    EXPECT_DOUBLE_EQ(poisson.bars.Range(1).hi, c.hi) << c.value;
  }

  // Integer spans, capped at 1000.
  struct Span {
    double value, hi;
    int position;
  };
  for (const Span& c : {Span{5, 11, 40}, Span{50, 101, 49}, Span{5000, 1001, 100}, Span{7.9, 11, 60}}) {
    Bars binomial(kDistBinomial, {c.value, 0.5});
    ExpectRange(binomial.bars, 1, 1, c.hi, c.position);
    EXPECT_DOUBLE_EQ(binomial.dist->P1(), static_cast<int>(c.value)) << "rounded down and stored";
  }

  // Probabilities: 0.5 at 50, 0.999 at 99 (truncated).
  Bars geometric(kDistGeometric, {0.5});
  ExpectRange(geometric.bars, 1, 0, 1, 50);
  Bars logarithmic(kDistLogarithmic, {0.999});
  EXPECT_EQ(logarithmic.bars.Position(1), 99);

  // Discrete uniform: each bar symmetric about 0 with its own span.
  Bars discrete(kDistDiscreteUniform, {1, 6});
  ExpectRange(discrete.bars, 1, -10, 10, 55);
  ExpectRange(discrete.bars, 2, -10, 10, 80);
}

TEST(ViewerTrackBars, PositionsAndValues) {
  Bars b(kDistBinomial, {5, 0.5});
  EXPECT_EQ(b.bars.PositionOf(1, -1e300), 0) << "clamped at the lower end";
  EXPECT_EQ(b.bars.PositionOf(1, 1e300), 100) << "clamped at the upper end";
  EXPECT_DOUBLE_EQ(b.bars.ValueAt(1, 55), 6.0) << "1 + 10 * 0.55 = 6.5, rounded down";
  EXPECT_DOUBLE_EQ(b.bars.ValueAt(2, 37), 0.37);
  b.bars.SetPosition(2, 140);
  EXPECT_EQ(b.bars.Position(2), 100);
}

// Moves bar k to `position` with the value it shows, as a movement does
// before the order rules run.
unsigned Move(Bars& b, int k, int position) {
  b.bars.SetPosition(k, position);
  SetViewerParameter(*b.dist, k, b.bars.ValueAt(k, position));
  return b.bars.KeepOrder(k);
}

TEST(ViewerTrackBars, OrderRulesAfterAMovement) {
  struct Case {
    const char* what;
    int index;
    std::vector<double> params;
    int bar, position;
    std::array<int, 3> expected;  // positions of bars 1-3 afterwards (-1: not looked at)
    unsigned moved;
  };
  const Case cases[] = {
      {"Uniform bar 1 past bar 2", kDistUniform, {0, 1}, 1, 70, {70, 71, -1}, 3},
      {"Uniform bar 1 at 100", kDistUniform, {0, 1}, 1, 100, {99, 100, -1}, 3},
      {"Uniform bar 1 below bar 2", kDistUniform, {0, 1}, 1, 40, {40, 55, -1}, 0},
      {"Uniform bar 2 at 0", kDistUniform, {0, 1}, 2, 0, {0, 1, -1}, 3},
      {"Uniform bar 2 below bar 1", kDistUniform, {0, 1}, 2, 30, {29, 30, -1}, 3},
      {"Discrete Uniform bar 1 past bar 2", kDistDiscreteUniform, {1, 6}, 1, 90, {90, 95, -1}, 3},
      {"Discrete Uniform bar 1 at 100", kDistDiscreteUniform, {1, 6}, 1, 100, {95, 100, -1}, 3},
      {"Discrete Uniform bar 2 at 0", kDistDiscreteUniform, {1, 6}, 2, 0, {0, 5, -1}, 3},
      {"Triangular mode above the maximum", kDistTriangular, {1, 7, 3}, 3, 90, {50, 90, 90}, 6},
      {"Triangular mode below the minimum", kDistTriangular, {1, 7, 3}, 3, 10, {10, 55, 10}, 5},
      {"Triangular minimum past the maximum", kDistTriangular, {1, 7, 3}, 1, 80, {80, 81, 81}, 7},
      {"Triangular minimum past the mode", kDistTriangular, {1, 7, 3}, 1, 53, {53, 55, 53}, 5},
      {"Triangular maximum below the mode", kDistTriangular, {1, 7, 3}, 2, 51, {50, 51, 51}, 6},
      {"Hypergeometric sample up to N", kDistHypergeometric, {10, 50, 100}, 1, 99, {99, 49, 100}, 5},
      {"Hypergeometric sample below N", kDistHypergeometric, {10, 50, 100}, 1, 20, {20, 49, 9}, 0},
      {"Hypergeometric N below m", kDistHypergeometric, {10, 50, 100}, 3, 2, {9, 2, 2}, 6},
      {"Hypergeometric N below both", kDistHypergeometric, {60, 50, 100}, 3, 1, {1, 1, 1}, 7},
  };
  for (const Case& c : cases) {
    Bars b(c.index, c.params);
    EXPECT_EQ(Move(b, c.bar, c.position), c.moved) << c.what;
    for (int k = 1; k <= 3; ++k) {
      if (c.expected[k - 1] >= 0) {
        EXPECT_EQ(b.bars.Position(k), c.expected[k - 1]) << c.what << ", bar " << k;
      }
    }
  }
}

// Types Pk as the form does: the value taken, the bar placed, then the
// adjustment.
unsigned Type(Bars& b, int k, double value) {
  SetViewerParameter(*b.dist, k, value);
  b.bars.Place(k);
  return b.bars.AdjustAfterEdit(k);
}

TEST(ViewerTrackBars, TypedMinimumAndMaximum) {
  {
    Bars b(kDistUniform, {0, 1});
    EXPECT_EQ(Type(b, 2, 3), 0u) << "inside the range: nothing changes";
    ExpectRange(b.bars, 2, -10, 10, 65);
    EXPECT_EQ(Type(b, 1, 5), 2u) << "the maximum follows";
    EXPECT_DOUBLE_EQ(b.dist->P2(), 6.0);
    ExpectRange(b.bars, 1, -60, 60, 54);
    ExpectRange(b.bars, 2, -60, 60, 55);
  }
  {
    Bars b(kDistUniform, {0, -3});
    Type(b, 1, 0);
    EXPECT_DOUBLE_EQ(b.dist->P2(), 1.0) << "a minimum of 0 gives a maximum of 1";
  }
  {
    Bars b(kDistUniform, {60, 70});
    EXPECT_EQ(Type(b, 2, 50), 1u);
    EXPECT_DOUBLE_EQ(b.dist->P1(), 40.0) << "50 - step(50)";
    Type(b, 2, 0);
    EXPECT_DOUBLE_EQ(b.dist->P1(), -1.0);
  }
  {
    Bars b(kDistNormal, {0, 1});
    Type(b, 1, 25);
    ExpectRange(b.bars, 1, -250, 250, 55);  // outside: re-centred
    ExpectRange(b.bars, 2, 0.1, 10, 9);  // the other bar keeps its range
  }
  {
    Bars b(kDistTriangular, {1, 7, 3});
    EXPECT_EQ(Type(b, 1, 9), 6u);
    EXPECT_DOUBLE_EQ(b.dist->P2(), 10.0);
    EXPECT_DOUBLE_EQ(b.dist->P3(), 10.0) << "the mode becomes the new maximum";
    EXPECT_DOUBLE_EQ(b.bars.Range(3).hi, 100.0);
  }
  {
    Bars b(kDistTriangular, {1, 7, 3});
    EXPECT_EQ(Type(b, 3, 8), 2u);
    EXPECT_DOUBLE_EQ(b.dist->P2(), 8.0) << "a mode above the maximum moves the maximum";
  }
}

TEST(ViewerTrackBars, TypedHypergeometricAndIntegerRanges) {
  {
    Bars b(kDistHypergeometric, {10, 50, 100});
    EXPECT_EQ(Type(b, 1, 150), 4u);
    EXPECT_DOUBLE_EQ(b.dist->P3(), 250.0) << "N = 150 + step(150)";
    ExpectRange(b.bars, 3, 1, 1001, 24);
    ExpectRange(b.bars, 1, 1, 1001, 14);  // the sample size left its range
  }
  {
    Bars b(kDistHypergeometric, {10, 50, 100});
    EXPECT_EQ(Type(b, 3, 40), 4u);
    EXPECT_DOUBLE_EQ(b.dist->P3(), 60.0) << "N below m: m + step(m)";
  }
  {
    Bars b(kDistBinomial, {5, 0.5});
    Type(b, 1, 30);
    ExpectRange(b.bars, 1, 1, 101, 28);  // 29 / 100 * 100 truncates to 28 in double
    Type(b, 1, 0.5);
    EXPECT_DOUBLE_EQ(b.bars.Range(1).lo, 1.0) << "only the upper end is tested";
  }
}

}  // namespace
