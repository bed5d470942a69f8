// The Johnson SU moments, moment equations and the viewer's conversions.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "support.h"

namespace {

struct Moments {
  double mean = 1, sd = 1, skewness = 1, kurtosis = 1;
};

int Calculate(Distribution& d, Moments& m) {
  return d.CalculateMoments(&m.mean, &m.sd, &m.skewness, &m.kurtosis);
}

TEST(JohnsonSUMoments, ClosedFormsAtTheStandardShape) {
  DistPtr d = NewDist(kSU, 0.0, 1.0, 0.0, 1.0);
  Moments m;
  ASSERT_EQ(Calculate(*d, m), 1);
  const double e2 = std::exp(2.0);
  EXPECT_EQ(m.mean, 0.0);
  EXPECT_NEAR(m.sd, std::sqrt((e2 - 1.0) / 2.0), 1e-14);
  EXPECT_EQ(m.skewness, 0.0);
  EXPECT_NEAR(m.kurtosis, (e2 * e2 + 2.0 * e2 + 3.0) / 2.0 - 3.0, 1e-12);
  // A gamma far below the threshold behaves as 0.
  DistPtr tiny = NewDist(kSU, 0.0, 1.0, 1e-300, 1.0);
  Moments t;
  ASSERT_EQ(Calculate(*tiny, t), 1);
  EXPECT_EQ(std::fabs(t.skewness), 0.0);
  EXPECT_EQ(t.kurtosis, m.kurtosis);
}

// Against numerical integration over the normal variable (scipy).
TEST(JohnsonSUMoments, MatchNumericalIntegration) {
  for (const DataRow& row : ReadNamedRows("su_moments.txt")) {
    const std::vector<double>& v = row.values;
    ASSERT_EQ(v.size(), 8u);
    DistPtr d = NewDist(kSU, v[0], v[1], v[2], v[3]);
    Moments m;
    ASSERT_EQ(Calculate(*d, m), 1) << row.name;
    EXPECT_NEAR(m.mean, v[4], 1e-10 * (std::fabs(v[4]) + v[1])) << row.name;
    EXPECT_NEAR(m.sd, v[5], 1e-9 * v[5]) << row.name;
    EXPECT_NEAR(m.skewness, v[6], 1e-7 * (1.0 + std::fabs(v[6]))) << row.name;
    EXPECT_NEAR(m.kurtosis, v[7], 1e-7 * (3.0 + std::fabs(v[7]))) << row.name;
  }
}

// For large |gamma / delta| the law tends to the lognormal of sigma 1 / delta
// (mirrored for gamma > 0): skewness -(w + 2) sqrt(w - 1) and kurtosis
// w^4 + 2w^3 + 3w^2 - 6, w = exp(1 / delta^2). The hyperbolic factors of
// the moments overflow long before that; the standardised moments do not.
TEST(JohnsonSUMoments, LargeGammaApproachesTheLognormal) {
  const double w = std::exp(1.0);
  for (double gamma : {300.0, -600.0}) {
    DistPtr d = NewDist(kSU, 0.0, 1.0, gamma, 1.0);
    Moments m;
    ASSERT_EQ(Calculate(*d, m), 1) << gamma;
    const double sign = gamma > 0 ? -1.0 : 1.0;
    EXPECT_NEAR(m.skewness, sign * (w + 2.0) * std::sqrt(w - 1.0), 1e-12) << gamma;
    EXPECT_NEAR(m.kurtosis, w * w * w * w + 2 * w * w * w + 3 * w * w - 6.0, 1e-10) << gamma;
    EXPECT_TRUE(std::isfinite(m.mean));
  }
  // Where the mean and spread themselves leave the double range they are
  // marked as missing; the standardised moments stay.
  DistPtr far = NewDist(kSU, 0.0, 1e10, 709.0, 1.0);
  Moments m;
  ASSERT_EQ(Calculate(*far, m), 1);
  EXPECT_EQ(m.mean, DBL_MIN);
  EXPECT_EQ(m.sd, DBL_MIN);
  EXPECT_NEAR(m.skewness, -(w + 2.0) * std::sqrt(w - 1.0), 1e-12);
}

TEST(JohnsonSUMoments, SmallDeltaLeavesMomentsOutOfRange) {
  struct Case {
    double gamma, delta;
    int result;
    bool mean, sd, shape;  // written as numbers (not DBL_MIN)
  };
  const Case cases[] = {
      {0.0, 0.03, 0, false, false, false},   // 1/delta^2 about 1111: nothing written
      {0.1, 0.05, 1, true, false, false},    // 400: the mean only
      {0.1, 0.07, 1, true, true, false},     // 204: mean and standard deviation
      {800.0, 1.0, 0, false, false, false},  // |gamma / delta| beyond the range
      {0.0, 0.0, 0, false, false, false},
  };
  for (const Case& c : cases) {
    DistPtr d = NewDist(kSU, 1.0, 2.0, c.gamma, c.delta);
    Moments m;
    EXPECT_EQ(Calculate(*d, m), c.result) << c.delta;
    if (c.result == 0) {
      EXPECT_EQ(m.mean, 1.0);  // left as they were
      EXPECT_EQ(m.kurtosis, 1.0);
      continue;
    }
    EXPECT_EQ(m.mean != DBL_MIN && std::isfinite(m.mean), c.mean) << c.delta;
    EXPECT_EQ(m.sd != DBL_MIN, c.sd) << c.delta;
    EXPECT_EQ(m.skewness, DBL_MIN) << c.delta;
    EXPECT_EQ(m.kurtosis, DBL_MIN) << c.delta;
  }
}

TEST(JohnsonSUMoments, EquationsVanishAtTheFamilysMoments) {
  for (const DataRow& row : ReadNamedRows("su_moments.txt")) {
    const std::vector<double>& v = row.values;
    if (v[3] < 0.9 || v[3] > 5.0) continue;  // keep the polynomial forms moderate
    SUProbe su(0.0, 1.0, 0.0, 1.0);
    su.Targets(v[6], v[7]);
    double x[2] = {v[2], v[3]};
    double f[2];
    su.jSuskBuffered(2, x, f);
    // The forms are of the size 2 beta2 (w cosh 2W + 1)^2.
    const double w = std::exp(1.0 / (v[3] * v[3]));
    const double scale = 2.0 * (v[7] + 3.0) * std::pow(w * std::cosh(2.0 * v[2] / v[3]) + 1.0, 3);
    EXPECT_NEAR(f[0], 0.0, 1e-9 * scale) << row.name;
    EXPECT_NEAR(f[1], 0.0, 1e-9 * scale) << row.name;
  }
  SUProbe su(0.0, 1.0, 0.0, 1.0);
  double x[2] = {0.5, 0.0};
  double f[2] = {0, 0};
  su.jSuskBuffered(2, x, f);
  EXPECT_EQ(f[0], DBL_MAX);
  EXPECT_EQ(f[1], DBL_MAX);
}

TEST(JohnsonSUViewer, ParametersFollowTheEditedMoment) {
  DistPtr d = NewDist(kSU, 2.0, 3.0, 0.5, 1.5);
  Moments m;
  ASSERT_EQ(Calculate(*d, m), 1);
  // The mean gives back the location it came from.
  ASSERT_EQ(d->CalculateParameters(m.mean, m.sd, m.skewness, m.kurtosis, 1, false), 1);
  EXPECT_NEAR(d->P1(), 2.0, 1e-12);
  // The standard deviation: the scale, and the location keeps the mean.
  ASSERT_EQ(d->CalculateParameters(m.mean, 2.0 * m.sd, m.skewness, m.kurtosis, 2, false), 1);
  EXPECT_NEAR(d->P2(), 6.0, 1e-12);
  Moments n;
  ASSERT_EQ(Calculate(*d, n), 1);
  EXPECT_NEAR(n.mean, m.mean, 1e-12);
  // Skewness and kurtosis: the shapes are solved, with gamma's sign opposite
  // to the skewness, then scale and location.
  for (double sign : {1.0, -1.0}) {
    for (int which : {3, 4}) {
      ASSERT_EQ(d->CalculateParameters(m.mean, m.sd, sign * m.skewness, m.kurtosis, which, false),
                1);
      EXPECT_NEAR(d->P3(), sign * 0.5, 1e-4) << which;
      EXPECT_NEAR(d->P4(), 1.5, 1e-4) << which;
      ASSERT_EQ(Calculate(*d, n), 1);
      EXPECT_NEAR(n.mean, m.mean, 1e-10);
      EXPECT_NEAR(n.sd, m.sd, 1e-10);
      EXPECT_NEAR(n.skewness, sign * m.skewness, 1e-4);
      EXPECT_NEAR(n.kurtosis, m.kurtosis, 1e-3);
    }
  }
  // Another edit changes nothing; UpdateMoments writes nothing.
  const double before = d->P3();
  EXPECT_EQ(d->CalculateParameters(0.0, 1.0, 0.0, 0.0, 5, false), 1);
  EXPECT_EQ(d->P3(), before);
  Moments u;
  EXPECT_EQ(d->UpdateMoments(&u.mean, &u.sd, &u.skewness, &u.kurtosis, 3, false), 1);
  EXPECT_EQ(u.mean, 1.0);
  EXPECT_EQ(u.kurtosis, 1.0);
}

TEST(JohnsonSUViewer, MomentsWithoutAMemberRestoreTheParameters) {
  // Below the lognormal line (here a platykurtic point and a skewed one) no
  // SU law has the skewness and kurtosis; a standard deviation must be
  // positive. (The normal point itself is the limit of a large delta.)
  struct Case {
    double sd, skew, kurt;
    int which;
  };
  const Case cases[] = {
      {1.0, 0.0, -0.2, 4}, {1.0, 0.5, -0.5, 3}, {1.0, 2.0, 1.0, 3}, {-1.0, 0.0, 5.0, 2}};
  for (const Case& c : cases) {
    DistPtr d = NewDist(kSU, 1.0, 2.0, 0.3, 1.2);
    EXPECT_EQ(d->CalculateParameters(0.5, c.sd, c.skew, c.kurt, c.which, false), 0)
        << c.skew << " " << c.kurt;
    EXPECT_EQ(d->P1(), 1.0);
    EXPECT_EQ(d->P2(), 2.0);
    EXPECT_EQ(d->P3(), 0.3);
    EXPECT_EQ(d->P4(), 1.2);
  }
}

}  // namespace
