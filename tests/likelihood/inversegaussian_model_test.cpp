// The likelihood model of the inverse Gaussian law (lower end, shape,
// mean): its value against scipy's log-densities
// (data/inversegaussian_model.txt, made by
// data/make_inversegaussian_model.py) and the family's own density, its
// gradient and Hessian against central differences from the interior to
// far values and extreme parameters, its members next to the normal law
// (its limit as the shape grows and the end runs away) tending to the
// law with their digits kept, and no pole at the lower end.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "distributions/catalogue.h"
#include "model_check.h"
#include "model_checks.h"
#include "support.h"

namespace {

constexpr int kInverseGaussian = kDistInverseGaussian;

// The values' spread sqrt(mu^3 / lambda) over the mean's distance mu from
// the end, and the skewness three times it.
double InverseGaussianSpread(const double* p) { return std::sqrt(p[2] / p[1]); }
double InverseGaussianSkewness(const double* p) { return 3.0 * std::sqrt(p[2] / p[1]); }

const ModelFamily kInverseGaussianFamily{kInverseGaussian, 3, &InverseGaussianSpread, &InverseGaussianSkewness};

TEST(InverseGaussianModel, ValueIsScipysAndTheFamilysOwn) {
  ExpectTableValues(kInverseGaussian, "inversegaussian_model.txt");
}

TEST(InverseGaussianModel, NoValueOutsideTheSupportOrTheFamily) {
  ExpectNoValueAt(kInverseGaussian, {
      {1.0, 2.0, 1.0, 0.0},     // on the smallest value
      {1.5, 2.0, 1.0, 0.0},     // above it
      {0.0, 0.0, 1.0, 0.0},     // shape 0
      {0.0, -1.0, 1.0, 0.0},    // negative shape
      {0.0, 2.0, 0.0, 0.0},     // mean 0
      {0.0, 2.0, -1.0, 0.0},    // negative mean
      {NAN, 2.0, 1.0, 0.0},     {0.0, NAN, 1.0, 0.0}, {0.0, 2.0, NAN, 0.0},
      {-HUGE_VAL, 2.0, 1.0, 0.0}, {0.0, HUGE_VAL, 1.0, 0.0}, {0.0, 2.0, HUGE_VAL, 0.0},
  });
}

TEST(InverseGaussianModel, DerivativesAreThoseOfTheValue) {
  ExpectDerivativesMatchAt(kInverseGaussian, TablePoints("inversegaussian_model.txt", 1.3, 0.8));
  const std::vector<double>& sample = Sample("inversegaussian");
  const double smallest = *std::min_element(sample.begin(), sample.end());
  ExpectDerivativesMatchAt(kInverseGaussian, {
      // lambda / (2 d) of 5 at the smallest value: no term much larger
      // than the value, which differences would round away.
      {"end just below the smallest", sample, {smallest - 1e-6, 1e-5, 0.01, 0.0}},
      {"shape 0.001", sample, {smallest - 0.5, 1e-3, 2.0, 0.0}},
      {"shape 1e6", sample, {smallest - 0.5, 1e6, 2.0, 0.0}},
      {"mean 1e4 above the end", sample, {smallest - 0.5, 1e3, 1e4, 0.0}},
      {"values of 1e150", Scaled(sample, 1e150), {0.0, 3e150, 5e150, 0.0}},
      {"values of 1e-150", Scaled(sample, 1e-150), {0.0, 3e-150, 5e-150, 0.0}},
  });
}

// The gap to the normal law is the Edgeworth term of the member's skewness
// (3 t / 100), on the normal sample and on skewed samples of either sign;
// the derivatives beside the law against differences.
TEST(InverseGaussianModel, MembersTendToTheNormalLaw) {
  CheckNormalLimitOnSamples(kInverseGaussianFamily, "inversegaussian");
}

// ln f in long double: ln sqrt(lambda / (2 pi d^3)) - lambda (d - mu)^2
// / (2 mu^2 d), d = x - m.
long double InverseGaussianLogDensity(const double* p, double x) {
  const long double d = static_cast<long double>(x) - p[0];
  const long double lambda = p[1], mu = p[2];
  return 0.5L * std::log(lambda / (2.0L * 3.14159265358979323846264338L * d * d * d)) -
         lambda * (d - mu) * (d - mu) / (2.0L * mu * mu * d);
}

// ln f in long double at the member's parameters as doubles: x - m is
// rounded there by some eps_ld 1e8 spreads = 1e-11 at t = 1e-6, where a
// model that rounds x - m in double loses some 1e-8 of each standardised
// value.
TEST(InverseGaussianModel, MembersBesideTheNormalLawKeepTheirDigits) {
  const fitframe::LimitRow* row = LimitRowOf(*fitframe::ModelOf(kInverseGaussian), kDistNormal);
  ASSERT_NE(row, nullptr);
  const std::vector<double>& x = Sample("normal");
  const NormalLaw law = NormalFit(x);
  const double q[4] = {law.mean, law.sd, 0.0, 0.0};
  for (const double t : {1e-5, 1e-6}) {
    double p[4] = {};
    ASSERT_TRUE(row->member(q, t, p));
    double worst = 0.0;
    for (const double v : x) {
      likelihood::Local at;
      ASSERT_TRUE(ModelAt(kInverseGaussian, {v}, {p[0], p[1], p[2], 0.0}, at)) << v;
      worst = std::max(worst, static_cast<double>(std::fabs(at.value - InverseGaussianLogDensity(p, v))));
    }
    EXPECT_LE(worst, 1e-10) << "t " << t;
  }
}

// An end 1e-9 below a value (x - m exact in the doubles): the value
// against the log-density in long double. 1 + u taken as 1 plus u = -1 +
// 5e-10 keeps only the digits of u beside 1, some 4e-7 of x - m, which
// lambda / (2 d) of 1e9 makes 400.
TEST(InverseGaussianModel, ValueKeepsItsDigitsNextToTheEnd) {
  const std::vector<double> x = {1.0, 2.0, 3.5};
  const std::array<double, 4> p = {1.0 - 1e-9, 2.0, 2.0, 0.0};
  likelihood::Local at;
  ASSERT_TRUE(ModelAt(kInverseGaussian, x, p, at));
  long double reference = 0.0L;
  for (const double v : x) reference += InverseGaussianLogDensity(p.data(), v);
  EXPECT_NEAR(at.value, static_cast<double>(reference), 1e-13 * std::fabs(static_cast<double>(reference)));
}

TEST(InverseGaussianModel, NoPoleAtTheLowerEnd) {
  ExpectNoPoleAtLowerEnd(kInverseGaussian, Sample("inversegaussian"), {0.5, 5.0}, 2.0);
}

}  // namespace
