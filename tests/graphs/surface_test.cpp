// The recording surface lists what is drawn, exactly.
#include <cstring>

#include "graphs_support.h"
#include "tests/support/recording_surface.h"

namespace {

TEST(RecordingSurface, ListsEveryPrimitiveWithItsClip) {
  // The arguments are the width, the height, the horizontal and vertical pixels per inch, then the
  // raster and winding flags. Both pairs hold unlike numbers, so a swap in the device record would
  // show.
  RecordingSurface s(400, 240, 96, 72, true, false);
  const SurfaceDevice d = s.Device();
  EXPECT_EQ(d.width, 400);
  EXPECT_EQ(d.height, 240);
  EXPECT_EQ(d.pixelsPerInchX, 96);
  EXPECT_EQ(d.pixelsPerInchY, 72);
  EXPECT_TRUE(d.rasterDisplay);
  EXPECT_FALSE(d.windingPolygons);

  LOGFONT font{};
  font.lfHeight = 14;
  font.lfWeight = 700;
  font.lfEscapement = 2700;
  std::strcpy(font.lfFaceName, "Arial");
  // Text is measured by rule, not from a real font: each character is half the font height wide,
  // here 3 * 7 = 21.
  const TextExtent e = s.MeasureText(font, "x10", 3);
  EXPECT_EQ(e.cx, 21);
  EXPECT_EQ(e.cy, 14);
  LOGFONT unset{};
  // A height of zero counts as 16, so two characters are 2 * 8 = 16 wide.
  EXPECT_EQ(s.MeasureText(unset, "ab", 2).cx, 16);
  EXPECT_EQ(s.MeasureText(unset, "ab", 2).cy, 16);

  const RECT whole{0, 0, 400, 240};
  const RECT plot{40, 10, 390, 200};
  const POINT line[] = {{40, 200}, {100, 150}, {390, 10}};
  const POINT area[] = {{40, 200}, {100, 150}, {100, 200}};
  s.SetClip(&whole);
  s.Rectangle(whole, SurfacePen::None(), SurfaceBrush::Solid(0x00FFFFFF));
  s.SetClip(&plot);
  s.Polyline(line, 3, SurfacePen::Solid(0x00800000, 2));
  s.Polygon(area, 3, SurfacePen::Solid(0, 1), SurfaceBrush::Solid(0x00C0C0C0));
  s.Ellipse(RECT{95, 145, 106, 156}, SurfacePen::Solid(0x00000080, 1), SurfaceBrush::None());
  // A null rectangle lifts the clip. The clip is state that lasts from call to call, so the text
  // below is listed with "clip none".
  s.SetClip(nullptr);
  s.Text(5, 120, font, "Density", 7, 0x00000000, SurfaceBrush::Solid(0x00FFFFFF));
  s.Refresh();

  const std::vector<std::string> expected = {
      "clip (0,0)-(400,240)",
      "rectangle (0,0)-(400,240) pen none brush 0x00FFFFFF clip (0,0)-(400,240)",
      "clip (40,10)-(390,200)",
      "polyline (40,200) (100,150) (390,10) pen 0x00800000 width 2 clip (40,10)-(390,200)",
      "polygon (40,200) (100,150) (100,200) pen 0x00000000 width 1 brush 0x00C0C0C0 "
      "clip (40,10)-(390,200)",
      "ellipse (95,145)-(106,156) pen 0x00000080 width 1 brush none clip (40,10)-(390,200)",
      "clip none",
      "text (5,120) \"Density\" font \"Arial\" 14 700 upright esc 2700 color 0x00000000 "
      "background 0x00FFFFFF clip none",
      "refresh",
  };
  EXPECT_EQ(s.Log(), expected);
  // Take hands over the list and empties it, so the reading through Log has to come first.
  EXPECT_EQ(s.Take(), expected);
  EXPECT_TRUE(s.Log().empty());
}

TEST(RecordingSurface, ShowsEveryColourAsItIs) {
  RecordingSurface s(10, 10);
  EXPECT_EQ(s.NearestColor(0x00123456), 0x00123456u);
  // The top byte is dropped and the three colour bytes stay as they are.
  EXPECT_EQ(s.NearestColor(0xFF123456), 0x00123456u);
}

}  // namespace
