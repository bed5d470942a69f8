/*
 * Supplies the input, scatter and autocorrelation graph windows, each drawing one series made from
 * the project's statistics. In each view Calculate brings the statistics up to date and returns a
 * refusal or nothing, MakeSeries creates the series with the graph defaults and adds it to the
 * graph, and BuildGraphData fills it. MakeSeries has to come before BuildGraphData, which does
 * nothing while there is no series. The views become available by kind once
 * RegisterDataGraphWindows has run.
 */
#include "app/graphwindows/ui/datagraphviews.h"

#include "app/document/ui/projectdocument.h"
#include "app/document/ui/progressdialog.h"
#include "app/resources/strings.h"
#include "app/kit/settings.h"
#include "graphs/brcgraph.h"
#include "statistics/tallydoc.h"

namespace {

constexpr const char* kBadStatistics = "BAD STATISTICS";

// The autocorrelation's own progress dialog: the latest lag's text, a close
// box; after Cancel it shows nothing more and handles no more events.
constexpr ProgressLook kAutocorrelationProgress{146, 1111, "Autocorrelation Calculation", "", true, 41, true};

// Needs a table entry for `kind`, because the pointer found is dereferenced at once.
const GraphWindowKind& KindOf(WindowKind kind) { return *FindGraphWindowKind(kind); }

// Constant data, then the state bits the window shows.
std::optional<GraphRefusal> CheckStates(tallyDoc& statistics, int states) {
  // Tested first, so constant data gets its own message even when the state bits are missing too.
  if (statistics.ConstantData()) return GraphRefusal{IDS_CONSTANT_DATA, kBadStatistics};
  if (!statistics.IsState(states)) return GraphRefusal{IDS_BASIC_STATISTICS_FAILED, kBadStatistics};
  return std::nullopt;
}

}  // namespace

// ---------------------------------------------------------------------------
// Input graph

CInputGraph::CInputGraph() : CGraphView(KindOf(WindowKind::kInputGraph)) {}

// Success is judged by the state the statistics are in afterwards, not by the call itself.
std::optional<GraphRefusal> CInputGraph::Calculate(CProjectDocument& doc, tallyDoc& statistics) {
  doc.CalculateStep(kCalcHistograms, 0);
  return CheckStates(statistics, kStateHistograms);
}

void CInputGraph::MakeSeries(tallyDoc& statistics) {
  m_pSeries = CreateDatagraph(-1);
  if (m_pSeries == nullptr) return;
  GraphDefaults().FillDatagraph(m_pSeries, true);
  // Set after the defaults are filled in, so the style chosen from the statistics is the one that
  // stays.
  m_pSeries->drawStyle = InputDrawStyle(statistics);
  m_pGraph->datagraphList->Add(m_pSeries);
}

void CInputGraph::BuildGraphData() {
  tallyDoc* statistics = m_doc != nullptr ? m_doc->GetTallyDoc() : nullptr;
  if (statistics == nullptr || m_pSeries == nullptr || m_pWingraph == nullptr) return;
  BuildInputSeries(*statistics, *m_pWingraph, *m_pSeries, m_arrays);
}

// ---------------------------------------------------------------------------
// Scatter plot

CScatGraph::CScatGraph() : CGraphView(KindOf(WindowKind::kScatter)) {}

std::optional<GraphRefusal> CScatGraph::Calculate(CProjectDocument& doc, tallyDoc& statistics) {
  doc.CalculateStep(kCalcBaseStatistics, 0);
  return CheckStates(statistics, kStateBaseStatistics);
}

void CScatGraph::MakeSeries(tallyDoc& statistics) {
  m_pSeries = CreateDatagraph(-1);
  if (m_pSeries == nullptr) return;
  GraphDefaults().FillDatagraph(m_pSeries, true);
  // The style follows from the number of data values, and like the input graph's it is set after
  // the defaults.
  m_pSeries->drawStyle = ScatterDrawStyle(statistics.Size());
  m_pGraph->datagraphList->Add(m_pSeries);
}

void CScatGraph::BuildGraphData() {
  tallyDoc* statistics = m_doc != nullptr ? m_doc->GetTallyDoc() : nullptr;
  if (statistics == nullptr || m_pSeries == nullptr || m_pWingraph == nullptr) return;
  BuildScatterSeries(*statistics, *m_pWingraph, *m_pSeries, m_arrays);
}

// ---------------------------------------------------------------------------
// Autocorrelation

CCorrGraph::CCorrGraph() : CGraphView(KindOf(WindowKind::kCorrelation)) {}

// Calculates on the statistics directly, with its own progress dialog. The dialog is made current
// before the callback is installed, so the first text already has a receiver. The inner block
// destroys the dialog before the result is checked; a calculation that ended without setting
// kStateCorrelation is refused.
std::optional<GraphRefusal> CCorrGraph::Calculate(CProjectDocument&, tallyDoc& statistics) {
  {
    ProgressDialog dialog(&statistics, nullptr, nullptr, kAutocorrelationProgress);
    ProgressDialog::RelayStatus(nullptr, &dialog);
    statistics.GetStatus(ProgressDialog::StatusCallback);
    statistics.Calculate(kCalcCorrelation);
  }
  return CheckStates(statistics, kStateCorrelation);
}

// Leaves the draw style as the defaults give it; AfterFirstBuild sets the fixed one.
void CCorrGraph::MakeSeries(tallyDoc&) {
  m_pSeries = CreateDatagraph(-1);
  if (m_pSeries == nullptr) return;
  GraphDefaults().FillDatagraph(m_pSeries, true);
  m_pGraph->datagraphList->Add(m_pSeries);
}

void CCorrGraph::BuildGraphData() {
  tallyDoc* statistics = m_doc != nullptr ? m_doc->GetTallyDoc() : nullptr;
  if (statistics == nullptr || m_pSeries == nullptr || m_pWingraph == nullptr) return;
  BuildCorrelationSeries(*statistics, *m_pWingraph, *m_pSeries, m_arrays);
}

// Replaces the style MakeSeries left, so a style kept in the defaults does not carry over to this
// graph.
void CCorrGraph::AfterFirstBuild() {
  if (m_pSeries != nullptr) m_pSeries->drawStyle = kCorrelationDrawStyle;
}

// Each factory returns a new view on every call and keeps no pointer to it.
void RegisterDataGraphWindows() {
  RegisterGraphWindow(WindowKind::kInputGraph, []() -> CGraphView* { return new CInputGraph; });
  RegisterGraphWindow(WindowKind::kScatter, []() -> CGraphView* { return new CScatGraph; });
  RegisterGraphWindow(WindowKind::kCorrelation, []() -> CGraphView* { return new CCorrGraph; });
}
