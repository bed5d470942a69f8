// Hostile parameters seen in the field: densities at the smallest double,
// a viewer edit that leaves no member of the family. The sweeps over every
// family and every hostile parameter set are in the family_*_test sources.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "distributions/brcdist.h"
#include "tests/hostile/parameter_sets.h"

namespace {

using namespace hostile;

TEST(HostileParameters, DensitiesAtTheSmallestDouble) {
  // The catalogue's Inverse Gaussian (0, 1, 1) at the smallest double, and a
  // Normal with the smallest double as its deviation.
  DistPtr ig = Make(kDistInverseGaussian, {0, 1, 1, 0});
  ig->CalcError(kUntouched);
  const double f = ig->PointToProb(kTiny, kFunctionDensity);
  EXPECT_EQ(ig->CalcError(), 0);
  EXPECT_EQ(f, 0.0);
  DistPtr normal = Make(kDistNormal, {0, kTiny, 0, 0});
  for (double x : {0.0, kTiny, 1.0}) {
    normal->CalcError(kUntouched);
    const double v = normal->PointToProb(x, kFunctionDensity);
    EXPECT_TRUE(std::isfinite(v) || normal->CalcError() > 0) << x << ": " << v;
    EXPECT_FALSE(std::isnan(v)) << x;
  }
  // Far from the mean the density is 0.
  normal->CalcError(kUntouched);
  EXPECT_EQ(normal->PointToProb(1.0, kFunctionDensity), 0.0);
}

// The parameter sets once answered with wrong numbers, against closed
// forms: the distribution function at a point, and the quantile.
TEST(HostileParameters, ExtremeMembersAgainstClosedForms) {
  const double kLn2 = std::log(2.0);
  struct Row {
    const char* what;
    int index;
    Params p;
    double x;
    double f;  // F(x)
    double q;  // the quantile of `prob`
    double prob;
  };
  const Row rows[] = {
      // F(x) = 1 - exp(-(x / sigma)^2 / 2).
      {"Rayleigh", kDistRayleigh, {0, DBL_MAX, 0, 0}, DBL_MAX / 4, -std::expm1(-1.0 / 32),
       DBL_MAX * std::sqrt(-2.0 * std::log1p(-0.01)), 0.01},
      // F(x) = 1 - exp(-(x / beta)^alpha); the median beta (ln 2)^(1/2).
      {"Weibull", kDistWeibull, {0, 2, DBL_MIN, 0}, DBL_MIN, -std::expm1(-1.0),
       DBL_MIN * std::sqrt(kLn2), 0.5},
      // F(x) = Phi(ln x / sigma) = erfc(-ln x / (sigma sqrt 2)) / 2; the
      // median e^mu = 1.
      {"Lognormal", kDistLognormal, {0, 0, kTwo31, 0}, 1e-300,
       0.5 * std::erfc(-std::log(1e-300) / (kTwo31 * std::sqrt(2.0))), 1.0, 0.5},
      // F(x) = P(alpha, x / beta) = (x / beta)^alpha / Gamma(alpha + 1) for
      // x / beta below the doubles: about 1 for every positive x, so the
      // median is the smallest positive double.
      {"Gamma", kDistGamma, {0, DBL_MIN, DBL_MAX, 0}, 1e-300,
       std::exp(DBL_MIN * (std::log(1e-300) - std::log(DBL_MAX)) - std::lgamma(1.0 + DBL_MIN)),
       kTiny, 0.5},
      // The mass lies within rounding of the mean 1: F jumps there.
      {"InverseGaussian", kDistInverseGaussian, {0, DBL_MAX, 1, 0}, 2.0, 1.0, 1.0, 0.01},
      // The mass lies within rounding of the upper end 1.
      {"Beta", kDistBeta, {0, 1, DBL_MAX, 3}, 0.5, 0.0, 1.0, 0.01},
      // Uniform on the whole doubles: F(0) = 1/2.
      {"Beta(1, 1)", kDistBeta, {-DBL_MAX, DBL_MAX, 1, 1}, 0.0, 0.5, -DBL_MAX / 2, 0.25},
  };
  for (const Row& r : rows) {
    DistPtr d = Make(r.index, r.p);
    d->CalcError(kUntouched);
    EXPECT_NEAR(d->PointToProb(r.x, kFunctionCumulative), r.f, 1e-12) << r.what;
    EXPECT_EQ(d->CalcError(), 0) << r.what;
    d->CalcError(kUntouched);
    EXPECT_NEAR(d->ProbToPoint(r.prob, kFunctionCumulative), r.q, 1e-9 * std::fabs(r.q)) << r.what;
    EXPECT_EQ(d->CalcError(), 0) << r.what;
  }
}

// The normal family refuses a sigma not above 0 with -1, and a parameter
// that is no number as every family does, with 0, its error id untouched.
TEST(HostileParameters, NormalRefusals) {
  struct Row {
    Params p;
    double refusal;
  };
  const Row rows[] = {{{0, -1, 0, 0}, -1.0}, {{0, 0, 0, 0}, -1.0}, {{kNan, 1, 0, 0}, 0.0},
                      {{0, kNan, 0, 0}, 0.0}, {{kInf, 1, 0, 0}, 0.0}, {{0, -kInf, 0, 0}, 0.0}};
  for (const Row& r : rows) {
    DistPtr d = Make(kDistNormal, r.p);
    for (int kind = 0; kind <= 2; ++kind) {
      d->CalcError(kUntouched);
      EXPECT_EQ(d->PointToProb(0.5, kind), r.refusal) << Describe(kDistNormal, r.p) << " " << kind;
      EXPECT_EQ(d->CalcError(), kUntouched);
    }
    d->CalcError(kUntouched);
    EXPECT_EQ(d->ProbToPoint(0.5, kFunctionCumulative), r.refusal) << Describe(kDistNormal, r.p);
    EXPECT_EQ(d->CalcError(), kUntouched);
  }
}

// The logarithmic law at the smallest theta has its mass at 1: the graph
// shows 0 to five times the mean, not a reversed range.
TEST(HostileParameters, LogarithmicDisplayLimitsAtTheSmallestTheta) {
  DistPtr d = Make(kDistLogarithmic, {DBL_MIN, 0, 0, 0});
  double lo = -1.0;
  double hi = -1.0;
  d->DisplayLimits(&lo, &hi);
  EXPECT_EQ(lo, 0.0);
  EXPECT_EQ(hi, 5.0);
}

// A graph range that is no number fails with the math fault's id; an
// infinite one is drawn over the whole doubles.
TEST(HostileParameters, GraphRangesThatAreNoNumbers) {
  DistPtr d = Make(kDistNormal, {0, 1, 0, 0});
  double x[5];
  double y[5];
  d->CalcError(kUntouched);
  EXPECT_EQ(d->PointGenerator(5, x, y, kNan, 1.0, kFunctionCumulative), -1);
  EXPECT_EQ(d->CalcError(), kDistMathFaultId);
  d->CalcError(kUntouched);
  EXPECT_EQ(d->PointGenerator(5, x, y, -kInf, kInf, kFunctionCumulative), 0);
  EXPECT_EQ(d->CalcError(), 0);
  EXPECT_EQ(x[0], -DBL_MAX);
  EXPECT_EQ(x[4], DBL_MAX);
  EXPECT_EQ(y[0], 0.0);
  EXPECT_EQ(y[2], 0.5);
  EXPECT_EQ(y[4], 1.0);
}

TEST(HostileParameters, ViewerEditThatLeavesNoMemberIsRefused) {
  DistPtr d = Make(kDistExponential, {0, 1, 0, 0});
  EXPECT_EQ(d->CalculateParameters(0, 0, 0, 0, 1, false), 0);
  EXPECT_EQ(d->P1(), 0.0);
  EXPECT_EQ(d->P2(), 1.0);
}

}  // namespace
