// The graph windows of the fitted distributions, each a CGraphForm with its
// two lists: the comparison of densities over the input histogram
// (Fit/Result Graphs/Density, also opened by the ranking window), the Q-Q
// and P-P plots, the distribution graph, the difference graph and the box
// plot. Their series come from the display-free builders of
// fittedseries.h; every x and y array belongs to the window and is freed
// when its series goes and when the window closes.
#pragma once

#include "app/graphwindows/fittedseries.h"
#include "app/graphwindows/ui/graphform.h"

// The windows with an input series (comparison, distribution, box plot):
// the input series first, then the initial fit; the fit style is kept with
// the input series in the snapshot.
class CInputFitForm : public CGraphForm {
 public:
  explicit CInputFitForm(WindowKind kind);
  ~CInputFitForm() override;

 protected:
  void MakeSeries(tallyDoc& statistics) override;
  void ForgetSeries(int index) override;
  // The input series' draw style at opening.
  virtual int InputSeriesDrawStyle(tallyDoc& statistics) const;
  // The x-axis title "Input Values".
  void AfterFirstBuild() override;
  // The style the build found for the fits becomes the one new fits take.
  void TakeFitStyle(const FitStyle& fit);
};

class CHistGraph : public CInputFitForm {
 public:
  CHistGraph();

 protected:
  void BuildGraphData() override;
};

class CDistGraph : public CInputFitForm {
 public:
  CDistGraph();

 protected:
  void BuildGraphData() override;
  int InputSeriesDrawStyle(tallyDoc&) const override { return 1; }
};

class CBoxGraph : public CInputFitForm {
 public:
  CBoxGraph();

 protected:
  void BuildGraphData() override;
  int InputSeriesDrawStyle(tallyDoc&) const override { return 2; }
  int InitialFitDrawStyle() const override { return 2; }
  // Its own look at every opening, whatever the defaults or the saved style
  // hold: no y-axis numbers (the y axis only stacks the boxes), the frame's
  // bottom side and inside x ticks only.
  void AfterFirstBuild() override;
};

// The windows whose every series is a fit (Q-Q, P-P, difference): the
// initial fit alone, drawn as a filled polygon. The series they work on
// (m_pSeries) is the one added last, the first one after a removal and from
// the Graphics Style command on; the style routines work on the first fit,
// and the snapshot on closing keeps the style of the series worked on.
class CFitOnlyForm : public CGraphForm {
 public:
  explicit CFitOnlyForm(WindowKind kind);
  ~CFitOnlyForm() override;

 protected:
  void MakeSeries(tallyDoc& statistics) override;
  void ForgetSeries(int index) override;
  void RestoreStyle(const GraphHolder& snapshot) override;
  void StyleSeries(datagraph*& input, datagraph*& result) const override;
  void DefaultSeries(datagraph*& input, datagraph*& fitted) const override;
  void StyleCommandStarts() override { m_pSeries = FirstSeries(); }
  void AfterFirstBuild() override;
  int InitialFitDrawStyle() const override { return 2; }
  // The x-axis title the window opens with.
  virtual unsigned AxisTitle() const;
  // The draw style the build gave every fit is the one new fits take.
  void TakeFitStyle(const FitStyle& fit);
};

class CQQGraph : public CFitOnlyForm {
 public:
  CQQGraph();

 protected:
  void BuildGraphData() override;
  bool ContinuousFitsOnly() const override { return true; }
  // A change to discrete data closes the window.
  void OnChange(unsigned change) override;
};

class CPPGraph : public CFitOnlyForm {
 public:
  CPPGraph();

 protected:
  void BuildGraphData() override;
  unsigned AxisTitle() const override;
};

class CDeltaGraph : public CFitOnlyForm {
 public:
  CDeltaGraph();

 protected:
  void BuildGraphData() override;
};

// Registers the six windows' makers and openers.
void RegisterFittedGraphWindows();
