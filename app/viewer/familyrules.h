// The distribution viewer's rules that differ from family to family, one
// named row per family of the catalogue (the table does not compile unless
// every family has exactly one row): how the track bars keep the parameters
// in order after a bar moved, how ranges and order follow a typed
// parameter, which moment edits the parameters lock, what typed moments
// must satisfy, and the note shown under the bars.
#pragma once

#include <array>

// How the bars keep the parameters in order after one of them moved.
enum class BarOrder : char {
  kFree,         // no order between the parameters
  kEnds,         // P1 < P2, bars one position apart
  kIntegerEnds,  // P1 < P2, bars five positions apart (a discrete range)
  kTriangle,     // P1 < P2 with P3 between them
  kSampleInLot,  // P1 (sample) and P2 (marked items) below P3 (the lot)
};

// The range and order updates after a parameter was typed.
enum class TypedRule : char {
  kNone,
  kEnds,            // P1 < P2 kept by moving the other end; both on one range
  kCount,           // a count P1 above its bar widens the bar
  kIntegerEnds,     // P1 < P2 kept on integer ranges
  kErlang,          // P1 a location, P2 a count, P3 a scale
  kLocationScales,  // P1 a location, the others scales
  kTwoLocations,    // P1 and P2 locations, the others scales
  kScales,          // every parameter a scale
  kJohnson,         // P1 and P3 locations, P2 and P4 scales
  kTriangle,        // P1 <= P3 <= P2 kept, the three on one range
  kSampleInLot,     // P3 kept above P1 and P2
};

// How a moment edit is locked: never, while Fix Bound(s) is ticked, always.
enum class MomentLock : char { kFree, kTicked, kAlways };

// What typed moments must satisfy before the parameters are asked for.
enum class MomentCheck : char {
  kNone,
  kMeanBetweenEnds,         // with a fixed bound: P1 < mean < P2
  kMeanBetweenJohnsonEnds,  // with a fixed bound: P1 < mean < P1 + P2
  kMeanAboveBound,          // with a fixed bound: mean > P1
  kVarianceBelowMean,
  kVarianceAboveMean,
  kWholeOrHalfMean,  // the mean a whole number or a half
};

struct ViewerFamilyRules {
  BarOrder order = BarOrder::kFree;
  TypedRule typed = TypedRule::kNone;
  // The standard deviation, skewness and kurtosis edits.
  std::array<MomentLock, 3> locks{};
  MomentCheck check = MomentCheck::kNone;
  unsigned note = 0;  // program string shown under the bars; 0 for none
};

// The rules of family `index`; a number outside the catalogue gets the
// default rules (no order, no updates, nothing locked, no check, no note).
const ViewerFamilyRules& ViewerRules(int index);
