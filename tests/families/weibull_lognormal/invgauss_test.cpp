// The inverse Gaussian family: functions and moments against Boost.Math
// (inverse_gaussian(mean beta, shape alpha) shifted by the minimum), the
// viewer's conversions, the closed-form moment fits, the refusals of the
// likelihood fits, the variates, and the likelihood fit where the Newton
// iteration runs away from the maximum.
#include <gtest/gtest.h>

#include <boost/math/distributions/inverse_gaussian.hpp>
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <random>
#include <vector>

#include "random/rannum.h"
#include "support.h"

namespace {

namespace bm = boost::math;

struct Params {
  double m, a, b;  // minimum, shape, mean
};

TEST(InverseGaussian, FunctionsMatchBoost) {
  const Params cases[] = {{0, 4, 3}, {2, 0.5, 2}, {-1, 40, 1}, {100, 2, 25}};
  for (const Params& c : cases) {
    DistPtr d = NewDist(kDistInverseGaussian, c.m, c.a, c.b);
    const bm::inverse_gaussian law(c.b, c.a);
    for (double z : {0.02, 0.2, 0.7, 1.0, 1.8, 4.0, 9.0}) {
      const double t = z * c.b, x = c.m + t;
      SCOPED_TRACE(testing::Message() << c.a << " " << c.b << " x " << x);
      EXPECT_NEAR(d->PointToProb(x, kFunctionDensity), bm::pdf(law, t), 1e-12 * bm::pdf(law, t));
      const double lower = bm::cdf(law, t), upper = bm::cdf(bm::complement(law, t));
      EXPECT_NEAR(d->PointToProb(x, kFunctionCumulative), lower, 1e-6 * lower + 1e-15);
      EXPECT_NEAR(d->PointToProb(x, kFunctionUpperTail), upper, 1e-6 * upper + 1e-9);
    }
    for (double p : {1e-6, 0.05, 0.5, 0.95, 0.999}) {
      SCOPED_TRACE(testing::Message() << c.a << " " << c.b << " p " << p);
      const double q1 = bm::quantile(law, p);
      EXPECT_NEAR(d->ProbToPoint(p, kFunctionCumulative) - c.m, q1, 1e-6 * q1 + 1e-7);
      const double q2 = bm::quantile(bm::complement(law, p));
      EXPECT_NEAR(d->ProbToPoint(p, kFunctionUpperTail) - c.m, q2, 1e-6 * q2 + 1e-7);
    }
    double mean, sd, skew, kurt;
    ASSERT_EQ(d->CalculateMoments(&mean, &sd, &skew, &kurt), 1);
    EXPECT_NEAR(mean, c.m + bm::mean(law), 1e-13 * std::fabs(c.m + bm::mean(law)));
    EXPECT_NEAR(sd, bm::standard_deviation(law), 1e-13 * sd);
    EXPECT_NEAR(skew, bm::skewness(law), 1e-12 * skew);
    EXPECT_NEAR(kurt, bm::kurtosis_excess(law), 1e-12 * kurt);
  }
}

TEST(InverseGaussian, EndsOfTheSupport) {
  DistPtr d = NewDist(kDistInverseGaussian, 1, 4, 2);
  EXPECT_EQ(d->PointToProb(1, kFunctionDensity), 0.0);
  EXPECT_EQ(d->PointToProb(1, kFunctionCumulative), 0.0);
  EXPECT_EQ(d->PointToProb(1, kFunctionUpperTail), 1.0);
  // Far in the upper tail, where exp(2 alpha / beta) times the lower normal
  // tail leaves the double range, the functions reach their limits exactly.
  DistPtr sharp = NewDist(kDistInverseGaussian, 0, 2000, 1);
  EXPECT_EQ(sharp->PointToProb(50, kFunctionCumulative), 1.0);
  EXPECT_EQ(sharp->PointToProb(50, kFunctionUpperTail), 0.0);
  EXPECT_EQ(sharp->CalcError(), 0);
  EXPECT_EQ(d->ProbToPoint(0, kFunctionCumulative), 1);
  EXPECT_EQ(d->ProbToPoint(1, kFunctionCumulative), DBL_MAX);
  double lo, hi;
  d->DisplayLimits(&lo, &hi);
  EXPECT_EQ(lo, 1);
  EXPECT_EQ(hi, 7);
  NewDist(kDistInverseGaussian, 1, 0.5, 2)->DisplayLimits(&lo, &hi);
  EXPECT_EQ(hi, 4);
  double x[3] = {5, 5, 5};
  EXPECT_EQ(NewDist(kDistInverseGaussian, 0, 0, 1)->Variates(x, 3, nullptr, 0), 3);
  EXPECT_EQ(x[0], 5);
}

TEST(InverseGaussian, ViewerConversions) {
  DistPtr d = NewDist(kDistInverseGaussian, 0, 1, 1);
  ASSERT_EQ(d->CalculateParameters(10, 2, 1.5, 0, 3, false), 1);
  EXPECT_DOUBLE_EQ(d->P1(), 6);
  EXPECT_DOUBLE_EQ(d->P2(), 16);
  EXPECT_DOUBLE_EQ(d->P3(), 4);
  double mean, sd, skew, kurt;
  d->CalculateMoments(&mean, &sd, &skew, &kurt);
  EXPECT_DOUBLE_EQ(mean, 10);
  EXPECT_DOUBLE_EQ(sd, 2);
  EXPECT_DOUBLE_EQ(skew, 1.5);
  EXPECT_DOUBLE_EQ(kurt, 3.75);

  ASSERT_EQ(d->CalculateParameters(12, 4, 1.5, 0, 2, true), 1);  // the minimum stays
  EXPECT_DOUBLE_EQ(d->P1(), 6);
  EXPECT_DOUBLE_EQ(d->P3(), 6);
  EXPECT_DOUBLE_EQ(d->P2(), 216.0 / 16);
  double m = 0, s = 0, g = 0, k = 0;
  ASSERT_EQ(d->UpdateMoments(&m, &s, &g, &k, 2, true), 1);
  EXPECT_DOUBLE_EQ(g, 3 * std::sqrt(6 / 13.5));
  EXPECT_DOUBLE_EQ(k, 15 * 6 / 13.5);
  EXPECT_EQ(m, 0);

  // No inverse Gaussian law has these moments: nothing changes.
  const struct {
    double mean, sd, skewness;
    bool fix;
  } refused[] = {{10, 2, 0, false}, {10, 2, -1, false}, {10, 0, 1.5, false}, {5, 2, 1.5, true}};
  for (const auto& r : refused) {
    d = NewDist(kDistInverseGaussian, 6, 16, 4);
    EXPECT_EQ(d->CalculateParameters(r.mean, r.sd, r.skewness, 0, 3, r.fix), 0);
    EXPECT_EQ(d->P1(), 6);
    EXPECT_EQ(d->P2(), 16);
    EXPECT_EQ(d->P3(), 4);
  }
}

TEST(InverseGaussian, MomentFits) {
  DistPtr d = NewDist(kDistInverseGaussian);
  DocPtr doc = NewDoc(ReadNumbers("invgauss_sample.txt"));
  d->Mom(doc.get());
  ASSERT_TRUE(d->EstimateDone());
  const double b = 3 * doc->InputStandardDeviation() / doc->InputSkewness();
  EXPECT_NEAR(d->P3(), b, 1e-12 * b);
  EXPECT_NEAR(d->P2(), b * b * b / doc->InputVariance(), 1e-11 * d->P2());
  EXPECT_NEAR(d->P1(), std::min(doc->InputMinimum(), doc->InputMean() - b), 1e-12);

  // mean - 3 s / g lies above the data minimum: the minimum is taken.
  std::vector<double> cluster(20, 1.0);
  cluster.push_back(0);
  cluster.push_back(5);
  DocPtr low = NewDoc(cluster);
  d->Mom(low.get());
  ASSERT_TRUE(d->EstimateDone());
  EXPECT_EQ(d->P1(), 0);

  d->MomBound(doc.get(), 0.5);
  ASSERT_TRUE(d->EstimateDone());
  EXPECT_EQ(d->P1(), 0.5);
  EXPECT_DOUBLE_EQ(d->P3(), doc->InputMean() - 0.5);
  EXPECT_DOUBLE_EQ(d->P2(), std::pow(doc->InputMean() - 0.5, 3) / doc->InputVariance());

  DocPtr symmetric = NewDoc({1, 2, 3, 4, 5});
  d->Mom(symmetric.get());
  EXPECT_EQ(d->CalcError(), 209);
  EXPECT_FALSE(d->EstimateDone());
  EXPECT_EQ(d->P1(), 0);
  EXPECT_EQ(d->P2(), 0);
  EXPECT_EQ(d->P3(), 0);
}

TEST(InverseGaussian, LikelihoodRefusals) {
  DistPtr d = NewDist(kDistInverseGaussian);
  // A skewness of 0.005 suits the moment fit but not the likelihood fit.
  DocPtr doc = NewDoc(ReadNumbers("invgauss_sample.txt"));
  doc->InputMean();
  doc->InputSkewness(0.005);
  d->Mom(doc.get());
  EXPECT_TRUE(d->EstimateDone());
  d->Mle(doc.get());
  EXPECT_EQ(d->CalcError(), 256);
  // The data are tested before the bound.
  d->MleBound(doc.get(), 1e6);
  EXPECT_EQ(d->CalcError(), 256);
  DocPtr good = NewDoc(ReadNumbers("invgauss_sample.txt"));
  d->MleBound(good.get(), good->InputMinimum() + 0.01);
  EXPECT_EQ(d->CalcError(), 255);
  d->MomBound(good.get(), good->InputMinimum() + 0.01);
  EXPECT_EQ(d->CalcError(), 201);
}

TEST(InverseGaussian, VariatesFollowTheLaw) {
  rannum* gen = CreateRannum(0);
  for (const Params& c : {Params{2, 4, 3}, Params{0, 0.3, 5}, Params{-1, 500, 1}}) {
    DistPtr d = NewDist(kDistInverseGaussian, c.m, c.a, c.b);
    std::vector<double> x(2000);
    ASSERT_EQ(d->Variates(x.data(), 2000, gen, 23), 1);
    EXPECT_GT(KsPValue(x, *d), 0.001) << c.a;
    EXPECT_GT(*std::min_element(x.begin(), x.end()), c.m);
  }
  DestroyRannum(gen);
}

}  // namespace

namespace {

// The log-likelihood of the inverse Gaussian law of minimum m whose shape
// and mean maximise the likelihood above m (closed forms), from the
// density's formula.
double ProfileLogLikelihood(const std::vector<double>& x, double m) {
  double sum = 0.0;
  for (double v : x) sum += v - m;
  const double b = sum / static_cast<double>(x.size());
  double q = 0.0;
  for (double v : x) q += 1.0 / (v - m) - 1.0 / b;
  const double a = static_cast<double>(x.size()) / q;
  double loglik = 0.0;
  for (double v : x) {
    const double t = v - m;
    loglik += 0.5 * std::log(a / (2.0 * M_PI * t * t * t)) - a * (t - b) * (t - b) / (2.0 * b * b * t);
  }
  return loglik;
}

// A million values of a two-normal mixture (0.6 N(10, 2) + 0.4 N(18, 3),
// seeded) whose smallest value lies far below the rest: the Newton
// iteration on the minimum runs away below the data towards the normal law
// (5000 passes, and an answer far less likely than the normal law), while
// the likelihood has its maximum with the minimum a little below the
// smallest value. The fit ends there: the reference maximises the profile
// over the minimum by golden sections on the logarithm of its gap.
TEST(InverseGaussian, LikelihoodFindsTheMaximumTheIterationRunsAwayFrom) {
#ifdef ORVANTA_SANITIZE
  GTEST_SKIP() << "10^6 values: the release build only";
#endif
  std::mt19937_64 gen(0x5eed0000u + 7919u * 2u + 9u);
  std::normal_distribution<double> first(10.0, 2.0), second(18.0, 3.0);
  std::bernoulli_distribution pick(0.6);
  std::vector<double> x(1000000);
  for (double& v : x) v = pick(gen) ? first(gen) : second(gen);
  const double x1 = *std::min_element(x.begin(), x.end());
  ASSERT_LT(x1, 2.0) << "the smallest value lies far below the rest";
  DocPtr doc = NewDoc(x);
  DistPtr d = NewDist(kDistInverseGaussian);
  d->Mle(doc.get());
  ASSERT_TRUE(d->EstimateDone()) << d->CalcError();
  const auto at = [&](double logGap) { return ProfileLogLikelihood(x, x1 - std::exp(logGap)); };
  double lo = std::log(1e-4), hi = std::log(1e3);
  const double g = (std::sqrt(5.0) - 1.0) / 2.0;
  for (int k = 0; k < 50; ++k) {
    const double m1 = hi - g * (hi - lo), m2 = lo + g * (hi - lo);
    if (at(m1) < at(m2)) {
      lo = m1;
    } else {
      hi = m2;
    }
  }
  const double gap = std::exp(0.5 * (lo + hi));
  ASSERT_LT(gap, 100.0) << "the reference's maximum lies near the data";
  const double best = at(0.5 * (lo + hi));
  EXPECT_GE(ProfileLogLikelihood(x, d->P1()), best - 1e-7 * std::fabs(best));
  EXPECT_NEAR(d->P1(), x1 - gap, 1e-3 * gap);
}

}  // namespace
