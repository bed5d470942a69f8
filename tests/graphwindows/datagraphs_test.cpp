// The series of the input data's graph windows against the data: the
// histogram's layouts, normalisations and ranges, the scatter plot's values
// and square range, the autocorrelation's lags, range and axis title.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <numeric>
#include <vector>

#include "app/graphwindows/datagraphs.h"
#include "graphs/brcgraph.h"
#include "graphs/records.h"
#include "statistics/tallydoc.h"
#include "tests/support/documents.h"
#include "tests/support/environment.h"

namespace {

// The documents need the calculating libraries and the series builders the graph library as well,
// so its interface is added to the common list.
std::vector<Handshake> Handshakes() {
  std::vector<Handshake> all = CalculatingHandshakes();
  all.push_back({&OpenBrcgraphInterface, &kBrcgraphInterfaceId});
  return all;
}

// The initialiser registers the environment before main starts the tests. The pointer itself is
// not used again.
const auto* const g_environment = AddLibraryEnvironment("graphwindows", Handshakes());

// Gives the same unsorted values on each run. For n = 100 the least is 1.25 (i = 1) and the
// greatest 36 + 18.25 = 54.25 (i = 73), so neither extreme sits at the end of the data.
std::vector<double> Spread(int n) {
  std::vector<double> v;
  for (int i = 1; i <= n; ++i) v.push_back(static_cast<double>(i % 37) + 0.25 * i);
  return v;
}

// The three objects a builder fills in together. A fresh one per case keeps one case's results
// from passing for another's. The series has the id -1 of input data, which no distribution index
// can equal.
struct Built {
  wingraph graph;
  datagraph series{-1};
  SeriesArrays arrays;
};

TEST(InputSeries, ContinuousCellsFollowTheNormalisationAndGraphType) {
  const std::vector<double> values = Spread(100);
  DocPtr doc = NewDoc(values);
  doc->Calculate(kCalcHistograms);
  ASSERT_TRUE(doc->IsState(kStateHistograms));
  const int cells = doc->Intervals();
  ASSERT_GT(cells, 1);
  const double lo = *std::min_element(values.begin(), values.end());
  const double hi = *std::max_element(values.begin(), values.end());
  EXPECT_EQ(InputDrawStyle(*doc), 3);

  struct Case {
    int freqType, graphType;
    double first, last;  // what the y values must add up to, or end at
  };
  // A freqType of 0 gives counts and 1 gives shares of the total. A graphType of 0 gives each cell
  // by itself, 1 the ascending sum and 2 the descending one. So 100 values add up to 100 or to 1,
  // and the descending case is checked by its first cell, which still holds all 100.
  for (const Case c : {Case{1, 0, 1.0, 0.0}, Case{0, 0, 100.0, 0.0}, Case{1, 1, 0.0, 1.0}, Case{0, 1, 0.0, 100.0},
                       Case{0, 2, 100.0, 0.0}}) {
    SCOPED_TRACE(testing::Message() << "freq " << c.freqType << " type " << c.graphType);
    Built b;
    b.series.freqType = c.freqType;
    b.series.graphType = c.graphType;
    BuildInputSeries(*doc, b.graph, b.series, b.arrays);
    EXPECT_EQ(b.series.dataFlag, 0);
    EXPECT_EQ(b.series.count, cells);
    ASSERT_NE(b.series.x, nullptr);
    ASSERT_NE(b.series.y, nullptr);
    // x has one entry more than the series counts, as adjoining cells have one more edge than
    // there are cells. Code that walks x by count alone misses the last one.
    EXPECT_EQ(b.arrays.x.size(), static_cast<std::size_t>(cells + 1));
    EXPECT_DOUBLE_EQ(b.graph.xMin, lo);
    EXPECT_DOUBLE_EQ(b.graph.xMax, hi);
    EXPECT_EQ(b.graph.yMin, 0.0);
    // The top of the axis is the highest cell itself, with no headroom added here.
    EXPECT_DOUBLE_EQ(b.graph.yMax, *std::max_element(b.series.y, b.series.y + cells));
    const std::vector<double> y(b.series.y, b.series.y + cells);
    if (c.graphType == 0) {
      EXPECT_NEAR(std::accumulate(y.begin(), y.end(), 0.0), c.first, 1e-9);
    } else if (c.graphType == 1) {
      EXPECT_NEAR(y.back(), c.last, 1e-9);
      EXPECT_TRUE(std::is_sorted(y.begin(), y.end()));
    } else {
      EXPECT_NEAR(y.front(), c.first, 1e-9);
    }
  }
}

TEST(InputSeries, IntegerDataGoByClassUnlessDiscreteTreatmentIsOff) {
  // Class counts 2, 5, 8, 4, 1, 3 for the values 3..8.
  const int counts[] = {2, 5, 8, 4, 1, 3};
  std::vector<double> values;
  for (int k = 0; k < 6; ++k) values.insert(values.end(), counts[k], 3.0 + k);
  // Moves the 2 threes and 5 fours to the end, so the data start with the fives. The classes must
  // then come from the values and not from the order in which they arrive.
  std::rotate(values.begin(), values.begin() + 7, values.end());
  DocPtr doc = NewDoc(values);
  doc->DistributionType(2, false);
  doc->Calculate(kCalcHistograms);
  ASSERT_TRUE(doc->IsState(kStateHistograms));
  EXPECT_EQ(InputDrawStyle(*doc), 4);

  Built b;
  b.series.freqType = 0;
  b.series.graphType = 0;
  BuildInputSeries(*doc, b.graph, b.series, b.arrays);
  EXPECT_EQ(b.series.dataFlag, 1);
  ASSERT_EQ(b.series.count, 6);
  for (int k = 0; k < 6; ++k) {
    EXPECT_EQ(b.series.x[k], 3.0 + k);
    EXPECT_EQ(b.series.y[k], counts[k]);
  }
  // The range reaches half a class beyond the outer values, 3 - 0.5 and 8 + 0.5, which leaves room
  // for a whole bar around each of them.
  EXPECT_EQ(b.graph.xMin, 2.5);
  EXPECT_EQ(b.graph.xMax, 8.5);
  EXPECT_EQ(b.graph.yMax, 8.0);

  // Relative, descending cumulative: the share of the values above each class.
  b.series.freqType = 1;
  b.series.graphType = 2;
  BuildInputSeries(*doc, b.graph, b.series, b.arrays);
  // The 23 values are the sum of the counts. Each class takes off its own count before the check,
  // so the first gives 21/23 and the last 0. The continuous cells differ here: their descending
  // sum starts at the full total.
  int above = 23;
  for (int k = 0; k < 6; ++k) {
    above -= counts[k];
    EXPECT_NEAR(b.series.y[k], above / 23.0, 1e-12) << k;
  }

  // Discrete treatment off: the continuous cells over exactly min..max.
  doc->ForceDiscreteOff(true);
  EXPECT_FALSE(ShowsIntegerClasses(*doc));
  BuildInputSeries(*doc, b.graph, b.series, b.arrays);
  EXPECT_EQ(b.series.dataFlag, 0);
  EXPECT_EQ(b.graph.xMin, 3.0);
  EXPECT_EQ(b.graph.xMax, 8.0);
}

TEST(ScatterSeries, HoldsTheValuesInOrderOverOneSquareRange) {
  const std::vector<double> values = {4.0, -1.5, 9.25, 0.0, 3.0};
  DocPtr doc = NewDoc(values);
  // The scatter plot needs only the base statistics, no histogram.
  doc->Calculate(kCalcBaseStatistics);
  Built b;
  b.series.y = b.series.x;  // whatever was there before
  BuildScatterSeries(*doc, b.graph, b.series, b.arrays);
  EXPECT_EQ(b.series.dataFlag, 1);
  ASSERT_EQ(b.series.count, 5);
  EXPECT_EQ(std::vector<double>(b.series.x, b.series.x + 5), values);
  EXPECT_EQ(b.series.y, nullptr);
  // Both axes take the least and greatest of the values, -1.5 and 9.25, although these stand in
  // the second and third place of the data.
  EXPECT_EQ(b.graph.xMin, -1.5);
  EXPECT_EQ(b.graph.yMin, -1.5);
  EXPECT_EQ(b.graph.xMax, 9.25);
  EXPECT_EQ(b.graph.yMax, 9.25);
  // 199 values give crosses, 200 dots.
  EXPECT_EQ(ScatterDrawStyle(199), 1);
  EXPECT_EQ(ScatterDrawStyle(200), 5);
}

// 3 significant digits as the run time's general conversion writes them: a
// whole number keeps its point ("0.", "1.").
std::string ThreeDigits(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3g", v);
  std::string s = text;
  if (s.find_first_of(".e") == std::string::npos) s += ".";
  return s;
}

TEST(CorrelationSeries, LagsAreAFifthOfTheValuesOverFixedRanges) {
  // The number of lags is n / 5 rounded down: 99 values give 19 lags, not 20.
  for (const auto& [n, lags] : {std::pair{10, 2}, std::pair{99, 19}, std::pair{100, 20}}) {
    SCOPED_TRACE(n);
    DocPtr doc = NewDoc(Spread(n));
    doc->Calculate(kCalcCorrelation);
    ASSERT_TRUE(doc->IsState(kStateCorrelation));
    Built b;
    // The build must replace a title that is already there, even one the user typed.
    std::snprintf(b.graph.xAxisTitle, sizeof b.graph.xAxisTitle, "typed by the user");
    BuildCorrelationSeries(*doc, b.graph, b.series, b.arrays);
    EXPECT_EQ(b.series.dataFlag, 1);
    ASSERT_EQ(b.series.count, lags);
    ASSERT_NE(b.series.y, nullptr);
    for (int k = 0; k < lags; ++k) {
      // Lags are numbered from 1, while the axis starts at 0. The first point therefore stands one
      // unit inside the left edge.
      EXPECT_EQ(b.series.x[k], k + 1.0);
      EXPECT_LE(std::abs(b.series.y[k]), 1.0);
    }
    EXPECT_EQ(b.graph.xMin, 0.0);
    EXPECT_EQ(b.graph.xMax, lags);
    EXPECT_EQ(b.graph.yMin, -1.0);
    EXPECT_EQ(b.graph.yMax, 1.0);
    // The document's extremes start from zero.
    const double top = std::max(0.0, *std::max_element(b.series.y, b.series.y + lags));
    // With no coefficient below zero the lower extreme is 0 and not the smallest coefficient, so
    // the title ends in "0.)".
    const double bottom = std::min(0.0, *std::min_element(b.series.y, b.series.y + lags));
    EXPECT_EQ(std::string(b.graph.xAxisTitle), "correlation(" + ThreeDigits(top) + "," + ThreeDigits(bottom) + ")");
  }
  EXPECT_EQ(CorrelationAxisTitle(0.214, -0.187), "correlation(0.214,-0.187)");
  // The digits are rounded, not cut: -0.18751 becomes -0.188.
  EXPECT_EQ(CorrelationAxisTitle(0.21449, -0.18751), "correlation(0.214,-0.188)");
}

TEST(CorrelationSeries, MissingCoefficientsLeaveNoDrawablePoints) {
  DocPtr doc = NewDoc(Spread(50));
  doc->Calculate(kCalcBaseStatistics);
  ASSERT_FALSE(doc->IsState(kStateCorrelation));
  Built b;
  // Without coefficients the build still sets the axis from the number of values, 50 / 5 = 10, but
  // leaves no points and no pointers that drawing could follow.
  BuildCorrelationSeries(*doc, b.graph, b.series, b.arrays);
  EXPECT_EQ(b.series.dataFlag, 0);
  EXPECT_EQ(b.series.count, 0);
  EXPECT_EQ(b.series.x, nullptr);
  EXPECT_EQ(b.series.y, nullptr);
  EXPECT_EQ(b.graph.xMax, 10.0);
}

}  // namespace
