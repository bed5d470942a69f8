// Fit accuracy settings that cannot be iterated with (infinite, NaN, 0,
// negative, far below what double precision honours) end with the fit of a
// usable setting: a success at the maximum of the family's own sample.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "distributions/catalogue.h"
#include "support.h"

namespace {

struct Setting {
  const char* name;
  double accuracy;
};

const Setting kSettings[] = {
    {"infinite", std::numeric_limits<double>::infinity()},
    {"nan", std::numeric_limits<double>::quiet_NaN()},
    {"zero", 0.0},
    {"negative", -1e-6},
    {"tiny", 1e-300},
};

// Families whose likelihood fits iterate.
const char* const kFamilies[] = {"logistic", "johnsonsu", "triangular", "cauchy", "weibull"};

class Accuracy : public ::testing::TestWithParam<std::tuple<const char*, Setting>> {};

TEST_P(Accuracy, EndsAtTheMaximum) {
  const std::string family = std::get<0>(GetParam());
  const Setting setting = std::get<1>(GetParam());
  const Maximum* reference = nullptr;
  for (const Maximum& m : Maxima()) {
    if (m.family == family && m.sample == family && !m.bounded) reference = &m;
  }
  ASSERT_NE(reference, nullptr);
  ASSERT_EQ(reference->kind, "max");
  const std::vector<double>& data = Sample(family);
  DocPtr doc = NewDoc(data);
  ASSERT_TRUE(doc);
  doc->FitAccuracy(setting.accuracy);
  const int index = FamilyIndex(family);
  DistPtr dist(CreateDistribution(index));
  ASSERT_TRUE(dist);
  dist->Mle(doc.get());
  ASSERT_TRUE(dist->EstimateDone()) << dist->CalcError();
  const double loglik =
      LogLikelihood(index, {dist->P1(), dist->P2(), dist->P3(), dist->P4()}, data);
  EXPECT_GE(loglik, reference->loglik - 1e-4 * std::fabs(reference->loglik));
}

std::string SettingName(const ::testing::TestParamInfo<Accuracy::ParamType>& info) {
  return std::string(std::get<0>(info.param)) + "_" + std::get<1>(info.param).name;
}

INSTANTIATE_TEST_SUITE_P(Likelihood, Accuracy,
                         ::testing::Combine(::testing::ValuesIn(kFamilies),
                                            ::testing::ValuesIn(kSettings)),
                         SettingName);

}  // namespace
