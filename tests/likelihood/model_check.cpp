/*
 * Evaluates a family's fitting model at chosen parameters and records a test failure wherever its
 * value, gradient or Hessian disagrees with an independent figure. Evaluations go through ModelAt,
 * which fills a likelihood::Local that the checks then read. Parameters come from tables read by
 * ReadModelCases, from the caller, or from a limit law: LawFit fits the law, and the row's member
 * function turns those parameters and a small t into a member of the family. An ASSERT leaves only
 * the helper it stands in, so a caller looping over points or shapes goes on to the next one.
 */
#include "model_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "distributions/continuous/fit_certify.h"
#include "distributions/distribution.h"
#include "support.h"

std::vector<double> Scaled(const std::vector<double>& x, double by) {
  std::vector<double> out;
  for (const double v : x) out.push_back(v * by);
  return out;
}

namespace {

// The result borrows the buffer of x, so x must outlive it and stay unresized. An empty x leaves
// smallest and largest as FitValues starts them, since min_element would then return an end
// iterator that must not be dereferenced.
fitframe::FitValues ValuesOf(const std::vector<double>& x) {
  fitframe::FitValues v;
  v.x = x.data();
  v.n = static_cast<int>(x.size());
  if (!x.empty()) {
    v.smallest = *std::min_element(x.begin(), x.end());
    v.largest = *std::max_element(x.begin(), x.end());
  }
  return v;
}

// ASSERT_TRUE needs a function returning void, so a missing value is recorded here as a failure
// and the difference is still computed from whatever `at` holds.
double ValueAt(int family, const std::vector<double>& x, const std::array<double, 4>& p) {
  likelihood::Local at;
  EXPECT_TRUE(ModelAt(family, x, p, at)) << "no value at the step of a difference";
  return at.value;
}

}  // namespace

// A row "a 0 2 1 -3.5 1 2" gives label a, p = {0, 2, 1, 0}, loglik -3.5 and x = {1, 2}; the fourth
// parameter stays 0. A missing file is a recorded failure and an empty list, so the callers' loops
// then run no cases. A word that does not start with a number makes std::stod throw.
std::vector<ModelCase> ReadModelCases(const std::string& file) {
  std::vector<ModelCase> cases;
  std::ifstream in(std::string(ORV_TEST_DATA) + "/" + file);
  EXPECT_TRUE(in.good()) << "missing table " << file;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    ModelCase c;
    std::string word;
    fields >> c.label;
    // The count is tested before the read: at k = 3 no word is taken, which leaves the fourth
    // number for loglik.
    for (int k = 0; k < 3 && fields >> word; ++k) c.p[static_cast<std::size_t>(k)] = std::stod(word);
    if (fields >> word) c.loglik = std::stod(word);
    while (fields >> word) c.x.push_back(std::stod(word));
    cases.push_back(c);
  }
  return cases;
}

// A false result is not a failure in itself, which lets ExpectNoValueAt ask for it. A family
// without a model does fail here, so it cannot pass that check by giving no value.
bool ModelAt(int family, const std::vector<double>& x, const std::array<double, 4>& p,
             likelihood::Local& at) {
  const fitframe::Model* model = fitframe::ModelOf(family);
  EXPECT_NE(model, nullptr) << "family " << family << " has no model";
  return model != nullptr && model->terms(ValuesOf(x), p.data(), at);
}

void ExpectTableValues(int family, const std::string& file) {
  for (const ModelCase& c : ReadModelCases(file)) {
    SCOPED_TRACE(c.label);
    likelihood::Local at;
    ASSERT_TRUE(ModelAt(family, c.x, c.p, at));
    // The count of values in the tolerance keeps it from vanishing when the log-densities nearly
    // cancel: 100 values summing to 0 still get 1e-11.
    EXPECT_NEAR(at.value, c.loglik, 1e-13 * (std::fabs(c.loglik) + static_cast<double>(c.x.size())));
    // rfind with start 0 can match only at the beginning, so this is a prefix test. Far cases have
    // already been held to the table's value above.
    if (c.label.rfind("far", 0) == 0) continue;
    EXPECT_NEAR(at.value, OwnLogLikelihood(family, c.p, c.x), 1e-12 * std::fabs(c.loglik));
  }
}

void ExpectNoValueAt(int family, const std::vector<std::array<double, 4>>& outside) {
  for (const auto& p : outside) {
    likelihood::Local at;
    EXPECT_FALSE(ModelAt(family, {1.0, 2.0, 3.5}, p, at)) << p[0] << " " << p[1] << " " << p[2];
  }
}

// A density that underflows to 0 contributes minus infinity and makes the whole sum so, which is
// why callers that use it for a law first assert that it is finite.
double OwnLogLikelihood(int family, const std::array<double, 4>& p, const std::vector<double>& x) {
  DistPtr d = NewDist(family, p[0], p[1], p[2], p[3]);
  long double sum = 0.0L;
  for (const double v : x) sum += std::log(static_cast<long double>(d->PointToProb(v, kFunctionDensity)));
  return static_cast<double>(sum);
}

void ExpectDerivativesMatch(int family, const std::vector<double>& x, const std::array<double, 4>& p,
                            int count, bool lowerEnd, const std::string& where) {
  SCOPED_TRACE(where);
  likelihood::Local at;
  ASSERT_TRUE(ModelAt(family, x, p, at));
  // Finiteness comes first because the Hessian's diagonal sets the steps below: an infinite entry
  // would give a step of 0 and a division by it.
  for (int k = 0; k < count; ++k) {
    ASSERT_TRUE(std::isfinite(at.gradient[k])) << "gradient " << k;
    for (int j = 0; j < count; ++j) ASSERT_TRUE(std::isfinite(at.hessian[j][k])) << "hessian " << j << k;
  }
  const double n = static_cast<double>(x.size());
  const double size = std::max(1e-4 * std::fabs(at.value), n);
  const double smallest = *std::min_element(x.begin(), x.end());
  std::array<double, 4> h{};
  for (int k = 0; k < count; ++k) {
    const double curvature = std::fabs(at.hessian[k][k]);
    ASSERT_GT(curvature, 0.0) << "parameter " << k;
    // For n = 100, a value of -200 and a curvature of 400, size is 100 and the step 5e-4, so
    // curvature times step squared is 1e-4, a millionth of size.
    double step = 1e-3 * std::sqrt(size / curvature);
    if (k == 0 && lowerEnd) {
      // Both p[0] + h and p[0] - h must leave the lower end under the smallest value, or the model
      // has no value there. An end 1e-9 below it gets a step of at most 1e-11.
      step = std::min(step, 0.01 * (smallest - p[0]));
    } else if (k > 0) {
      // This cap keeps a positive shape or scale positive on both sides. It is 0 for a parameter
      // of 0, so the second and third parameters must not be 0.
      step = std::min(step, 1e-3 * std::fabs(p[static_cast<std::size_t>(k)]));
    }
    std::array<double, 4> up = p;
    up[static_cast<std::size_t>(k)] += step;
    // The divisor must be the move really made: near 1e8 doubles lie about 1.5e-8 apart, so a
    // requested step of 1e-7 becomes about 1.04e-7.
    h[static_cast<std::size_t>(k)] = up[static_cast<std::size_t>(k)] - p[static_cast<std::size_t>(k)];
  }
  // The two moves add up, so passing the same index twice with sk = 0 shifts one parameter alone,
  // as the diagonal entries need.
  const auto shifted = [&](int j, double sj, int k, double sk) {
    std::array<double, 4> q = p;
    q[static_cast<std::size_t>(j)] += sj * h[static_cast<std::size_t>(j)];
    q[static_cast<std::size_t>(k)] += sk * h[static_cast<std::size_t>(k)];
    return ValueAt(family, x, q);
  };
  for (int k = 0; k < count; ++k) {
    const double hk = h[static_cast<std::size_t>(k)];
    const double up = shifted(k, 1.0, k, 0.0), down = shifted(k, -1.0, k, 0.0);
    const double gradient = (up - down) / (2.0 * hk);
    const double second = (up - 2.0 * at.value + down) / (hk * hk);
    const double scale = std::sqrt(size * std::fabs(at.hessian[k][k]));
    EXPECT_NEAR(at.gradient[k], gradient, 1e-5 * scale) << "gradient " << k;
    EXPECT_NEAR(at.hessian[k][k], second, 1e-4 * std::fabs(at.hessian[k][k])) << "hessian " << k << k;
    for (int j = 0; j < k; ++j) {
      const double hj = h[static_cast<std::size_t>(j)];
      // The four corners cancel the value itself and the terms in one parameter alone, leaving 4
      // hj hk times the mixed derivative.
      const double mixed =
          (shifted(j, 1.0, k, 1.0) - shifted(j, 1.0, k, -1.0) - shifted(j, -1.0, k, 1.0) + shifted(j, -1.0, k, -1.0)) /
          (4.0 * hj * hk);
      EXPECT_NEAR(at.hessian[j][k], mixed, 1e-4 * std::sqrt(std::fabs(at.hessian[j][j])) * std::sqrt(std::fabs(at.hessian[k][k])))
          << "hessian " << j << k;
      // Symmetry is asked for to the last bit, not within a tolerance.
      EXPECT_EQ(at.hessian[j][k], at.hessian[k][j]);
    }
  }
}

// Returns null without failing the test, so callers must check before they dereference. The
// pointer leads into the model's own table of rows.
const fitframe::LimitRow* LimitRowOf(int family, const std::string& name) {
  const fitframe::Model* model = fitframe::ModelOf(family);
  if (model == nullptr) return nullptr;
  for (int r = 0; r < model->limitCount; ++r) {
    if (name == model->limits[r].name) return &model->limits[r];
  }
  return nullptr;
}

// A null fit yields four zeros and an unfinished one its current parameters; either is recorded as
// a failure, but the caller carries on with them.
std::array<double, 4> LawFit(int law, const std::vector<double>& x) {
  DistPtr d = FitLikelihood(law, x, 0.0);
  EXPECT_TRUE(d && d->EstimateDone()) << "the law's own fit failed";
  if (!d) return {};
  return {d->P1(), d->P2(), d->P3(), d->P4()};
}


std::vector<DerivativePoint> TablePoints(const std::string& file, double offShape, double offScale,
                                         const std::vector<std::string>& skip) {
  std::vector<DerivativePoint> points;
  for (const ModelCase& c : ReadModelCases(file)) {
    if (std::find(skip.begin(), skip.end(), c.label) != skip.end()) continue;
    points.push_back({"table " + c.label, c.x, c.p});
    // The lower end is kept, so it stays below the values. With factors 1.7 and 0.6, shape 2 and
    // scale 1 become 3.4 and 0.6.
    std::array<double, 4> off = c.p;
    off[1] *= offShape;
    off[2] *= offScale;
    points.push_back({"off " + c.label, c.x, off});
  }
  return points;
}

void ExpectDerivativesMatchAt(int family, const std::vector<DerivativePoint>& points) {
  for (const DerivativePoint& e : points) ExpectDerivativesMatch(family, e.x, e.p, 3, true, e.where);
}

void ExpectDerivativesBesideLaw(int family, const fitframe::LimitRow& row, const std::string& lawSample) {
  const std::vector<double>& x = Sample(lawSample);
  const std::array<double, 4> q = LawFit(row.family, x);
  for (const double t : {1e-2, 1e-4}) {
    std::array<double, 4> p{};
    ASSERT_TRUE(row.member(q.data(), t, p.data()));
    ExpectDerivativesMatch(family, x, p, 3, true,
                           std::string("beside the ") + row.name + " law, t " + std::to_string(t));
  }
}

void ExpectDerivativesAcross(const DerivativeCases& d) {
  ExpectDerivativesMatchAt(d.family, TablePoints(d.table, d.offShape, d.offScale, d.skip));
  const std::vector<double>& sample = Sample(d.sample);
  const double smallest = *std::min_element(sample.begin(), sample.end());
  // The two rescaled points put the end at 0, so the sample's values must be positive. Scale 5e150
  // is to the scaled values what 5 is to the sample; its square still fits a double, its cube does
  // not.
  ExpectDerivativesMatchAt(d.family, {
      {"end just below the smallest, shape 0.6", sample, {smallest - 1e-9, 0.6, 2.0, 0.0}},
      {"shape 0.01", sample, {smallest - 0.5, 0.01, 2.0, 0.0}},
      {"shape 300", sample, {smallest - 0.5, 300.0, d.wideScale, 0.0}},
      {"scale of 1e150", Scaled(sample, 1e150), {0.0, d.shape, 5e150, 0.0}},
      {"scale of 1e-150", Scaled(sample, 1e-150), {0.0, d.shape, 5e-150, 0.0}},
  });
  ExpectDerivativesBesideLaw(d.family, d.row, d.lawSample);
}

void ExpectTendsToLaw(int family, const fitframe::LimitRow& row, const std::vector<double>& x,
                      double (*slope)(double u)) {
  SCOPED_TRACE(row.name);
  const std::array<double, 4> q = LawFit(row.family, x);
  const double lawLogLik = OwnLogLikelihood(row.family, q, x);
  ASSERT_TRUE(std::isfinite(lawLogLik));
  constexpr double kEps = 2.220446049250313e-16;
  // Entry 0 is unused, and a skipped t leaves its entry at 0.
  double distance[10] = {};  // at t = 10^-k
  for (int k = 1; k <= 8; ++k) {
    const double t = std::pow(10.0, -k);
    std::array<double, 4> p{};
    ASSERT_TRUE(row.member(q.data(), t, p.data())) << "t " << t;
    const double tau = 1.0 / p[1];
    double bound = 1e-13 * std::fabs(lawLogLik), widest = 0.0;
    for (const double v : x) {
      const double u = (v - q[0]) / q[1];
      widest = std::max(widest, tau * std::fabs(u));
      // With tau = 0.01, u = 4 and slope 1 the first bracket is 0.08 + 0.16 = 0.24 for that value.
      bound += (2.0 * tau * std::fabs(u) + tau * u * u * slope(u)) +
               8.0 * kEps * (p[1] + std::fabs(q[0]) / q[1] + std::fabs(u) + 1.0) * slope(u);
    }
    if (widest > 0.5) continue;
    likelihood::Local at;
    ASSERT_TRUE(ModelAt(family, x, p, at)) << "t " << t;
    distance[k] = std::fabs(at.value - lawLogLik);
    EXPECT_LE(distance[k], bound) << "t " << t;
  }
  // The ratio should be near 10. A sample so wide that t = 1e-3 was skipped fails here, as
  // distance[3] is then 0.
  EXPECT_GT(distance[3], 5.0 * distance[4]);
  EXPECT_LT(distance[3], 20.0 * distance[4]);
  // The nearest member is as likely as the law for the certification.
  EXPECT_LE(distance[8], fitframe::EquallyLikely(lawLogLik, static_cast<int>(x.size())));
}

void ExpectMemberKeepsItsDigits(int family, const fitframe::LimitRow& row, const std::vector<double>& x,
                                long double (*reference)(const std::array<double, 4>& p, double x)) {
  SCOPED_TRACE(row.name);
  const std::array<double, 4> q = LawFit(row.family, x);
  for (const double shape : {1e7, 1e8}) {
    std::array<double, 4> p{};
    ASSERT_TRUE(row.member(q.data(), 100.0 / shape, p.data()));
    // The reference is taken at the same p, so the row must give exactly this shape at t = 100 /
    // shape, for example 1e7 at t = 1e-5.
    ASSERT_EQ(p[1], shape);
    double worst = 0.0;
    for (const double v : x) {
      likelihood::Local at;
      // One value at a time, so that errors of opposite sign cannot cancel in a sum.
      ASSERT_TRUE(ModelAt(family, {v}, p, at)) << v;
      worst = std::max(worst, static_cast<double>(std::fabs(at.value - reference(p, v))));
    }
    EXPECT_LE(worst, 1e-10) << "shape " << shape;
  }
}

void ExpectSpecialCase(int family, const fitframe::LimitRow& row, const std::vector<double>& x) {
  SCOPED_TRACE(row.name);
  const std::array<double, 4> q = LawFit(row.family, x);
  const double lawLogLik = OwnLogLikelihood(row.family, q, x);
  ASSERT_TRUE(std::isfinite(lawLogLik));
  // Repeated division by 10 drifts by roundings; the factor 0.99 makes sure that t = 1e-8 is still
  // visited as the eighth and last step.
  for (double t = 0.1; t >= 1e-8 * 0.99; t /= 10.0) {
    std::array<double, 4> p{};
    ASSERT_TRUE(row.member(q.data(), t, p.data())) << "t " << t;
    likelihood::Local at;
    ASSERT_TRUE(ModelAt(family, x, p, at)) << "t " << t;
    EXPECT_NEAR(at.value, lawLogLik, 1e-12 * std::fabs(lawLogLik)) << "t " << t;
  }
}

void ExpectPoleAtLowerEnd(int family, const std::vector<double>& x, double shape, double scale, bool pole) {
  SCOPED_TRACE("shape " + std::to_string(shape));
  const double smallest = *std::min_element(x.begin(), x.end());
  double before = 0.0;
  for (int k = 6; k <= 10; k += 2) {
    likelihood::Local at;
    ASSERT_TRUE(ModelAt(family, x, {smallest - scale * std::pow(10.0, -k), shape, scale, 0.0}, at));
    // The first gap only sets the baseline. Shape 0.5 then gains about 0.5 ln 100 = 2.3 per step
    // and shape 2 loses about 4.6; a shape within some 0.22 of 1 would move by less than the
    // required 1.
    if (k > 6) {
      EXPECT_GT(pole ? at.value - before : before - at.value, 1.0) << "gap 1e-" << k;
    }
    before = at.value;
  }
}

void ExpectNoPoleAtLowerEnd(int family, const std::vector<double>& x, const std::vector<double>& shapes,
                            double scale) {
  const fitframe::Model* model = fitframe::ModelOf(family);
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->lowerPole, -1);
  EXPECT_EQ(model->upperPole, -1);
  for (const double shape : shapes) ExpectPoleAtLowerEnd(family, x, shape, scale, false);
}
