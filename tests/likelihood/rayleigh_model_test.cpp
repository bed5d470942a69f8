// The likelihood model of the Rayleigh law (lower end, scale): its value
// against scipy's log-densities and, for far values, 60-digit sums
// (data/rayleigh_model.txt, made by data/make_rayleigh_model.py) and the
// family's own density; as the Weibull law of shape 2 (the Weibull model);
// its gradient and Hessian against central differences from the interior
// to an end a billionth below the smallest value, far values and extreme
// scales; the fall of its likelihood at the end, the family's own fit as
// its top, and a table with no limit law and no pole.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "distributions/catalogue.h"
#include "model_two_checks.h"
#include "support.h"

namespace rayleigh_model_test {

constexpr int kFamily = kDistRayleigh;

TEST(RayleighModel, ValueIsScipysAndTheFamilysOwn) { ExpectTableValues(kFamily, "rayleigh_model.txt"); }

TEST(RayleighModel, NoValueOutsideTheSupportOrTheFamily) {
  ExpectNoValueAt(kFamily, {
      {1.0, 1.0, 0.0, 0.0},   // on the smallest value, density 0 there
      {1.5, 1.0, 0.0, 0.0},   // above it
      {0.0, 0.0, 0.0, 0.0},   {0.0, -1.0, 0.0, 0.0}, {NAN, 1.0, 0.0, 0.0},
      {0.0, NAN, 0.0, 0.0},   {-HUGE_VAL, 1.0, 0.0, 0.0}, {0.0, HUGE_VAL, 0.0, 0.0},
      {0.0, 1e-160, 0.0, 0.0},  // (3.5 / sigma)^2 leaves the doubles
  });
}

// The Weibull law of shape 2 and scale sigma sqrt 2 is the Rayleigh law:
// the same value and the same derivatives in the end, the scale's carried
// by the factor sqrt 2.
TEST(RayleighModel, IsTheWeibullLawOfShapeTwo) {
  const std::vector<double>& x = Sample("rayleigh");
  const double smallest = *std::min_element(x.begin(), x.end());
  for (const double sigma : {0.5, 4.0, 30.0}) {
    for (const double gap : {1e-6, 0.3, 25.0}) {
      SCOPED_TRACE(std::to_string(sigma) + " " + std::to_string(gap));
      const double m = smallest - gap;
      likelihood::Local r, w;
      ASSERT_TRUE(ModelAt(kFamily, x, {m, sigma, 0.0, 0.0}, r));
      ASSERT_TRUE(ModelAt(kDistWeibull, x, {m, 2.0, sigma * M_SQRT2, 0.0}, w));
      EXPECT_NEAR(r.value, w.value, 1e-12 * std::fabs(w.value));
      EXPECT_NEAR(r.gradient[0], w.gradient[0], 1e-11 * std::fabs(w.hessian[0][0]) * gap + 1e-12);
      EXPECT_NEAR(r.gradient[1], w.gradient[2] * M_SQRT2, 1e-11 * std::sqrt(std::fabs(r.hessian[1][1]) * 500.0));
      EXPECT_NEAR(r.hessian[0][0], w.hessian[0][0], 1e-11 * std::fabs(w.hessian[0][0]));
      EXPECT_NEAR(r.hessian[1][1], w.hessian[2][2] * 2.0, 1e-11 * std::fabs(r.hessian[1][1]));
      EXPECT_NEAR(r.hessian[0][1], w.hessian[0][2] * M_SQRT2,
                  1e-11 * std::sqrt(std::fabs(r.hessian[0][0] * r.hessian[1][1])));
    }
  }
}

TEST(RayleighModel, DerivativesAreThoseOfTheValue) {
  ExpectDerivativesOnTwo({kFamily, "rayleigh_model.txt", {}, true, 0.0, "rayleigh", {0.0, 3.0, 0.0, 0.0}});
  const std::vector<double>& sample = Sample("rayleigh");
  const double smallest = *std::min_element(sample.begin(), sample.end());
  ExpectDerivativesMatch(kFamily, sample, {smallest - 1e-9, 3.0, 0.0, 0.0}, 2, true, "end just below the smallest");
  ExpectDerivativesMatch(kFamily, sample, {smallest - 1e6, 1e5, 0.0, 0.0}, 2, true, "end far below");
  ExpectDerivativesMatch(kFamily, sample, {smallest - 1.0, 1e-2, 0.0, 0.0}, 2, true, "scale far below the spread");
}

// The density vanishes at the end: the likelihood falls by about ln 100
// each time the gap below the smallest value shrinks a hundredfold.
TEST(RayleighModel, LikelihoodFallsAtTheLowerEnd) {
  // (The shared check places the end 3e-6, 3e-8 and 3e-10 below the
  // smallest value with sigma 3 as the model's second parameter.)
  ExpectPoleAtLowerEnd(kFamily, Sample("rayleigh"), 3.0, 3.0, false);
}

TEST(RayleighModel, FamilysOwnFitIsATop) { ExpectOwnFitIsTop(kFamily, Sample("rayleigh"), true); }

TEST(RayleighModel, NoLimitLawsNorPoles) { ExpectNoLimitsNorPoles(kFamily); }

}  // namespace rayleigh_model_test
