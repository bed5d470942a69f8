/*
 * Lays out a printed graph page. MakeGraphPageSetup gathers font, line height and date,
 * GraphPageFrame turns them into a frame, and PrintGraphFrame draws header and footer around the
 * rectangle that FitGraphRect then narrows to the window's proportions. The setup only points at
 * the print settings, so they must outlive it.
 */
#include "app/graphwindows/graphprint.h"

#include <algorithm>

#include "app/printing/reporttexts.h"
#include "app/kit/settings.h"

GraphPageSetup MakeGraphPageSetup(Surface& printer, const PrinterPage& page, int pixelsPerInchY,
                                  const PrintSet& settings, const std::string& title) {
  GraphPageSetup setup;
  setup.settings = &settings;
  setup.title = title;
  setup.page = page;
  setup.font = PrintFont(settings.m_lfFont, pixelsPerInchY);
  setup.lineHeight = std::max(MeasureFont(printer, setup.font).lineHeight, 1);
  setup.now = PrintNow();
  return setup;
}

PageFrame GraphPageFrame(const GraphPageSetup& setup) {
  PageFrame frame;
  frame.settings = setup.settings;
  frame.title = setup.title;
  frame.page = 1;
  frame.lineHeight = std::max(setup.lineHeight, 1);
  frame.geometry = ComputePageGeometry(setup.page, frame.lineHeight, setup.settings->m_nPrintLabel);
  frame.font = setup.font;
  // Multiplied before halving: a line height of 15 gives 22, where 3 / 2 first would give 15.
  frame.headerGap = 3 * frame.lineHeight / 2;
  frame.now = setup.now;
  return frame;
}

RECT PrintGraphFrame(Surface& surface, const GraphPageSetup& setup) {
  const PageFrame frame = GraphPageFrame(setup);
  RECT draw{frame.geometry.left, 0, frame.geometry.right,
            static_cast<int>(std::max(setup.page.heightPx, 0.0))};
  PrintHeader(surface, frame, draw);
  PrintFooter(surface, frame, draw);
  return draw;
}

RECT FitGraphRect(const RECT& draw, int viewWidth, int viewHeight) {
  RECT r = draw;
  const double view = (viewWidth + 1.0) / (viewHeight + 1.0);
  const double width = r.right - r.left + 1.0;
  const double height = r.bottom - r.top + 1.0;
  // A view wider than the page area keeps the full width: for ratio 4 in a 1000 x 500 area from 0,
  // h is 250, spare 249, and top and bottom become 124 and 375.
  if (view > width / height) {
    const int h = static_cast<int>(width / view);
    const int spare = r.bottom - r.top - h;
    r.top += spare / 2;
    r.bottom -= spare / 2;
  } else {
    const int w = static_cast<int>(view * height);
    const int spare = r.right - r.left - w;
    r.left += spare / 2;
    r.right -= spare / 2;
  }
  return r;
}

void PreviewBitmapSize(int width, int height, int& bitmapWidth, int& bitmapHeight) {
  bitmapWidth = std::max(width, 0);
  bitmapHeight = std::max(height, 0);
  // 2400 x 900 becomes 1200 x 450, then 600 x 225.
  while (bitmapWidth > 1000 || bitmapHeight > 1000) {
    bitmapWidth /= 2;
    bitmapHeight /= 2;
  }
}
