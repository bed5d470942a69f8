// The lognormal law's likelihood model (distributions/continuous/
// lognormal_model.cpp): its value against data/lognormal_model.txt (made by
// data/make_lognormal_model.py: scipy's sums and sums in 60-digit
// arithmetic) and the family's own density, its derivatives against
// differences of its value, and its members next to the normal law, its
// limit as the shape falls to 0 and the lower end runs to minus infinity.
#include <gtest/gtest.h>

#include <cmath>

#include "distributions/catalogue.h"
#include "model_checks.h"
#include "support.h"

namespace {

double LognormalSpread(const double* p) { return p[2]; }

// (w + 2) sqrt(w - 1), w = e^(sigma^2).
double LognormalSkewness(const double* p) {
  const double wm1 = std::expm1(p[2] * p[2]);
  return (wm1 + 3.0) * std::sqrt(wm1);
}

const ModelFamily kLognormalFamily{kDistLognormal, 3, &LognormalSpread, &LognormalSkewness};

TEST(LognormalModel, ValueIsTheReferenceSum) { CheckTable(kLognormalFamily, "lognormal_model.txt"); }

TEST(LognormalModel, DerivativesAreThoseOfTheValue) {
  CheckDerivativesOnTable(kLognormalFamily, "lognormal_model.txt", 1e-5);
}

TEST(LognormalModel, MembersTendToTheNormalLaw) {
  CheckNormalLimitOnSamples(kLognormalFamily, "lognormal");
}

}  // namespace
