// A drawing surface that draws nothing and lists every primitive it is
// asked for, one line each, with its geometry, colours, pen and the clip in
// force. Texts have fixed metrics, so layouts are the same on every machine:
// a character is half the font height wide (at least 1 pixel) and a line is
// the font height high (16 pixels for height 0); negative heights count as
// their magnitude.
//
// Lines (colours as 0x%08X, rectangles as (left,top)-(right,bottom)):
//   clip none | clip (l,t)-(r,b)
//   rectangle (l,t)-(r,b) pen P brush B clip C
//   ellipse (l,t)-(r,b) pen P brush B clip C
//   polyline (x,y) (x,y) ... pen P clip C
//   polygon (x,y) (x,y) ... pen P brush B clip C
//   text (x,y) "..." font "Face" H W italic|upright esc E color 0x... background B clip C
//   refresh
// where P is "none" or "0x........ width N", B is "none" or "0x........" and
// C is "none" or a rectangle. Measuring texts is not listed.
#pragma once

#include <string>
#include <vector>

#include "graphs/surface.h"

class RecordingSurface : public Surface {
 public:
  // A device of `width` by `height` pixels.
  RecordingSurface(int width, int height, int pixelsPerInchX = 96, int pixelsPerInchY = 96,
                   bool rasterDisplay = true, bool windingPolygons = true);

  SurfaceDevice Device() const override;
  void SetClip(const RECT* clip) override;
  void Rectangle(const RECT& box, const SurfacePen& pen, const SurfaceBrush& brush) override;
  void Ellipse(const RECT& box, const SurfacePen& pen, const SurfaceBrush& brush) override;
  void Polyline(const POINT* points, int count, const SurfacePen& pen) override;
  void Polygon(const POINT* points, int count, const SurfacePen& pen,
               const SurfaceBrush& brush) override;
  TextExtent MeasureText(const LOGFONT& font, const char* text, int length) override;
  void Text(int x, int y, const LOGFONT& font, const char* text, int length, COLORREF color,
            const SurfaceBrush& background) override;
  void Refresh() override;

  // The fixed metrics.
  static int LineHeight(const LOGFONT& font);
  static int CharWidth(const LOGFONT& font);

  // The lines so far; Take also empties the list.
  const std::vector<std::string>& Log() const { return log_; }
  std::vector<std::string> Take();

 private:
  std::string ClipText() const;

  SurfaceDevice device_;
  bool clipped_ = false;
  RECT clip_{};
  std::vector<std::string> log_;
};
