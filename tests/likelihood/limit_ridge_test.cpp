// Fits whose likelihood rises along a ridge towards a limit law, on many
// values: they recognise the ridge and end on it in a few passes over the
// data, however the sample lies, and as likely as the limit law allows.
//   - Pearson 5 on normal samples: the supremum along its ridge is the
//     normal law fitted to the data (closed form); the fit is more likely
//     (a maximum short of the ridge's end) or comes within a small part of
//     it;
//   - Pearson 6 on Weibull samples whose lower-bound estimate lies on the
//     smallest value: at least as likely as the gamma law with a location
//     (the limit of its ridge), fitted by the Gamma family;
//   - Johnson SU on gamma samples of shape 20, whose likelihood rises
//     towards the lognormal limit of the family: at least as likely as the
//     lognormal law with a location, fitted by the Lognormal family;
//   - Erlang on a normal sample, whose likelihood rises towards the normal
//     law as the shape grows: the shapes are not told apart on a thinned
//     sample first where its shape is past the hundreds and still growing;
//     as likely as the normal law fitted to the data, to a small part of it;
//   - Erlang on a Weibull sample whose shape at the start lies far above
//     its maximum's: the shapes on the thinned sample start next to the
//     continuous shape's maximum rather than walking there one by one;
//   - Triangular on a gamma sample of 10^6 values: the ends fitted on the
//     thinned sample only start the steps on all the values, and stop
//     where a step gains less than a hundredth;
//   - Lognormal on Weibull samples of shape 4, skewed to the left, whose
//     likelihood rises towards the normal law: the steps on the thinned
//     sample end where they meet the ridge the data's moments give, not
//     after creeping along it; as likely as the normal law, to a small
//     part of it;
//   - Power function on gamma samples of shape 20 whose shape for the
//     ends estimated from the data is barely above 1: where the likelihood
//     rises all the way to the smallest value, the fit sees it once that
//     shape falls to 1 instead of halving its way there (the ends it keeps
//     are those it kept before: the reached-likelihood table checks them).
//   - Weibull on lognormal samples of sigma 1, whose likelihood rises
//     without end towards the smallest value with a shape below 1: the
//     steps end once they stand so close to it that the other values'
//     terms no longer move, on the thinned sample and then on all the
//     values from there; the fit ends there with the two-parameter Weibull
//     law of the distances of the other values from it (solved here by
//     bisection);
//   - Gamma on a normal sample of 10^6 values whose thinned sample's climb
//     heads far out along the ridge towards the normal law: it ends there
//     at once instead of wandering in the sums' rounding; as likely as the
//     normal law, to a small part of it;
//   - Pearson 5 on normal samples whose maximum lies at shapes in the
//     millions, past the look along the ridge: the steps in the inverse
//     distance below the data reach it in a few passes.
// Passes are counted by LikelihoodPassCount; the samples, of 10^5 values,
// are drawn with fixed seeds (some of bench_grid's); Erlang's sample has
// 10^6, as has Triangular's.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "distributions/catalogue.h"
#include "distributions/distribution.h"
#include "distributions/passes.h"
#include "support.h"

namespace {

// The fit's success, counted passes and log-likelihood (logdensity.h).
struct Outcome {
  bool done = false;
  long passes = 0;
  double loglik = 0.0;
};

Outcome FitOf(int family, const std::vector<double>& data) {
  DocPtr doc = NewDoc(data);
  DistPtr dist(CreateDistribution(family));
  const long before = LikelihoodPassCount();
  dist->Mle(doc.get());
  Outcome o;
  o.passes = LikelihoodPassCount() - before;
  o.done = dist->EstimateDone();
  if (o.done) {
    o.loglik = LogLikelihood(family, {dist->P1(), dist->P2(), dist->P3(), dist->P4()}, data);
  }
  return o;
}

// `n` values of `law` shifted by `shift`, drawn from the generator of
// `seed`.
template <class Law>
std::vector<double> Drawn(std::uint64_t seed, Law law, double shift = 0.0,
                          std::size_t n = 100000) {
  std::mt19937_64 gen(seed);
  std::vector<double> x(n);
  for (double& v : x) v = shift + law(gen);
  return x;
}

// The log-likelihood of the normal law fitted to the data (variance the
// mean squared deviation).
double NormalLogLikelihood(const std::vector<double>& x) {
  double mean = 0.0;
  for (double v : x) mean += v;
  mean /= static_cast<double>(x.size());
  double squares = 0.0;
  for (double v : x) squares += (v - mean) * (v - mean);
  const double n = static_cast<double>(x.size());
  return -n / 2.0 * (std::log(2.0 * 3.141592653589793 * squares / n) + 1.0);
}

// The fit of `family` on x succeeds within 30 passes.
Outcome ExpectWithinPasses(int family, const std::vector<double>& x) {
  const Outcome fit = FitOf(family, x);
  EXPECT_TRUE(fit.done);
  EXPECT_LE(fit.passes, 30);
  return fit;
}

// The fit of `family` on x ends within 30 passes as likely as the normal
// law fitted to x, to a small part of it.
void ExpectNextToTheNormalLaw(int family, const std::vector<double>& x) {
  const Outcome fit = ExpectWithinPasses(family, x);
  if (!fit.done) return;
  const double limit = NormalLogLikelihood(x);
  EXPECT_GT(fit.loglik, limit - 1e-5 * std::fabs(limit));
}

// The fit of `family` on x ends within 30 passes at least as likely as the
// fit of `limit`, the family of the law its ridge leads to.
void ExpectAsLikelyAsTheLimitFamily(int family, int limit, const std::vector<double>& x) {
  const Outcome fit = ExpectWithinPasses(family, x);
  if (!fit.done) return;
  const Outcome other = FitOf(limit, x);
  ASSERT_TRUE(other.done);
  EXPECT_GE(fit.loglik, other.loglik - 1e-9 * std::fabs(other.loglik));
}

// Both skews of normal samples: where the family meets the data's skewness
// only at the normal law itself, and where it has a maximum far below the
// data.
TEST(LimitRidge, Pearson5OnNormalSamplesEndsNextToTheNormalLaw) {
#ifdef ORVANTA_SANITIZE
  GTEST_SKIP() << "10^5 values: the release build only";
#endif
  for (unsigned seed = 1; seed <= 5; ++seed) {
    SCOPED_TRACE(seed);
    ExpectNextToTheNormalLaw(
        kDistPearson5,
        Drawn(0x5eed0000u + 7919u * seed + 3u, std::normal_distribution<double>(50.0, 5.0)));
  }
}

TEST(LimitRidge, Pearson6StartingOnTheSmallestValueReachesTheGammaLaw) {
#ifdef ORVANTA_SANITIZE
  GTEST_SKIP() << "10^5 values: the release build only";
#endif
  for (unsigned seed = 1; seed <= 2; ++seed) {
    SCOPED_TRACE(seed);
    ExpectAsLikelyAsTheLimitFamily(
        kDistPearson6, kDistGamma,
        Drawn(0x5eed0000u + 7919u * seed + 1u, std::weibull_distribution<double>(2.0, 4.0), 10.0));
  }
}

TEST(LimitRidge, JohnsonSUTowardsTheLognormalLimitReachesTheLognormalLaw) {
#ifdef ORVANTA_SANITIZE
  GTEST_SKIP() << "10^5 values: the release build only";
#endif
  for (unsigned seed = 4; seed <= 5; ++seed) {
    SCOPED_TRACE(seed);
    ExpectAsLikelyAsTheLimitFamily(
        kDistJohnsonSU, kDistLognormal,
        Drawn(0x5eed0000u + 7919u * seed, std::gamma_distribution<double>(20.0, 3.0)));
  }
}

// 10^6 values: fewer are not thinned.
TEST(LimitRidge, ErlangOnNormalSamplesEndsNextToTheNormalLaw) {
#ifdef ORVANTA_SANITIZE
  GTEST_SKIP() << "10^6 values: the release build only";
#endif
  ExpectNextToTheNormalLaw(kDistErlang, Drawn(0x5eed0000u + 7919u * 4u + 3u,
                                               std::normal_distribution<double>(50.0, 5.0), 0.0,
                                               1000000));
}

TEST(LimitRidge, ErlangShapesStartNextToTheContinuousShape) {
#ifdef ORVANTA_SANITIZE
  GTEST_SKIP() << "10^5 values: the release build only";
#endif
  ExpectWithinPasses(kDistErlang, Drawn(0x5eed0000u + 7919u * 4u + 1u,
                                        std::weibull_distribution<double>(2.5, 4.0), 10.0));
}

TEST(LimitRidge, TriangularEndsOnAThinnedSampleOnlyStart) {
#ifdef ORVANTA_SANITIZE
  GTEST_SKIP() << "10^6 values: the release build only";
#endif
  ExpectWithinPasses(kDistTriangular, Drawn(0x5eed0000u + 7919u * 1u,
                                            std::gamma_distribution<double>(2.0, 3.0), 0.0,
                                            1000000));
}

TEST(LimitRidge, LognormalOnAThinnedSampleEndsOnTheRidgeTowardsTheNormalLaw) {
#ifdef ORVANTA_SANITIZE
  GTEST_SKIP() << "10^5 values: the release build only";
#endif
  for (unsigned seed : {2u, 4u}) {
    SCOPED_TRACE(seed);
    ExpectNextToTheNormalLaw(
        kDistLognormal,
        Drawn(0x5eed0000u + 7919u * seed + 1u, std::weibull_distribution<double>(4.0, 4.0), 10.0));
  }
}

TEST(LimitRidge, PowerFunctionRisingToTheSmallestValueEndsEarly) {
#ifdef ORVANTA_SANITIZE
  GTEST_SKIP() << "10^5 values: the release build only";
#endif
  ExpectWithinPasses(kDistPowerFunction, Drawn(0x5eed0000u + 7919u * 2u,
                                               std::gamma_distribution<double>(20.0, 3.0)));
}

// The shape and scale of the Weibull law of the distances y (all above 0)
// fitted by likelihood: the shape solves 1/a + mean ln y = sum y^a ln y /
// sum y^a (bisection: the left side less the right falls in a), the scale
// is (mean y^a)^(1/a).
std::array<double, 2> WeibullFitOfDistances(const std::vector<double>& y) {
  double meanLog = 0.0;
  for (double v : y) meanLog += std::log(v);
  meanLog /= static_cast<double>(y.size());
  const auto equation = [&](double a) {
    double j = 0.0, k = 0.0;
    for (double v : y) {
      const double l = std::log(v) - meanLog;
      const double p = std::exp(a * l);
      j += p;
      k += p * l;
    }
    return 1.0 / a - k / j;
  };
  double lo = 0.05, hi = 20.0;
  for (int i = 0; i < 200 && hi - lo > 1e-14 * hi; ++i) {
    const double mid = 0.5 * (lo + hi);
    (equation(mid) > 0.0 ? lo : hi) = mid;
  }
  const double a = 0.5 * (lo + hi);
  double j = 0.0;
  for (double v : y) j += std::exp(a * (std::log(v) - meanLog));
  return {a, std::exp(meanLog + std::log(j / static_cast<double>(y.size())) / a)};
}

TEST(LimitRidge, WeibullRisingToTheSmallestValueEndsThereInAFewPasses) {
#ifdef ORVANTA_SANITIZE
  GTEST_SKIP() << "10^5 values: the release build only";
#endif
  for (unsigned seed : {1u, 2u}) {
    SCOPED_TRACE(seed);
    const std::vector<double> x =
        Drawn(0x5eed0000u + 7919u * seed + 2u, std::lognormal_distribution<double>(1.0, 1.0));
    DocPtr doc = NewDoc(x);
    DistPtr dist(CreateDistribution(kDistWeibull));
    const long before = LikelihoodPassCount();
    dist->Mle(doc.get());
    EXPECT_LE(LikelihoodPassCount() - before, 20);
    ASSERT_TRUE(dist->EstimateDone());
    double smallest = x[0];
    for (double v : x) smallest = v < smallest ? v : smallest;
    std::vector<double> distances;
    for (double v : x) {
      if (v > smallest) distances.push_back(v - smallest);
    }
    const std::array<double, 2> law = WeibullFitOfDistances(distances);
    ASSERT_LT(law[0], 1.0);
    EXPECT_EQ(dist->P1(), smallest);
    EXPECT_NEAR(dist->P2(), law[0], 1e-7 * law[0]);
    EXPECT_NEAR(dist->P3(), law[1], 1e-7 * law[1]);
  }
}

// 10^6 values: fewer are not thinned.
TEST(LimitRidge, GammaOnANormalSampleEndsNextToTheNormalLaw) {
#ifdef ORVANTA_SANITIZE
  GTEST_SKIP() << "10^6 values: the release build only";
#endif
  ExpectNextToTheNormalLaw(kDistGamma, Drawn(0x5eed0000u + 7919u * 4u + 3u,
                                             std::normal_distribution<double>(200.0, 5.0), 0.0,
                                             1000000));
}

TEST(LimitRidge, Pearson5MaximumAtShapesInTheMillionsTakesFewPasses) {
#ifdef ORVANTA_SANITIZE
  GTEST_SKIP() << "10^5 values: the release build only";
#endif
  for (unsigned seed : {4u, 5u}) {
    SCOPED_TRACE(seed);
    const std::vector<double> x =
        Drawn(0x5eed0000u + 7919u * seed + 3u, std::normal_distribution<double>(10.0, 2.0));
    const Outcome fit = FitOf(kDistPearson5, x);
    ASSERT_TRUE(fit.done);
    EXPECT_LE(fit.passes, 15);
    const double limit = NormalLogLikelihood(x);
    EXPECT_GT(fit.loglik, limit - 1e-5 * std::fabs(limit));
  }
}

}  // namespace
