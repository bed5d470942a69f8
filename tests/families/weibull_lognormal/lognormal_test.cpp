// The lognormal family: functions and moments against Boost.Math
// (lognormal(mu, sigma) shifted by the minimum), the viewer's conversions,
// the moment fits against their closed forms, the likelihood fit's ends (and
// its ridge towards the normal law against that law's log-likelihood), and
// the variates.
#include <gtest/gtest.h>

#include <boost/math/distributions/lognormal.hpp>
#include <boost/math/distributions/weibull.hpp>
#include <cfloat>
#include <cmath>
#include <vector>

#include "distributions/continuous/dist_lognormal.h"
#include "random/rannum.h"
#include "support.h"

namespace {

namespace bm = boost::math;

// The fit's threshold equation and likelihood on a document of its own.
class LognormalFitProbe : public DistLognormal {
 public:
  void Fitting(tallyDoc* doc) { doc_ = doc; }
  double LognormalFunc1(double g) { return LognormalThresholdEquation(doc_, g); }
  double LognormalLikelihood(double* p) { return ::LognormalLikelihood(doc_, p); }

 private:
  tallyDoc* doc_ = nullptr;
};

struct LognormalParams {
  double m, mu, sigma;
};

TEST(Lognormal, FunctionsMatchBoost) {
  const LognormalParams cases[] = {{0, 0, 0.5}, {5, 1, 0.25}, {-2, -1.5, 1.8}, {100, 4, 0.05}};
  for (const LognormalParams& c : cases) {
    DistPtr d = NewDist(kDistLognormal, c.m, c.mu, c.sigma);
    const bm::lognormal law(c.mu, c.sigma);
    for (double z : {-4.0, -2.0, -0.5, 0.0, 0.7, 2.5, 5.0}) {
      const double t = std::exp(c.mu + z * c.sigma);
      const double x = c.m + t;
      SCOPED_TRACE(testing::Message() << c.mu << " " << c.sigma << " z " << z);
      EXPECT_NEAR(d->PointToProb(x, kFunctionDensity), bm::pdf(law, t), 1e-12 * bm::pdf(law, t));
      // The normal tails come from the library's erfc (about 3e-7 relative).
      const double lower = bm::cdf(law, t), upper = bm::cdf(bm::complement(law, t));
      EXPECT_NEAR(d->PointToProb(x, kFunctionCumulative), lower, 1e-6 * lower);
      EXPECT_NEAR(d->PointToProb(x, kFunctionUpperTail), upper, 1e-6 * upper);
    }
    for (double p : {1e-10, 1e-3, 0.2, 0.5, 0.9, 0.9999}) {
      SCOPED_TRACE(testing::Message() << c.mu << " " << c.sigma << " p " << p);
      // The normal quantile's approximation is good to about 1.5e-8 in z.
      const double q1 = bm::quantile(law, p);
      EXPECT_NEAR(d->ProbToPoint(p, kFunctionCumulative) - c.m, q1, 5e-8 * c.sigma * q1);
      const double q2 = bm::quantile(bm::complement(law, p));
      EXPECT_NEAR(d->ProbToPoint(p, kFunctionUpperTail) - c.m, q2, 5e-8 * c.sigma * q2);
    }
    double mean, sd, skew, kurt;
    ASSERT_EQ(d->CalculateMoments(&mean, &sd, &skew, &kurt), 1);
    EXPECT_NEAR(mean, c.m + bm::mean(law), 1e-13 * (std::fabs(c.m) + bm::mean(law)));
    EXPECT_NEAR(sd, bm::standard_deviation(law), 1e-12 * bm::standard_deviation(law));
    EXPECT_NEAR(skew, bm::skewness(law), 1e-11 * bm::skewness(law));
    EXPECT_NEAR(kurt, bm::kurtosis_excess(law), 1e-10 * bm::kurtosis_excess(law));
  }
}

TEST(Lognormal, EndsOfTheSupport) {
  DistPtr d = NewDist(kDistLognormal, 2, 1, 0.5);
  EXPECT_NEAR(d->ProbToPoint(0.5, kFunctionCumulative), 2 + std::exp(1.0), 1e-14);
  EXPECT_EQ(d->ProbToPoint(1, kFunctionCumulative), DBL_MAX);
  EXPECT_EQ(d->ProbToPoint(0, kFunctionUpperTail), DBL_MAX);
  EXPECT_EQ(d->ProbToPoint(0, kFunctionCumulative), 2);
  EXPECT_EQ(d->ProbToPoint(1, kFunctionUpperTail), 2);
  for (double x : {2.0, 1.0}) {
    EXPECT_EQ(d->PointToProb(x, kFunctionDensity), 0.0);
    EXPECT_EQ(d->PointToProb(x, kFunctionCumulative), 0.0);
    EXPECT_EQ(d->PointToProb(x, kFunctionUpperTail), 1.0);
  }
  DistPtr bad = NewDist(kDistLognormal, 0, 0, 0);
  EXPECT_EQ(bad->PointToProb(1, kFunctionCumulative), 0.0);
  EXPECT_EQ(bad->ProbToPoint(0.5, kFunctionCumulative), 0.0);
  double lo, hi;
  d->DisplayLimits(&lo, &hi);
  const bm::lognormal law(1, 0.5);
  EXPECT_EQ(lo, 2);
  EXPECT_NEAR(hi, 2 + bm::mean(law) + 3 * bm::standard_deviation(law), 1e-12);
}

TEST(Lognormal, ViewerConversions) {
  const bm::lognormal law(1.2, 0.4);
  const double mean = 3 + bm::mean(law), sd = bm::standard_deviation(law);
  const double skew = bm::skewness(law), kurt = bm::kurtosis_excess(law);
  for (double s : {skew, -skew}) {  // the sign of the skewness is not read
    DistPtr d = NewDist(kDistLognormal, 0, 0, 1);
    ASSERT_EQ(d->CalculateParameters(mean, sd, s, kurt, 3, false), 1);
    EXPECT_NEAR(d->P1(), 3, 1e-9);
    EXPECT_NEAR(d->P2(), 1.2, 1e-9);
    EXPECT_NEAR(d->P3(), 0.4, 1e-9);
  }
  DistPtr d = NewDist(kDistLognormal, 5, 6, 7);
  EXPECT_EQ(d->CalculateParameters(mean, sd, 0.0, kurt, 3, false), 0);
  EXPECT_EQ(d->P1(), 5);
  EXPECT_EQ(d->P2(), 6);
  EXPECT_EQ(d->P3(), 7);

  d = NewDist(kDistLognormal, 3, 0, 1);
  ASSERT_EQ(d->CalculateParameters(mean, sd, 9, kurt, 2, true), 1);
  EXPECT_EQ(d->P1(), 3);
  EXPECT_NEAR(d->P2(), 1.2, 1e-12);
  EXPECT_NEAR(d->P3(), 0.4, 1e-12);
  // A mean at the fixed minimum has no logarithm: refused, parameters kept.
  EXPECT_EQ(d->CalculateParameters(3, sd, 9, kurt, 1, true), 0);
  EXPECT_NEAR(d->P2(), 1.2, 1e-12);
  EXPECT_EQ(d->CalcError(), 36);

  double m = 0, s = 0, g = 0.5, k = 0;
  ASSERT_EQ(d->UpdateMoments(&m, &s, &g, &k, 1, false), 1);
  EXPECT_EQ(g, 0.5);
  EXPECT_NEAR(k, kurt, 1e-10 * kurt);
  ASSERT_EQ(d->UpdateMoments(&m, &s, &g, &k, 1, true), 1);
  EXPECT_NEAR(g, skew, 1e-12 * skew);
}

// The moment fit in closed form: w = exp(sigma^2) from the skewness.
void ExpectMomentFit(Distribution& d, tallyDoc& doc) {
  const double g = doc.InputSkewness();
  const double a = g * g / 2 + 1, b = std::sqrt(a * a - 1);
  const double w = std::cbrt(a + b) + std::cbrt(a - b) - 1;
  const double mu = std::log(doc.InputVariance() / (w * (w - 1))) / 2;
  EXPECT_NEAR(d.P3(), std::sqrt(std::log(w)), 1e-12);
  EXPECT_NEAR(d.P2(), mu, 1e-12);
  EXPECT_NEAR(d.P1(), std::min(doc.InputMinimum(), doc.InputMean() - std::exp(mu) * std::sqrt(w)),
              1e-10);
}

TEST(Lognormal, MomentFits) {
  DistPtr d = NewDist(kDistLognormal);
  DocPtr doc = NewDoc(ReadNumbers("lognormal_sample.txt"));
  d->Mom(doc.get());
  ASSERT_TRUE(d->EstimateDone()) << d->CalcError();
  ExpectMomentFit(*d, *doc);
  const bm::lognormal law(d->P2(), d->P3());
  EXPECT_NEAR(d->P1() + bm::mean(law), doc->InputMean(), 1e-10);
  EXPECT_NEAR(bm::skewness(law), doc->InputSkewness(), 1e-9);

  // A low outlier: the moment location lies above the data minimum, which
  // then takes its place.
  std::vector<double> cluster(20, 1.0);
  cluster.push_back(0);
  cluster.push_back(5);
  DocPtr outlier = NewDoc(cluster);
  d->Mom(outlier.get());
  ASSERT_TRUE(d->EstimateDone()) << d->CalcError();
  EXPECT_EQ(d->P1(), 0);
  ExpectMomentFit(*d, *outlier);

  d->MomBound(doc.get(), 1.0);
  ASSERT_TRUE(d->EstimateDone());
  const bm::lognormal bounded(d->P2(), d->P3());
  EXPECT_EQ(d->P1(), 1.0);
  EXPECT_NEAR(1 + bm::mean(bounded), doc->InputMean(), 1e-10);
  EXPECT_NEAR(bm::variance(bounded), doc->InputVariance(), 1e-10);

  DocPtr symmetric = NewDoc({1, 2, 3, 4, 5});
  d->Mom(symmetric.get());
  EXPECT_EQ(d->CalcError(), 216);
  // A positive skewness too small for the cube roots to tell w from 1.
  symmetric->InputSkewness(1e-9);
  d->Mom(symmetric.get());
  EXPECT_EQ(d->CalcError(), 217);
  EXPECT_FALSE(d->EstimateDone());
  d->MomBound(doc.get(), doc->InputMinimum() + 1e-9);
  EXPECT_EQ(d->CalcError(), 201);
}

TEST(Lognormal, LikelihoodFitEnds) {
  // Dubey's estimate equal to the data minimum: the fit above the minimum as
  // a fixed bound leaves the points equal to it out of mu and sigma.
  const std::vector<double> x = {0, 6, 7, 8, 10, 6.5, 9, 0};
  DocPtr doc = NewDoc(x);
  ASSERT_EQ(doc->DubeyMin(), 0);
  DistPtr d = NewDist(kDistLognormal);
  d->MleBound(doc.get(), 0);
  ASSERT_TRUE(d->EstimateDone()) << d->CalcError();
  double mu = 0, q = 0;
  for (double v : x) mu += v > 0 ? std::log(v) / 6 : 0;
  for (double v : x) q += v > 0 ? (std::log(v) - mu) * (std::log(v) - mu) : 0;
  EXPECT_EQ(d->P1(), 0);
  EXPECT_NEAR(d->P2(), mu, 1e-14);
  EXPECT_NEAR(d->P3(), std::sqrt(q / 6), 1e-14);
  // The three-parameter fit may not put its minimum there, where the two
  // points have density 0, and the likelihood of these data has no maximum
  // below it (it grows towards the minimum and towards the normal law, a
  // minimum at minus infinity): the fit fails.
  d->Mle(doc.get());
  EXPECT_FALSE(d->EstimateDone());
  EXPECT_EQ(d->CalcError(), 274);

  DocPtr flat = NewDoc({2, 2, 2, 2});
  d->MleBound(flat.get(), 2);
  EXPECT_EQ(d->CalcError(), 274);
  d->MleBound(flat.get(), 2.5);
  EXPECT_EQ(d->CalcError(), 255);

  LognormalFitProbe probe;
  probe.Fitting(doc.get());
  EXPECT_EQ(probe.LognormalFunc1(0.5), DBL_MAX);
  double invalid[3] = {0, 0, 1};  // a point at the minimum
  EXPECT_EQ(probe.LognormalLikelihood(invalid), -DBL_MAX);
  double p[3] = {-1, 2, 0.5};
  double ll = 0;
  for (double v : x) ll += std::log(bm::pdf(bm::lognormal(2, 0.5), v + 1));
  EXPECT_NEAR(probe.LognormalLikelihood(p), ll, 1e-12 * std::fabs(ll));
}

TEST(Lognormal, LikelihoodFitFollowsTheRidgeToTheNormalLaw) {
  // Quantiles of a Weibull law of shape 5, skewed to the left: the
  // lognormal likelihood has no maximum. As the minimum runs down it rises
  // towards the log-likelihood of the normal law at the data's mean and
  // variance v (divisor n), -n (ln(2 pi v) + 1) / 2, without reaching it;
  // the fit ends on that ridge far below the data, close under that value
  // (the closer the finer the accuracy), at either accuracy. Its
  // log-likelihood is summed in long double: next to the normal law (a
  // shape of 1e-9, the minimum 1e9 spreads below the data) ln(t - m) - mu
  // is of the size of the shape, and the rounding of a double's logarithm,
  // divided by the shape, would outweigh the gap to that law.
  const int n = 400;
  const bm::weibull law(5.0, 10.0);
  std::vector<double> x;
  for (int i = 0; i < n; ++i) x.push_back(bm::quantile(law, (i + 0.5) / n));
  double mean = 0, v = 0;
  for (double t : x) mean += t / n;
  for (double t : x) v += (t - mean) * (t - mean) / n;
  const double normal = -n * (std::log(6.283185307179586 * v) + 1.0) / 2.0;
  const double range = x.back() - x.front();
  for (const double accuracy : {0.0, 1e-10}) {
    SCOPED_TRACE(accuracy);
    DocPtr doc = NewDoc(x, accuracy);
    DistPtr d = NewDist(kDistLognormal);
    d->Mle(doc.get());
    ASSERT_TRUE(d->EstimateDone()) << d->CalcError();
    EXPECT_LT(d->P1(), x.front() - 20 * range);
    const bm::lognormal_distribution<long double> fitted(d->P2(), d->P3());
    long double sum = 0;
    for (double t : x) {
      sum += std::log(bm::pdf(fitted, static_cast<long double>(t) - static_cast<long double>(d->P1())));
    }
    const double ll = static_cast<double>(sum);
    EXPECT_LE(ll, normal + 1e-12 * std::fabs(normal));
    EXPECT_GT(ll, normal - (accuracy > 0 ? 1e-5 : 0.1));
  }
}

DistPtr* g_cancelledLognormal = nullptr;
void CancelLognormalOnReport(char*) { (*g_cancelledLognormal)->UserCancel(true); }

TEST(Lognormal, CancelKeepsTheStartValues) {
  DocPtr doc = NewDoc(ReadNumbers("lognormal_sample.txt"));
  DistPtr d = NewDist(kDistLognormal);
  g_cancelledLognormal = &d;
  d->GetStatus(&CancelLognormalOnReport);
  d->Mle(doc.get());
  EXPECT_EQ(d->CalcError(), 232);
  EXPECT_FALSE(d->EstimateDone());
  EXPECT_EQ(d->P1(), doc->DubeyMin());
}

TEST(Lognormal, VariatesFollowTheLaw) {
  rannum* gen = CreateRannum(0);
  DistPtr d = NewDist(kDistLognormal, 5, 1, 0.5);
  std::vector<double> x(2001, -1.0);
  ASSERT_EQ(d->Variates(x.data(), 2000, gen, 11), 1);
  EXPECT_EQ(x[2000], -1.0);
  x.pop_back();
  EXPECT_GT(KsPValue(x, *d), 0.001);
  // An odd count writes that many values, no more.
  std::vector<double> odd(4, -1.0);
  ASSERT_EQ(d->Variates(odd.data(), 3, gen, 11), 1);
  EXPECT_GT(odd[2], 5);
  EXPECT_EQ(odd[3], -1.0);
  DestroyRannum(gen);
}

}  // namespace
