// The thinned copy a search explores on many values (fitframe::ThinnedCopy):
// every k-th of the sorted values from the smallest, the largest among
// them, with the statistics of all the values; none for too few values.
// And Pearson 5's minimisers on it: on a pile of equal values their passes
// over all the values fell from about 600 to about 130 (the closing ascent
// runs on all of them), the fit still certified.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "distributions/catalogue.h"
#include "distributions/continuous/fit_frame.h"
#include "distributions/continuous/likelihood_samples.h"
#include "statistics/tallydoc.h"
#include "support.h"
#include "tests/support/documents.h"
#include "tests/support/law_zoo.h"
#include "zoo_check.h"

TEST(ThinnedCopy, HoldsEveryKthValueWithTheExtremesAndTheStatisticsOfAll) {
  for (const int n : {10000, 10007, 123457}) {
    SCOPED_TRACE(n);
    const zoo::Sample sample = zoo::Draw(24, n);  // a pile at the minimum
    DocPtr doc = NewDoc(sample.values);
    const std::shared_ptr<tallyDoc> thinned = fitframe::ThinnedCopy(*doc);
    ASSERT_TRUE(thinned);
    std::vector<double> sorted = sample.values;
    std::sort(sorted.begin(), sorted.end());
    const std::size_t k = static_cast<std::size_t>(n) / likelihood::kThinnedSize;
    std::vector<double> expected;
    for (std::size_t i = 0; i < sorted.size(); i += k) expected.push_back(sorted[i]);
    if ((sorted.size() - 1) % k != 0) expected.push_back(sorted.back());
    EXPECT_EQ(thinned->SortedValues(), expected);
    EXPECT_EQ(thinned->Size(), static_cast<int>(expected.size()));
    EXPECT_EQ(thinned->InputMinimum(), sorted.front());
    EXPECT_EQ(thinned->InputMaximum(), sorted.back());
    EXPECT_EQ(thinned->InputMean(), doc->InputMean());
    EXPECT_EQ(thinned->InputStandardDeviation(), doc->InputStandardDeviation());
    EXPECT_EQ(thinned->InputSkewness(), doc->InputSkewness());
    // Kept with the document while its statistics stand.
    EXPECT_EQ(fitframe::ThinnedCopy(*doc), thinned);
    doc->FitAccuracy(1e-3);
    EXPECT_NE(fitframe::ThinnedCopy(*doc), thinned);
  }
  DocPtr few = NewDoc(zoo::Draw(24, 9999).values);
  EXPECT_FALSE(fitframe::ThinnedCopy(*few));
}

#ifdef NDEBUG
TEST(ThinnedCopy, PearsonFiveMinimisersExploreItOnManyValues) {
  // Zoo samples of 10^5 values on which the profile ascent hands over to
  // the minimisers (a pile at the bottom, a mixture with a pile at the
  // minimum moved far).
  for (const auto& [seed, moved] : {std::pair<std::uint64_t, bool>{17, false}, {30, true}}) {
    const zoo::Sample sample = moved ? zoo::DrawMoved(seed, 100000) : zoo::Draw(seed, 100000);
    SCOPED_TRACE(sample.name);
    const zoocheck::ZooFit fit = zoocheck::FitOnZoo(kDistPearson5, sample.values, &LogLikelihood);
    ASSERT_TRUE(fit.done) << "error " << fit.error;
    EXPECT_TRUE(fit.Certified()) << zoocheck::ZooFailure(kDistPearson5, fit);
    EXPECT_LE(fit.passes, 250);
  }
}
#endif
