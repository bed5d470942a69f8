// The series builders of the fitted-distribution graph windows against
// closed forms and Boost.Math, run as the windows run them: under the
// floating-point guard of RunCalculation.
#include <gtest/gtest.h>

#include <boost/math/distributions/normal.hpp>
#include <boost/math/distributions/poisson.hpp>
#include <cfloat>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "app/graphwindows/fittedseries.h"
#include "distributions/brcdist.h"
#include "series_support.h"
#include "shared/calculate.h"
#include "tests/support/environment.h"
#include "tests/support/failing_heap.h"

namespace {

// Checks the arrays and axis ranges that the series builders produce for the fitted-distribution
// graphs. A test makes a document with NewDoc, attaches fits with AddFit, lists empty series in a
// SeriesList and runs one builder through RunCalculation. The builder fills the series' x and y
// and the limits in the wingraph, and the test compares them with values worked out separately.
// Fits must be attached and class tables calculated before the builder runs. The cumulative graphs
// plot the number of values at or below a point over n + 1, so ten values give elevenths.
const auto* const g_environment = AddLibraryEnvironment("graphseries", CalculatingHandshakes());

using boost::math::cdf;
using boost::math::complement;
using boost::math::pdf;
using boost::math::quantile;
// These parameters must match those given to NewDist in the tests that compare against kNormal and
// kPoisson; changing one side alone makes the expected values wrong.
const boost::math::normal_distribution<> kNormal(5.0, 2.5);
const boost::math::poisson_distribution<> kPoisson(3.0);
// The families' quantiles are found by a root search to about 1e-8.
constexpr double kQuantileTolerance = 1e-7;

// 1, 2, 2, 3, 4, 5, 6, 7, 8, 9 in no order.
const std::vector<double> kTen = {5, 2, 9, 1, 2, 7, 3, 8, 4, 6};
// The number of values at or below each distinct value of kTen.
const std::vector<int> kTenRanks = {1, 3, 4, 5, 6, 7, 8, 9, 10};
// Integer data over the classes 0 to 5 (class 2 empty), in no order.
const std::vector<double> kClassData = {3, 0, 5, 1, 4, 3, 1, 5, 3, 4};

// A calculation that faults yields another outcome than Ok and fails here, but the test goes on,
// because EXPECT does not return. The lambdas capture locals by reference, and the tests read the
// results right after this call.
void ExpectCalculates(const std::function<void()>& work) {
  EXPECT_EQ(RunCalculation(g_hBrcdistModule, work), CalcOutcome::Ok);
}

// The braces pick the vector's iterator-range constructor, since pointers do not convert to
// double. A series that was not built has a null x, so the tests check that pointer directly and
// do not copy it.
std::vector<double> Xs(const datagraph& s) { return {s.x, s.x + s.count}; }
std::vector<double> Ys(const datagraph& s) { return {s.y, s.y + s.count}; }

// The tolerance is absolute for wanted values up to 1 in size and relative above that: with 1e-9,
// a wanted 200 may be off by 2e-7. A size mismatch returns from this helper before any indexing,
// while the calling test carries on.
void ExpectNear(const std::vector<double>& got, const std::vector<double>& want,
                const char* what, double tolerance = 1e-12) {
  ASSERT_EQ(got.size(), want.size()) << what;
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_NEAR(got[i], want[i], tolerance * std::max(1.0, std::fabs(want[i])))
        << what << " [" << i << "]";
  }
}

// The distinct values of kTen, index for index with kTenRanks: entry 1 is the value 2, with 3
// values at or below it.
std::vector<double> TenValues() { return {1, 2, 3, 4, 5, 6, 7, 8, 9}; }

// A document of kClassData with its class tables for data type `type`.
DocPtr ClassDoc(int type) {
  DocPtr doc = NewDoc(kClassData);
  // The data type is set before Calculate, because the class tables depend on it: continuous data
  // get none.
  doc->DistributionType(type, false);
  doc->Calculate(kCalcHistograms);
  return doc;
}

// ---- Q-Q ----

TEST(QQSeries, TiesGiveOnePointAtTheLastPositionOfTheirRun) {
  DocPtr doc = NewDoc(kTen);
  AddFit(*doc, NewDist(kDistNormal, 5.0, 2.5));
  AddFit(*doc, NewDist(kDistPoisson, 3.0));
  SeriesList s;
  // Style 2 is Filled Polygon and 1 is Polygon. Both series ask for 2, so the 1 expected below can
  // only come from the builder.
  datagraph& normal = s.Add(kDistNormal, 2);
  datagraph& poisson = s.Add(kDistPoisson, 2);
  wingraph g;
  FitStyle fit;
  ExpectCalculates([&] {
    BuildQQSeries(*doc, {NameOf(kDistNormal), NameOf(kDistPoisson)}, s.list, g, &fit);
  });
  std::vector<double> y;
  // The tie at 2 fills sorted positions 2 and 3, so its one point takes the quantile at 3/11 and
  // nothing is plotted for 2/11.
  for (int r : kTenRanks) y.push_back(quantile(kNormal, r / 11.0));
  ExpectNear(Xs(normal), TenValues(), "x");
  ExpectNear(Ys(normal), y, "quantiles", kQuantileTolerance);
  EXPECT_EQ(normal.dataFlag, 1);
  EXPECT_EQ(std::string(normal.name), NameOf(kDistNormal));
  // Two series: Filled Polygon gives way to Polygon, for every fit.
  EXPECT_TRUE(fit.known);
  EXPECT_EQ(fit.drawStyle, 1);
  EXPECT_EQ(normal.drawStyle, 1);
  // A discrete fit has no Q-Q series.
  EXPECT_EQ(poisson.x, nullptr);
  // The y range covers the data and the quantiles; x is the data's.
  EXPECT_NEAR(g.yMin, std::min(1.0, y.front()), kQuantileTolerance);
  // The outer quantiles are about 1.66 and 8.34, inside the data's 1 to 9, so here the data set
  // both ends of the range.
  EXPECT_NEAR(g.yMax, std::max(9.0, y.back()), kQuantileTolerance * 10);
  EXPECT_EQ(g.xMin, 1.0);
  EXPECT_EQ(g.xMax, 9.0);
}

TEST(QQSeries, WithoutAFitTheRangeStaysOpenAndOneSeriesKeepsFilledPolygon) {
  DocPtr doc = NewDoc(kTen);
  SeriesList s;
  datagraph& gone = s.Add(kDistNormal, 2);
  wingraph g;
  FitStyle fit;
  ExpectCalculates([&] { BuildQQSeries(*doc, {NameOf(kDistNormal)}, s.list, g, &fit); });
  EXPECT_EQ(gone.x, nullptr);
  EXPECT_EQ(fit.drawStyle, 2);
  // With the minimum above the maximum the range is still empty: the first real value compared
  // with it would replace both ends.
  EXPECT_EQ(g.yMin, DBL_MAX);
  EXPECT_EQ(g.yMax, -DBL_MAX);
}

// ---- P-P ----

TEST(PPSeries, ContinuousFormAtTheDistinctValues) {
  DocPtr doc = NewDoc(kTen);
  AddFit(*doc, NewDist(kDistNormal, 5.0, 2.5));
  SeriesList s;
  datagraph& normal = s.Add(kDistNormal, 2);
  wingraph g;
  FitStyle fit;
  ExpectCalculates([&] { BuildPPSeries(*doc, {NameOf(kDistNormal)}, s.list, g, &fit); });
  std::vector<double> x, y;
  for (std::size_t j = 0; j < kTenRanks.size(); ++j) {
    // For the value 2 the point is 3/11 across and F(2) up, about 0.115 for this normal.
    x.push_back(kTenRanks[j] / 11.0);
    y.push_back(cdf(kNormal, TenValues()[j]));
  }
  ExpectNear(Xs(normal), x, "empirical");
  ExpectNear(Ys(normal), y, "fitted", 1e-9);
  EXPECT_EQ(normal.drawStyle, 2);  // alone, Filled Polygon stays
  // Both axes span the whole unit square, although the empirical values only run from 1/11 to
  // 10/11.
  EXPECT_EQ(g.xMin, 0.0);
  EXPECT_EQ(g.yMin, 0.0);
  EXPECT_EQ(g.xMax, 1.0);
  EXPECT_EQ(g.yMax, 1.0);
}

TEST(PPSeries, DiscreteFitFormByDataType) {
  // Data type "Either" and "Discrete": one point per class 0..5, the empty
  // class 2 repeating the probability of class 1. "Continuous": the class
  // tables do not exist and the fit takes the continuous form.
  const struct {
    // Data type: 0 is "Either", 1 "Continuous" and 2 "Discrete".
    int type;
    // Numbers of values at or below each point, before the division by 11. In the discrete form
    // class 2 repeats the 3 of class 1, as it adds no value.
    std::vector<double> x;
    // Where the fitted distribution function is taken. It has an entry for the empty class too, so
    // there the fitted side moves on to F(2) while the empirical side stands still.
    std::vector<double> at;
  } cases[] = {
      {0, {1, 3, 3, 6, 8, 10}, {0, 1, 2, 3, 4, 5}},
      {2, {1, 3, 3, 6, 8, 10}, {0, 1, 2, 3, 4, 5}},
      {1, {1, 3, 6, 8, 10}, {0, 1, 3, 4, 5}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    DocPtr doc = ClassDoc(c.type);
    AddFit(*doc, NewDist(kDistPoisson, 3.0));
    SeriesList s;
    datagraph& poisson = s.Add(kDistPoisson, 1);
    wingraph g;
    FitStyle fit;
    ExpectCalculates([&] { BuildPPSeries(*doc, {NameOf(kDistPoisson)}, s.list, g, &fit); });
    std::vector<double> x, y;
    for (double k : c.x) x.push_back(k / 11.0);
    for (double k : c.at) y.push_back(cdf(kPoisson, k));
    ExpectNear(Xs(poisson), x, "empirical");
    ExpectNear(Ys(poisson), y, "fitted", 1e-9);
  }
}

TEST(PPSeries, DiscreteFitOnDataThatMayNotBeDiscreteTakesTheContinuousForm) {
  std::vector<double> data = kClassData;
  data[0] = 3.5;  // not whole: discrete treatment is forbidden
  DocPtr doc = NewDoc(data);
  doc->Calculate(kCalcHistograms);
  // The premise of the test: if discrete treatment were still allowed, the points below would not
  // show which form a forbidden one takes.
  ASSERT_TRUE(doc->ForceDiscreteOff());
  // Between whole numbers the Poisson distribution function is its value at
  // the whole number below: 3.5 gets F(3).
  AddFit(*doc, NewDist(kDistPoisson, 3.0));
  SeriesList s;
  datagraph& poisson = s.Add(kDistPoisson, 1);
  wingraph g;
  FitStyle fit;
  ExpectCalculates([&] { BuildPPSeries(*doc, {NameOf(kDistPoisson)}, s.list, g, &fit); });
  // Sorted: 0 1 1 3 3 3.5 4 4 5 5.
  ExpectNear(Xs(poisson), {1 / 11.0, 3 / 11.0, 5 / 11.0, 6 / 11.0, 8 / 11.0, 10 / 11.0}, "x");
  ExpectNear(Ys(poisson),
             {cdf(kPoisson, 0), cdf(kPoisson, 1), cdf(kPoisson, 3), cdf(kPoisson, 3),
              cdf(kPoisson, 4), cdf(kPoisson, 5)},
             "y", 1e-9);
}

// ---- distribution graph ----

TEST(DistributionSeries, InputStepsAndFitsOverTheUserRange) {
  DocPtr doc = NewDoc(kTen);
  AddFit(*doc, NewDist(kDistPoisson, 3.0));
  AddFit(*doc, NewDist(kDistNormal, 5.0, 2.5));
  for (int freqType : {1, 0}) {
    SCOPED_TRACE(freqType);
    SeriesList s;
    // The kind -1 is the input data. The further arguments are the draw style, the graph type and
    // the frequency type.
    datagraph& input = s.Add(-1, 1, 0, freqType);
    datagraph& poisson = s.Add(kDistPoisson, 2, 1, freqType);
    datagraph& normal = s.Add(kDistNormal, 1, 1, 1);
    wingraph g;
    // With the default axis off, the fitted curves run over xScaleMin to xScaleMax. The input
    // steps stay at the data, which is why xMin and xMax are still expected to be 1 and 9.
    g.xAxisDefault = false;
    g.xScaleMin = 0.0;
    g.xScaleMax = 20.0;
    FitStyle fit;
    ExpectCalculates([&] {
      BuildDistributionSeries(*doc, {NameOf(kDistNormal), NameOf(kDistPoisson)}, s.list, g, &fit);
    });
    // Frequency type 0 shows counts, so probabilities are multiplied by n = 10: the last step is
    // 10 * 10/11, about 9.09. The y axis still ends at the full 10, or at 1 for relative
    // frequencies.
    const double factor = freqType == 0 ? 10.0 : 1.0;
    std::vector<double> steps;
    for (int r : kTenRanks) steps.push_back(factor * r / 11.0);
    ExpectNear(Xs(input), TenValues(), "input x");
    ExpectNear(Ys(input), steps, "input y");
    EXPECT_EQ(g.yMax, factor);
    EXPECT_EQ(g.xMin, 1.0);
    EXPECT_EQ(g.xMax, 9.0);
    // Three series: the first fit's Filled Polygon becomes Polygon, and
    // every fit takes its style, frequency type included.
    EXPECT_EQ(fit.drawStyle, 1);
    // The normal series was added with type 1 and takes the type of the Poisson, the first fit in
    // the series list, even though Normal comes first among the names. The pass with type 0 is the
    // one that shows this.
    EXPECT_EQ(normal.freqType, freqType);
    // Poisson over 0..20: 21 points at the integers.
    std::vector<double> integers, poissonY;
    for (int k = 0; k <= 20; ++k) {
      integers.push_back(k);
      poissonY.push_back(factor * cdf(kPoisson, k));
    }
    ExpectNear(Xs(poisson), integers, "poisson x");
    ExpectNear(Ys(poisson), poissonY, "poisson y", 1e-9);
    // A continuous fit: 100 points evenly from 0 to 20.
    ASSERT_EQ(normal.count, 100);
    for (int i = 0; i < 100; ++i) {
      // A hundred points leave 99 gaps, so the last point falls on 20 itself.
      const double x = 20.0 * i / 99.0;
      EXPECT_NEAR(normal.x[i], x, 1e-12);
      EXPECT_NEAR(normal.y[i], factor * cdf(kNormal, x), 1e-9 * factor);
    }
  }
}

TEST(DistributionSeries, TiedLargestValueEndsTheStepsOnce) {
  // Sorted, the data are 1 2 3 3. The run of 3s reaches the end, so no larger value follows to
  // close it, yet it must give one point, at 4/5.
  DocPtr doc = NewDoc({3, 1, 3, 2});
  SeriesList s;
  datagraph& input = s.Add(-1);
  wingraph g;
  FitStyle fit;
  ExpectCalculates([&] { BuildDistributionSeries(*doc, {}, s.list, g, &fit); });
  ExpectNear(Xs(input), {1, 2, 3}, "x");
  ExpectNear(Ys(input), {1 / 5.0, 2 / 5.0, 4 / 5.0}, "y");
  // Input data alone set no fit style, so a fit added later would keep its own.
  EXPECT_FALSE(fit.known);
}

TEST(DistributionSeries, HugeAndReversedUserRangesAllocateLittle) {
  // 0..1e9 holds 10^9 integers: the discrete curve is held to 5000 points.
  // A reversed range gives no points at all, and the series after it are
  // still drawn (their arrays exist).
  const struct {
    double lo, hi;
    int poissonPoints, normalPoints;
  } cases[] = {{0.0, 1e9, 5000, 100}, {20.0, 0.0, 0, 0}, {1e9, -1e9, 0, 0}};
  DocPtr doc = NewDoc(kTen);
  AddFit(*doc, NewDist(kDistPoisson, 3.0));
  AddFit(*doc, NewDist(kDistNormal, 5.0, 2.5));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hi);
    SeriesList s;
    s.Add(-1);
    datagraph& poisson = s.Add(kDistPoisson);
    datagraph& normal = s.Add(kDistNormal);
    wingraph g;
    g.xAxisDefault = false;
    g.xScaleMin = c.lo;
    g.xScaleMax = c.hi;
    FitStyle fit;
    failing_heap::Disarm();
    ExpectCalculates([&] {
      BuildDistributionSeries(*doc, {NameOf(kDistNormal), NameOf(kDistPoisson)}, s.list, g, &fit);
    });
    // The bound is one array of the longest curve allowed, 40,000 bytes with 8-byte doubles. An
    // array for all the integers up to 1e9 would take about 8 GB.
    EXPECT_LE(failing_heap::Largest(), 5000u * sizeof(double));
    EXPECT_EQ(poisson.count, c.poissonPoints);
    EXPECT_EQ(normal.count, c.normalPoints);
    // An empty range differs from a missing fit: the count is 0 but the arrays exist, whereas a
    // series without a fit keeps null pointers.
    EXPECT_NE(poisson.x, nullptr);
    EXPECT_NE(normal.y, nullptr);
    if (c.poissonPoints > 0) {
      EXPECT_EQ(poisson.x[0], 0.0);
      // The points held back are the far ones: the curve keeps steps of 1 from the low end and
      // stops at 4999, and is not spread thinly up to 1e9.
      EXPECT_EQ(poisson.x[4999], 4999.0);
    }
  }
}

TEST(IntegerPointCount, HeldToOneToFiveThousand) {
  const struct {
    double lo, hi;
    // The results agree with floor(hi - lo) + 1, cut off at 5000: 2.5 to 3.4 gives 1. From
    // -DBL_MAX to DBL_MAX the difference overflows to infinity, so the limit has to apply before
    // any conversion to int. A reversed range or a NaN end gives 0.
    int points;
  } cases[] = {{0, 20, 21},    {3, 7, 5},       {2.5, 2.5, 1},  {2.5, 3.4, 1},
               {0, 4999, 5000}, {0, 1e9, 5000}, {-DBL_MAX, DBL_MAX, 5000},
               {0, INFINITY, 5000}, {1, 0, 0},  {0, NAN, 0},    {NAN, 0, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(IntegerPointCount(c.lo, c.hi), c.points) << c.lo << ".." << c.hi;
  }
}

// ---- difference graph ----

TEST(DifferenceSeries, DifferencesAndTheBand) {
  // The critical distance of the two-sided Kolmogorov-Smirnov test for
  // n = 10 at significance 0.05 (Massey's table): 0.409.
  const double band = 0.40925;
  const struct {
    // A mean of 100 puts F near 0 at all the data, so the differences grow to 10/11, about 0.91.
    // That exceeds twice the band, about 0.82, and sets the y range; with a mean of 5 the band
    // sets it.
    double mean;
    int freqType;
  } cases[] = {{5.0, 1}, {5.0, 0}, {100.0, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mean);
    SCOPED_TRACE(c.freqType);
    DocPtr doc = NewDoc(kTen);
    // The band depends on the document's significance level, so the level is set before the series
    // are built.
    doc->FitSignificance(0.05);
    AddFit(*doc, NewDist(kDistNormal, c.mean, 2.5));
    SeriesList s;
    datagraph& normal = s.Add(kDistNormal, 2, 0, c.freqType);
    wingraph g;
    FitStyle fit;
    ExpectCalculates([&] { BuildDifferenceSeries(*doc, {NameOf(kDistNormal)}, s.list, g, &fit); });
    const double factor = c.freqType == 0 ? 10.0 : 1.0;
    const boost::math::normal_distribution<> F(c.mean, 2.5);
    std::vector<double> y;
    double largest = 0.0;
    for (std::size_t j = 0; j < kTenRanks.size(); ++j) {
      // Empirical minus fitted, so a point above zero means more data at or below that value than
      // the fit predicts.
      y.push_back(factor * (kTenRanks[j] / 11.0 - cdf(F, TenValues()[j])));
      largest = std::max(largest, std::fabs(y.back()));
    }
    ExpectNear(Xs(normal), TenValues(), "x");
    ExpectNear(Ys(normal), y, "differences", 1e-9);
    // The band scales with the frequency type like the differences do: in counts it is about 4.09.
    EXPECT_NEAR(g.bandLimit, factor * band, factor * 5e-4);
    // Taken from the built bandLimit and not from the rounded table value, since the range is
    // compared to within a few units in the last place. The axis is symmetric, which keeps zero in
    // the middle.
    const double top = std::max(2.0 * g.bandLimit, largest);
    EXPECT_DOUBLE_EQ(g.yMax, top);
    EXPECT_DOUBLE_EQ(g.yMin, -top);
    EXPECT_EQ(g.xMin, 1.0);
    EXPECT_EQ(g.xMax, 9.0);
  }
}

TEST(DifferenceSeries, DiscreteFitAtEveryIntegerClass) {
  DocPtr doc = ClassDoc(0);
  AddFit(*doc, NewDist(kDistPoisson, 3.0));
  SeriesList s;
  datagraph& poisson = s.Add(kDistPoisson, 1);
  wingraph g;
  FitStyle fit;
  ExpectCalculates([&] { BuildDifferenceSeries(*doc, {NameOf(kDistPoisson)}, s.list, g, &fit); });
  const double counts[] = {1, 3, 3, 6, 8, 10};
  std::vector<double> y;
  // The empty class 2 still has its point: 3/11 - F(2) is about 0.273 - 0.423 = -0.150.
  for (int k = 0; k < 6; ++k) y.push_back(counts[k] / 11.0 - cdf(kPoisson, k));
  ExpectNear(Xs(poisson), {0, 1, 2, 3, 4, 5}, "classes");
  ExpectNear(Ys(poisson), y, "differences", 1e-9);
}

// ---- box plot ----

TEST(BoxPlotSeries, RanksForTenAndElevenValues) {
  // Values k^2 (k = 1..n) in no order, so that S(k) = k^2.
  const struct {
    int n;
    // In order: the smallest value, the points at 1/8, 1/4, 1/2, 3/4 and 7/8, and the largest
    // value. An even and an odd n are needed because a point may fall between two ranks and is
    // then their mean, as (25 + 36) / 2 = 30.5.
    std::vector<double> summary;
  } cases[] = {
      // n = 10: means of S(1) S(1), S(2) S(3), S(5) S(6), S(7) S(8), S(8) S(9).
      {10, {1, 1, 6.5, 30.5, 56.5, 72.5, 100}},
      // n = 11: S(1), S(3), S(6), S(8), S(9).
      {11, {1, 1, 9, 36, 64, 81, 121}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.n);
    std::vector<double> data;
    // Counts down from n in twos, then the next loop counts up through the numbers left out: for n
    // = 10 the squares of 10 8 6 4 2, then of 1 3 5 7 9.
    for (int k = c.n; k >= 1; k -= 2) data.push_back(k * k);
    for (int k = c.n % 2 == 0 ? 1 : 2; k <= c.n; k += 2) data.push_back(k * k);
    DocPtr doc = NewDoc(data);
    AddFit(*doc, NewDist(kDistNormal, 50.0, 30.0));
    SeriesList s;
    datagraph& input = s.Add(-1);
    datagraph& normal = s.Add(kDistNormal);
    wingraph g;
    ExpectCalculates([&] { BuildBoxPlotSeries(*doc, {NameOf(kDistNormal)}, s.list, g); });
    // Reads seven values from x whatever the series' count says, so the array must hold at least
    // that many.
    ExpectNear({input.x, input.x + 7}, c.summary, "data summary");
    const boost::math::normal_distribution<> F(50.0, 30.0);
    // The normal has no finite quantile at 0 or 1, so the ends are taken half a rank inside. For n
    // = 10 that is 0.05 and 0.95, or about 0.65 and 99.35.
    const double tail = 1.0 / (2.0 * c.n);
    std::vector<double> q;
    for (double p : {tail, 0.125, 0.25, 0.5, 0.75, 0.875, 1.0 - tail}) q.push_back(quantile(F, p));
    // The quantile search is accurate to about 1e-8 standard deviations.
    ExpectNear({normal.x, normal.x + 7}, q, "quantiles", 30.0 * kQuantileTolerance);
    EXPECT_EQ(normal.y, nullptr);
    // The lowest quantile lies below the data and widens the range; the
    // highest lies below the largest value and leaves it.
    ASSERT_LT(q.front(), 1.0);
    ASSERT_LT(q.back(), c.summary.back());
    EXPECT_EQ(g.xMin, normal.x[0]);
    EXPECT_NEAR(g.xMin, q.front(), 30.0 * kQuantileTolerance);
    EXPECT_DOUBLE_EQ(g.xMax, c.summary.back());
    EXPECT_EQ(g.yMin, 0.0);
    EXPECT_EQ(g.yMax, 1.0);
  }
}

// ---- comparison graph ----

// Ten integers over [0, 50] in ten cells of width 5: cells 0, 2, 4, 5 and 9
// hold 1, 3, 3, 2 and 1 values.
DocPtr CellDoc() {
  // The largest value, 50, is the upper end of the range and counts in the last cell. No value
  // lies on an inner cell edge, so the counts do not depend on which side an edge belongs to.
  DocPtr doc = NewDoc({22, 0, 13, 50, 24, 12, 26, 14, 27, 23});
  doc->IntervalBox(4);
  doc->Intervals(10);
  doc->Calculate(kCalcHistograms);
  // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a function
  // that returns one.
  EXPECT_EQ(doc->Intervals(), 10);
  return doc;
}

TEST(ComparisonSeries, DiscreteUniformUsesItsSupportAndLeavesTheNextCurveItsRange) {
  DocPtr doc = CellDoc();
  // The probe is handed to the document through DistPtr, so the test must not delete it. The raw
  // pointer is kept to read the recorded calls while the document lives.
  auto* probe = new ProbeDistribution(NewDist(kDistDiscreteUniform, 3.0, 7.0));
  // With bounds 2.3 and 7.8 the whole numbers inside are 3 to 7. Rounding to the nearest would
  // give 2 to 8; the five expected points of mass 1/5 rule that out.
  probe->P1(2.3);
  probe->P2(7.8);
  AddFit(*doc, DistPtr(probe));
  AddFit(*doc, NewDist(kDistPoisson, 3.0));
  SeriesList s;
  s.Add(-1, 3);
  datagraph& uniform = s.Add(kDistDiscreteUniform);
  datagraph& poisson = s.Add(kDistPoisson);
  wingraph g;
  g.xAxisDefault = false;
  g.xScaleMin = 0.0;
  g.xScaleMax = 20.0;
  int inputStyle = -1;
  FitStyle fit;
  ExpectCalculates([&] {
    BuildComparisonSeries(*doc, {NameOf(kDistDiscreteUniform), NameOf(kDistPoisson)}, s.list, g,
                          &inputStyle, &fit);
  });
  // Guards the indexing below. The uniform is evaluated once over its own support, and this must
  // not overwrite the window's range, which the Poisson after it still needs.
  ASSERT_EQ(probe->calls.size(), 1u);
  EXPECT_EQ(probe->calls[0].n, 5);
  EXPECT_EQ(probe->calls[0].lo, 3.0);
  EXPECT_EQ(probe->calls[0].hi, 7.0);
  ExpectNear(Xs(uniform), {3, 4, 5, 6, 7}, "uniform x");
  ExpectNear(Ys(uniform), {0.2, 0.2, 0.2, 0.2, 0.2}, "uniform mass");
  // The Poisson after it: the window's range 0..20, the mass unscaled.
  std::vector<double> x, y;
  for (int k = 0; k <= 20; ++k) {
    x.push_back(k);
    y.push_back(pdf(kPoisson, k));
  }
  ExpectNear(Xs(poisson), x, "poisson x");
  ExpectNear(Ys(poisson), y, "poisson mass", 1e-9);
  // The input series' style comes back through its own variable, apart from the style shared by
  // the fits.
  EXPECT_EQ(inputStyle, 3);
}

TEST(ComparisonSeries, DiscreteDataShowOneBarPerClass) {
  DocPtr doc = ClassDoc(2);
  SeriesList s;
  datagraph& input = s.Add(-1, 3);
  wingraph g;
  int inputStyle = -1;
  FitStyle fit;
  ExpectCalculates([&] { BuildComparisonSeries(*doc, {}, s.list, g, &inputStyle, &fit); });
  EXPECT_EQ(input.dataFlag, 1);
  ExpectNear(Xs(input), {0, 1, 2, 3, 4, 5}, "classes");
  // Frequencies divide by n = 10, not by the 11 of the cumulative graphs: class 3 holds three
  // values and gets 0.3. The empty class keeps its place with a height of 0.
  ExpectNear(Ys(input), {0.1, 0.2, 0.0, 0.3, 0.2, 0.2}, "class frequencies");
  EXPECT_DOUBLE_EQ(g.yMax, 0.3);
  EXPECT_EQ(g.xMin, 0.0);
  EXPECT_EQ(g.xMax, 5.0);
}

TEST(ComparisonSeries, InputHistogramAndContinuousCurve) {
  DocPtr doc = CellDoc();
  const boost::math::normal_distribution<> F(25.0, 10.0);
  AddFit(*doc, NewDist(kDistNormal, 25.0, 10.0));
  for (int freqType : {1, 0}) {
    SCOPED_TRACE(freqType);
    SeriesList s;
    datagraph& input = s.Add(-1, 3, 0, freqType);
    datagraph& normal = s.Add(kDistNormal, 1, 0, freqType);
    wingraph g;
    g.xAxisDefault = false;
    g.xScaleMin = 0.0;
    g.xScaleMax = 50.0;
    int inputStyle = -1;
    FitStyle fit;
    ExpectCalculates([&] {
      BuildComparisonSeries(*doc, {NameOf(kDistNormal)}, s.list, g, &inputStyle, &fit);
    });
    const double factor = freqType == 0 ? 10.0 : 1.0;
    EXPECT_EQ(input.dataFlag, 0);
    ASSERT_EQ(input.count, 10);
    // For cells x holds the edges, one more than count, so this loop runs to 10 inclusive; Xs
    // would miss the edge at 50.
    for (int i = 0; i <= 10; ++i) EXPECT_NEAR(input.x[i], 5.0 * i, 1e-12);
    ExpectNear(Ys(input), {0.1 * factor, 0, 0.3 * factor, 0, 0.3 * factor, 0.2 * factor, 0, 0, 0,
                           0.1 * factor},
               "cell frequencies");
    // 100 points from 0 to 50, the density times the cell width 5.
    ASSERT_EQ(normal.count, 100);
    double top = 0.0;
    for (int i = 0; i < 100; ++i) {
      const double x = 50.0 * i / 99.0;
      EXPECT_NEAR(normal.x[i], x, 1e-12);
      // Density times width approximates the probability of a cell, which puts the curve on the
      // scale of the bars. At the mean it is about 5 * 0.04 = 0.2, below the tallest cell.
      EXPECT_NEAR(normal.y[i], factor * 5.0 * pdf(F, x), 1e-9);
      top = std::max(top, normal.y[i]);
    }
    EXPECT_DOUBLE_EQ(g.yMax, std::max(0.3 * factor, top));
    EXPECT_EQ(g.yMin, 0.0);
    EXPECT_EQ(g.xMin, 0.0);
    EXPECT_EQ(g.xMax, 50.0);
  }
}

TEST(ComparisonSeries, ContinuousFitInCellStylesFollowsTheCells) {
  DocPtr doc = CellDoc();
  const boost::math::normal_distribution<> F(25.0, 10.0);
  AddFit(*doc, NewDist(kDistNormal, 25.0, 10.0));
  for (int graphType : {0, 1, 2}) {
    SCOPED_TRACE(graphType);
    SeriesList s;
    s.Add(-1, 3, graphType);
    // In style 4 a continuous fit gives one point per cell instead of a curve of 100.
    datagraph& normal = s.Add(kDistNormal, 4, graphType);
    wingraph g;
    int inputStyle = -1;
    FitStyle fit;
    ExpectCalculates([&] {
      BuildComparisonSeries(*doc, {NameOf(kDistNormal)}, s.list, g, &inputStyle, &fit);
    });
    std::vector<double> x, y;
    for (int i = 0; i < 10; ++i) {
      const double a = 5.0 * i;
      const double b = a + 5.0;
      // Graph type 0 shows the probability of each cell at its middle; 1 and 2 show the
      // probability below and above the cell's right edge, at that edge. For the cell from 20 to
      // 25 that is 0.19 at 22.5, or 0.5 at 25.
      x.push_back(graphType == 0 ? a + 2.5 : b);
      y.push_back(graphType == 0   ? cdf(F, b) - cdf(F, a)
                  : graphType == 1 ? cdf(F, b)
                                   : cdf(complement(F, b)));
    }
    EXPECT_EQ(normal.drawStyle, 4);
    ExpectNear(Xs(normal), x, "cell x");
    ExpectNear(Ys(normal), y, "cell y", 1e-9);
  }
}

TEST(ComparisonSeries, DiscreteFitInACellStyleIsFilledAtTheIntegers) {
  DocPtr doc = CellDoc();
  AddFit(*doc, NewDist(kDistPoisson, 3.0));
  SeriesList s;
  s.Add(-1, 3);
  datagraph& poisson = s.Add(kDistPoisson, 4);
  wingraph g;
  g.xAxisDefault = false;
  g.xScaleMin = 0.0;
  g.xScaleMax = 20.0;
  int inputStyle = -1;
  FitStyle fit;
  ExpectCalculates([&] {
    BuildComparisonSeries(*doc, {NameOf(kDistPoisson)}, s.list, g, &inputStyle, &fit);
  });
  EXPECT_EQ(poisson.drawStyle, 4);
  // One point for each integer of the user range, not one for each of the ten cells, and the mass
  // is not multiplied by the cell width.
  ASSERT_EQ(poisson.count, 21);
  for (int k = 0; k <= 20; ++k) {
    EXPECT_EQ(poisson.x[k], k);
    EXPECT_NEAR(poisson.y[k], pdf(kPoisson, k), 1e-9);
  }
}

TEST(ComparisonSeries, StyleOfTheFirstFitAndTheCapOfTheRange) {
  // A narrow density reaches 5 * 0.4 / 0.1 = 20 per cell: the y range
  // stops at twice the tallest cell (0.3).
  DocPtr doc = CellDoc();
  AddFit(*doc, NewDist(kDistNormal, 25.0, 0.1));
  AddFit(*doc, NewDist(kDistPoisson, 3.0));
  SeriesList s;
  s.Add(-1, 3);
  datagraph& normal = s.Add(kDistNormal, 2, 0, 1);
  // Differs from the normal series in all three style values, so the equal values checked below
  // must have been copied from the first fit.
  datagraph& poisson = s.Add(kDistPoisson, 5, 1, 0);
  wingraph g;
  int inputStyle = -1;
  FitStyle fit;
  ExpectCalculates([&] {
    BuildComparisonSeries(*doc, {NameOf(kDistNormal), NameOf(kDistPoisson)}, s.list, g,
                          &inputStyle, &fit);
  });
  EXPECT_EQ(fit.drawStyle, 1);
  EXPECT_EQ(normal.drawStyle, 1);
  EXPECT_EQ(poisson.drawStyle, 1);
  EXPECT_EQ(poisson.graphType, 0);
  EXPECT_EQ(poisson.freqType, 1);
  EXPECT_DOUBLE_EQ(g.yMax, 0.6);
}

// ---- failures ----

TEST(SeriesBuilders, AMathErrorInsideAFitLeavesTheBuilderAndLeaksNothing) {
  DocPtr doc = NewDoc(kTen);
  auto* probe = new ProbeDistribution(NewDist(kDistNormal, 5.0, 2.5));
  // The series needs nine quantiles, so the failure comes partway through it and not before its
  // first point.
  probe->failAfter = 3;
  AddFit(*doc, DistPtr(probe));
  AddFit(*doc, NewDist(kDistExponential, 0.2));
  SeriesList s;
  datagraph& exponential = s.Add(kDistExponential);
  datagraph& normal = s.Add(kDistNormal);
  wingraph g;
  FitStyle fit;
  // The shown list is sorted: Exponential is built before the failing fit.
  EXPECT_EQ(RunCalculation(g_hBrcdistModule,
                           [&] {
                             BuildQQSeries(*doc, {NameOf(kDistExponential), NameOf(kDistNormal)},
                                           s.list, g, &fit);
                           }),
            CalcOutcome::MathFault);
  // The series finished before the fault stays complete, with one point for each of the nine
  // distinct values.
  EXPECT_EQ(exponential.count, 9);
  // Null pointers show that the failed series was not left with partly filled arrays.
  EXPECT_EQ(normal.x, nullptr);
  EXPECT_EQ(normal.y, nullptr);
}

TEST(FittedDistribution, OnlyFittedEntriesOfTheListInUse) {
  DocPtr doc = NewDoc(kTen);
  AddFit(*doc, NewDist(kDistNormal, 5.0, 2.5));
  Distribution* unfitted = AddFit(*doc, NewDist(kDistGamma, 2.0, 2.0));
  // The entry stays in the document's list but counts as not estimated, so the lookup must treat
  // it like a missing one.
  unfitted->EstimateDone(false);
  EXPECT_NE(FittedDistribution(*doc, NameOf(kDistNormal)), nullptr);
  EXPECT_EQ(FittedDistribution(*doc, NameOf(kDistGamma)), nullptr);
  EXPECT_EQ(FittedDistribution(*doc, NameOf(kDistNormal) + " [no fit]"), nullptr);
  EXPECT_EQ(FittedDistribution(*doc, NameOf(kDistPoisson)), nullptr);
  // Switches the list that is searched; the normal fit is still in the other list, yet it is no
  // longer found.
  doc->MleEstimatesUsed(false);  // the moment list is empty
  EXPECT_EQ(FittedDistribution(*doc, NameOf(kDistNormal)), nullptr);
}

TEST(FitStyle, AnAddedSeriesKeepsItsStyleUntilAFitWasBuilt) {
  datagraph series(kDistNormal);
  series.drawStyle = 2;
  series.graphType = 1;
  series.freqType = 0;
  // The style is not marked as known, so the series is left alone even though the last argument is
  // true.
  GiveFitStyle(FitStyle{}, series, true);
  EXPECT_EQ(series.drawStyle, 2);
  // With false only the draw style is checked to change, while graph type 1 stays. With true, as
  // below, the graph type and the frequency type follow the fit as well.
  GiveFitStyle(FitStyle{true, 5, 2, 1}, series, false);
  EXPECT_EQ(series.drawStyle, 5);
  EXPECT_EQ(series.graphType, 1);
  GiveFitStyle(FitStyle{true, 1, 2, 1}, series, true);
  EXPECT_EQ(series.drawStyle, 1);
  EXPECT_EQ(series.graphType, 2);
  EXPECT_EQ(series.freqType, 1);
}

}  // namespace
