/*
 * Turns the goodness-of-fit and ranking results into positioned texts for screen and printer and
 * into clipboard text, and runs the calculations those windows need. Build must come first: it
 * stores the screen metrics, the report content and the extent that the other methods read. Screen
 * positions are in pixels of the screen unit, while printing recomputes them from the printer's
 * unit. The first-update functions calculate, check for a refusal and show it, and report the
 * result as an outcome.
 */
#include "app/results/fittingreports.h"

#include <algorithm>

#include "app/document/orvantadoc.h"
#include "app/resources/strings.h"
#include "app/results/textwindows.h"
#include "platform/msgbox.h"
#include "statistics/tallydoc.h"

namespace {

// The returned function holds references to the surface and font, so it may be used only while
// both exist, as within one Build call.
TextMeasure MeasureWith(Surface& surface, const LOGFONT& font) {
  return [&surface, &font](const std::string& text) { return TextWidth(surface, font, text); };
}

// Screen column `column` (units of c) on paper: three units to the left, the
// test values at 30u.
int PrintedColumn(int column) { return column == 36 ? 30 : column - 3; }

// Runs a kind's first calculation and shows its refusal; the refusal's
// message, 0 when the window opens.
unsigned FirstUpdate(COrvantaDoc& doc, WindowKind kind) {
  const TextWindowKind* info = FindTextWindowKind(kind);
  info->calculate(doc);
  // The check has to follow the calculation, because it judges the states which that calculation
  // leaves in the document.
  const auto refusal = CheckOpen(*doc.GetTallyDoc(), *info);
  if (!refusal) return 0;
  const std::string text = ProgramString(refusal->message);
  ShowMessageBox(text.c_str(), refusal->caption, MB_OK | refusal->icon);
  return refusal->message;
}

}  // namespace

GofOutcome GofFirstUpdate(COrvantaDoc& doc) {
  // Tested before FirstUpdate, which dereferences the statistics document without a check of its
  // own.
  if (doc.GetTallyDoc() == nullptr) return GofOutcome::kNoStatistics;
  const unsigned message = FirstUpdate(doc, WindowKind::kGof);
  if (message == 0) return GofOutcome::kShown;
  // Constant data is told apart by the message id alone; any other refusal counts as not
  // calculated.
  return message == IDS_CONSTANT_DATA ? GofOutcome::kConstantData : GofOutcome::kNotCalculated;
}

RankingOutcome RankingFirstUpdate(COrvantaDoc& doc) {
  if (doc.GetTallyDoc() == nullptr) return RankingOutcome::kNoStatistics;
  const unsigned message = FirstUpdate(doc, WindowKind::kRankwise);
  if (message == 0) return RankingOutcome::kShown;
  return message == IDS_CONSTANT_DATA ? RankingOutcome::kConstantData : RankingOutcome::kNotCalculated;
}

void GofTextReport::Build(const ReportSource& source, Surface& screen, const LOGFONT& font) {
  const FontMetrics metrics = MeasureFont(screen, font);
  // The metrics are stored ahead of the null check, so the unit is known even when no report is
  // built.
  SetScreen(metrics);
  if (source.doc == nullptr || source.fit == nullptr) return;
  m_report = BuildGofReport(*source.doc, *source.fit, m_labels, MeasureWith(screen, font), metrics.Unit(),
                            metrics.lineHeight);
  SetExtent(m_report.scrollWidth, m_report.scrollHeight, m_report.lines);
}

ReportTexts GofTextReport::ScreenTexts() const {
  ReportTexts texts;
  const int c = Screen().Unit();
  for (const PlacedText& t : GofScreenLayout(m_report, m_labels)) {
    ReportText text;
    text.line = t.line;
    // The layout counts columns in units; multiplying by the screen unit gives pixels, so column
    // 27 at 8 pixels lies at 216.
    text.x = t.column * c;
    text.text = t.text;
    text.value = t.value;
    texts.push_back(text);
  }
  return texts;
}

std::string GofTextReport::ClipboardText() const { return GofClipboardText(m_report, m_labels); }

ReportTexts GofTextReport::PrintTexts(Surface& printer, const LOGFONT& font, RECT& draw) const {
  const int u = MeasureFont(printer, font).Unit();
  const int c = std::max(Screen().Unit(), 1);
  ReportTexts texts;
  // Paper carries the message alone, centred, and `draw` is left as it came.
  if (m_report.noTest) {
    ReportText message;
    message.text = m_labels.noTest;
    message.place = Place::kCentre;
    texts.push_back(message);
    return texts;
  }
  CentreIn(draw, static_cast<int>(static_cast<long long>(ScrollWidth()) * u / c));
  for (const PlacedText& t : GofScreenLayout(m_report, m_labels)) {
    ReportText text;
    // Screen lines start at 1 and printed ones at 0, so the title moves to the top line.
    text.line = t.line - 1;
    text.text = t.text;
    text.value = t.value;
    if (t.line == 1) {
      text.place = Place::kCentre;
    } else {
      text.x = PrintedColumn(t.column) * u;
    }
    texts.push_back(text);
  }
  return texts;
}

void RankingTextReport::Build(const ReportSource& source, Surface& screen, const LOGFONT& font) {
  const FontMetrics metrics = MeasureFont(screen, font);
  SetScreen(metrics);
  if (source.doc == nullptr) return;
  m_report = BuildRanking(*source.doc, m_labels, MeasureWith(screen, font), metrics.Unit(), metrics.lineHeight);
  SetExtent(m_report.scrollWidth, m_report.scrollHeight, m_report.lines);
}

ReportTexts RankingTextReport::ScreenTexts() const {
  const int c = Screen().Unit();
  ReportTexts texts;
  // The returned pointer refers into the vector and is valid only until the next add, which may
  // move the elements.
  auto add = [&](int line, int column, const std::string& s) {
    ReportText text;
    text.line = line;
    text.x = column * c;
    text.text = s;
    texts.push_back(text);
    return &texts.back();
  };
  add(1, 6, m_labels.title);
  add(3, 3, m_labels.distribution);
  add(3, 35, m_labels.rank);
  add(3, 46, m_labels.acceptance);
  int line = 5;
  for (const RankingRow& row : m_report.rows) {
    add(line, 3, row.name);
    add(line, 35, row.rank);
    // The colour is set through the pointer at once, before another text is added.
    ReportText* verdict = add(line, 46, row.verdict);
    verdict->ownColor = true;
    verdict->color = row.accepted ? kAcceptedColor : kRejectedColor;
    ++line;
  }
  return texts;
}

ReportTexts RankingTextReport::HighlightedRow(int row) const {
  ReportTexts texts;
  if (row < 0 || static_cast<std::size_t>(row) >= m_report.rows.size()) return texts;
  const int line = 5 + row;
  for (const ReportText& t : ScreenTexts()) {
    if (t.line != line) continue;
    ReportText lit = t;
    // A text with its own colour, here the verdict, keeps it and takes only the background.
    if (!lit.ownColor) {
      lit.ownColor = true;
      lit.color = kHighlightText;
    }
    lit.ownBackground = true;
    lit.background = kHighlightBackground;
    texts.push_back(lit);
  }
  return texts;
}

std::string RankingTextReport::ClipboardText() const { return RankingClipboardText(m_report, m_labels); }

ReportTexts RankingTextReport::PrintTexts(Surface& printer, const LOGFONT& font, RECT& draw) const {
  const int u = MeasureFont(printer, font).Unit();
  const int c = std::max(Screen().Unit(), 1);
  CentreIn(draw, static_cast<int>(static_cast<long long>(ScrollWidth()) * u / c));
  ReportTexts texts;
  // Unlike its screen counterpart this add returns nothing, since verdicts are printed without a
  // colour of their own.
  auto add = [&](int line, int column, const std::string& s) {
    ReportText text;
    text.line = line;
    text.x = column * u;
    text.text = s;
    texts.push_back(text);
  };
  ReportText title;
  title.text = m_labels.title;
  title.place = Place::kCentre;
  texts.push_back(title);
  // Headings and rows sit one line higher than on the screen, with rank and verdict three units
  // further left.
  add(2, 3, m_labels.distribution);
  add(2, 32, m_labels.rank);
  add(2, 43, m_labels.acceptance);
  int line = 4;
  for (const RankingRow& row : m_report.rows) {
    add(line, 3, row.name);
    add(line, 32, row.rank);
    add(line, 43, row.verdict);
    ++line;
  }
  return texts;
}

// The steps run in order of dependence: histograms, then estimates, then the tests that use them.
void GofCalculate(COrvantaDoc& doc) {
  tallyDoc* statistics = doc.GetTallyDoc();
  if (statistics == nullptr) return;
  doc.CalculateStep(kCalcHistograms, 0);
  doc.CalculateStep(kCalcMoments, 0);
  // Likelihood estimates are computed here only when the document says they are used; the ranking
  // calculation requests them unconditionally.
  if (statistics->MleEstimatesUsed()) doc.CalculateStep(kCalcMle, IDS_MLE_CAPTION);
  doc.CalculateStep(kCalcGof, IDS_GOF_CAPTION);
}

void RankingCalculate(COrvantaDoc& doc) {
  if (doc.GetTallyDoc() == nullptr) return;
  doc.CalculateStep(kCalcHistograms, 0);
  doc.CalculateStep(kCalcMle, IDS_MLE_CAPTION);
  doc.CalculateStep(kCalcGof, IDS_GOF_CAPTION);
  // The ranking step comes last because it draws on the test results.
  doc.CalculateStep(kCalcRankwise, 0);
}

std::optional<OpenRefusal> GofRefusal(tallyDoc& doc) {
  // No icon is given, so the refusal keeps the default of its type.
  if (!doc.IsState(kStateGof)) return OpenRefusal{IDS_GOF_FAILED, "BAD STATISTICS"};
  return std::nullopt;
}

std::optional<OpenRefusal> RankingRefusal(tallyDoc& doc) {
  if (!doc.IsState(kStateRankwise)) return OpenRefusal{IDS_GOF_TESTS_FAILED, "GOODNESS OF FIT", MB_ICONEXCLAMATION};
  return std::nullopt;
}

void SelectBestRanked(COrvantaDoc& doc, const TextReport& report) {
  // Other kinds of report fail the cast and leave the project's selection alone.
  if (const auto* ranking = dynamic_cast<const RankingTextReport*>(&report)) {
    doc.SetSelectedDistribution(TopDistributionIndex(ranking->Content()));
  }
}
