// The samples a fit of many values climbs on before it climbs on all of
// them: every k-th value (thinned), or one end kept whole and the rest
// thinned (end-keeping).
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "platform/api.h"
#include "shared/package.h"

namespace likelihood {

// A fit of many values runs its ascents on thinned samples first: every
// k-th value, k the whole part of n / kThinnedSize, then, where k is above
// kFarStride, every (k / kThinnedGrowth)-th (at most Thinnings::kMostLevels
// samples, k at least kLeastStride), and last on all the values, each from
// where the one before ended: a few passes over all the values where the
// ascent on them would take many from the start. The last sample holds at
// least one value in kFarStride * kThinnedGrowth, so that the distance
// from its maximum to that of all the values, and the passes over all of
// them that close it, do not grow with n. Below kLeastStride kThinnedSize
// values the ascents run on all of them from the start.
inline constexpr int kThinnedSize = 2500;
inline constexpr int kThinnedGrowth = 8;
inline constexpr int kLeastStride = 4;
inline constexpr int kFarStride = 500;

// The thinned samples of a fit's values, the sparsest first. (A second,
// denser sample saved fewer passes over all the values than it cost on
// the benchmark's samples of 10^5 and 10^6 values, where k is at most
// kFarStride: they have one.)
struct Thinnings {
  static constexpr int kMostLevels = 2;
  DoublePackage values[kMostLevels];
  int counts[kMostLevels] = {};
  int levels = 0;
};

// The values of `data` (n of them) that the first ascents run on, into
// `thinnings`: every k-th value as above with the smallest value (and the
// largest, `withLargest`). Answers how many samples (none for few values).
ORV_EXPORT int Thinned(const DoublePackage& data, int n, bool withLargest, Thinnings& thinnings);

// A sample of many sorted values that keeps one end of them whole: the
// kEndCount values at that end count once each, and every stride-th of the
// others (stride as in Thinned) stands for `weight` of them. A fit whose
// answer hangs on the values at one end (a fitted end, weights that grow
// towards one tail) ends on it close to where it ends on all the values,
// where a sample of every k-th value holds too few of them.
struct EndSample {
  static constexpr int kEndCount = kThinnedSize / 2;
  DoublePackage end;
  DoublePackage rest;
  double weight = 1.0;
};

// The sample of the ascending values `sorted` that a fit of many of them
// climbs on, or explores, first: every k-th of them from the smallest on,
// with the largest, k the whole part of n / kThinnedSize (a pile of equal
// values keeps its share). Empty where k would be below kLeastStride
// (Thinnable).
ORV_EXPORT std::vector<double> ThinnedSorted(std::span<const double> sorted);
// Every k-th of the ascending values `sorted` from the smallest on, with
// the largest; empty where k is below kLeastStride.
ORV_EXPORT std::vector<double> EveryKthSorted(std::span<const double> sorted, std::size_t k);

// Whether n values are many enough to thin.
inline bool Thinnable(int n) { return n / kThinnedSize >= kLeastStride; }

// Whether n values are so many that the sparsest thinned sample stands for
// more than kFarStride of them each: the fits climb on a second, denser
// sample before all of them.
inline bool VeryMany(int n) { return n / kThinnedSize > kFarStride; }

// The sample of the values `sorted` (ascending) that keeps their upper end
// (`upper`) or their lower end; false where they are too few to thin.
ORV_EXPORT bool MakeEndSample(const std::vector<double>& sorted, bool upper,
                              EndSample& sample);

// The end-keeping samples of many sorted values, the sparsest first: the
// one of MakeEndSample and, where its stride is above kFarStride, a second
// of every (stride / kThinnedGrowth)-th value that keeps kDenseEndCount
// values of the same end whole. A fit climbs on the second between the
// first and all the values: the one it climbs on last before all of them
// then holds at least one value in kFarStride * kThinnedGrowth and the end
// a like part of them at any n, so that the passes over all the values
// that close the distance from its maximum do not grow with n.
struct EndSamples {
  static constexpr int kMostLevels = 2;
  static constexpr int kDenseEndCount = EndSample::kEndCount * kThinnedGrowth;
  EndSample levels[kMostLevels];
  int count = 0;
};

// The samples of the values `sorted` (ascending) that keep their upper end
// (`upper`) or their lower end, into `samples`: answers how many (none
// where they are too few to thin).
ORV_EXPORT int MakeEndSamples(const std::vector<double>& sorted, bool upper,
                              EndSamples& samples);

// The ascents of a fit of many values: `ascend(values, count, before)` on
// each thinned sample of the n values of `data` (Thinned) and then on all
// of them, each from where the one before ended, while it answers how it
// reached a maximum (not 0); `before` is the answer on the sample before (0
// for the first). Answers the last answer: 0 where one reached none, or
// where the values are too few to thin. Where `denserAfterNone()` says so
// after an ascent on a thinned sample reached none, that ascent's start
// goes on to the next, denser sample (as its first: `before` 0) where there
// is one, rather than the ascents ending: a sample of a few thousand values
// may lack a maximum that the denser sample, and all the values, have.
template <class Ascend, class GoOn>
int AscendThinned(const DoublePackage& data, int n, bool withLargest, Ascend&& ascend,
                  GoOn&& denserAfterNone) {
  Thinnings thinnings;
  const int levels = Thinned(data, n, withLargest, thinnings);
  int reached = 0;
  for (int level = 0; level <= levels && levels > 0; ++level) {
    const bool all = level == levels;
    reached = ascend(all ? data : thinnings.values[level], all ? n : thinnings.counts[level],
                     reached);
    if (reached == 0 && !(level + 1 < levels && denserAfterNone())) return 0;
  }
  return reached;
}

// The same, ending at the first sample on which the ascent reaches none.
template <class Ascend>
int AscendThinned(const DoublePackage& data, int n, bool withLargest, Ascend&& ascend) {
  return AscendThinned(data, n, withLargest, ascend, [] { return false; });
}

}  // namespace likelihood
