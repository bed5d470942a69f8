// The likelihood models of the extreme value laws (location, scale; type
// IA of the largest values, type IB of the smallest): their values against
// scipy's log-densities and, for far values, 60-digit sums
// (data/extremevalueia_model.txt and data/extremevalueib_model.txt, made by
// data/make_extremevalue_model.py) and the families' own densities; each
// the mirror image of the other; their gradients and Hessians against
// central differences from the interior to far values and extreme scales;
// the families' own fits as their tops, and tables with no limit law and
// no pole.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "distributions/catalogue.h"
#include "model_two_checks.h"
#include "support.h"

namespace extremevalue_model_test {

struct Law {
  int family;
  const char* name;  // of the table and the sample
};
const Law kLaws[] = {{kDistExtremeValueIA, "extremevalueia"}, {kDistExtremeValueIB, "extremevalueib"}};

TEST(ExtremeValueModel, ValueIsScipysAndTheFamilysOwn) {
  for (const Law& law : kLaws) {
    SCOPED_TRACE(law.name);
    ExpectTableValues(law.family, std::string(law.name) + "_model.txt");
  }
}

TEST(ExtremeValueModel, NoValueOutsideTheFamily) {
  for (const Law& law : kLaws) {
    SCOPED_TRACE(law.name);
    ExpectNoValueAt(law.family, {
        {0.0, 0.0, 0.0, 0.0},  {0.0, -1.0, 0.0, 0.0},     {NAN, 1.0, 0.0, 0.0},
        {0.0, NAN, 0.0, 0.0},  {HUGE_VAL, 1.0, 0.0, 0.0}, {0.0, HUGE_VAL, 0.0, 0.0},
        {2.0, 1e-3, 0.0, 0.0},  // e^1500 on the far side leaves the doubles
    });
  }
}

// The law of the largest values of x is that of the smallest of -x at
// the mirrored location: the same value, the slope in the location and
// the mixed term mirrored.
TEST(ExtremeValueModel, EachIsTheOthersMirrorImage) {
  const std::vector<double>& x = Sample("extremevalueia");
  std::vector<double> mirrored;
  for (const double v : x) mirrored.push_back(-v);
  for (const auto& p : {std::array<double, 4>{3.0, 2.0, 0.0, 0.0}, std::array<double, 4>{-40.0, 0.05, 0.0, 0.0}}) {
    likelihood::Local a, b;
    ASSERT_TRUE(ModelAt(kDistExtremeValueIA, x, p, a));
    ASSERT_TRUE(ModelAt(kDistExtremeValueIB, mirrored, {-p[0], p[1], 0.0, 0.0}, b));
    EXPECT_EQ(a.value, b.value);
    EXPECT_EQ(a.gradient[0], -b.gradient[0]);
    EXPECT_EQ(a.gradient[1], b.gradient[1]);
    EXPECT_EQ(a.hessian[0][0], b.hessian[0][0]);
    EXPECT_EQ(a.hessian[0][1], -b.hessian[0][1]);
    EXPECT_EQ(a.hessian[1][1], b.hessian[1][1]);
  }
}

TEST(ExtremeValueModel, DerivativesAreThoseOfTheValue) {
  for (const Law& law : kLaws) {
    SCOPED_TRACE(law.name);
    // s: -1 for the largest values, 1 for the smallest.
    const double s = law.family == kDistExtremeValueIA ? -1.0 : 1.0;
    // Not at "farscale", whose curvature in the location (n / beta^2 of
    // 1e-400) underflows, nor at "far", whose u of 690 leaves the doubles'
    // e^u at the scale's steps. Differences beside the steep side's far values
    // (u of some 300 to 700) are left out: the rounding of x - tau there
    // moves u by eps |u|, the difference quotients by eps |u| / (h /
    // beta)^2, a thousandth of the curvature; the table's "far" cases
    // check the value there.
    ExpectDerivativesOnTwo({law.family, std::string(law.name) + "_model.txt", {"far", "farscale"}, false, 0.7, law.name,
                            {s > 0.0 ? 30.0 : 20.0, 4.0, 0.0, 0.0}});
  }
}

// Far out on the gentle side every e^u underflows: the log-likelihood is
// the sum of u = s (x - tau) / beta less n ln beta, linear in tau, and its
// terms follow in closed form (u summed here in long double).
TEST(ExtremeValueModel, FarOnTheGentleSideTheLikelihoodIsLinearInTheLocation) {
  for (const Law& law : kLaws) {
    SCOPED_TRACE(law.name);
    const double s = law.family == kDistExtremeValueIA ? -1.0 : 1.0;
    const double tau = s * 1e6, beta = 2.0;
    const std::vector<double>& x = Sample(law.name);
    long double sum = 0.0L;
    for (const double v : x) sum += s * (static_cast<long double>(v) - tau) / beta;
    const double u = static_cast<double>(sum), n = static_cast<double>(x.size());
    likelihood::Local at;
    ASSERT_TRUE(ModelAt(law.family, x, {tau, beta, 0.0, 0.0}, at));
    EXPECT_NEAR(at.value, u - n * std::log(beta), 1e-14 * std::fabs(u));
    EXPECT_NEAR(at.gradient[0], -s * n / beta, 1e-14 * n);
    EXPECT_NEAR(at.gradient[1], -(u + n) / beta, 1e-14 * std::fabs(u));
    EXPECT_EQ(at.hessian[0][0], 0.0);
    EXPECT_NEAR(at.hessian[0][1], s * n / (beta * beta), 1e-14 * n);
    EXPECT_NEAR(at.hessian[1][1], (n + 2.0 * u) / (beta * beta), 1e-14 * std::fabs(u));
  }
}

TEST(ExtremeValueModel, FamilysOwnFitIsATop) {
  for (const Law& law : kLaws) {
    SCOPED_TRACE(law.name);
    ExpectOwnFitIsTop(law.family, Sample(law.name), true);
  }
}

TEST(ExtremeValueModel, NoLimitLawsNorPoles) {
  for (const Law& law : kLaws) ExpectNoLimitsNorPoles(law.family);
}

}  // namespace extremevalue_model_test
