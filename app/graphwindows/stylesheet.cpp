#include "app/graphwindows/stylesheet.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "app/shell/settings.h"
#include "graphs/records.h"
#include "graphs/scale.h"
#include "platform/numscan.h"
#include "platform/realtext.h"

namespace {

constexpr int kLimitDigits = 6;

template <std::size_t N>
void CopyText(char (&field)[N], const std::string& text) {
  const std::string kept = LimitedText(text, N - 1);
  std::memcpy(field, kept.data(), kept.size());
  field[kept.size()] = '\0';
}

long DecimalValue(const std::string& text) { return std::strtol(text.c_str(), nullptr, 10); }

FontChoice ChoiceOf(const LOGFONT& font, const char* style) {
  FontChoice choice;
  choice.face = LimitedText(font.lfFaceName, kStyleNameLimit);
  choice.style = LimitedText(style, kStyleNameLimit);
  choice.size = std::to_string(font.lfHeight);
  choice.weight = std::to_string(font.lfWeight);
  choice.italic = font.lfItalic != 0;
  return choice;
}

template <std::size_t N>
void StoreChoice(const FontChoice& choice, LOGFONT& font, char (&style)[N]) {
  CopyText(font.lfFaceName, LimitedText(choice.face, kStyleNameLimit));
  CopyText(style, LimitedText(choice.style, kStyleNameLimit));
  font.lfHeight = static_cast<std::int32_t>(DecimalValue(choice.size));
  font.lfWeight = static_cast<std::int32_t>(DecimalValue(choice.weight));
  font.lfItalic = choice.italic ? 1 : 0;
}

}  // namespace

std::string LimitText(double value) { return RealText(value, kLimitDigits); }

double ParseLimit(const std::string& text) {
  double value = 0.0;
  const char* end = nullptr;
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

GraphPageControls GraphPageLayout(int kind, int pointCount) {
  GraphPageControls c;
  c.rowText = {"Points", "Polygon", "Filled Polygon", "Histogram", "Bar", "Line"};
  const std::array<bool, 6> all = {true, true, true, true, true, true};
  const std::array<bool, 6> none = {};
  const std::array<bool, 6> curves = {true, true, true, false, false, true};
  c.input = all;
  c.result = all;
  switch (kind) {
    case kGraphScatter:
      c.graphType = c.normalization = GroupShow::kOff;
      c.input = {true, true, false, false, false, true};
      c.rowText[1] = "Cross";
      c.rowText[5] = "Dots";
      c.result = none;
      c.resultColumn = false;
      break;
    case kGraphInput:
      c.result = none;
      c.resultColumn = false;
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
  return ColorRowsShown(kind, pointCount)[kColorBarshade];
}

// ---------------------------------------------------------------------------

void LoadGraphicsStyle(GraphicsStyleValues& v, const wingraph& g, const datagraph* first,
                       const datagraph* second) {
  if (first != nullptr) {
    v.graph.m_nGraphType = first->graphType;
    v.graph.m_nNormalization = first->freqType;
    v.graph.m_nInputStyle = first->drawStyle;
    v.text.m_strInputLegend = LimitedText(first->name, kStyleTextLimit);
    v.colors.m_strColors[kColorInput] = ColorText(first->color);
    v.colors.m_strColors[kColorBarshade] = ColorText(first->barshadeColor);
    v.colors.m_bBarshade = first->barshade;
  }
  if (second != nullptr) {
    v.graph.m_nResultStyle = second->drawStyle;
    v.colors.m_strColors[kColorResult] = ColorText(second->color);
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
  t.m_bSideRotated = !t.m_bTop && !t.m_bSide;
  v.fonts[0] = ChoiceOf(g.mainFont, g.mainStyle);
  v.fonts[1] = ChoiceOf(g.axisFont, g.axisStyle);
  v.fonts[2] = ChoiceOf(g.numFont, g.numStyle);
  v.colors.m_strColors[kColorText] = ColorText(g.textColor);
  v.colors.m_strColors[kColorBackground] = ColorText(g.backgroundColor);
  v.colors.m_strColors[kColorFrame] = ColorText(g.frameColor);
  v.colors.m_strColors[kColorGrid] = ColorText(g.gridColor);
  v.colors.m_strColors[kColorTicks] = ColorText(g.ticksColor);
}

void StoreGraphicsStyle(const GraphicsStyleValues& v, wingraph& g, datagraph* first,
                        datagraph* second) {
  for (datagraph* series : {first, second}) {
    if (series == nullptr) continue;
    series->graphType = v.graph.m_nGraphType;
    series->freqType = v.graph.m_nNormalization;
  }
  if (first != nullptr) {
    first->drawStyle = v.graph.m_nInputStyle;
    CopyText(first->name, v.text.m_strInputLegend);
    first->color = ParseColor(v.colors.m_strColors[kColorInput]);
    first->barshadeColor = ParseColor(v.colors.m_strColors[kColorBarshade]);
    first->barshade = v.colors.m_bBarshade;
  }
  if (second != nullptr) {
    second->drawStyle = v.graph.m_nResultStyle;
    second->color = ParseColor(v.colors.m_strColors[kColorResult]);
  }
  const ScalePageValues& s = v.scale;
  g.xScaleMin = ParseLimit(s.m_strXMinimum);
  g.xScaleMax = ParseLimit(s.m_strXMaximum);
  g.yScaleMin = ParseLimit(s.m_strYMinimum);
  g.yScaleMax = ParseLimit(s.m_strYMaximum);
  g.xAxisDefault = s.m_bXDefaultScaling;
  g.yAxisDefault = s.m_bYDefaultScaling;
  g.centerLine = s.m_bCenterLine;
  g.gridOverlay = s.m_bGridOverlay;
  g.ticksOverlay = s.m_bTicksOverlay;
  g.frame = s.m_nFrame;
  g.grid = s.m_nGrid;
  g.ticks = s.m_nTicks;
  const TextPageValues& t = v.text;
  CopyText(g.title, t.m_strMainTitle);
  CopyText(g.xAxisTitle, t.m_strXAxisTitle);
  CopyText(g.yAxisTitle, t.m_strYAxisTitle);
  g.legend = t.m_bLegend;
  g.scaleFactor = t.m_bScaleFactors;
  g.xAxisNumbers = t.m_bHorizontalNumbers;
  g.yAxisNumbers = t.m_bVerticalNumbers;
  g.yAxisTitleFormat = t.m_bTop ? 0 : t.m_bSide ? 1 : 2;
  StoreChoice(v.fonts[0], g.mainFont, g.mainStyle);
  StoreChoice(v.fonts[1], g.axisFont, g.axisStyle);
  StoreChoice(v.fonts[2], g.numFont, g.numStyle);
  g.textColor = ParseColor(v.colors.m_strColors[kColorText]);
  g.backgroundColor = ParseColor(v.colors.m_strColors[kColorBackground]);
  g.frameColor = ParseColor(v.colors.m_strColors[kColorFrame]);
  g.gridColor = ParseColor(v.colors.m_strColors[kColorGrid]);
  g.ticksColor = ParseColor(v.colors.m_strColors[kColorTicks]);
}

void SaveGraphDefaults(GraphSet& defaults, const wingraph& graph, int kind, const datagraph* input,
                       const datagraph* fitted) {
  defaults.UpdateFromGraph(&graph, kind, fitted, false);
  defaults.UpdateFromGraph(&graph, kind, input, true);
  defaults.SaveToRegistry();
}

// ---------------------------------------------------------------------------

std::pair<std::string, std::string> ScaledLimits(double lo, double hi) {
  const graphScale scale(lo, hi);
  if (scale.GoodData() != 0) {
    lo = scale.LowBound();
    hi = lo + scale.Range();
  } else if (hi < lo) {
    std::swap(lo, hi);
  }
  return {LimitText(lo), LimitText(hi)};
}

std::pair<double, double> DefaultYRange(int kind, bool cumulative, bool relative, double yMax,
                                        int pointCount, double dataYMin, double dataYMax) {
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

std::pair<std::string, std::string> GraphicsStyleSheet::DefaultXLimits() const {
  return ScaledLimits(m_values.scale.m_dDataXMin, m_values.scale.m_dDataXMax);
}

std::pair<std::string, std::string> GraphicsStyleSheet::DefaultYLimits() const {
  const auto [lo, hi] = DefaultYRange(m_graphKind, m_cumulative, m_relative, m_yMax, m_pointCount,
                                      m_values.scale.m_dDataYMin, m_values.scale.m_dDataYMax);
  return ScaledLimits(lo, hi);
}

void GraphicsStyleSheet::Apply() {
  m_fonts.StoreCurrentFont();
  if (m_owner == nullptr) return;
  if (m_graphKind < kGraphScatter || m_graphKind > kGraphBoxPlot) return;
  if (m_owner->StyleOwnerKind() != m_graphKind) return;
  m_owner->ApplyGraphicsStyle(*this);
}
