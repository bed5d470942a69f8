// The kinds of window a project shows, one row each: everything the
// document, the project file, the style sheets, the settings and the
// program's templates know of a kind, without a display. The windows
// themselves hang on the kinds in the shell's window-kind table
// (app/shell/ui/windowkinds.cpp), which opens each kind by its row's shape.
#pragma once

#include <cstddef>
#include <iterator>
#include <span>

#include "app/kit/changecodes.h"
#include "app/kit/settings.h"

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

// The graph snapshots of a project, in the document's order.
enum class SnapshotKind : int {
  kNone = -1,  // a window without a graph
  kInput,
  kScatter,
  kCorrelation,
  kDensity,
  kDistribution,
  kBoxPlot,
  kDifference,
  kQQ,
  kPP,
};

// The groups of windows that a failed step closes.
enum class WindowGroup { kA, kB, kC, kD, kE, kF, kG, kH };
constexpr unsigned GroupBit(WindowGroup group) { return 1u << static_cast<int>(group); }

// The window a kind opens in: the data table, a text window of results or a
// graph window.
enum class WindowShape { kTable, kText, kGraph };

struct WindowKindInfo {
  WindowKind window = WindowKind::kOther;
  WindowShape shape = WindowShape::kText;
  int templateId = 0;     // its document template (app/shell/templates.h); the data table's is the project's
  int fileIndex = -1;     // its kind in the project file's window list
  int styleSection = -1;  // its graph style section in the project file; -1 without a graph
  SnapshotKind snapshot = SnapshotKind::kNone;  // its graph snapshot in the document
  int graphKind = 0;      // the graph library's kind (1-9) its style sheet and defaults use; 0 without a graph
  const char* caption = "";  // the caption's suffix after the project's title
  unsigned queries = 0;   // the step bits of the query hints it answers
  unsigned rebuildOn = 0;    // the change codes that rebuild what it shows
  unsigned closedBy = 0;     // the failure groups that close it (GroupBit)
  unsigned closedFirst = 0;  // the failure groups in which it closes before the others
  // Closed with the moment estimates' group too when the tests use them
  // (the fit settings' initialisation 0).
  bool usesTestEstimates = false;
  // Shows the fitted distributions one chooses: the project file keeps
  // which, per window.
  bool showsDistributions = false;
  // The graph defaults' title of the kind, with its settings key and default
  // (program strings); null for a kind without one.
  char (GraphSet::*defaultTitle)[kGraphSetTextSize] = nullptr;
  unsigned titleKey = 0;
  unsigned titleDefault = 0;
};

namespace window_kind_rows {

using K = WindowKind;
using S = SnapshotKind;
using W = WindowShape;
constexpr unsigned A = GroupBit(WindowGroup::kA), B = GroupBit(WindowGroup::kB), C = GroupBit(WindowGroup::kC),
                   D = GroupBit(WindowGroup::kD), E = GroupBit(WindowGroup::kE), F = GroupBit(WindowGroup::kF),
                   G = GroupBit(WindowGroup::kG), H = GroupBit(WindowGroup::kH);

// The results the fitted windows show, and what rebuilds them.
constexpr unsigned kFitted = kStepDescriptive | kStepIntervals | kStepHistograms | kStepMoments | kStepMle;
constexpr unsigned kFitChanges = kChangeData | kChangeIntervals | kChangeFitSetup | kChangeDistributionType;
constexpr unsigned kTextFitChanges = kChangeData | kChangePrecision | kChangeDistributionType | kChangeFitSetup;

// Every kind, in the order a failure group's windows close (a group closes
// its windows in table order, those it closes first before the others).
inline constexpr WindowKindInfo kWindowKindTable[] = {
    {.window = K::kDataTable, .shape = W::kTable, .templateId = 434, .fileIndex = 12, .caption = ": Data Table",
     .queries = kStepDescriptive | kStepIntervals,
     .rebuildOn = kChangeData | kChangeIntervals | kChangePrecision | kChangeDistributionType},
    {.window = K::kBinned, .templateId = 110, .fileIndex = 13, .caption = ": Binned Data",
     .queries = kStepDescriptive | kStepIntervals | kStepHistograms,
     .rebuildOn = kChangeData | kChangePrecision | kChangeIntervals | kChangeDistributionType, .closedBy = A | B},
    {.window = K::kStats, .templateId = 109, .fileIndex = 1, .caption = ": Descriptive Statistics",
     .queries = kStepDescriptive, .rebuildOn = kChangeData | kChangePrecision, .closedBy = A},
    {.window = K::kRuns, .templateId = 111, .fileIndex = 4, .caption = ": Runs Test",
     .queries = kStepDescriptive | kStepRuns, .rebuildOn = kChangeData | kChangePrecision, .closedBy = A | C},
    {.window = K::kMoments, .templateId = 123, .fileIndex = 5, .caption = ": Moment Estimates",
     .queries = kStepDescriptive | kStepMoments, .rebuildOn = kTextFitChanges, .closedBy = A | E},
    {.window = K::kMle, .templateId = 126, .fileIndex = 6, .caption = ": Maximum Likelihood Estimates",
     .queries = kStepDescriptive | kStepMle, .rebuildOn = kTextFitChanges, .closedBy = A | F},
    {.window = K::kGof, .templateId = 119, .fileIndex = 7, .caption = ": Goodness of Fit",
     .queries = kFitted | kStepGof, .rebuildOn = kTextFitChanges | kChangeTests, .closedBy = A | B | F | G,
     .usesTestEstimates = true},
    {.window = K::kRankwise, .templateId = 401, .fileIndex = 14, .caption = ": Automatic Fitting",
     .queries = kFitted | kStepGof | kStepRankwise, .rebuildOn = kTextFitChanges | kChangeTests,
     .closedBy = A | B | F | G | H, .usesTestEstimates = true},
    {.window = K::kDensity, .shape = W::kGraph, .templateId = 343, .fileIndex = 8, .styleSection = 5, .snapshot = S::kDensity,
     .graphKind = 6, .caption = ": Comparison Graph", .queries = kFitted, .rebuildOn = kFitChanges,
     .closedBy = A | B | F, .usesTestEstimates = true, .showsDistributions = true,
     .defaultTitle = kDensityTitle.title, .titleKey = kDensityTitle.key, .titleDefault = kDensityTitle.byDefault},
    {.window = K::kDistribution, .shape = W::kGraph, .templateId = 345, .fileIndex = 16, .styleSection = 6,
     .snapshot = S::kDistribution, .graphKind = 7, .caption = ": Distribution", .queries = kFitted,
     .rebuildOn = kFitChanges, .closedBy = A | F, .usesTestEstimates = true, .showsDistributions = true,
     .defaultTitle = kDistributionTitle.title, .titleKey = kDistributionTitle.key, .titleDefault = kDistributionTitle.byDefault},
    {.window = K::kDifference, .shape = W::kGraph, .templateId = 351, .fileIndex = 9, .styleSection = 7, .snapshot = S::kDifference,
     .graphKind = 8, .caption = ": Difference Graph", .queries = kFitted, .rebuildOn = kFitChanges,
     .closedBy = A | F | G, .usesTestEstimates = true, .showsDistributions = true,
     .defaultTitle = kDifferenceTitle.title, .titleKey = kDifferenceTitle.key, .titleDefault = kDifferenceTitle.byDefault},
    {.window = K::kBoxPlot, .shape = W::kGraph, .templateId = 353, .fileIndex = 15, .styleSection = 8, .snapshot = S::kBoxPlot,
     .graphKind = 9, .caption = ": Box Plots", .queries = kFitted, .rebuildOn = kFitChanges,
     .closedBy = A | F, .usesTestEstimates = true, .showsDistributions = true,
     .defaultTitle = kBoxPlotTitle.title, .titleKey = kBoxPlotTitle.key, .titleDefault = kBoxPlotTitle.byDefault},
    {.window = K::kQQ, .shape = W::kGraph, .templateId = 116, .fileIndex = 10, .styleSection = 3, .snapshot = S::kQQ, .graphKind = 4,
     .caption = ": QQ Plot", .queries = kFitted, .rebuildOn = kFitChanges, .closedBy = A | F,
     .usesTestEstimates = true, .showsDistributions = true, .defaultTitle = kQQTitle.title,
     .titleKey = kQQTitle.key, .titleDefault = kQQTitle.byDefault},
    {.window = K::kPP, .shape = W::kGraph, .templateId = 340, .fileIndex = 11, .styleSection = 4, .snapshot = S::kPP, .graphKind = 5,
     .caption = ": PP Plot", .queries = kFitted, .rebuildOn = kFitChanges, .closedBy = A | F,
     .usesTestEstimates = true, .showsDistributions = true, .defaultTitle = kPPTitle.title,
     .titleKey = kPPTitle.key, .titleDefault = kPPTitle.byDefault},
    {.window = K::kScatter, .shape = W::kGraph, .templateId = 127, .fileIndex = 2, .styleSection = 0, .snapshot = S::kScatter,
     .graphKind = 1, .caption = ": Scatter Plot", .queries = kStepDescriptive, .rebuildOn = kChangeData,
     .closedBy = A, .defaultTitle = kScatterTitle.title, .titleKey = kScatterTitle.key, .titleDefault = kScatterTitle.byDefault},
    {.window = K::kInputGraph, .shape = W::kGraph, .templateId = 108, .fileIndex = 0, .styleSection = 1, .snapshot = S::kInput,
     .graphKind = 2, .caption = ": Input Graph", .queries = kStepDescriptive | kStepIntervals | kStepHistograms,
     .rebuildOn = kChangeData | kChangeIntervals | kChangeDistributionType, .closedBy = A | B, .closedFirst = B,
     .defaultTitle = kInputGraphTitle.title, .titleKey = kInputGraphTitle.key, .titleDefault = kInputGraphTitle.byDefault},
    {.window = K::kCorrelation, .shape = W::kGraph, .templateId = 115, .fileIndex = 3, .styleSection = 2, .snapshot = S::kCorrelation,
     .graphKind = 3, .caption = ": Autocorrelation of Input Data", .queries = kStepDescriptive | kStepCorrelation,
     .rebuildOn = kChangeData, .closedBy = A | D, .defaultTitle = kCorrelationTitle.title,
     .titleKey = kCorrelationTitle.key, .titleDefault = kCorrelationTitle.byDefault},
};

}  // namespace window_kind_rows
using window_kind_rows::kWindowKindTable;
static_assert(std::size(kWindowKindTable) == kWindowKinds, "one row per window kind");

// The row of `kind`; null for kOther.
constexpr const WindowKindInfo* FindWindowKind(WindowKind kind) {
  for (const WindowKindInfo& row : kWindowKindTable) {
    if (row.window == kind) return &row;
  }
  return nullptr;
}

// The row of `rows` whose `column` holds `value`; null for none. A value
// below `first` is a row's "none" (-1 for a file index, style section or
// snapshot, 0 for a graph kind, template or title key) and finds no row.
template <typename Column>
constexpr const WindowKindInfo* FindRowIn(std::span<const WindowKindInfo> rows, Column column, int value,
                                          int first = 0) {
  if (value < first) return nullptr;
  for (const WindowKindInfo& row : rows) {
    if (static_cast<int>(row.*column) == value) return &row;
  }
  return nullptr;
}

// Whether no two rows of `rows` share a value of `column` of at least
// `first` (a value below it is a row's "none").
template <typename Column>
constexpr bool EachValueOnce(std::span<const WindowKindInfo> rows, Column column, int first = 0) {
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const int value = static_cast<int>(rows[i].*column);
    if (value < first) continue;
    for (std::size_t j = i + 1; j < rows.size(); ++j) {
      if (static_cast<int>(rows[j].*column) == value) return false;
    }
  }
  return true;
}

// Whether each row of `rows` is of a project kind, and has a style
// section, a snapshot and a default title only with a graph, which opens
// in a graph window.
constexpr bool RowsAreWhole(std::span<const WindowKindInfo> rows) {
  for (const WindowKindInfo& row : rows) {
    const bool graph = row.graphKind != 0;
    if (row.window == WindowKind::kOther || (row.shape == WindowShape::kGraph) != graph) return false;
    if (!graph && (row.styleSection >= 0 || row.snapshot != SnapshotKind::kNone || row.defaultTitle != nullptr)) {
      return false;
    }
  }
  return true;
}

// The table's rules, checked while compiling: a kind, a file index, a style
// section, a snapshot, a graph kind, a template and a title key each belong
// to one row.
static_assert(EachValueOnce(kWindowKindTable, &WindowKindInfo::window), "two rows of one window kind");
static_assert(EachValueOnce(kWindowKindTable, &WindowKindInfo::fileIndex), "two window kinds share a fileIndex");
static_assert(EachValueOnce(kWindowKindTable, &WindowKindInfo::styleSection),
              "two window kinds share a styleSection");
static_assert(EachValueOnce(kWindowKindTable, &WindowKindInfo::snapshot), "two window kinds share a snapshot");
static_assert(EachValueOnce(kWindowKindTable, &WindowKindInfo::graphKind, 1), "two window kinds share a graphKind");
static_assert(EachValueOnce(kWindowKindTable, &WindowKindInfo::templateId, 1),
              "two window kinds share a templateId");
static_assert(EachValueOnce(kWindowKindTable, &WindowKindInfo::titleKey, 1), "two window kinds share a titleKey");
static_assert(RowsAreWhole(kWindowKindTable),
              "a window kind of no project kind, or a graph's field on a kind without a graph");

// The row of the project file's window-list kind `fileIndex`; null for none
// (-1 among them: a kind kept out of project files).
constexpr const WindowKindInfo* FindFileKind(int fileIndex) {
  return FindRowIn(kWindowKindTable, &WindowKindInfo::fileIndex, fileIndex);
}

// The row of the project file's graph style section `section`; null for none.
constexpr const WindowKindInfo* FindStyleSection(int section) {
  return FindRowIn(kWindowKindTable, &WindowKindInfo::styleSection, section);
}

// The row of the graph library's kind `graphKind` (1-9); null for none.
constexpr const WindowKindInfo* FindGraphKind(int graphKind) {
  return FindRowIn(kWindowKindTable, &WindowKindInfo::graphKind, graphKind, 1);
}

// How many rows have a value of `column` of at least 0 (file indexes, style
// sections, snapshots).
template <typename Column>
constexpr int CountRows(Column column) {
  int count = 0;
  for (const WindowKindInfo& row : kWindowKindTable) count += static_cast<int>(row.*column) >= 0 ? 1 : 0;
  return count;
}

inline constexpr int kSnapshotKinds = CountRows(&WindowKindInfo::snapshot);
