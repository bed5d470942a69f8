// The graph windows of the input data: the input histogram (Input/Input
// Graph), the scatter plot and the autocorrelation (Statistics/Independence),
// each a plain view whose canvas is the graph, with one series.
#pragma once

#include "app/graphwindows/datagraphs.h"
#include "app/graphwindows/ui/graphview.h"

class CInputGraph : public CGraphView {
 public:
  CInputGraph();

 protected:
  std::optional<GraphRefusal> Calculate(CProjectDocument& doc, tallyDoc& statistics) override;
  void MakeSeries(tallyDoc& statistics) override;
  void BuildGraphData() override;

 private:
  SeriesArrays m_arrays;
};

class CScatGraph : public CGraphView {
 public:
  CScatGraph();

 protected:
  std::optional<GraphRefusal> Calculate(CProjectDocument& doc, tallyDoc& statistics) override;
  void MakeSeries(tallyDoc& statistics) override;
  void BuildGraphData() override;
  // Nothing of the series depends on the style: a style change repaints.
  bool StyleRebuilds() const override { return false; }

 private:
  SeriesArrays m_arrays;
};

class CCorrGraph : public CGraphView {
 public:
  CCorrGraph();

 protected:
  // The autocorrelation inside the window's own progress dialog.
  std::optional<GraphRefusal> Calculate(CProjectDocument& doc, tallyDoc& statistics) override;
  void MakeSeries(tallyDoc& statistics) override;
  void BuildGraphData() override;
  // The bars are a filled polygon at every opening.
  void AfterFirstBuild() override;

 private:
  SeriesArrays m_arrays;
};

// Registers the three windows' makers and openers.
void RegisterDataGraphWindows();
