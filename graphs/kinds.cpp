// The histogram, comparison and scatter kinds: each draws the frame of
// Graph, then its own data and its legend (the curve kinds are in
// curves.cpp).
#include "graphs/graph.h"
#include "graphs/painter.h"

namespace {

bool HasArrays(const datagraph* d) { return d != nullptr && d->x != nullptr && d->y != nullptr; }

datagraph* First(const Graph& g) {
  return g.datagraphList != nullptr ? g.datagraphList->Next(nullptr) : nullptr;
}

// A null d must give null here, because Next(nullptr) would start again at the first series.
datagraph* After(const Graph& g, datagraph* d) {
  return d != nullptr && g.datagraphList != nullptr ? g.datagraphList->Next(d) : nullptr;
}

// One series of the histogram graph with its overlay pass; nothing at all
// for a series without arrays.
void HistoPaint(Graph& g, const datagraph* d) {
  if (!HasArrays(d)) return;
  // dc and deviceRect come from PaintFrame, so this may run only after it has returned true.
  Painter p(*g.dc, g.deviceRect);
  p.ClipDevice();
  PaintSeries(g, p, *d);
  OverlayPass(g, p);
}

// Place of a draw style in the order of drawing the two series of a
// histogram graph: higher is drawn first, underneath; -1 for no style.
int Underneath(int style) {
  switch (style) {
    case 3: return 5;
    case 2: return 4;
    case 4: return 3;
    case 5: return 2;
    case 1: return 1;
    case 0: return 0;
    default: return -1;
  }
}

}  // namespace

histograph::~histograph() = default;

void histograph::paint(Surface* surface, const RECT* rect) {
  if (!PaintFrame(surface, rect)) return;
  datagraph* s1 = First(*this);
  datagraph* s2 = After(*this, s1);
  if (s1 != nullptr && s2 == nullptr) {
    HistoPaint(*this, s1);
  } else if (s1 != nullptr && Underneath(s1->drawStyle) >= 0) {
    const int r2 = Underneath(s2->drawStyle);
    // The higher rank goes underneath: styles 3 and 0 rank 5 and 0, so the first series is drawn
    // before the second. With equal ranks, or no rank for the second, the first series ends on
    // top.
    if (Underneath(s1->drawStyle) > r2 && r2 >= 0) {
      HistoPaint(*this, s1);
      HistoPaint(*this, s2);
    } else {
      HistoPaint(*this, s2);
      HistoPaint(*this, s1);
    }
  }
  if (settings->legend) PaintLegend(*this, 2);
}

multigraph::~multigraph() = default;

void multigraph::paint(Surface* surface, const RECT* rect) {
  // With no series the surface is left untouched, without even a frame.
  if (First(*this) == nullptr) return;
  if (!PaintFrame(surface, rect)) return;
  Painter p(*dc, deviceRect);
  p.ClipDevice();
  for (const datagraph* d : DrawnSeries(*this)) PaintSeries(*this, p, *d);
  // One overlay pass follows all the series, whereas HistoPaint runs one after each.
  OverlayPass(*this, p);
  if (settings->legend) PaintLegend(*this, 0);
}

scattergraph::~scattergraph() = default;

void scattergraph::paint(Surface* surface, const RECT* rect) {
  datagraph* series = First(*this);
  if (!PaintFrame(surface, rect)) return;
  if (series != nullptr) {
    Painter p(*dc, deviceRect);
    p.ClipDevice();
    const double xlo = axisXMin, xhi = axisXMax, ylo = axisYMin, yhi = axisYMax;
    const RECT plot = plotRect;
    const auto map = [](double v, double lo, double hi, int from, int to, int* out) {
      // Maps a value linearly to logical units, with 0.5 added for rounding: 5 on an axis from 0
      // to 10 over 100 to 1700 passes 900.5. A false result makes the caller skip the point.
      return LogicalFromReal(from + (v - lo) / (hi - lo) * (to - from) + 0.5, out);
    };
    const int style = series->drawStyle;
    const LogicalSpace& space = p.space();
    const SurfaceDevice device = p.surface().Device();
    const MarkerHalf big = MarkerHalfSizes(space, device, 15, 7);
    const MarkerHalf dot = MarkerHalfSizes(space, device, 5, 5, true);
    const SurfacePen crossPen = p.Pen(series->color, 5);
    const bool markers = series->dataFlag == 1 && series->x != nullptr &&
                         (style == 0 || style == 1 || style == 5);
    DrawnOnce marked;
    // Each point pairs a value with its successor: 2, 5, 3 gives (2, 5) and (5, 3). Stopping at i
    // + 1 < count keeps the second read inside the array, and a single value gives no point.
    for (int i = 0; markers && i + 1 < series->count; ++i) {
      const double a = series->x[i];
      const double b = series->x[i + 1];
      // Written as a negated test so that a NaN, which fails every comparison, is skipped along
      // with points outside the axes.
      if (!(xlo <= a && a <= xhi && ylo <= b && b <= yhi)) continue;
      int X = 0, Y = 0;
      if (!map(a, xlo, xhi, plot.left, plot.right, &X) ||
          !map(b, ylo, yhi, plot.bottom, plot.top, &Y)) {
        continue;
      }
      const POINT d = space.ToDevice(X, Y);
      // Points are compared after conversion to device pixels, so values that fall on the same
      // pixel are drawn once.
      if (!marked.First(d)) continue;
      const auto lx = [&space](int px) { return space.ToLogicalX(px); };
      const auto ly = [&space](int py) { return space.ToLogicalY(py); };
      if (style == 0) {
        p.FillDevice(d.x - big.hx, d.y + big.hy, d.x + big.hx, d.y - big.hy, series->color);
      } else if (style == 1) {
        p.Lines({{lx(d.x), ly(d.y + big.hy)}, {lx(d.x), ly(d.y - big.hy - 1)}}, crossPen);
        p.Lines({{lx(d.x - big.hx), ly(d.y)}, {lx(d.x + big.hx + 1), ly(d.y)}}, crossPen);
      } else {
        const RECT box{lx(d.x - dot.hx), ly(d.y - dot.hy), lx(d.x + dot.hx), ly(d.y + dot.hy)};
        p.surface().Ellipse(space.ToDeviceRect(box), SurfacePen::None(),
                            SurfaceBrush::Solid(series->color));
      }
    }
    OverlayPass(*this, p);
  }
  // The legend is drawn even when there is no series or no marker was placed.
  if (settings->legend) PaintLegend(*this, 1);
}
