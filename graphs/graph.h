// The graph base of every graph kind: it binds a surface and the caller's
// settings record, holds the series to draw, hands out series colours from a
// palette of 21, and keeps the geometry of the last picture painted.
#pragma once

#include "graphs/graphtypes.h"
#include "graphs/lists.h"
#include "graphs/records.h"
#include "graphs/surface.h"
#include "platform/api.h"
#include "shared/barray.h"

inline constexpr int kPaletteSize = 21;
// The colour handed out when every palette colour is in use.
inline constexpr COLORREF kPaletteFallbackColor = 0x000A0A0A;

// The palette colour of `slot` (0-20); the fallback colour outside.
ORV_EXPORT COLORREF PaletteColor(int slot);

class ORV_EXPORT Graph {
 public:
  // The series list and the colour set are made here; either is null when
  // memory runs out.
  explicit Graph(Surface* window = nullptr, wingraph* settings = nullptr);
  // Copies index, the device flags and the settings pointer, the series
  // (a deep copy sharing their arrays) and the colour set; no window.
  Graph(const Graph& other);
  // Frees the list object and the colour set; the series still in the list
  // are the caller's to destroy.
  virtual ~Graph();
  // As the copy, but keeps the window; its own series are destroyed.
  virtual Graph& operator=(const Graph& other);
  // Same index and same settings record.
  virtual bool operator==(const Graph& other) const;
  // Draws the picture on `surface` over the device rectangle `rect`; with a
  // null surface, on the graph's window over its whole device.
  virtual void paint(Surface* surface, const RECT* rect);
  // The part of paint every kind shares: background, titles, axes, ticks,
  // grid and frame; it leaves the geometry below for the kind's painter.
  // False when nothing more may be drawn: no surface or settings, a device
  // without area, or an axis range the scale rejects.
  bool PaintFrame(Surface* surface, const RECT* rect);
  // Has the window repaint at once.
  virtual void size();

  void SetWindow(Surface* surface) { window = surface; }
  Surface* GetWindow() const { return window; }
  int GetIndex() const { return index; }
  wingraph* GetWingraph() const { return settings; }

  // The lowest free palette colour, marked used, as `surface` shows it; the
  // fallback colour, marking nothing, when all are used.
  COLORREF NextColor(Surface* surface);
  // Frees or marks the first palette slot whose shown colour is `color`; a
  // colour of no slot changes nothing.
  void ReleaseColor(Surface* surface, COLORREF color);
  void SetColor(Surface* surface, COLORREF color);

  DatagraphList* datagraphList;
  int index = 0;
  Graph* next = nullptr;
  BArray* colorSlots;
  Surface* window;
  // The last picture painted.
  Surface* dc = nullptr;
  RECT plotRect{};
  RECT legendRect{};
  LOGFONT axisFont{};
  RECT deviceRect{};
  bool externalDC = false;
  bool rasterDisplay = false;
  bool fillPolygons = true;
  int unitX = 0;
  int unitY = 0;
  double axisXMin = 0.0;
  double axisXMax = 0.0;
  double axisYMin = 0.0;
  double axisYMax = 0.0;
  int yExponent = 0;
  int xExponent = 0;
  int xTickSpacing = 0;
  int yTickSpacing = 0;
  int xTicks = 0;
  wingraph* settings;

 private:
  // The first slot whose colour `surface` shows as `color`, or -1.
  int SlotOf(Surface* surface, COLORREF color) const;
};

// The nine kinds; each draws its own data over the frame of Graph.
#define BRCGRAPH_KIND(Name)                                             \
  class ORV_EXPORT Name : public Graph {                                \
   public:                                                              \
    explicit Name(Surface* window = nullptr, wingraph* settings = nullptr) \
        : Graph(window, settings) {}                                    \
    ~Name() override;                                                   \
    void paint(Surface* surface, const RECT* rect) override;           \
  };
BRCGRAPH_KIND(scattergraph)  // kind 1
BRCGRAPH_KIND(histograph)    // kind 2
BRCGRAPH_KIND(diffgraph)     // kind 3, autocorrelation
BRCGRAPH_KIND(pointgraph)    // kind 4, Q-Q
BRCGRAPH_KIND(probgraph)     // kind 5, P-P
BRCGRAPH_KIND(multigraph)    // kind 6, densities over the input histogram
BRCGRAPH_KIND(distgraph)     // kind 7, cumulative distributions
BRCGRAPH_KIND(deltagraph)    // kind 8, differences with a band
BRCGRAPH_KIND(boxplot)       // kind 9
#undef BRCGRAPH_KIND
