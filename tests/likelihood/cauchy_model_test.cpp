// The likelihood model of the Cauchy law (location, scale): its value
// against scipy's log-densities and, for far values, 60-digit sums
// (data/cauchy_model.txt, made by data/make_cauchy_model.py) and the
// family's own density, its gradient and Hessian against central
// differences from the interior to far values and extreme scales, the
// family's own fit as its top, and a table with no limit law and no pole.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "distributions/catalogue.h"
#include "model_two_checks.h"
#include "support.h"

namespace cauchy_model_test {

constexpr int kFamily = kDistCauchy;

TEST(CauchyModel, ValueIsScipysAndTheFamilysOwn) { ExpectTableValues(kFamily, "cauchy_model.txt"); }

TEST(CauchyModel, NoValueOutsideTheFamily) {
  ExpectNoValueAt(kFamily, {
      {0.0, 0.0, 0.0, 0.0},  {0.0, -1.0, 0.0, 0.0},     {NAN, 1.0, 0.0, 0.0},
      {0.0, NAN, 0.0, 0.0},  {HUGE_VAL, 1.0, 0.0, 0.0}, {0.0, HUGE_VAL, 0.0, 0.0},
  });
}

// Far beyond the reach of scipy's density (z of 1e350, beyond the
// doubles; 1 / z underflows): each value's term is -ln pi +
// ln lamda - 2 ln|x - theta| to within (lamda / (x - theta))^2, and its
// slope in the location 2 lamda / (x - theta) over lamda.
TEST(CauchyModel, FarValuesKeepTheirDigits) {
  const double lamda = 1e-100, x = 1e250;
  likelihood::Local at;
  ASSERT_TRUE(ModelAt(kFamily, {x, -x}, {0.0, lamda, 0.0, 0.0}, at));
  const double term = -std::log(M_PI) + std::log(lamda) - 2.0 * std::log(x);
  EXPECT_NEAR(at.value, 2.0 * term, 1e-14 * std::fabs(term));
  EXPECT_EQ(at.gradient[0], 0.0);  // the two slopes cancel exactly
  EXPECT_NEAR(at.gradient[1], 2.0 / lamda, 1e-14 * 2.0 / lamda);
  ASSERT_TRUE(ModelAt(kFamily, {x}, {0.0, lamda, 0.0, 0.0}, at));
  EXPECT_NEAR(at.gradient[0], 2.0 / x, 1e-14 * 2.0 / x);
}

TEST(CauchyModel, DerivativesAreThoseOfTheValue) {
  // Not at "far", whose value near the location's point of inflection
  // leaves the step a scale too wide, nor at "farscale", whose location's
  // step (1e-153) is lost beside it (FarValuesKeepTheirDigits checks far
  // values' terms).
  ExpectDerivativesOnTwo({kFamily, "cauchy_model.txt", {"far", "farscale"}, false, 0.7, "cauchy", {10.0, 2.0, 0.0, 0.0}});
  // Every value far from the location (|z| of 10^6 and more) and every
  // value within a hundredth of a scale of it.
  const std::vector<double>& sample = Sample("cauchy");
  ExpectDerivativesMatch(kFamily, sample, {-1e8, 10.0, 0.0, 0.0}, 2, false, "location far below");
  ExpectDerivativesMatch(kFamily, sample, {10.0, 1e6, 0.0, 0.0}, 2, false, "scale far above");
}

TEST(CauchyModel, FamilysOwnFitIsATop) { ExpectOwnFitIsTop(kFamily, Sample("cauchy"), true); }

TEST(CauchyModel, NoLimitLawsNorPoles) { ExpectNoLimitsNorPoles(kFamily); }

}  // namespace cauchy_model_test
