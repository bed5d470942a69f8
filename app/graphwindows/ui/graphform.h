// The base of the graph windows that show fitted distributions beside the
// input data: the graph area with two lists at its right, the available
// distributions (the estimate list in use, " [no fit]" for an unfitted one)
// and the shown ones. Choosing an available entry adds its curve (a second
// curve switches the legend on), choosing a shown one removes it unless it
// is the last. The project file and the ranking window reach the same
// through IsDistributionShown, AddDistribution, GetInitialDistribution and
// RemoveInitialDistribution.
//
// A kind derives from CGraphForm: it makes its input series and calls
// AddInitialFit from MakeSeries, builds every series in BuildGraphData, and
// frees a series' arrays in ForgetSeries.
#pragma once

#include "app/graphwindows/fitlists.h"
#include "app/graphwindows/ui/graphview.h"

class DistributionList;
class wxListBox;

class CGraphForm : public CGraphView {
 public:
  explicit CGraphForm(const GraphWindowKind& kind);

  // ---- ProjectView ----
  bool IsDistributionShown(int index) const override;
  // Selects the distribution's available entry and adds its curve as the
  // list does; nothing when it is not listed.
  void AddDistribution(int index) override;
  int GetInitialDistribution() const override { return m_nInitialDistribution; }
  int GetFirstDistribution() const { return m_nInitialDistribution; }
  // Removes the curve the window opened with, unless it is the only one.
  void RemoveInitialDistribution() override;

  // The lists' selection handling: an available entry's curve added (and
  // the graph rebuilt in every case), a shown entry's removed.
  void OnSelchangeAvailable(int position);
  void OnSelchangeShown(int position);

  const FitLists& Lists() const { return m_lists; }
  wxListBox* AvailableList() const { return m_availableList; }
  wxListBox* ShownList() const { return m_shownList; }

 protected:
  // The first update's calculations and checks: histograms, moment
  // estimates, likelihood estimates (in the progress dialog) when used.
  std::optional<GraphRefusal> Calculate(CProjectDocument& doc, tallyDoc& statistics) override;
  // The fit lists and the initial distribution: the one chosen in the
  // automatic fitting when it has a likelihood fit, else the first fitted
  // member of the estimate list in use. Call it from MakeSeries after the
  // input series; adds the initial curve (fit style of the defaults) and
  // points m_pSeries at it.
  void AddInitialFit(tallyDoc& statistics);
  // 0x40 or 0x8000: rebuild; 0x1000: lists again, curves no longer listed
  // go; 0x10: lists again, curves no longer fitted go; then a rebuild.
  void OnChange(unsigned change) override;
  // The snapshot's settings and input style, and its second style into the
  // first curve.
  void RestoreStyle(const GraphHolder& snapshot) override;
  bool ShowsFits() const override { return true; }
  void StyleSeries(datagraph*& input, datagraph*& result) const override;
  wxWindow* MakeGraphArea(wxWindow* frame) override;
  // The series of distribution `index` is about to go: free its arrays.
  virtual void ForgetSeries(int /*index*/) {}
  // The kind lists and shows continuous distributions only.
  virtual bool ContinuousFitsOnly() const { return false; }
  // The draw style of the curve the window opens with.
  virtual int InitialFitDrawStyle() const { return 1; }
  // Refills the available list from the estimate list in use; answers the
  // first fitted distribution listed.
  int FillAvailable() { return m_lists.FillAvailable(EstimateList(), ContinuousFitsOnly()); }

  // The estimate list in use: the likelihood list when likelihood
  // estimates are used, else the moment list.
  DistributionList* EstimateList() const;

  FitLists m_lists;
  int m_nInitialDistribution = -1;
  // The style a newly added curve takes, and the input series' draw style.
  int m_nInputDrawStyle = 3;
  int m_nFitDrawStyle = 1;
  int m_nFitGraphType = 0;
  int m_nFitFreqType = 1;

 private:
  // Removes the curve of shown entry `position` and the entry.
  void RemoveShownEntry(int position);
  // The fitted curves other than the one wearing the kept look take their
  // distributions' colours (ArrangeFitColours).
  void ArrangeColours();
  // The list boxes show the lists again.
  void ShowLists();

  wxListBox* m_availableList = nullptr;
  wxListBox* m_shownList = nullptr;
};
