// The likelihood model of the Pearson 6 law (distributions/continuous/
// pearson6_model.cpp): its value against the family's own density and
// scipy's, its derivatives against differences of its value, its support,
// and its limit laws.
#include <gtest/gtest.h>

#include <cmath>

#include "distributions/catalogue.h"
#include "model_shape_checks.h"
#include "support.h"

namespace {

TEST(Pearson6Model, ValueIsTheDensitysAndScipys) {
  ExpectValuesAsReferences(kDistPearson6, "pearson6_model.txt");
}

TEST(Pearson6Model, ValuedOnlyAboveTheLowerEnd) {
  const std::vector<double>& x = Sample("pearson6");
  const double lo = Smallest(x);
  struct Case {
    Params p;
    bool valued;
  };
  const Case cases[] = {
      {{lo - 1.0, 1.5, 3.0, 5.0}, true},
      {{lo, 1.5, 3.0, 5.0}, false},
      {{lo, 1.5, 0.5, 5.0}, false},
      {{lo + 1.0, 1.5, 3.0, 5.0}, false},
      {{lo - 1.0, 0.0, 3.0, 5.0}, false},
      {{lo - 1.0, 1.5, 0.0, 5.0}, false},
      {{lo - 1.0, 1.5, 3.0, -2.0}, false},
      {{lo - 1.0, NAN, 3.0, 5.0}, false},
      {{-HUGE_VAL, 1.5, 3.0, 5.0}, false},
  };
  for (const Case& c : cases) {
    likelihood::Local at;
    EXPECT_EQ(ModelAt(kDistPearson6, x, c.p, at), c.valued)
        << c.p[0] << " " << c.p[1] << " " << c.p[2] << " " << c.p[3];
  }
}

TEST(Pearson6Model, DerivativesAreTheValuesDifferences) {
  const std::vector<double>& x = Sample("pearson6");
  const std::vector<double>& g = Sample("gamma");
  const std::vector<double>& p5 = Sample("pearson5");
  const double lo = Smallest(x);
  struct Case {
    const char* what;
    const std::vector<double>* x;
    Params p;
  };
  const Case cases[] = {
      {"interior", &x, {4.0, 1.5, 3.0, 5.0}},
      {"pole at the lower end", &x, {lo - 1e-3, 0.8, 0.55, 2.5}},
      {"large shapes", &x, {-50.0, 2.0, 40.0, 3.0}},
      {"far lower end", &p5, {-1e4, 3e3, 0.9, 0.7}},
      {"near the gamma law", &g, {7.0, 1.5e8, 2.0, 1e8}},
      {"near the Pearson 5 law", &p5, {9.0, 2e-8, 1e8, 4.0}},
      {"tiny shapes", &x, {lo - 1e-3, 0.5, 0.02, 0.05}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ExpectDerivativesFromValue(kDistPearson6, *c.x, c.p, Lengths(*c.x, c.p, false));
  }
}

// The members of shape q = 1/t^2 and scale beta q tend to the gamma law (m,
// alpha, beta): a value's term differs from the law's by (d^2 / (2 beta^2)
// - alpha d / beta) t^2 (d its distance from the lower end), the
// normalisation by alpha (alpha - 1) / 2 t^2.
double NearGammaLeading(const std::vector<double>& x, const Params& q) {
  double leading = 0.5 * q[1] * std::fabs(q[1] - 1.0) * static_cast<double>(x.size());
  for (double v : x) {
    const double r = (v - q[0]) / q[2];
    leading += q[1] * r + 0.5 * r * r;
  }
  return leading;
}

// The members of first shape p = 1/t^2 and scale beta / p tend to the
// Pearson 5 law (m, alpha, beta), alpha the second shape: a value's term
// differs from the law's by (beta^2 / (2 d^2) - alpha beta / d) t^2, the
// normalisation by alpha (alpha - 1) / 2 t^2.
double NearPearson5Leading(const std::vector<double>& x, const Params& q) {
  double leading = 0.5 * q[1] * std::fabs(q[1] - 1.0) * static_cast<double>(x.size());
  for (double v : x) {
    const double r = q[2] / (v - q[0]);
    leading += q[1] * r + 0.5 * r * r;
  }
  return leading;
}

TEST(Pearson6Model, TendsToTheGammaAndPearson5Laws) {
  ExpectLimitRow(kDistPearson6, {"gamma", kDistGamma, &NearGammaLeading, &GammaLowerEnd},
                 Sample("gamma"), false);
  ExpectLimitRow(kDistPearson6,
                 {"pearson5", kDistPearson5, &NearPearson5Leading, &Pearson5LowerEnd},
                 Sample("pearson5"), false);
}

TEST(Pearson6Model, PoleAtTheLowerEnd) {
  const fitframe::Model* model = fitframe::ModelOf(kDistPearson6);
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->lowerPole, 2);
  EXPECT_EQ(model->upperPole, -1);
  for (bool f : model->free) EXPECT_TRUE(f);
}

}  // namespace
