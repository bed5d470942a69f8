// The fitting rules without a display: the offer of the Distributions page
// by data type, the lower bound the Calculations page accepts, the three
// distribution lists brought into line with a selection, the candidates and
// forced settings of automatic fitting, its row kinds, acceptance and order,
// and the verdict of a goodness-of-fit test.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <set>
#include <vector>

#include "app/results/fitsetup_rules.h"
#include "app/results/gof_rules.h"
#include "app/results/rankwise_rules.h"
#include "app/kit/profile.h"
#include "app/kit/settings.h"
#include "distributions/catalogue.h"
#include "distributions/distlist.h"
#include "distributions/distribution.h"
#include "shared/barray.h"
#include "tests/support/documents.h"
#include "tests/support/environment.h"

namespace {

// The expected discrete distributions, written out by hand so that the tests do not depend on the
// rules they check.
const std::set<int> kDiscrete = {kDistBinomial,         kDistDiscreteUniform, kDistGeometric,
                                 kDistNegativeBinomial, kDistPoisson,         kDistLogarithmic,
                                 kDistHypergeometric};

// Drops order and duplicates, so comparisons made through it are about membership alone.
std::set<int> AsSet(const std::vector<int>& v) { return {v.begin(), v.end()}; }

// The complement of kDiscrete among the catalogue's indexes. A distribution added to the catalogue
// counts as continuous here until it is listed above.
std::set<int> AllContinuous() {
  std::set<int> all;
  for (int i = 0; i < kDistributionCount; ++i) {
    if (kDiscrete.count(i) == 0) all.insert(i);
  }
  return all;
}

// A document of `values` whose descriptive statistics are calculated, with
// the histogram distribution type `type`.
DocPtr StatisticsOf(const std::vector<double>& values, int type) {
  // The cases below use type 1 for continuous, 2 for discrete and 0 for either.
  DocPtr doc = NewDoc(values);
  doc->Calculate(kCalcBaseStatistics);
  doc->DistributionType(type, true);
  return doc;
}

// Thirty integers from 0 to 6 and then the given value. With 5000 or 5001 as the last value, that
// one alone decides on which side of the limit the data fall.
std::vector<double> Counts(double last) {
  std::vector<double> v;
  for (int i = 0; i < 30; ++i) v.push_back(i % 7);
  v.push_back(last);
  return v;
}

// ---------------------------------------------------------------------------
// The offer by data type

TEST(FitSetupOffer, FollowsTheDataTypeAndTheDiscreteRule) {
  // Type 2 would narrow the offer to discrete distributions, but it has no effect while there are
  // no statistics.
  const std::set<int> all = AsSet(OfferedDistributions(false, 2, true));
  EXPECT_EQ(all.size(), static_cast<std::size_t>(kDistributionCount));  // no statistics yet: everything

  struct Case {
    const char* what;
    std::vector<double> values;
    int type;
    std::set<int> offered;
  };
  const std::vector<double> reals = {0.5, 1.25, 2.0, 3.75, 1.5, 2.25, 0.75, 4.5, 3.0, 2.5, 1.0};
  // The type and the data both have a say. Asking for discrete with unsuitable data offers
  // nothing, whereas leaving the type open falls back to the continuous distributions, and
  // integers within the limit then get both kinds.
  const Case cases[] = {
      {"continuous type", Counts(6), 1, AllContinuous()},
      {"integers within 5000, discrete type", Counts(5000), 2, kDiscrete},
      {"a value above 5000, discrete type", Counts(5001), 2, {}},
      {"non-integer data, discrete type", reals, 2, {}},
      {"non-integer data, either type", reals, 0, AllContinuous()},
      {"integers, either type", Counts(6), 0, all},
  };
  for (const Case& c : cases) {
    DocPtr doc = StatisticsOf(c.values, c.type);
    // Without statistics everything is offered, so a case that failed to calculate them would say
    // nothing about the rule.
    ASSERT_TRUE(doc->IsState(kStateBaseStatistics)) << c.what;
    EXPECT_EQ(AsSet(OfferedDistributions(*doc)), c.offered) << c.what;
  }
  EXPECT_EQ(kDiscrete.size(), 7u);
  // Offering is only reading: the document's state is left as it was.
  DocPtr doc = StatisticsOf(reals, 2);
  OfferedDistributions(*doc);
  EXPECT_TRUE(doc->IsState(kStateBaseStatistics));
}

// ---------------------------------------------------------------------------
// The lower bound

TEST(FitSetupBound, AcceptsTheMinimumAndATolerance) {
  struct Case {
    double bound, limit;
    bool accepted;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // The tolerance is the size of the limit times 2^-50. Near 2.5 neighbouring doubles are 2^-51
  // apart, so it amounts to exactly five steps: the fifth is accepted and the sixth refused. A
  // limit of 0 gives no tolerance, which is why even the smallest positive bound fails. For a
  // negative limit the magnitude counts, and NaN is refused.
  const Case cases[] = {
      {2.5, 2.5, true},
      {2.5 + 2.5 * 0x1p-50, 2.5, true},                                   // the tolerance itself
      {std::nextafter(2.5 + 2.5 * 0x1p-50, 3.0), 2.5, false},             // one step above it
      {-2.5 + 2.5 * 0x1p-50, -2.5, true},
      {std::nextafter(-2.5 + 2.5 * 0x1p-50, 0.0), -2.5, false},
      {1.0, 2.5, true},
      {0.0, 0.0, true},
      {std::numeric_limits<double>::denorm_min(), 0.0, false},           // any positive bound
      {1e-300, 0.0, false},
      {-1.0, 0.0, true},
      {nan, 2.5, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LowerBoundAccepted(c.bound, c.limit), c.accepted) << c.bound << " over " << c.limit;
  }
}

TEST(FitSetupBound, TheRefusalWritesTheMinimumWithFifteenDigits) {
  // Fifteen significant digits are written. A whole number keeps its decimal point, so 100 appears
  // as "100.", while 2.5 gets no padding zeros.
  EXPECT_EQ(LowerBoundRefusal(1.0 / 3.0), "Please enter a number equal to or less than 0.333333333333333");
  EXPECT_EQ(LowerBoundRefusal(2.5), "Please enter a number equal to or less than 2.5");
  EXPECT_EQ(LowerBoundRefusal(100.0), "Please enter a number equal to or less than 100.");
  EXPECT_EQ(LowerBoundRefusal(-1234567.891), "Please enter a number equal to or less than -1234567.891");
}

// ---------------------------------------------------------------------------
// The three lists

std::vector<int> Indexes(const DistributionList& list) {
  // Walks the list from Next(nullptr), its first entry, until null. The result keeps list order
  // and duplicates, so the comparisons below check both.
  std::vector<int> out;
  for (Distribution* d = list.Next(nullptr); d != nullptr; d = list.Next(d)) out.push_back(d->Index());
  return out;
}

TEST(FitSetupLists, AreReconciledByTheirContent) {
  DocPtr doc = NewDoc({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  // Lists out of line with each other and with the selection: a stale entry
  // in one list, a missing one in another, a duplicate in the third.
  doc->momentList->Add(CreateDistribution(kDistExponential));
  doc->momentList->Add(CreateDistribution(kDistNormal));
  doc->mleList->Add(CreateDistribution(kDistNormal));
  doc->gofList->Add(CreateDistribution(kDistNormal));
  doc->gofList->Add(CreateDistribution(kDistGamma));
  doc->gofList->Add(CreateDistribution(kDistGamma));
  // The flags are set by hand, with nothing estimated, just to see which of them the
  // reconciliation clears.
  doc->SetState(kStateMoments | kStateMle | kStateBaseStatistics);
  BArray selection(48);
  selection.Set(kDistNormal, true);
  selection.Set(kDistWeibull, true);

  EXPECT_TRUE(ReconcileDistributionLists(*doc, selection));
  // The stale exponential, the second gamma and the gamma itself are gone, and Weibull, which no
  // list had, is in all three.
  for (DistributionList* list : {doc->momentList, doc->mleList, doc->gofList}) {
    EXPECT_EQ(Indexes(*list), (std::vector<int>{kDistNormal, kDistWeibull}));
  }
  // The added Weibull has no estimates, so neither flag may stand. The base statistics describe
  // the data, not the lists, and remain.
  EXPECT_FALSE(doc->IsState(kStateMoments));
  EXPECT_FALSE(doc->IsState(kStateMle));
  EXPECT_TRUE(doc->IsState(kStateBaseStatistics));

  // In line already: nothing changes and the estimates stay.
  doc->SetState(kStateMoments | kStateMle);
  // False reports that nothing was changed. If the lists were rebuilt regardless, the estimates
  // would be lost whenever an unchanged selection is confirmed.
  EXPECT_FALSE(ReconcileDistributionLists(*doc, selection));
  EXPECT_TRUE(doc->IsState(kStateMoments | kStateMle));

  // A removal changes the lists but keeps the other entries' estimates.
  selection.Set(kDistWeibull, false);
  EXPECT_TRUE(ReconcileDistributionLists(*doc, selection));
  EXPECT_TRUE(doc->IsState(kStateMoments | kStateMle));
  for (DistributionList* list : {doc->momentList, doc->mleList, doc->gofList}) {
    EXPECT_EQ(Indexes(*list), (std::vector<int>{kDistNormal}));
  }
}

// ---------------------------------------------------------------------------
// Automatic fitting: candidates and settings

TEST(RankwiseCandidates, HoldForEachKindOfData) {
  // In order: skewness, minimum, mean and variance, as the sets and cases below use them. The two
  // samples differ in the sign of the first.
  const RankwiseData positive{1.2, 0.5, 3.0, 4.0};
  const RankwiseData negative{-0.4, 0.5, 3.0, 4.0};
  const std::set<int> lowerBound = {kDistBeta,        kDistErlang,         kDistExponential,
                                    kDistGamma,       kDistInverseGaussian, kDistLoglogistic,
                                    kDistLognormal,   kDistPareto,          kDistPearson5,
                                    kDistPearson6,    kDistTriangular,      kDistUniform,
                                    kDistWeibull,     kDistJohnsonSB,       kDistRayleigh,
                                    kDistInverseWeibull, kDistChisquared,   kDistPowerFunction};
  // Ten of the eighteen distributions above. The gamma, Erlang and exponential are among the eight
  // that negative skewness rules out.
  const std::set<int> skewedBounded = {kDistWeibull,   kDistBeta,      kDistTriangular,
                                       kDistPearson5,  kDistLognormal, kDistUniform,
                                       kDistJohnsonSB, kDistPowerFunction, kDistRayleigh,
                                       kDistLoglogistic};
  std::set<int> skewedUnbounded = skewedBounded;
  // Without a bound, six distributions that reach below any minimum join them, which makes 16.
  skewedUnbounded.insert({kDistNormal, kDistExtremeValueIB, kDistLogistic, kDistCauchy,
                          kDistJohnsonSU, kDistLaplace});

  EXPECT_EQ(AsSet(RankwiseCandidates(kRankContinuous, kRankUnbounded, positive)), AllContinuous());
  EXPECT_EQ(lowerBound.size(), 18u);
  EXPECT_EQ(AsSet(RankwiseCandidates(kRankContinuous, kRankLowerBound, positive)), lowerBound);
  // An assigned bound gives the same candidates as a lower bound.
  EXPECT_EQ(AsSet(RankwiseCandidates(kRankContinuous, kRankAssignedBound, positive)), lowerBound);
  // Zero skewness counts as not negative, so the full continuous list is kept.
  EXPECT_EQ(AsSet(RankwiseCandidates(kRankContinuous, kRankUnbounded, {0.0, 0, 0, 0})), AllContinuous());
  EXPECT_EQ(skewedUnbounded.size(), 16u);
  EXPECT_EQ(AsSet(RankwiseCandidates(kRankContinuous, kRankUnbounded, negative)), skewedUnbounded);
  EXPECT_EQ(AsSet(RankwiseCandidates(kRankContinuous, kRankLowerBound, negative)), skewedBounded);

  struct Case {
    const char* what;
    RankwiseData data;
    std::set<int> chosen;
  };
  // The discrete uniform appears in each set, and a negative minimum leaves nothing else.
  // Otherwise the geometric and Poisson join it, and variance against mean decides the rest: above
  // it the negative binomial, below it the binomial and hypergeometric, when equal none of these.
  // The logarithmic is expected at minimum 1 but not at minimum 0.
  const Case discrete[] = {
      {"minimum 0, variance above the mean", {0, 0.0, 2.0, 5.0},
       {kDistDiscreteUniform, kDistGeometric, kDistPoisson, kDistNegativeBinomial}},
      {"minimum 1, variance above the mean", {0, 1.0, 2.0, 5.0},
       {kDistDiscreteUniform, kDistGeometric, kDistPoisson, kDistNegativeBinomial, kDistLogarithmic}},
      {"minimum 0, variance below the mean", {0, 0.0, 5.0, 2.0},
       {kDistDiscreteUniform, kDistGeometric, kDistPoisson, kDistBinomial, kDistHypergeometric}},
      {"variance equal to the mean", {0, 0.0, 3.0, 3.0},
       {kDistDiscreteUniform, kDistGeometric, kDistPoisson}},
      {"a negative minimum", {0, -1.0, 2.0, 5.0}, {kDistDiscreteUniform}},
  };
  for (const Case& c : discrete) {
    EXPECT_EQ(AsSet(RankwiseCandidates(kRankDiscrete, kRankLowerBound, c.data)), c.chosen) << c.what;
  }
}

TEST(RankwiseSettings, AreForcedAndTheAccuracyOnlyLowered) {
  const Profile none(nullptr, false);
  FitSet f(&none);
  // These start at values other than the forced ones, so the checks show that each was really
  // written.
  f.m_nInitialization = 0;
  f.m_dAccuracy = 0.001;
  f.m_bKsTest = false;
  f.m_bChi2Test = true;
  ForceRankwiseSettings(f, true);
  EXPECT_EQ(f.m_nInitialization, 1);
  // 0.0003 acts as a ceiling: 0.001 comes down to it, while the finer 0.0001 below is left alone.
  EXPECT_EQ(f.m_dAccuracy, 0.0003);
  EXPECT_TRUE(f.m_bKsTest);
  EXPECT_TRUE(f.m_bAdTest);
  EXPECT_FALSE(f.m_bChi2Test);

  f.m_dAccuracy = 0.0001;
  // The flag chooses the second test. True switches Anderson-Darling on and chi-squared off, false
  // the reverse; Kolmogorov-Smirnov is on either way.
  ForceRankwiseSettings(f, false);
  EXPECT_EQ(f.m_dAccuracy, 0.0001);
  EXPECT_TRUE(f.m_bKsTest);
  EXPECT_FALSE(f.m_bAdTest);
  EXPECT_TRUE(f.m_bChi2Test);
}

TEST(RankwiseSettings, TheBoundModeSetsTheFixedBound) {
  const Profile none(nullptr, false);
  FitSet f(&none);
  // Starts as if the user had fixed a bound, so the lower-bound mode has to clear both fields.
  f.m_nFixedBound = 1;
  f.m_bUserSetBound = true;
  ApplyRankwiseBound(f, kRankLowerBound, 7.0, 2.0);
  EXPECT_EQ(f.m_nFixedBound, 0);
  EXPECT_FALSE(f.m_bUserSetBound);

  ApplyRankwiseBound(f, kRankAssignedBound, 2.0, 2.0);  // the bound the data give
  EXPECT_EQ(f.m_nFixedBound, 1);
  EXPECT_EQ(f.m_dBound, 2.0);
  EXPECT_FALSE(f.m_bUserSetBound);
  // The third argument is the bound asked for and the fourth the one the data give. They differ
  // here, 1.5 against 2.0, so the bound counts as the user's; equal values above did not.
  ApplyRankwiseBound(f, kRankAssignedBound, 1.5, 2.0);
  EXPECT_EQ(f.m_dBound, 1.5);
  EXPECT_TRUE(f.m_bUserSetBound);
}

// ---------------------------------------------------------------------------
// Automatic fitting: rows and order

// A fitted uniform distribution on [0, 10] with both tests done.
DistPtr FittedUniform() {
  DistPtr d = NewDist(kDistUniform, 0.0, 10.0);
  d->EstimateDone(true);
  d->Kserr(false);
  d->Aderr(false);
  // A true result means the test did not reject the fit. The p-value 0.4 is the figure that the
  // acceptance checks compare with.
  d->Ksresult(true);
  d->Kspvalue(0.4);
  return d;
}

TEST(RankwiseRows, KindRangeValueAndAcceptance) {
  DistPtr d = FittedUniform();
  EXPECT_EQ(RankwiseRowKind(*d), RankRowKind::kFitted);
  // F(7) - F(2) = 0.5 on [0, 10].
  EXPECT_DOUBLE_EQ(RankwiseRangeValue(*d, 2.0, 7.0), 1.0 - 1.0 / 32.0);
  // The range value 0.96875 is 1 minus 0.5 to the fifth power. Either of two routes is enough: a
  // p-value at least as high as the third argument, or twice the fourth argument reaching the
  // range value. 2 * 0.4 = 0.8 falls short of 0.96875 but passes 0.7.
  EXPECT_TRUE(RankwiseAccepted(*d, 0.96875, 0.3, 0.0));   // p-value above the empirical one
  EXPECT_TRUE(RankwiseAccepted(*d, 0.96875, 0.4, 0.0));   // equal to it
  EXPECT_FALSE(RankwiseAccepted(*d, 0.96875, 0.5, 0.4));  // 2 * 0.4 below the range value
  EXPECT_TRUE(RankwiseAccepted(*d, 0.7, 0.5, 0.4));       // 2 * 0.4 above it
  d->Ksresult(false);
  // Both routes would succeed here, 0.4 against 0.0 and 0.8 against 0.7, yet a rejected
  // Kolmogorov-Smirnov test overrules them.
  EXPECT_FALSE(RankwiseAccepted(*d, 0.7, 0.0, 0.4));

  d = FittedUniform();
  d->Aderr(true);
  EXPECT_EQ(RankwiseRowKind(*d), RankRowKind::kBadTest);
  // A row without usable tests gets the range value 1, above that of the fitted row. The next
  // check shows that even the most lenient arguments do not get it accepted.
  EXPECT_EQ(RankwiseRangeValue(*d, 2.0, 7.0), 1.0);
  EXPECT_FALSE(RankwiseAccepted(*d, 0.0, 0.0, 1.0));
  d->EstimateDone(false);
  // The Anderson-Darling error is still set, so a missing estimate takes precedence over a failed
  // test.
  EXPECT_EQ(RankwiseRowKind(*d), RankRowKind::kNoFit);
  EXPECT_FALSE(RankwiseAccepted(*d, 0.0, 0.0, 1.0));

  // A discrete candidate needs no Anderson-Darling test.
  DistPtr poisson = NewDist(kDistPoisson, 2.0);
  poisson->EstimateDone(true);
  poisson->Kserr(false);
  poisson->Aderr(true);
  EXPECT_EQ(RankwiseRowKind(*poisson), RankRowKind::kFitted);
  // The Kolmogorov-Smirnov test is still required of a discrete candidate.
  poisson->Kserr(true);
  EXPECT_EQ(RankwiseRowKind(*poisson), RankRowKind::kBadTest);
}

TEST(RankwiseOrder, EqualRanksKeepTheirOrderBelowNineCandidates) {
  EXPECT_TRUE(RankOrder({}).empty());
  EXPECT_EQ(RankOrder({0.5}), std::vector<int>{0});
  // The result holds positions in the input, highest rank first: the two fives at 1 and 2, then
  // the 3 at 0, then the 1 at 3.
  EXPECT_EQ(RankOrder({3, 5, 5, 1}), (std::vector<int>{1, 2, 0, 3}));
  // Eight: the two equal ranks keep their list order.
  EXPECT_EQ(RankOrder({0, 0, 0, 5, 5, 0, 0, 0}), (std::vector<int>{3, 4, 0, 1, 2, 5, 6, 7}));
  // Nine: the gap 4 moves the second past the first's chain first.
  const std::vector<int> nine = RankOrder({0, 0, 0, 5, 5, 0, 0, 0, 0});
  // With gap 4, positions 0, 4 and 8 form one chain, so candidate 4 jumps to the front, while
  // candidate 3 is compared with 7 and stays. The last pass moves 3 up to 4 but not past it, as
  // the ranks are equal. A stable sort would give 3, 4 and fail here.
  EXPECT_EQ(nine[0], 4);
  EXPECT_EQ(nine[1], 3);
}

TEST(RankwiseOrder, IsDescendingForManyRanks) {
  std::vector<double> ranks;
  // The ranks are multiples of 0.5 from -1 to 10, at most 23 different values for 40 candidates,
  // so ties are certain to occur.
  for (int i = 0; i < 40; ++i) ranks.push_back((i * 37) % 11 - 0.5 * (i % 3));
  const std::vector<int> order = RankOrder(ranks);
  std::vector<int> sorted = order;
  std::sort(sorted.begin(), sorted.end());
  std::vector<int> identity(ranks.size());
  std::iota(identity.begin(), identity.end(), 0);
  // Sorted, the positions must be 0 to 39 exactly, so no candidate is lost or listed twice.
  EXPECT_EQ(sorted, identity);
  for (std::size_t k = 1; k < order.size(); ++k) {
    // Equal neighbours are allowed; the order among ties is not checked here.
    EXPECT_GE(ranks[static_cast<std::size_t>(order[k - 1])], ranks[static_cast<std::size_t>(order[k])]);
  }
}

// ---------------------------------------------------------------------------
// Goodness of fit: verdicts and summary cells

TEST(GofVerdict, AStatisticEqualToItsCriticalValueIsNotRejected) {
  EXPECT_FALSE(GofRejects(0.25, 0.25));
  EXPECT_FALSE(GofRejects(0.2, 0.25));
  EXPECT_TRUE(GofRejects(0.3, 0.25));
  // NaN on either side counts as a rejection. Rewriting the rule as statistic > critical would
  // turn this round, since such a comparison is false for NaN.
  EXPECT_TRUE(GofRejects(std::nan(""), 0.25));
  EXPECT_TRUE(GofRejects(0.2, std::nan("")));

  DistPtr d = NewDist(kDistNormal, 0.0, 1.0);
  // Each pair is a statistic and its critical value: equal for the first two tests, 0.8 over 0.75
  // for Anderson-Darling.
  d->Chisquared(9.49);
  d->Chisquareddf(9.49);
  d->Chidf(4);
  d->Ksstat(0.05);
  d->Ksstatn(0.05);
  d->Adstat(0.8);
  d->Adstatn(0.75);
  EXPECT_EQ(GofVerdict(*d, GofTest::kChiSquared), "DO NOT REJECT");
  EXPECT_EQ(GofVerdict(*d, GofTest::kKolmogorovSmirnov), "DO NOT REJECT");
  EXPECT_EQ(GofVerdict(*d, GofTest::kAndersonDarling), "REJECT");
  // The chi-squared cell adds the degrees of freedom in parentheses. Small numbers are written
  // with a bare point and a three-digit exponent, as in 5.e-002.
  EXPECT_EQ(GofSummaryCell(d.get(), GofTest::kChiSquared), "9.49 (4)");
  EXPECT_EQ(GofSummaryCell(d.get(), GofTest::kKolmogorovSmirnov), "5.e-002");
  EXPECT_EQ(GofSummaryCell(d.get(), GofTest::kAndersonDarling), "0.8");

  // A negative Kolmogorov-Smirnov critical value: "use p-value", and REJECT.
  d->Ksstatn(-0.05);
  EXPECT_EQ(GofSummaryCell(d.get(), GofTest::kKolmogorovSmirnov), "use p-value");
  // The verdict still makes the plain comparison, and 0.05 is above -0.05.
  EXPECT_EQ(GofVerdict(*d, GofTest::kKolmogorovSmirnov), "REJECT");

  // An Anderson-Darling error makes that test's cell unavailable, while an error of the
  // calculation itself, set next, reads as no fit.
  d->AdCalcError(402);
  EXPECT_EQ(GofSummaryCell(d.get(), GofTest::kAndersonDarling), "not available");
  d->CalcError(36);
  EXPECT_EQ(GofSummaryCell(d.get(), GofTest::kChiSquared), "no fit");
  // A null distribution is accepted and gives the same text as a failed fit.
  EXPECT_EQ(GofSummaryCell(nullptr, GofTest::kChiSquared), "no fit");
}

}  // namespace
