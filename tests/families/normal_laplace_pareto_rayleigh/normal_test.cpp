// The normal family: the ends of its quantile, the polar method's draws, the
// estimates, and the viewer's conversion.
#include <gtest/gtest.h>

#include <boost/math/distributions/normal.hpp>

#include <cfloat>
#include <cmath>

#include "distributions/catalogue.h"
#include "distributions/distribution.h"
#include "support.h"

namespace {

TEST(Normal, QuantileEnds) {
  DistPtr d = NewDist(kDistNormal, 10.0, 2.5);
  EXPECT_EQ(d->ProbToPoint(0.5, kFunctionCumulative), 10.0);
  EXPECT_EQ(d->ProbToPoint(0.0, kFunctionCumulative), -DBL_MAX);
  EXPECT_EQ(d->ProbToPoint(1.0, kFunctionCumulative), DBL_MAX);
  EXPECT_EQ(d->ProbToPoint(1.0, kFunctionUpperTail), -DBL_MAX);
  EXPECT_EQ(d->ProbToPoint(0.0, kFunctionUpperTail), DBL_MAX);
  EXPECT_NEAR(d->ProbToPoint(0.975, kFunctionUpperTail), d->ProbToPoint(0.025, kFunctionCumulative),
              1e-12);
  // Outside 0 to 1 the quantile is the mean.
  EXPECT_EQ(d->ProbToPoint(1.5, kFunctionCumulative), 10.0);
  EXPECT_EQ(d->CalcError(), 0);
}

// Within 1e-20 of the ends, where the rational approximation has no table,
// the quantile follows the tail and keeps growing with p.
TEST(Normal, QuantilesOfTheFarTails) {
  DistPtr d = NewDist(kDistNormal, 10.0, 2.5);
  const boost::math::normal law(10.0, 2.5);
  for (double p : {9.9e-21, 1e-21, 1e-30, 1e-100, 1e-300, 5e-324}) {
    const double lower = boost::math::quantile(law, p);
    EXPECT_NEAR(d->ProbToPoint(p, kFunctionCumulative), lower, 1e-6 * std::fabs(lower)) << p;
    EXPECT_EQ(d->CalcError(), 0);
  }
  EXPECT_LT(d->ProbToPoint(1e-21, kFunctionCumulative), d->ProbToPoint(1e-20, kFunctionCumulative));
  EXPECT_LT(d->ProbToPoint(9.99e-21, kFunctionCumulative),
            d->ProbToPoint(1.01e-20, kFunctionCumulative));
}

TEST(Normal, AtTheMean) {
  DistPtr d = NewDist(kDistNormal, 10.0, 2.5);
  EXPECT_EQ(d->PointToProb(10.0, kFunctionCumulative), 0.5);
  EXPECT_EQ(d->PointToProb(10.0, kFunctionUpperTail), 0.5);
  EXPECT_DOUBLE_EQ(d->PointToProb(10.0, kFunctionDensity), 1.0 / (2.5 * std::sqrt(2.0 * M_PI)));
  // Far out the tails vanish without a failure.
  EXPECT_EQ(d->PointToProb(1e300, kFunctionDensity), 0.0);
  EXPECT_EQ(d->PointToProb(-1e300, kFunctionCumulative), 0.0);
  EXPECT_EQ(d->PointToProb(1e300, kFunctionCumulative), 1.0);
  EXPECT_EQ(d->CalcError(), 0);
}

// The polar method on a scripted stream: pairs outside the unit disc and the
// centre itself are drawn again; each accepted pair (a, b) with w = a^2 + b^2
// gives mu + sigma a f and mu + sigma b f, f = sqrt(-2 ln w / w).
TEST(Normal, PolarMethod) {
  DistPtr d = NewDist(kDistNormal, 1.0, 2.0);
  ScriptedRannum gen({0.99, 0.99,   // w = 1.9208: drawn again
                      0.5, 0.5,     // the centre: drawn again
                      0.75, 0.5,    // a = 0.5, b = 0
                      0.25, 0.875,  // a = -0.5, b = 0.75
                      0.6, 0.3});   // a = 0.2, b = -0.4
  double out[6] = {-9, -9, -9, -9, -9, -9};
  ASSERT_EQ(d->Variates(out, 5, &gen, 3), 1);
  EXPECT_EQ(gen.draws, 10);
  auto f = [](double w) { return std::sqrt(-2.0 * std::log(w) / w); };
  const double f1 = f(0.25);
  const double f2 = f(0.8125);
  const double f3 = f(0.2);
  EXPECT_DOUBLE_EQ(out[0], 1.0 + 2.0 * 0.5 * f1);
  EXPECT_DOUBLE_EQ(out[1], 1.0);
  EXPECT_DOUBLE_EQ(out[2], 1.0 - 2.0 * 0.5 * f2);
  EXPECT_DOUBLE_EQ(out[3], 1.0 + 2.0 * 0.75 * f2);
  EXPECT_NEAR(out[4], 1.0 + 2.0 * 0.2 * f3, 1e-14);
  // An odd count leaves the second value of the last pair unwritten.
  EXPECT_EQ(out[5], -9);
}

// A stream that only ever lands outside the unit disc (a generator asked for
// a stream it does not serve) ends the draws as a failure, not a hang.
TEST(Normal, EndlessRejectionsFail) {
  DistPtr d = NewDist(kDistNormal, 0.0, 1.0);
  ScriptedRannum gen({0.0});
  double out[2] = {-9, -9};
  EXPECT_EQ(d->Variates(out, 2, &gen, 1), 3);
  EXPECT_EQ(out[0], 0.0);
  EXPECT_EQ(out[1], 0.0);
}

TEST(Normal, EstimatesAreTheSampleMeanAndDeviation) {
  DocPtr doc = NewDoc({1, 2, 3, 4});
  for (bool mle : {false, true}) {
    DistPtr d = NewDist(kDistNormal);
    mle ? d->Mle(doc.get()) : d->Mom(doc.get());
    ASSERT_TRUE(d->EstimateDone());
    EXPECT_EQ(d->CalcError(), 0);
    EXPECT_DOUBLE_EQ(d->P1(), 2.5);
    EXPECT_DOUBLE_EQ(d->P2(), std::sqrt(1.25));
  }
}

TEST(Normal, Viewer) {
  DistPtr d = NewDist(kDistNormal, 1.0, 1.0);
  // Whatever moment was edited, mean and sd give both parameters.
  EXPECT_EQ(d->CalculateParameters(4.0, 0.5, 7.0, 9.0, 3, false), 1);
  EXPECT_EQ(d->P1(), 4.0);
  EXPECT_EQ(d->P2(), 0.5);
  // No normal law has a standard deviation that is not positive.
  EXPECT_EQ(d->CalculateParameters(5.0, 0.0, 0.0, 0.0, 2, false), 0);
  EXPECT_EQ(d->CalculateParameters(5.0, -1.0, 0.0, 0.0, 2, false), 0);
  EXPECT_EQ(d->P1(), 4.0);
  EXPECT_EQ(d->P2(), 0.5);
  double m = 0, s = 0, g = 7, k = 7;
  EXPECT_EQ(d->UpdateMoments(&m, &s, &g, &k, 1, false), 1);
  EXPECT_EQ(g, 7.0);  // nothing to update
  double lo = 0.0;
  double hi = 0.0;
  d->DisplayLimits(&lo, &hi);
  EXPECT_EQ(lo, 2.5);
  EXPECT_EQ(hi, 5.5);
}

}  // namespace
