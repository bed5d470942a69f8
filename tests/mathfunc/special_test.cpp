/*
 * Checks the gamma, beta, binomial, error function and log-logistic routines of brcmath against
 * Boost.Math, a table of reference values and closed forms. The incomplete gamma and beta
 * functions get the closest look: accuracy in the smaller tail, agreement at very large shapes,
 * and monotone values across grids that span their changes of method. Tolerances are relative
 * where a routine should keep its digits and absolute where a value is formed as a complement.
 * LargeShapeCases feeds the table to one test; the remaining tests build their own arguments.
 */
#include <gtest/gtest.h>

#include <boost/math/special_functions/beta.hpp>
#include <boost/math/special_functions/erf.hpp>
#include <boost/math/special_functions/gamma.hpp>
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "numerics/brcmath.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

TEST(GammaLn, AgreesWithReferenceOnADenseGridUpTo100) {
  double worst = 0.0;
  double worstAt = 0.0;
  for (int i = 1; i <= 100000; ++i) {
    // Formed by multiplication rather than by adding 0.001 repeatedly, so rounding does not build
    // up along the grid.
    const double x = i * 0.001;
    const double err = std::fabs(gammaln(x) - boost::math::lgamma(x));
    if (err > worst) {
      worst = err;
      worstAt = x;
    }
  }
  // One check on the largest error gives a single message with its place instead of up to 100000
  // separate failures.
  EXPECT_LT(worst, 2e-10) << "at x = " << worstAt;
}

TEST(GammaLn, SpecialPointsAndNegativeArguments) {
  EXPECT_EQ(gammaln(1.0), 0.0);
  EXPECT_NEAR(gammaln(2.0), 0.0, 1e-10);
  // Zero and the negative integers are poles, and gammaln answers 0 there. The same 0 is the true
  // value at 1, so a caller cannot tell a pole from the result alone.
  EXPECT_EQ(gammaln(0.0), 0.0);
  EXPECT_EQ(gammaln(-3.0), 0.0);
  EXPECT_NEAR(gammaln(0.5), std::log(std::sqrt(kPi)), 1e-10);
  // Gamma(-0.5) is -2 sqrt(pi); the logarithm is taken of its absolute value, about 1.2655.
  EXPECT_NEAR(gammaln(-0.5), std::log(2.0 * std::sqrt(kPi)), 1e-10);
  // ln|Gamma| of negative non-integers, through the shifts up to 1 and, far
  // out, through the reflection formula.
  for (double x : {-0.001, -0.3, -1.5, -2.7, -7.25, -20.5, -99.9, -150.5, -159.5, -170.5, -200.25,
                   -1000.5, -123456.75}) {
    SCOPED_TRACE(x);
    const double ref = boost::math::lgamma(x);
    EXPECT_NEAR(gammaln(x), ref, 1e-10 * std::max(1.0, std::fabs(ref)));
  }
}

TEST(GammaLn, ExtremeArgumentsEndPromptly) {
  EXPECT_TRUE(std::isnan(gammaln(std::numeric_limits<double>::quiet_NaN())));
  EXPECT_TRUE(std::isnan(gammaln(-std::numeric_limits<double>::infinity())));
  // A negative non-integer of huge magnitude must not be walked up one by one.
  const double x = -1e15 - 0.5;
  // Doubles near 1e15 are 0.125 apart, so the half in x is kept and x is no pole. A walk by ones
  // would need about 1e15 steps.
  const double ref = boost::math::lgamma(x);
  EXPECT_NEAR(gammaln(x), ref, 1e-9 * std::fabs(ref));
}

TEST(Factorials, LogFactorialBinomialCoefficientAndBeta) {
  EXPECT_NEAR(factln(5.0), std::log(120.0), 1e-10);
  EXPECT_NEAR(factln(0.0), 0.0, 1e-10);
  // Coefficients of this size must come out as exact whole numbers, hence the comparison for
  // equality.
  EXPECT_EQ(bico(5.0, 2.0), 10.0);
  EXPECT_EQ(bico(10.0, 0.0), 1.0);
  EXPECT_EQ(bico(20.0, 10.0), 184756.0);
  // 50 over 25 = 126410606437752: about ten significant digits, not exact.
  EXPECT_NEAR(bico(50.0, 25.0), 126410606437752.0, 126410606437752.0 * 1e-9);

  const double pairs[][2] = {{0.5, 0.5}, {1.0, 1.0}, {2.0, 3.0}, {0.1, 7.5}, {30.0, 45.0}, {80.0, 2.5}};
  for (const auto& p : pairs) {
    SCOPED_TRACE(p[0]);
    const double ref = boost::math::beta(p[0], p[1]);
    EXPECT_NEAR(beta(p[0], p[1]), ref, 1e-9 * ref);
    // An absolute error in the logarithm corresponds to a relative error in beta itself, so no
    // scaling by the size of ref is needed.
    EXPECT_NEAR(betaln(p[0], p[1]), std::log(ref), 3e-10);
  }
}

TEST(GammaP, AgreesWithReferenceForShapesUpTo300) {
  const double shapes[] = {0.05, 0.5, 1.0, 1.5, 3.0, 7.3, 10.0, 25.0, 50.0, 99.5, 150.0, 300.0};
  const double ratios[] = {0.01, 0.1, 0.3, 0.5, 0.8, 0.95, 1.0, 1.05, 1.2, 1.5, 2.0, 3.0, 5.0};
  for (double a : shapes) {
    for (double r : ratios) {
      const double x = a * r;
      SCOPED_TRACE(testing::Message() << "a = " << a << ", x = " << x);
      const double p = boost::math::gamma_p(a, x);
      EXPECT_NEAR(gammap(a, x), p, 1e-6 * p);
      // Splits the grid at x = a + 1. For a = 1 and r = 2, x is 2 and the upper tail is compared;
      // for a = 300 and r = 1, x stays below 301 and gammaser is compared directly.
      if (x >= a + 1.0) {
        const double q = boost::math::gamma_q(a, x);
        EXPECT_NEAR(gammaq(a, x), q, 1e-6 * q);
      } else {
        EXPECT_NEAR(gammaser(a, x), p, 1e-6 * p);
      }
    }
  }
}

TEST(GammaP, ClosedFormDomainAndExtremes) {
  for (double x : {0.0, 1e-8, 0.3, 1.0, 2.0, 10.0, 40.0}) {
    // For shape 1 the distribution is exponential. The added 1e-15 matters at small x: at x = 0
    // the relative part of the tolerance is zero, and at 1e-8 the subtraction from 1 has itself
    // lost digits.
    EXPECT_NEAR(gammap(1.0, x), 1.0 - std::exp(-x), 1e-7 * (1.0 - std::exp(-x)) + 1e-15) << x;
  }
  EXPECT_EQ(gammap(3.0, 0.0), 0.0);
  EXPECT_EQ(gammaser(3.0, 0.0), 0.0);
  // Arguments outside the domain, NaN included, give 0 rather than a NaN, so a result of 0 does
  // not prove that the arguments were valid.
  EXPECT_EQ(gammap(-1.0, 2.0), 0.0);
  EXPECT_EQ(gammap(0.0, 2.0), 0.0);
  EXPECT_EQ(gammap(2.0, -1.0), 0.0);
  EXPECT_EQ(gammaser(-1.0, 2.0), 0.0);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(gammap(nan, 2.0), 0.0);
  EXPECT_EQ(gammap(2.0, nan), 0.0);
  // Far out in the upper tail the distribution function is 1, not a NaN
  // from overflowing convergents.
  EXPECT_EQ(gammap(2.0, 1e200), 1.0);
  EXPECT_EQ(gammap(2.0, std::numeric_limits<double>::infinity()), 1.0);
  EXPECT_EQ(gammaq(2.0, 1e200), 0.0);
}

// Boost.Math's own precision, without the promotion to long double (whose
// incomplete gamma series gives up at large shapes; beyond 1e9 the committed
// quadrature table is the reference).
using DoublePolicy = boost::math::policies::policy<boost::math::policies::promote_double<false>>;

TEST(GammaP, BothTailsAgreeWithReferenceFromTinyToLargeShapes) {
  // The tail that is formed directly keeps its relative digits; the other is
  // its complement. Shapes from the smallest double through the switches of
  // method (x = a + 1, Temme's expansion above a = 20 within 40 % of a).
  const double tiny = std::numeric_limits<double>::denorm_min();
  const double shapes[] = {tiny, 1e-300, 1e-10, 0.01, 0.5, 1.0, 2.5, 10.0, 19.5, 20.5,
                           50.0, 150.0, 250.0, 1000.0, 1e4, 1e5};
  const double ratios[] = {1e-3, 0.1, 0.5, 0.59, 0.61, 0.9, 0.99, 1.0, 1.01, 1.1, 1.39, 1.41, 2.0, 5.0, 20.0};
  for (double a : shapes) {
    for (double r : ratios) {
      // The floor of 1e-3 keeps x meaningful for the tiniest shapes, where a * r would underflow
      // or nearly vanish; for them x runs from 1e-6 to 0.02.
      const double x = std::max(a, 1e-3) * r;
      SCOPED_TRACE(testing::Message() << "a = " << a << ", x = " << x);
      const double p = boost::math::gamma_p(a, x);
      const double q = boost::math::gamma_q(a, x);
      const double small = std::min(p, q);
      // The smaller tail is asked for by its own function, since a complement cannot hold it: with
      // q = 1e-20, 1 - p in doubles is 0 and has no digits of q left.
      const double got = p < q ? gammap(a, x) : gammaq(a, x);
      // Below this size a relative comparison comes close to the underflow range, where doubles
      // lose precision; such tails get the absolute check that follows.
      if (small > 1e-290) {
        EXPECT_NEAR(got, small, 1e-12 * small);
      }
      EXPECT_NEAR(gammap(a, x), p, 2e-15);
      EXPECT_NEAR(gammaq(a, x), q, 2e-15);
    }
  }
}

// One line of data/large_shapes.csv (made by make_large_shapes.py).
struct LargeShapeCase {
  std::string kind;
  double a, b, x, lower, upper;
};

std::vector<LargeShapeCase> LargeShapeCases() {
  std::ifstream in(std::string(ORV_TEST_DATA) + "/large_shapes.csv");
  std::vector<LargeShapeCase> cases;
  std::string line;
  std::getline(in, line);  // header
  while (std::getline(in, line)) {
    // With commas turned into spaces, an empty field disappears and the later ones move up, so the
    // last extraction fails and the row is skipped without a message.
    std::replace(line.begin(), line.end(), ',', ' ');
    std::istringstream fields(line);
    LargeShapeCase c;
    fields >> c.kind >> c.a >> c.b >> c.x >> c.lower >> c.upper;
    if (fields) cases.push_back(c);
  }
  return cases;
}

TEST(IncompleteFunctions, LargeShapesAgreeWithQuadratureReference) {
  // Shapes 1e3 to 1e15, points within six standard deviations of the mean:
  // the region where the sum of logarithms once cancelled to nothing.
  const std::vector<LargeShapeCase> cases = LargeShapeCases();
  // Catches a missing file and a table whose rows were mostly skipped, both of which would
  // otherwise let the loop pass with little or nothing checked.
  ASSERT_GT(cases.size(), 100u);
  for (const LargeShapeCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " a = " << c.a << ", b = " << c.b << ", x = " << c.x);
    if (c.kind == "gamma") {
      EXPECT_NEAR(gammap(c.a, c.x), c.lower, 1e-13 * c.lower);
      EXPECT_NEAR(gammaq(c.a, c.x), c.upper, 1e-13 * c.upper);
    } else {
      // The lower tail keeps its digits where it is the smaller; the upper
      // tail is checked through the swapped function where 1 - x is exact.
      const double small = std::min(c.lower, c.upper);
      // A lower tail of 1e-9 must match to 1e-22, while one of 0.999 is held to 3e-15, since near
      // 1 a double has no finer digits to compare.
      EXPECT_NEAR(betai(c.a, c.b, c.x), c.lower, c.lower == small ? 1e-13 * small : 3e-15);
      // From 0.5 up to 1 the subtraction 1 - x is exact in doubles. Below that it may round, and
      // at large shapes a tiny shift in x moves the tail by more than the tolerance.
      if (c.x >= 0.5) {
        EXPECT_NEAR(betai(c.b, c.a, 1.0 - c.x), c.upper, 1e-13 * c.upper);
      }
    }
  }
}

TEST(IncompleteFunctions, AgreeWithBoostForShapesUpTo1e9) {
  for (double a : {1e3, 1e6, 1e9}) {
    for (double s : {-5.0, -1.0, 0.0, 0.5, 2.0, 5.0}) {
      // A gamma variable of shape a has mean a and standard deviation sqrt(a): for a = 1e6 and s =
      // 2, x is 1002000.
      const double x = a + s * std::sqrt(a);
      SCOPED_TRACE(testing::Message() << "a = " << a << ", x = " << x);
      const double p = boost::math::gamma_p(a, x, DoublePolicy());
      // Scaled by the smaller tail, with a floor for rounding near 1: p = 0.999 allows 1e-15 +
      // 1e-15.
      EXPECT_NEAR(gammap(a, x), p, 1e-12 * std::min(p, 1.0 - p) + 1e-15);
    }
  }
  for (double a : {1e3, 1e6, 1e9}) {
    for (double ratio : {1.0, 3.0}) {
      const double b = ratio * a;
      const double mean = a / (a + b);
      // Standard deviation of the beta distribution; for a = b = 1e6 it is about 3.5e-4 around the
      // mean 0.5.
      const double sd = std::sqrt(a * b / ((a + b) * (a + b) * (a + b + 1.0)));
      for (double s : {-5.0, -2.0, 0.0, 1.0, 4.0}) {
        const double x = mean + s * sd;
        SCOPED_TRACE(testing::Message() << "a = " << a << ", b = " << b << ", x = " << x);
        const double i = boost::math::ibeta(a, b, x);
        EXPECT_NEAR(betai(a, b, x), i, 1e-11 * std::min(i, 1.0 - i) + 1e-15);
      }
    }
  }
}

TEST(IncompleteFunctions, MonotoneAndInsideTheUnitIntervalAcrossTheirMethods) {
  // Fine grids across every switch of method: the series and the fraction,
  // Temme's expansion, the expansion of the beta function 3 standard
  // deviations either side of its mean, and the limit form of tiny shapes.
  const double tiny = std::numeric_limits<double>::denorm_min();
  for (double a : {tiny, 1e-20, 0.3, 20.5, 3500.0, 2147483648.0, 1e15, 1e300}) {
    // For shapes below 1 the width is taken as 1, so the grid runs from 0 to about 12. At a =
    // 1e300 twelve deviations are lost in rounding and the 4001 points are all a itself, which is
    // why equal neighbours must be accepted.
    const double sd = std::sqrt(std::max(a, 1.0));
    const double lo = std::max(0.0, a - 12.0 * sd);
    const double hi = a + 12.0 * sd;
    double last = -1.0;
    for (int i = 0; i <= 4000; ++i) {
      const double x = lo + (hi - lo) * i / 4000.0;
      const double p = gammap(a, x);
      const double q = gammaq(a, x);
      ASSERT_TRUE(p >= 0.0 && p <= 1.0 && q >= 0.0 && q <= 1.0) << a << " " << x;
      ASSERT_NEAR(p + q, 1.0, 1e-15) << a << " " << x;
      ASSERT_GE(p, last) << "a = " << a << ", x = " << x;
      last = p;
    }
  }
  const double pairs[][2] = {{tiny, tiny}, {tiny, 0.5}, {1e-20, 3.0}, {0.5, 0.5}, {2.0, 3500.0},
                             {3500.0, 4000.0}, {1e6, 1e15}, {1e15, 1e15}, {1e300, 1e300}};
  for (const auto& ab : pairs) {
    const double a = ab[0];
    const double b = ab[1];
    const double mean = a / (a + b);
    // Written with quotients because a * b would overflow for 1e300 and 1e300. For two tiny shapes
    // the mean and the deviation are both 0.5, and the clamped grid covers the whole unit
    // interval.
    const double sd = std::sqrt(mean * (b / (a + b)) / (a + b + 1.0));
    const double lo = std::max(0.0, mean - 6.0 * sd);
    const double hi = std::min(1.0, mean + 6.0 * sd);
    double last = -1.0;
    for (int i = 0; i <= 4000; ++i) {
      const double x = lo + (hi - lo) * i / 4000.0;
      const double p = betai(a, b, x);
      ASSERT_TRUE(p >= 0.0 && p <= 1.0) << a << " " << b << " " << x;
      ASSERT_GE(p, last) << "a = " << a << ", b = " << b << ", x = " << x;
      last = p;
    }
  }
}

TEST(IncompleteFunctions, ExtremeArgumentsEndWithANumber) {
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(gammap(DBL_MAX, 1.0), 0.0);
  EXPECT_EQ(gammaq(1.0, DBL_MAX), 0.0);
  // Comparing a value with itself fails just for a NaN, so this asks for a number without fixing
  // which one.
  EXPECT_EQ(gammap(DBL_MAX, DBL_MAX), gammap(DBL_MAX, DBL_MAX));
  EXPECT_EQ(gammap(inf, 5.0), 0.0);
  EXPECT_EQ(gammaq(inf, 5.0), 1.0);
  EXPECT_EQ(betai(DBL_MAX, DBL_MAX, 0.25), 0.0);
  EXPECT_EQ(betai(DBL_MAX, DBL_MAX, 0.75), 1.0);
  // An infinite first shape gathers the distribution at 1, so nothing lies below 0.5; an infinite
  // second shape gathers it at 0. Two equal huge shapes gather it at 0.5, hence 0 at 0.25 and 1 at
  // 0.75.
  EXPECT_EQ(betai(inf, 2.0, 0.5), 0.0);
  EXPECT_EQ(betai(2.0, inf, 0.5), 1.0);
  EXPECT_EQ(betai(-1.0, 2.0, 0.5), 0.0);
}

TEST(BetaI, AgreesWithReference) {
  const double shapes[] = {0.2, 0.5, 1.0, 2.0, 5.0, 20.0, 100.0};
  const double xs[] = {1e-4, 0.01, 0.1, 0.25, 0.5, 0.75, 0.9, 0.99, 0.9999};
  for (double a : shapes) {
    for (double b : shapes) {
      for (double x : xs) {
        SCOPED_TRACE(testing::Message() << "a = " << a << ", b = " << b << ", x = " << x);
        EXPECT_NEAR(betai(a, b, x), boost::math::ibeta(a, b, x), 1e-6);
      }
    }
  }
}

// Points at or below 0 give 0 and points at or above 1 give 1. A shape of zero or a NaN point
// gives 0, as a plain value with no sign of an error.
TEST(BetaI, EndsAndDegenerateShapes) {
  EXPECT_EQ(betai(2.0, 3.0, 0.0), 0.0);
  EXPECT_EQ(betai(2.0, 3.0, -0.5), 0.0);
  EXPECT_EQ(betai(2.0, 3.0, 1.0), 1.0);
  EXPECT_EQ(betai(2.0, 3.0, 1.5), 1.0);
  EXPECT_EQ(betai(0.0, 3.0, 0.5), 0.0);
  EXPECT_EQ(betai(3.0, 0.0, 0.5), 0.0);
  EXPECT_EQ(betai(2.0, 3.0, std::numeric_limits<double>::quiet_NaN()), 0.0);
  // Shapes 1 and 1 make the distribution uniform, so the result is x itself.
  for (double x : {0.001, 0.2, 0.5, 0.77, 0.999}) EXPECT_NEAR(betai(1.0, 1.0, x), x, 1e-7) << x;
}

// P(X >= k) for X binomial(n, p), summed directly.
double BinomialUpperTail(int n, double p, int k) {
  double sum = 0.0;
  for (int j = std::max(k, 0); j <= n; ++j) {
    double c = 1.0;
    for (int i = 1; i <= j; ++i) c = c * (n - j + i) / i;
    sum += c * std::pow(p, j) * std::pow(1.0 - p, n - j);
  }
  return sum;
}

TEST(BinomialTail, UpperTailProbabilities) {
  EXPECT_EQ(bicum(10.0, 0.5, 0.0), 1.0);
  EXPECT_EQ(bicum(10.0, 0.5, -3.0), 1.0);
  // At least one success in ten fair trials is the complement of none: 1 - 1/1024, about 0.99902.
  EXPECT_NEAR(bicum(10.0, 0.5, 1.0), 1.0 - std::pow(0.5, 10), 1e-7);
  EXPECT_EQ(bicum(10.0, 0.5, 11.0), 0.0);
  EXPECT_EQ(bicum(10.0, 0.5, 14.0), 0.0);
  const struct {
    int n;
    double p;
  } cases[] = {{1, 0.3}, {5, 0.1}, {12, 0.5}, {30, 0.02}, {40, 0.73}};
  for (const auto& c : cases) {
    for (int k = 1; k <= c.n; ++k) {
      SCOPED_TRACE(testing::Message() << "n = " << c.n << ", p = " << c.p << ", k = " << k);
      EXPECT_NEAR(bicum(c.n, c.p, k), BinomialUpperTail(c.n, c.p, k), 1e-6);
    }
  }
}

TEST(ErrorFunction, AgreesWithReferenceAndIsOdd) {
  // The namespace must be spelled out here, because the C library has functions named erf and erfc
  // too.
  EXPECT_EQ(brcmath::erf(0.0), 0.0);
  EXPECT_EQ(brcmath::erfc(0.0), 1.0);
  for (int i = 1; i <= 600; ++i) {
    const double x = i * 0.01;
    SCOPED_TRACE(x);
    EXPECT_NEAR(brcmath::erf(x), boost::math::erf(x), 1e-6);
    // Oddness is required to the last bit, which holds if the sign is applied after the value for
    // |x| is found.
    EXPECT_EQ(brcmath::erf(-x), -brcmath::erf(x));
    EXPECT_NEAR(brcmath::erfc(x), boost::math::erfc(x), 3e-7);
    EXPECT_NEAR(brcmath::erfc(-x), boost::math::erfc(-x), 3e-7);
    EXPECT_NEAR(brcmath::erf(x) + brcmath::erfc(x), 1.0, 3e-7);
  }
}

// g_r = Gamma(1 + r/k) Gamma(1 - r/k) = (r pi / k) / sin(r pi / k).
double LogLogisticRawMoment(int r, double k) {
  const double t = r * kPi / k;
  return t / std::sin(t);
}

TEST(LogLogistic, ThirdMomentAndVarianceTerms) {
  // The first value lies just above 3, where the third moment blows up: at k = 3.01, g3 is already
  // about 300.
  for (double k : {3.01, 3.5, 4.0, 6.0, 10.0, 50.0}) {
    SCOPED_TRACE(k);
    const double g1 = LogLogisticRawMoment(1, k);
    const double g2 = LogLogisticRawMoment(2, k);
    const double g3 = LogLogisticRawMoment(3, k);
    const double mu3 = g3 - 3.0 * g1 * g2 + 2.0 * g1 * g1 * g1;
    const double var = g2 - g1 * g1;
    // The g_r carry the relative error of two gammaln values (about 2e-10);
    // the differences pass it on, scaled by the sizes of their terms.
    const double eMu3 = 1e-9 * (g3 + 3.0 * g1 * g2 + 2.0 * g1 * g1 * g1);
    const double eVar = 1e-9 * (g2 + g1 * g1);
    // Squaring a value with error e shifts it by at most 2 |mu3| e + e^2. For the cubed variance
    // the leading term 3 var^2 e is used.
    EXPECT_NEAR(loglogisticcalc1(k), mu3 * mu3, 2.0 * std::fabs(mu3) * eMu3 + eMu3 * eMu3);
    EXPECT_NEAR(loglogisticcalc2(k), var * var * var, 3.0 * var * var * eVar);
  }
  // At k = 3 and below the third moment does not exist; both functions then give 0, even at k = 3,
  // where the variance is still finite.
  for (double k : {3.0, 2.0, 0.0, -4.0}) {
    EXPECT_EQ(loglogisticcalc1(k), 0.0) << k;
    EXPECT_EQ(loglogisticcalc2(k), 0.0) << k;
  }
}

}  // namespace
