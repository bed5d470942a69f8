// The curve kinds (autocorrelation, Q-Q, P-P, cumulative distribution,
// difference) and the box plot on a 2000 x 1200 device: one logical unit is
// one pixel and device y = 1200 - y. With the x axis over -1..3 and the y
// axis over -1..3, 0..10 or -3..-1 the default layout puts the data area at
// left 249, right 1916, bottom 132, top 1164 (width 1667, height 1032), so
//   X(v)   = 249 + floor((v + 1) / 4 x 1667 + 0.5)
//   Y(v)   = 132 + floor((v + 1) / 4 x 1032 + 0.5)   (y over -1..3)
//   Y10(v) = 132 + floor(v / 10 x 1032 + 0.5)        (y over 0..10)
//   Yn(v)  = 132 + floor((v + 3) / 2 x 1032 + 0.5)   (y over -3..-1)
// and the values used below, worked out once:
//   X(-5) = 249 - 1667 = -1418   X(-0.8) = 249 + floor(83.85) = 332
//   X(-0.5) = 249 + floor(208.875) = 457   X(0) = 249 + floor(417.25) = 666
//   X(0.5) = 249 + floor(625.625) = 874    X(1) = 249 + 834 = 1083
//   X(2) = 249 + floor(1250.75) = 1499     X(2.5) = 249 + floor(1459.125) = 1708
//   X(10) = 249 + floor(4584.75) = 4833
//   Y(-2) = 132 - 258 = -126   Y(-0.8) = 132 + floor(52.1) = 184
//   Y(-0.5) = 132 + 129 = 261  Y(-0.25) = 132 + floor(194) = 326
//   Y(0) = 132 + 258 = 390     Y(0.5) = 132 + 387 = 519   Y(1) = 132 + 516 = 648
//   Y10(-3) = 132 + floor(-309.1) = -178   Y10(-0.5) = 132 + floor(-51.1) = 80
//   Y10(0.5) = 132 + floor(52.1) = 184     Y10(1) = 132 + floor(103.7) = 235
//   Y10(2.5) = 132 + 258 = 390             Y10(4) = 132 + floor(413.3) = 545
//   Y10(15) = 132 + 1548 = 1680
//   Yn(-2) = 132 + 516 = 648   Yn(-1.5) = 132 + 774 = 906
// The plot region is the data area in pixels with one more pixel at the top
// and at the right: (249,35)-(1917,1068).
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <memory>
#include <utility>

#include "graphs/logical.h"
#include "graphs_support.h"
#include "painting_support.h"

namespace {

using Log = std::vector<std::string>;
using Points = std::vector<std::pair<int, int>>;

// The frame of the default settings (left and bottom sides, width 5).
const std::string kFrame =
    "polyline (249,36) (249,1068) (1916,1068) pen 0x00000000 width 5 clip (0,0)-(2000,1200)";


std::string Shape(const Points& pts, const std::string& pen = "0x00000000 width 1",
                  const std::string& brush = "0x00800000") {
  std::string s = "polygon";
  for (const auto& p : pts) s.append(" ").append(P(p.first, p.second));
  return s + " pen " + pen + " brush " + brush + kPlot;
}

// A filled rectangle from (L, T) to (R, B) in logical units, T above B.
std::string Rect(int L, int T, int R, int B, const std::string& clip = kPlot) {
  return "rectangle " + P(L, T) + "-" + P(R, B) + " pen none brush 0x00800000" + clip;
}

// A point marker: 7 pixels each way about logical (x, y).
std::string Square(int x, int y) {
  return "rectangle " + P(x - 7, y + 7) + "-" + P(x + 7, y - 7) + " pen none brush 0x00800000" +
         kDevice;
}

bool IsClip(const std::string& l) { return l.rfind("clip ", 0) == 0; }

// What a painter drew over the frame: the lines after the frame, up to the
// overlay pass (whose first line is a tick in the ticks colour), clips left
// out.
Log Data(const Log& log) {
  Log out;
  bool in = false;
  for (const std::string& l : log) {
    if (!in) {
      in = l == kFrame;
      continue;
    }
    if (l.find("pen 0x00C0C0C0 width 2") != std::string::npos) break;
    if (!IsClip(l)) out.push_back(l);
  }
  return out;
}

// What follows the frame of the overlay pass: the reference line, or the
// zero line and the band.
Log Reference(const Log& log) {
  Log out;
  int frames = 0;
  for (const std::string& l : log) {
    if (frames == 2 && !IsClip(l)) out.push_back(l);
    if (l == kFrame) ++frames;
  }
  return out;
}

class CurvePainting : public GraphLibraryTest {
 protected:
  CurvePainting() { Axes(-1, 3); }
  void Axes(double yMin, double yMax) {
    w.xMin = -1;
    w.xMax = 3;
    w.yMin = yMin;
    w.yMax = yMax;
  }
  // The lines of `g` painted with one series of `count` points in `style`.
  Log PaintOne(Graph& g, int style, int count, double* x, double* y, int dataFlag = 1) {
    AddSeries(g, dataFlag, 0, style, count, x, y);
    Log log = PaintLog(g, 2000, 1200);
    EXPECT_EQ(g.plotRect.left, 249);
    EXPECT_EQ(g.plotRect.right, 1916);
    EXPECT_EQ(g.plotRect.bottom, 132);
    EXPECT_EQ(g.plotRect.top, 1164);
    g.datagraphList->Clear();
    return log;
  }
  wingraph w;
};

std::unique_ptr<Graph> Kind(int kind, wingraph* w) {
  switch (kind) {
    case 3:
      return std::make_unique<diffgraph>(nullptr, w);
    case 4:
      return std::make_unique<pointgraph>(nullptr, w);
    case 5:
      return std::make_unique<probgraph>(nullptr, w);
    case 7:
      return std::make_unique<distgraph>(nullptr, w);
    case 8:
      return std::make_unique<deltagraph>(nullptr, w);
    default:
      return std::make_unique<boxplot>(nullptr, w);
  }
}

// Q-Q and P-P on y 0..10: a point at (-0.5, 0.5), one at (1, 4) and a
// quantile at infinity at 2.5.
TEST_F(CurvePainting, QuantileAndProbabilityStyles) {
  Axes(0, 10);
  double x[] = {-0.5, 1, 2.5};
  double y[] = {0.5, 4, DBL_MAX};
  struct Case {
    int style;
    Log expected;
  };
  const Case cases[] = {
      // Markers inside both axes only: the infinity marker is left out.
      {0, {Square(457, 184), Square(1083, 545)}},
      // The infinity marker 1200 above the bottom, leaving through the top.
      {1, {Polyline({{457, 184}, {1083, 545}, {1708, 1332}}, kSeriesPen)}},
      // Closed on the diagonal at x[0] and x[2]: (X(-0.5), Y10(-0.5)) and
      // (X(2.5), Y10(2.5)).
      {2, {Shape({{457, 80}, {457, 184}, {1083, 545}, {1708, 1332}, {1708, 390}})}},
      {3, {}},
      {4, {}},
      // Sticks from the diagonal to the point.
      {5,
       {Polyline({{457, 80}, {457, 184}}, kSeriesPen), Polyline({{1083, 235}, {1083, 545}}, kSeriesPen),
        Polyline({{1708, 390}, {1708, 1332}}, kSeriesPen)}},
  };
  for (const int kind : {4, 5}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "kind " << kind << " style " << c.style);
      const std::unique_ptr<Graph> g = Kind(kind, &w);
      const Log log = PaintOne(*g, c.style, 3, x, y);
      EXPECT_EQ(Data(log), c.expected);
      // The reference line starts on the left axis bound below the box and
      // enters it at (ylo, ylo) = (0, 0); it ends at the largest x, 2.5:
      // from (X(0), Y10(0)) to (X(2.5), Y10(2.5)), last of the overlay.
      EXPECT_EQ(Reference(log),
                (Log{Polyline({{666, 132}, {1708, 390}}, "0x00000000 width 4", kDevice)}));
    }
  }
}

TEST_F(CurvePainting, QuantileReferenceLine) {
  // All x negative on equal axes -1..3: from (-0.8, -0.8) up to 0.
  double negative[] = {-0.8, -0.3};
  double y[] = {0, 0, 0, 0};
  const std::unique_ptr<Graph> g = Kind(4, &w);
  EXPECT_EQ(Reference(PaintOne(*g, 1, 2, negative, y)),
            (Log{Polyline({{332, 184}, {666, 390}}, "0x00000000 width 4", kDevice)}));

  // Nothing when the start lies at or beyond xhi, or was raised to ylo and
  // reaches the largest x (0 here, on y 0..10); nothing without centerLine.
  double beyond[] = {3.5, 4};
  EXPECT_TRUE(Reference(PaintOne(*g, 1, 2, beyond, y)).empty());
  Axes(0, 10);
  double low[] = {-2, -1.5};
  EXPECT_TRUE(Reference(PaintOne(*g, 1, 2, low, y)).empty());
  Axes(-1, 3);
  w.centerLine = false;
  EXPECT_TRUE(Reference(PaintOne(*g, 1, 2, negative, y)).empty());
  w.centerLine = true;

  // A binned series and one in style 3 are not drawn but count; the walk
  // ends at the series without y, so (-0.9, 2.9) counts for nothing.
  // m = -0.8 (binned x[0]), M = 1: from (X(-0.8), Y(-0.8)) to (X(1), Y(1)).
  double edges[] = {-0.8, 0.2, 1.2};
  double points[] = {0.5, 1};
  double wide[] = {-0.9, 2.9};
  AddSeries(*g, 0, 0, 1, 2, edges, y);
  AddSeries(*g, 1, 0, 3, 2, points, y);
  AddSeries(*g, 1, 0, 1, 2, wide, nullptr);
  AddSeries(*g, 1, 0, 1, 2, wide, y);
  const Log log = PaintLog(*g, 2000, 1200);
  EXPECT_TRUE(Data(log).empty());
  EXPECT_EQ(Reference(log), (Log{Polyline({{332, 184}, {1083, 648}}, "0x00000000 width 4", kDevice)}));
  g->datagraphList->Clear();
}

// Lags 0, 1, 2 with values 0.5, -0.25 and 0 about the zero line Y(0) = 390.
TEST_F(CurvePainting, AutocorrelationBarsOnBothSidesOfZero) {
  double x[] = {0, 1, 2};
  double y[] = {0.5, -0.25, 0};
  // Histogram: h = (1083 - 666) / 2 = 208; bars 666 - 208 = 458 to 874,
  // 874 to 1291, 1291 to 1707, each one unit wider; the one below zero
  // normalised to run from the zero line down to Y(-0.25) = 326.
  const Log histogram = {Rect(458, 519, 875, 390), Rect(874, 390, 1292, 326),
                         Rect(1291, 390, 1708, 390)};
  // Bar: q = 417 / 4 = 104, centred on 666, 1083 and 1499.
  const Log bars = {Rect(562, 519, 771, 390), Rect(979, 390, 1188, 326),
                    Rect(1395, 390, 1604, 390)};
  diffgraph g(nullptr, &w);
  EXPECT_EQ(Data(PaintOne(g, 3, 3, x, y)), histogram);
  EXPECT_EQ(Data(PaintOne(g, 4, 3, x, y)), bars);

  // Outlined: from (start, t) across, down to the zero line and back.
  AddSeries(g, 1, 0, 3, 3, x, y)->barshade = true;
  const std::string outline = "0x000000FF width 1";
  EXPECT_EQ(
      Data(PaintLog(g, 2000, 1200)),
      (Log{histogram[0],
           Polyline({{458, 519}, {875, 519}, {875, 390}, {458, 390}, {458, 519}}, outline),
           histogram[1],
           Polyline({{874, 326}, {1292, 326}, {1292, 390}, {874, 390}, {874, 326}}, outline),
           histogram[2],
           Polyline({{1291, 390}, {1708, 390}, {1708, 390}, {1291, 390}, {1291, 390}}, outline)}));
  g.datagraphList->Clear();

  // Unequal spacing: the widths still come from x[0] and x[1] alone;
  // h = (874 - 666) / 2 = 104, q = 208 / 4 = 52.
  double uneven[] = {0, 0.5, 2};
  EXPECT_EQ(Data(PaintOne(g, 3, 3, uneven, y)),
            (Log{Rect(562, 519, 771, 390), Rect(770, 390, 979, 326), Rect(978, 390, 1604, 390)}));
  EXPECT_EQ(Data(PaintOne(g, 4, 3, uneven, y)),
            (Log{Rect(614, 519, 719, 390), Rect(822, 390, 927, 326), Rect(1447, 390, 1552, 390)}));

  // Line: toward the zero line, stopping one unit short; none for the value
  // on it or for -2 below the axis.
  double lx[] = {0, 1, 2, 2.5};
  double ly[] = {0.5, -0.25, 0, -2};
  EXPECT_EQ(Data(PaintOne(g, 5, 4, lx, ly)), (Log{Polyline({{666, 519}, {666, 391}}, kSeriesPen),
                                                  Polyline({{1083, 326}, {1083, 389}}, kSeriesPen)}));
  // Points inside the axes, a polygon and one closed along the zero line.
  EXPECT_EQ(Data(PaintOne(g, 0, 4, lx, ly)),
            (Log{Square(666, 519), Square(1083, 326), Square(1499, 390)}));
  EXPECT_EQ(Data(PaintOne(g, 2, 3, x, y)),
            (Log{Shape({{666, 390}, {666, 519}, {1083, 326}, {1499, 390}, {1499, 390}})}));
  // Binned series are not drawn.
  EXPECT_TRUE(Data(PaintOne(g, 3, 2, x, y, 0)).empty());
}

TEST_F(CurvePainting, AutocorrelationZeroLineBandAndSeriesDrawn) {
  double x[] = {0, 1, 2};
  double y[] = {0.5, -0.25, 0};
  const std::string zero = Polyline({{249, 390}, {1916, 390}}, "0x00000000 width 5", kDevice);
  // The band at Y(0.5) = 519 and Y(-0.5) = 261 in the ticks colour.
  const std::string upper = Polyline({{249, 519}, {1916, 519}}, "0x00C0C0C0 width 5", kDevice);
  const std::string lower = Polyline({{249, 261}, {1916, 261}}, "0x00C0C0C0 width 5", kDevice);
  diffgraph g(nullptr, &w);
  EXPECT_EQ(Reference(PaintOne(g, 1, 3, x, y)), (Log{zero}));
  w.bandLimit = 0.5;
  EXPECT_EQ(Reference(PaintOne(g, 1, 3, x, y)), (Log{zero, upper, lower}));
  w.centerLine = false;
  EXPECT_TRUE(Reference(PaintOne(g, 1, 3, x, y)).empty());
  w.centerLine = true;

  // Only the first series is drawn.
  AddSeries(g, 1, 0, 1, 3, x, y, "", 0x00000001);
  AddSeries(g, 1, 0, 1, 3, x, y, "", 0x00000002);
  const Log two = Data(PaintLog(g, 2000, 1200));
  ASSERT_EQ(two.size(), 1u);
  EXPECT_NE(two[0].find("pen 0x00000001 width 10"), std::string::npos);
  g.datagraphList->Clear();

  // Without series, or with a first series lacking its arrays: the frame
  // and its axes only, without zero line or overlay pass.
  for (const bool withSeries : {false, true}) {
    if (withSeries) AddSeries(g, 1, 0, 1, 3, nullptr, y);
    const Log log = PaintLog(g, 2000, 1200);
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), kFrame);
    EXPECT_EQ(Lines(log, kFrame).size(), 1u);
    g.datagraphList->Clear();
  }
}

TEST_F(CurvePainting, CumulativeStyles) {
  Axes(0, 10);
  distgraph g(nullptr, &w);
  // Count 1 as a filled polygon: bottom, point, bottom at one x.
  double one[] = {1};
  double four[] = {4};
  EXPECT_EQ(Data(PaintOne(g, 2, 1, one, four)),
            (Log{Shape({{1083, 132}, {1083, 545}, {1083, 132}})}));
  // 25 lies above 10 + (10 - 0): 1199 above the bottom, through the top.
  double x[] = {0, 1, 2};
  double far[] = {4, 25};
  EXPECT_EQ(Data(PaintOne(g, 1, 2, x, far)), (Log{Polyline({{666, 545}, {1083, 1331}}, kSeriesPen)}));
  // Line: from the bottom to every point within the x axis, whatever its
  // value: below the axis (Y10(-3) = -178) or at infinity.
  double ly[] = {4, -3, DBL_MAX};
  EXPECT_EQ(Data(PaintOne(g, 5, 3, x, ly)), (Log{Polyline({{666, 132}, {666, 545}}, kSeriesPen),
                                                 Polyline({{1083, 132}, {1083, -178}}, kSeriesPen),
                                                 Polyline({{1499, 132}, {1499, 1332}}, kSeriesPen)}));
  EXPECT_EQ(Data(PaintOne(g, 2, 3, x, ly)),
            (Log{Shape({{666, 132}, {666, 545}, {1083, -178}, {1499, 1332}, {1499, 132}})}));
  EXPECT_TRUE(Data(PaintOne(g, 3, 3, x, ly)).empty());
  EXPECT_TRUE(Data(PaintOne(g, 4, 3, x, ly)).empty());
  // centerLine changes nothing: no reference after the overlay frame.
  for (const bool center : {true, false}) {
    w.centerLine = center;
    EXPECT_TRUE(Reference(PaintOne(g, 1, 3, x, ly)).empty());
  }

  // Later series cover earlier ones; the walk ends at a series without x.
  AddSeries(g, 1, 0, 1, 2, x, far, "", 0x00000001);
  AddSeries(g, 1, 0, 1, 2, x, far, "", 0x00000002);
  AddSeries(g, 1, 0, 1, 2, nullptr, far, "", 0x00000003);
  AddSeries(g, 1, 0, 1, 2, x, far, "", 0x00000004);
  const Log curves = Data(PaintLog(g, 2000, 1200));
  ASSERT_EQ(curves.size(), 2u);
  EXPECT_NE(curves[0].find("pen 0x00000001"), std::string::npos);
  EXPECT_NE(curves[1].find("pen 0x00000002"), std::string::npos);
  g.datagraphList->Clear();
}

TEST_F(CurvePainting, DifferenceZeroLineAndBand) {
  const std::string framePen = "0x00000000 width 5";
  const std::string bandPen = "0x00C0C0C0 width 5";
  deltagraph g(nullptr, &w);
  double x[] = {0, 1, 2, 2.5};

  // y over 0..10 lies above zero: the zero line on the bottom edge; 15
  // above the axis gives a bar from Y10(15) = 1680 to 133, clipped at the
  // top; 0 on the line and -1 below the axis give none.
  Axes(0, 10);
  double above[] = {4, 15, 0, -1};
  EXPECT_EQ(Data(PaintOne(g, 5, 4, x, above)),
            (Log{Polyline({{666, 545}, {666, 133}}, kSeriesPen),
                 Polyline({{1083, 1680}, {1083, 133}}, kSeriesPen)}));
  EXPECT_EQ(
      Data(PaintOne(g, 2, 4, x, above)),
      (Log{Shape({{666, 132}, {666, 545}, {1083, 1680}, {1499, 132}, {1708, 29}, {1708, 132}})}));
  // A band wider than the axes lies on the top and bottom edges.
  w.bandLimit = 20;
  EXPECT_EQ(Reference(PaintOne(g, 1, 4, x, above)),
            (Log{Polyline({{249, 132}, {1916, 132}}, framePen, kDevice),
                 Polyline({{249, 1164}, {1916, 1164}}, bandPen, kDevice),
                 Polyline({{249, 132}, {1916, 132}}, bandPen, kDevice)}));

  // y over -3..-1 lies below zero: the zero line on the top edge, the
  // polygon closed along it and the bars reaching up to 1163.
  Axes(-3, -1);
  w.bandLimit = 0;
  double below[] = {-2, -1.5};
  EXPECT_EQ(Data(PaintOne(g, 2, 2, x, below)),
            (Log{Shape({{666, 1164}, {666, 648}, {1083, 906}, {1083, 1164}})}));
  EXPECT_EQ(Data(PaintOne(g, 5, 2, x, below)),
            (Log{Polyline({{666, 648}, {666, 1163}}, kSeriesPen),
                 Polyline({{1083, 906}, {1083, 1163}}, kSeriesPen)}));
  EXPECT_EQ(Reference(PaintOne(g, 1, 2, x, below)),
            (Log{Polyline({{249, 1164}, {1916, 1164}}, framePen, kDevice)}));

  // y over -1..3: a negative limit gives the band of its magnitude, at
  // Y(-0.5) = 261 and Y(0.5) = 519 (its lines in the other order); 0 gives
  // none; without centerLine neither zero line nor band.
  Axes(-1, 3);
  double y[] = {0.5, -0.25};
  const std::string zero = Polyline({{249, 390}, {1916, 390}}, framePen, kDevice);
  w.bandLimit = -0.5;
  EXPECT_EQ(Reference(PaintOne(g, 1, 2, x, y)),
            (Log{zero, Polyline({{249, 261}, {1916, 261}}, bandPen, kDevice),
                 Polyline({{249, 519}, {1916, 519}}, bandPen, kDevice)}));
  w.bandLimit = 0;
  EXPECT_EQ(Reference(PaintOne(g, 1, 2, x, y)), (Log{zero}));
  w.bandLimit = 0.5;
  w.centerLine = false;
  EXPECT_TRUE(Reference(PaintOne(g, 1, 2, x, y)).empty());
  // Histogram and Bar draw nothing on this kind.
  EXPECT_TRUE(Data(PaintOne(g, 3, 2, x, y)).empty());
  EXPECT_TRUE(Data(PaintOne(g, 4, 2, x, y)).empty());
}

// Box plots on a plot 1032 units high: with up to three series the rows
// are 1032 / 3 = 344 high, centred at 132 + 172 + k x 344; the box reaches
// 3 x 344 / 10 = 103 above and below, the marks 34, 68 and 137, the median
// white from 103 - 8 = 95 above to 95 below. Four series: rows of 258,
// centred at 261, 519, 777, 1035.
TEST_F(CurvePainting, BoxPlotRowsAndClipping) {
  const std::string framePen = "0x00000000 width 10";
  const std::string black = "0x00000000 width 1";
  double x[] = {-5, -0.5, 0, 1, 2, 2.5, 10};
  // One series: every part, the extremes -5 and 10 far outside the plot,
  // drawn and clipped by the plot region.
  boxplot g(nullptr, &w);
  AddSeries(g, 0, 0, 0, 0, x, nullptr);
  const Log one = Data(PaintLog(g, 2000, 1200));
  g.datagraphList->Clear();
  EXPECT_EQ(
      one,
      (Log{Shape({{666, 407}, {666, 201}, {1499, 201}, {1499, 407}}, framePen),
           Polyline({{-1418, 304}, {666, 304}}, black), Polyline({{1499, 304}, {4833, 304}}, black),
           Polyline({{-1418, 338}, {-1418, 270}}, framePen), Polyline({{4833, 338}, {4833, 270}}, framePen),
           Polyline({{457, 372}, {457, 236}}, framePen), Polyline({{1708, 372}, {1708, 236}}, framePen),
           Polyline({{1083, 441}, {1083, 167}}, framePen),
           Polyline({{1083, 399}, {1083, 209}}, "0x00FFFFFF width 10")}));

  // The boxes of each row: its centre and the box's half-height.
  const auto boxes = [&](int series, int stop) {
    for (int i = 0; i < series; ++i) AddSeries(g, 0, 0, 0, 0, i == stop ? nullptr : x, nullptr);
    Log out = Lines(PaintLog(g, 2000, 1200), "polygon");
    g.datagraphList->Clear();
    return out;
  };
  const auto box = [&](int c, int h) {
    return Shape({{666, c + h}, {666, c - h}, {1499, c - h}, {1499, c + h}}, framePen);
  };
  EXPECT_EQ(boxes(2, -1), (Log{box(304, 103), box(648, 103)}));
  EXPECT_EQ(boxes(4, -1), (Log{box(261, 77), box(519, 77), box(777, 77), box(1035, 77)}));
  // Five series, the third without x: rows of 1032 / 5 = 206 still, the
  // walk ends after two (centres 235 and 441, boxes 61 high each way).
  EXPECT_EQ(boxes(5, 2), (Log{box(235, 61), box(441, 61)}));
}

// A caller's device that cannot fill by the winding rule gets a filled
// curve as its polyline; the legend lists the first two series on the
// autocorrelation graph and every series on the others.
TEST_F(CurvePainting, DeviceWithoutWindingFillAndLegends) {
  Axes(0, 10);
  double x[] = {0, 1};
  double y[] = {4, 25};
  for (const int kind : {3, 4, 5, 7, 8}) {
    SCOPED_TRACE(testing::Message() << "kind " << kind);
    const std::unique_ptr<Graph> g = Kind(kind, &w);
    AddSeries(*g, 1, 0, 2, 2, x, y);
    RecordingSurface printer(2000, 1200, 96, 96, false, false);
    const RECT page{0, 0, 2000, 1200};
    g->paint(&printer, &page);
    // 25 lies above 10 + (10 - 0): screened to 1199 above the bottom.
    EXPECT_EQ(Data(printer.Log()), (Log{Polyline({{666, 545}, {1083, 1331}}, kSeriesPen)}));
    g->datagraphList->Clear();
  }
  w.legend = true;
  for (const int kind : {3, 4, 5, 7, 8, 9}) {
    SCOPED_TRACE(testing::Message() << "kind " << kind);
    const std::unique_ptr<Graph> g = Kind(kind, &w);
    double seven[] = {0, 0.5, 1, 1.5, 2, 2.5, 3};
    AddSeries(*g, 1, 0, 1, 2, seven, seven, "first");
    AddSeries(*g, 1, 0, 1, 2, seven, seven, "second");
    AddSeries(*g, 1, 0, 1, 2, seven, seven, "third");
    const Log names = Texts(PaintLog(*g, 2000, 1200));
    const auto shows = [&names](const char* name) {
      return std::find(names.begin(), names.end(), name) != names.end();
    };
    EXPECT_TRUE(shows("first"));
    EXPECT_TRUE(shows("second"));
    EXPECT_EQ(shows("third"), kind != 3);
    g->datagraphList->Clear();
  }
}

// Every curve kind and the box plot draw nothing at all without series;
// after an axis range the scale rejects, nothing but the background.
TEST_F(CurvePainting, EmptyListAndRejectedRange) {
  for (const int kind : {4, 5, 7, 8, 9}) {
    SCOPED_TRACE(testing::Message() << "kind " << kind);
    const std::unique_ptr<Graph> g = Kind(kind, &w);
    EXPECT_TRUE(PaintLog(*g, 2000, 1200).empty());
  }
  w.legend = true;
  w.yMax = w.yMin;
  double x[] = {0, 1, 2, 3, 4, 5, 6};
  for (const int kind : {3, 4, 5, 7, 8, 9}) {
    SCOPED_TRACE(testing::Message() << "kind " << kind);
    const std::unique_ptr<Graph> g = Kind(kind, &w);
    AddSeries(*g, 1, 0, 1, 7, x, x, "data");
    EXPECT_EQ(PaintLog(*g, 2000, 1200).size(), 2u);  // the clip and the background
    g->datagraphList->Clear();
  }
}

// Values at +-1e300 and NaN, counts 0 and 1 with arrays of exactly that
// size: nothing is read beyond the arrays and no position overflows.
TEST_F(CurvePainting, GuardedSeries) {
  const auto noOverflow = [](const Log& log) {
    for (const std::string& l : log) {
      EXPECT_EQ(l.find("-2147483648"), std::string::npos) << l;
      EXPECT_EQ(l.find("2147483647"), std::string::npos) << l;
    }
  };
  // A heavy-tailed fit's quantiles: far out on both sides, and NaN.
  double x[] = {-1e300, -0.5, NAN, 1, 1e300, 2, 2.5};
  double y[] = {1e300, -1e300, 2, NAN, DBL_MAX, -DBL_MAX, 0};
  for (const double band : {0.0, 1e300, -1e300, double{NAN}}) {
    w.bandLimit = band;
    for (const int kind : {3, 4, 5, 7, 8, 9}) {
      for (int style = 0; style <= 5; ++style) {
        SCOPED_TRACE(testing::Message()
                     << "kind " << kind << " style " << style << " band " << band);
        const std::unique_ptr<Graph> g = Kind(kind, &w);
        AddSeries(*g, 1, 0, style, 7, x, y);
        AddSeries(*g, 1, 0, style, 7, y, x);
        noOverflow(PaintLog(*g, 2000, 1200));
        g->datagraphList->Clear();
      }
    }
  }
  w.bandLimit = 0;
  // The Q-Q polygon: NaN points left out, the rest held to the band.
  pointgraph q(nullptr, &w);
  EXPECT_EQ(Data(PaintOne(q, 1, 7, x, y)), (Log{Polyline({{-kLogicalBand, 132 + 1199},
                                                      {457, -kLogicalBand},
                                                      {kLogicalBand, 132 + 1200},
                                                      {1499, -kLogicalBand},
                                                      {1708, 390}},
                                                     kSeriesPen)}));

  for (const int count : {0, 1, -1}) {
    const int n = count > 0 ? count : 0;
    for (const int kind : {3, 4, 5, 7, 8}) {
      for (int style = 0; style <= 5; ++style) {
        SCOPED_TRACE(testing::Message()
                     << "kind " << kind << " style " << style << " count " << count);
        const std::unique_ptr<double[]> ax(new double[static_cast<std::size_t>(n)]);
        const std::unique_ptr<double[]> ay(new double[static_cast<std::size_t>(n)]);
        for (int i = 0; i < n; ++i)
          ax[static_cast<std::size_t>(i)] = ay[static_cast<std::size_t>(i)] = 1.0;
        const std::unique_ptr<Graph> g = Kind(kind, &w);
        AddSeries(*g, 1, 0, style, count, ax.get(), ay.get());
        const Log log = PaintLog(*g, 2000, 1200);
        noOverflow(log);
        // Count 1 draws at most its one point: Histogram and Bar need two,
        // a polyline of one point is nothing.
        const Log data = Data(log);
        if (count < 1 || style == 1 || style == 3 || style == 4) {
          EXPECT_TRUE(data.empty());
        }
        g->datagraphList->Clear();
      }
    }
  }
}

}  // namespace
