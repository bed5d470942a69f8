// Shared by the painting tests: settings, series and readers of the
// recording surface's lines.
#pragma once

#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "graphs/graph.h"
#include "tests/support/recording_surface.h"

inline void SetField(char* field, const char* text) {
  std::memset(field, 0, kGraphTextSize);
  std::memcpy(field, text, strnlen(text, kGraphTextSize - 1));
}

// A series the test owns through the graph's list.
inline datagraph* AddSeries(Graph& g, int dataFlag, int graphType, int style, int count,
                            double* x, double* y, const char* name = "",
                            COLORREF color = 0x00800000) {
  auto* d = new datagraph(g.datagraphList->Count());
  d->dataFlag = dataFlag;
  d->graphType = graphType;
  d->drawStyle = style;
  d->color = color;
  d->barshadeColor = 0x000000FF;
  d->barshade = false;
  d->count = count;
  d->x = x;
  d->y = y;
  SetField(d->name, name);
  g.datagraphList->Add(d);
  return d;
}

// The lines that start with `prefix`.
inline std::vector<std::string> Lines(const std::vector<std::string>& log,
                                      const std::string& prefix) {
  std::vector<std::string> out;
  for (const std::string& l : log) {
    if (l.rfind(prefix, 0) == 0) out.push_back(l);
  }
  return out;
}

// The quoted texts of the text lines, in order.
inline std::vector<std::string> Texts(const std::vector<std::string>& log) {
  std::vector<std::string> out;
  for (const std::string& l : Lines(log, "text ")) {
    const std::size_t a = l.find('"');
    const std::size_t b = l.find('"', a + 1);
    out.push_back(l.substr(a + 1, b - a - 1));
  }
  return out;
}

// The lines from the first that starts with `from` on.
inline std::vector<std::string> From(const std::vector<std::string>& log, const std::string& from) {
  for (std::size_t i = 0; i < log.size(); ++i) {
    if (log[i].rfind(from, 0) == 0) return {log.begin() + static_cast<long>(i), log.end()};
  }
  return {};
}

// Paints `g` on a fresh device of `width` x `height` and answers the lines.
inline std::vector<std::string> PaintLog(Graph& g, int width, int height) {
  RecordingSurface s(width, height);
  const RECT r{0, 0, width, height};
  g.paint(&s, &r);
  return s.Take();
}

// The default layout on a 2000 x 1200 device (one logical unit a pixel,
// device y = 1200 - y): the series colour, the device's and the plot
// region's clips and the series pen as the recording surface writes them.
inline constexpr COLORREF kColor = 0x00800000;
inline const std::string kDevice = " clip (0,0)-(2000,1200)";
// The plot region: the data area in pixels, one more at the top and right.
inline const std::string kPlot = " clip (249,35)-(1917,1068)";
inline const std::string kSeriesPen = "0x00800000 width 10";

// A logical point as the recording surface writes it.
inline std::string P(int x, int y) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "(%d,%d)", x, 1200 - y);
  return buf;
}

// A polyline through `pts` with `pen`, clipped to `clip`.
inline std::string Polyline(const std::vector<std::pair<int, int>>& pts, const std::string& pen,
                            const std::string& clip = kPlot) {
  std::string s = "polyline";
  for (const auto& p : pts) s.append(" ").append(P(p.first, p.second));
  return s + " pen " + pen + clip;
}
