// The viewer's graph builder: the series and the ranges built from a
// distribution, on default and user scales.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>

#include "app/viewer/viewergraph.h"
#include "tests/viewer/viewer_support.h"

namespace {

// Holds the builder's inputs and outputs together. The series points into the arrays, so they must
// live as long as the series is read; a copied Built would still point into the original.
struct Built {
  wingraph settings;
  datagraph series{0};
  ViewerSeries arrays;
  double maxDensity = 0.0;

  explicit Built(Distribution& d, bool xDefault = true, double from = 0.0, double to = 0.0) {
    settings.xAxisDefault = xDefault;
    settings.xScaleMin = from;
    settings.xScaleMax = to;
    // A starting value that no build here produces by itself. Tests of ranges or parameters that
    // draw nothing look for 0.75 in maxDensity to see that the maximum was left alone.
    settings.yMax = 0.75;
    BuildViewerGraph(d, settings, series, arrays, maxDensity);
  }
};

TEST(ViewerGraph, NormalOverTheRoundedDisplayLimits) {
  DistPtr normal = NewDist(kDistNormal, 0, 1);
  Built b(*normal);
  ASSERT_EQ(b.series.count, 100);
  EXPECT_EQ(b.series.drawStyle, 2) << "a filled polygon";
  EXPECT_EQ(b.series.x, b.arrays.x.data());
  double lo = 0, hi = 0;
  normal->DisplayLimits(&lo, &hi);
  // The axis runs over round numbers that hold the display limits.
  EXPECT_LE(b.settings.xMin, lo);
  EXPECT_GE(b.settings.xMax, hi);
  EXPECT_EQ(b.settings.xMin, std::round(b.settings.xMin));
  EXPECT_EQ(b.settings.xMax, std::round(b.settings.xMax));
  // Both ends are grid points, so the 100 points are (xMax - xMin) / 99 apart.
  EXPECT_DOUBLE_EQ(b.series.x[0], b.settings.xMin);
  EXPECT_DOUBLE_EQ(b.series.x[99], b.settings.xMax);
  // y from 0 to the peak the grid meets, just below 1/sqrt(2 pi).
  const double peak = 1.0 / std::sqrt(2.0 * M_PI);
  EXPECT_EQ(b.settings.yMin, 0.0);
  EXPECT_EQ(b.settings.yMax, b.maxDensity);
  // An even number of points on a symmetric range has none at the mean. Over -4..4, for example,
  // the nearest lies 0.04 away, where the density is about 0.999 of the peak.
  EXPECT_LE(b.maxDensity, peak);
  EXPECT_GT(b.maxDensity, peak * 0.99);
  EXPECT_STREQ(b.settings.title, "Normal(0., 1.)");
}

TEST(ViewerGraph, PoissonOnePointPerInteger) {
  DistPtr poisson = NewDist(kDistPoisson, 4);
  Built b(*poisson);
  EXPECT_EQ(b.series.drawStyle, 5) << "a line";
  const double from = b.settings.xMin;
  const double to = b.settings.xMax;
  ASSERT_EQ(b.series.count, static_cast<int>(to - from) + 1) << "from its lower to its upper end inclusive";
  // The masses start at the support's lowest point 0.
  const double first = std::max(from, 0.0);
  for (int i = 0; i < b.series.count; ++i) EXPECT_EQ(b.series.x[i], first + i);
  // The largest mass of Poisson(4): 4^4 e^-4 / 4! at 3 and 4.
  EXPECT_NEAR(b.maxDensity, 256.0 / 24.0 * std::exp(-4.0), 1e-12);
}

TEST(ViewerGraph, InfiniteDensityLeavesTheMaximum) {
  // With shape 0.5 the density grows like 1 / sqrt(x) toward the minimum, so the first grid point
  // has no finite value.
  DistPtr gamma = NewDist(kDistGamma, 0, 0.5, 1);
  Built b(*gamma);
  ASSERT_EQ(b.series.count, 100);
  EXPECT_EQ(b.series.x[0], 0.0);
  EXPECT_EQ(b.series.y[0], DBL_MAX) << "the density at the minimum is infinite";
  double largest = 0.0;
  // Starts at 1 to pass over the infinite point, whose DBL_MAX as the top of the y axis would
  // flatten the rest of the curve.
  for (int i = 1; i < 100; ++i) largest = std::max(largest, b.series.y[i]);
  EXPECT_EQ(b.maxDensity, largest);
  EXPECT_EQ(b.settings.yMax, largest);
}

TEST(ViewerGraph, UserRangeTakenExactly) {
  DistPtr normal = NewDist(kDistNormal, 0, 1);
  Built b(*normal, false, -0.3, 2.7);
  ASSERT_EQ(b.series.count, 100);
  EXPECT_EQ(b.series.x[0], -0.3);
  EXPECT_DOUBLE_EQ(b.series.x[99], 2.7);
  EXPECT_EQ(b.settings.xMin, -0.3);
  EXPECT_EQ(b.settings.xMax, 2.7);
  // The y axis on its user scale.
  DistPtr other = NewDist(kDistNormal, 0, 1);
  Built user(*other);
  user.settings.yAxisDefault = false;
  user.settings.yScaleMin = 0.1;
  user.settings.yScaleMax = 0.2;
  // A second build into the same objects replaces the first, now with the y range taken from the
  // user scale instead of the densities.
  BuildViewerGraph(*other, user.settings, user.series, user.arrays, user.maxDensity);
  EXPECT_EQ(user.settings.yMin, 0.1);
  EXPECT_EQ(user.settings.yMax, 0.2);
}

TEST(ViewerGraph, DiscreteUserRangesAreBounded) {
  DistPtr poisson = NewDist(kDistPoisson, 4);
  {
    // One point per integer would mean 1e12 + 1 points; the limit keeps the first 5000, x = 0 to
    // 4999.
    Built b(*poisson, false, 0, 1e12);
    EXPECT_EQ(b.series.count, kViewerMostDiscretePoints);
    EXPECT_EQ(b.arrays.x.size(), static_cast<std::size_t>(kViewerMostDiscretePoints));
    EXPECT_EQ(b.series.x[4999], 4999.0);
  }
  {
    Built b(*poisson, false, 9, 2);
    EXPECT_EQ(b.series.count, 0) << "a reversed range draws nothing";
    EXPECT_EQ(b.series.x, nullptr);
    EXPECT_EQ(b.maxDensity, 0.75) << "the y maximum stays";
  }
  struct Case {
    double from, to;
    int count;
  };
  // The count is the whole part of to - from, plus one: 0.5..3 spans 2.5 and gives 2 + 1 = 3, and
  // 5..5 gives 1. The span of -1e308..1e308 overflows a double and still gives the limit, while a
  // NaN or infinite end gives 0.
  const Case cases[] = {{0, 10, 11},     {0.5, 3, 3},       {5, 5, 1},          {5, 4, 0},
                        {0, 1e12, 5000}, {-1e308, 1e308, 5000}, {NAN, 4, 0},        {0, INFINITY, 0}};
  for (const Case& c : cases) EXPECT_EQ(ViewerDiscretePointCount(c.from, c.to), c.count) << c.from << ".." << c.to;
}

TEST(ViewerGraph, BadParametersDrawNoCurve) {
  // A negative standard deviation is no valid Normal, so the builder leaves the series without
  // points.
  DistPtr normal = NewDist(kDistNormal, 0, -1);
  Built b(*normal);
  EXPECT_EQ(b.series.x, nullptr);
  EXPECT_EQ(b.series.count, 0);
  EXPECT_EQ(b.maxDensity, 0.75) << "the y maximum stays";
}

}  // namespace
