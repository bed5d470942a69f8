// The uniform family: its ends, the graph points at its jumps, and the
// viewer's conversion.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "distributions/catalogue.h"
#include "distributions/distribution.h"
#include "support.h"

namespace {

TEST(Uniform, Ends) {
  DistPtr d = NewDist(kDistUniform, 0.0, 4.0);
  EXPECT_EQ(d->PointToProb(0.0, kFunctionDensity), 0.25);
  EXPECT_EQ(d->PointToProb(4.0, kFunctionDensity), 0.25);
  EXPECT_EQ(d->PointToProb(-0.1, kFunctionDensity), 0.0);
  EXPECT_EQ(d->PointToProb(0.0, kFunctionCumulative), 0.0);
  EXPECT_EQ(d->PointToProb(4.0, kFunctionCumulative), 1.0);
  EXPECT_EQ(d->PointToProb(5.0, kFunctionCumulative), 1.0);
  EXPECT_EQ(d->PointToProb(-1.0, kFunctionUpperTail), 1.0);
  EXPECT_EQ(d->ProbToPoint(0.25, kFunctionCumulative), 1.0);
  EXPECT_EQ(d->ProbToPoint(0.25, kFunctionUpperTail), 3.0);
  EXPECT_EQ(d->ProbToPoint(0.0, kFunctionCumulative), 0.0);
  EXPECT_EQ(d->ProbToPoint(1.0, kFunctionCumulative), 4.0);
  // The line goes on outside 0 to 1.
  EXPECT_EQ(d->ProbToPoint(1.5, kFunctionCumulative), 6.0);
}

TEST(Uniform, GraphPoints) {
  DistPtr d = NewDist(kDistUniform, 0.0, 4.0);
  double x[5];
  double y[5];
  // The distribution function: lo raised to a, the corner (4, 1) inserted
  // before the grid value 6.
  ASSERT_EQ(d->PointGenerator(5, x, y, -2.0, 6.0, kFunctionCumulative), 0);
  EXPECT_EQ(std::vector<double>(x, x + 5), (std::vector<double>{0, 2, 4, 4, 6}));
  EXPECT_EQ(std::vector<double>(y, y + 5), (std::vector<double>{0, 0.5, 1, 1, 1}));
  // The density: the grid clipped to the support.
  ASSERT_EQ(d->PointGenerator(5, x, y, -2.0, 6.0, kFunctionDensity), 0);
  EXPECT_EQ(std::vector<double>(x, x + 5), (std::vector<double>{0, 1, 2, 3, 4}));
  EXPECT_EQ(std::vector<double>(y, y + 5), (std::vector<double>(5, 0.25)));
  // The upper tail: hi lowered to b, the corner (0, 1) inserted.
  ASSERT_EQ(d->PointGenerator(5, x, y, -2.0, 6.0, kFunctionUpperTail), 0);
  EXPECT_EQ(std::vector<double>(x, x + 5), (std::vector<double>{-2, 0, 0, 2, 4}));
  EXPECT_EQ(std::vector<double>(y, y + 5), (std::vector<double>{1, 1, 1, 0.5, 0}));
  // A density grid whose last step overshoots b by rounding ends on b.
  DistPtr e = NewDist(kDistUniform, 0.1, 0.7);
  double u[7];
  double v[7];
  ASSERT_EQ(e->PointGenerator(7, u, v, 0.0, 1.0, kFunctionDensity), 0);
  EXPECT_LE(u[6], 0.7);
  EXPECT_NEAR(u[6], 0.7, 1e-15);
  EXPECT_DOUBLE_EQ(v[6], 1.0 / 0.6);
}

TEST(Uniform, EstimatesAreTheExtremes) {
  DocPtr doc = NewDoc({3.0, -1.0, 2.5, 7.0, 0.0});
  DistPtr d = NewDist(kDistUniform);
  d->Mom(doc.get());
  ASSERT_TRUE(d->EstimateDone());
  EXPECT_EQ(d->P1(), -1.0);
  EXPECT_EQ(d->P2(), 7.0);
  d->Mle(doc.get());
  ASSERT_TRUE(d->EstimateDone());
  EXPECT_EQ(d->P1(), -1.0);
  EXPECT_EQ(d->P2(), 7.0);
  d->MleBound(doc.get(), -3.0);
  ASSERT_TRUE(d->EstimateDone());
  EXPECT_EQ(d->P1(), -3.0);
  EXPECT_EQ(d->P2(), 7.0);
}

TEST(Uniform, Viewer) {
  DistPtr d = NewDist(kDistUniform, 0.0, 1.0);
  EXPECT_EQ(d->CalculateParameters(2.0, 1.0, 0.0, 0.0, 1, false), 1);
  EXPECT_DOUBLE_EQ(d->P1(), 2.0 - std::sqrt(3.0));
  EXPECT_DOUBLE_EQ(d->P2(), 2.0 + std::sqrt(3.0));
  EXPECT_EQ(d->CalculateParameters(2.0, 0.0, 0.0, 0.0, 2, false), 0);
  EXPECT_DOUBLE_EQ(d->P1(), 2.0 - std::sqrt(3.0));
  double lo = 0.0;
  double hi = 0.0;
  DistPtr e = NewDist(kDistUniform, 2.0, 6.0);
  e->DisplayLimits(&lo, &hi);
  EXPECT_EQ(lo, 0.0);
  EXPECT_EQ(hi, 8.0);
}

}  // namespace
