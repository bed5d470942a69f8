// The likelihood model of the inverse Weibull law (lower end, shape, rate):
// its value against scipy's log-densities (data/inverseweibull_model.txt,
// made by data/make_inverseweibull_model.py) and the family's own density,
// its gradient and Hessian against central differences from the interior
// to far values, extreme shapes and rates and the members next to the
// largest extreme value law (Extreme Value IA, the path its row will take
// once that law has a model), those members' likelihood tending to the
// law's with their digits kept, and no pole at the lower end.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "distributions/catalogue.h"
#include "distributions/continuous/model_rows.h"
#include "model_check.h"
#include "support.h"

namespace {

constexpr int kInverseWeibull = kDistInverseWeibull;

// The members next to the largest extreme value law.
const fitframe::LimitRow kNearLargestExtreme{"extremevalueia", kDistExtremeValueIA,
                                           &fitframe::models::InverseWeibullNearLargestExtreme};

TEST(InverseWeibullModel, ValueIsScipysAndTheFamilysOwn) {
  ExpectTableValues(kInverseWeibull, "inverseweibull_model.txt");
}

TEST(InverseWeibullModel, NoValueOutsideTheSupportOrTheFamily) {
  ExpectNoValueAt(kInverseWeibull, {
      {1.0, 2.0, 1.0, 0.0},      // on the smallest value, density 0 there
      {1.5, 2.0, 1.0, 0.0},      // above it
      {0.0, 0.0, 1.0, 0.0},      // shape 0
      {0.0, -1.0, 1.0, 0.0},     // negative shape
      {0.0, 2.0, 0.0, 0.0},      // rate 0
      {0.0, 2.0, -1.0, 0.0},     // negative rate
      {0.0, 800.0, 0.25, 0.0},   // (1/4)^-800: the likelihood leaves the doubles
      {NAN, 2.0, 1.0, 0.0},      {0.0, NAN, 1.0, 0.0}, {0.0, 2.0, NAN, 0.0},
      {-HUGE_VAL, 2.0, 1.0, 0.0}, {0.0, HUGE_VAL, 1.0, 0.0}, {0.0, 2.0, HUGE_VAL, 0.0},
  });
}

TEST(InverseWeibullModel, DerivativesAreThoseOfTheValue) {
  ExpectDerivativesMatchAt(kInverseWeibull, TablePoints("inverseweibull_model.txt", 1.3, 0.8));
  const std::vector<double>& sample = Sample("inverseweibull");
  const double smallest = *std::min_element(sample.begin(), sample.end());
  ExpectDerivativesMatchAt(kInverseWeibull, {
      {"end just below the smallest, shape 0.6", sample, {smallest - 1e-9, 0.6, 2.0, 0.0}},
      {"end just below the smallest, shape 3", sample, {smallest - 1e-3, 3.0, 2.0, 0.0}},
      {"shape 0.01", sample, {smallest - 0.5, 0.01, 2.0, 0.0}},
      // (rate (x - m))^-300 below 10^-300: the values' terms smooth on the
      // scale of the end's gap (as the Weibull law's at shape 300).
      {"shape 300", sample, {smallest - 0.5, 300.0, 20.0, 0.0}},
      {"rate of 1e-150", Scaled(sample, 1e150), {0.0, 2.0, 2e-151, 0.0}},
      {"rate of 1e150", Scaled(sample, 1e-150), {0.0, 2.0, 2e149, 0.0}},
  });
  ExpectDerivativesBesideLaw(kInverseWeibull, kNearLargestExtreme, "extremevalueia");
}

// |g'| for the largest extreme value law's g(w) = -w - e^-w between the
// member's w and u: w lies below u by at most tau u^2 <= |u| / 2 (the
// check keeps tau |u| <= 1/2), so that e^-w <= e^(-u + |u| / 2).
double LargestExtremeSlope(double u) { return 1.0 + std::exp(-u + 0.5 * std::fabs(u)); }

TEST(InverseWeibullModel, MembersTendToTheLargestExtremeValueLaw) {
  // Largest extreme values, and inverse Weibull values (of a shape far
  // from the law).
  for (const char* sample : {"extremevalueia", "inverseweibull"}) {
    SCOPED_TRACE(sample);
    ExpectTendsToLaw(kInverseWeibull, kNearLargestExtreme, Sample(sample), &LargestExtremeSlope);
  }
}

// ln f in long double: ln(alpha beta) - (alpha + 1) L - e^(-alpha L), L =
// ln(beta (x - m)).
long double InverseWeibullLogDensity(const std::array<double, 4>& p, double x) {
  const long double beta = p[2], shape = p[1];
  const long double z = (static_cast<long double>(x) - p[0]) * beta;
  const long double l = std::log1p(z - 1.0L);
  return std::log(shape * beta) - (shape + 1.0L) * l - std::exp(-shape * l);
}

TEST(InverseWeibullModel, MembersBesideTheExtremeValueLawKeepTheirDigits) {
  ExpectMemberKeepsItsDigits(kInverseWeibull, kNearLargestExtreme, Sample("extremevalueia"), &InverseWeibullLogDensity);
}

// The density falls to 0 at the lower end at every shape: the likelihood
// falls as the end nears the smallest value.
TEST(InverseWeibullModel, NoPoleAtTheLowerEnd) {
  ExpectNoPoleAtLowerEnd(kInverseWeibull, Sample("inverseweibull"), {0.5, 2.0}, 2.0);
}

}  // namespace
