// The change codes and update hints a project document sends its windows.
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

// The steps of a recalculation whose results windows show, one bit each.
enum QueryStep : unsigned {
  kStepDescriptive = 0x1u,
  kStepIntervals = 0x2u,
  kStepRuns = 0x4u,
  kStepCorrelation = 0x8u,
  kStepHistograms = 0x10u,
  kStepMoments = 0x20u,
  kStepMle = 0x40u,
  kStepGof = 0x80u,
  kStepRankwise = 0x100u,
};

// The framing hints and the queries of a recalculation. A query is
// kHintQuery plus exactly one step bit; a window that shows that step's
// result answers by setting its need flag.
enum UpdateHint : unsigned {
  kHintQuery = 0x80000000u,
  kHintBusy = 0x10000000u,      // a change is about to be made: draw nothing
  kHintComplete = 0x20000000u,  // the recalculation is over
  kQueryDescriptive = kHintQuery | kStepDescriptive,
  kQueryIntervals = kHintQuery | kStepIntervals,
  kQueryRuns = kHintQuery | kStepRuns,
  kQueryCorrelation = kHintQuery | kStepCorrelation,
  kQueryHistograms = kHintQuery | kStepHistograms,
  kQueryMoments = kHintQuery | kStepMoments,
  kQueryMle = kHintQuery | kStepMle,
  kQueryGof = kHintQuery | kStepGof,
  kQueryRankwise = kHintQuery | kStepRankwise,
};

constexpr bool IsQueryHint(unsigned hint) { return (hint & kHintQuery) != 0; }
