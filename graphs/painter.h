// Inside the graph library: drawing in the logical space of a picture on a
// Surface, and the painting steps the graph kinds share.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <unordered_set>
#include <utility>
#include <vector>

#include "graphs/graph.h"
#include "graphs/logical.h"

// The infinity marker of point series: a y value standing for an infinite one.
inline constexpr double kInfinityMarker = 1.7976931348623157e308;

class Painter {
 public:
  Painter(Surface& surface, const RECT& device) : surface_(surface), space_(device) {}

  Surface& surface() { return surface_; }
  const LogicalSpace& space() const { return space_; }

  // A font for the surface from a settings font: face, weight and italic,
  // `height` logical units high, turned by `escapement` on the device.
  LOGFONT Font(const LOGFONT& from, int height, int escapement = 0) const;
  // Height of "X" and width of `text` in `font`, in logical units.
  int TextHeight(const LOGFONT& font);
  int TextWidth(const LOGFONT& font, const char* text);
  // Draws `text` with its top left corner at logical (x, y) on a cell of
  // `background`.
  void Text(int x, int y, const LOGFONT& font, const char* text, COLORREF color,
            COLORREF background);

  SurfacePen Pen(COLORREF color, int logicalWidth) const {
    return SurfacePen::Solid(color, space_.PenPixels(logicalWidth));
  }
  // Lines through logical points.
  void Lines(std::initializer_list<POINT> points, const SurfacePen& pen);
  void Lines(const std::vector<POINT>& points, const SurfacePen& pen);
  // A closed polygon through logical points, filled by the winding rule
  // and outlined; nothing for fewer than three points.
  void Shape(const std::vector<POINT>& points, const SurfacePen& pen, const SurfaceBrush& brush);
  // Fills the logical rectangle (left, top) - (right, bottom), y up.
  void Fill(const RECT& logical, COLORREF color);
  // Fills the device rectangle from (x0, y0) to (x1, y1) after taking its
  // corners to logical units and back.
  void FillDevice(int x0, int y0, int x1, int y1, COLORREF color);
  // The device clip: the whole device rectangle, or a device rectangle.
  void ClipDevice() { surface_.SetClip(&space_.Device()); }
  void Clip(const RECT& device) { surface_.SetClip(&device); }

 private:
  Surface& surface_;
  LogicalSpace space_;
};

// The device places the markers or lines of one series were drawn at. A
// marker that lands on a pixel already marked, or a line between the device
// points of one drawn before, is the same shape again (its size, pen and
// colour are the series'), so it is drawn once: a series of a million
// points draws no more markers than its plot has pixels.
class DrawnOnce {
 public:
  // Whether the shape from device point `a` to `b` (a marker: its centre
  // twice) comes for the first time; it counts as drawn from now on.
  bool First(POINT a, POINT b) { return seen_.insert({Key(a), Key(b)}).second; }
  bool First(POINT at) { return First(at, at); }

 private:
  using Ends = std::pair<std::uint64_t, std::uint64_t>;
  struct Hash {
    std::size_t operator()(const Ends& e) const { return std::hash<std::uint64_t>()(e.first * 0x9E3779B97F4A7C15ULL ^ e.second); }
  };
  static std::uint64_t Key(POINT p) {
    return std::uint64_t{static_cast<std::uint32_t>(p.x)} << 32 | static_cast<std::uint32_t>(p.y);
  }
  std::unordered_set<Ends, Hash> seen_;
};

// Formats `value` with the printf `format` (one real) into `out` of `size`
// characters; when the text would not fit, the exponent form with the same
// precision is used.
void FormatAxisNumber(char* out, int size, const char* format, double value);

// The ticks, grid and frame of the picture over `graph.plotRect`: the first
// drawing (`overlay` false) or the overlay pass over the data (`overlay`
// true: ticks and grid only when their overlay flags are set).
void DrawAxesDecor(Graph& graph, Painter& painter, bool overlay);

// The legend strip of the first series (`limit` 1), the first two (2) or
// every series (0).
void PaintLegend(Graph& graph, int limit);

// Data values to logical positions over the plot area of the last picture:
// X(v) = left + floor((v - xlo) / (xhi - xlo) * (right - left) + 0.5), Y
// likewise from the bottom up. Each answers false for a value that maps to
// no position (NaN); others are held to the logical band.
class DataMapping {
 public:
  explicit DataMapping(const Graph& g)
      : xlo(g.axisXMin), xhi(g.axisXMax), ylo(g.axisYMin), yhi(g.axisYMax), plot(g.plotRect) {}

  bool X(double v, int* out) const {
    return LogicalFromReal(plot.left + (v - xlo) / (xhi - xlo) * (plot.right - plot.left) + 0.5,
                           out);
  }
  bool Y(double v, int* out) const {
    return LogicalFromReal(
        plot.bottom + (v - ylo) / (yhi - ylo) * (plot.top - plot.bottom) + 0.5, out);
  }
  // Screened for polygons: the infinity marker at the top of the picture,
  // values far above the axis just below it.
  bool Ys(double v, int* out) const {
    if (v == kInfinityMarker) return *out = plot.bottom + 1200, true;
    if (v > yhi + (yhi - ylo)) return *out = plot.bottom + 1199, true;
    return Y(v, out);
  }
  // Screened for bars and lines: the infinity marker at the top.
  bool Yi(double v, int* out) const {
    if (v == kInfinityMarker) return *out = plot.bottom + 1200, true;
    return Y(v, out);
  }
  bool InX(double v) const { return xlo <= v && v <= xhi; }
  bool InY(double v) const { return ylo <= v && v <= yhi; }

  double xlo, xhi, ylo, yhi;
  RECT plot;
};

// The plot region: the data area in device pixels, one pixel more at the
// top and at the right.
RECT PlotRegion(const Graph& graph, const LogicalSpace& space);

// The overlay pass over the data: ticks and grid again when asked, then the
// frame; nothing when a tick spacing is below 1. False when skipped.
bool OverlayPass(Graph& graph, Painter& painter);

// The series a kind draws, in list order: the walk stops at the end of the
// list or at the first series without its x or y array (that one and every
// later one are not drawn).
std::vector<const datagraph*> DrawnSeries(const Graph& graph);

// How a kind draws the series body; the defaults are those of the histogram
// and comparison graphs. The curve kinds draw only the point layout and
// anchor its filled polygons and line bars on the plot bottom, on the
// diagonal y = x or on a zero line.
struct SeriesRules {
  enum Anchor { kPlotBottom, kDiagonal, kZeroLine };
  Anchor anchor = kPlotBottom;
  int zero = 0;                  // the zero line's logical height (kZeroLine)
  bool pointLayoutOnly = false;  // binned series draw nothing
  bool bars = true;              // the Histogram and Bar styles draw
  bool linesFromFloor = true;    // Line bars only for values at or above the y axis bound
};

// The series body: one series in its layout and draw style (after any
// downgrade of a filled polygon), with the plot clip for the styles that use
// it. Series with too few values are skipped.
void PaintSeries(Graph& graph, Painter& painter, const datagraph& series,
                 const SeriesRules& rules = SeriesRules());
