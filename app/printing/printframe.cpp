/*
 * Lays out printed pages and draws the header and footer lines around their body.
 * ComputePageGeometry turns the printer's page size into margins and a line count, from which
 * PageCount gets the number of pages. PrintHeader and PrintFooter draw through PrintItems and then
 * shrink the caller's rectangle to what remains. PageBody works out the same space without
 * drawing, so a change of spacing must be made in both places.
 */
#include "app/printing/printframe.h"

#include <algorithm>
#include <cstdio>

#include "app/kit/settings.h"

namespace {

PrintClock g_clock = nullptr;

// Pixels per millimetre; 0 for a size the device does not know.
double PixelsPerMm(double pixels, double millimetres) {
  // A scale of 0 turns the millimetre margins into 0 and avoids a division by zero.
  return millimetres > 0.0 && pixels > 0.0 ? pixels / millimetres : 0.0;
}

int Pixels(double millimetres, double perMm) { return static_cast<int>(millimetres * perMm); }

int TextWidth(Surface& surface, const LOGFONT& font, const std::string& text) {
  return surface.MeasureText(font, text.data(), static_cast<int>(text.size())).cx;
}

void DrawText(Surface& surface, const PageFrame& frame, int x, int y, const std::string& text) {
  surface.Text(x, y, frame.font, text.data(), static_cast<int>(text.size()), frame.color,
               SurfaceBrush::None());
}

void Rule(Surface& surface, const PageFrame& frame, int y) {
  const POINT line[2] = {{frame.geometry.left, y}, {frame.geometry.left + frame.geometry.Width(), y}};
  surface.Polyline(line, 2, SurfacePen::Solid(frame.color, 1));
}

// The three items of a header or footer line in `r`.
void PrintItems(Surface& surface, const PageFrame& frame, RECT r, bool title, bool date, bool page) {
  // The order matters: the date takes its width off the left and the page number off the right, so
  // the title gets only what remains. An item that does not fit is left out whole.
  if (date) {
    const std::string text = PrintDateText(frame.now);
    const int width = TextWidth(surface, frame.font, text);
    if (r.left + width <= r.right) {
      DrawText(surface, frame, r.left, r.top, text);
      r.left += width;
    }
  }
  if (page) {
    const std::string text = std::to_string(frame.page);
    const int width = TextWidth(surface, frame.font, text);
    if (r.left < r.right - width) {
      DrawText(surface, frame, r.right - width, r.top, text);
      r.right -= width;
    }
  }
  if (title) {
    const int width = TextWidth(surface, frame.font, frame.title);
    if (width < r.right - r.left) {
      // Centred in the remaining room when a date is asked for, otherwise flush left: between 100
      // and 500, a title 100 wide starts at 250.
      const int x = date ? r.left + (r.right - r.left - width) / 2 : r.left;
      DrawText(surface, frame, x, r.top, frame.title);
    }
  }
}

}  // namespace

// 0 prints neither line, 1 the header alone, 2 the footer alone, and other values both.
bool HeaderShown(int printLabel) { return printLabel != 0 && printLabel != 2; }
bool FooterShown(int printLabel) { return printLabel != 0 && printLabel != 1; }

PageGeometry ComputePageGeometry(const PrinterPage& page, int lineHeight, int printLabel) {
  const double mx = PixelsPerMm(page.widthPx, page.widthMm);
  const double my = PixelsPerMm(page.heightPx, page.heightMm);
  const int width = static_cast<int>(std::max(page.widthPx, 0.0));
  const int height = static_cast<int>(std::max(page.heightPx, 0.0));
  PageGeometry g;
  if (page.widthMm > page.heightMm) {
    g.left = Pixels(5.0, mx);
    g.top = Pixels(13.0, my);
  } else {
    g.left = Pixels(13.0, mx);
    g.top = 0;
  }
  g.right = width - Pixels(5.0, mx);
  const int h = std::max(lineHeight, 1);
  // Header and footer cost three lines each: 3000 pixels at 50 a line hold 60 lines, or 54 with
  // both.
  int lines = (height - g.top) / h;
  if (HeaderShown(printLabel)) lines -= 3;
  if (FooterShown(printLabel)) lines -= 3;
  g.linesPerPage = std::max(lines, 1);
  return g;
}

int PageCount(int lineCount, int linesPerPage) {
  // One line is left out of the count: at 60 a page, 121 lines make 2 pages and 122 make 3. An
  // empty text still has one page.
  const int l = std::max(linesPerPage, 1);
  const int body = std::max(lineCount - 1, 0);
  return std::max((body + l - 1) / l, 1);
}

LOGFONT PrintFont(const LOGFONT& settingsFont, int pixelsPerInchY) {
  LOGFONT font = settingsFont;
  const long tenths = settingsFont.lfHeight < 0 ? -static_cast<long>(settingsFont.lfHeight)
                                                 : settingsFont.lfHeight;
  // The size is in tenths of a point, 720 to the inch, and adding 360 rounds to the nearest pixel:
  // 119 at 600 per inch gives 99.
  const long pixels = (tenths * std::max(pixelsPerInchY, 1) + 360) / 720;
  font.lfHeight = -static_cast<int>(std::max(pixels, 1L));
  return font;
}

std::string PrintDateText(std::time_t when) {
  static const char* const kMonths[] = {"January", "February", "March",     "April",
                                        "May",     "June",     "July",      "August",
                                        "September", "October", "November", "December"};
  std::tm parts{};
  localtime_r(&when, &parts);
  char text[48];
  std::snprintf(text, sizeof text, "%s %02d, %d", kMonths[parts.tm_mon % 12], parts.tm_mday,
                parts.tm_year + 1900);
  return text;
}

void SetPrintClock(PrintClock clock) { g_clock = clock; }

std::time_t PrintNow() { return g_clock != nullptr ? g_clock() : std::time(nullptr); }

RECT PageBody(const RECT& page, int printLabel, int lineHeight, int headerGap) {
  RECT body = page;
  const int h = lineHeight;
  if (HeaderShown(printLabel)) body.top = page.top + 2 * h + h / 2 + headerGap;
  // The two halves stay separate to match PrintFooter: a line height of 21 gives 10 + 10, not 21.
  if (FooterShown(printLabel)) body.bottom = page.bottom - 2 * h - h / 2 - h / 2;
  return body;
}

int LinesThatFit(const RECT& body, int lineHeight) {
  return std::max((body.bottom - body.top) / std::max(lineHeight, 1), 1);
}

// `frame.settings` must not be null. `draw` keeps its top when the header is off.
void PrintHeader(Surface& surface, const PageFrame& frame, RECT& draw) {
  const PrintSet& s = *frame.settings;
  if (!HeaderShown(s.m_nPrintLabel)) return;
  const int h = frame.lineHeight;
  RECT r = draw;
  r.top = draw.top + h;
  r.bottom = r.top + h;
  PrintItems(surface, frame, r, s.m_bHeaderTitle != 0, s.m_bHeaderDate != 0, s.m_bHeaderPage != 0);
  const int y = r.bottom + h / 2;
  Rule(surface, frame, y);
  draw.top = y + frame.headerGap;
}

void PrintFooter(Surface& surface, const PageFrame& frame, RECT& draw) {
  const PrintSet& s = *frame.settings;
  if (!FooterShown(s.m_nPrintLabel)) return;
  const int h = frame.lineHeight;
  RECT r = draw;
  r.bottom = draw.bottom - h;
  r.top = r.bottom - h;
  PrintItems(surface, frame, r, s.m_bFooterTitle != 0, s.m_bFooterDate != 0, s.m_bFooterPage != 0);
  const int y = r.top - h / 2;
  Rule(surface, frame, y);
  // At a line height of 20 the footer takes 60 pixels off the bottom, as PageBody reckons.
  draw.bottom = y - h / 2;
}
