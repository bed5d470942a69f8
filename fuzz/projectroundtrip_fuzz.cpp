// Fuzz target of a project file taken the whole way the program takes it:
// the file is read and applied to a new project, every window its list
// names is opened without a display (each result window builds its report,
// each graph window its series, as the program's windows do at their first
// update and on the hint of a loaded project), the project is saved, the
// saved file is read into another project with its windows and saved
// again. Both saves must be the same bytes: a project that opens saves into
// a file that opens to the same project. A fault, a leak, undefined
// behaviour or a difference ends the run.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/document/orvantadoc.h"
#include "app/graphwindows/datagraphs.h"
#include "app/graphwindows/fitlists.h"
#include "app/graphwindows/fittedseries.h"
#include "app/graphwindows/graphwindowkinds.h"
#include "app/graphwindows/seriesarrays.h"
#include "app/projectfile/binder.h"
#include "app/projectfile/codec.h"
#include "app/resources/strings.h"
#include "app/results/textwindows.h"
#include "app/kit/profile.h"
#include "app/kit/settings.h"
#include "distributions/brcdist.h"
#include "distributions/catalogue.h"
#include "distributions/distlist.h"
#include "distributions/distribution.h"
#include "graphs/brcgraph.h"
#include "shared/calculate.h"
#include "statistics/tallydoc.h"
#include "tests/support/recording_surface.h"

namespace {

using K = WindowKind;

const Profile& NoProfile() {
  static const Profile none(nullptr, false);
  return none;
}

GraphSet& Defaults() {
  static GraphSet defaults(&NoProfile());
  return defaults;
}

// A window of the project without a display. A close it asks for happens
// when the running work is over (Project::CloseRequested), as the
// program's event loop closes a frame.
class Window : public ProjectView {
 protected:
  void PostClose() override {}
};

class DataTable : public Window {
 public:
  WindowKind Kind() const override { return K::kDataTable; }
  void OnHint(COrvantaDoc&, unsigned, NeedFlags&) override {}
};

// A result text window: its first calculation and checks, then its report,
// built again on the change codes it refreshes on.
class ReportWindow : public ResultView {
 public:
  explicit ReportWindow(const TextWindowKind& kind)
      : ResultView(kind.kind, kHintQuery | kind.Row().queries, kind.resultStates, kind.recalcMessage),
        m_kind(kind),
        m_report(kind.makeReport()) {}

  bool Open(COrvantaDoc& doc) {
    m_doc = &doc;
    tallyDoc& statistics = *doc.GetTallyDoc();
    if (m_kind.calculate != nullptr) {
      m_kind.calculate(doc);
    } else {
      doc.CalculateStep(m_kind.calculation, m_kind.progressCaption);
    }
    if (CheckOpen(statistics, m_kind)) {
      RequestClose();
      return false;
    }
    Build();
    return true;
  }

 protected:
  void PostClose() override {}
  void Rebuild(COrvantaDoc&, unsigned change) override {
    if ((change & m_kind.Row().rebuildOn) != 0) Build();
  }

 private:
  void Build() {
    RecordingSurface screen(1280, 1024);
    m_report->Build(ReportSource{m_doc->GetTallyDoc(), m_doc->GetFitSet()}, screen, LOGFONT{});
    if (m_kind.built != nullptr) m_kind.built(*m_doc, *m_report);
    m_report->ScreenTexts();
    m_report->ClipboardText();
  }

  const TextWindowKind& m_kind;
  std::unique_ptr<TextReport> m_report;
  COrvantaDoc* m_doc = nullptr;
};

// What a graph window kind does beyond the common pattern.
struct GraphTraits {
  bool fits = false;          // the fit lists and fitted curves
  bool inputSeries = true;    // an input series first (fits kept beside it)
  bool continuousOnly = false;
  int initialFitStyle = 1;    // the draw style of the curve it opens with
  unsigned axisTitle = 0;     // the x-axis title it opens with (0: its own)
};

GraphTraits TraitsOf(WindowKind kind) {
  switch (kind) {
    case K::kDensity:
    case K::kDistribution: return {true, true, false, 1, IDS_INPUT_VALUES};
    case K::kBoxPlot: return {true, true, false, 2, IDS_INPUT_VALUES};
    case K::kQQ: return {true, false, true, 2, IDS_INPUT_VALUES};
    case K::kPP: return {true, false, false, 2, IDS_PROBABILITY};
    case K::kDifference: return {true, false, false, 2, IDS_INPUT_VALUES};
    default: return {};
  }
}

// A graph window: its settings record, graph and series, made, restored
// from the project's snapshot and built as the program's window does; the
// fitted kinds with their two lists and the curves the project file adds
// and removes. Closing keeps its look in the snapshot.
class GraphWindow : public Window {
 public:
  explicit GraphWindow(const GraphWindowKind& kind) : m_kind(kind), m_traits(TraitsOf(kind.window)) {
    if (!m_traits.inputSeries) m_fitDrawStyle = 2;
  }

  ~GraphWindow() override {
    if (m_doc != nullptr && m_settings != nullptr) {
      if (datagraph* style = StyleSeries()) {
        GraphHolder* holder = m_doc->GetSnapshot(m_kind.snapshot);
        if (holder == nullptr && (holder = CreateGraphHolder()) != nullptr) m_doc->SetSnapshot(m_kind.snapshot, holder);
        if (holder != nullptr) holder->SetGraphHolder(m_settings, style);
      }
    }
    if (m_graph != nullptr && m_graph->datagraphList != nullptr) {
      // The fitted series' arrays are the window's blocks; the input data's
      // series point into m_arrays.
      if (m_traits.fits) FreeSeriesArrays(*m_graph->datagraphList);
      m_graph->datagraphList->Clear();
    }
    DestroyGraph(m_graph);
    DestroyWingraph(m_settings);
  }

  WindowKind Kind() const override { return m_kind.window; }

  bool Open(COrvantaDoc& doc) {
    m_doc = &doc;
    tallyDoc& statistics = *doc.GetTallyDoc();
    if (!GraphSupported(m_kind.graphKind) || !Calculate(statistics)) return Fail();
    m_settings = CreateWingraph();
    if (m_settings == nullptr) return Fail();
    Defaults().FillWingraph(m_settings, m_kind.graphKind);
    m_graph = CreateGraph(m_kind.graphKind, nullptr, m_settings);
    if (m_graph == nullptr || m_graph->datagraphList == nullptr) return Fail();
    MakeSeries(statistics);
    if (First() == nullptr && !m_traits.fits) return Fail();
    if (const GraphHolder* snapshot = doc.GetSnapshot(m_kind.snapshot)) Restore(*snapshot);
    if (!Build()) return false;
    if (TakeDataRangeAsScale(*m_settings) && !Build()) return false;
    TakeDataRangeAsScale(*m_settings);
    if (m_kind.window == K::kCorrelation && First() != nullptr) First()->drawStyle = kCorrelationDrawStyle;
    if (m_traits.axisTitle != 0) {
      const std::string title = ProgramString(m_traits.axisTitle);
      std::memset(m_settings->xAxisTitle, 0, sizeof m_settings->xAxisTitle);
      std::memcpy(m_settings->xAxisTitle, title.data(), std::min(title.size(), sizeof m_settings->xAxisTitle - 1));
    }
    m_ready = true;
    return true;
  }

  void OnHint(COrvantaDoc&, unsigned hint, NeedFlags& needs) override {
    if (IsQueryHint(hint)) {
      if ((hint & m_kind.queries & ~kHintQuery) != 0) needs.Answer(hint);
      return;
    }
    if (hint == kHintBusy || hint == kHintComplete || !m_ready || m_closing) return;
    if (!m_traits.fits) {
      if ((hint & m_kind.rebuildOn) != 0) Build();
      return;
    }
    if ((hint & (kChangeIntervals | kChangeDistributionType)) != 0) {
      if (m_kind.window == K::kQQ && (hint & kChangeDistributionType) != 0 &&
          m_doc->GetTallyDoc()->DistributionType() == 2) {
        Fail();
        return;
      }
      if (!Build()) return;
    }
    for (unsigned change : {kChangeFitSetup, kChangeData}) {
      if ((hint & change) == 0) continue;
      m_lists.FillAvailable(EstimateList(), m_traits.continuousOnly);
      for (int i = static_cast<int>(m_lists.Shown().size()) - 1; i >= 0; --i) {
        const std::string& entry = m_lists.Shown()[static_cast<std::size_t>(i)];
        const bool goes = change == kChangeFitSetup ? m_lists.FindAvailable(entry) == -1 : Unfitted(entry);
        if (goes) RemoveShown(i);
      }
      if (!Build()) return;
    }
  }

  bool IsDistributionShown(int index) const override {
    return First() != nullptr && !m_graph->datagraphList->Absent(index);
  }

  void AddDistribution(int index) override {
    const int position = m_lists.FindAvailable(FitLists::NameOf(index));
    if (position < 0 || m_closing || m_graph == nullptr) return;
    const std::string text = m_lists.Available()[static_cast<std::size_t>(position)];
    const int shown = DistributionIndex(text.c_str());
    DistributionList* list = EstimateList();
    Distribution* d = shown >= 0 && list != nullptr ? list->GetDistribution(shown) : nullptr;
    if (d != nullptr && d->EstimateDone()) {
      if (m_lists.FindShown(text) == -1) {
        AddFitSeries(*m_graph, Defaults(), shown, m_fitDrawStyle, m_fitGraphType, m_fitFreqType);
      }
      m_lists.AddShown(text);
      if (m_lists.Shown().size() > 1) m_settings->legend = true;
    }
    Build();
  }

  int GetInitialDistribution() const override { return m_initial; }

  void RemoveInitialDistribution() override {
    if (m_lists.Shown().size() == 1 || m_initial == -1 || !IsDistributionShown(m_initial) || m_closing) return;
    const int position = m_lists.FindShown(FitLists::NameOf(m_initial));
    if (position < 0) return;
    const datagraph* first = FirstFit();
    const bool firstGoes = first != nullptr && first->id == m_initial;
    RemoveShown(position);
    if (!Build()) return;
    const GraphHolder* snapshot = m_doc->GetSnapshot(m_kind.snapshot);
    if (firstGoes && snapshot != nullptr && FirstFit() != nullptr) {
      TakeFirstFitLook(*m_graph, *snapshot, *FirstFit(), m_traits.inputSeries);
      Build();
    }
  }

  bool GetGraphStyle(GraphHolder& into) const override {
    datagraph* style = StyleSeries();
    if (m_settings == nullptr || style == nullptr) return false;
    into.SetGraphHolder(m_settings, style);
    return true;
  }

 private:
  bool Fail() {
    m_closing = true;
    RequestClose();
    return false;
  }

  bool Calculate(tallyDoc& statistics) {
    int states = kStateBaseStatistics;
    switch (m_kind.window) {
      case K::kScatter: statistics.Calculate(kCalcBaseStatistics); break;
      case K::kCorrelation:
        statistics.Calculate(kCalcCorrelation);
        states = kStateCorrelation;
        break;
      default:
        statistics.Calculate(kCalcHistograms);
        states |= kStateHistograms;
        break;
    }
    if (statistics.ConstantData() || !statistics.IsState(states)) return false;
    if (!m_traits.fits) return true;
    statistics.Calculate(kCalcMoments);
    const bool mle = statistics.MleEstimatesUsed();
    if (mle) m_doc->CalculateStep(kCalcMle, 0);
    return statistics.IsState(kStateMoments) && (!mle || statistics.IsState(kStateMle)) &&
           !statistics.momentList->Empty() && (!mle || !statistics.mleList->Empty());
  }

  void MakeSeries(tallyDoc& statistics) {
    datagraph* input = nullptr;
    if (m_traits.inputSeries && (input = CreateDatagraph(-1)) != nullptr) {
      Defaults().FillDatagraph(input, true);
      switch (m_kind.window) {
        case K::kScatter: input->drawStyle = ScatterDrawStyle(statistics.Size()); break;
        case K::kCorrelation: break;
        case K::kDistribution: input->drawStyle = 1; break;
        case K::kBoxPlot: input->drawStyle = 2; break;
        default: input->drawStyle = InputDrawStyle(statistics); break;
      }
      m_graph->datagraphList->Add(input);
    }
    if (!m_traits.fits) return;
    // The curve it opens with: the distribution chosen in the ranking when
    // it has a likelihood fit, else the first fitted one listed.
    const int selected = m_doc->GetSelectedDistribution();
    if (selected != -1) {
      const Distribution* d = statistics.mleList->GetDistribution(selected);
      if (d != nullptr && d->EstimateDone() && (!m_traits.continuousOnly || d->Type() == kDistContinuous)) {
        m_initial = d->Index();
      }
    }
    const int first = m_lists.FillAvailable(EstimateList(), m_traits.continuousOnly);
    if (m_initial == -1) m_initial = first;
    if (input != nullptr) m_graph->SetColor(nullptr, input->color);
    if (m_initial == -1) {
      if (!m_traits.inputSeries) m_fitDrawStyle = Defaults().m_nFitType;
      return;
    }
    m_lists.AddShown(FitLists::NameOf(m_initial));
    if (datagraph* fit = CreateDatagraph(m_initial)) {
      Defaults().FillDatagraph(fit, false);
      fit->drawStyle = m_traits.initialFitStyle;
      m_graph->datagraphList->Add(fit);
      m_graph->SetColor(nullptr, fit->color);
    }
  }

  void Restore(const GraphHolder& snapshot) {
    datagraph* first = First();
    if (m_traits.inputSeries && first != nullptr) {
      m_graph->ReleaseColor(nullptr, first->color);
      snapshot.RebuildGraph(m_settings, first);
      m_graph->SetColor(nullptr, first->color);
    } else {
      snapshot.RebuildGraph(m_settings, nullptr);
    }
    if (m_traits.fits && FirstFit() != nullptr) TakeFirstFitLook(*m_graph, snapshot, *FirstFit(), m_traits.inputSeries);
  }

  // Builds every series under the floating-point guard; a fault closes the window.
  bool Build() {
    if (m_closing) return false;
    tallyDoc& statistics = *m_doc->GetTallyDoc();
    DatagraphList& list = *m_graph->datagraphList;
    FitStyle fit;
    const auto work = [&] {
      const std::vector<std::string>& shown = m_lists.Shown();
      switch (m_kind.window) {
        case K::kInputGraph: BuildInputSeries(statistics, *m_settings, *First(), m_arrays); break;
        case K::kScatter: BuildScatterSeries(statistics, *m_settings, *First(), m_arrays); break;
        case K::kCorrelation: BuildCorrelationSeries(statistics, *m_settings, *First(), m_arrays); break;
        case K::kDensity:
          BuildComparisonSeries(statistics, shown, list, *m_settings, &m_inputDrawStyle, &fit);
          break;
        case K::kDistribution: BuildDistributionSeries(statistics, shown, list, *m_settings, &fit); break;
        case K::kBoxPlot: BuildBoxPlotSeries(statistics, shown, list, *m_settings); break;
        case K::kQQ: BuildQQSeries(statistics, shown, list, *m_settings, &fit); break;
        case K::kPP: BuildPPSeries(statistics, shown, list, *m_settings, &fit); break;
        case K::kDifference: BuildDifferenceSeries(statistics, shown, list, *m_settings, &fit); break;
        default: break;
      }
    };
    if (RunCalculation(g_hBrcdistModule, work) != CalcOutcome::Ok) return Fail();
    if (fit.known) {
      m_fitDrawStyle = fit.drawStyle;
      if (m_traits.inputSeries) {
        m_fitGraphType = fit.graphType;
        m_fitFreqType = fit.freqType;
      }
    }
    return true;
  }

  DistributionList* EstimateList() const {
    tallyDoc& statistics = *m_doc->GetTallyDoc();
    return statistics.MleEstimatesUsed() ? statistics.mleList : statistics.momentList;
  }

  bool Unfitted(const std::string& entry) const {
    const int index = DistributionIndex(entry.c_str());
    DistributionList* list = EstimateList();
    const Distribution* d = index >= 0 && list != nullptr ? list->GetDistribution(index) : nullptr;
    return d != nullptr && !d->EstimateDone();
  }

  void RemoveShown(int position) {
    const std::string text = m_lists.Shown()[static_cast<std::size_t>(position)];
    const int index = DistributionIndex(text.c_str());
    if (index < 0 || m_graph->datagraphList->Absent(index)) return;
    FreeSeriesArrays(*m_graph->datagraphList->GetDatagraph(index));
    RemoveFitSeries(*m_graph, text);
    m_lists.RemoveShown(position);
  }

  datagraph* First() const {
    return m_graph != nullptr && m_graph->datagraphList != nullptr ? m_graph->datagraphList->Next(nullptr) : nullptr;
  }
  datagraph* FirstFit() const {
    datagraph* first = First();
    return m_traits.inputSeries && first != nullptr ? m_graph->datagraphList->Next(first) : first;
  }
  // The series whose style the project keeps: the first, with the first
  // curve's colour, draw style and legend in its fit fields where the
  // kind keeps them beside the input.
  datagraph* StyleSeries() const {
    datagraph* first = First();
    const datagraph* fit = FirstFit();
    if (first != nullptr && m_traits.fits && m_traits.inputSeries && fit != nullptr) {
      first->fitColor = fit->color;
      first->fitDrawStyle = fit->drawStyle;
      std::copy(std::begin(fit->name), std::end(fit->name), std::begin(first->fitName));
    }
    return first;
  }

  const GraphWindowKind& m_kind;
  GraphTraits m_traits;
  COrvantaDoc* m_doc = nullptr;
  wingraph* m_settings = nullptr;
  Graph* m_graph = nullptr;
  SeriesArrays m_arrays;
  FitLists m_lists;
  int m_initial = -1;
  int m_inputDrawStyle = 3;
  int m_fitDrawStyle = 1;
  int m_fitGraphType = 0;
  int m_fitFreqType = 1;
  bool m_ready = false;
  bool m_closing = false;
};

// A project with its windows, none of them shown.
class Project : public COrvantaDoc {
 public:
  Project() : COrvantaDoc(&NoProfile()) { OpenView(K::kDataTable); }
  ~Project() override {
    // Graph windows keep their looks in the project's snapshots as they go.
    while (!m_windows.empty()) Close(m_windows.size() - 1);
  }

  // The windows that asked to close go, as once the running work is over.
  void CloseRequested() {
    for (std::size_t i = m_windows.size(); i-- > 0;) {
      if (m_windows[i]->CloseRequested()) Close(i);
    }
  }

 protected:
  bool OpenView(WindowKind kind) override {
    if (kind == K::kDataTable) return Keep(std::make_unique<DataTable>()) != nullptr;
    if (const TextWindowKind* text = FindTextWindowKind(kind)) {
      return Keep(std::make_unique<ReportWindow>(*text))->Open(*this);
    }
    if (const GraphWindowKind* graph = FindGraphWindowKind(kind)) {
      return Keep(std::make_unique<GraphWindow>(*graph))->Open(*this);
    }
    return false;
  }

 private:
  template <class W>
  W* Keep(std::unique_ptr<W> window) {
    W* kept = window.get();
    AddView(kept);
    SetWindow(kept->Kind(), kept);
    m_windows.push_back(std::move(window));
    return kept;
  }

  void Close(std::size_t i) {
    std::unique_ptr<ProjectView> window = std::move(m_windows[i]);
    m_windows.erase(m_windows.begin() + static_cast<std::ptrdiff_t>(i));
    RemoveView(window.get());
  }

  std::vector<std::unique_ptr<ProjectView>> m_windows;
};

// Opens `image` in a new project as the opening command does (its windows
// made, the loaded project's hint sent, the closes asked for done) and
// answers the bytes Save writes for it.
std::vector<std::uint8_t> OpenAndSave(const projectfile::ProjectImage& image) {
  Project project;
  projectfile::DocumentWindowHost host;
  projectfile::ApplyImage(image, project, host);
  project.UpdateAllViews(kChangeData);
  project.CloseRequested();
  return projectfile::WriteProject(projectfile::MakeImage(project, host));
}

}  // namespace

// Whether the whole way keeps its promise for `data`.
bool CheckProjectRoundTrip(const std::uint8_t* data, std::size_t size) {
  projectfile::ProjectImage image;
  if (projectfile::ReadProject(data, size, image, MaxDistributionNumber()).status != projectfile::ReadStatus::kRead) {
    return true;
  }
  const std::vector<std::uint8_t> saved = OpenAndSave(image);
  projectfile::ProjectImage reopened;
  if (projectfile::ReadProject(saved.data(), saved.size(), reopened, MaxDistributionNumber()).status !=
      projectfile::ReadStatus::kRead) {
    return false;
  }
  return OpenAndSave(reopened) == saved;
}

#ifndef ORV_FUZZ_REPLAY
#include "numerics/brcmath.h"
#include "platform/msgbox.h"
#include "random/rannum.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The libraries a project reaches enabled as the program enables them,
  // the error log left off (a fuzzing run would fill it) and message boxes
  // answered at once.
  const bool open = OpenBrcdistInterface(kBrcdistInterfaceId) && OpenBrcgraphInterface(kBrcgraphInterfaceId) &&
                    OpenBrcmathInterface(kBrcmathInterfaceId) && OpenBrcrannumInterface(kBrcrannumInterfaceId) &&
                    OpenTallydocInterface(kTallydocInterfaceId);
  if (!open) std::abort();
  SetMessageBoxHook([](const char*, const char*, unsigned) { return static_cast<int>(IDOK); });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (!CheckProjectRoundTrip(data, size)) std::abort();
  return 0;
}
#endif
