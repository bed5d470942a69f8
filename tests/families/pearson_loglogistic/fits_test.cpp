// Likelihood fits of the three families against independent reference fits
// of samples drawn from each family (make_references.py): the free fit reaches
// the profile maximum's log-likelihood, and the fixed-bound fits, run at a
// fit accuracy of 1e-10, match tightly converged reference fits.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "support.h"

namespace {

struct Family {
  int index;
  const char* name;
  int parameters;
};

const Family kFamilies[] = {
    {kDistPearson5, "pearson5", 3},
    {kDistPearson6, "pearson6", 4},
    {kDistLoglogistic, "loglogistic", 3},
};

class FitTest : public ::testing::TestWithParam<Family> {};

// The free fit at the default accuracy (3e-4, relative) and at 1e-10: its
// log-likelihood over all the data (the minimum below every value) reaches
// the profile maximum's within a relative 1e-3 and 1e-9.
void ExpectProfileMaximum(int index, const std::string& sample, const std::string& fits) {
  const std::vector<double> x = ReadNumbers(sample);
  const auto refs = ReadRows(fits);
  ASSERT_FALSE(x.empty());
  ASSERT_FALSE(refs.empty());
  const std::vector<double>& ref = refs[0];
  ASSERT_EQ(ref[0], 0.0);
  for (double accuracy : {0.0, 1e-10}) {
    DocPtr doc = NewDoc(x, accuracy);
    DistPtr d = NewDist(index);
    d->Mle(doc.get());
    ASSERT_TRUE(d->EstimateDone()) << sample << " error " << d->CalcError();
    const double ll = FamilyLogLik(index, x, *d);
    const double slack = (accuracy > 0 ? 1e-9 : 1e-3) * std::fabs(ref[2]);
    EXPECT_GE(ll, ref[2] - slack) << sample << " accuracy " << accuracy;
  }
}

TEST_P(FitTest, FreeFitReachesTheProfileMaximum) {
  const Family f = GetParam();
  ExpectProfileMaximum(f.index, std::string(f.name) + "_sample.txt",
                       std::string(f.name) + "_fits.txt");
}

// A sample on which a likelihood that left out the values at or below the
// minimum would draw the minimum onto the smallest value.
TEST(LoglogisticFit, MinimumStaysBelowTheSmallestValue) {
  ExpectProfileMaximum(kDistLoglogistic, "loglogistic_sample2.txt", "loglogistic_fits2.txt");
}

TEST_P(FitTest, FixedBoundFitsMatchTheReference) {
  const Family f = GetParam();
  const std::vector<double> x = ReadNumbers(std::string(f.name) + "_sample.txt");
  const auto refs = ReadRows(std::string(f.name) + "_fits.txt");
  DocPtr doc = NewDoc(x, 1e-10);
  for (const auto& ref : refs) {
    if (ref[0] != 1.0) continue;
    DistPtr d = NewDist(f.index);
    d->MleBound(doc.get(), ref[1]);
    ASSERT_TRUE(d->EstimateDone()) << f.name << " bound " << ref[1] << " error " << d->CalcError();
    EXPECT_EQ(d->P1(), ref[1]);
    for (int k = 2; k <= f.parameters; ++k) {
      const double got = k == 2 ? d->P2() : k == 3 ? d->P3() : d->P4();
      EXPECT_NEAR(got, ref[2 + k], 1e-5 * std::fabs(ref[2 + k]))
          << f.name << " bound " << ref[1] << " parameter " << k;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Families, FitTest, ::testing::ValuesIn(kFamilies),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
