// The Weibull family: functions and moments against Boost.Math (shape alpha,
// scale beta, shifted by the minimum), the viewer's conversions, the moment
// fits, the likelihood fit's special ends, and the variates.
#include <gtest/gtest.h>

#include <boost/math/distributions/weibull.hpp>
#include <cfloat>
#include <cmath>
#include <vector>

#include "distributions/continuous/dist_weibull.h"
#include "random/rannum.h"
#include "support.h"

namespace {

namespace bm = boost::math;

// Opens the protected shape solvers and the likelihood.
class WeibullProbe : public DistWeibull {
 public:
  using DistWeibull::WeiAlpha;
  using DistWeibull::WeibullLikelihood;
};

struct WeibullParams {
  double m, a, b;
};

TEST(Weibull, FunctionsMatchBoost) {
  const WeibullParams cases[] = {{0, 1, 2}, {10, 2.5, 5}, {-3, 0.6, 0.2}, {1e3, 12, 40}};
  for (const WeibullParams& c : cases) {
    DistPtr d = NewDist(kDistWeibull, c.m, c.a, c.b);
    const bm::weibull law(c.a, c.b);
    for (double z : {1e-6, 0.01, 0.3, 1.0, 2.2, 5.0}) {
      const double x = c.m + z * c.b;
      SCOPED_TRACE(testing::Message() << c.a << " " << c.b << " x " << x);
      const double t = x - c.m;
      EXPECT_NEAR(d->PointToProb(x, kFunctionDensity), bm::pdf(law, t), 1e-12 * bm::pdf(law, t));
      EXPECT_NEAR(d->PointToProb(x, kFunctionCumulative), bm::cdf(law, t), 1e-12 * bm::cdf(law, t));
      EXPECT_NEAR(d->PointToProb(x, kFunctionUpperTail), bm::cdf(bm::complement(law, t)),
                  1e-12 * bm::cdf(bm::complement(law, t)));
    }
    for (double p : {1e-10, 1e-4, 0.01, 0.5, 0.99, 1 - 1e-9}) {
      SCOPED_TRACE(testing::Message() << c.a << " " << c.b << " p " << p);
      const double q1 = c.m + bm::quantile(law, p);
      EXPECT_NEAR(d->ProbToPoint(p, kFunctionCumulative), q1, 1e-12 * std::fabs(q1) + 1e-14);
      // The upper tail is read as 1 - p: a tiny p keeps only the digits of
      // that difference.
      if (p < 1e-4) continue;
      const double q2 = c.m + bm::quantile(bm::complement(law, p));
      EXPECT_NEAR(d->ProbToPoint(p, kFunctionUpperTail), q2, 1e-10 * std::fabs(q2));
    }
    double mean, sd, skew, kurt;
    ASSERT_EQ(d->CalculateMoments(&mean, &sd, &skew, &kurt), 1);
    EXPECT_NEAR(mean, c.m + bm::mean(law), 1e-9 * (std::fabs(c.m) + bm::mean(law)));
    EXPECT_NEAR(sd, bm::standard_deviation(law), 1e-8 * bm::standard_deviation(law));
    EXPECT_NEAR(skew, bm::skewness(law), 1e-7 * (1 + std::fabs(bm::skewness(law))));
    EXPECT_NEAR(kurt, bm::kurtosis_excess(law), 1e-6 * (1 + std::fabs(bm::kurtosis_excess(law))));
    EXPECT_EQ(d->CalcError(), 0);
  }
}

TEST(Weibull, EndsOfTheSupport) {
  DistPtr e = NewDist(kDistWeibull, 0, 1, 2);  // exponential with mean 2
  EXPECT_DOUBLE_EQ(e->PointToProb(0, kFunctionDensity), 0.5);
  EXPECT_DOUBLE_EQ(e->PointToProb(2, kFunctionCumulative), 1 - std::exp(-1.0));
  double mean, sd, skew, kurt;
  e->CalculateMoments(&mean, &sd, &skew, &kurt);
  EXPECT_NEAR(mean, 2, 1e-9);
  EXPECT_NEAR(sd, 2, 1e-9);
  EXPECT_NEAR(skew, 2, 1e-8);
  EXPECT_NEAR(kurt, 6, 1e-7);

  // The density at the minimum: a pole below shape 1, 0 above it.
  EXPECT_EQ(NewDist(kDistWeibull, 1, 0.5, 2)->PointToProb(1, kFunctionDensity), DBL_MAX);
  EXPECT_EQ(NewDist(kDistWeibull, 1, 2, 2)->PointToProb(1, kFunctionDensity), 0.0);
  DistPtr d = NewDist(kDistWeibull, 1, 2, 2);
  EXPECT_EQ(d->PointToProb(0.5, kFunctionDensity), 0.0);
  EXPECT_EQ(d->PointToProb(0.5, kFunctionCumulative), 0.0);
  EXPECT_EQ(d->PointToProb(0.5, kFunctionUpperTail), 1.0);
  EXPECT_EQ(d->ProbToPoint(0, kFunctionCumulative), 1.0);
  EXPECT_EQ(d->ProbToPoint(1, kFunctionCumulative), DBL_MAX);
  EXPECT_EQ(d->ProbToPoint(0, kFunctionUpperTail), DBL_MAX);
  EXPECT_EQ(d->ProbToPoint(1, kFunctionUpperTail), 1.0);
  // Far in the upper tail the power overflows: the functions reach their
  // limits without a math fault.
  DistPtr steep = NewDist(kDistWeibull, 0, 50, 1);
  EXPECT_EQ(steep->PointToProb(1e30, kFunctionCumulative), 1.0);
  EXPECT_EQ(steep->PointToProb(1e30, kFunctionUpperTail), 0.0);
  EXPECT_EQ(steep->PointToProb(1e30, kFunctionDensity), 0.0);
  EXPECT_EQ(steep->CalcError(), 0);

  double lo, hi;
  NewDist(kDistWeibull, 1, 0.5, 2)->DisplayLimits(&lo, &hi);
  EXPECT_EQ(lo, 1);
  EXPECT_EQ(hi, 4);
  NewDist(kDistWeibull, 1, 3, 2)->DisplayLimits(&lo, &hi);
  EXPECT_EQ(hi, 7);
}

TEST(Weibull, RefusesParametersNotAboveZero) {
  for (const WeibullParams& c : {WeibullParams{0, 0, 1}, WeibullParams{0, 1, -1}}) {
    DistPtr d = NewDist(kDistWeibull, c.m, c.a, c.b);
    d->CalcError(99);
    EXPECT_EQ(d->PointToProb(1, kFunctionCumulative), 0.0);
    EXPECT_EQ(d->ProbToPoint(0.5, kFunctionCumulative), 0.0);
    double x[3] = {7, 7, 7}, y[3] = {7, 7, 7};
    EXPECT_EQ(d->PointGenerator(3, x, y, 0, 1, 0), -1);
    EXPECT_EQ(x[0], 7);
    EXPECT_EQ(d->Variates(x, 3, nullptr, 0), 3);
    EXPECT_EQ(x[0], 7);
    EXPECT_EQ(d->CalcError(), 99);
  }
}

TEST(Weibull, GraphPointsIncludeTheMinimum) {
  DistPtr d = NewDist(kDistWeibull, 1, 0.5, 2);
  double x[5], y[5];
  ASSERT_EQ(d->PointGenerator(5, x, y, 0, 3, 0), 0);
  EXPECT_EQ(x[0], 1);  // raised to the minimum
  EXPECT_EQ(y[0], DBL_MAX);
  ASSERT_EQ(d->PointGenerator(5, x, y, 0, 3, 2), 0);
  EXPECT_EQ(x[0], 0);
  EXPECT_EQ(y[0], 1.0);
  const std::vector<double> xs(x, x + 5);
  EXPECT_NE(std::find(xs.begin(), xs.end(), 1.0), xs.end());  // (minimum, 1) inserted
  EXPECT_NEAR(y[4], d->PointToProb(x[4], kFunctionUpperTail), 1e-15);
}

TEST(Weibull, ShapeFromSkewness) {
  WeibullProbe w;
  EXPECT_EQ(w.WeiAlpha(2.0, -1), 1.0);
  const double skew2 = bm::skewness(bm::weibull(2.0, 1.0));  // about 0.6311
  EXPECT_NEAR(w.WeiAlpha(skew2, -1), 2.0, 1e-6);
  const double skew05 = bm::skewness(bm::weibull(0.5, 1.0));
  EXPECT_NEAR(w.WeiAlpha(skew05, -1), 0.5, 1e-6);
  // No Weibull law is skewed to the left beyond the extreme-value limit.
  EXPECT_EQ(w.WeiAlpha(-1.2, -7), -7);
}

TEST(Weibull, ViewerConversions) {
  const bm::weibull law(2.5, 3.0);
  const double mean = 1 + bm::mean(law), sd = bm::standard_deviation(law);
  const double skew = bm::skewness(law), kurt = bm::kurtosis_excess(law);

  DistPtr d = NewDist(kDistWeibull, 0, 1, 1);
  ASSERT_EQ(d->CalculateParameters(mean, sd, skew, kurt, 3, false), 1);
  EXPECT_NEAR(d->P1(), 1, 1e-6);
  EXPECT_NEAR(d->P2(), 2.5, 1e-6);
  EXPECT_NEAR(d->P3(), 3, 1e-6);

  d = NewDist(kDistWeibull, 0, 2.5, 3);
  ASSERT_EQ(d->CalculateParameters(mean, sd, skew, kurt, 1, false), 1);  // the mean moves
  EXPECT_NEAR(d->P1(), 1, 1e-8);
  EXPECT_EQ(d->P2(), 2.5);
  EXPECT_EQ(d->P3(), 3);

  d = NewDist(kDistWeibull, 0, 2.5, 1);
  ASSERT_EQ(d->CalculateParameters(mean, sd, skew, kurt, 2, false), 1);  // the scale follows
  EXPECT_NEAR(d->P1(), 1, 1e-8);
  EXPECT_NEAR(d->P3(), 3, 1e-8);

  d = NewDist(kDistWeibull, 5, 2, 4);
  EXPECT_EQ(d->CalculateParameters(mean, sd, skew, kurt, 4, false), 1);  // kurtosis: nothing
  EXPECT_EQ(d->P1(), 5);
  EXPECT_EQ(d->P2(), 2);
  EXPECT_EQ(d->P3(), 4);

  // With the bound fixed, shape and scale follow the mean and the sd.
  d = NewDist(kDistWeibull, 1, 7, 7);
  ASSERT_EQ(d->CalculateParameters(mean, sd, 0.0, kurt, 1, true), 1);
  EXPECT_EQ(d->P1(), 1);
  EXPECT_NEAR(d->P2(), 2.5, 1e-6);
  EXPECT_NEAR(d->P3(), 3, 1e-6);

  // An edit of the sd at shape 1 (skewness 2) is honoured: coefficient of
  // variation 1.5 gives a shape below 1.
  d = NewDist(kDistWeibull, 0, 1, 2);
  ASSERT_EQ(d->CalculateParameters(2, 3, 2, 6, 2, true), 1);
  const bm::weibull edited(d->P2(), d->P3());
  EXPECT_LT(d->P2(), 1);
  EXPECT_NEAR(bm::mean(edited), 2, 1e-6);
  EXPECT_NEAR(bm::standard_deviation(edited), 3, 1e-6);

  // A mean not above the fixed minimum admits no Weibull law.
  d = NewDist(kDistWeibull, 5, 2, 3);
  EXPECT_EQ(d->CalculateParameters(4, 1, 0.5, 0, 1, true), 0);
  EXPECT_EQ(d->P2(), 2);
  EXPECT_EQ(d->P3(), 3);

  // UpdateMoments: the kurtosis always follows the shape, the skewness only
  // with the bound fixed.
  d = NewDist(kDistWeibull, 0, 2.5, 3);
  double m = 0, s = 0, g = 0.25, k = 0;
  ASSERT_EQ(d->UpdateMoments(&m, &s, &g, &k, 3, false), 1);
  EXPECT_EQ(g, 0.25);
  EXPECT_NEAR(k, kurt, 1e-6);
  ASSERT_EQ(d->UpdateMoments(&m, &s, &g, &k, 1, true), 1);
  EXPECT_NEAR(g, skew, 1e-7);
  EXPECT_EQ(m, 0);
  EXPECT_EQ(s, 0);
}

// Moments of the fitted law (Boost) against the data's.
void ExpectMoments(Distribution& d, tallyDoc& doc, bool skewness) {
  const bm::weibull law(d.P2(), d.P3());
  EXPECT_NEAR(d.P1() + bm::mean(law), doc.InputMean(), 1e-8 * std::fabs(doc.InputMean()));
  EXPECT_NEAR(bm::variance(law), doc.InputVariance(), 1e-7 * doc.InputVariance());
  if (skewness) {
    EXPECT_NEAR(bm::skewness(law), doc.InputSkewness(), 1e-7);
  }
}

const std::vector<double> kShape08a = {
    10.775505467101198, 10.553273415609324, 16.382483044432806, 11.277126005248691,
    11.405786290056225, 12.835594622128305, 10.734087869544412, 10.342756171755937,
    12.932593738747757, 12.770904099669675, 13.380822872715099, 10.087820876392732,
    12.361889424713787, 12.284067375630762, 10.855850377255793, 10.09720903139219,
    11.102053640475345, 10.436744184591237, 10.029046087559584, 11.793392630731475};
const std::vector<double> kShape08b = {
    12.469331117657129, 11.10609086574649,  11.170009440628959, 12.698222057956222,
    10.47694737602294,  10.056453874602996, 12.13572994045542,  11.163783433312988,
    12.299112267047155, 11.497388615549614, 10.971151021959763, 10.371320512028557,
    13.068287409746414, 11.505626267680205, 11.806702609678609, 10.140189787652659,
    10.589986356244994, 10.584128832644033, 10.005663945799604, 10.050857207117852};

TEST(Weibull, MomentFits) {
  DocPtr doc = NewDoc(ReadNumbers("weibull_sample.txt"));
  DistPtr d = NewDist(kDistWeibull);
  d->Mom(doc.get());
  ASSERT_TRUE(d->EstimateDone()) << d->CalcError();
  ExpectMoments(*d, *doc, true);

  // The bounded fit matches mean and variance, with the root of the shape
  // above 1 (coefficient of variation below 1) and below it.
  for (double bound : {doc->InputMinimum() - 3, 0.0}) {
    d->MomBound(doc.get(), bound);
    ASSERT_TRUE(d->EstimateDone()) << d->CalcError();
    EXPECT_EQ(d->P1(), bound);
    ExpectMoments(*d, *doc, false);
  }
  DocPtr wide = NewDoc({0, 0.01, 0.02, 0.05, 0.1, 0.3, 1, 3, 10});
  d->MomBound(wide.get(), 0.0);
  ASSERT_TRUE(d->EstimateDone()) << d->CalcError();
  EXPECT_LT(d->P2(), 1);
  ExpectMoments(*d, *wide, false);

  // A skewness of exactly 2 is the exponential shape: beta is the sd.
  DocPtr two = NewDoc({1, 2, 3, 5, 8, 13});
  two->InputMean();
  two->InputSkewness(2.0);
  d->Mom(two.get());
  ASSERT_TRUE(d->EstimateDone());
  EXPECT_EQ(d->P2(), 1.0);
  EXPECT_NEAR(d->P3(), two->InputStandardDeviation(), 1e-9);
  EXPECT_NEAR(d->P1(), two->InputMean() - two->InputStandardDeviation(), 1e-9);

  // Data skewed further left than any Weibull law.
  DocPtr left = NewDoc({0, 9.2, 9.5, 9.7, 9.8, 9.9, 9.95, 10});
  ASSERT_LT(left->InputSkewness(), -1.2);
  d->Mom(left.get());
  EXPECT_FALSE(d->EstimateDone());
  EXPECT_EQ(d->CalcError(), 228);

  d->MomBound(doc.get(), doc->InputMinimum() + 0.1);
  EXPECT_EQ(d->CalcError(), 201);
  d->MleBound(doc.get(), doc->InputMinimum() + 0.1);
  EXPECT_EQ(d->CalcError(), 255);
}

TEST(Weibull, PublishedSample) {
  const std::vector<double> x = {225, 171, 198, 189, 189, 135, 162, 135, 117, 162};
  const std::vector<double> ref = ReadRows("weibull_published.txt").at(0);
  DocPtr doc = NewDoc(x, 1e-10);
  DistPtr d = NewDist(kDistWeibull);
  d->Mle(doc.get());
  ASSERT_TRUE(d->EstimateDone()) << d->CalcError();
  // The published fit: shape 2.38, location 99.02, scale 78.23.
  EXPECT_NEAR(d->P2(), 2.38, 0.005);
  EXPECT_NEAR(d->P1(), 99.02, 0.05);
  EXPECT_NEAR(d->P3(), 78.23, 0.05);
  double ll = 0;
  for (double v : x) ll += std::log(bm::pdf(bm::weibull(d->P2(), d->P3()), v - d->P1()));
  EXPECT_GE(ll, ref[2] - 1e-6);
}

TEST(Weibull, LikelihoodFitEnds) {
  DistPtr d = NewDist(kDistWeibull);
  // One point above the start location: the exponential on the minimum,
  // with its own likelihood's scale (the mean distance, 0.8), not the
  // distance's sum (4), which is less likely by 4.05.
  DocPtr one = NewDoc({1, 1, 1, 1, 5});
  d->Mle(one.get());
  ASSERT_TRUE(d->EstimateDone()) << d->CalcError();
  EXPECT_EQ(d->P1(), 1);
  EXPECT_EQ(d->P2(), 1);
  EXPECT_NEAR(d->P3(), 0.8, 1e-12);

  // Samples whose location runs into the data minimum end with the
  // exponential placed there, at its own likelihood optimum.
  for (const auto* x : {&kShape08a, &kShape08b}) {
    DocPtr doc = NewDoc(*x);
    d->Mle(doc.get());
    ASSERT_TRUE(d->EstimateDone()) << d->CalcError();
    EXPECT_EQ(d->P1(), doc->InputMinimum());
    EXPECT_EQ(d->P2(), 1);
    EXPECT_NEAR(d->P3(), doc->InputMean() - doc->InputMinimum(), 1e-12);
  }

  // At a start location equal to the data minimum the exponential competes;
  // the Weibull fit of the points above the minimum is more likely, but
  // with its shape above 1 it gives the point at the minimum density 0, and
  // the likelihood of these data has no maximum below it (it grows towards
  // the minimum, with shapes below 1, and towards a location at minus
  // infinity): the exponential placed at the minimum is the fit.
  DocPtr atMin = NewDoc({0, 6, 7, 8, 10, 6.5, 9});
  ASSERT_EQ(atMin->DubeyMin(), 0);
  d->Mle(atMin.get());
  ASSERT_TRUE(d->EstimateDone()) << d->CalcError();
  EXPECT_EQ(d->P1(), 0);
  EXPECT_EQ(d->P2(), 1);
  EXPECT_NEAR(d->P3(), atMin->InputMean(), 1e-12);
  // The likelihood is maximised: an invalid point is the lowest value.
  const double invalid[3] = {-1, 1, 0};
  EXPECT_EQ(WeibullProbe::WeibullLikelihood(atMin.get(), invalid), -DBL_MAX);
}

DistPtr* g_cancelled = nullptr;
void CancelOnReport(char*) { (*g_cancelled)->UserCancel(true); }

TEST(Weibull, CancelStopsTheFit) {
  DocPtr doc = NewDoc(ReadNumbers("weibull_sample.txt"));
  DistPtr d = NewDist(kDistWeibull);
  g_cancelled = &d;
  d->GetStatus(&CancelOnReport);
  d->Mle(doc.get());
  EXPECT_FALSE(d->EstimateDone());
  EXPECT_EQ(d->CalcError(), 232);
  d->UserCancel(false);
  d->MleBound(doc.get(), 0.0);
  EXPECT_EQ(d->CalcError(), 232);
  d->GetStatus(nullptr);
  d->UserCancel(false);
  d->MleBound(doc.get(), 0.0);
  EXPECT_TRUE(d->EstimateDone());
}

TEST(Weibull, VariatesFollowTheLaw) {
  rannum* gen = CreateRannum(0);
  ASSERT_NE(gen, nullptr);
  for (const WeibullParams& c : {WeibullParams{10, 2.5, 5}, WeibullParams{0, 0.7, 1}}) {
    DistPtr d = NewDist(kDistWeibull, c.m, c.a, c.b);
    std::vector<double> x(2000);
    ASSERT_EQ(d->Variates(x.data(), 2000, gen, 7), 1);
    EXPECT_GT(KsPValue(x, *d), 0.001);
    EXPECT_GE(*std::min_element(x.begin(), x.end()), c.m);
  }
  DestroyRannum(gen);
}

}  // namespace
