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
//   - Pearson 6 on gamma samples whose maximum lies on the ridge towards
//     the gamma law, and on a
//     lognormal sample whose start lies on the way to the Pearson 5 law:
//     at least as likely as the gamma law with a location; on normal
//     samples: as likely as the normal law, to a small part of it;
//   - Johnson SU on gamma samples of shape 20, whose likelihood rises
//     towards the lognormal limit of the family: at least as likely as the
//     lognormal law with a location, fitted by the Lognormal family;
//   - Johnson SU on normal samples, whose likelihood rises along a ridge
//     towards the normal law (delta and the scale growing together) to a
//     maximum next to it or to the lognormal limit beyond it: within 30
//     passes at 10^5 and 10^6 values, and more likely than the normal law
//     fitted to the data (closed form), the ridge's own end;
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
//   - Johnson SB on normal samples, whose likelihood has a maximum several
//     ranges out or rises towards a lognormal law that keeps one of the
//     ends (the normal law a limit of both), and on a lognormal sample,
//     whose likelihood rises towards the lognormal law with its minimum:
//     the steps go on in the inverse gaps of the ends, where those ridges
//     end at an edge; at least as likely as the normal law fitted to the
//     data, and as the lognormal law fitted by the Lognormal family;
//   - Lognormal on normal samples of 10^6 values whose thinned sample's
//     own profile rises past the normal law: the steps on the sample end
//     where a step in 1/d would go past it rather than halving their way
//     along; as likely as the normal law, to a small part of it;
//   - Lognormal on zoo samples of 10^3 values (law_zoo.h) whose likelihood
//     rises to the normal law, skewed either way or hardly at all: the walk
//     along the ridge ends at the member next to the law, as likely as the
//     law by the certification's margin (judged by the family's likelihood
//     model, which keeps its digits there), not at a point short of it;
//   - Erlang on a lognormal sample of sigma 1, where shape 1 on the
//     smallest value is the most likely: the envelope is not walked to the
//     smallest value, and shape 2 starts where its law with the
//     exponential's mean and standard deviation lies; as likely as the
//     exponential law on the smallest value (closed form);
//   - Erlang on a gamma sample of shape 2 whose shapes' maxima lie far
//     apart: each shape beside the envelope's starts where its law with
//     the last shape's mean and standard deviation lies;
//   - Power function on gamma samples of shape 20 whose shape for the
//     ends estimated from the data is barely above 1: where the likelihood
//     rises all the way to the smallest value, the fit sees it once that
//     shape falls to 1 instead of halving its way there (the ends it keeps
//     are those it kept before: the reached-likelihood table checks them);
//   - Log-logistic on normal samples and on Weibull samples of shape 4,
//     skewed to the left, whose likelihood rises along a ridge towards the
//     logistic law (the location far below the data, the shape and scale
//     growing), and on a gamma sample of shape 20, whose maximum lies at a
//     large shape: the climb on the thinned sample hands over to the steps
//     in the logistic law's terms after a few steps, and those go to the
//     logistic law at once where its local model points past it; at least
//     as likely as the logistic law, fitted by the Logistic family;
//   - Beta on lognormal samples, whose kurtosis lies above the gamma law's
//     for their skewness: at least as likely as the gamma law with a
//     location (the limit of its ridge), fitted by the Gamma family, where
//     the start's first shape puts a pole on the smallest value too; and on
//     a gamma sample of shape 5 whose thinned sample's maximum is that
//     limit while all the values have one at a finite second shape;
//   - Beta on a Weibull sample skewed a little to the left, whose steps
//     near the normal law stall on all the values short of the thinned
//     sample's maximum: the climb from the start ends within the passes, as
//     likely as the normal law to a small part of it at least;
//   - Beta on normal samples whose thinned sample's steps end far along
//     the ridge towards the normal law while all the values' maximum lies
//     next to the law of their own moments: the steps on all the values
//     start from the likelier of the two, within 14 passes in all; as
//     likely as the normal law to a small part of it at least;
//   - Beta on exponential samples, whose likelihood is highest with a
//     pole on the smallest value, and where the fit with the minimum held
//     there ends with the first shape above 1: the law with the pole that
//     the fit ends with has the first shape on its bound below 1, found in
//     a few passes rather than crept towards; the values above its minimum
//     at least as likely as under the exponential law placed on the
//     smallest value (closed form);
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
//     distance below the data reach it in a few passes;
//   - Erlang and Gamma on 10^6 values of 10^6 plus a standard normal,
//     shapes in the hundreds of millions: the climbs end where the profile
//     stops moving; as likely as the normal law, to a small part of it;
//   - Weibull on a sample of shape 1, whose profile rises to the smallest
//     value: the exponential placed there stands.
// Passes are counted by LikelihoodPassCount; the samples, of 10^5 values,
// are drawn with fixed seeds (some of bench_grid's); Erlang's samples have
// 10^6, as have Triangular's and the Lognormal's on normal samples.
#include <gtest/gtest.h>

#include <array>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

#include "distributions/catalogue.h"
#include "distributions/distribution.h"
#include "distributions/passes.h"
#include "support.h"
#include "tests/support/law_zoo.h"
#include "zoo_check.h"

namespace {

// The fit's success, counted passes and log-likelihood (logdensity.h).
struct Outcome {
  bool done = false;
  long passes = 0;
  double loglik = 0.0;
  std::array<double, 4> params = {};
};

Outcome FitOf(int family, const std::vector<double>& data) {
  DocPtr doc = NewDoc(data);
  DistPtr dist(CreateDistribution(family));
  const long before = LikelihoodPassCount(), lawsBefore = LimitLawPassCount();
  dist->Mle(doc.get());
  Outcome o;
  o.passes = LikelihoodPassCount() - before - (LimitLawPassCount() - lawsBefore);
  o.done = dist->EstimateDone();
  if (o.done) {
    o.params = {dist->P1(), dist->P2(), dist->P3(), dist->P4()};
    o.loglik = LogLikelihood(family, o.params, data);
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

// The fit of `family` on x succeeds within `most` passes.
Outcome ExpectWithinPasses(int family, const std::vector<double>& x, long most = 30) {
  const Outcome fit = FitOf(family, x);
  EXPECT_TRUE(fit.done);
  EXPECT_LE(fit.passes, most);
  return fit;
}

// The fit of `family` on x ends within `most` passes as likely as the
// normal law fitted to x, to a small part of it.
void ExpectNextToTheNormalLaw(int family, const std::vector<double>& x, long most = 30) {
  const Outcome fit = ExpectWithinPasses(family, x, most);
  if (!fit.done) return;
  const double limit = NormalLogLikelihood(x);
  EXPECT_GT(fit.loglik, limit - 1e-5 * std::fabs(limit));
}

// A sample with the name its failures are traced under.
struct NamedSample {
  const char* name;
  std::vector<double> x;
};

// The fit of `family` on x ends within 30 passes at least as likely as the
// fit of `limit`, the family of the law its ridge leads to, less `slack` of
// it.
void ExpectAsLikelyAsTheLimitFamily(int family, int limit, const std::vector<double>& x,
                                    double slack = 1e-9, long most = 30) {
  const Outcome fit = ExpectWithinPasses(family, x, most);
  if (!fit.done) return;
  const Outcome other = FitOf(limit, x);
  ASSERT_TRUE(other.done);
  EXPECT_GE(fit.loglik, other.loglik - slack * std::fabs(other.loglik));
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

// A normal sample (the grid's normal/m50_sd5/seed4): both shapes run away
// towards the normal corner, where the gamma and Pearson 5 laws meet. The
// search ends two of its model's rounding steps (2^-13 here, the model
// adding terms of 10^12) above both laws, where the sums' own digits can
// neither confirm a top nor call it as likely as a law: judged to the
// digits the model keeps there, it is the fit, not a refusal (282).
TEST(LimitRidge, Pearson6NearTheNormalCornerIsAsLikelyAsItsLaws) {
#ifdef ORVANTA_SANITIZE
  GTEST_SKIP() << "10^5 values: the release build only";
#endif
  const std::vector<double> x = Drawn(0x5eed0000u + 7919u * 4u + 3u, std::normal_distribution<double>(50.0, 5.0));
  ExpectAsLikelyAsTheLimitFamily(kDistPearson6, kDistGamma, x, 1e-9, 50);
  ExpectAsLikelyAsTheLimitFamily(kDistPearson6, kDistPearson5, x, 1e-9, 50);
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

// Gamma samples whose maximum lies on the ridge towards the gamma law, at a
// finite second shape (about 1000 for shape 20, seed 2, and 650 for shape
// 2, seed 3), and a lognormal sample whose start lies on the way to the
// Pearson 5 law: the steps in 1 / q from the gamma law and those near the
// normal law end within 30 passes, and the certification of the answer (its
// terms, and a Newton step or two on from where the search stopped) within
// 2 more, at least as likely as the gamma law with a location, fitted by
// the Gamma family.
TEST(LimitRidge, Pearson6OnTheRidgeTowardsTheGammaLawEndsInFewPasses) {
#ifdef ORVANTA_SANITIZE
  GTEST_SKIP() << "10^5 values: the release build only";
#endif
  const struct {
    unsigned seed;
    double shape;
  } gammas[] = {{2u, 20.0}, {3u, 2.0}, {1u, 10.0}};
  for (const auto& g : gammas) {
    SCOPED_TRACE(g.shape);
    ExpectAsLikelyAsTheLimitFamily(
        kDistPearson6, kDistGamma,
        Drawn(0x5eed0000u + 7919u * g.seed, std::gamma_distribution<double>(g.shape, 3.0)), 1e-9, 32);
  }
  ExpectAsLikelyAsTheLimitFamily(
      kDistPearson6, kDistGamma,
      Drawn(0x5eed0000u + 7919u * 2u + 2u, std::lognormal_distribution<double>(1.0, 0.25)), 1e-9, 32);
}

// A two-sided sample of 1000 values (the law zoo's two-sided-tail/rounded
// of seed 37) whose steps along the ridge towards the gamma law turn
// towards the Pearson 5 law, the first shape growing past the second: the
// walk along that ridge goes on from where they gave up, and the fit is as
// likely as the Pearson 5 law fitted by the Pearson 5 family (the steps in
// ln kappa took it back next to the gamma law, less likely by 0.7), within
// 150 passes (it spent over 200 so).
TEST(LimitRidge, Pearson6TurningTowardsThePearson5LawReachesIt) {
  const zoo::Sample sample = zoo::Draw(37, 1000);
  const Outcome fit = ExpectWithinPasses(kDistPearson6, sample.values, 150);
  if (!fit.done) return;
  const Outcome limit = FitOf(kDistPearson5, sample.values);
  ASSERT_TRUE(limit.done);
  EXPECT_GE(fit.loglik, limit.loglik - 1e-9 * std::fabs(limit.loglik)) << limit.loglik - fit.loglik;
}

// A normal sample: the steps that leave with both shapes large on the
// thinned sample hand over to the steps near the normal law on all the
// values at once (they walked on to shapes in the millions there).
TEST(LimitRidge, Pearson6OnANormalSampleEndsNextToTheNormalLaw) {
#ifdef ORVANTA_SANITIZE
  GTEST_SKIP() << "10^5 values: the release build only";
#endif
  ExpectNextToTheNormalLaw(kDistPearson6, Drawn(0x5eed0000u + 7919u * 4u + 3u,
                                                std::normal_distribution<double>(20.0, 5.0)));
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

TEST(LimitRidge, JohnsonSUOnNormalSamplesEndsBeyondTheNormalLaw) {
#ifdef ORVANTA_SANITIZE
  GTEST_SKIP() << "10^5 and 10^6 values: the release build only";
#endif
  for (unsigned seed = 1; seed <= 5; ++seed) {
    for (std::size_t n : {std::size_t{100000}, std::size_t{1000000}}) {
      // One sample of 10^6 values: seed 4's, the slowest before.
      if (n > 100000 && seed != 4) continue;
      SCOPED_TRACE(testing::Message() << "seed " << seed << ", " << n << " values");
      const std::vector<double> x = Drawn(0x5eed0000u + 7919u * seed + 3u,
                                          std::normal_distribution<double>(50.0, 5.0), 0.0, n);
      const Outcome fit = ExpectWithinPasses(kDistJohnsonSU, x);
      if (fit.done) {
        EXPECT_GT(fit.loglik, NormalLogLikelihood(x));
      }
    }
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

TEST(LimitRidge, JohnsonSBEndsWhereItsRidgesEnd) {
#ifdef ORVANTA_SANITIZE
  GTEST_SKIP() << "10^5 values: the release build only";
#endif
  // Seed 1: the upper end stays, the minimum runs away; 4: the other way
  // round; 5: a maximum a few ranges out, reached from far beyond it.
  for (unsigned seed : {1u, 4u, 5u}) {
    SCOPED_TRACE(seed);
    const std::vector<double> x =
        Drawn(0x5eed0000u + 7919u * seed + 3u, std::normal_distribution<double>(50.0, 5.0));
    const Outcome fit = ExpectWithinPasses(kDistJohnsonSB, x);
    const double normal = NormalLogLikelihood(x);
    if (fit.done) {
      EXPECT_GE(fit.loglik, normal - 1e-9 * std::fabs(normal));
    }
  }
  ExpectAsLikelyAsTheLimitFamily(
      kDistJohnsonSB, kDistLognormal,
      Drawn(0x5eed0000u + 7919u * 1u + 2u, std::lognormal_distribution<double>(1.0, 0.5)));
  // Values of sd 1 a million from 0, skewed to the left by chance: the
  // likelihood rises to the lognormal law's mirror image (the upper end
  // stays at some 1500 sd, the minimum runs away), where the search ends
  // as likely as that law and is certified beside it.
  {
    const std::vector<double> x =
        Drawn(0x5eed0000u + 7919u * 1u + 10u, std::normal_distribution<double>(0.0, 1.0), 1e6);
    const Outcome fit = ExpectWithinPasses(kDistJohnsonSB, x);
    const double normal = NormalLogLikelihood(x);
    if (fit.done) {
      EXPECT_GE(fit.loglik, normal - 1e-9 * std::fabs(normal));
    }
  }
}

// The zoo's j-shaped, u-shaped, rising, two-sided-tail and mixed samples
// (plain, and the rising one rounded too).
TEST(LimitRidge, LognormalAlongTheRidgeEndsAsLikelyAsTheNormalLaw) {
  for (std::uint64_t seed : {0u, 1u, 2u, 5u, 6u, 34u}) {
    const zoo::Sample sample = zoo::Draw(seed, 1000);
    SCOPED_TRACE(sample.name);
    const zoocheck::ZooFit fit = zoocheck::FitOnZoo(kDistLognormal, sample.values, &LogLikelihood);
    ASSERT_TRUE(fit.done) << "error " << fit.error;
    ASSERT_TRUE(fit.modelled);
    EXPECT_TRUE(fit.certificate.asLikelyAsALaw)
        << "short of the " << fit.certificate.weakest << " law by " << fit.certificate.shortBy;
  }
}

// 10^6 values: the thinned sample and all the values see different ridges.
TEST(LimitRidge, LognormalOnAThinnedSampleRisingPastTheNormalLawEndsThere) {
#ifdef ORVANTA_SANITIZE
  GTEST_SKIP() << "10^6 values: the release build only";
#endif
  for (unsigned seed : {2u, 4u}) {
    SCOPED_TRACE(seed);
    ExpectNextToTheNormalLaw(kDistLognormal,
                             Drawn(0x5eed0000u + 7919u * seed + 3u,
                                   std::normal_distribution<double>(20.0, 5.0), 0.0, 1000000));
  }
}

// The log-likelihood of the exponential law with its location on the
// smallest value: -n ln(mean - smallest) - n.
double ExponentialOnTheSmallestLogLikelihood(const std::vector<double>& x) {
  double mean = 0.0;
  double smallest = x.front();
  for (double v : x) {
    mean += v;
    smallest = std::fmin(smallest, v);
  }
  const double n = static_cast<double>(x.size());
  mean /= n;
  return -n * std::log(mean - smallest) - n;
}

TEST(LimitRidge, ErlangWithShapeOneOnTheSmallestValueEndsThere) {
#ifdef ORVANTA_SANITIZE
  GTEST_SKIP() << "10^6 values: the release build only";
#endif
  const std::vector<double> x = Drawn(0x5eed0000u + 7919u * 1u + 2u,
                                      std::lognormal_distribution<double>(1.0, 1.0), 0.0, 1000000);
  const Outcome fit = ExpectWithinPasses(kDistErlang, x);
  if (!fit.done) return;
  const double exponential = ExponentialOnTheSmallestLogLikelihood(x);
  EXPECT_GE(fit.loglik, exponential - 1e-9 * std::fabs(exponential));
}

TEST(LimitRidge, ErlangShapesBesideStartWhereTheirLawsMatchTheMoments) {
#ifdef ORVANTA_SANITIZE
  GTEST_SKIP() << "10^6 values: the release build only";
#endif
  ExpectWithinPasses(kDistErlang, Drawn(0x5eed0000u + 7919u * 4u,
                                        std::gamma_distribution<double>(2.0, 3.0), 0.0, 1000000));
}

// A gamma sample: the lower end's search ends early, where the shape that
// follows the end falls to 1 (8 passes), at a law 238 less likely than the
// family's own special case, the uniform law on the values' extremes. The
// certification's climb from there meets the pole's edge (a shape of 1)
// and stalls on it (at most the closing budget less the passes kept for
// the laws), and the member at the uniform law is the fit: within 46
// passes, as likely as that law.
TEST(LimitRidge, PowerFunctionRisingToTheSmallestValueEndsEarly) {
#ifdef ORVANTA_SANITIZE
  GTEST_SKIP() << "10^5 values: the release build only";
#endif
  const std::vector<double> x = Drawn(0x5eed0000u + 7919u * 2u, std::gamma_distribution<double>(20.0, 3.0));
  const Outcome fit = ExpectWithinPasses(kDistPowerFunction, x, 46);
  if (!fit.done) return;
  const double uniform = -static_cast<double>(x.size()) *
                         std::log(*std::max_element(x.begin(), x.end()) - *std::min_element(x.begin(), x.end()));
  EXPECT_GE(fit.loglik, uniform - 1e-9 * std::fabs(uniform));
}

TEST(LimitRidge, LoglogisticHandsOverToTheLogisticLawsTerms) {
#ifdef ORVANTA_SANITIZE
  GTEST_SKIP() << "10^5 values: the release build only";
#endif
  const NamedSample samples[] = {
      {"normal(20, 5)",
       Drawn(0x5eed0000u + 7919u * 5u + 3u, std::normal_distribution<double>(20.0, 5.0))},
      {"normal(10, 2)",
       Drawn(0x5eed0000u + 7919u * 1u + 3u, std::normal_distribution<double>(10.0, 2.0))},
      {"Weibull(4, 4) + 10",
       Drawn(0x5eed0000u + 7919u * 1u + 1u, std::weibull_distribution<double>(4.0, 4.0), 10.0)},
      {"gamma(20, 3)", Drawn(0x5eed0000u + 7919u * 1u, std::gamma_distribution<double>(20.0, 3.0))},
  };
  for (const auto& sample : samples) {
    SCOPED_TRACE(sample.name);
    // 30 passes of the search, and the one of the answer's certification.
    ExpectAsLikelyAsTheLimitFamily(kDistLoglogistic, kDistLogistic, sample.x, 1e-9, 31);
  }
}

TEST(LimitRidge, BetaEndsOnItsRidgesWithinThePasses) {
#ifdef ORVANTA_SANITIZE
  GTEST_SKIP() << "10^5 values: the release build only";
#endif
  const NamedSample samples[] = {
      {"lognormal sigma 0.25",
       Drawn(0x5eed0000u + 7919u * 2u + 2u, std::lognormal_distribution<double>(1.0, 0.25))},
      {"lognormal sigma 1, a pole at the start",
       Drawn(0x5eed0000u + 7919u * 2u + 2u, std::lognormal_distribution<double>(1.0, 1.0))},
      {"gamma shape 5, a finite maximum",
       Drawn(0x5eed0000u + 7919u * 1u, std::gamma_distribution<double>(5.0, 3.0))},
  };
  // The Beta law's second shape stops at 10^8, short of the gamma law
  // itself: its likelihood there lies below the gamma law's by about p^2 / 2
  // over 10^8 per value (2e-9 of it for sigma 1).
  for (const auto& sample : samples) {
    SCOPED_TRACE(sample.name);
    ExpectAsLikelyAsTheLimitFamily(kDistBeta, kDistGamma, sample.x, 1e-8);
  }
  SCOPED_TRACE("Weibull shape 4, stalling on all the values");
  ExpectNextToTheNormalLaw(kDistBeta, Drawn(0x5eed0000u + 7919u * 5u + 1u,
                                            std::weibull_distribution<double>(4.0, 4.0), 10.0));
}

TEST(LimitRidge, BetaNearTheNormalLawStartsAllTheValuesFromTheLikelierLaw) {
#ifdef ORVANTA_SANITIZE
  GTEST_SKIP() << "10^5 values: the release build only";
#endif
  const std::uint64_t normal = 0x5eed0000u + 3u;
  {
    SCOPED_TRACE("normal(20, 5)");
    ExpectNextToTheNormalLaw(
        kDistBeta, Drawn(normal + 7919u * 1u, std::normal_distribution<double>(20.0, 5.0)), 14);
  }
  SCOPED_TRACE("normal(10, 2)");
  ExpectNextToTheNormalLaw(
      kDistBeta, Drawn(normal + 7919u * 3u, std::normal_distribution<double>(10.0, 2.0)), 14);
}

// Exponential samples (the gamma law of shape 1), on which the Beta law's
// likelihood is highest with its minimum on the smallest value and a
// first shape below 1 there (a pole), the other values' likelihood rising
// as that shape nears 1 and the second shape grows: of the laws with the
// pole, the most likely lie next to the exponential law placed on the
// smallest value. On these samples the fit with the minimum held there
// ends with the first shape above 1 (it loses the pole), and the steps
// that follow would creep towards that law for a couple of hundred passes
// over the values and stop short of it. The fit ends with the pole within
// the passes of its climbs, the values above its minimum at least as
// likely as under that exponential law (closed form), less the Beta law's
// distance from it at the ridge's largest second shape (as above).
TEST(LimitRidge, BetaWithAPoleOnExponentialSamplesEndsNextToTheExponentialLaw) {
  struct Case {
    std::size_t n;
    unsigned seed;
  };
  // Those whose top with the pole lies at a finite second shape (seed 3
  // of 10^5 values, 8 of 10^4) and at the ridge's largest (1 and 2).
  const Case cases[] = {{100000, 3}, {10000, 1}, {10000, 2}, {10000, 8}};
  for (const auto& [n, seed] : cases) {
#ifdef ORVANTA_SANITIZE
    if (n > 10000) continue;  // 10^5 values: the release build only
#endif
    SCOPED_TRACE(testing::Message() << n << " values, seed " << seed);
    const std::vector<double> x =
        Drawn(0x5eed0000u + 7919u * seed + 4u, std::exponential_distribution<double>(0.5), 0.0, n);
    const Outcome fit = ExpectWithinPasses(kDistBeta, x, 160);
    if (!fit.done) continue;
    const double smallest = *std::min_element(x.begin(), x.end());
    EXPECT_EQ(fit.params[0], smallest);
    EXPECT_LT(fit.params[2], 1.0);
    std::vector<double> above;
    double distance = 0.0;
    for (double v : x) {
      if (v == smallest) continue;
      above.push_back(v);
      distance += v - smallest;
    }
    const double m = static_cast<double>(above.size());
    const double exponential = -m * std::log(distance / m) - m;
    EXPECT_GE(LogLikelihood(kDistBeta, fit.params, above),
              exponential - 1e-8 * std::fabs(exponential));
  }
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
    // Every sum over the values counts, those of the shape's own Newton
    // steps at a fixed location too.
    EXPECT_LE(LikelihoodPassCount() - before, 32);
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

// 10^6 values of 10^6 plus a standard normal: shapes in the hundreds of
// millions, where the profile over the location moves by less than the
// rounding of its sums' slope: the climbs end once two steps in a row lose
// less than the gain asked, instead of halving on to nothing (120 and 128
// passes before).
TEST(LimitRidge, GammaShapedFitsFarOutTowardsTheNormalLawEndWhereTheProfileStopsMoving) {
#ifdef ORVANTA_SANITIZE
  GTEST_SKIP() << "10^6 values: the release build only";
#endif
  const std::vector<double> x = Drawn(0x5eed0000u + 7919u * 3u + 10u,
                                      std::normal_distribution<double>(0.0, 1.0), 1e6, 1000000);
  for (const auto& [family, most] : {std::pair{kDistErlang, 60L}, std::pair{kDistGamma, 80L}}) {
    SCOPED_TRACE(family);
    ExpectNextToTheNormalLaw(family, x, most);
  }
}

// 10^5 values of a Weibull law of shape 1 (the exponential law), where the
// profile over the location rises all the way to the smallest value: the
// exponential placed there stands, whether the search towards it is told
// on a thinned sample or on all the values.
TEST(LimitRidge, WeibullOfShapeOneKeepsTheExponentialOnTheSmallestValue) {
#ifdef ORVANTA_SANITIZE
  GTEST_SKIP() << "10^5 values: the release build only";
#endif
  const std::vector<double> x =
      Drawn(0x5eed0000u + 7919u * 2u + 1u, std::weibull_distribution<double>(1.0, 2.0));
  DocPtr doc = NewDoc(x);
  DistPtr dist(CreateDistribution(kDistWeibull));
  dist->Mle(doc.get());
  ASSERT_TRUE(dist->EstimateDone());
  double smallest = x[0];
  for (double v : x) smallest = v < smallest ? v : smallest;
  double distance = 0.0;
  for (double v : x) distance += v - smallest;
  distance /= static_cast<double>(x.size());
  EXPECT_EQ(dist->P1(), smallest);
  EXPECT_EQ(dist->P2(), 1.0);
  EXPECT_NEAR(dist->P3(), distance, 1e-12 * distance);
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
