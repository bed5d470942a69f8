// Cancel during the likelihood fits: a cancel asked for from the status
// callback (at its first call, and at each later one in turn) ends each
// iterative fit within a few more passes over the data
// (LikelihoodPassCount), refused as cancelled (232) at the next status text
// or sooner. The 10^5-point samples run in the
// Release build only.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "distributions/distribution.h"
#include "distributions/passes.h"
#include "support.h"
#include "tests/support/recorders.h"

namespace {

struct Case {
  const char* family;
  const char* sample;
};

// The families whose fits iterate over the data, each on its own sample and
// on samples of other shapes (where the ascents meet rejected trials, ridges
// and limits).
const Case kCases[] = {
    {"beta", "beta"},
    {"pearson6", "pearson6"},
    {"pearson6", "lognormal"},
    {"pearson5", "pearson5"},
    {"pearson5", "gamma"},
    {"inverseweibull", "inverseweibull"},
    {"inverseweibull", "lognormal"},
    {"gamma", "gamma"},
    {"gamma", "lognormal"},
    {"erlang", "erlang"},
    {"chisquared", "chisquared"},
    {"loglogistic", "loglogistic"},
    {"loglogistic", "normal"},
    {"johnsonsb", "johnsonsb"},
    {"johnsonsu", "johnsonsu"},
    {"weibull", "weibull"},
    {"weibull", "normal"},
    {"lognormal", "lognormal"},
    {"inversegaussian", "inversegaussian"},
    {"logistic", "logistic"},
};

// A cancelled fit may finish the pass under way and one more before it
// looks at the cancel again.
constexpr long kMostPassesAfterCancel = 2;

// Fits `c` with a cancel asked at status text `cancelAt` (0: none); answers
// the passes made after it (-1 when the fit showed fewer texts), and the
// number of texts shown in `texts`.
long PassesAfterCancel(const Case& c, const std::vector<double>& data, int cancelAt,
                       int* texts = nullptr) {
  const int index = FamilyIndex(c.family);
  EXPECT_GE(index, 0) << c.family;
  DocPtr doc = NewDoc(data);
  DistPtr dist(CreateDistribution(index));
  Distribution* d = dist.get();
  long atCancel = -1;
  StatusRecorder status(d, [&](int count) {
    if (count != cancelAt) return;
    atCancel = LikelihoodPassCount();
    d->UserCancel(true);
  });
  d->Mle(doc.get());
  if (texts != nullptr) *texts = static_cast<int>(status.Texts().size());
  if (atCancel < 0) return -1;
  EXPECT_FALSE(d->EstimateDone()) << c.family << " on " << c.sample;
  EXPECT_EQ(d->CalcError(), 232) << c.family << " on " << c.sample;
  EXPECT_LE(status.Texts().size(), static_cast<std::size_t>(cancelAt) + 1)
      << c.family << " on " << c.sample;
  return LikelihoodPassCount() - atCancel;
}

TEST(LikelihoodCancel, EndsWithinTwoPassesOfAnyStatus) {
  for (const Case& c : kCases) {
    int total = 0;
    PassesAfterCancel(c, Sample(c.sample), 0, &total);
    EXPECT_GT(total, 0) << c.family << " on " << c.sample << " showed no status";
    for (int k = 1; k <= total; ++k) {
      const long passes = PassesAfterCancel(c, Sample(c.sample), k);
      EXPECT_GE(passes, 0) << c.family << " on " << c.sample << " at " << k;
      EXPECT_LE(passes, kMostPassesAfterCancel) << c.family << " on " << c.sample << " at " << k;
    }
  }
}

#ifdef NDEBUG
TEST(LikelihoodCancel, EndsWithinTwoPassesAtTenToTheFifthPoints) {
  for (const char* sample : {"big_gamma", "big_weibull", "big_lognormal", "big_normal"}) {
    for (const char* family : {"beta", "pearson6", "pearson5", "inverseweibull", "gamma",
                               "loglogistic", "johnsonsb", "johnsonsu", "weibull"}) {
      for (int k : {1, 2, 4, 8}) {
        const long passes = PassesAfterCancel({family, sample}, Sample(sample), k);
        if (passes < 0) break;  // the fit showed fewer texts
        EXPECT_LE(passes, kMostPassesAfterCancel) << family << " on " << sample << " at " << k;
      }
    }
  }
}
#endif

}  // namespace
