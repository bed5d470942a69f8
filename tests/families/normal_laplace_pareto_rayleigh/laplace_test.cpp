// The Laplace family: the centre and the far tails, its quantile outside 0
// to 1, the estimates, and the viewer's conversion.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "distributions/catalogue.h"
#include "distributions/distribution.h"
#include "support.h"

namespace {

// With phi = 0.5 the peak density 1 / (2 phi) is exactly 1, and both tails meet at one half in
// theta, so exact comparison works here.
TEST(Laplace, CentreAndTails) {
  DistPtr d = NewDist(kDistLaplace, 2.0, 0.5);
  EXPECT_EQ(d->PointToProb(2.0, kFunctionCumulative), 0.5);
  EXPECT_EQ(d->PointToProb(2.0, kFunctionUpperTail), 0.5);
  EXPECT_EQ(d->PointToProb(2.0, kFunctionDensity), 1.0);
  DistPtr e = NewDist(kDistLaplace, 0.0, 1.0);
  // At 800 scales from the centre exp(-800) is about 1e-348, below the smallest double, so the
  // tails must be exactly 0 or 1, and the underflow must not set an error.
  EXPECT_EQ(e->PointToProb(800.0, kFunctionCumulative), 1.0);
  EXPECT_EQ(e->PointToProb(-800.0, kFunctionCumulative), 0.0);
  EXPECT_EQ(e->PointToProb(800.0, kFunctionUpperTail), 0.0);
  EXPECT_EQ(e->PointToProb(-800.0, kFunctionDensity), 0.0);
  EXPECT_DOUBLE_EQ(e->PointToProb(1.0, kFunctionCumulative), 1.0 - std::exp(-1.0) / 2.0);
  EXPECT_EQ(e->CalcError(), 0);
}

TEST(Laplace, Quantile) {
  DistPtr d = NewDist(kDistLaplace, 2.0, 0.5);
  EXPECT_EQ(d->ProbToPoint(0.5, kFunctionCumulative), 2.0);
  // Below the centre the quantile is theta + phi ln(2p); p = 0.25 gives ln 0.5.
  EXPECT_DOUBLE_EQ(d->ProbToPoint(0.25, kFunctionCumulative), 2.0 + 0.5 * std::log(0.5));
  EXPECT_EQ(d->ProbToPoint(0.0, kFunctionCumulative), -DBL_MAX);
  EXPECT_EQ(d->ProbToPoint(0.0, kFunctionUpperTail), DBL_MAX);
  // The log is shared, so the count is taken first to show that the bad p adds exactly one line.
  const std::size_t lines = LogMessages().size();
  EXPECT_EQ(d->ProbToPoint(1.5, kFunctionCumulative), 0.0);
  EXPECT_EQ(d->CalcError(), 36);
  ASSERT_EQ(LogMessages().size(), lines + 1);
  EXPECT_EQ(LogMessages().back(), "function domain error");
}

TEST(Laplace, Estimates) {
  DocPtr doc = NewDoc({1, 2, 3, 10, 14});
  DistPtr d = NewDist(kDistLaplace);
  d->Mle(doc.get());
  ASSERT_TRUE(d->EstimateDone());
  // The likelihood fit takes the median, 3, and the mean absolute deviation from it: (2 + 1 + 0 +
  // 7 + 11) / 5 = 4.2.
  EXPECT_EQ(d->P1(), 3.0);
  EXPECT_DOUBLE_EQ(d->P2(), 4.2);
  d->Mom(doc.get());
  ASSERT_TRUE(d->EstimateDone());
  EXPECT_DOUBLE_EQ(d->P1(), 6.0);
  // The squared deviations from the mean 6 add up to 130; divided by n - 1 = 4 they give the
  // variance 32.5, which equals 2 phi^2.
  EXPECT_DOUBLE_EQ(d->P2(), std::sqrt(32.5 / 2.0));
}

TEST(Laplace, Viewer) {
  DistPtr d = NewDist(kDistLaplace, 1.0, 2.0);
  double m, s, g, k;
  ASSERT_EQ(d->CalculateMoments(&m, &s, &g, &k), 1);
  EXPECT_EQ(m, 1.0);
  EXPECT_DOUBLE_EQ(s, 2.0 * std::sqrt(2.0));
  EXPECT_EQ(g, 0.0);
  // This is the excess kurtosis, 0 for a normal law.
  EXPECT_EQ(k, 3.0);
  // The mean moves theta only.
  EXPECT_EQ(d->CalculateParameters(5.0, 9.0, 0.0, 3.0, 1, false), 1);
  EXPECT_EQ(d->P1(), 5.0);
  EXPECT_EQ(d->P2(), 2.0);
  // A standard deviation sets phi = sd / sqrt 2 together with theta.
  EXPECT_EQ(d->CalculateParameters(6.0, 3.0, 0.0, 3.0, 2, false), 1);
  EXPECT_EQ(d->P1(), 6.0);
  EXPECT_DOUBLE_EQ(d->P2(), 3.0 / std::sqrt(2.0));
  ASSERT_EQ(d->CalculateMoments(&m, &s, &g, &k), 1);
  EXPECT_DOUBLE_EQ(s, 3.0);
  // Skewness and kurtosis are fixed: nothing changes.
  EXPECT_EQ(d->CalculateParameters(7.0, 4.0, 1.0, 5.0, 3, false), 1);
  EXPECT_EQ(d->P1(), 6.0);
  EXPECT_DOUBLE_EQ(d->P2(), 3.0 / std::sqrt(2.0));
  // A negative standard deviation is refused with 0, and theta keeps its earlier value.
  EXPECT_EQ(d->CalculateParameters(7.0, -4.0, 0.0, 3.0, 2, false), 0);
  EXPECT_EQ(d->P1(), 6.0);
  double lo, hi;
  DistPtr e = NewDist(kDistLaplace, 1.0, 2.0);
  e->DisplayLimits(&lo, &hi);
  // The limits lie five phi either side of theta: 1 - 10 and 1 + 10.
  EXPECT_EQ(lo, -9.0);
  EXPECT_EQ(hi, 11.0);
}

}  // namespace
