// The descriptive statistics report.
#include <algorithm>

#include "app/resources/strings.h"
#include "app/results/reports.h"
#include "statistics/tallydoc.h"

namespace {

// The title and the labels of the 11 statistics, in the report's order (the
// median before the mode).
constexpr unsigned kLabels[] = {149, 150, 151, 152, 153, 160, 154, 155, 156, 157, 158, 159};
// The screen rows run from 0 to 13: the title is on row 1 and the 11 statistics are on rows 3 to
// 13.
constexpr int kLines = 14;

}  // namespace

void StatsReport::Build(const ReportSource& source, Surface& screen, const LOGFONT& font) {
  if (source.doc == nullptr) return;
  tallyDoc& doc = *source.doc;
  LoadLabels(m_labels, kLabels);
  const FontMetrics m = MeasureScreen(screen, font);
  const int d = doc.Precision();
  const std::string undetermined = ProgramString(IDS_UNDETERMINED);
  // Skewness and kurtosis divide by a power of the spread, and the coefficient of variation
  // divides by the mean, so a zero there shows the undetermined text instead. The tests are for
  // exact zero; a tiny mean still prints a number.
  const bool noSpread = doc.InputVariance() == 0.0;
  // The order must match kLabels, shifted by one for the title: value i belongs to label 1 + i, so
  // the coefficient of variation is value 8 and label 9.
  m_values = {ReportInteger(doc.Size()),
              ReportReal(doc.InputMinimum(), d),
              ReportReal(doc.InputMaximum(), d),
              ReportReal(doc.InputMean(), d),
              ReportReal(doc.InputMedian(), d),
              ReportReal(doc.InputMode(), d),
              ReportReal(doc.InputStandardDeviation(), d),
              ReportReal(doc.InputVariance(), d),
              doc.InputMean() == 0.0 ? undetermined : ReportReal(doc.InputCoefvariation(), d),
              noSpread ? undetermined : ReportReal(doc.InputSkewnessCorrected(), d),
              noSpread ? undetermined : ReportReal(doc.InputKurtosisCorrected(), d)};
  int widest = 0;
  for (const std::string& value : m_values) widest = std::max(widest, TextWidth(screen, font, value));
  // ScreenTexts puts the values 22 units in, so the widest value added to that gives the full
  // width.
  SetExtent(22 * m.Unit() + widest, kLines * m.lineHeight, kLines);
}

ReportTexts StatsReport::ScreenTexts() const {
  ReportTexts texts;
  if (m_values.empty()) return texts;
  const int c = Screen().Unit();
  texts.push_back({1, 10 * c, m_labels[0]});
  for (int i = 0; i < 11; ++i) {
    texts.push_back({3 + i, 3 * c, m_labels[1 + i]});
    texts.push_back({3 + i, 22 * c, m_values[i], true});
  }
  return texts;
}

std::string StatsReport::ClipboardText() const {
  if (m_values.empty()) return "";
  std::size_t longest = 0;
  for (int i = 1; i <= 11; ++i) longest = std::max(longest, m_labels[i].size());
  // The leading empty line puts the title and the statistics on the same line numbers as on the
  // screen.
  std::vector<std::string> lines = {"", Blanks(10) + m_labels[0], ""};
  for (int i = 0; i < 11; ++i) {
    lines.push_back(Blanks(3) + Padded(m_labels[1 + i], static_cast<int>(longest) + 6) + m_values[i]);
  }
  lines.push_back("");
  return ClipboardLines(lines);
}

ReportTexts StatsReport::PrintTexts(Surface& printer, const LOGFONT& font, RECT& draw) const {
  ReportTexts texts;
  if (m_values.empty()) return texts;
  const int u = MeasureFont(printer, font).Unit();
  int column = 19 * u;
  const int longest = TextWidth(printer, font, m_labels[9]);  // "coefficient of variation"
  // The value column moves right only when this label passes 19 units. With a unit of 10 pixels, a
  // label of 185 leaves it at 190, while one of 200 moves it to 230.
  if (longest > column) column = 3 * u + longest;
  int widest = 0;
  for (const std::string& value : m_values) widest = std::max(widest, TextWidth(printer, font, value));
  // Label column and values are centred as one block; the positions below count from the left edge
  // this sets.
  CentreIn(draw, column + widest);
  texts.push_back({0, 0, m_labels[0], false, Place::kCentre});
  for (int i = 0; i < 11; ++i) {
    texts.push_back({2 + i, 0, m_labels[1 + i]});
    texts.push_back({2 + i, column, m_values[i], true});
  }
  return texts;
}
