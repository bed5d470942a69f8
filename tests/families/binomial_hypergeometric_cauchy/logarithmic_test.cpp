// The logarithmic series family: the estimate from the mean, probability
// functions, moments and variates.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <vector>

#include "support.h"

namespace {

// The mass -theta^k / (k ln(1 - theta)) and its partial sums.
double Mass(double theta, int k) { return -std::pow(theta, k) / (k * std::log1p(-theta)); }
// Adds the masses from k = 1 upwards, so any k below 1 gives 0. The tests use it as the reference
// for both the distribution function and the upper tail.
double Cumulative(double theta, int k) {
  double sum = 0.0;
  for (int j = 1; j <= k; ++j) sum += Mass(theta, j);
  return sum;
}

TEST(Logarithmic, EstimatesSolveTheMeanEquation) {
  // theta for each mean from scipy's brentq; data sets with those means.
  const std::vector<std::vector<double>> data = {
      {1, 1, 1, 2, 2, 2},               // 1.5
      {1, 1, 1, 2, 2, 3, 4},            // 2
      {1, 1, 2, 3, 4, 5, 6, 7, 8, 13},  // 5
      {1, 2, 40, 37},                   // 20
  };
  // Row i of the table belongs to data[i]: column 0 is the mean, column 1 the theta that solves
  // for it. Comparing the document's mean with column 0 makes a reordered row fail before any
  // theta is compared.
  const auto table = ReadFields("logarithmic_theta.csv", ',');
  ASSERT_EQ(table.size(), data.size());
  for (std::size_t i = 0; i < data.size(); ++i) {
    auto doc = NewDoc(data[i]);
    ASSERT_DOUBLE_EQ(doc->InputMean(), ToNumber(table[i][0]));
    const double theta = ToNumber(table[i][1]);
    auto d = NewDist(kDistLogarithmic);
    d->Mom(doc.get());
    ASSERT_TRUE(d->EstimateDone()) << d->CalcError();
    EXPECT_NEAR(d->P1(), theta, 1e-6 * theta);
    d->Mle(doc.get());
    ASSERT_TRUE(d->EstimateDone()) << d->CalcError();
    EXPECT_NEAR(d->P1(), theta, 1e-6 * theta);
    // A new object, so the theta read back can only come from CalculateParameters and not from the
    // Mle above.
    auto e = NewDist(kDistLogarithmic);
    ASSERT_EQ(e->CalculateParameters(ToNumber(table[i][0]), 0, 0, 0, 1, false), 1);
    EXPECT_NEAR(e->P1(), theta, 1e-6 * theta);
  }
  auto doc = NewDoc(data[1]);
  auto d = NewDist(kDistLogarithmic);
  d->Mle(doc.get());
  // The second data set sums to 14 over 7 values, mean 2; the tolerance is half a unit in the
  // fourth decimal.
  EXPECT_NEAR(d->P1(), 0.7153, 5e-5);
}

TEST(Logarithmic, EstimatorRefusals) {
  // A zero in the data.
  auto doc = NewDoc({0, 1, 2, 3, 1, 1});
  auto d = NewDist(kDistLogarithmic);
  d->Mom(doc.get());
  // Mom and Mle refuse the same zero with different codes, and both leave the parameter at 0.
  EXPECT_EQ(d->CalcError(), 212);
  EXPECT_EQ(d->P1(), 0.0);
  d->Mle(doc.get());
  EXPECT_EQ(d->CalcError(), 267);
  EXPECT_EQ(d->P1(), 0.0);
  // All ones: the root lies at the lower end of the bracket, where the
  // equation is 0 to rounding; theta is next to 0, a law of ones.
  auto ones = NewDoc({1, 1, 1, 1, 1});
  // The same object has just refused two fits, so this also checks that an earlier error does not
  // block a later estimate.
  d->Mle(ones.get());
  ASSERT_TRUE(d->EstimateDone());
  EXPECT_GT(d->P1(), 0.0);
  EXPECT_LT(d->P1(), 1e-9);
  // A mean below 1 has no root.
  d->P1(0.4);
  // The support starts at 1, so no theta gives a mean of 0.5. The 0.4 set beforehand shows that a
  // refusal leaves the old parameter in place.
  EXPECT_EQ(d->CalculateParameters(0.5, 0, 0, 0, 1, false), 0);
  EXPECT_EQ(d->P1(), 0.4);

  // The document still holds the zero, yet the bounded estimators answer 241 and not 212 or 267.
  // They must also clear the EstimateDone that the fit of the ones left true.
  d->MomBound(doc.get(), 1.0);
  EXPECT_EQ(d->CalcError(), 241);
  d->MleBound(doc.get(), 1.0);
  EXPECT_EQ(d->CalcError(), 241);
  EXPECT_FALSE(d->EstimateDone());
}

TEST(Logarithmic, ProbabilityFunctions) {
  auto half = NewDist(kDistLogarithmic, 0.5);
  EXPECT_NEAR(half->PointToProb(1, kFunctionDensity), 1.0 / (2.0 * std::log(2.0)), 1e-14);
  for (double theta : {0.1, 0.5, 0.9, 0.999}) {
    auto d = NewDist(kDistLogarithmic, theta);
    for (int k = 1; k <= 40; ++k) {
      const double f = Cumulative(theta, k);
      // The tolerance is relative because the masses become tiny: at theta 0.1 and k = 40 the mass
      // is about 2e-41, and an absolute tolerance would accept 0.
      EXPECT_NEAR(d->PointToProb(k, kFunctionDensity), Mass(theta, k), 1e-12 * Mass(theta, k))
          << theta << " " << k;
      EXPECT_NEAR(d->PointToProb(k, kFunctionCumulative), f, 1e-10) << theta << " " << k;
      EXPECT_NEAR(d->PointToProb(k, kFunctionUpperTail), 1.0 - f, 1e-10) << theta << " " << k;
    }
    double x[5], y[5];
    // The requested start of -3 lies below the support, so the points begin at 1.
    ASSERT_EQ(d->PointGenerator(5, x, y, -3, 0, 0), 0);
    for (int i = 0; i < 5; ++i) {
      EXPECT_EQ(x[i], i + 1);
      EXPECT_NEAR(y[i], Mass(theta, i + 1), 1e-12);
    }
  }
  // Each row holds a point and the results expected for kinds 0, 1 and 2. At 0 the upper tail is
  // 1, but a fractional point gives 0 for all three kinds, even -0.5, which lies below the
  // support.
  const double edges[][4] = {{2.5, 0, 0, 0}, {0, 0, 0, 1}, {-0.5, 0, 0, 0}};
  for (const auto& e : edges) {
    for (int kind = 0; kind < 3; ++kind) EXPECT_EQ(half->PointToProb(e[0], kind), e[kind + 1]);
  }
  // The quantile answers the largest point whose distribution function lies
  // below p.
  for (int k = 1; k < 6; ++k) {
    // Halfway between two steps, p is clear of rounding at either one. For k = 1 the steps are
    // 0.7213 and 0.9017, so p is about 0.8115 and the answer is 1.
    const double mid = 0.5 * (Cumulative(0.5, k) + Cumulative(0.5, k + 1));
    EXPECT_EQ(half->ProbToPoint(mid, kFunctionCumulative), k);
    EXPECT_EQ(half->ProbToPoint(1.0 - mid, kFunctionUpperTail), k);
  }
  // Without a parameter the functions answer 0, and only PointGenerator reports failure, with -1.
  auto fresh = NewDist(kDistLogarithmic);
  EXPECT_EQ(fresh->PointToProb(1, kFunctionDensity), 0.0);
  EXPECT_EQ(fresh->ProbToPoint(0.5, kFunctionCumulative), 0.0);
  double x[2], y[2];
  EXPECT_EQ(fresh->PointGenerator(2, x, y, 0, 0, 0), -1);
}

TEST(Logarithmic, MomentsMatchScipy) {
  for (const auto& row : ReadFields("logarithmic_moments.csv", ',')) {
    auto d = NewDist(kDistLogarithmic, ToNumber(row[0]));
    double mean, sd, skew, kurt;
    ASSERT_EQ(d->CalculateMoments(&mean, &sd, &skew, &kurt), 1);
    EXPECT_NEAR(mean, ToNumber(row[1]), 1e-12 * ToNumber(row[1]));
    EXPECT_NEAR(sd, ToNumber(row[2]), 1e-10 * ToNumber(row[2]));
    EXPECT_NEAR(skew, ToNumber(row[3]), 1e-8 * ToNumber(row[3]));
    EXPECT_NEAR(kurt, ToNumber(row[4]), 1e-7 * ToNumber(row[4]));
    // With 2 as the index argument the caller's mean must stay as passed; 99 is a value the
    // calculation would not produce here.
    double m = 99.0;
    ASSERT_EQ(d->UpdateMoments(&m, &sd, &skew, &kurt, 2, false), 1);
    EXPECT_EQ(m, 99.0);
    EXPECT_NEAR(sd, ToNumber(row[2]), 1e-10 * ToNumber(row[2]));
  }
  auto half = NewDist(kDistLogarithmic, 0.5);
  double mean, sd, skew, kurt;
  half->CalculateMoments(&mean, &sd, &skew, &kurt);
  EXPECT_NEAR(mean, 1.0 / std::log(2.0), 1e-14);
  auto fresh = NewDist(kDistLogarithmic);
  // The return value is 1 even without a parameter, so a caller has to look for DBL_MAX to know
  // that the moments are unusable.
  EXPECT_EQ(fresh->CalculateMoments(&mean, &sd, &skew, &kurt), 1);
  EXPECT_EQ(mean, DBL_MAX);
  EXPECT_EQ(sd, DBL_MAX);
  EXPECT_EQ(skew, DBL_MAX);
  EXPECT_EQ(kurt, DBL_MAX);
  double lo, hi;
  fresh->DisplayLimits(&lo, &hi);
  EXPECT_EQ(lo, 0.0);
  EXPECT_EQ(hi, 20.0);
  NewDist(kDistLogarithmic, 0.9)->DisplayLimits(&lo, &hi);
  // Five times the mean, rounded down: at theta 0.9 the mean is about 3.909, so the limit is 19,
  // distinct from the 20 given without a parameter.
  EXPECT_EQ(hi, std::floor(5 * 0.9 / (0.1 * -std::log(0.1))));
}

TEST(Logarithmic, FullName) {
  char text[131];
  NewDist(kDistLogarithmic, 0.5)->FullName(text, 130, 3);
  EXPECT_STREQ(text, "Logarithmic(0.5)");
}

TEST(Logarithmic, VariatesFollowTheDistribution) {
  RannumPtr gen(CreateRannum(0));
  // Each theta draws from its own stream, so the four samples do not reuse the same random
  // numbers.
  int stream = 20;
  for (double theta : {0.2, 0.5, 0.8, 0.99}) {
    auto d = NewDist(kDistLogarithmic, theta);
    std::vector<double> out(4000);
    ASSERT_EQ(d->Variates(out.data(), static_cast<int>(out.size()), gen.get(), stream++), 1);
    // The reference function is 0 below the support and otherwise sums the masses up to the whole
    // part of x.
    const double p = KsPValue(
        out, [&](double x) { return x < 1 ? 0.0 : Cumulative(theta, static_cast<int>(x)); }, true);
    EXPECT_GT(p, 0.001) << theta;
    // The share of ones and of twos, against their masses (binomial
    // standard errors).
    double ones = 0, twos = 0;
    for (double v : out) {
      ones += v == 1.0;
      twos += v == 2.0;
    }
    const double n = static_cast<double>(out.size());
    for (const auto& [count, k] : {std::pair{ones, 1}, std::pair{twos, 2}}) {
      const double m = Mass(theta, k);
      // For theta 0.5 and k = 1 the mass is 0.7213 and the standard error with 4000 draws is about
      // 0.0071, so the share of ones may differ by about 0.032.
      EXPECT_NEAR(count / n, m, 4.5 * std::sqrt(m * (1 - m) / n)) << theta << " " << k;
    }
  }
  // The sevens reveal whether a refused call wrote anything. Theta 1 is refused with 3 and leaves
  // the first one in place; theta 0 is accepted as the limiting law that puts all its mass on 1.
  double out[3] = {7, 7, 7};
  EXPECT_EQ(NewDist(kDistLogarithmic, 1.0)->Variates(out, 3, gen.get(), 0), 3);
  EXPECT_EQ(out[0], 7.0);
  EXPECT_EQ(NewDist(kDistLogarithmic, 0.0)->Variates(out, 3, gen.get(), 0), 1);
  for (double v : out) EXPECT_EQ(v, 1.0);
}

}  // namespace
