// The builders' series are what the graph library's painters draw: each
// kind, built from one document and one fit, paints its series colour
// inside the plot area of the recording surface.
#include <gtest/gtest.h>

#include <functional>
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

}  // namespace
