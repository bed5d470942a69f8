// The frame of every printed page: the page geometry (margins and lines per
// page) from the printer's size in millimetres and in pixels, the page
// count, and the page header and footer with the project's title, the date
// and the page number. Display-free: it draws through the graph library's
// Surface in the printer's device pixels, so it is the same on paper, in a
// print preview and on a recording surface. The result text windows, the
// data table and the graph windows print through it.
#pragma once

#include <ctime>
#include <string>

#include "graphs/surface.h"

class PrintSet;

// The page as the printer's device context reports it. Sizes of 0 or less
// (a device that does not know its size) are guarded: that axis gets no
// margin.
struct PrinterPage {
  double widthMm = 0.0;   // horizontal size in millimetres
  double heightMm = 0.0;  // vertical size in millimetres
  double widthPx = 0.0;   // horizontal size in pixels
  double heightPx = 0.0;  // vertical size in pixels
};

// The printable part of a page, in device pixels.
struct PageGeometry {
  int left = 0;            // print left edge
  int right = 0;           // print right edge
  int top = 0;             // top margin (it enters only the lines per page)
  int linesPerPage = 1;    // L, at least 1
  int Width() const { return right - left; }
};

// A header is printed for every label mode but 0 and 2, a footer for every
// label mode but 0 and 1 (1 header, 2 footer, 3 both; other values both).
bool HeaderShown(int printLabel);
bool FooterShown(int printLabel);

// Margins and lines per page for a print line height `lineHeight` (pixels;
// below 1 taken as 1) and the print settings' label mode: landscape pages
// (wider than high in millimetres) get 5 mm left and right and 13 mm at the
// top, others 13 mm left, 5 mm right and none at the top; L is the lines
// of the page below the top margin, 3 fewer for a printed header and 3
// fewer for a printed footer, at least 1.
PageGeometry ComputePageGeometry(const PrinterPage& page, int lineHeight, int printLabel);

// The pages a report of `lineCount` lines takes at L lines per page: the
// ceiling of (lineCount - 1) / L (its last line is blank), at least 1.
int PageCount(int lineCount, int linesPerPage);

// The print font on a device of `pixelsPerInchY`: the print settings' font
// (height in tenths of a point) with its height in pixels.
LOGFONT PrintFont(const LOGFONT& settingsFont, int pixelsPerInchY);

// The date of a header or footer: "%B %d, %Y" in the C locale ("December
// 14, 2026"), local time.
std::string PrintDateText(std::time_t when);

// The clock of the header and footer dates; tests set their own (null: the
// system clock).
using PrintClock = std::time_t (*)();
void SetPrintClock(PrintClock clock);
std::time_t PrintNow();

// What the header and footer of one page show and where they go.
struct PageFrame {
  const PrintSet* settings = nullptr;  // label mode and items
  std::string title;                   // the project's title
  int page = 1;                        // the page number
  PageGeometry geometry;
  LOGFONT font{};                      // the print font (pixel height)
  int lineHeight = 1;                  // the print line height h
  int headerGap = 0;                   // the window's gap below the header line
  COLORREF color = RGB(0, 0, 0);       // text and rule colour
  std::time_t now = 0;                 // the date shown
};

// The part of `page` left for the report once the header and footer of
// label mode `printLabel` are drawn (PrintHeader and PrintFooter move the
// drawing rectangle by as much).
RECT PageBody(const RECT& page, int printLabel, int lineHeight, int headerGap);

// The lines of `lineHeight` that `body` holds whole, at least 1: no page
// lays out more lines than reach the paper.
int LinesThatFit(const RECT& body, int lineHeight);

// The page header (label modes other than 0 and 2): date at the left, page
// number at the right, title centred when the date is shown (else at the
// left), each dropped when it does not fit; a rule h/2 below; `draw`'s top
// moves below the rule by the header gap.
void PrintHeader(Surface& surface, const PageFrame& frame, RECT& draw);
// The page footer (label modes other than 0 and 1), the same items on the
// last line but one; a rule h/2 above them; `draw`'s bottom moves up to h/2
// above the rule.
void PrintFooter(Surface& surface, const PageFrame& frame, RECT& draw);
