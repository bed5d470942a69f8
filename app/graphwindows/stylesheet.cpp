/*
 * Moves a graph's style between its records and the values on the style pages, and works out which
 * controls a graph kind shows and which axis limits are its defaults. LoadGraphicsStyle turns
 * records into page values; StoreGraphicsStyle compares edited values with earlier ones and writes
 * back only what differs. GraphicsStyleSheet holds the values being edited and the facts from
 * MakeStyleInit that its default limits are computed from. Apply must store the font on show
 * before the owner takes the values, and calls KeepLoaded only after that.
 */
#include "app/graphwindows/stylesheet.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "app/kit/settings.h"
#include "graphs/records.h"
#include "graphs/scale.h"
#include "platform/numscan.h"
#include "platform/realtext.h"

namespace {

constexpr int kLimitDigits = 6;

// N is deduced from the field itself, so longer text is cut to N - 1 bytes and the terminator
// fits. A plain char pointer does not bind to this parameter.
template <std::size_t N>
void CopyText(char (&field)[N], const std::string& text) {
  const std::string kept = LimitedText(text, N - 1);
  std::memcpy(field, kept.data(), kept.size());
  field[kept.size()] = '\0';
}

long DecimalValue(const std::string& text) { return std::strtol(text.c_str(), nullptr, 10); }

// The height becomes the size text without conversion, and StoreGraphicsStyle writes that number
// straight back to lfHeight.
FontChoice ChoiceOf(const LOGFONT& font, const char* style) {
  FontChoice choice;
  choice.face = LimitedText(font.lfFaceName, kStyleNameLimit);
  choice.style = LimitedText(style, kStyleNameLimit);
  choice.size = std::to_string(font.lfHeight);
  choice.weight = std::to_string(font.lfWeight);
  choice.italic = font.lfItalic != 0;
  return choice;
}

}  // namespace

std::string LimitText(double value) { return RealText(value, kLimitDigits); }

double ParseLimit(const std::string& text) {
  double value = 0.0;
  const char* end = nullptr;
  // A text that ScanReal rejects counts as 0, and StoreGraphicsStyle then stores 0 as the limit.
  if (!ScanReal(text.c_str(), &value, &end)) return 0.0;
  return value;
}

std::string LimitedText(const std::string& text, std::size_t limit) {
  return text.size() <= limit ? text : text.substr(0, limit);
}

// ---------------------------------------------------------------------------

std::vector<StylePage> StylePages(int kind) {
  if (kind == kGraphBoxPlot) return {kPageText, kPageFonts, kPageColors};
  return {kPageGraph, kPageScale, kPageText, kPageFonts, kPageColors};
}

// Starts with every row on in both columns, then each case switches off what its kind does not
// offer. A kind without a case, such as kGraphComparison, keeps everything.
GraphPageControls GraphPageLayout(int kind, int pointCount) {
  GraphPageControls c;
  c.rowText = {"Points", "Polygon", "Filled Polygon", "Histogram", "Bar", "Line"};
  const std::array<bool, 6> all = {true, true, true, true, true, true};
  const std::array<bool, 6> none = {};
  // Leaves out Histogram and Bar, rows 3 and 4.
  const std::array<bool, 6> curves = {true, true, true, false, false, true};
  c.input = all;
  c.result = all;
  switch (kind) {
    case kGraphScatter:
      c.graphType = c.normalization = GroupShow::kOff;
      // The rows left are Points and, under the new names set below, Cross in row 1 and Dots in
      // row 5.
      c.input = {true, true, false, false, false, true};
      c.rowText[1] = "Cross";
      c.rowText[5] = "Dots";
      c.result = none;
      c.resultColumn = false;
      break;
    case kGraphInput:
      c.result = none;
      c.resultColumn = false;
      // A single point leaves both columns empty, so the loop at the end hides all six row labels
      // as well.
      if (pointCount == 1) {
        c.normalization = GroupShow::kHidden;
        c.input = none;
        c.inputColumn = false;
      }
      break;
    case kGraphAutocorrelation:
      c.graphType = c.normalization = GroupShow::kOff;
      c.result = none;
      c.resultColumn = false;
      break;
    case kGraphQQ:
    case kGraphPP:
      c.graphType = c.normalization = GroupShow::kOff;
      c.input = none;
      c.inputColumn = false;
      c.result = curves;
      break;
    case kGraphDistribution:
      c.graphType = GroupShow::kOff;
      c.input = curves;
      c.result = curves;
      break;
    case kGraphDifference:
      c.graphType = GroupShow::kOff;
      c.input = none;
      c.inputColumn = false;
      c.result = curves;
      break;
    default: break;
  }
  // Has to follow the switch, since a label shows when either column uses its row: 0, 1 and 5 for
  // a scatter graph, 0, 1, 2 and 5 for Q-Q, P-P, distribution and difference graphs.
  for (std::size_t i = 0; i < 6; ++i) c.rowLabel[i] = c.input[i] || c.result[i];
  return c;
}

TextPageControls TextPageLayout(int kind) {
  TextPageControls c;
  if (kind == kGraphQQ || kind == kGraphPP || kind == kGraphDifference) c.inputLegend = false;
  if (kind == kGraphBoxPlot) {
    c.scaleFactors = c.yAxisTitle = c.verticalNumbers = c.yTitlePosition = false;
  }
  return c;
}

// All rows start as shown and each case hides some; kGraphComparison has no case and keeps them
// all.
std::array<bool, kColorRows> ColorRowsShown(int kind, int pointCount) {
  std::array<bool, kColorRows> shown;
  shown.fill(true);
  switch (kind) {
    case kGraphScatter:
      shown[kColorResult] = shown[kColorBarshade] = false;
      break;
    case kGraphInput:
      shown[kColorResult] = false;
      if (pointCount == 1) shown[kColorBarshade] = false;
      break;
    case kGraphAutocorrelation: shown[kColorResult] = false; break;
    case kGraphQQ:
    case kGraphPP:
    case kGraphDifference:
      shown[kColorInput] = shown[kColorBarshade] = false;
      break;
    case kGraphDistribution: shown[kColorBarshade] = false; break;
    case kGraphBoxPlot: shown[kColorGrid] = shown[kColorBarshade] = false; break;
    default: break;
  }
  return shown;
}

bool BarShadingShown(int kind, int pointCount) {
  // Taken from the colour rows so that bar shading and its colour are offered for the same graphs.
  return ColorRowsShown(kind, pointCount)[kColorBarshade];
}

// ---------------------------------------------------------------------------

void LoadGraphicsStyle(GraphicsStyleValues& v, const wingraph& g, const datagraph* input,
                       const datagraph* fitted) {
  // The input series supplies the shared values; the fitted one stands in only when there is no
  // input. With neither, `v` keeps what it held for them.
  const datagraph* style = input != nullptr ? input : fitted;
  if (style != nullptr) {
    v.graph.m_nGraphType = style->graphType;
    v.graph.m_nNormalization = style->freqType;
    // With only a fitted series, its colour lands in both the input and the result row;
    // StoreGraphicsStyle writes back the result row alone.
    v.colors.m_strColors[kColorInput] = ColorText(style->color);
    v.colors.m_strColors[kColorBarshade] = ColorText(style->barshadeColor);
    v.colors.m_bBarshade = style->barshade;
  }
  if (input != nullptr) {
    v.graph.m_nInputStyle = input->drawStyle;
    v.text.m_strInputLegend = LimitedText(input->name, kStyleTextLimit);
  } else if (fitted != nullptr) {
    // Clears a legend that an earlier load may have left in `v`.
    v.text.m_strInputLegend.clear();
  }
  if (fitted != nullptr) {
    v.graph.m_nResultStyle = fitted->drawStyle;
    v.colors.m_strColors[kColorResult] = ColorText(fitted->color);
  }
  ScalePageValues& s = v.scale;
  s.m_strXMinimum = LimitText(g.xScaleMin);
  s.m_strXMaximum = LimitText(g.xScaleMax);
  s.m_strYMinimum = LimitText(g.yScaleMin);
  s.m_strYMaximum = LimitText(g.yScaleMax);
  s.m_dDataXMin = g.xMin;
  s.m_dDataXMax = g.xMax;
  s.m_dDataYMin = g.yMin;
  s.m_dDataYMax = g.yMax;
  s.m_bXDefaultScaling = g.xAxisDefault;
  s.m_bYDefaultScaling = g.yAxisDefault;
  s.m_bCenterLine = g.centerLine;
  s.m_bGridOverlay = g.gridOverlay;
  s.m_bTicksOverlay = g.ticksOverlay;
  s.m_nFrame = g.frame;
  s.m_nGrid = g.grid;
  s.m_nTicks = g.ticks;
  TextPageValues& t = v.text;
  t.m_strMainTitle = LimitedText(g.title, kStyleTextLimit);
  t.m_strXAxisTitle = LimitedText(g.xAxisTitle, kStyleTextLimit);
  t.m_strYAxisTitle = LimitedText(g.yAxisTitle, kStyleTextLimit);
  t.m_bLegend = g.legend;
  t.m_bScaleFactors = g.scaleFactor;
  t.m_bHorizontalNumbers = g.xAxisNumbers;
  t.m_bVerticalNumbers = g.yAxisNumbers;
  t.m_bTop = g.yAxisTitleFormat == 0;
  t.m_bSide = g.yAxisTitleFormat == 1;
  // Any format other than 0 and 1 counts as rotated, so exactly one of the three flags is set.
  t.m_bSideRotated = !t.m_bTop && !t.m_bSide;
  // The order main, axis, numbers must match the font and style arrays in StoreGraphicsStyle.
  v.fonts[0] = ChoiceOf(g.mainFont, g.mainStyle);
  v.fonts[1] = ChoiceOf(g.axisFont, g.axisStyle);
  v.fonts[2] = ChoiceOf(g.numFont, g.numStyle);
  v.colors.m_strColors[kColorText] = ColorText(g.textColor);
  v.colors.m_strColors[kColorBackground] = ColorText(g.backgroundColor);
  v.colors.m_strColors[kColorFrame] = ColorText(g.frameColor);
  v.colors.m_strColors[kColorGrid] = ColorText(g.gridColor);
  v.colors.m_strColors[kColorTicks] = ColorText(g.ticksColor);
}

// `was` should hold the values as loaded from the same records, because a field that equals its
// counterpart there is not written. Either series may be null.
void StoreGraphicsStyle(const GraphicsStyleValues& v, const GraphicsStyleValues& was, wingraph& g,
                        datagraph* input, datagraph* fitted) {
  // Each field takes its page value only when the page value changed.
  auto take = [](const auto& now, const auto& before, auto&& store) {
    if (!(now == before)) store(now);
  };
  auto color = [&](int row, auto&& store) {
    take(v.colors.m_strColors[row], was.colors.m_strColors[row],
         [&](const std::string& text) { store(ParseColor(text)); });
  };
  // Compares the texts, not the numbers, so a limit nobody edited keeps its full double value
  // instead of being read back from its shortened text.
  auto limit = [&](const std::string& now, const std::string& before, double& field) {
    take(now, before, [&](const std::string& text) { field = ParseLimit(text); });
  };

  datagraph* style = input != nullptr ? input : fitted;
  // Graph type and normalization go to both series, although loading reads them from one; after a
  // change the two agree.
  for (datagraph* series : {input, fitted}) {
    if (series == nullptr) continue;
    take(v.graph.m_nGraphType, was.graph.m_nGraphType, [&](int type) { series->graphType = type; });
    take(v.graph.m_nNormalization, was.graph.m_nNormalization, [&](int type) { series->freqType = type; });
  }
  // Shading is stored in the one series that LoadGraphicsStyle reads it from, not in both.
  if (style != nullptr) {
    color(kColorBarshade, [&](COLORREF c) { style->barshadeColor = c; });
    take(v.colors.m_bBarshade, was.colors.m_bBarshade, [&](bool on) { style->barshade = on; });
  }
  if (input != nullptr) {
    take(v.graph.m_nInputStyle, was.graph.m_nInputStyle, [&](int drawStyle) { input->drawStyle = drawStyle; });
    take(v.text.m_strInputLegend, was.text.m_strInputLegend,
         [&](const std::string& text) { CopyText(input->name, text); });
    color(kColorInput, [&](COLORREF c) { input->color = c; });
  }
  if (fitted != nullptr) {
    take(v.graph.m_nResultStyle, was.graph.m_nResultStyle, [&](int drawStyle) { fitted->drawStyle = drawStyle; });
    color(kColorResult, [&](COLORREF c) { fitted->color = c; });
  }

  const ScalePageValues& s = v.scale;
  const ScalePageValues& sw = was.scale;
  limit(s.m_strXMinimum, sw.m_strXMinimum, g.xScaleMin);
  limit(s.m_strXMaximum, sw.m_strXMaximum, g.xScaleMax);
  limit(s.m_strYMinimum, sw.m_strYMinimum, g.yScaleMin);
  limit(s.m_strYMaximum, sw.m_strYMaximum, g.yScaleMax);
  take(s.m_bXDefaultScaling, sw.m_bXDefaultScaling, [&](bool on) { g.xAxisDefault = on; });
  take(s.m_bYDefaultScaling, sw.m_bYDefaultScaling, [&](bool on) { g.yAxisDefault = on; });
  take(s.m_bCenterLine, sw.m_bCenterLine, [&](bool on) { g.centerLine = on; });
  take(s.m_bGridOverlay, sw.m_bGridOverlay, [&](bool on) { g.gridOverlay = on; });
  take(s.m_bTicksOverlay, sw.m_bTicksOverlay, [&](bool on) { g.ticksOverlay = on; });
  take(s.m_nFrame, sw.m_nFrame, [&](int frame) { g.frame = frame; });
  take(s.m_nGrid, sw.m_nGrid, [&](int grid) { g.grid = grid; });
  take(s.m_nTicks, sw.m_nTicks, [&](int ticks) { g.ticks = ticks; });

  const TextPageValues& t = v.text;
  const TextPageValues& tw = was.text;
  take(t.m_strMainTitle, tw.m_strMainTitle, [&](const std::string& text) { CopyText(g.title, text); });
  take(t.m_strXAxisTitle, tw.m_strXAxisTitle, [&](const std::string& text) { CopyText(g.xAxisTitle, text); });
  take(t.m_strYAxisTitle, tw.m_strYAxisTitle, [&](const std::string& text) { CopyText(g.yAxisTitle, text); });
  take(t.m_bLegend, tw.m_bLegend, [&](bool on) { g.legend = on; });
  take(t.m_bScaleFactors, tw.m_bScaleFactors, [&](bool on) { g.scaleFactor = on; });
  take(t.m_bHorizontalNumbers, tw.m_bHorizontalNumbers, [&](bool on) { g.xAxisNumbers = on; });
  take(t.m_bVerticalNumbers, tw.m_bVerticalNumbers, [&](bool on) { g.yAxisNumbers = on; });
  // The three flags make up one format, so a change in any of them recomputes it from all: top
  // gives 0, else side gives 1, else 2.
  if (t.m_bTop != tw.m_bTop || t.m_bSide != tw.m_bSide || t.m_bSideRotated != tw.m_bSideRotated) {
    g.yAxisTitleFormat = t.m_bTop ? 0 : t.m_bSide ? 1 : 2;
  }

  // Both arrays follow the order of v.fonts, as one index picks the font, its style name and its
  // page values.
  LOGFONT* const fonts[3] = {&g.mainFont, &g.axisFont, &g.numFont};
  char* const styles[3] = {g.mainStyle, g.axisStyle, g.numStyle};
  for (std::size_t i = 0; i < 3; ++i) {
    const FontChoice& now = v.fonts[i];
    const FontChoice& before = was.fonts[i];
    LOGFONT& font = *fonts[i];
    take(now.face, before.face,
         [&](const std::string& face) { CopyText(font.lfFaceName, LimitedText(face, kStyleNameLimit)); });
    take(now.style, before.style, [&](const std::string& name) {
      const std::string kept = LimitedText(name, kStyleNameLimit);
      // styles[i] is a plain pointer, so CopyText cannot be used. The cut above bounds the copy:
      // each style field must hold kStyleNameLimit + 1 bytes, the last for the terminator.
      std::memcpy(styles[i], kept.c_str(), kept.size() + 1);
    });
    // A size text without a leading number gives height 0.
    take(now.size, before.size,
         [&](const std::string& size) { font.lfHeight = static_cast<std::int32_t>(DecimalValue(size)); });
    take(now.weight, before.weight,
         [&](const std::string& weight) { font.lfWeight = static_cast<std::int32_t>(DecimalValue(weight)); });
    take(now.italic, before.italic, [&](bool italic) { font.lfItalic = italic ? 1 : 0; });
  }

  color(kColorText, [&](COLORREF c) { g.textColor = c; });
  color(kColorBackground, [&](COLORREF c) { g.backgroundColor = c; });
  color(kColorFrame, [&](COLORREF c) { g.frameColor = c; });
  color(kColorGrid, [&](COLORREF c) { g.gridColor = c; });
  color(kColorTicks, [&](COLORREF c) { g.ticksColor = c; });
}

void SaveGraphDefaults(GraphSet& defaults, const wingraph& graph, int kind, const datagraph* input,
                       const datagraph* fitted) {
  defaults.UpdateFromGraph(&graph, kind, fitted, false);
  // The input series comes second, so it wins wherever both calls set the same default; saving
  // waits until both are done.
  defaults.UpdateFromGraph(&graph, kind, input, true);
  defaults.SaveToRegistry();
}

GraphicsStyleInit MakeStyleInit(int kind, const GraphicsStyleValues& values, const wingraph& graph,
                                int pointCount) {
  GraphicsStyleInit init;
  init.graphKind = kind;
  init.cumulative = values.graph.m_nGraphType != 0;
  // Only normalization 1 is relative, whereas any nonzero graph type counts as cumulative above.
  init.relative = values.graph.m_nNormalization == 1;
  init.pointCount = pointCount;
  init.yMax = graph.yMax;
  // The input histogram, comparison and difference graphs count their y
  // values in Frequency; the sheet scales the relative top itself.
  const bool counts = kind == kGraphInput || kind == kGraphComparison || kind == kGraphDifference;
  // Turns a top in counts into a share that DefaultYRange scales again: 30 of 120 points gives
  // 0.25, and 0.25 * 120 is 30 once more, or 0.25 on a relative axis. The test on pointCount
  // avoids dividing by zero.
  if (counts && !init.relative && pointCount > 0) init.yMax /= static_cast<double>(pointCount);
  return init;
}

// ---------------------------------------------------------------------------

std::pair<std::string, std::string> ScaledLimits(double lo, double hi) {
  const graphScale scale(lo, hi);
  if (scale.GoodData() != 0) {
    // `lo` must change first, since the upper limit is measured from the new lower bound.
    lo = scale.LowBound();
    hi = lo + scale.Range();
  } else if (hi < lo) {
    // Without a usable scale the limits are only put in order: 5 and 2 come back as 2 and 5.
    std::swap(lo, hi);
  }
  return {LimitText(lo), LimitText(hi)};
}

std::pair<double, double> DefaultYRange(int kind, bool cumulative, bool relative, double yMax,
                                        int pointCount, double dataYMin, double dataYMax) {
  // Factor from shares to the axis unit. With 120 points, not relative and yMax 0.25, an input
  // graph runs from 0 to 30, or to 120 when cumulative, and a difference graph from -30 to 30. P-P
  // graphs and kinds without a case ignore it.
  const double counts = relative ? 1.0 : static_cast<double>(pointCount);
  switch (kind) {
    case kGraphInput:
    case kGraphComparison: return {0.0, (cumulative ? 1.0 : yMax) * counts};
    case kGraphPP: return {0.0, 1.0};
    case kGraphDistribution: return {0.0, counts};
    case kGraphDifference: return {-yMax * counts, yMax * counts};
    default: return {dataYMin, dataYMax};
  }
}

GraphicsStyleSheet::GraphicsStyleSheet(GraphicsStyleOwner* owner, const GraphicsStyleInit* init)
    : m_owner(owner), m_fonts(m_values.fonts.data(), 3) {
  if (init != nullptr) {
    m_graphKind = init->graphKind;
    m_cumulative = init->cumulative;
    m_relative = init->relative;
    m_yMax = init->yMax;
    m_pointCount = init->pointCount;
  }
}

// Built from the data's extent, not from the limits now in the fields.
std::pair<std::string, std::string> GraphicsStyleSheet::DefaultXLimits() const {
  return ScaledLimits(m_values.scale.m_dDataXMin, m_values.scale.m_dDataXMax);
}

std::pair<std::string, std::string> GraphicsStyleSheet::DefaultYLimits() const {
  const auto [lo, hi] = DefaultYRange(m_graphKind, m_cumulative, m_relative, m_yMax, m_pointCount,
                                      m_values.scale.m_dDataYMin, m_values.scale.m_dDataYMax);
  return ScaledLimits(lo, hi);
}

void GraphicsStyleSheet::Apply() {
  // The font being edited lives in the chooser's own copy until stored; without this call the
  // owner would get the slot's old font.
  m_fonts.StoreCurrentFont();
  if (m_owner == nullptr) return;
  // The range test relies on the numeric order of the graph kinds, with kGraphScatter lowest and
  // kGraphBoxPlot highest.
  if (m_graphKind < kGraphScatter || m_graphKind > kGraphBoxPlot) return;
  // An owner that reports another kind than the sheet was made for gets nothing, and KeepLoaded is
  // not reached.
  if (m_owner->StyleOwnerKind() != m_graphKind) return;
  m_owner->ApplyGraphicsStyle(*this);
  // The window holds these values now.
  KeepLoaded();
}
