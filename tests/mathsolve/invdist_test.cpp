/*
 * Compares the library's quantile and distribution functions with Boost.Math over grids of
 * probabilities and shapes, then pins single known values and the results for arguments outside
 * each domain. The grids stop short of the cutoffs, and the domain tests step past them. The
 * library has to be open already when these tests run, since closed functions return 0. The
 * inverse Gaussian helpers also keep parameters between calls, so there the order of calls
 * matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <boost/math/distributions/beta.hpp>
#include <boost/math/distributions/chi_squared.hpp>
#include <boost/math/distributions/inverse_gaussian.hpp>
#include <boost/math/distributions/normal.hpp>
#include <boost/math/distributions/students_t.hpp>
#include <cfloat>
#include <cmath>
#include <vector>

#include "numerics/brcmath.h"

namespace {

namespace bm = boost::math;

// --- Standard normal ------------------------------------------------------------

TEST(Gauinv, AgreesWithTheNormalQuantileAcrossBothTails) {
  const bm::normal normal;
  // Log-spaced lower tail 1e-15 ... 0.5 and its mirror image, plus a linear
  // sweep through the centre.
  std::vector<double> ps;
  // The last exponent reached is -0.375, a probability of about 0.42; the linear sweep covers the
  // gap up to the centre.
  for (double e = -15.0; e <= -0.302; e += 0.125) ps.push_back(std::pow(10.0, e));
  for (int i = 1; i < 100; ++i) ps.push_back(i / 100.0);
  // The size is fixed before mirroring, because the loop appends to the vector it reads.
  const size_t lower = ps.size();
  for (size_t i = 0; i < lower; ++i) ps.push_back(1.0 - ps[i]);
  for (double p : ps) {
    if (p == 0.5) continue;
    EXPECT_NEAR(gauinv(p), bm::quantile(normal, p), 2e-8) << "p " << p;
  }
}

TEST(Gauinv, SpecialValues) {
  EXPECT_NEAR(gauinv(0.975), 1.959963984540054, 2e-8);
  EXPECT_NEAR(gauinv(0.025), -gauinv(0.975), 1e-13);
  // Zero is the true quantile only for 0.5; for the others it marks a refusal. Although 1e-21 lies
  // between 0 and 1 it is refused as well, so the lower cutoff is somewhere below the 1e-15 tested
  // above.
  for (double p : {0.5, 0.0, 1.0, 1e-21, 1.0 + 1e-9, -0.25, 1.5, double(NAN)}) EXPECT_EQ(gauinv(p), 0.0) << p;
}

// --- Chi-squared --------------------------------------------------------------

TEST(Chi2inv, AgreesWithTheChiSquaredQuantile) {
  const double dfs[] = {0.05, 0.3, 0.5, 1.0, 2.0, 3.5, 5.0, 10.0, 30.0, 100.0, 1000.0, 1e5};
  const double ps[] = {2e-6, 1e-5, 1e-3, 0.01, 0.05, 0.25, 0.5, 0.75, 0.95, 0.99, 0.9999, 0.999998};
  for (double df : dfs) {
    const bm::chi_squared chi(df);
    for (double p : ps) {
      const double expected = bm::quantile(chi, p);
      // The margin has to be relative because the quantiles span a huge range: for df 0.05 and p
      // 2e-6 the result is around 1e-228, while for df 1e5 it is near 1e5.
      EXPECT_NEAR(chi2inv(p, df), expected, 1e-6 * expected) << "df " << df << " p " << p;
    }
  }
}

TEST(Chi2inv, PublishedValuesAndDomain) {
  EXPECT_NEAR(chi2inv(0.95, 1.0), 3.841458820694124, 1e-6);
  EXPECT_NEAR(chi2inv(0.95, 10.0), 18.307038053275146, 1e-5);
  // The accepted range is narrower than (0, 1). The grid above still succeeds at 2e-6 and
  // 0.999998, while 1e-6 and 0.9999985 give 0.
  EXPECT_EQ(chi2inv(1e-6, 5.0), 0.0);
  EXPECT_EQ(chi2inv(0.9999985, 5.0), 0.0);
  EXPECT_EQ(chi2inv(0.95, 0.0), 0.0);
  EXPECT_EQ(chi2inv(0.95, -3.0), 0.0);
  EXPECT_EQ(chi2inv(NAN, 3.0), 0.0);
}

// --- Beta ---------------------------------------------------------------------

// The median of a symmetric beta distribution is 1/2 (the reference's own
// search fails on some of these).
double ReferenceBetaQuantile(double p, double a, double b) {
  return a == b && p == 0.5 ? 0.5 : bm::ibeta_inv(a, b, p);
}

TEST(Betainv, AgreesWithTheInverseIncompleteBetaFunction) {
  const double shapes[] = {0.2, 0.5, 1.0, 2.0, 5.0, 20.0};
  const double ps[] = {1e-4, 0.01, 0.1, 0.3, 0.5, 0.7, 0.9, 0.99, 0.9999};
  // The margin is absolute, so very small quantiles are only shown to be near 0: for a = 0.2, b =
  // 1 and p = 1e-4 the exact value is p^5 = 1e-20.
  for (double a : shapes)
    for (double b : shapes)
      for (double p : ps)
        EXPECT_NEAR(betainv(p, a, b), ReferenceBetaQuantile(p, a, b), 5e-7) << "a " << a << " b " << b << " p " << p;
}

TEST(Betainv, SpecialValuesAndDomain) {
  EXPECT_NEAR(betainv(0.5, 2.0, 2.0), 0.5, 5e-7);
  // With both shapes 1 the distribution is uniform, so the quantile equals p.
  EXPECT_NEAR(betainv(0.3, 1.0, 1.0), 0.3, 5e-7);
  // I_x(a, 1) = x^a.
  EXPECT_NEAR(betainv(0.2, 3.0, 1.0), std::cbrt(0.2), 5e-7);
  // A p of 1 is refused with 0 too, although the quantile there would be 1.
  for (double p : {0.0, 1.0, -0.5, 1.5, double(NAN)}) EXPECT_EQ(betainv(p, 2.0, 3.0), 0.0) << p;
  EXPECT_EQ(betainv(0.5, -1.0, 2.0), 0.0);
  EXPECT_EQ(betainv(0.5, 2.0, 0.0), 0.0);
}

// --- Student's t ----------------------------------------------------------------

TEST(Tdist, AgreesWithTheTDistributionFunctionOnBothSides) {
  for (double df : {1.0, 2.0, 3.0, 7.5, 30.0, 1000.0}) {
    const bm::students_t t(df);
    EXPECT_DOUBLE_EQ(tdist(0.0, df), 0.5);
    for (double x : {-30.0, -4.0, -1.0, -0.1, 0.1, 0.5, 1.0, 2.0, 4.0, 30.0})
      EXPECT_NEAR(tdist(x, df), bm::cdf(t, x), 1e-6) << "df " << df << " t " << x;
  }
  EXPECT_EQ(tdist(1.0, 0.0), 0.0);
}

TEST(Tdistinv, AgreesWithTheTQuantile) {
  const double dfs[] = {1.0, 1.2, 1.5, 2.0, 3.0, 4.0, 5.0, 7.0, 10.0, 30.0, 100.0, 1e4, 1e6};
  const double ps[] = {0.5, 0.55, 0.6, 0.75, 0.9, 0.95, 0.975, 0.99, 0.995, 0.999, 0.9999, 0.99999};
  for (double df : dfs) {
    const bm::students_t t(df);
    for (double p : ps) {
      const double expected = bm::quantile(t, p);
      // The margin is absolute for quantiles up to 1 and relative above. For df 1 and p 0.99999
      // the quantile is about 31831, which allows an error of about 0.32.
      EXPECT_NEAR(tdistinv(p, df), expected, 1e-5 * std::max(1.0, expected)) << "df " << df << " p " << p;
      // Below the median the quantile is the mirror image.
      EXPECT_NEAR(tdistinv(1.0 - p, df), -expected, 1e-5 * std::max(1.0, expected)) << "df " << df << " p " << p;
    }
  }
}

TEST(Tdistinv, PublishedValuesAndDomain) {
  EXPECT_NEAR(tdistinv(0.975, 10.0), 2.2281388519649385, 1e-5);
  EXPECT_NEAR(tdistinv(0.975, 1.0), 12.706204736432095, 1e-5);
  EXPECT_NEAR(tdistinv(0.975, 2.0), 4.302652729911275, 1e-5);
  EXPECT_NEAR(tdistinv(0.5, 10.0), 0.0, 1e-12);
  // The two ends are not mirror images: p = 1 gives DBL_MAX but p = 0 gives 0. The largest
  // negative value appears only for a tiny positive p such as 1e-300, checked last.
  EXPECT_EQ(tdistinv(1.0, 5.0), DBL_MAX);
  EXPECT_EQ(tdistinv(0.0, 5.0), 0.0);
  EXPECT_EQ(tdistinv(1.5, 5.0), 0.0);
  EXPECT_EQ(tdistinv(-0.5, 5.0), 0.0);
  EXPECT_EQ(tdistinv(0.975, 0.0), 0.0);
  // Degrees of freedom below 1 are refused, while the grid above starts at exactly 1.
  EXPECT_EQ(tdistinv(0.975, 0.8), 0.0);
  EXPECT_EQ(tdistinv(1e-300, 5.0), -DBL_MAX);
}

// --- Inverse Gaussian -------------------------------------------------------------

// The reference is computed in long double, where exp(2 lambda / mu) and the
// tiny normal tail it multiplies are both representable up to lambda / mu of
// some thousands.
long double ReferenceCdf(double x, double lambda, double mu) {
  // Boost takes the mean before the shape, the reverse of the library's order of lambda, then mu.
  return bm::cdf(bm::inverse_gaussian_distribution<long double>(mu, lambda), static_cast<long double>(x));
}

TEST(InverseGaussianCdf, AgreesWithTheReferenceForLargeShapeToMeanRatios) {
  // The ratios straddle the point where exp(2 lambda / mu) leaves the range of double: 354 gives
  // exp(708), which still fits, and 400 gives exp(800), which does not.
  const double ratios[] = {0.01, 0.1, 1.0, 3.0, 10.0, 20.0, 50.0, 100.0, 300.0, 354.0, 400.0, 1000.0};
  const double xs[] = {0.02, 0.1, 0.2, 0.3,  0.5, 0.7, 0.8, 0.9, 0.95, 0.98, 1.0,
                       1.02, 1.05, 1.1, 1.2, 1.5, 2.0, 3.0, 5.0, 10.0, 30.0, 300.0};
  for (double mu : {1.0, 0.37, 42.0}) {
    for (double ratio : ratios) {
      const double lambda = ratio * mu;
      for (double rx : xs) {
        // Scaling x and lambda with mu leaves the probability unchanged, so each mu repeats the
        // same curve at another scale.
        const double x = rx * mu;
        const double expected = static_cast<double>(ReferenceCdf(x, lambda, mu));
        EXPECT_NEAR(inversegaussiancdf(x, lambda, mu), expected, 1e-6)
            << "lambda " << lambda << " mu " << mu << " x " << x;
      }
    }
  }
}

TEST(InverseGaussianCdf, ZeroOutsideItsDomainAndOneFarOut) {
  EXPECT_EQ(inversegaussiancdf(-1.0, 1.0, 1.0), 0.0);
  EXPECT_EQ(inversegaussiancdf(0.0, 1.0, 1.0), 0.0);
  EXPECT_EQ(inversegaussiancdf(1.0, 0.0, 1.0), 0.0);
  EXPECT_EQ(inversegaussiancdf(1.0, 1.0, -2.0), 0.0);
  EXPECT_EQ(inversegaussiancdf(NAN, 1.0, 1.0), 0.0);
  EXPECT_NEAR(inversegaussiancdf(1e6, 1.0, 1.0), 1.0, 1e-12);
  EXPECT_NEAR(inversegaussiancdf(1e300, 1.0, 1.0), 1.0, 1e-12);
}

TEST(InverseGaussianSlots, SetModeStoresAndEvaluateModeUsesTheStoredValues) {
  const double lambda = 2.5;
  const double mu = 1.5;
  const bm::inverse_gaussian ig(mu, lambda);
  // An x of 0 makes these two calls store their parameters and return 0. They have to come before
  // the loop, whose calls take no parameters or pass zeros that are not used.
  EXPECT_EQ(igdfi(0.0, lambda, mu), 0.0);
  EXPECT_EQ(iginvi(0.0, 0.3, lambda, mu), 0.0);
  for (double x : {0.2, 1.0, 1.5, 4.0}) {
    EXPECT_NEAR(igdfib(x), bm::pdf(ig, x), 1e-12) << x;
    EXPECT_DOUBLE_EQ(igdfi(x, 0.0, 0.0), igdfib(x));
    // The stored probability 0.3 is subtracted, so this function crosses zero at the 0.3 quantile.
    EXPECT_NEAR(iginvib(x), bm::cdf(ig, x) - 0.3, 1e-6) << x;
    EXPECT_DOUBLE_EQ(iginvi(x, 0.0, 0.0, 0.0), iginvib(x));
  }
  EXPECT_EQ(igdfib(0.0), 0.0);
  EXPECT_EQ(igdfib(-1.0), 0.0);
  igdfi(0.0, -1.0, mu);  // a stored shape that is not positive gives 0
  EXPECT_EQ(igdfib(1.0), 0.0);
}

TEST(Iginv, AgreesWithTheInverseGaussianQuantile) {
  const double ratios[] = {0.1, 0.5, 1.0, 2.0, 5.0, 10.0};
  const double ps[] = {1e-6, 1e-3, 0.01, 0.1, 0.25, 0.5, 0.75, 0.9, 0.99, 0.999, 0.999999};
  for (double mu : {1.0, 0.2, 30.0}) {
    for (double ratio : ratios) {
      const double lambda = ratio * mu;
      const bm::inverse_gaussian_distribution<long double> ig(mu, lambda);
      for (double p : ps) {
        const double expected = static_cast<double>(bm::quantile(ig, static_cast<long double>(p)));
        // A relative margin keeps the check equally strict for each mu, since the quantiles grow
        // in proportion to it.
        EXPECT_NEAR(iginv(p, lambda, mu), expected, 1e-6 * expected)
            << "lambda " << lambda << " mu " << mu << " p " << p;
      }
    }
  }
}

TEST(Iginv, SpecialValuesAndDomain) {
  EXPECT_NEAR(iginv(0.5, 1.0, 1.0), 0.675841305695239, 1e-6);
  EXPECT_EQ(iginv(0.0, 1.0, 1.0), 0.0);
  EXPECT_EQ(iginv(-0.5, 1.0, 1.0), 0.0);
  // Only p = 1 itself maps to DBL_MAX; anything above it is refused with 0.
  EXPECT_EQ(iginv(1.0, 1.0, 1.0), DBL_MAX);
  EXPECT_EQ(iginv(1.2, 1.0, 1.0), 0.0);
  EXPECT_EQ(iginv(0.5, 0.0, 1.0), 0.0);
  EXPECT_EQ(iginv(0.5, 1.0, -1.0), 0.0);
  EXPECT_EQ(iginv(NAN, 1.0, 1.0), 0.0);
}

}  // namespace
