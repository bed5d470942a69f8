/*
 * Describes the result text windows as a table and decides whether one may open.
 * FindTextWindowKind returns a kind's row, which names the calculation, the state bits it must
 * leave, the refusal test and the function that makes the report. CheckOpen turns constant data
 * away first and then runs the row's own test, which reads states the calculation has set, so the
 * calculation has to come before it.
 */
#include "app/results/textwindows.h"

#include "app/resources/strings.h"
#include "app/results/fittingreports.h"
#include "app/results/reports.h"
#include "statistics/tallydoc.h"

namespace {

constexpr const char* kBadStatistics = "BAD STATISTICS";
constexpr int kMostClasses = 5000;

std::optional<OpenRefusal> NeedsBaseStatistics(tallyDoc& doc) {
  if (!doc.IsState(kStateBaseStatistics)) return OpenRefusal{IDS_BASIC_STATISTICS_FAILED, kBadStatistics};
  return std::nullopt;
}

std::optional<OpenRefusal> NeedsMoments(tallyDoc& doc) {
  if (!doc.IsState(kStateMoments)) return OpenRefusal{IDS_MOMENTS_FAILED, kBadStatistics};
  return std::nullopt;
}

std::optional<OpenRefusal> NeedsHistograms(tallyDoc& doc) {
  // The earlier step is tested first, so the message names the base statistics when those are what
  // is missing.
  if (!doc.IsState(kStateBaseStatistics)) return OpenRefusal{IDS_BASIC_STATISTICS_FAILED, kBadStatistics};
  if (!doc.IsState(kStateHistograms)) return OpenRefusal{IDS_HISTOGRAMS_FAILED, "MATH ERROR"};
  // A class table is shown up to 5000 classes.
  const int type = doc.DistributionType();
  const bool classesShown = !doc.ForceDiscreteOff() && doc.IntegerData() && (type == 0 || type == 2);
  // Exactly 5000 classes still open; 5001 are refused. The limit does not apply when the
  // conditions above rule out a class table.
  if (classesShown && doc.Classes() > kMostClasses) return OpenRefusal{IDS_TOO_MANY_CLASSES, "BINNED DATA ERROR"};
  return std::nullopt;
}

std::optional<OpenRefusal> NeedsRuns(tallyDoc& doc) {
  if (!doc.IsState(kStateBaseStatistics)) return OpenRefusal{IDS_BASIC_STATISTICS_FAILED, kBadStatistics};
  if (!doc.IsState(kStateRuns)) return OpenRefusal{IDS_RUNS_FAILED, "BAD RUNS CALCULATION"};
  return std::nullopt;
}

// The constructor arguments are template arguments, so each use is a plain function without
// parameters that fits the makeReport pointer. This lets one EstimateReport class serve both the
// moment and the likelihood rows.
template <class Report, auto... Args>
std::unique_ptr<TextReport> Make() {
  return std::make_unique<Report>(Args...);
}

// The fields follow the order of TextWindowKind. Rows that stop early leave calculate and built
// null, so code using them must test for that.
const TextWindowKind kKinds[] = {
    {WindowKind::kStats, kStateBaseStatistics, IDS_BASIC_STATISTICS_FAILED, kCalcBaseStatistics, 0,
     NeedsBaseStatistics, Make<StatsReport>},
    {WindowKind::kBinned, kStateBaseStatistics | kStateHistograms, IDS_HISTOGRAMS_FAILED, kCalcHistograms, 0,
     NeedsHistograms, Make<BinnedReport>},
    {WindowKind::kRuns, kStateRuns, IDS_RUNS_FAILED, kCalcRuns, 0, NeedsRuns, Make<RunsReport>},
    {WindowKind::kMoments, kStateMoments, IDS_MOMENTS_FAILED, kCalcMoments, 0, NeedsMoments,
     Make<EstimateReport, EstimateKind::kMoments>},
    // The likelihood window opens after a cancelled or failed step too: each
    // distribution then shows its own message.
    {WindowKind::kMle, kStateBaseStatistics, IDS_BASIC_STATISTICS_FAILED, kCalcMle, IDS_MLE_CAPTION,
     NeedsBaseStatistics, Make<EstimateReport, EstimateKind::kLikelihood>},
    {WindowKind::kGof, kStateGof, IDS_GOF_FAILED, kCalcGof, 0, GofRefusal, Make<GofTextReport>, GofCalculate},
    {WindowKind::kRankwise, kStateRankwise, IDS_RANKWISE_FAILED, kCalcRankwise, 0, RankingRefusal,
     Make<RankingTextReport>, RankingCalculate, SelectBestRanked},
};

}  // namespace

std::optional<OpenRefusal> CheckOpen(tallyDoc& doc, const TextWindowKind& kind) {
  if (doc.ConstantData()) return OpenRefusal{IDS_CONSTANT_DATA, kBadStatistics};
  // A row without a test of its own refuses nothing beyond constant data.
  return kind.refuse != nullptr ? kind.refuse(doc) : std::nullopt;
}

const TextWindowKind* FindTextWindowKind(WindowKind kind) {
  for (const TextWindowKind& k : kKinds) {
    if (k.kind == kind) return &k;
  }
  // A kind missing from the table is an ordinary result, so callers must check for null.
  return nullptr;
}
