// The runs tests report: above and below the median, and turning points.
#include <algorithm>

#include "app/results/reports.h"
#include "app/resources/strings.h"
#include "statistics/tallydoc.h"

namespace {

// The labels in the report's order (see RunsReport::Entries for their use).
constexpr unsigned kLabels[] = {179, 181, 194, 182, 183, 184, 185, 186, 187, 195, 196, 197,
                                198, 199, 180, 188, 192, 189, 190, 191, 193, 200, 201};
// These are positions in kLabels, not string ids: kTooFew is 14 and so picks id 180. The last four
// also serve as section states, where 0 stands for no message; that works because position 0 holds
// the title.
constexpr int kReject = 11, kDoNotReject = 12, kTooFew = 14, kTooManyTies = 20, kMedianError = 21,
              kTurningError = 22;

}  // namespace

void RunsReport::Build(const ReportSource& source, Surface& screen, const LOGFONT& font) {
  // Without a document the report stays as it was. Before a first build m_values is empty, and the
  // screen, clipboard and print layouts then come out empty.
  if (source.doc == nullptr) return;
  tallyDoc& doc = *source.doc;
  LoadLabels(m_labels, kLabels);
  // MeasureScreen also keeps the metrics, and ScreenTexts takes its column unit from them, so
  // Build has to run before it.
  const FontMetrics m = MeasureScreen(screen, font);
  const int d = doc.Precision();
  // Equality does not reject: a critical value and a statistic of 1.96 each give the kDoNotReject
  // label.
  auto verdict = [this](double critical, double statistic) {
    // A comparison that fails (a value that is no number) rejects.
    return m_labels[critical >= statistic ? kDoNotReject : kReject];
  };
  // Entries and ClipboardText read these by position: 0 to 3 hold the counts, 4 to 10 the median
  // test, 11 the halved significance level and 12 to 19 the turning points. A value inserted in
  // the middle shifts every later index used there.
  m_values = {ReportInteger(doc.Size()),
              ReportInteger(doc.Nabove()),
              ReportInteger(doc.Nbelow()),
              ReportInteger(doc.Nruns()),
              ReportReal(doc.Medmean(), d),
              ReportReal(doc.Medsigma(), d),
              ReportReal(doc.Medstat(), d),
              ReportReal(doc.RunsSignificance(), d),
              ReportReal(doc.Medstatn(), d),
              ReportReal(doc.Medpvalue(), d),
              verdict(doc.Medstatn(), doc.Medstat()),
              ReportReal(doc.RunsSignificance() / 2, d),
              ReportInteger(doc.Ntpoints()),
              ReportInteger(doc.Nturnings()),
              ReportReal(doc.Turnmean(), d),
              ReportReal(doc.Turnsigma(), d),
              ReportReal(doc.Turnstat(), d),
              ReportReal(doc.Turnstatn(), d),
              ReportReal(doc.Turnpvalue(), d),
              verdict(doc.Turnstatn(), doc.Turnstat())};
  // The counts are judged only when the median step did not fail. One short side is enough for the
  // message: 12 above and 9 below give kTooFew.
  if (doc.MedError()) {
    m_medianSection = kMedianError;
  } else {
    m_medianSection = doc.Nabove() < 10 || doc.Nbelow() < 10 ? kTooFew : 0;
  }
  const int used = doc.Ntpoints();
  if (doc.TurnError()) {
    m_turningSection = kTurningError;
  } else if (used > 12) {
    // The square root of the points dropped as ties above the points used.
    const double dropped = static_cast<double>(doc.Size()) - used;
    // Both sides are squared instead of taking the root. With 13 points used the limit is 169, so
    // 182 points in all still pass and 183 do not. The product is formed in double because an int
    // would overflow once more than 46340 points are used.
    m_turningSection = dropped > static_cast<double>(used) * used ? kTooManyTies : 0;
  } else {
    m_turningSection = kTooFew;
  }
  // This count has to agree with the rows Entries hands out. Two full sections end at row 27 and
  // give 29 lines; two messages end at row 15 and give 17.
  const int lines = 15 + (m_medianSection != 0 ? 1 : 7) + (m_turningSection != 0 ? 1 : 7);
  SetExtent(TextWidth(screen, font, m_labels[kTooFew]) + 3 * m.Unit() + 1, lines * m.lineHeight, lines);
}

// The one list of rows behind the screen, clipboard and print layouts, which differ only in how
// they place an entry. Rows count from 1, and the numbers left out become blank lines.
std::vector<RunsReport::Entry> RunsReport::Entries() const {
  std::vector<Entry> entries;
  if (m_values.empty()) return entries;
  const auto& L = m_labels;
  const auto& v = m_values;
  entries.push_back({1, L[0], "", Entry::kTitle});
  entries.push_back({3, L[1], "", Entry::kSubtitle});
  int row = 5;
  auto add = [&](const std::string& label, const std::string& value) {
    entries.push_back({row++, label, value, Entry::kRow});
  };
  auto section = [&](int message, std::initializer_list<std::pair<std::string, int>> rows) {
    // A message takes one row in place of the section's seven, so everything below it moves up by
    // six.
    if (message != 0) {
      entries.push_back({row++, L[message], "", Entry::kMessage});
      return;
    }
    for (const auto& [label, value] : rows) add(label, v[value]);
  };
  add(L[2], v[0]);
  add(L[3], v[1]);
  add(L[4], v[2]);
  add(L[5], v[3]);
  const std::string upper = "(" + v[11] + ")";
  // Each pair is a label position and a value position. L[8] serves twice, plain for the statistic
  // and with the halved level in brackets for the critical value; the significance level v[7] is
  // shown again in the turning point section.
  section(m_medianSection,
          {{L[6], 4}, {L[7], 5}, {L[8], 6}, {L[9], 7}, {L[8] + upper, 8}, {L[13], 9}, {L[10], 10}});
  // Leaves a blank row on each side of the subtitle. After a full median section, which ends at
  // row 15, the subtitle is on row 17 and the next values start at row 19.
  ++row;
  entries.push_back({row++, L[15], "", Entry::kSubtitle});
  ++row;
  add(L[2], v[12]);
  add(L[16], v[13]);
  section(m_turningSection,
          {{L[17], 14}, {L[18], 15}, {L[19], 16}, {L[9], 7}, {L[19] + upper, 17}, {L[13], 18}, {L[10], 19}});
  return entries;
}

ReportTexts RunsReport::ScreenTexts() const {
  ReportTexts texts;
  const int c = Screen().Unit();
  for (const Entry& e : Entries()) {
    switch (e.kind) {
      case Entry::kTitle: texts.push_back({e.row, 10 * c, e.label}); break;
      case Entry::kSubtitle: texts.push_back({e.row, 6 * c, e.label}); break;
      case Entry::kMessage: texts.push_back({e.row, 3 * c, e.label}); break;
      case Entry::kRow:
        texts.push_back({e.row, 3 * c, e.label});
        texts.push_back({e.row, 23 * c, e.value, true});
        break;
    }
  }
  return texts;
}

std::string RunsReport::ClipboardText() const {
  if (m_values.empty()) return "";
  // The value column: 3 past the longest label that carries a value.
  std::size_t longest = 0;
  // These are the labels Entries passes to its rows, so a row added there needs its label here
  // too. Labels of a section replaced by a message still count, which keeps the value column in
  // the same place either way.
  for (int i : {2, 3, 4, 5, 6, 7, 8, 9, 10, 13, 16, 17, 18, 19}) longest = std::max(longest, m_labels[i].size());
  const std::string upper = "(" + m_values[11] + ")";
  longest = std::max({longest, m_labels[8].size() + upper.size(), m_labels[19].size() + upper.size()});
  const int p = 3 + static_cast<int>(longest);
  std::vector<std::string> lines;
  int row = 0;
  for (const Entry& e : Entries()) {
    // Keeps the number of lines equal to the row reached, so an entry lands on the line of its own
    // number; the title, on row 1, follows one empty line.
    while (row < e.row) {
      lines.push_back("");
      ++row;
    }
    switch (e.kind) {
      case Entry::kTitle: lines.push_back(Blanks(10) + e.label); break;
      case Entry::kSubtitle: lines.push_back(Blanks(6) + e.label); break;
      case Entry::kMessage: lines.push_back(Blanks(3) + e.label); break;
      case Entry::kRow: lines.push_back(Blanks(3) + Padded(e.label, p) + e.value); break;
    }
    ++row;
  }
  lines.push_back("");
  return ClipboardLines(lines);
}

ReportTexts RunsReport::PrintTexts(Surface& printer, const LOGFONT& font, RECT& draw) const {
  ReportTexts texts;
  if (m_values.empty()) return texts;
  const int u = MeasureFont(printer, font).Unit();
  int block = 0;
  // Values start 20 units in, so the block is the widest value plus those 20 units, unless a
  // message printed from the left edge needs more.
  for (const std::string& value : m_values) block = std::max(block, TextWidth(printer, font, value));
  block += 20 * u;
  const bool shortOrFailed = m_medianSection == kTooFew || m_medianSection == kMedianError ||
                             m_turningSection == kTooFew || m_turningSection == kTurningError;
  if (shortOrFailed) {
    block = std::max(block, TextWidth(printer, font, m_labels[m_medianSection == kMedianError ? kTurningError : kTooFew]));
  }
  if (m_turningSection == kTooManyTies) block = std::max(block, TextWidth(printer, font, m_labels[kTooManyTies]));
  // Narrows the caller's rectangle. The positions below count from its new left edge, so the
  // caller must place the texts with the rectangle as it is after this call.
  CentreIn(draw, block);
  for (const Entry& e : Entries()) {
    const int line = e.row - 1;
    switch (e.kind) {
      case Entry::kTitle: texts.push_back({line, 0, e.label, false, Place::kCentre}); break;
      case Entry::kSubtitle: texts.push_back({line, 6 * u, e.label}); break;
      case Entry::kMessage: texts.push_back({line, 0, e.label}); break;
      case Entry::kRow:
        texts.push_back({line, 0, e.label});
        texts.push_back({line, 20 * u, e.value, true});
        break;
    }
  }
  return texts;
}
