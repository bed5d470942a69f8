/*
 * Keeps the state of a distribution viewer without touching a window: texts, enabled flags, bar
 * positions and the note sit in m_controls and m_bars, and the caller shows them. Open must run
 * first, as it creates the graph objects that Choose and the event handlers use. A choice, a typed
 * value or a moved bar changes m_distribution, and moments and texts are then computed back from
 * it. m_updating and m_tracking mark texts written by the program, so EditChanged does not take
 * them for typing. A fault inside Guarded sets m_closing, which is not cleared again here and
 * makes the handlers return early.
 */
#include "app/viewer/viewerform.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>

#include "app/graphwindows/listorder.h"
#include "app/resources/strings.h"
#include "app/kit/settings.h"
#include "app/viewer/familyrules.h"
#include "distributions/brcdist.h"
#include "graphs/brcgraph.h"
#include "platform/msgbox.h"
#include "platform/numscan.h"
#include "platform/realtext.h"
#include "shared/calculate.h"

namespace {

constexpr int kHistogramKind = 2;
constexpr int kNameSize = 32;   // 31 characters and the terminator
constexpr int kLabelSize = 10;  // 9 characters
constexpr int kEditCharacters = 31;
constexpr int kReadCharacters = 24;
// The digit count passed to RealText depends on where a value comes from: 2 for a sample value, 3
// for a value shown after a calculation, 5 for a value taken from a bar.
constexpr int kSampleDigits = 2;
constexpr int kShownDigits = 3;
constexpr int kBarDigits = 5;
constexpr int kMomentCharacters = 30;

// The bits of the four parameter edits.
constexpr unsigned kParameterEdits = 0x0Fu;

// Both codes mean that the distribution has no such parameter; Choose then empties the edit, hides
// the row and disables its controls.
bool NoParameter(int type) { return type == kParameterNone || type == -1; }

// A real as the C run time's strtod reads the start of a text: 0 when no
// number starts there; `overflow` tells a number too large for a double.
double ReadReal(const std::string& text, bool* overflow) {
  double value = 0.0;
  const char* end = nullptr;
  const ScanResult result = ScanRealSpan(text.c_str(), &value, &end);
  if (overflow != nullptr) *overflow = result == ScanResult::kOverflow;
  // An overflow also gives 0.0, so a caller that passes a null `overflow` cannot tell it from a
  // text without a number.
  return result == ScanResult::kNumber ? value : 0.0;
}

// A base-10 integer as strtol reads the start of a text (0 when none);
// false when it lies outside the 32-bit range.
bool ReadInteger(const std::string& text, long long* value) {
  std::size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  bool negative = false;
  // The increment steps over the sign whichever it is; a sign with no digits after it reads as 0.
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  long long magnitude = 0;
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
    magnitude = magnitude * 10 + (text[i] - '0');
    // The limit is 2147483648, one more than INT_MAX, so that the magnitude of INT_MIN gets
    // through. Testing after each digit also keeps a long row of digits from overflowing
    // `magnitude`.
    if (magnitude > 1LL + INT_MAX) return false;
  }
  *value = negative ? -magnitude : magnitude;
  // The sign decides here: "-2147483648" is accepted, while "2147483648" passed the loop and is
  // refused.
  return *value >= INT_MIN && *value <= INT_MAX;
}

// The text of a sample value: integers in base 10, reals with 2 digits.
std::string SampleText(double value, int type) {
  if (type == kParameterInteger || type == kParameterPositiveInteger) {
    // Truncation goes toward zero, so 2.9 gives "2" and -2.9 gives "-2".
    return std::to_string(static_cast<long long>(std::trunc(value)));
  }
  return RealText(value, kSampleDigits);
}

}  // namespace

ViewerForm::ViewerForm(const GraphSet* defaults) : m_defaults(defaults) {}

// With a graph, the datagraph is left to the graph's list; it is destroyed directly only when no
// graph was made. The wingraph goes after the graph that was created with it.
ViewerForm::~ViewerForm() {
  m_closing = true;
  if (m_graph != nullptr) {
    if (m_graph->datagraphList != nullptr) m_graph->datagraphList->Clear();
    DestroyGraph(m_graph);
  } else if (m_datagraph != nullptr) {
    DestroyDatagraph(m_datagraph);
  }
  if (m_wingraph != nullptr) DestroyWingraph(m_wingraph);
  if (m_distribution != nullptr) DestroyDistribution(m_distribution);
}

// Runs library work under RunCalculation. Any outcome but Ok sets m_closing and gives false, and
// the caller must then stop, since the work may have ended halfway.
template <class Work>
bool ViewerForm::Guarded(Work&& work) {
  if (RunCalculation(g_hBrcdistModule, work) == CalcOutcome::Ok) return true;
  m_closing = true;
  return false;
}

bool ViewerForm::Open() {
  if (!GraphSupported(kHistogramKind)) {
    m_closing = true;
    return false;
  }
  char name[kNameSize];
  m_controls.names.clear();
  for (int i = 0; i < MaxDistributionNumber(); ++i) {
    // Numbers without a name are skipped and the names are sorted afterwards, so a list position
    // is not a distribution index. Choose therefore looks the index up by name.
    if (DistributionName(name, i, kNameSize) != nullptr) m_controls.names.emplace_back(name);
  }
  std::stable_sort(m_controls.names.begin(), m_controls.names.end(), ListTextBefore);
  m_controls.selection = m_controls.names.empty() ? -1 : 0;

  m_wingraph = CreateWingraph();
  if (m_wingraph != nullptr && m_defaults != nullptr) m_defaults->FillWingraph(m_wingraph, kHistogramKind);
  m_graph = m_wingraph != nullptr ? CreateGraph(kHistogramKind, nullptr, m_wingraph) : nullptr;
  // An empty list has selection -1, which is raised to 0 for this call.
  m_datagraph = CreateDatagraph(std::max(m_controls.selection, 0));
  // A missing wingraph is caught here too, because m_graph is then null. Later code relies on this
  // and uses m_wingraph and m_datagraph without testing them.
  if (m_graph == nullptr || m_datagraph == nullptr || m_graph->datagraphList == nullptr) {
    m_closing = true;
    return false;
  }
  if (m_defaults != nullptr) m_defaults->FillDatagraph(m_datagraph, true);
  m_graph->datagraphList->Add(m_datagraph);

  const bool chosen = Choose(m_controls.selection);
  // Choose leaves m_updating set when it returns early, for instance for an empty list, so it is
  // cleared here.
  m_updating = false;
  return chosen && !m_closing;
}

// Loads the sample values of a distribution and rebuilds bars, graph, texts and moments from them.
// m_ready stays false until the end, so EditChanged stores texts meanwhile but draws no
// conclusions from them. A position outside the list is no fault: the result is still true unless
// the form is closing.
bool ViewerForm::Choose(int position) {
  m_ready = false;
  m_invalidEdit = -1;
  m_editChanged = false;
  m_tracking = false;
  m_noFixBound = false;
  m_updating = true;
  m_userChanged = 0;
  if (position < 0 || position >= static_cast<int>(m_controls.names.size())) return !m_closing;
  const int index = DistributionIndex(m_controls.names[static_cast<std::size_t>(position)].c_str());
  if (index < 0 || index >= kDistributionCount) return !m_closing;
  m_controls.selection = position;

  std::array<double, 4> samples{};
  for (int k = 1; k <= 4; ++k) {
    char label[kLabelSize] = "";
    DistributionParameterName(index, k, label, kLabelSize);
    const int type = DistributionParameterType(index, k);
    m_paramTypes[k - 1] = type;
    const bool exists = !NoParameter(type);
    samples[k - 1] = DistributionParameterSampleValue(index, k);
    m_controls.labels[k - 1] = label;
    SetText(kEditP1 + k - 1, exists ? SampleText(samples[k - 1], type) : std::string());
    m_controls.rowShown[k - 1] = exists;
    m_controls.editEnabled[k - 1] = exists;
    m_controls.barEnabled[k - 1] = exists;
  }
  // The sample values count as coming from the edits, so ApplyParameters will not replace them
  // with bar positions.
  m_fromEdit = {true, true, true, true};
  m_building = true;

  if (m_distribution != nullptr) DestroyDistribution(m_distribution);
  m_distribution = CreateDistribution(index);
  // The bars are attached again straight after the old distribution is destroyed, and before the
  // test for null, so they are given the new pointer in either case.
  m_bars.Attach(m_distribution, m_paramTypes);
  if (m_distribution == nullptr) return !m_closing;
  for (int k = 1; k <= 4; ++k) SetViewerParameter(*m_distribution, k, samples[k - 1]);
  m_distribution->EstimateDone(true);

  const int bound = m_distribution->Bound();
  // Fix Bound(s) is offered only for a distribution that is not discrete, has a lower bound or
  // both bounds, and whose parameter count differs from the numeric value of Bound().
  m_noFixBound = !((bound == kBoundLower || bound == kBoundBoth) && m_distribution->Type() != kDistDiscrete &&
                   m_distribution->ParameterNumber() != bound);
  m_controls.fixBoundEnabled = !m_noFixBound;

  m_distribution->Name(m_datagraph->name, kGraphTextSize);
  m_wingraph->legend = false;

  // The ranges must be set before ShowParameters places the bars in them.
  if (!Guarded([this] { m_bars.SetRangesForChoice(); })) return false;

  // Failures of the distribution chosen before must not outlive it, as ShowNote puts them ahead of
  // the standing note.
  m_graphFailure.clear();
  m_momentsFailure.clear();
  ShowNote();

  if (!Guarded([this] {
        BuildViewerGraph(*m_distribution, *m_wingraph, *m_datagraph, m_arrays, m_maxDensity);
      })) {
    return false;
  }
  // The text is fetched before ComputeMoments, which sets the error back to 0. The ShowNote call
  // in there then displays it.
  m_graphFailure = FailureText();
  m_building = false;
  ResetUserScale();
  ShowParameters();
  ComputeMoments();
  ShowMoments();
  m_ready = true;
  m_updating = false;
  return true;
}

// Writes a text on behalf of the program. Clearing the user's bit matters: ApplyParameters and
// MomentLeft would otherwise read the rounded text back as a typed value and lose digits.
void ViewerForm::SetText(int edit, std::string text) {
  m_controls.texts[static_cast<std::size_t>(edit)] = std::move(text);
  m_controls.written |= 1u << edit;
  m_userChanged &= ~(1u << edit);
}

double ViewerForm::ReadEdit(int k) const {
  return ReadReal(m_controls.texts[static_cast<std::size_t>(kEditP1 + k - 1)].substr(0, kReadCharacters),
                  nullptr);
}

// Carries values from the controls into the distribution. m_fromEdit picks the source for each
// parameter: its edit, with the bar following, or its bar, with the text following.
void ViewerForm::ApplyParameters() {
  if (m_distribution == nullptr) return;
  // The old flag is put back at the end, not simply cleared, because Choose and others call such
  // methods with m_updating already set.
  const bool updating = m_updating;
  m_updating = true;
  for (int k = DistributionParameterNumber(m_distribution->Index()); k >= 1; --k) {
    if (m_fromEdit[k - 1]) {
      // An edit the user did not change keeps the value it shows rounded.
      double value = ViewerParameter(*m_distribution, k);
      // Only typed text is read. A value of 1/3 thus stays exactly 1/3 after another parameter is
      // edited, whatever digits its edit shows.
      if ((m_userChanged & (1u << (kEditP1 + k - 1))) != 0) {
        value = ReadEdit(k);
        SetViewerParameter(*m_distribution, k, value);
      }
      m_controls.written |= 1u << (kEditP1 + k - 1);
      m_bars.SetPosition(k, m_bars.PositionOf(k, value));
    } else {
      const double value = m_bars.ValueAt(k, m_bars.Position(k));
      SetViewerParameter(*m_distribution, k, value);
      SetText(kEditP1 + k - 1, RealText(value, kBarDigits));
    }
  }
  m_userChanged &= ~kParameterEdits;
  m_updating = updating;
}

// The opposite direction to ApplyParameters: edits and bars are set from the values the
// distribution holds.
void ViewerForm::ShowParameters() {
  if (m_distribution == nullptr) return;
  const bool updating = m_updating;
  m_updating = true;
  for (int k = m_distribution->ParameterNumber(); k >= 1; --k) {
    SetText(kEditP1 + k - 1, RealText(ViewerParameter(*m_distribution, k), kShownDigits));
    m_bars.Place(k);
  }
  m_updating = updating;
}

// The error is set to 0 first, so that FailureText reports this calculation and not an earlier
// one.
void ViewerForm::ComputeMoments() {
  if (m_distribution == nullptr) return;
  // On a failure the library has marked all four as unavailable; its text
  // is shown in the note.
  m_distribution->CalcError(0);
  m_distribution->CalculateMoments(&m_mean, &m_stdDev, &m_skewness, &m_kurtosis);
  m_momentsFailure = FailureText();
  ShowNote();
}

std::string ViewerForm::FailureText() const {
  if (m_distribution == nullptr || m_distribution->CalcError() == 0) return std::string();
  char text[256] = "";
  m_distribution->GetLastCalcError(text, sizeof text);
  return text;
}

// One note is shown at a time: a graph failure first, then a moments failure, then the
// distribution's own note, where 0 means it has none.
void ViewerForm::ShowNote() {
  const unsigned note = m_distribution != nullptr ? ViewerRules(m_distribution->Index()).note : 0;
  if (!m_graphFailure.empty()) {
    m_controls.note = m_graphFailure;
  } else if (!m_momentsFailure.empty()) {
    m_controls.note = m_momentsFailure;
  } else {
    m_controls.note = note != 0 ? ProgramString(note) : std::string();
  }
  m_controls.noteShown = !m_controls.note.empty();
}

void ViewerForm::ShowMoments() {
  const bool updating = m_updating;
  m_updating = true;
  const std::array<double, 4> moments = Moments();
  // The two markers differ in reach: a single kNoMoments disables all four edits here, while
  // kMissingMoment empties and disables just its own.
  const bool none = std::find(moments.begin(), moments.end(), kNoMoments) != moments.end();
  for (int i = 0; i < 4; ++i) {
    const double m = moments[static_cast<std::size_t>(i)];
    const bool absent = m == kNoMoments || m == kMissingMoment;
    const std::string text = absent ? std::string() : RealText(m, kShownDigits);
    if (none) {
      // No usable moments: the texts are written without selecting them.
      m_controls.texts[static_cast<std::size_t>(kEditMean + i)] = text;
      m_userChanged &= ~(1u << (kEditMean + i));
    } else {
      SetText(kEditMean + i, text);
    }
    m_controls.editEnabled[static_cast<std::size_t>(kEditMean + i)] = !none && !absent;
  }
  m_updating = updating;
  // Must come after the loop, which enables edits without regard to the locks.
  LockMoments();
}

// Applies the distribution's rules to standard deviation, skewness and kurtosis; the mean has no
// lock. `locks` has three entries, so moment i uses entry i - 1.
void ViewerForm::LockMoments() {
  if (m_distribution == nullptr) return;
  const int index = m_distribution->Index();
  if (index < 0 || index >= kDistributionCount) return;
  const std::array<double, 4> moments = Moments();
  const bool ticked = m_controls.fixBoundChecked;
  const std::array<MomentLock, 3>& locks = ViewerRules(index).locks;
  for (int i = 1; i < 4; ++i) {
    const double m = moments[static_cast<std::size_t>(i)];
    // An absent moment keeps the disabled state ShowMoments gave it; going on would enable an
    // empty edit when no lock applies.
    if (m == kNoMoments || m == kMissingMoment) continue;
    const MomentLock lock = locks[static_cast<std::size_t>(i - 1)];
    const bool locked = lock == MomentLock::kAlways || (lock == MomentLock::kTicked && ticked);
    // Set in both directions, so that clearing Fix Bound(s) opens a kTicked edit again.
    m_controls.editEnabled[static_cast<std::size_t>(kEditMean + i)] = !locked;
    m_controls.readOnly[static_cast<std::size_t>(kEditMean + i)] = locked;
  }
}

void ViewerForm::FixBoundsClicked(bool checked) {
  m_controls.fixBoundChecked = checked;
  LockMoments();
}

void ViewerForm::Message(unsigned id) const {
  ShowMessageBox(ProgramString(id).c_str(), ProgramString(IDS_VIEWER_CAPTION).c_str(), MB_OK);
}

// Tests the typed moments against the distribution's rule before parameters are sought. On a
// failure the user gets a message and ComputeMoments replaces the typed moments with those of the
// current parameters. m_distribution must not be null.
void ViewerForm::CheckMoments(bool fixedBound) {
  Distribution& d = *m_distribution;
  unsigned failed = 0;
  const CalcOutcome outcome = RunCalculation(g_hBrcdistModule, [&] {
    const double p1 = d.P1();
    const double p2 = d.P2();
    switch (ViewerRules(d.Index()).check) {
      case MomentCheck::kMeanBetweenEnds:
        // The comparisons are strict and negated: a mean equal to an end fails, and so does one
        // that is not a number.
        if (fixedBound && !(p1 < m_mean && m_mean < p2)) failed = IDS_VIEWER_MEAN_BETWEEN_BOUNDS;
        break;
      case MomentCheck::kMeanBetweenJohnsonEnds:
        // Here the second parameter is a width, not an end: with p1 = 2 and p2 = 5 the mean must
        // lie between 2 and 7.
        if (fixedBound && !(p1 < m_mean && m_mean < p1 + p2)) failed = IDS_VIEWER_MEAN_BETWEEN_BOUNDS;
        break;
      case MomentCheck::kMeanAboveBound:
        if (fixedBound && !(m_mean > p1)) failed = IDS_VIEWER_MEAN_ABOVE_BOUND;
        break;
      case MomentCheck::kVarianceBelowMean:
        // With a mean of 5, a standard deviation of 2 passes (4 < 5) and one of 3 fails (9 > 5).
        // Equality fails in this case and in the next one.
        if (!(m_stdDev * m_stdDev < m_mean)) failed = IDS_VIEWER_BINOMIAL_MOMENTS;
        break;
      case MomentCheck::kVarianceAboveMean:
        if (!(m_stdDev * m_stdDev > m_mean)) failed = IDS_VIEWER_NEGATIVE_BINOMIAL_MOMENTS;
        break;
      case MomentCheck::kWholeOrHalfMean: {
        // A mean of 2.5 leaves 0.5 and passes, 2.25 leaves 0.25 and fails; the absolute value lets
        // -2.5 pass as well.
        const double fraction = std::abs(m_mean - std::trunc(m_mean));
        if (fraction != 0.0 && fraction != 0.5) failed = IDS_VIEWER_DISCRETE_UNIFORM_MEAN;
        break;
      }
      case MomentCheck::kNone: break;
    }
  });
  if (outcome != CalcOutcome::Ok) {
    // The fault is logged; the parameters are then asked for with no
    // usable mean.
    m_mean = kNoMoments;
    return;
  }
  if (failed != 0) {
    Message(failed);
    ComputeMoments();
  }
}

// Returning to the faulty edit lifts its mark, so that leaving it judges the text afresh. Until
// then the mark keeps MomentLeft and ParameterLeft from applying other edits.
void ViewerForm::MomentFocused(int edit) {
  if (m_invalidEdit == edit) m_invalidEdit = -1;
}

// Finds the parameters that fit the moments in the edits. True means that the work was done and
// the state has changed; an invalid text, or no edit since the last calculation, gives false.
bool ViewerForm::MomentLeft(int edit, bool focusInForm) {
  if (m_closing || !focusInForm || edit < kEditMean || edit > kEditKurtosis || m_distribution == nullptr) {
    return false;
  }
  const std::size_t e = static_cast<std::size_t>(edit);
  const int type = edit == kEditStdDev ? kParameterPositiveReal : kParameterReal;
  if (!ValidateText(m_controls.texts[e], type)) {
    m_invalidEdit = edit;
    return false;
  }
  if (!m_editChanged || m_invalidEdit >= 0) return false;

  const bool fixedBound = m_controls.fixBoundChecked;
  // The library's number for the edited moment: 1 for the mean up to 4 for the kurtosis.
  const int which = edit - kEditMean + 1;
  m_fromEdit = {true, true, true, true};
  double* moments[4] = {&m_mean, &m_stdDev, &m_skewness, &m_kurtosis};
  for (int i = 0; i < 4; ++i) {
    if (*moments[i] == kMissingMoment) continue;
    const std::size_t at = static_cast<std::size_t>(kEditMean + i);
    // A moment the user did not type keeps its whole value, not the digits
    // its edit shows.
    if ((m_userChanged & (1u << at)) != 0) {
      *moments[i] = ReadReal(m_controls.texts[at].substr(0, kMomentCharacters), nullptr);
    }
    m_controls.written |= 1u << at;
  }
  for (int i = 0; i < 4; ++i) m_userChanged &= ~(1u << (kEditMean + i));
  // Runs before CalculateParameters, which then works with the moments as this check leaves them,
  // restored ones included.
  CheckMoments(fixedBound);

  if (m_distribution->CalculateParameters(m_mean, m_stdDev, m_skewness, m_kurtosis, which, fixedBound) == 0) {
    Message(IDS_VIEWER_NO_UNIQUE_DISTRIBUTION);
    // The distribution's moments replace the typed ones that led to no solution.
    ComputeMoments();
  } else {
    ShowParameters();
    m_distribution->UpdateMoments(&m_mean, &m_stdDev, &m_skewness, &m_kurtosis, which, fixedBound);
  }
  ShowMoments();
  m_editChanged = false;
  return true;
}

// Bar 1 is switched without a look at its row; the others only when their row is shown, so a
// parameter that does not exist keeps a disabled bar.
void ViewerForm::EnableTrackBars(bool enable) {
  m_controls.barEnabled[0] = enable;
  for (int k = 2; k <= 4; ++k) {
    if (m_controls.rowShown[static_cast<std::size_t>(k - 1)]) m_controls.barEnabled[static_cast<std::size_t>(k - 1)] = enable;
  }
}

// Judges the number at the start of the text. A text without one reads as 0, which passes as a
// real or an integer but fails where a positive value or a probability is wanted. Probabilities
// lie strictly between 0 and 1.
bool ViewerForm::ValidateText(const std::string& whole, int type) {
  const std::string text = whole.substr(0, kEditCharacters);
  switch (type) {
    case kParameterReal:
    case kParameterPositiveReal:
    case kParameterProbability: {
      bool overflow = false;
      const double value = ReadReal(text, &overflow);
      if (overflow) return false;
      if (type == kParameterPositiveReal) return value > 0.0;
      if (type == kParameterProbability) return value > 0.0 && value < 1.0;
      return true;
    }
    case kParameterInteger:
    case kParameterPositiveInteger: {
      long long value = 0;
      if (!ReadInteger(text, &value)) return false;
      return type == kParameterInteger || value > 0;
    }
    default: return false;
  }
}

// Filters single characters; whether they form a number is left to ValidateText. Control codes up
// to 26 pass so that editing keys and shortcuts such as Backspace and Ctrl+V keep working.
bool ViewerForm::CharacterAccepted(int k, int code) const {
  constexpr int kLastControl = 26;  // Ctrl+Z
  if (code < 0 || code <= kLastControl || code >= 128) return true;
  if ((code >= '0' && code <= '9') || code == '-' || code == '+') return true;
  if (k < 1 || k > 4) return false;
  const int type = m_paramTypes[static_cast<std::size_t>(k - 1)];
  const bool real = type == kParameterReal || type == kParameterPositiveReal || type == kParameterProbability;
  return real && (code == '.' || code == 'E' || code == 'e');
}

bool ViewerForm::AllEntriesValid() const {
  for (int edit = 0; edit < kViewerEdits; ++edit) {
    // Disabled edits hold unused parameters or absent or locked moments, whose texts must not
    // block Redraw Graph.
    if (!m_controls.editEnabled[static_cast<std::size_t>(edit)]) continue;
    int type = kParameterReal;
    if (edit < kEditMean) type = m_paramTypes[static_cast<std::size_t>(edit)];
    if (edit == kEditStdDev) type = kParameterPositiveReal;
    const std::string& text = m_controls.texts[static_cast<std::size_t>(edit)];
    // Empty text is refused separately, because ValidateText would read it as 0 and accept it for
    // a plain real.
    if (text.empty() || !ValidateText(text, type)) return false;
  }
  return true;
}

// Stores the text in any case, then leaves if the program is the writer. For typing, one invalid
// entry disables the bars, Redraw Graph and Fix Bound(s) together until the entries are valid
// again.
void ViewerForm::EditChanged(int edit, const std::string& text) {
  if (edit < 0 || edit >= kViewerEdits) return;
  m_controls.texts[static_cast<std::size_t>(edit)] = text;
  if (!m_ready || m_tracking || m_updating) return;
  const bool valid = AllEntriesValid();
  EnableTrackBars(valid);
  m_controls.redrawEnabled = valid;
  m_controls.fixBoundEnabled = valid && !m_noFixBound;
  m_editChanged = true;
  m_userChanged |= 1u << edit;
}

void ViewerForm::ParameterFocused(int k) {
  if (m_invalidEdit == kEditP1 + k - 1) m_invalidEdit = -1;
}

// Applies a typed parameter, lets the bars adapt to it and recomputes the moments. The graph is
// not rebuilt here; true tells the caller that values have changed.
bool ViewerForm::ParameterLeft(int k, bool focusInForm) {
  if (m_closing || !focusInForm || k < 1 || k > 4) return false;
  const int edit = kEditP1 + k - 1;
  const bool valid = ValidateText(m_controls.texts[static_cast<std::size_t>(edit)],
                                  m_paramTypes[static_cast<std::size_t>(k - 1)]);
  if (m_editChanged && valid && m_invalidEdit < 0) {
    m_fromEdit[static_cast<std::size_t>(k - 1)] = true;
    ApplyParameters();
    unsigned shown = 0;
    // ApplyParameters has put the flag back to its former value, so it is set again for the texts
    // written below.
    m_updating = true;
    const bool ok = Guarded([&] { shown = m_bars.AdjustAfterEdit(k); });
    for (int j = 1; ok && j <= 4; ++j) {
      // Bit j - 1 stands for parameter j: a mask of 5 rewrites the texts of parameters 1 and 3.
      if ((shown & (1u << (j - 1))) == 0) continue;
      SetText(kEditP1 + j - 1, RealText(ViewerParameter(*m_distribution, j), kShownDigits));
      m_fromEdit[static_cast<std::size_t>(j - 1)] = true;
    }
    m_updating = false;
    if (!ok) return false;
    ComputeMoments();
    ShowMoments();
    m_editChanged = false;
    return true;
  }
  if (!valid) m_invalidEdit = edit;
  return false;
}

// Takes the value from the bar, then lets KeepOrder move other bars that the new position
// conflicts with. m_tracking stays set throughout, so that the texts written on the way do not
// count as typing.
bool ViewerForm::BarMoved(int k, int position) {
  if (m_closing || m_distribution == nullptr || k < 1 || k > 4) return false;
  m_bars.SetPosition(k, position);
  m_fromEdit[static_cast<std::size_t>(k - 1)] = false;
  m_tracking = true;
  ApplyParameters();
  unsigned moved = 0;
  if (!Guarded([&] { moved = m_bars.KeepOrder(k); })) {
    m_tracking = false;
    return false;
  }
  if (moved != 0) {
    for (int j = 1; j <= 4; ++j) {
      if ((moved & (1u << (j - 1))) != 0) m_fromEdit[static_cast<std::size_t>(j - 1)] = false;
    }
    // The second pass reads the bars KeepOrder moved; their m_fromEdit entries had to be cleared
    // first, or their old values would push the bars back.
    ApplyParameters();
  }
  ComputeMoments();
  ShowMoments();
  m_tracking = false;
  return true;
}

// Draws the current distribution anew. With nothing to draw it gives true unless the form is
// closing; false otherwise means a fault in the build.
bool ViewerForm::RebuildGraph() {
  if (m_distribution == nullptr || m_datagraph == nullptr) return !m_closing;
  m_distribution->CalcError(0);
  if (!Guarded([this] {
        BuildViewerGraph(*m_distribution, *m_wingraph, *m_datagraph, m_arrays, m_maxDensity);
      })) {
    return false;
  }
  m_graphFailure = FailureText();
  ShowNote();
  m_building = false;
  ResetUserScale();
  return true;
}

void ViewerForm::Redraw() {
  if (!m_closing) RebuildGraph();
  // The button stays disabled until EditChanged finds valid entries after the next typing.
  m_controls.redrawEnabled = false;
}

// Copies the axis ranges over the scale in use, so an earlier scale is lost. Both callers run it
// after BuildViewerGraph, as it would otherwise copy the ranges of the previous graph.
void ViewerForm::ResetUserScale() {
  m_wingraph->xScaleMin = m_wingraph->xMin;
  m_wingraph->xScaleMax = m_wingraph->xMax;
  m_wingraph->yScaleMin = m_wingraph->yMin;
  m_wingraph->yScaleMax = m_wingraph->yMax;
}
