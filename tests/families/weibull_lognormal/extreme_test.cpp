// The Weibull family at extreme parameters: distribution functions inside
// [0, 1] and monotone, quantiles monotone (a tiny shape once made them
// fall), and the point of a small upper tail from its own formula.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <vector>

#include "distributions/catalogue.h"
#include "support.h"
#include "tests/support/function_shape.h"

namespace {

TEST(ExtremeParameters, WeibullFunctionsKeepTheirShape) {
  const std::vector<double>& points = PositiveShapePoints();
  for (double v : ExtremeParameterValues()) {
    for (const std::vector<double>& params :
         std::vector<std::vector<double>>{{0, v, 1}, {0, 2, v}, {3, v, v}, {v, 1e-3, 2}}) {
      DistPtr d = NewDist(kDistWeibull, params[0], params[1], params[2]);
      ExpectProbabilityShape(d.get(), points, ParameterLabel("Weibull", params));
    }
  }
}

TEST(ExtremeParameters, WeibullQuantilesFromBothTails) {
  // x = b (-ln(1 - F))^(1/a): the upper tail q gives b (-ln q)^(1/a).
  DistPtr d = NewDist(kDistWeibull, 0, 2, 1);
  for (double q : {1e-17, 1e-20, 1e-300}) {
    EXPECT_NEAR(d->ProbToPoint(q, kFunctionUpperTail), std::sqrt(-std::log(q)), 1e-14 * std::sqrt(-std::log(q))) << q;
  }
  // A shape of 1e-3 puts the quantiles beyond the doubles early; they are
  // the open end there, never a fall back to a small number.
  DistPtr tiny = NewDist(kDistWeibull, 5, 1e-3, 1);
  EXPECT_NEAR(tiny->ProbToPoint(0.3, kFunctionCumulative), 5.0 + std::pow(-std::log1p(-0.3), 1000.0), 1e-12);
  EXPECT_EQ(tiny->ProbToPoint(0.9, kFunctionCumulative), DBL_MAX);
  EXPECT_EQ(tiny->CalcError(), 0);
}

}  // namespace
