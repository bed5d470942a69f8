/*
 * Checks a two-parameter likelihood model from three sides: derivatives at and beside tabled
 * members, the family's own fit as a stationary point, and the model's static description. The
 * first two take their members and samples from the shared helpers, while the last reads only the
 * model's entry.
 */
#include "model_two_checks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "distributions/continuous/fit_models.h"

namespace {

std::vector<double> ScaledBy(const std::vector<double>& x, double by) {
  std::vector<double> out;
  for (const double v : x) out.push_back(v * by);
  return out;
}

}  // namespace

void ExpectDerivativesOnTwo(const TwoParameterCases& d) {
  for (const ModelCase& c : ReadModelCases(d.table)) {
    if (std::find(d.skip.begin(), d.skip.end(), c.label) != d.skip.end()) continue;
    ExpectDerivativesMatch(d.family, c.x, c.p, 2, d.lowerEnd, "table " + c.label);
    std::array<double, 4> moved = c.p;
    if (d.lowerEnd) {
      // Moving down keeps the end below every value: an end at 2 under a smallest value of 4 goes
      // to 1.
      moved[0] -= 0.5 * (*std::min_element(c.x.begin(), c.x.end()) - c.p[0]);
    } else {
      moved[0] += d.shift * c.p[1];
    }
    for (const double by : {1.6, 0.4}) {
      // Copied afresh from the moved member, so the factors 1.6 and 0.4 don't compound.
      std::array<double, 4> off = moved;
      off[1] *= by;
      ExpectDerivativesMatch(d.family, c.x, off, 2, d.lowerEnd, "off " + c.label + " scale x" + std::to_string(by));
    }
  }
  const std::vector<double>& sample = Sample(d.sample);
  for (const double by : {1e150, 1e-150}) {
    // Both parameters scale with the values, leaving (x - p[0]) / p[1] as it was, while a cube of
    // values near 1e150 would overflow.
    const std::array<double, 4> p = {d.p[0] * by, d.p[1] * by, 0.0, 0.0};
    ExpectDerivativesMatch(d.family, ScaledBy(sample, by), p, 2, d.lowerEnd, "scaled by " + std::to_string(by));
  }
}

void ExpectOwnFitIsTop(int family, const std::vector<double>& x, bool curved) {
  const std::array<double, 4> q = LawFit(family, x);
  likelihood::Local at;
  ASSERT_TRUE(ModelAt(family, x, q, at));
  EXPECT_NEAR(at.value, OwnLogLikelihood(family, q, x), 1e-12 * std::fabs(at.value));
  // Asserted first, as the square root below needs a positive argument.
  ASSERT_LT(at.hessian[1][1], 0.0);
  EXPECT_LE(std::fabs(at.gradient[1]) / std::sqrt(-at.hessian[1][1]), 1e-5);
  if (!curved) return;
  ASSERT_LT(at.hessian[0][0], 0.0);
  EXPECT_LE(std::fabs(at.gradient[0]) / std::sqrt(-at.hessian[0][0]), 1e-5);
  // Negative diagonals alone would admit a saddle: -1 and -1 with 2 off the diagonal give 1 - 4 =
  // -3.
  EXPECT_GT(at.hessian[0][0] * at.hessian[1][1] - at.hessian[0][1] * at.hessian[0][1], 0.0);
}

void ExpectNoLimitsNorPoles(int family) {
  const fitframe::Model* model = fitframe::ModelOf(family);
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->limitCount, 0);
  EXPECT_EQ(model->lowerPole, -1);
  EXPECT_EQ(model->upperPole, -1);
  EXPECT_TRUE(model->free[0]);
  EXPECT_TRUE(model->free[1]);
  EXPECT_FALSE(model->free[2]);
  EXPECT_FALSE(model->free[3]);
}
