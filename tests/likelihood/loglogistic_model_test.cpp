// The likelihood model of the log-logistic law (lower end, shape, scale):
// its value against scipy's log-densities (data/loglogistic_model.txt, made
// by data/make_loglogistic_model.py) and the family's own density, its
// gradient and Hessian against central differences from the interior to
// far values, extreme shapes and scales and the members next to the
// logistic law, the logistic limit row, and the pole at the lower end for
// a shape below 1.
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

constexpr int kFamily = kDistLoglogistic;

// The model's logistic row (failing the test where it has none).
const fitframe::LimitRow& LogisticRow() {
  static const fitframe::LimitRow kNone{"none", -1, nullptr};
  const fitframe::LimitRow* row = LimitRowOf(kFamily, "logistic");
  EXPECT_NE(row, nullptr);
  return row != nullptr ? *row : kNone;
}

TEST(LoglogisticModel, ValueIsScipysAndTheFamilysOwn) {
  ExpectTableValues(kFamily, "loglogistic_model.txt");
}

TEST(LoglogisticModel, NoValueOutsideTheSupportOrTheFamily) {
  ExpectNoValueAt(kFamily, {
      {1.0, 2.0, 1.0, 0.0},        // the end on the smallest value
      {1.5, 2.0, 1.0, 0.0},        // above it
      {0.0, 0.0, 1.0, 0.0},        // shape 0
      {0.0, -1.0, 1.0, 0.0},       // negative shape
      {0.0, 2.0, 0.0, 0.0},        // scale 0
      {NAN, 2.0, 1.0, 0.0},        {0.0, NAN, 1.0, 0.0}, {0.0, 2.0, NAN, 0.0},
      {-HUGE_VAL, 2.0, 1.0, 0.0},  {0.0, HUGE_VAL, 1.0, 0.0}, {0.0, 2.0, HUGE_VAL, 0.0},
  });
}

TEST(LoglogisticModel, DerivativesAreThoseOfTheValue) {
  ASSERT_NE(LimitRowOf(kFamily, "logistic"), nullptr);
  ExpectDerivativesAcross(
      {kFamily, "loglogistic_model.txt", {}, 1.7, 0.6, "loglogistic", 8.0, 3.0, LogisticRow(), "logistic"});
}

// |g'| <= 1 for the logistic law's g(w) = w - 2 ln(1 + e^w).
double LogisticSlope(double) { return 1.0; }

TEST(LoglogisticModel, MembersTendToTheLogisticLaw) {
  ASSERT_NE(LimitRowOf(kFamily, "logistic"), nullptr);
  EXPECT_EQ(LogisticRow().family, kDistLogistic);
  // Logistic values, and values whose likelihood rises all the way to the
  // logistic law (no member of the family is as likely).
  for (const char* sample : {"logistic", "extremevalueib"}) {
    SCOPED_TRACE(sample);
    ExpectTendsToLaw(kFamily, LogisticRow(), Sample(sample), &LogisticSlope);
  }
}

// ln f in long double: ln p - ln beta + (p - 1) ln z - 2 ln(1 + z^p).
long double LongLogDensity(const std::array<double, 4>& p, double x) {
  const long double beta = p[2], shape = p[1];
  const long double z = (static_cast<long double>(x) - p[0]) / beta;
  const long double lz = std::log1p(z - 1.0L);
  const long double w = shape * lz;
  const long double soft = w > 0 ? w + std::log1p(std::exp(-w)) : std::log1p(std::exp(w));
  return std::log(shape) - std::log(beta) + (shape - 1.0L) * lz - 2.0L * soft;
}

TEST(LoglogisticModel, MembersBesideTheLogisticLawKeepTheirDigits) {
  ASSERT_NE(LimitRowOf(kFamily, "logistic"), nullptr);
  ExpectMemberKeepsItsDigits(kFamily, LogisticRow(), Sample("logistic"), &LongLogDensity);
}

TEST(LoglogisticModel, PoleAtTheLowerEndBelowShape1) {
  const fitframe::Model* model = fitframe::ModelOf(kFamily);
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->lowerPole, 1);
  EXPECT_EQ(model->upperPole, -1);
  const std::vector<double>& sample = Sample("loglogistic");
  ExpectPoleAtLowerEnd(kFamily, sample, 0.5, 2.0, true);
  ExpectPoleAtLowerEnd(kFamily, sample, 2.0, 2.0, false);
}

}  // namespace
