// The series body: one data series drawn in its layout (bins or points) and
// draw style (points, polygon, filled polygon, histogram, bars, lines).
#include <algorithm>
#include <cmath>
#include <vector>

#include "graphs/painter.h"

namespace {

enum Style { kPoints = 0, kPolygon = 1, kFilledPolygon = 2, kHistogram = 3, kBar = 4, kLine = 5 };

using Mapping = DataMapping;

struct Value {
  double v;
  double w;
};

// The value points of the layout table.
std::vector<Value> ValuePoints(const datagraph& s) {
  std::vector<Value> out;
  const double* x = s.x;
  const double* y = s.y;
  const int n = s.count;
  if (s.dataFlag == 1) {
    for (int i = 0; i < n; ++i) out.push_back({x[i], y[i]});
  } else if (s.graphType == 0) {
    for (int i = 0; i < n; ++i) out.push_back({(x[i] + x[i + 1]) / 2, y[i]});
  } else if (s.graphType == 1) {
    out.push_back({x[0], 0.0});
    for (int i = 0; i < n; ++i) out.push_back({x[i + 1], y[i]});
  } else {
    for (int i = 0; i < n; ++i) out.push_back({x[i], y[i]});
    out.push_back({x[n], 0.0});
  }
  return out;
}

// `points` (logical) without those that land on the device pixel of the
// point before: they add nothing to a line through them, and a line through
// a million points keeps no more than it has pixels. A line that stays on
// one pixel keeps two points, and shows as a dot.
std::vector<POINT> OnePerPixel(const LogicalSpace& space, const std::vector<POINT>& points) {
  std::vector<POINT> kept;
  POINT last{};
  for (const POINT& p : points) {
    const POINT d = space.ToDevice(p.x, p.y);
    if (!kept.empty() && d.x == last.x && d.y == last.y) continue;
    kept.push_back(p);
    last = d;
  }
  if (kept.size() == 1 && points.size() >= 2) kept.push_back(points.back());
  return kept;
}

class SeriesPainter {
 public:
  SeriesPainter(Graph& g, Painter& p, const datagraph& s, const SeriesRules& rules)
      : p_(p),
        s_(s),
        rules_(rules),
        map_(g),
        B(g.plotRect.bottom),
        base_(rules.anchor == SeriesRules::kZeroLine ? rules.zero : B),
        x(s.x),
        y(s.y),
        n(s.count) {}

  void Points() {
    const MarkerHalf half = MarkerHalfSizes(p_.space(), p_.surface().Device(), 15, 7);
    DrawnOnce marked;
    for (const Value& pt : ValuePoints(s_)) {
      int X = 0, Y = 0;
      if (!map_.InX(pt.v) || !map_.InY(pt.w) || !map_.X(pt.v, &X) || !map_.Y(pt.w, &Y)) continue;
      const POINT d = p_.space().ToDevice(X, Y);
      if (!marked.First(d)) continue;
      p_.FillDevice(d.x - half.hx, d.y + half.hy, d.x + half.hx, d.y - half.hy, s_.color);
    }
  }

  // The outline of the polygon styles: the filled polygon's vertices, or the
  // polyline's points.
  std::vector<POINT> Outline(bool filled) {
    std::vector<POINT> out;
    // A vertex at data (v, w), or at data v on the plot bottom; a vertex
    // that maps to no position (NaN) is left out.
    const auto at = [&](double v, double w, bool screened) {
      int X = 0, Y = 0;
      const bool y = screened ? map_.Ys(w, &Y) : map_.Y(w, &Y);
      if (map_.X(v, &X) && y) out.push_back({X, Y});
    };
    const auto onBottom = [&](double v) {
      int X = 0;
      if (map_.X(v, &X)) out.push_back({X, B});
    };
    // The end vertices of a filled point series: on the bottom, on the
    // diagonal (not screened) or on the zero line.
    const auto anchor = [&](double v) {
      int X = 0;
      if (rules_.anchor == SeriesRules::kDiagonal) {
        at(v, v, false);
      } else if (map_.X(v, &X)) {
        out.push_back({X, base_});
      }
    };
    if (s_.dataFlag == 1) {
      if (filled) anchor(x[0]);
      for (int i = 0; i < n; ++i) at(x[i], y[i], true);
      if (filled) anchor(x[n - 1]);
    } else if (s_.graphType == 0) {
      onBottom((3 * x[0] - x[1]) / 2);
      for (int i = 0; i < n; ++i) at((x[i] + x[i + 1]) / 2, y[i], false);
      onBottom((3 * x[n] - x[n - 1]) / 2);
    } else if (s_.graphType == 1) {
      onBottom(x[0]);
      for (int i = 0; i < n; ++i) at(x[i + 1], y[i], false);
      if (filled) onBottom(x[n]);
    } else {
      if (filled) onBottom(x[0]);
      for (int i = 0; i < n; ++i) at(x[i], y[i], false);
      onBottom(x[n]);
    }
    return out;
  }

  void Polygon(bool filled) {
    const std::vector<POINT> logical = Outline(filled);
    if (!filled) {
      p_.Lines(OnePerPixel(p_.space(), logical), p_.Pen(s_.color, 10));
      return;
    }
    p_.Shape(logical, SurfacePen::Solid(0x00000000, 1), SurfaceBrush::Solid(s_.color));
  }

  void Bar(bool haveL, int L, bool haveT, int T, bool haveR, int R) {
    if (!haveL || !haveT || !haveR) return;
    // A bar below its base (a negative value on the zero line) is filled
    // from its normalised rectangle.
    p_.Fill(RECT{L, std::max(T, base_), R, std::min(T, base_)}, s_.color);
    if (s_.barshade) {
      p_.Lines({{L, T}, {R, T}, {R, base_}, {L, base_}, {L, T}},
               SurfacePen::Solid(s_.barshadeColor, 1));
    }
  }

  void Histogram() {
    int X0 = 0, X1 = 0;
    if (!map_.X(x[0], &X0) || !map_.X(x[1], &X1)) return;
    const int half = (X1 - X0) / 2;
    const LogicalSpace& space = p_.space();
    int L = 0, T = 0, R = 0;
    bool haveL = false, haveT = false, haveR = false;
    if (s_.dataFlag == 1) {
      for (int i = 0; i < n; ++i) {
        haveR = map_.X(x[i], &R);
        R += half + 1;
        haveT = map_.Yi(y[i], &T);
        if (i == 0) {
          haveL = true;
          L = X0 - half;
        } else {
          haveL = map_.X(x[i - 1], &L);
          L += half;
        }
        Bar(haveL, L, haveT, T, haveR, R);
      }
      return;
    }
    const int shift = s_.graphType == 0 ? 0 : half;
    L = s_.graphType == 0 ? X0 : s_.graphType == 1 ? X0 + half : X0 - half;
    haveL = true;
    for (int i = 0; i < n; ++i) {
      haveR = map_.X(s_.graphType == 2 ? x[i] : x[i + 1], &R);
      R += shift + 1;
      haveT = map_.Y(y[i], &T);
      Bar(haveL, L, haveT, T, haveR, R);
      // The next bar starts where this one ends on the device.
      haveL = haveR;
      L = space.ToLogicalX(space.ToDeviceX(R));
    }
  }

  void Bars() {
    int X0 = 0, X1 = 0;
    if (!map_.X(x[0], &X0) || !map_.X(x[1], &X1)) return;
    const int q = (X1 - X0) / 4;
    int X = 0, T = 0, R = 0;
    if (s_.dataFlag == 1 || s_.graphType != 0) {
      for (const Value& pt : ValuePoints(s_)) {
        const bool haveX = map_.X(pt.v, &X);
        const bool haveT = s_.dataFlag == 1 ? map_.Yi(pt.w, &T) : map_.Y(pt.w, &T);
        Bar(haveX, X - q, haveT, T, haveX, X + q + 1);
      }
      return;
    }
    for (int i = 0; i < n; ++i) {
      const bool haveL = map_.X(x[i], &X);
      const bool haveR = map_.X(x[i + 1], &R);
      const bool haveT = map_.Y(y[i], &T);
      Bar(haveL, X + q, haveT, T, haveR, R - q + 1);
    }
  }

  void Lines() {
    const SurfacePen pen = p_.Pen(s_.color, 10);
    DrawnOnce drawn;
    // A line between the device points of one drawn before is left out.
    const auto line = [&](POINT from, POINT to) {
      if (drawn.First(p_.space().ToDevice(from.x, from.y), p_.space().ToDevice(to.x, to.y))) {
        p_.Lines({from, to}, pen);
      }
    };
    for (const Value& pt : ValuePoints(s_)) {
      int X = 0, T = 0;
      if (!map_.InX(pt.v) || !map_.X(pt.v, &X)) continue;
      if (s_.dataFlag == 1) {
        if (rules_.linesFromFloor && !(pt.w >= map_.ylo)) continue;
        if (!map_.Yi(pt.w, &T)) continue;
      } else if (!map_.InY(pt.w) || !map_.Y(pt.w, &T)) {
        continue;
      }
      if (rules_.anchor == SeriesRules::kDiagonal) {
        // From the diagonal at this x up (or down) to the point.
        int D = 0;
        if (map_.Y(pt.v, &D)) line({X, D}, {X, T});
      } else if (rules_.anchor == SeriesRules::kZeroLine) {
        // From the point toward the zero line, stopping one unit short.
        if (T != base_) line({X, T}, {X, T > base_ ? base_ + 1 : base_ - 1});
      } else {
        line({X, B}, {X, T});
      }
    }
  }

 private:
  Painter& p_;
  const datagraph& s_;
  const SeriesRules& rules_;
  Mapping map_;
  int B;
  int base_;  // the height bars stand on
  const double* x;
  const double* y;
  int n;
};

// Whether the series holds the values its layout and style read.
bool Complete(const datagraph& s, int style, const SeriesRules& rules) {
  if (s.x == nullptr || s.y == nullptr) return false;
  if (style < kPoints || style > kLine) return false;
  if (!rules.bars && (style == kHistogram || style == kBar)) return false;
  if (rules.pointLayoutOnly && s.dataFlag != 1) return false;
  if (s.dataFlag == 0) return s.graphType >= 0 && s.graphType <= 2 && s.count >= 1;
  if (s.dataFlag == 1) return s.count >= ((style == kHistogram || style == kBar) ? 2 : 1);
  return false;
}

}  // namespace

std::vector<const datagraph*> DrawnSeries(const Graph& graph) {
  std::vector<const datagraph*> out;
  if (graph.datagraphList == nullptr) return out;
  for (datagraph* d = graph.datagraphList->Next(nullptr);
       d != nullptr && d->x != nullptr && d->y != nullptr; d = graph.datagraphList->Next(d)) {
    out.push_back(d);
  }
  return out;
}

RECT PlotRegion(const Graph& graph, const LogicalSpace& space) {
  const RECT& plot = graph.plotRect;
  return RECT{space.ToDeviceX(plot.left), space.ToDeviceY(plot.top) - 1,
              space.ToDeviceX(plot.right) + 1, space.ToDeviceY(plot.bottom)};
}

void PaintSeries(Graph& graph, Painter& painter, const datagraph& series,
                 const SeriesRules& rules) {
  int style = series.drawStyle;
  if (style == kFilledPolygon && graph.externalDC && !graph.fillPolygons) style = kPolygon;
  if (!Complete(series, style, rules)) return;
  SeriesPainter body(graph, painter, series, rules);
  if (style == kPoints) {
    body.Points();
    return;
  }
  painter.Clip(PlotRegion(graph, painter.space()));
  switch (style) {
    case kPolygon: body.Polygon(false); break;
    case kFilledPolygon: body.Polygon(true); break;
    case kHistogram: body.Histogram(); break;
    case kBar: body.Bars(); break;
    default: body.Lines(); break;
  }
  painter.ClipDevice();
}
