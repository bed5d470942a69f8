/*
 * Draws on a Surface in logical coordinates. Text, lines and shapes are converted to pixels
 * through the LogicalSpace just before the surface call, and text measurements are converted back
 * to logical units so that layout can stay in them. FormatAxisNumber stands apart and makes
 * numbers fit a fixed buffer.
 */
#include "graphs/painter.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

LOGFONT Painter::Font(const LOGFONT& from, int height, int escapement) const {
  LOGFONT font{};
  std::memcpy(font.lfFaceName, from.lfFaceName, sizeof font.lfFaceName);
  // The copied face name may fill its array, so the last byte is forced to a terminator.
  font.lfFaceName[sizeof font.lfFaceName - 1] = '\0';
  font.lfWeight = from.lfWeight;
  font.lfItalic = from.lfItalic;
  font.lfEscapement = escapement;
  // In a small picture the height may round to 0, which the lower bound prevents.
  font.lfHeight = std::max(1, space_.PixelsY(height));
  return font;
}

// Measures a fixed letter, so the line height does not depend on the text drawn.
int Painter::TextHeight(const LOGFONT& font) {
  return space_.LogicalY(surface_.MeasureText(font, "X", 1).cy);
}

int Painter::TextWidth(const LOGFONT& font, const char* text) {
  const int length = static_cast<int>(std::strlen(text));
  return space_.LogicalX(surface_.MeasureText(font, text, length).cx);
}

void Painter::Text(int x, int y, const LOGFONT& font, const char* text, COLORREF color,
                   COLORREF background) {
  surface_.Text(space_.ToDeviceX(x), space_.ToDeviceY(y), font, text,
                static_cast<int>(std::strlen(text)), color, SurfaceBrush::Solid(background));
}

void Painter::Lines(std::initializer_list<POINT> points, const SurfacePen& pen) {
  // The vector is built explicitly to select the other overload; passing `points` itself would
  // call this one again.
  Lines(std::vector<POINT>(points), pen);
}

void Painter::Lines(const std::vector<POINT>& points, const SurfacePen& pen) {
  std::vector<POINT> device;
  device.reserve(points.size());
  for (const POINT& p : points) device.push_back(space_.ToDevice(p.x, p.y));
  if (device.size() >= 2) surface_.Polyline(device.data(), static_cast<int>(device.size()), pen);
}

void Painter::Shape(const std::vector<POINT>& points, const SurfacePen& pen,
                    const SurfaceBrush& brush) {
  std::vector<POINT> device;
  device.reserve(points.size());
  for (const POINT& p : points) device.push_back(space_.ToDevice(p.x, p.y));
  if (device.size() >= 3) surface_.Polygon(device.data(), static_cast<int>(device.size()), pen, brush);
}

// The corners may come in either order because ToDeviceRect sorts them.
void Painter::Fill(const RECT& logical, COLORREF color) {
  surface_.Rectangle(space_.ToDeviceRect(logical), SurfacePen::None(), SurfaceBrush::Solid(color));
}

// The round trip can move an edge by a pixel: in a picture 3000 pixels wide starting at 0, x = 100
// becomes 67 units and returns as 101.
void Painter::FillDevice(int x0, int y0, int x1, int y1, COLORREF color) {
  Fill(RECT{space_.ToLogicalX(x0), space_.ToLogicalY(y0), space_.ToLogicalX(x1),
            space_.ToLogicalY(y1)},
       color);
}

// `format` must take exactly one double. For "%.2f", 1e20 and size 10, the fixed form needs 24
// characters, so the result is 1.00e+20.
void FormatAxisNumber(char* out, int size, const char* format, double value) {
  if (size <= 0) return;
  const int n = std::snprintf(out, static_cast<std::size_t>(size), format, value);
  // snprintf returns the full length without the terminator, so n equal to size already means the
  // text was cut.
  if (n >= 0 && n < size) return;
  // The fixed form does not fit: the exponent form of the same precision,
  // whose length is bounded.
  char exponent[16];
  const char* dot = std::strchr(format, '.');
  int precision = 2;
  // When no digits follow the dot, sscanf stores nothing and the precision stays 2.
  if (dot != nullptr) std::sscanf(dot + 1, "%d", &precision);
  precision = std::clamp(precision, 0, 15);
  // The doubled percent sign leaves a literal one, so precision 2 builds the format "%.2e".
  std::snprintf(exponent, sizeof exponent, "%%.%de", precision);
  std::snprintf(out, static_cast<std::size_t>(size), exponent, value);
}
