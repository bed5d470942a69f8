// The curve kinds and the box plot. Q-Q and P-P plots draw every series with
// the diagonal y = x as reference line, the cumulative distribution graph
// anchors its curves on the plot bottom, the difference and autocorrelation
// graphs on a zero line with an optional band about it; the box plot stacks
// one box per series from the bottom of the plot area up.
#include <algorithm>
#include <cfloat>
#include <vector>

#include "graphs/graph.h"
#include "graphs/painter.h"

namespace {

enum class Reference { kNone, kDiagonal, kZeroLine };

bool NoSeries(const Graph& g) {
  return g.datagraphList == nullptr || g.datagraphList->Next(nullptr) == nullptr;
}

// The height of `v` on the y axis held to the plot area: the top when the
// axis ends at or below it, the bottom when the axis starts at or above it.
bool HeldHeight(const Graph& g, double v, int* out) {
  if (g.axisYMax <= v) return *out = g.plotRect.top, true;
  if (g.axisYMin >= v) return *out = g.plotRect.bottom, true;
  return DataMapping(g).Y(v, out);
}

// The diagonal from the smallest first x to the largest last x of the
// series (that one from 0 up), cut to the axis box by hand.
void Diagonal(Graph& g, Painter& p, const std::vector<const datagraph*>& series) {
  double m = DBL_MAX;
  double M = 0.0;
  for (const datagraph* d : series) {
    if (d->count < 1) continue;
    if (d->x[0] < m) m = d->x[0];
    if (d->x[d->count - 1] > M) M = d->x[d->count - 1];
  }
  const double start = std::max({m, g.axisXMin, g.axisYMin});
  const double end = std::min({M, g.axisXMax, g.axisYMax});
  if (!(start < g.axisXMax && start < g.axisYMax)) return;
  if (start > m && !(start < M)) return;
  const DataMapping map(g);
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  if (map.X(start, &x0) && map.Y(start, &y0) && map.X(end, &x1) && map.Y(end, &y1)) {
    p.Lines({{x0, y0}, {x1, y1}}, p.Pen(g.settings->frameColor, 4));
  }
}

// The zero line across the plot area, and the band lines at +-bandLimit
// when the limit is not 0.
void ZeroAndBand(Graph& g, Painter& p, int zero) {
  const RECT& r = g.plotRect;
  p.Lines({{r.left, zero}, {r.right, zero}}, p.Pen(g.settings->frameColor, 5));
  const double band = g.settings->bandLimit;
  if (band == 0.0) return;
  const SurfacePen pen = p.Pen(g.settings->ticksColor, 5);
  for (const double v : {band, -band}) {
    int h = 0;
    if (HeldHeight(g, v, &h)) p.Lines({{r.left, h}, {r.right, h}}, pen);
  }
}

// The curve painter: the series in list order, the overlay pass and, when
// `centerLine` is set, the kind's reference drawn last in that pass.
void PaintCurves(Graph& g, const std::vector<const datagraph*>& series, SeriesRules rules,
                 Reference reference) {
  Painter p(*g.dc, g.deviceRect);
  p.ClipDevice();
  if (reference == Reference::kZeroLine && !HeldHeight(g, 0.0, &rules.zero)) {
    rules.zero = g.plotRect.bottom;
  }
  for (const datagraph* d : series) PaintSeries(g, p, *d, rules);
  if (!OverlayPass(g, p) || !g.settings->centerLine) return;
  if (reference == Reference::kDiagonal) Diagonal(g, p, series);
  if (reference == Reference::kZeroLine) ZeroAndBand(g, p, rules.zero);
}

SeriesRules CurveRules(SeriesRules::Anchor anchor, bool bars, bool linesFromFloor) {
  SeriesRules rules;
  rules.anchor = anchor;
  rules.pointLayoutOnly = true;
  rules.bars = bars;
  rules.linesFromFloor = linesFromFloor;
  return rules;
}

// A kind that draws every series of the walk, and nothing at all without
// series.
void PaintEverySeries(Graph& g, Surface* surface, const RECT* rect, const SeriesRules& rules,
                      Reference reference) {
  if (NoSeries(g)) return;
  if (!g.PaintFrame(surface, rect)) return;
  PaintCurves(g, DrawnSeries(g), rules, reference);
  if (g.settings->legend) PaintLegend(g, 0);
}

// One box plot row per series: a box between the quartiles, whiskers to
// the extremes, marks at the summary points and the median white inside
// the box.
void PaintBoxes(Graph& g) {
  Painter p(*g.dc, g.deviceRect);
  p.ClipDevice();
  const RECT& r = g.plotRect;
  const int rows = std::max(g.datagraphList->Count(), 3);
  const int e = (r.top - r.bottom) / rows;
  const SurfacePen framePen = p.Pen(g.settings->frameColor, 10);
  const SurfacePen whitePen = p.Pen(RGB(255, 255, 255), 10);
  const SurfacePen blackPen = SurfacePen::Solid(0x00000000, 1);
  const DataMapping map(g);
  int row = 0;
  for (datagraph* d = g.datagraphList->Next(nullptr); d != nullptr && d->x != nullptr;
       d = g.datagraphList->Next(d), ++row) {
    const int c = r.bottom + e / 2 + row * e;
    int X[7];
    bool at[7];
    for (int i = 0; i < 7; ++i) at[i] = map.X(d->x[i], &X[i]);
    p.Clip(PlotRegion(g, p.space()));
    const int box = 3 * e / 10;
    if (at[2] && at[4]) {
      p.Shape({{X[2], c + box}, {X[2], c - box}, {X[4], c - box}, {X[4], c + box}}, framePen,
              SurfaceBrush::Solid(d->color));
    }
    if (at[0] && at[2]) p.Lines({{X[0], c}, {X[2], c}}, blackPen);
    if (at[4] && at[6]) p.Lines({{X[4], c}, {X[6], c}}, blackPen);
    const struct {
      int i, h;
    } marks[] = {{0, e / 10}, {6, e / 10}, {1, 2 * e / 10}, {5, 2 * e / 10}, {3, 4 * e / 10}};
    for (const auto& m : marks) {
      if (at[m.i]) p.Lines({{X[m.i], c + m.h}, {X[m.i], c - m.h}}, framePen);
    }
    if (at[3]) p.Lines({{X[3], c + box - 8}, {X[3], c - box + 8}}, whitePen);
    p.ClipDevice();
  }
}

}  // namespace

pointgraph::~pointgraph() = default;

void pointgraph::paint(Surface* surface, const RECT* rect) {
  PaintEverySeries(*this, surface, rect, CurveRules(SeriesRules::kDiagonal, false, false),
                   Reference::kDiagonal);
}

probgraph::~probgraph() = default;

void probgraph::paint(Surface* surface, const RECT* rect) {
  PaintEverySeries(*this, surface, rect, CurveRules(SeriesRules::kDiagonal, false, false),
                   Reference::kDiagonal);
}

distgraph::~distgraph() = default;

void distgraph::paint(Surface* surface, const RECT* rect) {
  PaintEverySeries(*this, surface, rect, CurveRules(SeriesRules::kPlotBottom, false, false),
                   Reference::kNone);
}

deltagraph::~deltagraph() = default;

void deltagraph::paint(Surface* surface, const RECT* rect) {
  PaintEverySeries(*this, surface, rect, CurveRules(SeriesRules::kZeroLine, false, true),
                   Reference::kZeroLine);
}

diffgraph::~diffgraph() = default;

// The autocorrelation: the frame even without series, then the first series
// alone (nothing when it lacks its arrays).
void diffgraph::paint(Surface* surface, const RECT* rect) {
  if (!PaintFrame(surface, rect)) return;
  const std::vector<const datagraph*> series = DrawnSeries(*this);
  if (!series.empty()) {
    PaintCurves(*this, {series.front()}, CurveRules(SeriesRules::kZeroLine, true, true),
                Reference::kZeroLine);
  }
  if (settings->legend) PaintLegend(*this, 2);
}

boxplot::~boxplot() = default;

void boxplot::paint(Surface* surface, const RECT* rect) {
  if (NoSeries(*this)) return;
  if (!PaintFrame(surface, rect)) return;
  PaintBoxes(*this);
  if (settings->legend) PaintLegend(*this, 0);
}
