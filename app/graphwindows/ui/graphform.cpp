/*
 * Runs a graph window with two lists beside the canvas: distributions available and distributions
 * shown. Calculate brings the statistics up to date or refuses the window, and AddInitialFit
 * chooses the first curve. After that, list choices and document changes pass through the same
 * steps: alter the series, alter m_lists, refill the boxes, rebuild. The names in m_lists and the
 * fit series in the graph have to stay in step, so both are changed together. One curve, given by
 * StyleSeries, wears the look kept in the project, and colours are arranged around it.
 */
#include "app/graphwindows/ui/graphform.h"

#include <wx/listbox.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/strconv.h>

#include <cstring>

#include "app/document/ui/projectdocument.h"
#include "app/resources/strings.h"
#include "app/kit/settings.h"
#include "distributions/catalogue.h"
#include "distributions/distlist.h"
#include "distributions/distribution.h"
#include "graphs/brcgraph.h"
#include "platform/desktop/choicelist.h"
#include "statistics/tallydoc.h"

namespace {

constexpr const char* kBadStatistics = "BAD STATISTICS";

wxString FromCodePage(const std::string& text) {
  static wxCSConv cp1252(wxFONTENCODING_CP1252);
  return wxString(text.data(), cp1252, text.size());
}

// The boxes are null until MakeGraphArea has run, so filling them earlier does nothing. Freezing
// avoids a repaint for every entry. Clearing also drops the selection.
void Fill(wxListBox* box, const std::vector<std::string>& entries) {
  if (box == nullptr) return;
  box->Freeze();
  box->Clear();
  for (const std::string& entry : entries) box->Append(FromCodePage(entry));
  box->Thaw();
}

}  // namespace

CGraphForm::CGraphForm(const GraphWindowKind& kind) : CGraphView(kind) {}

// The fits come from the maximum likelihood list when those estimates are in use, otherwise from
// the moment list; null without a document or statistics.
DistributionList* CGraphForm::EstimateList() const {
  tallyDoc* statistics = m_doc != nullptr ? m_doc->GetTallyDoc() : nullptr;
  if (statistics == nullptr) return nullptr;
  return statistics->MleEstimatesUsed() ? statistics->mleList : statistics->momentList;
}

// Runs the steps in order of dependence and checks the state after them, since a step can leave
// its result undone. An empty return value means the window may open.
std::optional<GraphRefusal> CGraphForm::Calculate(CProjectDocument& doc, tallyDoc& statistics) {
  doc.CalculateStep(kCalcHistograms, 0);
  // Tested before the state flags so that constant data gets its own message and not the general
  // failure.
  if (statistics.ConstantData()) return GraphRefusal{IDS_CONSTANT_DATA, kBadStatistics};
  if (!statistics.IsState(kStateBaseStatistics) || !statistics.IsState(kStateHistograms)) {
    return GraphRefusal{IDS_BASIC_STATISTICS_FAILED, kBadStatistics};
  }
  doc.CalculateStep(kCalcMoments, 0);
  const bool mle = statistics.MleEstimatesUsed();
  // The likelihood step runs only when its estimates are in use, and the checks below ask for its
  // state and list only then.
  if (mle) doc.CalculateStep(kCalcMle, IDS_MLE_CAPTION);
  if (!statistics.IsState(kStateMoments) || (mle && !statistics.IsState(kStateMle))) {
    return GraphRefusal{IDS_BASIC_STATISTICS_FAILED, kBadStatistics};
  }
  if (statistics.momentList->Empty() || (mle && statistics.mleList->Empty())) {
    return GraphRefusal{IDS_BASIC_STATISTICS_FAILED, "NO DISTRIBUTIONS"};
  }
  return std::nullopt;
}

// Prefers the distribution selected in the document and falls back to the first available one. If
// there is none, m_nInitialDistribution stays -1 and no fit is added.
void CGraphForm::AddInitialFit(tallyDoc& statistics) {
  m_nInitialDistribution = -1;
  m_lists.ClearShown();
  const int selected = m_doc != nullptr ? m_doc->GetSelectedDistribution() : -1;
  if (selected != -1 && statistics.mleList != nullptr) {
    Distribution* d = statistics.mleList->GetDistribution(selected);
    // The selected distribution counts only if its estimate is done and, where the window takes
    // continuous fits only, if it is continuous.
    if (d != nullptr && d->EstimateDone() && (!ContinuousFitsOnly() || d->Type() == kDistContinuous)) {
      m_nInitialDistribution = d->Index();
    }
  }
  // Called even when the selection was usable, because it also fills the available list.
  const int first = FillAvailable();
  if (m_nInitialDistribution == -1) m_nInitialDistribution = first;
  if (m_pGraph == nullptr || m_pGraph->datagraphList == nullptr) return;
  // The input's colour is registered with the graph before the fit is created.
  if (const datagraph* input = FirstSeries()) m_pGraph->SetColor(nullptr, input->color);
  if (m_nInitialDistribution == -1) return;
  m_lists.AddShown(FitLists::NameOf(m_nInitialDistribution));
  datagraph* series = CreateDatagraph(m_nInitialDistribution);
  if (series == nullptr) return;
  // The fit style of the defaults, in the kind's draw style.
  GraphDefaults().FillDatagraph(series, false);
  // Set after FillDatagraph, so that the window's own draw style wins over the default one.
  series->drawStyle = InitialFitDrawStyle();
  m_pGraph->datagraphList->Add(series);
  m_pGraph->SetColor(nullptr, series->color);
  m_pSeries = series;
}

void CGraphForm::RestoreStyle(const GraphHolder& snapshot) {
  datagraph* input = FirstSeries();
  if (input == nullptr) return;
  // The old colour is released while input->color still holds it; RebuildGraph then overwrites it
  // and the new colour is registered.
  m_pGraph->ReleaseColor(nullptr, input->color);
  snapshot.RebuildGraph(m_pWingraph, input);
  m_pGraph->SetColor(nullptr, input->color);
  // The first curve takes the second style kept with the input series.
  if (datagraph* fit = SecondSeries()) TakeFirstFitLook(*m_pGraph, snapshot, *fit, true);
}

void CGraphForm::StyleSeries(datagraph*& input, datagraph*& result) const {
  input = FirstSeries();
  result = SecondSeries();
}

bool CGraphForm::IsDistributionShown(int index) const {
  return m_pGraph != nullptr && m_pGraph->datagraphList != nullptr && !m_pGraph->datagraphList->Absent(index);
}

// Does what a click in the available list would do. SetSelection sends no event, so the handler is
// called directly. An unavailable distribution is ignored.
void CGraphForm::AddDistribution(int index) {
  const int position = m_lists.FindAvailable(FitLists::NameOf(index));
  if (position < 0) return;
  if (m_availableList != nullptr) m_availableList->SetSelection(position);
  OnSelchangeAvailable(position);
}

// Removes the curve the window opened with, unless it is the only one or is no longer shown.
void CGraphForm::RemoveInitialDistribution() {
  if (m_lists.Shown().size() == 1 || m_nInitialDistribution == -1 || !IsDistributionShown(m_nInitialDistribution)) {
    return;
  }
  const int position = m_lists.FindShown(FitLists::NameOf(m_nInitialDistribution));
  if (position < 0) return;
  datagraph* input = nullptr;
  datagraph* first = nullptr;
  StyleSeries(input, first);
  // Decided before the removal, as the series that first points to is gone afterwards.
  const bool firstGoes = first != nullptr && first->id == m_nInitialDistribution;
  if (m_shownList != nullptr) m_shownList->SetSelection(position);
  OnSelchangeShown(position);
  // The curve the window opened with wore the look the project keeps for
  // the first curve; the curve now first takes that look instead of the
  // palette colour it was added with.
  const GraphHolder* snapshot = m_doc != nullptr ? m_doc->GetSnapshot(m_kind.snapshot) : nullptr;
  // Asks again, because the removal has put another curve first.
  StyleSeries(input, first);
  if (!firstGoes || snapshot == nullptr || first == nullptr || m_bClosing) return;
  TakeFirstFitLook(*m_pGraph, *snapshot, *first, m_bKeepsFitStyle);
  // The other curves as a project reopened gives them, whatever colour the
  // kept look took from them.
  GiveFitColoursAnew(*m_pGraph, first);
  // OnSelchangeShown has already rebuilt once, but before these looks and colours were set.
  ProtectedRebuild(true);
}

void CGraphForm::ArrangeColours() {
  if (m_pGraph == nullptr) return;
  datagraph* input = nullptr;
  datagraph* kept = nullptr;
  StyleSeries(input, kept);
  // The curve from StyleSeries is passed as the one with the kept look, so the others are arranged
  // around it.
  ArrangeFitColours(*m_pGraph, kept);
}

// A position outside the list does nothing. A distribution without a finished estimate adds no
// curve, though lists and graph are still refreshed.
void CGraphForm::OnSelchangeAvailable(int position) {
  tallyDoc* statistics = m_doc != nullptr ? m_doc->GetTallyDoc() : nullptr;
  if (statistics == nullptr || m_bClosing || position < 0 ||
      position >= static_cast<int>(m_lists.Available().size()) || m_pGraph == nullptr) {
    return;
  }
  const std::string text = m_lists.Available()[static_cast<std::size_t>(position)];
  const int index = DistributionIndex(text.c_str());
  DistributionList* list = EstimateList();
  Distribution* d = index >= 0 && list != nullptr ? list->GetDistribution(index) : nullptr;
  if (d != nullptr && d->EstimateDone()) {
    // A name already shown gets no second curve.
    if (m_lists.FindShown(text) == -1) {
      if (datagraph* series =
              AddFitSeries(*m_pGraph, GraphDefaults(), index, m_nFitDrawStyle, m_nFitGraphType, m_nFitFreqType)) {
        m_pSeries = series;
        ArrangeColours();
      }
    }
    m_lists.AddShown(text);
    // The legend is switched on from the second curve; removing curves does not switch it off
    // here.
    if (m_lists.Shown().size() > 1 && m_pWingraph != nullptr) m_pWingraph->legend = true;
  }
  ShowLists();
  ProtectedRebuild(true);
}

// The last curve cannot be removed by the user. RemoveShownEntry has no such limit, so OnChange
// can empty the list.
void CGraphForm::OnSelchangeShown(int position) {
  if (m_bClosing || m_lists.Shown().size() == 1) return;
  if (position < 0 || position >= static_cast<int>(m_lists.Shown().size())) return;
  RemoveShownEntry(position);
  ShowLists();
  ProtectedRebuild(true);
}

// Takes out one curve and its name but neither refills the boxes nor rebuilds; the caller does
// both once, after its last removal. The position must be valid.
void CGraphForm::RemoveShownEntry(int position) {
  if (m_pGraph == nullptr) return;
  const std::string text = m_lists.Shown()[static_cast<std::size_t>(position)];
  const int index = DistributionIndex(text.c_str());
  // A name of no distribution, or one without a curve: nothing to remove.
  if (index < 0 || m_pGraph->datagraphList == nullptr || m_pGraph->datagraphList->Absent(index)) return;
  datagraph* input = nullptr;
  datagraph* kept = nullptr;
  StyleSeries(input, kept);
  const bool keptGoes = kept != nullptr && kept->id == index;
  // The arrays are freed while the series can still be found by its index; RemoveFitSeries comes
  // after.
  ForgetSeries(index);
  RemoveFitSeries(*m_pGraph, text);
  m_lists.RemoveShown(position);
  // The curve of the lowest distribution index left takes the place of the
  // curve that wore the kept look, as it does when the project is reopened.
  if (keptGoes) {
    // Negative ids are skipped, so the input never counts: ids -1, 7, 3 and 12 give 3. With no fit
    // left, lowest stays -1 and nothing moves.
    int lowest = -1;
    for (datagraph* d = m_pGraph->datagraphList->Next(nullptr); d != nullptr;
         d = m_pGraph->datagraphList->Next(d)) {
      if (d->id >= 0 && (lowest == -1 || d->id < lowest)) lowest = d->id;
    }
    if (lowest >= 0) MoveToFirstFit(*m_pGraph, lowest, input != nullptr);
  }
  ArrangeColours();
  // The series removed may have been the one m_pSeries pointed to.
  m_pSeries = FirstSeries();
}

// Several flags can come in one call, and each group is handled in turn. A rebuild that returns
// false ends the handling.
void CGraphForm::OnChange(unsigned change) {
  if ((change & (kChangeIntervals | kChangeDistributionType)) != 0 && !ProtectedRebuild(true)) return;
  if ((change & kChangeFitSetup) != 0) {
    FillAvailable();
    // Runs from the end because each removal shifts the later entries down: with three entries,
    // removing entry 2 leaves 0 and 1 in place.
    for (int i = static_cast<int>(m_lists.Shown().size()) - 1; i >= 0; --i) {
      if (m_lists.FindAvailable(m_lists.Shown()[static_cast<std::size_t>(i)]) == -1) RemoveShownEntry(i);
    }
    ShowLists();
    if (!ProtectedRebuild(true)) return;
  }
  if ((change & kChangeData) != 0) {
    FillAvailable();
    DistributionList* list = EstimateList();
    for (int i = static_cast<int>(m_lists.Shown().size()) - 1; i >= 0; --i) {
      const int index = DistributionIndex(m_lists.Shown()[static_cast<std::size_t>(i)].c_str());
      Distribution* d = index >= 0 && list != nullptr ? list->GetDistribution(index) : nullptr;
      // Only a distribution found with its estimate undone is removed; one missing from the list
      // keeps its curve.
      if (d != nullptr && !d->EstimateDone()) RemoveShownEntry(i);
    }
    ShowLists();
    ProtectedRebuild(true);
  }
}

void CGraphForm::ShowLists() {
  Fill(m_availableList, m_lists.Available());
  Fill(m_shownList, m_lists.Shown());
}

// Puts a panel between frame and canvas to hold the lists too. The base creates the canvas with
// the panel as its parent, and that canvas is what is returned.
wxWindow* CGraphForm::MakeGraphArea(wxWindow* frame) {
  auto* panel = new wxPanel(frame);
  wxWindow* area = CGraphView::MakeGraphArea(panel);
  // The base laid the canvas out alone in the panel: the lists go beside it.
  panel->SetSizer(nullptr, true);
  m_availableList = new wxListBox(panel, 1114);
  m_shownList = new wxListBox(panel, 1113);
  // An entry acts when chosen: only the user chooses one.
  ChooseOnlyByUser(*m_availableList);
  ChooseOnlyByUser(*m_shownList);
  auto* lists = new wxBoxSizer(wxVERTICAL);
  lists->Add(m_availableList, 1, wxEXPAND | wxALL, 6);
  lists->Add(m_shownList, 1, wxEXPAND | wxALL, 6);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  // The graph takes all the spare width (proportion 1), while the lists keep their own width (0).
  row->Add(area, 1, wxEXPAND);
  row->Add(lists, 0, wxEXPAND);
  panel->SetSizer(row);
  auto* whole = new wxBoxSizer(wxVERTICAL);
  whole->Add(panel, 1, wxEXPAND);
  frame->SetSizer(whole);
  frame->Layout();
  m_availableList->Bind(wxEVT_LISTBOX, [this](wxCommandEvent& e) { OnSelchangeAvailable(e.GetSelection()); });
  m_shownList->Bind(wxEVT_LISTBOX, [this](wxCommandEvent& e) { OnSelchangeShown(e.GetSelection()); });
  // Shows names already in m_lists, since earlier ShowLists calls found no boxes to fill.
  ShowLists();
  return area;
}
