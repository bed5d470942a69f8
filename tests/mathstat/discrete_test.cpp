#include <gtest/gtest.h>

#include <algorithm>
#include <boost/math/distributions/binomial.hpp>
#include <boost/math/distributions/hypergeometric.hpp>
#include <boost/math/distributions/negative_binomial.hpp>
#include <boost/math/distributions/poisson.hpp>
#include <cfloat>
#include <cmath>
#include <functional>
#include <sstream>
#include <string>

#include "numerics/brcmath.h"
#include "tests/mathstat/csv.h"

namespace {

using mathstat::ReadTable;

// --- Quantile oracle ------------------------------------------------------------

// The convention of the library's discrete quantiles from a reference
// distribution function F: k is the smallest support point with F(k) >= p,
// and the answer is the point before it, or the lowest point when that is k.
// Levels whose answer turns on the last digits of F (p within `tie` of F(k)
// or F(k - 1), relative to the smaller tail) are reported as undecided.
struct Oracle {
  bool decided;
  double answer;
};

Oracle ReferenceQuantile(const std::function<double(double)>& F, double lowest, double top, double p,
                         double tie) {
  // Smallest k in [lowest, top] with F(k) >= p (top when none), by bisection.
  double k = lowest;
  if (F(lowest) < p) {
    double a = lowest;  // F(a) < p
    double b = top;
    while (b - a > 1.0) {
      const double mid = std::floor(a + (b - a) / 2.0);
      if (F(mid) >= p)
        b = mid;
      else
        a = mid;
    }
    k = b;
  }
  const auto near = [&](double j) {
    if (j < lowest) return false;
    const double f = F(j);
    return std::fabs(f - p) <= tie * std::min(p, 1.0 - p);
  };
  if (near(k) || near(k - 1.0)) return {false, 0.0};
  return {true, std::max(lowest, k - 1.0)};
}

const double kLevels[] = {1e-6, 0.001, 0.01, 0.1, 0.25, 0.3, 0.5, 0.6, 0.75, 0.8, 0.9, 0.95, 0.99, 0.999, 1 - 1e-6};

std::string Where(const char* what, double a, double b, double p) {
  std::ostringstream s;
  s.precision(17);
  s << what << "(" << p << "; " << a << ", " << b << ")";
  return s.str();
}

// --- Hypergeometric -------------------------------------------------------------

struct HyperCase {
  unsigned n, K, N;
};

// Small and large populations (the products up to 600, log-factorials above),
// samples above half the population, and tails that underflow.
const HyperCase kHyperCases[] = {{5, 3, 10},      {3, 3, 10},       {1, 1, 2},        {20, 7, 50},
                                 {10, 50, 100},   {80, 30, 100},    {7, 95, 100},     {100, 300, 600},
                                 {250, 400, 600}, {599, 300, 600},  {300, 200, 601},  {1000, 3000, 10000},
                                 {400, 1500, 20000}, {2000, 2000, 4000}, {60, 2, 700}, {3, 650, 700}};

TEST(Hypergeometric, ProbabilitiesAndDistributionFunctionMatchReference) {
  for (const auto& c : kHyperCases) {
    SCOPED_TRACE(::testing::Message() << "n = " << c.n << ", K = " << c.K << ", N = " << c.N);
    const boost::math::hypergeometric_distribution<double> ref(c.K, c.n, c.N);
    const unsigned lo = c.n + c.K > c.N ? c.n + c.K - c.N : 0;
    const unsigned hi = std::min(c.n, c.K);
    const unsigned stride = std::max(1u, (hi - lo) / 120);
    int misses = 0;
    for (unsigned x = lo; x <= hi && misses < 5; x += stride) {
      const double pmf = boost::math::pdf(ref, x);
      const double cdf = boost::math::cdf(ref, x);
      const double got = hyperg(c.n, c.K, c.N, x);
      const double gotCum = hypercum(c.n, c.K, c.N, x);
      const bool ok = std::fabs(got - pmf) <= 1e-300 + 1e-9 * pmf && std::fabs(gotCum - cdf) <= 1e-12 + 1e-9 * cdf;
      if (!ok) {
        ++misses;
        ADD_FAILURE() << "x = " << x << ": hyperg " << got << " (want " << pmf << "), hypercum " << gotCum
                      << " (want " << cdf << ")";
      }
    }
  }
}

// Populations far beyond the products: a sample of 3 from 10^15 items of
// which 3 are successes against the closed forms, and large samples against
// the binomial limit (the relative difference is of order n x / N, below
// 1e-4 here). The distribution function stays in [0, 1] and rises.
TEST(Hypergeometric, LargePopulations) {
  const double N = 1e15;
  // P(X = 1) = 9 (N - 3)(N - 4) / (N (N - 1)(N - 2)), P(X = 2) = 18 (N - 3) / (N (N - 1)(N - 2)).
  const double p1 = 9.0 * (N - 3.0) / N * (N - 4.0) / (N - 1.0) / (N - 2.0);
  const double p2 = 18.0 * (N - 3.0) / N / (N - 1.0) / (N - 2.0);
  EXPECT_NEAR(hyperg(3, 3, N, 1), p1, 1e-13 * p1);
  EXPECT_NEAR(hyperg(3, 3, N, 2), p2, 1e-13 * p2);
  EXPECT_NEAR(hyperg(3, 3, N, 3), 6.0 / N / (N - 1.0) / (N - 2.0), 1e-13 * 6e-45);
  EXPECT_NEAR(1.0 - hypercum(3, 3, N, 0), p1 + p2, 1e-13);
  for (double n : {2147483648.0, 1e9}) {
    for (double K : {2147483648.0, 3e7}) {
      SCOPED_TRACE(::testing::Message() << "n = " << n << ", K = " << K);
      const boost::math::binomial_distribution<double> limit(n, K / N);
      double last = 0.0;
      for (double x = 0; x <= 200; x += 1) {
        const double mass = hyperg(n, K, N, x);
        const double F = hypercum(n, K, N, x);
        const double want = boost::math::pdf(limit, x);
        if (want > 1e-250) {
          EXPECT_NEAR(mass, want, 1e-3 * want) << x;
        }
        EXPECT_NEAR(F, boost::math::cdf(limit, x), 1e-4) << x;
        EXPECT_TRUE(mass >= 0.0 && mass <= 1.0) << x;
        EXPECT_TRUE(F >= last && F <= 1.0) << x << " " << F << " " << last;
        last = F;
      }
    }
  }
}

// Levels below the rounding of 1 - p still give quantiles in order, between
// the true quantile of the level and that of a level the arithmetic
// resolves (the distribution function is known to about 1e-16 there).
TEST(PoissonQuantile, LevelsBelowTheRoundingOfOne) {
  using Down = boost::math::policies::policy<
      boost::math::policies::discrete_quantile<boost::math::policies::integer_round_down>>;
  for (double lambda : {30.0, 1000.0, 1e6}) {
    const boost::math::poisson_distribution<double, Down> law(lambda);
    const double resolved = boost::math::quantile(law, 1e-12);
    double last = 0.0;
    for (double p : {1e-300, 1e-100, 1e-20, 1e-16}) {
      const double q = poissoninv(p, lambda);
      EXPECT_GE(q, last) << lambda << " " << p;
      if (p < 1e-16) {
        EXPECT_GE(q, boost::math::quantile(law, p)) << lambda << " " << p;
      }
      EXPECT_LE(q, resolved) << lambda << " " << p;
      last = q;
    }
  }
}

TEST(Hypergeometric, SmallCasesOutsideTheSupportAndDegenerateSamples) {
  EXPECT_NEAR(hyperg(5, 3, 10, 1), 5.0 / 12.0, 1e-15);
  EXPECT_EQ(hyperg(5, 3, 10, 4), 0.0);
  EXPECT_EQ(hyperg(0, 3, 10, 0), 1.0);
  EXPECT_EQ(hyperg(5, 3, 10, -1), 0.0);
  EXPECT_EQ(hyperg(10, 3, 10, 3), 1.0);  // the whole population
  EXPECT_EQ(hyperg(10, 3, 10, 2), 0.0);
  EXPECT_EQ(hyperg(4, 0, 10, 0), 1.0);
  EXPECT_EQ(hyperg(4, 10, 10, 4), 1.0);
  EXPECT_EQ(hyperg(8, 5, 10, 2), 0.0);  // at least 3 successes are drawn
  EXPECT_NEAR(hypercum(5, 3, 10, 1), 0.5, 1e-15);
  EXPECT_EQ(hypercum(5, 3, 10, 3), 1.0);
  EXPECT_EQ(hypercum(5, 3, 10, 7), 1.0);
  EXPECT_EQ(hypercum(5, 3, 10, -1), 0.0);
  EXPECT_NEAR(hypercum(3, 3, 10, 1), 49.0 / 60.0, 1e-15);
  EXPECT_EQ(hypercum(8, 5, 10, 2), 0.0);
}

TEST(Hypergeometric, NonIntegerPointsAndImpossibleParameters) {
  // No mass between the integers; the distribution function steps there.
  EXPECT_EQ(hyperg(5, 3, 10, 1.5), 0.0);
  EXPECT_NEAR(hypercum(5, 3, 10, 1.5), 0.5, 1e-15);
  EXPECT_NEAR(hypercum(5, 3, 10, 1.999), 0.5, 1e-15);
  // Counts are rounded down.
  EXPECT_NEAR(hyperg(5.7, 3.2, 10.9, 1), 5.0 / 12.0, 1e-15);
  const double nan = std::nan("");
  const double bad[][3] = {{11, 3, 10}, {5, 11, 10}, {-1, 3, 10}, {5, -1, 10}, {5, 3, 0}, {5, 3, -10},
                           {nan, 3, 10}, {5, nan, 10}, {5, 3, nan}, {5, 3, HUGE_VAL}, {5, 3, 1e17}};
  for (const auto& b : bad) {
    SCOPED_TRACE(::testing::Message() << b[0] << ", " << b[1] << ", " << b[2]);
    EXPECT_EQ(hyperg(b[0], b[1], b[2], 1), 0.0);
    EXPECT_EQ(hypercum(b[0], b[1], b[2], 1), 0.0);
    EXPECT_EQ(hyperinv(0.5, b[0], b[1], b[2]), 0.0);
  }
  EXPECT_EQ(hyperg(5, 3, 10, nan), 0.0);
  EXPECT_EQ(hypercum(5, 3, 10, nan), 0.0);
  EXPECT_EQ(hypercum(5, 3, 10, HUGE_VAL), 1.0);
  EXPECT_EQ(hypercum(5, 3, 10, -HUGE_VAL), 0.0);
}

TEST(Hypergeometric, QuantilesFollowTheConvention) {
  EXPECT_EQ(hyperinv(0.4, 5, 3, 10), 0.0);  // F(0) = 1/12, F(1) = 1/2
  EXPECT_EQ(hyperinv(0.6, 5, 3, 10), 1.0);
  EXPECT_EQ(hyperinv(0.05, 5, 3, 10), 0.0);
  EXPECT_EQ(hyperinv(1.0, 5, 3, 10), 3.0);
  EXPECT_EQ(hyperinv(0.5, 8, 5, 10), 3.0);  // support 3..5, F(3) = 2/9
  EXPECT_EQ(hyperinv(0.1, 8, 5, 10), 3.0);
  EXPECT_EQ(hyperinv(std::nan(""), 5, 3, 10), 0.0);
  for (const auto& c : kHyperCases) {
    const boost::math::hypergeometric_distribution<double> ref(c.K, c.n, c.N);
    const double lo = c.n + c.K > c.N ? c.n + c.K - c.N : 0;
    const double top = std::min(c.n, c.K);
    const auto F = [&](double k) { return boost::math::cdf(ref, static_cast<unsigned>(k)); };
    for (double p : kLevels) {
      const Oracle want = ReferenceQuantile(F, lo, top, p, 1e-7);
      if (!want.decided) continue;
      EXPECT_EQ(hyperinv(p, c.n, c.K, c.N), want.answer) << Where("hyperinv", c.n, c.K, p) << ", N = " << c.N;
    }
    EXPECT_EQ(hyperinv(1.0, c.n, c.K, c.N), top);
  }
}

// --- Logarithmic series ---------------------------------------------------------

TEST(LogarithmicSeries, DistributionFunctionMatchesReference) {
  // mpmath at 40 digits through the Lerch transcendent; x from 1 to 10^9,
  // theta from 0.01 to 1 - 1e-9.
  const auto rows = ReadTable("logser_cdf.csv", 3);
  ASSERT_GT(rows.size(), 250u);
  int misses = 0;
  for (const auto& r : rows) {
    const double got = cumlog(r[0], r[1]);
    if (!(std::fabs(got - r[2]) <= 1e-12) && ++misses <= 8)
      ADD_FAILURE() << "cumlog(" << r[0] << ", " << r[1] << ") = " << got << ", want " << r[2];
  }
  EXPECT_EQ(misses, 0);
}

TEST(LogarithmicSeries, SmallValuesAndDomain) {
  EXPECT_NEAR(cumlog(1, 0.5), 0.5 / std::log(2.0), 1e-15);  // 0.7213
  EXPECT_NEAR(cumlog(2, 0.5), 0.625 / std::log(2.0), 1e-15);
  EXPECT_NEAR(cumlog(2.9, 0.5), 0.625 / std::log(2.0), 1e-15);  // rounded down
  EXPECT_EQ(cumlog(0.5, 0.3), 0.0);
  EXPECT_EQ(cumlog(3, 1), 0.0);
  EXPECT_EQ(cumlog(3, 0), 0.0);
  EXPECT_EQ(cumlog(3, -0.5), 0.0);
  EXPECT_EQ(cumlog(std::nan(""), 0.5), 0.0);
  EXPECT_EQ(cumlog(3, std::nan("")), 0.0);
  EXPECT_EQ(cumlog(HUGE_VAL, 0.5), 1.0);
}

TEST(LogarithmicSeries, QuantilesMatchReference) {
  const auto rows = ReadTable("logser_quantile.csv", 3);
  ASSERT_GT(rows.size(), 100u);
  for (const auto& r : rows) EXPECT_EQ(logarithmicinv(r[0], r[1]), r[2]) << Where("logarithmicinv", r[1], 0, r[0]);
  EXPECT_EQ(logarithmicinv(0.1, 0.5), 1.0);
  EXPECT_EQ(logarithmicinv(0.0, 0.5), 1.0);
  EXPECT_EQ(logarithmicinv(1.0, 0.5), DBL_MAX);
  EXPECT_EQ(logarithmicinv(0.5, 1.0), 0.0);
  EXPECT_EQ(logarithmicinv(0.5, 0.0), 0.0);
  EXPECT_EQ(logarithmicinv(std::nan(""), 0.5), 0.0);
}

// --- Poisson, binomial and negative binomial quantiles -------------------------

TEST(PoissonQuantile, FollowsTheConvention) {
  EXPECT_EQ(poissoninv(0.3, 1), 0.0);  // F(0) = 0.3679
  EXPECT_EQ(poissoninv(0.5, 1), 0.0);  // F(1) = 0.7358
  EXPECT_EQ(poissoninv(0.8, 1), 1.0);  // F(2) = 0.9197
  EXPECT_EQ(poissoninv(1.0, 1), DBL_MAX);
  EXPECT_EQ(poissoninv(0.0, 1), 0.0);
  EXPECT_EQ(poissoninv(0.5, 0), 0.0);
  EXPECT_EQ(poissoninv(0.5, -2), 0.0);
  EXPECT_EQ(poissoninv(std::nan(""), 2), 0.0);
  for (double lambda : {0.1, 1.0, 3.7, 10.0, 45.5, 200.0, 1000.0, 25000.0}) {
    const boost::math::poisson_distribution<double> ref(lambda);
    const auto F = [&](double k) { return boost::math::cdf(ref, k); };
    for (double p : kLevels) {
      const Oracle want = ReferenceQuantile(F, 0, 1e9, p, 1e-5);
      if (!want.decided) continue;
      EXPECT_EQ(poissoninv(p, lambda), want.answer) << Where("poissoninv", lambda, 0, p);
    }
  }
}

TEST(BinomialQuantile, FollowsTheConvention) {
  EXPECT_EQ(binomialinv(1.0, 0.5, 10), 10.0);
  EXPECT_EQ(binomialinv(0.0005, 0.5, 10), 0.0);
  EXPECT_EQ(binomialinv(0.5, 0.5, 0), 0.0);
  // A certain success puts the whole mass at n; a certain failure at 0.
  EXPECT_EQ(binomialinv(0.5, 1.0, 7), 7.0);
  EXPECT_EQ(binomialinv(0.5, 0.0, 7), 0.0);
  EXPECT_EQ(binomialinv(0.5, 1.5, 7), 0.0);
  EXPECT_EQ(binomialinv(0.5, 0.5, -3), 0.0);
  for (int n : {1, 5, 10, 37, 100, 1000}) {
    for (double prob : {0.01, 0.2, 0.5, 0.77, 0.99}) {
      const boost::math::binomial_distribution<double> ref(n, prob);
      const auto F = [&](double k) { return boost::math::cdf(ref, k); };
      for (double p : kLevels) {
        const Oracle want = ReferenceQuantile(F, 0, n, p, 1e-5);
        if (!want.decided) continue;
        EXPECT_EQ(binomialinv(p, prob, n), want.answer) << Where("binomialinv", prob, n, p);
      }
    }
  }
}

TEST(NegativeBinomialQuantile, FollowsTheConvention) {
  EXPECT_EQ(negbinomialinv(1.0, 0.5, 3), DBL_MAX);
  EXPECT_EQ(negbinomialinv(0.1, 0.5, 3), 0.0);  // F(0) = 0.125
  EXPECT_EQ(negbinomialinv(0.5, 1.0, 3), 0.0);
  EXPECT_EQ(negbinomialinv(0.5, 0.0, 3), 0.0);
  EXPECT_EQ(negbinomialinv(0.5, 0.5, 0), 0.0);
  for (double s : {1.0, 2.5, 5.0, 30.0}) {
    for (double prob : {0.05, 0.3, 0.5, 0.9}) {
      const boost::math::negative_binomial_distribution<double> ref(s, prob);
      const auto F = [&](double k) { return boost::math::cdf(ref, k); };
      for (double p : kLevels) {
        const Oracle want = ReferenceQuantile(F, 0, 1e9, p, 1e-5);
        if (!want.decided) continue;
        EXPECT_EQ(negbinomialinv(p, prob, s), want.answer) << Where("negbinomialinv", prob, s, p);
      }
    }
  }
}

TEST(DiscreteQuantiles, LevelsJustAboveAndBelowASupportPoint) {
  // p a little above F(k) gives k, a little below gives k - 1: the root of the
  // continuous extension then lies close to k, on one side or the other.
  struct Case {
    const char* name;
    std::function<double(double)> F;
    std::function<double(double)> quantile;
    double k;
  };
  const boost::math::poisson_distribution<double> poisson(10000.0);
  const boost::math::binomial_distribution<double> binomial(400, 0.3);
  const boost::math::negative_binomial_distribution<double> negbin(20.0, 0.02);
  const Case cases[] = {
      {"poisson", [&](double k) { return boost::math::cdf(poisson, k); },
       [](double p) { return poissoninv(p, 10000.0); }, 10050},
      {"poisson", [&](double k) { return boost::math::cdf(poisson, k); },
       [](double p) { return poissoninv(p, 10000.0); }, 9931},
      {"binomial", [&](double k) { return boost::math::cdf(binomial, k); },
       [](double p) { return binomialinv(p, 0.3, 400); }, 127},
      {"negbin", [&](double k) { return boost::math::cdf(negbin, k); },
       [](double p) { return negbinomialinv(p, 0.02, 20.0); }, 1003},
  };
  for (const auto& c : cases) {
    const double f = c.F(c.k);
    const double step = std::min(c.F(c.k + 1) - f, f - c.F(c.k - 1));
    for (double frac : {0.001, 0.01, 0.1}) {
      EXPECT_EQ(c.quantile(f + frac * step), c.k) << c.name << " above F(" << c.k << ") by " << frac;
      EXPECT_EQ(c.quantile(f - frac * step), c.k - 1) << c.name << " below F(" << c.k << ") by " << frac;
    }
  }
}

TEST(DiscreteQuantiles, ContextFunctionsKeepTheirParameters) {
  // Set mode answers 0; evaluate mode measures F(x) - p in sign.
  EXPECT_EQ(poissoninvi(0.0, 0.5, 1.0), 0.0);
  EXPECT_NEAR(poissoninvib(1.0), 2.0 / std::exp(1.0) - 0.5, 1e-6);
  EXPECT_NEAR(poissoninvi(0.0, 0.0, 0.0), 1.0 / std::exp(1.0) - 0.5, 1e-6);
  EXPECT_EQ(binomialinvi(0.0, 0.25, 0.5, 4), 0.0);
  EXPECT_NEAR(binomialinvib(1.0), 5.0 / 16.0 - 0.25, 1e-6);
  EXPECT_EQ(negbinomialinvi(0.0, 0.1, 0.5, 3.0), 0.0);
  EXPECT_NEAR(negbinomialinvib(0.0), 0.125 - 0.1, 1e-6);
  EXPECT_EQ(logarithmicinvi(0.0, 0.5, 0.5), 0.0);
  EXPECT_NEAR(logarithmicinvib(1.0), 0.5 / std::log(2.0) - 0.5, 1e-15);
}

}  // namespace
