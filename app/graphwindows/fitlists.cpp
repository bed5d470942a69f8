#include "app/graphwindows/fitlists.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "app/resources/strings.h"
#include "app/shell/settings.h"
#include "distributions/catalogue.h"
#include "distributions/distlist.h"
#include "distributions/distribution.h"
#include "graphs/brcgraph.h"
#include "graphs/holder.h"

namespace {

constexpr int kNameSize = 128;

int CompareNoCase(const std::string& a, const std::string& b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const int ca = std::tolower(static_cast<unsigned char>(a[i]));
    const int cb = std::tolower(static_cast<unsigned char>(b[i]));
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

bool StartsWithNoCase(const std::string& entry, const std::string& text) {
  return entry.size() >= text.size() && CompareNoCase(entry.substr(0, text.size()), text) == 0;
}

}  // namespace

int FitLists::Find(const std::vector<std::string>& list, const std::string& text) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (StartsWithNoCase(list[i], text)) return static_cast<int>(i);
  }
  return -1;
}

int FitLists::Insert(std::vector<std::string>& list, const std::string& text) {
  const auto at = std::upper_bound(list.begin(), list.end(), text,
                                   [](const std::string& a, const std::string& b) { return CompareNoCase(a, b) < 0; });
  const auto placed = list.insert(at, text);
  return static_cast<int>(placed - list.begin());
}

int FitLists::FillAvailable(DistributionList* list, bool continuousOnly) {
  m_available.clear();
  int first = -1;
  if (list == nullptr) return first;
  for (Distribution* d = list->Next(nullptr); d != nullptr; d = list->Next(d)) {
    if (continuousOnly && d->Type() != kDistContinuous) continue;
    char name[kNameSize] = {};
    d->Name(name, kNameSize - 1);
    std::string entry = name;
    if (!d->EstimateDone()) {
      entry += ProgramString(IDS_NO_FIT);
    } else if (first == -1) {
      first = d->Index();
    }
    Insert(m_available, entry);
  }
  return first;
}

int FitLists::AddShown(const std::string& name) {
  for (std::size_t i = 0; i < m_shown.size(); ++i) {
    if (CompareNoCase(m_shown[i], name) == 0) return static_cast<int>(i);
  }
  return Insert(m_shown, name);
}

void FitLists::RemoveShown(int position) {
  if (position >= 0 && position < static_cast<int>(m_shown.size())) m_shown.erase(m_shown.begin() + position);
}

std::string FitLists::NameOf(int index) {
  char name[kNameSize] = {};
  DistributionName(name, index, kNameSize - 1);
  return name;
}

datagraph* AddFitSeries(Graph& graph, const GraphSet& defaults, int index, int drawStyle, int graphType,
                        int freqType) {
  if (graph.datagraphList == nullptr) return nullptr;
  datagraph* series = CreateDatagraph(index);
  if (series == nullptr) return nullptr;
  defaults.FillDatagraph(series, false);
  graph.datagraphList->Add(series);
  series->color = graph.NextColor(nullptr);
  series->drawStyle = drawStyle;
  series->graphType = graphType;
  series->freqType = freqType;
  return series;
}

bool RemoveFitSeries(Graph& graph, const std::string& name) {
  const int index = DistributionIndex(name.c_str());
  if (index < 0 || graph.datagraphList == nullptr) return false;
  datagraph* series = graph.datagraphList->GetDatagraph(index);
  if (series == nullptr) return false;
  graph.ReleaseColor(nullptr, series->color);
  return graph.datagraphList->Delete(index);
}

void TakeFirstFitLook(Graph& graph, const GraphHolder& snapshot, datagraph& fit, bool besideInput) {
  graph.ReleaseColor(nullptr, fit.color);
  if (besideInput) {
    fit.color = snapshot.fitColor;
    fit.drawStyle = snapshot.fitDrawStyle;
    std::memcpy(fit.name, snapshot.fitName, sizeof fit.name);
    fit.graphType = snapshot.graphType;
    fit.freqType = snapshot.freqType;
  } else {
    snapshot.RebuildGraph(nullptr, &fit);
  }
  graph.SetColor(nullptr, fit.color);
}
