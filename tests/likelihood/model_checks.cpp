#include "model_checks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "distributions/catalogue.h"
#include "distributions/distribution.h"
#include "support.h"

std::vector<ModelTableRow> ReadModelTable(const std::string& file, int parameterCount) {
  std::vector<ModelTableRow> rows;
  for (const auto& r : ReadRows(file)) {
    const std::size_t head = static_cast<std::size_t>(parameterCount) + 3;
    if (r.size() < head || r.size() != head + static_cast<std::size_t>(r[head - 1])) {
      ADD_FAILURE() << file << ": a line of " << r.size() << " numbers";
      continue;
    }
    ModelTableRow row;
    std::copy(r.begin(), r.begin() + parameterCount, row.params.begin());
    row.scipy = r[head - 3];
    row.exact = r[head - 2];
    row.values.assign(r.begin() + static_cast<std::ptrdiff_t>(head), r.end());
    rows.push_back(row);
  }
  return rows;
}

bool ModelTerms(const fitframe::Model& model, const std::vector<double>& x, const double* p,
                likelihood::Local& at) {
  fitframe::FitValues v;
  v.x = x.data();
  v.n = static_cast<int>(x.size());
  v.smallest = *std::min_element(x.begin(), x.end());
  v.largest = *std::max_element(x.begin(), x.end());
  at = likelihood::Local{};
  return model.terms(v, p, at);
}

double OwnDensitySum(int family, const std::array<double, 4>& p, const std::vector<double>& x) {
  const DistPtr d = NewDist(family, p[0], p[1], p[2], p[3]);
  double sum = 0.0;
  for (double v : x) sum += std::log(d->PointToProb(v, kFunctionDensity));
  return sum;
}

namespace {

// The model's value at p with p[i] moved by di and p[j] by dj.
double MovedValue(const fitframe::Model& model, const std::vector<double>& x, const double* p, int i,
                  double di, int j, double dj) {
  double q[4] = {p[0], p[1], p[2], p[3]};
  q[i] += di;
  q[j] += dj;
  likelihood::Local at;
  if (!ModelTerms(model, x, q, at)) return NAN;
  return at.value;
}

// A power of two near half the unit, and below a 128th of the
// room the parameter has (its distance below the smallest value for the
// lower end, parameter 0; its own size for the others): p +- h and p +-
// h/2 are then exact moves (h a multiple of p's last place) that stay well
// inside the support.
double StepFor(double unit, double room) {
  const double h = room > 0.0 ? std::min(0.5 * unit, room / 128.0) : 0.5 * unit;
  return std::ldexp(1.0, std::ilogb(h));
}

}  // namespace

DerivativeErrors DerivativesAgainstDifferences(const fitframe::Model& model, const std::vector<double>& x,
                                               const double* p, int dim) {
  likelihood::Local at;
  DerivativeErrors e;
  if (!ModelTerms(model, x, p, at)) {
    ADD_FAILURE() << "no terms at the point";
    e.gradient = e.hessian = INFINITY;
    return e;
  }
  int moved[4], count = 0;
  for (int i = 0; i < dim; ++i) {
    if (model.free[i]) moved[count++] = i;
  }
  double unit[4], step[4];
  const double smallest = *std::min_element(x.begin(), x.end());
  for (int a = 0; a < count; ++a) {
    const int i = moved[a];
    unit[i] = 1.0 / std::sqrt(std::fabs(at.hessian[i][i]));
    step[i] = StepFor(unit[i], i == 0 ? smallest - p[0] : std::fabs(p[i]));
  }
  const auto f = [&](int i, double di, int j, double dj) { return MovedValue(model, x, p, i, di, j, dj); };
  // Central differences at steps h and h/2, extrapolated (errors of h^4).
  const auto first = [&](int i, double h) { return (f(i, h, i, 0.0) - f(i, -h, i, 0.0)) / (2.0 * h); };
  const auto second = [&](int i, int j, double hi, double hj) {
    if (i == j) return (f(i, hi, i, 0.0) - 2.0 * at.value + f(i, -hi, i, 0.0)) / (hi * hi);
    return (f(i, hi, j, hj) - f(i, hi, j, -hj) - f(i, -hi, j, hj) + f(i, -hi, j, -hj)) / (4.0 * hi * hj);
  };
  for (int a = 0; a < count; ++a) {
    const int i = moved[a];
    const double hi = step[i];
    const double g = (4.0 * first(i, hi / 2.0) - first(i, hi)) / 3.0;
    e.gradient = std::max(e.gradient, std::fabs(g - at.gradient[i]) * unit[i]);
    for (int b = 0; b <= a; ++b) {
      const int j = moved[b];
      const double hj = step[j];
      const double h = (4.0 * second(i, j, hi / 2.0, hj / 2.0) - second(i, j, hi, hj)) / 3.0;
      e.hessian = std::max(e.hessian, std::fabs(h - at.hessian[i][j]) * unit[i] * unit[j]);
    }
  }
  return e;
}

const fitframe::LimitRow* LimitRowOf(const fitframe::Model& model, int law) {
  for (int r = 0; r < model.limitCount; ++r) {
    if (model.limits[r].family == law) return &model.limits[r];
  }
  return nullptr;
}

NormalLaw NormalFit(const std::vector<double>& x) {
  NormalLaw law;
  const DistPtr fit = FitLikelihood(kDistNormal, x, 0.0);
  if (!fit || !fit->EstimateDone()) {
    ADD_FAILURE() << "the normal law's fit failed";
    return law;
  }
  law.mean = fit->P1();
  law.sd = fit->P2();
  double squares = 0.0;
  for (double v : x) squares += (v - law.mean) * (v - law.mean);
  const double n = static_cast<double>(x.size());
  law.logLik = -n * std::log(law.sd * std::sqrt(2.0 * M_PI)) - squares / (2.0 * law.sd * law.sd);
  return law;
}

Edgeworth EdgeworthSums(const std::vector<double>& x, const NormalLaw& law) {
  Edgeworth s;
  for (double v : x) {
    const double y = (v - law.mean) / law.sd;
    s.sumHe3 += y * y * y - 3.0 * y;
    s.meanSixth += (1.0 + y * y) * (1.0 + y * y) * (1.0 + y * y);
  }
  s.meanSixth /= static_cast<double>(x.size());
  return s;
}

namespace {

constexpr double kEpsilon = 2.220446049250313e-16;

// The value's allowance: 1e-13 of its size, and `perValue` roundings of
// each value's place in the law magnified by the member's spread (the
// log-density of a value z spreads from the law's centre changes by about
// z eps / spread as its parameters move by their last place: a model can
// be no nearer than that, and its values lie within four spreads).
double ValueTolerance(const ModelFamily& family, const ModelTableRow& row, double value, double perValue) {
  const double n = static_cast<double>(row.values.size());
  return 1e-13 * std::fabs(value) + perValue * n * kEpsilon / family.relativeSpread(row.params.data());
}

}  // namespace

void CheckTable(const ModelFamily& family, const std::string& file) {
  const fitframe::Model* model = fitframe::ModelOf(family.index);
  ASSERT_NE(model, nullptr);
  const std::vector<ModelTableRow> rows = ReadModelTable(file, family.parameterCount);
  ASSERT_GE(rows.size(), 8u);
  for (const ModelTableRow& row : rows) {
    SCOPED_TRACE(testing::Message() << "p = " << row.params[0] << ", " << row.params[1] << ", "
                                    << row.params[2]);
    likelihood::Local at;
    ASSERT_TRUE(ModelTerms(*model, row.values, row.params.data(), at));
    const double tolerance = ValueTolerance(family, row, row.exact, 4.0);
    EXPECT_NEAR(at.value, row.exact, tolerance);
    EXPECT_NEAR(at.value, row.scipy, tolerance + std::fabs(row.scipy - row.exact));
    // The family's density takes ln(x - m) - mu from logarithms of the
    // size of ln(x - m) (the lognormal law's, 18 at the last line): some
    // twenty times the model's rounding near the limit.
    const double own = OwnDensitySum(family.index, row.params, row.values);
    EXPECT_NEAR(at.value, own, ValueTolerance(family, row, own, 80.0));
  }
}

void CheckDerivativesOnTable(const ModelFamily& family, const std::string& file, double tolerance) {
  const fitframe::Model* model = fitframe::ModelOf(family.index);
  ASSERT_NE(model, nullptr);
  for (const ModelTableRow& row : ReadModelTable(file, family.parameterCount)) {
    SCOPED_TRACE(testing::Message() << "p = " << row.params[0] << ", " << row.params[1] << ", "
                                    << row.params[2]);
    const DerivativeErrors e =
        DerivativesAgainstDifferences(*model, row.values, row.params.data(), family.parameterCount);
    EXPECT_LE(e.gradient, tolerance);
    EXPECT_LE(e.hessian, tolerance);
  }
}

void CheckNormalLimit(const ModelFamily& family, const std::vector<double>& x) {
  const fitframe::Model* model = fitframe::ModelOf(family.index);
  ASSERT_NE(model, nullptr);
  const fitframe::LimitRow* row = LimitRowOf(*model, kDistNormal);
  ASSERT_NE(row, nullptr);
  const NormalLaw law = NormalFit(x);
  const Edgeworth sums = EdgeworthSums(x, law);
  const double n = static_cast<double>(x.size());
  const double q[4] = {law.mean, law.sd, 0.0, 0.0};
  for (double t = 0.1; t >= 1e-8 * 0.99; t /= 10.0) {
    SCOPED_TRACE(testing::Message() << "t = " << t);
    double p[4] = {};
    ASSERT_TRUE(row->member(q, t, p));
    likelihood::Local at;
    ASSERT_TRUE(ModelTerms(*model, x, p, at));
    const double gap = at.value - law.logLik;
    const double skewness = family.skewnessOf(p);
    const double firstOrder = skewness / 6.0 * sums.sumHe3;
    // A thousandth of what the certification calls equally likely: at the
    // law's fit the parameters' last places change the gap only at second
    // order, so what is left is the sums' rounding.
    const double equallyLikely = 1e-9 * std::max(std::fabs(law.logLik), n);
    const double secondOrder = n * skewness * skewness / 4.0 * sums.meanSixth;
    EXPECT_NEAR(gap, firstOrder, secondOrder + 1e-3 * equallyLikely);
    if (t < 1e-7) {
      EXPECT_LE(std::fabs(gap), equallyLikely);
    }
    if (t <= 1e-3) {
      const DerivativeErrors e = DerivativesAgainstDifferences(*model, x, p, family.parameterCount);
      // The values' rounding, z eps / spread each, some sqrt(n) eps /
      // spread over the sum, which second differences at half a unit
      // magnify some tenfold.
      const double jitter = 16.0 * std::sqrt(n) * kEpsilon / family.relativeSpread(p);
      EXPECT_LE(e.gradient, 3e-5 + jitter);
      EXPECT_LE(e.hessian, 3e-5 + jitter);
    }
  }
}

void CheckNormalLimitOnSamples(const ModelFamily& family, const std::string& ownSample) {
  CheckNormalLimit(family, Sample("normal"));
  std::vector<double> values = Sample(ownSample);
  CheckNormalLimit(family, values);
  for (double& v : values) v = -v;
  CheckNormalLimit(family, values);
}
