// The texts a report or a printout draws: text positioned on numbered
// lines, measured with one font metric (the average character width, fixed
// or variable pitch), coloured as label or value.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "graphs/surface.h"

// Values are dark blue; labels take the device's text colour.
inline constexpr COLORREF kValueColor = RGB(0, 0, 127);

// The metrics of one font on one device.
struct FontMetrics {
  int charWidth = 1;           // average character width a
  int lineHeight = 1;          // line height h
  bool variablePitch = false;  // characters of different widths
  // The column unit: (3 for a variable pitch, else 2) x a / 2.
  int Unit() const { return (variablePitch ? 3 : 2) * charWidth / 2; }
};

// Measures `font` on `surface`: the average width of the 52 Latin letters,
// the height of a line, and whether "iiii" and "MMMM" differ in width.
FontMetrics MeasureFont(Surface& surface, const LOGFONT& font);
int TextWidth(Surface& surface, const LOGFONT& font, std::string_view text);

// One text of a report.
enum class Place { kLeft, kCentre };
struct ReportText {
  int line = 0;             // report line, from 0
  int x = 0;                // pixels from the report's left edge (kLeft)
  std::string text;
  bool value = false;       // drawn dark blue
  Place place = Place::kLeft;  // kCentre: centred between the edges
  bool lower = false;       // half a line below its line
  bool ownColor = false;    // drawn in `color` (the screen's verdict colours)
  COLORREF color = 0;
  bool ownBackground = false;  // drawn on `background` (a highlighted row)
  COLORREF background = 0;
};
using ReportTexts = std::vector<ReportText>;

// Where a report's lines go on a surface.
struct ReportArea {
  int left = 0;               // the report's left edge
  int right = 0;              // its right edge (centring)
  int top = 0;                // y of line `firstLine`
  int lineHeight = 1;
  int firstLine = 0;          // the first line drawn
  int lineCount = 1 << 30;    // how many lines are drawn from it
  COLORREF labelColor = RGB(0, 0, 0);
  int limit = kNoLimit;       // texts are cut to end at or before it
  static constexpr int kNoLimit = 1 << 30;
};

// Draws the texts whose line lies in [firstLine, firstLine + lineCount),
// each cut by whole characters to end at or before the area's limit.
void DrawReport(Surface& surface, const LOGFONT& font, const ReportTexts& texts,
                const ReportArea& area);
