// The terms of the likelihood walks towards the families' limit laws
// (likelihood::LimitWalk), next to each limit and on it, against the
// family's log-likelihood summed here from its own density in binary128
// (quadmath: a second difference over a step of 10^-8 still keeps some 12
// digits), its formula checked against LogDensity's (logdensity.h):
//   - Johnson SU towards its lognormal limit (johnson_su::LognormalRidgeTerms,
//     (u, v): the end e^u below the values, the scale e^u sqrt(v)), gamma
//     and delta at their best;
//   - the inverse Weibull towards the largest extreme value law
//     (inverseweibull_ridge::RidgeTerms, (ln c, xi)), the rate at its best;
//   - the beta and Pearson 6 laws towards the gamma law and the Pearson 6
//     towards the Pearson 5 law (likelihood::GammaRidge, Pearson5Ridge, the
//     limit coordinate ln(kappa - kLeastRidgeKappa));
//   - the log-logistic towards the logistic law (loglogistic::
//     LogisticRidgeLocal, kappa = 1 / shape the limit coordinate).
// Each is judged in the natural value v of its limit coordinate, the one
// the walk reads its slope and curvature in (kappa - kLeastRidgeKappa where
// the coordinate is its logarithm), at v = 10^-3, 10^-5 and 10^-7 and
// where the walk puts the limit law (v = 0; 10^-11 on the gamma ridges,
// 10^-8 for the log-logistic): the value against the density's sum (to
// 1e-10), the gradient and Hessian against central differences of it
// (steps of 1e-6, in v at most a quarter of the way to the law itself;
// one-sided ones at v = 0, where the family has no member beyond), to 1e-6
// of each entry's natural size. There the value is also the law's own
// log-likelihood (the lognormal, largest extreme value, gamma, Pearson 5
// and logistic laws, with the point's other parameters): to the digits at
// v = 0, and elsewhere to the part the family's member there differs from
// it by.
#include <gtest/gtest.h>

#include <quadmath.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "distributions/catalogue.h"
#include "distributions/continuous/gamma_ridge.h"
#include "distributions/continuous/inverseweibull_ridge.h"
#include "distributions/continuous/johnson_sufit_steps.h"
#include "distributions/continuous/loglogistic_ridge.h"
#include "logdensity.h"
#include "shared/package.h"

namespace limit_terms {

using Real = __float128;
using likelihood::Local;

constexpr int kValues = 100;
const Real kLogTwoPi = logq(2 * acosq(-1));

// The quantiles q((i + 1/2) / n) of a law.
template <class Quantile>
std::vector<double> Quantiles(Quantile&& q) {
  std::vector<double> x;
  for (int i = 0; i < kValues; ++i) x.push_back(q((i + 0.5) / kValues));
  std::sort(x.begin(), x.end());
  return x;
}

// ln(sum e^a_i).
Real LogSumExp(const std::vector<Real>& a) {
  Real top = a[0];
  for (const Real v : a) top = v > top ? v : top;
  Real sum = 0;
  for (const Real v : a) sum += expq(v - top);
  return top + logq(sum);
}

// A family's walk towards a limit law, in the natural coordinates phi of
// its ridge (phi[limit] = v, 0 or `atLimit` at the law).
struct Ridge {
  std::string name;
  int dim = 0;
  int limit = 0;
  // The limit coordinate is ln v (else v).
  bool logarithmic = false;
  double atLimit = 0.0;
  // The density has members on both sides of atLimit (else none below it),
  // down to v = `law`, where the law itself sits.
  bool beyond = false;
  double lawAt = 0.0;
  // The other coordinates of the points checked.
  std::array<double, 4> others{};
  // The family's terms at theta (the ridge's own coordinates).
  std::function<bool(const double*, Local&)> terms;
  // The family's log-likelihood at phi (at v = 0 where `beyond` is false,
  // the limit law's).
  std::function<Real(const Real*)> reference;
  // The limit law's log-likelihood with the other coordinates of phi, and
  // how far (relative) the family at atLimit lies from it.
  std::function<Real(const Real*)> law;
  double lawTolerance = 0.0;
  // The log-likelihood of the family's own density (LogDensity) at phi,
  // where v > 0: the reference's formula is the family's.
  std::function<double(const double*)> ownDensity;
};

// The terms at phi in natural coordinates: those at theta (ln v in place of
// v where logarithmic) carried over, dv/dt = v.
bool NaturalTerms(const Ridge& r, const double* phi, Local& at) {
  double theta[4] = {};
  for (int i = 0; i < r.dim; ++i) theta[i] = phi[i];
  const int k = r.limit;
  if (r.logarithmic) theta[k] = std::log(phi[k]);
  if (!r.terms(theta, at)) return false;
  if (!r.logarithmic) return true;
  const double v = phi[k];
  const double g = at.gradient[k];
  at.gradient[k] = g / v;
  for (int i = 0; i < r.dim; ++i) {
    if (i != k) {
      at.hessian[i][k] /= v;
      at.hessian[k][i] /= v;
    }
  }
  at.hessian[k][k] = (at.hessian[k][k] - g) / (v * v);
  return true;
}

// The reference's gradient and Hessian at phi by differences: central ones,
// but for the limit coordinate on the limit law where nothing lies beyond
// it (second-order forward ones there).
void Differences(const Ridge& r, const double* phi, const double* h, bool forward, Real* g,
                 Real H[4][4]) {
  const auto f = [&](int i, int si, int j, int sj) {
    Real p[4] = {};
    for (int m = 0; m < r.dim; ++m) p[m] = phi[m];
    p[i] += si * static_cast<Real>(h[i]);
    p[j] += sj * static_cast<Real>(h[j]);
    return r.reference(p);
  };
  const int k = r.limit;
  const Real f0 = f(0, 0, 0, 0);
  for (int i = 0; i < r.dim; ++i) {
    const Real hi = h[i];
    if (forward && i == k) {
      const Real f1 = f(k, 1, k, 0), f2 = f(k, 2, k, 0), f3 = f(k, 3, k, 0);
      g[k] = (-3 * f0 + 4 * f1 - f2) / (2 * hi);
      H[k][k] = (2 * f0 - 5 * f1 + 4 * f2 - f3) / (hi * hi);
    } else {
      const Real up = f(i, 1, i, 0), down = f(i, -1, i, 0);
      g[i] = (up - down) / (2 * hi);
      H[i][i] = (up - 2 * f0 + down) / (hi * hi);
    }
    for (int j = 0; j < i; ++j) {
      const Real hj = h[j];
      if (forward && (i == k || j == k)) {
        const int o = i == k ? j : i;
        const Real ho = h[o];
        const auto slope = [&](int s) { return (f(o, 1, k, s) - f(o, -1, k, s)) / (2 * ho); };
        H[i][j] = (-3 * slope(0) + 4 * slope(1) - slope(2)) / (2 * static_cast<Real>(h[k]));
      } else {
        H[i][j] =
            (f(i, 1, j, 1) - f(i, 1, j, -1) - f(i, -1, j, 1) + f(i, -1, j, -1)) / (4 * hi * hj);
      }
      H[j][i] = H[i][j];
    }
  }
}

// Expects the terms at phi to be the reference's value and differences.
void ExpectTermsAt(const Ridge& r, const double* phi) {
  Local at;
  ASSERT_TRUE(NaturalTerms(r, phi, at));
  const int k = r.limit;
  const double v = phi[k];
  const bool onLimitLaw = !r.beyond && v == r.atLimit;
  // Steps of 1e-6, in v at most a quarter of the way to the law: their
  // differences' truncation some 1e-12 of each entry, the rounding of the
  // sums' largest terms (ln Gamma(q) of q = 1e8) below 1e-10 over the
  // square of the step.
  double h[4] = {};
  for (int i = 0; i < r.dim; ++i) h[i] = 1e-6;
  if (!onLimitLaw) h[k] = std::min(1e-6, 0.25 * (v - r.lawAt));
  Real g[4] = {};
  Real H[4][4] = {};
  Differences(r, phi, h, onLimitLaw, g, H);
  Real at0[4] = {};
  for (int i = 0; i < r.dim; ++i) at0[i] = phi[i];
  const double value = static_cast<double>(r.reference(at0));
  EXPECT_NEAR(at.value, value, 1e-10 * std::fabs(value)) << "value";
  // Each entry on its natural scale: sqrt(|value| |H_ii|) for the gradient,
  // sqrt(|H_ii H_jj|) for the Hessian.
  for (int i = 0; i < r.dim; ++i) {
    const double gi = static_cast<double>(g[i]);
    const double size = std::fabs(gi) + std::sqrt(std::fabs(value * static_cast<double>(H[i][i])));
    EXPECT_NEAR(at.gradient[i], gi, 1e-6 * size) << "gradient " << i;
    for (int j = 0; j < r.dim; ++j) {
      const double hij = static_cast<double>(H[i][j]);
      const double scale =
          std::fabs(hij) + std::sqrt(std::fabs(static_cast<double>(H[i][i] * H[j][j])));
      EXPECT_NEAR(at.hessian[i][j], hij, 1e-6 * scale) << "hessian " << i << " " << j;
    }
  }
  if (v == r.atLimit) {
    const double law = static_cast<double>(r.law(at0));
    EXPECT_NEAR(at.value, law, r.lawTolerance * std::fabs(law)) << "the limit law";
  } else if (v == 1e-3) {
    EXPECT_NEAR(value, r.ownDensity(phi), 1e-11 * std::fabs(value)) << "the family's density";
  }
}

// ---- Johnson SU towards the lognormal law ----

Ridge JohnsonSU() {
  static const std::vector<double> x =
      Quantiles([](double p) { return 2.0 + std::exp(1.0 + 0.4 * std::log(p / (1.0 - p))); });
  Ridge r;
  r.name = "Johnson SU towards the lognormal law";
  r.dim = 2;
  r.limit = 1;
  r.others = {std::log(1.5)};
  r.terms = [](const double* th, Local& at) {
    return johnson_su::LognormalRidgeTerms(johnson::Values(x), true, th, at);
  };
  // The end xi = x(1) - e^u and the scale lamda = e^u sqrt(v); z = asinh((x
  // - xi) / lamda), delta = 1 / its standard deviation, gamma = -delta
  // times its mean: n ln delta - n ln lamda - sum ln(1 + y^2)/2 - n/2 ln 2pi
  // - n/2, y = (x - xi) / lamda. At v = 0 the lognormal law of ln(x - xi).
  const auto spread = [](const std::vector<Real>& w, Real* mean) {
    Real m = 0;
    for (const Real t : w) m += t;
    m /= w.size();
    Real s = 0;
    for (const Real t : w) s += (t - m) * (t - m);
    *mean = m;
    return s / w.size();
  };
  r.reference = [spread](const Real* phi) {
    const Real d = expq(phi[0]);
    const Real xi = x[0] - d;
    const Real n = kValues;
    Real mean = 0;
    if (phi[1] == 0) {
      std::vector<Real> w;
      Real logs = 0;
      for (const double v : x) {
        w.push_back(logq(v - xi));
        logs += w.back();
      }
      return -logs - n / 2 * logq(spread(w, &mean)) - n / 2 * (1 + kLogTwoPi);
    }
    const Real lamda = d * sqrtq(phi[1]);
    std::vector<Real> z;
    Real rest = 0;
    for (const double v : x) {
      const Real y = (v - xi) / lamda;
      z.push_back(asinhq(y));
      rest += log1pq(y * y) / 2;
    }
    return -n / 2 * logq(spread(z, &mean)) - n * logq(lamda) - rest - n / 2 * (1 + kLogTwoPi);
  };
  r.law = r.reference;
  r.lawTolerance = 1e-13;
  r.ownDensity = [](const double* phi) {
    const double d = std::exp(phi[0]);
    const double xi = x[0] - d, lamda = d * std::sqrt(phi[1]);
    double mean = 0.0, squares = 0.0;
    for (const double v : x) mean += std::asinh((v - xi) / lamda) / kValues;
    for (const double v : x) squares += std::pow(std::asinh((v - xi) / lamda) - mean, 2);
    const double delta = 1.0 / std::sqrt(squares / kValues);
    double sum = 0.0;
    for (const double v : x) {
      sum += LogDensity(kDistJohnsonSU, {xi, lamda, -delta * mean, delta}, v);
    }
    return sum;
  };
  return r;
}

// ---- the inverse Weibull towards the largest extreme value law ----

Ridge InverseWeibull() {
  static const std::vector<double> x =
      Quantiles([](double p) { return 10.0 - 2.0 * std::log(-std::log(p)); });
  static const OffsetPoints points = [] {
    OffsetPoints o;
    o.smallest = x.front();
    o.range = x.back() - x.front();
    double sum = 0.0;
    for (const double v : x) {
      o.y.push_back(v - o.smallest);
      sum += v - o.smallest;
    }
    o.meanOffset = sum / kValues;
    return o;
  }();
  Ridge r;
  r.name = "inverse Weibull towards the largest extreme value law";
  r.dim = 2;
  r.limit = 1;
  r.others = {std::log(1.7)};
  r.terms = [](const double* th, Local& at) {
    double lambda = 0.0;
    return inverseweibull_ridge::RidgeTerms(points, th, at, &lambda);
  };
  // Location x(1) - c / xi, shape a = 1 / xi, the rate b at its best
  // (b^-a = n / sum t^-a): n ln a - a n ln b - (a + 1) sum ln t - n, t = x -
  // location. At xi = 0 the largest extreme value law of scale c, its
  // location mu at its best (e^(mu / c) = n / sum e^(-x / c)).
  r.reference = [](const Real* phi) {
    const Real c = expq(phi[0]);
    const Real xi = phi[1];
    const Real n = kValues;
    std::vector<Real> e;
    if (xi == 0) {
      Real sum = 0;
      for (const double v : x) {
        e.push_back(-(v - x[0]) / c);
        sum += (v - x[0]) / c;
      }
      const Real mu = c * (logq(static_cast<Real>(n)) - LogSumExp(e));  // from x(1)
      return -n * logq(c) - (sum - n * mu / c) - n;
    }
    const Real a = 1 / xi;
    Real logs = 0;
    for (const double v : x) {
      const Real t = (v - x[0]) + c / xi;
      e.push_back(-a * logq(t));
      logs += logq(t);
    }
    const Real lnb = (LogSumExp(e) - logq(static_cast<Real>(n))) / a;
    return n * logq(a) - a * n * lnb - (a + 1) * logs - n;
  };
  r.law = r.reference;
  r.lawTolerance = 1e-13;
  r.ownDensity = [](const double* phi) {
    const double c = std::exp(phi[0]), xi = phi[1];
    const double location = x[0] - c / xi, a = 1.0 / xi;
    std::vector<Real> e;
    for (const double v : x) e.push_back(-a * logq(v - location));
    const double b =
        static_cast<double>(expq((LogSumExp(e) - logq(static_cast<Real>(kValues))) / a));
    double sum = 0.0;
    for (const double v : x) sum += LogDensity(kDistInverseWeibull, {location, a, b, 0.0}, v);
    return sum;
  };
  return r;
}

// ---- the beta and Pearson 6 laws towards the gamma law ----

DoublePackage PackageOf(const std::vector<double>& x) {
  DoublePackage p(static_cast<int>(x.size()));
  for (std::size_t i = 0; i < x.size(); ++i) p[static_cast<int>(i)] = x[i];
  return p;
}

Real LogBeta(Real p, Real q) { return lgammaq(p) + lgammaq(q) - lgammaq(p + q); }

// The gamma law of shape p and scale s above c.
Real GammaLaw(const std::vector<double>& x, Real c, Real s, Real p) {
  Real sum = 0;
  for (const double v : x) {
    const Real u = (v - c) / s;
    sum += (p - 1) * logq(u) - u - logq(s) - lgammaq(p);
  }
  return sum;
}

// theta = (ln gap, ln s, ln p, ln(kappa - kLeastRidgeKappa)): c = x(1) - gap,
// q = 1 / kappa, the Pearson 6 of scale b = s q (beta: on c to c + s q).
Ridge TowardsGamma(likelihood::RidgeTail tail) {
  static const std::vector<double> x =
      Quantiles([](double p) { return 1.0 + 3.0 * (std::sqrt(-2.0 * std::log1p(-p)) + p); });
  static const DoublePackage data = PackageOf(x);
  const bool beta = tail == likelihood::RidgeTail::kBeta;
  Ridge r;
  r.name = beta ? "beta towards the gamma law" : "Pearson 6 towards the gamma law";
  r.dim = 4;
  r.limit = 3;
  r.logarithmic = true;
  r.atLimit = 1e-3 * likelihood::kLeastRidgeKappa;
  r.beyond = true;
  r.lawAt = -likelihood::kLeastRidgeKappa;
  r.others = {std::log(0.3), std::log(1.4), std::log(2.2)};
  r.terms = [tail](const double* th, Local& at) {
    return likelihood::GammaRidge(data, data.count, x[0], 0.0, true, tail, th, at);
  };
  r.reference = [beta](const Real* phi) {
    const Real c = x[0] - expq(phi[0]);
    const Real s = expq(phi[1]), p = expq(phi[2]);
    const Real q = 1 / (likelihood::kLeastRidgeKappa + phi[3]);
    const Real b = s * q;
    const Real lbeta = LogBeta(p, q);
    Real sum = 0;
    for (const double v : x) {
      const Real t = v - c;
      sum += beta ? (p - 1) * logq(t) + (q - 1) * log1pq(-t / b) - p * logq(b) - lbeta
                  : (p - 1) * logq(t / b) - (p + q) * log1pq(t / b) - logq(b) - lbeta;
    }
    return sum;
  };
  r.law = [](const Real* phi) {
    return GammaLaw(x, x[0] - expq(phi[0]), expq(phi[1]), expq(phi[2]));
  };
  // Per value the member of q = 1e8 differs from the gamma law by some
  // (u^2 - 2 p u) / (2 q).
  r.lawTolerance = 1e-7;
  r.ownDensity = [tail](const double* phi) {
    const double c = x[0] - std::exp(phi[0]), s = std::exp(phi[1]), p = std::exp(phi[2]);
    const double q = 1.0 / (likelihood::kLeastRidgeKappa + phi[3]);
    double sum = 0.0;
    for (const double v : x) {
      sum += tail == likelihood::RidgeTail::kBeta
                 ? LogDensity(kDistBeta, {c, c + s * q, p, q}, v)
                 : LogDensity(kDistPearson6, {c, s * q, p, q}, v);
    }
    return sum;
  };
  return r;
}

// theta = (ln gap, ln s, ln q, ln(kappa - kLeastRidgeKappa)): the Pearson 6
// of first shape p = 1 / kappa, second q and scale 1 / (s p), towards the
// Pearson 5 law of shape q and scale 1 / s.
Ridge TowardsPearson5() {
  static const std::vector<double> x =
      Quantiles([](double p) { return 1.0 + 3.0 * (std::sqrt(-2.0 * std::log1p(-p)) + p); });
  static const DoublePackage data = PackageOf(x);
  Ridge r;
  r.name = "Pearson 6 towards the Pearson 5 law";
  r.dim = 4;
  r.limit = 3;
  r.logarithmic = true;
  r.atLimit = 1e-3 * likelihood::kLeastRidgeKappa;
  r.beyond = true;
  r.lawAt = -likelihood::kLeastRidgeKappa;
  r.others = {std::log(0.7), -std::log(4.0), std::log(2.6)};
  r.terms = [](const double* th, Local& at) {
    return likelihood::Pearson5Ridge(data, data.count, x[0], th, at);
  };
  r.reference = [](const Real* phi) {
    const Real c = x[0] - expq(phi[0]);
    const Real s = expq(phi[1]), q = expq(phi[2]);
    const Real p = 1 / (likelihood::kLeastRidgeKappa + phi[3]);
    const Real b = 1 / (s * p);
    const Real lbeta = LogBeta(p, q);
    Real sum = 0;
    for (const double v : x) {
      const Real z = (v - c) / b;
      // (p - 1) ln z - (p + q) ln(1 + z) as -(p - 1) ln(1 + 1/z) - (q + 1)
      // ln(1 + z): z is some p here.
      sum += -(p - 1) * log1pq(1 / z) - (q + 1) * log1pq(z) - logq(b) - lbeta;
    }
    return sum;
  };
  r.law = [](const Real* phi) {
    const Real c = x[0] - expq(phi[0]);
    const Real scale = 1 / expq(phi[1]), q = expq(phi[2]);
    Real sum = 0;
    for (const double v : x) {
      const Real z = v - c;
      sum += q * logq(scale / z) - logq(z) - scale / z - lgammaq(q);
    }
    return sum;
  };
  r.lawTolerance = 1e-7;
  r.ownDensity = [](const double* phi) {
    const double c = x[0] - std::exp(phi[0]), s = std::exp(phi[1]), q = std::exp(phi[2]);
    const double p = 1.0 / (likelihood::kLeastRidgeKappa + phi[3]);
    double sum = 0.0;
    for (const double v : x) sum += LogDensity(kDistPearson6, {c, 1.0 / (s * p), p, q}, v);
    return sum;
  };
  return r;
}

// ---- the log-logistic towards the logistic law ----

// theta = (a / s0, ln s, kappa): the log-logistic of shape 1 / kappa, scale
// beta = s / kappa and minimum a - beta, whose log-density is ln(P / beta)
// + (P - 1) ln z - 2 ln(1 + z^P), z = 1 + kappa (x - a) / s.
Ridge Loglogistic() {
  static const std::vector<double> x =
      Quantiles([](double p) { return 20.0 + 2.0 * std::log(p / (1.0 - p)) + 3.0 * p * p; });
  static const DoublePackage data = PackageOf(x);
  constexpr double s0 = 2.0;
  Ridge r;
  r.name = "log-logistic towards the logistic law";
  r.dim = 3;
  r.limit = 2;
  r.atLimit = loglogistic::kLimitKappa;
  r.beyond = true;
  r.others = {21.0 / s0, std::log(2.2)};
  r.terms = [](const double* th, Local& at) {
    return loglogistic::LogisticRidgeLocal(data, data.count, s0, th, at);
  };
  r.reference = [](const Real* phi) {
    const Real a = phi[0] * s0, s = expq(phi[1]), kappa = phi[2];
    const Real shape = 1 / kappa;
    Real sum = 0;
    for (const double v : x) {
      const Real l = log1pq(kappa * (v - a) / s);  // ln z
      const Real power = l / kappa;                // ln z^P
      const Real tail = power > 0 ? power + log1pq(expq(-power)) : log1pq(expq(power));
      sum += logq(kappa / s) + logq(shape) + (shape - 1) * l - 2 * tail;
    }
    return sum;
  };
  r.law = [](const Real* phi) {
    const Real a = phi[0] * s0, s = expq(phi[1]);
    Real sum = 0;
    for (const double v : x) {
      const Real z = fabsq((v - a) / s);
      sum += -z - 2 * log1pq(expq(-z)) - logq(s);
    }
    return sum;
  };
  // Per value the member of kappa = 1e-8 differs from the law by some
  // kappa u^2.
  r.lawTolerance = 1e-7;
  r.ownDensity = [](const double* phi) {
    const double a = phi[0] * s0, s = std::exp(phi[1]), kappa = phi[2];
    double sum = 0.0;
    for (const double v : x) {
      sum += LogDensity(kDistLoglogistic, {a - s / kappa, 1.0 / kappa, s / kappa, 0.0}, v);
    }
    return sum;
  };
  return r;
}

TEST(LimitTerms, NextToEachLimitLawAndOnItTheTermsAreTheFamilysLikelihood) {
  const Ridge ridges[] = {JohnsonSU(), InverseWeibull(), TowardsGamma(likelihood::RidgeTail::kBeta),
                          TowardsGamma(likelihood::RidgeTail::kPearson6), TowardsPearson5(),
                          Loglogistic()};
  for (const Ridge& r : ridges) {
    for (const double distance : {1e-3, 1e-5, 1e-7, 0.0}) {
      SCOPED_TRACE(testing::Message() << r.name << ", v " << distance << " from the limit law");
      double phi[4] = {};
      for (int i = 0; i < r.dim; ++i) phi[i] = r.others[i];
      phi[r.limit] = distance == 0.0 ? r.atLimit : distance;
      ExpectTermsAt(r, phi);
    }
  }
}

}  // namespace limit_terms
