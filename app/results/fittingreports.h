// The goodness-of-fit and ranking reports as result text window reports:
// built with the screen font's metrics, laid out on the screen, copied, and
// printed; and their window kinds' first calculation and refusals.
#pragma once

#include <optional>

#include "app/results/gofreport.h"
#include "app/results/rankingreport.h"
#include "app/results/textreport.h"

class COrvantaDoc;
struct OpenRefusal;

class GofTextReport : public TextReport {
 public:
  GofTextReport() : m_labels(GofLabels::Load()) {}
  void Build(const ReportSource& source, Surface& screen, const LOGFONT& font) override;
  ReportTexts ScreenTexts() const override;
  std::string ClipboardText() const override;
  ReportTexts PrintTexts(Surface& printer, const LOGFONT& font, RECT& draw) const override;

  const GofReport& Content() const { return m_report; }

 private:
  GofLabels m_labels;
  GofReport m_report;
};

// The verdicts on the screen: green when accepted, red otherwise.
inline constexpr COLORREF kAcceptedColor = RGB(0, 127, 0);
inline constexpr COLORREF kRejectedColor = RGB(127, 0, 0);
// A highlighted row: name and rank in white, all three on dark blue.
inline constexpr COLORREF kHighlightText = RGB(255, 255, 255);
inline constexpr COLORREF kHighlightBackground = RGB(0, 0, 127);

class RankingTextReport : public TextReport {
 public:
  RankingTextReport() : m_labels(RankingLabels::Load()) {}
  void Build(const ReportSource& source, Surface& screen, const LOGFONT& font) override;
  ReportTexts ScreenTexts() const override;
  // Row `row` (in rank order) highlighted, drawn over the screen texts;
  // nothing for a row that does not exist.
  ReportTexts HighlightedRow(int row) const;
  std::string ClipboardText() const override;
  ReportTexts PrintTexts(Surface& printer, const LOGFONT& font, RECT& draw) const override;

  const RankingReport& Content() const { return m_report; }

 private:
  RankingLabels m_labels;
  RankingReport m_report;
};

// The windows' first calculations (the progress dialogs where the Parts put them).
void GofCalculate(COrvantaDoc& doc);
void RankingCalculate(COrvantaDoc& doc);
// Their refusals after it: the results missing.
std::optional<OpenRefusal> GofRefusal(tallyDoc& doc);
std::optional<OpenRefusal> RankingRefusal(tallyDoc& doc);
// The first updates as the windows run them: the calculation, then a
// refusal shown in its message box.
enum class GofOutcome { kShown, kNoStatistics, kConstantData, kNotCalculated };
GofOutcome GofFirstUpdate(COrvantaDoc& doc);
enum class RankingOutcome { kShown, kNoStatistics, kConstantData, kNotCalculated };
RankingOutcome RankingFirstUpdate(COrvantaDoc& doc);
// After each build of the ranking: the best-ranked distribution becomes the
// project's selected one (-1 without rows).
void SelectBestRanked(COrvantaDoc& doc, const TextReport& report);
