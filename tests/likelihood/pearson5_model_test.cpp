// The Pearson 5 law's likelihood model (distributions/continuous/
// pearson5_model.cpp): its value against data/pearson5_model.txt (made by
// data/make_pearson5_model.py: scipy's sums and sums in 60-digit
// arithmetic) and the family's own density, its derivatives against
// differences of its value, and its members next to the normal law, its
// limit as the shape grows and the lower end runs to minus infinity; and the
// sweep's own Pearson 5 log-density against the same sums.
#include <gtest/gtest.h>

#include <cmath>

#include "distributions/catalogue.h"
#include "logdensity.h"
#include "model_checks.h"
#include "support.h"

namespace {

double Pearson5Spread(const double* p) { return 1.0 / std::sqrt(p[1]); }

// 4 sqrt(a - 2) / (a - 3) at the shape a.
double Pearson5Skewness(const double* p) { return 4.0 * std::sqrt(p[1] - 2.0) / (p[1] - 3.0); }

const ModelFamily kPearson5Family{kDistPearson5, 3, &Pearson5Spread, &Pearson5Skewness};

TEST(Pearson5Model, ValueIsTheReferenceSum) { CheckTable(kPearson5Family, "pearson5_model.txt"); }

TEST(Pearson5Model, DerivativesAreThoseOfTheValue) {
  CheckDerivativesOnTable(kPearson5Family, "pearson5_model.txt", 1e-5);
}

// The sweep's own log-density (logdensity.cpp), which judges the fits that
// end next to the normal law at shapes up to 10^17, against the same sums.
TEST(Pearson5Model, SweepDensityKeepsItsDigitsNearTheNormalLaw) {
  for (const ModelTableRow& row : ReadModelTable("pearson5_model.txt", 3)) {
    SCOPED_TRACE(testing::Message() << "shape " << row.params[1]);
    double sum = 0.0;
    for (double x : row.values) sum += LogDensity(kDistPearson5, row.params, x);
    EXPECT_NEAR(sum, row.exact, 1e-9 * std::fabs(row.exact));
  }
}

TEST(Pearson5Model, MembersTendToTheNormalLaw) {
  CheckNormalLimitOnSamples(kPearson5Family, "pearson5");
}

}  // namespace
