// The words a project document and its windows exchange: change codes,
// query hints, framing hints, and the kinds of window a project can show.
#pragma once

// The argument of COrvantaDoc::Recalculate and the last hint a recalculation
// sends; the commands also send two of them as hints only.
enum ChangeCode : unsigned {
  kChangeFitApplied = 0,           // fit setup applied (hint only)
  kChangeData = 16,                // data changed or project loaded
  kChangePrecision = 32,           // display precision changed (hint only)
  kChangeIntervals = 64,           // histogram intervals changed
  kChangeTests = 2048,             // only the goodness-of-fit test choice changed
  kChangeFitSetup = 4096,          // distributions, initialisation or lower bound changed
  kChangeDistributionType = 0x8000,  // histogram distribution type changed
};

// The framing hints and the queries of a recalculation. A query is
// kHintQuery plus exactly one step bit; a window that shows that step's
// result answers by setting its need flag.
enum UpdateHint : unsigned {
  kHintQuery = 0x80000000u,
  kHintBusy = 0x10000000u,      // a change is about to be made: draw nothing
  kHintComplete = 0x20000000u,  // the recalculation is over
  kQueryDescriptive = kHintQuery | 0x1u,
  kQueryIntervals = kHintQuery | 0x2u,
  kQueryRuns = kHintQuery | 0x4u,
  kQueryCorrelation = kHintQuery | 0x8u,
  kQueryHistograms = kHintQuery | 0x10u,
  kQueryMoments = kHintQuery | 0x20u,
  kQueryMle = kHintQuery | 0x40u,
  kQueryGof = kHintQuery | 0x80u,
  kQueryRankwise = kHintQuery | 0x100u,
};

constexpr bool IsQueryHint(unsigned hint) { return (hint & kHintQuery) != 0; }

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
inline constexpr int kWindowKinds = 17;
