/*
 * Loads, checks and saves three groups of settings, for fitting, printing and graphs, and carries
 * the graph group to and from the records of a graph window. Loads and saves go through a Section,
 * which makes its writes one change of the store and fills in defaults for absent values. Fit
 * values are also checked, and the replaced ones are reported together once the Section has
 * closed. Graph values pass through Transfer, one list that runs in either direction. A set needs
 * a non-null Profile that stays alive as long as the set loads or saves.
 */
#include "app/kit/settings.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "app/kit/settingkeys.h"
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
    // -1 serves as the sign for "absent", so a setting whose legal values include -1 cannot be
    // kept this way: it would be overwritten by its default at the next load.
    const long value = m_profile.GetInt(m_section, key, -1);
    if (value != -1) return value;
    m_profile.WriteInt(m_section, key, fallback);
    return fallback;
  }
  // Only a stored 1 means true; 0, 2 or another number reads as false and stays in the store
  // unchanged.
  bool LoadFlag(unsigned keyId, bool fallback) const { return LoadInt(keyId, fallback ? 1 : 0) == 1; }

  // The stored text; the missing marker (absent, or the store unusable)
  // gives `fallback`, written back at once.
  std::string LoadText(unsigned keyId, const std::string& fallback) const {
    const std::string key = ProgramString(keyId);
    // The marker plays the part that -1 plays for integers: a stored text equal to it counts as
    // absent. An empty stored text is a value of its own as long as the marker is not empty.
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
    // The range test must come before the cast. Where long has 64 bits, a stored 4294967297 would
    // otherwise narrow to 1 and pass a check for 0 or 1.
    if (value >= INT_MIN && value <= INT_MAX && valid(static_cast<int>(value))) return static_cast<int>(value);
    Replace(keyId, std::to_string(value), std::to_string(fallback), replaced);
    return fallback;
  }
  double LoadCheckedReal(unsigned keyId, double fallback, int digits, bool (*valid)(double),
                         std::vector<std::string>& replaced) const {
    // The same text serves as the default written for an absent key and as the replacement named
    // in the message, so store and message agree.
    const std::string fallbackText = RealText(fallback, digits);
    const std::string text = LoadText(keyId, fallbackText);
    double value = 0.0;
    // The check runs only on a scanned number. Text that is no number takes the same way as a
    // number out of range, and the message quotes it as it was stored.
    if (ScanReal(text.c_str(), &value, nullptr) && valid(value)) return value;
    Replace(keyId, text, fallbackText, replaced);
    return fallback;
  }

  // The same by a named setting.
  bool Load(const FlagSetting& setting) const { return LoadFlag(setting.key, setting.byDefault); }
  long Load(const IntSetting& setting) const { return LoadInt(setting.key, setting.byDefault); }
  std::string Load(const TextSetting& setting) const {
    return LoadText(setting.key, ProgramString(setting.byDefault));
  }
  int LoadChecked(const IntSetting& setting, bool (*valid)(int), std::vector<std::string>& replaced) const {
    // The cast assumes a default that fits an int, and the default itself is not checked, so a new
    // setting needs one that passes its own check.
    return LoadCheckedInt(setting.key, static_cast<int>(setting.byDefault), valid, replaced);
  }
  double LoadChecked(const RealSetting& setting, bool (*valid)(double), std::vector<std::string>& replaced) const {
    return LoadCheckedReal(setting.key, setting.byDefault, setting.digits, valid, replaced);
  }

  void SaveInt(unsigned keyId, long value) const {
    m_profile.WriteInt(m_section, ProgramString(keyId), value);
  }
  void SaveText(unsigned keyId, const std::string& value) const {
    m_profile.WriteString(m_section, ProgramString(keyId), value);
  }

 private:
  // Writes the default and only collects the message. The box is left to the caller, which can
  // show it after the change of the store has ended.
  void Replace(unsigned keyId, const std::string& stored, const std::string& fallback,
               std::vector<std::string>& replaced) const {
    const std::string key = ProgramString(keyId);
    m_profile.WriteString(m_section, key, fallback);
    replaced.push_back(OutOfRangeText(IDS_SETTING_OUT_OF_RANGE, key, stored, fallback));
  }

  // A reference, so a Section must not outlive the profile it was made with.
  const Profile& m_profile;
  // Opens the change when the Section is made and closes it when the Section is destroyed. The
  // scope of a Section therefore decides when the store's file can be rewritten.
  ProfileChange m_change;
  std::string m_section;
  std::string m_marker;
};

// Copies `text` into a fixed field, cut to fit, always terminated.
template <std::size_t N>
void CopyText(char (&field)[N], const std::string& text) {
  // One byte is kept for the terminator: a field of 5 bytes takes at most 4 bytes of text. The cut
  // counts bytes, not characters.
  const std::size_t n = text.size() < N - 1 ? text.size() : N - 1;
  std::memcpy(field, text.data(), n);
  field[n] = '\0';
}

}  // namespace

// Writes a colour as "0x" and lower-case hex digits without leading zeros, the form ParseColor
// reads back. The digits come out lowest first and are then reversed: 0xff80 fills the buffer with
// "08ff" and gives "0xff80".
std::string ColorText(SettingsColor color) {
  static const char kDigits[] = "0123456789abcdef";
  char buffer[16];
  int n = 0;
  // The test stands at the end so that 0 still yields one digit, "0x0".
  do {
    buffer[n++] = kDigits[color & 0xFu];
    color >>= 4;
  } while (color != 0);
  std::string text = "0x";
  while (n > 0) text += buffer[--n];
  return text;
}

SettingsColor ParseColor(const std::string& text) {
  // Base 16 accepts the text with or without "0x". Text without a leading hex number gives 0, and
  // whatever follows the number is ignored.
  return static_cast<SettingsColor>(std::strtoul(text.c_str(), nullptr, 16));
}

// ---------------------------------------------------------------------------
// Fit settings

FitSet::FitSet(const Profile* profile) : m_pProfile(profile) { LoadFromRegistry(); }

// Frees the selection that LoadFromRegistry allocated during construction.
FitSet::~FitSet() { delete m_pSelection; }

// A plain function of this shape can be passed to Section::LoadChecked as its check, as can the
// three below.
bool FitSet::ValidChoice(int value) { return value == 0 || value == 1; }

// Both ends are shut out. NaN fails too, because comparisons with it are false.
bool FitSet::ValidAccuracy(double value) { return value > 0.0 && value < 1.0; }

bool FitSet::ValidSignificance(double value) { return value > 0.0 && value < 1.0; }

// A bound may have either sign or be zero; only infinities and NaN are refused.
bool FitSet::ValidBound(double value) { return std::isfinite(value); }

// Fills the marks %1, %2 and %3 of a program string with key, stored value and default. The marks
// may stand in any order in the string, and one that is missing is passed over.
std::string OutOfRangeText(unsigned textId, const std::string& key, const std::string& stored,
                           const std::string& fallback) {
  std::string text = ProgramString(textId);
  const std::pair<const char*, const std::string*> fields[] = {{"%1", &key}, {"%2", &stored}, {"%3", &fallback}};
  for (const auto& [mark, value] : fields) {
    const std::size_t at = text.find(mark);
    // 2 is the length of a mark.
    if (at != std::string::npos) text.replace(at, 2, *value);
  }
  return text;
}

// Joins the lines with line breaks into a single box, so several bad values cost the user one
// click. Without lines no box appears.
void ReportReplacedValues(const std::vector<std::string>& lines) {
  if (lines.empty()) return;
  std::string text;
  for (const std::string& line : lines) text += (text.empty() ? "" : "\n") + line;
  ShowMessageBox(text.c_str(), kProgramCaption, MB_OK | MB_ICONEXCLAMATION);
}

void FitSet::LoadFromRegistry() {
  // Allocated here and owned by the set until its destructor runs.
  m_pSelection = new BArray(kSelectionBits);
  std::vector<std::string> replaced;
  {
    // The Section lives only in this inner block. Its change ends before the message box below
    // opens, so the replaced values do not wait for the user's answer.
    const Section s(*m_pProfile, IDS_FITSET_SECTION);
    m_bChi2Test = s.Load(settings::kChiSquaredTest);
    m_bKsTest = s.Load(settings::kKsTest);
    m_bAdTest = s.Load(settings::kAdTest);
    m_bUserSetBound = s.Load(settings::kUserSetBound);
    // A value that would change the results without a word is replaced by
    // its default (and the default stored), and said once.
    m_nFixedBound = s.LoadChecked(settings::kFixedBound, ValidChoice, replaced);
    m_nInitialization = s.LoadChecked(settings::kInitialization, ValidChoice, replaced);
    m_nIntervalType = s.LoadChecked(settings::kIntervalType, ValidChoice, replaced);
    m_dAccuracy = s.LoadChecked(settings::kAccuracy, ValidAccuracy, replaced);
    m_dSignificance = s.LoadChecked(settings::kSignificance, ValidSignificance, replaced);
    m_dBound = s.LoadChecked(settings::kBound, ValidBound, replaced);
    // The corrected tests are never carried over from one run to the next;
    // a stored 0 stays as it is.
    m_bCorrectedTests = false;
    // Read straight from the profile because LoadInt would write a default back. Here an absent
    // value (-1) or a stored 1 leads to one write of 0, and a stored 0 to none. With an unusable
    // store the read gives -1 and the write does nothing.
    if (m_pProfile->GetInt(ProgramString(IDS_FITSET_SECTION), ProgramString(settings::kCorrectedTests.key), -1) !=
        settings::kCorrectedTests.byDefault) {
      s.SaveInt(settings::kCorrectedTests.key, settings::kCorrectedTests.byDefault);
    }
  }
  ReportReplacedValues(replaced);
}

void FitSet::SaveToRegistry() {
  // Asked before the Section is made, so an unusable store costs one message and no attempt to
  // write.
  if (!m_pProfile->CheckUsable()) return;
  const Section s(*m_pProfile, IDS_FITSET_SECTION);
  s.SaveInt(settings::kChiSquaredTest.key, m_bChi2Test ? 1 : 0);
  s.SaveInt(settings::kKsTest.key, m_bKsTest ? 1 : 0);
  s.SaveInt(settings::kAdTest.key, m_bAdTest ? 1 : 0);
  s.SaveInt(settings::kFixedBound.key, m_nFixedBound);
  s.SaveInt(settings::kUserSetBound.key, m_bUserSetBound ? 1 : 0);
  s.SaveInt(settings::kInitialization.key, m_nInitialization);
  s.SaveInt(settings::kIntervalType.key, m_nIntervalType);
  // The number of digits limits what survives a save. With one significant digit an accuracy of
  // 0.00034 is stored as 0.0003, while this object keeps the full value until it is loaded anew.
  s.SaveText(settings::kAccuracy.key, RealText(m_dAccuracy, settings::kAccuracy.digits));
  s.SaveText(settings::kSignificance.key, RealText(m_dSignificance, settings::kSignificance.digits));
  s.SaveText(settings::kBound.key, RealText(m_dBound, settings::kBound.digits));
  // Stored as it stands, although the next load sets it back to off.
  s.SaveInt(settings::kCorrectedTests.key, m_bCorrectedTests ? 1 : 0);
}

// Bit i of the selection stands for entry i of the catalogue, and type 1 is the one looked for. An
// empty selection answers true.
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
  // Clears the font fields that have no key in the store, so they are zero and not left over.
  m_lfFont = SettingsFont{};
  const Section s(*m_pProfile, IDS_PRINTSET_SECTION);
  m_nPrintType = static_cast<int>(s.Load(settings::kPrintType));
  m_nPrintLabel = static_cast<int>(s.Load(settings::kPrintLabel));
  m_bHeaderTitle = static_cast<int>(s.Load(settings::kHeaderTitle));
  m_bHeaderDate = static_cast<int>(s.Load(settings::kHeaderDate));
  m_bHeaderPage = static_cast<int>(s.Load(settings::kHeaderPage));
  m_bFooterTitle = static_cast<int>(s.Load(settings::kFooterTitle));
  m_bFooterDate = static_cast<int>(s.Load(settings::kFooterDate));
  m_bFooterPage = static_cast<int>(s.Load(settings::kFooterPage));
  // The store holds whole points, the font tenths of a point: 14 becomes 140. SaveToRegistry
  // divides by 10 again, and the two must change together.
  m_lfFont.lfHeight = static_cast<std::int32_t>(s.Load(settings::kPrintHeight) * 10);
  m_lfFont.lfWeight = static_cast<std::int32_t>(s.Load(settings::kPrintWeight));
  // Any number but 0 means italic here, unlike the graph fonts, where only 1 does.
  m_lfFont.lfItalic = s.Load(settings::kPrintItalic) != 0 ? 1 : 0;
  CopyText(m_lfFont.lfFaceName, s.Load(settings::kPrintFace));
  CopyText(m_szStyle, s.Load(settings::kPrintStyle));
}

void PrintSet::SaveToRegistry() {
  if (!m_pProfile->CheckUsable()) return;
  const Section s(*m_pProfile, IDS_PRINTSET_SECTION);
  s.SaveInt(settings::kPrintType.key, m_nPrintType);
  s.SaveInt(settings::kPrintLabel.key, m_nPrintLabel);
  s.SaveInt(settings::kHeaderTitle.key, m_bHeaderTitle);
  s.SaveInt(settings::kHeaderDate.key, m_bHeaderDate);
  s.SaveInt(settings::kHeaderPage.key, m_bHeaderPage);
  s.SaveInt(settings::kFooterTitle.key, m_bFooterTitle);
  s.SaveInt(settings::kFooterDate.key, m_bFooterDate);
  s.SaveInt(settings::kFooterPage.key, m_bFooterPage);
  // Integer division drops a fraction of a point: 145 is stored as 14.
  s.SaveInt(settings::kPrintHeight.key, m_lfFont.lfHeight / 10);
  s.SaveInt(settings::kPrintWeight.key, m_lfFont.lfWeight);
  s.SaveInt(settings::kPrintItalic.key, m_lfFont.lfItalic != 0 ? 1 : 0);
  s.SaveText(settings::kPrintFace.key, m_lfFont.lfFaceName);
  s.SaveText(settings::kPrintStyle.key, m_szStyle);
}

// ---------------------------------------------------------------------------
// Graph defaults

GraphSet::GraphSet(const Profile* profile) : m_pProfile(profile) {
  // The fonts are cleared first because Transfer fills only face, height, weight and italic.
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
  // Holding a Section makes the whole run over the graph values one change of the store, which
  // ends when this object is destroyed.
  GraphValues(const Profile& profile, bool save) : m_s(profile, IDS_GRAPHSET_SECTION), m_save(save) {}

  template <std::size_t N>
  void Text(const TextSetting& setting, char (&field)[N]) const {
    if (m_save) {
      m_s.SaveText(setting.key, field);
    } else {
      CopyText(field, m_s.Load(setting));
    }
  }
  void Flag(const FlagSetting& setting, bool& field) const {
    if (m_save) {
      m_s.SaveInt(setting.key, field ? 1 : 0);
    } else {
      field = m_s.Load(setting);
    }
  }
  // Takes a bare key because the default is fixed as off. Only 1 counts as italic in both
  // directions, so another non-zero value in the font is saved as 0.
  void Italic(unsigned keyId, std::uint8_t& field) const {
    if (m_save) {
      m_s.SaveInt(keyId, field == 1 ? 1 : 0);
    } else {
      field = m_s.LoadInt(keyId, 0) == 1 ? 1 : 0;
    }
  }
  template <typename T>
  void Int(const IntSetting& setting, T& field) const {
    if (m_save) {
      m_s.SaveInt(setting.key, field);
    } else {
      // The stored long is narrowed to the field's own type without a range check.
      field = static_cast<T>(m_s.Load(setting));
    }
  }
  void Color(const TextSetting& setting, SettingsColor& field) const {
    if (m_save) {
      m_s.SaveText(setting.key, ColorText(field));
    } else {
      // The default is a program string too, so a stored colour and a default one go through the
      // same parser.
      field = ParseColor(m_s.Load(setting));
    }
  }
  // The style name has a key of its own and is held beside the font, not in it, so the two are
  // passed together.
  void Font(const FontSetting& setting, SettingsFont& font, char (&style)[kGraphSetStyleSize]) const {
    Text(setting.face, font.lfFaceName);
    Text(setting.style, style);
    Int(setting.height, font.lfHeight);
    Int(setting.weight, font.lfWeight);
    Italic(setting.italic, font.lfItalic);
  }

 private:
  Section m_s;
  bool m_save;
};

}  // namespace

// Names each graph setting once for both directions, so loading and saving cannot drift apart. A
// new setting needs one line here, with its key and field.
void GraphSet::Transfer(bool save) {
  const GraphValues v(*m_pProfile, save);
  // The graph windows' titles, in the order of their keys.
  for (const GraphTitleSetting& title : kGraphTitleSettings) v.Text({title.key, title.byDefault}, this->*title.title);
  v.Text(settings::kInputLegend, m_szInputLegend);
  v.Text(settings::kFitLegend, m_szFitLegend);
  v.Flag(settings::kXAxisDefault, m_bXaxisDefault);
  v.Flag(settings::kYAxisDefault, m_bYaxisDefault);
  v.Flag(settings::kCentreLine, m_bCenterLine);
  v.Flag(settings::kGridOverlay, m_bGridOverlay);
  v.Flag(settings::kTicksOverlay, m_bTicksOverlay);
  v.Int(settings::kFrame, m_nFrame);
  v.Int(settings::kGrid, m_nGrid);
  v.Int(settings::kTicks, m_nTicks);
  v.Flag(settings::kLegend, m_bLegend);
  v.Flag(settings::kScaleFactor, m_bScaleFactor);
  v.Flag(settings::kXAxisNumbers, m_bXaxisNumbers);
  v.Flag(settings::kYAxisNumbers, m_bYaxisNumbers);
  v.Int(settings::kYAxisTitleFormat, m_nYaxisTitleFormat);
  v.Font(settings::kMainFont, m_lfMain, m_szMainStyle);
  v.Font(settings::kAxisFont, m_lfAxis, m_szAxisStyle);
  v.Font(settings::kNumberFont, m_lfNum, m_szNumStyle);
  v.Color(settings::kTextColor, m_crText);
  v.Color(settings::kBackgroundColor, m_crBackground);
  v.Color(settings::kFrameColor, m_crFrame);
  v.Color(settings::kGridColor, m_crGrid);
  v.Color(settings::kTicksColor, m_crTicks);
  v.Color(settings::kInputColor, m_crInput);
  v.Color(settings::kFitColor, m_crFit);
  v.Color(settings::kBarShadeColor, m_crBarshade);
  v.Int(settings::kGraphType, m_nGraphType);
  v.Int(settings::kInputType, m_nInputType);
  v.Int(settings::kFitType, m_nFitType);
  v.Int(settings::kFreqType, m_nFreqType);
  v.Flag(settings::kBarShade, m_bBarshade);
}

namespace {

// The default title of graph kind `kind`; null for a kind without one.
template <typename Set>
auto KindTitle(Set& set, int kind) -> decltype(&set.m_szInputTitle) {
  // The result type follows Set: a const set gives a pointer for reading, a changeable one a
  // pointer that UpdateFromGraph can write through. It points to the whole array, so CopyField
  // still knows the size.
  for (const GraphTitleSetting& title : kGraphTitleSettings) {
    if (title.graphKind == kind) return &(set.*title.title);
  }
  return nullptr;
}

// Copies a record's text (zero-terminated within its field of M bytes) into
// a field of N bytes, cut to fit.
template <std::size_t N, std::size_t M>
void CopyField(char (&field)[N], const char (&text)[M]) {
  // strnlen stops at M, so a field that is full and has no terminator is not read past its end.
  CopyText(field, std::string(text, strnlen(text, M)));
}

// The font fields the settings keep, the others zero.
LOGFONT KeptFont(const LOGFONT& font) {
  // Starts from zero, so fields such as width and escapement never carry over from a window's font
  // into the settings.
  LOGFONT out{};
  out.lfHeight = font.lfHeight;
  out.lfWeight = font.lfWeight;
  out.lfItalic = font.lfItalic;
  CopyField(out.lfFaceName, font.lfFaceName);
  return out;
}

}  // namespace

// Prepares a graph record from the defaults and returns the same pointer. The caller owns the
// record, which must not be null.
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
    // A kind without a default title gets an empty one, so no earlier text remains in the record.
    out->title[0] = '\0';
  }
  // The settings hold no axis titles, so these start empty.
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
  // Input and fit series differ only in style, colour and legend; the other values are common to
  // both.
  series->drawStyle = input ? m_nInputType : m_nFitType;
  series->color = input ? m_crInput : m_crFit;
  CopyField(series->name, input ? m_szInputLegend : m_szFitLegend);
  // Earlier pointers are overwritten, not freed, so points must be attached after this call.
  series->x = nullptr;
  series->y = nullptr;
  return series;
}

// Takes a window's look over as the new defaults, in memory only; SaveToRegistry stores them. If
// either record is null nothing changes, even for a fit series, which needs no graph.
void GraphSet::UpdateFromGraph(const wingraph* graph, int kind, const datagraph* series, bool input) {
  if (graph == nullptr || series == nullptr) return;
  // A fit series gives only its own style and colour. The settings of the graph as a whole are
  // taken with the input series.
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
  // A kind without a default title leaves the stored titles alone. Axis titles and the series'
  // name are not taken over either.
  if (auto* title = KindTitle(*this, kind)) CopyField(*title, graph->title);
  m_nGraphType = series->graphType;
  m_crBarshade = series->barshadeColor;
  m_bBarshade = series->barshade;
  m_nFreqType = series->freqType;
}
