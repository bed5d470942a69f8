// The inverse Weibull family: functions, quantiles and moments against
// scipy's invweibull (data/invweibull_functions.txt, scale = 1 / rate), the
// missing moments, the viewer's conversions and shape solvers, the moment
// fits, the likelihood fits' refusals, and the variates.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <vector>

#include "distributions/continuous/dist_inverseweibull.h"
#include "random/rannum.h"
#include "support.h"

namespace {

class InverseWeibullAlphaProbe : public DistInverseWeibull {
 public:
  using DistInverseWeibull::IWeiAlpha;
  using DistInverseWeibull::IWeiAlphaFixed;
};

TEST(InverseWeibull, FunctionsMatchScipy) {
  int rows[3] = {0, 0, 0};
  for (const std::vector<double>& r : ReadRows("invweibull_functions.txt")) {
    DistPtr d = NewDist(kDistInverseWeibull, r[1], r[2], r[3]);
    SCOPED_TRACE(testing::Message() << r[1] << " " << r[2] << " " << r[3] << " at " << r[4]);
    const int kind = static_cast<int>(r[0]);
    ++rows[kind];
    if (kind == 0) {
      EXPECT_NEAR(d->PointToProb(r[4], kFunctionDensity), r[5], 1e-12 * r[5]);
      EXPECT_NEAR(d->PointToProb(r[4], kFunctionCumulative), r[6], 1e-12 * r[6]);
      EXPECT_NEAR(d->PointToProb(r[4], kFunctionUpperTail), r[7], 1e-12 * r[7]);
    } else if (kind == 1) {
      EXPECT_NEAR(d->ProbToPoint(r[4], kFunctionCumulative), r[5], 1e-12 * std::fabs(r[5]));
      // The upper tail is read as 1 - p: a tiny p keeps only the digits of
      // that difference.
      const double tolerance = r[4] < 1e-4 ? 1e-3 : 1e-11;
      EXPECT_NEAR(d->ProbToPoint(r[4], kFunctionUpperTail), r[6], tolerance * std::fabs(r[6]));
    } else {
      double m[4];
      ASSERT_EQ(d->CalculateMoments(&m[0], &m[1], &m[2], &m[3]), 1);
      const int exist = static_cast<int>(r[4]);
      const double tolerance[4] = {1e-9, 1e-8, 1e-7, 1e-6};
      for (int k = 0; k < 4; ++k) {
        if (k < exist) {
          EXPECT_NEAR(m[k], r[5 + k], tolerance[k] * std::fabs(r[5 + k])) << "moment " << k;
        } else {
          EXPECT_EQ(m[k], DBL_MIN) << "moment " << k;
        }
      }
    }
  }
  EXPECT_EQ(rows[0], 32);
  EXPECT_EQ(rows[1], 28);
  EXPECT_EQ(rows[2], 4);
}

TEST(InverseWeibull, EndsOfTheSupport) {
  DistPtr d = NewDist(kDistInverseWeibull, 0, 3, 1);
  EXPECT_EQ(d->PointToProb(0, kFunctionDensity), 0.0);
  EXPECT_EQ(d->PointToProb(0, kFunctionCumulative), 0.0);
  EXPECT_EQ(d->PointToProb(0, kFunctionUpperTail), 1.0);
  // Just above the minimum (beta (x - minimum))^-alpha leaves the range of
  // the exponential: exactly 0 and 1, no fault.
  EXPECT_EQ(d->PointToProb(1e-120, kFunctionCumulative), 0.0);
  EXPECT_EQ(d->PointToProb(1e-120, kFunctionUpperTail), 1.0);
  EXPECT_EQ(d->PointToProb(1e-120, kFunctionDensity), 0.0);
  EXPECT_EQ(d->CalcError(), 0);
  EXPECT_EQ(d->ProbToPoint(0, kFunctionUpperTail), DBL_MAX);
  EXPECT_EQ(d->ProbToPoint(1, kFunctionUpperTail), 0.0);
  EXPECT_EQ(d->ProbToPoint(1, kFunctionCumulative), DBL_MAX);
  // A quantile beyond the double range is the largest double.
  EXPECT_EQ(NewDist(kDistInverseWeibull, 0, 0.01, 1)->ProbToPoint(1 - 1e-12, kFunctionCumulative), DBL_MAX);

  double lo, hi;
  NewDist(kDistInverseWeibull, 0, 0.5, 1)->DisplayLimits(&lo, &hi);
  EXPECT_EQ(lo, 0);
  EXPECT_EQ(hi, 2.5);
  NewDist(kDistInverseWeibull, 0, 3, 1)->DisplayLimits(&lo, &hi);
  EXPECT_DOUBLE_EQ(hi, 5 / std::log(4.0));

  double m[4];
  ASSERT_EQ(NewDist(kDistInverseWeibull, 0, 2.5, 1)->CalculateMoments(&m[0], &m[1], &m[2], &m[3]),
            1);
  EXPECT_NE(m[1], DBL_MIN);
  EXPECT_EQ(m[2], DBL_MIN);
  EXPECT_EQ(m[3], DBL_MIN);
  ASSERT_EQ(NewDist(kDistInverseWeibull, 0, 0.8, 1)->CalculateMoments(&m[0], &m[1], &m[2], &m[3]),
            1);
  for (double v : m) EXPECT_EQ(v, DBL_MIN);
}

TEST(InverseWeibull, ShapeSolvers) {
  InverseWeibullAlphaProbe w;
  // Skewness of shape 5 and shape 20 (scipy), and the limit of large shapes.
  EXPECT_NEAR(w.IWeiAlpha(3.5350716046213253, -1), 5, 1e-5);
  EXPECT_NEAR(w.IWeiAlpha(1.7498085513145751, -1), 12, 1e-4);
  EXPECT_EQ(w.IWeiAlpha(1.1395, -1), -1);
  EXPECT_EQ(w.IWeiAlpha(0.5, -1), -1);
  // Shape 5, rate 0.5: mean 2.3284594274506061 (minimum 0), sd 0.73146817426848076.
  const double sd = 0.73146817426848076, mean = 2.3284594274506061;
  w.P1(0);
  EXPECT_NEAR(w.IWeiAlphaFixed(sd * sd, mean * mean, -1), 5, 1e-5);
  // Shape 2.5 lies below the pivot 3.
  const double sd25 = 1.540503215859879, mean25 = -1.5108077511871827 + 3;
  EXPECT_NEAR(w.IWeiAlphaFixed(sd25 * sd25, mean25 * mean25, -1), 2.5, 1e-5);
}

TEST(InverseWeibull, ViewerConversions) {
  // Shape 5, rate 0.5, minimum 0 (scipy moments).
  const double mean = 2.3284594274506061, sd = 0.73146817426848076, skew = 3.5350716046213253;
  const double kurt = 45.091512125815463;
  DistPtr d = NewDist(kDistInverseWeibull, 7, 9, 1);
  ASSERT_EQ(d->CalculateParameters(mean, sd, skew, kurt, 3, false), 1);
  EXPECT_NEAR(d->P1(), 0, 1e-5);
  EXPECT_NEAR(d->P2(), 5, 1e-5);
  EXPECT_NEAR(d->P3(), 0.5, 1e-6);

  d = NewDist(kDistInverseWeibull, 0, 1, 1);
  ASSERT_EQ(d->CalculateParameters(mean, sd, 0, kurt, 3, true), 1);  // solves from the mean and sd
  EXPECT_EQ(d->P1(), 0);
  EXPECT_NEAR(d->P2(), 5, 1e-5);
  EXPECT_NEAR(d->P3(), 0.5, 1e-6);

  d = NewDist(kDistInverseWeibull, 1, 5, 0.5);
  ASSERT_EQ(d->CalculateParameters(mean, sd, skew, kurt, 1, false), 1);
  EXPECT_NEAR(d->P1(), 0, 1e-9);
  EXPECT_EQ(d->CalculateParameters(d->P1(), sd, skew, kurt, 1, false), 0);  // mean at the minimum
  EXPECT_EQ(d->CalculateParameters(mean, sd, skew, kurt, 4, false), 1);

  // A mean below the fixed minimum admits no law: nothing changes.
  d = NewDist(kDistInverseWeibull, 5, 5, 0.5);
  EXPECT_EQ(d->CalculateParameters(mean, sd, skew, kurt, 1, true), 0);
  EXPECT_EQ(d->P2(), 5);
  EXPECT_EQ(d->P3(), 0.5);

  d = NewDist(kDistInverseWeibull, 0, 3.5, 1);
  double m = 1, s = 2, g = 3, k = 4;
  ASSERT_EQ(d->UpdateMoments(&m, &s, &g, &k, 1, false), 1);
  EXPECT_EQ(g, 3);
  EXPECT_EQ(k, DBL_MIN);
  EXPECT_EQ(m, 1);
  d = NewDist(kDistInverseWeibull, 0, 5, 0.5);
  k = 0;
  ASSERT_EQ(d->UpdateMoments(&m, &s, &g, &k, 1, true), 1);
  EXPECT_NEAR(g, skew, 1e-7 * skew);
  EXPECT_NEAR(k, kurt, 1e-6 * kurt);
}

// Skewness grows without bound as the shape falls to 3, and the variance
// relative to the squared distance above the minimum as it falls to 2; next
// to those poles the doubles run out. Moments beyond their reach admit no
// law: the viewer refuses them at once and keeps its parameters.
TEST(InverseWeibull, ViewerMomentsBeyondTheDoublesAreRefused) {
  const double mean = 2.3284594274506061, kurt = 45.091512125815463;
  for (double skew : {1e20, 1e300}) {
    DistPtr d = NewDist(kDistInverseWeibull, 0, 5, 0.5);
    EXPECT_EQ(d->CalculateParameters(mean, 0.7, skew, kurt, 3, false), 0) << skew;
    EXPECT_EQ(d->P1(), 0);
    EXPECT_EQ(d->P2(), 5);
    EXPECT_EQ(d->P3(), 0.5);
  }
  for (double sd : {1e9, 1e20, 1e150}) {
    DistPtr d = NewDist(kDistInverseWeibull, 0, 5, 0.5);
    EXPECT_EQ(d->CalculateParameters(mean, sd, 0, kurt, 2, true), 0) << sd;
    EXPECT_EQ(d->P1(), 0);
    EXPECT_EQ(d->P2(), 5);
    EXPECT_EQ(d->P3(), 0.5);
  }
}

TEST(InverseWeibull, MomentFits) {
  DistPtr d = NewDist(kDistInverseWeibull);
  DocPtr doc = NewDoc(ReadNumbers("invweibull_sample.txt"));
  d->Mom(doc.get());
  ASSERT_TRUE(d->EstimateDone()) << d->CalcError();
  // The fitted law has the data's skewness and variance, and its mean unless
  // the minimum had to be lowered to the data.
  double m[4];
  d->CalculateMoments(&m[0], &m[1], &m[2], &m[3]);
  EXPECT_NEAR(m[2], doc->InputSkewness(), 1e-6);
  EXPECT_NEAR(m[1], doc->InputStandardDeviation(), 1e-9);
  if (d->P1() < doc->InputMinimum()) {
    EXPECT_NEAR(m[0], doc->InputMean(), 1e-9);
  }

  d->MomBound(doc.get(), 0.0);
  ASSERT_TRUE(d->EstimateDone()) << d->CalcError();
  d->CalculateMoments(&m[0], &m[1], &m[2], &m[3]);
  EXPECT_EQ(d->P1(), 0.0);
  EXPECT_NEAR(m[0], doc->InputMean(), 1e-9);
  EXPECT_NEAR(m[1], doc->InputStandardDeviation(), 1e-6);

  const struct {
    std::vector<double> data;
    int mom, mle;
  } refused[] = {
      {{1, 2, 3, 4, 5}, 260, 263},                                   // skewness 0
      {{0, 9, 9.5, 9.8, 9.9, 10}, 260, 263},                         // skewed left
      {std::vector<double>(3000, 1.0), 259, 259},                    // skewness above sqrt(2000)
      {{1, 1.1, 1.2, 1.3, 1.4, 1.5, 1.6, 1.8, 2.0, 2.3}, 258, 0},    // below the family's limit
  };
  for (const auto& r : refused) {
    std::vector<double> x = r.data;
    if (x.size() == 3000) x[0] = 1000;
    DocPtr bad = NewDoc(x);
    d->Mom(bad.get());
    EXPECT_EQ(d->CalcError(), r.mom) << bad->InputSkewness();
    if (r.mle != 0) {
      d->Mle(bad.get());
      EXPECT_EQ(d->CalcError(), r.mle);
      d->MleBound(bad.get(), 1e9);  // the skewness is tested before the bound
      EXPECT_EQ(d->CalcError(), r.mle == 259 ? 255 : r.mle);
    }
  }
  // Variance over the squared mean distance above 9.
  DocPtr spread = NewDoc({1, 1, 1, 1, 1, 1, 1, 1, 1, 10});
  d->MomBound(spread.get(), 1);
  EXPECT_EQ(d->CalcError(), 259);
  d->MomBound(doc.get(), doc->InputMinimum() + 0.01);
  EXPECT_EQ(d->CalcError(), 201);
  d->MleBound(doc.get(), doc->InputMinimum() + 0.01);
  EXPECT_EQ(d->CalcError(), 255);
}

TEST(InverseWeibull, VariatesFollowTheLaw) {
  rannum* gen = CreateRannum(0);
  for (const std::vector<double>& c : {std::vector<double>{1, 5, 0.5}, {0, 0.7, 3}}) {
    DistPtr d = NewDist(kDistInverseWeibull, c[0], c[1], c[2]);
    std::vector<double> x(2000);
    ASSERT_EQ(d->Variates(x.data(), 2000, gen, 31), 1);
    EXPECT_GT(KsPValue(x, *d), 0.001);
  }
  // Shapes so small that the largest draws leave the double range.
  DistPtr wild = NewDist(kDistInverseWeibull, 0, 0.005, 1);
  std::vector<double> x(2000);
  ASSERT_EQ(wild->Variates(x.data(), 2000, gen, 31), 1);
  EXPECT_EQ(*std::max_element(x.begin(), x.end()), DBL_MAX);
  EXPECT_GT(*std::min_element(x.begin(), x.end()), 0);
  DestroyRannum(gen);
}

}  // namespace
