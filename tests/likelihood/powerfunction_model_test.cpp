// The likelihood model of the power function law (lower end, upper end,
// shape): its value against scipy's log-densities
// (data/powerfunction_model.txt, made by data/make_powerfunction_model.py)
// and the family's own density, its gradient and Hessian against central
// differences from the interior to steep and flat shapes, ends just below
// the values and far scales, its special case (the uniform law, on the
// values' extremes), which ends are free, and the pole at the lower end for
// a shape below 1.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "distributions/catalogue.h"
#include "distributions/continuous/fit_certify.h"
#include "model_check.h"
#include "model_shape_checks.h"
#include "support.h"

namespace powerfunction_model {

constexpr int kFamily = kDistPowerFunction;

std::vector<double> Scaled(const std::vector<double>& x, double by) {
  std::vector<double> out;
  for (const double v : x) out.push_back(v * by);
  return out;
}

std::vector<double> Moved(const std::vector<double>& x, double by) {
  std::vector<double> out;
  for (const double v : x) out.push_back(v + by);
  return out;
}

// The derivatives against differences of the value, each parameter
// stepped in its own length: an end's gap to the values, the shape itself.
void Check(const std::vector<double>& x, const Params& p, const std::string& where) {
  SCOPED_TRACE(where);
  ExpectDerivativesFromValue(kFamily, x, p, Lengths(x, p, true));
}

TEST(PowerFunctionModel, ValueIsScipysAndTheFamilysOwn) {
  ExpectTableValues(kFamily, "powerfunction_model.txt");
}

TEST(PowerFunctionModel, NoValueOutsideTheSupportOrTheFamily) {
  ExpectNoValueAt(kFamily, {
      {1.0, 4.0, 2.0, 0.0},    // lower end on the smallest value, density 0 there
      {1.0, 4.0, 0.5, 0.0},    // lower end on the smallest value, a pole there
      {1.5, 4.0, 1.0, 0.0},    // lower end above it
      {0.0, 3.0, 1.0, 0.0},    // upper end below the largest value
      {0.0, 0.0, 1.0, 0.0},    // no width
      {5.0, 4.0, 1.0, 0.0},    // ends swapped
      {0.0, 4.0, 0.0, 0.0},    // shape 0
      {0.0, 4.0, -1.0, 0.0},   // negative shape
      {NAN, 4.0, 2.0, 0.0},    {0.0, NAN, 2.0, 0.0}, {0.0, 4.0, NAN, 0.0},
      {-HUGE_VAL, 4.0, 2.0, 0.0}, {0.0, HUGE_VAL, 2.0, 0.0}, {0.0, 4.0, HUGE_VAL, 0.0},
      {-1e308, 1e308, 2.0, 0.0},  // a width beyond the doubles
  });
}

// At shape 1 the lower end may lie on the smallest value (the uniform law's
// own fit): the value is the uniform law's, the ends' derivatives its own,
// and a rise of the shape takes the smallest value's density to 0.
TEST(PowerFunctionModel, ShapeOneOnTheSmallestValue) {
  const std::vector<double> x = {1.5, 1.5, 2.0, 3.0, 4.5};
  const double w = 4.5 - 1.5;
  likelihood::Local at;
  ASSERT_TRUE(ModelAt(kFamily, x, {1.5, 4.5, 1.0, 0.0}, at));
  EXPECT_NEAR(at.value, -5.0 * std::log(w), 1e-15 * 5.0 * std::log(w));
  EXPECT_NEAR(at.gradient[0], 5.0 / w, 1e-15 * 5.0 / w);
  EXPECT_NEAR(at.gradient[1], -5.0 / w, 1e-15 * 5.0 / w);
  EXPECT_EQ(at.gradient[2], -HUGE_VAL);
  EXPECT_NEAR(at.hessian[0][0], 5.0 / (w * w), 1e-15 * 5.0 / (w * w));
}

TEST(PowerFunctionModel, DerivativesAreThoseOfTheValue) {
  for (const ModelCase& c : ReadModelCases("powerfunction_model.txt")) {
    // Not with the upper end on the largest value: no step above and below.
    if (c.label == "onmaximum") continue;
    const double largest = *std::max_element(c.x.begin(), c.x.end());
    const double w = c.p[1] - c.p[0];
    std::array<double, 4> p = c.p;
    // The drawn values reach up to the upper end: lift it by a little.
    p[1] = largest + 0.01 * w;
    Check(c.x, p, "table " + c.label);
    std::array<double, 4> off = p;
    off[0] -= 0.3 * w;
    off[2] *= 1.3;
    Check(c.x, off, "off " + c.label);
  }
  const std::vector<double>& x = Sample("powerfunction");
  const double lo = *std::min_element(x.begin(), x.end());
  const double hi = *std::max_element(x.begin(), x.end());
  const struct {
    std::string where;
    std::vector<double> x;
    std::array<double, 4> p;
  } extremes[] = {
      // The values moved to start at 0, so that the differences' steps of
      // 1e-12 in the lower end are not rounded.
      {"lower end just below the smallest, shape 0.6", Moved(x, -lo), {-1e-9, hi - lo + 0.5, 0.6, 0.0}},
      {"lower end just below the smallest, shape 3", Moved(x, -lo), {-1e-9, hi - lo + 0.5, 3.0, 0.0}},
      {"shape 1e-3", x, {lo - 0.5, hi + 0.5, 1e-3, 0.0}},
      {"shape 1e4", x, {lo - 0.5, hi + 0.5, 1e4, 0.0}},
      {"lower end 1e6 spreads below", x, {lo - 1e7, hi + 0.5, 1e7, 0.0}},
      // Next to the mirrored exponential law: the lower end's terms alpha /
      // w and (alpha - 1) / (x - a) agree to 1e-10 and would cancel.
      {"lower end 1e10 spreads below", x, {lo - 1e11, hi + 0.5, 1e11, 0.0}},
      {"scale of 1e150", Scaled(x, 1e150), {0.0, 11e150, 2.5, 0.0}},
      {"scale of 1e-150", Scaled(x, 1e-150), {0.0, 11e-150, 2.5, 0.0}},
  };
  for (const auto& e : extremes) Check(e.x, e.p, e.where);
}

// ln f in long double: ln alpha - ln w + (alpha - 1) ln((x - a) / w).
long double LongLogDensity(const std::array<double, 4>& p, double x) {
  const long double a = p[0], w = static_cast<long double>(p[1]) - a, alpha = p[2];
  return std::log(alpha) - std::log(w) + (alpha - 1.0L) * std::log1p((x - a - w) / w);
}

// A steep shape crowds the values below the upper end: each value's
// log-density keeps its distance from that end, where ln((x - a) / w)
// rounded in double would be off by alpha eps = 2e-8 (long double: alpha
// eps_ld = 1e-11).
TEST(PowerFunctionModel, SteepShapeKeepsItsDigits) {
  // Ends whose width and distances round (1/3 is no double).
  const std::array<double, 4> p = {-1.0 / 3.0, 1.0, 1e8, 0.0};
  double worst = 0.0;
  for (const double back : {1e-8, 3.3e-9, 7.7e-10, 2e-10, 1e-11}) {
    const double v = 1.0 - back;
    likelihood::Local at;
    ASSERT_TRUE(ModelAt(kFamily, {v}, p, at)) << v;
    worst = std::max(worst, static_cast<double>(std::fabs(at.value - LongLogDensity(p, v))));
  }
  EXPECT_LE(worst, 1e-10);
}

TEST(PowerFunctionModel, UniformRowIsTheLawItself) {
  const fitframe::LimitRow* row = LimitRowOf(kFamily, "uniform");
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->family, kDistUniform);
  const std::vector<double>& x = Sample("uniform");
  ExpectSpecialCase(kFamily, *row, x);
  // Just beside it (the ends off the values, the shape off 1 on either
  // side, where the value's terms in the shape change form).
  const std::array<double, 4> q = LawFit(kDistUniform, x);
  const double w = q[1] - q[0];
  for (const double shape : {1.0 - 1e-4, 1.0, 1.0 + 1e-4}) {
    Check(x, {q[0] - 1e-3 * w, q[1] + 1e-3 * w, shape, 0.0}, "beside the uniform law, shape " + std::to_string(shape));
  }
}

// The row of the exponential law's mirror image (its end on the largest
// value), on the exponential sample mirrored: its law is the exponential
// law fitted to the values mirrored back (its own fit), which the
// certification fits for it too; each member's log-density differs from
// the law's by t^2 (s - s^2 / 2) + O(t^4 s^3) at a value s law scales
// below the end, so that the gap falls as t^2 within twice the sum of
// |s - s^2 / 2| t^2 and the sums' rounding from t = 0.01 on; the members
// exist down to t = 1e-8, and the nearest is as likely as the law for the
// certification.
TEST(PowerFunctionModel, MembersTendToTheMirroredExponentialLaw) {
  const fitframe::LimitRow* row = LimitRowOf(kFamily, "mirrored exponential");
  ASSERT_NE(row, nullptr);
  const std::vector<double>& mirrored = Sample("exponential");
  MirroredLaw fitted;
  ASSERT_NO_FATAL_FAILURE(MirroredRowLaw(*row, kDistExponential, 2, mirrored, &fitted));
  const std::vector<double>& x = fitted.x;
  const Params& q = fitted.q;
  const double law = fitted.logLik;
  const double n = static_cast<double>(x.size());

  double leading = 0.0;
  for (const double v : mirrored) {
    const double z = (v - q[0]) / q[1];
    leading += std::fabs(z - z * z / 2.0);
  }
  const double rounding = 1e-12 * std::max(std::fabs(law), n);
  double nearest = HUGE_VAL;
  for (double t = 0.1; t >= 1e-8 * 0.99; t /= 10.0) {
    std::array<double, 4> p{};
    ASSERT_TRUE(row->member(q.data(), t, p.data())) << "t " << t;
    EXPECT_EQ(p[1], -q[0]);
    likelihood::Local at;
    ASSERT_TRUE(ModelAt(kFamily, x, p, at)) << "t " << t;
    const double gap = std::fabs(at.value - law);
    if (t < 0.05) {
      EXPECT_LE(gap, 2.0 * leading * t * t + 2.0 * rounding) << "t " << t;
    }
    nearest = gap;
  }
  EXPECT_LE(nearest, fitframe::EquallyLikely(law, static_cast<int>(x.size())));
}

// Only the lower end and the shape are free: the likelihood falls as the
// upper end rises, at every member (its maximum on the largest value).
TEST(PowerFunctionModel, UpperEndIsHeldOnTheLargestValue) {
  const fitframe::Model* model = fitframe::ModelOf(kFamily);
  ASSERT_NE(model, nullptr);
  EXPECT_TRUE(model->free[0]);
  EXPECT_FALSE(model->free[1]);
  EXPECT_TRUE(model->free[2]);
  const std::vector<double>& x = Sample("powerfunction");
  const double lo = *std::min_element(x.begin(), x.end());
  const double hi = *std::max_element(x.begin(), x.end());
  for (const double shape : {0.3, 1.0, 2.5, 40.0}) {
    double before = HUGE_VAL;
    for (const double above : {0.0, 1e-6, 1e-2, 1.0, 100.0}) {
      likelihood::Local at;
      ASSERT_TRUE(ModelAt(kFamily, x, {lo - 1.0, hi + above, shape, 0.0}, at));
      EXPECT_LT(at.value, before) << "shape " << shape << ", " << above << " above the largest";
      EXPECT_LT(at.gradient[1], 0.0);
      before = at.value;
    }
  }
}

// Below shape 1 the likelihood rises without bound as the lower end nears
// the smallest value (by (1 - alpha) ln 100 from that value's term each time
// the gap shrinks a hundredfold, the others' change some 1e-6 of it); above
// it, it falls as much.
TEST(PowerFunctionModel, PoleAtTheLowerEndBelowShape1) {
  const fitframe::Model* model = fitframe::ModelOf(kFamily);
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->lowerPole, 2);
  EXPECT_EQ(model->upperPole, -1);
  const std::vector<double>& x = Sample("powerfunction");
  const double lo = *std::min_element(x.begin(), x.end());
  const double hi = *std::max_element(x.begin(), x.end());
  for (const double shape : {0.5, 2.0}) {
    SCOPED_TRACE("shape " + std::to_string(shape));
    double before = 0.0;
    for (int k = 6; k <= 10; k += 2) {
      likelihood::Local at;
      ASSERT_TRUE(ModelAt(kFamily, x, {lo - std::pow(10.0, -k), hi, shape, 0.0}, at));
      if (k > 6) {
        EXPECT_GT(shape < 1.0 ? at.value - before : before - at.value, 1.0) << "gap 1e-" << k;
      }
      before = at.value;
    }
  }
}

}  // namespace powerfunction_model
