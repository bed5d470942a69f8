// Fits of the Erlang distribution: rounded moment shapes, the integer
// search of the likelihood fits against a brute-force profile over the
// shape, the refusals, and the integer shape of the other operations.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "distributions/catalogue.h"
#include "distributions/passes.h"
#include "random/rannum.h"
#include "support.h"

namespace {

// Expects the fit d of x to be shape 1 on the smallest value with the scale
// mean - x1; answers that law's log-likelihood, -n ln(mean - x1) - n.
double ExpectShapeOneOnTheSmallestValue(const std::vector<double>& x, const Distribution& d) {
  const double n = static_cast<double>(x.size());
  const double spread = Mean(x) - Minimum(x);
  EXPECT_EQ(d.P1(), Minimum(x));
  EXPECT_EQ(d.P2(), 1.0);
  EXPECT_NEAR(d.P3(), spread, 1e-12 * Mean(x));
  return -n * std::log(spread) - n;
}

// The largest log-likelihood of the Erlang laws of shapes 2 to `most`, each
// with its maximum-likelihood scale (mean - m) / k, at the locations m below
// the smallest value of x at the distances `from`, `from` times `factor`,
// ... below `to`.
double BestHigherShape(const std::vector<double>& x, double from, double to, double factor,
                       int most) {
  const double n = static_cast<double>(x.size());
  const double x1 = Minimum(x);
  double best = -INFINITY;
  for (double distance = from; distance < to; distance *= factor) {
    const double m = x1 - distance;
    double logSum = 0.0;
    for (const double v : x) logSum += std::log(v - m);
    for (int k = 2; k <= most; ++k) {
      const double beta = (Mean(x) - m) / k;
      best = std::max(best, (k - 1) * logSum - n * k * std::log(beta) - n * std::lgamma(k) - n * k);
    }
  }
  return best;
}

// The shape k = 1, 2, ... whose likelihood, with the location held at m and
// the scale at its best value (mean - m) / k, is largest.
int ProfileShape(const std::vector<double>& x, double m) {
  double logSum = 0.0;
  for (double v : x) logSum += std::log(v - m);
  const double n = static_cast<double>(x.size());
  const double spread = Mean(x) - m;
  int best = 0;
  double bestValue = INFINITY;
  for (int k = 1; k <= 200; ++k) {
    const double beta = spread / k;
    const double nll = -((k - 1) * logSum - n * k * std::log(beta) - n * std::lgamma(k) - n * k);
    if (nll < bestValue) {
      bestValue = nll;
      best = k;
    }
  }
  return best;
}

TEST(ErlangMoments, RoundedShape) {
  struct Case {
    double skewness;
    double k;
  };
  // 4 / 16 = 0.25 rounds to 0 and is raised to 1; 4 / 0.81 = 4.94 rounds to 5.
  const Case cases[] = {{4.0, 1.0}, {0.9, 5.0}, {1.0, 4.0}};
  for (const Case& c : cases) {
    DocPtr doc = NewDoc({1, 2, 3, 4, 5, 6, 7, 8, 9, 30});
    const double x1 = doc->InputMinimum();
    doc->InputSkewness(c.skewness);
    DistPtr d = NewDist(kDistErlang, {});
    d->Mom(doc.get());
    ASSERT_TRUE(d->EstimateDone());
    EXPECT_EQ(d->P2(), c.k);
    const double beta = doc->InputStandardDeviation() / std::sqrt(c.k);
    EXPECT_DOUBLE_EQ(d->P3(), beta);
    EXPECT_DOUBLE_EQ(d->P1(), std::min(doc->InputMean() - c.k * beta, x1));
  }
}

TEST(ErlangMoments, BoundAndRefusals) {
  const std::vector<double> x = ReadSample("erlang_k4");
  DocPtr doc = NewDoc(x);
  const double x1 = Minimum(x);
  DistPtr d = NewDist(kDistErlang, {});
  d->MomBound(doc.get(), x1);
  ASSERT_TRUE(d->EstimateDone());
  const double spread = Mean(x) - x1;
  const double s = StandardDeviation(x);
  const double k = std::floor(spread * spread / (s * s) + 0.5);
  EXPECT_EQ(d->P1(), x1);
  EXPECT_EQ(d->P2(), k);
  EXPECT_NEAR(d->P3(), spread / k, 1e-12 * spread);

  d->MomBound(doc.get(), x1 + 0.01);
  EXPECT_EQ(d->CalcError(), 201);
  d->MleBound(doc.get(), x1 + 0.01);
  EXPECT_EQ(d->CalcError(), 255);

  // The skewness is tested first.
  DocPtr symmetric = NewDoc({1, 2, 3, 4, 5});
  d->Mom(symmetric.get());
  EXPECT_EQ(d->CalcError(), 207);
  d->Mle(symmetric.get());
  EXPECT_EQ(d->CalcError(), 242);
  d->MleBound(symmetric.get(), 3.0);
  EXPECT_EQ(d->CalcError(), 242);
  EXPECT_FALSE(d->EstimateDone());
}

// The likelihood fits end with the integral shape that the profile over the
// shape prefers at the fitted (or fixed) location, and the scale that goes
// with it.
TEST(ErlangLikelihood, IntegerShapeIsTheProfileOptimum) {
  struct Case {
    const char* sample;
    bool fixed;
    double bound;
  };
  const Case cases[] = {{"erlang_k4", false, 0},   {"gamma_a3", false, 0},
                        {"erlang_k4", true, 5.0},  {"erlang_k4", true, 3.0},
                        {"gamma_a12", true, -4.5}, {"chisq_nu6", true, 2.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.sample << " bound " << c.bound);
    const std::vector<double> x = ReadSample(c.sample);
    DocPtr doc = NewDoc(x);
    DistPtr d = NewDist(kDistErlang, {});
    if (c.fixed) {
      d->MleBound(doc.get(), c.bound);
    } else {
      d->Mle(doc.get());
    }
    ASSERT_TRUE(d->EstimateDone()) << d->CalcError();
    if (c.fixed) {
      EXPECT_EQ(d->P1(), c.bound);
    }
    const double m = d->P1();
    ASSERT_LT(m, Minimum(x));
    const int k = ProfileShape(x, m);
    EXPECT_EQ(d->P2(), k);
    EXPECT_NEAR(d->P3(), (Mean(x) - m) / k, 1e-3 * (Mean(x) - m) / k);
  }
}

TEST(ErlangLikelihood, ExponentialFallbackStartsTheIntegerSearch) {
  const std::vector<double> x = ReadSample("expo_fallback");
  DocPtr doc = NewDoc(x);
  DistPtr d = NewDist(kDistErlang, {});
  d->Mle(doc.get());
  ASSERT_TRUE(d->EstimateDone()) << d->CalcError();
  EXPECT_EQ(d->P1(), Minimum(x));
  EXPECT_EQ(d->P2(), 1.0);
  EXPECT_NEAR(d->P3(), Mean(x) - Minimum(x), 1e-12 * Mean(x));
}

// A continuous shape below one half rounds to no Erlang shape, but the
// likelihood still has its maximum among the integer shapes: here shape 1
// with the location on the smallest value (the exponential fit).
TEST(ErlangLikelihood, ContinuousShapeBelowOneHalfEndsAtShapeOne) {
  rannum* gen = CreateRannum(0);
  ASSERT_NE(gen, nullptr);
  std::vector<double> x(200);
  DistPtr source = NewDist(kDistGamma, {0.0, 0.3, 1.0});
  ASSERT_EQ(source->Variates(x.data(), 200, gen, 3), 1);
  DestroyRannum(gen);
  DocPtr doc = NewDoc(x);
  DistPtr gamma = NewDist(kDistGamma, {});
  gamma->Mle(doc.get());
  ASSERT_TRUE(gamma->EstimateDone());
  ASSERT_LT(gamma->P2(), 0.5);
  DistPtr d = NewDist(kDistErlang, {});
  d->Mle(doc.get());
  ASSERT_TRUE(d->EstimateDone()) << d->CalcError();
  EXPECT_EQ(d->P1(), Minimum(x));
  EXPECT_EQ(d->P2(), 1.0);
  EXPECT_NEAR(d->P3(), Mean(x) - Minimum(x), 1e-12 * Mean(x));
}

// A U-shaped sample (the quantiles of sin^2(pi v / 2) with v = u^1.1 at
// u = (i + 1/2) / n, in a scrambled order: a beta law of shapes about one
// half, a little skewed to the right). The continuous shape rises to its
// pole on the smallest value, and the Erlang maximum is shape 1 there: no
// shape from 2 to 12 at any location of a wide grid below the smallest
// value comes near it. (On 20,000 values: the climbs start on a thinned
// sample.)
TEST(ErlangLikelihood, UShapedSampleEndsAtShapeOneOnTheSmallestValue) {
  constexpr int n = 20000;
  const double halfPi = 2.0 * std::atan(1.0);
  std::vector<double> x(n);
  for (int i = 0; i < n; ++i) {
    const int k = static_cast<int>((7919LL * i) % n);
    const double s = std::sin(halfPi * std::pow((k + 0.5) / n, 1.1));
    x[i] = s * s;
  }
  DocPtr doc = NewDoc(x);
  ASSERT_GT(doc->InputSkewness(), 0.0);
  DistPtr d = NewDist(kDistErlang, {});
  d->Mle(doc.get());
  ASSERT_TRUE(d->EstimateDone()) << d->CalcError();
  const double spread = Mean(x) - Minimum(x);
  const double exponential = ExpectShapeOneOnTheSmallestValue(x, *d);
  EXPECT_LT(BestHigherShape(x, 1e-12 * spread, 1e3 * spread, 2.0, 12), exponential);
}

// Samples of 10^5 values from laws whose continuous gamma shape lies below
// 1 (gamma shape 0.4, Weibull shape 0.6, a Pareto tail): the Erlang maximum
// is shape 1 on the smallest value, whose likelihood -n ln(mean - x1) - n is
// the supremum of shape 1's profile, and no shape from 2 on rises above it
// on a wide grid of locations below the smallest value. The climbs that
// reach shape 1 rising towards the smallest value take that supremum where
// they stand (they walked up to it in about twenty more passes).
TEST(ErlangLikelihood, ShapeOneOnTheSmallestValueInFewPasses) {
  struct Case {
    int law;
    std::vector<double> parameters;
    int stream;
  };
  const Case cases[] = {{kDistGamma, {0.0, 0.4, 1.0}, 1},
                        {kDistWeibull, {0.0, 0.6, 1.0}, 2},
                        {kDistPareto, {1.0, 2.5}, 3}};
  constexpr int n = 100000;
  constexpr long kMostPasses = 30;
  for (const Case& c : cases) {
    rannum* gen = CreateRannum(0);
    ASSERT_NE(gen, nullptr);
    std::vector<double> x(n);
    DistPtr source = NewDist(c.law, c.parameters);
    ASSERT_EQ(source->Variates(x.data(), n, gen, c.stream), 1);
    DestroyRannum(gen);
    const CountedFit fit = FitCountingPasses(kDistErlang, x);
    const DistPtr& d = fit.dist;
    const long passes = fit.passes;
    ASSERT_TRUE(d->EstimateDone()) << d->CalcError();
    const double spread = Mean(x) - Minimum(x);
    const double exponential = ExpectShapeOneOnTheSmallestValue(x, *d);
    EXPECT_LE(passes, kMostPasses) << c.law;
    EXPECT_LT(BestHigherShape(x, 1e-9 * spread, 1e2 * spread, 4.0, 8), exponential) << c.law;
  }
}

TEST(ErlangShape, OperationsUseTheIntegerShape) {
  rannum* gen = CreateRannum(0);
  ASSERT_NE(gen, nullptr);
  // Variates with a shape of 2.7 are those of shape 2.
  DistPtr a = NewDist(kDistErlang, {1.0, 2.7, 3.0});
  DistPtr b = NewDist(kDistErlang, {1.0, 2.0, 3.0});
  std::vector<double> va(50), vb(50);
  ASSERT_EQ(a->Variates(va.data(), 50, gen, 11), 1);
  rannum* again = CreateRannum(0);
  ASSERT_EQ(b->Variates(vb.data(), 50, again, 11), 1);
  EXPECT_EQ(va, vb);
  DistPtr half = NewDist(kDistErlang, {1.0, 0.5, 3.0});
  EXPECT_EQ(half->Variates(va.data(), 50, gen, 11), 3);
  DestroyRannum(gen);
  DestroyRannum(again);

  // The viewer rounds the shape; a shape that rounds to 0 is refused.
  DistPtr d = NewDist(kDistErlang, {2.0, 3.0, 1.5});
  EXPECT_EQ(d->CalculateParameters(10.0, 2.0, 4.0, 0.0, 3, false), 0);
  EXPECT_EQ(d->P1(), 2.0);
  EXPECT_EQ(d->P2(), 3.0);
  EXPECT_EQ(d->P3(), 1.5);
  EXPECT_EQ(d->CalculateParameters(10.0, 2.0, 0.9, 0.0, 3, false), 1);
  EXPECT_EQ(d->P2(), 5.0);
  EXPECT_DOUBLE_EQ(d->P3(), std::sqrt(4.0 / 5.0));
  EXPECT_DOUBLE_EQ(d->P1(), 10.0 - 5.0 * std::sqrt(0.8));
  double mean = 0, sd = 0, skewness = 0, kurtosis = 0;
  EXPECT_EQ(d->CalculateMoments(&mean, &sd, &skewness, &kurtosis), 1);
  EXPECT_DOUBLE_EQ(mean, 10.0);
  EXPECT_DOUBLE_EQ(sd, 2.0);
  EXPECT_DOUBLE_EQ(skewness, std::sqrt(0.8));
  EXPECT_DOUBLE_EQ(kurtosis, 1.2);
}

}  // namespace
