// The Weibull likelihood fit of 10^5 values whose shape is about 1 (a
// Weibull law of shape 1 and an exponential law, drawn as bench_grid draws
// its samples weibull/k1/seed2 and exponential/scale2/seed1): the profile
// over the lower end is nearly flat there, its slope in the logarithm of the
// end's distance below the smallest value of the order of 1e-4. On the
// first sample it rises towards the smallest value all the way, and the
// exponential placed on the smallest value is the fit; on the second it
// has a maximum some 1e-8 below the smallest value, about 0.02 more
// likely than the exponential there. The fit is at least as likely as the
// drawn law and the exponential on the smallest value (each summed here in
// long double), and takes at most 75 and 46 counted passes (every sum over
// the values counted; more with the search from the least distance in steps
// of a tenth, the march's check fitting all the points' profile at the least
// distance again or the alternation repeating its returns to the minimum).
// The samples run in the Release build only.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "distributions/distribution.h"
#include "distributions/passes.h"
#include "support.h"
#include "tests/support/law_zoo.h"

namespace {

// The log-likelihood of the Weibull law of shape k and scale b from the
// location g (0 unless given): each term in double, summed in long double.
double WeibullLaw(const std::vector<double>& x, double k, double b, double g = 0.0) {
  const double lnDensity = std::log(k / b);
  long double sum = 0.0L;
  for (const double v : x) {
    const double z = (v - g) / b;
    sum += lnDensity + (k - 1.0) * std::log(z) - std::pow(z, k);
  }
  return static_cast<double>(sum);
}

// The log-likelihood of the exponential law placed on the smallest value,
// its scale the mean distance from it: -n ln(scale) - n.
double ExponentialOnTheSmallest(const std::vector<double>& x) {
  long double smallest = x[0], sum = 0.0L;
  for (const double v : x) smallest = v < smallest ? v : smallest;
  for (const double v : x) sum += v - smallest;
  const long double n = static_cast<long double>(x.size());
  return static_cast<double>(-n * std::log(sum / n) - n);
}

// 10^7 values of the exponential law of scale 2, drawn as bench_grid draws
// its growth sample exponential/scale2/seed<seed> of that size.
std::vector<double> ManyExponentialValues(std::uint64_t seed) {
  std::mt19937_64 gen(0x5eed0000u + 7919u * seed + 4u);
  std::vector<double> x(10000000);
  std::exponential_distribution<double> exponential(0.5);
  for (double& v : x) v = exponential(gen);
  return x;
}

struct FlatCase {
  const char* name;
  std::uint64_t seed;
  bool exponential;  // drawn from the exponential law of scale 2, else Weibull(1, 2)
  long most;         // counted passes: every sum over the values
};

}  // namespace

#ifdef NDEBUG
TEST(WeibullLowerEnd, ShapeAboutOneOnManyValues) {
  const FlatCase cases[] = {{"weibull/k1/seed2", 0x5eed0000u + 7919u * 2u + 1u, false, 75},
                            {"exponential/scale2/seed1", 0x5eed0000u + 7919u * 1u + 4u, true, 46}};
  const int index = FamilyIndex("weibull");
  ASSERT_GE(index, 0);
  for (const FlatCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::mt19937_64 gen(c.seed);
    std::vector<double> x(100000);
    std::exponential_distribution<double> exponential(0.5);
    std::weibull_distribution<double> weibull(1.0, 2.0);
    for (double& v : x) v = c.exponential ? exponential(gen) : weibull(gen);
    const long before = LikelihoodPassCount();
    DistPtr fit = FitLikelihood(index, x, 0.0);
    const long passes = LikelihoodPassCount() - before;
    ASSERT_TRUE(fit);
    ASSERT_TRUE(fit->EstimateDone()) << "error " << fit->CalcError();
    const double loglik = LogLikelihood(index, {fit->P1(), fit->P2(), fit->P3(), 0.0}, x);
    const double law = WeibullLaw(x, 1.0, 2.0);
    const double onSmallest = ExponentialOnTheSmallest(x);
    EXPECT_GE(loglik, law - 1e-9 * std::fabs(law));
    EXPECT_GE(loglik, onSmallest - 1e-9 * std::fabs(onSmallest));
    if (c.exponential) {
      // The maximum below the smallest value, not the exponential on it.
      EXPECT_GT(loglik, onSmallest + 1e-4);
    }
    EXPECT_LE(passes, c.most);
  }
}

// 10^7 values of the exponential law of scale 2 (drawn as bench_grid draws
// its sample exponential/scale2/seed2 of that size): the likelihood has its
// maximum at a shape of about 1.00008, some 1.6e-11 below the smallest value
// (1.2e-7), less than 1e-12 of the range. The fit finds it there, not the
// exponential on the smallest value: at least as likely as the drawn law and
// 0.05 more likely than that exponential (it is 0.054 more likely), and more
// likely than the same shape and scale with the location twice or half as
// far below the smallest value.
TEST(WeibullLowerEnd, ManyValuesWithTheMaximumVeryCloseToTheSmallestValue) {
  const int index = FamilyIndex("weibull");
  ASSERT_GE(index, 0);
  const std::vector<double> x = ManyExponentialValues(2);
  const auto [least, most] = std::minmax_element(x.begin(), x.end());
  const double smallest = *least, largest = *most;
  DistPtr fit = FitLikelihood(index, x, 0.0);
  ASSERT_TRUE(fit);
  ASSERT_TRUE(fit->EstimateDone()) << "error " << fit->CalcError();
  const double g = fit->P1(), a = fit->P2(), b = fit->P3();
  const double d = smallest - g;
  EXPECT_GT(a, 1.0);
  EXPECT_GT(d, 0.0);
  EXPECT_LT(d, 1e-12 * (largest - smallest));
  const double loglik = WeibullLaw(x, a, b, g);
  EXPECT_GE(loglik, WeibullLaw(x, 1.0, 2.0));
  EXPECT_GT(loglik, ExponentialOnTheSmallest(x) + 0.05);
  EXPECT_GT(loglik, WeibullLaw(x, a, b, smallest - 2.0 * d));
  EXPECT_GT(loglik, WeibullLaw(x, a, b, smallest - 0.5 * d));
}

// 10^7 values of the exponential law of scale 2 (drawn as bench_grid draws
// its growth sample exponential/scale2/seed6 of that size): the thinned
// samples' steps end at the edge towards the smallest value (a shape below
// 1 there), all the values' at a shape above 1 closer to it than the search
// range's least distance, where the search from that distance ends and the
// one closer to the smallest value goes on from the profile fitted there.
// The fit ends above 1 at least as likely as the drawn law and the
// exponential on the smallest value, and more likely than the same shape
// and scale with the location twice or half as far below that value, in
// at most 41 counted passes: 38 of the search and 3 of the answer's
// certification (its terms, and the exponential law fitted and valued).
TEST(WeibullLowerEnd, ManyValuesWhoseSamplesEndAtTheEdgeEndAboveShapeOne) {
  const int index = FamilyIndex("weibull");
  ASSERT_GE(index, 0);
  const std::vector<double> x = ManyExponentialValues(6);
  const double smallest = *std::min_element(x.begin(), x.end());
  const long before = LikelihoodPassCount();
  DistPtr fit = FitLikelihood(index, x, 0.0);
  const long passes = LikelihoodPassCount() - before;
  ASSERT_TRUE(fit);
  ASSERT_TRUE(fit->EstimateDone()) << "error " << fit->CalcError();
  const double g = fit->P1(), a = fit->P2(), b = fit->P3();
  const double d = smallest - g;
  EXPECT_GT(a, 1.0);
  EXPECT_GT(d, 0.0);
  const double loglik = WeibullLaw(x, a, b, g);
  EXPECT_GE(loglik, WeibullLaw(x, 1.0, 2.0));
  EXPECT_GE(loglik, ExponentialOnTheSmallest(x));
  EXPECT_GE(loglik, WeibullLaw(x, a, b, smallest - 2.0 * d));
  EXPECT_GE(loglik, WeibullLaw(x, a, b, smallest - 0.5 * d));
  EXPECT_LE(passes, 41);
}
#endif

// Zoo samples on which the likelihood rises without end as the lower end
// runs away from the values and the shape grows (towards the family's
// limit law): the alternation of shape and location crawls along that
// ridge, its changes shrinking ever more slowly, and would run its 5000
// cycles (some 35,000 passes over the values) before the fit refuses. It
// ends at once when the rate of its changes cannot reach the tolerance in
// the cycles left, or when it has spent its passes, and the fit refuses as
// before.
TEST(WeibullLowerEnd, AlternationCrawlingTowardsTheLimitEndsWithinItsPasses) {
  for (const char* name : {"u-shaped/plain/1", "rising-to-end/plain/2", "rising-to-end/rounded/34"}) {
    SCOPED_TRACE(name);
    const zoo::Sample sample = zoo::Remade(name, 2000);
    ASSERT_EQ(sample.values.size(), 2000u);
    const long before = LikelihoodPassCount();
    DistPtr fit = FitLikelihood(FamilyIndex("weibull"), sample.values, 0.0);
    const long passes = LikelihoodPassCount() - before;
    ASSERT_TRUE(fit);
    EXPECT_FALSE(fit->EstimateDone());
    EXPECT_EQ(fit->CalcError(), 287);
    EXPECT_LE(passes, 1200);
  }
}
