// The likelihood model of the Pareto law (lower end and scale, shape): its
// value against scipy's log-densities (data/pareto_model.txt, made by
// data/make_pareto_model.py) and the family's own density, its gradient and
// Hessian against central differences from the interior to far values and
// extreme shapes, and its lower end held on the smallest value (not free),
// where the family's own fit of the shape is the model's top.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "distributions/catalogue.h"
#include "model_check.h"
#include "model_shape_checks.h"
#include "support.h"

namespace pareto_model {

constexpr int kFamily = kDistPareto;

TEST(ParetoModel, ValueIsScipysAndTheFamilysOwn) {
  ExpectTableValues(kFamily, "pareto_model.txt");
}

TEST(ParetoModel, NoValueOutsideTheSupportOrTheFamily) {
  ExpectNoValueAt(kFamily, {
      {1.5, 2.0, 0.0, 0.0},    // lower end above the smallest value
      {0.0, 2.0, 0.0, 0.0},    // lower end 0
      {-1.0, 2.0, 0.0, 0.0},   // negative lower end
      {1.0, 0.0, 0.0, 0.0},    // shape 0
      {1.0, -2.0, 0.0, 0.0},   // negative shape
      {NAN, 2.0, 0.0, 0.0},    {1.0, NAN, 0.0, 0.0},
      {1.0, HUGE_VAL, 0.0, 0.0},
  });
}

// The derivatives against differences of the value, each parameter
// stepped in its own length: the lower end's gap to the values, the shape
// itself.
void Check(const std::vector<double>& x, const Params& p, const std::string& where) {
  SCOPED_TRACE(where);
  ExpectDerivativesFromValue(kFamily, x, p, Lengths(x, p, false));
}

TEST(ParetoModel, DerivativesAreThoseOfTheValue) {
  for (const ModelCase& c : ReadModelCases("pareto_model.txt")) {
    const double lo = *std::min_element(c.x.begin(), c.x.end());
    // The lower end off the smallest value, for a step on either side.
    Check(c.x, {std::min(c.p[0], 0.9 * lo), c.p[1], 0.0, 0.0}, "table " + c.label);
    Check(c.x, {0.5 * lo, 1.7 * c.p[1], 0.0, 0.0}, "off " + c.label);
  }
  const std::vector<double>& x = Sample("pareto");
  const double lo = *std::min_element(x.begin(), x.end());
  Check(x, {lo * (1.0 - 1e-3), 3.0, 0.0, 0.0}, "lower end a thousandth below the smallest");
  Check(x, {lo / 2.0, 1e-3, 0.0, 0.0}, "shape 1e-3");
  Check(x, {lo * (1.0 - 1e-5), 1e6, 0.0, 0.0}, "shape 1e6");
}

// The lower end is not free: the likelihood rises with it up to the
// smallest value, at every shape. There the family's own fit of the shape
// (n over the sum of ln(x / c)) is the model's top in the shape.
TEST(ParetoModel, LowerEndIsHeldOnTheSmallestValue) {
  const fitframe::Model* model = fitframe::ModelOf(kFamily);
  ASSERT_NE(model, nullptr);
  EXPECT_FALSE(model->free[0]);
  EXPECT_TRUE(model->free[1]);
  EXPECT_EQ(model->limitCount, 0);
  EXPECT_EQ(model->lowerPole, -1);
  const std::vector<double>& x = Sample("pareto");
  const double lo = *std::min_element(x.begin(), x.end());
  for (const double shape : {0.2, 3.0, 50.0}) {
    double before = -HUGE_VAL;
    for (const double below : {0.5, 1e-2, 1e-6, 0.0}) {
      likelihood::Local at;
      ASSERT_TRUE(ModelAt(kFamily, x, {lo * (1.0 - below), shape, 0.0, 0.0}, at));
      EXPECT_GT(at.value, before) << "shape " << shape << ", " << below << " below";
      EXPECT_GT(at.gradient[0], 0.0);
      before = at.value;
    }
  }
  const std::array<double, 4> q = LawFit(kFamily, x);
  ASSERT_EQ(q[0], lo);
  likelihood::Local at;
  ASSERT_TRUE(ModelAt(kFamily, x, q, at));
  // The shape's gradient n / alpha - T is 0 but for T's rounding, some
  // n eps of T's size.
  EXPECT_LE(std::fabs(at.gradient[1]), 1e-12 * static_cast<double>(x.size()) / q[1]);
  EXPECT_NEAR(at.value, OwnLogLikelihood(kFamily, q, x), 1e-12 * std::fabs(at.value));
}

}  // namespace pareto_model
