/*
 * Keeps the sorted name lists of distributions and manages the fitted curves of a graph: adding,
 * removing, colouring and reordering their series. A curve's id is its distribution's index, and
 * series with a negative id are not treated as fits. The curve functions share the graph's series
 * list and its colorSlots, where a set slot marks a palette colour as worn. Code that gives or
 * takes a colour has to keep these marks in step, or a later search may hand out a worn colour or
 * pass over a free one.
 */
#include "app/graphwindows/fitlists.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <vector>

#include "app/resources/strings.h"
#include "app/kit/settings.h"
#include "distributions/catalogue.h"
#include "distributions/distlist.h"
#include "distributions/distribution.h"
#include "graphs/brcgraph.h"
#include "graphs/holder.h"

namespace {

// The name buffers are zero-filled and the calls are given one byte less than this, which leaves
// room for the terminator.
constexpr int kNameSize = 128;

// Orders names without regard to case. When one is the beginning of the other, the shorter comes
// first, so "beta" stands before "BetaGeneral".
int CompareNoCase(const std::string& a, const std::string& b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    // The cast matters because tolower is undefined for negative char values, which bytes above
    // 127 can be.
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

// Matches by prefix, because FillAvailable may append a no-fit note to a name and the plain name
// should still find its entry. An empty text matches the first entry.
int FitLists::Find(const std::vector<std::string>& list, const std::string& text) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (StartsWithNoCase(list[i], text)) return static_cast<int>(i);
  }
  return -1;
}

// The binary search relies on the list being sorted by the same comparison, so entries should
// enter only through here. An equal name goes after those already present.
int FitLists::Insert(std::vector<std::string>& list, const std::string& text) {
  const auto at = std::upper_bound(list.begin(), list.end(), text,
                                   [](const std::string& a, const std::string& b) { return CompareNoCase(a, b) < 0; });
  const auto placed = list.insert(at, text);
  return static_cast<int>(placed - list.begin());
}

// Returns the index of the first distribution with a finished estimate, or -1 for none. First
// means the order of the distribution list, not the alphabetical order of m_available.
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

// A name already shown, in whatever case, is not added twice; its present position is returned.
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
  // The defaults go in first so that the colour, style and types set below replace them.
  defaults.FillDatagraph(series, false);
  graph.datagraphList->Add(series);
  series->color = TakeFreeFitColour(graph, index);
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
  // The colour has to be released while the series still exists, since it is read from the series
  // that Delete removes.
  graph.ReleaseColor(nullptr, series->color);
  return graph.datagraphList->Delete(index);
}

namespace {

// The palette places in the order the fits' colours are given out: first
// those that show well on a light background and differ from the usual
// input and first-fit colours (dark blue, dark red), then those two, then
// the pale ones, which a fit takes only when the others are worn.
constexpr int kFitColourOrder[kPaletteSize] = {2, 16, 17, 4, 5, 3, 13, 15, 14, 6, 9,
                                               8, 10, 7, 19, 1, 0, 18, 11, 12, 20};
// Searches start only at the first 17 places of the order, so no fit begins at 18, 11, 12 or 20.
constexpr int kStrongColours = 17;

// Where the colours of distribution `index` are first looked for, as a
// place in that order.
int FitColourSlot(int index) { return index >= 0 ? index % kStrongColours : 0; }

// The palette place of `colour`, -1 for a colour of none.
int PaletteSlotOf(COLORREF colour) {
  for (int slot = 0; slot < kPaletteSize; ++slot) {
    if (PaletteColor(slot) == colour) return slot;
  }
  return -1;
}

}  // namespace

// Finds an unworn colour for a distribution and marks it as worn. The start depends on the index
// alone, so a distribution tends to get the same colour in different graphs.
COLORREF TakeFreeFitColour(Graph& graph, int index) {
  if (graph.colorSlots == nullptr) return kPaletteFallbackColor;
  const int home = FitColourSlot(index);
  for (int k = 0; k < kPaletteSize; ++k) {
    // Index 20 starts at place 3, which is palette slot 4. If that is worn, slots 5 and 3 follow,
    // and the search wraps round until each place has been tried once.
    const int slot = kFitColourOrder[(home + k) % kPaletteSize];
    if (graph.colorSlots->Test(slot)) continue;
    graph.colorSlots->Set(slot, true);
    return PaletteColor(slot);
  }
  // With the whole palette worn, the fallback is returned unmarked, so several curves may share
  // it.
  return kPaletteFallbackColor;
}

// Rebuilds the colour marks from nothing and settles conflicts among the fits. The series with
// negative ids and the kept one are marked first, so no other fit can claim their colours.
void ArrangeFitColours(Graph& graph, const datagraph* kept) {
  if (graph.datagraphList == nullptr || graph.colorSlots == nullptr) return;
  std::vector<datagraph*> fits;
  // The marks from the colours worn by the series that keep theirs.
  for (int slot = 0; slot < kPaletteSize; ++slot) graph.colorSlots->Set(slot, false);
  for (datagraph* d = graph.datagraphList->Next(nullptr); d != nullptr; d = graph.datagraphList->Next(d)) {
    if (d->id >= 0 && d != kept) {
      fits.push_back(d);
    } else {
      graph.SetColor(nullptr, d->color);
    }
  }
  // Going by id makes the outcome independent of the drawing order in the series list. If fits 3
  // and 8 wear the same colour, 3 keeps it and 8 gets another.
  std::stable_sort(fits.begin(), fits.end(), [](const datagraph* a, const datagraph* b) { return a->id < b->id; });
  // A curve keeps a palette colour no other series wears; only one left
  // without (or sharing one) is given a free colour.
  std::vector<datagraph*> uncoloured;
  for (datagraph* fit : fits) {
    const int slot = PaletteSlotOf(fit->color);
    if (slot >= 0 && !graph.colorSlots->Test(slot)) {
      graph.colorSlots->Set(slot, true);
    } else {
      uncoloured.push_back(fit);
    }
  }
  // New colours are given out only after all the keepers are marked; otherwise an early fit could
  // take a colour that a later one was about to keep.
  for (datagraph* fit : uncoloured) fit->color = TakeFreeFitColour(graph, fit->id);
}

// Repaints the fits by first giving them the fallback colour. This counts on the fallback matching
// no palette place, so that ArrangeFitColours sees each of them as uncoloured.
void GiveFitColoursAnew(Graph& graph, const datagraph* kept) {
  if (graph.datagraphList == nullptr) return;
  for (datagraph* d = graph.datagraphList->Next(nullptr); d != nullptr; d = graph.datagraphList->Next(d)) {
    if (d->id >= 0 && d != kept) d->color = kPaletteFallbackColor;
  }
  ArrangeFitColours(graph, kept);
}

// Moves the series with this id to the head of the list, or to second place with afterFirst. From
// A, B, C, moving C gives C, A, B or A, C, B. False means that no such series exists.
bool MoveToFirstFit(Graph& graph, int index, bool afterFirst) {
  DatagraphList* list = graph.datagraphList;
  if (list == nullptr || list->head == nullptr) return false;
  datagraph* before = nullptr;
  datagraph* moved = list->head;
  while (moved != nullptr && moved->id != index) {
    before = moved;
    moved = moved->next;
  }
  if (moved == nullptr) return false;
  datagraph* place = afterFirst ? list->head : nullptr;  // the series it follows
  // Returning here also prevents a series from being linked behind itself when it is the head.
  if (moved == place || before == place) return true;     // already there
  // Unlink, then link in after `place` (at the head for none).
  if (before != nullptr) {
    before->next = moved->next;
  } else {
    list->head = moved->next;
  }
  if (place != nullptr) {
    moved->next = place->next;
    place->next = moved;
  } else {
    moved->next = list->head;
    list->head = moved;
  }
  return true;
}

// Gives a fit the look saved in the snapshot. The old colour is released before it is overwritten
// and the new one marked at the end, which keeps colorSlots true to what is worn.
void TakeFirstFitLook(Graph& graph, const GraphHolder& snapshot, datagraph& fit, bool besideInput) {
  graph.ReleaseColor(nullptr, fit.color);
  // Beside the input series, the fit takes the snapshot's separate fit colour, style and name, and
  // shares its graph and frequency types. Otherwise RebuildGraph fills the series.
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
