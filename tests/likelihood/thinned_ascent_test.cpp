// The ascents of a fit of many values on its thinned samples, sparsest
// first, then on all the values: which samples an ascent runs on, and in
// what order, where one reaches no maximum.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "distributions/continuous/likelihood_samples.h"
#include "shared/package.h"

namespace {

struct Call {
  int count;
  int before;
};

// The calls of an ascent that answers `answers[i]` on its i-th sample, over
// n values (0, 1, ..., n - 1), and what AscendThinned answered.
std::pair<std::vector<Call>, int> Ascents(int n, const std::vector<int>& answers,
                                      bool denserAfterNone) {
  DoublePackage data(n);
  for (int i = 0; i < n; ++i) data[i] = i;
  std::vector<Call> calls;
  const int reached = likelihood::AscendThinned(
      data, n, false,
      [&](const DoublePackage&, int count, int before) {
        const int answer = answers[calls.size()];
        calls.push_back({count, before});
        return answer;
      },
      [&] { return denserAfterNone; });
  return {calls, reached};
}

// 2 * 10^6 values: two thinned samples (every 800th, every 100th), then all.
constexpr int kMany = 2000000;

TEST(AscendThinned, EachSampleStartsWhereTheSparserOneEnded) {
  const auto [calls, reached] = Ascents(kMany, {1, 2, 3}, false);
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].count, kMany / 800);
  EXPECT_EQ(calls[1].count, kMany / 100);
  EXPECT_EQ(calls[2].count, kMany);
  EXPECT_EQ(calls[0].before, 0);
  EXPECT_EQ(calls[1].before, 1);
  EXPECT_EQ(calls[2].before, 2);
  EXPECT_EQ(reached, 3);
}

// Where the sparsest sample has no maximum: the ascents end there, unless
// asked to go on to the denser sample, which starts as the first; all the
// values follow only where that one reached a maximum.
TEST(AscendThinned, ANoneOnTheSparsestSampleGoesOnToTheDenserWhereAsked) {
  const struct {
    bool denserAfterNone;
    std::vector<int> answers;
    std::vector<int> counts;
    int reached;
  } cases[] = {
      {false, {0, 1, 1}, {kMany / 800}, 0},
      {true, {0, 1, 2}, {kMany / 800, kMany / 100, kMany}, 2},
      {true, {0, 0, 1}, {kMany / 800, kMany / 100}, 0},
      {true, {1, 0, 1}, {kMany / 800, kMany / 100}, 0},
  };
  for (const auto& c : cases) {
    const auto [calls, reached] = Ascents(kMany, c.answers, c.denserAfterNone);
    std::vector<int> counts;
    for (const Call& call : calls) counts.push_back(call.count);
    EXPECT_EQ(counts, c.counts);
    EXPECT_EQ(reached, c.reached);
    if (c.denserAfterNone && c.answers[0] == 0) {
      ASSERT_GE(calls.size(), 2u);
      EXPECT_EQ(calls[1].before, 0);
    }
  }
}

// One thinned sample (10^6 values, every 400th): nothing to go on to, so
// the rule changes nothing.
TEST(AscendThinned, OneSampleEndsOnANoneEitherWay) {
  for (const bool denser : {false, true}) {
    const auto [calls, reached] = Ascents(1000000, {0, 1}, denser);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].count, 2500);
    EXPECT_EQ(reached, 0);
  }
}

}  // namespace
