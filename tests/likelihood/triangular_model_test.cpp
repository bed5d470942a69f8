// The likelihood model of the triangular law (lower end, upper end, mode):
// its value against scipy's log-densities (data/triangular_model.txt, made
// by data/make_triangular_model.py) and the family's own density, with
// values on the mode and modes on either end; its gradient and Hessian
// against central differences with the mode between two values (away from
// the kinks of the log-likelihood at the values), the mode's one-sided
// derivative on a value, and which parameters are free.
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

namespace triangular_model {

constexpr int kFamily = kDistTriangular;

// The midpoint between the two values next to `mode` (one at or below it,
// one above; an end where no value is beyond it): a mode there is as far
// from a kink as it can be. Its distance from either in *gap.
double BetweenValues(std::vector<double> x, double a, double b, double mode, double* gap) {
  std::sort(x.begin(), x.end());
  const auto above = std::upper_bound(x.begin(), x.end(), mode);
  const double below = above == x.begin() ? a : *(above - 1);
  const double next = above == x.end() ? b : *above;
  *gap = (next - below) / 2.0;
  return below + *gap;
}

TEST(TriangularModel, ValueIsScipysAndTheFamilysOwn) {
  ExpectTableValues(kFamily, "triangular_model.txt");
}

TEST(TriangularModel, NoValueOutsideTheSupportOrTheFamily) {
  ExpectNoValueAt(kFamily, {
      {1.0, 4.0, 2.0, 0.0},    // lower end on the smallest value, below the mode: density 0
      {0.0, 3.5, 2.0, 0.0},    // upper end on the largest value, above the mode: density 0
      {1.5, 4.0, 2.0, 0.0},    // lower end above the smallest value
      {0.0, 3.0, 2.0, 0.0},    // upper end below the largest value
      {0.0, 4.0, -1.0, 0.0},   // mode below the lower end
      {0.0, 4.0, 5.0, 0.0},    // mode above the upper end
      {4.0, 0.0, 2.0, 0.0},    // ends swapped
      {NAN, 4.0, 2.0, 0.0},    {0.0, NAN, 2.0, 0.0}, {0.0, 4.0, NAN, 0.0},
      {-HUGE_VAL, 4.0, 2.0, 0.0}, {0.0, HUGE_VAL, 2.0, 0.0},
  });
}

TEST(TriangularModel, DerivativesAreThoseOfTheValueAwayFromTheKinks) {
  // Each parameter stepped in its own length: an end's gap to the values,
  // the mode's to the values beside it.
  const auto check = [](const std::vector<double>& x, Params p, const std::string& where) {
    SCOPED_TRACE(where);
    const double lo = *std::min_element(x.begin(), x.end());
    const double hi = *std::max_element(x.begin(), x.end());
    // The ends off the values (a table's drawn values reach up to them).
    p[0] = std::min(p[0], lo - 0.05 * (hi - lo));
    p[1] = std::max(p[1], hi + 0.05 * (hi - lo));
    double gap = 0.0;
    p[2] = BetweenValues(x, p[0], p[1], p[2], &gap);
    ExpectDerivativesFromValue(kFamily, x, p, {lo - p[0], p[1] - hi, gap, 0.0});
  };
  for (const ModelCase& c : ReadModelCases("triangular_model.txt")) {
    check(c.x, c.p, "table " + c.label);
    const double w = c.p[1] - c.p[0];
    check(c.x, {c.p[0] - 0.2 * w, c.p[1] + 0.1 * w, c.p[2] + 0.1 * w, 0.0}, "off " + c.label);
  }
  const std::vector<double>& x = Sample("triangular");
  const double lo = *std::min_element(x.begin(), x.end());
  const double hi = *std::max_element(x.begin(), x.end());
  std::vector<double> big, small;
  for (const double v : x) {
    big.push_back(v * 1e150);
    small.push_back(v * 1e-150);
  }
  check(x, {lo - 1e-9, hi + 1e-9, 5.0, 0.0}, "ends just beyond the values");
  check(x, {lo - 1e4, hi + 1e4, 5.0, 0.0}, "ends far beyond the values");
  check(x, {lo - 1.0, hi + 1.0, lo + 1e-3, 0.0}, "mode next to the smallest value");
  check(big, {0.0, 13e150, 5e150, 0.0}, "scale of 1e150");
  check(small, {0.0, 13e-150, 5e-150, 0.0}, "scale of 1e-150");
}

// With the mode on a value, that value is on the left side, as it stays
// while the mode rises: the gradient in the mode is the log-likelihood's
// slope from above (the slope from below, the value on the right side,
// larger by 1 / (c - a) + 1 / (b - c)).
TEST(TriangularModel, ModeOnAValueHasTheSlopeFromAbove) {
  const std::vector<double> x = {0.5, 1.25, 2.0, 3.0, 7.5};
  const std::array<double, 4> p = {0.0, 8.0, 2.0, 0.0};
  likelihood::Local at, below, above;
  ASSERT_TRUE(ModelAt(kFamily, x, p, at));
  const double h = 1e-6;
  ASSERT_TRUE(ModelAt(kFamily, x, {0.0, 8.0, 2.0 - h, 0.0}, below));
  ASSERT_TRUE(ModelAt(kFamily, x, {0.0, 8.0, 2.0 + h, 0.0}, above));
  // Three values on the left (0.5, 1.25 and 2.0 on the mode), two on the
  // right: the slope from above is -3 / 2 + 2 / 6 in closed form, the
  // slope from below -2 / 2 + 3 / 6.
  EXPECT_NEAR(at.gradient[2], -3.0 / 2.0 + 2.0 / 6.0, 1e-14);
  EXPECT_NEAR(at.gradient[2], (above.value - at.value) / h, 1e-5);
  EXPECT_NEAR((at.value - below.value) / h, -1.0 + 0.5, 1e-5);
}

// With the mode on an end, that end's side has no values and no width:
// its terms drop out (every value on the other side), and the derivatives
// are those of 2 (b - x) / (b - a)^2 (mode on the lower end) and
// 2 (x - a) / (b - a)^2 (on the upper end) in closed form.
TEST(TriangularModel, ModeOnAnEndHasOneSide) {
  const std::vector<double> x = {1.0, 1.5, 3.0, 4.75};
  likelihood::Local at;
  ASSERT_TRUE(ModelAt(kFamily, x, {1.0, 5.0, 1.0, 0.0}, at));
  double inverse = 0.0;
  for (const double v : x) inverse += 1.0 / (5.0 - v);
  EXPECT_NEAR(at.gradient[0], 4.0 / 4.0, 1e-15);
  EXPECT_NEAR(at.gradient[1], -4.0 / 4.0 + inverse - 4.0 / 4.0, 1e-14);
  EXPECT_NEAR(at.gradient[2], 4.0 / 4.0, 1e-15);
  EXPECT_NEAR(at.hessian[2][2], 4.0 / 16.0, 1e-15);
  EXPECT_EQ(at.hessian[0][2], 0.0);
  const std::vector<double> y = {1.25, 3.0, 5.0};
  ASSERT_TRUE(ModelAt(kFamily, y, {1.0, 5.0, 5.0, 0.0}, at));
  inverse = 0.0;
  for (const double v : y) inverse += 1.0 / (v - 1.0);
  EXPECT_NEAR(at.gradient[0], 3.0 / 4.0 + 3.0 / 4.0 - inverse, 1e-14);
  EXPECT_NEAR(at.gradient[1], -3.0 / 4.0, 1e-15);
  EXPECT_NEAR(at.gradient[2], -3.0 / 4.0, 1e-15);
  EXPECT_EQ(at.hessian[1][2], 0.0);
}

// The mode is not free: between two values the log-likelihood is convex
// in it, so that its largest value between them is at one of them (or an
// end); the ends are free.
TEST(TriangularModel, ModeMaximumSitsOnAValue) {
  const fitframe::Model* model = fitframe::ModelOf(kFamily);
  ASSERT_NE(model, nullptr);
  EXPECT_TRUE(model->free[0]);
  EXPECT_TRUE(model->free[1]);
  EXPECT_FALSE(model->free[2]);
  EXPECT_EQ(model->lowerPole, -1);
  EXPECT_EQ(model->upperPole, -1);
  std::vector<double> x = Sample("triangular");
  std::sort(x.begin(), x.end());
  const double a = x.front() - 1.0, b = x.back() + 1.0;
  for (std::size_t i = 10; i + 1 < x.size(); i += 50) {
    if (!(x[i] < x[i + 1])) continue;
    likelihood::Local left, right;
    ASSERT_TRUE(ModelAt(kFamily, x, {a, b, x[i], 0.0}, left));
    ASSERT_TRUE(ModelAt(kFamily, x, {a, b, x[i + 1], 0.0}, right));
    for (const double f : {0.25, 0.5, 0.75}) {
      likelihood::Local mid;
      ASSERT_TRUE(ModelAt(kFamily, x, {a, b, x[i] + f * (x[i + 1] - x[i]), 0.0}, mid));
      EXPECT_LE(mid.value, std::max(left.value, right.value) + 1e-12 * std::fabs(mid.value)) << x[i];
      EXPECT_GT(mid.hessian[2][2], 0.0);
    }
  }
}

}  // namespace triangular_model
