/*
 * Measures fonts through the surface and draws the part of a report that falls on a given range of
 * lines. TextWidth serves both jobs: MeasureFont compares two widths with it to detect a variable
 * pitch, and DrawReport centres and cuts texts with it.
 */
#include "app/printing/reporttexts.h"

#include <algorithm>

FontMetrics MeasureFont(Surface& surface, const LOGFONT& font) {
  static constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
  FontMetrics m;
  const TextExtent letters = surface.MeasureText(font, kLetters.data(), static_cast<int>(kLetters.size()));
  // Adding half of 52 before dividing rounds to the nearest pixel: 390 gives 416 / 52 = 8, where
  // plain division gives 7.
  m.charWidth = std::max((letters.cx + 26) / 52, 1);
  m.lineHeight = std::max(letters.cy, 1);
  m.variablePitch = TextWidth(surface, font, "iiii") != TextWidth(surface, font, "MMMM");
  return m;
}

int TextWidth(Surface& surface, const LOGFONT& font, std::string_view text) {
  if (text.empty()) return 0;
  return surface.MeasureText(font, text.data(), static_cast<int>(text.size())).cx;
}

void DrawReport(Surface& surface, const LOGFONT& font, const ReportTexts& texts,
                const ReportArea& area) {
  const long last = static_cast<long>(area.firstLine) + area.lineCount;
  for (const ReportText& t : texts) {
    if (t.line < area.firstLine || t.line >= last || t.text.empty()) continue;
    int x = area.left + t.x;
    // Centring uses the uncut width, so a text wider than the area starts left of its edge.
    if (t.place == Place::kCentre) {
      x = area.left + (area.right - area.left - TextWidth(surface, font, t.text)) / 2;
    }
    const int y = area.top + (t.line - area.firstLine) * area.lineHeight +
                  (t.lower ? area.lineHeight / 2 : 0);
    std::size_t length = t.text.size();
    // A text that starts beyond the limit is shortened down to nothing and then skipped.
    while (area.limit != ReportArea::kNoLimit && length > 0 &&
           x + TextWidth(surface, font, std::string_view(t.text).substr(0, length)) > area.limit) {
      --length;
    }
    if (length == 0) continue;
    surface.Text(x, y, font, t.text.data(), static_cast<int>(length),
                 t.ownColor ? t.color : (t.value ? kValueColor : area.labelColor),
                 t.ownBackground ? SurfaceBrush::Solid(t.background) : SurfaceBrush::None());
  }
}
