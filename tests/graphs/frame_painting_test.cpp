// The logical space over the device and the frame every graph draws:
// layout, numbers, scale factor, ticks, grid, frame, and the cases that must
// draw nothing. Positions follow from the layout rules by hand: a 400 x 240
// device has 5 logical units per pixel across and up; the recording surface
// gives a character half the font height wide.
#include <cfloat>
#include <climits>
#include <cmath>

#include "graphs/logical.h"
#include "graphs_support.h"
#include "painting_support.h"

namespace {

using Log = std::vector<std::string>;

TEST(LogicalSpace, MapsTheLogicalPictureOntoTheDeviceRectangle) {
  // Rounded to nearest, halves away from zero.
  EXPECT_EQ(RoundMulDiv(1, 1, 2), 1);
  EXPECT_EQ(RoundMulDiv(-1, 1, 2), -1);
  EXPECT_EQ(RoundMulDiv(7, 1, 5), 1);
  EXPECT_EQ(RoundMulDiv(8, 1, 5), 2);
  EXPECT_EQ(RoundMulDiv(5, 5, 0), 0);

  const LogicalSpace space(RECT{10, 20, 410, 260});
  ASSERT_TRUE(space.Usable());
  EXPECT_EQ(space.ToDeviceX(0), 10);
  EXPECT_EQ(space.ToDeviceX(2000), 410);
  EXPECT_EQ(space.ToDeviceX(1003), 211);  // 200.6
  EXPECT_EQ(space.ToDeviceY(0), 260);     // y up: the bottom edge
  EXPECT_EQ(space.ToDeviceY(1200), 20);
  EXPECT_EQ(space.ToDeviceY(103), 239);   // 260 - 20.6
  EXPECT_EQ(space.ToLogicalX(211), 1005);
  EXPECT_EQ(space.ToLogicalY(239), 105);
  const RECT r = space.ToDeviceRect(RECT{0, 1200, 2000, 0});
  EXPECT_EQ(r.left, 10);
  EXPECT_EQ(r.top, 20);
  EXPECT_EQ(r.right, 410);
  EXPECT_EQ(r.bottom, 260);
  // Pens: width 5 is one pixel here, 1.5 rounds to 2 on 600 pixels; never 0.
  EXPECT_EQ(space.PenPixels(5), 1);
  EXPECT_EQ(space.PenPixels(1), 1);
  EXPECT_EQ(LogicalSpace(RECT{0, 0, 600, 360}).PenPixels(5), 2);
  // Far positions are held to the band, never overflow.
  EXPECT_EQ(space.ToDeviceX(INT_MAX), 10 + kLogicalBand / 5);
  EXPECT_EQ(space.ToDeviceY(INT_MIN), 260 + kLogicalBand / 5);
  int v = 0;
  EXPECT_TRUE(LogicalFromReal(1e300, &v));
  EXPECT_EQ(v, kLogicalBand);
  EXPECT_TRUE(LogicalFromReal(-1e300, &v));
  EXPECT_EQ(v, -kLogicalBand);
  EXPECT_TRUE(LogicalFromReal(-0.5, &v));
  EXPECT_EQ(v, -1);
  EXPECT_FALSE(LogicalFromReal(NAN, &v));
  EXPECT_FALSE(LogicalSpace(RECT{0, 0, 400, 0}).Usable());
  EXPECT_FALSE(LogicalSpace(RECT{0, 0, 0, 240}).Usable());
}

TEST(LogicalSpace, MarkerSizeFollowsTheLargerScaleAndThePixelAspect) {
  const SurfaceDevice square{400, 240, 96, 96, true, true};
  // 15 units are 3 pixels across and up: the minimum 7, halved.
  MarkerHalf h = MarkerHalfSizes(LogicalSpace(RECT{0, 0, 400, 240}), square, 15, 7);
  EXPECT_EQ(h.hx, 3);
  EXPECT_EQ(h.hy, 3);
  // 2000 x 1200: 15 pixels each way, halved to 7.
  h = MarkerHalfSizes(LogicalSpace(RECT{0, 0, 2000, 1200}), square, 15, 7);
  EXPECT_EQ(h.hx, 7);
  // Tall and narrow: 150 x 1200 pixels per 2000 x 1200 units, the height wins.
  h = MarkerHalfSizes(LogicalSpace(RECT{0, 0, 150, 2400}), square, 15, 7);
  EXPECT_EQ(h.hx, 15);
  EXPECT_EQ(h.hy, 15);
  // Pixels twice as tall as wide (more dots per inch across): x doubled.
  const SurfaceDevice tall{2000, 1200, 192, 96, false, true};
  h = MarkerHalfSizes(LogicalSpace(RECT{0, 0, 2000, 1200}), tall, 15, 7);
  EXPECT_EQ(h.hx, 14);
  EXPECT_EQ(h.hy, 7);
  const SurfaceDevice wide{2000, 1200, 96, 192, false, true};
  h = MarkerHalfSizes(LogicalSpace(RECT{0, 0, 2000, 1200}), wide, 15, 7);
  EXPECT_EQ(h.hx, 7);
  EXPECT_EQ(h.hy, 14);
  // Dots: the vertical term is negative, so the minimum; across 4000 pixels
  // 5 units are 10 pixels.
  h = MarkerHalfSizes(LogicalSpace(RECT{0, 0, 4000, 600}), square, 5, 5, true);
  EXPECT_EQ(h.hx, 5);
  h = MarkerHalfSizes(LogicalSpace(RECT{0, 0, 400, 6000}), square, 5, 5, true);
  EXPECT_EQ(h.hx, 2);
}

class FramePainting : public GraphLibraryTest {};

// Default settings, range 0..1 on both axes, 400 x 240 pixels. Units: unitY
// = 1200 / 18 = 66 (numbers on, no titles), unitX = 85. Fonts: 14 x 1200 /
// 240 = 70 units, 14 pixels; "X" measures 70 units. Plot after margins:
// (42, 1167, 1958, 33). y numbers: a = (1134 - 33 - 70) / 2 = 515 > 70,
// labels of 4 characters, 28 pixels = 140 units, at b = 33 + 33 - 35 + 70 +
// 515 i, drawn from b + 70: device y 206, 103, 0; plot.left = 182. x ticks:
// 6 of 0.2, spacing floor(1691 x 0.2 + 0.5) = 338. x labels "0.0" (105
// units) centred on 224 + 338 i, the first held at 182, the last against
// 1958; no thinning (1853 >= 224 + 52 + 1352); plot.bottom 103. Data area
// (224, 1167, 1916, 136), yTickSpacing 257, top 136 + 1028 = 1164.
TEST_F(FramePainting, DefaultLayoutOnA400By240Window) {
  wingraph w;
  Graph g(nullptr, &w);
  const Log log = PaintLog(g, 400, 240);
  EXPECT_EQ(g.unitX, 85);
  EXPECT_EQ(g.unitY, 66);
  EXPECT_EQ(g.plotRect.left, 224);
  EXPECT_EQ(g.plotRect.top, 1164);
  EXPECT_EQ(g.plotRect.right, 1916);
  EXPECT_EQ(g.plotRect.bottom, 136);
  EXPECT_EQ(g.xTicks, 6);
  EXPECT_EQ(g.xTickSpacing, 338);
  EXPECT_EQ(g.yTickSpacing, 257);
  EXPECT_EQ(g.axisXMin, 0.0);
  EXPECT_EQ(g.axisXMax, 1.0);
  EXPECT_EQ(g.xExponent, 0);
  EXPECT_EQ(g.yExponent, 0);
  EXPECT_TRUE(g.externalDC);

  const std::string clip = " clip (0,0)-(400,240)";
  const std::string font = " font \"Arial\" 14 0 upright esc 0 color 0x00000000 background 0x00FFFFFF";
  const std::string ticks = " pen 0x00C0C0C0 width 1" + clip;
  const Log expected = {
      "clip (0,0)-(400,240)",
      "rectangle (0,0)-(400,240) pen none brush 0x00FFFFFF" + clip,
      "text (8,206) \"0.00\"" + font + clip,
      "text (8,103) \"0.50\"" + font + clip,
      "text (8,0) \"1.00\"" + font + clip,
      "text (36,219) \"0.0\"" + font + clip,
      "text (102,219) \"0.2\"" + font + clip,
      "text (170,219) \"0.4\"" + font + clip,
      "text (237,219) \"0.6\"" + font + clip,
      "text (305,219) \"0.8\"" + font + clip,
      "text (371,219) \"1.0\"" + font + clip,
      // Ticks inside: five on y, from x 224 to 266; six on x, 33 units up.
      "polyline (45,213) (53,213)" + ticks,
      "polyline (45,161) (53,161)" + ticks,
      "polyline (45,110) (53,110)" + ticks,
      "polyline (45,59) (53,59)" + ticks,
      "polyline (45,7) (53,7)" + ticks,
      "polyline (45,213) (45,206)" + ticks,
      "polyline (112,213) (112,206)" + ticks,
      "polyline (180,213) (180,206)" + ticks,
      "polyline (248,213) (248,206)" + ticks,
      "polyline (315,213) (315,206)" + ticks,
      "polyline (383,213) (383,206)" + ticks,
      // Frame 1: the left side down, then the bottom.
      "polyline (45,7) (45,213) (383,213) pen 0x00000000 width 1" + clip,
  };
  EXPECT_EQ(log, expected);
}

// 0..37000 scales to 0..40000 with 5 ticks. With the scale factor the
// bounds become 0..4 (exponent 4), labels "%#3.1f"; "x10" (21 pixels, 105
// units) and a small "4" (numbers font x 4 / 5 = 56 units, 11 pixels; 25
// units wide, 55 high) end the number row at 1958: "x10" from 1828 at 103,
// "4" from 1933 at 103 + 27. Without it the labels take the general form
// with 5 significant digits.
TEST_F(FramePainting, ScaleFactorOfALargeRange) {
  wingraph w;
  w.xMax = 37000;
  Graph g(nullptr, &w);
  Log log = PaintLog(g, 400, 240);
  EXPECT_EQ(g.xExponent, 4);
  EXPECT_EQ(g.axisXMax, 40000.0);
  EXPECT_EQ(Texts(log), (Log{"x10", "4", "0.00", "0.50", "1.00", "0.0", "1.0", "2.0", "3.0", "4.0"}));
  const Log texts = Lines(log, "text ");
  EXPECT_EQ(texts[0].rfind("text (366,219) \"x10\" font \"Arial\" 14 ", 0), 0u) << texts[0];
  EXPECT_EQ(texts[1].rfind("text (387,214) \"4\" font \"Arial\" 11 ", 0), 0u) << texts[1];
  // The last label stands against the shortened number row: 1828 - 105.
  EXPECT_EQ(texts[9].rfind("text (345,219) \"4.0\"", 0), 0u) << texts[9];

  w.scaleFactor = false;
  log = PaintLog(g, 400, 240);
  EXPECT_EQ(g.xExponent, 0);
  EXPECT_EQ(Texts(log),
            (Log{"0.00", "0.50", "1.00", "0.0000", "10000.", "20000.", "30000.", "40000."}));
}

// Labels are thinned when the last one would run into its neighbours. At
// 200 x 120 pixels the fonts are 14 x 1200 / 120 = 140 units high (14
// pixels); 0..37000 without the scale factor has 5 labels, the last,
// "40000.", 42 pixels = 420 units wide. The y labels "0.00" take 280 units:
// plot 322 .. 1958, tick spacing floor((1636 - 85) / 4 + 0.5) = 388, and
// 1958 - 420 < 322 + 42 + 210 + 3 x 388: every other label is left out (its
// value still advances).
TEST_F(FramePainting, XLabelsThinOutForLackOfRoom) {
  wingraph w;
  w.xMax = 37000;
  w.scaleFactor = false;
  Graph g(nullptr, &w);
  const Log log = PaintLog(g, 200, 120);
  EXPECT_EQ(g.xTickSpacing, 388);
  EXPECT_EQ(Texts(log), (Log{"0.00", "0.50", "1.00", "0.0000", "20000.", "40000."}));
}

TEST_F(FramePainting, TickGridAndFrameModes) {
  struct Case {
    int ticks, grid, frame;
    int tickLines, gridLines;
    const char* frameLine;  // null: none
  };
  // On 2000 x 1200 pixels one unit is one pixel (device y = 1200 - y); the
  // data area of the default layout there is (216, 1164, 1916, 132)
  // (numbers font 66 units: labels "0.00" 132 wide, plot.left 174) with
  // yTickSpacing (1167 - 132) / 4 = 258.
  const Case cases[] = {
      {0, 3, 1, 11, 0, "polyline (216,36) (216,1068) (1916,1068)"},
      {1, 3, 0, 11, 0, "polyline (1916,1068) (1916,36) (216,36) (216,1068) (1916,1068)"},
      {3, 0, 2, 6, 9, "polyline (216,1068) (1916,1068)"},
      {2, 1, 3, 0, 3, nullptr},
      {2, 2, 3, 0, 6, nullptr},
  };
  for (const Case& c : cases) {
    wingraph w;
    w.ticks = c.ticks;
    w.grid = c.grid;
    w.frame = c.frame;
    w.ticksColor = 0x000000AA;
    w.gridColor = 0x0000BB00;
    w.frameColor = 0x00CC0000;
    Graph g(nullptr, &w);
    const Log log = PaintLog(g, 2000, 1200);
    const Log ticks = Lines(log, "polyline");
    int tickLines = 0, gridLines = 0;
    Log frame;
    for (const std::string& l : ticks) {
      if (l.find("pen 0x000000AA width 2") != std::string::npos) ++tickLines;
      if (l.find("pen 0x0000BB00 width 2") != std::string::npos) ++gridLines;
      if (l.find("pen 0x00CC0000 width 5") != std::string::npos) frame.push_back(l);
    }
    SCOPED_TRACE(testing::Message() << "ticks " << c.ticks << " grid " << c.grid << " frame " << c.frame);
    EXPECT_EQ(g.plotRect.left, 216);
    EXPECT_EQ(g.plotRect.bottom, 132);
    EXPECT_EQ(tickLines, c.tickLines);
    EXPECT_EQ(gridLines, c.gridLines);
    if (c.frameLine == nullptr) {
      EXPECT_TRUE(frame.empty());
    } else {
      ASSERT_EQ(frame.size(), 1u);
      EXPECT_EQ(frame[0].rfind(c.frameLine, 0), 0u) << frame[0];
    }
    if (c.ticks == 1) {
      // Outward: y ticks end half a unit left of the data area, x ticks below.
      EXPECT_EQ(ticks[0].rfind("polyline (216,1068) (174,1068)", 0), 0u) << ticks[0];
      EXPECT_EQ(ticks[5].rfind("polyline (216,1068) (216,1101)", 0), 0u) << ticks[5];
    }
    if (c.grid == 0) {
      // Vertical lines first, top to bottom, then three horizontal ones.
      const Log grid = From(ticks, "polyline (216,36) (216,1068) pen 0x0000BB00");
      ASSERT_GE(grid.size(), 9u);
      EXPECT_EQ(grid[6].rfind("polyline (216,810) (1916,810)", 0), 0u) << grid[6];
    }
  }
}

TEST_F(FramePainting, TitlesTakeRoomAndAreLeftOutWhenTooWide) {
  wingraph w;
  // 70 characters do not fit; the title's room (h + unitY) is still taken.
  SetField(w.title, "A title far too long for a window of two hundred pixels across it");
  Graph g(nullptr, &w);
  Log log = PaintLog(g, 200, 120);
  // unitY = 1200 / 20.5 = 58; title font 18 x 1200 / 120 = 180 units (more
  // than 58 x 18 / 14 = 74); plot top 1200 - 29 - 180 - 58 = 933, less the
  // rounding of the data area to 4 x yTickSpacing.
  EXPECT_EQ(g.unitY, 58);
  for (const std::string& t : Texts(log)) EXPECT_EQ(t.find("A title"), std::string::npos);
  EXPECT_LE(g.plotRect.top, 933);
  EXPECT_GT(g.plotRect.top, 933 - 4);

  // A short title is centred over the plot.
  SetField(w.title, "Fit");
  log = PaintLog(g, 2000, 1200);
  const Log texts = Lines(log, "text ");
  ASSERT_FALSE(texts.empty());
  // unitY 58: title font 74 pixels, "Fit" 3 x 37 = 111 wide, centred in
  // 42 .. 1958 (half of 1805 is 902), top at 1200 - 29.
  EXPECT_EQ(texts[0].rfind("text (944,29) \"Fit\" font \"Arial\" 74 ", 0), 0u) << texts[0];

  // A side title that does not fit its column of 5 x unitX is left out; one
  // that fits is wrapped and the plot moves right of the column.
  wingraph side;
  SetField(side.yAxisTitle, "Supercalifragilisticexpialidocious");
  Graph sg(nullptr, &side);
  log = PaintLog(sg, 400, 240);
  EXPECT_EQ(Texts(log).size(), 9u);  // the numbers only
  EXPECT_EQ(sg.plotRect.left, 224);
  SetField(side.yAxisTitle, "Relative frequency");
  log = PaintLog(sg, 400, 240);
  const Log t = Texts(log);
  ASSERT_GE(t.size(), 2u);
  // Each word is 8 or 9 characters of 7 pixels: 280 and 315 units; both do
  // not fit one line of 425 units.
  EXPECT_EQ(t[0], "Relative");
  EXPECT_EQ(t[1], "frequency");
  EXPECT_EQ(sg.plotRect.left, 42 + 425 + 21 + 140 + 42);

  // Rotated: the text turns to read upward.
  side.yAxisTitleFormat = 2;
  SetField(side.yAxisTitle, "Density");
  log = PaintLog(sg, 400, 240);
  const Log rotated = Lines(log, "text ");
  ASSERT_FALSE(rotated.empty());
  EXPECT_NE(rotated[0].find("\"Density\" font \"Arial\" 14 0 upright esc 900"), std::string::npos)
      << rotated[0];
}

// The guarded cases draw nothing more than they may and read nothing
// outside their data.
TEST_F(FramePainting, GuardedCases) {
  wingraph w;
  Graph g(nullptr, &w);
  // A device without height or width: nothing at all.
  EXPECT_TRUE(PaintLog(g, 400, 0).empty());
  EXPECT_TRUE(PaintLog(g, 0, 240).empty());
  RecordingSurface s(400, 240);
  const RECT inverted{0, 240, 400, 0};
  g.paint(&s, &inverted);
  EXPECT_TRUE(s.Log().empty());

  // Font heights of 0 or less count as the defaults.
  const Log normal = PaintLog(g, 400, 240);
  w.axisFont.lfHeight = 0;
  w.numFont.lfHeight = -3;
  w.mainFont.lfHeight = 0;
  EXPECT_EQ(PaintLog(g, 400, 240), normal);

  // A rejected range: background and title only.
  wingraph bad;
  bad.xMin = bad.xMax = 3.0;
  SetField(bad.title, "T");
  Graph b(nullptr, &bad);
  EXPECT_EQ(Lines(PaintLog(b, 400, 240), "polyline").size(), 0u);
  EXPECT_EQ(Texts(PaintLog(b, 400, 240)), (Log{"T"}));
  bad.xMax = 4.0;
  bad.yMin = -1e300;
  EXPECT_EQ(Texts(PaintLog(b, 400, 240)), (Log{"T"}));

  // A y number of 1e70 without the scale factor: the fixed form would not
  // fit 67 characters, the exponent form is used.
  wingraph big;
  big.scaleFactor = false;
  big.yMax = 1e70;
  Graph h(nullptr, &big);
  const Log texts = Texts(PaintLog(h, 2000, 1200));
  ASSERT_GE(texts.size(), 3u);
  EXPECT_EQ(texts[0], "0.00");
  EXPECT_EQ(texts[1], "5.00e+69");
  EXPECT_EQ(texts[2], "1.00e+70");
}

}  // namespace
