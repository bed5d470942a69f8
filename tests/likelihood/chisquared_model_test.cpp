// The likelihood model of the chi-squared law (lower end, nu degrees of
// freedom, real): its value against scipy's log-densities
// (data/chisquared_model.txt, made by data/make_chisquared_model.py) and
// the family's own density, its gradient and Hessian in the end and nu
// against central differences, and the pole at the lower end below nu = 2.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "distributions/catalogue.h"
#include "model_check.h"
#include "support.h"

namespace {

constexpr int kChisquared = kDistChisquared;

TEST(ChisquaredModel, ValueIsScipysAndTheFamilysOwn) {
  ExpectTableValues(kChisquared, "chisquared_model.txt");
}

TEST(ChisquaredModel, NoValueOutsideTheSupportOrTheFamily) {
  ExpectNoValueAt(kChisquared, {
      {1.0, 3.0, 0.0, 0.0},     // on the smallest value
      {1.0, 1.0, 0.0, 0.0},     // on the smallest value, a pole there
      {1.5, 3.0, 0.0, 0.0},     // above it
      {0.0, 0.0, 0.0, 0.0},     // nu 0
      {0.0, -1.0, 0.0, 0.0},    // negative nu
      {NAN, 3.0, 0.0, 0.0},     {0.0, NAN, 0.0, 0.0},
      {-HUGE_VAL, 3.0, 0.0, 0.0}, {0.0, HUGE_VAL, 0.0, 0.0},
  });
}

// Both parameters are free: nu is a real number (the family's own fit
// answers real degrees of freedom), so the model is differentiable in it.
TEST(ChisquaredModel, BothParametersAreFree) {
  const fitframe::Model* model = fitframe::ModelOf(kChisquared);
  ASSERT_NE(model, nullptr);
  EXPECT_TRUE(model->free[0]);
  EXPECT_TRUE(model->free[1]);
  const DistPtr fit = FitLikelihood(kChisquared, Sample("chisquared"), 0.0);
  ASSERT_TRUE(fit && fit->EstimateDone());
  EXPECT_NE(fit->P2(), std::floor(fit->P2()));
}

TEST(ChisquaredModel, DerivativesAreThoseOfTheValue) {
  for (const ModelCase& c : ReadModelCases("chisquared_model.txt")) {
    ExpectDerivativesMatch(kChisquared, c.x, c.p, 2, true, "table " + c.label);
    std::array<double, 4> off = c.p;
    off[0] = off[0] - 0.5;
    off[1] *= 1.3;
    ExpectDerivativesMatch(kChisquared, c.x, off, 2, true, "off " + c.label);
  }
  const std::vector<double>& sample = Sample("chisquared");
  const double smallest = *std::min_element(sample.begin(), sample.end());
  const struct {
    std::string where;
    std::array<double, 4> p;
  } extremes[] = {
      {"end just below the smallest, nu 1.2", {smallest - 1e-9, 1.2, 0.0, 0.0}},
      {"nu 0.01", {smallest - 0.5, 0.01, 0.0, 0.0}},
      {"nu 1e4", {smallest - 0.5, 1e4, 0.0, 0.0}},
      {"end 1e6 below", {smallest - 1e6, 1e6, 0.0, 0.0}},
  };
  for (const auto& e : extremes) ExpectDerivativesMatch(kChisquared, sample, e.p, 2, true, e.where);
}

// An end 1e-9 below a value (x - m exact in the doubles), nu 1.2: the
// value (the gamma law's terms, shared with the Erlang law) against the
// log-density in long double. 1 + u taken as 1 plus u = -1 + 1e-9 / nu
// keeps only the digits of u beside 1, an error of some 3e-7 in ln(x - m).
TEST(ChisquaredModel, ValueKeepsItsDigitsNextToTheEnd) {
  const std::vector<double> x = {1.0, 2.0, 3.5};
  const std::array<double, 4> p = {1.0 - 1e-9, 1.2, 0.0, 0.0};
  likelihood::Local at;
  ASSERT_TRUE(ModelAt(kChisquared, x, p, at));
  const long double half = 0.6L;
  long double reference = 0.0L;
  for (const double v : x) {
    const long double d = static_cast<long double>(v) - p[0];
    reference += (half - 1.0L) * std::log(d) - d / 2.0L - half * std::log(2.0L) - std::lgamma(half);
  }
  EXPECT_NEAR(at.value, static_cast<double>(reference), 1e-13 * std::fabs(static_cast<double>(reference)));
}

// Shape nu / 2 below 1: the likelihood rises without bound as the end nears
// the smallest value. The pole index marks nu, below 1 of which the
// certification treats the end as a pole (fit_models.h).
TEST(ChisquaredModel, PoleAtTheLowerEndBelowNu2) {
  const fitframe::Model* model = fitframe::ModelOf(kChisquared);
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->lowerPole, 1);
  EXPECT_EQ(model->upperPole, -1);
  const std::vector<double>& sample = Sample("chisquared");
  ExpectPoleAtLowerEnd(kChisquared, sample, 1.0, 2.0, true);
  ExpectPoleAtLowerEnd(kChisquared, sample, 3.0, 2.0, false);
}

}  // namespace
