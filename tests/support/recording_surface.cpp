/*
 * Stands in for a drawing surface by writing each call as one line of text, so that a drawing can
 * be compared as a list of strings. The drawing calls append to one log in call order, and each
 * shape or text line ends with the clip in force at that moment. Text is measured by fixed
 * arithmetic on the font's height, so no installed font affects the layout. Take hands over the
 * log and starts a new one.
 */
#include "recording_surface.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

std::string Color(COLORREF c) {
  char buf[16];
  // Eight digits with leading zeros, so 255 reads 0x000000FF and equal colours give equal texts.
  std::snprintf(buf, sizeof buf, "0x%08X", static_cast<unsigned>(c));
  return buf;
}

std::string Rect(const RECT& r) {
  char buf[80];
  std::snprintf(buf, sizeof buf, "(%d,%d)-(%d,%d)", r.left, r.top, r.right, r.bottom);
  return buf;
}

std::string Pen(const SurfacePen& pen) {
  if (!pen.visible) return "none";
  return Color(pen.color) + " width " + std::to_string(pen.width);
}

std::string Brush(const SurfaceBrush& brush) { return brush.visible ? Color(brush.color) : "none"; }

std::string Points(const POINT* points, int count) {
  std::string out;
  // A null array or a count of 0 gives an empty text, and the log line still appears without
  // points.
  for (int i = 0; i < count && points != nullptr; ++i) {
    out += " (" + std::to_string(points[i].x) + "," + std::to_string(points[i].y) + ")";
  }
  return out;
}

}  // namespace

RecordingSurface::RecordingSurface(int width, int height, int pixelsPerInchX,
                                   int pixelsPerInchY, bool rasterDisplay, bool windingPolygons)
    : device_{width, height, pixelsPerInchX, pixelsPerInchY, rasterDisplay, windingPolygons} {}

SurfaceDevice RecordingSurface::Device() const { return device_; }

std::string RecordingSurface::ClipText() const { return clipped_ ? Rect(clip_) : "none"; }

void RecordingSurface::SetClip(const RECT* clip) {
  clipped_ = clip != nullptr;
  // The rectangle is copied, so the caller's may go once the call returns. Without a clip the old
  // copy stays but is not shown.
  if (clipped_) clip_ = *clip;
  log_.push_back("clip " + ClipText());
}

void RecordingSurface::Rectangle(const RECT& box, const SurfacePen& pen,
                                 const SurfaceBrush& brush) {
  log_.push_back("rectangle " + Rect(box) + " pen " + Pen(pen) + " brush " + Brush(brush) +
                 " clip " + ClipText());
}

void RecordingSurface::Ellipse(const RECT& box, const SurfacePen& pen, const SurfaceBrush& brush) {
  log_.push_back("ellipse " + Rect(box) + " pen " + Pen(pen) + " brush " + Brush(brush) +
                 " clip " + ClipText());
}

void RecordingSurface::Polyline(const POINT* points, int count, const SurfacePen& pen) {
  log_.push_back("polyline" + Points(points, count) + " pen " + Pen(pen) + " clip " + ClipText());
}

void RecordingSurface::Polygon(const POINT* points, int count, const SurfacePen& pen,
                               const SurfaceBrush& brush) {
  log_.push_back("polygon" + Points(points, count) + " pen " + Pen(pen) + " brush " +
                 Brush(brush) + " clip " + ClipText());
}

int RecordingSurface::LineHeight(const LOGFONT& font) {
  // The sign of the height is dropped, so -20 and 20 both measure 20; a height of 0 counts as 16.
  return font.lfHeight == 0 ? 16 : std::abs(font.lfHeight);
}

int RecordingSurface::CharWidth(const LOGFONT& font) {
  const int w = LineHeight(font) / 2;
  // Half the height rounded down, 6 for a height of 13, but at least 1 so that a font of height 1
  // still has width.
  return w < 1 ? 1 : w;
}

// Only the length counts, not the characters: 5 characters at height -20 measure 50 by 20. An
// empty text keeps the line height with width 0.
TextExtent RecordingSurface::MeasureText(const LOGFONT& font, const char*, int length) {
  return {length > 0 ? length * CharWidth(font) : 0, LineHeight(font)};
}

void RecordingSurface::Text(int x, int y, const LOGFONT& font, const char* text, int length,
                            COLORREF color, const SurfaceBrush& background) {
  // The extra zero byte ends the name even where it fills the whole field of the font.
  char face[sizeof font.lfFaceName + 1] = {};
  std::memcpy(face, font.lfFaceName, sizeof font.lfFaceName);
  std::string line = "text (" + std::to_string(x) + "," + std::to_string(y) + ") \"";
  if (text != nullptr && length > 0) line.append(text, static_cast<std::size_t>(length));
  line += "\" font \"" + std::string(face) + "\" " + std::to_string(font.lfHeight) + " " +
          std::to_string(font.lfWeight) + (font.lfItalic ? " italic" : " upright") + " esc " +
          std::to_string(font.lfEscapement) + " color " + Color(color) + " background " +
          Brush(background) + " clip " + ClipText();
  log_.push_back(std::move(line));
}

void RecordingSurface::Refresh() { log_.push_back("refresh"); }

std::vector<std::string> RecordingSurface::Take() {
  std::vector<std::string> out;
  // The swap leaves the log empty, while the clip stays in force for the lines that follow.
  out.swap(log_);
  return out;
}
