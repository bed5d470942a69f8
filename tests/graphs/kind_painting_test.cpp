// The histogram, comparison and scatter kinds on a 2000 x 1200 device (one
// logical unit per pixel, device y = 1200 - y). With the x axis over -1..3
// and the y axis over 0..10 the default layout puts the data area at
// (249, 1164, 1916, 132): y labels "10.00" of 5 x 33 units, x labels of 66
// units high, yTickSpacing (1167 - 132) / 4 = 258. The data mapping is then
// X(v) = 249 + floor((v + 1) / 4 x 1667 + 0.5) and
// Y(v) = 132 + floor(v / 10 x 1032 + 0.5).
#include <cfloat>
#include <cmath>
#include <cstdio>

#include "graphs/logical.h"
#include "graphs_support.h"
#include "painting_support.h"

namespace {

using Log = std::vector<std::string>;

constexpr int kB = 132;  // plot bottom

int X(double v) { return 249 + static_cast<int>(std::floor((v + 1) / 4 * 1667 + 0.5)); }
int Y(double v) { return kB + static_cast<int>(std::floor(v / 10 * 1032 + 0.5)); }

std::string Polygon(const std::vector<std::pair<int, int>>& pts) {
  std::string s = "polygon";
  for (const auto& p : pts) s.append(" ").append(P(p.first, p.second));
  return s + " pen 0x00000000 width 1 brush 0x00800000" + kPlot;
}

// A filled bar from (L, T) to (R, B), in logical units.
std::string Bar(int L, int T, int R, const std::string& clip = kPlot) {
  return "rectangle " + P(L, T) + "-" + P(R, kB) + " pen none brush 0x00800000" + clip;
}

std::string Prefix(int x) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "polyline (%d,", x);
  return buf;
}


class KindPainting : public GraphLibraryTest {
 protected:
  KindPainting() {
    w.xMin = -1;
    w.xMax = 3;
    w.yMin = 0;
    w.yMax = 10;
  }
  // The lines the series body drew: from the plot clip up to the clip back
  // to the device.
  static Log Body(const Log& log) {
    Log out;
    bool in = false;
    for (const std::string& l : log) {
      if (l == kPlot.substr(1)) {
        in = true;
        continue;
      }
      if (in && l == kDevice.substr(1)) break;
      if (in) out.push_back(l);
    }
    return out;
  }
  wingraph w;
};

// The Part's worked example of bin edges 0, 1, 2.
TEST_F(KindPainting, ComparisonVertexListsOfEachLayout) {
  double edges[] = {0, 1, 2};
  double density[] = {3, 5};
  double ascending[] = {3, 8};
  double descending[] = {8, 5};
  struct Case {
    int graphType, style;
    double* y;
    Log expected;
  };
  const Case cases[] = {
      // Density polygon: half a bin outside both ends, on the bottom.
      {0, 1, density,
       {Polyline({{X(-0.5), kB}, {X(0.5), Y(3)}, {X(1.5), Y(5)}, {X(2.5), kB}}, kSeriesPen)}},
      {0, 2, density, {Polygon({{X(-0.5), kB}, {X(0.5), Y(3)}, {X(1.5), Y(5)}, {X(2.5), kB}})}},
      // Ascending: from the bottom at the first edge, stopping at the last.
      {1, 1, ascending, {Polyline({{X(0), kB}, {X(1), Y(3)}, {X(2), Y(8)}}, kSeriesPen)}},
      {1, 2, ascending, {Polygon({{X(0), kB}, {X(1), Y(3)}, {X(2), Y(8)}, {X(2), kB}})}},
      // Descending: from the first value down to the bottom at the last edge.
      {2, 1, descending, {Polyline({{X(0), Y(8)}, {X(1), Y(5)}, {X(2), kB}}, kSeriesPen)}},
      {2, 2, descending, {Polygon({{X(0), kB}, {X(0), Y(8)}, {X(1), Y(5)}, {X(2), kB}})}},
      // Histogram bars: density bars fill their bins (right edges one unit
      // more, each next bar from the previous right edge); cumulative bars
      // are centred on the upper (ascending) or lower (descending) edge.
      {0, 3, density, {Bar(X(0), Y(3), X(1) + 1), Bar(X(1) + 1, Y(5), X(2) + 1)}},
      {1, 3, ascending,
       {Bar(X(0) + (X(1) - X(0)) / 2, Y(3), X(1) + (X(1) - X(0)) / 2 + 1),
        Bar(X(1) + (X(1) - X(0)) / 2 + 1, Y(8), X(2) + (X(1) - X(0)) / 2 + 1)}},
      {2, 3, descending,
       {Bar(X(0) - (X(1) - X(0)) / 2, Y(8), X(0) + (X(1) - X(0)) / 2 + 1),
        Bar(X(0) + (X(1) - X(0)) / 2 + 1, Y(5), X(1) + (X(1) - X(0)) / 2 + 1)}},
      // Narrow bars: half a bin, centred; cumulative ones on every edge.
      {0, 4, density,
       {Bar(X(0) + (X(1) - X(0)) / 4, Y(3), X(1) - (X(1) - X(0)) / 4 + 1),
        Bar(X(1) + (X(1) - X(0)) / 4, Y(5), X(2) - (X(1) - X(0)) / 4 + 1)}},
      {1, 4, ascending,
       {Bar(X(0) - (X(1) - X(0)) / 4, Y(0), X(0) + (X(1) - X(0)) / 4 + 1),
        Bar(X(1) - (X(1) - X(0)) / 4, Y(3), X(1) + (X(1) - X(0)) / 4 + 1),
        Bar(X(2) - (X(1) - X(0)) / 4, Y(8), X(2) + (X(1) - X(0)) / 4 + 1)}},
      // Lines at the bin midpoints.
      {0, 5, density,
       {Polyline({{X(0.5), kB}, {X(0.5), Y(3)}}, kSeriesPen),
        Polyline({{X(1.5), kB}, {X(1.5), Y(5)}}, kSeriesPen)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.graphType << " style " << c.style);
    multigraph g(nullptr, &w);
    AddSeries(g, 0, c.graphType, c.style, 2, edges, c.y);
    const Log log = PaintLog(g, 2000, 1200);
    EXPECT_EQ(g.plotRect.left, 249);
    EXPECT_EQ(g.plotRect.top, 1164);
    EXPECT_EQ(g.plotRect.right, 1916);
    EXPECT_EQ(g.plotRect.bottom, kB);
    EXPECT_EQ(Body(log), c.expected);
    g.datagraphList->Clear();
  }
}

// A caller's device that cannot fill by the winding rule gets the filled
// polygon as its outline.
TEST_F(KindPainting, FilledPolygonOnADeviceWithoutWindingFill) {
  double edges[] = {0, 1, 2};
  double density[] = {3, 5};
  multigraph g(nullptr, &w);
  AddSeries(g, 0, 0, 2, 2, edges, density);
  RecordingSurface printer(2000, 1200, 96, 96, false, false);
  const RECT page{0, 0, 2000, 1200};
  g.paint(&printer, &page);
  EXPECT_FALSE(g.fillPolygons);
  EXPECT_FALSE(g.rasterDisplay);
  EXPECT_EQ(Body(printer.Log()),
            (Log{Polyline({{X(-0.5), kB}, {X(0.5), Y(3)}, {X(1.5), Y(5)}, {X(2.5), kB}},
                          kSeriesPen)}));
  // Drawn on the graph's own window the polygon is always filled.
  g.SetWindow(&printer);
  printer.Take();
  g.paint(nullptr, nullptr);
  EXPECT_EQ(Body(printer.Log()),
            (Log{Polygon({{X(-0.5), kB}, {X(0.5), Y(3)}, {X(1.5), Y(5)}, {X(2.5), kB}})}));
  g.datagraphList->Clear();
}

TEST_F(KindPainting, ComparisonPointSeriesScreeningAndTheInfinityMarker) {
  // A pole at x = -0.5, a value far above the axis (25 > 10 + 10), one
  // above it but within a range (15), one NaN and one in range.
  double x[] = {-0.5, 0, 1, 1.5, 2};
  double y[] = {DBL_MAX, 25, 15, NAN, 4};
  struct Case {
    int style;
    Log expected;
  };
  const int half = (X(0) - X(-0.5)) / 2;
  const int q = (X(0) - X(-0.5)) / 4;
  const Case cases[] = {
      // Polygon: the pole at 1200 above the bottom, the far value at 1199,
      // the NaN vertex left out.
      {1, {Polyline({{X(-0.5), kB + 1200}, {X(0), kB + 1199}, {X(1), Y(15)}, {X(2), Y(4)}},
                    kSeriesPen)}},
      {2, {Polygon({{X(-0.5), kB}, {X(-0.5), kB + 1200}, {X(0), kB + 1199}, {X(1), Y(15)},
                    {X(2), Y(4)}, {X(2), kB}})}},
      // Bars: Yi screens only the pole; bar i starts at the previous point.
      {3, {Bar(X(-0.5) - half, kB + 1200, X(-0.5) + half + 1),
           Bar(X(-0.5) + half, Y(25), X(0) + half + 1),
           Bar(X(0) + half, Y(15), X(1) + half + 1),
           Bar(X(1.5) + half, Y(4), X(2) + half + 1)}},
      {4, {Bar(X(-0.5) - q, kB + 1200, X(-0.5) + q + 1), Bar(X(0) - q, Y(25), X(0) + q + 1),
           Bar(X(1) - q, Y(15), X(1) + q + 1), Bar(X(2) - q, Y(4), X(2) + q + 1)}},
      // Lines: every value at or above the axis bottom, clipped by the plot.
      {5, {Polyline({{X(-0.5), kB}, {X(-0.5), kB + 1200}}, kSeriesPen),
           Polyline({{X(0), kB}, {X(0), Y(25)}}, kSeriesPen),
           Polyline({{X(1), kB}, {X(1), Y(15)}}, kSeriesPen),
           Polyline({{X(2), kB}, {X(2), Y(4)}}, kSeriesPen)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "style " << c.style);
    multigraph g(nullptr, &w);
    AddSeries(g, 1, 0, c.style, 5, x, y);
    EXPECT_EQ(Body(PaintLog(g, 2000, 1200)), c.expected);
    g.datagraphList->Clear();
  }

  // Points: only values within both axes, as squares of 7 pixels each way;
  // the pole, the values above the axis and the NaN are left out.
  multigraph g(nullptr, &w);
  AddSeries(g, 1, 0, 0, 5, x, y);
  const Log squares = Lines(PaintLog(g, 2000, 1200), "rectangle (");
  char expected[160];
  std::snprintf(expected, sizeof expected,
                "rectangle (%d,%d)-(%d,%d) pen none brush 0x00800000 clip (0,0)-(2000,1200)",
                X(2) - 7, 1200 - Y(4) - 7, X(2) + 7, 1200 - Y(4) + 7);
  ASSERT_EQ(squares.size(), 2u);  // the background, then the one marker
  EXPECT_EQ(squares[1], expected);
  g.datagraphList->Clear();
}

TEST_F(KindPainting, ComparisonWalkOrderAndOverlay) {
  double x[] = {0, 1, 2};
  double y[] = {3, 5};
  multigraph g(nullptr, &w);
  AddSeries(g, 0, 0, 1, 2, x, y, "a", 0x00000001);
  AddSeries(g, 2, 0, 1, 2, x, y, "layout 2", 0x00000002);  // draws nothing
  AddSeries(g, 0, 0, 6, 2, x, y, "style 6", 0x00000003);   // draws nothing
  AddSeries(g, 0, 0, 1, 2, x, y, "b", 0x00000004);
  AddSeries(g, 0, 0, 1, 2, nullptr, y, "no arrays", 0x00000005);  // ends the walk
  AddSeries(g, 0, 0, 1, 2, x, y, "c", 0x00000006);
  const Log log = PaintLog(g, 2000, 1200);
  const Log curves = Lines(log, Prefix(X(-0.5)));
  ASSERT_EQ(curves.size(), 2u);
  EXPECT_NE(curves[0].find("pen 0x00000001 width 10"), std::string::npos);
  EXPECT_NE(curves[1].find("pen 0x00000004 width 10"), std::string::npos);
  // The overlay pass follows the series: ticks (ticksOverlay is set by
  // default) and the frame drawn again.
  const Log after = From(log, curves[1]);
  ASSERT_EQ(after.size(), 1u + 1u + 10u + 1u);
  EXPECT_EQ(after[1], kDevice.substr(1));
  EXPECT_EQ(after.back(),
            "polyline (249,36) (249,1068) (1916,1068) pen 0x00000000 width 5" + kDevice);
  g.datagraphList->Clear();

  // A first series without arrays: frame, axes and the overlay pass only.
  multigraph h(nullptr, &w);
  AddSeries(h, 0, 0, 1, 2, x, nullptr);
  AddSeries(h, 0, 0, 1, 2, x, y);
  const Log bare = PaintLog(h, 2000, 1200);
  EXPECT_TRUE(Lines(bare, Prefix(X(-0.5))).empty());
  EXPECT_EQ(Lines(bare, "polyline (249,36) (249,1068) (1916,1068)").size(), 2u);
  h.datagraphList->Clear();
}

TEST_F(KindPainting, HistogramDrawingOrderAndOverlayPass) {
  double x[] = {0, 1, 2};
  double y[] = {3, 5};
  const auto order = [&](int style1, int style2) {
    histograph g(nullptr, &w);
    AddSeries(g, 0, 0, style1, 2, x, y, "", 0x00000001);
    AddSeries(g, 0, 0, style2, 2, x, y, "", 0x00000002);
    AddSeries(g, 0, 0, 3, 2, x, y, "", 0x00000003);  // a third is never drawn
    std::string seen;
    for (const std::string& l : PaintLog(g, 2000, 1200)) {
      for (const char* c : {"0x00000001", "0x00000002", "0x00000003"}) {
        if (l.find(std::string("brush ") + c) != std::string::npos ||
            l.find(std::string("pen ") + c) != std::string::npos) {
          if (seen.empty() || seen.back() != c[9]) seen += c[9];
        }
      }
      if (l.rfind("polyline (249,36) (249,1068) (1916,1068)", 0) == 0) {
        seen += 'F';
      }
    }
    g.datagraphList->Clear();
    return seen;
  };
  // F: the frame; each drawn series is followed by its overlay pass.
  EXPECT_EQ(order(3, 1), "F1F2F");  // bars first, polygon on top
  EXPECT_EQ(order(1, 3), "F2F1F");
  EXPECT_EQ(order(3, 3), "F2F1F");  // equal: the second underneath
  EXPECT_EQ(order(0, 5), "F2F1F");
  EXPECT_EQ(order(2, 4), "F1F2F");
  EXPECT_EQ(order(4, 7), "FF1F");   // a second without style: its pass only
  EXPECT_EQ(order(7, 3), "F");      // a first without style: neither
  EXPECT_EQ(order(5, 1), "F1F2F");
}

// Series too short for their style, and the values no mapping can take,
// draw nothing and read nothing beyond their arrays.
TEST_F(KindPainting, GuardedSeries) {
  struct Case {
    int dataFlag, style, count;
  };
  const Case cases[] = {{1, 3, 1}, {1, 4, 1}, {1, 3, 0}, {1, 1, 0}, {0, 3, 0}, {0, 1, 0},
                        {1, 0, -1}, {0, 2, -3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "layout " << c.dataFlag << " style " << c.style
                                    << " count " << c.count);
    // Arrays of exactly the size the count allows (one for the empty ones).
    const int n = c.count > 0 ? c.count : 0;
    const int xs = c.dataFlag == 0 ? n + 1 : n;
    double* x = new double[static_cast<std::size_t>(xs)];
    double* y = new double[static_cast<std::size_t>(n)];
    for (int i = 0; i < xs; ++i) x[i] = 1.0;
    for (int i = 0; i < n; ++i) y[i] = 1.0;
    histograph g(nullptr, &w);
    AddSeries(g, c.dataFlag, 0, c.style, c.count, x, y);
    const Log log = PaintLog(g, 2000, 1200);
    EXPECT_TRUE(Body(log).empty());
    // The overlay pass still runs for the series.
    EXPECT_EQ(Lines(log, "polyline (249,36) (249,1068) (1916,1068)").size(), 2u);
    g.datagraphList->Clear();
    delete[] x;
    delete[] y;
  }

  // Values at +-1e300 and NaN: held to the band or left out.
  double x[] = {-1e300, 0, NAN, 1, 1e300};
  double y[] = {1, -1e300, 2, NAN, 1e300};
  for (int style = 0; style <= 5; ++style) {
    multigraph g(nullptr, &w);
    AddSeries(g, 1, 0, style, 5, x, y);
    AddSeries(g, 0, 0, style, 4, x, y);
    const Log log = PaintLog(g, 2000, 1200);
    for (const std::string& l : log) {
      EXPECT_EQ(l.find("-2147483648"), std::string::npos) << l;
      EXPECT_EQ(l.find("2147483647"), std::string::npos) << l;
    }
    g.datagraphList->Clear();
  }
  multigraph g(nullptr, &w);
  AddSeries(g, 1, 0, 1, 5, x, y);
  // Polygon: NaN vertices left out; -1e300 held at the band below.
  EXPECT_EQ(Body(PaintLog(g, 2000, 1200)),
            (Log{Polyline({{-kLogicalBand, Y(1)}, {X(0), -kLogicalBand}, {kLogicalBand, kB + 1199}},
                          kSeriesPen)}));
  g.datagraphList->Clear();

  // A rejected axis range: the frame gives up and neither the series nor the
  // legend is drawn.
  w.legend = true;
  w.yMax = w.yMin;
  double ex[] = {0, 1, 2};
  double ey[] = {3, 5};
  multigraph r(nullptr, &w);
  AddSeries(r, 0, 0, 3, 2, ex, ey, "data");
  histograph rh(nullptr, &w);
  AddSeries(rh, 0, 0, 3, 2, ex, ey, "data");
  scattergraph rs(nullptr, &w);
  AddSeries(rs, 1, 0, 1, 3, ex, ey, "data");
  for (Graph* rg : {static_cast<Graph*>(&r), static_cast<Graph*>(&rh), static_cast<Graph*>(&rs)}) {
    const Log log = PaintLog(*rg, 2000, 1200);
    EXPECT_EQ(log.size(), 2u);  // the clip and the background
    rg->datagraphList->Clear();
  }
}

// Scatter markers: pairs (x[i], x[i + 1]) on equal axes over -1..3, whose y
// mapping is Y(v) = 132 + floor((v + 1) / 4 x 1032 + 0.5).
TEST_F(KindPainting, ScatterMarkers) {
  w.yMin = -1;
  w.yMax = 3;
  // Pairs (0.5, 1.5) and (1.5, 2.5) are drawn; (2.5, 3.5) is outside, the
  // pairs with NaN and 1e300 are left out; x[5] is only a vertical value.
  double x[] = {0.5, 1.5, 2.5, 3.5, NAN, 1e300};
  const auto Ys = [](double v) { return 132 + static_cast<int>(std::floor((v + 1) / 4 * 1032 + 0.5)); };
  const int px[] = {X(0.5), X(1.5)};
  const int py[] = {1200 - Ys(1.5), 1200 - Ys(2.5)};
  const auto markers = [&](int style, int dataFlag = 1, int count = 6) {
    scattergraph g(nullptr, &w);
    AddSeries(g, dataFlag, 0, style, count, x, nullptr);
    Log log = PaintLog(g, 2000, 1200);
    g.datagraphList->Clear();
    Log out;
    for (const std::string& l : log) {
      if (l.find("0x00800000") != std::string::npos) out.push_back(l);
    }
    return out;
  };
  Log crosses, dots, squares;
  for (int i = 0; i < 2; ++i) {
    char buf[200];
    std::snprintf(buf, sizeof buf, "polyline (%d,%d) (%d,%d) pen 0x00800000 width 5%s", px[i],
                  py[i] + 7, px[i], py[i] - 8, kDevice.c_str());
    crosses.push_back(buf);
    std::snprintf(buf, sizeof buf, "polyline (%d,%d) (%d,%d) pen 0x00800000 width 5%s",
                  px[i] - 7, py[i], px[i] + 8, py[i], kDevice.c_str());
    crosses.push_back(buf);
    std::snprintf(buf, sizeof buf, "ellipse (%d,%d)-(%d,%d) pen none brush 0x00800000%s",
                  px[i] - 2, py[i] - 2, px[i] + 2, py[i] + 2, kDevice.c_str());
    dots.push_back(buf);
    std::snprintf(buf, sizeof buf, "rectangle (%d,%d)-(%d,%d) pen none brush 0x00800000%s",
                  px[i] - 7, py[i] - 7, px[i] + 7, py[i] + 7, kDevice.c_str());
    squares.push_back(buf);
  }
  EXPECT_EQ(markers(1), crosses);
  EXPECT_EQ(markers(5), dots);
  EXPECT_EQ(markers(0), squares);
  for (int style : {2, 3, 4}) EXPECT_TRUE(markers(style).empty());
  EXPECT_TRUE(markers(1, 0).empty());
  EXPECT_TRUE(markers(1, 1, 1).empty());
  EXPECT_TRUE(markers(1, 1, 0).empty());
  EXPECT_EQ(markers(1, 1, 2), (Log{crosses[0], crosses[1]}));
}

}  // namespace
