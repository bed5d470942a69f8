// The process-wide and per-project settings kept in the settings store:
// fit settings (one per project), print settings and graph defaults (one
// each per process). Each loads its section when it is made: a missing value
// takes its default and is written back at once; nothing is validated.
#pragma once

#include <cstdint>
#include <string>

#include "app/shell/profile.h"

class BArray;

// A colour 0x00BBGGRR.
using SettingsColor = std::uint32_t;

// The font fields the settings keep: height, weight, italic flag and face.
struct SettingsFont {
  std::int32_t lfHeight = 0;
  std::int32_t lfWeight = 0;
  std::uint8_t lfItalic = 0;
  char lfFaceName[32] = {};
};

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
  SettingsFont m_lfFont;  // lfHeight in tenths of a point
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
  SettingsFont m_lfMain;
  SettingsFont m_lfAxis;
  SettingsFont m_lfNum;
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

// A colour as text: "0x" and lower-case hexadecimal digits, no leading zeros.
std::string ColorText(SettingsColor color);
// A colour text read as hexadecimal with an optional "0x": the leading
// hexadecimal digits; 0 when there are none.
SettingsColor ParseColor(const std::string& text);
