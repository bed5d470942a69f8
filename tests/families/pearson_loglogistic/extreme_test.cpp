// The Pearson 5 and Pearson 6 families at extreme parameters: distribution
// functions inside [0, 1] and monotone, quantiles monotone, every failure
// marked, and the centre of very large shapes where it belongs.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <vector>

#include "support.h"
#include "tests/support/function_shape.h"

namespace {

TEST(ExtremeParameters, FunctionsKeepTheirShape) {
  const std::vector<double>& points = PositiveShapePoints();
  for (double v : ExtremeParameterValues()) {
    for (const std::vector<double>& params :
         std::vector<std::vector<double>>{{0, v, 1}, {0, 3, v}, {1, v, v}}) {
      DistPtr d = NewDist(kDistPearson5, params[0], params[1], params[2]);
      ExpectProbabilityShape(d.get(), points, ParameterLabel("Pearson 5", params));
    }
    for (const std::vector<double>& params : std::vector<std::vector<double>>{
             {0, 1, v, 2}, {0, 1, 2, v}, {0, 1, v, v}, {0, v, 2, 3}, {1, 2, v, 0.5}}) {
      DistPtr d = NewDist(kDistPearson6, params[0], params[1], params[2], params[3]);
      ExpectProbabilityShape(d.get(), points, ParameterLabel("Pearson 6", params));
    }
  }
}

TEST(ExtremeParameters, LargeShapesKeepTheirCentre) {
  // Pearson 6 (0, 1, a, a): Z / (1 + Z) is beta(a, a), so the median of Z
  // is 1, and Z is near lognormal with sigma sqrt(2 / a) for large a.
  for (double a : {2147483648.0, 1e15}) {
    DistPtr d = NewDist(kDistPearson6, 0, 1, a, a);
    EXPECT_NEAR(d->PointToProb(1.0, kFunctionCumulative), 0.5, 1e-12) << a;
    EXPECT_NEAR(d->ProbToPoint(0.5, kFunctionCumulative), 1.0, 1e-12) << a;
    const double s = std::sqrt(2.0 / a);
    EXPECT_NEAR(d->ProbToPoint(0.9, kFunctionCumulative), std::exp(1.2815515655446004 * s), 1e-3 * s) << a;
    EXPECT_EQ(d->CalcError(), 0);
  }
  // Pearson 5 (0, a, a): b / X is gamma(a) with mean a, so the median of X
  // is a / (a - 1/3) to first order.
  const double a = 1e15;
  DistPtr p5 = NewDist(kDistPearson5, 0, a, a);
  EXPECT_NEAR(p5->PointToProb(1.0, kFunctionCumulative), 0.5, 1e-7);
  EXPECT_NEAR(p5->ProbToPoint(0.5, kFunctionCumulative), 1.0, 1e-12);
  // Tiny shapes keep the distribution function inside [0, 1] just above the
  // minimum (it once answered -1.1).
  const double tiny = std::numeric_limits<double>::denorm_min();
  DistPtr p6 = NewDist(kDistPearson6, 1, 1, tiny, tiny);
  const double f = p6->PointToProb(1 + 5e-12, kFunctionCumulative);
  EXPECT_NEAR(f, 0.5, 1e-15);
  DistPtr p5tiny = NewDist(kDistPearson5, 1, tiny, 1);
  const double g = p5tiny->PointToProb(1 + 5e-12, kFunctionCumulative);
  EXPECT_TRUE(g >= 0.0 && g <= 1.0) << g;
}

TEST(ExtremeParameters, SmallUpperTailsHaveTheirOwnQuantile) {
  // Pearson 5 (0, 1, 1): b / X is exponential, so the upper tail at x is
  // 1 - exp(-1 / x) and its point for a small q is about 1 / q.
  DistPtr p5 = NewDist(kDistPearson5, 0, 1, 1);
  for (double q : {1e-17, 1e-20, 1e-100}) {
    EXPECT_NEAR(p5->ProbToPoint(q, kFunctionUpperTail), -1.0 / std::log1p(-q), 1e-12 / q) << q;
  }
  // Pearson 6 (0, 1, 1, 1): F = z / (1 + z), the upper tail 1 / (1 + z).
  DistPtr p6 = NewDist(kDistPearson6, 0, 1, 1, 1);
  for (double q : {1e-17, 1e-20, 1e-100}) {
    EXPECT_NEAR(p6->ProbToPoint(q, kFunctionUpperTail), 1.0 / q - 1.0, 1e-12 / q) << q;
  }
}

}  // namespace
