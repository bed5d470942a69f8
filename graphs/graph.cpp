/*
 * Builds, copies and destroys the state behind a graph and lends palette colours to its series. A
 * palette colour is tracked by its slot: NextColor marks a free one, while SetColor and
 * ReleaseColor find it again by comparing shown colours. A surface may alter a colour, so those
 * calls need the surface it was obtained for. The list and the colour set can be null after a
 * failed allocation, which is why they are tested before use.
 */
#include "graphs/graph.h"

#include <new>

namespace {

constexpr COLORREF kPalette[kPaletteSize] = {
    0x00800000, 0x00000080, 0x00008000, 0x00800080, 0x00008080, 0x00808000, 0x00808080,
    0x0080FF80, 0x00FF8080, 0x008080FF, 0x00FF80FF, 0x00FFFF80, 0x0080FFFF, 0x00000000,
    0x000F0FE0, 0x000FE00F, 0x00E00F0F, 0x00E00FE0, 0x000FE0E0, 0x00E0E00F, 0x00E0E0E0};

COLORREF Shown(Surface* surface, COLORREF color) {
  return surface != nullptr ? surface->NearestColor(color) : color;
}

// A colour set copied from `source` (a fresh one for null); null when memory
// runs out.
BArray* NewColorSet(const BArray* source) {
  // The catch also covers memory that the BArray constructor requests through a throwing new,
  // which a nothrow new here would let through.
  try {
    return source != nullptr ? new BArray(*source) : new BArray(kPaletteSize);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

}  // namespace

COLORREF PaletteColor(int slot) {
  return slot >= 0 && slot < kPaletteSize ? kPalette[slot] : kPaletteFallbackColor;
}

Graph::Graph(Surface* surface, wingraph* record)
    : datagraphList(new (std::nothrow) DatagraphList()),
      colorSlots(NewColorSet(nullptr)),
      window(surface),
      settings(record) {}

Graph::Graph(const Graph& other)
    : datagraphList(nullptr),
      index(other.index),
      colorSlots(NewColorSet(other.colorSlots)),
      window(nullptr),
      externalDC(other.externalDC),
      rasterDisplay(other.rasterDisplay),
      settings(other.settings) {
  datagraphList = other.datagraphList != nullptr
                      ? new (std::nothrow) DatagraphList(*other.datagraphList)
                      : new (std::nothrow) DatagraphList();
}

Graph::~Graph() {
  // Forget must precede the delete, which would otherwise destroy the series as it does in
  // assignment.
  if (datagraphList != nullptr) datagraphList->Forget();
  delete datagraphList;
  delete colorSlots;
}

Graph& Graph::operator=(const Graph& other) {
  if (this == &other) return *this;
  index = other.index;
  externalDC = other.externalDC;
  rasterDisplay = other.rasterDisplay;
  settings = other.settings;

  DatagraphList* series = other.datagraphList != nullptr
                              ? new (std::nothrow) DatagraphList(*other.datagraphList)
                              : new (std::nothrow) DatagraphList();
  // The copy is made before the old list goes. If that fails, the old list is emptied, so former
  // series do not appear under the new settings.
  if (series != nullptr) {
    delete datagraphList;
    datagraphList = series;
  } else if (datagraphList != nullptr) {
    datagraphList->Clear();
  }

  if (BArray* slots = NewColorSet(other.colorSlots)) {
    delete colorSlots;
    colorSlots = slots;
  }
  return *this;
}

bool Graph::operator==(const Graph& other) const {
  return index == other.index && settings == other.settings;
}

void Graph::size() {
  if (window != nullptr) window->Refresh();
}

int Graph::SlotOf(Surface* surface, COLORREF color) const {
  for (int slot = 0; slot < kPaletteSize; ++slot) {
    if (Shown(surface, kPalette[slot]) == color) return slot;
  }
  return -1;
}

// With slots 0 and 1 taken, slot 2 is marked and its colour 0x00008000 returned as the surface
// shows it.
COLORREF Graph::NextColor(Surface* surface) {
  COLORREF taken = kPaletteFallbackColor;
  if (colorSlots != nullptr) {
    for (int slot = 0; slot < kPaletteSize; ++slot) {
      if (colorSlots->Test(slot)) continue;
      colorSlots->Set(slot, true);
      taken = kPalette[slot];
      break;
    }
  }
  return Shown(surface, taken);
}

void Graph::ReleaseColor(Surface* surface, COLORREF color) {
  const int slot = SlotOf(surface, color);
  if (slot >= 0 && colorSlots != nullptr) colorSlots->Set(slot, false);
}

void Graph::SetColor(Surface* surface, COLORREF color) {
  const int slot = SlotOf(surface, color);
  if (slot >= 0 && colorSlots != nullptr) colorSlots->Set(slot, true);
}
