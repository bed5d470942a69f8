// LogLogistic: the ends of the support and the overflow limit, the closed
// quantile, the viewer's shape searches and conversions, and the estimators'
// moment fits, refusals and cancel. Reference moments use the closed form
// G(k) = Gamma(1 + k/p) Gamma(1 - k/p) = (pi k / p) / sin(pi k / p); the
// moment fits come from make_references.py.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>
#include <vector>

#include "support.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

double G(double k, double p) { return (kPi * k / p) / std::sin(kPi * k / p); }

// Closed-form moments of LogLogistic (m, p, beta), p > 4.
struct Moments {
  double mean, sd, skewness, kurtosis;
};
Moments LLMoments(double m, double p, double beta) {
  const double g1 = G(1, p);
  const double g2 = G(2, p);
  const double g3 = G(3, p);
  const double g4 = G(4, p);
  const double m2 = g2 - g1 * g1;
  const double m3 = g3 - 3 * g1 * g2 + 2 * g1 * g1 * g1;
  const double m4 = g4 - 4 * g3 * g1 + 6 * g2 * g1 * g1 - 3 * g1 * g1 * g1 * g1;
  return {m + beta * g1, beta * std::sqrt(m2), m3 / std::pow(m2, 1.5), m4 / (m2 * m2) - 3};
}

TEST(Loglogistic, NamesTheFamily) {
  DistPtr d = NewDist(kDistLoglogistic, 0, 2, 1);
  char text[64];
  EXPECT_STREQ(d->FullName(text, sizeof text, 3), "LogLogistic(0., 2., 1.)");
  EXPECT_EQ(d->ParameterNumber(), 3);
}

TEST(Loglogistic, DensityAtTheMinimumFollowsTheShape) {
  struct Case {
    double p;
    double want;
  };
  for (const Case& c : {Case{1, 1 / 2.5}, Case{0.5, DBL_MAX}, Case{2, 0.0}}) {
    DistPtr d = NewDist(kDistLoglogistic, 3, c.p, 2.5);
    EXPECT_EQ(d->PointToProb(3, kFunctionDensity), c.want) << c.p;
    EXPECT_EQ(d->PointToProb(3, kFunctionCumulative), 0.0);
    EXPECT_EQ(d->PointToProb(3, kFunctionUpperTail), 1.0);
    d->CalcError(99);
    EXPECT_EQ(d->PointToProb(2, kFunctionDensity), 0.0);
    EXPECT_EQ(d->PointToProb(2, kFunctionCumulative), 0.0);
    EXPECT_EQ(d->PointToProb(2, kFunctionUpperTail), 1.0);
    EXPECT_EQ(d->CalcError(), 99);
  }
}

TEST(Loglogistic, FarRightTailNeedsNoPowerThatOverflows) {
  // z^p beyond the doubles (first test) and (1 + z^p)^2 beyond them
  // (second test).
  for (const auto& c : std::vector<std::vector<double>>{{50, 1e10}, {2, 1e100}}) {
    DistPtr d = NewDist(kDistLoglogistic, 0, c[0], 1);
    EXPECT_EQ(d->PointToProb(c[1], kFunctionDensity), 0.0);
    EXPECT_EQ(d->PointToProb(c[1], kFunctionCumulative), 1.0);
    EXPECT_EQ(d->PointToProb(c[1], kFunctionUpperTail), 0.0);
    EXPECT_EQ(d->CalcError(), 0);
  }
}

TEST(Loglogistic, Quantiles) {
  for (double p : {0.3, 1.0, 2.0, 7.5}) {
    DistPtr d = NewDist(kDistLoglogistic, 0, p, 1);
    EXPECT_DOUBLE_EQ(d->ProbToPoint(0.5, kFunctionCumulative), 1.0) << p;
    EXPECT_EQ(d->ProbToPoint(1, kFunctionCumulative), DBL_MAX);
    EXPECT_EQ(d->ProbToPoint(0, kFunctionUpperTail), DBL_MAX);
    EXPECT_EQ(d->ProbToPoint(0, kFunctionCumulative), 0.0);
  }
  // Upper tails below 1 - F's digits.
  DistPtr d = NewDist(kDistLoglogistic, 1, 2, 3);
  for (double p : {1e-15, 1e-12}) {
    const double x = d->ProbToPoint(p, kFunctionUpperTail);
    EXPECT_NEAR(d->PointToProb(x, kFunctionUpperTail) / p, 1.0, 1e-12) << p;
  }
  // A point beyond every double.
  d = NewDist(kDistLoglogistic, 0, 0.01, 1);
  EXPECT_EQ(d->ProbToPoint(1e-10, kFunctionUpperTail), DBL_MAX);
  EXPECT_EQ(d->CalcError(), 0);
  // A probability above 1 has no point: a math error.
  d = NewDist(kDistLoglogistic, 0, 0.3, 1);
  EXPECT_EQ(d->ProbToPoint(1.5, kFunctionCumulative), 0.0);
  EXPECT_EQ(d->CalcError(), 36);
}

TEST(Loglogistic, GraphLimits) {
  DistPtr d = NewDist(kDistLoglogistic, 0, 2, 1);
  double lo;
  double hi;
  d->DisplayLimits(&lo, &hi);
  EXPECT_EQ(lo, 0.0);
  EXPECT_EQ(hi, 5.0);
  double x[3];
  double y[3];
  ASSERT_EQ(d->PointGenerator(3, x, y, -2, 2, kFunctionDensity), 0);
  EXPECT_EQ(x[0], 0.0);
  EXPECT_EQ(y[0], 0.0);
  EXPECT_EQ(x[2], 2.0);
  // p z^(p-1) / (beta (1 + z^p)^2) at z = 2.
  EXPECT_DOUBLE_EQ(y[2], 2.0 * 2.0 / 25.0);
}

TEST(Loglogistic, ViewerRecoversTheParametersFromTheirMoments) {
  const Moments w = LLMoments(2, 6, 3);
  // Skewness edited: shape, scale and minimum.
  DistPtr d = NewDist(kDistLoglogistic, 0, 10, 1);
  ASSERT_EQ(d->CalculateParameters(w.mean, w.sd, w.skewness, w.kurtosis, 3, false), 1);
  EXPECT_NEAR(d->P1(), 2, 1e-6);
  EXPECT_NEAR(d->P2(), 6, 1e-6);
  EXPECT_NEAR(d->P3(), 3, 1e-6);
  // Standard deviation edited: the shape stays.
  d = NewDist(kDistLoglogistic, 0, 6, 1);
  ASSERT_EQ(d->CalculateParameters(w.mean, w.sd, w.skewness, w.kurtosis, 2, false), 1);
  EXPECT_EQ(d->P2(), 6.0);
  EXPECT_NEAR(d->P3(), 3, 1e-8);
  EXPECT_NEAR(d->P1(), 2, 1e-8);
  // Mean edited: only the minimum moves.
  d = NewDist(kDistLoglogistic, 0, 6, 3);
  ASSERT_EQ(d->CalculateParameters(w.mean, w.sd, w.skewness, w.kurtosis, 1, false), 1);
  EXPECT_NEAR(d->P1(), 2, 1e-8);
  // Bound fixed: shape and scale from the mean and standard deviation.
  d = NewDist(kDistLoglogistic, 2, 10, 1);
  ASSERT_EQ(d->CalculateParameters(w.mean, w.sd, w.skewness, w.kurtosis, 2, true), 1);
  EXPECT_EQ(d->P1(), 2.0);
  EXPECT_NEAR(d->P2(), 6, 1e-6);
  EXPECT_NEAR(d->P3(), 3, 1e-6);
  // The mean alone: the scale.
  d = NewDist(kDistLoglogistic, 2, 6, 1);
  ASSERT_EQ(d->CalculateParameters(w.mean, DBL_MIN, DBL_MIN, DBL_MIN, 1, true), 1);
  EXPECT_NEAR(d->P3(), 3, 1e-8);
}

TEST(Loglogistic, ViewerRefusesMomentsNoMemberHas) {
  const Moments w = LLMoments(2, 6, 3);
  DistPtr d = NewDist(kDistLoglogistic, 2, 6, 3);
  for (double skewness : {0.0, -1.0}) {
    EXPECT_EQ(d->CalculateParameters(w.mean, w.sd, skewness, w.kurtosis, 3, false), 0)
        << skewness;
  }
  // A mean on the fixed bound.
  EXPECT_EQ(d->CalculateParameters(2.0, DBL_MIN, DBL_MIN, DBL_MIN, 1, true), 0);
  EXPECT_EQ(d->P1(), 2.0);
  EXPECT_EQ(d->P2(), 6.0);
  EXPECT_EQ(d->P3(), 3.0);
  // The kurtosis edited: nothing follows it, and it stays as edited.
  ASSERT_EQ(d->CalculateParameters(w.mean, w.sd, w.skewness, 99.0, 4, false), 1);
  EXPECT_EQ(d->P1(), 2.0);
  EXPECT_EQ(d->P2(), 6.0);
  EXPECT_EQ(d->P3(), 3.0);
  double m[4] = {w.mean, w.sd, w.skewness, 99.0};
  ASSERT_EQ(d->UpdateMoments(&m[0], &m[1], &m[2], &m[3], 4, false), 1);
  EXPECT_EQ(m[3], 99.0);
  EXPECT_EQ(m[2], w.skewness);
  // After a standard deviation edit the skewness and kurtosis follow.
  ASSERT_EQ(d->UpdateMoments(&m[0], &m[1], &m[2], &m[3], 2, false), 1);
  EXPECT_NEAR(m[2], w.skewness, 1e-7);
  EXPECT_NEAR(m[3], w.kurtosis, 1e-6);
  // Shape 2.5: no skewness, no kurtosis.
  d = NewDist(kDistLoglogistic, 0, 2.5, 1);
  ASSERT_EQ(d->UpdateMoments(&m[0], &m[1], &m[2], &m[3], 1, false), 1);
  EXPECT_EQ(m[2], DBL_MIN);
  EXPECT_EQ(m[3], DBL_MIN);
}

TEST(Loglogistic, MomentFitsMatchTheReference) {
  const std::vector<double> x = ReadNumbers("loglogistic_sample.txt");
  DocPtr doc = NewDoc(x);
  for (const auto& ref : ReadRows("loglogistic_fits.txt")) {
    if (ref[0] != 2.0 && ref[0] != 3.0) continue;
    DistPtr d = NewDist(kDistLoglogistic);
    if (ref[0] == 2.0) {
      d->Mom(doc.get());
    } else {
      d->MomBound(doc.get(), ref[1]);
    }
    ASSERT_TRUE(d->EstimateDone()) << d->CalcError();
    EXPECT_NEAR(d->P1(), ref[3], 1e-7 * std::fabs(ref[3]) + 1e-12);
    EXPECT_NEAR(d->P2(), ref[4], 1e-7 * ref[4]);
    EXPECT_NEAR(d->P3(), ref[5], 1e-7 * ref[5]);
  }
}

TEST(Loglogistic, MomentFitMatchesTheSquaredSkewness) {
  const std::vector<double> x = ReadNumbers("loglogistic_sample.txt");
  std::vector<double> mirrored;
  for (double v : x) mirrored.push_back(-v);
  DocPtr doc = NewDoc(x);
  DocPtr mirror = NewDoc(mirrored);
  DistPtr a = NewDist(kDistLoglogistic);
  DistPtr b = NewDist(kDistLoglogistic);
  a->Mom(doc.get());
  b->Mom(mirror.get());
  ASSERT_TRUE(a->EstimateDone());
  ASSERT_TRUE(b->EstimateDone());
  EXPECT_NEAR(b->P2(), a->P2(), 1e-9 * a->P2());
  EXPECT_NEAR(b->P3(), a->P3(), 1e-9 * a->P3());
  // The mirrored data's mean less beta G1 lies above its minimum: the
  // minimum is the smallest value.
  double lowest = mirrored[0];
  for (double v : mirrored) lowest = std::min(lowest, v);
  EXPECT_EQ(b->P1(), lowest);
}

TEST(Loglogistic, EstimatorsRefuseWithTheirMessages) {
  struct Case {
    const char* what;
    std::vector<double> data;
    int estimator;  // 0 Mom, 1 MomBound, 3 MleBound
    double bound;
    int id;
    const char* text;
  };
  const std::vector<Case> cases = {
      {"skewness 0", {1, 2, 3, 4, 5}, 0, 0, 214,
       "LOGLOGISTIC MOMENTS: no solution for moment equation"},
      {"bound above the minimum", {1, 2, 4, 8}, 1, 1.5, 201,
       "GENERAL: lower bound greater than minimum data point"},
      {"bound above the minimum", {1, 2, 4, 8}, 3, 1.5, 255,
       "GENERAL: lower bound greater than minimum data point"},
  };
  for (const Case& c : cases) {
    DocPtr doc = NewDoc(c.data);
    DistPtr d = NewDist(kDistLoglogistic, 7, 7, 7);
    switch (c.estimator) {
      case 0: d->Mom(doc.get()); break;
      case 1: d->MomBound(doc.get(), c.bound); break;
      default: d->MleBound(doc.get(), c.bound); break;
    }
    EXPECT_FALSE(d->EstimateDone()) << c.what;
    EXPECT_EQ(d->CalcError(), c.id) << c.what;
    ASSERT_FALSE(LogMessages().empty());
    EXPECT_EQ(LogMessages().back(), c.text) << c.what;
  }
}

TEST(Loglogistic, BoundedFitsKeepTheBound) {
  const std::vector<double> x = ReadNumbers("loglogistic_sample.txt");
  double lowest = x[0];
  for (double v : x) lowest = std::min(lowest, v);
  DocPtr doc = NewDoc(x);
  for (double bound : {lowest, lowest - 1.0}) {
    DistPtr d = NewDist(kDistLoglogistic);
    d->MomBound(doc.get(), bound);
    ASSERT_TRUE(d->EstimateDone()) << d->CalcError();
    EXPECT_EQ(d->P1(), bound);
    d->MleBound(doc.get(), bound);
    ASSERT_TRUE(d->EstimateDone()) << d->CalcError();
    EXPECT_EQ(d->P1(), bound);
  }
}

TEST(Loglogistic, CancelInEitherStageKeepsTheLastIterate) {
  const std::vector<double> x = ReadNumbers("loglogistic_sample.txt");
  // The whole fit's reports, then a cancel at the start, in the first
  // stage and at the last report. Each fit is the first on its data (the
  // limit law its answer is compared with is fitted once per data, its
  // reports shown as the fit's).
  DocPtr doc = NewDoc(x);
  DistPtr full = NewDist(kDistLoglogistic);
  Watch(full.get(), 0);
  full->Mle(doc.get());
  ASSERT_TRUE(full->EstimateDone());
  const int total = static_cast<int>(Reports().size());
  ASSERT_GT(total, 3);
  for (int cancelAt : {1, 2, total}) {
    DocPtr same = NewDoc(x);
    DistPtr d = NewDist(kDistLoglogistic);
    Watch(d.get(), cancelAt);
    d->Mle(same.get());
    EXPECT_EQ(d->CalcError(), 232) << cancelAt;
    EXPECT_FALSE(d->EstimateDone());
    const std::vector<double>& last = Reports().back();
    EXPECT_EQ(d->P1(), last[0]);
    EXPECT_EQ(d->P2(), last[1]);
    EXPECT_EQ(d->P3(), last[2]);
    d->GetStatus(nullptr);
  }
  full->GetStatus(nullptr);
}

}  // namespace
