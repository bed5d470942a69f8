// The negative binomial family: estimators, the widening integer search,
// probability functions, moments and variates.
#include <gtest/gtest.h>

#include <boost/math/distributions/negative_binomial.hpp>
#include <cfloat>
#include <cmath>
#include <string>
#include <vector>

#include "support.h"

namespace {

const std::vector<double> kWideningData = {0, 1, 1, 2, 2, 3, 3, 4, 6, 9};
const std::vector<double> kGeometricData = {0, 0, 1, 1, 2, 3, 5, 8, 12, 20};

TEST(NegativeBinomial, EstimatesOfTheExampleData) {
  auto doc = NewDoc(kWideningData);
  auto d = NewDist(kDistNegativeBinomial);
  d->Mom(doc.get());
  ASSERT_TRUE(d->EstimateDone());
  EXPECT_EQ(d->P1(), 2.0);
  // p = mean / var with var = 649/90.
  EXPECT_NEAR(d->P2(), 3.1 / (649.0 / 90.0), 1e-12);

  StatusRecorder status(d.get());
  d->Mle(doc.get());
  ASSERT_TRUE(d->EstimateDone()) << d->CalcError();
  EXPECT_EQ(d->P1(), 3.0);
  EXPECT_DOUBLE_EQ(d->P2(), 3.0 / 6.1);
  // The upper end of the bracket widens from 2 to 4 and then to 7, where the
  // likelihood falls again.
  ASSERT_GE(status.Texts().size(), 2u);
  EXPECT_EQ(status.Texts()[0], "Negative Binomial(4., 0.563)");
  EXPECT_EQ(status.Texts()[1], "Negative Binomial(7., 0.693)");
}

TEST(NegativeBinomial, NoWideningWhenTheLikelihoodFalls) {
  auto doc = NewDoc(kGeometricData);
  auto d = NewDist(kDistNegativeBinomial);
  StatusRecorder status(d.get());
  d->Mle(doc.get());
  ASSERT_TRUE(d->EstimateDone()) << d->CalcError();
  EXPECT_EQ(d->P1(), 1.0);
  EXPECT_DOUBLE_EQ(d->P2(), 1.0 / 6.2);
  // Reports show the bracket's upper end, ceil(20 / 10) + 1 = 3, and never
  // a widened point.
  ASSERT_FALSE(status.Texts().empty());
  EXPECT_EQ(status.Texts()[0], "Negative Binomial(3., 0.366)");
}

// The integer search ends on the whole k that maximises the profile
// likelihood, as an exhaustive evaluation with scipy over 1 to 100000 finds
// it.
TEST(NegativeBinomial, MleMatchesExhaustiveMaximisation) {
  int tested = 0;
  for (const auto& row : ReadFields("profile_fits.csv", ',')) {
    if (row[0] != "negativebinomial") continue;
    std::vector<double> data;
    for (std::size_t i = 2; i < row.size(); ++i) data.push_back(ToNumber(row[i]));
    auto doc = NewDoc(data);
    auto d = NewDist(kDistNegativeBinomial);
    d->Mle(doc.get());
    ASSERT_TRUE(d->EstimateDone()) << d->CalcError();
    const double k = ToNumber(row[1]);
    EXPECT_EQ(d->P1(), k) << "data set " << tested;
    EXPECT_NEAR(d->P2(), k / (k + doc->InputMean()), 1e-12);
    ++tested;
  }
  EXPECT_EQ(tested, 5);
}

TEST(NegativeBinomial, EstimatorRefusals) {
  struct Case {
    std::vector<double> data;
    int mom;  // expected CalcError of Mom (0: success)
    int mle;
  };
  const Case cases[] = {
      // Mean not below the variance.
      {{2, 3, 2, 3, 2, 3, 2, 3, 2, 3}, 218, 277},
      // A negative value with a large variance: only Mle tests the minimum.
      {{-1, 2, 5, 8, 3, 9, 4, 1, 6, 3}, 0, 275},
      // Mean 1 and variance 10: the moment estimate of k rounds to 0.
      {{0, 0, 0, 0, 0, 0, 0, 0, 0, 10}, 208, 0},
  };
  for (const Case& c : cases) {
    auto doc = NewDoc(c.data);
    auto d = NewDist(kDistNegativeBinomial);
    d->Mom(doc.get());
    EXPECT_EQ(d->CalcError(), c.mom);
    EXPECT_EQ(d->EstimateDone(), c.mom == 0);
    d->Mle(doc.get());
    EXPECT_EQ(d->CalcError(), c.mle);
    EXPECT_EQ(d->EstimateDone(), c.mle == 0);
  }
  for (double bound : {-1.0, 0.0, 4.0}) {
    auto doc = NewDoc(kWideningData);
    auto d = NewDist(kDistNegativeBinomial);
    d->MomBound(doc.get(), bound);
    EXPECT_EQ(d->CalcError(), 241);
    d->MleBound(doc.get(), bound);
    EXPECT_EQ(d->CalcError(), 241);
    EXPECT_FALSE(d->EstimateDone());
  }
}

TEST(NegativeBinomial, CancelAtAReport) {
  auto doc = NewDoc(kWideningData);
  auto d = NewDist(kDistNegativeBinomial);
  StatusRecorder status(d.get(), d.get(), 2);
  d->Mle(doc.get());
  EXPECT_FALSE(d->EstimateDone());
  EXPECT_EQ(d->CalcError(), 232);
  EXPECT_EQ(d->P1(), 7.0);  // the last reported pair stays
  EXPECT_DOUBLE_EQ(d->P2(), 7.0 / 10.1);
}

TEST(NegativeBinomial, ProbabilityFunctionsMatchBoost) {
  const double cases[][2] = {{3, 0.5}, {1, 0.2}, {12, 0.7}, {40, 0.05}};
  for (const auto& c : cases) {
    auto d = NewDist(kDistNegativeBinomial, c[0], c[1]);
    boost::math::negative_binomial_distribution<double> law(c[0], c[1]);
    for (double x = 0; x <= 60; x += 1) {
      const double pdf = boost::math::pdf(law, x);
      const double cdf = boost::math::cdf(law, x);
      const double tail = boost::math::cdf(boost::math::complement(law, x));
      EXPECT_NEAR(d->PointToProb(x, kFunctionDensity), pdf, 1e-8 * pdf + 1e-300)
          << c[0] << " " << c[1] << " " << x;
      EXPECT_NEAR(d->PointToProb(x, kFunctionCumulative), cdf, 1e-6 * cdf + 1e-14) << c[0] << " " << c[1] << " " << x;
      EXPECT_NEAR(d->PointToProb(x, kFunctionUpperTail), tail, 1e-6 * tail + 1e-14)
          << c[0] << " " << c[1] << " " << x;
    }
    double x[8], y[8];
    ASSERT_EQ(d->PointGenerator(8, x, y, -2, 0, 1), 0);
    for (int i = 0; i < 8; ++i) {
      EXPECT_EQ(x[i], i);
      EXPECT_NEAR(y[i], boost::math::cdf(law, i), 1e-6 * y[i] + 1e-14);
    }
    ASSERT_EQ(d->PointGenerator(8, x, y, 0, 0, 2), 0);
    EXPECT_NEAR(y[0], 1.0 - std::pow(c[1], c[0]), 1e-12);
  }

  auto d = NewDist(kDistNegativeBinomial, 3, 0.5);
  EXPECT_NEAR(d->PointToProb(2, kFunctionDensity), 0.1875, 1e-12);
  EXPECT_NEAR(d->PointToProb(2, kFunctionCumulative), 0.5, 1e-7);
  EXPECT_NEAR(d->PointToProb(2, kFunctionUpperTail), 0.5, 1e-7);
  const double edges[][4] = {{-1, 0, 0, 1}, {2.5, 0, 0, 0}};
  for (const auto& e : edges) {
    for (int kind = 0; kind < 3; ++kind) EXPECT_EQ(d->PointToProb(e[0], kind), e[kind + 1]);
  }
  // The quantile: the largest point whose distribution function lies below p.
  boost::math::negative_binomial_distribution<double> law(3, 0.5);
  for (double k = 1; k < 10; k += 1) {
    const double mid = 0.5 * (boost::math::cdf(law, k) + boost::math::cdf(law, k + 1));
    EXPECT_EQ(d->ProbToPoint(mid, kFunctionCumulative), k);
    EXPECT_EQ(d->ProbToPoint(1.0 - mid, kFunctionUpperTail), k);
  }
}

// A variance above the mean by a rounding-level step gives some 10^14
// successes with 1 - p a rounding error: no parameters.
TEST(NegativeBinomial, VarianceEqualToTheMeanGivesNoParameters) {
  auto d = NewDist(kDistNegativeBinomial, 3, 0.5);
  EXPECT_EQ(d->CalculateParameters(3.0, std::sqrt(3.0) * (1.0 + 1e-14), 0, 0, 2, false), 0);
  EXPECT_EQ(d->P1(), 3.0);
  EXPECT_EQ(d->P2(), 0.5);
}

TEST(NegativeBinomial, FractionalSuccesses) {
  auto d = NewDist(kDistNegativeBinomial, 2.5, 0.4);
  EXPECT_EQ(d->PointToProb(1, kFunctionDensity), 0.0);
  EXPECT_EQ(d->ProbToPoint(0.5, kFunctionCumulative), 0.0);
  double x[3], y[3];
  EXPECT_EQ(d->PointGenerator(3, x, y, 0, 0, 0), -1);
  // Variates drop the fraction: the same stream gives the same draws as k = 2.
  RannumPtr gen1(CreateRannum(0)), gen2(CreateRannum(0));
  std::vector<double> a(50), b(50);
  ASSERT_EQ(d->Variates(a.data(), 50, gen1.get(), 4), 1);
  ASSERT_EQ(NewDist(kDistNegativeBinomial, 2, 0.4)->Variates(b.data(), 50, gen2.get(), 4), 1);
  EXPECT_EQ(a, b);
}

TEST(NegativeBinomial, MomentsParametersAndLimits) {
  auto d = NewDist(kDistNegativeBinomial, 3, 0.5);
  double mean, sd, skew, kurt;
  ASSERT_EQ(d->CalculateMoments(&mean, &sd, &skew, &kurt), 1);
  EXPECT_DOUBLE_EQ(mean, 3.0);
  EXPECT_DOUBLE_EQ(sd, std::sqrt(6.0));
  EXPECT_NEAR(skew, 1.5 / std::sqrt(1.5), 1e-14);
  EXPECT_NEAR(kurt, 3.25 / 1.5, 1e-14);
  for (const auto& c : {std::pair{7.0, 0.2}, std::pair{1.0, 0.9}}) {
    auto e = NewDist(kDistNegativeBinomial, c.first, c.second);
    boost::math::negative_binomial_distribution<double> law(c.first, c.second);
    ASSERT_EQ(e->CalculateMoments(&mean, &sd, &skew, &kurt), 1);
    EXPECT_NEAR(mean, boost::math::mean(law), 1e-12);
    EXPECT_NEAR(sd, boost::math::standard_deviation(law), 1e-12);
    EXPECT_NEAR(skew, boost::math::skewness(law), 1e-12);
    EXPECT_NEAR(kurt, boost::math::kurtosis_excess(law), 1e-12);
  }

  double lo, hi;
  d->DisplayLimits(&lo, &hi);
  EXPECT_EQ(lo, -0.5);
  EXPECT_EQ(hi, 16.0);
  NewDist(kDistNegativeBinomial)->DisplayLimits(&lo, &hi);
  EXPECT_EQ(lo, 0.0);
  EXPECT_EQ(hi, 1.0);
  NewDist(kDistNegativeBinomial, 400, 0.5)->DisplayLimits(&lo, &hi);
  EXPECT_EQ(lo, std::floor((200 - 5 * std::sqrt(200.0)) / 0.5) - 0.5);
  EXPECT_EQ(hi, std::ceil((200 + 5 * std::sqrt(200.0)) / 0.5));

  for (int which = 1; which <= 4; ++which) {
    auto e = NewDist(kDistNegativeBinomial, 9, 0.1);
    ASSERT_EQ(e->CalculateParameters(3, std::sqrt(6.0), 0, 0, which, false), 1);
    EXPECT_EQ(e->P1(), 3.0);
    EXPECT_NEAR(e->P2(), 0.5, 1e-14);
  }
  auto e = NewDist(kDistNegativeBinomial, 9, 0.1);
  EXPECT_EQ(e->CalculateParameters(3, 1.5, 0, 0, 2, false), 0);  // variance below the mean
  EXPECT_EQ(e->CalculateParameters(1, 2, 0, 0, 2, false), 0);    // k rounds to 0
  EXPECT_EQ(e->P1(), 9.0);
  EXPECT_EQ(e->P2(), 0.1);

  mean = 5.0;
  sd = 1.0;
  ASSERT_EQ(d->UpdateMoments(&mean, &sd, &skew, &kurt, 1, false), 1);
  EXPECT_EQ(mean, 5.0);
  EXPECT_DOUBLE_EQ(sd, std::sqrt(6.0));
  mean = 5.0;
  sd = 1.0;
  EXPECT_EQ(d->UpdateMoments(&mean, &sd, &skew, &kurt, 2, false), 0);
  EXPECT_EQ(mean, 3.0);
}

// ---- variates ----

TEST(NegativeBinomial, VariatesFollowTheDistribution) {
  RannumPtr gen(CreateRannum(0));
  // Geometric sums below a mean of 90, gamma-mixed Poisson variates above.
  const double cases[][2] = {{3, 0.5}, {1, 0.3}, {20, 0.2}, {1, 0.01}, {3, 0.03}, {50, 0.3}};
  int stream = 10;
  for (const auto& c : cases) {
    auto d = NewDist(kDistNegativeBinomial, c[0], c[1]);
    std::vector<double> out(2000);
    ASSERT_EQ(d->Variates(out.data(), static_cast<int>(out.size()), gen.get(), stream++), 1);
    boost::math::negative_binomial_distribution<double> law(c[0], c[1]);
    const double p = KsPValue(
        out, [&](double x) { return x < 0 ? 0.0 : boost::math::cdf(law, x); }, true);
    EXPECT_GT(p, 0.001) << c[0] << " " << c[1];
  }
  for (const auto& c : {std::pair{0.0, 0.5}, std::pair{3.0, 1.0}, std::pair{3.0, 0.0}}) {
    double out[2] = {7, 7};
    EXPECT_EQ(NewDist(kDistNegativeBinomial, c.first, c.second)->Variates(out, 2, gen.get(), 0), 3);
    EXPECT_EQ(out[0], 7.0);
  }
}

TEST(NegativeBinomial, InversionStaysInTheTable) {
  // k = 1, p = 0.01 (mean 99): a draw near 0 makes the gamma variate tiny and
  // the Poisson table empty (variate 0); a draw near 1 sends the inversion
  // to the last table entry.
  const double nearOne = 1.0 - 1.0 / 16777216.0;
  ScriptedRannum gen({1e-15, 0.7, 0.5, nearOne}, ScriptedRannum::kThenRealDraws);
  auto d = NewDist(kDistNegativeBinomial, 1, 0.01);
  double out[2];
  ASSERT_EQ(d->Variates(out, 2, &gen, 0), 1);
  EXPECT_EQ(out[0], 0.0);
  // Poisson mean 99 ln 2, about 68.6: the table ends a little beyond it.
  EXPECT_GT(out[1], 68.6);
  EXPECT_LT(out[1], 200.0);

  // A Poisson table that would pass 10000 entries ends the call with 3; the
  // variates already written stay.
  ScriptedRannum big({1e-9, 0.5, 0.5}, ScriptedRannum::kThenRealDraws);
  auto e = NewDist(kDistNegativeBinomial, 1, 1e-5);
  double more[3] = {7, 7, 7};
  EXPECT_EQ(e->Variates(more, 3, &big, 0), 3);
  EXPECT_EQ(more[0], 0.0);
  EXPECT_EQ(more[1], 7.0);
  EXPECT_EQ(more[2], 7.0);
}

}  // namespace
