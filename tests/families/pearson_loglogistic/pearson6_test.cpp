// Pearson 6: the ends of the support, the density's logarithmic form, the
// quantiles' symmetry, the viewer's four rules and the estimators' moment
// fits, refusals and cancel. The reference values are closed forms of the
// beta law of the second kind or come from make_references.py.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <boost/math/distributions/gamma.hpp>
#include <boost/math/special_functions/digamma.hpp>

#include "distributions/passes.h"
#include "support.h"

namespace {

// Closed-form moments of Pearson 6 (m, b, p, q), q > 4.
struct Pearson6Moments {
  double mean, sd, skewness, kurtosis;
};
Pearson6Moments P6Moments(double m, double b, double p, double q) {
  Pearson6Moments w;
  w.mean = m + b * p / (q - 1);
  w.sd = b * std::sqrt(p * (p + q - 1) / ((q - 2) * (q - 1) * (q - 1)));
  w.skewness = 2 * (2 * p + q - 1) / (q - 3) * std::sqrt((q - 2) / (p * (p + q - 1)));
  // Excess kurtosis of the beta prime law in its usual form.
  w.kurtosis = 6 * (p * (p + q - 1) * (5 * q - 11) + (q - 1) * (q - 1) * (q - 2)) /
               (p * (p + q - 1) * (q - 3) * (q - 4));
  return w;
}

TEST(Pearson6, NamesTheFamily) {
  DistPtr d = NewDist(kDistPearson6, 0, 2, 3, 4);
  char text[64];
  EXPECT_STREQ(d->FullName(text, sizeof text, 3), "Pearson 6(0., 2., 3., 4.)");
  EXPECT_EQ(d->ParameterNumber(), 4);
}

TEST(Pearson6, DensityAtTheMinimumFollowsTheFirstShape) {
  struct Case {
    double p;
    double want;
  };
  // p = 1: 1 / (b B(1, q)) = q / b.
  for (const Case& c : {Case{2, 0.0}, Case{0.5, DBL_MAX}, Case{1, 4.5 / 3}}) {
    DistPtr d = NewDist(kDistPearson6, 1, 3, c.p, 4.5);
    EXPECT_NEAR(d->PointToProb(1, kFunctionDensity), c.want, 1e-9 * c.want) << c.p;
    EXPECT_EQ(d->PointToProb(1, kFunctionCumulative), 0.0);
    EXPECT_EQ(d->PointToProb(1, kFunctionUpperTail), 1.0);
  }
  DistPtr d = NewDist(kDistPearson6, 1, 3, 2, 4.5);
  d->CalcError(99);
  EXPECT_EQ(d->PointToProb(0, kFunctionDensity), 0.0);
  EXPECT_EQ(d->PointToProb(0, kFunctionCumulative), 0.0);
  EXPECT_EQ(d->PointToProb(0, kFunctionUpperTail), 1.0);
  EXPECT_EQ(d->CalcError(), 99);
}

TEST(Pearson6, LargeShapesUseTheLogarithmicDensity) {
  // p, q above 50: far out the logarithm of the density lies below that of
  // the smallest double, and the density is 0 without a math error.
  DistPtr d = NewDist(kDistPearson6, 2, 1.5, 60, 70);
  EXPECT_EQ(d->PointToProb(2 + 1.5e6, kFunctionDensity), 0.0);
  EXPECT_EQ(d->PointToProb(2 + 1.5e-12, kFunctionDensity), 0.0);
  EXPECT_EQ(d->CalcError(), 0);
  // Far out in the tail of a small second shape neither power overflows.
  // Here z^(p-1) / (1 + z)^(p+q) = z^-1.5 with (1 + z)^3.5 beyond the
  // doubles.
  d = NewDist(kDistPearson6, 0, 1, 3, 0.5);
  const double f = d->PointToProb(1e150, kFunctionDensity);
  const double want =
      std::exp(-1.5 * std::log(1e150) + std::lgamma(3.5) - std::lgamma(3) - std::lgamma(0.5));
  EXPECT_NEAR(f, want, 1e-6 * want);
  EXPECT_EQ(d->CalcError(), 0);
}

TEST(Pearson6, QuantilesOfBothTailsAgree) {
  DistPtr d = NewDist(kDistPearson6, 5, 2, 3, 8);
  EXPECT_EQ(d->ProbToPoint(0, kFunctionCumulative), 5.0);
  EXPECT_EQ(d->ProbToPoint(1, kFunctionCumulative), DBL_MAX);
  EXPECT_EQ(d->ProbToPoint(1, kFunctionUpperTail), 5.0);
  const double a = d->ProbToPoint(0.3, kFunctionUpperTail);
  const double b = d->ProbToPoint(0.7, kFunctionCumulative);
  EXPECT_NEAR(a, b, 1e-12 * b);
  // Tails far beyond the digits of the incomplete beta inverse; an upper
  // tail below the digits of 1 - p still has its own point.
  d = NewDist(kDistPearson6, 0, 2, 3, 8);
  for (double p : {1e-200, 1e-30, 1e-15, 1e-9}) {
    const double lower = d->ProbToPoint(p, kFunctionCumulative);
    EXPECT_NEAR(d->PointToProb(lower, kFunctionCumulative) / p, 1.0, 1e-6) << p;
    const double upper = d->ProbToPoint(p, kFunctionUpperTail);
    EXPECT_NEAR(d->PointToProb(upper, kFunctionUpperTail) / p, 1.0, 1e-6) << p;
  }
  // An upper tail beyond every double.
  d = NewDist(kDistPearson6, 0, 1, 1, 0.01);
  EXPECT_EQ(d->ProbToPoint(1e-10, kFunctionUpperTail), DBL_MAX);
  EXPECT_EQ(d->CalcError(), 0);
}

TEST(Pearson6, GraphLimits) {
  DistPtr d = NewDist(kDistPearson6, 1, 2, 3, 4);
  double lo;
  double hi;
  d->DisplayLimits(&lo, &hi);
  EXPECT_EQ(lo, 1.0);
  EXPECT_DOUBLE_EQ(hi, 1 + 4 * 2 * 3 / 4.0);
  double x[4];
  double y[4];
  ASSERT_EQ(d->PointGenerator(4, x, y, 0, 3, kFunctionCumulative), 0);
  EXPECT_EQ(x[0], 1.0);
  EXPECT_EQ(y[0], 0.0);
  EXPECT_EQ(d->PointGenerator(4, x, y, 0, 3, -1), -1);
}

TEST(Pearson6, ViewerRulesRecoverTheParameters) {
  const Pearson6Moments w = P6Moments(2, 1.5, 3, 7);
  // All four moments, bound free (rule K): the four parameters.
  DistPtr d = NewDist(kDistPearson6, 0, 1, 1, 9);
  ASSERT_EQ(d->CalculateParameters(w.mean, w.sd, w.skewness, w.kurtosis, 4, false), 1);
  EXPECT_NEAR(d->P1(), 2, 1e-9);
  EXPECT_NEAR(d->P2(), 1.5, 1e-9);
  EXPECT_NEAR(d->P3(), 3, 1e-9);
  EXPECT_NEAR(d->P4(), 7, 1e-9);
  // No kurtosis (rule S): the bound stays and b, p, q follow.
  d = NewDist(kDistPearson6, 2, 1, 1, 9);
  ASSERT_EQ(d->CalculateParameters(w.mean, w.sd, w.skewness, DBL_MIN, 3, false), 1);
  EXPECT_EQ(d->P1(), 2.0);
  EXPECT_NEAR(d->P2(), 1.5, 1e-9);
  EXPECT_NEAR(d->P3(), 3, 1e-9);
  EXPECT_NEAR(d->P4(), 7, 1e-9);
  // No skewness (rule D): the scale stays, the shapes follow.
  d = NewDist(kDistPearson6, 2, 1.5, 1, 9);
  ASSERT_EQ(d->CalculateParameters(w.mean, w.sd, DBL_MIN, DBL_MIN, 2, false), 1);
  EXPECT_NEAR(d->P3(), 3, 1e-9);
  EXPECT_NEAR(d->P4(), 7, 1e-9);
  // The mean alone (rule M): only the scale follows.
  d = NewDist(kDistPearson6, 2, 9, 3, 7);
  ASSERT_EQ(d->CalculateParameters(w.mean, DBL_MIN, DBL_MIN, DBL_MIN, 1, true), 1);
  EXPECT_NEAR(d->P2(), 1.5, 1e-12);
  EXPECT_EQ(d->P3(), 3.0);
  EXPECT_EQ(d->P4(), 7.0);
  // Four moments that the moment formulas give for q = 3.8 (where no
  // kurtosis exists): an edit of the kurtosis is refused, an edit of the
  // mean keeps the bound and solves the first three moments. A mean below
  // the bound is refused as well. Nothing changes on a refusal.
  const Pearson6Moments v = P6Moments(2, 1.5, 3, 3.8);
  d = NewDist(kDistPearson6, 2, 1.5, 3, 7);
  EXPECT_EQ(d->CalculateParameters(v.mean, v.sd, v.skewness, v.kurtosis, 4, false), 0);
  EXPECT_EQ(d->CalculateParameters(1.0, DBL_MIN, DBL_MIN, DBL_MIN, 1, true), 0);
  EXPECT_EQ(d->CalculateParameters(1.0, v.sd, DBL_MIN, DBL_MIN, 1, true), 0);
  EXPECT_EQ(d->P1(), 2.0);
  EXPECT_EQ(d->P2(), 1.5);
  EXPECT_EQ(d->P3(), 3.0);
  EXPECT_EQ(d->P4(), 7.0);
  ASSERT_EQ(d->CalculateParameters(v.mean, v.sd, v.skewness, v.kurtosis, 1, false), 1);
  EXPECT_EQ(d->P1(), 2.0);
  EXPECT_NEAR(d->P2(), 1.5, 1e-9);
  EXPECT_NEAR(d->P3(), 3, 1e-9);
  EXPECT_NEAR(d->P4(), 3.8, 1e-9);
}

TEST(Pearson6, ViewerUpdatesTheHigherMoments) {
  DistPtr d = NewDist(kDistPearson6, 0, 1, 2, 3.5);
  double mean = 42;
  double m[3] = {0, 0, 0};
  ASSERT_EQ(d->UpdateMoments(&mean, &m[0], &m[1], &m[2], 1, false), 1);
  EXPECT_EQ(mean, 42.0);
  const double p = 2;
  const double q = 3.5;
  EXPECT_NEAR(m[0], std::sqrt(p * (p + q - 1) / ((q - 2) * (q - 1) * (q - 1))), 1e-12);
  EXPECT_NEAR(m[1], 2 * (2 * p + q - 1) / (q - 3) * std::sqrt((q - 2) / (p * (p + q - 1))),
              1e-12);
  EXPECT_EQ(m[2], DBL_MIN);
}

TEST(Pearson6, MomentFitsMatchTheClosedForms) {
  const std::vector<double> x = ReadNumbers("pearson6_sample.txt");
  DocPtr doc = NewDoc(x);
  for (const auto& ref : ReadRows("pearson6_fits.txt")) {
    if (ref[0] != 2.0 && ref[0] != 3.0) continue;
    DistPtr d = NewDist(kDistPearson6);
    if (ref[0] == 2.0) {
      d->Mom(doc.get());
    } else {
      d->MomBound(doc.get(), ref[1]);
    }
    ASSERT_TRUE(d->EstimateDone()) << d->CalcError();
    EXPECT_NEAR(d->P1(), ref[3], 1e-9 * std::fabs(ref[3]));
    for (int k = 2; k <= 4; ++k) {
      const double got = k == 2 ? d->P2() : k == 3 ? d->P3() : d->P4();
      EXPECT_NEAR(got, ref[2 + k], 1e-8 * ref[2 + k]) << k;
    }
  }
}

TEST(Pearson6, EstimatorsRefuseWithTheirMessages) {
  struct Case {
    const char* what;
    std::vector<double> data;
    int estimator;  // 0 Mom, 1 MomBound, 2 Mle, 3 MleBound
    double bound;
    int id;
  };
  const std::vector<double> symmetric = {1, 2, 3, 4, 5};
  const std::vector<double> left = {1, 9, 10, 10, 10};
  const std::vector<Case> cases = {
      {"skewness 0", symmetric, 0, 0, 223},
      {"skewness below 0", left, 1, 0, 223},
      {"bound above the minimum", {1, 2, 4, 8}, 1, 1.5, 201},
      {"skewness 0", symmetric, 2, 0, 282},
      // The skewness is tested before the bound.
      {"skewness 0, bound above", symmetric, 3, 3, 282},
      {"bound above the minimum", {1, 2, 4, 8}, 3, 1.5, 255},
  };
  const char* texts[] = {"PEARSON6 MOMENTS: skewness must be positive for estimates to exist",
                         "GENERAL: lower bound greater than minimum data point",
                         "PEARSON6 MLE: cannot converge to good estimates"};
  for (const Case& c : cases) {
    DocPtr doc = NewDoc(c.data);
    DistPtr d = NewDist(kDistPearson6, 7, 7, 7, 7);
    switch (c.estimator) {
      case 0: d->Mom(doc.get()); break;
      case 1: d->MomBound(doc.get(), c.bound); break;
      case 2: d->Mle(doc.get()); break;
      default: d->MleBound(doc.get(), c.bound); break;
    }
    EXPECT_FALSE(d->EstimateDone()) << c.what;
    EXPECT_EQ(d->CalcError(), c.id) << c.what;
    EXPECT_EQ(d->P1(), 0.0) << c.what;
    EXPECT_EQ(d->P2(), 0.0) << c.what;
    EXPECT_EQ(d->P3(), 0.0) << c.what;
    EXPECT_EQ(d->P4(), 0.0) << c.what;
    const std::string want = c.id == 223 ? texts[0] : c.id == 282 ? texts[2] : texts[1];
    ASSERT_FALSE(LogMessages().empty());
    EXPECT_EQ(LogMessages().back(), want) << c.what;
  }
}

TEST(Pearson6, FirstShapeBelowOneWalksDownTheRidge) {
  // A sample of a law with p below 1: the fit ends with admissible values
  // at least as likely as the law itself.
  DistPtr law = NewDist(kDistPearson6, 0, 2, 0.7, 6);
  CountingGenerator gen;
  std::vector<double> x(400);
  ASSERT_EQ(law->Variates(x.data(), 400, &gen, 1), 1);
  DocPtr doc = NewDoc(x);
  DistPtr d = NewDist(kDistPearson6);
  d->MleBound(doc.get(), 0.0);
  ASSERT_TRUE(d->EstimateDone()) << d->CalcError();
  EXPECT_EQ(d->P1(), 0.0);
  EXPECT_GE(Pearson6LogLik(x, 0, d->P2(), d->P3(), d->P4()),
            Pearson6LogLik(x, 0, 2, 0.7, 6) - 1e-6);
  EXPECT_LT(d->P3(), 1.0);
}

TEST(Pearson6, CancelKeepsTheLastReportedIterate) {
  const std::vector<double> x = ReadNumbers("pearson6_sample.txt");
  DocPtr doc = NewDoc(x);
  for (int cancelAt : {1, 4}) {
    DistPtr d = NewDist(kDistPearson6);
    Watch(d.get(), cancelAt);
    d->Mle(doc.get());
    EXPECT_EQ(d->CalcError(), 232);
    EXPECT_FALSE(d->EstimateDone());
    ASSERT_EQ(Reports().size(), static_cast<std::size_t>(cancelAt));
    const std::vector<double>& last = Reports().back();
    EXPECT_EQ(d->P1(), last[0]);
    EXPECT_EQ(d->P2(), last[1]);
    EXPECT_EQ(d->P3(), last[2]);
    EXPECT_EQ(d->P4(), last[3]);
    d->GetStatus(nullptr);
  }
}

// The log-likelihood of x under the Pearson 6 law (m, b, p, q), summed in
// long double with the log-beta function from long-double log-gamma values,
// which keep their digits at the fitted shapes (up to 10^8).
long double Pearson6LogLikelihoodOf(const std::vector<double>& x, long double m, long double b,
                                    long double p, long double q) {
  const long double n = static_cast<long double>(x.size());
  long double loglik = -n * (std::log(b) + std::lgamma(p) + std::lgamma(q) - std::lgamma(p + q));
  for (double v : x) {
    const long double z = (v - m) / b;
    loglik += (p - 1) * std::log(z) - (p + q) * std::log1p(z);
  }
  return loglik;
}

// The same under the fitted Pearson 6 law d.
long double Pearson6LogLikelihood(const std::vector<double>& x, const Distribution& d) {
  return Pearson6LogLikelihoodOf(x, d.P1(), d.P2(), d.P3(), d.P4());
}

// n values drawn by draw(gen) from a generator seeded with seed.
template <class Draw>
std::vector<double> Seeded(std::uint64_t seed, int n, Draw draw) {
  std::mt19937_64 gen(seed);
  std::vector<double> x(n);
  for (double& v : x) v = draw(gen);
  return x;
}

}  // namespace

// Samples of gamma laws of large shape (skewed a little, close to the normal
// law): the gamma law is the Pearson 6 law's limit as q grows, so the fit
// must be at least as likely as the gamma law the sample was drawn from.
TEST(Pearson6, LikelihoodFitNearTheNormalLawReachesTheGammaLaw) {
  struct Case {
    double shape;
    int n;
  };
  for (const Case c : {Case{300.0, 5000}, Case{2000.0, 20000}, Case{1e5, 20000}}) {
    const boost::math::gamma_distribution<double> gamma(c.shape, 1.0 / std::sqrt(c.shape));
    std::vector<double> x(c.n);
    for (int i = 0; i < c.n; ++i) x[i] = boost::math::quantile(gamma, (i + 0.5) / c.n);
    long double drawn = 0.0L;
    for (double v : x) drawn += std::log(boost::math::pdf(gamma, v));

    const CountedFit fit = FitCountingPasses(kDistPearson6, x);
    const Distribution& d = *fit.dist;
    ASSERT_TRUE(d.EstimateDone()) << c.shape << ": " << d.CalcError();
    ASSERT_LT(d.P1(), x[0]);
    EXPECT_GE(static_cast<double>(Pearson6LogLikelihood(x, d)), static_cast<double>(drawn) - 1e-6)
        << "gamma shape " << c.shape;
  }
}

namespace {

// The log-likelihood of the values above m under the gamma law of shape a
// and scale s from m.
long double GammaLogLikelihood(const std::vector<double>& x, double m, double a, double s) {
  long double sum = 0.0L;
  for (double v : x) {
    const long double t = v - m;
    sum += (a - 1) * std::log(t / s) - t / s - std::log(static_cast<long double>(s)) - std::lgamma(a);
  }
  return sum;
}

// The log-likelihood of the gamma law fitted to the values above m (shape
// from ln a - digamma(a) = ln(mean) - mean of the logarithms, by
// bisection; scale mean / shape).
double GammaFitAbove(const std::vector<double>& x, double m) {
  const double n = static_cast<double>(x.size());
  double meanT = 0.0, meanLog = 0.0;
  for (double v : x) {
    meanT += (v - m) / n;
    meanLog += std::log(v - m) / n;
  }
  const double target = std::log(meanT) - meanLog;
  double lo = 1e-3, hi = 1e3;
  for (int k = 0; k < 200; ++k) {
    const double a = std::sqrt(lo * hi);
    (std::log(a) - boost::math::digamma(a) > target ? lo : hi) = a;
  }
  const double shape = std::sqrt(lo * hi);
  return static_cast<double>(GammaLogLikelihood(x, m, shape, meanT / shape));
}

}  // namespace

// A gamma sample of shape 0.4 (10^5 values, seeded): the Pearson 6
// likelihood rises without bound as the minimum nears the smallest value
// (a first shape below 1), and the fit ends with the minimum there and the
// law on the ridge towards the gamma law. It is at least as likely as the
// gamma law fitted by the test to the values above the same minimum (shape
// from ln a - digamma(a) = ln(mean) - mean of the logarithms, by
// bisection), and it gets there in a few hundred passes, not the minimisers'
// thousand and more.
TEST(Pearson6, LikelihoodFitOfAShapeBelowOneReachesItsGammaLimitQuickly) {
#ifdef ORVANTA_SANITIZE
  GTEST_SKIP() << "10^5 values: the release build only";
#endif
  const std::vector<double> x =
      Seeded(0x5eed0000u + 7919u, 100000, std::gamma_distribution<double>(0.4, 3.0));
  const CountedFit fit = FitCountingPasses(kDistPearson6, x);
  const DistPtr& d = fit.dist;
  const long passes = fit.passes;
  ASSERT_TRUE(d->EstimateDone()) << d->CalcError();
  ASSERT_LT(d->P1(), *std::min_element(x.begin(), x.end()));
  const long double loglik = Pearson6LogLikelihood(x, *d);
  // The gamma law's fit above the same minimum.
  const double reference = GammaFitAbove(x, d->P1());
  EXPECT_GE(static_cast<double>(loglik), reference - 1e-6 * std::fabs(reference));
  EXPECT_LE(passes, 400);
}

// A Pareto sample of shape 1.5 from 1 (10^5 values, seeded) is the Pearson 6
// law of minimum 1, scale 1 and shapes 1 and 1.5: the likelihood rises
// towards the pole on the smallest value, where the closing ascent's steps
// walked the end's gap down one logarithmic step at a time to the last
// double below that value. The fit is at least as likely as the law the
// values were drawn from, in fewer passes than that walk took (151).
TEST(Pearson6, LikelihoodFitOfAParetoSampleEndsAtThePoleWithoutWalkingThere) {
#ifdef ORVANTA_SANITIZE
  GTEST_SKIP() << "10^5 values: the release build only";
#endif
  const std::vector<double> x =
      Seeded(0x5eed0000u + 7919u * 3u + 8u, 100000,
             [unit = std::uniform_real_distribution<double>(0.0, 1.0)](auto& gen) mutable {
               return std::pow(1.0 - unit(gen), -1.0 / 1.5);
             });
  const CountedFit fit = FitCountingPasses(kDistPearson6, x);
  const DistPtr& d = fit.dist;
  const long passes = fit.passes;
  ASSERT_TRUE(d->EstimateDone()) << d->CalcError();
  ASSERT_LT(d->P1(), *std::min_element(x.begin(), x.end()));
  long double drawn = 0.0L;
  for (double v : x) drawn += std::log(1.5L) - 2.5L * std::log(static_cast<long double>(v));
  EXPECT_GE(FamilyLogLik(kDistPearson6, x, *d), static_cast<double>(drawn));
  EXPECT_LE(passes, 120);
}

// A uniform sample (10^6 values, seeded; skewness about 0.003): the fit
// heads for the normal law, and the steps along the ridge towards the gamma
// law on all the values walked the first shape up towards it for a hundred
// passes before the steps near the normal law took over. The fit is at
// least as likely as the normal law of the values' mean and standard
// deviation, in fewer passes than that walk took (164).
TEST(Pearson6, LikelihoodFitOfAUniformSampleLeavesTheRidgeForTheNormalLaw) {
#ifdef ORVANTA_SANITIZE
  GTEST_SKIP() << "10^6 values: the release build only";
#endif
  const std::vector<double> x =
      Seeded(0x5eed0000u + 7919u * 3u + 5u, 1000000,
             std::uniform_real_distribution<double>(0.0, 1.0));
  const CountedFit fit = FitCountingPasses(kDistPearson6, x);
  const DistPtr& d = fit.dist;
  const long passes = fit.passes;
  ASSERT_TRUE(d->EstimateDone()) << d->CalcError();
  const double n = static_cast<double>(x.size());
  long double mean = 0.0L, squares = 0.0L;
  for (double v : x) mean += v / n;
  for (double v : x) squares += (v - mean) * (v - mean);
  const long double variance = squares / n;
  const double normal =
      static_cast<double>(-n / 2 * (std::log(2 * static_cast<long double>(M_PI) * variance) + 1));
  EXPECT_GE(FamilyLogLik(kDistPearson6, x, *d), normal);
  EXPECT_LE(passes, 100);
}

// A gamma sample of shape 1 (10^5 values, drawn as the grid bench's third
// seed of that law): on the thinned sample the steps end next to the gamma
// law with the end just below the smallest value, and on all the values the
// steps along that ridge head for the pole there (a first shape below 1).
// They gave up only after their passes ran out, and the steps in ln kappa
// then walked the same way again (97 passes in all). The fit is at least as
// likely as the law the values were drawn from, in fewer passes.
TEST(Pearson6, LikelihoodFitOfAShapeOneSampleLeavesTheRidgeHeadingForThePole) {
#ifdef ORVANTA_SANITIZE
  GTEST_SKIP() << "10^5 values: the release build only";
#endif
  const std::vector<double> x =
      Seeded(0x5eed0000u + 7919u * 3u, 100000, std::gamma_distribution<double>(1.0, 3.0));
  const CountedFit fit = FitCountingPasses(kDistPearson6, x);
  const DistPtr& d = fit.dist;
  ASSERT_TRUE(d->EstimateDone()) << d->CalcError();
  ASSERT_LT(d->P1(), *std::min_element(x.begin(), x.end()));
  long double drawn = 0.0L;
  for (double v : x) drawn += -std::log(3.0L) - v / 3.0L;
  EXPECT_GE(FamilyLogLik(kDistPearson6, x, *d), static_cast<double>(drawn));
  EXPECT_LE(fit.passes, 75);
}

namespace {

// The log-likelihood of the Pearson 5 law of minimum c best fitted to x:
// the reciprocals w = 1 / (x - c) follow the gamma law of the same shape,
// whose maximum-likelihood shape solves ln a - digamma(a) = ln mean(w) -
// mean(ln w) (by bisection); the values' log-likelihood is the reciprocals'
// plus the sum of 2 ln w.
long double Pearson5AtMinimum(const std::vector<double>& x, double c) {
  const double n = static_cast<double>(x.size());
  long double meanW = 0.0L, meanLogW = 0.0L;
  for (double v : x) {
    const long double w = 1.0L / (v - c);
    meanW += w / n;
    meanLogW += std::log(w) / n;
  }
  const double target = static_cast<double>(std::log(meanW) - meanLogW);
  double lo = 1e-3, hi = 1e4;
  for (int k = 0; k < 200; ++k) {
    const double a = std::sqrt(lo * hi);
    (std::log(a) - boost::math::digamma(a) > target ? lo : hi) = a;
  }
  const long double a = std::sqrt(lo * hi);
  const long double rate = a / meanW;
  return n * ((a - 1.0L) * meanLogW - a + a * std::log(rate) - std::lgamma(a) + 2.0L * meanLogW);
}

// The Pearson 5 law's best log-likelihood over its minimum c below the
// smallest value x1: a scan of ln(x1 - c) over 1e-6 to 100 ranges, then a
// golden-section search around the best point of the scan.
double BestPearson5(const std::vector<double>& x) {
  const double x1 = *std::min_element(x.begin(), x.end());
  const double range = *std::max_element(x.begin(), x.end()) - x1;
  const auto at = [&](double lg) { return Pearson5AtMinimum(x, x1 - std::exp(lg) * range); };
  const double first = std::log(1e-6), last = std::log(100.0);
  const int steps = 40;
  const double step = (last - first) / steps;
  double best = first;
  long double bestValue = at(first);
  for (int i = 1; i <= steps; ++i) {
    const double lg = first + i * step;
    const long double v = at(lg);
    if (v > bestValue) bestValue = v, best = lg;
  }
  double lo = best - step, hi = best + step;
  const double golden = 0.5 * (std::sqrt(5.0) - 1.0);
  for (int k = 0; k < 60; ++k) {
    const double a = hi - golden * (hi - lo), b = lo + golden * (hi - lo);
    (at(a) > at(b) ? hi : lo) = at(a) > at(b) ? b : a;
  }
  const long double top = at(0.5 * (lo + hi));
  return static_cast<double>(top > bestValue ? top : bestValue);
}

}  // namespace

// A log-logistic sample of shape 3 (10^5 values, drawn as the grid bench's
// first seed of that law): the Pearson 6 likelihood rises towards the
// Pearson 5 law, its first shape running away with b p fixed and the
// minimum free. The steps near the normal law walked there in the ratio of
// the shapes, the first shape growing by 1.1-1.5 times a step (82 passes in
// all). The fit is at least as likely as the best Pearson 5 law of the
// values (found here over its minimum), in fewer passes.
TEST(Pearson6, LikelihoodFitOfALogLogisticSampleWalksTowardsThePearson5Law) {
#ifdef ORVANTA_SANITIZE
  GTEST_SKIP() << "10^5 values: the release build only";
#endif
  const std::vector<double> x =
      Seeded(0x5eed0000u + 7919u + 7u, 100000,
             [unit = std::uniform_real_distribution<double>(0.0, 1.0)](auto& gen) mutable {
               double r = 0.0;
               while (r <= 0.0) r = unit(gen);
               return 2.0 * std::pow(r / (1.0 - r), 1.0 / 3.0);
             });
  const CountedFit fit = FitCountingPasses(kDistPearson6, x);
  const DistPtr& d = fit.dist;
  ASSERT_TRUE(d->EstimateDone()) << d->CalcError();
  ASSERT_LT(d->P1(), *std::min_element(x.begin(), x.end()));
  const double pearson5 = BestPearson5(x);
  const long double loglik = Pearson6LogLikelihood(x, *d);
  EXPECT_GE(static_cast<double>(loglik), pearson5 - 1e-9 * std::fabs(pearson5));
  EXPECT_LE(fit.passes, 56);
}

// Samples of the exponential law of scale 2 (10^5 values, drawn as the grid
// bench's samples of that law and of the Weibull law of shape 1): the
// steps on the thinned sample head for the pole on the smallest value (a
// first shape just below 1), while over all the values the maximum lies
// just short of it, at a first shape of about 1.0007-1.007, more likely by
// 0.001-0.007 than the law held on the pole. The closing ascent from the
// start walked to it over all the values (30-55 passes); it climbs on the
// sample that keeps the lower end of the values first, and along the ridge
// towards the gamma law from there. The fit ends beside the pole, at least
// as likely as the law drawn and as the gamma law fitted above its minimum,
// in a few tens of passes: the steps on the thinned sample that head for
// the pole give up there too (they walked to it for 200 passes and more).
TEST(Pearson6, LikelihoodFitBesideThePoleClimbsOnTheLowerEndFirst) {
#ifdef ORVANTA_SANITIZE
  GTEST_SKIP() << "10^5 values: the release build only";
#endif
  struct Case {
    const char* law;
    std::uint64_t seed;
    bool weibull;
  };
  for (const Case c : {Case{"exponential, seed 2", 0x5eed0000u + 7919u * 2u + 4u, false},
                       Case{"Weibull of shape 1, seed 2", 0x5eed0000u + 7919u * 2u + 1u, true},
                       Case{"Weibull of shape 1, seed 3", 0x5eed0000u + 7919u * 3u + 1u, true}}) {
    const std::vector<double> x =
        c.weibull ? Seeded(c.seed, 100000, std::weibull_distribution<double>(1.0, 2.0))
                  : Seeded(c.seed, 100000, std::exponential_distribution<double>(0.5));
    const CountedFit fit = FitCountingPasses(kDistPearson6, x);
    const Distribution& d = *fit.dist;
    ASSERT_TRUE(d.EstimateDone()) << c.law << ": " << d.CalcError();
    ASSERT_LT(d.P1(), *std::min_element(x.begin(), x.end())) << c.law;
    long double drawn = 0.0L;
    for (double v : x) drawn += -std::log(2.0L) - v / 2.0L;
    // In long double: the fit may end next to the gamma law (q about
    // 10^8), where the sums in double lose the last digits that part the
    // two laws.
    const double loglik = static_cast<double>(Pearson6LogLikelihood(x, d));
    EXPECT_GE(loglik, static_cast<double>(drawn)) << c.law;
    const double gamma = GammaFitAbove(x, d.P1());
    EXPECT_GE(loglik, gamma - 1e-9 * std::fabs(gamma)) << c.law;
    EXPECT_GT(d.P3(), 1.0) << c.law << ": the fit ended on the pole";
    EXPECT_LE(fit.passes, 90) << c.law;
  }
}

// A U-shaped beta sample (beta (0.5, 0.5), 10^6 values, drawn as the grid
// bench's second seed of that law): the likelihood rises without bound as
// the end nears the smallest value (a first shape below 1), and the fit's
// end is the last double below that value, where the steps that reach the
// pole may stop a double or two short of it (each double further down
// costs the smallest value's term (1 - p) ln 2, about 0.1 here).
TEST(Pearson6, LikelihoodFitOnThePoleEndsOnTheLastDoubleBelowTheSmallestValue) {
#ifdef ORVANTA_SANITIZE
  GTEST_SKIP() << "10^6 values: the release build only";
#endif
  std::gamma_distribution<double> first(0.5, 1.0), second(0.5, 1.0);
  const std::vector<double> x = Seeded(0x5eed0000u + 7919u * 2u + 6u, 1000000, [&](auto& gen) {
    const double y = first(gen);
    return y / (y + second(gen));
  });
  const CountedFit fit = FitCountingPasses(kDistPearson6, x);
  const Distribution& d = *fit.dist;
  ASSERT_TRUE(d.EstimateDone()) << d.CalcError();
  const double x1 = *std::min_element(x.begin(), x.end());
  EXPECT_LT(d.P3(), 1.0);
  EXPECT_EQ(d.P1(), std::nextafter(x1, -DBL_MAX));
}

// A sample of the exponential law of scale 2 of 10^7 values: the climb on
// the sample that keeps the lower end of the values heads for the pole on
// the smallest value, and the law held there (the end on the last double
// below it, a first shape just below 1) lies on the ridge towards the gamma
// law. The free ascent over all the values walked the end's gap down to the
// pole first, and the law at the ridge's limit (q = 10^8), whose ln B(p,
// q) lost whole units in ln Gamma(q), could be judged less likely than it
// is, so that the steps held on the pole ran once more (57 passes here).
// The fit is at least as likely as the law drawn and the gamma law fitted
// above its end, in fewer passes (56: 55 of the search and the pass that
// certifies its answer, on the pole by the family's rule).
TEST(Pearson6, LikelihoodFitOfManyValuesOnThePoleHoldsTheEndThereFromTheLowerEndSample) {
#ifdef ORVANTA_SANITIZE
  GTEST_SKIP() << "10^7 values: the release build only";
#endif
  const std::vector<double> x =
      Seeded(0x5eed0000u + 7919u * 5u, 10000000, std::exponential_distribution<double>(0.5));
  const CountedFit fit = FitCountingPasses(kDistPearson6, x);
  const Distribution& d = *fit.dist;
  ASSERT_TRUE(d.EstimateDone()) << d.CalcError();
  const double x1 = *std::min_element(x.begin(), x.end());
  ASSERT_LT(d.P1(), x1);
  long double drawn = 0.0L;
  for (double v : x) drawn += -std::log(2.0L) - v / 2.0L;
  const double loglik = static_cast<double>(Pearson6LogLikelihood(x, d));
  EXPECT_GE(loglik, static_cast<double>(drawn));
  const double gamma = GammaFitAbove(x, d.P1());
  EXPECT_GE(loglik, gamma - 1e-9 * std::fabs(gamma));
  EXPECT_LT(d.P3(), 1.0);
  EXPECT_EQ(d.P1(), std::nextafter(x1, -DBL_MAX));
  EXPECT_LE(fit.passes, 56);
}

namespace {

// A sample of 10^7 values drawn as the growth bench draws its samples (the
// law's name, its seed) and how its Pearson 6 fit should end: at least as
// likely as the gamma law fitted above its end and as the law drawn where
// the family holds it (a gamma law, as its limit; shape 0 where not), in at
// most `passes` counted passes; on the pole (a first shape below 1) with its
// end the last double below the smallest value, else at a top: no law with
// one of b, p, q moved by a thousandth, or the end's gap by a factor e^0.5,
// more likely beyond the fit's convergence (1e-10 of the log-likelihood).
struct VeryManyCase {
  const char* law;
  std::uint64_t seed;
  double shape, scale;
  long passes;
};

void ExpectVeryManyValuesFitAtItsTop(const VeryManyCase& c) {
  constexpr int kTenMillion = 10000000;
  const std::string law = c.law;
  const std::vector<double> x =
      law == "exponential"
          ? Seeded(c.seed, kTenMillion, std::exponential_distribution<double>(0.5))
      : law == "lognormal"
          ? Seeded(c.seed, kTenMillion, std::lognormal_distribution<double>(1.0, 0.5))
          : Seeded(c.seed, kTenMillion, std::gamma_distribution<double>(0.4, 3.0));
  const CountedFit fit = FitCountingPasses(kDistPearson6, x);
  const Distribution& d = *fit.dist;
  ASSERT_TRUE(d.EstimateDone()) << c.law << ": " << d.CalcError();
  const double x1 = *std::min_element(x.begin(), x.end());
  ASSERT_LT(d.P1(), x1) << c.law;
  const long double loglik = Pearson6LogLikelihood(x, d);
  const double gamma = GammaFitAbove(x, d.P1());
  EXPECT_GE(static_cast<double>(loglik), gamma - 1e-9 * std::fabs(gamma)) << c.law;
  if (c.shape > 0.0) {
    const double drawn = static_cast<double>(GammaLogLikelihood(x, 0.0, c.shape, c.scale));
    EXPECT_GE(static_cast<double>(loglik), drawn) << c.law;
  }
  EXPECT_LE(fit.passes, c.passes) << c.law;
  if (d.P3() < 1.0) {
    EXPECT_EQ(d.P1(), std::nextafter(x1, -DBL_MAX)) << c.law;
    return;
  }
  const long double slack = 1e-10L * std::fabs(loglik);
  const long double gap = x1 - d.P1();
  for (const long double f : {-1.0L, 1.0L}) {
    const long double moved[4][4] = {
        {x1 - gap * std::exp(0.5L * f), d.P2(), d.P3(), d.P4()},
        {d.P1(), d.P2() * (1 + 1e-3L * f), d.P3(), d.P4()},
        {d.P1(), d.P2(), d.P3() * (1 + 1e-3L * f), d.P4()},
        {d.P1(), d.P2(), d.P3(), d.P4() * (1 + 1e-3L * f)}};
    for (const auto& m : moved) {
      EXPECT_GE(loglik + slack, Pearson6LogLikelihoodOf(x, m[0], m[1], m[2], m[3]))
          << c.law << ": (" << static_cast<double>(m[0]) << ", " << static_cast<double>(m[1])
          << ", " << static_cast<double>(m[2]) << ", " << static_cast<double>(m[3]) << ")";
    }
  }
}

}  // namespace

// Samples of 10^7 values, drawn as the growth bench's second seeds of the
// exponential law of scale 2, the gamma law of shape 0.4 and scale 3 and the
// lognormal law of sigma 0.5: the exponential fit ends just beside the pole
// on the smallest value (a first shape just above 1, the end about 10^-10
// below that value), which the free ascent from the lower-end sample's
// answer walked to over all the values for 11 passes (68 in all); the gamma
// fit ends on the pole, where the free ascent from the thinned sample's
// answer, already there, stalled for 7 passes (78 in all); the lognormal
// fit's end hangs on the smallest values, which the thinned samples hold too
// few of. Each ends as ExpectVeryManyValuesFitAtItsTop asks.
TEST(Pearson6, LikelihoodFitOfVeryManyValuesEndsAtItsTopInFewPasses) {
#ifdef ORVANTA_SANITIZE
  GTEST_SKIP() << "10^7 values: the release build only";
#endif
  constexpr std::uint64_t kSeed2 = 0x5eed0000u + 7919u * 2u;
  for (const VeryManyCase& c : {VeryManyCase{"exponential", kSeed2 + 4u, 1.0, 2.0, 58},
                                VeryManyCase{"gamma 0.4", kSeed2, 0.4, 3.0, 75},
                                VeryManyCase{"lognormal", kSeed2 + 2u, 0.0, 0.0, 34}}) {
    ExpectVeryManyValuesFitAtItsTop(c);
  }
}

// The growth bench's sixth seed of the exponential law of scale 2 at 10^7
// values: the lower-end sample heads for the pole on the smallest value,
// and the law held there ends at the limit of the ridge towards the gamma
// law (q about 10^8) with a first shape just above 1: the top lies just
// beside the pole, at a q of some 10^7 to 10^8, where the log-likelihood's
// rounding (whole units) lies far above its rise along q. The free steps
// in ln q over all the values wandered there for 8 passes (49 in all); the
// steps along the ridge in 1 / q take 3; the certification of the answer
// one (47 in all). (A suite of its own: each suite runs in a process with a
// time limit.)
TEST(Pearson6BesidePole, LikelihoodFitAtTheGammaEndOfTheRidgeStepsAlongIt) {
#ifdef ORVANTA_SANITIZE
  GTEST_SKIP() << "10^7 values: the release build only";
#endif
  ExpectVeryManyValuesFitAtItsTop({"exponential", 0x5eed0000u + 7919u * 6u + 4u, 1.0, 2.0, 47});
}
