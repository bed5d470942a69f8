// A graph window's printed page without a display: the print frame's
// header and footer with the graph's gap below the header, the graph's
// rectangle keeping the window's proportions, and the size of the bitmap a
// print preview paints the graph into.
#pragma once

#include <string>

#include "app/printing/printframe.h"
#include "graphs/graphtypes.h"

class PrintSet;
class Surface;

// What one graph page is laid out with: the print settings, the project's
// title, the page in device pixels and the print line height.
struct GraphPageSetup {
  const PrintSet* settings = nullptr;
  std::string title;
  PrinterPage page;
  LOGFONT font{};       // the print font (pixel height)
  int lineHeight = 1;   // character height and external leading of that font
  std::time_t now = 0;  // the date shown
};

// The setup of a graph page on `printer`: the print settings' font at the
// printer's vertical resolution and its line height, the date from the
// print clock.
GraphPageSetup MakeGraphPageSetup(Surface& printer, const PrinterPage& page, int pixelsPerInchY,
                                  const PrintSet& settings, const std::string& title);
// The print frame of a graph page: the left and right print edges of the
// page geometry, a gap of one and a half lines below the header's rule.
PageFrame GraphPageFrame(const GraphPageSetup& setup);
// Draws the header and the footer of the page and answers the rectangle
// left between them, from the print left to the print right edge.
RECT PrintGraphFrame(Surface& surface, const GraphPageSetup& setup);
// The part of `draw` the graph takes so that it keeps the proportions of
// the window's `viewWidth` x `viewHeight` client area: centred, the spare
// length split in two.
RECT FitGraphRect(const RECT& draw, int viewWidth, int viewHeight);
// The preview bitmap for a graph rectangle of `width` x `height` pixels:
// both sides halved together while either is above 1000.
void PreviewBitmapSize(int width, int height, int& bitmapWidth, int& bitmapHeight);
