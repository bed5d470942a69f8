#include "app/kit/settings.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "app/resources/strings.h"
#include "distributions/catalogue.h"
#include "graphs/records.h"
#include "platform/msgbox.h"
#include "platform/numscan.h"
#include "platform/realtext.h"
#include "shared/barray.h"

namespace {


// One section of the store, its keys and defaults named by string ids.
// Its writes are one change of the store.
class Section {
 public:
  Section(const Profile& profile, unsigned sectionId)
      : m_profile(profile),
        m_change(profile),
        m_section(ProgramString(sectionId)),
        m_marker(ProgramString(IDS_MISSING_MARKER)) {}

  // The stored integer; -1 (absent, or the store unusable) gives `fallback`,
  // written back at once.
  long LoadInt(unsigned keyId, long fallback) const {
    const std::string key = ProgramString(keyId);
    const long value = m_profile.GetInt(m_section, key, -1);
    if (value != -1) return value;
    m_profile.WriteInt(m_section, key, fallback);
    return fallback;
  }
  bool LoadFlag(unsigned keyId, bool fallback) const { return LoadInt(keyId, fallback ? 1 : 0) == 1; }

  // The stored text; the missing marker (absent, or the store unusable)
  // gives `fallback`, written back at once.
  std::string LoadText(unsigned keyId, const std::string& fallback) const {
    const std::string key = ProgramString(keyId);
    const std::string value = m_profile.GetString(m_section, key, m_marker);
    if (value != m_marker) return value;
    m_profile.WriteString(m_section, key, fallback);
    return fallback;
  }
  double LoadReal(unsigned keyId, double fallback, int digits) const {
    const std::string text = LoadText(keyId, RealText(fallback, digits));
    double value = 0.0;
    return ScanReal(text.c_str(), &value, nullptr) ? value : 0.0;
  }

  // LoadInt and LoadReal for a value that must pass `valid`: one that does
  // not is replaced by `fallback`, which is written back, and a line of
  // `replaced` names it.
  int LoadCheckedInt(unsigned keyId, int fallback, bool (*valid)(int),
                     std::vector<std::string>& replaced) const {
    const long value = LoadInt(keyId, fallback);
    if (value >= INT_MIN && value <= INT_MAX && valid(static_cast<int>(value))) return static_cast<int>(value);
    Replace(keyId, std::to_string(value), std::to_string(fallback), replaced);
    return fallback;
  }
  double LoadCheckedReal(unsigned keyId, double fallback, int digits, bool (*valid)(double),
                         std::vector<std::string>& replaced) const {
    const std::string fallbackText = RealText(fallback, digits);
    const std::string text = LoadText(keyId, fallbackText);
    double value = 0.0;
    if (ScanReal(text.c_str(), &value, nullptr) && valid(value)) return value;
    Replace(keyId, text, fallbackText, replaced);
    return fallback;
  }

  void SaveInt(unsigned keyId, long value) const {
    m_profile.WriteInt(m_section, ProgramString(keyId), value);
  }
  void SaveText(unsigned keyId, const std::string& value) const {
    m_profile.WriteString(m_section, ProgramString(keyId), value);
  }

 private:
  void Replace(unsigned keyId, const std::string& stored, const std::string& fallback,
               std::vector<std::string>& replaced) const {
    const std::string key = ProgramString(keyId);
    m_profile.WriteString(m_section, key, fallback);
    replaced.push_back(OutOfRangeText(IDS_SETTING_OUT_OF_RANGE, key, stored, fallback));
  }

  const Profile& m_profile;
  ProfileChange m_change;
  std::string m_section;
  std::string m_marker;
};

// Copies `text` into a fixed field, cut to fit, always terminated.
template <std::size_t N>
void CopyText(char (&field)[N], const std::string& text) {
  const std::size_t n = text.size() < N - 1 ? text.size() : N - 1;
  std::memcpy(field, text.data(), n);
  field[n] = '\0';
}

}  // namespace

std::string ColorText(SettingsColor color) {
  static const char kDigits[] = "0123456789abcdef";
  char buffer[16];
  int n = 0;
  do {
    buffer[n++] = kDigits[color & 0xFu];
    color >>= 4;
  } while (color != 0);
  std::string text = "0x";
  while (n > 0) text += buffer[--n];
  return text;
}

SettingsColor ParseColor(const std::string& text) {
  return static_cast<SettingsColor>(std::strtoul(text.c_str(), nullptr, 16));
}

// ---------------------------------------------------------------------------
// Fit settings

FitSet::FitSet(const Profile* profile) : m_pProfile(profile) { LoadFromRegistry(); }

FitSet::~FitSet() { delete m_pSelection; }

bool FitSet::ValidChoice(int value) { return value == 0 || value == 1; }

bool FitSet::ValidAccuracy(double value) { return value > 0.0 && value < 1.0; }

bool FitSet::ValidSignificance(double value) { return value > 0.0 && value < 1.0; }

bool FitSet::ValidBound(double value) { return std::isfinite(value); }

std::string OutOfRangeText(unsigned textId, const std::string& key, const std::string& stored,
                           const std::string& fallback) {
  std::string text = ProgramString(textId);
  const std::pair<const char*, const std::string*> fields[] = {{"%1", &key}, {"%2", &stored}, {"%3", &fallback}};
  for (const auto& [mark, value] : fields) {
    const std::size_t at = text.find(mark);
    if (at != std::string::npos) text.replace(at, 2, *value);
  }
  return text;
}

void ReportReplacedValues(const std::vector<std::string>& lines) {
  if (lines.empty()) return;
  std::string text;
  for (const std::string& line : lines) text += (text.empty() ? "" : "\n") + line;
  ShowMessageBox(text.c_str(), kProgramCaption, MB_OK | MB_ICONEXCLAMATION);
}

void FitSet::LoadFromRegistry() {
  m_pSelection = new BArray(kSelectionBits);
  std::vector<std::string> replaced;
  {
    const Section s(*m_pProfile, IDS_FITSET_SECTION);
    m_bChi2Test = s.LoadFlag(236, false);
    m_bKsTest = s.LoadFlag(237, true);
    m_bAdTest = s.LoadFlag(238, false);
    m_bUserSetBound = s.LoadFlag(245, false);
    // A value that would change the results without a word is replaced by
    // its default (and the default stored), and said once.
    m_nFixedBound = s.LoadCheckedInt(244, 1, ValidChoice, replaced);
    m_nInitialization = s.LoadCheckedInt(241, 1, ValidChoice, replaced);
    m_nIntervalType = s.LoadCheckedInt(239, 1, ValidChoice, replaced);
    m_dAccuracy = s.LoadCheckedReal(240, 0.0003, 1, ValidAccuracy, replaced);
    m_dSignificance = s.LoadCheckedReal(242, 0.05, 1, ValidSignificance, replaced);
    m_dBound = s.LoadCheckedReal(243, 0.0, 6, ValidBound, replaced);
    // The corrected tests are never carried over from one run to the next;
    // a stored 0 stays as it is.
    m_bCorrectedTests = false;
    if (m_pProfile->GetInt(ProgramString(IDS_FITSET_SECTION), ProgramString(449), -1) != 0) s.SaveInt(449, 0);
  }
  ReportReplacedValues(replaced);
}

void FitSet::SaveToRegistry() {
  if (!m_pProfile->CheckUsable()) return;
  const Section s(*m_pProfile, IDS_FITSET_SECTION);
  s.SaveInt(236, m_bChi2Test ? 1 : 0);
  s.SaveInt(237, m_bKsTest ? 1 : 0);
  s.SaveInt(238, m_bAdTest ? 1 : 0);
  s.SaveInt(244, m_nFixedBound);
  s.SaveInt(245, m_bUserSetBound ? 1 : 0);
  s.SaveInt(241, m_nInitialization);
  s.SaveInt(239, m_nIntervalType);
  s.SaveText(240, RealText(m_dAccuracy, 1));
  s.SaveText(242, RealText(m_dSignificance, 1));
  s.SaveText(243, RealText(m_dBound, 6));
  s.SaveInt(449, m_bCorrectedTests ? 1 : 0);
}

bool FitSet::NoContinuousSelected() const {
  const int count = MaxDistributionNumber();
  for (int i = 0; i < count; ++i) {
    if (m_pSelection->Test(i) && DistributionType(i) == 1) return false;
  }
  return true;
}

// ---------------------------------------------------------------------------
// Print settings

PrintSet::PrintSet(const Profile* profile) : m_pProfile(profile) { LoadFromRegistry(); }

void PrintSet::LoadFromRegistry() {
  m_lfFont = SettingsFont{};
  const Section s(*m_pProfile, IDS_PRINTSET_SECTION);
  m_nPrintType = static_cast<int>(s.LoadInt(209, 0));
  m_nPrintLabel = static_cast<int>(s.LoadInt(210, 1));
  m_bHeaderTitle = static_cast<int>(s.LoadInt(211, 1));
  m_bHeaderDate = static_cast<int>(s.LoadInt(212, 0));
  m_bHeaderPage = static_cast<int>(s.LoadInt(213, 0));
  m_bFooterTitle = static_cast<int>(s.LoadInt(214, 0));
  m_bFooterDate = static_cast<int>(s.LoadInt(215, 0));
  m_bFooterPage = static_cast<int>(s.LoadInt(216, 0));
  m_lfFont.lfHeight = static_cast<std::int32_t>(s.LoadInt(218, 14) * 10);
  m_lfFont.lfWeight = static_cast<std::int32_t>(s.LoadInt(220, 400));
  m_lfFont.lfItalic = s.LoadInt(221, 0) != 0 ? 1 : 0;
  CopyText(m_lfFont.lfFaceName, s.LoadText(217, ProgramString(IDS_PRINT_DEFAULT_FACE)));
  CopyText(m_szStyle, s.LoadText(234, ProgramString(IDS_PRINT_DEFAULT_STYLE)));
}

void PrintSet::SaveToRegistry() {
  if (!m_pProfile->CheckUsable()) return;
  const Section s(*m_pProfile, IDS_PRINTSET_SECTION);
  s.SaveInt(209, m_nPrintType);
  s.SaveInt(210, m_nPrintLabel);
  s.SaveInt(211, m_bHeaderTitle);
  s.SaveInt(212, m_bHeaderDate);
  s.SaveInt(213, m_bHeaderPage);
  s.SaveInt(214, m_bFooterTitle);
  s.SaveInt(215, m_bFooterDate);
  s.SaveInt(216, m_bFooterPage);
  s.SaveInt(218, m_lfFont.lfHeight / 10);
  s.SaveInt(220, m_lfFont.lfWeight);
  s.SaveInt(221, m_lfFont.lfItalic != 0 ? 1 : 0);
  s.SaveText(217, m_lfFont.lfFaceName);
  s.SaveText(234, m_szStyle);
}

// ---------------------------------------------------------------------------
// Graph defaults

GraphSet::GraphSet(const Profile* profile) : m_pProfile(profile) {
  m_lfMain = SettingsFont{};
  m_lfAxis = SettingsFont{};
  m_lfNum = SettingsFont{};
  Transfer(false);
}

void GraphSet::SaveToRegistry() {
  if (!m_pProfile->CheckUsable()) return;
  Transfer(true);
}

namespace {

// Loads (save false) or saves one value of each kind, with the default
// given by a string id or a number.
class GraphValues {
 public:
  GraphValues(const Profile& profile, bool save) : m_s(profile, IDS_GRAPHSET_SECTION), m_save(save) {}

  template <std::size_t N>
  void Text(unsigned keyId, unsigned defaultId, char (&field)[N]) const {
    if (m_save) {
      m_s.SaveText(keyId, field);
    } else {
      CopyText(field, m_s.LoadText(keyId, ProgramString(defaultId)));
    }
  }
  void Flag(unsigned keyId, bool fallback, bool& field) const {
    if (m_save) {
      m_s.SaveInt(keyId, field ? 1 : 0);
    } else {
      field = m_s.LoadFlag(keyId, fallback);
    }
  }
  void Italic(unsigned keyId, std::uint8_t& field) const {
    if (m_save) {
      m_s.SaveInt(keyId, field == 1 ? 1 : 0);
    } else {
      field = m_s.LoadInt(keyId, 0) == 1 ? 1 : 0;
    }
  }
  template <typename T>
  void Int(unsigned keyId, long fallback, T& field) const {
    if (m_save) {
      m_s.SaveInt(keyId, field);
    } else {
      field = static_cast<T>(m_s.LoadInt(keyId, fallback));
    }
  }
  void Color(unsigned keyId, unsigned defaultId, SettingsColor& field) const {
    if (m_save) {
      m_s.SaveText(keyId, ColorText(field));
    } else {
      field = ParseColor(m_s.LoadText(keyId, ProgramString(defaultId)));
    }
  }
  void Font(unsigned faceId, unsigned styleId, unsigned heightId, unsigned weightId,
            unsigned italicId, long height, SettingsFont& font, char (&style)[kGraphSetStyleSize],
            unsigned styleDefaultId) const {
    Text(faceId, 299, font.lfFaceName);
    Text(styleId, styleDefaultId, style);
    Int(heightId, height, font.lfHeight);
    Int(weightId, 700, font.lfWeight);
    Italic(italicId, font.lfItalic);
  }

 private:
  Section m_s;
  bool m_save;
};

}  // namespace

void GraphSet::Transfer(bool save) {
  const GraphValues v(*m_pProfile, save);
  // The graph windows' titles, in the order of their keys.
  for (const GraphTitleSetting& title : kGraphTitleSettings) v.Text(title.key, title.byDefault, this->*title.title);
  v.Text(316, 318, m_szInputLegend);
  v.Text(317, 319, m_szFitLegend);
  v.Flag(274, true, m_bXaxisDefault);
  v.Flag(275, true, m_bYaxisDefault);
  v.Flag(276, true, m_bCenterLine);
  v.Flag(277, false, m_bGridOverlay);
  v.Flag(278, true, m_bTicksOverlay);
  v.Int(279, 1, m_nFrame);
  v.Int(280, 3, m_nGrid);
  v.Int(281, 0, m_nTicks);
  v.Flag(282, false, m_bLegend);
  v.Flag(283, false, m_bScaleFactor);
  v.Flag(284, true, m_bXaxisNumbers);
  v.Flag(285, true, m_bYaxisNumbers);
  v.Int(286, 1, m_nYaxisTitleFormat);
  v.Font(287, 326, 288, 289, 290, 18, m_lfMain, m_szMainStyle, 329);
  v.Font(291, 327, 292, 293, 294, 14, m_lfAxis, m_szAxisStyle, 330);
  v.Font(295, 328, 296, 297, 298, 14, m_lfNum, m_szNumStyle, 331);
  v.Color(300, 308, m_crText);
  v.Color(301, 309, m_crBackground);
  v.Color(302, 310, m_crFrame);
  v.Color(303, 311, m_crGrid);
  v.Color(304, 312, m_crTicks);
  v.Color(305, 313, m_crInput);
  v.Color(306, 314, m_crFit);
  v.Color(307, 315, m_crBarshade);
  v.Int(320, 0, m_nGraphType);
  v.Int(321, 3, m_nInputType);
  v.Int(322, 1, m_nFitType);
  v.Int(323, 1, m_nFreqType);
  v.Flag(324, true, m_bBarshade);
}

namespace {

// The default title of graph kind `kind`; null for a kind without one.
template <typename Set>
auto KindTitle(Set& set, int kind) -> decltype(&set.m_szInputTitle) {
  for (const GraphTitleSetting& title : kGraphTitleSettings) {
    if (title.graphKind == kind) return &(set.*title.title);
  }
  return nullptr;
}

// Copies a record's text (zero-terminated within its field of M bytes) into
// a field of N bytes, cut to fit.
template <std::size_t N, std::size_t M>
void CopyField(char (&field)[N], const char (&text)[M]) {
  CopyText(field, std::string(text, strnlen(text, M)));
}

// The font fields the settings keep, the others zero.
LOGFONT KeptFont(const LOGFONT& font) {
  LOGFONT out{};
  out.lfHeight = font.lfHeight;
  out.lfWeight = font.lfWeight;
  out.lfItalic = font.lfItalic;
  CopyField(out.lfFaceName, font.lfFaceName);
  return out;
}

}  // namespace

wingraph* GraphSet::FillWingraph(wingraph* out, int kind) const {
  out->xAxisDefault = m_bXaxisDefault;
  out->yAxisDefault = m_bYaxisDefault;
  out->frame = m_nFrame;
  out->grid = m_nGrid;
  out->ticks = m_nTicks;
  out->centerLine = m_bCenterLine;
  out->gridOverlay = m_bGridOverlay;
  out->ticksOverlay = m_bTicksOverlay;
  const auto* title = KindTitle(*this, kind);
  if (title != nullptr) {
    CopyField(out->title, *title);
  } else {
    out->title[0] = '\0';
  }
  out->xAxisTitle[0] = '\0';
  out->yAxisTitle[0] = '\0';
  out->legend = m_bLegend;
  out->scaleFactor = m_bScaleFactor;
  out->xAxisNumbers = m_bXaxisNumbers;
  out->yAxisNumbers = m_bYaxisNumbers;
  out->yAxisTitleFormat = m_nYaxisTitleFormat;
  out->mainFont = KeptFont(m_lfMain);
  out->axisFont = KeptFont(m_lfAxis);
  out->numFont = KeptFont(m_lfNum);
  CopyField(out->mainStyle, m_szMainStyle);
  CopyField(out->axisStyle, m_szAxisStyle);
  CopyField(out->numStyle, m_szNumStyle);
  out->textColor = m_crText;
  out->backgroundColor = m_crBackground;
  out->frameColor = m_crFrame;
  out->gridColor = m_crGrid;
  out->ticksColor = m_crTicks;
  return out;
}

datagraph* GraphSet::FillDatagraph(datagraph* series, bool input) const {
  series->graphType = m_nGraphType;
  series->barshadeColor = m_crBarshade;
  series->barshade = m_bBarshade;
  series->freqType = m_nFreqType;
  series->drawStyle = input ? m_nInputType : m_nFitType;
  series->color = input ? m_crInput : m_crFit;
  CopyField(series->name, input ? m_szInputLegend : m_szFitLegend);
  series->x = nullptr;
  series->y = nullptr;
  return series;
}

void GraphSet::UpdateFromGraph(const wingraph* graph, int kind, const datagraph* series, bool input) {
  if (graph == nullptr || series == nullptr) return;
  if (!input) {
    m_nFitType = series->drawStyle;
    m_crFit = series->color;
    return;
  }
  m_nInputType = series->drawStyle;
  m_crInput = series->color;
  m_bXaxisDefault = graph->xAxisDefault;
  m_bYaxisDefault = graph->yAxisDefault;
  m_nFrame = graph->frame;
  m_nGrid = graph->grid;
  m_nTicks = graph->ticks;
  m_bCenterLine = graph->centerLine;
  m_bGridOverlay = graph->gridOverlay;
  m_bTicksOverlay = graph->ticksOverlay;
  m_bLegend = graph->legend;
  m_bScaleFactor = graph->scaleFactor;
  m_bXaxisNumbers = graph->xAxisNumbers;
  m_bYaxisNumbers = graph->yAxisNumbers;
  m_nYaxisTitleFormat = graph->yAxisTitleFormat;
  m_lfMain = KeptFont(graph->mainFont);
  m_lfAxis = KeptFont(graph->axisFont);
  m_lfNum = KeptFont(graph->numFont);
  CopyField(m_szMainStyle, graph->mainStyle);
  CopyField(m_szAxisStyle, graph->axisStyle);
  CopyField(m_szNumStyle, graph->numStyle);
  m_crText = graph->textColor;
  m_crBackground = graph->backgroundColor;
  m_crFrame = graph->frameColor;
  m_crGrid = graph->gridColor;
  m_crTicks = graph->ticksColor;
  if (auto* title = KindTitle(*this, kind)) CopyField(*title, graph->title);
  m_nGraphType = series->graphType;
  m_crBarshade = series->barshadeColor;
  m_bBarshade = series->barshade;
  m_nFreqType = series->freqType;
}
