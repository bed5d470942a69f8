// The gamma and beta quantiles solved from both tails: inverses of the
// incomplete functions to the resolution of the doubles, monotone in p, at
// shapes from the smallest double to 1e15 and tails down to 1e-300.
#include <gtest/gtest.h>

#include <boost/math/distributions/beta.hpp>
#include <boost/math/distributions/gamma.hpp>
#include <cfloat>
#include <cmath>
#include <limits>
#include <vector>

#include "numerics/brcmath.h"

namespace {

const std::vector<double> kProbabilities = {1e-300, 1e-100, 1e-20, 1e-10, 1e-4, 0.01, 0.2, 0.5,
                                            0.8,    0.99,   1 - 1e-4, 1 - 1e-10, 1 - 1e-16};

TEST(GammaQuantile, InvertsBothTailsAndRisesWithP) {
  const double tiny = std::numeric_limits<double>::denorm_min();
  for (double a : {tiny, 1e-5, 0.3, 1.0, 7.5, 150.0, 2147483648.0, 1e15}) {
    double last = 0.0;
    for (double p : kProbabilities) {
      const double q = 1.0 - p;
      SCOPED_TRACE(testing::Message() << "a = " << a << ", p = " << p);
      const double x = gammaquantile(p, q, a);
      ASSERT_FALSE(std::isnan(x));
      EXPECT_GE(x, last);
      last = x;
      if (x > DBL_MIN && x < DBL_MAX) {
        // The answer is the first double whose tail reaches the target.
        const double below = std::nextafter(x, 0.0);
        if (p <= q) {
          EXPECT_GE(gammap(a, x), p);
          EXPECT_LT(gammap(a, below), p);
        } else {
          EXPECT_LE(gammaq(a, x), q);
          EXPECT_GT(gammaq(a, below), q);
        }
      }
    }
  }
  // Small upper tails given exactly: the exponential case -ln q.
  for (double q : {1e-17, 1e-50, 1e-300}) {
    EXPECT_NEAR(gammaquantile(1.0, q, 1.0), -std::log(q), 1e-13 * -std::log(q)) << q;
  }
  EXPECT_EQ(gammaquantile(0.0, 1.0, 2.0), 0.0);
  EXPECT_EQ(gammaquantile(1.0, 0.0, 2.0), DBL_MAX);
  EXPECT_EQ(gammaquantile(0.5, 0.5, -1.0), 0.0);
  EXPECT_EQ(gammaquantile(0.5, 0.5, std::numeric_limits<double>::quiet_NaN()), 0.0);
}

TEST(GammaQuantile, AgreesWithReference) {
  for (double a : {0.05, 0.5, 2.0, 30.0, 1e4}) {
    for (double p : {1e-8, 0.01, 0.3, 0.5, 0.9, 0.999999}) {
      SCOPED_TRACE(testing::Message() << "a = " << a << ", p = " << p);
      const double want = boost::math::quantile(boost::math::gamma_distribution<>(a), p);
      EXPECT_NEAR(gammaquantile(p, 1.0 - p, a), want, 1e-12 * want);
    }
  }
}

TEST(BetaQuantile, InvertsBothTailsAndRisesWithP) {
  const double tiny = std::numeric_limits<double>::denorm_min();
  const double pairs[][2] = {{0.5, 0.5}, {2.0, 3.0}, {1e-5, 2.0}, {tiny, 1.0},
                             {3e4, 1e3}, {1e15, 1e15}, {1e6, 1e15}, {5.0, 1e12}};
  for (const auto& ab : pairs) {
    const double a = ab[0];
    const double b = ab[1];
    double last = 0.0;
    for (double p : kProbabilities) {
      SCOPED_TRACE(testing::Message() << "a = " << a << ", b = " << b << ", p = " << p);
      double y = -1.0;
      const double x = betaquantile(p, 1.0 - p, a, b, &y);
      ASSERT_TRUE(x >= 0.0 && x <= 1.0);
      ASSERT_TRUE(y >= 0.0 && y <= 1.0);
      EXPECT_NEAR(x + y, 1.0, 1e-15);
      EXPECT_GE(x, last);
      last = x;
    }
  }
  for (double a : {0.3, 2.0, 40.0}) {
    for (double p : {1e-6, 0.1, 0.5, 0.95}) {
      const double want = boost::math::quantile(boost::math::beta_distribution<>(a, 3.0), p);
      EXPECT_NEAR(betaquantile(p, 1.0 - p, a, 3.0, nullptr), want, 1e-12 * want) << a << " " << p;
    }
  }
  // The complement keeps the digits of a point near 1: I_x(1, b) has the
  // upper tail (1 - x)^b, so 1 - x = q^(1/b).
  double y = 0.0;
  betaquantile(1.0 - 1e-40, 1e-40, 1.0, 2.0, &y);
  EXPECT_NEAR(y, 1e-20, 1e-33);
  EXPECT_EQ(betaquantile(0.0, 1.0, 2.0, 2.0, nullptr), 0.0);
  EXPECT_EQ(betaquantile(1.0, 0.0, 2.0, 2.0, nullptr), 1.0);
}

}  // namespace
