// The triangular family: functions and moments against Boost.Math, graph
// points, the viewer conversions, the estimators against closed forms and
// scipy fits, variates.
#include <gtest/gtest.h>

#include <algorithm>
#include <boost/math/distributions/triangular.hpp>
#include <cfloat>
#include <cmath>

#include "distributions/catalogue.h"
#include "distributions/continuous/dist_triangular.h"
#include "shared/package.h"
#include "support.h"
#include "tests/support/recorders.h"

namespace {

using boost::math::triangular_distribution;

// Boost's triangle takes (lower, mode, upper); ours is (a, b, c) =
// (minimum, maximum, mode).
triangular_distribution<double> Law(double a, double b, double c) {
  // The swap of the last two arguments happens here alone, so the tests can keep the order
  // minimum, maximum, mode throughout.
  return triangular_distribution<double>(a, c, b);
}

// A value outside [a, b], or at an end that is not the mode, has density 0 and makes the sum minus
// infinity. Callers therefore pass ends that enclose the data.
double LogLikelihood(const std::vector<double>& x, double a, double b, double c) {
  const auto law = Law(a, b, c);
  double sum = 0.0;
  for (double v : x) sum += std::log(boost::math::pdf(law, v));
  return sum;
}

// Reaches the protected helpers, and the fit's likelihood on a document of
// its own.
class Probe : public DistTriangular {
 public:
  using DistTriangular::TriangularMode;
  using DistTriangular::TriNormMode;
  // p points to minimum, maximum and mode, in that order. The result is the negative
  // log-likelihood, so smaller is better.
  double TriangularLikelihood(double* p) { return TriangularNegativeLogLikelihood(FitDocument, p); }
  // Not owned: a test sets it from a DocPtr before calling TriangularLikelihood, and that DocPtr
  // must stay alive meanwhile.
  tallyDoc* FitDocument = nullptr;
};

// The fields follow the argument order of NewDist and Law: minimum, maximum, mode.
struct Triangle {
  double a, b, c;
};

TEST(Triangular, FunctionsMatchBoost) {
  // The mode lies inside, at the maximum, at the minimum, and inside a narrow range away from 0.
  // With the mode at an end one side of the triangle has length 0, where a formula dividing by
  // that length would break down.
  const Triangle shapes[] = {{0, 1, 0.3}, {2, 5, 5}, {-1, 3, -1}, {10, 10.5, 10.2}};
  for (const Triangle& t : shapes) {
    DistPtr d = NewDist(kDistTriangular, t.a, t.b, t.c);
    const auto law = Law(t.a, t.b, t.c);
    for (double f : {0.0, 0.01, 0.2, 0.5, 0.6, 0.99, 1.0}) {
      const double x = t.a + f * (t.b - t.a);
      // The density at an end that is also the mode is skipped here and checked after the loop
      // against the peak height itself.
      if (!(x == t.a && t.c == t.a) && !(x == t.b && t.c == t.b)) {
        EXPECT_NEAR(d->PointToProb(x, kFunctionDensity), boost::math::pdf(law, x), 1e-12) << x;
      }
      EXPECT_NEAR(d->PointToProb(x, kFunctionCumulative), boost::math::cdf(law, x), 1e-14) << x;
      EXPECT_NEAR(d->PointToProb(x, kFunctionUpperTail), boost::math::cdf(boost::math::complement(law, x)), 1e-14)
          << x;
    }
    // Outside the support.
    EXPECT_EQ(d->PointToProb(t.a - 1, kFunctionDensity), 0.0);
    EXPECT_EQ(d->PointToProb(t.a - 1, kFunctionCumulative), 0.0);
    EXPECT_EQ(d->PointToProb(t.a - 1, kFunctionUpperTail), 1.0);
    EXPECT_EQ(d->PointToProb(t.b + 1, kFunctionDensity), 0.0);
    EXPECT_EQ(d->PointToProb(t.b + 1, kFunctionCumulative), 1.0);
    EXPECT_EQ(d->PointToProb(t.b + 1, kFunctionUpperTail), 0.0);
    // The distribution function at the mode.
    EXPECT_NEAR(d->PointToProb(t.c, kFunctionCumulative), (t.c - t.a) / (t.b - t.a), 1e-15);
  }
  // The density at an end that is also the mode is the peak 2 / (b - a).
  DistPtr left = NewDist(kDistTriangular, 0, 4, 0);
  // The peak over [0, 4] is 2 / 4 = 0.5. The inner triangle below has its mode at 1, so its
  // density at 0 is 0 instead.
  EXPECT_EQ(left->PointToProb(0, kFunctionDensity), 0.5);
  DistPtr right = NewDist(kDistTriangular, 0, 4, 4);
  EXPECT_EQ(right->PointToProb(4, kFunctionDensity), 0.5);
  DistPtr inner = NewDist(kDistTriangular, 0, 4, 1);
  EXPECT_EQ(inner->PointToProb(0, kFunctionDensity), 0.0);
  // An unknown function kind gives 0.
  EXPECT_EQ(inner->PointToProb(1, 5), 0.0);
}

TEST(Triangular, QuantilesMatchBoost) {
  DistPtr d = NewDist(kDistTriangular, 1, 6, 2);
  const auto law = Law(1, 6, 2);
  // The mode 2 of the triangle on [1, 6] sits at probability (2 - 1) / (6 - 1) = 0.2, where the
  // quantile changes its formula: 1 + sqrt(5 p) below, 6 - sqrt(20 (1 - p)) above. For p = 0.5
  // that is 6 - sqrt(10) = 2.838.
  for (double p : {1e-9, 0.1, 0.2, 0.5, 0.9, 0.999}) {
    EXPECT_NEAR(d->ProbToPoint(p, kFunctionCumulative), boost::math::quantile(law, p), 1e-13) << p;
    EXPECT_NEAR(d->ProbToPoint(p, kFunctionUpperTail), boost::math::quantile(boost::math::complement(law, p)), 1e-13)
        << p;
  }
  EXPECT_DOUBLE_EQ(d->ProbToPoint(0.2, kFunctionCumulative), 2.0);  // p at the mode gives the mode
  // At one half both tails describe the same point, and the two ways of computing it must agree to
  // the last bit.
  EXPECT_EQ(d->ProbToPoint(0.5, kFunctionUpperTail), d->ProbToPoint(0.5, kFunctionCumulative));
  EXPECT_EQ(d->ProbToPoint(0.0, kFunctionCumulative), 1.0);
  EXPECT_EQ(d->ProbToPoint(1.0, kFunctionCumulative), 6.0);
  EXPECT_EQ(d->ProbToPoint(0.0, kFunctionUpperTail), 6.0);
  EXPECT_EQ(d->ProbToPoint(1.0, kFunctionUpperTail), 1.0);
  // A tiny upper tail keeps its precision.
  EXPECT_NEAR(d->ProbToPoint(1e-24, kFunctionUpperTail), 6.0 - std::sqrt(1e-24 * 4 * 5), 1e-15);
  // An unknown kind gives 0 and leaves the error code at 0, whereas the probability -0.5 below
  // gives 0 with error 36. The support starts at 1, so 0 is no quantile here.
  EXPECT_EQ(d->ProbToPoint(0.5, 7), 0.0);
  EXPECT_EQ(d->CalcError(), 0);
  EXPECT_EQ(d->ProbToPoint(-0.5, kFunctionCumulative), 0.0);
  EXPECT_EQ(d->CalcError(), 36);
}

TEST(Triangular, RefusesNonTriangles) {
  // In order: mode below the minimum, mode above the maximum, no width, reversed ends.
  const Triangle bad[] = {{0, 1, -0.5}, {0, 1, 1.5}, {1, 1, 1}, {2, 1, 1.5}};
  for (const Triangle& t : bad) {
    DistPtr d = NewDist(kDistTriangular, t.a, t.b, t.c);
    // A marker code that must still be there after all the refused calls, which report through
    // their return values alone.
    d->CalcError(77);
    double out[2] = {5, 5};
    RannumPtr gen(CreateRannum(0));
    EXPECT_EQ(d->Variates(out, 2, gen.get(), 1), 3);
    EXPECT_EQ(out[0], 5.0);
    EXPECT_EQ(d->ProbToPoint(0.5, kFunctionCumulative), 0.0);
    EXPECT_EQ(d->PointToProb(0.5, kFunctionCumulative), 0.0);
    double x[4], y[4];
    EXPECT_EQ(d->PointGenerator(4, x, y, 0, 1, 0), -1);
    EXPECT_EQ(d->CalcError(), 77);
  }
}

// Graph points: n points in ascending order, the function's corners written
// as points of their own, every y the function's value.
TEST(Triangular, GraphPointsInsertTheCorners) {
  DistPtr d = NewDist(kDistTriangular, 0, 4, 1);
  double lo = 0, hi = 0;
  d->DisplayLimits(&lo, &hi);
  // The margins here are half the length of the neighbouring side: 0.5 beside the side from 0 to
  // 1, and 1.5 beside the side from 1 to 4.
  EXPECT_EQ(lo, -0.5);
  EXPECT_EQ(hi, 5.5);
  struct Case {
    int kind;
    double lo, hi;
    std::vector<double> corners;  // x values that must be among the points
  };
  // The corners depend on the kind and the range. The density bends at the mode, the distribution
  // function also at b, where it reaches 1, and the upper tail also at a, where it leaves 1.
  // Corners outside the range are not expected: from 2 to 3 there are none, and from -3 to 0.5 the
  // mode 1 is missing.
  const Case cases[] = {
      {0, -0.5, 5.5, {1.0}}, {1, -0.5, 5.5, {1.0, 4.0}}, {2, -0.5, 5.5, {0.0, 1.0}},
      {1, 2.0, 3.0, {}},     {0, 1.0, 3.0, {}},          {2, -3.0, 0.5, {0.0}},
  };
  for (const Case& c : cases) {
    const int n = 12;
    double x[n + 1], y[n + 1];
    // A guard behind the last point; inserted corners have to fit within the n points asked for.
    x[n] = 99;
    ASSERT_EQ(d->PointGenerator(n, x, y, c.lo, c.hi, c.kind), 0) << c.kind;
    EXPECT_EQ(x[n], 99.0);  // nothing beyond n points
    for (int i = 0; i < n; ++i) {
      if (i > 0) {
        // Equal neighbours are allowed, since a corner can fall on a regular point.
        EXPECT_LE(x[i - 1], x[i]) << c.kind << " " << i;
      }
      EXPECT_NEAR(y[i], d->PointToProb(x[i], c.kind), 1e-15) << c.kind << " " << x[i];
    }
    for (double corner : c.corners) {
      // The comparison is exact, so a corner has to be written as itself and not approximated by
      // the grid.
      EXPECT_NE(std::find(x, x + n, corner), x + n) << c.kind << " corner " << corner;
    }
    // The range is clipped to the support where the function is 0 outside.
    const double first = c.kind == 2 ? c.lo : std::max(c.lo, 0.0);
    // The upper tail keeps the part below 0, where it is 1, and the distribution function keeps
    // the part above 4. For the range -0.5 to 5.5 the density thus runs from 0 to 4, the
    // distribution function from 0 to 5.5 and the upper tail from -0.5 to 4.
    const double last = c.kind == 1 ? c.hi : std::min(c.hi, 4.0);
    EXPECT_EQ(x[0], first) << c.kind;
    EXPECT_DOUBLE_EQ(x[n - 1], last) << c.kind;
  }
  // The density corner carries the peak.
  double x[8], y[8];
  ASSERT_EQ(d->PointGenerator(8, x, y, -1, 5, 0), 0);
  EXPECT_EQ(y[std::find(x, x + 8, 1.0) - x], 0.5);
  // A range that ends at b = c writes exactly n points.
  DistPtr right = NewDist(kDistTriangular, 0, 2, 2);
  double xr[7], yr[7];
  // Mode, maximum and end of the range all fall on 2 here, so several corners compete for the last
  // slot; the guard must survive and the last point must be 2 with probability 1.
  xr[6] = 99;
  ASSERT_EQ(right->PointGenerator(6, xr, yr, 0, 2, 1), 0);
  EXPECT_EQ(xr[6], 99.0);
  EXPECT_EQ(xr[5], 2.0);
  EXPECT_EQ(yr[5], 1.0);
  EXPECT_EQ(d->PointGenerator(8, x, y, -1, 5, 3), -1);
}

TEST(Triangular, MomentsMatchBoost) {
  const Triangle shapes[] = {{0, 1, 0}, {0, 1, 0.5}, {0, 1, 1}, {2, 7, 3}, {-3, -1, -1.2}};
  for (const Triangle& t : shapes) {
    DistPtr d = NewDist(kDistTriangular, t.a, t.b, t.c);
    const auto law = Law(t.a, t.b, t.c);
    double mean, sd, skew, kurt;
    ASSERT_EQ(d->CalculateMoments(&mean, &sd, &skew, &kurt), 1);
    EXPECT_NEAR(mean, boost::math::mean(law), 1e-14);
    EXPECT_NEAR(sd, boost::math::standard_deviation(law), 1e-14);
    EXPECT_NEAR(skew, boost::math::skewness(law), 1e-14);
    EXPECT_NEAR(kurt, boost::math::kurtosis_excess(law), 1e-14);
  }
  // The largest skewness, with the mode at the minimum: 2 sqrt(2) / 5.
  DistPtr d = NewDist(kDistTriangular, 0, 1, 0);
  double mean, sd, skew, kurt;
  d->CalculateMoments(&mean, &sd, &skew, &kurt);
  // Numerically 0.5657. The viewer conversions accept or refuse a skewness by this limit.
  EXPECT_NEAR(skew, 2.0 * std::sqrt(2.0) / 5.0, 1e-15);
}

TEST(Triangular, ViewerConversions) {
  // The ends held: the mode follows the mean.
  DistPtr d = NewDist(kDistTriangular, 0, 6, 1);
  ASSERT_EQ(d->CalculateParameters(3.0, 9, 9, 9, 1, true), 1);
  // The mean of a triangle is (a + b + c) / 3, so c = 3 * 3 - 0 - 6 = 3. The nines passed for the
  // other moments have no influence.
  EXPECT_EQ(d->P3(), 3.0);
  EXPECT_EQ(d->CalculateParameters(5.0, 9, 9, 9, 1, true), 0);  // mode 9 beyond b
  // The mean 5 would need c = 15 - 6 = 9, so the call fails and the earlier mode stays.
  EXPECT_EQ(d->P3(), 3.0);
  double mean = 0, sd = 0, skew = 0, kurt = 7;
  ASSERT_EQ(d->UpdateMoments(&mean, &sd, &skew, &kurt, 1, true), 1);
  EXPECT_NEAR(sd, boost::math::standard_deviation(Law(0, 6, 3)), 1e-14);
  EXPECT_NEAR(skew, 0.0, 1e-15);
  EXPECT_EQ(mean, 0.0);
  // The excess kurtosis of a triangle is -0.6 whatever its shape, so the shown value needs no
  // update; the mean was the input and also stays.
  EXPECT_EQ(kurt, 7.0);

  // Free ends: the moments of a triangle give the triangle back.
  const Triangle shapes[] = {{0, 1, 0.2}, {2, 7, 6}, {-1, 1, 0}, {5, 9, 5}, {5, 9, 9}};
  for (const Triangle& t : shapes) {
    const auto law = Law(t.a, t.b, t.c);
    DistPtr v = NewDist(kDistTriangular, 0, 1, 0.5);
    // Mean, deviation and skewness fix the three parameters. The object starts as a different
    // triangle, so agreement with t has to come from the conversion.
    ASSERT_EQ(v->CalculateParameters(boost::math::mean(law), boost::math::standard_deviation(law),
                                     boost::math::skewness(law), -0.6, 3, false),
              1);
    EXPECT_NEAR(v->P1(), t.a, 1e-9);
    EXPECT_NEAR(v->P2(), t.b, 1e-9);
    EXPECT_NEAR(v->P3(), t.c, 1e-9);
    mean = sd = skew = kurt = 1.0;
    ASSERT_EQ(v->UpdateMoments(&mean, &sd, &skew, &kurt, 3, false), 1);
    // The ones mark the moments, and a sum of 4 shows that none was rewritten: with free ends the
    // three given moments already determine everything.
    EXPECT_EQ(mean + sd + skew + kurt, 4.0);
  }
  // The largest skewness as shown at three digits stands for the largest.
  DistPtr v = NewDist(kDistTriangular, 0, 1, 0.5);
  // 0.566 is slightly above the true limit 0.5657, so it has no exact solution and is taken as the
  // triangle with its mode at the minimum. The negative value mirrors this, with the mode at the
  // maximum.
  ASSERT_EQ(v->CalculateParameters(1.0, 0.5, 0.566, -0.6, 3, false), 1);
  EXPECT_EQ(v->P3(), v->P1());
  ASSERT_EQ(v->CalculateParameters(1.0, 0.5, -0.566, -0.6, 3, false), 1);
  EXPECT_EQ(v->P3(), v->P2());
  // Beyond it, or without spread, there is no triangle.
  const double a = v->P1();
  EXPECT_EQ(v->CalculateParameters(1.0, 0.5, 0.57, -0.6, 3, false), 0);
  EXPECT_EQ(v->CalculateParameters(1.0, 0.5, 1.79, -0.6, 3, false), 0);
  EXPECT_EQ(v->CalculateParameters(1.0, 0.0, 0.1, -0.6, 2, false), 0);
  // The refused calls must leave the triangle of the last accepted one untouched.
  EXPECT_EQ(v->P1(), a);
}

TEST(Triangular, ModePositionSolvesTheSkewness) {
  Probe p;
  for (double g : {0.0, 0.05, 0.3, 0.5, 0.7, 0.99, 1.0}) {
    const double skew = boost::math::skewness(Law(0, 1, g));
    // The skewness is flat in the mode position at g = 0 and g = 1. A rounding error near 1e-16 in
    // the skewness therefore moves the solution by about 1e-8, which a much tighter tolerance
    // would not allow.
    EXPECT_NEAR(p.TriNormMode(skew, -1.0), g, 1e-7) << g;
  }
  // A skewness of 0.6 lies beyond the limit 0.5657, so there is no position in [0, 1]; the answer
  // is -1 and not the -7 passed in.
  EXPECT_EQ(p.TriNormMode(0.6, -7.0), -1.0);
}

TEST(Triangular, MomentEstimates) {
  struct Case {
    std::vector<double> data;
    double c;
  };
  // The ends are the data extremes and the mode is 3 mean - a - b, limited to [a, b]. The first
  // set has mean 2 and gives 6 - 10 = -4, moved up to 0; the second has mean 9 and gives 27 - 10 =
  // 17, moved down to 10; the third gives 1 without a correction.
  const Case cases[] = {
      {{0, 0, 0, 0, 10}, 0.0},                          // 3 mean - a - b = -4
      {{0, 10, 10, 10, 10, 10, 10, 10, 10, 10}, 10.0},  // 17
      {{1, 2, 2, 3, 7}, 3.0 * 3.0 - 1 - 7},
  };
  for (const Case& c : cases) {
    DocPtr doc = NewDoc(c.data);
    DistPtr d = NewDist(kDistTriangular);
    d->Mom(doc.get());
    ASSERT_TRUE(d->EstimateDone()) << LastError(*d);
    EXPECT_EQ(d->P1(), *std::min_element(c.data.begin(), c.data.end()));
    EXPECT_EQ(d->P2(), *std::max_element(c.data.begin(), c.data.end()));
    EXPECT_DOUBLE_EQ(d->P3(), c.c);
  }
  // A fixed minimum takes the mode from the data minimum.
  DocPtr doc = NewDoc({1, 2, 2, 3, 7});
  DistPtr d = NewDist(kDistTriangular);
  d->MomBound(doc.get(), 0.5);
  ASSERT_TRUE(d->EstimateDone());
  EXPECT_EQ(d->P1(), 0.5);
  EXPECT_EQ(d->P2(), 7.0);
  // 3 * 3 - 1 - 7 = 1 uses the data minimum 1. Using the bound 0.5 instead would give 1.5.
  EXPECT_DOUBLE_EQ(d->P3(), 1.0);
  // A bound equal to the data minimum is still accepted; 1.5 below is the first one above it.
  d->MomBound(doc.get(), 1.0);
  EXPECT_TRUE(d->EstimateDone());
  d->MomBound(doc.get(), 1.5);
  EXPECT_FALSE(d->EstimateDone());
  EXPECT_EQ(d->CalcError(), 201);
  EXPECT_EQ(LastError(*d), "GENERAL: lower bound greater than minimum data point");
}

TEST(Triangular, ConstantDataAreRefused) {
  DocPtr doc = NewDoc({2.5, 2.5, 2.5, 2.5});
  DistPtr d = NewDist(kDistTriangular);
  StatusRecorder status(d.get());
  d->Mom(doc.get());
  EXPECT_FALSE(d->EstimateDone());
  d->Mle(doc.get());
  EXPECT_FALSE(d->EstimateDone());
  EXPECT_NE(d->CalcError(), 0);
  // The bound 1 lies below 2.5, so the refusal comes from the data having no spread.
  d->MleBound(doc.get(), 1.0);
  EXPECT_FALSE(d->EstimateDone());
  EXPECT_NE(d->CalcError(), 0);
  // The refusals must happen before a fit sends its first report.
  EXPECT_TRUE(status.Texts().empty());
  d->GetStatus(nullptr);
}

TEST(Triangular, LikelihoodAndModeHelpers) {
  const std::vector<double> x = DataSet("triangular_inner");
  DocPtr doc = NewDoc(x);
  Probe p;
  p.FitDocument = doc.get();
  double t[3] = {1.9, 5.2, 4.1};
  EXPECT_NEAR(p.TriangularLikelihood(t), -LogLikelihood(x, 1.9, 5.2, 4.1), 1e-9);
  // The penalty is huge but finite, about 1.3e153, and even its square does not overflow a double.
  const double penalty = std::sqrt(DBL_MAX) / 10.0;
  // The lower end 2.5 cuts off part of the data.
  double outside[3] = {2.5, 5.2, 4.1};
  EXPECT_EQ(p.TriangularLikelihood(outside), penalty);
  // The mode 6.0 lies above the upper end 5.2, so the three numbers form no triangle.
  double reversed[3] = {1.9, 5.2, 6.0};
  EXPECT_EQ(p.TriangularLikelihood(reversed), penalty);

  // The mode for given ends: the data value with the best likelihood.
  std::vector<double> sorted(x);
  // TriangularMode is handed the values in ascending order.
  std::sort(sorted.begin(), sorted.end());
  DoublePackage package(static_cast<int>(sorted.size()));
  std::copy(sorted.begin(), sorted.end(), package.data);
  for (double b : {5.05, 5.5, 9.0}) {
    double ends[2] = {1.9, b};
    double best = -DBL_MAX;
    double bestMode = 0.0;
    // Between two neighbouring data values the log-likelihood is convex in the mode, so its
    // maximum for fixed ends lies at a data value, and trying each of them finds it. The strict
    // comparison keeps the smallest mode on a tie.
    for (double m : sorted) {
      const double ll = LogLikelihood(x, 1.9, b, m);
      if (ll > best) best = ll, bestMode = m;
    }
    EXPECT_EQ(p.TriangularMode(ends, &package), bestMode) << b;
  }
  // The upper end 4.0 does not cover the data, so no mode qualifies and the result is DBL_MAX.
  double narrow[2] = {1.9, 4.0};
  EXPECT_EQ(p.TriangularMode(narrow, &package), DBL_MAX);
}

TEST(Triangular, LikelihoodFitsReachTheReferences) {
  for (const char* name : {"triangular_inner", "triangular_left", "triangular_small"}) {
    const std::vector<double> x = DataSet(name);
    const MleReference ref = Reference(name);
    const double n = static_cast<double>(x.size());
    // The committed reference belongs to the committed data.
    ASSERT_NEAR(LogLikelihood(x, ref.parameters[0], ref.parameters[1], ref.parameters[2]),
                ref.logLikelihood, 1e-8 * n);
    // Both accuracy settings run on a fresh document and a fresh distribution, so neither fit can
    // start from the result of the other.
    for (double accuracy : {0.0, 1e-8}) {
      DocPtr doc = NewDoc(x);
      doc->FitAccuracy(accuracy);
      DistPtr d = NewDist(kDistTriangular);
      d->Mle(doc.get());
      ASSERT_TRUE(d->EstimateDone()) << name << " " << LastError(*d);
      ASSERT_LT(d->P1(), *std::min_element(x.begin(), x.end()));
      ASSERT_GT(d->P2(), *std::max_element(x.begin(), x.end()));
      const double ll = LogLikelihood(x, d->P1(), d->P2(), d->P3());
      // The allowed shortfall grows with the number of values: for 100 of them it is 0.001 at
      // accuracy 1e-8 and 0.02 at setting 0.
      const double slack = accuracy > 0 ? 1e-5 * n : 2e-4 * n;
      EXPECT_GE(ll, ref.logLikelihood - slack) << name << " accuracy " << accuracy;
    }
  }
}

TEST(Triangular, FixedMinimumFitsReachTheReferences) {
  struct Case {
    const char* data;
    const char* ref;
    double bound;  // NaN: the data minimum
  };
  const Case cases[] = {{"triangular_inner", "triangular_inner@2", 2.0},
                        {"triangular_inner", "triangular_inner@min", NAN},
                        {"triangular_inner", "triangular_inner@-50", -50.0},
                        {"triangular_left", "triangular_left@min", NAN}};
  for (const Case& c : cases) {
    const std::vector<double> x = DataSet(c.data);
    const MleReference ref = Reference(c.ref);
    const double xmin = *std::min_element(x.begin(), x.end());
    const double xmax = *std::max_element(x.begin(), x.end());
    ASSERT_NEAR(LogLikelihood(x, ref.parameters[0], ref.parameters[1], ref.parameters[2]),
                ref.logLikelihood, 1e-8 * x.size());
    DocPtr doc = NewDoc(x);
    DistPtr d = NewDist(kDistTriangular);
    // NaN cannot be found with ==, hence isnan. The bound then comes from the data, which avoids
    // repeating the minimum as a literal.
    const bool atMinimum = std::isnan(c.bound);
    d->MleBound(doc.get(), atMinimum ? xmin : c.bound);
    ASSERT_TRUE(d->EstimateDone()) << c.ref << " " << LastError(*d);
    // A bound at the data minimum is held a millionth of the range below.
    EXPECT_EQ(d->P1(), atMinimum ? xmin - 1e-6 * (xmax - xmin) : c.bound) << c.ref;
    // The two likelihoods below are comparable only if fit and reference hold the same lower end.
    EXPECT_DOUBLE_EQ(d->P1(), ref.parameters[0]);
    const double ll = LogLikelihood(x, d->P1(), d->P2(), d->P3());
    EXPECT_GE(ll, ref.logLikelihood - 1e-5 * x.size()) << c.ref;
  }
  DocPtr doc = NewDoc(DataSet("triangular_inner"));
  DistPtr d = NewDist(kDistTriangular);
  // 2.3 lies above the smallest value, so the fit is refused with code 255; the moment fit reports
  // 201 for the same mistake.
  d->MleBound(doc.get(), 2.3);
  EXPECT_FALSE(d->EstimateDone());
  EXPECT_EQ(d->CalcError(), 255);
}

// Data in a narrow range far from 0 fit as well as the same data near 0.
TEST(Triangular, FixedMinimumAtTheMinimumKeepsTheDataScale) {
  std::vector<double> x = DataSet("triangular_small");
  DocPtr doc = NewDoc(x);
  DistPtr d = NewDist(kDistTriangular);
  const double xmin = *std::min_element(x.begin(), x.end());
  const double xmax = *std::max_element(x.begin(), x.end());
  d->MleBound(doc.get(), xmin);
  ASSERT_TRUE(d->EstimateDone()) << LastError(*d);
  // The shift below the data minimum has to follow the range of the data, not the size of the
  // values. A shift scaled by the values would be large against a narrow range and would distort
  // the whole fit.
  EXPECT_GT(d->P1(), xmin - 1e-5 * (xmax - xmin));
  EXPECT_LT(d->P2(), xmax + 0.2 * (xmax - xmin));
}

TEST(Triangular, LikelihoodFitsReportAndCancel) {
  DocPtr doc = NewDoc(DataSet("triangular_inner"));
  DistPtr d = NewDist(kDistTriangular);
  StatusRecorder status(d.get());
  d->Mle(doc.get());
  ASSERT_TRUE(d->EstimateDone());
  // The first fit runs to its end with the recorder merely listening, so its texts can be examined
  // before cancelling is switched on.
  ASSERT_TRUE(ReportsThenRepeats(status.Texts(), 2));
  EXPECT_EQ(status.Texts()[0].rfind("Triangular(", 0), 0u) << status.Texts()[0];
  status.CancelOnReport(d.get());
  d->Mle(doc.get());
  EXPECT_FALSE(d->EstimateDone());
  EXPECT_EQ(d->CalcError(), 232);
  // The cancel request stays set on the distribution until it is cleared. The recorder is still
  // armed, so the bounded fit below must be stopped by a report of its own.
  d->UserCancel(false);
  d->MleBound(doc.get(), 1.0);
  EXPECT_FALSE(d->EstimateDone());
  EXPECT_EQ(d->CalcError(), 232);
  // The recorder is disarmed first and the request cleared afterwards; then the recorder is
  // detached while both objects still exist.
  status.CancelOnReport(nullptr);
  d->UserCancel(false);
  d->GetStatus(nullptr);
}

TEST(Triangular, VariatesFollowTheLaw) {
  // The mode lies inside, at the minimum and at the maximum, so the sampler also runs with one
  // side of length 0.
  const Triangle shapes[] = {{0, 1, 0.25}, {3, 4, 3}, {-2, 0, 0}};
  RannumPtr gen(CreateRannum(7));
  for (const Triangle& t : shapes) {
    DistPtr d = NewDist(kDistTriangular, t.a, t.b, t.c);
    std::vector<double> out(3000);
    ASSERT_EQ(d->Variates(out.data(), static_cast<int>(out.size()), gen.get(), 5), 1);
    const auto law = Law(t.a, t.b, t.c);
    // A correct sampler falls below 0.001 in about one sample in a thousand, so the limit
    // tolerates ordinary scatter in 3000 values.
    EXPECT_GT(KsPValue(out, [&](double v) { return boost::math::cdf(law, v); }), 0.001);
  }
}

}  // namespace
