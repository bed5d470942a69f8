// The likelihood model of the Erlang law (lower end, integer shape, scale):
// its value against scipy's log-densities (data/erlang_model.txt, made by
// data/make_erlang_model.py) and the family's own density, no value at a
// shape that is no Erlang shape, its gradient and Hessian in the end and
// the scale (the shape is held) against central differences, its members
// of integer shape next to the normal law tending to it, and its special
// case, the exponential law.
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

constexpr int kErlang = kDistErlang;

TEST(ErlangModel, ValueIsScipysAndTheFamilysOwn) {
  ExpectTableValues(kErlang, "erlang_model.txt");
}

TEST(ErlangModel, NoValueOutsideTheSupportOrTheFamily) {
  ExpectNoValueAt(kErlang, {
      {1.0, 2.0, 1.0, 0.0},     // on the smallest value
      {1.5, 2.0, 1.0, 0.0},     // above it
      {0.0, 2.5, 1.0, 0.0},     // a shape between integers
      {0.0, 0.5, 1.0, 0.0},     // below 1
      {0.0, 0.0, 1.0, 0.0},     // shape 0
      {0.0, -2.0, 1.0, 0.0},    // negative shape
      {0.0, 2.0, 0.0, 0.0},     // scale 0
      {NAN, 2.0, 1.0, 0.0},     {0.0, NAN, 1.0, 0.0}, {0.0, 2.0, NAN, 0.0},
      {-HUGE_VAL, 2.0, 1.0, 0.0}, {0.0, HUGE_VAL, 1.0, 0.0}, {0.0, 2.0, HUGE_VAL, 0.0},
  });
}

TEST(ErlangModel, ShapeIsHeld) {
  const fitframe::Model* model = fitframe::ModelOf(kErlang);
  ASSERT_NE(model, nullptr);
  EXPECT_TRUE(model->free[0]);
  EXPECT_FALSE(model->free[1]);
  EXPECT_TRUE(model->free[2]);
  EXPECT_EQ(model->lowerPole, -1);
  EXPECT_EQ(model->upperPole, -1);
}

// The derivatives in the end and the scale (the shape is held) against
// differences, within 1e-5 in natural units (DerivativesAgainstDifferences).
void ExpectFreeDerivatives(const std::vector<DerivativePoint>& points) {
  for (const DerivativePoint& d : points) {
    SCOPED_TRACE(d.where);
    const DerivativeErrors e = DerivativesAgainstDifferences(*fitframe::ModelOf(kErlang), d.x, d.p.data(), 3);
    EXPECT_LE(e.gradient, 1e-5);
    EXPECT_LE(e.hessian, 1e-5);
  }
}

TEST(ErlangModel, DerivativesAreThoseOfTheValue) {
  // Each case, and its scale times 0.8; not at shape 1, where the
  // likelihood is linear in the end (no curvature to take natural units
  // from): ExponentialRowIsTheLawItself.
  std::vector<DerivativePoint> table = TablePoints("erlang_model.txt", 1.0, 0.8);
  std::erase_if(table, [](const DerivativePoint& d) { return d.p[1] == 1.0; });
  ExpectFreeDerivatives(table);
  const std::vector<double>& sample = Sample("erlang");
  const double smallest = *std::min_element(sample.begin(), sample.end());
  ExpectFreeDerivatives({
      {"end just below the smallest, shape 2", sample, {smallest - 1e-9, 2.0, 2.0, 0.0}},
      {"shape 300", sample, {smallest - 0.5, 300.0, 0.01, 0.0}},
      {"values and scale of 1e150", Scaled(sample, 1e150), {0.0, 3.0, 5e150, 0.0}},
      {"values and scale of 1e-150", Scaled(sample, 1e-150), {0.0, 3.0, 5e-150, 0.0}},
  });
}

// The values' spread sqrt(k) beta over the mean's distance k beta from the
// end, and the skewness 2 / sqrt(k).
double ErlangSpread(const double* p) { return 1.0 / std::sqrt(p[1]); }
double ErlangSkewness(const double* p) { return 2.0 / std::sqrt(p[1]); }

// The members of integer shape next to the normal law (the model has no
// value between integer shapes): the gap to the law is the Edgeworth term
// of their skewness within the second order, the last as likely as the
// law for the certification, and the derivatives in the end and the scale
// beside the law against differences.
TEST(ErlangModel, MembersTendToTheNormalLaw) {
  CheckNormalLimitOnSamples({kErlang, 3, &ErlangSpread, &ErlangSkewness}, "erlang");
}

TEST(ErlangModel, ExponentialRowIsTheLawItself) {
  const fitframe::LimitRow* row = LimitRowOf(kErlang, "exponential");
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->family, kDistExponential);
  ExpectSpecialCase(kErlang, *row, Sample("exponential"));
}

}  // namespace
