// The hypergeometric family: estimators, probability functions, moments,
// parameters from moments and variates.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <boost/math/distributions/binomial.hpp>
#include <boost/math/distributions/hypergeometric.hpp>
#include <cfloat>
#include <cmath>
#include <limits>
#include <vector>

#include "distributions/discrete/dist_hypergeometric.h"
#include "support.h"

namespace {

// Checks the hypergeometric family, with parameters n (sample), m (successes) and N (population),
// against Boost, stored exhaustive scans and log-likelihoods computed here through ln Gamma.
// LogLikelihood judges whole triples and returns minus infinity for impossible data, while
// SmoothLogLikelihood accepts fractional arguments so that the derivative helpers can be compared
// with finite differences. The estimator tests build a document, fit it, and read EstimateDone
// before trusting P1 to P3. Swapping n and m leaves the distribution unchanged, so fitted triples
// are compared in the order n <= m. This constant is the error code expected when the search for a
// sample size gives up.
constexpr int kSampleSearchId = 306;

// ln of the likelihood of (n, m, N) for whole data: the sum of
// ln(C(m, x) C(N - m, n - x) / C(N, n)); minus infinity for impossible data.
double LogLikelihood(const std::vector<double>& data, double n, double m, double N) {
  // ln C(a, b) from Gamma(k + 1) = k!, which avoids overflowing factorials: C(4, 2) = 24 / (2 * 2)
  // = 6.
  auto lnC = [](double a, double b) {
    return std::lgamma(a + 1) - std::lgamma(b + 1) - std::lgamma(a - b + 1);
  };
  double sum = 0.0;
  for (double x : data) {
    // Tested before lnC, because lgamma has poles at 0 and the negative whole numbers. The
    // condition on n - x bounds the failures drawn: with n = 60, m = 70, N = 100 a value of 20
    // would need 40 failures out of 30.
    if (x < 0 || x > n || x > m || n - x > N - m || m > N || n > N) {
      return -std::numeric_limits<double>::infinity();
    }
    sum += lnC(m, x) + lnC(N - m, n - x) - lnC(N, n);
  }
  return sum;
}

// Republishes the inherited likelihood helpers and their LikelihoodFit argument type, so that each
// can be tested apart from the whole fit.
class ProbeHypergeometric : public DistHypergeometric {
 public:
  using DistHypergeometric::LikelihoodFit;
  using DistHypergeometric::HypergeometricFunc;
  using DistHypergeometric::HypergeometricLike;
  using DistHypergeometric::HypergeometricNMle;
  using DistHypergeometric::HypergeometricPFunc;
  using DistHypergeometric::HypergeometricPLike;
};

// The log-likelihood extended to real arguments through ln Gamma.
double SmoothLogLikelihood(const std::vector<double>& data, double n, double m, double N) {
  auto lnC = [](double a, double b) {
    return std::lgamma(a + 1) - std::lgamma(b + 1) - std::lgamma(a - b + 1);
  };
  double sum = 0.0;
  // There is no test for impossible data here, so callers must keep the arguments inside the
  // support.
  for (double x : data) sum += lnC(m, x) + lnC(N - m, n - x) - lnC(N, n);
  return sum;
}

TEST(Hypergeometric, LikelihoodHelpers) {
  const std::vector<double> data = {2, 3, 3, 4, 1, 3, 5, 2, 4, 3};
  auto doc = NewDoc(data);
  using Probe = ProbeHypergeometric;
  Probe::LikelihoodFit fit;
  fit.doc = doc.get();
  // These give m = 0.35 * 40 = 14. The largest value, 5, fits within both n and m, so the smooth
  // log-likelihood is finite here and at the shifted points below.
  const double n = 9, p = 0.35, N = 40;
  // The ratio of population N + 1 to N, m = p N on both sides.
  EXPECT_NEAR(
      Probe::HypergeometricNMle(fit, n, p, N),
      SmoothLogLikelihood(data, n, p * (N + 1), N + 1) - SmoothLogLikelihood(data, n, p * N, N),
      1e-8);
  // The two helpers take different second entries, the count m in v and the proportion p in w, but
  // describe the same point. Both return the log-likelihood with its sign reversed, so a smaller
  // value is a better fit.
  double v[3] = {n, p * N, N};
  EXPECT_NEAR(Probe::HypergeometricLike(fit, v), -SmoothLogLikelihood(data, n, p * N, N), 1e-8);
  double w[3] = {n, p, N};
  EXPECT_NEAR(Probe::HypergeometricPLike(fit, w), -SmoothLogLikelihood(data, n, p * N, N), 1e-8);
  double impossible[3] = {4, 14, 40};  // a 5 in the data exceeds the sample
  // Impossible data give the largest finite double, not infinity.
  EXPECT_EQ(Probe::HypergeometricLike(fit, impossible), DBL_MAX);
  // Derivatives against central differences of the smooth log-likelihood.
  const double h = 1e-5;
  // The proportion is held fixed, so a step in N also moves m = p N. The derivative dN therefore
  // contains the change through m.
  auto at = [&](double sn, double sp, double sN) {
    return SmoothLogLikelihood(data, sn, sp * sN, sN);
  };
  const double dp = (at(n, p + h, N) - at(n, p - h, N)) / (2 * h);
  const double dn = (at(n + h, p, N) - at(n - h, p, N)) / (2 * h);
  const double dN = (at(n, p, N + h) - at(n, p, N - h)) / (2 * h);
  EXPECT_NEAR(Probe::HypergeometricPFunc(fit, n, p, N), dp, 1e-4 * std::fabs(dp) + 1e-5);
  double f[3];
  // The three results follow the order of w: the derivatives by n, p and N. The second must agree
  // with HypergeometricPFunc above.
  Probe::HypergeometricFunc(fit, 3, w, f);
  EXPECT_NEAR(f[0], dn, 1e-4 * std::fabs(dn) + 1e-5);
  EXPECT_NEAR(f[1], dp, 1e-4 * std::fabs(dp) + 1e-5);
  EXPECT_NEAR(f[2], dN, 1e-4 * std::fabs(dN) + 1e-5);
}

TEST(Hypergeometric, ProbabilityFunctions) {
  auto d = NewDist(kDistHypergeometric, 10, 50, 100);
  EXPECT_NEAR(d->PointToProb(5, kFunctionDensity), 0.2593335, 5e-8);
  EXPECT_NEAR(d->PointToProb(5, kFunctionCumulative), 0.6296668, 5e-8);
  EXPECT_NEAR(d->PointToProb(5, kFunctionUpperTail), 0.3703332, 5e-8);
  // Each row is a point, then its density, distribution function and upper tail: above the
  // support, below it, and at a point that is not whole, where all three are 0.
  const double edges[][4] = {{11, 0, 1, 0}, {-1, 0, 0, 1}, {5.5, 0, 0, 0}};
  for (const auto& e : edges) {
    for (int kind = 0; kind < 3; ++kind) EXPECT_EQ(d->PointToProb(e[0], kind), e[kind + 1]) << e[0];
  }

  // n, m, N; Boost takes (successes, sample, population).
  const double cases[][3] = {
      {10, 50, 100}, {8, 12, 30}, {60, 70, 100}, {5, 3, 9}, {200, 1000, 5000}};
  for (const auto& c : cases) {
    auto e = NewDist(kDistHypergeometric, c[0], c[1], c[2]);
    boost::math::hypergeometric_distribution<double> law(
        static_cast<unsigned>(c[1]), static_cast<unsigned>(c[0]), static_cast<unsigned>(c[2]));
    // The sample must hold at least n - (N - m) successes once the failures run out: 60 + 70 - 100
    // = 30 for the third case. The support ends at the smaller of n and m.
    const double low = std::max(0.0, c[0] + c[1] - c[2]);
    const double high = std::min(c[0], c[1]);
    for (double x = low; x <= high; x += 1) {
      const double pdf = boost::math::pdf(law, static_cast<unsigned>(x));
      const double cdf = boost::math::cdf(law, static_cast<unsigned>(x));
      EXPECT_NEAR(e->PointToProb(x, kFunctionDensity), pdf, 1e-9 * pdf + 1e-300) << c[0] << " " << x;
      EXPECT_NEAR(e->PointToProb(x, kFunctionCumulative), cdf, 1e-9 * cdf + 1e-15) << c[0] << " " << x;
      // Forming 1 - cdf leaves an absolute rounding error, so a purely relative tolerance would
      // fail far out in the tail; hence the added 5e-10.
      EXPECT_NEAR(e->PointToProb(x, kFunctionUpperTail), 1.0 - cdf, 1e-9 * (1.0 - cdf) + 5e-10) << c[0] << " " << x;
    }
    // Below the support of the shifted case every function is 0 or 1.
    if (low > 0) {
      EXPECT_EQ(e->PointToProb(low - 1, kFunctionDensity), 0.0);
      EXPECT_EQ(e->PointToProb(low - 1, kFunctionCumulative), 0.0);
    }
  }

  double x[12], y[12];
  // The points are the whole numbers from 0, although the requested start is -3 and the end is 0.
  // The twelfth point, 11, lies beyond the sample size of 10 and has mass 0.
  ASSERT_EQ(d->PointGenerator(12, x, y, -3, 0, 0), 0);
  EXPECT_EQ(x[0], 0.0);
  EXPECT_EQ(x[11], 11.0);
  EXPECT_NEAR(y[5], 0.2593335, 5e-8);
  EXPECT_EQ(y[11], 0.0);
  ASSERT_EQ(d->PointGenerator(12, x, y, 0, 0, 2), 0);
  EXPECT_NEAR(y[5], 0.3703332, 5e-8);
  EXPECT_NEAR(y[11], 0.0, 1e-15);
  EXPECT_EQ(d->PointGenerator(3, x, y, 0, 0, 4), -1);

  // Quantiles: the largest point whose distribution function lies below p.
  boost::math::hypergeometric_distribution<double> law(50, 10, 100);
  for (unsigned k = 2; k < 8; ++k) {
    // Halfway between F(k) and F(k + 1), so rounding cannot carry p across a step. The answer is
    // k, one less than the common definition by the smallest x with F(x) >= p would give.
    const double mid = 0.5 * (boost::math::cdf(law, k) + boost::math::cdf(law, k + 1));
    EXPECT_EQ(d->ProbToPoint(mid, kFunctionCumulative), k);
    EXPECT_EQ(d->ProbToPoint(1.0 - mid, kFunctionUpperTail), k);
  }
}

TEST(Hypergeometric, FreshObject) {
  auto d = NewDist(kDistHypergeometric);
  // Planted so that the last check on this object can show that the refused calls leave an earlier
  // error code alone.
  d->CalcError(77);
  double out[3] = {7, 7, 7};
  RannumPtr gen(CreateRannum(0));
  EXPECT_EQ(d->Variates(out, 3, gen.get(), 0), 3);
  EXPECT_EQ(out[0], 7.0);
  EXPECT_EQ(d->PointToProb(0, kFunctionDensity), 0.0);
  double x[2], y[2];
  EXPECT_EQ(d->PointGenerator(2, x, y, 0, 0, 0), -1);
  EXPECT_EQ(d->CalcError(), 77);
  char text[131];
  NewDist(kDistHypergeometric, 10, 50, 100)->FullName(text, 130, 4);
  EXPECT_STREQ(text, "Hypergeometric(10., 50., 100.)");
}

TEST(Hypergeometric, MomentsMatchBoost) {
  double mean, sd, skew, kurt;
  auto d = NewDist(kDistHypergeometric, 10, 50, 100);
  ASSERT_EQ(d->CalculateMoments(&mean, &sd, &skew, &kurt), 1);
  // The mean is 10 * 50 / 100 = 5 and the variance 10 * 0.5 * 0.5 * 90 / 99 = 2.2727, whose root
  // is the 1.5075567 below. The skewness is 0 because half of the population are successes.
  EXPECT_DOUBLE_EQ(mean, 5.0);
  EXPECT_NEAR(sd, 1.5075567, 5e-8);
  EXPECT_NEAR(skew, 0.0, 1e-15);
  EXPECT_NEAR(kurt, -0.1649485, 5e-8);
  const double cases[][3] = {{8, 12, 30}, {60, 70, 100}, {3, 17, 20}};
  for (const auto& c : cases) {
    auto e = NewDist(kDistHypergeometric, c[0], c[1], c[2]);
    boost::math::hypergeometric_distribution<double> law(
        static_cast<unsigned>(c[1]), static_cast<unsigned>(c[0]), static_cast<unsigned>(c[2]));
    // The central moments summed over Boost's masses.
    const unsigned low = static_cast<unsigned>(std::max(0.0, c[0] + c[1] - c[2]));
    const unsigned high = static_cast<unsigned>(std::min(c[0], c[1]));
    double mu = 0.0;
    // The mean needs its own pass, since the central moments in the next loop are taken about it.
    for (unsigned x = low; x <= high; ++x) mu += x * boost::math::pdf(law, x);
    double m2 = 0.0, m3 = 0.0, m4 = 0.0;
    for (unsigned x = low; x <= high; ++x) {
      const double d = x - mu, w = boost::math::pdf(law, x);
      m2 += w * d * d;
      m3 += w * d * d * d;
      m4 += w * d * d * d * d;
    }
    ASSERT_EQ(e->CalculateMoments(&mean, &sd, &skew, &kurt), 1);
    EXPECT_NEAR(mean, mu, 1e-12);
    EXPECT_NEAR(sd, std::sqrt(m2), 1e-12);
    // The sign matters for (3, 17, 20): (N - 2m)(N - 2n) = -14 * 14 is negative, so the true
    // skewness is too.
    EXPECT_NEAR(skew, std::fabs(m3 / std::pow(m2, 1.5)), 1e-11);  // reported without sign
    EXPECT_NEAR(kurt, m4 / (m2 * m2) - 3.0, 1e-11);
    double k2 = 0;
    double m = 1, s = 2, g = 3;
    // The first three variables hold values that are not the moments of this distribution, so the
    // checks below show that this call writes the kurtosis and nothing else.
    ASSERT_EQ(e->UpdateMoments(&m, &s, &g, &k2, 2, false), 1);
    EXPECT_NEAR(k2, m4 / (m2 * m2) - 3.0, 1e-11);
    EXPECT_EQ(m, 1.0);
    EXPECT_EQ(s, 2.0);
    EXPECT_EQ(g, 3.0);
  }
  // Triples whose moments are not all defined: N = 2 makes the divisor N - 2 of the skewness 0, a
  // sample of the whole population has variance 0, and so has a population without successes. The
  // call returns 1 and reports DBL_MAX for all four, even where the mean exists.
  for (const auto& c : {std::array<double, 3>{1, 1, 2}, std::array<double, 3>{5, 3, 5},
                        std::array<double, 3>{4, 0, 9}}) {
    auto e = NewDist(kDistHypergeometric, c[0], c[1], c[2]);
    ASSERT_EQ(e->CalculateMoments(&mean, &sd, &skew, &kurt), 1);
    EXPECT_EQ(mean, DBL_MAX);
    EXPECT_EQ(sd, DBL_MAX);
    EXPECT_EQ(skew, DBL_MAX);
    EXPECT_EQ(kurt, DBL_MAX);
  }
  // With N = 3 the first three moments exist, but the kurtosis has the factor N - 3 in its
  // divisor. It is marked with DBL_MIN, unlike the DBL_MAX of the cases above.
  auto three = NewDist(kDistHypergeometric, 1, 1, 3);
  ASSERT_EQ(three->CalculateMoments(&mean, &sd, &skew, &kurt), 1);
  EXPECT_NEAR(mean, 1.0 / 3.0, 1e-15);
  EXPECT_NEAR(sd, std::sqrt(2.0) / 3.0, 1e-15);
  EXPECT_NEAR(skew, std::sqrt(0.5), 1e-15);
  EXPECT_EQ(kurt, DBL_MIN);

  double lo, hi;
  d->DisplayLimits(&lo, &hi);
  // The lower limit is half a unit below the first possible value, 0 here and 30 for the next
  // triple. The upper limit is the last possible value, except that the support 0 to 2 of (3, 2,
  // 10) is still shown up to 5.
  EXPECT_EQ(lo, -0.5);
  EXPECT_EQ(hi, 10.0);
  NewDist(kDistHypergeometric, 60, 70, 100)->DisplayLimits(&lo, &hi);
  EXPECT_EQ(lo, 29.5);
  EXPECT_EQ(hi, 60.0);
  NewDist(kDistHypergeometric, 3, 2, 10)->DisplayLimits(&lo, &hi);
  EXPECT_EQ(lo, -0.5);
  EXPECT_EQ(hi, 5.0);
}

TEST(Hypergeometric, ParametersFromMoments) {
  auto d = NewDist(kDistHypergeometric, 1, 1, 1);
  ASSERT_EQ(d->CalculateParameters(5, 1.5075567228888183, 0, 0, 1, false), 1);
  EXPECT_EQ(d->P1(), 10.0);
  EXPECT_EQ(d->P2(), 50.0);
  EXPECT_EQ(d->P3(), 100.0);

  // Skewed cases: the moments of a triple give the triple back (the one with
  // the smaller sample, since sample and successes may change places).
  const double cases[][3] = {{10, 30, 100}, {8, 12, 30}, {5, 80, 90}, {20, 200, 1000}};
  for (const auto& c : cases) {
    boost::math::hypergeometric_distribution<double> law(
        static_cast<unsigned>(c[1]), static_cast<unsigned>(c[0]), static_cast<unsigned>(c[2]));
    auto e = NewDist(kDistHypergeometric, 1, 1, 1);
    const double sd = boost::math::standard_deviation(law);
    ASSERT_EQ(
        e->CalculateParameters(boost::math::mean(law), sd, boost::math::skewness(law), 0, 3, false),
        1)
        << c[0];
    EXPECT_EQ(e->P1(), c[0]);
    EXPECT_EQ(e->P2(), c[1]);
    EXPECT_EQ(e->P3(), c[2]);
  }

  // Variance not below the mean, and g above 1: refused, parameters kept.
  auto e = NewDist(kDistHypergeometric, 10, 50, 100);
  EXPECT_EQ(e->CalculateParameters(5, std::sqrt(5.0), 0, 0, 2, false), 0);
  EXPECT_EQ(e->CalculateParameters(5, 2.5, 0, 0, 2, false), 0);
  // The variance 2.25 is below the mean here, so the skewness is what gets this call refused.
  EXPECT_EQ(e->CalculateParameters(5, 1.5, 1.0, 0, 3, false), 0);
  EXPECT_EQ(e->P1(), 10.0);
  EXPECT_EQ(e->P2(), 50.0);
  EXPECT_EQ(e->P3(), 100.0);
}

TEST(Hypergeometric, EstimatorRefusals) {
  // The mean is 2.7 and the variance about 10, while a hypergeometric variance is never above its
  // mean: it is the mean times factors of at most 1.
  auto wide = NewDoc({0, 5, 0, 9, 1, 0, 7, 0, 2, 3});  // variance above the mean
  auto d = NewDist(kDistHypergeometric);
  d->Mom(wide.get());
  EXPECT_EQ(d->CalcError(), 206);
  d->Mle(wide.get());
  EXPECT_EQ(d->CalcError(), 206);
  EXPECT_FALSE(d->EstimateDone());
  // The bounded fits are refused for a negative, a zero and a positive bound alike, and their code
  // replaces the 206 left by the calls above.
  for (double bound : {-1.0, 0.0, 3.0}) {
    d->MomBound(wide.get(), bound);
    EXPECT_EQ(d->CalcError(), 241);
    d->MleBound(wide.get(), bound);
    EXPECT_EQ(d->CalcError(), 241);
    EXPECT_FALSE(d->EstimateDone());
  }
}

TEST(Hypergeometric, UnlikelyLargestValueEndsTheSearch) {
  // 880 ones, 119 zeros and a 20: the largest value stays improbable for
  // every sample size, so the search for one gives up.
  std::vector<double> data(880, 1.0);
  data.insert(data.end(), 119, 0.0);
  data.push_back(20.0);
  auto doc = NewDoc(data);
  auto d = NewDist(kDistHypergeometric);
  d->Mom(doc.get());
  EXPECT_EQ(d->CalcError(), kSampleSearchId);
  EXPECT_FALSE(d->EstimateDone());
  d->Mle(doc.get());
  EXPECT_EQ(d->CalcError(), kSampleSearchId);
  EXPECT_FALSE(d->EstimateDone());
}

TEST(Hypergeometric, MomentEstimate) {
  std::vector<double> data;
  for (const auto& row : ReadFields("hypergeometric_sample.csv", ',')) data.push_back(ToNumber(row[0]));
  auto doc = NewDoc(data);
  auto d = NewDist(kDistHypergeometric);
  d->Mom(doc.get());
  ASSERT_TRUE(d->EstimateDone()) << d->CalcError();
  const double n = d->P1(), m = d->P2(), N = d->P3();
  // The parameters are counts, so the fit must end on whole numbers.
  for (double v : {n, m, N}) EXPECT_EQ(v, std::floor(v));
  // Every data value is possible under the estimate.
  EXPECT_GE(n, doc->InputMaximum());
  EXPECT_GE(m, doc->InputMaximum());
  // The failures drawn, n - x, are most numerous for the smallest value and may not exceed N - m.
  // Together with the two checks before it, this is the support condition of LogLikelihood.
  EXPECT_GE(N, n + m - doc->InputMinimum());
  EXPECT_TRUE(std::isfinite(LogLikelihood(data, n, m, N)));
}

// Draws whose likelihood has no finite maximum: it rises along a ridge
// towards the binomial limit of an endless population. The fit is a finite
// whole triple as likely as that limit to within rounding.
TEST(Hypergeometric, MleOnARidgeRisingToTheBinomialLimit) {
  std::vector<double> data;
  for (const auto& row : ReadFields("hypergeometric_sample.csv", ',')) data.push_back(ToNumber(row[0]));
  double mean = 0.0;
  for (double x : data) mean += x;
  mean /= data.size();
  // The supremum: the binomial profile likelihood over whole n.
  double limit = -std::numeric_limits<double>::infinity();
  for (unsigned n = 25; n < 400; ++n) {
    // For a fixed n the binomial likelihood is greatest at p = mean / n, so scanning n alone
    // covers both parameters.
    boost::math::binomial_distribution<double> law(n, mean / n);
    double like = 0.0;
    for (double x : data) like += std::log(boost::math::pdf(law, x));
    limit = std::max(limit, like);
  }
  auto doc = NewDoc(data);
  auto d = NewDist(kDistHypergeometric);
  // Attached before the fit so that it can collect the progress texts; the check after the fit
  // requires at least one.
  StatusRecorder status(d.get());
  d->Mle(doc.get());
  ASSERT_TRUE(d->EstimateDone()) << d->CalcError();
  EXPECT_FALSE(status.Texts().empty());
  const double n = d->P1(), m = d->P2(), N = d->P3();
  for (double v : {n, m, N}) EXPECT_EQ(v, std::floor(v));
  // Swapping n and m gives the same likelihood, so the fit must settle on one order, the smaller
  // first.
  EXPECT_LE(n, m);
  boost::math::hypergeometric_distribution<double> law(
      static_cast<unsigned>(m), static_cast<unsigned>(n), static_cast<unsigned>(N));
  double like = 0.0;
  for (double x : data) like += std::log(boost::math::pdf(law, static_cast<unsigned>(x)));
  EXPECT_GE(like, limit - 1e-9 * std::fabs(limit)) << n << " " << m << " " << N;
  // The upper bound catches a likelihood above the supremum, which would mean that the scan over n
  // or the triple is wrong.
  EXPECT_LE(like, limit + 1e-9 * std::fabs(limit));
}

// The likelihood estimate against an exhaustive scan of the whole triples
// (hypergeometric_fits.csv: n, m, N, the scan's log-likelihood, the binomial
// limit's, then the data), at the default accuracy and at tight ones: every
// fit succeeds and is the scan's best triple, which lies above the
// binomial limit of an endless population.
TEST(Hypergeometric, MleReachesTheBestWholeTriple) {
  const auto rows = ReadFields("hypergeometric_fits.csv", ',');
  ASSERT_GE(rows.size(), 3u);
  for (const auto& row : rows) {
    const double refN = ToNumber(row[2]);
    const double refLike = ToNumber(row[3]);
    const double binomialLimit = ToNumber(row[4]);
    std::vector<double> data;
    for (std::size_t i = 5; i < row.size(); ++i) data.push_back(ToNumber(row[i]));
    // Checks the row against its own stored log-likelihood first, so a misread column stops the
    // test here and is not mistaken for a bad fit.
    ASSERT_NEAR(LogLikelihood(data, ToNumber(row[0]), ToNumber(row[1]), refN), refLike,
                1e-9 * std::fabs(refLike));
    auto doc = NewDoc(data);
    for (double accuracy : {0.0, 1e-10, 1e-12}) {
      // The accuracy belongs to the document, which is shared by the three fits, while the
      // distribution object is new each time and carries nothing over.
      doc->FitAccuracy(accuracy);
      auto d = NewDist(kDistHypergeometric);
      d->Mle(doc.get());
      ASSERT_TRUE(d->EstimateDone()) << refN << " at " << accuracy << ": " << d->CalcError();
      const double n = d->P1(), m = d->P2(), N = d->P3();
      for (double v : {n, m, N}) EXPECT_EQ(v, std::floor(v));
      const double like = LogLikelihood(data, n, m, N);
      EXPECT_GE(like, refLike - 1e-9 * std::fabs(refLike))
          << refN << " at " << accuracy << ": " << n << " " << m << " " << N;
      // The scan's triple itself (the sample size the smaller of n and m).
      EXPECT_EQ(n, ToNumber(row[0])) << refN << " at " << accuracy;
      EXPECT_EQ(m, ToNumber(row[1])) << refN << " at " << accuracy;
      EXPECT_EQ(N, refN) << refN << " at " << accuracy;
      EXPECT_GT(like, binomialLimit);
    }
  }
}

TEST(Hypergeometric, CancelAtTheFirstReport) {
  std::vector<double> data;
  for (const auto& row : ReadFields("hypergeometric_sample.csv", ',')) data.push_back(ToNumber(row[0]));
  auto doc = NewDoc(data);
  auto d = NewDist(kDistHypergeometric);
  // The last argument makes the recorder cancel at the first report, so the fit stops with an
  // intermediate triple and code 232.
  StatusRecorder status(d.get(), d.get(), 1);
  d->Mle(doc.get());
  EXPECT_EQ(d->CalcError(), 232);
  EXPECT_FALSE(d->EstimateDone());
  EXPECT_GT(d->P3(), 0.0);  // the reported triple stays
}

TEST(Hypergeometric, Variates) {
  RannumPtr gen(CreateRannum(0));
  // Every item a success: the sample holds n successes.
  for (const auto& c :
       {std::array<double, 3>{10, 100, 100}, std::array<double, 3>{100, 100, 100}}) {
    auto d = NewDist(kDistHypergeometric, c[0], c[1], c[2]);
    // Filled with -1, which is no possible variate, so an element left unwritten fails the check.
    std::vector<double> out(20, -1.0);
    ASSERT_EQ(d->Variates(out.data(), 20, gen.get(), 0), 1);
    for (double v : out) EXPECT_EQ(v, c[0]);
  }
  const double cases[][3] = {{10, 50, 100}, {8, 12, 30}, {60, 70, 100}, {40, 20, 45}};
  int stream = 30;
  for (const auto& c : cases) {
    auto d = NewDist(kDistHypergeometric, c[0], c[1], c[2]);
    std::vector<double> out(3000);
    // Each case draws from its own stream number, starting at 30.
    ASSERT_EQ(d->Variates(out.data(), 3000, gen.get(), stream++), 1);
    boost::math::hypergeometric_distribution<double> law(
        static_cast<unsigned>(c[1]), static_cast<unsigned>(c[0]), static_cast<unsigned>(c[2]));
    const double low = std::max(0.0, c[0] + c[1] - c[2]);
    const double high = std::min(c[0], c[1]);
    const double p = KsPValue(
        out,
        [&](double x) {
          // Boost's function is defined on the support alone, and a negative x could not be cast
          // to unsigned, so both ends are answered here. For (40, 20, 45) the support runs from 15
          // to 20.
          if (x < low) return 0.0;
          if (x >= high) return 1.0;
          return boost::math::cdf(law, static_cast<unsigned>(x));
        },
        true);
    EXPECT_GT(p, 0.001) << c[0] << " " << c[1] << " " << c[2];
  }
  // A sample larger than the population, more successes than items, and no successes at all: each
  // is refused with 3 and the output buffer keeps its values.
  for (const auto& c : {std::array<double, 3>{11, 5, 10}, std::array<double, 3>{5, 11, 10},
                        std::array<double, 3>{5, 0, 10}}) {
    double out[2] = {7, 7};
    EXPECT_EQ(NewDist(kDistHypergeometric, c[0], c[1], c[2])->Variates(out, 2, gen.get(), 0), 3);
    EXPECT_EQ(out[0], 7.0);
  }
}

}  // namespace
