// The gamma, Erlang, chi-squared and beta families at extreme parameters:
// distribution functions inside [0, 1] and monotone, quantiles monotone,
// every failure marked, and the centre of very large shapes where it
// belongs (checked against the asymptotic forms of the medians and
// quantiles).
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "distributions/catalogue.h"
#include "support.h"
#include "tests/support/function_shape.h"

namespace {

const double kTiny = std::numeric_limits<double>::denorm_min();

TEST(ExtremeParameters, FunctionsKeepTheirShape) {
  struct Family {
    int index;
    const char* name;
    std::vector<std::vector<double>> (*sets)(double v);
  };
  const Family families[] = {
      {kDistGamma, "Gamma",
       [](double v) { return std::vector<std::vector<double>>{{0, v, 1}, {0, 2, v}, {1, v, v}}; }},
      {kDistErlang, "Erlang",
       [](double v) { return std::vector<std::vector<double>>{{0, v, 1}, {0, 3, v}}; }},
      {kDistChisquared, "Chi squared",
       [](double v) { return std::vector<std::vector<double>>{{0, v}, {-5, v}}; }},
      {kDistBeta, "Beta",
       [](double v) {
         return std::vector<std::vector<double>>{{0, 1, v, 2}, {0, 1, 2, v}, {0, 1, v, v}, {-3, 7, v, 0.5}};
       }},
  };
  const std::vector<double>& points = PositiveShapePoints();
  for (const Family& f : families) {
    for (double v : ExtremeParameterValues()) {
      for (const std::vector<double>& params : f.sets(v)) {
        DistPtr d = NewDist(f.index, params);
        ExpectProbabilityShape(d.get(), points, ParameterLabel(f.name, params));
      }
    }
  }
}

TEST(ExtremeParameters, TinyShapesAnswerProbabilities) {
  // A shape near the smallest double puts nearly all the mass at the
  // minimum: just above it the distribution function is 1 (it was once far
  // outside [0, 1]).
  DistPtr gamma = NewDist(kDistGamma, {1, kTiny, 1});
  EXPECT_EQ(gamma->PointToProb(1 + 5e-12, kFunctionCumulative), 1.0);
  EXPECT_LT(gamma->PointToProb(1 + 5e-12, kFunctionUpperTail), 1e-300);
  DistPtr chi = NewDist(kDistChisquared, {1, kTiny});
  EXPECT_EQ(chi->PointToProb(1 + 5e-12, kFunctionCumulative), 1.0);
  // Two tiny beta shapes split the mass evenly between the two ends.
  DistPtr beta = NewDist(kDistBeta, {1, 2, kTiny, kTiny});
  EXPECT_NEAR(beta->PointToProb(1 + 5e-12, kFunctionCumulative), 0.5, 1e-15);
  EXPECT_NEAR(beta->PointToProb(1.5, kFunctionCumulative), 0.5, 1e-15);
  EXPECT_EQ(beta->CalcError(), 0);
}

TEST(ExtremeParameters, LargeShapesKeepTheirCentre) {
  // The median of the gamma distribution of shape a is
  // a - 1/3 + 8 / (405 a) + O(1 / a^2).
  const double a = 2147483648.0;
  DistPtr gamma = NewDist(kDistGamma, {0, a, 1});
  // The point a - 1/3 is rounded to 2^-22; the density there is 8.6e-6.
  EXPECT_NEAR(gamma->PointToProb(a - 1.0 / 3.0, kFunctionCumulative), 0.5, 1e-11);
  EXPECT_NEAR(gamma->ProbToPoint(0.5, kFunctionCumulative), a - 1.0 / 3.0, 1e-5);
  DistPtr erlang = NewDist(kDistErlang, {0, a, 1});
  EXPECT_NEAR(erlang->ProbToPoint(0.5, kFunctionCumulative), a - 1.0 / 3.0, 1e-5);
  EXPECT_NEAR(erlang->ProbToPoint(0.5, kFunctionUpperTail), a - 1.0 / 3.0, 1e-5);

  // Chi squared with nu = 1e15: its quantiles are
  // nu + z sqrt(2 nu) + 2 (z^2 - 1) / 3 + O(1 / sqrt(nu)) (Cornish and
  // Fisher), z the normal quantile.
  const double nu = 1e15;
  DistPtr chi = NewDist(kDistChisquared, {0, nu});
  // nu - 2/3 is rounded to 1/8; the density there is 8.9e-9.
  EXPECT_NEAR(chi->PointToProb(nu - 2.0 / 3.0, kFunctionCumulative), 0.5, 1e-9);
  const struct {
    double p, z;
  } normal[] = {{0.001, -3.090232306167814}, {0.1, -1.2815515655446004}, {0.5, 0.0},
                {0.9, 1.2815515655446004}, {0.999, 3.090232306167814}};
  for (const auto& c : normal) {
    const double want = nu + c.z * std::sqrt(2.0 * nu) + 2.0 * (c.z * c.z - 1.0) / 3.0;
    EXPECT_NEAR(chi->ProbToPoint(c.p, kFunctionCumulative), want, 0.5) << c.p;
    EXPECT_NEAR(chi->ProbToPoint(1.0 - c.p, kFunctionUpperTail), want, 0.5) << c.p;
  }

  // Beta with two equal shapes of 1e15 is symmetric about 1/2 with standard
  // deviation 1 / (2 sqrt(2 a + 1)).
  DistPtr beta = NewDist(kDistBeta, {0, 1, 1e15, 1e15});
  EXPECT_NEAR(beta->PointToProb(0.5, kFunctionCumulative), 0.5, 1e-12);
  const double sd = 0.5 / std::sqrt(2e15 + 1.0);
  EXPECT_NEAR(beta->ProbToPoint(0.5, kFunctionCumulative), 0.5, 1e-6 * sd);
  EXPECT_NEAR(beta->ProbToPoint(0.9, kFunctionCumulative), 0.5 + 1.2815515655446004 * sd, 1e-3 * sd);
  EXPECT_NEAR(beta->ProbToPoint(0.1, kFunctionCumulative), 0.5 - 1.2815515655446004 * sd, 1e-3 * sd);
}

TEST(ExtremeParameters, SmallUpperTailsHaveTheirOwnQuantile) {
  // Exponential cases in closed form: the point of upper tail q is -ln q.
  DistPtr gamma = NewDist(kDistGamma, {0, 1, 1});
  DistPtr erlang = NewDist(kDistErlang, {0, 1, 1});
  DistPtr chi = NewDist(kDistChisquared, {0, 2});  // upper tail exp(-x / 2)
  for (double q : {1e-17, 1e-20, 1e-100, 1e-300}) {
    EXPECT_NEAR(gamma->ProbToPoint(q, kFunctionUpperTail), -std::log(q), 1e-12 * -std::log(q)) << q;
    EXPECT_NEAR(erlang->ProbToPoint(q, kFunctionUpperTail), -std::log(q), 1e-12 * -std::log(q)) << q;
    EXPECT_NEAR(chi->ProbToPoint(q, kFunctionUpperTail), -2.0 * std::log(q), 2e-12 * -std::log(q)) << q;
  }
  // Beta(0, 1, 1, 2) has the upper tail (1 - x)^2.
  DistPtr beta = NewDist(kDistBeta, {0, 1, 1, 2});
  EXPECT_NEAR(beta->ProbToPoint(1e-20, kFunctionUpperTail), 1.0 - 1e-10, 1e-15);
  EXPECT_LT(beta->ProbToPoint(1e-20, kFunctionUpperTail), 1.0);
  // and the upper tail itself keeps its digits next to the maximum.
  for (double x : {1.0 - 1e-10, 1.0 - 1e-15}) {
    const double w = (1.0 - x) * (1.0 - x);
    EXPECT_NEAR(beta->PointToProb(x, kFunctionUpperTail), w, 1e-12 * w) << x;
  }
}

}  // namespace
