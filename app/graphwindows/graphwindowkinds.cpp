#include "app/graphwindows/graphwindowkinds.h"

#include <cstring>

#include "app/resources/strings.h"
#include "graphs/records.h"

namespace {

// The fitted windows answer the descriptive, intervals, histogram, moment
// and likelihood queries and rebuild after data, interval, distribution
// type and fit setup changes.
constexpr unsigned kFittedQueries = 0x1 | 0x2 | 0x10 | 0x20 | 0x40;
constexpr unsigned kFittedChanges = kChangeData | kChangeIntervals | kChangeFitSetup | kChangeDistributionType;

constexpr GraphWindowKind kKinds[] = {
    {WindowKind::kScatter, SnapshotKind::kScatter, 1, IDS_SCATTER_CAPTION, 0x1, kChangeData},
    {WindowKind::kInputGraph, SnapshotKind::kInput, 2, IDS_INPUT_GRAPH_CAPTION, 0x1 | 0x2 | 0x10,
     kChangeData | kChangeIntervals | kChangeDistributionType},
    {WindowKind::kCorrelation, SnapshotKind::kCorrelation, 3, IDS_CORRELATION_CAPTION, 0x1 | 0x8, kChangeData},
    {WindowKind::kQQ, SnapshotKind::kQQ, 4, IDS_QQ_CAPTION, kFittedQueries, kFittedChanges},
    {WindowKind::kPP, SnapshotKind::kPP, 5, IDS_PP_CAPTION, kFittedQueries, kFittedChanges},
    {WindowKind::kDensity, SnapshotKind::kDensity, 6, IDS_COMPARISON_CAPTION, kFittedQueries, kFittedChanges},
    {WindowKind::kDistribution, SnapshotKind::kDistribution, 7, IDS_DISTRIBUTION_CAPTION, kFittedQueries,
     kFittedChanges},
    {WindowKind::kDifference, SnapshotKind::kDifference, 8, IDS_DIFFERENCE_CAPTION, kFittedQueries, kFittedChanges},
    {WindowKind::kBoxPlot, SnapshotKind::kBoxPlot, 9, IDS_BOX_PLOT_CAPTION, kFittedQueries, kFittedChanges},
};

}  // namespace

const GraphWindowKind* FindGraphWindowKind(WindowKind kind) {
  for (const GraphWindowKind& k : kKinds) {
    if (k.window == kind) return &k;
  }
  return nullptr;
}

bool TakeDataRangeAsScale(wingraph& settings) {
  const double before[2] = {settings.xScaleMin, settings.xScaleMax};
  settings.xScaleMin = settings.xMin;
  settings.xScaleMax = settings.xMax;
  settings.yScaleMin = settings.yMin;
  settings.yScaleMax = settings.yMax;
  const double after[2] = {settings.xScaleMin, settings.xScaleMax};
  // Compared as bits: a range that is not a pair of numbers equals itself.
  return !settings.xAxisDefault && std::memcmp(before, after, sizeof before) != 0;
}
