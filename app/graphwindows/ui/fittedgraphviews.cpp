/*
 * Fills the fitted-distribution windows with series and gives them their opening look; computing
 * the points is left to the Build...Series functions. MakeSeries creates the series at opening,
 * BuildGraphData then has the builder fill them for the names in m_lists.Shown(), and
 * AfterFirstBuild adjusts titles and ticks. Two bases split the work: one puts an input series
 * before the fits, the other holds fits alone, so its style routines report no input. The style a
 * build reports goes back through TakeFitStyle into members that CGraphForm uses for fits added
 * later. The destructors free the series arrays.
 */
#include "app/graphwindows/ui/fittedgraphviews.h"

#include <cstring>
#include <string>

#include "app/document/ui/projectdocument.h"
#include "app/graphwindows/datagraphs.h"
#include "app/graphwindows/seriesarrays.h"
#include "app/resources/strings.h"
#include "app/kit/settings.h"
#include "graphs/brcgraph.h"
#include "statistics/tallydoc.h"

namespace {

// The settings record's frame and ticks the box plot opens with.
constexpr int kFrameBottom = 2;   // the bottom side only
constexpr int kTicksInsideX = 3;  // inside ticks on the x axis only

// The lookup result is dereferenced unchecked, so every kind passed here needs an entry in the
// table of window kinds.
const GraphWindowKind& KindOf(WindowKind kind) { return *FindGraphWindowKind(kind); }

// Clears the whole field, then copies at most one byte less than its size, so the title ends in a
// zero byte and an overlong one is cut.
void SetAxisTitle(wingraph& graph, unsigned id) {
  const std::string title = ProgramString(id);
  std::memset(graph.xAxisTitle, 0, sizeof graph.xAxisTitle);
  std::memcpy(graph.xAxisTitle, title.data(), std::min(title.size(), sizeof graph.xAxisTitle - 1));
}

// Frees the arrays of one series and leaves the series itself in the list; RemoveShownEntry takes
// it out afterwards. An index without a series does nothing.
void ForgetSeriesOf(Graph* graph, int index) {
  if (graph == nullptr || graph->datagraphList == nullptr) return;
  if (datagraph* series = graph->datagraphList->GetDatagraph(index)) FreeSeriesArrays(*series);
}

void ForgetAll(Graph* graph) {
  if (graph != nullptr && graph->datagraphList != nullptr) FreeSeriesArrays(*graph->datagraphList);
}

}  // namespace

// ---------------------------------------------------------------------------
// Windows with an input series

CInputFitForm::CInputFitForm(WindowKind kind) : CGraphForm(KindOf(kind)) { m_bKeepsFitStyle = true; }

// A derived destructor runs before that of its base, so the graph is still reachable through
// m_pGraph here.
CInputFitForm::~CInputFitForm() { ForgetAll(m_pGraph); }

int CInputFitForm::InputSeriesDrawStyle(tallyDoc& statistics) const { return InputDrawStyle(statistics); }

// The input series has to be in the list before AddInitialFit runs, because that method finds it
// with FirstSeries and registers its colour before it creates the fit.
void CInputFitForm::MakeSeries(tallyDoc& statistics) {
  // The id -1 keeps the input apart from the fits, whose ids are distribution indices from 0 up.
  datagraph* input = CreateDatagraph(-1);
  if (input == nullptr) return;
  GraphDefaults().FillDatagraph(input, true);
  input->drawStyle = InputSeriesDrawStyle(statistics);
  // Kept in a member because CHistGraph passes its address to the builder at each build.
  m_nInputDrawStyle = input->drawStyle;
  m_pGraph->datagraphList->Add(input);
  // Stands only when no fit can be added; otherwise AddInitialFit points m_pSeries at the fit.
  m_pSeries = input;
  AddInitialFit(statistics);
}

void CInputFitForm::ForgetSeries(int index) { ForgetSeriesOf(m_pGraph, index); }

void CInputFitForm::AfterFirstBuild() {
  if (m_pWingraph != nullptr) SetAxisTitle(*m_pWingraph, IDS_INPUT_VALUES);
}

// An unknown style leaves the three members as they were, so a build that finds no fit style does
// not wipe out the last one. OnSelchangeAvailable hands all three to AddFitSeries.
void CInputFitForm::TakeFitStyle(const FitStyle& fit) {
  if (!fit.known) return;
  m_nFitDrawStyle = fit.drawStyle;
  m_nFitGraphType = fit.graphType;
  m_nFitFreqType = fit.freqType;
}

CHistGraph::CHistGraph() : CInputFitForm(WindowKind::kDensity) {}

// Without a document, statistics or graph it returns early and the series keep their present
// contents.
void CHistGraph::BuildGraphData() {
  tallyDoc* statistics = m_doc != nullptr ? m_doc->GetTallyDoc() : nullptr;
  if (statistics == nullptr || m_pGraph == nullptr || m_pWingraph == nullptr) return;
  FitStyle fit;
  BuildComparisonSeries(*statistics, m_lists.Shown(), *m_pGraph->datagraphList, *m_pWingraph, &m_nInputDrawStyle,
                        &fit);
  TakeFitStyle(fit);
}

CDistGraph::CDistGraph() : CInputFitForm(WindowKind::kDistribution) {}

void CDistGraph::BuildGraphData() {
  tallyDoc* statistics = m_doc != nullptr ? m_doc->GetTallyDoc() : nullptr;
  if (statistics == nullptr || m_pGraph == nullptr || m_pWingraph == nullptr) return;
  FitStyle fit;
  BuildDistributionSeries(*statistics, m_lists.Shown(), *m_pGraph->datagraphList, *m_pWingraph, &fit);
  TakeFitStyle(fit);
}

CBoxGraph::CBoxGraph() : CInputFitForm(WindowKind::kBoxPlot) {}

// The box plot builder reports no fit style, so later fits keep the style members already set.
void CBoxGraph::BuildGraphData() {
  tallyDoc* statistics = m_doc != nullptr ? m_doc->GetTallyDoc() : nullptr;
  if (statistics == nullptr || m_pGraph == nullptr || m_pWingraph == nullptr) return;
  BuildBoxPlotSeries(*statistics, m_lists.Shown(), *m_pGraph->datagraphList, *m_pWingraph);
}

// The base sets the axis title first; the box plot's own settings follow and touch other fields.
void CBoxGraph::AfterFirstBuild() {
  CInputFitForm::AfterFirstBuild();
  if (m_pWingraph == nullptr) return;
  m_pWingraph->yAxisNumbers = false;
  m_pWingraph->frame = kFrameBottom;
  m_pWingraph->ticks = kTicksInsideX;
}

// ---------------------------------------------------------------------------
// Windows whose every series is a fit

CFitOnlyForm::CFitOnlyForm(WindowKind kind) : CGraphForm(KindOf(kind)) {
  // The same value as InitialFitDrawStyle, so fits added later are drawn like the first one until
  // a build reports another style.
  m_nFitDrawStyle = 2;
  m_bKeepsWorkedOnStyle = true;
}

CFitOnlyForm::~CFitOnlyForm() { ForgetAll(m_pGraph); }

// No input series is made, so FirstSeries gives a fit, or null when no distribution was available.
// AddInitialFit must come first, since it sets the m_nInitialDistribution tested below it.
void CFitOnlyForm::MakeSeries(tallyDoc& statistics) {
  AddInitialFit(statistics);
  // Opened empty: a fit added later keeps the fit draw style of the defaults.
  if (m_nInitialDistribution == -1) m_nFitDrawStyle = GraphDefaults().m_nFitType;
}

void CFitOnlyForm::ForgetSeries(int index) { ForgetSeriesOf(m_pGraph, index); }

// Restores the window settings and the look of the first fit separately, because the series style
// in the snapshot must not be applied as an input style.
void CFitOnlyForm::RestoreStyle(const GraphHolder& snapshot) {
  datagraph* fit = FirstSeries();
  if (fit == nullptr) {
    // No curve: the settings alone.
    datagraph scratch(0);
    // The scratch series receives the series part of the snapshot and is dropped at the end of the
    // block.
    snapshot.RebuildGraph(m_pWingraph, &scratch);
    return;
  }
  snapshot.RebuildGraph(m_pWingraph, nullptr);
  // The last argument is false here and true in CGraphForm::RestoreStyle, where the fit look is
  // the second style kept beside an input series.
  TakeFirstFitLook(*m_pGraph, snapshot, *fit, false);
}

// The null input also matters on removal: RemoveShownEntry passes input != nullptr to
// MoveToFirstFit, which tells it that no input series stands before the fits.
void CFitOnlyForm::StyleSeries(datagraph*& input, datagraph*& result) const {
  input = nullptr;
  result = FirstSeries();
}

void CFitOnlyForm::DefaultSeries(datagraph*& input, datagraph*& fitted) const {
  input = nullptr;
  fitted = FirstSeries();
}

unsigned CFitOnlyForm::AxisTitle() const { return IDS_INPUT_VALUES; }

void CFitOnlyForm::AfterFirstBuild() {
  // Goes through the virtual AxisTitle, so the P-P window gets its probability title without
  // overriding this method.
  if (m_pWingraph != nullptr) SetAxisTitle(*m_pWingraph, AxisTitle());
}

// Takes the draw style alone, unlike the input forms, which also take the graph type and frequency
// type.
void CFitOnlyForm::TakeFitStyle(const FitStyle& fit) {
  if (fit.known) m_nFitDrawStyle = fit.drawStyle;
}

CQQGraph::CQQGraph() : CFitOnlyForm(WindowKind::kQQ) {}

void CQQGraph::BuildGraphData() {
  tallyDoc* statistics = m_doc != nullptr ? m_doc->GetTallyDoc() : nullptr;
  if (statistics == nullptr || m_pGraph == nullptr || m_pWingraph == nullptr) return;
  FitStyle fit;
  BuildQQSeries(*statistics, m_lists.Shown(), *m_pGraph->datagraphList, *m_pWingraph, &fit);
  TakeFitStyle(fit);
}

// The base handler is skipped when the data turn discrete, so no rebuild is tried on them. Other
// changes go to the base.
void CQQGraph::OnChange(unsigned change) {
  tallyDoc* statistics = m_doc != nullptr ? m_doc->GetTallyDoc() : nullptr;
  if ((change & kChangeDistributionType) != 0 && statistics != nullptr && statistics->DistributionType() == 2) {
    // Quantiles of discrete data are not shown: the window closes quietly.
    m_bClosing = true;
    // m_bClosing is already set at this point, so the list handlers of CGraphForm return at once
    // if they are reached while the window closes.
    RequestClose();
    return;
  }
  CFitOnlyForm::OnChange(change);
}

CPPGraph::CPPGraph() : CFitOnlyForm(WindowKind::kPP) {}

void CPPGraph::BuildGraphData() {
  tallyDoc* statistics = m_doc != nullptr ? m_doc->GetTallyDoc() : nullptr;
  if (statistics == nullptr || m_pGraph == nullptr || m_pWingraph == nullptr) return;
  FitStyle fit;
  BuildPPSeries(*statistics, m_lists.Shown(), *m_pGraph->datagraphList, *m_pWingraph, &fit);
  TakeFitStyle(fit);
}

unsigned CPPGraph::AxisTitle() const { return IDS_PROBABILITY; }

CDeltaGraph::CDeltaGraph() : CFitOnlyForm(WindowKind::kDifference) {}

void CDeltaGraph::BuildGraphData() {
  tallyDoc* statistics = m_doc != nullptr ? m_doc->GetTallyDoc() : nullptr;
  if (statistics == nullptr || m_pGraph == nullptr || m_pWingraph == nullptr) return;
  FitStyle fit;
  BuildDifferenceSeries(*statistics, m_lists.Shown(), *m_pGraph->datagraphList, *m_pWingraph, &fit);
  TakeFitStyle(fit);
}

// Ties each kind to a function that creates a new window of its class. The kind given here must
// match the one the class passes to its base constructor.
void RegisterFittedGraphWindows() {
  RegisterGraphWindow(WindowKind::kDensity, []() -> CGraphView* { return new CHistGraph; });
  RegisterGraphWindow(WindowKind::kQQ, []() -> CGraphView* { return new CQQGraph; });
  RegisterGraphWindow(WindowKind::kPP, []() -> CGraphView* { return new CPPGraph; });
  RegisterGraphWindow(WindowKind::kDistribution, []() -> CGraphView* { return new CDistGraph; });
  RegisterGraphWindow(WindowKind::kDifference, []() -> CGraphView* { return new CDeltaGraph; });
  RegisterGraphWindow(WindowKind::kBoxPlot, []() -> CGraphView* { return new CBoxGraph; });
}
