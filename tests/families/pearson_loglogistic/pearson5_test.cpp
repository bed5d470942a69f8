// Pearson 5: the ends of the support, the far tails, the graph points, the
// viewer's conversions, the estimators' refusals and moment fits, and the
// likelihood fit of data whose likelihood rises towards the normal law. The
// reference values are closed forms of the inverted gamma law, Boost.Math's
// inverse gamma density, or come from make_references.py.
#include <gtest/gtest.h>

#include <boost/math/distributions/inverse_gamma.hpp>
#include <boost/math/distributions/normal.hpp>
#include <cfloat>
#include <cmath>
#include <string>
#include <vector>

#include "support.h"

namespace {

// Closed-form moments of Pearson 5 (m, a, b).
struct Pearson5Moments {
  double mean, sd, skewness, kurtosis;
};
Pearson5Moments P5Moments(double m, double a, double b) {
  return {m + b / (a - 1), b / ((a - 1) * std::sqrt(a - 2)), 4 * std::sqrt(a - 2) / (a - 3),
          3 * (a + 5) * (a - 2) / ((a - 4) * (a - 3)) - 3};
}

TEST(Pearson5, NamesTheFamily) {
  DistPtr d = NewDist(kDistPearson5, 1, 2.5, 3);
  char text[64];
  EXPECT_STREQ(d->FullName(text, sizeof text, 3), "Pearson 5(1., 2.5, 3.)");
  EXPECT_EQ(d->ParameterNumber(), 3);
  EXPECT_EQ(d->Bound(), kBoundLower);
}

TEST(Pearson5, EndsOfTheSupport) {
  DistPtr d = NewDist(kDistPearson5, 2, 3, 4);
  // At the minimum and below it; below it the error state is not touched.
  EXPECT_EQ(d->PointToProb(2, kFunctionDensity), 0.0);
  EXPECT_EQ(d->PointToProb(2, kFunctionCumulative), 0.0);
  EXPECT_EQ(d->PointToProb(2, kFunctionUpperTail), 1.0);
  d->CalcError(99);
  EXPECT_EQ(d->PointToProb(1, kFunctionDensity), 0.0);
  EXPECT_EQ(d->PointToProb(1, kFunctionCumulative), 0.0);
  EXPECT_EQ(d->PointToProb(1, kFunctionUpperTail), 1.0);
  EXPECT_EQ(d->CalcError(), 99);
  EXPECT_EQ(d->PointToProb(3, 5), 0.0);
  EXPECT_EQ(d->CalcError(), 0);
  // Quantiles at the ends.
  EXPECT_EQ(d->ProbToPoint(0, kFunctionCumulative), 2.0);
  EXPECT_EQ(d->ProbToPoint(1, kFunctionCumulative), DBL_MAX);
  EXPECT_EQ(d->ProbToPoint(1, kFunctionUpperTail), 2.0);
  EXPECT_EQ(d->ProbToPoint(0, kFunctionUpperTail), DBL_MAX);
  EXPECT_EQ(d->ProbToPoint(0.5, 7), 0.0);
  // A density so far out that it lies below the smallest double is 0.
  EXPECT_EQ(d->PointToProb(2 + 1e-3, kFunctionDensity), 0.0);
  EXPECT_EQ(d->CalcError(), 0);
}

TEST(Pearson5, RefusesShapesAndScalesNotAboveZero) {
  const std::vector<std::vector<double>> refused = {{0, 0, 1}, {0, 2, 0}, {0, -1, 1}, {0, 2, NAN}};
  for (const auto& p : refused) {
    DistPtr d = NewDist(kDistPearson5, p[0], p[1], p[2]);
    d->CalcError(7);
    EXPECT_EQ(d->PointToProb(1, kFunctionCumulative), 0.0);
    EXPECT_EQ(d->ProbToPoint(0.5, kFunctionCumulative), 0.0);
    double x[3] = {5, 5, 5};
    double y[3] = {5, 5, 5};
    EXPECT_EQ(d->PointGenerator(3, x, y, 0, 1, kFunctionDensity), -1);
    EXPECT_EQ(x[0], 5.0);
    CountingGenerator gen;
    double out[2] = {5, 5};
    EXPECT_EQ(d->Variates(out, 2, &gen, 1), 3);
    EXPECT_EQ(out[0], 5.0);
    EXPECT_EQ(gen.count, 0);
    EXPECT_EQ(d->CalcError(), 7);
  }
}

// Far in both tails, beyond the range of the chi-squared quantile, the
// quantile solves the distribution function itself.
TEST(Pearson5, FarTailQuantilesInvertTheFunctions) {
  DistPtr d = NewDist(kDistPearson5, 1, 2.5, 3);
  for (double p : {1e-300, 1e-100, 1e-15, 1e-12, 1e-7}) {
    const double lower = d->ProbToPoint(p, kFunctionCumulative);
    ASSERT_GT(lower, 1.0);
    EXPECT_NEAR(d->PointToProb(lower, kFunctionCumulative) / p, 1.0, 1e-6) << p;
    // An upper tail below the digits of 1 - p still has its own point.
    const double upper = d->ProbToPoint(p, kFunctionUpperTail);
    ASSERT_LT(upper, DBL_MAX);
    EXPECT_NEAR(d->PointToProb(upper, kFunctionUpperTail) / p, 1.0, 1e-6) << p;
  }
  EXPECT_EQ(d->CalcError(), 0);
}

TEST(Pearson5, GraphPointsClipAtTheMinimum) {
  DistPtr d = NewDist(kDistPearson5, 2, 3, 4);
  double x[5];
  double y[5];
  // Density and distribution function start at the minimum.
  ASSERT_EQ(d->PointGenerator(5, x, y, 0, 10, kFunctionDensity), 0);
  EXPECT_EQ(x[0], 2.0);
  EXPECT_EQ(y[0], 0.0);
  EXPECT_DOUBLE_EQ(x[4], 10.0);
  EXPECT_DOUBLE_EQ(y[2], d->PointToProb(x[2], kFunctionDensity));
  // The upper tail keeps lo and inserts the minimum with the value 1.
  ASSERT_EQ(d->PointGenerator(5, x, y, 0, 6, kFunctionUpperTail), 0);
  const std::vector<double> wantX = {0, 2, 2, 4, 6};
  const std::vector<double> wantY = {1, 1, 1, -1, -1};
  for (int i = 0; i < 5; ++i) {
    EXPECT_DOUBLE_EQ(x[i], wantX[i]) << i;
    if (wantY[i] >= 0) {
      EXPECT_EQ(y[i], wantY[i]) << i;
    }
  }
  EXPECT_EQ(d->PointGenerator(5, x, y, 0, 6, 3), -1);
  double lo;
  double hi;
  d->DisplayLimits(&lo, &hi);
  EXPECT_EQ(lo, 2.0);
  EXPECT_DOUBLE_EQ(hi, 2 + 4 * 4 / 3.0);
}

TEST(Pearson5, ViewerRecoversTheParametersFromTheirMoments) {
  const Pearson5Moments w = P5Moments(10, 4.5, 6);
  // Bound free: all three from mean, standard deviation and skewness.
  DistPtr d = NewDist(kDistPearson5, 0, 9, 9);
  ASSERT_EQ(d->CalculateParameters(w.mean, w.sd, w.skewness, w.kurtosis, 3, false), 1);
  EXPECT_NEAR(d->P1(), 10, 1e-10);
  EXPECT_NEAR(d->P2(), 4.5, 1e-10);
  EXPECT_NEAR(d->P3(), 6, 1e-10);
  // Bound fixed: shape and scale from the mean and standard deviation.
  d = NewDist(kDistPearson5, 10, 9, 9);
  ASSERT_EQ(d->CalculateParameters(w.mean, w.sd, w.skewness, w.kurtosis, 2, true), 1);
  EXPECT_EQ(d->P1(), 10.0);
  EXPECT_NEAR(d->P2(), 4.5, 1e-10);
  EXPECT_NEAR(d->P3(), 6, 1e-10);
  // The mean alone (no standard deviation shown): only the scale follows.
  d = NewDist(kDistPearson5, 10, 4.5, 1);
  ASSERT_EQ(d->CalculateParameters(w.mean, DBL_MIN, DBL_MIN, DBL_MIN, 1, false), 1);
  EXPECT_EQ(d->P2(), 4.5);
  EXPECT_NEAR(d->P3(), 6, 1e-10);
  // Moments that no Pearson 5 has: a skewness of 0, a mean below the
  // fixed bound. Nothing changes.
  d = NewDist(kDistPearson5, 10, 4.5, 6);
  EXPECT_EQ(d->CalculateParameters(w.mean, w.sd, 0.0, w.kurtosis, 3, false), 0);
  EXPECT_EQ(d->CalculateParameters(9.0, DBL_MIN, DBL_MIN, DBL_MIN, 1, true), 0);
  EXPECT_EQ(d->P1(), 10.0);
  EXPECT_EQ(d->P2(), 4.5);
  EXPECT_EQ(d->P3(), 6.0);
  EXPECT_EQ(d->CalcError(), 0);
}

TEST(Pearson5, ViewerUpdatesTheMomentsTheShapeFixes) {
  const Pearson5Moments w = P5Moments(10, 4.5, 6);
  DistPtr d = NewDist(kDistPearson5, 10, 4.5, 6);
  double mean = 123;
  double sd = 0;
  double skewness = 0;
  double kurtosis = 0;
  ASSERT_EQ(d->UpdateMoments(&mean, &sd, &skewness, &kurtosis, 1, false), 1);
  EXPECT_EQ(mean, 123.0);
  EXPECT_NEAR(sd, w.sd, 1e-12);
  EXPECT_NEAR(skewness, w.skewness, 1e-12);
  EXPECT_NEAR(kurtosis, w.kurtosis, 1e-10);
  // Shape 3: the mean and the standard deviation exist, the rest do not.
  d = NewDist(kDistPearson5, 0, 3, 2);
  ASSERT_EQ(d->UpdateMoments(&mean, &sd, &skewness, &kurtosis, 1, false), 1);
  EXPECT_DOUBLE_EQ(sd, 1.0);
  EXPECT_EQ(skewness, DBL_MIN);
  EXPECT_EQ(kurtosis, DBL_MIN);
}

TEST(Pearson5, MomentFitsMatchTheClosedForms) {
  const std::vector<double> x = ReadNumbers("pearson5_sample.txt");
  DocPtr doc = NewDoc(x);
  for (const auto& ref : ReadRows("pearson5_fits.txt")) {
    if (ref[0] != 2.0 && ref[0] != 3.0) continue;
    DistPtr d = NewDist(kDistPearson5);
    if (ref[0] == 2.0) {
      d->Mom(doc.get());
    } else {
      d->MomBound(doc.get(), ref[1]);
    }
    ASSERT_TRUE(d->EstimateDone()) << d->CalcError();
    EXPECT_NEAR(d->P1(), ref[3], 1e-9 * std::fabs(ref[3]));
    EXPECT_NEAR(d->P2(), ref[4], 1e-9 * ref[4]);
    EXPECT_NEAR(d->P3(), ref[5], 1e-9 * ref[5]);
  }
}

TEST(Pearson5, MomentFitMirrorsANegativeSkewnessAndStaysBelowTheData) {
  const std::vector<double> x = ReadNumbers("pearson5_sample.txt");
  std::vector<double> mirrored;
  for (double v : x) mirrored.push_back(-v);
  DocPtr doc = NewDoc(x);
  DocPtr mirror = NewDoc(mirrored);
  DistPtr a = NewDist(kDistPearson5);
  DistPtr b = NewDist(kDistPearson5);
  a->Mom(doc.get());
  b->Mom(mirror.get());
  ASSERT_TRUE(a->EstimateDone());
  ASSERT_TRUE(b->EstimateDone());
  EXPECT_NEAR(b->P2(), a->P2(), 1e-9 * a->P2());
  EXPECT_NEAR(b->P3(), a->P3(), 1e-9 * a->P3());
  // One low value under a cluster: mean - b / (a - 1) lies above the
  // smallest value, so the minimum is the smallest value itself.
  DocPtr low = NewDoc({0, 10, 10, 10, 10, 10, 10, 10, 10, 10});
  DistPtr c = NewDist(kDistPearson5);
  c->Mom(low.get());
  ASSERT_TRUE(c->EstimateDone());
  EXPECT_EQ(c->P1(), 0.0);
}

struct Refusal {
  const char* what;
  std::vector<double> data;
  int estimator;  // 0 Mom, 1 MomBound, 2 Mle, 3 MleBound
  double bound;
  int id;
  const char* text;
};

TEST(Pearson5, EstimatorsRefuseWithTheirMessages) {
  const std::vector<Refusal> cases = {
      {"skewness 0", {1, 2, 3, 4, 5}, 0, 0, 221,
       "PEARSON5 MOMENTS: skewness is zero, no estimates possible"},
      {"bound above the minimum", {1, 2, 4, 8}, 1, 1.5, 201,
       "GENERAL: lower bound greater than minimum data point"},
      {"all values on the bound", {5, 5, 5}, 1, 5, 220,
       "PEARSON5 MOMENTS: alpha must be greater than 2 for estimate to exist"},
      {"all values equal", {3, 3, 3, 3, 3, 3}, 2, 0, 280,
       "PEARSON5 MLE: too few points beyond bound to estimate"},
      {"bound above the minimum", {1, 2, 4, 8}, 3, 1.5, 255,
       "GENERAL: lower bound greater than minimum data point"},
      {"one value above the bound", {1, 1, 1, 2}, 3, 1, 280,
       "PEARSON5 MLE: too few points beyond bound to estimate"},
  };
  for (const Refusal& c : cases) {
    DocPtr doc = NewDoc(c.data);
    DistPtr d = NewDist(kDistPearson5, 7, 7, 7);
    switch (c.estimator) {
      case 0: d->Mom(doc.get()); break;
      case 1: d->MomBound(doc.get(), c.bound); break;
      case 2: d->Mle(doc.get()); break;
      default: d->MleBound(doc.get(), c.bound); break;
    }
    EXPECT_FALSE(d->EstimateDone()) << c.what;
    EXPECT_EQ(d->CalcError(), c.id) << c.what;
    ASSERT_FALSE(LogMessages().empty());
    EXPECT_EQ(LogMessages().back(), c.text) << c.what;
    if (c.id == 221 || c.id == 201 || c.id == 255) {
      EXPECT_EQ(d->P1(), 0.0) << c.what;
      EXPECT_EQ(d->P2(), 0.0) << c.what;
      EXPECT_EQ(d->P3(), 0.0) << c.what;
    }
  }
}

TEST(Pearson5, CancelKeepsTheLastReportedIterate) {
  const std::vector<double> x = ReadNumbers("pearson5_sample.txt");
  DocPtr doc = NewDoc(x);
  DistPtr d = NewDist(kDistPearson5);
  Watch(d.get(), 3);
  d->Mle(doc.get());
  EXPECT_EQ(d->CalcError(), 232);
  EXPECT_FALSE(d->EstimateDone());
  ASSERT_GE(Reports().size(), 3u);
  const std::vector<double>& last = Reports().back();
  EXPECT_EQ(d->P1(), last[0]);
  EXPECT_EQ(d->P2(), last[1]);
  EXPECT_EQ(d->P3(), last[2]);
  EXPECT_GT(d->P2(), 0.0);
  d->GetStatus(nullptr);
}

}  // namespace

// Data without skewness (the standard normal law's quantiles at (i - 1/2) /
// n, scaled and shifted): no Pearson 5 law is as likely as the normal law
// fitted to them, whose log-likelihood the Pearson 5 likelihood approaches
// as the minimum runs to minus infinity and the shape grows as its square.
// The fit follows that ridge to within a billionth of the normal law's
// log-likelihood (closed form) and no further than rounding allows beyond
// it, its own log-likelihood taken from Boost.Math's inverse gamma density,
// which keeps its digits at shapes in the billions.
TEST(Pearson5, LikelihoodFitOfSymmetricDataEndsAtTheNormalLimit) {
  constexpr int n = 20000;
  std::vector<double> x(n);
  const boost::math::normal_distribution<double> standard;
  for (int i = 0; i < n; ++i) x[i] = 50.0 + 4.0 * boost::math::quantile(standard, (i + 0.5) / n);
  double mean = 0.0;
  for (double v : x) mean += v;
  mean /= n;
  double squares = 0.0;
  for (double v : x) squares += (v - mean) * (v - mean);
  const double normal = -n / 2.0 * (std::log(2.0 * M_PI * squares / n) + 1.0);

  DocPtr doc = NewDoc(x);
  DistPtr d = NewDist(kDistPearson5);
  d->Mle(doc.get());
  ASSERT_TRUE(d->EstimateDone()) << d->CalcError();
  const double m = d->P1();
  const double a = d->P2();
  const double b = d->P3();
  EXPECT_GT(a, 1e6);
  EXPECT_LT(m, x[0]);
  // 1 / (x - m) follows the gamma law of shape a and rate b: the density of
  // x is that of the inverse gamma law of shape a and scale b at x - m.
  const boost::math::inverse_gamma_distribution<double> law(a, b);
  long double loglik = 0.0L;
  for (double v : x) loglik += std::log(boost::math::pdf(law, v - m));
  EXPECT_GE(static_cast<double>(loglik), normal - 1e-9 * std::fabs(normal));
  EXPECT_LE(static_cast<double>(loglik), normal + 1e-10 * std::fabs(normal));
}
