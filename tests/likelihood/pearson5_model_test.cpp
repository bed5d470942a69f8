// The Pearson 5 law's likelihood model (distributions/continuous/
// pearson5_model.cpp): its value against data/pearson5_model.txt (made by
// data/make_pearson5_model.py: scipy's sums and sums in 60-digit
// arithmetic) and the family's own density, its derivatives against
// differences of its value, and its members next to the normal law, its
// limit as the shape grows and the lower end runs to minus infinity.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "distributions/catalogue.h"
#include "model_checks.h"
#include "support.h"

namespace {

double Pearson5Spread(const double* p) { return 1.0 / std::sqrt(p[1]); }

// 4 sqrt(a - 2) / (a - 3) at the shape a = 2 + 1/t^2.
double Pearson5Skewness(double t) { return 4.0 * t / (1.0 - t * t); }

const ModelFamily kPearson5Family{kDistPearson5, 3, &Pearson5Spread, &Pearson5Skewness};

TEST(Pearson5Model, ValueIsTheReferenceSum) { CheckTable(kPearson5Family, "pearson5_model.txt"); }

TEST(Pearson5Model, DerivativesAreThoseOfTheValue) {
  CheckDerivativesOnTable(kPearson5Family, "pearson5_model.txt", 1e-5);
}

TEST(Pearson5Model, MembersTendToTheNormalLaw) {
  CheckNormalLimit(kPearson5Family, Sample("normal"));
  CheckNormalLimit(kPearson5Family, Sample("pearson5"));
  std::vector<double> mirrored = Sample("pearson5");
  for (double& v : mirrored) v = -v;
  CheckNormalLimit(kPearson5Family, mirrored);
}

}  // namespace
