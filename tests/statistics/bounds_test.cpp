// Bound estimates and the reproducible shuffle behind the group minima and
// the random order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "support.h"

namespace {

// The 15-bit linear congruential generator of the shuffles, seeded with 1.
class Lcg15 {
 public:
  int Next() {
    state_ = state_ * 214013u + 2531011u;
    return static_cast<int>((state_ >> 16) & 0x7FFF);
  }

 private:
  std::uint32_t state_ = 1;
};

// For k = 1 .. n - 1 exchange element k with element r mod k; beyond 32767
// the draw is widened 15 bits at a time with the new bits set.
void ShuffleLikeTheDocument(std::vector<double>& a) {
  Lcg15 g;
  for (std::size_t k = 1; k < a.size(); ++k) {
    std::uint64_t r = static_cast<std::uint64_t>(g.Next());
    std::uint64_t range = 0x7FFF;
    while (range < k) {
      r = r * 32768 + 0x7FFF;
      range = range * 32768 + 0x7FFF;
    }
    std::swap(a[k], a[static_cast<std::size_t>(r % k)]);
  }
}

// The lower-bound estimate from group minima, computed independently.
double ExpectedCaptiveMin(std::vector<double> a) {
  std::sort(a.begin(), a.end());
  const double x1 = a.front();
  ShuffleLikeTheDocument(a);
  const std::size_t groups = a.size() / 5;
  double limit = 0;
  if (groups >= 5) {
    std::vector<double> minima;
    for (std::size_t g = 0; g < groups; ++g) {
      minima.push_back(*std::min_element(a.begin() + 5 * g, a.begin() + 5 * g + 5));
    }
    double mean = 0;
    for (double m : minima) mean += m;
    mean /= groups;
    double ss = 0;
    for (double m : minima) ss += (m - mean) * (m - mean);
    const double b = std::sqrt(ss / (groups - 1) / 1.64493);
    limit = mean + 0.57722 * b - 2.4 * b;
  }
  std::sort(a.begin(), a.end());
  a.erase(std::unique(a.begin(), a.end()), a.end());
  const double candidate = x1 - (a[3] - x1) / 3;
  return groups < 5 ? candidate : std::min(candidate, limit);
}

TEST(BoundEstimates, DubeyExamples) {
  DocPtr doc = NewDoc({1, 2, 9, 10});
  EXPECT_DOUBLE_EQ(doc->DubeyMin(), 6.0 / 7.0);
  EXPECT_DOUBLE_EQ(doc->DubeyMax(), 71.0 / 7.0);
  DocPtr far = NewDoc({1, 8, 9, 10});
  EXPECT_DOUBLE_EQ(far->DubeyMin(), 1.0);
  EXPECT_DOUBLE_EQ(far->DubeyMax(), 71.0 / 7.0);
  // The same shape 1e9 away from 0: the estimates move with the data
  // (a product of the extremes would cancel to nonsense here).
  DocPtr shifted = NewDoc({1e9 + 1, 1e9 + 2, 1e9 + 9, 1e9 + 10});
  EXPECT_NEAR(shifted->DubeyMin(), 1e9 + 6.0 / 7.0, 1e-6);
  EXPECT_NEAR(shifted->DubeyMax(), 1e9 + 71.0 / 7.0, 1e-6);
}

TEST(BoundEstimates, ConstantData) {
  DocPtr doc = NewDoc(std::vector<double>(30, -4.5));
  EXPECT_EQ(doc->DubeyMin(), -4.5);
  EXPECT_EQ(doc->DubeyMax(), -4.5);
  EXPECT_EQ(doc->CaptiveMin(), -4.5);
  // Three distinct values: the Dubey estimate.
  DocPtr three = NewDoc({1, 2, 9, 10, 2, 9, 1, 1});
  three->Delete(3);  // 1, 2, 9, 2, 9, 1, 1
  EXPECT_EQ(three->CaptiveMin(), three->DubeyMin());
}

// The estimates are kept once made: each edit of the data must drop them,
// so that the next request answers for the data as they are now.
TEST(BoundEstimates, FollowEveryEditOfTheData) {
  struct Edit {
    const char* name;
    void (*apply)(tallyDoc&);
  };
  const Edit edits[] = {
      {"Add", [](tallyDoc& d) { d.Add(-20.0); }},
      {"Insert", [](tallyDoc& d) { d.Insert(2, 40.0); }},
      {"Delete", [](tallyDoc& d) { d.Delete(0); }},
      {"Operate add", [](tallyDoc& d) { d.Operate(0, 100.0); }},
      {"Operate multiply", [](tallyDoc& d) { d.Operate(2, -3.0); }},
  };
  const std::vector<double> start = {1, 2, 9, 10, 3, 4, 5, 6, 7, 8};
  for (const Edit& edit : edits) {
    SCOPED_TRACE(edit.name);
    DocPtr doc = NewDoc(start);
    const double before[] = {doc->DubeyMin(), doc->DubeyMax(), doc->CaptiveMin()};
    edit.apply(*doc);
    DocPtr fresh = NewDoc(DataOf(*doc));
    const double after[] = {doc->DubeyMin(), doc->DubeyMax(), doc->CaptiveMin()};
    EXPECT_EQ(after[0], fresh->DubeyMin());
    EXPECT_EQ(after[1], fresh->DubeyMax());
    EXPECT_EQ(after[2], fresh->CaptiveMin());
    EXPECT_FALSE(after[0] == before[0] && after[1] == before[1] && after[2] == before[2]);
  }
}

TEST(BoundEstimates, GeneratorPortStartsAsPublished) {
  Lcg15 g;
  EXPECT_EQ(g.Next(), 41);
  EXPECT_EQ(g.Next(), 18467);
  EXPECT_EQ(g.Next(), 6334);
}

TEST(BoundEstimates, CaptiveMinFollowsTheGroupMinima) {
  // Four distinct values in 20 points: four groups, the candidate alone.
  std::vector<double> twenty;
  for (int i = 0; i < 20; ++i) twenty.push_back(3.0 + (i % 4) * 2.0);
  EXPECT_DOUBLE_EQ(NewDoc(twenty)->CaptiveMin(), 3.0 - 6.0 / 3.0);

  std::vector<double> twentyFive;
  for (int i = 0; i < 25; ++i) twentyFive.push_back(3.0 + (i * 7 % 11) * 0.5);
  EXPECT_DOUBLE_EQ(NewDoc(twentyFive)->CaptiveMin(), ExpectedCaptiveMin(twentyFive));

  const std::vector<double> normal = ReadNumbers("descriptive_normal.txt");
  DocPtr doc = NewDoc(normal);
  EXPECT_DOUBLE_EQ(doc->CaptiveMin(), ExpectedCaptiveMin(normal));
  EXPECT_LT(doc->CaptiveMin(), doc->InputMinimum());
  // The grouping depends only on the values, not on their order.
  std::vector<double> reversed(normal.rbegin(), normal.rend());
  EXPECT_EQ(NewDoc(reversed)->CaptiveMin(), doc->CaptiveMin());
  // Long enough for the shuffle's draws to be widened beyond 15 bits; the
  // exponential quantiles lie close together at the smallest values, so that
  // the group minima give the estimate.
  std::vector<double> many;
  for (int i = 0; i < 50000; ++i) many.push_back(-std::log((i * 7919 % 50021 + 0.5) / 50021.0));
  EXPECT_DOUBLE_EQ(NewDoc(many)->CaptiveMin(), ExpectedCaptiveMin(many));
}

TEST(RandomOrder, SamePermutationAsThePort) {
  // Long enough for draws to be widened beyond 15 bits.
  std::vector<double> values;
  for (int i = 0; i < 40000; ++i) values.push_back(i);
  DocPtr doc = NewDoc(values);
  doc->SetState(0x3);
  EXPECT_EQ(doc->Operate(9, 0.0), 1);
  EXPECT_EQ(doc->CalculationState(), 0u);
  ShuffleLikeTheDocument(values);
  EXPECT_EQ(DataOf(*doc), values);

  // The same starting order always gives the same order.
  DocPtr a = NewDoc({5, 1, 4, 2, 3, 9});
  DocPtr b = NewDoc({5, 1, 4, 2, 3, 9});
  a->Operate(9, 0.0);
  b->Operate(9, 0.0);
  EXPECT_EQ(DataOf(*a), DataOf(*b));
}

}  // namespace
