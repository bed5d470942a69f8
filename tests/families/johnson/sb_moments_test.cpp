// The Johnson SB moment series and the moment operations of the viewer.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "support.h"

namespace {

// Raw moments of the standard variable, published to ten decimals (cut, not
// rounded).
TEST(JohnsonSBSeries, RawMomentsMatchPublishedValues) {
  struct Case {
    double gamma, delta, u1, u2, u3, u4;
  };
  const Case cases[] = {
      {0.0, 1.0, 0.5000000000, 0.2933790358, 0.1900685538, 0.1315943131},
      {0.5, 1.0, 0.3979728672, 0.1989864336, 0.1144374033, 0.0721628882},
      {-0.7, 0.6, 0.6876865944, 0.5399574437, 0.4500913195, 0.3881856488},
      {2.0, 0.8, 0.1206469457, 0.0307183115, 0.0117783407, 0.0056931701},
  };
  for (const Case& c : cases) {
    SBProbe sb(0.0, 1.0, c.gamma, c.delta);
    EXPECT_NEAR(sb.u1prime(), c.u1, 1e-10) << c.gamma << " " << c.delta;
    EXPECT_NEAR(sb.u2prime(), c.u2, 1e-10) << c.gamma << " " << c.delta;
    EXPECT_NEAR(sb.u3prime(), c.u3, 1e-10) << c.gamma << " " << c.delta;
    EXPECT_NEAR(sb.u4prime(), c.u4, 1e-10) << c.gamma << " " << c.delta;
  }
}

// Against numerical integration over the normal variable (scipy), including
// shapes where a sine or cosine of a term vanishes (gamma delta = 0.2, -0.15)
// and very small and large delta.
TEST(JohnsonSBSeries, MomentsMatchNumericalIntegration) {
  for (const DataRow& row : ReadNamedRows("sb_moments.txt")) {
    const std::vector<double>& v = row.values;
    ASSERT_EQ(v.size(), 12u);
    const double gamma = v[0], delta = v[1], xi = v[2], lamda = v[3];
    SBProbe sb(xi, lamda, gamma, delta);
    EXPECT_NEAR(sb.u1prime(), v[4], 1e-10) << row.name;
    EXPECT_NEAR(sb.u2prime(), v[5], 1e-10) << row.name;
    EXPECT_NEAR(sb.u3prime(), v[6], 1e-10) << row.name;
    EXPECT_NEAR(sb.u4prime(), v[7], 1e-10) << row.name;
    // The P-values stay where they were.
    EXPECT_EQ(sb.P3(), gamma);
    EXPECT_EQ(sb.P4(), delta);

    double mean = 0, sd = 0, skew = 0, kurt = 0;
    ASSERT_EQ(sb.CalculateMoments(&mean, &sd, &skew, &kurt), 1) << row.name;
    EXPECT_NEAR(mean, v[8], 1e-9 * lamda) << row.name;
    EXPECT_NEAR(sd, v[9], 1e-8 * v[9]) << row.name;
    // The standardised moments come from differences of the raw ones: the
    // near-normal shape of delta 25 keeps fewer digits.
    const double tolerance = delta > 5.0 ? 2e-4 : 1e-6;
    EXPECT_NEAR(skew, v[10], tolerance * (1.0 + std::fabs(v[10]))) << row.name;
    EXPECT_NEAR(kurt, v[11], tolerance * (3.0 + std::fabs(v[11]))) << row.name;
  }
}

TEST(JohnsonSBSeries, MirrorAndSymmetry) {
  for (double delta : {0.3, 0.9, 2.5}) {
    SBProbe plus(0.0, 1.0, 0.8, delta);
    SBProbe minus(0.0, 1.0, -0.8, delta);
    EXPECT_NEAR(plus.u1prime() + minus.u1prime(), 1.0, 1e-13) << delta;
    double m1, s1, k1, c1, m2, s2, k2, c2;
    ASSERT_EQ(plus.CalculateMoments(&m1, &s1, &k1, &c1), 1);
    ASSERT_EQ(minus.CalculateMoments(&m2, &s2, &k2, &c2), 1);
    EXPECT_GT(k1, 0.0);  // the skewness takes the sign of gamma
    EXPECT_NEAR(k1, -k2, 1e-10);
    EXPECT_NEAR(c1, c2, 1e-9);
    EXPECT_NEAR(s1, s2, 1e-13);
  }
  // gamma 0: mean at the centre, skewness exactly 0.
  DistPtr d = NewDist(kSB, 0.0, 1.0, 0.0, 1.0);
  double mean, sd, skew, kurt;
  ASSERT_EQ(d->CalculateMoments(&mean, &sd, &skew, &kurt), 1);
  EXPECT_NEAR(mean, 0.5, 1e-15);
  EXPECT_EQ(skew, 0.0);
}

// The lognormal line: beta2 = w^4 + 2w^3 + 3w^2 - 3 at beta1 = (w - 1)(w + 2)^2.
TEST(JohnsonSBSeries, LognormalLine) {
  SBProbe sb(0, 1, 0, 1);
  SUProbe su(0, 1, 0, 1);
  EXPECT_DOUBLE_EQ(sb.Beta1ToBeta2(0.0), 3.0);
  for (double w : {1.01, 1.2, 1.5, 2.0, 4.0}) {
    const double beta1 = (w - 1) * (w + 2) * (w + 2);
    const double beta2 = w * w * w * w + 2 * w * w * w + 3 * w * w - 3;
    EXPECT_NEAR(sb.Beta1ToBeta2(beta1), beta2, 1e-10 * beta2) << w;
    EXPECT_NEAR(su.Beta1ToBeta2(beta1), beta2, 1e-10 * beta2) << w;
  }
  EXPECT_NEAR(sb.Beta1ToBeta2(1.0), 4.8293, 1e-4);
  EXPECT_NEAR(sb.Beta1ToBeta2(4.0), 10.863, 1e-3);
}

TEST(JohnsonSBSeries, ResidualsAreFreeOfScaleAndLeaveTheShapes) {
  // At the family's own skewness and kurtosis both residuals vanish, whatever
  // lamda the object has.
  for (double lamda : {1e-4, 1.0, 1e4}) {
    SBProbe sb(0.0, lamda, 0.5, 1.0);
    const double raw[4] = {0.3979728671832498, 0.198986433591625, 0.11443740335900855,
                           0.07216288824270037};
    const double c2 = raw[1] - raw[0] * raw[0];
    const double c3 = raw[2] - 3 * raw[1] * raw[0] + 2 * raw[0] * raw[0] * raw[0];
    const double c4 = raw[3] - 4 * raw[2] * raw[0] + 6 * raw[1] * raw[0] * raw[0] -
                      3 * raw[0] * raw[0] * raw[0] * raw[0];
    sb.Targets(0, 0, c3 / std::pow(c2, 1.5), c4 / (c2 * c2) - 3.0);
    double x[2] = {0.5, 1.0};
    double r[2];
    sb.P3(7.0);
    sb.P4(8.0);
    sb.jSbskBuffered(2, x, r);
    EXPECT_NEAR(r[0], 0.0, 1e-9) << lamda;
    EXPECT_NEAR(r[1], 0.0, 1e-9) << lamda;
    EXPECT_EQ(sb.P3(), 7.0);
    EXPECT_EQ(sb.P4(), 8.0);
    // 0.1 off in skewness gives the same residual at every scale.
    sb.Targets(0, 0, c3 / std::pow(c2, 1.5) + 0.1, c4 / (c2 * c2) - 3.0);
    sb.jSbskBuffered(2, x, r);
    EXPECT_NEAR(r[0], 0.1 * (2 * c3 / std::pow(c2, 1.5) + 0.1), 1e-9) << lamda;
  }
  SBProbe sb(0.0, 1.0, 0.5, 1.0);
  for (double delta : {0.0, -1.0}) {
    double x[2] = {0.5, delta};
    double r[2] = {0, 0};
    sb.jSbskBuffered(2, x, r);
    EXPECT_EQ(r[0], DBL_MAX);
    EXPECT_EQ(r[1], DBL_MAX);
    sb.jSbmsBuffered(2, x, r);
    EXPECT_EQ(r[0], DBL_MAX);
    EXPECT_EQ(r[1], DBL_MAX);
  }
  EXPECT_EQ(sb.P3(), 0.5);
  EXPECT_EQ(sb.P4(), 1.0);
}

TEST(JohnsonSBSeries, TinyDeltaIsAMathError) {
  // The hyperbolic terms leave the double range for delta below about 0.046.
  DistPtr d = NewDist(kSB, 0.0, 1.0, 0.0, 0.04);
  double m = 1, s = 1, k = 1, c = 1;
  EXPECT_EQ(d->CalculateMoments(&m, &s, &k, &c), 0);
  EXPECT_EQ(d->CalcError(), 36);
  EXPECT_EQ(m, DBL_MAX);
  EXPECT_EQ(s, DBL_MAX);
  EXPECT_EQ(k, DBL_MAX);
  EXPECT_EQ(c, DBL_MAX);
  // A later evaluation with good parameters clears the failure.
  d->P4(1.0);
  EXPECT_EQ(d->CalculateMoments(&m, &s, &k, &c), 1);
  EXPECT_EQ(d->CalcError(), 0);
}

TEST(JohnsonSBSeries, SeriesBeyondTheTermCapHaveNoValue) {
  // delta 1e6 needs millions of terms in the hyperbolic series: the capped
  // series give no moments rather than a truncated sum.
  DistPtr d = NewDist(kSB, 0.0, 1.0, 0.5, 1e6);
  double m = 1, s = 1, k = 1, c = 1;
  EXPECT_EQ(d->CalculateMoments(&m, &s, &k, &c), 0);
  EXPECT_EQ(m, DBL_MAX);
  // delta 1000 is well inside the cap: close to the normal law.
  d->P4(1000.0);
  ASSERT_EQ(d->CalculateMoments(&m, &s, &k, &c), 1);
  EXPECT_NEAR(m, 0.5 - 0.5 / 4000.0, 1e-6);  // E[Y] ~ 1/2 - gamma / (4 delta)
  EXPECT_NEAR(s, 1.0 / 4000.0, 1e-6);        // sd ~ 1 / (4 delta)
}

TEST(JohnsonSBViewer, MomentsOfParametersWithoutALaw) {
  struct Case {
    double lamda, delta, gamma;
  };
  const Case cases[] = {
      {1.0, 0.0, 0.0}, {1.0, -1.0, 0.0}, {0.0, 1.0, 0.0}, {1.0, NAN, 0.0}, {1.0, 1.0, INFINITY}};
  for (const Case& c : cases) {
    DistPtr d = NewDist(kSB, 0.0, c.lamda, c.gamma, c.delta);
    double m = 1, s = 1, k = 1, u = 1;
    EXPECT_EQ(d->CalculateMoments(&m, &s, &k, &u), 0) << c.lamda << " " << c.delta;
    EXPECT_EQ(m, DBL_MAX);
    EXPECT_EQ(u, DBL_MAX);
    m = s = k = u = 1;
    EXPECT_EQ(d->UpdateMoments(&m, &s, &k, &u, 3, true), 0);
    EXPECT_EQ(k, DBL_MAX);
    // Without fixed ends nothing follows: nothing is written.
    m = s = k = u = 1;
    EXPECT_EQ(d->UpdateMoments(&m, &s, &k, &u, 3, false), 1);
    EXPECT_EQ(m, 1.0);
    EXPECT_EQ(k, 1.0);
    EXPECT_EQ(d->CalculateParameters(1.0, 0.5, 0.1, -0.5, 3, false), 0);
    EXPECT_EQ(d->P2(), c.lamda);
  }
}

TEST(JohnsonSBViewer, ParametersFollowTheEditedMoment) {
  DistPtr d = NewDist(kSB, 2.0, 3.0, 0.5, 1.0);
  double mean, sd, skew, kurt;
  ASSERT_EQ(d->CalculateMoments(&mean, &sd, &skew, &kurt), 1);

  // The mean moves the minimum only.
  ASSERT_EQ(d->CalculateParameters(mean + 1.5, sd, skew, kurt, 1, false), 1);
  EXPECT_NEAR(d->P1(), 3.5, 1e-12);
  EXPECT_EQ(d->P2(), 3.0);
  // The standard deviation sets lamda, and the minimum follows the mean.
  ASSERT_EQ(d->CalculateParameters(mean, 2.0 * sd, skew, kurt, 2, false), 1);
  EXPECT_NEAR(d->P2(), 6.0, 1e-10);
  double m2, s2, k2, c2;
  ASSERT_EQ(d->CalculateMoments(&m2, &s2, &k2, &c2), 1);
  EXPECT_NEAR(m2, mean, 1e-10);
  EXPECT_NEAR(s2, 2.0 * sd, 1e-10);

  // Skewness and kurtosis: the shapes are solved, then lamda and the minimum
  // keep the mean and standard deviation. A negative skewness gives a
  // negative gamma.
  for (int which : {3, 4}) {
    ASSERT_EQ(d->CalculateParameters(mean, sd, -skew, kurt, which, false), 1) << which;
    EXPECT_NEAR(d->P3(), -0.5, 1e-3);
    EXPECT_NEAR(d->P4(), 1.0, 1e-3);
    ASSERT_EQ(d->CalculateMoments(&m2, &s2, &k2, &c2), 1);
    EXPECT_NEAR(m2, mean, 1e-9);
    EXPECT_NEAR(s2, sd, 1e-9);
    EXPECT_NEAR(k2, -skew, 2e-4);
    EXPECT_NEAR(c2, kurt, 2e-4);
  }

  // With fixed ends gamma and delta follow the mean and standard deviation,
  // and UpdateMoments gives the skewness and kurtosis that result.
  DistPtr f = NewDist(kSB, 0.0, 1.0, 0.0, 1.0);
  SBProbe target(0.0, 1.0, 0.5, 1.0);
  ASSERT_EQ(target.CalculateMoments(&mean, &sd, &skew, &kurt), 1);
  ASSERT_EQ(f->CalculateParameters(mean, sd, 0.0, 0.0, 1, true), 1);
  EXPECT_NEAR(f->P3(), 0.5, 1e-3);
  EXPECT_NEAR(f->P4(), 1.0, 1e-3);
  EXPECT_EQ(f->P1(), 0.0);
  EXPECT_EQ(f->P2(), 1.0);
  double um = 7, us = 7, uk = 0, uc = 0;
  ASSERT_EQ(f->UpdateMoments(&um, &us, &uk, &uc, 1, true), 1);
  EXPECT_EQ(um, 7.0);  // the edited moments are not written
  EXPECT_EQ(us, 7.0);
  EXPECT_NEAR(uk, skew, 2e-3);
  EXPECT_NEAR(uc, kurt, 2e-3);

  // Another edit changes nothing.
  const double before[4] = {d->P1(), d->P2(), d->P3(), d->P4()};
  EXPECT_EQ(d->CalculateParameters(0.0, 1.0, 0.0, 0.0, 5, false), 1);
  EXPECT_EQ(d->P1(), before[0]);
  EXPECT_EQ(d->P4(), before[3]);
}

TEST(JohnsonSBViewer, MomentsWithoutAMemberRestoreTheParameters) {
  // Above the lognormal line (skewness 0, kurtosis 3) and a mean outside
  // fixed ends: no SB law has them. The parameters stay, the answer is 0.
  struct Case {
    double mean, sd, skew, kurt;
    int which;
    bool fix;
  };
  const Case cases[] = {{0.5, 0.2, 0.0, 3.0, 4, false},
                        {0.5, 0.2, 3.0, 0.0, 3, false},
                        {1.5, 0.2, 0.0, 0.0, 1, true},
                        {0.5, 0.9, 0.0, 0.0, 2, true},
                        {0.5, -0.2, 0.0, 0.0, 2, false}};
  for (const Case& c : cases) {
    DistPtr d = NewDist(kSB, 0.0, 1.0, 0.25, 1.5);
    EXPECT_EQ(d->CalculateParameters(c.mean, c.sd, c.skew, c.kurt, c.which, c.fix), 0)
        << c.mean << " " << c.sd << " " << c.skew << " " << c.kurt;
    EXPECT_EQ(d->P1(), 0.0);
    EXPECT_EQ(d->P2(), 1.0);
    EXPECT_EQ(d->P3(), 0.25);
    EXPECT_EQ(d->P4(), 1.5);
  }
}

}  // namespace
