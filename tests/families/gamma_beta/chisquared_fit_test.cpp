// Fits and moments of the chi-squared distribution: closed-form moment fits,
// the digamma equation of the likelihood fits, the local optimum of the
// alternating iteration, and the refusals.
#include <gtest/gtest.h>

#include <boost/math/special_functions/digamma.hpp>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <vector>

#include "distributions/catalogue.h"
#include "support.h"

namespace {

double Variance(const std::vector<double>& x) {
  const double m = Mean(x);
  double s2 = 0.0;
  for (double v : x) s2 += (v - m) * (v - m);
  return s2 / (static_cast<double>(x.size()) - 1.0);
}

// The mean of ln(x - m) over the points above m.
double LogMeanAbove(const std::vector<double>& x, double m) {
  double s = 0.0;
  int k = 0;
  for (double v : x) {
    if (v > m) {
      s += std::log(v - m);
      ++k;
    }
  }
  return s / k;
}

// The nu with ln 2 + psi(nu / 2) = L, by bisection on Boost's digamma.
double NuForLogMean(double L) {
  double lo = 1e-8;
  double hi = 1e8;
  for (int i = 0; i < 200; ++i) {
    const double mid = std::sqrt(lo * hi);
    if (std::log(2.0) + boost::math::digamma(mid / 2) < L) {
      lo = mid;
    } else {
      hi = mid;
    }
  }
  return std::sqrt(lo * hi);
}

// The negative log-likelihood of the shifted chi-squared distribution.
double ChiNll(const std::vector<double>& x, double m, double nu) {
  double s = 0.0;
  for (double v : x) {
    if (!(v > m)) return INFINITY;
    s += (nu / 2 - 1) * std::log(v - m) - (v - m) / 2;
  }
  const double n = static_cast<double>(x.size());
  return -(s - n * (nu / 2) * std::log(2.0) - n * std::lgamma(nu / 2));
}

TEST(ChisquaredMoments, OfTheSampleValues) {
  DistPtr d = NewDist(kDistChisquared, {0.0, 4.0});
  double mean = 0, sd = 0, skewness = 0, kurtosis = 0;
  EXPECT_EQ(d->CalculateMoments(&mean, &sd, &skewness, &kurtosis), 1);
  EXPECT_DOUBLE_EQ(mean, 4.0);
  EXPECT_DOUBLE_EQ(sd, std::sqrt(8.0));
  EXPECT_DOUBLE_EQ(skewness, std::sqrt(2.0));
  EXPECT_DOUBLE_EQ(kurtosis, 3.0);

  // With the minimum fixed, a mean not above it is refused.
  EXPECT_EQ(d->CalculateParameters(-1.0, 2.0, 1.0, 1.0, 1, true), 0);
  EXPECT_EQ(d->P1(), 0.0);
  EXPECT_EQ(d->P2(), 4.0);
  // Editing the skewness changes nothing; the update writes back the
  // shape moments of the unchanged nu.
  EXPECT_EQ(d->CalculateParameters(4.0, 2.0, 9.0, 9.0, 3, false), 1);
  EXPECT_EQ(d->P2(), 4.0);
  skewness = kurtosis = 0;
  EXPECT_EQ(d->UpdateMoments(&mean, &sd, &skewness, &kurtosis, 3, false), 1);
  EXPECT_DOUBLE_EQ(skewness, std::sqrt(2.0));
  EXPECT_DOUBLE_EQ(kurtosis, 3.0);
  // Editing the standard deviation: nu = sd^2 / 2, the mean kept.
  EXPECT_EQ(d->CalculateParameters(10.0, 4.0, 0, 0, 2, false), 1);
  EXPECT_EQ(d->P2(), 8.0);
  EXPECT_EQ(d->P1(), 2.0);
}

TEST(ChisquaredMoments, Fits) {
  const std::vector<double> x = ReadSample("chisq_nu6");
  DocPtr doc = NewDoc(x);
  DistPtr d = NewDist(kDistChisquared, {});
  d->Mom(doc.get());
  ASSERT_TRUE(d->EstimateDone());
  const double nu = Variance(x) / 2;
  EXPECT_NEAR(d->P2(), nu, 1e-12 * nu);
  EXPECT_NEAR(d->P1(), std::min(Mean(x) - nu, Minimum(x)), 1e-12 * Mean(x));

  d->MomBound(doc.get(), Minimum(x));
  ASSERT_TRUE(d->EstimateDone());
  EXPECT_EQ(d->P1(), Minimum(x));
  EXPECT_NEAR(d->P2(), Mean(x) - Minimum(x), 1e-12 * Mean(x));
  d->MomBound(doc.get(), Minimum(x) + 1e-6);
  EXPECT_EQ(d->CalcError(), 201);
}

// With the minimum fixed, nu solves ln 2 + psi(nu / 2) = L over the points
// above the bound (the bound is not compared with the data).
TEST(ChisquaredLikelihood, FixedMinimumSolvesTheDigammaEquation) {
  const std::vector<double> x = ReadSample("chisq_nu6");
  std::vector<double> sorted = x;
  std::sort(sorted.begin(), sorted.end());
  DocPtr doc = NewDoc(x);
  doc->FitAccuracy(1e-10);
  // A bound on the smallest value leaves that point out of the log mean.
  for (double bound : {3.0, 0.0, sorted[0]}) {
    DistPtr d = NewDist(kDistChisquared, {});
    d->MleBound(doc.get(), bound);
    ASSERT_TRUE(d->EstimateDone()) << d->CalcError();
    EXPECT_EQ(d->P1(), bound);
    const double nu = NuForLogMean(LogMeanAbove(x, bound));
    EXPECT_NEAR(d->P2(), nu, 1e-6 * nu) << bound;
  }
  // A bound above it would leave data outside the fitted support.
  DistPtr d = NewDist(kDistChisquared, {});
  d->MleBound(doc.get(), sorted[3]);
  EXPECT_FALSE(d->EstimateDone());
  EXPECT_EQ(d->CalcError(), 255);
}

TEST(ChisquaredLikelihood, FreeMinimumIsALocalOptimum) {
  const std::vector<double> x = ReadSample("chisq_nu6");
  DocPtr doc = NewDoc(x);
  doc->FitAccuracy(1e-10);
  DistPtr d = NewDist(kDistChisquared, {});
  d->Mle(doc.get());
  ASSERT_TRUE(d->EstimateDone()) << d->CalcError();
  const double m = d->P1();
  const double nu = d->P2();
  ASSERT_LT(m, Minimum(x));
  const double best = ChiNll(x, m, nu);
  const double range = *std::max_element(x.begin(), x.end()) - Minimum(x);
  for (int sign : {-1, 1}) {
    EXPECT_GE(ChiNll(x, m + sign * 1e-4 * range, nu), best);
    EXPECT_GE(ChiNll(x, m, nu * (1 + sign * 1e-4)), best);
  }
}

// Data of variance at most 4 start with the minimum at the smallest value;
// a first nu of at most 2 ends the fit there.
TEST(ChisquaredLikelihood, SmallVarianceKeepsTheSmallestValue) {
  const std::vector<double> x = {0.0, 0.05, 0.1, 0.2, 0.3, 0.5, 0.8, 1.5, 2.5};
  DocPtr doc = NewDoc(x);
  doc->FitAccuracy(1e-10);
  ASSERT_LE(doc->InputVariance(), 4.0);
  DistPtr d = NewDist(kDistChisquared, {});
  StatusRecorder status(d.get());
  d->Mle(doc.get());
  ASSERT_TRUE(d->EstimateDone()) << d->CalcError();
  EXPECT_EQ(status.Texts().size(), 1u);
  EXPECT_EQ(d->P1(), 0.0);
  const double nu = NuForLogMean(LogMeanAbove(x, 0.0));
  ASSERT_LE(nu, 2.0);
  EXPECT_NEAR(d->P2(), nu, 1e-6 * nu);
}

// A Pareto tail of shape 1.5 (the law's quantiles at (i + 1/2) / n, in a
// scrambled order): the moments start the minimum far below the data, and
// nu with the minimum on the smallest value lies below 2, where the
// likelihood grows without bound. The profile rises all the way there, so
// the fit ends on the smallest value with nu of the points above it. (On
// 20,000 values: the climb starts on a thinned sample.)
TEST(ChisquaredLikelihood, HeavyRightTailEndsOnTheSmallestValue) {
  constexpr int n = 20000;
  std::vector<double> x(n);
  for (int i = 0; i < n; ++i) {
    const int k = static_cast<int>((7919LL * i) % n);
    x[i] = std::pow(1.0 - (k + 0.5) / n, -1.0 / 1.5);
  }
  DocPtr doc = NewDoc(x);
  const double smallest = Minimum(x);
  ASSERT_LT(Mean(x) - Variance(x) / 2.0, smallest - 10.0 * (Mean(x) - smallest));
  const double nu = NuForLogMean(LogMeanAbove(x, smallest));
  ASSERT_LT(nu, 2.0);
  for (const double accuracy : {1e-10, 1e-5}) {
    doc->FitAccuracy(accuracy);
    DistPtr d = NewDist(kDistChisquared, {});
    d->Mle(doc.get());
    ASSERT_TRUE(d->EstimateDone()) << d->CalcError();
    EXPECT_EQ(d->P1(), smallest);
    EXPECT_NEAR(d->P2(), nu, 1e4 * accuracy * nu);
  }
}

// A mean of exactly 0 would give the search for the minimum a bracket of no
// width; the search still brackets and ends: with a law under which every
// value has a density (the minimum below the three smallest values, or on
// them with nu at most 2), or, where it ends with the minimum on them and
// nu above 2 (density 0 there), with the family's refusal.
TEST(ChisquaredLikelihood, MeanOfZero) {
  const std::vector<double> x = {-3, -3, -3, -2.5, -2, -1, 0, 1, 2.5, 11};
  DocPtr doc = NewDoc(x);
  ASSERT_EQ(doc->InputMean(), 0.0);
  ASSERT_GT(doc->InputVariance(), 4.0);
  DistPtr d = NewDist(kDistChisquared, {});
  d->Mle(doc.get());
  if (!d->EstimateDone()) {
    EXPECT_EQ(d->CalcError(), 250);
    return;
  }
  EXPECT_TRUE(d->P1() < -3.0 || (d->P1() == -3.0 && d->P2() <= 2.0)) << d->P1() << " " << d->P2();
  EXPECT_GT(d->P2(), 0.0);
}

TEST(ChisquaredLikelihood, Refusals) {
  DistPtr d = NewDist(kDistChisquared, {});
  DocPtr symmetric = NewDoc({1, 2, 3, 4, 5});
  d->Mle(symmetric.get());
  EXPECT_EQ(d->CalcError(), 247);
  d->MleBound(symmetric.get(), 0.0);
  EXPECT_EQ(d->CalcError(), 247);
  // A log mean of exactly 0 (ln 0.5 + ln 2) gives the nu equation no
  // bracket.
  DocPtr zeroLogMean = NewDoc({0, 0, 0, 0, 0.5, 2});
  d->Mle(zeroLogMean.get());
  EXPECT_EQ(d->CalcError(), 248);
  d->MleBound(zeroLogMean.get(), 0.0);
  EXPECT_EQ(d->CalcError(), 249);
  EXPECT_FALSE(d->EstimateDone());
  // A cancel from the progress report.
  DocPtr doc = NewDoc(ReadSample("chisq_nu6"));
  Distribution* target = d.get();
  StatusRecorder status(d.get(), [target](int) { target->UserCancel(true); });
  d->Mle(doc.get());
  EXPECT_EQ(d->CalcError(), 232);
  d->UserCancel(false);
  d->MleBound(doc.get(), 1.0);
  EXPECT_EQ(d->CalcError(), 232);
  EXPECT_EQ(d->P1(), 1.0);
  EXPECT_NEAR(d->P2(), doc->InputMean() - 1.0, 1e-12 * doc->InputMean());
}

}  // namespace
