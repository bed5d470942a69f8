// The kinds of window a project shows, as every area names them. What a
// kind is (its template, file place, caption, queries...) is its row in
// app/document/windowkindinfo.h.
#pragma once

// The result windows of a project, in the order of the document's slots.
enum class WindowKind : int {
  kDataTable,
  kStats,
  kBinned,
  kRuns,
  kMoments,
  kMle,
  kScatter,
  kInputGraph,
  kCorrelation,
  kQQ,
  kPP,
  kDensity,
  kDistribution,
  kDifference,
  kBoxPlot,
  kGof,
  kRankwise,
  kOther,  // a window of no project kind (never printed, never slotted)
};
inline constexpr int kWindowKinds = static_cast<int>(WindowKind::kOther);
