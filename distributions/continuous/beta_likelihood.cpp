// The likelihood of the beta distribution over the points of a fit: its
// value and gradient, the Newton steps that polish an answer and the climb
// that hands over to the ridge towards the gamma law.
#include "distributions/continuous/beta_fit.h"

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "distributions/catalogue.h"
#include "distributions/continuous/beta_moments.h"
#include "distributions/continuous/beta_sums.h"
#include "distributions/continuous/dist_beta.h"
#include "distributions/continuous/dist_gamma.h"
#include "distributions/continuous/gamma_ridge.h"
#include "distributions/continuous/gamma_services.h"
#include "distributions/continuous/likelihood_ascent.h"
#include "distributions/continuous/likelihood_newton.h"
#include "distributions/continuous/likelihood_steps.h"
#include "distributions/continuous/location_profile.h"
#include "distributions/internal.h"
#include "numerics/brcmath.h"
#include "shared/calcexcept.h"
#include "shared/checkedmath.h"
#include "statistics/tallydoc.h"

using beta_fit::BetaDerivatives;
using beta_fit::BetaSums;
using beta_fit::BetaSumsAt;
using beta_fit::EndSums;
using beta_fit::kBig;
using beta_fit::kInf;

namespace {

// The sum of the logarithms of the k distances d of a block: one of their
// product (likelihood::SumLog), or one of each where `eachLog` (the ascent
// near the normal law, whose shapes of up to hundreds multiply the sums'
// rounding: the product's changed the fits it reached there).
double SumLogs(const double* d, int k, bool eachLog) {
  if (!eachLog) return likelihood::SumLog(d, k);
  double sum = 0.0;
  for (int j = 0; j < k; ++j) sum += mx::log(d[j]);
  return sum;
}

}  // namespace

namespace beta_fit {

// With `lower` given (a held minimum and a maximum above every point), the
// sums from the minimum are taken from it and only those from the maximum
// are summed. The logarithms of the distances are summed by SumLogs.
BetaSums BetaSumsAt(const double* x, int n, const double* v, bool skipAtMinimum,
                    const BetaSums* lower, bool eachLog, bool skipAtMaximum) {
  const double min = v[0];
  const double max = v[1];
  const double p = v[2];
  const double q = v[3];
  BetaSums s;
  if (!(p > 0.0) || !(q > 0.0) || !(min < max) || !std::isfinite(p) || !std::isfinite(q)) {
    s.value = -kInf;
    return s;
  }
  const double range = max - min;
  const double logRange = mx::log(range);
  const double logBeta = betaln(p, q);
  bool pole = false;
  bool zero = false;
  double endTerms = 0.0;
  // The values go in blocks: the distances of a block's values inside the
  // ends first, the sums of their logarithms each as one logarithm of
  // their product (likelihood::SumLog), then the sums of their inverses in
  // loops of their own; the values on or beyond an end last.
  double ws[likelihood::kBlock], us[likelihood::kBlock];
  for (int first = 0; first < n; first += likelihood::kBlock) {
    const int last = n - first < likelihood::kBlock ? n : first + likelihood::kBlock;
    int k = 0;
    for (int i = first; i < last; ++i) {
      const double xi = x[i];
      if (xi > min && xi < max) {
        ws[k] = max - xi;
        us[k] = xi - min;
        ++k;
      }
    }
    s.s2 += SumLogs(ws, k, eachLog);
    for (int j = 0; j < k; ++j) {
      const double iw = 1.0 / ws[j];
      s.b += iw;
      s.b2 += iw * iw;
    }
    if (lower == nullptr) {
      s.s1 += SumLogs(us, k, eachLog);
      for (int j = 0; j < k; ++j) {
        const double iu = 1.0 / us[j];
        s.a += iu;
        s.a2 += iu * iu;
      }
    }
    s.count += k;
    if (k == last - first) continue;
    for (int i = first; i < last; ++i) {
      const double xi = x[i];
      if (xi > min && xi < max) continue;
      if (xi == min && skipAtMinimum) continue;
      if (xi == max && skipAtMaximum) continue;
      if (xi < min || xi > max) {
        zero = true;
        continue;
      }
      s.onEnds = true;
      const double shape = xi == min ? p : q;
      const double other = xi == min ? q : p;
      if (shape < 1.0) {
        pole = true;
      } else if (shape > 1.0) {
        zero = true;
      } else {
        // Shape exactly 1: the density (1 - z)^(other - 1) / (range B) at the
        // end, with z = 0.
        endTerms += (other - 1.0) * logRange - logBeta - other * logRange;
      }
    }
  }
  if (lower != nullptr) {
    s.s1 = lower->s1;
    s.a = lower->a;
    s.a2 = lower->a2;
  }
  if (zero) {
    s.value = -kInf;
  } else if (pole) {
    s.value = kInf;
  } else {
    s.value = (p - 1.0) * s.s1 + (q - 1.0) * s.s2 - s.count * logBeta -
              s.count * (p + q - 1.0) * logRange + endTerms;
  }
  return s;
}

void BetaDerivatives(const BetaSums& s, const double* v, double* g, double h[4][4]) {
  const double p = v[2];
  const double q = v[3];
  const double range = v[1] - v[0];
  const double c = s.count;
  const double psiSum = psif(p + q);
  const double triSum = tpsif(p + q);
  const double logRange = mx::log(range);
  g[0] = -(p - 1.0) * s.a + c * (p + q - 1.0) / range;
  g[1] = (q - 1.0) * s.b - c * (p + q - 1.0) / range;
  g[2] = s.s1 - c * (psif(p) - psiSum) - c * logRange;
  g[3] = s.s2 - c * (psif(q) - psiSum) - c * logRange;
  const double r2 = c * (p + q - 1.0) / (range * range);
  h[0][0] = (p - 1.0) * s.a2 - r2;
  h[1][1] = (q - 1.0) * s.b2 - r2;
  h[0][1] = h[1][0] = r2;
  h[0][2] = h[2][0] = s.a - c / range;
  h[0][3] = h[3][0] = -c / range;
  h[1][2] = h[2][1] = c / range;
  h[1][3] = h[3][1] = -s.b + c / range;
  h[2][2] = c * (tpsif(p) - triSum);
  h[3][3] = c * (tpsif(q) - triSum);
  h[2][3] = h[3][2] = -c * triSum;
}

namespace {

// The sums from each end over the points of `fit` strictly between the ends
// of v = (min, max, p, q), with their count m (1 where there are none);
// false outside the parameter space (p > 0, q >= 0, min < max).
bool SumsFromEnds(FitData& fit, const double* v, EndSums* lower, EndSums* upper, int* m) {
  const double min = v[0];
  const double max = v[1];
  if (!(v[2] > 0.0) || !(v[3] >= 0.0) || !(min < max)) return false;
  *lower = fit.FromMinimum(min, max);
  *upper = fit.FromMaximum(min, max);
  *m = upper->count == 0 ? 1 : upper->count;
  return true;
}

}  // namespace

double BetaLikelihood(FitData& fit, const double* v) {
  EndSums lower;
  EndSums upper;
  int m = 0;
  if (!SumsFromEnds(fit, v, &lower, &upper, &m)) return DBL_MAX;
  const double p = v[2];
  const double q = v[3];
  return -((p - 1.0) * lower.logs + (q - 1.0) * upper.logs - m * betaln(p, q) -
           m * (p + q - 1.0) * mx::log(v[1] - v[0]));
}

void BetaGradient(FitData& fit, const double* v, double* g) {
  EndSums lower;
  EndSums upper;
  int m = 0;
  if (!SumsFromEnds(fit, v, &lower, &upper, &m)) return;
  const double p = v[2];
  const double q = v[3];
  const double range = v[1] - v[0];
  const double logRange = mx::log(range);
  const double psiSum = psif(p + q);
  g[0] = (p - 1.0) * lower.inverses - m * (p + q - 1.0) / range;
  g[1] = m * (p + q - 1.0) / range - (q - 1.0) * upper.inverses;
  g[2] = m * logRange + m * (psif(p) - psiSum) - lower.logs;
  g[3] = m * logRange + m * (psif(q) - psiSum) - upper.logs;
}

}  // namespace beta_fit

namespace {

// Solves (A + lambda diag) d = g for the free unknowns by Cholesky; false
// when the damped matrix is not positive definite.
bool SolveDamped(const double h[4][4], const double* g, const bool* free, double lambda,
                 double* d) {
  int idx[4];
  int k = 0;
  for (int i = 0; i < 4; ++i) {
    if (free[i]) idx[k++] = i;
  }
  double l[4][4] = {};
  double y[4] = {};
  for (int i = 0; i < k; ++i) {
    for (int j = 0; j <= i; ++j) {
      double sum = h[idx[i]][idx[j]];
      if (i == j) sum += lambda * std::fmax(std::fabs(h[idx[i]][idx[i]]), 1e-300);
      for (int t = 0; t < j; ++t) sum -= l[i][t] * l[j][t];
      if (i == j) {
        if (!(sum > 0.0)) return false;
        l[i][i] = mx::sqrt(sum);
      } else {
        l[i][j] = sum / l[j][j];
      }
    }
  }
  for (int i = 0; i < k; ++i) {
    double sum = g[idx[i]];
    for (int t = 0; t < i; ++t) sum -= l[i][t] * y[t];
    y[i] = sum / l[i][i];
  }
  for (int i = 0; i < 4; ++i) d[i] = 0.0;
  for (int i = k - 1; i >= 0; --i) {
    double sum = y[i];
    for (int t = i + 1; t < k; ++t) sum -= l[t][i] * d[idx[t]];
    d[idx[i]] = sum / l[i][i];
  }
  for (int i = 0; i < 4; ++i) {
    if (!std::isfinite(d[i])) return false;
  }
  return true;
}

// The shapes (p, q) that maximise the likelihood for the ends of v and the
// sums s taken there (Newton steps on psi(p) - psi(p + q) = mean ln of the
// distances from the minimum over the range, and the same for q; no pass
// over the points), written into v[2], v[3] with the likelihood into s
// when more likely than the shapes v holds.
void BestShapes(BetaSums& s, double* v) {
  const double c = s.count;
  if (!(c > 0.0)) return;
  const double logRange = mx::log(v[1] - v[0]);
  const double a = s.s1 / c - logRange;
  const double b = s.s2 / c - logRange;
  double p = v[2];
  double q = v[3];
  auto value = [&](double pp, double qq) {
    return (pp - 1.0) * s.s1 + (qq - 1.0) * s.s2 - c * betaln(pp, qq) -
           c * (pp + qq - 1.0) * logRange;
  };
  for (int i = 0; i < 50; ++i) {
    const double tSum = tpsif(p + q);
    const double f1 = psif(p) - psif(p + q) - a;
    const double f2 = psif(q) - psif(p + q) - b;
    const double j11 = tpsif(p) - tSum;
    const double j22 = tpsif(q) - tSum;
    const double det = j11 * j22 - tSum * tSum;
    if (!(det > 0.0)) return;
    // Newton step in (ln p, ln q), so that both stay positive.
    const double dp = (j22 * f1 + tSum * f2) / det;
    const double dq = (tSum * f1 + j11 * f2) / det;
    const double np = p * mx::exp(std::fmax(-2.0, std::fmin(2.0, -dp / p)));
    const double nq = q * mx::exp(std::fmax(-2.0, std::fmin(2.0, -dq / q)));
    const bool done = std::fabs(np - p) <= 1e-12 * p && std::fabs(nq - q) <= 1e-12 * q;
    p = np;
    q = nq;
    if (done) break;
  }
  const double best = value(p, q);
  if (std::isfinite(best) && best > s.value) {
    v[2] = p;
    v[3] = q;
    s.value = best;
  }
}

// Where the passes put an end on the data, the distance the maximum wants
// from it is unknown: the ends of w (the sums s at them) are also tried 1%
// and 10% of the data range out (nudge the 0.1%), each with its best shapes
// for the sums there, and w and s become the most likely of these.
void PolishFarther(const double* x, int n, double dmin, double dmax, bool holdMinimum,
                   bool onMinimum, bool onMaximum, double nudge, double* w, BetaSums& s) {
  if (std::isfinite(s.value)) BestShapes(s, w);
  for (const double factor : {10.0, 100.0}) {
    double trial[4] = {w[0], w[1], w[2], w[3]};
    if (onMinimum) trial[0] = dmin - factor * nudge;
    if (onMaximum) trial[1] = dmax + factor * nudge;
    const bool lowerKept = holdMinimum && std::isfinite(s.value);
    BetaSums t = BetaSumsAt(x, n, trial, holdMinimum, lowerKept ? &s : nullptr);
    likelihood::AfterPass();
    if (!std::isfinite(t.value)) continue;
    BestShapes(t, trial);
    if (!(t.value <= s.value)) {
      for (int i = 0; i < 4; ++i) w[i] = trial[i];
      s = t;
    }
  }
}

// Levenberg-Marquardt steps on the Newton system with the analytic
// Hessian, each from one pass over the points, in the coordinates u with
// min = dmin - e^u0, max = dmax + e^u1, p = e^u2, q = e^u3: every u is
// admissible, and no step reaches a data extreme or a shape of 0. From w
// (the sums s at it), both updated to each step taken, which taken(w)
// follows; at most maxSteps. The steps end where q passes `ridgeStart`
// (following the ridge towards the gamma law: the ridge's own ascent goes
// on from there). Answers whether they converged.
template <class Taken>
bool PolishSteps(const double* x, int n, double dmin, double dmax, bool holdMinimum,
                 bool holdMaximum, int maxSteps, double ridgeStart, double* w, BetaSums& s,
                 Taken&& taken) {
  bool converged = false;
  const bool free[4] = {!holdMinimum, !holdMaximum, true, true};
  double lambda = 0.0;
  for (int iter = 0; iter < maxSteps; ++iter) {
    const double p = w[2];
    const double q = w[3];
    double g[4];
    double h[4][4];
    BetaDerivatives(s, w, g, h);
    // The Newton system carried over to u by the first derivatives of the
    // maps: the step is the Newton step in the parameters, taken
    // multiplicatively in the distances to the data and in the shapes.
    const double jac[4] = {free[0] ? -(dmin - w[0]) : 0.0, free[1] ? w[1] - dmax : 0.0, p, q};
    double gu[4];
    double hu[4][4];
    for (int i = 0; i < 4; ++i) {
      gu[i] = g[i] * jac[i];
      for (int j = 0; j < 4; ++j) hu[i][j] = h[i][j] * jac[i] * jac[j];
    }
    double d[4];
    bool accepted = false;
    for (int tries = 0; tries < 30 && !accepted; ++tries) {
      if (!SolveDamped(hu, gu, free, lambda, d)) {
        lambda = lambda == 0.0 ? 0.1 : lambda * 10.0;
        continue;
      }
      double gain = 0.0;
      double largest = 0.0;
      for (int i = 0; i < 4; ++i) {
        gain += gu[i] * d[i];
        largest = std::fmax(largest, std::fabs(d[i]));
      }
      // Converged: the step promises less than about 1e-10 of
      // log-likelihood whatever the number of points, or less than the
      // rounding of the sums over them.
      if (gain < std::fmax(2e-10, 1e-14 * std::fabs(s.value)) || lambda > 1e4) {
        // A step that gains nothing yet moves far is a ridge running to a
        // limit of the family, not a maximum.
        converged = lambda == 0.0 && largest < 1e-2;
        iter = maxSteps;
        break;
      }
      // A step changes no parameter by more than a factor e^4.
      const double tau = largest > 4.0 ? 4.0 / largest : 1.0;
      double trial[4];
      trial[0] = free[0] ? dmin - (dmin - w[0]) * mx::exp(tau * d[0]) : w[0];
      trial[1] = free[1] ? dmax + (w[1] - dmax) * mx::exp(tau * d[1]) : w[1];
      trial[2] = p * mx::exp(tau * d[2]);
      trial[3] = q * mx::exp(tau * d[3]);
      const BetaSums t =
          BetaSumsAt(x, n, trial, holdMinimum, holdMinimum ? &s : nullptr, false, holdMaximum);
      if (std::isfinite(t.value) && t.value > s.value) {
        const double improvement = t.value - s.value;
        for (int i = 0; i < 4; ++i) w[i] = trial[i];
        s = t;
        accepted = true;
        lambda = lambda > 1e-3 ? lambda / 10.0 : 0.0;
        taken(w);
        if (improvement < 1e-12) iter = maxSteps;
        if (w[3] > ridgeStart) iter = maxSteps;
      } else {
        likelihood::AfterPass();
        lambda = lambda == 0.0 ? 0.1 : lambda * 10.0;
      }
    }
    if (!accepted) break;
  }
  return converged;
}

// An answer v = (min, max, p, q) with its minimum on the pole at the
// smallest value x1 (p below 1) and its maximum beyond the largest, where
// the likelihood of the values above the minimum rises as p nears 1 (as
// next to the gamma law of shape 1, the exponential law): the steps that
// polish it with the minimum held creep towards p = 1 for as many passes
// as they are given, each over all the values, and end where they ran out.
// Where the profile of that likelihood over p has one top, the most likely
// law with the pole has p on the last double below 1 and the scale s and
// 1 / q the most likely for it: Newton steps in the ridge's terms, the
// first shape held on that bound (likelihood::Climb::Hold), from v's scale
// and second shape, which follow the likelihood where it rises all the way
// to the ridge's largest second shape. True with `bound` at that law where
// the steps reach its top, the likelihood there still rises with p (the
// profile's slope: its top lies beyond the bound) and it is more likely
// than v. The steps end where a full step would gain less than `stop`, at
// most maxPasses passes; on many values they run on the thinned samples
// first (likelihood::AscendThinned), and take a few passes over all of
// them from there whatever their number.
bool FirstShapeOnBound(const DoublePackage& data, int n, double x1, double dmax, double stop,
                       int maxPasses, const double* v, double* bound) {
  const double q = v[3];
  const double kappa = 1.0 / q - likelihood::kLeastRidgeKappa;
  if (!(v[0] == x1) || !(v[1] > dmax) || !(v[2] < 1.0) || !(kappa > 0.0)) return false;
  // v in the ridge's terms, with its own first shape.
  const double theta[3] = {mx::log((v[1] - v[0]) / q), mx::log(v[2]), mx::log(kappa)};
  likelihood::Local start;
  const bool valued = likelihood::GammaRidge(data, n, x1, x1, false,
                                             likelihood::RidgeTail::kBeta, theta, start);
  likelihood::AfterPass();
  if (!valued) return false;
  double t[2] = {theta[0], theta[2]};
  // The steps in the ridge's terms (ln s, ln p, ln(1 / q - the least)), the
  // first shape held on its bound: over the `count` values of `values`,
  // from t.
  likelihood::Limits limits;
  limits.stop = stop;
  limits.maxPasses = maxPasses;
  limits.fullStepTest = true;
  likelihood::Climb<3> steps(limits);
  steps.Hold(1, mx::log(std::nextafter(1.0, 0.0)));
  const auto climb = [&](const DoublePackage& values, int count) {
    return steps.Run(2, t, [&](const double* full, likelihood::Local& at) {
             return likelihood::GammaRidge(values, count, x1, x1, false, likelihood::RidgeTail::kBeta,
                                           full, at);
           }) == likelihood::Ascent::Converged;
  };
  // On many values the thinned samples first, all the values from where
  // they ended.
  const bool reached =
      likelihood::Thinnable(n)
          ? likelihood::AscendThinned(data, n, true,
                                      [&](const DoublePackage& values, int count, int) {
                                        return climb(values, count) ? 1 : 0;
                                      }) != 0
          : climb(data, n);
  if (!reached) return false;
  // The last steps ran over all the values: their top, with the held
  // shape's derivative after the free ones'.
  const likelihood::Local& top = steps.At();
  if (!(top.gradient[2] > 0.0) || !(top.value > start.value)) return false;
  const double shape = 1.0 / (likelihood::kLeastRidgeKappa + mx::exp(t[1]));
  bound[0] = x1;
  bound[1] = x1 + mx::exp(t[0]) * shape;
  bound[2] = std::nextafter(1.0, 0.0);
  bound[3] = shape;
  return bound[1] > dmax && std::isfinite(bound[1]);
}

// The pole rule: each free end of v beyond the data whose shape is below 1
// (the likelihood rising without bound as it nears the data's extreme,
// where the steps creep towards it by a number of doubles that depends on
// the data's units) moved onto the last double beyond that extreme, the
// others polished with it held there (at most maxSteps steps); v there
// where more likely, every point counted.
void OnLastDoubles(const double* x, int n, double dmin, double dmax, bool holdMinimum,
                   int maxSteps, double* v) {
  const double beside[2] = {std::nextafter(dmin, -kInf), std::nextafter(dmax, kInf)};
  const bool moved[2] = {!holdMinimum && v[2] < 1.0 && v[0] < beside[0],
                         v[3] < 1.0 && v[1] > beside[1]};
  if (!moved[0] && !moved[1]) return;
  const double atEstimate = BetaSumsAt(x, n, v, holdMinimum).value;
  likelihood::AfterPass();
  double w[4] = {v[0], v[1], v[2], v[3]};
  for (int k = 0; k < 2; ++k) {
    if (moved[k]) w[k] = beside[k];
  }
  BetaSums s = BetaSumsAt(x, n, w, holdMinimum);
  likelihood::AfterPass();
  if (!std::isfinite(s.value)) return;
  // The end on its last double stays there while the shape stays below 1.
  const bool heldMinimum = holdMinimum || moved[0];
  PolishSteps(x, n, dmin, dmax, heldMinimum, moved[1], maxSteps, kInf, w, s,
              [](double*) { likelihood::AfterPass(); });
  if (s.value > atEstimate && (!moved[0] || w[2] < 1.0) && (!moved[1] || w[3] < 1.0)) {
    for (int i = 0; i < 4; ++i) v[i] = w[i];
  }
}

}  // namespace

bool DistBeta::LikelihoodFit::PolishEstimate(const beta_fit::FitData& points, bool holdMinimum,
                                             double* v, int maxSteps, bool report,
                                             bool leaveForRidge, bool onPoles) {
  const double* x = points.x;
  const int n = points.n;
  const double dmin = points.low;
  const double dmax = points.high;
  // The passes keep the minimum at or below the smallest point and the
  // maximum at or above the largest. A shape below 1 on a data extreme is a
  // pole there: the likelihood grows without bound, and the estimate stays
  // as the passes left it. A shape above 1 there gives the point density 0.
  const bool onMinimum = !holdMinimum && !(v[0] < dmin);
  const bool onMaximum = !(v[1] > dmax);
  const double nudge = 1e-3 * (dmax - dmin > 0.0 ? dmax - dmin : 1.0);
  const bool poleMinimum = onMinimum && v[2] < 1.0;
  const bool poleMaximum = onMaximum && v[3] < 1.0;
  if (poleMinimum || poleMaximum) {
    // The other end on a data extreme with a shape above 1 would give that
    // point density 0: it moves just outside the data.
    double w[4] = {v[0], v[1], v[2], v[3]};
    if (onMaximum && v[3] > 1.0) w[1] = dmax + nudge;
    if (onMinimum && v[2] > 1.0) w[0] = dmin - nudge;
    // The minimum on its pole where the likelihood of the values above it
    // rises towards a first shape of 1: the law on that bound.
    double bound[4];
    if (onPoles && poleMinimum && !poleMaximum &&
        FirstShapeOnBound(*points.package, n, dmin, dmax, 1e-6 * tolerance_, kClimbSteps, w,
                          bound)) {
      for (int i = 0; i < 4; ++i) w[i] = bound[i];
    } else if (onPoles) {
      // The ends on their poles held there, the points on them left out:
      // the steps take the others to the top of the rest's likelihood,
      // where the passes stopped on a relative change of it.
      const bool heldMinimum = holdMinimum || poleMinimum;
      const double atEstimate = BetaSumsAt(x, n, v, heldMinimum, nullptr, false, poleMaximum).value;
      likelihood::AfterPass();
      BetaSums s = BetaSumsAt(x, n, w, heldMinimum, nullptr, false, poleMaximum);
      likelihood::AfterPass();
      if (std::isfinite(s.value)) {
        BestShapes(s, w);
        PolishSteps(x, n, dmin, dmax, heldMinimum, poleMaximum, maxSteps, kInf, w, s,
                    [](double*) { likelihood::AfterPass(); });
        if (!(s.value > atEstimate) || !(w[2] < 1.0 || !poleMinimum) ||
            !(w[3] < 1.0 || !poleMaximum)) {
          for (int i = 0; i < 4; ++i) w[i] = v[i];
          if (onMaximum && v[3] > 1.0) w[1] = dmax + nudge;
          if (onMinimum && v[2] > 1.0) w[0] = dmin - nudge;
        }
      }
    }
    for (int i = 0; i < 4; ++i) v[i] = w[i];
    return false;
  }
  const bool zero = (onMinimum && v[2] > 1.0) || (onMaximum && v[3] > 1.0);
  // The free ends strictly outside the data, so that every point counts
  // with a positive density.
  double w[4] = {v[0], v[1], v[2], v[3]};
  if (onMinimum) w[0] = dmin - nudge;
  if (onMaximum) w[1] = dmax + nudge;
  BetaSums s = BetaSumsAt(x, n, w, holdMinimum);
  likelihood::AfterPass();
  double atEstimate = zero ? -kInf : s.value;
  if (!zero && (onMinimum || onMaximum)) {
    atEstimate = BetaSumsAt(x, n, v, holdMinimum).value;
    likelihood::AfterPass();
  }
  if (onMinimum || onMaximum) {
    PolishFarther(x, n, dmin, dmax, holdMinimum, onMinimum, onMaximum, nudge, w, s);
  } else if (holdMinimum && std::isfinite(s.value)) {
    // A held minimum's start takes its shapes from the moments with the
    // minimum there, which may lie far from the best for its ends (a first
    // shape of 1e-5 where the best is near 1, which the steps would creep
    // to): the best shapes for the ends, from the sums just taken.
    BestShapes(s, w);
  }
  if (!std::isfinite(s.value)) return false;
  // Each step taken is shown where `report`.
  const auto taken = [&](double* at) {
    if (report) {
      likelihood::CountPass();
      family_.Report(at);
    } else {
      likelihood::AfterPass();
    }
  };
  const bool converged = PolishSteps(x, n, dmin, dmax, holdMinimum, false, maxSteps,
                                     leaveForRidge ? kRidgeStart : kInf, w, s, taken);
  if (s.value > atEstimate) {
    for (int i = 0; i < 4; ++i) v[i] = w[i];
  }
  if (onPoles) OnLastDoubles(x, n, dmin, dmax, holdMinimum, maxSteps, v);
  return converged;
}

bool DistBeta::LikelihoodFit::RidgeMle(const DoublePackage& data, int n, double* v,
                                       bool freeMinimum, int maxPasses) {
  const double x1 = points_.low;
  const double xn = points_.high;
  double fit[4] = {v[0], v[1], v[2], v[3]};
  likelihood::Climb<4> climb(family_, likelihood::RidgeLimits(1e-6 * tolerance_, maxPasses));
  if (!likelihood::RidgeAscent(climb, data, n, x1, xn - x1, freeMinimum,
                               likelihood::RidgeTail::kBeta, fit)) {
    return false;
  }
  if (!(fit[1] > xn) || !(fit[1] < kBig) || !(fit[3] < kBig)) return false;
  for (int i = 0; i < 4; ++i) v[i] = fit[i];
  return true;
}

bool DistBeta::LikelihoodFit::GammaLimit(const DoublePackage& data, int n, double* v,
                                         bool freeMinimum, bool walk, int maxPasses) {
  const double x1 = points_.low;
  const double xn = points_.high;
  double fit[4] = {v[0], v[1], v[2], v[3]};
  likelihood::Climb<4> climb(family_, likelihood::RidgeLimits(1e-6 * tolerance_, maxPasses));
  if (!likelihood::GammaLimitAscent(climb, data, n, x1, xn - x1, freeMinimum,
                                    likelihood::RidgeTail::kBeta, walk, fit)) {
    return false;
  }
  if (!(fit[1] > xn) || !(fit[1] < kBig) || !(fit[3] < kBig)) return false;
  for (int i = 0; i < 4; ++i) v[i] = fit[i];
  return true;
}

DistBeta::LikelihoodFit::Reached DistBeta::LikelihoodFit::Climb(bool freeMinimum,
                                                                const beta_fit::FitData& points,
                                                                int maxSteps, int from, double* v,
                                                                double* ended) {
  const DoublePackage& data = *points.package;
  const int n = points.n;
  double climbed[4] = {v[0], v[1], v[2], v[3]};
  Reached reached = kNoMaximum;
  if (from != kOnRidge && PolishEstimate(points, !freeMinimum, climbed, maxSteps, true, true)) {
    reached = kPolished;
  } else if (from != kOnRidge && climbed[3] > kRidgeStart && climbed[3] > kGammaLimitGrowth * v[3] &&
             GammaLimit(data, n, climbed, freeMinimum, true, kGammaLimitPasses)) {
    reached = kOnRidge;
  } else if (from == kOnRidge && !(climbed[3] < 0.1 * likelihood::kLargestRidgeShape) &&
             GammaLimit(data, n, climbed, freeMinimum, true, maxSteps)) {
    reached = kOnRidge;
  } else if ((from == kOnRidge || climbed[3] > kRidgeStart) &&
             RidgeMle(data, n, climbed, freeMinimum, maxSteps)) {
    reached = kOnRidge;
  }
  if (ended != nullptr) {
    for (int i = 0; i < 4; ++i) ended[i] = climbed[i];
  }
  if (reached != kNoMaximum) {
    for (int i = 0; i < 4; ++i) v[i] = climbed[i];
  }
  return reached;
}

bool DistBeta::LikelihoodFit::OnBothPoles(double* v) {
  if (points_.n == 0) return false;
  double w[4] = {std::nextafter(points_.low, -kInf), std::nextafter(points_.high, kInf), v[2],
                 v[3]};
  BetaSums s = BetaSumsAt(points_.x, points_.n, w, false);
  likelihood::AfterPass();
  if (!std::isfinite(s.value)) return false;
  BestShapes(s, w);
  if (!(w[2] < 1.0 && w[3] < 1.0) || !std::isfinite(s.value)) return false;
  for (int i = 0; i < 4; ++i) v[i] = w[i];
  return true;
}
