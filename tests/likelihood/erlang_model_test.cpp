// The likelihood model of the Erlang law (lower end, integer shape, scale):
// its value against scipy's log-densities (data/erlang_model.txt, made by
// data/make_erlang_model.py) and the family's own density, no value at a
// shape that is no Erlang shape, its gradient and Hessian in the end and
// the scale (the shape is held) against central differences, its members
// of integer shape next to the normal law tending to it, and its special
// case, the exponential law.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "distributions/catalogue.h"
#include "model_check.h"
#include "model_checks.h"
#include "support.h"

namespace {

constexpr int kErlang = kDistErlang;

TEST(ErlangModel, ValueIsScipysAndTheFamilysOwn) {
  ExpectTableValues(kErlang, "erlang_model.txt");
}

TEST(ErlangModel, NoValueOutsideTheSupportOrTheFamily) {
  ExpectNoValueAt(kErlang, {
      {1.0, 2.0, 1.0, 0.0},     // on the smallest value
      {1.5, 2.0, 1.0, 0.0},     // above it
      {0.0, 2.5, 1.0, 0.0},     // a shape between integers
      {0.0, 0.5, 1.0, 0.0},     // below 1
      {0.0, 0.0, 1.0, 0.0},     // shape 0
      {0.0, -2.0, 1.0, 0.0},    // negative shape
      {0.0, 2.0, 0.0, 0.0},     // scale 0
      {NAN, 2.0, 1.0, 0.0},     {0.0, NAN, 1.0, 0.0}, {0.0, 2.0, NAN, 0.0},
      {-HUGE_VAL, 2.0, 1.0, 0.0}, {0.0, HUGE_VAL, 1.0, 0.0}, {0.0, 2.0, HUGE_VAL, 0.0},
  });
}

TEST(ErlangModel, ShapeIsHeld) {
  const fitframe::Model* model = fitframe::ModelOf(kErlang);
  ASSERT_NE(model, nullptr);
  EXPECT_TRUE(model->free[0]);
  EXPECT_FALSE(model->free[1]);
  EXPECT_TRUE(model->free[2]);
  EXPECT_EQ(model->lowerPole, -1);
  EXPECT_EQ(model->upperPole, -1);
}

// The Erlang model in its free parameters (end, scale) at the shape
// `heldShape`: the shared difference checks step every parameter they are
// given, and the model has no value between integer shapes.
double heldShape = 1.0;
bool FreeTerms(const fitframe::FitValues& v, const double* p, likelihood::Local& local) {
  const double whole[4] = {p[0], heldShape, p[1], 0.0};
  likelihood::Local own;
  if (!fitframe::ModelOf(kErlang)->terms(v, whole, own)) return false;
  local.value = own.value;
  const int index[2] = {0, 2};
  for (int i = 0; i < 2; ++i) {
    local.gradient[i] = own.gradient[index[i]];
    for (int j = 0; j < 2; ++j) local.hessian[i][j] = own.hessian[index[i]][index[j]];
  }
  return true;
}
const fitframe::Model kFree{&FreeTerms, {true, true, false, false}, nullptr, 0, -1, -1};

// The largest errors of the gradient and Hessian in the end and the scale
// at p, in natural units (DerivativesAgainstDifferences).
DerivativeErrors FreeErrors(const std::vector<double>& x, const std::array<double, 4>& p) {
  heldShape = p[1];
  const double free[4] = {p[0], p[2], 0.0, 0.0};  // the check reads four
  return DerivativesAgainstDifferences(kFree, x, free, 2);
}

TEST(ErlangModel, DerivativesAreThoseOfTheValue) {
  for (const ModelCase& c : ReadModelCases("erlang_model.txt")) {
    // At shape 1 the likelihood is linear in the end (no curvature to take
    // natural units from): ExponentialRowIsTheLawItself.
    if (c.p[1] == 1.0) continue;
    for (const double off : {1.0, 0.8}) {
      SCOPED_TRACE(c.label + " scale times " + std::to_string(off));
      const DerivativeErrors e = FreeErrors(c.x, {c.p[0], c.p[1], c.p[2] * off, 0.0});
      EXPECT_LE(e.gradient, 1e-5);
      EXPECT_LE(e.hessian, 1e-5);
    }
  }
  const std::vector<double>& sample = Sample("erlang");
  const double smallest = *std::min_element(sample.begin(), sample.end());
  const struct {
    std::string where;
    std::vector<double> x;
    std::array<double, 4> p;
  } extremes[] = {
      {"end just below the smallest, shape 2", sample, {smallest - 1e-9, 2.0, 2.0, 0.0}},
      {"shape 300", sample, {smallest - 0.5, 300.0, 0.01, 0.0}},
      {"values and scale of 1e150", Scaled(sample, 1e150), {0.0, 3.0, 5e150, 0.0}},
      {"values and scale of 1e-150", Scaled(sample, 1e-150), {0.0, 3.0, 5e-150, 0.0}},
  };
  for (const auto& e : extremes) {
    SCOPED_TRACE(e.where);
    const DerivativeErrors errors = FreeErrors(e.x, e.p);
    EXPECT_LE(errors.gradient, 1e-5);
    EXPECT_LE(errors.hessian, 1e-5);
  }
}

// The members of integer shape next to the normal law: the gap to the law
// is the Edgeworth term of their skewness 2 / sqrt(k) within the second
// order (as CheckNormalLimit for the families with a real shape), the last
// as likely as the law for the certification, and the derivatives in the
// end and the scale beside the law against differences.
void ExpectNormalLimit(const std::vector<double>& x) {
  const fitframe::LimitRow* row = LimitRowOf(*fitframe::ModelOf(kErlang), kDistNormal);
  ASSERT_NE(row, nullptr);
  const NormalLaw law = NormalFit(x);
  const Edgeworth sums = EdgeworthSums(x, law);
  const double n = static_cast<double>(x.size());
  const double q[4] = {law.mean, law.sd, 0.0, 0.0};
  const double equallyLikely = 1e-9 * std::max(std::fabs(law.logLik), n);
  for (double t = 0.1; t >= 1e-8 * 0.99; t /= 10.0) {
    SCOPED_TRACE(testing::Message() << "t = " << t);
    std::array<double, 4> p{};
    ASSERT_TRUE(row->member(q, t, p.data()));
    ASSERT_EQ(p[1], std::floor(p[1]));
    likelihood::Local at;
    ASSERT_TRUE(ModelAt(kErlang, x, p, at));
    const double gap = at.value - law.logLik;
    const double skewness = 2.0 / std::sqrt(p[1]);
    const double secondOrder = n * skewness * skewness / 4.0 * sums.meanSixth;
    EXPECT_NEAR(gap, skewness / 6.0 * sums.sumHe3, secondOrder + 1e-3 * equallyLikely);
    if (t < 1e-7) {
      EXPECT_LE(std::fabs(gap), equallyLikely);
    }
    if (t <= 1e-3) {
      const DerivativeErrors e = FreeErrors(x, p);
      // The values' rounding, as CheckNormalLimit allows it.
      const double jitter = 16.0 * std::sqrt(n) * 2.220446049250313e-16 * std::sqrt(p[1]);
      EXPECT_LE(e.gradient, 3e-5 + jitter);
      EXPECT_LE(e.hessian, 3e-5 + jitter);
    }
  }
}

TEST(ErlangModel, MembersTendToTheNormalLaw) {
  ExpectNormalLimit(Sample("normal"));
  std::vector<double> values = Sample("erlang");
  ExpectNormalLimit(values);
  for (double& v : values) v = -v;
  ExpectNormalLimit(values);
}

TEST(ErlangModel, ExponentialRowIsTheLawItself) {
  const fitframe::LimitRow* row = LimitRowOf(kErlang, "exponential");
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->family, kDistExponential);
  ExpectSpecialCase(kErlang, *row, Sample("exponential"));
}

}  // namespace
