#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "numerics/brcmath.h"
#include "tests/mathstat/csv.h"

namespace {

using mathstat::ReadTable;

// Compares every row of a reference table and reports the first few misses
// and the largest difference, instead of one line per row.
class Misses {
 public:
  explicit Misses(std::string what) : what_(std::move(what)) {}
  void Check(double got, double want, double tolerance, const std::string& where) {
    const double diff = std::fabs(got - want);
    if (!(diff <= tolerance)) {
      if (count_ < 8) ADD_FAILURE() << what_ << " at " << where << ": got " << got << ", want " << want;
      ++count_;
    }
    if (diff > worst_ || std::isnan(diff)) worst_ = diff;
    ++rows_;
  }
  ~Misses() {
    EXPECT_EQ(count_, 0) << what_ << ": " << count_ << " of " << rows_ << " rows missed, worst " << worst_;
  }

 private:
  std::string what_;
  int count_ = 0;
  int rows_ = 0;
  double worst_ = 0.0;
};

std::string At(double n, double v) { return "n = " + std::to_string(static_cast<int>(n)) + ", " + std::to_string(v); }

// --- Two-sided Kolmogorov-Smirnov distribution --------------------------------

TEST(KsTwoSided, ExactDistributionMatchesReferenceForSamplesUpTo100) {
  // scipy's kstwo, n = 2..100, D from the far lower to the far upper tail.
  const auto rows = ReadTable("kstwo_cdf.csv", 3);
  ASSERT_GT(rows.size(), 2000u);
  Misses misses("ksstat2inv");
  for (const auto& r : rows) {
    const int n = static_cast<int>(r[0]);
    misses.Check(ksstat2inv(r[1] * std::sqrt(n), n), r[2], 1e-8, At(n, r[1]));
  }
}

TEST(KsTwoSided, BadFitsOfMidSizedSamplesGetProbabilitiesNearOne) {
  // A large distance must give a distribution function near 1 (a p-value near
  // 0), also where a forward recursion on the counts breaks down.
  EXPECT_NEAR(ksstat2inv(0.25 * std::sqrt(83.0), 83), 0.99995, 1e-5);
  for (int n : {55, 70, 83, 90, 100}) {
    SCOPED_TRACE(n);
    const double p = ksstat2inv(0.3 * std::sqrt(n), n);
    EXPECT_GT(p, 0.999);
    EXPECT_LE(p, 1.0);
  }
}

TEST(KsTwoSided, LowerEndOfTheSupport) {
  // P(D <= d) is 0 up to d = 1/(2n) and n! (2d - 1/n)^n up to d = 1/n.
  EXPECT_EQ(ksstat2inv(0.1, 10), 0.0);
  for (int n : {2, 5, 10, 30, 100}) {
    SCOPED_TRACE(n);
    const double rn = std::sqrt(n);
    EXPECT_LT(ksstat2inv(0.5 / n * rn, n), 1e-30);  // 0, up to the rounding of x
    EXPECT_EQ(ksstat2inv(0.4 / n * rn, n), 0.0);
    for (double f : {0.55, 0.7, 0.9, 1.0}) {
      const double d = f / n;
      const double want = std::exp(std::lgamma(n + 1.0) + n * std::log(2.0 * d - 1.0 / n));
      EXPECT_NEAR(ksstat2inv(d * rn, n), want, 1e-12 + 1e-9 * want) << "d = " << d;
    }
  }
}

TEST(KsTwoSided, PublishedCriticalValues) {
  // Five per cent critical distances of the two-sided test.
  const struct {
    int n;
    double d;
  } cases[] = {{5, 0.56328}, {10, 0.40925}, {20, 0.29408}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.n);
    EXPECT_NEAR(ksstat2inv(c.d * std::sqrt(c.n), c.n), 0.95, 5e-5);
    EXPECT_NEAR(ksstat2(0.95, c.n) / std::sqrt(c.n), c.d, 2e-5);
  }
  EXPECT_NEAR(ksstat2(0.95, 10), 1.2942, 1e-4);
}

TEST(KsTwoSided, OneObservation) {
  // D = max(U, 1 - U): P(D <= d) = 2d - 1 on [1/2, 1]; the inverse (1 + p)/2.
  const double xs[] = {0.2, 0.5, 0.6, 0.75, 0.99, 1.0, 1.7};
  const double want[] = {0.0, 0.0, 0.2, 0.5, 0.98, 1.0, 1.0};
  for (int i = 0; i < 7; ++i) EXPECT_NEAR(ksstat2inv(xs[i], 1), want[i], 1e-15) << xs[i];
  EXPECT_DOUBLE_EQ(ksstat2(0.0, 1), 0.5);
  EXPECT_DOUBLE_EQ(ksstat2(0.9, 1), 0.95);
  EXPECT_DOUBLE_EQ(ksstat2(1.0, 1), 1.0);
}

TEST(KsTwoSided, AsymptoticFormsAboveOneHundred) {
  EXPECT_NEAR(ksstat2inv(1.3581, 1000), 0.9514, 1e-4);
  // Against scipy's kstwo: close in the upper tail that decides the tests,
  // within about one per cent near the centre.
  const auto rows = ReadTable("kstwo_large.csv", 3);
  ASSERT_GT(rows.size(), 90u);
  Misses misses("ksstat2inv (n > 100)");
  for (const auto& r : rows) {
    const int n = static_cast<int>(r[0]);
    const double x = r[1] * std::sqrt(n);
    misses.Check(ksstat2inv(x, n), r[2], x >= 1.2 ? 1e-3 : 1.2e-2, At(n, x));
  }
}

TEST(KsTwoSided, QuantilesMatchReference) {
  const auto rows = ReadTable("ks_ppf.csv", 4);
  ASSERT_GT(rows.size(), 200u);
  Misses misses("ksstat2");
  for (const auto& r : rows) {
    if (r[0] != 2) continue;
    const int n = static_cast<int>(r[1]);
    misses.Check(ksstat2(r[2], n), r[3] * std::sqrt(n), 1e-6, At(n, r[2]));
  }
}

TEST(KsTwoSided, OutOfDomain) {
  EXPECT_EQ(ksstat2inv(0.0, 10), 0.0);
  EXPECT_EQ(ksstat2inv(-1.0, 10), 0.0);
  EXPECT_EQ(ksstat2inv(std::nan(""), 10), 0.0);
  EXPECT_EQ(ksstat2inv(1.0, 0), 0.0);
  EXPECT_EQ(ksstat2inv(1.0, -5), 0.0);
  EXPECT_EQ(ksstat2inv(1e6, 50), 1.0);
  EXPECT_EQ(ksstat2inv(std::sqrt(50.0), 50), 1.0);  // D = 1
  EXPECT_NEAR(ksstat2inv(1e6, 5000), 1.0, 1e-15);
  // The statistic never exceeds sqrt(n).
  EXPECT_DOUBLE_EQ(ksstat2(1.0, 10), std::sqrt(10.0));
  EXPECT_DOUBLE_EQ(ksstat2(1.0, 400), 20.0);
  EXPECT_EQ(ksstat2(0.0, 10), 0.0);
  EXPECT_EQ(ksstat2(1.5, 10), 0.0);
  EXPECT_EQ(ksstat2(-0.5, 10), 0.0);
  EXPECT_EQ(ksstat2(std::nan(""), 10), 0.0);
  EXPECT_EQ(ksstat2(0.95, 0), 0.0);
}

TEST(KsTwoSided, ContextFunctionKeepsItsTarget) {
  EXPECT_EQ(ksstat2i(0.0, 10, 0.95), 0.0);
  EXPECT_NEAR(ksstat2ib(0.40925 * std::sqrt(10.0)), 0.0, 5e-5);
  EXPECT_NEAR(ksstat2i(0.40925 * std::sqrt(10.0), 0, 0.0), 0.0, 5e-5);
  EXPECT_NEAR(ksstat2ib(0.1), -0.95, 1e-15);
}

// --- One-sided Kolmogorov-Smirnov distribution --------------------------------

TEST(KsOneSided, MatchesReferenceExactlyUpTo100AndCloselyAbove) {
  // scipy's ksone. Up to n = 100 the exact distribution; above, the
  // asymptotic form with its first correction.
  const auto rows = ReadTable("ksone_cdf.csv", 3);
  ASSERT_GT(rows.size(), 1500u);
  Misses exact("ksstatinv (exact)");
  Misses asymptotic("ksstatinv (asymptotic)");
  for (const auto& r : rows) {
    const int n = static_cast<int>(r[0]);
    const double x = r[1] * std::sqrt(n);
    if (n <= 100)
      exact.Check(ksstatinv(x, n), r[2], 1e-9, At(n, r[1]));
    else
      asymptotic.Check(ksstatinv(x, n), r[2], 3e-3, At(n, r[1]));
  }
}

TEST(KsOneSided, SmallSamplesInTheFarTail) {
  // P(D+ >= d) = (1 - d)^n once n (1 - d) < 1: the distribution function
  // reaches 1 at D = 1 and never falls.
  for (int n : {2, 3, 5}) {
    for (double d : {0.85, 0.9, 0.95, 0.99}) {
      if (n * (1.0 - d) >= 1.0) continue;
      EXPECT_NEAR(ksstatinv(d * std::sqrt(n), n), 1.0 - std::pow(1.0 - d, n), 1e-14) << n << " " << d;
    }
    EXPECT_EQ(ksstatinv(std::sqrt(n), n), 1.0);
  }
}

TEST(KsOneSided, PublishedValuesAndOneObservation) {
  EXPECT_NEAR(ksstatinv(0.36866 * std::sqrt(10.0), 10), 0.95, 5e-5);
  // For one observation D+ is uniform on (0, 1).
  EXPECT_DOUBLE_EQ(ksstatinv(0.5, 1), 0.5);
  EXPECT_DOUBLE_EQ(ksstatinv(0.999, 1), 0.999);
  EXPECT_EQ(ksstatinv(1.2, 1), 1.0);
  EXPECT_EQ(ksstatinv(3.0, 1), 1.0);
  EXPECT_DOUBLE_EQ(ksstat(0.3, 1), 0.3);
  EXPECT_EQ(ksstatinv(0.0, 10), 0.0);
  EXPECT_EQ(ksstatinv(-1.0, 10), 0.0);
  EXPECT_EQ(ksstatinv(1.0, 0), 0.0);
  EXPECT_NEAR(ksstatinv(3.0, 10), 1.0, 1e-8);
  EXPECT_EQ(ksstatinv(3.0, 1000), 1.0);  // exp(-18) < 3e-7
}

TEST(KsOneSided, QuantilesMatchReference) {
  // Including the smallest samples, where the distribution function at x = p
  // already exceeds p and the search must start lower.
  const auto rows = ReadTable("ks_ppf.csv", 4);
  Misses misses("ksstat");
  for (const auto& r : rows) {
    if (r[0] != 1) continue;
    const int n = static_cast<int>(r[1]);
    misses.Check(ksstat(r[2], n), r[3] * std::sqrt(n), 1e-6, At(n, r[2]));
  }
}

TEST(KsOneSided, AsymptoticQuantilesSolveTheClosedForm) {
  // 1 - exp(-2x^2 - b x) = p with b = 2 / (3 sqrt n) has the root
  // x = (-b + sqrt(b^2 + 8 L)) / 4, L = -ln(1 - p).
  for (int n : {150, 1000, 100000}) {
    for (double p : {0.99, 0.995, 0.999}) {
      const double b = 2.0 / (3.0 * std::sqrt(n));
      const double L = -std::log(1.0 - p);
      const double want = (-b + std::sqrt(b * b + 8.0 * L)) / 4.0;
      EXPECT_NEAR(ksstat(p, n), want, 1e-6) << "n = " << n << ", p = " << p;
    }
  }
  EXPECT_DOUBLE_EQ(ksstat(1.0, 25), 5.0);
  EXPECT_EQ(ksstat(1.5, 25), 0.0);
  EXPECT_EQ(ksstat(0.5, 0), 0.0);
}

// --- Anderson-Darling -------------------------------------------------------------

TEST(AndersonDarling, MatchesTheLimitingDistribution) {
  // R goftest's pAD(z, n = Inf, fast = FALSE).
  const auto rows = ReadTable("ad_cdf.csv", 2);
  ASSERT_GT(rows.size(), 25u);
  Misses misses("AndersonDarling");
  for (const auto& r : rows) misses.Check(AndersonDarling(r[0]), r[1], 2e-5, std::to_string(r[0]));
  EXPECT_NEAR(AndersonDarling(2.492), 0.95, 1e-4);
}

TEST(AndersonDarling, EndsOfTheRange) {
  EXPECT_EQ(AndersonDarling(7.0), 1.0);
  EXPECT_EQ(AndersonDarling(6.6000001), 1.0);
  EXPECT_EQ(AndersonDarling(1e300), 1.0);
  EXPECT_EQ(AndersonDarling(0.0), 0.0);
  EXPECT_EQ(AndersonDarling(-2.0), 0.0);
  EXPECT_EQ(AndersonDarling(std::nan("")), 0.0);
  EXPECT_GE(AndersonDarling(1e-3), 0.0);
  EXPECT_LT(AndersonDarling(1e-3), 1e-300);
}

TEST(AndersonDarling, QuadratureVersionAndItsCodes) {
  // More nodes than the default give the same value; too few report the
  // quadrature's code.
  EXPECT_NEAR(AndersonDarlingPP(2.0, 80), 0.908163225058746, 2e-5);
  EXPECT_NEAR(AndersonDarlingPP(0.5, 20), 0.253185626469655, 2e-5);
  EXPECT_EQ(AndersonDarlingPP(0.0, 20), 0.0);
  EXPECT_EQ(AndersonDarlingPP(1.0, 1), -2.0);
  EXPECT_EQ(AndersonDarlingPP(1.0, 0), -2.0);
  EXPECT_EQ(AndersonDarlingPP(1.0, -3), -2.0);
}

TEST(AndersonDarling, InverseMatchesReferenceQuantiles) {
  // R goftest's qAD(p, n = Inf, fast = FALSE); the root tolerance is 1e-4.
  const auto rows = ReadTable("ad_quantile.csv", 2);
  ASSERT_GE(rows.size(), 10u);
  Misses misses("AndersonDarlingInv");
  for (const auto& r : rows) misses.Check(AndersonDarlingInv(r[0]), r[1], 1e-3, std::to_string(r[0]));
  // The classical upper quantiles.
  EXPECT_NEAR(AndersonDarlingInv(0.90), 1.933, 1e-3);
  EXPECT_NEAR(AndersonDarlingInv(0.95), 2.492, 1e-3);
}

TEST(AndersonDarling, InverseAtTheEnds) {
  EXPECT_EQ(AndersonDarlingInv(1.0), DBL_MAX);
  // Above the distribution function at 6.6 the answer stays at 6.6.
  EXPECT_EQ(AndersonDarlingInv(0.9999), 6.6);
  EXPECT_EQ(AndersonDarlingInv(0.0), 0.0);
  EXPECT_EQ(AndersonDarlingInv(-0.1), 0.0);
  EXPECT_EQ(AndersonDarlingInv(1.1), 0.0);
  EXPECT_EQ(AndersonDarlingInv(std::nan("")), 0.0);
  // Far in the lower tail the search walks down to a small bracket.
  const double z = AndersonDarlingInv(1e-10);
  EXPECT_GT(z, 0.04);
  EXPECT_LT(z, 0.06);
}

TEST(AndersonDarling, ContextFunctionKeepsItsTarget) {
  EXPECT_EQ(AndersonDarlingInvi(0.0, 0.95), 0.0);
  EXPECT_NEAR(AndersonDarlingInvib(2.492344038), 0.0, 2e-5);
  EXPECT_NEAR(AndersonDarlingInvib(10.0), -0.05, 1e-15);
}

}  // namespace
