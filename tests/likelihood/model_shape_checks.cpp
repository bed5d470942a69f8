/*
 * Holds models of up to four parameters against evidence gained another way: tabled sums, the
 * family's own density, differences of the model's value, and the laws that the members of a limit
 * row tend to. ExpectLimitRow joins the parts for one row: it finds the row, fits the law, follows
 * the members towards it, compares the lower end's derivatives, then differences a nearby member.
 * Parameters are moved in units of their lengths, so one step size serves them all. An ASSERT
 * leaves only the helper it stands in, so the caller goes on after a failed check.
 */
#include "model_shape_checks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "distributions/continuous/fit_certify.h"
#include "distributions/distribution.h"
#include "support.h"
#include "tests/support/documents.h"

namespace {

// The model's value at p moved by the steps h[k] lengths of parameters k.
double ValueMoved(int family, const std::vector<double>& x, Params p, const Params& length,
                  const Params& h) {
  // p is a copy, so the caller's point stays put. A failure below is an EXPECT because ASSERT
  // cannot be used in a function that returns a value.
  for (int k = 0; k < 4; ++k) p[k] += h[k] * length[k];
  likelihood::Local at;
  EXPECT_TRUE(ModelAt(family, x, p, at)) << "no value beside the point";
  return at.value;
}

// d/du_i (second: d2/du_i du_j) of the value, u the parameters in their
// lengths, by central differences of step h.
double FirstDifference(int family, const std::vector<double>& x, const Params& p,
                       const Params& length, int i, double h) {
  Params up{}, down{};
  up[i] = h;
  down[i] = -h;
  return (ValueMoved(family, x, p, length, up) - ValueMoved(family, x, p, length, down)) / (2.0 * h);
}

double SecondDifference(int family, const std::vector<double>& x, const Params& p,
                        const Params& length, int i, int j, double h) {
  // The moves are added, not assigned: on the diagonal i equals j, and assigning dj = 0 would wipe
  // out the move di just made.
  const auto at = [&](double di, double dj) {
    Params step{};
    step[i] += di;
    step[j] += dj;
    return ValueMoved(family, x, p, length, step);
  };
  // For u_i^2 the first form gives (h^2 + h^2) / h^2 = 2; for u_i u_j the second gives 4 h^2 / (4
  // h^2) = 1.
  if (i == j) return (at(h, 0.0) - 2.0 * at(0.0, 0.0) + at(-h, 0.0)) / (h * h);
  return (at(h, h) - at(h, -h) - at(-h, h) + at(-h, -h)) / (4.0 * h * h);
}

// Richardson's extrapolation of a central difference of step h (error of
// order h^2) from the steps h and h / 2.
template <class Difference>
double Extrapolated(Difference&& difference, double h) {
  // The h^2 errors cancel: for u^3 at 1 the central difference is 3 + h^2, so steps 0.2 and 0.1
  // give 3.04 and 3.01, and (12.04 - 3.04) / 3 = 3.
  return (4.0 * difference(h / 2.0) - difference(h)) / 3.0;
}

}  // namespace

// x must not be empty, here and in Largest, as the iterator is dereferenced unchecked.
double Smallest(const std::vector<double>& x) { return *std::min_element(x.begin(), x.end()); }
double Largest(const std::vector<double>& x) { return *std::max_element(x.begin(), x.end()); }

// An end's length is its distance to the nearest value, so a step below 1 cannot carry it past the
// data: with p[0] = 2 and smallest value 5, a step of 0.02 moves the end by 0.06.
Params Lengths(const std::vector<double>& x, const Params& p, bool secondIsUpperEnd) {
  return {Smallest(x) - p[0], secondIsUpperEnd ? p[1] - Largest(x) : p[1], p[2], p[3]};
}

// Without a fit the failure is recorded and zeros are returned, so the caller still runs on.
Params FittedLaw(int family, const std::vector<double>& x) {
  DistPtr d = FitLikelihood(family, x, 0.0);
  EXPECT_TRUE(d && d->EstimateDone());
  if (!d) return {};
  return {d->P1(), d->P2(), d->P3(), d->P4()};
}

double LogLikelihoodByDensity(int family, const Params& p, const std::vector<double>& x) {
  DistPtr d = NewDist(family, p[0], p[1], p[2], p[3]);
  double sum = 0.0;
  for (double v : x) sum += std::log(d->PointToProb(v, kFunctionDensity));
  return sum;
}

std::vector<ModelReference> ReadModelReferences(const std::string& file) {
  std::vector<ModelReference> rows;
  std::ifstream in(std::string(ORV_TEST_DATA) + "/" + file);
  EXPECT_TRUE(in.good()) << "missing table " << file;
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    ModelReference r;
    std::array<std::string, 5> numbers;
    fields >> r.sample >> numbers[0] >> numbers[1] >> numbers[2] >> numbers[3] >> numbers[4];
    // Lines with fewer than six fields, blank ones included, are passed over, and fields after the
    // sixth are ignored. On longer lines fields two to six must be numbers, since stod throws
    // otherwise.
    if (!fields) continue;
    for (int k = 0; k < 4; ++k) r.params[k] = std::stod(numbers[k]);
    r.loglik = std::stod(numbers[4]);
    rows.push_back(r);
  }
  return rows;
}

void ExpectValueAsReference(int family, const std::vector<double>& x, const ModelReference& r) {
  likelihood::Local at;
  ASSERT_TRUE(ModelAt(family, x, r.params, at));
  // The count of values is a floor for the size, as terms of either sign can cancel: a sum of 0.5
  // over 100 values is allowed 1e-10, not 5e-13.
  const double size = std::max(std::fabs(r.loglik), static_cast<double>(x.size()));
  EXPECT_NEAR(at.value, r.loglik, 1e-12 * size);
}

void ExpectValuesAsReferences(int family, const std::string& file) {
  for (const ModelReference& r : ReadModelReferences(file)) {
    SCOPED_TRACE(r.sample + " " + std::to_string(r.params[2]) + " " + std::to_string(r.params[3]));
    const std::vector<double>& x = Sample(r.sample);
    ExpectValueAsReference(family, x, r);
    // The family's density rests on the library's log-gamma function, of
    // some ten digits.
    const double size = std::max(std::fabs(r.loglik), static_cast<double>(x.size()));
    EXPECT_NEAR(r.loglik, LogLikelihoodByDensity(family, r.params, x), 1e-9 * size);
  }
}

void ExpectDerivativesFromValue(int family, const std::vector<double>& x, const Params& p,
                                const Params& length) {
  likelihood::Local at;
  ASSERT_TRUE(ModelAt(family, x, p, at));
  // The value's rounding (some 1e-14 of its size over a few hundred terms)
  // divided by the steps bounds the differences' rounding; their
  // truncation, after the extrapolation, is some h^4 of the derivatives.
  const double size = std::max(std::fabs(at.value), static_cast<double>(x.size()));
  for (int i = 0; i < 4; ++i) {
    // By the chain rule a derivative per length is the model's entry times that length, and a
    // Hessian entry takes both lengths.
    const double g = at.gradient[i] * length[i];
    const double fd =
        Extrapolated([&](double h) { return FirstDifference(family, x, p, length, i, h); }, 1e-3);
    EXPECT_NEAR(fd, g, 1e-6 * std::fabs(g) + 1e-9 * size) << "gradient " << i;
  }
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j <= i; ++j) {
      const double h = at.hessian[i][j] * length[i] * length[j];
      // The geometric mean of the two diagonal entries gives an off-diagonal one its scale, so
      // that an entry near zero is not held to a tolerance near zero.
      const double across = std::sqrt(std::fabs(at.hessian[i][i] * at.hessian[j][j])) * length[i] * length[j];
      // The step is larger than the gradient's because rounding is divided by its square: 1e-14 of
      // the size over (1e-2)^2 is 1e-10, well within the 1e-7 allowed.
      const double fd = Extrapolated(
          [&](double step) { return SecondDifference(family, x, p, length, i, j, step); }, 2e-2);
      EXPECT_NEAR(fd, h, 1e-5 * (std::fabs(h) + across) + 1e-7 * size) << "hessian " << i << " " << j;
      // Differences are taken for the lower triangle only; exact symmetry extends the check to the
      // upper one.
      EXPECT_EQ(at.hessian[i][j], at.hessian[j][i]);
    }
  }
}

const fitframe::LimitRow* LimitRowNamed(int family, const std::string& name) {
  const fitframe::Model* model = fitframe::ModelOf(family);
  if (model == nullptr) return nullptr;
  for (int r = 0; r < model->limitCount; ++r) {
    if (name == model->limits[r].name) return &model->limits[r];
  }
  return nullptr;
}

void ExpectTendsToLaw(int family, const fitframe::LimitRow& row, const std::vector<double>& x,
                      const Params& q, double law, double leading) {
  const double rounding = 1e-12 * std::max(std::fabs(law), static_cast<double>(x.size()));
  const auto member = [&](double t) {
    Params p{};
    EXPECT_TRUE(row.member(q.data(), t, p.data()));
    return p;
  };
  for (double t = 0.1; t >= 1e-8; t /= 10.0) {
    likelihood::Local at;
    ASSERT_TRUE(ModelAt(family, x, member(t), at)) << "t " << t;
    // The allowance shrinks a hundredfold per pass, from 0.02 leading at t = 0.1, until the
    // rounding term dominates.
    EXPECT_LE(std::fabs(at.value - law), 2.0 * leading * t * t + rounding) << "t " << t;
  }
  // Just beside the limit (t = 1e-4), along the path in ln t: the value's
  // slope, from the gradient and the path's derivative, is twice the gap,
  // and its curvature, from the Hessian and the path's derivatives, four
  // times (the gap falling as t^2). The path's derivatives are differences
  // of the member in ln t, extrapolated.
  const double t = 1e-4;
  likelihood::Local at;
  ASSERT_TRUE(ModelAt(family, x, member(t), at));
  Params dp{}, d2p{};
  for (int k = 0; k < 4; ++k) {
    // Multiplying t by exp(h) is a step of h in ln t. A gap c t^2 is c exp(2 ln t), hence the
    // factors 2 and 4 below.
    const auto moved = [&](double h) { return member(t * std::exp(h))[k]; };
    dp[k] = Extrapolated([&](double h) { return (moved(h) - moved(-h)) / (2.0 * h); }, 1e-3);
    d2p[k] = Extrapolated(
        [&](double h) { return (moved(h) - 2.0 * moved(0.0) + moved(-h)) / (h * h); }, 1e-2);
  }
  double slope = 0.0, curvature = 0.0;
  for (int k = 0; k < 4; ++k) {
    // (A parameter the row holds may have infinite derivatives: a uniform
    // law's end on a value.)
    if (dp[k] == 0.0 && d2p[k] == 0.0) continue;
    // Second-order chain rule: the curvature is the gradient times the path's second derivatives
    // plus the Hessian taken between its first derivatives.
    slope += at.gradient[k] * dp[k];
    curvature += at.gradient[k] * d2p[k];
    for (int l = 0; l < 4; ++l) {
      // A zero dp[l] is skipped because zero times an infinite Hessian entry is NaN, which would
      // spoil the whole sum.
      if (dp[l] != 0.0) curvature += dp[k] * at.hessian[k][l] * dp[l];
    }
  }
  const double gap = at.value - law;
  EXPECT_NEAR(slope, 2.0 * gap, 1e-4 * std::fabs(gap) + rounding);
  EXPECT_NEAR(curvature, 4.0 * gap, 1e-3 * std::fabs(gap) + rounding);
}

void ExpectLowerEndAsLaws(int family, const fitframe::LimitRow& row, const std::vector<double>& x,
                          const Params& q, const LawEnd& law) {
  Params p{};
  ASSERT_TRUE(row.member(q.data(), 1e-8, p.data()));
  likelihood::Local at;
  ASSERT_TRUE(ModelAt(family, x, p, at));
  // Tolerances scale with the sums of the terms' absolute sizes, since the slope itself may cancel
  // to nearly nothing.
  EXPECT_NEAR(at.gradient[0], law.slope, 1e-10 * law.slopeSize);
  EXPECT_NEAR(at.hessian[0][0], law.curvature, 1e-10 * law.curvatureSize);
}

// With d = v - q[0], the log-density depends on q[0] through (q[1] - 1) ln d - d / q[2], and d
// falls as q[0] rises. For q[1] = 3, q[2] = 2, d = 4 the slope is -0.5 + 0.5 = 0, its size 1 and
// the curvature -0.125. Each value must lie above q[0].
LawEnd GammaLowerEnd(const std::vector<double>& x, const Params& q) {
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

// Here the terms in d are -(q[1] + 1) ln d - q[2] / d. For q[1] = 1, q[2] = 4, d = 2 the slope is
// 1 - 1 = 0 and the curvature 0.5 - 1 = -0.5.
LawEnd Pearson5LowerEnd(const std::vector<double>& x, const Params& q) {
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

void ExpectLimitRow(int family, const LimitCheck& check, const std::vector<double>& x,
                    bool secondIsUpperEnd) {
  SCOPED_TRACE(check.row);
  const fitframe::LimitRow* row = LimitRowNamed(family, check.row);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->family, check.law);
  const Params q = FittedLaw(check.law, x);
  ExpectTendsToLaw(family, *row, x, q, LogLikelihood(check.law, q, x), check.leading(x, q));
  ExpectLowerEndAsLaws(family, *row, x, q, check.end(x, q));
  // The lengths are taken at the member itself, not at the law, because its ends and sizes set how
  // far it can move.
  Params beside{};
  ASSERT_TRUE(row->member(q.data(), 1e-4, beside.data()));
  ExpectDerivativesFromValue(family, x, beside, Lengths(x, beside, secondIsUpperEnd));
}

// The law is fitted to `mirrored`, while the document given to LimitFit holds the negated values:
// {1, 4} becomes {-1, -4}. LimitFit must still return the law of the mirrored values. The result
// goes through a pointer because ASSERT needs a void function.
void MirroredRowLaw(const fitframe::LimitRow& row, int family, int count, const std::vector<double>& mirrored,
                    MirroredLaw* law) {
  EXPECT_TRUE(row.mirrored);
  EXPECT_EQ(row.family, family);
  law->x.clear();
  for (const double v : mirrored) law->x.push_back(-v);
  law->q = FittedLaw(family, mirrored);
  law->logLik = LogLikelihood(family, law->q, mirrored);
  ASSERT_TRUE(std::isfinite(law->logLik));
  DocPtr doc = NewDoc(law->x);
  ASSERT_TRUE(doc);
  double fitted[4] = {}, fittedLaw = 0.0;
  ASSERT_TRUE(fitframe::LimitFit(*doc, row, fitted, &fittedLaw));
  // Equality is exact, so LimitFit has to reach the same bits as the direct fit; only the first
  // `count` parameters are compared.
  for (int k = 0; k < count; ++k) EXPECT_EQ(fitted[k], law->q[static_cast<std::size_t>(k)]) << k;
  const double n = static_cast<double>(law->x.size());
  EXPECT_NEAR(fittedLaw, law->logLik, 1e-12 * std::max(std::fabs(law->logLik), n));
}
