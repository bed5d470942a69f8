// The drawing surface the graph library paints on: a window, an offscreen
// image or a printer page, in device pixels (origin top left, y down). The
// program implements it over its window system; the tests record it.
//
// Rectangles include their left and top edges and exclude their right and
// bottom edges. Texts are Windows-1252 bytes.
#pragma once

#include "graphs/graphtypes.h"
#include "platform/api.h"

// What the device is.
struct SurfaceDevice {
  int width;              // pixels
  int height;             // pixels
  int pixelsPerInchX;     // horizontal resolution
  int pixelsPerInchY;     // vertical resolution; the two give the pixel aspect
  bool rasterDisplay;     // a screen or an image, not a printer
  bool windingPolygons;   // can fill polygons by the winding rule
};

// The outline of a shape or a line. An invisible pen draws nothing.
struct SurfacePen {
  bool visible;
  COLORREF color;
  int width;  // pixels; 0 and 1 both draw one pixel wide

  static SurfacePen None() { return {false, 0, 0}; }
  static SurfacePen Solid(COLORREF color, int width) { return {true, color, width}; }
};

// The inside of a shape or the cell behind a text. An invisible brush leaves
// what is below.
struct SurfaceBrush {
  bool visible;
  COLORREF color;

  static SurfaceBrush None() { return {false, 0}; }
  static SurfaceBrush Solid(COLORREF color) { return {true, color}; }
};

// Width and height of a text in pixels.
struct TextExtent {
  int cx;
  int cy;
};

class ORV_EXPORT Surface {
 public:
  Surface() = default;
  Surface(const Surface&) = default;
  Surface& operator=(const Surface&) = default;
  virtual ~Surface();

  virtual SurfaceDevice Device() const = 0;

  // Limits every later primitive to `clip` (null: the whole device).
  virtual void SetClip(const RECT* clip) = 0;

  // A rectangle or the ellipse inscribed in it, filled with `brush` and
  // outlined with `pen`.
  virtual void Rectangle(const RECT& box, const SurfacePen& pen, const SurfaceBrush& brush) = 0;
  virtual void Ellipse(const RECT& box, const SurfacePen& pen, const SurfaceBrush& brush) = 0;

  // Connected line segments through `count` points.
  virtual void Polyline(const POINT* points, int count, const SurfacePen& pen) = 0;

  // A closed polygon, filled by the winding rule and outlined.
  virtual void Polygon(const POINT* points, int count, const SurfacePen& pen,
                       const SurfaceBrush& brush) = 0;

  // The extent of `length` bytes of `text` in `font` (face, height, weight
  // and italic; unrotated).
  virtual TextExtent MeasureText(const LOGFONT& font, const char* text, int length) = 0;

  // Draws `length` bytes of `text` with the top left corner of its
  // (unrotated) cell at (x, y), turned by the font's escapement about that
  // corner; `background` fills the cell first.
  virtual void Text(int x, int y, const LOGFONT& font, const char* text, int length,
                    COLORREF color, const SurfaceBrush& background) = 0;

  // The colour the device shows for `color`; a true-colour device shows
  // every colour as it is.
  virtual COLORREF NearestColor(COLORREF color) const;

  // Asks the window that shows this surface to repaint at once; nothing for
  // an offscreen surface.
  virtual void Refresh();
};
