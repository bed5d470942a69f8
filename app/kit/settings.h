// The process-wide and per-project settings kept in the settings store:
// fit settings (one per project), print settings and graph defaults (one
// each per process). Each loads its section when it is made: a missing value
// takes its default and is written back at once. The fit settings' numbers
// that decide results are checked: one out of range takes its default too,
// written back, and the load says so in one message.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/kit/profile.h"
#include "graphs/graphtypes.h"

class BArray;
class datagraph;
struct wingraph;

// A colour 0x00BBGGRR.
using SettingsColor = COLORREF;
// A font: the settings keep its height, weight, italic flag and face; every
// other field is zero.
using SettingsFont = LOGFONT;

// The fit settings' choice of distributions: one bit per catalogue index.
inline constexpr int kSelectionBits = 48;

class FitSet {
 public:
  explicit FitSet(const Profile* profile);
  virtual ~FitSet();
  FitSet(const FitSet&) = delete;
  FitSet& operator=(const FitSet&) = delete;

  // Writes all eleven values (not the selection); the unusable-store
  // message instead when the store cannot be written.
  void SaveToRegistry();
  // No continuous distribution chosen.
  bool NoContinuousSelected() const;
  // None of the three tests chosen.
  bool NoTestSelected() const { return !m_bChi2Test && !m_bKsTest && !m_bAdTest; }

  // The values that give meaningful results: a mode 0 or 1 (estimates,
  // interval type, bound mode), an accuracy and a level of significance
  // strictly between 0 and 1, a finite bound.
  static bool ValidChoice(int value);
  static bool ValidAccuracy(double value);
  static bool ValidSignificance(double value);
  static bool ValidBound(double value);

  BArray* m_pSelection = nullptr;  // 48 bits; bit i chooses distribution i
  bool m_bChi2Test = false;
  bool m_bKsTest = true;
  bool m_bAdTest = false;
  int m_nInitialization = 1;  // 1 likelihood estimates, 0 moment estimates
  int m_nIntervalType = 1;    // 0 equal length, 1 equal probability
  double m_dAccuracy = 0.0003;
  double m_dSignificance = 0.05;
  int m_nFixedBound = 1;
  double m_dBound = 0.0;
  bool m_bUserSetBound = false;
  bool m_bCorrectedTests = false;
  const Profile* m_pProfile;

 private:
  void LoadFromRegistry();
};

class PrintSet {
 public:
  explicit PrintSet(const Profile* profile);
  virtual ~PrintSet() = default;

  void SaveToRegistry();

  int m_nPrintType = 0;   // 0 the active window, 1 every window of the project
  int m_nPrintLabel = 1;  // 0 none, 1 header, 2 footer, 3 both
  int m_bHeaderTitle = 1;
  int m_bHeaderDate = 0;
  int m_bHeaderPage = 0;
  int m_bFooterTitle = 0;
  int m_bFooterDate = 0;
  int m_bFooterPage = 0;
  SettingsFont m_lfFont{};  // lfHeight in tenths of a point
  char m_szStyle[32] = {};
  const Profile* m_pProfile;

 private:
  void LoadFromRegistry();
};

inline constexpr int kGraphSetTextSize = 65;
inline constexpr int kGraphSetStyleSize = 32;

class GraphSet {
 public:
  explicit GraphSet(const Profile* profile);
  virtual ~GraphSet() = default;

  void SaveToRegistry();

  // A new graph's settings from the defaults: kinds 1 scatter, 2 input
  // histogram, 3 autocorrelation, 4 Q-Q, 5 P-P, 6 comparison, 7 distribution,
  // 8 difference, 9 box plots take their kind's title, any other kind an
  // empty one; the axis titles are emptied; data ranges, the user scale and
  // the band limit stay as they were. Answers `out`.
  wingraph* FillWingraph(wingraph* out, int kind) const;
  // A new series' style from the defaults (the input data's or a fitted
  // distribution's); the array pointers are set to null, count and id stay.
  // Answers `series`.
  datagraph* FillDatagraph(datagraph* series, bool input) const;
  // Takes a graph's style back as the defaults: for a fitted series only its
  // draw style and colour; for the input series also everything
  // FillWingraph gives (the title into `kind`'s title) and the series'
  // graph type, bar shading and frequency type. Null pointers change nothing.
  void UpdateFromGraph(const wingraph* graph, int kind, const datagraph* series, bool input);

  bool m_bXaxisDefault = true;
  bool m_bYaxisDefault = true;
  int m_nFrame = 1;
  int m_nGrid = 3;
  int m_nTicks = 0;
  bool m_bCenterLine = true;
  bool m_bGridOverlay = false;
  bool m_bTicksOverlay = true;
  bool m_bLegend = false;
  bool m_bScaleFactor = false;
  bool m_bXaxisNumbers = true;
  bool m_bYaxisNumbers = true;
  int m_nYaxisTitleFormat = 1;
  SettingsFont m_lfMain{};
  SettingsFont m_lfAxis{};
  SettingsFont m_lfNum{};
  char m_szMainStyle[kGraphSetStyleSize] = {};
  char m_szAxisStyle[kGraphSetStyleSize] = {};
  char m_szNumStyle[kGraphSetStyleSize] = {};
  SettingsColor m_crText = 0;
  SettingsColor m_crBackground = 0;
  SettingsColor m_crFrame = 0;
  SettingsColor m_crGrid = 0;
  SettingsColor m_crTicks = 0;
  SettingsColor m_crInput = 0;
  SettingsColor m_crFit = 0;
  SettingsColor m_crBarshade = 0;
  char m_szInputTitle[kGraphSetTextSize] = {};
  char m_szCompTitle[kGraphSetTextSize] = {};
  char m_szDistTitle[kGraphSetTextSize] = {};
  char m_szDeltaTitle[kGraphSetTextSize] = {};
  char m_szBoxTitle[kGraphSetTextSize] = {};
  char m_szQQTitle[kGraphSetTextSize] = {};
  char m_szPPTitle[kGraphSetTextSize] = {};
  char m_szScatterTitle[kGraphSetTextSize] = {};
  char m_szAutocorrelationTitle[kGraphSetTextSize] = {};
  char m_szInputLegend[kGraphSetTextSize] = {};
  char m_szFitLegend[kGraphSetTextSize] = {};
  int m_nGraphType = 0;
  int m_nInputType = 3;
  int m_nFitType = 1;
  int m_nFreqType = 1;
  bool m_bBarshade = true;
  const Profile* m_pProfile;

 private:
  // Loads or saves every value in the section's order.
  void Transfer(bool save);
};

// A graph kind's default title among the graph defaults: its field, its
// settings key and default (program strings), and the graph library's kind
// (1-9) it titles.
struct GraphTitleSetting {
  int graphKind;
  char (GraphSet::*title)[kGraphSetTextSize];
  unsigned key;
  unsigned byDefault;
};
inline constexpr GraphTitleSetting kInputGraphTitle{2, &GraphSet::m_szInputTitle, 260, 267};
inline constexpr GraphTitleSetting kDensityTitle{6, &GraphSet::m_szCompTitle, 261, 268};
inline constexpr GraphTitleSetting kDifferenceTitle{8, &GraphSet::m_szDeltaTitle, 262, 269};
inline constexpr GraphTitleSetting kQQTitle{4, &GraphSet::m_szQQTitle, 263, 270};
inline constexpr GraphTitleSetting kPPTitle{5, &GraphSet::m_szPPTitle, 264, 271};
inline constexpr GraphTitleSetting kScatterTitle{1, &GraphSet::m_szScatterTitle, 265, 272};
inline constexpr GraphTitleSetting kCorrelationTitle{3, &GraphSet::m_szAutocorrelationTitle, 266, 273};
inline constexpr GraphTitleSetting kDistributionTitle{7, &GraphSet::m_szDistTitle, 346, 347};
inline constexpr GraphTitleSetting kBoxPlotTitle{9, &GraphSet::m_szBoxTitle, 348, 349};
// In the order of their keys.
inline constexpr GraphTitleSetting kGraphTitleSettings[] = {
    kInputGraphTitle, kDensityTitle, kDifferenceTitle, kQQTitle, kPPTitle, kScatterTitle, kCorrelationTitle, kDistributionTitle, kBoxPlotTitle};

// The line that says a value out of range was replaced: string `textId`
// with %1 the key, %2 the value as stored and %3 the default's text.
std::string OutOfRangeText(unsigned textId, const std::string& key, const std::string& stored,
                           const std::string& fallback);
// Shows the lines of replaced values in one message (nothing when none).
void ReportReplacedValues(const std::vector<std::string>& lines);

// A colour as text: "0x" and lower-case hexadecimal digits, no leading zeros.
std::string ColorText(SettingsColor color);
// A colour text read as hexadecimal with an optional "0x": the leading
// hexadecimal digits; 0 when there are none.
SettingsColor ParseColor(const std::string& text);
