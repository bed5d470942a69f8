// The likelihood model of the beta law (distributions/continuous/
// beta_model.cpp): its value against the family's own density and scipy's,
// its derivatives against differences of its value, its support, and its
// limit law and special case.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "distributions/catalogue.h"
#include "distributions/continuous/fit_certify.h"
#include "model_shape_checks.h"
#include "support.h"

namespace {

TEST(BetaModel, ValueIsTheDensitysAndScipys) {
  ExpectValuesAsReferences(kDistBeta, "beta_model.txt");
}

// Beside the normal law both shapes run to 10^11 and more: the model's
// terms in the shapes, each some 10^14 over a few hundred values, cancel to
// a log-likelihood of some 10^2, which keeps its digits (to what two
// equally likely laws may differ by, and far better) against 60-digit
// sums. Its derivatives there are its value's differences.
TEST(BetaModel, KeepsItsDigitsBesideTheNormalLaw) {
  for (const ModelReference& r : ReadModelReferences("beta_corner.txt")) {
    SCOPED_TRACE(r.sample + " " + std::to_string(r.params[2]) + " " + std::to_string(r.params[3]));
    const std::vector<double>& x = Values(r.sample);
    ExpectValueAsReference(kDistBeta, x, r);
    // Steps of the scale the likelihood changes on there: ten times the
    // values' spread for the ends, 10^-5 of the shapes for the shapes.
    double mean = 0.0, squares = 0.0;
    for (double v : x) mean += v / static_cast<double>(x.size());
    for (double v : x) squares += (v - mean) * (v - mean);
    const double spread = std::sqrt(squares / static_cast<double>(x.size()));
    ExpectDerivativesFromValue(kDistBeta, x, r.params,
                               {10.0 * spread, 10.0 * spread, 1e-5 * r.params[2], 1e-5 * r.params[3]});
  }
}

TEST(BetaModel, ValuedOnlyInsideTheSupport) {
  const std::vector<double>& x = Sample("beta");
  const double lo = Smallest(x), hi = Largest(x);
  struct Case {
    Params p;
    bool valued;
  };
  const Case cases[] = {
      {{lo - 1.0, hi + 1.0, 2.0, 3.0}, true},
      {{lo, hi + 1.0, 2.0, 3.0}, false},   // the lower end on a value, p not 1
      {{lo - 1.0, hi, 2.0, 3.0}, false},   // the upper end on a value, q not 1
      {{lo, hi, 1.0, 1.0}, true},          // the uniform law on the values' range
      {{lo, hi + 1.0, 1.0, 0.5}, true},    // p = 1: finite density at the lower end
      {{lo + 1.0, hi + 1.0, 2.0, 3.0}, false},
      {{lo - 1.0, hi - 1.0, 2.0, 3.0}, false},
      {{lo - 1.0, hi + 1.0, 0.0, 3.0}, false},
      {{lo - 1.0, hi + 1.0, 2.0, -1.0}, false},
      {{hi + 1.0, lo - 1.0, 2.0, 3.0}, false},
      {{lo - 1.0, HUGE_VAL, 2.0, 3.0}, false},
      {{lo - 1.0, hi + 1.0, NAN, 3.0}, false},
  };
  for (const Case& c : cases) {
    likelihood::Local at;
    EXPECT_EQ(ModelAt(kDistBeta, x, c.p, at), c.valued)
        << c.p[0] << " " << c.p[1] << " " << c.p[2] << " " << c.p[3];
  }
  likelihood::Local at;
  ASSERT_TRUE(ModelAt(kDistBeta, x, {lo, hi, 1.0, 1.0}, at));
  EXPECT_NEAR(at.value, -static_cast<double>(x.size()) * std::log(hi - lo), 1e-12 * std::fabs(at.value));
}

TEST(BetaModel, DerivativesAreTheValuesDifferences) {
  const std::vector<double>& x = Sample("beta");
  const std::vector<double>& g = Sample("gamma");
  const double lo = Smallest(x), hi = Largest(x);
  struct Case {
    const char* what;
    const std::vector<double>* x;
    Params p;
  };
  const Case cases[] = {
      {"interior", &x, {9.0, 30.0, 2.5, 3.5}},
      {"poles at both ends", &x, {lo - 0.01, hi + 0.02, 0.6, 0.8}},
      {"uniform shapes", &x, {lo - 0.5, hi + 0.5, 1.0, 1.0}},
      {"large shapes", &x, {-1e3, 1e3, 300.0, 320.0}},
      {"far ends", &x, {lo - 1e6, hi + 3e6, 3.0, 8.0}},
      {"near the gamma law", &g, {7.0, 7.0 + 1.5e8, 2.2, 1e8}},
      {"tiny shapes", &x, {lo - 1e-3, hi + 1e-3, 0.02, 0.05}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ExpectDerivativesFromValue(kDistBeta, *c.x, c.p, Lengths(*c.x, c.p, true));
  }
}

// The beta laws whose upper end and q run away together tend to the gamma
// law (m, alpha, beta): with q = k a value's term differs from the law's by
// (d / beta - d^2 / (2 beta^2)) / k (d its distance from the lower end),
// the normalisation by alpha (alpha - 1) / 2k, and the row's member at
// nearness t has k = (1 + alpha)^2 / t^2.
double NearGammaLeading(const std::vector<double>& x, const Params& q) {
  double leading = 0.5 * q[1] * std::fabs(q[1] - 1.0) * static_cast<double>(x.size());
  for (double v : x) {
    const double r = (v - q[0]) / q[2];
    leading += r + 0.5 * r * r;
  }
  return leading / ((1.0 + q[1]) * (1.0 + q[1]));
}

TEST(BetaModel, TendsToTheGammaLaw) {
  ExpectLimitRow(kDistBeta, {"gamma", kDistGamma, &NearGammaLeading, &GammaLowerEnd},
                 Sample("gamma"), true);
}

// The gamma law's mirror image (its end above the values): on the gamma
// sample mirrored its law is the gamma law fitted to the values mirrored
// back, and each of its members is the gamma row's member on those values
// mirrored (ends of the other sign and swapped, shapes swapped), with the
// same log-likelihood; the nearest is as likely as the law.
TEST(BetaModel, TendsToTheMirroredGammaLaw) {
  const std::vector<double>& mirrored = Sample("gamma");
  const fitframe::LimitRow* row = LimitRowNamed(kDistBeta, "mirrored gamma");
  const fitframe::LimitRow* gamma = LimitRowNamed(kDistBeta, "gamma");
  ASSERT_NE(row, nullptr);
  ASSERT_NE(gamma, nullptr);
  MirroredLaw fitted;
  ASSERT_NO_FATAL_FAILURE(MirroredRowLaw(*row, kDistGamma, 3, mirrored, &fitted));
  const std::vector<double>& x = fitted.x;
  const Params& q = fitted.q;
  const double law = fitted.logLik;
  const double n = static_cast<double>(x.size());
  double nearest = HUGE_VAL;
  for (double t = 0.1; t >= 1e-8 * 0.99; t /= 10.0) {
    Params p{}, m{};
    ASSERT_TRUE(row->member(q.data(), t, p.data())) << "t " << t;
    ASSERT_TRUE(gamma->member(q.data(), t, m.data())) << "t " << t;
    EXPECT_EQ(p[0], -m[1]);
    EXPECT_EQ(p[1], -m[0]);
    EXPECT_EQ(p[2], m[3]);
    EXPECT_EQ(p[3], m[2]);
    likelihood::Local at, there;
    ASSERT_TRUE(ModelAt(kDistBeta, x, p, at)) << "t " << t;
    ASSERT_TRUE(ModelAt(kDistBeta, mirrored, m, there)) << "t " << t;
    EXPECT_NEAR(at.value, there.value, 1e-12 * std::max(std::fabs(law), n)) << "t " << t;
    nearest = std::fabs(at.value - law);
  }
  EXPECT_LE(nearest, fitframe::EquallyLikely(law, static_cast<int>(n)));
}

// The uniform law is the member p = q = 1 at every nearness.
TEST(BetaModel, HoldsTheUniformLaw) {
  const std::vector<double>& x = Sample("uniform");
  const Params q = FittedLaw(kDistUniform, x);
  const double law = LogLikelihood(kDistUniform, q, x);
  const fitframe::LimitRow* row = LimitRowNamed(kDistBeta, "uniform");
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->family, kDistUniform);
  ExpectTendsToLaw(kDistBeta, *row, x, q, law, 0.0);
  // Beside it, the ends just off the values.
  const double w = q[1] - q[0];
  const Params beside = {q[0] - 1e-3 * w, q[1] + 1e-3 * w, 1.0, 1.0};
  ExpectDerivativesFromValue(kDistBeta, x, beside, Lengths(x, beside, true));
}

TEST(BetaModel, PolesAtBothEnds) {
  const fitframe::Model* model = fitframe::ModelOf(kDistBeta);
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->lowerPole, 2);
  EXPECT_EQ(model->upperPole, 3);
  for (bool f : model->free) EXPECT_TRUE(f);
}

}  // namespace
