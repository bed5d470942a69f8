// The likelihood model of the uniform law (lower end, upper end): its value
// against scipy's log-densities (data/uniform_model.txt, made by
// data/make_uniform_model.py) and the family's own density, values on
// either end among them, its gradient and Hessian against central
// differences, and its ends held on the values' extremes (neither free).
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

namespace uniform_model {

constexpr int kFamily = kDistUniform;

TEST(UniformModel, ValueIsScipysAndTheFamilysOwn) {
  ExpectTableValues(kFamily, "uniform_model.txt");
}

TEST(UniformModel, NoValueOutsideTheSupportOrTheFamily) {
  ExpectNoValueAt(kFamily, {
      {1.5, 4.0, 0.0, 0.0},    // lower end above the smallest value
      {0.0, 3.0, 0.0, 0.0},    // upper end below the largest value
      {4.0, 0.0, 0.0, 0.0},    // ends swapped
      {NAN, 4.0, 0.0, 0.0},    {0.0, NAN, 0.0, 0.0},
      {-HUGE_VAL, 4.0, 0.0, 0.0}, {0.0, HUGE_VAL, 0.0, 0.0},
      {-1e308, 1e308, 0.0, 0.0},  // a width beyond the doubles
  });
}

TEST(UniformModel, DerivativesAreThoseOfTheValue) {
  for (const ModelCase& c : ReadModelCases("uniform_model.txt")) {
    // Not over the widest: its curvature n / w^2 of 1e-600 leaves the
    // doubles.
    if (c.label == "wide") continue;
    SCOPED_TRACE(c.label);
    // The values moved to the lower end (the derivatives do not change):
    // the differences' steps of some 1e-5 of the width, added to ends of
    // 10^6 widths, would be rounded by a part in 10^5.
    std::vector<double> x;
    for (const double v : c.x) x.push_back(v - c.p[0]);
    const double w = c.p[1] - c.p[0];
    const Params p = {-0.25 * w, 1.5 * w, 0.0, 0.0};
    ExpectDerivativesFromValue(kFamily, x, p, Lengths(x, p, true));
  }
}

// Neither end is free: the likelihood rises as either end closes in on the
// values, its maximum the family's own fit on their extremes.
TEST(UniformModel, EndsAreHeldOnTheExtremes) {
  const fitframe::Model* model = fitframe::ModelOf(kFamily);
  ASSERT_NE(model, nullptr);
  EXPECT_FALSE(model->free[0]);
  EXPECT_FALSE(model->free[1]);
  EXPECT_EQ(model->limitCount, 0);
  const std::vector<double>& x = Sample("uniform");
  const std::array<double, 4> q = LawFit(kFamily, x);
  ASSERT_EQ(q[0], *std::min_element(x.begin(), x.end()));
  ASSERT_EQ(q[1], *std::max_element(x.begin(), x.end()));
  likelihood::Local top;
  ASSERT_TRUE(ModelAt(kFamily, x, q, top));
  EXPECT_NEAR(top.value, -static_cast<double>(x.size()) * std::log(q[1] - q[0]), 1e-15 * std::fabs(top.value));
  for (const double off : {1e-9, 1e-3, 1.0}) {
    likelihood::Local lower, upper;
    ASSERT_TRUE(ModelAt(kFamily, x, {q[0] - off, q[1], 0.0, 0.0}, lower));
    ASSERT_TRUE(ModelAt(kFamily, x, {q[0], q[1] + off, 0.0, 0.0}, upper));
    EXPECT_LT(lower.value, top.value) << off;
    EXPECT_LT(upper.value, top.value) << off;
    EXPECT_GT(lower.gradient[0], 0.0);
    EXPECT_LT(upper.gradient[1], 0.0);
  }
}

}  // namespace uniform_model
