// The builders' series are what the graph library's painters draw: each
// kind, built from one document and one fit, paints its series colour
// inside the plot area of the recording surface.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/graphwindows/fittedseries.h"
#include "graphs/graph.h"
#include "series_support.h"
#include "shared/calculate.h"
#include "tests/support/recording_surface.h"

namespace {

constexpr COLORREF kFitColor = 0x00123456;

struct Kind {
  const char* name;
  std::function<Graph*(Surface*, wingraph*)> make;
  bool inputSeries;
  std::function<void(tallyDoc&, const std::vector<std::string>&, DatagraphList&, wingraph&)>
      build;
};

TEST(PaintedSeries, EveryKindDrawsItsFittedSeries) {
  FitStyle fit;
  int inputStyle = 0;
  const Kind kinds[] = {
      {"Q-Q", [](Surface* s, wingraph* g) { return new pointgraph(s, g); }, false,
       [&](tallyDoc& d, const std::vector<std::string>& shown, DatagraphList& l, wingraph& g) {
         BuildQQSeries(d, shown, l, g, &fit);
       }},
      {"P-P", [](Surface* s, wingraph* g) { return new probgraph(s, g); }, false,
       [&](tallyDoc& d, const std::vector<std::string>& shown, DatagraphList& l, wingraph& g) {
         BuildPPSeries(d, shown, l, g, &fit);
       }},
      {"comparison", [](Surface* s, wingraph* g) { return new multigraph(s, g); }, true,
       [&](tallyDoc& d, const std::vector<std::string>& shown, DatagraphList& l, wingraph& g) {
         BuildComparisonSeries(d, shown, l, g, &inputStyle, &fit);
       }},
      {"distribution", [](Surface* s, wingraph* g) { return new distgraph(s, g); }, true,
       [&](tallyDoc& d, const std::vector<std::string>& shown, DatagraphList& l, wingraph& g) {
         BuildDistributionSeries(d, shown, l, g, &fit);
       }},
      {"difference", [](Surface* s, wingraph* g) { return new deltagraph(s, g); }, false,
       [&](tallyDoc& d, const std::vector<std::string>& shown, DatagraphList& l, wingraph& g) {
         BuildDifferenceSeries(d, shown, l, g, &fit);
       }},
      {"box plot", [](Surface* s, wingraph* g) { return new boxplot(s, g); }, true,
       [&](tallyDoc& d, const std::vector<std::string>& shown, DatagraphList& l, wingraph& g) {
         BuildBoxPlotSeries(d, shown, l, g);
       }},
  };
  DocPtr doc = NewDoc({4.1, 5.3, 2.2, 6.8, 5.0, 3.9, 4.4, 7.2, 5.6, 4.8, 3.1, 5.9});
  doc->Calculate(kCalcHistograms);
  AddFit(*doc, NewDist(kDistNormal, 5.0, 1.5));
  for (const Kind& kind : kinds) {
    SCOPED_TRACE(kind.name);
    fit = FitStyle{};
    RecordingSurface surface(800, 600);
    wingraph settings;
    Graph* graph = kind.make(&surface, &settings);
    ASSERT_NE(graph, nullptr);
    DatagraphList& list = *graph->datagraphList;
    if (kind.inputSeries) {
      auto* input = new datagraph(-1);
      input->drawStyle = 1;
      input->color = 0x00000080;
      list.Add(input);
    }
    auto* series = new datagraph(kDistNormal);
    series->drawStyle = 1;
    series->color = kFitColor;
    list.Add(series);
    EXPECT_EQ(RunCalculation(g_hBrcdistModule,
                             [&] { kind.build(*doc, {NameOf(kDistNormal)}, list, settings); }),
              CalcOutcome::Ok);
    settings.xAxisDefault = settings.yAxisDefault = true;
    const RECT rect{0, 0, 800, 600};
    graph->paint(&surface, &rect);
    int drawn = 0;
    for (const std::string& line : surface.Log()) {
      if (line.find("0x00123456") != std::string::npos) ++drawn;
    }
    EXPECT_GT(drawn, 0);
    FreeSeriesArrays(list);
    list.Clear();
    delete graph;
  }
}

// A Q-Q graph of a million values on a printer page draws each marker,
// line and point of a line once on the device: a marker that lands on the
// pixel of one drawn before, a line between the device points of one drawn
// before, or a point of a line on the pixel of the point before adds
// nothing to the page and is left out. So the page holds no more markers
// than its plot has pixels, whatever the number of values.
TEST(PaintedSeries, AQQGraphOfAMillionValuesDrawsEachShapeOnceOnTheDevice) {
  std::vector<double> values(1000000);
  std::mt19937_64 random(20260314);
  std::normal_distribution<double> normal(5.0, 1.5);
  for (double& v : values) v = normal(random);
  DocPtr doc = NewDoc(values);
  AddFit(*doc, NewDist(kDistNormal, 5.0, 1.5));
  // Points, a polygon (one line through every point) and lines from the
  // diagonal to each point.
  for (const int style : {0, 1, 5}) {
    SCOPED_TRACE(style);
    // A page's graph at 600 pixels an inch.
    constexpr int kWidth = 4000, kHeight = 3000;
    RecordingSurface surface(kWidth, kHeight, 600, 600, false);
    wingraph settings;
    pointgraph graph(&surface, &settings);
    FitStyle fit;
    auto* series = new datagraph(kDistNormal);
    series->drawStyle = style;  // the first series gives the fits their style
    series->color = kFitColor;
    graph.datagraphList->Add(series);
    ASSERT_EQ(RunCalculation(g_hBrcdistModule,
                             [&] { BuildQQSeries(*doc, {NameOf(kDistNormal)}, *graph.datagraphList, settings, &fit); }),
              CalcOutcome::Ok);
    ASSERT_EQ(series->drawStyle, style);
    ASSERT_GT(series->count, 900000);
    settings.xAxisDefault = settings.yAxisDefault = true;
    const RECT rect{0, 0, kWidth, kHeight};
    graph.paint(&surface, &rect);
    std::set<std::string> shapes;
    long drawn = 0, points = 0, again = 0, onPixelBefore = 0;
    std::string example;
    for (const std::string& line : surface.Log()) {
      if (line.find("0x00123456") == std::string::npos) continue;
      ++drawn;
      // The shape without the clip, which is the same for all of them.
      const std::string shape = line.substr(0, line.find(" clip "));
      if (!shapes.insert(shape).second) {
        ++again;
        example = shape;
      }
      if (line.rfind("polyline", 0) != 0) continue;
      std::istringstream read(line.substr(9, line.find(" pen ") - 9));
      std::vector<std::string> linePoints;
      for (std::string point; read >> point;) linePoints.push_back(point);
      points += static_cast<long>(linePoints.size());
      // A line on one pixel is two points there: a dot.
      for (std::size_t i = 1; i < linePoints.size() && linePoints.size() > 2; ++i) {
        onPixelBefore += linePoints[i] == linePoints[i - 1];
      }
    }
    EXPECT_EQ(again, 0) << "shapes drawn again, as " << example;
    EXPECT_EQ(onPixelBefore, 0) << "points of a line on the pixel of the point before";
    EXPECT_GT(drawn, 0);
    // At most one marker or line end per pixel of the page.
    EXPECT_LE(style == 1 ? points : drawn, long{kWidth} * kHeight);
    FreeSeriesArrays(*graph.datagraphList);
    graph.datagraphList->Clear();
  }
}

}  // namespace
