// The Pareto family: answers at and below its lower end, its quantile, its
// moments that may not exist, the estimators' own refusals, and the viewer.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "distributions/catalogue.h"
#include "distributions/distribution.h"
#include "support.h"

namespace {

TEST(Pareto, AtAndBelowTheLowerEnd) {
  DistPtr d = NewDist(kDistPareto, 1.0, 2.0);
  // The lower end belongs to the support: the likelihood fit puts it on the
  // smallest value.
  EXPECT_DOUBLE_EQ(d->PointToProb(1.0, kFunctionDensity), 2.0);
  EXPECT_EQ(d->PointToProb(1.0, kFunctionCumulative), 0.0);
  EXPECT_EQ(d->PointToProb(1.0, kFunctionUpperTail), 1.0);
  for (double x : {0.5, -3.0}) {
    d->CalcError(77);
    EXPECT_EQ(d->PointToProb(x, kFunctionDensity), 0.0);
    EXPECT_EQ(d->PointToProb(x, kFunctionCumulative), 0.0);
    EXPECT_EQ(d->PointToProb(x, kFunctionUpperTail), 1.0);
    // Answered without a calculation: the id stays.
    EXPECT_EQ(d->CalcError(), 77);
  }
}

TEST(Pareto, Quantile) {
  DistPtr d = NewDist(kDistPareto, 1.0, 2.0);
  EXPECT_DOUBLE_EQ(d->ProbToPoint(0.75, kFunctionCumulative), 2.0);
  EXPECT_EQ(d->ProbToPoint(1.0, kFunctionCumulative), DBL_MAX);
  EXPECT_EQ(d->ProbToPoint(0.0, kFunctionUpperTail), DBL_MAX);
  EXPECT_EQ(d->ProbToPoint(0.0, kFunctionCumulative), 1.0);
  EXPECT_EQ(d->ProbToPoint(1.0, kFunctionUpperTail), 1.0);
  // A quantile beyond the largest double is the open end.
  DistPtr e = NewDist(kDistPareto, 1.0, 0.001);
  EXPECT_EQ(e->ProbToPoint(0.9, kFunctionCumulative), DBL_MAX);
  EXPECT_EQ(e->CalcError(), 0);
}

TEST(Pareto, Moments) {
  struct Case {
    double alpha;
    double mean, sd, skewness, kurtosis;
  };
  // Closed forms: mean a / (a - 1), sd sqrt(a / (a - 2)) / (a - 1),
  // skewness 2 (a + 1) / (a - 3) sqrt((a - 2) / a), excess kurtosis
  // 6 (a^3 + a^2 - 6a - 2) / (a (a - 3) (a - 4)), for c = 1.
  const Case cases[] = {
      {0.8, DBL_MIN, DBL_MIN, DBL_MIN, DBL_MIN},
      {2.5, 2.5 / 1.5, std::sqrt(5.0) / 1.5, DBL_MIN, DBL_MIN},
      {3.5, 3.5 / 2.5, std::sqrt(3.5 / 1.5) / 2.5, 18.0 * std::sqrt(1.5 / 3.5), DBL_MIN},
      {5.0, 1.25, std::sqrt(5.0 / 3.0) / 4.0, 6.0 * std::sqrt(0.6), 70.8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.alpha);
    DistPtr d = NewDist(kDistPareto, 1.0, c.alpha);
    double m, s, g, k;
    ASSERT_EQ(d->CalculateMoments(&m, &s, &g, &k), 1);
    EXPECT_DOUBLE_EQ(m, c.mean);
    EXPECT_DOUBLE_EQ(s, c.sd);
    EXPECT_DOUBLE_EQ(g, c.skewness);
    EXPECT_NEAR(k, c.kurtosis, 1e-12 * std::fabs(c.kurtosis));
    // UpdateMoments rewrites skewness and kurtosis (sd only with fixed
    // bound) and never the mean.
    double m2 = -5, s2 = -5, g2 = -5, k2 = -5;
    ASSERT_EQ(d->UpdateMoments(&m2, &s2, &g2, &k2, 2, false), 1);
    EXPECT_EQ(m2, -5);
    EXPECT_EQ(s2, -5);
    EXPECT_EQ(g2, g);
    EXPECT_EQ(k2, k);
    ASSERT_EQ(d->UpdateMoments(&m2, &s2, &g2, &k2, 1, true), 1);
    EXPECT_EQ(s2, s);
  }
}

TEST(Pareto, ViewerParameters) {
  DistPtr d = NewDist(kDistPareto, 3.0, 3.0);
  const double sd = std::sqrt(5.0 / 3.0) / 4.0;
  EXPECT_EQ(d->CalculateParameters(1.25, sd, 0.0, 0.0, 2, false), 1);
  EXPECT_DOUBLE_EQ(d->P2(), 5.0);
  EXPECT_DOUBLE_EQ(d->P1(), 1.0);
  // With the bound fixed (or no standard deviation) alpha follows the mean.
  EXPECT_EQ(d->CalculateParameters(1.5, sd, 0.0, 0.0, 1, true), 1);
  EXPECT_DOUBLE_EQ(d->P1(), 1.0);
  EXPECT_DOUBLE_EQ(d->P2(), 3.0);
  EXPECT_EQ(d->CalculateParameters(2.0, DBL_MIN, 0.0, 0.0, 1, false), 1);
  EXPECT_DOUBLE_EQ(d->P2(), 2.0);
  // A mean at or below the lower end admits no alpha above 1.
  EXPECT_EQ(d->CalculateParameters(1.0, DBL_MIN, 0.0, 0.0, 1, false), 0);
  EXPECT_EQ(d->CalculateParameters(0.5, 1.0, 0.0, 0.0, 1, true), 0);
  // A negative mean admits no positive lower end.
  EXPECT_EQ(d->CalculateParameters(-1.25, sd, 0.0, 0.0, 2, false), 0);
  EXPECT_DOUBLE_EQ(d->P1(), 1.0);
  EXPECT_DOUBLE_EQ(d->P2(), 2.0);
  double lo, hi;
  DistPtr e = NewDist(kDistPareto, 2.0, 4.0);
  e->DisplayLimits(&lo, &hi);
  EXPECT_EQ(lo, 2.0);
  EXPECT_EQ(hi, 4.5);
}

TEST(Pareto, EstimatorRefusals) {
  DistPtr d = NewDist(kDistPareto);
  DocPtr withZero = NewDoc({0.0, 1.0, 2.0, 5.0});
  d->Mle(withZero.get());
  EXPECT_EQ(d->CalcError(), 278);
  DocPtr positive = NewDoc({1.0, 2.0, 5.0});
  // A bound of 0 is refused before its position is looked at.
  d->MleBound(positive.get(), 0.0);
  EXPECT_EQ(d->CalcError(), 278);
  d->MleBound(positive.get(), 1.5);
  EXPECT_EQ(d->CalcError(), 201);
  EXPECT_EQ(LogMessages().back(), "GENERAL: lower bound greater than minimum data point");
  // Moments: alpha not above 1, which data with a non-positive minimum give;
  // alpha stays stored.
  DocPtr negative = NewDoc({-1.0, 2.0, 5.0});
  d->Mom(negative.get());
  EXPECT_EQ(d->CalcError(), 219);
  EXPECT_FALSE(d->EstimateDone());
  EXPECT_DOUBLE_EQ(d->P2(), (3.0 * 2.0 + 1.0) / (3.0 * 3.0));
  EXPECT_EQ(d->P1(), 0.0);
  // A bound at 0 gives alpha = 1 exactly; the bound stays stored.
  d->MomBound(positive.get(), 0.0);
  EXPECT_EQ(d->CalcError(), 219);
  EXPECT_EQ(d->P1(), 0.0);
  d->MomBound(positive.get(), -1.0);
  EXPECT_EQ(d->CalcError(), 219);
  EXPECT_EQ(d->P1(), -1.0);
}

}  // namespace
