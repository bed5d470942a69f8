// The Rayleigh likelihood fit with its lower end free, on samples of 10^6
// values drawn as bench_grid draws them: normal and lognormal samples, whose
// fitted end lies a millionth of the data's scale or less below the data
// minimum and moves closer as the sample grows, and gamma and exponential
// samples, whose end lies a good part of the scale below it. The search for
// the end counts its passes over the data and needs at most 15 of them
// (where it took one more for every threefold the end came closer, over 20
// on the normal and lognormal samples); the fitted end and sigma are the
// maximum of the likelihood, found here independently: the root of the
// derivative of the profile log-likelihood of the end (sigma^2 the mean
// squared distance over 2), bracketed by a walk up from the data minimum on
// a logarithmic scale and solved by Boost's TOMS 748 search in long double
// sums; the fit is as likely as that maximum, and its end within the fit
// accuracy of the end's distance from the data minimum.
#include <gtest/gtest.h>

#include <boost/math/tools/roots.hpp>
#include <cmath>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

#include "distributions/catalogue.h"
#include "distributions/distribution.h"
#include "distributions/passes.h"
#include "support.h"

namespace {

constexpr std::size_t kRayleighValues = 1000000;
constexpr long kMostRayleighPasses = 15;
// The document's fit accuracy by default.
constexpr double kRayleighAccuracy = 3e-4;

template <class Law>
std::vector<double> RayleighSample(std::uint64_t seed, Law law, double shift = 0.0) {
  std::mt19937_64 gen(seed);
  std::vector<double> x(kRayleighValues);
  for (double& v : x) v = shift + law(gen);
  return x;
}

// The derivative of the profile log-likelihood of the lower end m,
//   sum log(x - m) - n log(sum (x - m)^2 / 2n) - n,
// with respect to the distance u = x1 - m of the end below the minimum x1.
long double ProfileSlope(const std::vector<double>& x, double x1, long double u) {
  long double inverse = 0.0L;
  long double distance = 0.0L;
  long double squares = 0.0L;
  for (double v : x) {
    const long double d = (static_cast<long double>(v) - x1) + u;
    inverse += 1.0L / d;
    distance += d;
    squares += d * d;
  }
  const long double n = static_cast<long double>(x.size());
  return inverse - 2.0L * n * distance / squares;
}

struct RayleighReference {
  double m = 0.0;
  double sigma = 0.0;
  double distance = 0.0;  // of m below the data minimum
};

// The likelihood maximum: the first distance, walking up from a
// 10^-12 part of the data's spread by factors of 2, where the profile stops
// rising.
RayleighReference RayleighMaximum(const std::vector<double>& x) {
  double x1 = x[0];
  double mean = 0.0;
  for (double v : x) {
    x1 = std::fmin(x1, v);
    mean += v;
  }
  mean /= static_cast<double>(x.size());
  long double lo = 1e-12L * (mean - x1);
  long double hi = lo;
  while (ProfileSlope(x, x1, hi) > 0.0L) {
    lo = hi;
    hi *= 2.0L;
  }
  std::uintmax_t iterations = 200;
  const auto bracket = boost::math::tools::toms748_solve(
      [&](long double u) { return ProfileSlope(x, x1, u); }, lo, hi,
      boost::math::tools::eps_tolerance<long double>(50), iterations);
  const long double u = (bracket.first + bracket.second) / 2.0L;
  long double squares = 0.0L;
  for (double v : x) {
    const long double d = (static_cast<long double>(v) - x1) + u;
    squares += d * d;
  }
  RayleighReference r;
  r.distance = static_cast<double>(u);
  r.m = static_cast<double>(x1 - u);
  r.sigma = static_cast<double>(std::sqrt(squares / (2.0L * static_cast<long double>(x.size()))));
  return r;
}

void ExpectRayleighMaximumInFewPasses(const std::vector<double>& x) {
  const RayleighReference ref = RayleighMaximum(x);
  DocPtr doc = NewDoc(x);
  DistPtr dist(CreateDistribution(kDistRayleigh));
  const long before = LikelihoodPassCount();
  dist->Mle(doc.get());
  const long passes = LikelihoodPassCount() - before;
  ASSERT_TRUE(dist->EstimateDone()) << dist->CalcError();
  // Every evaluation of the equation is a counted pass: the bracket's two
  // ends and a step at least.
  EXPECT_GE(passes, 3);
  EXPECT_LE(passes, kMostRayleighPasses);
  EXPECT_NEAR(dist->P1(), ref.m, kRayleighAccuracy * ref.distance) << ref.distance;
  EXPECT_NEAR(dist->P2(), ref.sigma, 1e-6 * ref.sigma);
  const double loglik = LogLikelihood(kDistRayleigh, {dist->P1(), dist->P2(), 0.0, 0.0}, x);
  const double best = LogLikelihood(kDistRayleigh, {ref.m, ref.sigma, 0.0, 0.0}, x);
  EXPECT_GE(loglik, best - 1e-12 * std::fabs(best)) << best - loglik;
}

TEST(RayleighLowerEnd, NextToTheDataMinimumInFewPasses) {
#ifdef ORVANTA_SANITIZE
  GTEST_SKIP() << "10^6 values: the release build only";
#endif
  for (unsigned seed : {1u, 4u}) {
    SCOPED_TRACE(seed);
    ExpectRayleighMaximumInFewPasses(RayleighSample(0x5eed0000u + 7919u * seed + 3u,
                                                    std::normal_distribution<double>(50.0, 5.0)));
  }
  for (unsigned seed : {2u, 3u}) {
    SCOPED_TRACE(seed);
    ExpectRayleighMaximumInFewPasses(RayleighSample(0x5eed0000u + 7919u * seed + 2u,
                                                    std::lognormal_distribution<double>(1.0, 0.5)));
  }
}

TEST(RayleighLowerEnd, FarBelowTheDataMinimumInFewPasses) {
#ifdef ORVANTA_SANITIZE
  GTEST_SKIP() << "10^6 values: the release build only";
#endif
  ExpectRayleighMaximumInFewPasses(
      RayleighSample(0x5eed0000u + 7919u * 1u, std::gamma_distribution<double>(2.0, 3.0)));
  ExpectRayleighMaximumInFewPasses(
      RayleighSample(0x5eed0000u + 7919u * 2u + 4u, std::exponential_distribution<double>(0.5)));
}

}  // namespace
