// The legend strip under the plot: a frame with one entry per series, a
// square in the series colour followed by the series name.
#include <cstring>
#include <string>
#include <vector>

#include "graphs/painter.h"

namespace {

// The length is capped at kGraphTextSize - 1, so a name that fills its field without a terminator
// is still read within bounds.
std::string NameOf(const datagraph& series) {
  return std::string(series.name, strnlen(series.name, kGraphTextSize - 1));
}

// Lays entries from left to right by moving r_, which refers to graph.legendRect itself. Narrowing
// the strip and advancing r_.left therefore change the graph's own rectangle, and after painting
// it marks where drawing stopped, not the whole strip.
class LegendPainter {
 public:
  // The members are initialised in declaration order, and m_ reads half_, so half_ must stay
  // declared before it.
  LegendPainter(Graph& graph, Painter& painter)
      : graph_(graph),
        painter_(painter),
        r_(graph.legendRect),
        half_(MarkerHalfSizes(painter.space(), painter.surface().Device(), 15, 7)),
        m_(painter.space().LogicalX(half_.hx)),
        quarter_(graph.unitX / 4),
        h_(painter.TextHeight(graph.axisFont)) {}

  int NameWidth(const datagraph& series) {
    return painter_.TextWidth(graph_.axisFont, NameOf(series).c_str());
  }
  // Room an entry takes without its trailing quarter unit.
  int Needed(const datagraph& series) { return quarter_ + m_ + NameWidth(series); }

  // The first corner is repeated at the end because Lines draws an open polyline.
  void Frame() {
    painter_.Lines({{r_.left, r_.top},
                    {r_.right, r_.top},
                    {r_.right, r_.bottom},
                    {r_.left, r_.bottom},
                    {r_.left, r_.top}},
                   painter_.Pen(graph_.settings->frameColor, 2));
  }

  void Entry(const datagraph& series) {
    const LogicalSpace& space = painter_.space();
    const int cx = space.ToDeviceX(r_.left + quarter_ + m_ / 2);
    // Logical y points up, so subtracting half the text height centres the square on the text line
    // below r_.top.
    const int cy = space.ToDeviceY(r_.top - h_ / 2);
    painter_.FillDevice(cx - half_.hx, cy + half_.hy, cx + half_.hx, cy - half_.hy, series.color);
    r_.left += graph_.unitX / 2 + m_;
    const std::string name = NameOf(series);
    const int w = painter_.TextWidth(graph_.axisFont, name.c_str());
    // The name is clipped to the strip.
    const bool clip = w > r_.right - r_.left;
    if (clip) {
      // When earlier entries have used up the strip, r_.left is at or past r_.right. No clip is
      // set then, and the name is not drawn.
      if (r_.right > r_.left) painter_.Clip(space.ToDeviceRect(r_));
    }
    if (!name.empty() && (!clip || r_.right > r_.left)) {
      painter_.Text(r_.left, r_.top, graph_.axisFont, name.c_str(), graph_.settings->textColor,
                    graph_.settings->backgroundColor);
    }
    if (clip) painter_.ClipDevice();
    // Advances by the full width even for a clipped name, so r_.left may end up beyond r_.right.
    r_.left += w;
  }

  // Every series of the list, on up to two lines.
  void List(const std::vector<const datagraph*>& series) {
    // With unitX 40, m_ 8 and names 50 and 70 wide, Needed gives 68 and 88, so w is 20 + 156 + 10
    // = 186. The entries themselves advance 78 + 98 = 176.
    int w = graph_.unitX / 2;
    for (const datagraph* d : series) w += Needed(*d);
    if (series.size() > 1) w += static_cast<int>(series.size() - 1) * (graph_.unitX / 4);
    if (w <= r_.right - r_.left) r_.right = r_.left + w;
    Frame();
    // The frame is already drawn, so from here r_ can shrink to the box of one text line, which is
    // also the clip for names.
    r_.top -= graph_.unitY / 4;
    r_.bottom = r_.top - h_;
    const int lineStart = r_.left;
    bool secondLine = false;
    for (const datagraph* d : series) {
      const int entry = quarter_ + m_ + quarter_ + NameWidth(*d);
      if (entry > r_.right - r_.left) {
        // The walk goes on after a skipped entry, so a later, shorter one may still fit. An entry
        // that has just wrapped is drawn even if it is wider than the line, with its name clipped.
        if (secondLine) continue;  // no room left: left out
        secondLine = true;
        r_.left = lineStart;
        h_ = painter_.TextHeight(graph_.axisFont);
        r_.top -= h_ + 1 + graph_.unitY / 4;
        r_.bottom = r_.top - h_;
      }
      Entry(*d);
    }
  }

  // The first one or two series, on one line or not at all.
  void Line(const std::vector<const datagraph*>& series) {
    int w = graph_.unitX / 2;
    for (const datagraph* d : series) w += Needed(*d);
    if (series.size() == 2) w += quarter_;
    const bool fits = w <= r_.right - r_.left;
    if (fits) r_.right = r_.left + w;
    Frame();
    // The frame stays at full width and empty when the entries do not fit.
    if (!fits) return;
    r_.top -= graph_.unitY / 4;
    r_.bottom += graph_.unitY / 4;
    for (const datagraph* d : series) Entry(*d);
  }

 private:
  Graph& graph_;
  Painter& painter_;
  RECT& r_;
  MarkerHalf half_;
  int m_;
  int quarter_;
  int h_;
};

}  // namespace

// Does nothing without a surface, settings or a picture with area. With no series the frame is
// still drawn.
void PaintLegend(Graph& graph, int limit) {
  if (graph.dc == nullptr || graph.settings == nullptr) return;
  Painter painter(*graph.dc, graph.deviceRect);
  if (!painter.space().Usable()) return;
  std::vector<const datagraph*> series;
  if (graph.datagraphList != nullptr) {
    for (datagraph* d = graph.datagraphList->Next(nullptr); d != nullptr;
         d = graph.datagraphList->Next(d)) {
      if (limit > 0 && static_cast<int>(series.size()) == limit) break;
      series.push_back(d);
    }
  }
  LegendPainter legend(graph, painter);
  if (limit == 0) {
    legend.List(series);
  } else {
    legend.Line(series);
  }
}
