// The likelihood model of the Weibull law (lower end, shape, scale): its
// value against scipy's log-densities (data/weibull_model.txt, made by
// data/make_weibull_model.py) and the family's own density, its gradient
// and Hessian against central differences from the interior to far values,
// extreme shapes and scales and the members next to the smallest extreme
// value law (the path a row of that law will take, once the law has a
// model), its special case (the exponential law, placed on the smallest
// value), and the pole at the lower end for a shape below 1.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "distributions/catalogue.h"
#include "distributions/continuous/model_lower_end.h"
#include "model_check.h"
#include "support.h"

namespace {

constexpr int kFamily = kDistWeibull;

// The members next to the smallest extreme value law.
const fitframe::LimitRow kNearExtremeValue{"extremevalueib", kDistExtremeValueIB, &fitframe::EndRunningAway};

TEST(WeibullModel, ValueIsScipysAndTheFamilysOwn) {
  ExpectTableValues(kFamily, "weibull_model.txt");
}

TEST(WeibullModel, NoValueOutsideTheSupportOrTheFamily) {
  ExpectNoValueAt(kFamily, {
      {1.0, 2.0, 1.0, 0.0},    // on the smallest value, density 0 there
      {1.0, 0.5, 1.0, 0.0},    // on the smallest value, a pole there
      {1.5, 1.0, 1.0, 0.0},    // above it
      {0.0, 0.0, 1.0, 0.0},    // shape 0
      {0.0, -1.0, 1.0, 0.0},   // negative shape
      {0.0, 2.0, 0.0, 0.0},    // scale 0
      {0.0, 800.0, 1.0, 0.0},  // 3.5^800: the likelihood leaves the doubles
      {NAN, 2.0, 1.0, 0.0},    {0.0, NAN, 1.0, 0.0}, {0.0, 2.0, NAN, 0.0},
      {-HUGE_VAL, 2.0, 1.0, 0.0}, {0.0, HUGE_VAL, 1.0, 0.0}, {0.0, 2.0, HUGE_VAL, 0.0},
  });
}

// At shape 1 the end may lie on the smallest value (the exponential law's
// own fit): the value is the exponential law's, the derivatives without
// the shape are its own, and a rise of the shape takes the smallest
// value's density to 0.
TEST(WeibullModel, ShapeOneOnTheSmallestValue) {
  const std::vector<double> x = {1.5, 1.5, 1.75, 3.0, 4.5};
  const double beta = 0.75;
  likelihood::Local at;
  ASSERT_TRUE(ModelAt(kFamily, x, {1.5, 1.0, beta, 0.0}, at));
  double sum = 0.0;
  for (const double v : x) sum += v - 1.5;
  EXPECT_NEAR(at.value, -5.0 * std::log(beta) - sum / beta, 1e-14 * std::fabs(at.value));
  EXPECT_NEAR(at.gradient[0], 5.0 / beta, 1e-14 * 5.0 / beta);
  EXPECT_NEAR(at.gradient[2], -5.0 / beta + sum / (beta * beta), 1e-13 * sum / (beta * beta));
  EXPECT_EQ(at.gradient[1], -HUGE_VAL);
  EXPECT_NEAR(at.hessian[2][2], 5.0 / (beta * beta) - 2.0 * sum / (beta * beta * beta), 1e-13 * sum);
  EXPECT_NEAR(at.hessian[0][2], -5.0 / (beta * beta), 1e-13 * 5.0 / (beta * beta));
}

TEST(WeibullModel, DerivativesAreThoseOfTheValue) {
  // Not on the end itself, where the shape's derivatives have no bound
  // (ShapeOneOnTheSmallestValue), nor at "farshape", whose value of 4e30
  // rounds away the end's curvature (the far values are those of "far").
  ExpectDerivativesAcross({kFamily, "weibull_model.txt", {"onend", "farshape"}, 1.3, 0.8, "weibull", 10.0, 1.5,
                           kNearExtremeValue, "extremevalueib"});
}

// |g'| for the smallest extreme value law's g(w) = w - e^w, between the
// member's w and u (w <= u).
double ExtremeValueSlope(double u) { return 1.0 + std::exp(u); }

TEST(WeibullModel, MembersTendToTheSmallestExtremeValueLaw) {
  // Extreme values, and values whose likelihood rises all the way to the
  // extreme value law (no member of the family is as likely).
  for (const char* sample : {"extremevalueib", "powerfunction"}) {
    SCOPED_TRACE(sample);
    ExpectTendsToLaw(kFamily, kNearExtremeValue, Sample(sample), &ExtremeValueSlope);
  }
}

// ln f in long double: ln alpha - ln beta + (alpha - 1) ln z - z^alpha.
long double LongLogDensity(const std::array<double, 4>& p, double x) {
  const long double beta = p[2], shape = p[1];
  const long double z = (static_cast<long double>(x) - p[0]) / beta;
  const long double lz = std::log1p(z - 1.0L);
  return std::log(shape) - std::log(beta) + (shape - 1.0L) * lz - std::exp(shape * lz);
}

TEST(WeibullModel, MembersBesideTheExtremeValueLawKeepTheirDigits) {
  ExpectMemberKeepsItsDigits(kFamily, kNearExtremeValue, Sample("extremevalueib"), &LongLogDensity);
}

TEST(WeibullModel, ExponentialRowIsTheLawItself) {
  const fitframe::LimitRow* row = LimitRowOf(kFamily, "exponential");
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->family, kDistExponential);
  ExpectSpecialCase(kFamily, *row, Sample("exponential"));
}

TEST(WeibullModel, PoleAtTheLowerEndBelowShape1) {
  const fitframe::Model* model = fitframe::ModelOf(kFamily);
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->lowerPole, 1);
  EXPECT_EQ(model->upperPole, -1);
  const std::vector<double>& sample = Sample("weibull");
  ExpectPoleAtLowerEnd(kFamily, sample, 0.5, 2.0, true);
  ExpectPoleAtLowerEnd(kFamily, sample, 2.0, 2.0, false);
}

}  // namespace
