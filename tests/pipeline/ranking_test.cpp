// The automatic ranking: ranks from the tested entries' p-values, and the
// empirical checks of the data.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "support.h"

namespace {

// The goodness-of-fit results of one entry as the ranking reads them.
struct Tested {
  // When false, the entry takes no part in the ranking whatever its p-values say; the cases below
  // expect rank -1 for it.
  bool estimated;
  bool ksErr, adErr, chiErr;
  double ks, ad, chi;
};

// An estimated entry with no failed test; the ranking reads either the ad or the chi value, so
// callers pass 0 for the other.
constexpr Tested Ok(double ks, double ad, double chi) { return {true, false, false, false, ks, ad, chi}; }

// A document whose goodness-of-fit step is marked done, with one entry per
// row in its goodness-of-fit list.
DocPtr RankedDoc(const std::vector<double>& data, const std::vector<Tested>& rows, bool continuous) {
  // Only the histograms are calculated here. The p-values and error flags are written straight
  // into the entries and the state bits set by hand, so the ranking sees exactly the rows given
  // and no fit or test replaces them.
  DocPtr doc = NewDoc(data);
  doc->ContinuousDistributions(continuous);
  doc->Calculate(kCalcHistograms);
  int index = 0;
  for (const Tested& t : rows) {
    Distribution* d = CreateDistribution(index++);
    d->EstimateDone(t.estimated);
    d->Kserr(t.ksErr);
    d->Aderr(t.adErr);
    d->Chierr(t.chiErr);
    d->Kspvalue(t.ks);
    d->Adpvalue(t.ad);
    d->Chipvalue(t.chi);
    doc->gofList->Add(d);
  }
  doc->SetState(0x8 | 0x10 | 0x20);
  return doc;
}

// Keeps list order, so element i belongs to row i passed to RankedDoc.
std::vector<double> Ranks(tallyDoc& doc) {
  std::vector<double> ranks;
  for (Distribution* d : Entries(doc.gofList)) ranks.push_back(d->Rank());
  return ranks;
}

// A rank is 100 times the product of each p-value's ratio to the best valid one: KS and AD for
// continuous data, KS and chi-squared for discrete. With KS 0.3 of 0.6 and AD 0.1 of 0.5 that
// gives 100 * 0.5 * 0.2 = 10.
TEST(Ranking, RanksFollowTheBestValidPValues) {
  const std::vector<double> data = ReadNumbers("rank_cont60.txt");
  // The excluded rows carry high p-values on purpose: if 0.9 counted as the best, the ranks of the
  // valid entries would drop below the expected ones.
  const Tested adFailed = {true, false, true, false, 0.9, 0.9, 0.9};
  const Tested notEstimated = {false, false, false, false, 0.9, 0.9, 0.9};
  const Tested ksFailed = {true, true, false, false, 0.9, 0.9, 0.9};
  // Still ranked, because its KS result is valid. Its 0.8 becomes the best KS value, so the entry
  // with 0.5 gets 100 * 0.5 / 0.8 = 62.5.
  const Tested chiFailed = {true, false, false, true, 0.8, 0.0, 0.9};
  struct Case {
    const char* name;
    bool continuous;
    std::vector<Tested> rows;
    std::vector<double> ranks;
  };
  // Excluded entries get -1, except where a best p-value is 0: then there is nothing to divide by
  // and every entry, failed ones included, gets 0.
  const Case cases[] = {
      // No entry is best in both p-values, so none reaches 100.
      {"continuous, split best", true,
       {Ok(0.5, 0.2, 0), Ok(0.25, 0.4, 0), adFailed, notEstimated},
       {50.0, 50.0, -1.0, -1.0}},
      {"continuous, one best in both", true, {Ok(0.3, 0.1, 0), Ok(0.6, 0.5, 0)}, {10.0, 100.0}},
      {"continuous, no p-value above 0", true, {Ok(0.0, 0.7, 0), Ok(0.0, 0.2, 0), adFailed},
       {0.0, 0.0, 0.0}},
      {"discrete, both tests", false,
       {Ok(0.5, 0, 0.2), Ok(0.25, 0, 0.4), ksFailed, notEstimated},
       {50.0, 50.0, -1.0, -1.0}},
      // One entry without a chi-squared result: all ranked by KS alone.
      {"discrete, KS alone", false, {Ok(0.5, 0, 0.2), chiFailed, ksFailed}, {62.5, 100.0, -1.0}},
      {"discrete, no chi-squared p-value above 0", false, {Ok(0.5, 0, 0.0), Ok(0.3, 0, 0.0)},
       {0.0, 0.0}},
  };
  for (const Case& c : cases) {
    DocPtr doc = RankedDoc(data, c.rows, c.continuous);
    doc->Calculate(kCalcRankwise);
    EXPECT_TRUE(doc->IsState(kStateRankwise)) << c.name;
    const std::vector<double> ranks = Ranks(*doc);
    ASSERT_EQ(ranks.size(), c.ranks.size()) << c.name;
    for (std::size_t i = 0; i < ranks.size(); ++i) {
      EXPECT_NEAR(ranks[i], c.ranks[i], 1e-12) << c.name << " entry " << i;
    }
  }
}

// The best entry ranks exactly 100, never above it: 100 times its p-value
// divided by itself would round past 100 for this p-value.
TEST(Ranking, BestEntryRanksExactlyOneHundred) {
  const double p = 0.7111917696952796;
  // The failed chi-squared test makes the ranking use KS alone, so the other entry's chi value of
  // 0.5 has no influence and p / 2 gives exactly 50.
  const Tested chiFailed = {true, false, false, true, p, 0.0, 0.0};
  DocPtr doc = RankedDoc(ReadNumbers("rank_cont60.txt"), {chiFailed, Ok(p / 2, 0, 0.5)}, false);
  doc->Calculate(kCalcRankwise);
  ASSERT_TRUE(doc->IsState(kStateRankwise));
  EXPECT_EQ(Ranks(*doc), (std::vector<double>{100.0, 50.0}));
}

TEST(Ranking, RunsOnlyAfterTheGoodnessOfFitStep) {
  DocPtr doc = RankedDoc(ReadNumbers("rank_cont60.txt"), {Ok(0.5, 0.5, 0)}, true);
  doc->ClearState(kStateGof);
  doc->Calculate(kCalcRankwise);
  EXPECT_FALSE(doc->IsState(kStateRankwise));
  EXPECT_EQ(Entries(doc->gofList)[0]->Rank(), 0.0);
  EXPECT_EQ(doc->Emppexceed(), 0.0);

  // With the likelihood estimates tested, their bit is needed too.
  doc->ClearState(kStateMle);
  // Puts back the goodness-of-fit bit cleared above, so the missing likelihood bit is the only
  // thing holding the ranking back.
  doc->SetState(0x20);
  doc->Calculate(kCalcRankwise);
  EXPECT_FALSE(doc->IsState(kStateRankwise));
  doc->MleEstimatesUsed(false);
  doc->Calculate(kCalcRankwise);
  EXPECT_TRUE(doc->IsState(kStateRankwise));
  EXPECT_EQ(Entries(doc->gofList)[0]->Rank(), 100.0);
}

// The entry list is empty: the empirical checks need only the data, and the step still completes
// and sets its bit.
TEST(Ranking, EmpiricalChecksMatchReference) {
  const auto ref = ReadReference("rank.ref");
  struct Case {
    const char* file;
    const char* key;
    bool continuous;
  };
  const Case cases[] = {
      {"rank_cont60.txt", "cont60", true},
      {"rank_int60.txt", "int60", false},
      {"rank_cont25.txt", "cont25", true},
      {"rank_flatmax30.txt", "flat30", true},
  };
  for (const Case& c : cases) {
    DocPtr doc = RankedDoc(ReadNumbers(c.file), {}, c.continuous);
    doc->Calculate(kCalcRankwise);
    ASSERT_TRUE(doc->IsState(kStateRankwise)) << c.key;
    const std::string key = c.key;
    EXPECT_NEAR(doc->Emppexceed(), ref.at(key + "_exceed"), 1e-12) << key;
    EXPECT_NEAR(doc->Empkspvalue(), ref.at(key + "_kspvalue"), 1e-6) << key;
  }
}

// Removing one value leaves the data just short of five groups, where the exceedance is the fixed
// value 0.75 instead of a calculated one.
TEST(Ranking, FewerThanFiveGroupsGiveThreeQuarters) {
  std::vector<double> data = ReadNumbers("rank_cont25.txt");
  data.pop_back();
  DocPtr doc = RankedDoc(data, {}, true);
  doc->Calculate(kCalcRankwise);
  ASSERT_TRUE(doc->IsState(kStateRankwise));
  EXPECT_EQ(doc->Emppexceed(), 0.75);
}

// The exceedance depends on the sequence in which the values were entered, while the KS p-value
// does not, hence the exact comparison for the latter. The first document must be built before the
// sort.
TEST(Ranking, DataOrderMovesTheExceedanceOnly) {
  std::vector<double> data = ReadNumbers("rank_cont60.txt");
  DocPtr entryOrder = RankedDoc(data, {}, true);
  std::sort(data.begin(), data.end());
  DocPtr sorted = RankedDoc(data, {}, true);
  entryOrder->Calculate(kCalcRankwise);
  sorted->Calculate(kCalcRankwise);
  EXPECT_EQ(sorted->Empkspvalue(), entryOrder->Empkspvalue());
  EXPECT_GT(std::fabs(sorted->Emppexceed() - entryOrder->Emppexceed()), 0.01);
}

}  // namespace
