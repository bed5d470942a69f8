// Density, distribution function, upper tail and quantile of the gamma,
// Erlang, chi-squared and beta families against Boost.Math, with the values
// at and beyond the ends of the support and the graph points.
#include <gtest/gtest.h>

#include <boost/math/distributions/beta.hpp>
#include <boost/math/distributions/gamma.hpp>

#include <cfloat>
#include <cmath>
#include <vector>

#include "distributions/catalogue.h"
#include "support.h"

namespace {

using boost::math::complement;

// A member of the gamma family and its Boost.Math counterpart: Gamma
// (minimum, alpha, beta) is gamma(shape alpha, scale beta) shifted by the
// minimum; Erlang (minimum, k, beta) the same with shape k; Chi squared
// (minimum, nu) is gamma(shape nu / 2, scale 2) shifted.
struct GammaCase {
  // The index and params build the law through NewDist, while location, shape and scale state the
  // same law for Boost, so both halves of a row have to change together.
  int index;
  std::vector<double> params;
  double location;
  double shape;
  double scale;
};

std::vector<GammaCase> GammaCases() {
  // In the chi-squared rows the shape is half the second parameter and the scale is 2, so {-2.0,
  // 17.5} becomes shape 8.75. The Erlang rows keep whole shapes, because the functions tested here
  // refuse a fractional one.
  return {
      {kDistGamma, {0.0, 0.5, 1.0}, 0.0, 0.5, 1.0},
      {kDistGamma, {2.0, 1.0, 3.0}, 2.0, 1.0, 3.0},
      {kDistGamma, {-1.0, 2.5, 0.7}, -1.0, 2.5, 0.7},
      {kDistGamma, {10.0, 50.0, 0.2}, 10.0, 50.0, 0.2},
      {kDistErlang, {0.0, 1.0, 2.0}, 0.0, 1.0, 2.0},
      {kDistErlang, {5.0, 4.0, 1.5}, 5.0, 4.0, 1.5},
      {kDistErlang, {1.0, 30.0, 0.1}, 1.0, 30.0, 0.1},
      {kDistChisquared, {0.0, 1.0}, 0.0, 0.5, 2.0},
      {kDistChisquared, {3.0, 4.0}, 3.0, 2.0, 2.0},
      {kDistChisquared, {-2.0, 17.5}, -2.0, 8.75, 2.0},
  };
}

// The reference value is b. The floor of 1e-300 keeps the division defined when b is 0: two zeros
// give 0, while 1e-9 against 0 gives 1e291 and fails any tolerance used here.
double Relative(double a, double b) { return std::fabs(a - b) / std::max(std::fabs(b), 1e-300); }

TEST(GammaFamilyFunctions, MatchBoost) {
  const double probabilities[] = {1e-6, 0.01, 0.3, 0.5, 0.9, 0.999, 1.0 - 1e-9};
  for (const GammaCase& c : GammaCases()) {
    SCOPED_TRACE(testing::Message() << "index " << c.index << " shape " << c.shape);
    DistPtr d = NewDist(c.index, c.params);
    const boost::math::gamma_distribution<> g(c.shape, c.scale);
    for (double p : probabilities) {
      const double x = c.location + quantile(g, p);
      // Adding the location rounds x, so t is taken back from x instead of reusing the quantile.
      // Boost is then evaluated at the point d really receives, and that rounding does not count
      // as an error of d.
      const double t = x - c.location;
      EXPECT_LT(Relative(d->PointToProb(x, kFunctionDensity), pdf(g, t)), 1e-8) << "density at p " << p;
      EXPECT_LT(Relative(d->PointToProb(x, kFunctionCumulative), cdf(g, t)), 1e-6) << "cdf at p " << p;
      EXPECT_LT(Relative(d->PointToProb(x, kFunctionUpperTail), cdf(complement(g, t))), 1e-6) << "tail at p " << p;
      EXPECT_EQ(d->CalcError(), 0);
    }
  }
}

// Quantiles in the centre and in both far tails, where the chi-squared
// quantile refuses the probability and the distribution function is solved
// directly.
TEST(GammaFamilyFunctions, QuantilesMatchBoostIntoTheFarTails) {
  // The values near the ends mirror each other: 0.999998 is 1 - 2e-6 and 0.9999985 is 1 - 1.5e-6,
  // so both tails are probed at the same small distances from 0 and 1.
  const double probabilities[] = {1e-12, 1e-7, 1.5e-6, 2e-6, 1e-3, 0.25, 0.5,
                                  0.9,   0.999998, 0.9999985, 0.9999999, 1.0 - 1e-10};
  for (const GammaCase& c : GammaCases()) {
    SCOPED_TRACE(testing::Message() << "index " << c.index << " shape " << c.shape);
    DistPtr d = NewDist(c.index, c.params);
    const boost::math::gamma_distribution<> g(c.shape, c.scale);
    for (double p : probabilities) {
      const double lower = c.location + quantile(g, p);
      const double upper = c.location + quantile(complement(g, p));
      // The tolerance scales with the distance from the minimum, not with the point itself. For
      // gamma {2, 1, 3} at p = 1e-12 that distance is about 3e-12 and the tolerance 6e-18, finer
      // than the spacing of doubles near 2, so both sides must round to the same double.
      EXPECT_LT(std::fabs(d->ProbToPoint(p, kFunctionCumulative) - lower), 2e-6 * std::fabs(lower - c.location))
          << "p " << p;
      EXPECT_LT(std::fabs(d->ProbToPoint(p, kFunctionUpperTail) - upper), 2e-6 * std::fabs(upper - c.location))
          << "upper tail " << p;
    }
  }
}

TEST(GammaFamilyFunctions, QuantileBeyondTheTableStaysAboveIt) {
  for (const GammaCase& c : GammaCases()) {
    DistPtr d = NewDist(c.index, c.params);
    // This is the reference point for the order check: a probability further out must give a point
    // further out, even where the quantile is found by another method.
    const double table = d->ProbToPoint(0.999998, kFunctionCumulative);
    EXPECT_GT(table, c.location);
    EXPECT_GT(d->ProbToPoint(0.9999999, kFunctionCumulative), table) << c.index << " shape " << c.shape;
    EXPECT_LT(d->ProbToPoint(1e-7, kFunctionCumulative), d->ProbToPoint(2e-6, kFunctionCumulative)) << c.index;
    // The comparison is strict, so a tiny probability may not collapse onto the minimum, which is
    // the answer reserved for probability 0.
    EXPECT_GT(d->ProbToPoint(1e-7, kFunctionCumulative), c.location) << c.index;
  }
}

TEST(GammaFamilyFunctions, EndsOfTheSupport) {
  for (const GammaCase& c : GammaCases()) {
    SCOPED_TRACE(testing::Message() << "index " << c.index << " shape " << c.shape);
    DistPtr d = NewDist(c.index, c.params);
    const double m = c.location;
    EXPECT_EQ(d->ProbToPoint(0.0, kFunctionCumulative), m);
    // The support has no upper end, and the quantile there is the finite DBL_MAX rather than
    // infinity.
    EXPECT_EQ(d->ProbToPoint(1.0, kFunctionCumulative), DBL_MAX);
    EXPECT_EQ(d->ProbToPoint(0.0, kFunctionUpperTail), DBL_MAX);
    EXPECT_EQ(d->ProbToPoint(1.0, kFunctionUpperTail), m);
    // Kind 3 names no function, and the answer is a plain 0.0 even though the probability is
    // valid.
    EXPECT_EQ(d->ProbToPoint(0.5, 3), 0.0);
    // At the minimum and below it.
    EXPECT_EQ(d->PointToProb(m, kFunctionCumulative), 0.0);
    EXPECT_EQ(d->PointToProb(m, kFunctionUpperTail), 1.0);
    // Below the minimum the density (0) and the distribution function (1) are 0, while the upper
    // tail (2) holds the whole mass.
    for (int kind : {0, 1, 2}) EXPECT_EQ(d->PointToProb(m - 1.0, kind), kind == 2 ? 1.0 : 0.0);
    EXPECT_EQ(d->PointToProb(m + 1.0, 7), 0.0);
  }
  // The density at the minimum: a pole below shape 1, 1 / scale at shape 1,
  // 0 above.
  struct Pole {
    int index;
    std::vector<double> params;
    double density;
  };
  const Pole poles[] = {
      {kDistGamma, {1.0, 0.5, 2.0}, DBL_MAX},  {kDistGamma, {1.0, 1.0, 2.0}, 0.5},
      {kDistGamma, {1.0, 2.0, 2.0}, 0.0},      {kDistErlang, {1.0, 1.0, 4.0}, 0.25},
      {kDistErlang, {1.0, 3.0, 4.0}, 0.0},     {kDistChisquared, {1.0, 1.0}, DBL_MAX},
      {kDistChisquared, {1.0, 2.0}, 0.5},      {kDistChisquared, {1.0, 4.0}, 0.0},
  };
  for (const Pole& p : poles) {
    DistPtr d = NewDist(p.index, p.params);
    // The point 1.0 is the minimum of each row above, so a new row needs the same first parameter.
    // Chi-squared {1, 2} has shape 1 and scale 2, hence the density 1 / 2.
    EXPECT_EQ(d->PointToProb(1.0, kFunctionDensity), p.density) << p.index << " " << p.params[1];
  }
}

// Parameters outside the family answer the neutral values without a fault.
TEST(GammaFamilyFunctions, InvalidParametersAreRefused) {
  // The rows break different rules: zero or negative shapes and scales, a fractional Erlang shape,
  // and a beta maximum below its minimum.
  const std::vector<std::pair<int, std::vector<double>>> cases = {
      {kDistGamma, {0, 0, 0}},     {kDistGamma, {0, 2, 0}},      {kDistGamma, {0, -1, 1}},
      {kDistErlang, {0, 0, 0}},    {kDistErlang, {0, 2.5, 1}},   {kDistErlang, {0, 2, -1}},
      {kDistChisquared, {0, 0}},   {kDistChisquared, {0, -3}},   {kDistBeta, {0, 0, 0, 0}},
      {kDistBeta, {1, 0, 2, 2}},   {kDistBeta, {0, 1, 0, 2}},
  };
  for (const auto& c : cases) {
    DistPtr d = NewDist(c.first, c.second);
    // The error code is preset to 77 so that the last check can show that none of the refusals
    // overwrites it.
    d->CalcError(77);
    // The nines reveal a write into the buffers: a refused call has to leave the caller's arrays
    // as they were.
    double x[5] = {9, 9, 9, 9, 9};
    double y[5] = {9, 9, 9, 9, 9};
    EXPECT_EQ(d->ProbToPoint(0.5, kFunctionCumulative), 0.0);
    EXPECT_EQ(d->PointToProb(0.5, kFunctionCumulative), 0.0);
    EXPECT_EQ(d->PointGenerator(5, x, y, 0.0, 1.0, 1), -1);
    EXPECT_EQ(x[0], 9.0);
    // The generator is null, so the refusal with 3 has to come before anything is drawn from it.
    EXPECT_EQ(d->Variates(y, 5, nullptr, 0), 3);
    EXPECT_EQ(y[0], 9.0);
    EXPECT_EQ(d->CalcError(), 77) << c.first;
  }
}

TEST(GammaFamilyFunctions, GraphPointsInsertTheMinimumIntoTheUpperTail) {
  for (const GammaCase& c : GammaCases()) {
    DistPtr d = NewDist(c.index, c.params);
    const double m = c.location;
    std::vector<double> x(11, -7.0);
    std::vector<double> y(11, -7.0);
    // Eleven even points over this range would step by 0.95 and pass from m - 0.6 to m + 0.35,
    // missing the minimum. The single point equal to m counted below therefore comes from the
    // insertion.
    ASSERT_EQ(d->PointGenerator(11, x.data(), y.data(), m - 2.5, m + 7.0, 2), 0);
    int atMinimum = 0;
    for (int i = 0; i < 11; ++i) {
      if (x[i] <= m) {
        EXPECT_EQ(y[i], 1.0) << i;
      } else {
        EXPECT_NEAR(y[i], d->PointToProb(x[i], kFunctionUpperTail), 1e-15);
      }
      if (x[i] == m) ++atMinimum;
      // Strictly rising points rule out an inserted minimum that is out of order or duplicates a
      // neighbour.
      if (i > 0) {
        EXPECT_GT(x[i], x[i - 1]);
      }
    }
    EXPECT_EQ(atMinimum, 1) << c.index;
    EXPECT_EQ(x[10], m + 7.0);
    // Density and distribution function start at the minimum.
    ASSERT_EQ(d->PointGenerator(11, x.data(), y.data(), m - 2.0, m + 7.0, 1), 0);
    // The range asked for began at m - 2.0, so for this kind the grid is clipped to the support
    // instead of gaining an extra point.
    EXPECT_EQ(x[0], m);
    EXPECT_EQ(y[0], 0.0);
    EXPECT_EQ(d->PointGenerator(11, x.data(), y.data(), m, m + 7.0, 4), -1);
  }
}

// ---------------------------------------------------------------------------
// Beta

struct BetaCase {
  double min, max, p, q;
};

TEST(BetaFunctions, MatchBoost) {
  const BetaCase cases[] = {{0, 1, 1.5, 3},   {2, 5, 0.5, 0.5}, {-1, 1, 2, 2},
                            {0, 10, 60, 80},  {1, 2, 1, 3},     {0, 1, 4, 1},
                            {-3, -1, 0.7, 9}};
  const double probabilities[] = {1e-4, 0.02, 0.3, 0.5, 0.77, 0.99, 0.9999};
  for (const BetaCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "p " << c.p << " q " << c.q);
    DistPtr d = NewDist(kDistBeta, {c.min, c.max, c.p, c.q});
    const boost::math::beta_distribution<> b(c.p, c.q);
    // Boost works on [0, 1], so points are mapped by x = min + w z and the density is divided by
    // w. For the ends 2 and 5, w is 3 and the density is a third of Boost's.
    const double w = c.max - c.min;
    for (double prob : probabilities) {
      const double z = quantile(b, prob);
      const double x = c.min + w * z;
      EXPECT_LT(Relative(d->PointToProb(x, kFunctionDensity), pdf(b, z) / w), 1e-8) << prob;
      EXPECT_LT(Relative(d->PointToProb(x, kFunctionCumulative), cdf(b, z)), 1e-6) << prob;
      EXPECT_LT(Relative(d->PointToProb(x, kFunctionUpperTail), cdf(complement(b, z))), 1e-6) << prob;
      EXPECT_NEAR(d->ProbToPoint(prob, kFunctionCumulative), x, 1e-6 * w) << prob;
      EXPECT_NEAR(d->ProbToPoint(prob, kFunctionUpperTail), c.min + w * quantile(complement(b, prob)), 1e-6 * w);
    }
  }
}

TEST(BetaFunctions, EndsOfTheSupport) {
  DistPtr d = NewDist(kDistBeta, {2, 5, 0.5, 0.5});
  EXPECT_EQ(d->ProbToPoint(0, kFunctionCumulative), 2.0);
  EXPECT_EQ(d->ProbToPoint(1, kFunctionCumulative), 5.0);
  EXPECT_EQ(d->ProbToPoint(0, kFunctionUpperTail), 5.0);
  EXPECT_EQ(d->ProbToPoint(1, kFunctionUpperTail), 2.0);
  // Both arrays are indexed by kind: density, distribution function, upper tail.
  const double above[] = {0, 1, 0};
  const double below[] = {0, 0, 1};
  for (int kind : {0, 1, 2}) {
    EXPECT_EQ(d->PointToProb(5.5, kind), above[kind]);
    EXPECT_EQ(d->PointToProb(1.5, kind), below[kind]);
  }
  // Poles at the ends for shapes below 1; the uniform case is flat.
  EXPECT_EQ(d->PointToProb(2.0, kFunctionDensity), DBL_MAX);
  EXPECT_EQ(d->PointToProb(5.0, kFunctionDensity), DBL_MAX);
  // With both shapes 1 the density is 1 / (6 - 2) = 0.25, and it holds at the two ends as well
  // because there is no pole.
  DistPtr flat = NewDist(kDistBeta, {2, 6, 1, 1});
  for (double x : {2.0, 3.3, 6.0}) EXPECT_EQ(flat->PointToProb(x, kFunctionDensity), 0.25);
}

TEST(BetaFunctions, GraphPoints) {
  // The shape 1.5 gives density 0 at the minimum and the shape 0.5 gives a pole at the maximum, so
  // the two ends of the graph behave differently.
  DistPtr d = NewDist(kDistBeta, {0, 1, 1.5, 0.5});
  const int n = 9;
  std::vector<double> x(n), y(n);
  // Density: the grid is clipped to the support and ends on the pole.
  ASSERT_EQ(d->PointGenerator(n, x.data(), y.data(), -1.0, 3.0, 0), 0);
  EXPECT_EQ(x[0], 0.0);
  EXPECT_EQ(x[n - 1], 1.0);
  EXPECT_EQ(y[n - 1], DBL_MAX);
  for (int i = 1; i < n - 1; ++i) EXPECT_NEAR(y[i], d->PointToProb(x[i], kFunctionDensity), 1e-12);
  // Distribution function over a range past the maximum: (max, 1) inserted.
  ASSERT_EQ(d->PointGenerator(n, x.data(), y.data(), 0.0, 1.5, 1), 0);
  int found = 0;
  for (int i = 0; i < n; ++i) {
    if (x[i] == 1.0 && y[i] == 1.0) ++found;
    if (x[i] >= 1.0) {
      EXPECT_EQ(y[i], 1.0);
    }
  }
  EXPECT_EQ(found, 1);
  EXPECT_EQ(x[n - 1], 1.5);
  // Upper tail over a range before the minimum: (min, 1) inserted.
  ASSERT_EQ(d->PointGenerator(n, x.data(), y.data(), -0.5, 1.0, 2), 0);
  found = 0;
  for (int i = 0; i < n; ++i) {
    if (x[i] == 0.0 && y[i] == 1.0) ++found;
    if (x[i] <= 0.0) {
      EXPECT_EQ(y[i], 1.0);
    }
  }
  EXPECT_EQ(found, 1);
  EXPECT_EQ(d->PointGenerator(n, x.data(), y.data(), 0.0, 1.0, 3), -1);
}

}  // namespace
