// The likelihood model of the Pearson 6 law (distributions/continuous/
// pearson6_model.cpp): its value against the family's own density and
// scipy's, its derivatives against differences of its value, its support,
// and its limit laws.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "distributions/catalogue.h"
#include "model_checks.h"
#include "support.h"

namespace {

double Smallest(const std::vector<double>& x) { return *std::min_element(x.begin(), x.end()); }

// Each parameter's own length: the lower end's gap to the values, the
// scale and the shapes.
Params Lengths(const std::vector<double>& x, const Params& p) {
  return {Smallest(x) - p[0], p[1], p[2], p[3]};
}

// The law of `family` fitted to the sample `name` by its own estimator.
Params FittedLaw(int family, const std::vector<double>& x) {
  DistPtr d = FitLikelihood(family, x, 0.0);
  EXPECT_TRUE(d && d->EstimateDone());
  if (!d) return {};
  return {d->P1(), d->P2(), d->P3(), 0.0};
}

// The gamma law's derivatives in its lower end.
LawEnd GammaEnd(const std::vector<double>& x, const Params& q) {
  LawEnd e;
  for (double v : x) {
    const double d = v - q[0];
    e.slope += -(q[1] - 1.0) / d + 1.0 / q[2];
    e.slopeSize += std::fabs(q[1] - 1.0) / d + 1.0 / q[2];
    e.curvature += -(q[1] - 1.0) / (d * d);
    e.curvatureSize += std::fabs(q[1] - 1.0) / (d * d);
  }
  return e;
}

// The Pearson 5 law's derivatives in its lower end.
LawEnd Pearson5End(const std::vector<double>& x, const Params& q) {
  LawEnd e;
  for (double v : x) {
    const double d = v - q[0];
    e.slope += (q[1] + 1.0) / d - q[2] / (d * d);
    e.slopeSize += (q[1] + 1.0) / d + q[2] / (d * d);
    e.curvature += (q[1] + 1.0) / (d * d) - 2.0 * q[2] / (d * d * d);
    e.curvatureSize += (q[1] + 1.0) / (d * d) + 2.0 * q[2] / (d * d * d);
  }
  return e;
}

TEST(Pearson6Model, ValueIsTheDensitysAndScipys) {
  for (const ModelReference& r : ReadModelReferences("pearson6_model.txt")) {
    SCOPED_TRACE(r.sample + " p " + std::to_string(r.params[2]));
    const std::vector<double>& x = Sample(r.sample);
    likelihood::Local at;
    ASSERT_TRUE(ModelAt(kDistPearson6, x, r.params, at));
    const double size = std::max(std::fabs(r.loglik), static_cast<double>(x.size()));
    EXPECT_NEAR(at.value, r.loglik, 1e-12 * size);
    // The family's density rests on the library's log-gamma function, of
    // some ten digits.
    EXPECT_NEAR(at.value, LogLikelihoodByDensity(kDistPearson6, r.params, x), 1e-9 * size);
  }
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
    ExpectDerivativesFromValue(kDistPearson6, *c.x, c.p, Lengths(*c.x, c.p));
  }
}

// The members of shape q = 1/t^2 and scale beta q tend to the gamma law.
TEST(Pearson6Model, TendsToTheGammaLaw) {
  const std::vector<double>& x = Sample("gamma");
  const Params q = FittedLaw(kDistGamma, x);
  const double law = LogLikelihood(kDistGamma, q, x);
  // A value's term differs from the law's by (d^2 / (2 beta^2) - alpha d /
  // beta) t^2 (d its distance from the lower end), the normalisation by
  // alpha (alpha - 1) / 2 t^2.
  double leading = 0.5 * q[1] * std::fabs(q[1] - 1.0) * static_cast<double>(x.size());
  for (double v : x) {
    const double r = (v - q[0]) / q[2];
    leading += q[1] * r + 0.5 * r * r;
  }
  const fitframe::LimitRow* row = LimitRowNamed(kDistPearson6, "gamma");
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->family, kDistGamma);
  ExpectTendsToLaw(kDistPearson6, *row, x, q, law, leading);
  ExpectLowerEndAsLaws(kDistPearson6, *row, x, q, GammaEnd(x, q));
  Params beside{};
  ASSERT_TRUE(row->member(q.data(), 1e-4, beside.data()));
  ExpectDerivativesFromValue(kDistPearson6, x, beside, Lengths(x, beside));
}

// The members of first shape p = 1/t^2 and scale beta / p tend to the
// Pearson 5 law of shape alpha (the second shape) and scale beta.
TEST(Pearson6Model, TendsToThePearson5Law) {
  const std::vector<double>& x = Sample("pearson5");
  const Params q = FittedLaw(kDistPearson5, x);
  const double law = LogLikelihood(kDistPearson5, q, x);
  // A value's term differs from the law's by (beta^2 / (2 d^2) - alpha
  // beta / d) t^2, the normalisation by alpha (alpha - 1) / 2 t^2.
  double leading = 0.5 * q[1] * std::fabs(q[1] - 1.0) * static_cast<double>(x.size());
  for (double v : x) {
    const double r = q[2] / (v - q[0]);
    leading += q[1] * r + 0.5 * r * r;
  }
  const fitframe::LimitRow* row = LimitRowNamed(kDistPearson6, "pearson5");
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->family, kDistPearson5);
  ExpectTendsToLaw(kDistPearson6, *row, x, q, law, leading);
  ExpectLowerEndAsLaws(kDistPearson6, *row, x, q, Pearson5End(x, q));
  Params beside{};
  ASSERT_TRUE(row->member(q.data(), 1e-4, beside.data()));
  ExpectDerivativesFromValue(kDistPearson6, x, beside, Lengths(x, beside));
}

TEST(Pearson6Model, PoleAtTheLowerEnd) {
  const fitframe::Model* model = fitframe::ModelOf(kDistPearson6);
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->lowerPole, 2);
  EXPECT_EQ(model->upperPole, -1);
  for (bool f : model->free) EXPECT_TRUE(f);
}

}  // namespace
