// The Rayleigh family: answers at and below its lower end, its quantile, the
// estimators' reports, cancel and failures, and the viewer.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>
#include <vector>

#include "distributions/catalogue.h"
#include "distributions/continuous/dist_rayleigh.h"
#include "support.h"

namespace {

TEST(Rayleigh, AtAndBelowTheLowerEnd) {
  DistPtr d = NewDist(kDistRayleigh, 2.0, 1.5);
  for (double x : {2.0, 1.0}) {
    EXPECT_EQ(d->PointToProb(x, kFunctionDensity), 0.0);
    EXPECT_EQ(d->PointToProb(x, kFunctionCumulative), 0.0);
    EXPECT_EQ(d->PointToProb(x, kFunctionUpperTail), 1.0);
  }
  // Far out: no exponential is formed.
  EXPECT_EQ(d->PointToProb(1e200, kFunctionDensity), 0.0);
  EXPECT_EQ(d->PointToProb(1e200, kFunctionCumulative), 1.0);
  EXPECT_EQ(d->PointToProb(1e200, kFunctionUpperTail), 0.0);
  EXPECT_EQ(d->CalcError(), 0);
}

TEST(Rayleigh, Quantile) {
  DistPtr d = NewDist(kDistRayleigh, 0.0, 1.0);
  EXPECT_DOUBLE_EQ(d->ProbToPoint(0.5, kFunctionCumulative), std::sqrt(2.0 * std::log(2.0)));
  EXPECT_EQ(d->ProbToPoint(1.0, kFunctionCumulative), DBL_MAX);
  EXPECT_EQ(d->ProbToPoint(0.0, kFunctionUpperTail), DBL_MAX);
  EXPECT_EQ(d->ProbToPoint(0.0, kFunctionCumulative), 0.0);
  EXPECT_EQ(d->ProbToPoint(1.0, kFunctionUpperTail), 0.0);
  // The upper tail keeps tiny probabilities.
  EXPECT_DOUBLE_EQ(d->ProbToPoint(1e-300, kFunctionUpperTail), std::sqrt(600.0 * std::log(10.0)));
  EXPECT_EQ(d->CalcError(), 0);
  EXPECT_EQ(d->ProbToPoint(1.5, kFunctionCumulative), 0.0);
  EXPECT_EQ(d->CalcError(), 36);
}

// The moment estimates put the lower end above the smallest values when the
// mean lies less than about 1.913 standard deviations above the minimum.
TEST(Rayleigh, MomentEstimates) {
  const std::vector<double> data = {0.0, 10.0, 10.5, 11.0, 11.5, 12.0};
  DocPtr doc = NewDoc(data);
  DistPtr d = NewDist(kDistRayleigh);
  d->Mom(doc.get());
  ASSERT_TRUE(d->EstimateDone());
  double mean = 0.0;
  for (double x : data) mean += x / 6.0;
  double s2 = 0.0;
  for (double x : data) s2 += (x - mean) * (x - mean) / 5.0;
  const double sigma = std::sqrt(s2 / ((4.0 - M_PI) / 2.0));
  EXPECT_NEAR(d->P2(), sigma, 1e-12);
  EXPECT_NEAR(d->P1(), mean - std::sqrt(M_PI / 2.0) * sigma, 1e-12);
  EXPECT_GT(d->P1(), 0.0);
  d->MomBound(doc.get(), -1.0);
  ASSERT_TRUE(d->EstimateDone());
  EXPECT_EQ(d->P1(), -1.0);
  EXPECT_NEAR(d->P2(), (mean + 1.0) / std::sqrt(M_PI / 2.0), 1e-12);
}

TEST(Rayleigh, BoundAtTheMinimumLeavesItsValuesOut) {
  DocPtr doc = NewDoc({1.0, 1.0, 2.0, 3.0});
  DistPtr d = NewDist(kDistRayleigh);
  d->MleBound(doc.get(), 1.0);
  ASSERT_TRUE(d->EstimateDone());
  EXPECT_EQ(d->P1(), 1.0);
  EXPECT_DOUBLE_EQ(d->P2(), std::sqrt(5.0 / 4.0));
  // Every value at the bound leaves sigma undefined.
  DocPtr flat = NewDoc({2.0, 2.0, 2.0});
  d->MleBound(flat.get(), 2.0);
  EXPECT_FALSE(d->EstimateDone());
  EXPECT_EQ(d->CalcError(), 274);
  d->Mle(flat.get());
  EXPECT_FALSE(d->EstimateDone());
  EXPECT_EQ(d->CalcError(), 274);
}

std::vector<std::string> g_reports;
Distribution* g_cancelTarget = nullptr;

void Record(char* text) {
  if (text != nullptr) g_reports.push_back(text);
  if (g_cancelTarget != nullptr) g_cancelTarget->UserCancel(true);
}

TEST(Rayleigh, LikelihoodReportsOnceAndHonoursCancel) {
  DocPtr doc = NewDoc({5.3, 6.1, 5.9, 7.4, 8.0, 6.6, 5.5, 9.2, 6.9, 7.7});
  DistPtr d = NewDist(kDistRayleigh);
  d->GetStatus(&Record);
  g_reports.clear();
  g_cancelTarget = nullptr;
  d->Mle(doc.get());
  ASSERT_TRUE(d->EstimateDone()) << d->CalcError();
  ASSERT_EQ(g_reports.size(), 1u);
  DistPtr mom = NewDist(kDistRayleigh);
  mom->Mom(doc.get());
  char text[130];
  EXPECT_EQ(g_reports[0], mom->FullName(text, sizeof text, 3));

  // A cancel during the report ends the fit with the start values stored.
  g_reports.clear();
  g_cancelTarget = d.get();
  d->Mle(doc.get());
  g_cancelTarget = nullptr;
  EXPECT_FALSE(d->EstimateDone());
  EXPECT_EQ(d->CalcError(), 232);
  EXPECT_DOUBLE_EQ(d->P1(), mom->P1());
  EXPECT_DOUBLE_EQ(d->P2(), mom->P2());
  d->UserCancel(false);
  d->GetStatus(nullptr);
}

TEST(Rayleigh, Viewer) {
  DistPtr d = NewDist(kDistRayleigh, 1.0, 2.0);
  double m, s, g, k;
  ASSERT_EQ(d->CalculateMoments(&m, &s, &g, &k), 1);
  EXPECT_DOUBLE_EQ(m, 1.0 + 2.0 * std::sqrt(M_PI / 2.0));
  EXPECT_DOUBLE_EQ(s, 2.0 * std::sqrt((4.0 - M_PI) / 2.0));
  EXPECT_EQ(g, 0.63111);
  EXPECT_NEAR(k, 0.24509, 1e-12);
  // With the bound fixed sigma follows the mean, which must lie above it.
  EXPECT_EQ(d->CalculateParameters(0.5, 1.0, 0.0, 0.0, 1, true), 0);
  EXPECT_EQ(d->P2(), 2.0);
  EXPECT_EQ(d->CalculateParameters(4.0, 1.0, 0.0, 0.0, 1, true), 1);
  EXPECT_EQ(d->P1(), 1.0);
  EXPECT_DOUBLE_EQ(d->P2(), 3.0 * std::sqrt(2.0 / M_PI));
  // The mean moves the lower end; the standard deviation sets sigma, then
  // the lower end; skewness and kurtosis change nothing.
  EXPECT_EQ(d->CalculateParameters(10.0, 1.0, 0.0, 0.0, 1, false), 1);
  EXPECT_DOUBLE_EQ(d->P1(), 10.0 - 3.0);
  EXPECT_EQ(d->CalculateParameters(10.0, 1.5, 0.0, 0.0, 2, false), 1);
  const double sigma = 1.5 * std::sqrt(2.0 / (4.0 - M_PI));
  EXPECT_DOUBLE_EQ(d->P2(), sigma);
  EXPECT_DOUBLE_EQ(d->P1(), 10.0 - std::sqrt(M_PI / 2.0) * sigma);
  EXPECT_EQ(d->CalculateParameters(0.0, 0.0, 9.0, 9.0, 3, false), 1);
  EXPECT_DOUBLE_EQ(d->P2(), sigma);
  EXPECT_EQ(d->CalculateParameters(10.0, 0.0, 0.0, 0.0, 2, false), 0);
  // Skewness and kurtosis are put back whatever they were edited to.
  m = s = g = k = -5.0;
  ASSERT_EQ(d->UpdateMoments(&m, &s, &g, &k, 3, false), 1);
  EXPECT_EQ(m, -5.0);
  EXPECT_EQ(s, -5.0);
  EXPECT_EQ(g, 0.63111);
  EXPECT_NEAR(k, 0.24509, 1e-12);
  ASSERT_EQ(d->UpdateMoments(&m, &s, &g, &k, 1, true), 1);
  EXPECT_DOUBLE_EQ(s, 1.5);
  double lo, hi;
  DistPtr e = NewDist(kDistRayleigh, 1.0, 2.0);
  e->DisplayLimits(&lo, &hi);
  EXPECT_EQ(lo, 1.0);
  EXPECT_EQ(hi, 7.0);
}

}  // namespace
