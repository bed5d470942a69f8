// The likelihood model of the Laplace law (location, scale): its value
// against scipy's log-densities and, for far values, 60-digit sums
// (data/laplace_model.txt, made by data/make_laplace_model.py) and the
// family's own density; its gradient and Hessian against differences of
// its value at points away from the values (where the log-likelihood is
// linear in the location and has no curvature in it), the slope at a
// value the middle of its one-sided slopes and zero at the median (the
// family's own fit), and a table with no limit law and no pole.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "distributions/catalogue.h"
#include "model_two_checks.h"
#include "support.h"

namespace laplace_model_test {

constexpr int kFamily = kDistLaplace;
constexpr double kEps = 2.220446049250313e-16;

double ValueAt(const std::vector<double>& x, double theta, double phi) {
  likelihood::Local at;
  EXPECT_TRUE(ModelAt(kFamily, x, {theta, phi, 0.0, 0.0}, at)) << theta << " " << phi;
  return at.value;
}

// The derivatives at (theta, phi), theta on no value, against central
// differences: in theta with steps within the gap to the nearest value,
// where the value is linear in theta (its differences exact but for
// rounding: a few eps |value| over the step), in phi as the shared check
// does (the step that moves the value by 1e-6 of its size, at most a
// thousandth of phi).
void ExpectLaplaceDerivatives(const std::vector<double>& x, double theta, double phi, const std::string& where) {
  SCOPED_TRACE(where);
  double gap = HUGE_VAL;
  for (const double v : x) gap = std::min(gap, std::fabs(v - theta));
  ASSERT_GT(gap, 0.0);
  likelihood::Local at;
  ASSERT_TRUE(ModelAt(kFamily, x, {theta, phi, 0.0, 0.0}, at));
  EXPECT_EQ(at.hessian[0][0], 0.0);
  EXPECT_EQ(at.hessian[0][1], at.hessian[1][0]);
  const double n = static_cast<double>(x.size());
  const double size = std::max(1e-4 * std::fabs(at.value), n);
  const double curvature = std::fabs(at.hessian[1][1]);
  ASSERT_GT(curvature, 0.0);
  const double ht = (theta + gap / 4.0) - theta;
  const double hp = (phi + std::min(1e-3 * std::sqrt(size / curvature), 1e-3 * phi)) - phi;
  const auto v = [&](double a, double b) { return ValueAt(x, theta + a * ht, phi + b * hp); };
  const double rounding = 8.0 * kEps * std::fabs(at.value);
  EXPECT_NEAR(at.gradient[0], (v(1, 0) - v(-1, 0)) / (2.0 * ht), 1e-12 * n / phi + rounding / ht);
  EXPECT_NEAR((v(1, 0) - 2.0 * at.value + v(-1, 0)) / (ht * ht), 0.0, 2.0 * rounding / (ht * ht));
  EXPECT_NEAR(at.hessian[0][1], (v(1, 1) - v(1, -1) - v(-1, 1) + v(-1, -1)) / (4.0 * ht * hp),
              1e-5 * n / (phi * phi) + rounding / (ht * hp));
  EXPECT_NEAR(at.gradient[1], (v(0, 1) - v(0, -1)) / (2.0 * hp), 1e-5 * std::sqrt(size * curvature));
  EXPECT_NEAR(at.hessian[1][1], (v(0, 1) - 2.0 * at.value + v(0, -1)) / (hp * hp), 1e-4 * curvature);
}

TEST(LaplaceModel, ValueIsScipysAndTheFamilysOwn) { ExpectTableValues(kFamily, "laplace_model.txt"); }

TEST(LaplaceModel, NoValueOutsideTheFamily) {
  ExpectNoValueAt(kFamily, {
      {0.0, 0.0, 0.0, 0.0},  {0.0, -1.0, 0.0, 0.0},     {NAN, 1.0, 0.0, 0.0},
      {0.0, NAN, 0.0, 0.0},  {HUGE_VAL, 1.0, 0.0, 0.0}, {0.0, HUGE_VAL, 0.0, 0.0},
      {0.0, 1e-310, 0.0, 0.0},  // |x| / phi leaves the doubles
  });
}

TEST(LaplaceModel, DerivativesAwayFromTheValuesAreThoseOfTheValue) {
  for (const ModelCase& c : ReadModelCases("laplace_model.txt")) {
    // Between two values next to the median and in the tail, the scale as
    // in the table and off it.
    std::vector<double> sorted = c.x;
    std::sort(sorted.begin(), sorted.end());
    const std::size_t middle = sorted.size() / 2;
    const double inner = 0.5 * (sorted[middle - 1] + sorted[middle]) + 0.125 * (sorted[middle] - sorted[middle - 1]);
    const double outer = 0.5 * (sorted[0] + sorted[1]);
    for (const double theta : {inner, outer}) {
      if (std::count(c.x.begin(), c.x.end(), theta) > 0) continue;
      for (const double by : {1.0, 1.6, 0.4}) {
        ExpectLaplaceDerivatives(c.x, theta, c.p[1] * by,
                                 c.label + " theta " + std::to_string(theta) + " scale x" + std::to_string(by));
      }
    }
  }
  const std::vector<double>& sample = Sample("laplace");
  for (const double by : {1e150, 1e-150}) {
    std::vector<double> scaled;
    for (const double v : sample) scaled.push_back(v * by);
    ExpectLaplaceDerivatives(scaled, 100.0 * by, 3.0 * by, "location above every value, scaled by " + std::to_string(by));
  }
}

// On a value the one-sided slopes in theta differ by 2 / phi; the terms
// give their middle (the value counted on neither side).
TEST(LaplaceModel, SlopeOnAValueIsTheMiddleOfItsSides) {
  const std::vector<double> x = {2.0, 1.0, 3.5, 2.0, 0.25, 5.0};
  const double phi = 0.5, h = 1.0 / 64.0;
  for (const double theta : {2.0, 3.5}) {
    SCOPED_TRACE(theta);
    likelihood::Local at;
    ASSERT_TRUE(ModelAt(kFamily, x, {theta, phi, 0.0, 0.0}, at));
    const double right = (ValueAt(x, theta + h, phi) - at.value) / h;
    const double left = (at.value - ValueAt(x, theta - h, phi)) / h;
    EXPECT_NEAR(at.gradient[0], 0.5 * (left + right), 1e-12);
    EXPECT_NEAR(at.hessian[0][1], -at.gradient[0] / phi, 1e-12);
  }
}

// The family's fit takes the median, where the slope in theta is exactly
// zero for an odd count (on a value) and an even one (between two), and
// phi at the top of its own curve.
TEST(LaplaceModel, FamilysOwnFitIsATop) {
  const std::vector<double>& sample = Sample("laplace");
  for (const std::size_t n : {sample.size(), sample.size() - 1}) {
    SCOPED_TRACE(n);
    const std::vector<double> x(sample.begin(), sample.begin() + static_cast<std::ptrdiff_t>(n));
    ExpectOwnFitIsTop(kFamily, x, false);
    likelihood::Local at;
    ASSERT_TRUE(ModelAt(kFamily, x, LawFit(kFamily, x), at));
    EXPECT_EQ(at.gradient[0], 0.0);
    EXPECT_EQ(at.hessian[0][1], 0.0);
  }
}

TEST(LaplaceModel, NoLimitLawsNorPoles) { ExpectNoLimitsNorPoles(kFamily); }

}  // namespace laplace_model_test
