// The legend strip: shrinking to its entries, the second line, entries left
// out. On a 2000 x 1200 device one logical unit is one pixel (device y =
// 1200 - y); the legend font is unitY = 66 units, "X" 66 high and every
// character 33 wide; the marker is 15 pixels, half 7, so m = 7 units and a
// quarter unit is 21. The strip of the default layout runs from x 42 to
// 1958 with its bottom at 33 and its top at 33 + 16 + 66 + 33 - 16 = 132,
// or 132 + 66 + 16 + 1 = 215 when the entries need two lines.
#include <cstdio>

#include "graphs_support.h"
#include "painting_support.h"

namespace {

using Log = std::vector<std::string>;

class LegendPainting : public GraphLibraryTest {
 protected:
  // Point series with one value each, out of the axis range so that they
  // draw nothing but their legend entries.
  void Add(Graph& g, const char* name, COLORREF color) {
    AddSeries(g, 1, 0, 0, 1, x, y, name, color);
  }
  double x[1] = {-5.0};
  double y[1] = {-5.0};
};

std::string Frame(int left, int top, int right, int bottom) {
  char buf[200];
  std::snprintf(buf, sizeof buf,
                "polyline (%d,%d) (%d,%d) (%d,%d) (%d,%d) (%d,%d) pen 0x00000000 width 2 clip "
                "(0,0)-(2000,1200)",
                left, 1200 - top, right, 1200 - top, right, 1200 - bottom, left, 1200 - bottom,
                left, 1200 - top);
  return buf;
}

// The square of an entry whose strip edge is at `left` and text line top
// at `top`: centred at (left + 21 + 3, top - 33), 7 pixels each way.
std::string Square(int left, int top, COLORREF color) {
  const int cx = left + 24, cy = 1200 - (top - 33);
  char buf[160];
  std::snprintf(buf, sizeof buf,
                "rectangle (%d,%d)-(%d,%d) pen none brush 0x%08X clip (0,0)-(2000,1200)", cx - 7,
                cy - 7, cx + 7, cy + 7, color);
  return buf;
}

std::string Name(int left, int top, const char* name) {
  char buf[200];
  std::snprintf(buf, sizeof buf,
                "text (%d,%d) \"%s\" font \"Arial\" 66 0 upright esc 0 color 0x00000000 "
                "background 0x00FFFFFF clip (0,0)-(2000,1200)",
                left, 1200 - top, name);
  return buf;
}

TEST_F(LegendPainting, ShrinksToShortEntriesAndKeepsItsLeftEdge) {
  wingraph w;
  w.legend = true;
  multigraph g(nullptr, &w);
  Add(g, "Data", 0x00112233);
  Add(g, "Fit", 0x00445566);
  const Log log = From(PaintLog(g, 2000, 1200), "polyline (42,1068) ");
  // Width 42 + (28 + 132) + (28 + 99) + 21 = 350: right edge at 392. Text
  // line from 132 - 16 = 116; entries at 42 and at 91 + 132 = 223.
  const Log expected = {
      Frame(42, 132, 392, 33),
      Square(42, 116, 0x00112233),
      Name(91, 116, "Data"),
      Square(223, 116, 0x00445566),
      Name(272, 116, "Fit"),
  };
  EXPECT_EQ(log, expected);
  g.datagraphList->Clear();
}

TEST_F(LegendPainting, EmptyNameKeepsItsSquare) {
  wingraph w;
  w.legend = true;
  multigraph g(nullptr, &w);
  Add(g, "", 0x00112233);
  Add(g, "Fit", 0x00445566);
  const Log log = From(PaintLog(g, 2000, 1200), "polyline (42,1068) ");
  // 42 + 28 + (28 + 99) + 21 = 218; the second entry follows 42 + 7 later.
  const Log expected = {
      Frame(42, 132, 260, 33),
      Square(42, 116, 0x00112233),
      Square(91, 116, 0x00445566),
      Name(140, 116, "Fit"),
  };
  EXPECT_EQ(log, expected);
  g.datagraphList->Clear();
}

// Six fits: names of 20 characters (660 units, entries of 709) and a short
// last one. Two entries fill the first line (to 1460 of 1958); the third
// starts the second line 66 + 1 + 16 lower; the fourth follows, the fifth
// finds no room and is left out, the short sixth still fits.
TEST_F(LegendPainting, ContinuesOnASecondLineAndLeavesOutWhatDoesNotFit) {
  wingraph w;
  w.legend = true;
  multigraph g(nullptr, &w);
  const char* names[] = {"Aaaaaaaaaaaaaaaaaaaa", "Bbbbbbbbbbbbbbbbbbbb", "Cccccccccccccccccccc",
                         "Dddddddddddddddddddd", "Eeeeeeeeeeeeeeeeeeee", "Short"};
  for (int i = 0; i < 6; ++i) Add(g, names[i], 0x00000010u * (i + 1));
  const Log log = From(PaintLog(g, 2000, 1200), "polyline (42,985) ");
  const Log expected = {
      Frame(42, 215, 1958, 33),
      Square(42, 199, 0x10),       Name(91, 199, names[0]),
      Square(751, 199, 0x20),      Name(800, 199, names[1]),
      Square(42, 116, 0x30),       Name(91, 116, names[2]),
      Square(751, 116, 0x40),      Name(800, 116, names[3]),
      Square(1460, 116, 0x60),     Name(1509, 116, names[5]),
  };
  EXPECT_EQ(log, expected);
  g.datagraphList->Clear();
}

TEST_F(LegendPainting, PairThatDoesNotFitDrawsOnlyTheFrame) {
  wingraph w;
  w.legend = true;
  histograph g(nullptr, &w);
  // Entries of 28 + 990: two do not fit one line (the strip takes two rows).
  Add(g, "Input data of a long experiment", 0x00112233);
  Add(g, "Second series with a long name.", 0x00445566);
  const Log log = From(PaintLog(g, 2000, 1200), "polyline (42,985) ");
  EXPECT_EQ(log, (Log{Frame(42, 215, 1958, 33)}));
  g.datagraphList->Clear();
}

TEST_F(LegendPainting, PairOnOneLineAndEmptyLists) {
  wingraph w;
  w.legend = true;
  histograph g(nullptr, &w);
  Add(g, "Data", 0x00112233);
  Add(g, "Fit", 0x00445566);
  Add(g, "Third", 0x00778899);  // never drawn by this kind
  Log log = From(PaintLog(g, 2000, 1200), "polyline (42,1068) ");
  // One line: top and bottom move 16 inward; 42 + 160 + 127 + 21 = 350.
  Log expected = {
      Frame(42, 132, 392, 33),
      Square(42, 116, 0x00112233),
      Name(91, 116, "Data"),
      Square(223, 116, 0x00445566),
      Name(272, 116, "Fit"),
  };
  EXPECT_EQ(log, expected);
  g.datagraphList->Clear();

  // No series on the scatter and histogram kinds: a strip of half a unit.
  scattergraph s(nullptr, &w);
  log = From(PaintLog(s, 2000, 1200), "polyline (42,1068) ");
  EXPECT_EQ(log, (Log{Frame(42, 132, 84, 33)}));
  log = From(PaintLog(g, 2000, 1200), "polyline (42,1068) ");
  EXPECT_EQ(log, (Log{Frame(42, 132, 84, 33)}));
  // The comparison graph draws nothing at all without series.
  multigraph m(nullptr, &w);
  EXPECT_TRUE(PaintLog(m, 2000, 1200).empty());
}

}  // namespace
