// The walk of the log-logistic likelihood towards the logistic law: as the
// minimum runs to minus infinity with the shape p and the scale beta growing
// with it, the log-logistic tends to the logistic law, and Newton steps in
// coordinates that stay finite there (kappa = 1 / p among them) follow the
// likelihood's ridge that way.
#include "distributions/continuous/loglogistic_ridge.h"

#include <cmath>

#include "distributions/continuous/likelihood_ascent.h"
#include "distributions/continuous/likelihood_newton.h"
#include "distributions/continuous/likelihood_sums.h"
#include "distributions/continuous/loglogistic_likelihood.h"
#include "numerics/brcmath.h"
#include "shared/checkedmath.h"

namespace loglogistic {

namespace {

// The coefficients (-1)^(m+1) (m - 1) / m of y^m in y / (1 + y) - ln(1 + y),
// m = 2 .. kLast: the series of the ridge's phi next to y = 0.
struct PhiSeries {
  static constexpr int kLast = 16;
  double c[kLast + 1] = {};
  constexpr PhiSeries() {
    double sign = -1.0;
    for (int m = 2; m <= kLast; ++m) {
      c[m] = sign * (m - 1.0) / m;
      sign = -sign;
    }
  }
};
constexpr PhiSeries kPhiSeries;

// The last term m of the series of PhiSeries that the terms of a y of size
// |y| = `size` take: the first m with |y|^(m-2) below 1e-18.
int SeriesTerms(double size) {
  double lower = 1.0;  // size^(m-2)
  for (int m = 2; m <= PhiSeries::kLast; ++m) {
    if (lower < 1e-18) return m;
    lower *= size;
  }
  return PhiSeries::kLast;
}

// phi = (y / (1 + y) - ln(1 + y)) / y^2 and its derivative at one y = kappa u
// (l = ln(1 + y)): by their series next to y = 0 (the closed forms lose their
// digits there), each term taken while it counts.
void PhiAt(double y, double l, double* phi, double* dphi) {
  if (y > -0.05 && y < 0.05) {
    double power = 1.0;  // y^(m-2)
    double lower = 0.0;  // y^(m-3)
    *phi = 0.0;
    *dphi = 0.0;
    for (int m = 2; m <= PhiSeries::kLast; ++m) {
      const double c = kPhiSeries.c[m];
      *phi += c * power;
      *dphi += c * (m - 2.0) * lower;
      lower = power;
      power *= y;
      // The terms left add less than the digits phi and its derivative
      // carry.
      if ((lower < 0.0 ? -lower : lower) < 1e-18) break;
    }
    return;
  }
  const double r = 1.0 / (1.0 + y);
  const double num = y * r - l;
  *phi = num / (y * y);
  *dphi = (-y * y * r * r - 2.0 * num) / (y * y * y);
}

// phi and its derivative (PhiAt) at the k values y = kappa u[j] of a block
// (L[j] = ln(1 + y)), into phis and dphis. Where every y of the block lies
// next to 0, the terms of each are taken in the same order up to the last
// that counts for the largest (the further ones of the others add less than
// half a unit in the last place), the series of the values side by side.
void PhiBlock(const double* u, const double* L, int k, double kappa, double* phis,
              double* dphis) {
  double most = 0.0;
  for (int j = 0; j < k; ++j) most = std::fmax(most, std::fabs(kappa * u[j]));
  if (!(most < 0.05)) {
    for (int j = 0; j < k; ++j) PhiAt(kappa * u[j], L[j], &phis[j], &dphis[j]);
    return;
  }
  double powers[likelihood::kBlock], lowers[likelihood::kBlock];
  const int last = SeriesTerms(most);
  for (int j = 0; j < k; ++j) {
    phis[j] = 0.0;
    dphis[j] = 0.0;
    powers[j] = 1.0;
    lowers[j] = 0.0;
  }
  for (int m = 2; m <= last; ++m) {
    const double c = kPhiSeries.c[m];
    for (int j = 0; j < k; ++j) {
      phis[j] += c * powers[j];
      dphis[j] += c * (m - 2.0) * lowers[j];
      lowers[j] = powers[j];
      powers[j] *= kappa * u[j];
    }
  }
}

// The log-logistic as its minimum runs to minus infinity with the shape p
// and the scale beta growing with it tends to the logistic law of centre
// a = minimum + beta and spread s = beta / p. With kappa = 1 / p and
// u = (x - a) / s, y = kappa u, the log-density is
// -ln s - ln(1 + y) + S - 2 ln(1 + e^S), S = ln(1 + y) / kappa, finite
// down to kappa = 0 (the logistic's). Its log-likelihood with the
// derivatives in theta = (a / s0, ln s, kappa), every value counted; false
// where theta has no likelihood (kappa not above 0, or a value at or below
// the minimum).
bool LogisticRidgeLocal(const DoublePackage& data, int n, double s0, const double* theta,
                        likelihood::Local& at) {
  if (!(theta[1] > -700.0 && theta[1] < 700.0) || !(theta[2] > 0.0 && theta[2] < 1e3)) {
    return false;
  }
  const double a = theta[0] * s0;
  const double sigma = theta[1];
  const double kappa = theta[2];
  const double s = mx::exp(sigma);
  const double r0 = s0 / s;
  double value = 0.0;
  double g[3] = {0.0, 0.0, 0.0};
  double h[3][3] = {};
  double u[likelihood::kBlock], L[likelihood::kBlock], S[likelihood::kBlock],
      e[likelihood::kBlock];
  double phis[likelihood::kBlock], dphis[likelihood::kBlock];
  const double* values = data.data;
  for (int first = 0; first < n; first += likelihood::kBlock) {
    const int k = n - first < likelihood::kBlock ? n - first : likelihood::kBlock;
    for (int j = 0; j < k; ++j) {
      u[j] = (values[first + j] - a) / s;
      if (!(kappa * u[j] > -1.0)) return false;
    }
    for (int j = 0; j < k; ++j) L[j] = mx::log1p(kappa * u[j]);
    for (int j = 0; j < k; ++j) S[j] = L[j] / kappa;
    for (int j = 0; j < k; ++j) {
      const double a = -std::fabs(S[j]);
      e[j] = a > kUnderflow ? mx::exp(a) : 0.0;
    }
    value -= 2.0 * likelihood::SumLogOnePlus(e, k);
    PhiBlock(u, L, k, kappa, phis, dphis);
    for (int j = 0; j < k; ++j) {
      const double sp = Pick(S[j] > 0.0, S[j], 0.0);
      const double w = Pick(S[j] > 0.0, 1.0, e[j]) / (1.0 + e[j]);
      const double e1 = 1.0 - 2.0 * w;
      const double c2 = -2.0 * w * (1.0 - w);
      const double v = u[j];
      const double y = kappa * v;
      const double r = 1.0 / (1.0 + y);
      const double phi = phis[j];
      const double dphi = dphis[j];
      // F(u, kappa) = -ln(1 + y) + S - 2 ln(1 + e^S) and its derivatives.
      const double Fu = r * (e1 - kappa);
      const double Fk = -v * r + e1 * v * v * phi;
      const double Fuu = r * r * (kappa * kappa + c2 - e1 * kappa);
      const double Fuk = -r * r + c2 * r * v * v * phi - e1 * v * r * r;
      const double Fkk = v * v * r * r + c2 * v * v * v * v * phi * phi + e1 * v * v * v * dphi;
      value += -sigma - L[j] + S[j] - 2.0 * sp;
      g[0] -= Fu * r0;
      g[1] -= 1.0 + Fu * v;
      g[2] += Fk;
      h[0][0] += Fuu * r0 * r0;
      h[0][1] += (Fuu * v + Fu) * r0;
      h[1][1] += Fuu * v * v + Fu * v;
      h[0][2] -= Fuk * r0;
      h[1][2] -= Fuk * v;
      h[2][2] += Fkk;
    }
  }
  if (n == 0 || !(value - value == 0.0)) return false;
  likelihood::Store(value, g, &h[0][0], 3, 3, 0, at);
  return true;
}

// The log-logistic's parameters (minimum, p, beta) at theta as above.
void FromLogisticRidge(const double* theta, double s0, double* x) {
  const double s = likelihood::ExpOf(theta[1]);
  x[1] = 1.0 / theta[2];
  x[2] = s / theta[2];
  x[0] = theta[0] * s0 - x[2];
}

}  // namespace

// Where the ascent left for the logistic law (from x, the minimum free):
// Newton steps in the terms of LogisticRidgeLocal (on thinned samples first;
// at most climbPasses passes on the first values, finishPasses on the
// next), each shown as the log-logistic's parameters; true, with x at the
// answer, where they end at a maximum. Where kappa's steps leave for 0 (the
// likelihood highest at the logistic law), the steps go on with kappa held
// at kLimitKappa, and their answer is taken where the likelihood does not
// rise (by more than the digits it carries) as kappa grows from there;
// where it does, the steps with kappa free go on from it. The steps with
// kappa free leave for 0 where the likelihood's local model (at the start,
// or after a step) has its maximum at kappa 0 or below: the profile over
// kappa then falls from the logistic law on, and those steps would only
// knock at kappa = 0 until they stall or reach their pass limit. The
// log-likelihood at the answer goes into *value.
bool LogisticRidge(const DoublePackage& data, int n, int climbPasses, int finishPasses, double* x,
                   Distribution& fit, double* value) {
  const double beta = x[2];
  const double s0 = beta / x[1];
  const double a = x[0] + beta;
  if (!(s0 > 0.0) || !std::isfinite(s0) || !std::isfinite(a) || !(x[1] > 0.0)) return false;
  double theta[3] = {a / s0, likelihood::LogOf(s0), 1.0 / x[1]};
  const double start[3] = {theta[0], theta[1], theta[2]};
  // dim 3: every coordinate moves; dim 2: kappa stays at theta[2].
  int dim = 3;
  const auto terms = [&](const DoublePackage& values, int count) {
    return [&, count](const double* th, likelihood::Local& local) {
      const double all[3] = {th[0], th[1], dim == 3 ? th[2] : theta[2]};
      return LogisticRidgeLocal(values, count, s0, all, local);
    };
  };
  const auto parameters = [&](const double* th, double* shown) {
    const double all[3] = {th[0], th[1], theta[2]};
    FromLogisticRidge(all, s0, shown);
  };
  // Whether the local model `at` at kappa (dim 3) has its maximum at kappa
  // 0 or below.
  const auto limitAhead = [](const likelihood::Local& at, double kappa) {
    double step[3];
    return likelihood::DampedStep(3, at, 0.0, step) && !(kappa + step[2] > 0.0);
  };
  likelihood::Limits limits;
  limits.stop = 0.0;
  limits.maxStep = 2.0;
  limits.fullStepTest = true;
  likelihood::Climb<3> steps(fit, limits);
  const likelihood::Local& at = steps.At();
  bool towardsLimit = false;
  const auto within = [&](const double*) {
    towardsLimit = dim == 3 && limitAhead(at, theta[2]);
    return !towardsLimit;
  };
  bool sampled = false;
  const auto ascend = [&](const DoublePackage& values, int count, int before) {
    if (count < n) sampled = true;
    steps.Limited().maxPasses = before == 0 ? climbPasses : finishPasses;
    const likelihood::Ascent end = steps.Run(dim, theta, terms(values, count), parameters, within);
    return !towardsLimit && (end == likelihood::Ascent::Converged ||
                             (end == likelihood::Ascent::Stalled && AtTop(at, dim, 0.0)))
               ? 1
               : 0;
  };
  // On thinned samples first; on all the values from the start where they
  // are too few to thin.
  const auto climb = [&] {
    sampled = false;
    return likelihood::AscendThinned(data, n, false, ascend) != 0 ||
           (!sampled && ascend(data, n, 0) != 0);
  };
  // The local model at the start, on the sparsest thinned sample (on all the
  // values where they are too few to thin).
  {
    likelihood::Thinnings thinnings;
    const bool thinned = likelihood::Thinned(data, n, false, thinnings) > 0;
    likelihood::Local local;
    towardsLimit = LogisticRidgeLocal(thinned ? thinnings.values[0] : data,
                                      thinned ? thinnings.counts[0] : n, s0, theta, local) &&
                   limitAhead(local, theta[2]);
    likelihood::AfterPass();
  }
  if (!towardsLimit && climb()) {
    FromLogisticRidge(theta, s0, x);
    *value = at.value;
    return true;
  }
  towardsLimit = false;
  dim = 2;
  theta[0] = start[0];
  theta[1] = start[1];
  theta[2] = kLimitKappa;
  if (!climb()) return false;
  const double gk = at.gradient[2];
  const double hk = at.hessian[2][2];
  const double magnitude = at.value < 0.0 ? -at.value : at.value;
  if (gk > 0.0 && !(hk < 0.0 && gk * gk / (-2.0 * hk) <= 1e-10 * magnitude)) {
    // The likelihood rises as kappa grows from the law next to the logistic
    // one: its maximum lies at a finite shape, which the steps with kappa
    // free reach from there (on all the values, where the thinned sample's
    // steps had left for the logistic law). Where they reach none, the more
    // likely of the law next to the logistic one and where they stopped.
    const double limit[3] = {theta[0], theta[1], theta[2]};
    const double limitValue = at.value;
    dim = 3;
    if (ascend(data, n, 1) == 0 && !(at.value > limitValue)) {
      for (int i = 0; i < 3; ++i) theta[i] = limit[i];
      *value = limitValue;
      FromLogisticRidge(theta, s0, x);
      return true;
    }
  }
  *value = at.value;
  FromLogisticRidge(theta, s0, x);
  return true;
}

}  // namespace loglogistic
