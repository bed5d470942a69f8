// The Poisson, geometric and discrete uniform families: mass, distribution
// function and quantile against Boost.Math and closed forms, graph points,
// display limits, moments, the viewer's parameters and the estimators.
#include <gtest/gtest.h>

#include <boost/math/distributions/geometric.hpp>
#include <boost/math/distributions/poisson.hpp>
#include <cfloat>
#include <cmath>
#include <vector>

#include "distributions/catalogue.h"
#include "support.h"

namespace {

namespace bm = boost::math;

// The Poisson mass at 0 is e^-lamda, so with mean 1 the expected value is 1 / e.
constexpr double kE = 2.718281828459045;

// ---------------------------------------------------------------------------
// Poisson

TEST(Poisson, MassAndDistributionFunctionAgreeWithBoost) {
  // Means below and above 30 (product and logarithmic forms), points from 0
  // to far beyond the mean.
  const double means[] = {1.0, 9.99, 30.0, 31.0, 250.0, 1000.0};
  for (double lamda : means) {
    DistPtr d = NewDist(kDistPoisson, lamda);
    const bm::poisson_distribution<double> ref(lamda);
    const double points[] = {0, 1, 2, 7, 31, 60, 240, 250, 300, 1000, 1100};
    for (double x : points) {
      SCOPED_TRACE(testing::Message() << "lamda " << lamda << " x " << x);
      const double mass = bm::pdf(ref, x);
      // The tolerance is relative, so small tail masses are checked as strictly as large ones. The
      // added 1e-300 covers masses that underflow: for mean 1 and x = 240 the true value is far
      // below the smallest double, and a purely relative bound would shrink to 0.
      EXPECT_NEAR(d->PointToProb(x, kFunctionDensity), mass, 1e-11 * mass + 1e-300);
      // The incomplete gamma function of the numerical library is good to a
      // few parts in 10^7.
      EXPECT_NEAR(d->PointToProb(x, kFunctionCumulative), bm::cdf(ref, x), 1e-6);
      EXPECT_NEAR(d->PointToProb(x, kFunctionUpperTail), bm::cdf(bm::complement(ref, x)), 1e-6);
      EXPECT_EQ(d->CalcError(), 0);
    }
  }
}

// A large mean: the logarithm of the mass is taken from the log-gamma
// function far from 0, where a term-by-term sum would be long.
TEST(Poisson, LargeMean) {
  const double lamda = 1e5;
  DistPtr d = NewDist(kDistPoisson, lamda);
  const bm::poisson_distribution<double> ref(lamda);
  // The standard deviation is about 316 here, so the points run from some 3 deviations below the
  // mean to nearly 5 above it.
  for (double x : {99000.0, 99999.0, 100000.0, 101500.0}) {
    const double mass = bm::pdf(ref, x);
    EXPECT_NEAR(d->PointToProb(x, kFunctionDensity), mass, 1e-9 * mass) << x;
    // The incomplete gamma function of the numerical library keeps about
    // five digits at arguments this large.
    EXPECT_NEAR(d->PointToProb(x, kFunctionCumulative), bm::cdf(ref, x), 5e-5) << x;
  }
  std::vector<double> x(100);
  std::vector<double> y(100);
  // The lower end 99950.5 is rounded up to the first whole number, 99951. The upper end passed is
  // 0, below the start, yet 100 points are expected: the count sets the length of the run, not the
  // upper end.
  ASSERT_EQ(d->PointGenerator(100, x.data(), y.data(), 99950.5, 0, 0), 0);
  for (int i = 0; i < 100; ++i) {
    ASSERT_EQ(x[i], 99951 + i);
    EXPECT_NEAR(y[i], bm::pdf(ref, x[i]), 1e-9 * y[i]) << x[i];
  }
}

TEST(Poisson, PointsOffTheSupport) {
  DistPtr d = NewDist(kDistPoisson, 1.0);
  EXPECT_DOUBLE_EQ(d->PointToProb(0, kFunctionDensity), 1.0 / kE);
  struct Case {
    double x;
    int kind;
    double expected;
  };
  // The kinds are written as numbers: 0 is the mass, 1 the distribution function, 2 the upper
  // tail.
  const Case cases[] = {
      {2.5, 0, 0},      {2.5, 1, 0}, {2.5, 2, 0},  // between integers every kind is 0
      {-1, 0, 0},       {-1, 1, 0},  {-1, 2, 1},   // below 0 the whole mass lies above
      {3, 7, 0},        {-1, 7, 0},                // another kind
      {INFINITY, 1, 0}, {NAN, 2, 0},
  };
  // The comparison is exact, since these answers are fixed constants and not computed sums. NaN as
  // a point must also give a plain 0; a NaN result would fail, as it equals nothing.
  for (const Case& c : cases) {
    EXPECT_EQ(d->PointToProb(c.x, c.kind), c.expected) << c.x << " kind " << c.kind;
  }
  // A far point costs no more than a near one, and its mass is 0.
  EXPECT_EQ(d->PointToProb(1e15, kFunctionDensity), 0.0);
  // Mean 1 above and mean 500 here lie on either side of 30, so both forms of the mass are asked
  // for a very far point.
  DistPtr large = NewDist(kDistPoisson, 500.0);
  EXPECT_EQ(large->PointToProb(1e15, kFunctionDensity), 0.0);
  // A mean that is not positive describes nothing.
  for (double lamda : {0.0, -2.0, std::nan("")}) {
    DistPtr bad = NewDist(kDistPoisson, lamda);
    EXPECT_EQ(bad->PointToProb(1, kFunctionDensity), 0.0);
    // For a valid mean the upper tail at -1 is 1. Expecting 0 here means the mean has to be
    // checked before the shortcut for points below the support.
    EXPECT_EQ(bad->PointToProb(-1, kFunctionUpperTail), 0.0);
    EXPECT_EQ(bad->ProbToPoint(0.5, kFunctionCumulative), 0.0);
    double x[3];
    double y[3];
    // A bad mean is reported through the return value -1 alone; the error code checked below stays
    // 0.
    EXPECT_EQ(bad->PointGenerator(3, x, y, 0, 5, 0), -1);
    EXPECT_EQ(bad->CalcError(), 0);
  }
}

TEST(Poisson, QuantileBracketsTheProbability) {
  // The answer k is the largest point with F(k) <= p, or 0 when F(0) >= p.
  for (double lamda : {0.5, 4.0, 31.0, 400.0}) {
    DistPtr d = NewDist(kDistPoisson, lamda);
    const bm::poisson_distribution<double> ref(lamda);
    for (double p : {0.001, 0.1, 0.37, 0.5, 0.8, 0.999}) {
      SCOPED_TRACE(testing::Message() << "lamda " << lamda << " p " << p);
      // For lamda 4 and p 0.5, F(3) is about 0.433 and F(4) about 0.629, so k is 3. The textbook
      // quantile, the first point with F(k) >= p, would be 4.
      const double k = d->ProbToPoint(p, kFunctionCumulative);
      EXPECT_EQ(k, std::floor(k));
      if (bm::cdf(ref, 0.0) >= p) {
        EXPECT_EQ(k, 0.0);
      } else {
        // The slack of 1e-6 matches the accuracy asked of the distribution function above, since a
        // quantile searched with that function can be no sharper.
        EXPECT_LE(bm::cdf(ref, k), p + 1e-6);
        EXPECT_GT(bm::cdf(ref, k + 1), p - 1e-6);
      }
      // The tail probability 1 - p must lead to the same point exactly. Rounding in 1 - p can move
      // the probability by a last digit, so a value of p added to the list must not lie on a step
      // of F.
      EXPECT_EQ(d->ProbToPoint(1 - p, kFunctionUpperTail), k);
    }
  }
  DistPtr d = NewDist(kDistPoisson, 3.0);
  // No finite point has the whole mass at or below it, so probability 1 maps to DBL_MAX. The
  // density kind has no quantile and gives 0.
  EXPECT_EQ(d->ProbToPoint(1.0, kFunctionCumulative), DBL_MAX);
  EXPECT_EQ(d->ProbToPoint(0.5, kFunctionDensity), 0.0);
}

TEST(Poisson, GraphPointsAreConsecutiveIntegers) {
  struct Case {
    double lamda;
    double lo;
    double first;
  };
  // A start below the support is moved up to 0, a fractional one goes to the next whole number,
  // and NaN counts as 0. With mean 20 and start 400 the run lies so far out that the masses
  // underflow to 0.
  const Case cases[] = {
      {3.0, -3.2, 0}, {3.0, 2.4, 3}, {3.0, NAN, 0}, {1000.0, 900.5, 901}, {20.0, 400, 400}};
  for (const Case& c : cases) {
    DistPtr d = NewDist(kDistPoisson, c.lamda);
    const bm::poisson_distribution<double> ref(c.lamda);
    for (int kind = 0; kind <= 2; ++kind) {
      SCOPED_TRACE(testing::Message() << "lamda " << c.lamda << " lo " << c.lo << " kind " << kind);
      // The fill value -7 can be neither an expected point nor a probability, so an entry left
      // unwritten shows up in the checks below.
      std::vector<double> x(200, -7);
      std::vector<double> y(200, -7);
      // The upper end is far below the start for each case and must have no effect on the 200
      // points.
      ASSERT_EQ(d->PointGenerator(200, x.data(), y.data(), c.lo, -1e9, kind), 0);
      for (int i = 0; i < 200; ++i) {
        ASSERT_EQ(x[i], c.first + i);
        const double expected = kind == 0   ? bm::pdf(ref, x[i])
                                : kind == 1 ? bm::cdf(ref, x[i])
                                            : bm::cdf(bm::complement(ref, x[i]));
        const double tolerance = kind == 0 ? 1e-10 * expected + 1e-300 : 1e-6;
        ASSERT_NEAR(y[i], expected, tolerance) << x[i];
      }
    }
  }
  DistPtr d = NewDist(kDistPoisson, 3.0);
  double x[2];
  double y[2];
  EXPECT_EQ(d->PointGenerator(2, x, y, 0, 1, 3), -1);
}

TEST(Poisson, LimitsMomentsAndViewer) {
  double lo = 0;
  double hi = 0;
  // The expected limits fit five standard deviations around the mean, with the lower one held at 0
  // and then moved down by one half. Mean 1 gives -0.5 and 1 + 5 = 6; mean 100 gives 50 - 0.5 =
  // 49.5 and 150.
  NewDist(kDistPoisson, 1.0)->DisplayLimits(&lo, &hi);
  EXPECT_EQ(lo, -0.5);
  EXPECT_EQ(hi, 6.0);
  NewDist(kDistPoisson, 100.0)->DisplayLimits(&lo, &hi);
  EXPECT_EQ(lo, 49.5);
  EXPECT_EQ(hi, 150.0);

  DistPtr d = NewDist(kDistPoisson, 4.0);
  const bm::poisson_distribution<double> ref(4.0);
  double m[4];
  // Success is 1 here, while PointGenerator reports success as 0. The second moment returned is
  // the standard deviation, not the variance: 2 for mean 4.
  ASSERT_EQ(d->CalculateMoments(&m[0], &m[1], &m[2], &m[3]), 1);
  EXPECT_DOUBLE_EQ(m[0], bm::mean(ref));
  EXPECT_DOUBLE_EQ(m[1], bm::standard_deviation(ref));
  EXPECT_DOUBLE_EQ(m[2], bm::skewness(ref));
  EXPECT_DOUBLE_EQ(m[3], bm::kurtosis_excess(ref));

  // One parameter is fixed by the mean alone, so the three nines must have no influence.
  EXPECT_EQ(d->CalculateParameters(2.5, 9, 9, 9, 2, true), 1);
  EXPECT_EQ(d->P1(), 2.5);
  double keep[4] = {1, 2, 3, 4};
  // The caller's mean and kurtosis must come back as passed; compare the discrete uniform family,
  // where this call fills in the spread and the kurtosis.
  EXPECT_EQ(d->UpdateMoments(&keep[0], &keep[1], &keep[2], &keep[3], 1, false), 1);
  EXPECT_EQ(keep[0], 1);
  EXPECT_EQ(keep[3], 4);
}

// ---------------------------------------------------------------------------
// Geometric

TEST(Geometric, FunctionsAgreeWithBoost) {
  for (double p : {0.9, 0.5, 0.1, 1e-4}) {
    DistPtr d = NewDist(kDistGeometric, p);
    const bm::geometric_distribution<double> ref(p);
    for (double x : {0.0, 1.0, 2.0, 10.0, 100.0, 5000.0}) {
      SCOPED_TRACE(testing::Message() << "p " << p << " x " << x);
      const double mass = bm::pdf(ref, x);
      const double cdf = bm::cdf(ref, x);
      const double tail = bm::cdf(bm::complement(ref, x));
      EXPECT_NEAR(d->PointToProb(x, kFunctionDensity), mass, 1e-12 * mass + 1e-300);
      EXPECT_NEAR(d->PointToProb(x, kFunctionCumulative), cdf, 1e-12 * cdf);
      // The relative bound rules out computing the tail as 1 minus the distribution function. For
      // p 0.9 and x 10 the tail is 1e-11, and a subtraction from 1 would leave an error near
      // 1e-16, about 1e-5 of the value.
      EXPECT_NEAR(d->PointToProb(x, kFunctionUpperTail), tail, 1e-12 * tail + 1e-300);
    }
    std::vector<double> x(50);
    std::vector<double> y(50);
    for (int kind = 0; kind <= 2; ++kind) {
      ASSERT_EQ(d->PointGenerator(50, x.data(), y.data(), 3.5, 0, kind), 0);
      for (int i = 0; i < 50; ++i) {
        ASSERT_EQ(x[i], 4 + i);
        // The graph must agree with the single-point function to within a few last digits, so a
        // change to one of them has to be carried to the other.
        EXPECT_DOUBLE_EQ(y[i], d->PointToProb(x[i], kind));
      }
    }
  }
}

TEST(Geometric, EdgeValues) {
  DistPtr half = NewDist(kDistGeometric, 0.5);
  EXPECT_DOUBLE_EQ(half->PointToProb(0, kFunctionDensity), 0.5);
  EXPECT_DOUBLE_EQ(half->PointToProb(2, kFunctionCumulative), 0.875);
  EXPECT_DOUBLE_EQ(half->PointToProb(2, kFunctionUpperTail), 0.125);
  EXPECT_EQ(half->PointToProb(1.5, kFunctionCumulative), 0.0);
  EXPECT_EQ(half->PointToProb(-1, kFunctionUpperTail), 1.0);
  EXPECT_EQ(half->PointToProb(-1, kFunctionCumulative), 0.0);
  // F(1) is 0.75 and F(2) is 0.875, so the first point with F above 0.8 is 2. The Poisson rule,
  // the largest point with F(k) <= p, would give 1 instead.
  EXPECT_EQ(half->ProbToPoint(0.8, kFunctionCumulative), 2.0);
  // An upper tail of 0.5 means F = 0.5, which F(0) equals but does not exceed, so the answer moves
  // on to 1.
  EXPECT_EQ(half->ProbToPoint(0.5, kFunctionUpperTail), 1.0);
  EXPECT_EQ(half->ProbToPoint(1.0, kFunctionCumulative), DBL_MAX);
  EXPECT_EQ(half->ProbToPoint(0.0, kFunctionCumulative), 0.0);
  EXPECT_EQ(half->ProbToPoint(0.0, kFunctionUpperTail), DBL_MAX);
  EXPECT_EQ(half->ProbToPoint(1.0, kFunctionUpperTail), 0.0);
  EXPECT_EQ(half->ProbToPoint(0.5, kFunctionDensity), 0.0);

  // p = 1: all the mass at 0.
  DistPtr one = NewDist(kDistGeometric, 1.0);
  EXPECT_EQ(one->PointToProb(0, kFunctionDensity), 1.0);
  EXPECT_EQ(one->PointToProb(3, kFunctionDensity), 0.0);
  EXPECT_EQ(one->PointToProb(0, kFunctionCumulative), 1.0);
  EXPECT_EQ(one->PointToProb(0, kFunctionUpperTail), 0.0);
  double out[3] = {5, 5, 5};
  RannumPtr gen(CreateRannum(7));
  // The result 3 is a failure code and not the number of values drawn: the first entry of the
  // buffer still holds its 5. A successful call returns 1, as the single-point uniform test shows.
  EXPECT_EQ(one->Variates(out, 3, gen.get(), 1), 3);
  EXPECT_EQ(out[0], 5);
  double m[4];
  ASSERT_EQ(one->CalculateMoments(&m[0], &m[1], &m[2], &m[3]), 1);
  EXPECT_EQ(m[0], 0.0);
  EXPECT_EQ(m[1], 0.0);
  // Skewness (2 - p) / sqrt(1 - p) and excess kurtosis 6 + p^2 / (1 - p) both divide by 0 at p =
  // 1, and DBL_MAX stands for the infinite result.
  EXPECT_EQ(m[2], DBL_MAX);
  EXPECT_EQ(m[3], DBL_MAX);

  // p = 0: refused by the functions, accepted by the quantile.
  DistPtr zero = NewDist(kDistGeometric, 0.0);
  EXPECT_EQ(zero->PointToProb(1, kFunctionDensity), 0.0);
  double x[2];
  double y[2];
  EXPECT_EQ(zero->PointGenerator(2, x, y, 0, 1, 0), -1);
  EXPECT_EQ(zero->ProbToPoint(0.5, kFunctionCumulative), DBL_MAX);
  EXPECT_EQ(zero->CalcError(), 0);
  ASSERT_EQ(zero->CalculateMoments(&m[0], &m[1], &m[2], &m[3]), 1);
  // At p = 0 the mean (1 - p) / p is infinite and becomes DBL_MAX, while the skewness and kurtosis
  // formulas stay finite and give 2 and 6.
  EXPECT_EQ(m[0], DBL_MAX);
  EXPECT_EQ(m[2], 2.0);
  EXPECT_EQ(m[3], 6.0);

  struct Limits {
    double p;
    double hi;
  };
  // For p 0.1 the mean is 9 and the limit 45 is five times that. For p 0.5 five times the mean
  // would be just 5, yet 10 is expected, and p = 0, which has no finite mean, gets 200.
  for (const Limits& c : {Limits{0.0, 200}, Limits{0.5, 10}, Limits{0.1, 45}}) {
    double lo = 0;
    double hi = 0;
    NewDist(kDistGeometric, c.p)->DisplayLimits(&lo, &hi);
    EXPECT_EQ(lo, -0.5);
    EXPECT_NEAR(hi, c.hi, 1e-12) << c.p;
  }
}

TEST(Geometric, QuantileIsTheFirstPointAboveTheProbability) {
  for (double p : {0.7, 0.25, 0.01}) {
    DistPtr d = NewDist(kDistGeometric, p);
    const bm::geometric_distribution<double> ref(p);
    for (double u : {0.001, 0.2, 0.5, 0.77, 0.999}) {
      // With p 0.25, F(k) = 1 - 0.75^(k + 1). For u 0.5, F(1) is 0.4375 and F(2) about 0.578, so k
      // is 2.
      const double k = d->ProbToPoint(u, kFunctionCumulative);
      EXPECT_GT(bm::cdf(ref, k), u) << p << " " << u;
      // At k = 0 there is no earlier point to compare, as with p 0.7 and u 0.2, where F(0) = 0.7
      // already exceeds u.
      if (k > 0) {
        EXPECT_LE(bm::cdf(ref, k - 1), u) << p << " " << u;
      }
      EXPECT_EQ(d->ProbToPoint(1 - u, kFunctionUpperTail), k);
    }
  }
}

TEST(Geometric, MomentsAgreeWithBoost) {
  DistPtr d = NewDist(kDistGeometric, 0.3);
  const bm::geometric_distribution<double> ref(0.3);
  double m[4];
  ASSERT_EQ(d->CalculateMoments(&m[0], &m[1], &m[2], &m[3]), 1);
  EXPECT_DOUBLE_EQ(m[0], bm::mean(ref));
  EXPECT_DOUBLE_EQ(m[1], bm::standard_deviation(ref));
  EXPECT_DOUBLE_EQ(m[2], bm::skewness(ref));
  EXPECT_DOUBLE_EQ(m[3], bm::kurtosis_excess(ref));
  // The mean is (1 - p) / p, so p = 1 / (mean + 1), and a mean of 3 gives exactly 0.25.
  EXPECT_EQ(d->CalculateParameters(3, 0, 0, 0, 1, false), 1);
  EXPECT_EQ(d->P1(), 0.25);
}

// ---------------------------------------------------------------------------
// Discrete uniform

TEST(DiscreteUniform, FunctionsAtAndBetweenPoints) {
  DistPtr d = NewDist(kDistDiscreteUniform, 1, 6);
  struct Case {
    double x;
    double mass, cdf, tail;
  };
  // Beyond the upper end the distribution function stays 1 although the mass is 0, and below the
  // lower end the tail is 1. Between whole numbers all three are 0, as in the other two families.
  const Case cases[] = {
      {3, 1.0 / 6, 0.5, 0.5}, {1, 1.0 / 6, 1.0 / 6, 5.0 / 6},
      {6, 1.0 / 6, 1, 0},     {7, 0, 1, 0},
      {0, 0, 0, 1},           {3.5, 0, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(d->PointToProb(c.x, kFunctionDensity), c.mass) << c.x;
    EXPECT_DOUBLE_EQ(d->PointToProb(c.x, kFunctionCumulative), c.cdf) << c.x;
    EXPECT_DOUBLE_EQ(d->PointToProb(c.x, kFunctionUpperTail), c.tail) << c.x;
  }
  // F(3) equals 0.5, and the answer is the first point where F exceeds p, hence 4. No point
  // exceeds p = 1, so the upper end 6 is returned. An upper tail of 0.25 means F = 0.75, which
  // lies between F(4) and F(5), giving 5.
  EXPECT_EQ(d->ProbToPoint(0.5, kFunctionCumulative), 4.0);
  EXPECT_EQ(d->ProbToPoint(1.0, kFunctionCumulative), 6.0);
  EXPECT_EQ(d->ProbToPoint(0.0, kFunctionCumulative), 1.0);
  EXPECT_EQ(d->ProbToPoint(0.25, kFunctionUpperTail), 5.0);
  EXPECT_EQ(d->ProbToPoint(0.25, kFunctionDensity), 0.0);

  // Ends that are not whole numbers, or a > b, describe nothing.
  for (auto [a, b] : {std::pair{1.5, 6.0}, std::pair{1.0, 6.5}, std::pair{6.0, 1.0}}) {
    DistPtr bad = NewDist(kDistDiscreteUniform, a, b);
    EXPECT_EQ(bad->PointToProb(3, kFunctionDensity), 0.0);
    EXPECT_EQ(bad->ProbToPoint(0.5, kFunctionCumulative), 0.0);
    double x[2];
    double y[2];
    EXPECT_EQ(bad->PointGenerator(2, x, y, 0, 1, 0), -1);
  }
}

TEST(DiscreteUniform, SinglePoint) {
  DistPtr d = NewDist(kDistDiscreteUniform, 4, 4);
  RannumPtr gen(CreateRannum(7));
  std::vector<double> out(50, -1);
  ASSERT_EQ(d->Variates(out.data(), 50, gen.get(), 3), 1);
  for (double v : out) EXPECT_EQ(v, 4.0);
  // The point is its own quantile.
  EXPECT_EQ(d->ProbToPoint(0.3, kFunctionCumulative), 4.0);
  EXPECT_EQ(d->ProbToPoint(0.3, kFunctionUpperTail), 4.0);
  EXPECT_EQ(d->PointToProb(4, kFunctionDensity), 1.0);
  EXPECT_EQ(d->PointToProb(4, kFunctionCumulative), 1.0);
  double m[4];
  ASSERT_EQ(d->CalculateMoments(&m[0], &m[1], &m[2], &m[3]), 1);
  EXPECT_EQ(m[0], 4.0);
  EXPECT_EQ(m[1], 0.0);
  EXPECT_EQ(m[2], 0.0);
  // With one point w^2 - 1 is 0 and the kurtosis formula divides by it, so DBL_MAX is returned.
  // The skewness stays 0 by symmetry, unlike the geometric family at p = 1.
  EXPECT_EQ(m[3], DBL_MAX);
}

TEST(DiscreteUniform, GraphPoints) {
  DistPtr d = NewDist(kDistDiscreteUniform, 2, 4);
  double x[7];
  double y[7];
  // The start of the run depends on the kind. With lower end 0 the upper tail begins at 0 and
  // shows its level stretch of 1 before the range, while the mass and the distribution function
  // begin at the first point, 2.
  ASSERT_EQ(d->PointGenerator(7, x, y, 0, 99, 2), 0);
  const double tail[] = {1, 1, 2.0 / 3, 1.0 / 3, 0, 0, 0};
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(x[i], i);
    EXPECT_DOUBLE_EQ(y[i], tail[i]) << i;
  }
  ASSERT_EQ(d->PointGenerator(7, x, y, 0, 99, 0), 0);
  // The range ends at 4, but the remaining entries are still filled: the points go on to 8 with
  // mass 0.
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(x[i], 2 + i);
    EXPECT_DOUBLE_EQ(y[i], i < 3 ? 1.0 / 3 : 0.0);
  }
  ASSERT_EQ(d->PointGenerator(7, x, y, 0, 99, 1), 0);
  const double cdf[] = {1.0 / 3, 2.0 / 3, 1, 1, 1, 1, 1};
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(x[i], 2 + i);
    EXPECT_DOUBLE_EQ(y[i], cdf[i]);
  }
  EXPECT_EQ(d->PointGenerator(7, x, y, 0, 99, 5), -1);
}

TEST(DiscreteUniform, MomentsLimitsAndViewer) {
  DistPtr d = NewDist(kDistDiscreteUniform, 1, 6);
  double m[4];
  ASSERT_EQ(d->CalculateMoments(&m[0], &m[1], &m[2], &m[3]), 1);
  // Six points: variance (w^2 - 1) / 12, excess kurtosis -6 (w^2 + 1) / (5 (w^2 - 1)).
  EXPECT_DOUBLE_EQ(m[0], 3.5);
  EXPECT_DOUBLE_EQ(m[1], std::sqrt(35.0 / 12));
  EXPECT_EQ(m[2], 0.0);
  EXPECT_DOUBLE_EQ(m[3], -6.0 * 37 / (5.0 * 35));
  // The fill value -9 shows which entries are overwritten: the spread and kurtosis must be
  // recomputed from the parameters 1 and 6.
  double u[4] = {-9, -9, -9, -9};
  ASSERT_EQ(d->UpdateMoments(&u[0], &u[1], &u[2], &u[3], 2, false), 1);
  EXPECT_EQ(u[0], -9);  // the mean stays as passed
  EXPECT_DOUBLE_EQ(u[1], m[1]);
  EXPECT_DOUBLE_EQ(u[3], m[3]);

  double lo = 0;
  double hi = 0;
  d->DisplayLimits(&lo, &hi);
  EXPECT_EQ(lo, 0.5);
  EXPECT_EQ(hi, 6.5);
  // For a narrow range the upper limit is not the end plus one half, which would be 3.5, but 5.
  NewDist(kDistDiscreteUniform, 1, 3)->DisplayLimits(&lo, &hi);
  EXPECT_EQ(lo, 0.5);
  EXPECT_EQ(hi, 5.0);

  struct Case {
    double mean, sd;
    int result;
    double a, b;
  };
  // Solving the variance formula for the width gives w = sqrt(12 sd^2 + 1). The first row gives
  // exactly 6 points. The second gives about 5.29, and 1 to 5 is the nearest whole range centred
  // on 3, so the spread need not be matched exactly.
  const Case cases[] = {
      {3.5, std::sqrt(35.0 / 12), 1, 1, 6},
      {3, 1.5, 1, 1, 5},
      {2.5, 0, 1, 2, 3},
      {3, 0, 0, 7, 8},      // no width
      {995, 10, 0, 7, 8},   // b would be 1012
      {3.2, 1.5, 0, 7, 8},  // no whole ends are centred on this mean
  };
  for (const Case& c : cases) {
    // Starting from 7 and 8, which no accepted row expects, shows that a refused request leaves
    // the old parameters in place.
    DistPtr v = NewDist(kDistDiscreteUniform, 7, 8);
    EXPECT_EQ(v->CalculateParameters(c.mean, c.sd, 0, 0, 2, false), c.result) << c.mean;
    EXPECT_EQ(v->P1(), c.a) << c.mean;
    EXPECT_EQ(v->P2(), c.b) << c.mean;
  }
}

// ---------------------------------------------------------------------------
// Estimators of the three families

TEST(DiscreteEstimates, ClosedForms) {
  // The values add up to 40, so the mean is 4 and the geometric estimate is 1 / 5. For both
  // families the moment and maximum-likelihood estimates coincide, hence one expectation for both
  // methods.
  const std::vector<double> data = {0, 1, 1, 2, 3, 5, 8, 13, 4, 3};
  double sum = 0;
  for (double v : data) sum += v;
  const double mean = sum / data.size();
  DocPtr doc = NewDoc(data);
  for (bool mle : {false, true}) {
    DistPtr poisson = NewDist(kDistPoisson, 9);
    DistPtr geometric = NewDist(kDistGeometric, 0.9);
    // The loop borrows plain pointers; the two DistPtr objects above keep ownership and are read
    // again after it.
    for (Distribution* d : {poisson.get(), geometric.get()}) {
      mle ? d->Mle(doc.get()) : d->Mom(doc.get());
      EXPECT_TRUE(d->EstimateDone());
      EXPECT_EQ(d->CalcError(), 0);
    }
    EXPECT_DOUBLE_EQ(poisson->P1(), mean);
    EXPECT_DOUBLE_EQ(geometric->P1(), 1 / (mean + 1));
  }
  // The ends are the whole numbers just inside the data: 0.5 goes up to 1 and 5.5 down to 5.
  DocPtr spread = NewDoc({0.5, 1.2, 3.7, 5.5});
  for (bool mle : {false, true}) {
    DistPtr d = NewDist(kDistDiscreteUniform);
    mle ? d->Mle(spread.get()) : d->Mom(spread.get());
    EXPECT_TRUE(d->EstimateDone());
    EXPECT_EQ(d->P1(), 1.0);
    EXPECT_EQ(d->P2(), 5.0);
  }
  DocPtr three = NewDoc({3, 3, 3, 3});
  DistPtr g = NewDist(kDistGeometric);
  g->Mom(three.get());
  EXPECT_EQ(g->P1(), 0.25);
}

// Estimates outside a family's parameters fail instead of being stored.
TEST(DiscreteEstimates, ImpossibleEstimatesFail) {
  struct Case {
    int index;
    std::vector<double> data;
  };
  const Case cases[] = {
      {kDistPoisson, {0, 0, 0}},           // mean 0
      {kDistPoisson, {-1, -2, 0}},         // negative mean
      {kDistGeometric, {-3, -4, -5}},      // p above 1 or below 0
      {kDistGeometric, {-1, -1}},          // mean -1: no p at all
      {kDistDiscreteUniform, {2.5, 2.5}},  // no whole number between the extremes
  };
  for (const Case& c : cases) {
    DocPtr doc = NewDoc(c.data);
    for (bool mle : {false, true}) {
      DistPtr d = NewDist(c.index, 5, 6);
      // The flag is set beforehand so that a failing estimate has to clear it; otherwise an
      // untouched flag would pass for a failure.
      d->EstimateDone(true);
      mle ? d->Mle(doc.get()) : d->Mom(doc.get());
      EXPECT_FALSE(d->EstimateDone()) << c.index;
      EXPECT_NE(d->CalcError(), 0) << c.index;
    }
  }
}

TEST(DiscreteEstimates, FixedBoundsAreRefused) {
  DocPtr doc = NewDoc({1, 2, 3, 4});
  for (int index : {kDistPoisson, kDistGeometric, kDistDiscreteUniform}) {
    // The bounds lie below the data, on its minimum and above its maximum, so the refusal must not
    // depend on where the bound falls.
    for (double bound : {-10.0, 0.0, 1.0, 50.0}) {
      for (bool mle : {false, true}) {
        DistPtr d = NewDist(index, 0.5, 3);
        mle ? d->MleBound(doc.get(), bound) : d->MomBound(doc.get(), bound);
        EXPECT_EQ(d->CalcError(), 241);
        EXPECT_FALSE(d->EstimateDone());
        // A refused bound resets both parameters to 0, in contrast to a refused
        // CalculateParameters, which keeps them.
        EXPECT_EQ(d->P1(), 0.0);
        EXPECT_EQ(d->P2(), 0.0);
        EXPECT_EQ(LastError(*d), "GENERAL: arbitrary bounds not allowed on discrete distributions");
      }
    }
  }
}

TEST(DiscreteEstimates, NamesAndFullNames) {
  // The buffer is one longer than the 130 passed, which leaves room for the terminating null.
  // Whole numbers are printed with a bare decimal point, as in "1.", and other values without
  // trailing zeros.
  char text[131];
  EXPECT_STREQ(NewDist(kDistPoisson, 2.5)->FullName(text, 130, 3), "Poisson(2.5)");
  EXPECT_STREQ(NewDist(kDistGeometric, 0.25)->FullName(text, 130, 3), "Geometric(0.25)");
  EXPECT_STREQ(NewDist(kDistDiscreteUniform, 1, 6)->FullName(text, 130, 3),
               "Discrete Uniform(1., 6.)");
}

}  // namespace
