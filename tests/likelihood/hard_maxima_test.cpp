// Every continuous family's likelihood fits over samples whose likelihoods
// have several local maxima or a long ridge towards a limit law (mixtures,
// far outliers, a cluster at the minimum, laws at a family's limit, a large
// mean with a small spread; data/hard_maxima.txt and data/hard_<sample>.txt,
// made by data/make_hard_maxima.py): Mle, MleBound at the data minimum (the
// values on the bound left out of the likelihood, as the fits leave them
// out; the triangular fit holds its end a millionth of the range below it)
// and MleBound at 0, at the default accuracy and at 1e-12 (the samples of
// 10^5 values in the Release build only). A fit that
// succeeds reaches the independent maximum within 1e-6 relative (less what
// counting the values on a bound at the minimum costs, OnBoundSlack), or
// goes higher; one that fails does so with a message, where the likelihood has
// no finite maximum or the estimator refuses data of that skewness.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "distributions/catalogue.h"
#include "distributions/distribution.h"
#include "distributions/passes.h"
#include "support.h"

namespace {

struct HardCase {
  Maximum maximum;
  double accuracy;  // 0: the document's default
};

std::string HardCaseName(const HardCase& c) {
  const Maximum& m = c.maximum;
  const std::string bound = !m.bounded ? "" : m.bound == 0.0 ? "_boundzero" : "_boundmin";
  return m.family + "_" + m.sample + bound + (c.accuracy > 0 ? "_fine" : "_default");
}

std::string HardTestName(const ::testing::TestParamInfo<HardCase>& info) {
  return HardCaseName(info.param);
}

// The samples of 10^5 values.
[[maybe_unused]] bool LargeHardSample(const std::string& sample) {
  return sample.find("_100000_") != std::string::npos;
}

// Every row at both accuracies; the samples of 10^5 values in the Release
// build only.
std::vector<HardCase> HardCases() {
  std::vector<HardCase> cases;
  for (const Maximum& m : ReadMaxima("hard_maxima.txt")) {
#ifndef NDEBUG
    if (LargeHardSample(m.sample)) continue;
#endif
    for (double accuracy : {0.0, 1e-12}) {
      cases.push_back(HardCase{m, accuracy});
    }
  }
  return cases;
}

// The values the likelihood of a fit counts: every value, or with the
// lower end held, those above the end fitted (`lower`).
std::vector<double> Counted(const Maximum& m, double lower, const std::vector<double>& data) {
  if (!m.bounded) return data;
  std::vector<double> above;
  for (double x : data) {
    if (x > lower) above.push_back(x);
  }
  return above;
}

// The end a fit with the lower end held at `bound` may hold instead: the
// bound, or where it is the data minimum, up to a millionth of the data
// range below it (a few units of its last digit at least), where the family
// holds it there to give the minimum a likelihood.
bool HeldEnd(double end, double bound, const std::vector<double>& data) {
  const auto [low, high] = std::minmax_element(data.begin(), data.end());
  if (bound != *low) return end == bound;
  const double offset = std::max((*high - *low) * 1e-6, std::fabs(bound) * 8.0 * DBL_EPSILON);
  return end <= bound && end >= bound - 1.0001 * offset;
}

// A case as its name shows it.
void PrintTo(const HardCase& c, std::ostream* os) {
  *os << c.maximum.family << " " << c.maximum.sample << " bound " << c.maximum.bound
      << " accuracy " << c.accuracy;
}

// What counting the values on a bound held at the minimum can cost: a fit
// whose density there is finite counts them in its sums, and maximises the
// likelihood of every value; at its answer the likelihood of the values
// above the bound lies below their own maximum by about 1 / (2n) per value
// on the bound (exactly so for the exponential law). Up to 3 / n each.
double OnBoundSlack(const Maximum& m, double lower, const std::vector<double>& data) {
  if (!m.bounded) return 0.0;
  double on = 0.0;
  for (double x : data) on += x <= lower ? 1.0 : 0.0;
  return 3.0 * on / static_cast<double>(data.size());
}

class HardSamples : public ::testing::TestWithParam<HardCase> {};

TEST_P(HardSamples, ReachTheHighestMaximum) {
  const Maximum& m = GetParam().maximum;
  const std::vector<double>& data = Values("hard_" + m.sample + ".txt");
  ASSERT_FALSE(data.empty());
  const int index = FamilyIndex(m.family);
  ASSERT_GE(index, 0) << m.family;
  const DistPtr dist = FitLikelihood(index, data, GetParam().accuracy, m.bounded, m.bound);
  ASSERT_TRUE(dist);
  const std::array<double, 4> p = {dist->P1(), dist->P2(), dist->P3(), dist->P4()};
  std::ostringstream fitted;
  fitted.precision(10);
  fitted << "fitted";
  for (int k = 0; k < dist->ParameterNumber(); ++k) fitted << " " << p[k];
  fitted << ", error " << dist->CalcError();
  SCOPED_TRACE(fitted.str());

  if (!dist->EstimateDone()) {
    EXPECT_NE(dist->CalcError(), 0);
    if (m.kind == "none" || RefusedForItsSkewness(m.family, dist->CalcError(), data)) return;
    ADD_FAILURE() << "failed where the likelihood has a maximum " << m.loglik;
    return;
  }
  EXPECT_EQ(dist->CalcError(), 0);
  if (m.bounded) {
    EXPECT_TRUE(HeldEnd(p[0], m.bound, data)) << "the lower end moved from the bound";
  }
  const double loglik = LogLikelihood(index, p, Counted(m, p[0], data));
  ASSERT_FALSE(std::isnan(loglik));
  if (m.kind == "none") return;
  EXPECT_GE(loglik, m.loglik - 1e-6 * std::fabs(m.loglik) - OnBoundSlack(m, p[0], data))
      << "short of the maximum by " << m.loglik - loglik << " (relative "
      << (m.loglik - loglik) / std::fabs(m.loglik) << ")";
}

INSTANTIATE_TEST_SUITE_P(Likelihood, HardSamples, ::testing::ValuesIn(HardCases()),
                         HardTestName);

// Pearson 6 with its lower end held on the data minimum, on samples whose
// maximum lies along a ridge (towards the gamma law: a gamma sample of
// shape below 1; towards the Pearson 5 law: two separated humps): the
// value on the bound left out, the Newton steps on the profile over the
// shapes reach the maximum of the other values in a few passes (where they
// refused a bound on the smallest value, the minimisers crawled along the
// ridge for thousands), at the default accuracy and at 1e-12.
TEST(HardSamplesHeldOnTheMinimum, Pearson6ReachesTheMaximumInAFewPasses) {
  constexpr long kMostPasses = 60;
  std::vector<std::string> samples = {"gamma_below1_5000_303"};
#ifdef NDEBUG
  samples.push_back("mix_separated_100000_404");
#endif
  const int index = FamilyIndex("pearson6");
  ASSERT_GE(index, 0);
  const std::vector<Maximum> maxima = ReadMaxima("hard_maxima.txt");
  for (const std::string& sample : samples) {
    const Maximum* row = nullptr;
    for (const Maximum& m : maxima) {
      if (m.family == "pearson6" && m.sample == sample && m.bounded && m.bound != 0.0) row = &m;
    }
    ASSERT_NE(row, nullptr) << sample;
    ASSERT_EQ(row->kind, "max");
    const std::vector<double>& data = Values("hard_" + sample + ".txt");
    ASSERT_EQ(*std::min_element(data.begin(), data.end()), row->bound);
    for (double accuracy : {0.0, 1e-12}) {
      SCOPED_TRACE(sample + " accuracy " + std::to_string(accuracy));
      const long before = LikelihoodPassCount();
      const DistPtr dist = FitLikelihood(index, data, accuracy, true, row->bound);
      EXPECT_LE(LikelihoodPassCount() - before, kMostPasses);
      ASSERT_TRUE(dist);
      ASSERT_TRUE(dist->EstimateDone()) << dist->CalcError();
      EXPECT_EQ(dist->P1(), row->bound);
      const std::array<double, 4> p = {dist->P1(), dist->P2(), dist->P3(), dist->P4()};
      const double loglik = LogLikelihood(index, p, Counted(*row, p[0], data));
      EXPECT_GE(loglik, row->loglik - 1e-6 * std::fabs(row->loglik) - OnBoundSlack(*row, p[0], data))
          << row->loglik - loglik;
    }
  }
}

}  // namespace
