// The reports of the descriptive statistics, estimate (moment and
// likelihood), binned data and runs tests windows.
#pragma once

#include <string>
#include <vector>

#include "app/results/textreport.h"

class Distribution;
class DistributionList;

// Eleven statistics, one a line with its value.
class StatsReport : public TextReport {
 public:
  void Build(const ReportSource& source, Surface& screen, const LOGFONT& font) override;
  ReportTexts ScreenTexts() const override;
  std::string ClipboardText() const override;
  int HeaderGap(int lineHeight) const override { return 3 * lineHeight / 2; }
  ReportTexts PrintTexts(Surface& printer, const LOGFONT& font, RECT& draw) const override;

  const std::vector<std::string>& Values() const { return m_values; }

 private:
  std::vector<std::string> m_labels;  // title and the 11 statistics
  std::vector<std::string> m_values;
};

// Which estimates an estimate report shows.
enum class EstimateKind { kMoments, kLikelihood };

// The rows of one estimate list: every chosen distribution the list holds,
// in case-insensitive order of names. A failed fit carries `failure` (or,
// when empty, the distribution's own message); a fit that was never run
// "parameters not estimated". `unit` and `measure` give the widest line:
// W = max(6c + error width, 16c + value width); `lines` the report lines
// from line 0 to the blank line after the last row.
struct EstimateRows {
  std::vector<ReportRow> rows;
  int widest = 0;
  int lines = 3;
};
EstimateRows BuildEstimateRows(const ReportSource& source, DistributionList& list,
                               const std::string& failure, const std::string& fixedMark,
                               Surface& screen, const LOGFONT& font, int unit);

// The parameters estimated for every chosen distribution.
class EstimateReport : public TextReport {
 public:
  explicit EstimateReport(EstimateKind kind) : m_kind(kind) {}
  void Build(const ReportSource& source, Surface& screen, const LOGFONT& font) override;
  ReportTexts ScreenTexts() const override;
  std::string ClipboardText() const override;
  ReportTexts PrintTexts(Surface& printer, const LOGFONT& font, RECT& draw) const override;

  const std::vector<ReportRow>& Rows() const { return m_rows; }

 private:
  EstimateKind m_kind;
  std::string m_title, m_equals;
  std::vector<ReportRow> m_rows;
};
