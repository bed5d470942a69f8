// The graphics style sheet without a display: the record a window opens it
// with, the values of its five pages, which pages and controls each graph
// kind shows, the pages' values loaded from and stored into a graph's
// settings and series, the default axis limits of the Scale page, and the
// contract with the window that owns the sheet ("Save & Apply").
#pragma once

#include <array>
#include <string>
#include <vector>

#include "app/graphwindows/fontlist.h"
#include "graphs/graphtypes.h"

class GraphSet;
class datagraph;
struct wingraph;

// The graph kinds of the result windows.
enum GraphKind : int {
  kGraphScatter = 1,
  kGraphInput = 2,
  kGraphAutocorrelation = 3,
  kGraphQQ = 4,
  kGraphPP = 5,
  kGraphComparison = 6,
  kGraphDistribution = 7,
  kGraphDifference = 8,
  kGraphBoxPlot = 9,
};

// What a window opens the sheet with. yMax is the relative maximum of the
// window's data (the top of the range in Relative Frequency), whatever
// normalization the window shows; pointCount is the number of data values
// (1 from the distribution viewer).
struct GraphicsStyleInit {
  int structSize = sizeof(GraphicsStyleInit);
  int graphKind = 0;
  bool cumulative = false;
  bool relative = false;
  double yMax = 0.0;
  int pointCount = 0;
};

// Title and legend texts hold 64 bytes, face and style names 31.
inline constexpr std::size_t kStyleTextLimit = 64;
inline constexpr std::size_t kStyleNameLimit = 31;

struct GraphPageValues {
  int m_nGraphType = -1;      // 0 density, 1 ascending, 2 descending cumulative
  int m_nNormalization = -1;  // 0 frequency, 1 relative frequency
  int m_nInputStyle = -1;     // draw style 0-5
  int m_nResultStyle = -1;
};

struct ScalePageValues {
  std::string m_strXMinimum, m_strXMaximum, m_strYMinimum, m_strYMaximum;
  bool m_bXDefaultScaling = false;
  bool m_bYDefaultScaling = false;
  bool m_bCenterLine = false;
  bool m_bGridOverlay = false;
  bool m_bTicksOverlay = false;
  int m_nFrame = -1;  // 0 full, 1 partial, 2 bottom, 3 none
  int m_nGrid = -1;   // 0 full, 1 horizontal, 2 vertical, 3 none
  int m_nTicks = -1;  // 0 inside, 1 outside, 2 none
  double m_dDataXMin = 0.0, m_dDataXMax = 0.0, m_dDataYMin = 0.0, m_dDataYMax = 0.0;
};

struct TextPageValues {
  std::string m_strMainTitle, m_strYAxisTitle, m_strXAxisTitle, m_strInputLegend;
  bool m_bLegend = false;
  bool m_bScaleFactors = false;
  bool m_bHorizontalNumbers = false;
  bool m_bVerticalNumbers = false;
  bool m_bTop = false;
  bool m_bSide = false;
  bool m_bSideRotated = false;
};

// The eight colours as "0x..." texts, in the order of the Colors page's rows.
enum ColorRow : int {
  kColorText,
  kColorInput,
  kColorResult,
  kColorBackground,
  kColorFrame,
  kColorGrid,
  kColorTicks,
  kColorBarshade,
  kColorRows
};

struct ColorsPageValues {
  std::array<std::string, kColorRows> m_strColors;
  bool m_bBarshade = false;
};

// Every page's values; the pages not shown carry theirs through unchanged.
struct GraphicsStyleValues {
  GraphPageValues graph;
  ScalePageValues scale;
  TextPageValues text;
  std::array<FontChoice, 3> fonts;  // main title, axes titles, axes numbers
  ColorsPageValues colors;
};

// ---------------------------------------------------------------------------
// Pages and controls by graph kind

enum StylePage : int { kPageGraph, kPageScale, kPageText, kPageFonts, kPageColors };

// The pages the sheet of `kind` shows, in order.
std::vector<StylePage> StylePages(int kind);

// How a group of the Graph page shows.
enum class GroupShow { kAvailable, kOff, kHidden };

struct GraphPageControls {
  GroupShow graphType = GroupShow::kAvailable;
  GroupShow normalization = GroupShow::kAvailable;
  bool inputColumn = true;   // the column's label
  bool resultColumn = true;
  std::array<bool, 6> input{};   // the radios that stay, by draw style
  std::array<bool, 6> result{};
  std::array<bool, 6> rowLabel{};
  std::array<std::string, 6> rowText;  // the row labels' texts
};
GraphPageControls GraphPageLayout(int kind, int pointCount);

struct TextPageControls {
  bool inputLegend = true;   // the edit and its label
  bool yAxisTitle = true;    // edit and label
  bool scaleFactors = true;
  bool verticalNumbers = true;
  bool yTitlePosition = true;  // the group and its three radios
};
TextPageControls TextPageLayout(int kind);

// The Colors page's rows that show (a hidden row's text passes through).
std::array<bool, kColorRows> ColorRowsShown(int kind, int pointCount);
// Whether the "Bar Shading" check shows.
bool BarShadingShown(int kind, int pointCount);

// ---------------------------------------------------------------------------
// Values in and out
//
// A window hands the sheet the series its style routines work on: `input`,
// the input data's series (null in the Q-Q, P-P and difference windows,
// whose every series is a fit), and `fitted`, the first fitted curve (null
// in the windows of the input data alone, and while no curve is shown). The
// style series is the input series, or the fitted one where there is none:
// it gives the graph type, the normalization and the bar shading; a window
// of fits alone shows its curve's colour as the Input colour as well and no
// input legend.

// Loads every page from a graph's settings and its series; a missing series
// leaves its values as they are.
void LoadGraphicsStyle(GraphicsStyleValues& values, const wingraph& graph, const datagraph* input,
                       const datagraph* fitted);
// Stores back every value that differs from `loaded` (what the window's
// settings and series gave the pages): a value nobody changed stays in the
// window exactly as it was, however its text shows it. Graph type and
// normalization go into both series, the bar shading into the style series,
// the input style, legend and colour into the input series, the result
// style and colour into the fitted one (the style series of a window of fits
// alone). Limit texts that are no number give 0, and so do colour, size and
// weight texts.
void StoreGraphicsStyle(const GraphicsStyleValues& values, const GraphicsStyleValues& loaded, wingraph& graph,
                        datagraph* input, datagraph* fitted);
// Keeps a graph as the defaults of `kind` (the fitted series' style, then
// the input series' and every other value) and saves them.
void SaveGraphDefaults(GraphSet& defaults, const wingraph& graph, int kind, const datagraph* input,
                       const datagraph* fitted);
// The record a window of `kind` opens the sheet with, from the values
// loaded from it: cumulative and relative by its style series' graph type
// and normalization, yMax the relative top of its data (the y maximum
// divided by the number of values where it counts frequencies).
GraphicsStyleInit MakeStyleInit(int kind, const GraphicsStyleValues& values, const wingraph& graph,
                                int pointCount);

// A limit as the Scale page shows it: 6 significant digits.
std::string LimitText(double value);
// A limit text read back; a text that is no number gives 0.
double ParseLimit(const std::string& text);
// A text held to `limit` bytes.
std::string LimitedText(const std::string& text, std::size_t limit);

// ---------------------------------------------------------------------------
// The sheet's state and its owner

class GraphicsStyleSheet;

// The window that opened the sheet. Its kind is the graph kind its class
// answers to (the distribution viewer answers 2).
class GraphicsStyleOwner {
 public:
  virtual ~GraphicsStyleOwner() = default;
  virtual int StyleOwnerKind() const = 0;
  // Applies the sheet's values at once and keeps them as the graph defaults.
  virtual void ApplyGraphicsStyle(GraphicsStyleSheet& sheet) = 0;
};

class GraphicsStyleSheet {
 public:
  // Without a record: kind 0, not cumulative, relative, yMax 1, one value.
  GraphicsStyleSheet(GraphicsStyleOwner* owner, const GraphicsStyleInit* init);
  GraphicsStyleSheet(const GraphicsStyleSheet&) = delete;
  GraphicsStyleSheet& operator=(const GraphicsStyleSheet&) = delete;

  int GetGraphKind() const { return m_graphKind; }
  int GetPointCount() const { return m_pointCount; }
  bool IsCumulative() const { return m_cumulative; }
  bool IsRelative() const { return m_relative; }
  double GetYMax() const { return m_yMax; }
  void SetCumulative(bool on) { m_cumulative = on; }
  void SetRelative(bool on) { m_relative = on; }
  GraphicsStyleOwner* GetOwner() const { return m_owner; }

  GraphicsStyleValues& Values() { return m_values; }
  const GraphicsStyleValues& Values() const { return m_values; }
  // The values now held are those the window gave: storing compares with
  // them. Save & Apply makes the values it applied the new ones.
  void KeepLoaded() { m_loaded = m_values; }
  const GraphicsStyleValues& Loaded() const { return m_loaded; }
  FontChooser& Fonts() { return m_fonts; }

  // The Graph page's choices, which the Scale page's Y default reads.
  void ChooseGraphType(int type) { m_cumulative = type != 0; }
  void ChooseNormalization(int normalization) { m_relative = normalization == 1; }

  // The X and Y default limits as texts (lo, hi) for the current choices.
  std::pair<std::string, std::string> DefaultXLimits() const;
  std::pair<std::string, std::string> DefaultYLimits() const;

  // Hands the sheet to its owner when the owner answers to the sheet's
  // kind; nothing without an owner. The Fonts page keeps its current slot
  // first; what the owner applied counts as loaded afterwards.
  void Apply();
  // The values the caller stores: the Fonts page's current slot kept.
  void Finish() { m_fonts.StoreCurrentFont(); }

 private:
  GraphicsStyleOwner* m_owner;
  int m_graphKind = 0;
  bool m_cumulative = false;
  bool m_relative = true;
  double m_yMax = 1.0;
  int m_pointCount = 1;
  GraphicsStyleValues m_values;
  GraphicsStyleValues m_loaded;
  FontChooser m_fonts;
};

// The limits the axis scaling gives for lo..hi (ascending when it refuses
// the range), as texts.
std::pair<std::string, std::string> ScaledLimits(double lo, double hi);
// The Y range the default scaling starts from, by kind and choices.
std::pair<double, double> DefaultYRange(int kind, bool cumulative, bool relative, double yMax,
                                        int pointCount, double dataYMin, double dataYMax);
