// The frame of every graph picture: background, titles, axis numbers with
// their scale-factor labels, ticks, grid and frame, laid out in the logical
// space over the device rectangle.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "graphs/graph.h"
#include "graphs/painter.h"
#include "graphs/scale.h"

namespace {

// Font heights the settings may hold; 0 or less counts as the default.
constexpr int kDefaultMainHeight = 18;
constexpr int kDefaultAxisHeight = 14;
constexpr int kDefaultNumHeight = 14;
// Larger heights are held here, far above any page.
constexpr long long kLargestFontHeight = 100000;

int SettingsHeight(const LOGFONT& font, int fallback) {
  return font.lfHeight > 0 ? font.lfHeight : fallback;
}

// Heights are computed in long long and narrowed here, so a huge settings height or a very low
// device cannot overflow int.
int Held(long long v) {
  return static_cast<int>(std::clamp<long long>(v, -kLargestFontHeight, kLargestFontHeight));
}

bool Empty(const char* text) { return text[0] == '\0'; }

// A settings text, zero-terminated within its field.
std::string FieldText(const char* field) {
  // A field with no zero byte still ends after kGraphTextSize - 1 characters.
  return std::string(field, strnlen(field, kGraphTextSize - 1));
}

struct AxisRange {
  double min;
  double max;
  int exponent;
  int ticks;
  int depth;
  int length;

  void Store(double* lo, double* hi, int* power) const {
    *lo = min;
    *hi = max;
    *power = exponent;
  }
};

// The axis over the data range (`byData`) or the user's limits; false when
// the scale rejects the range.
bool ScaleAxis(bool byData, double dataMin, double dataMax, double userMin, double userMax,
               bool scaleFactor, AxisRange* axis) {
  graphScale scale(byData ? dataMin : userMin, byData ? dataMax : userMax);
  if (!scale.GoodData()) return false;
  axis->min = scale.LowBound();
  axis->max = scale.LowBound() + scale.Range();
  axis->exponent = 0;
  // The larger absolute bound sets one exponent for both ends. Bounds 0 and 250 give m = 250 and
  // exponent 2, so they become 0 and 2.5; with m from 0.1 to 10 they stay as they are.
  const double m = std::max(std::fabs(axis->min), std::fabs(axis->max));
  if (scaleFactor && (m > 10.0 || m < 0.1)) {
    axis->exponent = static_cast<int>(std::floor(std::log10(m)));
    const double toScaled = std::pow(10.0, -axis->exponent);
    axis->min *= toScaled;
    axis->max *= toScaled;
  }
  axis->ticks = scale.Ticks();
  axis->depth = scale.Depth();
  axis->length = scale.Length();
  return true;
}

// The scale-factor label "x10" with its exponent: the exponent's text and
// extent in the small font, the extent of "x10" in the numbers font.
struct PowerLabel {
  // Everything is measured before drawing, so the caller can test whether the label fits and then
  // move the plot edge by w + ew.
  PowerLabel(Painter& painter, const LOGFONT& numFont, const LOGFONT& smallFont, int exponent) {
    std::snprintf(e, sizeof e, "%d", exponent);
    ew = painter.TextWidth(smallFont, e);
    eh = painter.TextHeight(smallFont);
    w = painter.TextWidth(numFont, "x10");
    h = painter.TextHeight(numFont);
  }
  char e[16];
  int ew, eh, w, h;
};

// The lines of `text` broken at spaces to fit `width`; a word wider than
// the width stands on a line of its own. `widest` receives the widest line.
std::vector<std::string> WrapWords(Painter& painter, const LOGFONT& font, const std::string& text,
                                   int width, int* widest) {
  std::vector<std::string> lines;
  std::string line;
  *widest = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t start = text.find_first_not_of(' ', i);
    if (start == std::string::npos) break;
    std::size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(start, end - start);
    const std::string joined = line.empty() ? word : line + " " + word;
    // An empty line takes its word untested, which is how an overlong word gets through. Where
    // eight characters fit, "one two three" breaks into "one two" and "three".
    if (!line.empty() && painter.TextWidth(font, joined.c_str()) > width) {
      lines.push_back(line);
      line = word;
    } else {
      line = joined;
    }
    i = end;
  }
  if (!line.empty()) lines.push_back(line);
  for (const std::string& l : lines) *widest = std::max(*widest, painter.TextWidth(font, l.c_str()));
  return lines;
}

}  // namespace

void Graph::paint(Surface* surface, const RECT* rect) { PaintFrame(surface, rect); }

// Works inward: plot starts as the page less its margins, and titles, labels and number rows then
// take room from its edges. The order of steps matters, because each one measures what the earlier
// ones left; the remainder becomes plotRect. Logical space is 2000 wide and 1200 high with y
// pointing up, so top is the larger number, and unrotated text is placed by its top left corner.
bool Graph::PaintFrame(Surface* surface, const RECT* rect) {
  // 1. Device rectangle.
  Surface* target = surface != nullptr ? surface : window;
  if (target == nullptr || settings == nullptr) return false;
  const SurfaceDevice device = target->Device();
  if (surface == nullptr) {
    externalDC = false;
    rasterDisplay = false;
    fillPolygons = true;
    deviceRect = RECT{0, 0, device.width, device.height};
  } else {
    externalDC = true;
    deviceRect = rect != nullptr ? *rect : RECT{0, 0, device.width, device.height};
    fillPolygons = device.windingPolygons;
    rasterDisplay = device.rasterDisplay;
  }
  // The kinds build their own Painter from dc and deviceRect once this method has returned true,
  // so both must be set here.
  dc = target;
  Painter painter(*target, deviceRect);
  // A device without area (a minimised window) shows nothing.
  if (!painter.space().Usable()) return false;
  const wingraph& s = *settings;

  // 2. Font heights of the settings in logical units.
  const long long H = static_cast<long long>(deviceRect.bottom) - deviceRect.top;
  const int mainHeight = SettingsHeight(s.mainFont, kDefaultMainHeight);
  const int axisHeight = SettingsHeight(s.axisFont, kDefaultAxisHeight);
  const int numHeight = SettingsHeight(s.numFont, kDefaultNumHeight);
  // Device heights become logical ones: on a device 600 high, a font height of 14 gives 14 * 1200
  // / 600 = 28.
  const int mainH = Held(mainHeight * 1200LL / H);
  const int axisH = Held(axisHeight * 1200LL / H);
  const int numH = Held(numHeight * 1200LL / H);

  // 3.-5. Plot rectangle, layout units and margins.
  double d = 15.5;
  if (!Empty(s.title)) d += 2.5;
  if (!Empty(s.xAxisTitle)) d += 1.0;
  if (s.xAxisNumbers) d += 2.5;
  unitY = static_cast<int>(1200 / d);
  unitX = static_cast<int>(2000 / 23.5);
  RECT plot{unitX / 2, 1200 - unitY / 2, 2000 - unitX / 2, unitY / 2};

  // 6., 7. Fonts (the pens are made where they draw).
  const int axisFontH = std::max(unitY, axisH);
  // Title and number fonts keep their settings ratio to the axis font: unitY 55 with heights 18
  // and 14 gives 55 * 18 / 14 = 70. The max then keeps the font from falling below the height the
  // settings ask for.
  const int titleFontH = std::max(Held(1LL * unitY * mainHeight / axisHeight), mainH);
  const int numFontH = std::max(Held(1LL * unitY * numHeight / axisHeight), numH);
  const LOGFONT titleFont = painter.Font(s.mainFont, titleFontH);
  axisFont = painter.Font(s.axisFont, axisFontH);
  const LOGFONT numFont = painter.Font(s.numFont, numFontH);
  const LOGFONT smallFont = painter.Font(s.numFont, numFontH * 4 / 5);
  const LOGFONT rotatedFont = painter.Font(s.axisFont, axisFontH, 900);
  const COLORREF text = s.textColor;
  const COLORREF back = s.backgroundColor;

  // 9., 10. Set-up and background.
  painter.ClipDevice();
  painter.Fill(RECT{0, 1200, 2000, 0}, back);

  // 11. Title.
  if (!Empty(s.title)) {
    const std::string title = FieldText(s.title);
    const int h = painter.TextHeight(titleFont);
    const RECT box{plot.left, plot.top, plot.right, plot.top - h};
    // This room is taken even if the title proves too wide and is left out. The box above keeps
    // the old top edge for drawing.
    plot.top -= h + unitY;
    const int w = painter.TextWidth(titleFont, title.c_str());
    if (w <= box.right - box.left) {
      painter.Text(box.left + (box.right - box.left - w) / 2, box.top, titleFont, title.c_str(),
                   text, back);
    }
  }

  // 12. Axis ranges.
  AxisRange xr{}, yr{};
  // A rejected range leaves the background and any title already drawn; the caller must then stop.
  if (!ScaleAxis(s.xAxisDefault, s.xMin, s.xMax, s.xScaleMin, s.xScaleMax, s.scaleFactor, &xr)) {
    return false;
  }
  // Until step 23 the stored bounds are the scaled ones, which is what the number labels must
  // show.
  xr.Store(&axisXMin, &axisXMax, &xExponent);
  xTicks = xr.ticks;
  if (!ScaleAxis(s.yAxisDefault, s.yMin, s.yMax, s.yScaleMin, s.yScaleMax, s.scaleFactor, &yr)) {
    return false;
  }
  yr.Store(&axisYMin, &axisYMax, &yExponent);
  const double yMid = (axisYMin + axisYMax) / 2;

  // 13. Marker size of the legend entries.
  const MarkerHalf half = MarkerHalfSizes(painter.space(), device, 15, 7);
  const int markerSize = painter.space().LogicalX(half.hx);

  // 14. Legend strip.
  if (s.legend) {
    const int h = painter.TextHeight(axisFont);
    int w = 0;
    bool twoRows = false;
    for (datagraph* g = datagraphList != nullptr ? datagraphList->Next(nullptr) : nullptr;
         g != nullptr; g = datagraphList->Next(g)) {
      const std::string name = FieldText(g->name);
      // Each entry needs a gap, its marker, another gap and its name. The sum is compared with the
      // plot width after each series, and the first overflow settles that two rows are needed.
      w += unitX / 4 + markerSize + unitX / 4 + painter.TextWidth(axisFont, name.c_str());
      if (w > plot.right - plot.left) {
        twoRows = true;
        break;
      }
    }
    legendRect.left = plot.left;
    legendRect.right = plot.right;
    legendRect.bottom = plot.bottom;
    // The strip is cut from the bottom of the plot. With unitY 55 and h 60 one row takes 13 + 60 +
    // 27 = 100, and a second adds 60 + 13 + 1 = 74. The strip's top stays unitY / 4 below the new
    // plot edge.
    plot.bottom += unitY / 4 + h + unitY / 2;
    if (twoRows) plot.bottom += h + unitY / 4 + 1;
    legendRect.top = plot.bottom - unitY / 4;
  }

  // 15. x-axis title.
  if (!Empty(s.xAxisTitle)) {
    const std::string title = FieldText(s.xAxisTitle);
    const int h = painter.TextHeight(axisFont);
    const int w = painter.TextWidth(axisFont, title.c_str());
    // Room is taken only when the title is drawn; one that does not fit leaves the plot unchanged.
    if (w <= plot.right - plot.left && plot.top - plot.bottom >= h + unitY / 4) {
      painter.Text(plot.left + (plot.right - plot.left - w) / 2, plot.bottom + h, axisFont,
                   title.c_str(), text, back);
      plot.bottom += h + unitY / 4;
    }
  }

  // 16. y-axis title.
  if (!Empty(s.yAxisTitle)) {
    const std::string title = FieldText(s.yAxisTitle);
    if (s.yAxisTitleFormat == 0) {
      const int h = painter.TextHeight(axisFont);
      if (painter.TextWidth(axisFont, title.c_str()) <= plot.right - plot.left) {
        // The line is centred on the old top edge. Lowering the edge by h leaves half a line of
        // space beneath the text.
        painter.Text(plot.left, plot.top + h / 2, axisFont, title.c_str(), text, back);
        plot.top -= h;
      }
    } else if (s.yAxisTitleFormat == 1) {
      const int h = painter.TextHeight(axisFont);
      const int column = 5 * unitX;
      int widest = 0;
      const std::vector<std::string> lines = WrapWords(painter, axisFont, title, column, &widest);
      const int measuredBottom = plot.top - static_cast<int>(lines.size()) * h;
      if (measuredBottom >= plot.bottom && widest <= column) {
        // A third of the spare height goes above the text, after setting aside a line for the x
        // numbers. A plot 900 high with three lines of 60 gives (900 - 180 - 60) / 3 = 220.
        const int shift = (measuredBottom - plot.bottom - (s.xAxisNumbers ? h : 0)) / 3;
        int y = plot.top - shift;
        for (const std::string& line : lines) {
          const int w = painter.TextWidth(axisFont, line.c_str());
          painter.Text(plot.left + (column - w) / 2, y, axisFont, line.c_str(), text, back);
          y -= h;
        }
        plot.left += column + unitX / 4;
      }
    } else if (s.yAxisTitleFormat == 2) {
      const int h = painter.TextHeight(numFont);
      // The text is measured unrotated; on the device it reads upward.
      const int w = painter.TextWidth(axisFont, title.c_str());
      const int th = painter.TextHeight(axisFont);
      if (w <= plot.top - plot.bottom) {
        // The text starts two shifts above the bottom and runs up for w. With height 900, w 400
        // and h 50 the shift is 150, so it spans 300 to 700 above the bottom edge.
        const int shift = (plot.top - plot.bottom - w - (s.xAxisNumbers ? h : 0)) / 3;
        painter.Text(plot.left, plot.bottom + 2 * shift, rotatedFont, title.c_str(), text, back);
        plot.left += th + unitX / 4;
      }
    }
  }

  // 17. x scale-factor label.
  if (s.scaleFactor && s.xAxisNumbers && xExponent != 0) {
    const PowerLabel p(painter, numFont, smallFont, xExponent);
    if (p.w + p.ew <= 300) {
      // The label stands in the row the x numbers will use, with the exponent raised by half its
      // height. Moving plot.right afterwards keeps the numbers and the data area clear of it.
      painter.Text(plot.right - p.w - p.ew, plot.bottom + p.h, numFont, "x10", text, back);
      painter.Text(plot.right - p.ew, plot.bottom + p.h + p.eh / 2, smallFont, p.e, text, back);
      plot.right -= p.w + p.ew;
    }
  }

  // 18. y numbers.
  if (s.yAxisNumbers) {
    const int h = painter.TextHeight(numFont);
    // a is the distance between neighbouring y numbers, half the height of the future data area.
    // Height 900, unitY 55 and h 50 give (900 - 27 - 50) / 2 = 411. Unless a exceeds h the three
    // numbers would touch, so none is drawn.
    const int a = (plot.top - plot.bottom - unitY / 2 - (s.xAxisNumbers ? h : 0)) / 2;
    if (a > h) {
      const double values[3] = {axisYMin, yMid, axisYMax};
      int widest = 0;
      for (int i = 0; i < 3; ++i) {
        char label[67];
        FormatAxisNumber(label, sizeof label, "%3.2f", values[i]);
        const int w = painter.TextWidth(numFont, label);
        const int lh = painter.TextHeight(numFont);
        // b is the lower edge of a label centred on its axis value. The x number row is drawn
        // later, so its height is added here in advance.
        const int b = plot.bottom + unitY / 2 - lh / 2 + a * i + (s.xAxisNumbers ? lh : 0);
        painter.Text(plot.left, b + lh, numFont, label, text, back);
        widest = std::max(widest, w);
      }
      if (s.scaleFactor && yExponent != 0) {
        const PowerLabel p(painter, numFont, smallFont, yExponent);
        if (a > 2 * p.h + p.eh && plot.top - plot.bottom >= p.h) {
          // The exponent's top meets the lower edge of the top number, which is centred on
          // plot.top. The test on a keeps "x10" clear of the middle number.
          const int T = plot.top - p.h / 2 - p.eh / 2;
          painter.Text(plot.left, T, numFont, "x10", text, back);
          painter.Text(plot.left + p.w, T + p.eh / 2, smallFont, p.e, text, back);
          widest = std::max(widest, p.w + p.ew);
        }
      }
      plot.left += widest;
    }
  }

  // 19. x tick spacing.
  const double step = (axisXMax - axisXMin) / (xTicks - 1);
  {
    const double spacing =
        std::floor((plot.right - plot.left - unitX) * step / (axisXMax - axisXMin) + 0.5);
    xTickSpacing = static_cast<int>(std::clamp(spacing, -1e6, 1e6));
  }

  // 20. x numbers.
  if (s.xAxisNumbers) {
    char format[32];
    if (s.scaleFactor) {
      const double m = std::max(std::fabs(axisXMin), std::fabs(axisXMax));
      // Builds a printf format, such as "%#3.1f" for one decimal; # keeps the decimal point.
      // Bounds from 0.1 up to 1 are not rescaled by ScaleAxis, so they get one more decimal.
      const int p = std::min(15, xr.depth + (m >= 0.1 && m < 1.0 ? 1 : 0));
      std::snprintf(format, sizeof format, "%%#3.%df", p);
    } else {
      std::snprintf(format, sizeof format, "%%#3.%dg", std::min(15, xr.length));
    }
    const int h = painter.TextHeight(numFont);
    std::vector<double> values;
    double v = axisXMin;
    for (int i = 0; i < xTicks; ++i) {
      values.push_back(v);
      v += step;
      // Repeated addition leaves rounding residue: from -0.3 in steps of 0.1 the sum lands near
      // 1e-17 instead of 0. Snapping it gives a clean zero label.
      if (std::fabs(v) < 0.001 * step) v = 0.0;
    }
    char last[67];
    FormatAxisNumber(last, sizeof last, format, values.back());
    const int lastWidth = painter.TextWidth(numFont, last);
    if (lastWidth < plot.right - plot.left && plot.top - plot.bottom > h) {
      // The last number is aligned to the right edge, not centred on its tick, so it may run into
      // its neighbour. The test sets its left end against the right end of the number before it,
      // taken to be equally wide.
      const bool thin = plot.right - lastWidth <
                        plot.left + unitX / 2 + lastWidth / 2 + xTickSpacing * (xTicks - 2);
      for (int i = 0; i < xTicks; ++i) {
        char label[67];
        FormatAxisNumber(label, sizeof label, format, values[static_cast<std::size_t>(i)]);
        const int w = painter.TextWidth(numFont, label);
        int x;
        if (i == xTicks - 1) {
          x = plot.right - w;
        } else {
          x = std::max(plot.left, plot.left + unitX / 2 + xTickSpacing * i - w / 2);
        }
        painter.Text(x, plot.bottom + h, numFont, label, text, back);
        // Skips every second number: of six ticks, 0, 2 and 4 are labelled.
        if (thin) ++i;
      }
      plot.bottom += h;
    }
  }

  // 21. Data area.
  plotRect = RECT{plot.left + unitX / 2, plot.top, plot.right - unitX / 2, plot.bottom + unitY / 2};
  yTickSpacing = (plotRect.top - plotRect.bottom) / 4;

  // 22. Ticks, grid and frame.
  DrawAxesDecor(*this, painter, false);

  // 23. Axis bounds in data units.
  axisXMin *= std::pow(10.0, xExponent);
  axisXMax *= std::pow(10.0, xExponent);
  axisYMin *= std::pow(10.0, yExponent);
  axisYMax *= std::pow(10.0, yExponent);
  return true;
}

void DrawAxesDecor(Graph& graph, Painter& painter, bool overlay) {
  if (graph.yTickSpacing <= 0 || graph.xTickSpacing <= 0) return;
  const wingraph& s = *graph.settings;
  RECT& r = graph.plotRect;
  // Integer division can lose up to 3 units, so the top is lowered to fit four whole intervals: a
  // height of 903 gives spacing 225 and height 900. r refers to the graph's own plotRect, so the
  // series are mapped to the adjusted area too.
  if (!overlay) r.top = r.bottom + 4 * graph.yTickSpacing;
  const int left = r.left, right = r.right, top = r.top, bottom = r.bottom;
  const int halfX = graph.unitX / 2, halfY = graph.unitY / 2;
  const SurfacePen ticksPen = painter.Pen(s.ticksColor, 2);
  const SurfacePen gridPen = painter.Pen(s.gridColor, 2);
  const SurfacePen framePen = painter.Pen(s.frameColor, 5);

  const bool drawTicks = !overlay || s.ticksOverlay;
  // Ticks 0 point into the plot and 1 outward. Value 3 draws inward ticks on the x axis alone, and
  // not in the overlay pass.
  if (drawTicks && (s.ticks == 0 || s.ticks == 1 || (s.ticks == 3 && !overlay))) {
    const int sign = s.ticks == 1 ? -1 : 1;
    if (s.ticks != 3) {
      for (int i = 0; i <= 4; ++i) {
        const int y = bottom + i * graph.yTickSpacing;
        painter.Lines({{left, y}, {left + sign * halfX, y}}, ticksPen);
      }
    }
    for (int i = 0; i < graph.xTicks; ++i) {
      const int x = left + i * graph.xTickSpacing;
      painter.Lines({{x, bottom}, {x, bottom + sign * halfY}}, ticksPen);
    }
  }

  const bool drawGrid = !overlay || s.gridOverlay;
  if (drawGrid && (s.grid == 0 || s.grid == 2)) {
    for (int i = 0; i < graph.xTicks; ++i) {
      const int x = left + i * graph.xTickSpacing;
      painter.Lines({{x, top}, {x, bottom}}, gridPen);
    }
  }
  if (drawGrid && (s.grid == 0 || s.grid == 1)) {
    for (int i = 1; i <= 3; ++i) {
      const int y = bottom + i * graph.yTickSpacing;
      painter.Lines({{left, y}, {right, y}}, gridPen);
    }
  }

  // The frame comes last in both passes, so it covers the ends of ticks and grid lines and, in the
  // overlay, any data drawn across it.
  if (s.frame == 0) {
    painter.Lines({{right, bottom}, {right, top}, {left, top}, {left, bottom}, {right, bottom}},
                  framePen);
  } else if (s.frame == 1) {
    painter.Lines({{left, top}, {left, bottom}, {right, bottom}}, framePen);
  } else if (s.frame == 2) {
    painter.Lines({{left, bottom}, {right, bottom}}, framePen);
  }
}

// Call it after the series are painted: ticks and grid return above the data only if their overlay
// settings are on.
bool OverlayPass(Graph& graph, Painter& painter) {
  if (graph.xTickSpacing < 1 || graph.yTickSpacing < 1) return false;
  DrawAxesDecor(graph, painter, true);
  return true;
}
