// The likelihood fits reach the maximum of their own likelihood: samples of
// known members (n = 500) and right-skewed samples (a hundred values over
// four decades, three thousand mostly small values with a long tail, three
// hundred whole numbers with many ties, a hundred values over four decades
// with a log-logistic tail), against maxima found independently
// by a profile over the minimum (make_references.py, maxima.txt). The
// log-likelihood is computed here from each family's density with every
// data point counted.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "support.h"

namespace {

const char* const kSamples[] = {"pearson5_member.txt", "pearson6_member.txt",
                                "loglogistic_member.txt", "skewed_decades.txt",
                                "skewed_longtail.txt", "skewed_ties.txt", "skewed_odds.txt"};

// Rows: index, sample, kind (0 minimum free, 1 held), interior (0 where the
// likelihood has no maximum inside the family), loglik, P1 ...
TEST(LikelihoodMaxima, FitsReachTheMaximum) {
  const auto rows = ReadRows("maxima.txt");
  ASSERT_EQ(rows.size(), 42u);
  for (const auto& row : rows) {
    const int index = static_cast<int>(row[0]);
    const std::string sample = kSamples[static_cast<int>(row[1])];
    const bool bounded = row[2] == 1.0;
    const bool interior = row[3] == 1.0;
    const double reference = row[4];
    const std::vector<double> x = ReadNumbers(sample);
    ASSERT_FALSE(x.empty()) << sample;
    for (const double accuracy : {0.0, 1e-10}) {
      DocPtr doc = NewDoc(x, accuracy);
      DistPtr d = NewDist(index);
      if (bounded) {
        d->MleBound(doc.get(), row[5]);
      } else {
        d->Mle(doc.get());
      }
      const std::string what = sample + " family " + std::to_string(index) +
                               (bounded ? " bounded" : " free") + " accuracy " +
                               std::to_string(accuracy);
      if (!interior) {
        // No maximum to reach: a clean failure or an admissible law.
        if (!d->EstimateDone()) {
          EXPECT_NE(d->CalcError(), 0) << what;
          continue;
        }
        for (double p : {d->P1(), d->P2(), d->P3(), d->P4()}) EXPECT_TRUE(std::isfinite(p)) << what;
        EXPECT_GT(d->P2(), 0.0) << what;
        EXPECT_GT(d->P3(), 0.0) << what;
        EXPECT_FALSE(std::isnan(FamilyLogLik(index, x, *d))) << what;
        continue;
      }
      EXPECT_TRUE(d->EstimateDone()) << what << " error " << d->CalcError();
      if (!d->EstimateDone()) continue;
      if (bounded) {
        EXPECT_EQ(d->P1(), row[5]) << what;
      }
      const double ll = FamilyLogLik(index, x, *d);
      const double slack = (accuracy > 0.0 ? 1e-6 : 1e-4) * std::fabs(reference);
      EXPECT_GE(ll, reference - slack) << what << " short by " << reference - ll;
    }
  }
}

}  // namespace
