// The likelihood fit of the beta distribution: the likelihood and its
// gradient over the points, the Newton ascents (near the gamma and normal
// limits too) and the quasi-Newton passes that back them up.
#include "distributions/continuous/dist_beta.h"

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "distributions/catalogue.h"
#include "distributions/continuous/beta_moments.h"
#include "distributions/continuous/dist_gamma.h"
#include "distributions/continuous/gamma_ridge.h"
#include "distributions/continuous/gamma_services.h"
#include "distributions/continuous/likelihood_ascent.h"
#include "distributions/continuous/likelihood_newton.h"
#include "distributions/continuous/location_profile.h"
#include "distributions/internal.h"
#include "numerics/brcmath.h"
#include "shared/calcexcept.h"
#include "shared/checkedmath.h"
#include "statistics/tallydoc.h"

namespace {

// Message ids of the likelihood fit.
constexpr int kMleEndsOutOfOrderId = 230;
constexpr int kMleStartOutOfRangeId = 231;
constexpr int kMleNotConvergedId = 233;

// The bounds of the likelihood search stay clear of the largest double.
constexpr double kBig = DBL_MAX / 1000.0;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

using beta_moments::MomentEnds;
using beta_moments::MomentSolution;
using beta_moments::StartInOrder;

}  // namespace

// ---- likelihood and gradient ----

namespace {

// The sums over the points strictly between the ends, taken from one end:
// the logarithms and the inverses of the distances from that end, and the
// number of those points.
struct EndSums {
  double logs = 0.0;
  double inverses = 0.0;
  int count = 0;
};

bool SameValue(double u, double v) {
  return std::bit_cast<std::uint64_t>(u) == std::bit_cast<std::uint64_t>(v);
}

// The latest sums from one end, by the pair of ends that selects the
// points.
class EndSumsMemo {
 public:
  bool Find(double end, double other, EndSums* sums) const {
    for (const Entry& e : entries_) {
      if (e.used && SameValue(e.end, end) && SameValue(e.other, other)) {
        *sums = e.sums;
        return true;
      }
    }
    return false;
  }
  void Store(double end, double other, const EndSums& sums) {
    entries_[next_] = Entry{true, end, other, sums};
    next_ = (next_ + 1) % kSize;
  }

 private:
  static constexpr int kSize = 8;
  struct Entry {
    bool used = false;
    double end = 0.0;
    double other = 0.0;
    EndSums sums;
  };
  Entry entries_[kSize];
  int next_ = 0;
};

}  // namespace

// The points of a likelihood fit with the latest sums from each end. A
// line search moves the ends and the shapes together, but a held end (or
// one beyond the data, where it no longer selects the points) keeps its
// sums: the sums from the minimum depend on the maximum only while the
// maximum lies at or inside the largest point, and those from the maximum
// on the minimum only while the minimum lies at or inside the smallest.
// Each sum is taken over the points in their order, as a pass over the
// document would.
struct DistBeta::FitData {
  const double* x = nullptr;  // not owned
  int n = 0;
  double low = 0.0;
  double high = 0.0;
  EndSumsMemo fromMinimum;
  EndSumsMemo fromMaximum;

  // The first `count` values of `values` (the fit's data or a thinned
  // sample of them) with the data's smallest and largest value.
  FitData(const DoublePackage& values, int count, double smallest, double largest)
      : x(count > 0 ? &values[0] : nullptr), n(count > 0 ? count : 0), low(smallest),
        high(largest), package(&values) {}
  const DoublePackage* package;  // the values, not owned

  // The sums of the distances distance(v) of the points strictly between
  // min and max, in blocks whose logarithms are taken in a loop of their
  // own (the sums in the order of the points).
  template <class Distance>
  void Sum(double min, double max, Distance&& distance, EndSums* s) const {
    double ds[likelihood::kBlock], ls[likelihood::kBlock];
    for (int first = 0; first < n; first += likelihood::kBlock) {
      const int last = n - first < likelihood::kBlock ? n : first + likelihood::kBlock;
      int k = 0;
      for (int i = first; i < last; ++i) {
        const double v = x[i];
        if (v > min && v < max) ds[k++] = distance(v);
      }
      for (int j = 0; j < k; ++j) ls[j] = mx::log(ds[j]);
      for (int j = 0; j < k; ++j) {
        s->logs += ls[j];
        s->inverses += 1.0 / ds[j];
        ++s->count;
      }
    }
  }

  EndSums FromMinimum(double min, double max) {
    const double other = max > high ? kInf : max;
    EndSums s;
    if (fromMinimum.Find(min, other, &s)) return s;
    Sum(min, max, [min](double v) { return v - min; }, &s);
    fromMinimum.Store(min, other, s);
    return s;
  }

  EndSums FromMaximum(double min, double max) {
    const double other = min < low ? -kInf : min;
    EndSums s;
    if (fromMaximum.Find(max, other, &s)) return s;
    Sum(min, max, [max](double v) { return max - v; }, &s);
    fromMaximum.Store(max, other, s);
    return s;
  }
};

double DistBeta::BetaLikelihood(double* v) {
  const double min = v[0];
  const double max = v[1];
  const double p = v[2];
  const double q = v[3];
  if (!(p > 0.0) || !(q >= 0.0) || !(min < max) || document_ == nullptr) return DBL_MAX;
  double s1 = 0.0;
  double s2 = 0.0;
  int m = 0;
  if (fit_ != nullptr) {
    s1 = fit_->FromMinimum(min, max).logs;
    const EndSums upper = fit_->FromMaximum(min, max);
    s2 = upper.logs;
    m = upper.count;
  } else {
    const int n = document_->Size();
    for (int i = 0; i < n; ++i) {
      const double x = document_->InputValues()[i];
      if (x > min && x < max) {
        s1 += mx::log(x - min);
        s2 += mx::log(max - x);
        ++m;
      }
    }
  }
  if (m == 0) m = 1;
  return -((p - 1.0) * s1 + (q - 1.0) * s2 - m * betaln(p, q) -
           m * (p + q - 1.0) * mx::log(max - min));
}

void DistBeta::BetaGradient(double* v, double* g) {
  const double min = v[0];
  const double max = v[1];
  const double p = v[2];
  const double q = v[3];
  if (!(p > 0.0) || !(q >= 0.0) || !(min < max) || document_ == nullptr) return;
  double a = 0.0;
  double b = 0.0;
  double s1 = 0.0;
  double s2 = 0.0;
  int m = 0;
  if (fit_ != nullptr) {
    const EndSums lower = fit_->FromMinimum(min, max);
    const EndSums upper = fit_->FromMaximum(min, max);
    a = lower.inverses;
    s1 = lower.logs;
    b = upper.inverses;
    s2 = upper.logs;
    m = upper.count;
  } else {
    const int n = document_->Size();
    for (int i = 0; i < n; ++i) {
      const double x = document_->InputValues()[i];
      if (x > min && x < max) {
        a += 1.0 / (x - min);
        b += 1.0 / (max - x);
        s1 += mx::log(x - min);
        s2 += mx::log(max - x);
        ++m;
      }
    }
  }
  if (m == 0) m = 1;
  const double range = max - min;
  const double logRange = mx::log(range);
  const double psiSum = psif(p + q);
  g[0] = (p - 1.0) * a - m * (p + q - 1.0) / range;
  g[1] = m * (p + q - 1.0) / range - (q - 1.0) * b;
  g[2] = m * logRange + m * (psif(p) - psiSum) - s1;
  g[3] = m * logRange + m * (psif(q) - psiSum) - s2;
}

namespace {

// The log-likelihood of v = (min, max, p, q) over the points, with the sums
// and second sums its Newton steps need, from one pass. Points on the
// minimum are left out when `skipAtMinimum` (a bound the user fixed);
// otherwise a point on an end has the density of that end: a pole for a
// shape below 1 (the likelihood grows without bound), 0 above 1.
struct BetaSums {
  double value = 0.0;
  double s1 = 0.0;
  double s2 = 0.0;
  double a = 0.0;
  double b = 0.0;
  double a2 = 0.0;
  double b2 = 0.0;
  double count = 0.0;
  bool onEnds = false;  // a point on a counted end (the sums leave it out)
};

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

// With `lower` given (a held minimum and a maximum above every point), the
// sums from the minimum are taken from it and only those from the maximum
// are summed. The logarithms of the distances are summed by SumLogs.
BetaSums BetaSumsAt(const double* x, int n, const double* v, bool skipAtMinimum,
                    const BetaSums* lower = nullptr, bool eachLog = false) {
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

// The gradient g of the log-likelihood at v = (min, max, p, q) and its
// negated Hessian h, from the sums s taken there.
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
                 int maxSteps, double ridgeStart, double* w, BetaSums& s, Taken&& taken) {
  bool converged = false;
  const bool free[4] = {!holdMinimum, true, true, true};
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
    const double jac[4] = {free[0] ? -(dmin - w[0]) : 0.0, w[1] - dmax, p, q};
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
      trial[1] = dmax + (w[1] - dmax) * mx::exp(tau * d[1]);
      trial[2] = p * mx::exp(tau * d[2]);
      trial[3] = q * mx::exp(tau * d[3]);
      const BetaSums t = BetaSumsAt(x, n, trial, holdMinimum, holdMinimum ? &s : nullptr);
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

}  // namespace

bool DistBeta::PolishEstimate(bool holdMinimum, double* v, int maxSteps, bool report,
                              bool leaveForRidge) {
  const double* x = fit_->x;
  const int n = fit_->n;
  const double dmin = fit_->low;
  const double dmax = fit_->high;
  // The passes keep the minimum at or below the smallest point and the
  // maximum at or above the largest. A shape below 1 on a data extreme is a
  // pole there: the likelihood grows without bound, and the estimate stays
  // as the passes left it. A shape above 1 there gives the point density 0.
  const bool onMinimum = !holdMinimum && !(v[0] < dmin);
  const bool onMaximum = !(v[1] > dmax);
  const double nudge = 1e-3 * (dmax - dmin > 0.0 ? dmax - dmin : 1.0);
  if ((onMinimum && v[2] < 1.0) || (onMaximum && v[3] < 1.0)) {
    // The other end on a data extreme with a shape above 1 would give that
    // point density 0: it moves just outside the data.
    if (onMaximum && v[3] > 1.0) v[1] = dmax + nudge;
    if (onMinimum && v[2] > 1.0) v[0] = dmin - nudge;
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
  }
  if (!std::isfinite(s.value)) return false;
  // Each step taken is shown where `report`.
  const auto taken = [&](double* at) {
    if (report) {
      likelihood::CountPass();
      Report(at);
    } else {
      likelihood::AfterPass();
    }
  };
  const bool converged = PolishSteps(x, n, dmin, dmax, holdMinimum, maxSteps,
                                     leaveForRidge ? kRidgeStart : kInf, w, s, taken);
  if (s.value > atEstimate) {
    for (int i = 0; i < 4; ++i) v[i] = w[i];
  }
  return converged;
}

bool DistBeta::RidgeMle(const DoublePackage& data, int n, double* v, bool freeMinimum,
                        int maxPasses) {
  const double x1 = fit_->low;
  const double xn = fit_->high;
  double fit[4] = {v[0], v[1], v[2], v[3]};
  likelihood::Climb<4> climb(*this, likelihood::RidgeLimits(1e-6 * tolerance_, maxPasses));
  if (!likelihood::RidgeAscent(climb, data, n, x1, xn - x1, freeMinimum,
                               likelihood::RidgeTail::kBeta, fit)) {
    return false;
  }
  if (!(fit[1] > xn) || !(fit[1] < kBig) || !(fit[3] < kBig)) return false;
  for (int i = 0; i < 4; ++i) v[i] = fit[i];
  return true;
}

bool DistBeta::GammaLimit(const DoublePackage& data, int n, double* v, bool freeMinimum,
                          bool walk, int maxPasses) {
  const double x1 = fit_->low;
  const double xn = fit_->high;
  double fit[4] = {v[0], v[1], v[2], v[3]};
  likelihood::Climb<4> climb(*this, likelihood::RidgeLimits(1e-6 * tolerance_, maxPasses));
  if (!likelihood::GammaLimitAscent(climb, data, n, x1, xn - x1, freeMinimum,
                                    likelihood::RidgeTail::kBeta, walk, fit)) {
    return false;
  }
  if (!(fit[1] > xn) || !(fit[1] < kBig) || !(fit[3] < kBig)) return false;
  for (int i = 0; i < 4; ++i) v[i] = fit[i];
  return true;
}

int DistBeta::Climb(bool freeMinimum, const DoublePackage& data, int n, int maxSteps, int from,
                    double* v) {
  double climbed[4] = {v[0], v[1], v[2], v[3]};
  int reached = 0;
  if (from != 2 && PolishEstimate(!freeMinimum, climbed, maxSteps, true, true)) {
    reached = 1;
  } else if (from != 2 && climbed[3] > kRidgeStart && climbed[3] > kGammaLimitGrowth * v[3] &&
             GammaLimit(data, n, climbed, freeMinimum, true, kGammaLimitPasses)) {
    reached = 2;
  } else if (from == 2 && !(climbed[3] < 0.1 * likelihood::kLargestRidgeShape) &&
             GammaLimit(data, n, climbed, freeMinimum, true, maxSteps)) {
    reached = 2;
  } else if ((from == 2 || climbed[3] > kRidgeStart) &&
             RidgeMle(data, n, climbed, freeMinimum, maxSteps)) {
    reached = 2;
  }
  if (reached != 0) {
    for (int i = 0; i < 4; ++i) v[i] = climbed[i];
  }
  return reached;
}

// ---- the ascent near the normal law ----

namespace {

// Where both shapes are large the Beta law is close to a normal one, and in
// (min, max, p, q) its likelihood is a long curved ridge. The ascent there
// runs in phi = ((mean - m0) / s0, ln(s / s0), g, lambda), with P = p + q,
// r = p / P = 1 / (1 + e^-lambda), g = sqrt(1/p + 1/q) (g^2 P r (1 - r) =
// 1) and s = (max - min) sqrt(r (1 - r) / P) (the standard deviation, but
// for a factor sqrt((P + 1) / P)):
//   min = mean - s / (g (1 - r)),  max = mean + s / (g r),
//   p = 1 / (g^2 (1 - r)),  q = 1 / (g^2 r).
// The law's skewness is about 2 g (1 - 2 r). A negative g is the mirrored
// law of (-g, -lambda) (the same likelihood).
struct NearNormalTerms {
  double m0 = 0.0;  // the mean at phi = 0
  double s0 = 1.0;  // s there
};

// The largest shapes of the ascent near the normal law, and its least g
// (below it the law next to the normal one is held while the others
// ascend).
constexpr double kLargestNearNormalShape = likelihood::kLargestRidgeShape;
constexpr double kLeastSpread = 1e-4;  // 1 / sqrt(kLargestNearNormalShape)
static_assert(kLargestNearNormalShape == 1e8);

constexpr double kHalfLogTwoPi = 0.91893853320467274178;  // ln(2 pi) / 2

// Above this g the likelihood near the normal law is taken from the sums
// over the distances to the ends (BetaSumsAt).
constexpr double kDirectSpread = 0.05;

// H(y) = (ln(1 + y) - y) / y^2 with its first and second derivatives h0,
// h1, h2: near y = 0 (where H tends to -1/2) from its series, sum over k of
// (-1)^(k+1) y^k / (k + 2), for the k values ys (HSeries; where |y| <
// kSeriesLimit the terms left out are below 1e-16 of h0, 1e-14 of h1 and
// 1e-12 of h2), elsewhere from ln(1 + y) (HClosed); ln(1 + y) = y + y^2
// H(y).
constexpr double kSeriesLimit = 0.05;
constexpr int kSeriesTerms = 12;
struct HCoefficients {
  double a0[kSeriesTerms] = {}, a1[kSeriesTerms] = {}, a2[kSeriesTerms] = {};
  constexpr HCoefficients() {
    for (int k = 0; k < kSeriesTerms; ++k) {
      const double a = (k % 2 == 0 ? -1.0 : 1.0) / (k + 2.0);
      a0[k] = a;
      if (k >= 1) a1[k - 1] = k * a;
      if (k >= 2) a2[k - 2] = k * (k - 1.0) * a;
    }
  }
};
constexpr HCoefficients kH;

// The terms of the series that keep those bounds for |y| <= largest
// (< kSeriesLimit).
int HSeriesTerms(double largest) {
  int terms = 4;
  double power = largest * largest * largest * largest;
  while (terms < kSeriesTerms && power > 1e-17 * (terms + 2.0)) {
    power *= largest;
    ++terms;
  }
  return terms;
}

void HSeries(const double* ys, int k, int terms, double* h0, double* h1, double* h2) {
  // Horner's scheme a coefficient at a time over all the values (loops
  // whose steps do not wait for one another).
  for (int j = 0; j < k; ++j) {
    h0[j] = kH.a0[terms - 1];
    h1[j] = kH.a1[terms - 2];
    h2[j] = kH.a2[terms - 3];
  }
  for (int t = terms - 2; t >= 0; --t) {
    const double a = kH.a0[t];
    for (int j = 0; j < k; ++j) h0[j] = h0[j] * ys[j] + a;
  }
  for (int t = terms - 3; t >= 0; --t) {
    const double a = kH.a1[t];
    for (int j = 0; j < k; ++j) h1[j] = h1[j] * ys[j] + a;
  }
  for (int t = terms - 4; t >= 0; --t) {
    const double a = kH.a2[t];
    for (int j = 0; j < k; ++j) h2[j] = h2[j] * ys[j] + a;
  }
}

void HClosed(double y, double log1py, double* h0, double* h1, double* h2) {
  const double iy = 1.0 / y;
  const double i1 = 1.0 / (1.0 + y);
  *h0 = (log1py - y) * iy * iy;
  *h1 = -iy * i1 - 2.0 * *h0 * iy;
  *h2 = (1.0 + 2.0 * y) * iy * iy * i1 * i1 - 2.0 * *h1 * iy + 2.0 * *h0 * iy * iy;
}

// The law's own terms per value: delta(P) - delta(p) - delta(q), delta the
// remainder of Stirling's series, with its derivatives in (g, lambda).
void ShapeRemainders(double g, double r, double rc, double* d, double dg[2], double dh[2][2]) {
  const double g2 = g * g;
  // x = k(lambda) / g^2 for p, q and P with (ln k)' and (ln k)'' in lambda.
  const double xs[3] = {1.0 / (g2 * rc), 1.0 / (g2 * r), 1.0 / (g2 * r * rc)};
  const double k1[3] = {r, -rc, 2.0 * r - 1.0};
  const double k2[3] = {r * rc, r * rc, 2.0 * r * rc};
  const double sign[3] = {-1.0, -1.0, 1.0};
  *d = 0.0;
  dg[0] = dg[1] = 0.0;
  dh[0][0] = dh[0][1] = dh[1][0] = dh[1][1] = 0.0;
  for (int i = 0; i < 3; ++i) {
    const double x = xs[i];
    double d0, d1, d2;
    StirlingRemainder(x, &d0, &d1, &d2);
    const double xg = -2.0 * x / g;
    const double xgg = 6.0 * x / g2;
    const double xl = x * k1[i];
    const double xll = x * (k2[i] + k1[i] * k1[i]);
    const double xgl = -2.0 * xl / g;
    *d += sign[i] * d0;
    dg[0] += sign[i] * d1 * xg;
    dg[1] += sign[i] * d1 * xl;
    dh[0][0] += sign[i] * (d2 * xg * xg + d1 * xgg);
    dh[0][1] += sign[i] * (d2 * xg * xl + d1 * xgl);
    dh[1][1] += sign[i] * (d2 * xl * xl + d1 * xll);
  }
  dh[1][0] = dh[0][1];
}

// The parameters (min, max, p, q) of the law at phi; false where they are
// not finite.
bool NearNormalParameters(const NearNormalTerms& t, const double* phi, double* v) {
  if (!(std::fabs(phi[0]) < 1e100) || !(std::fabs(phi[1]) < 700.0) ||
      !(std::fabs(phi[2]) > 1e-100) || !(std::fabs(phi[2]) < 1e100) ||
      !(std::fabs(phi[3]) < 700.0)) {
    return false;
  }
  const double mean = t.m0 + t.s0 * phi[0];
  const double s = t.s0 * mx::exp(phi[1]);
  const double g = std::fabs(phi[2]);
  // The mirrored law of a negative g: r and 1 - r change places.
  const double lambda = phi[2] > 0.0 ? phi[3] : -phi[3];
  const double r = 1.0 / (1.0 + mx::exp(-lambda));
  const double rc = 1.0 / (1.0 + mx::exp(lambda));
  v[0] = mean - s / (g * rc);
  v[1] = mean + s / (g * r);
  v[2] = 1.0 / (g * g * rc);
  v[3] = 1.0 / (g * g * r);
  return std::isfinite(v[0]) && std::isfinite(v[1]) && v[0] < v[1] && v[2] < DBL_MAX &&
         v[3] < DBL_MAX;
}

// The log-likelihood at phi over the n values x with its derivatives in
// phi, from one pass: above kDirectSpread those in (min, max, p, q)
// (BetaSumsAt) carried over by the derivatives of NearNormalParameters;
// below, where those sums lose their digits, with z = (x - mean) / s each
// value adds
//   E(1 - r) + E(-r) - ln(2 pi) / 2 - ln s + delta(P) - delta(p) - delta(q),
//   E(c) = |c| z^2 H(g c z) - ln(1 + g c z),
// which tends to -z^2 / 2 as g goes to 0: no term of the size of the shapes
// (those of p ln(x - min) and of ln B(p, q) cancel in it). False where a
// value lies on or beyond an end.
// NearNormalLocal where the shapes lie below about 2 / kDirectSpread^2:
// the sums of the logarithms of the distances to the ends keep their
// digits, and cost less.
bool DirectNearNormalLocal(const double* x, int n, const NearNormalTerms& t, const double* phi,
                           likelihood::Local& at) {
  const double steps[4] = {1e-4, 1e-4, 1e-4 * std::fabs(phi[2]), 1e-4};
  return likelihood::Carried(
      4, phi, steps, [&](const double* ph, double* v) { return NearNormalParameters(t, ph, v); },
      [&](const double* v, likelihood::Local& own) {
        const BetaSums sums = BetaSumsAt(x, n, v, false, nullptr, true);
        if (!std::isfinite(sums.value) || sums.onEnds || sums.count != n) return false;
        double g[4];
        double h[4][4];
        BetaDerivatives(sums, v, g, h);
        own.value = sums.value;
        for (int k = 0; k < 4; ++k) {
          own.gradient[k] = g[k];
          for (int l = 0; l < 4; ++l) own.hessian[k][l] = -h[k][l];
        }
        return true;
      },
      at);
}

// The sums over the n values x and both c (cs) of NearNormalLocal at the
// mean `mean`, spread s and g: of z^k h0, z^k h1, z^k h2 (H and its
// derivatives at y = g c z), z^k m1 and z^k m2 (m1 = -1 / (1 + y), m2 =
// m1^2) and of ln(1 + y) for each c. False where a value lies beyond an
// end (y at or below -1).
struct NearNormalSums {
  double H0[2][3] = {}, H1[2][4] = {}, H2[2][5] = {}, M1[2][2] = {}, M2[2][3] = {}, L[2] = {};
};
bool GatherNearNormalSums(const double* x, int n, double mean, double s, double g,
                          const double* cs, NearNormalSums& sums) {
  double zs[likelihood::kBlock], ys[likelihood::kBlock], ls[likelihood::kBlock];
  double h0s[likelihood::kBlock], h1s[likelihood::kBlock], h2s[likelihood::kBlock];
  for (int first = 0; first < n; first += likelihood::kBlock) {
    const int k = n - first < likelihood::kBlock ? n - first : likelihood::kBlock;
    double widest = 0.0;
    for (int j = 0; j < k; ++j) {
      zs[j] = (x[first + j] - mean) / s;
      const double size = zs[j] < 0.0 ? -zs[j] : zs[j];
      widest = size > widest ? size : widest;
    }
    for (int i = 0; i < 2; ++i) {
      const double gc = g * cs[i];
      bool inside = true;
      for (int j = 0; j < k; ++j) {
        ys[j] = gc * zs[j];
        inside = inside && ys[j] > -1.0;
      }
      if (!inside) return false;
      const double largest = std::fabs(gc) * widest;
      HSeries(ys, k, HSeriesTerms(std::fmin(largest, kSeriesLimit)), h0s, h1s, h2s);
      for (int j = 0; j < k; ++j) {
        const double y = ys[j];
        if (std::fabs(y) < kSeriesLimit) {
          ls[j] = y + y * y * h0s[j];
        } else {
          ls[j] = mx::log1p(y);
          HClosed(y, ls[j], &h0s[j], &h1s[j], &h2s[j]);
        }
      }
      // The sums of the block in locals (kept in registers), then added on.
      double h00 = 0.0, h01 = 0.0, h02 = 0.0, h11 = 0.0, h12 = 0.0, h13 = 0.0, h22 = 0.0,
             h23 = 0.0, h24 = 0.0, m10 = 0.0, m11 = 0.0, m20 = 0.0, m21 = 0.0, m22 = 0.0,
             logs = 0.0;
      for (int j = 0; j < k; ++j) {
        const double z = zs[j], z2 = z * z;
        const double a = -1.0 / (1.0 + ys[j]);
        const double b = a * a;
        h00 += h0s[j];
        h01 += z * h0s[j];
        h02 += z2 * h0s[j];
        h11 += z * h1s[j];
        h12 += z2 * h1s[j];
        h13 += z2 * z * h1s[j];
        h22 += z2 * h2s[j];
        h23 += z2 * z * h2s[j];
        h24 += z2 * z2 * h2s[j];
        m10 += a;
        m11 += z * a;
        m20 += b;
        m21 += z * b;
        m22 += z2 * b;
        logs += ls[j];
      }
      sums.H0[i][0] += h00;
      sums.H0[i][1] += h01;
      sums.H0[i][2] += h02;
      sums.H1[i][1] += h11;
      sums.H1[i][2] += h12;
      sums.H1[i][3] += h13;
      sums.H2[i][2] += h22;
      sums.H2[i][3] += h23;
      sums.H2[i][4] += h24;
      sums.M1[i][0] += m10;
      sums.M1[i][1] += m11;
      sums.M2[i][0] += m20;
      sums.M2[i][1] += m21;
      sums.M2[i][2] += m22;
      sums.L[i] += logs;
    }
  }
  return true;
}

bool NearNormalLocal(const double* x, int n, const NearNormalTerms& t, const double* phi,
                     likelihood::Local& at) {
  double check[4];
  if (n <= 0 || !NearNormalParameters(t, phi, check)) return false;
  if (std::fabs(phi[2]) > kDirectSpread) return DirectNearNormalLocal(x, n, t, phi, at);
  const double mean = t.m0 + t.s0 * phi[0];
  const double s = t.s0 * mx::exp(phi[1]);
  const double k0 = mx::exp(-phi[1]);  // -dz / dphi0
  const double g = phi[2];
  const double r = 1.0 / (1.0 + mx::exp(-phi[3]));
  const double rc = 1.0 / (1.0 + mx::exp(phi[3]));
  const double rr = r * rc;
  const double cs[2] = {rc, -r};
  const double signs[2] = {1.0, -1.0};
  NearNormalSums sums;
  if (!GatherNearNormalSums(x, n, mean, s, g, cs, sums)) return false;
  // The sums of E and its derivatives in z, g and c.
  double sE = 0.0, sZ = 0.0, sZz = 0.0, sZZ = 0.0, sZZz = 0.0, sZZz2 = 0.0, sG = 0.0,
         sC = 0.0, sGG = 0.0, sCC = 0.0, sZG = 0.0, sZGz = 0.0, sZC = 0.0, sZCz = 0.0, sGC = 0.0;
  for (int i = 0; i < 2; ++i) {
    const double c = cs[i], sc = signs[i], gc = g * c;
    const double* h0 = sums.H0[i];
    const double* h1 = sums.H1[i];
    const double* h2 = sums.H2[i];
    const double* m1 = sums.M1[i];
    const double* m2 = sums.M2[i];
    sE += sc * c * h0[2] - sums.L[i];
    sZ += sc * c * (2.0 * h0[1] + gc * h1[2]) + gc * m1[0];
    sZz += sc * c * (2.0 * h0[2] + gc * h1[3]) + gc * m1[1];
    sZZ += sc * c * (2.0 * h0[0] + 4.0 * gc * h1[1] + gc * gc * h2[2]) + gc * gc * m2[0];
    sZZz += sc * c * (2.0 * h0[1] + 4.0 * gc * h1[2] + gc * gc * h2[3]) + gc * gc * m2[1];
    sZZz2 += sc * c * (2.0 * h0[2] + 4.0 * gc * h1[3] + gc * gc * h2[4]) + gc * gc * m2[2];
    sG += sc * c * c * h1[3] + c * m1[1];
    sC += sc * (h0[2] + gc * h1[3]) + g * m1[1];
    sGG += sc * c * c * c * h2[4] + c * c * m2[2];
    sCC += sc * (2.0 * g * h1[3] + g * gc * h2[4]) + g * g * m2[2];
    sZG += sc * c * (3.0 * c * h1[2] + gc * c * h2[3]) + gc * c * m2[1] + c * m1[0];
    sZGz += sc * c * (3.0 * c * h1[3] + gc * c * h2[4]) + gc * c * m2[2] + c * m1[1];
    sZC += sc * (2.0 * h0[1] + gc * h1[2]) + sc * c * (3.0 * g * h1[2] + g * gc * h2[3]) +
           g * gc * m2[1] + g * m1[0];
    sZCz += sc * (2.0 * h0[2] + gc * h1[3]) + sc * c * (3.0 * g * h1[3] + g * gc * h2[4]) +
            g * gc * m2[2] + g * m1[1];
    sGC += sc * (2.0 * c * h1[3] + gc * c * h2[4]) + gc * m2[2] + m1[1];
  }
  const double N = n;
  double d, dg[2], dh[2][2];
  ShapeRemainders(g, r, rc, &d, dg, dh);
  at.value = sE + N * (-kHalfLogTwoPi - mx::log(s) + d);
  // z moves with phi0 by -k0 and with phi1 by -z; c with lambda by -r(1 - r)
  // (second derivative -r (1 - r)(1 - 2r)).
  at.gradient[0] = -k0 * sZ;
  at.gradient[1] = -sZz - N;
  at.gradient[2] = sG + N * dg[0];
  at.gradient[3] = -rr * sC + N * dg[1];
  double (&h)[likelihood::kMaxDimension][likelihood::kMaxDimension] = at.hessian;
  h[0][0] = k0 * k0 * sZZ;
  h[0][1] = k0 * sZZz + k0 * sZ;
  h[1][1] = sZZz2 + sZz;
  h[0][2] = -k0 * sZG;
  h[1][2] = -sZGz;
  h[0][3] = k0 * rr * sZC;
  h[1][3] = rr * sZCz;
  h[2][2] = sGG + N * dh[0][0];
  h[2][3] = -rr * sGC + N * dh[0][1];
  h[3][3] = rr * rr * sCC - rr * (1.0 - 2.0 * r) * sC + N * dh[1][1];
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < i; ++j) h[i][j] = h[j][i];
  }
  return at.value - at.value == 0.0;
}

// The coordinates of the ascent near the normal law. It runs in all four
// (kFree), there in terms in which the likelihood near the normal law is
// close to quadratic: the mean, the spread, a = g (1 - 2r) (about half the
// skewness) and b = 2 g sqrt(r (1 - r)), so that g^2 = a^2 + b^2 (b = 0 are
// the gamma laws, a = b = 0 the normal law; b and -b give the same law).
// Next to the gamma law (a shape past kLargestNearNormalShape, or steps
// that stall on their way there) it runs in the mean, spread and g, the
// larger shape held at its largest (kGamma, `side` +1 for p, -1 for q):
// lambda = side ln(K g^2 - 1); next to the normal law (g below
// kLeastSpread, or steps held next to the gamma law that stall) in the
// mean and spread alone, both shapes held at K (kNormal).
struct NearNormalHold {
  enum class Hold { kFree, kGamma, kNormal };
  static constexpr double K = kLargestNearNormalShape * (1.0 - 1e-9);
  // The derivatives of phi in the coordinates th of the hold: m[k][i] =
  // d phi_k / d th_i, second[k][i][j] those of phi_2 and phi_3 (k = 0, 1).
  struct Chain {
    double m[4][4] = {};
    double second[2][4][4] = {};
  };

  NearNormalHold(const NearNormalTerms& t, double* p, double lowest, double highest)
      : terms(t), phi(p), low(lowest), high(highest), normalSpread(mx::sqrt(2.0 / K)) {}

  int Dimension() const { return hold == Hold::kFree ? 4 : (hold == Hold::kGamma ? 3 : 2); }

  // phi (all) of the coordinates th of the hold, with the chain where
  // given; false where they give no law.
  bool Whole(const double* th, double* all, Chain* chain) const {
    for (int i = 0; i < 4; ++i) all[i] = phi[i];
    Chain c;
    c.m[0][0] = c.m[1][1] = 1.0;
    all[0] = th[0];
    all[1] = th[1];
    if (hold == Hold::kFree) {
      // g = t = sqrt(a^2 + b^2), lambda = ln((t - a) / (t + a)), the
      // smaller of t - a and t + a from b^2 / (the larger).
      const double a = th[2], b = th[3];
      const double G = a * a + b * b;
      if (!(G > 0.0) || !(b != 0.0)) return false;
      const double t = mx::sqrt(G);
      const double below = a > 0.0 ? b * b / (t + a) : t - a;
      const double above = a > 0.0 ? t + a : b * b / (t - a);
      if (!(below > 0.0) || !(above > 0.0)) return false;
      all[2] = t;
      all[3] = mx::log(below) - mx::log(above);
      const double t3 = G * t;
      c.m[2][2] = a / t;
      c.m[2][3] = b / t;
      c.m[3][2] = -2.0 / t;
      c.m[3][3] = 2.0 * a / (t * b);
      c.second[0][2][2] = b * b / t3;
      c.second[0][2][3] = c.second[0][3][2] = -a * b / t3;
      c.second[0][3][3] = a * a / t3;
      c.second[1][2][2] = 2.0 * a / t3;
      c.second[1][2][3] = c.second[1][3][2] = 2.0 * b / t3;
      c.second[1][3][3] = -2.0 * a * (b * b + G) / (t3 * b * b);
    } else if (hold == Hold::kGamma) {
      const double g = th[2];
      const double e = K * g * g - 1.0;
      if (!(g > 0.0) || !(e > 0.0)) return false;
      all[2] = g;
      all[3] = side * mx::log(e);
      c.m[2][2] = 1.0;
      c.m[3][2] = side * 2.0 * K * g / e;
      c.second[1][2][2] = -side * 2.0 * K * (1.0 + K * g * g) / (e * e);
    } else {
      all[2] = normalSpread;
      all[3] = 0.0;
    }
    if (chain != nullptr) *chain = c;
    return true;
  }

  // g at least 0 (g and -g, lambda and -lambda give the same law).
  void Unsigned() {
    if (phi[2] < 0.0) {
      phi[2] = -phi[2];
      phi[3] = -phi[3];
    }
  }

  // The coordinates of the hold at phi.
  void Coordinates(double* th) {
    Unsigned();
    th[0] = phi[0];
    th[1] = phi[1];
    th[2] = phi[2];
    th[3] = phi[3];
    if (hold == Hold::kFree) {
      const double r = 1.0 / (1.0 + mx::exp(-phi[3]));
      const double rc = 1.0 / (1.0 + mx::exp(phi[3]));
      th[2] = phi[2] * (rc - r);
      th[3] = 2.0 * phi[2] * mx::sqrt(r * rc);
    }
  }

  // Past the law next to a limit the ascent stops, to hold what ran there.
  bool Beyond(const double* all) const {
    double shown[4];
    if (!NearNormalParameters(terms, all, shown)) return true;
    if (hold == Hold::kFree) {
      const double largest = skewedLargest > 0.0 && std::fabs(all[2]) > kDirectSpread
                                 ? skewedLargest
                                 : kLargestNearNormalShape;
      return std::fabs(all[2]) < kLeastSpread || shown[2] > largest || shown[3] > largest;
    }
    return hold == Hold::kGamma && K * all[2] * all[2] < 2.0;
  }

  // The terms of the ascent at th over the count values x: the law's ends
  // outside every value (those the steps do not see included).
  bool Terms(const double* x, int count, const double* th, likelihood::Local& at) const {
    if (kept.x != nullptr && kept.x == x && kept.count == count && kept.hold == hold &&
        std::equal(th, th + Dimension(), kept.th)) {
      at = kept.at;
      kept.x = nullptr;
      return true;
    }
    double all[4], ends[4];
    Chain c;
    if (!Whole(th, all, &c) || !NearNormalParameters(terms, all, ends) || !(ends[0] < low) ||
        !(ends[1] > high)) {
      return false;
    }
    likelihood::Local own;
    if (!NearNormalLocal(x, count, terms, all, own)) return false;
    const int dim = Dimension();
    at.value = own.value;
    for (int i = 0; i < dim; ++i) {
      double gi = 0.0;
      for (int k = 0; k < 4; ++k) gi += own.gradient[k] * c.m[k][i];
      at.gradient[i] = gi;
      for (int j = 0; j < dim; ++j) {
        double hij = own.gradient[2] * c.second[0][i][j] + own.gradient[3] * c.second[1][i][j];
        for (int k = 0; k < 4; ++k) {
          for (int l = 0; l < 4; ++l) hij += c.m[k][i] * own.hessian[k][l] * c.m[l][j];
        }
        at.hessian[i][j] = hij;
      }
    }
    return true;
  }

  // The terms of the free ascent from phi over the count values x, into
  // `start` (false where the law's ends leave a value outside, or it has
  // none); Keep(start) hands them to that ascent's first pass.
  struct Start {
    const double* x = nullptr;
    int count = 0;
    Hold hold = Hold::kFree;
    double th[4] = {};
    likelihood::Local at;
  };
  bool FreeStart(const double* x, int count, Start* start) {
    hold = Hold::kFree;
    Coordinates(start->th);
    start->x = x;
    start->count = count;
    start->hold = hold;
    return Terms(x, count, start->th, start->at);
  }
  void Keep(const Start& start) { kept = start; }

  // Past a limit, or stalled on the way to one: the hold next to it
  // (false where the steps were held next to the normal law already).
  bool HoldNearer() {
    Unsigned();
    if (hold == Hold::kFree && K * phi[2] * phi[2] > 2.0) {
      hold = Hold::kGamma;
      side = phi[3] > 0.0 ? 1.0 : -1.0;
    } else if (hold != Hold::kNormal) {
      hold = Hold::kNormal;
      phi[2] = normalSpread;
      phi[3] = 0.0;
    } else {
      return false;
    }
    return true;
  }

  // The hold `start` for a new ascent from phi; false where phi has no
  // coordinates in it.
  bool Begin(Hold start) {
    hold = start;
    if (hold == Hold::kGamma) {
      const double e = K * phi[2] * phi[2] - 1.0;
      if (!(phi[2] > 0.0) || !(e > 0.0)) return false;
      phi[3] = side * mx::log(e);
    }
    return true;
  }

  const NearNormalTerms& terms;
  double* phi;
  double low, high;
  // g of the law next to the normal one.
  const double normalSpread;
  Hold hold = Hold::kFree;
  // Where positive, the largest shape of the free steps on a skewed law (g
  // above kDirectSpread): past it they are on their way along the ridge
  // towards the gamma law, which the law held next to it reaches at once.
  double skewedLargest = 0.0;
  double side = 1.0;
  // Terms already taken at the start of the next ascent (Keep).
  mutable Start kept;
};

// phi's origin (the mean and s of the law v) and its start for v: the
// shapes raised (the mean and s kept) until the law's ends lie clear of
// the data (a start's end on a data extreme gives that value no
// likelihood). False where none is found.
bool NearNormalStart(const double* v, double low, double high, NearNormalTerms* terms,
                     double* phi) {
  const double p = v[2];
  const double q = v[3];
  if (!(p > 0.0) || !(q > 0.0) || !(v[0] < v[1]) || !(low < high)) return false;
  const double range = v[1] - v[0];
  terms->m0 = v[0] + range * p / (p + q);
  terms->s0 = range * mx::sqrt(p * q / (p + q)) / (p + q);
  if (!(terms->s0 > 0.0) || !std::isfinite(terms->s0) || !std::isfinite(terms->m0)) return false;
  phi[0] = 0.0;
  phi[1] = 0.0;
  phi[2] = mx::sqrt(1.0 / p + 1.0 / q);
  phi[3] = mx::log(p / q);
  for (int k = 0;; ++k) {
    double ends[4];
    if (k == 60) return false;
    const double margin = 1e-6 * (high - low);
    if (NearNormalParameters(*terms, phi, ends) && ends[0] < low - margin &&
        ends[1] > high + margin) {
      return true;
    }
    phi[2] *= 0.5;
  }
}

}  // namespace

int DistBeta::NormalRidge(const DoublePackage& data, int n, double* v) {
  using Hold = NearNormalHold::Hold;
  NearNormalTerms terms;
  double phi[4];
  if (!NearNormalStart(v, fit_->low, fit_->high, &terms, phi)) return kNormalNone;
  NearNormalHold h(terms, phi, fit_->low, fit_->high);
  const double start[4] = {phi[0], phi[1], phi[2], phi[3]};
  likelihood::Limits limits;
  limits.stop = 1e-6 * tolerance_;
  limits.fullStepTest = true;
  likelihood::Climb<4> climb(*this, limits);
  double reachedValue = -kInf;
  // Where the steps hand over to the climb (kNormalGammaSide,
  // kNormalStalled).
  int handOver = kNormalNone;
  // Whether the steps ran on a thinned sample first (the hand-overs are
  // made only then, on many values).
  bool sampled = false;
  // The hold each ascent starts in.
  Hold startHold = Hold::kFree;
  const auto ascend = [&](const DoublePackage& values, int count, int before) {
    // Every coordinate free again (phi holds all four): the law next to a
    // limit on fewer values may lie short of a maximum on more.
    if (!h.Begin(startHold)) return 0;
    h.skewedLargest = count < n ? kSkewedLargestShape : 0.0;
    int left = before == 0 ? kClimbSteps : kFinishSteps;
    // Where the steps end less likely than they began (held next to a limit
    // that lies lower than the start), phi goes back to the start and the
    // ascent has no answer.
    const double begun[4] = {phi[0], phi[1], phi[2], phi[3]};
    likelihood::Local first;
    const auto answer = [&](int reached) {
      if (reachedValue < first.value) {
        for (int i = 0; i < 4; ++i) phi[i] = begun[i];
        return 0;
      }
      return reached;
    };
    double shownAll[4];
    for (int round = 0; round < 4 && left > 0; ++round) {
      const int dim = h.Dimension();
      double th[4];
      h.Coordinates(th);
      climb.Limited().maxPasses = left;
      const likelihood::Ascent end = climb.Run(
          dim, th,
          [&](const double* t, likelihood::Local& at) { return h.Terms(values.data, count, t, at); },
          [&](const double* t, double* p) {
            return h.Whole(t, shownAll, nullptr) && NearNormalParameters(terms, shownAll, p);
          },
          [&](const double*) { return !h.Beyond(shownAll); }, round == 0 ? &first : nullptr);
      left -= climb.Passes();
      if (end == likelihood::Ascent::Outside) return answer(0);
      double all[4];
      if (!h.Whole(th, all, nullptr)) return answer(0);
      for (int i = 0; i < 4; ++i) phi[i] = all[i];
      reachedValue = climb.At().value;
      if (end == likelihood::Ascent::Converged) return answer(1);
      if (end == likelihood::Ascent::Stalled && AtTop(climb.At(), dim, limits.stop)) {
        return answer(1);
      }
      // Stalled short of a top (on many values): held next to a skewed
      // gamma law, the ridge's own ascent goes on towards it; free on all
      // the values, where the thinned sample's maximum led, or on the
      // thinned sample without a step taken, the climb on all the values
      // from the start (NormalRidgeOrGamma).
      if (sampled && end == likelihood::Ascent::Stalled && h.hold == Hold::kGamma &&
          phi[2] > kDirectSpread) {
        handOver = kNormalGammaSide;
        return answer(0);
      }
      if (sampled && end == likelihood::Ascent::Stalled && h.hold == Hold::kFree &&
          (count == n ? !h.Beyond(all) : !(reachedValue > first.value))) {
        handOver = kNormalStalled;
        return answer(0);
      }
      if (!h.Beyond(all) && end == likelihood::Ascent::Limit) return answer(2);
      if (!h.HoldNearer()) return answer(0);
    }
    return answer(2);
  };
  // Where the steps on a thinned sample find no maximum near the normal
  // law, the likelihood of all the values, as a rule, has none there
  // either (its ridge leads to the gamma law, which the climb follows): no
  // steps on all the values from the start again.
  int reached = likelihood::AscendThinned(
      data, n, true, [&](const DoublePackage& values, int count, int before) {
        if (count < n) sampled = true;
        // Where the steps on a thinned sample ended held next to the gamma
        // law, a skewed one (far from the normal law), the likelihood rises
        // along the ridge towards the gamma law, which the ridge's own
        // coordinates follow on all the values (Climb), not the free steps
        // here (theirs lose their scale next to the gamma law).
        if (count == n && before == 1 && h.hold == Hold::kGamma && phi[2] > kDirectSpread) {
          handOver = kNormalGammaSide;
          return 0;
        }
        // On all the values the start (of their own moments) may lie nearer
        // their maximum than where the thinned sample's steps ended (whose
        // likelihood is flat along the ridge towards the normal law): the
        // steps go on from the more likely of the two.
        if (count == n && before != 0) {
          const double sample[4] = {phi[0], phi[1], phi[2], phi[3]};
          NearNormalHold::Start fromStart, fromSample;
          for (int i = 0; i < 4; ++i) phi[i] = start[i];
          const bool startValued = h.FreeStart(data.data, n, &fromStart);
          for (int i = 0; i < 4; ++i) phi[i] = sample[i];
          const bool sampleValued = h.FreeStart(data.data, n, &fromSample);
          // The ascent's first pass takes the terms of its start from here:
          // the other one's pass alone is counted now.
          if (startValued && sampleValued) {
            likelihood::AfterPass();
          } else {
            likelihood::RepeatStatus();
          }
          if (startValued && (!sampleValued || fromStart.at.value > fromSample.at.value)) {
            for (int i = 0; i < 4; ++i) phi[i] = start[i];
            h.Keep(fromStart);
          } else if (sampleValued) {
            h.Keep(fromSample);
          }
        }
        return ascend(values, count, before);
      });
  if (handOver != kNormalNone) {
    double fit[4];
    if (!NearNormalParameters(terms, phi, fit) || !(fit[0] < fit_->low) ||
        !(fit[1] > fit_->high)) {
      return kNormalNone;
    }
    for (int i = 0; i < 4; ++i) v[i] = fit[i];
    return handOver;
  }
  if (reached == 0 && !sampled) reached = ascend(data, n, 0);
  if (reached != 1) return kNormalNone;

  // The likelihood may have a second hump next to the gamma law (on the
  // side of the answer's skewness): the steps held there from the answer,
  // kept where more likely; not where the held law's ends leave values
  // outside (no likelihood to start from).
  if (h.hold == Hold::kFree) {
    h.Unsigned();
    const double e = NearNormalHold::K * phi[2] * phi[2] - 1.0;
    const double side = phi[3] > 0.0 ? 1.0 : -1.0;
    const double held[4] = {phi[0], phi[1], phi[2], e > 0.0 ? side * mx::log(e) : 0.0};
    double ends[4];
    if (e > 1.0 && NearNormalParameters(terms, held, ends) && ends[0] < fit_->low &&
        ends[1] > fit_->high) {
      const double answer[4] = {phi[0], phi[1], phi[2], phi[3]};
      const double answerValue = reachedValue;
      startHold = Hold::kGamma;
      h.side = side;
      if (ascend(data, n, 1) == 0 || !(reachedValue > answerValue)) {
        for (int i = 0; i < 4; ++i) phi[i] = answer[i];
      }
    }
  }
  double fit[4];
  if (!NearNormalParameters(terms, phi, fit) || !(fit[0] < fit_->low) ||
      !(fit[1] > fit_->high) || !(fit[2] < kBig) || !(fit[3] < kBig)) {
    return kNormalNone;
  }
  for (int i = 0; i < 4; ++i) v[i] = fit[i];
  return kNormalReached;
}

bool DistBeta::GammaSideFirst(tallyDoc* doc, const DoublePackage& data, int n, double* v) {
  // The gamma law of the data's mean, standard deviation and skewness, its
  // lower end below the smallest value, as the Beta law with the second
  // shape far along the ridge.
  const double skewness = doc->InputSkewness();
  if (!(skewness > 0.0) ||
      !(beta_moments::MomentRatio(skewness, doc->InputKurtosis()) < 0.0)) {
    return false;
  }
  const double shape = 4.0 / (skewness * skewness);
  const double scale = doc->InputStandardDeviation() * skewness / 2.0;
  if (!(shape < kGammaSideShape) || !(scale > 0.0)) return false;
  double c = doc->InputMean() - shape * scale;
  const double x1 = fit_->low;
  if (!(c < x1)) c = x1 - 0.5 * scale;
  const double q = 0.5 * likelihood::kLargestRidgeShape;
  double gamma[4] = {c, c + scale * q, shape, q};
  const int reached = likelihood::AscendThinned(
      data, n, true, [&](const DoublePackage& values, int count, int before) {
        if (&values == &data) return Climb(true, data, n, kFinishSteps, 2, gamma);
        return before == 0 && GammaLimit(values, count, gamma, true, true, kClimbSteps) ? 2 : 0;
      });
  if (reached == 0) return false;
  for (int i = 0; i < 4; ++i) v[i] = gamma[i];
  return true;
}

bool DistBeta::NormalRidgeOrGamma(bool freeMinimum, const DoublePackage& data, int n,
                                  double* v) {
  double climbed[4] = {v[0], v[1], v[2], v[3]};
  const int reached = NormalRidge(data, n, climbed);
  if (reached == kNormalNone) return false;
  if (reached == kNormalGammaSide && Climb(freeMinimum, data, n, kFinishSteps, 2, climbed) == 0) {
    return false;
  }
  if (reached == kNormalStalled) {
    // The thinned sample's maximum does not lead to one of all the values:
    // the climb on all of them from the start.
    for (int i = 0; i < 4; ++i) climbed[i] = v[i];
    if (Climb(freeMinimum, data, n, kClimbSteps, 0, climbed) == 0) return false;
  }
  for (int i = 0; i < 4; ++i) v[i] = climbed[i];
  return true;
}

void DistBeta::LikelihoodPasses(tallyDoc* doc, double* start, bool* hold, bool freeMinimum,
                                double minimumLimit, double maximumLimit, bool* heldOnPole) {
  const double tol = Tolerance(doc);
  document_ = doc;

  // Values enough to thin (likelihood::Thinned) are taken from the
  // document's sorted copy of the data (made by its statistics, which the
  // start needed), without a copy of their own: the thinned samples are
  // spread evenly over the range of the values, and their likelihood is
  // close to that of all of them. Fewer keep the document's order.
  const std::vector<double>& sorted = doc->SortedValues();
  const int n = static_cast<int>(sorted.size());
  const bool thinned = n / likelihood::kThinnedSize >= likelihood::kLeastStride;
  const likelihood::ValuesView view(thinned ? sorted : doc->InputValues());
  const DoublePackage& data = view.Package();
  FitData fit(data, n, n > 0 ? sorted.front() : 0.0, n > 0 ? sorted.back() : 0.0);
  const FitBinding<FitData> binding(fit_, &fit);

  double v[4] = {start[0], start[1], start[2], start[3]};
  ShowStatus(v);
  const IterationCallback progress = RegisterProgress();
  CheckCancel();

  // Newton steps straight from the start, one pass over the points each;
  // where they do not end at a maximum, the passes below from the start.
  // On many values they run on a thinned sample first and on all the values
  // from where they ended, where they should need only a few passes.
  tolerance_ = tol;
  double climbed[4] = {v[0], v[1], v[2], v[3]};
  const auto keep = [&] {
    P1(climbed[0]);
    P2(climbed[1]);
    P3(climbed[2]);
    P4(climbed[3]);
  };
  // On many values whose moments lie beyond the Beta laws', on the side of
  // the gamma law, the law next to that goes first.
  if (freeMinimum && thinned && GammaSideFirst(doc, data, n, climbed)) {
    keep();
    return;
  }
  // Both shapes of the start above kNormalStart (the data bell-shaped, the
  // moments not far from the normal law's): the likelihood rises towards
  // the normal law, as a rule, where the climb below finds no maximum; the
  // ascent in the terms of that law, which reaches a maximum with shapes
  // this large as well, goes next.
  const bool nearNormal = freeMinimum && v[2] > kNormalStart && v[3] > kNormalStart;
  for (int i = 0; i < 4; ++i) climbed[i] = v[i];
  if (nearNormal && NormalRidgeOrGamma(freeMinimum, data, n, climbed)) {
    keep();
    return;
  }
  for (int i = 0; i < 4; ++i) climbed[i] = v[i];
  // A start whose minimum sits on the smallest value with the first shape
  // below 1 has no finite likelihood there (a pole), and the climb would
  // stop at once: on many values it starts from below the smallest value
  // instead, the first shape above 1 (the shapes then the best for the
  // ends tried below it, PolishEstimate).
  if (thinned && freeMinimum && !(v[0] < fit.low) && v[2] < 1.0) climbed[2] = kPoleStartShape;
  const int reached = likelihood::AscendThinned(
      data, n, true, [&](const DoublePackage& values, int count, int before) {
        const bool all = &values == &data;
        FitData thin(values, count, fit.low, fit.high);
        fit_ = all ? &fit : &thin;
        const int answer = Climb(freeMinimum, values, count,
                                 before == 0 ? kClimbSteps : kFinishSteps, before, climbed);
        fit_ = &fit;
        return answer;
      });
  if (reached == 0) {
    for (int i = 0; i < 4; ++i) climbed[i] = v[i];
  }
  if (reached != 0 || Climb(freeMinimum, data, n, kClimbSteps, 0, climbed) != 0) {
    keep();
    return;
  }

  // Where the climb found no maximum, both shapes may be large (the data
  // close to normal): the ascent in the terms of the normal law.
  for (int i = 0; i < 4; ++i) climbed[i] = v[i];
  if (freeMinimum && !nearNormal && NormalRidgeOrGamma(freeMinimum, data, n, climbed)) {
    keep();
    return;
  }
  // A start of many values on the pole at the smallest value from which no
  // climb found a maximum: the passes below would walk towards the pole for
  // hundreds of passes; the fit with the minimum held there goes first (it
  // binds its own points: this fit's are bound again after it).
  if (heldOnPole != nullptr && thinned && freeMinimum && !(v[0] < fit.low) && v[2] < 1.0) {
    const bool held = HeldOnPole(doc, nullptr);
    fit_ = &fit;
    document_ = doc;
    tolerance_ = tol;
    if (held) {
      *heldOnPole = true;
      return;
    }
  }

  MinimiserPasses(v, hold, freeMinimum, minimumLimit, maximumLimit, tol, progress);
  for (int i = 0; i < 4; ++i) climbed[i] = v[i];
  keep();
}

void DistBeta::MinimiserPasses(double* v, bool* hold, bool freeMinimum, double minimumLimit,
                               double maximumLimit, double tol, IterationCallback progress) {
  double lower[4] = {-kBig, maximumLimit, 1e-6, 1e-6};
  double upper[4] = {minimumLimit, kBig, kBig, kBig};
  // First pass: line minimisations with the gradient.
  double from[4] = {v[0], v[1], v[2], v[3]};
  auto objective = [this](double* p) { return BetaLikelihood(p); };
  auto gradient = [this](double* p, double* g) { BetaGradient(p, g); };
  CheckMinimiser(DFPMin(objective, gradient, from, v, lower, upper,
                        hold, 4, tol, false, progress),
                 kMleNotConvergedId);

  // Second pass from there, the ends free, without the gradient in the line
  // minimisations.
  tol *= 0.1;
  if (freeMinimum) hold[0] = false;
  hold[1] = false;
  for (int k = 0; k < 4; ++k) from[k] = v[k];
  CheckMinimiser(DFPMin(objective, gradient, from, v, lower, upper,
                        hold, 4, tol, true, progress),
                 kMleNotConvergedId);
  // The passes leave points on fitted ends out of the likelihood and stop
  // on relative changes: Newton steps over every point finish the fit. Where
  // they head for the ridge towards the gamma law, its ascent takes over
  // (Climb), which follows it in a few passes where the steps would walk
  // it; kept where the climb reaches a maximum.
  double climbed[4] = {v[0], v[1], v[2], v[3]};
  if (Climb(freeMinimum, *fit_->package, fit_->n, kClimbSteps, 0, climbed) != 0) {
    for (int i = 0; i < 4; ++i) v[i] = climbed[i];
    return;
  }
  PolishEstimate(!freeMinimum, v);
}

namespace {

// An end held in the first pass: it lies on (or within the relative
// accuracy of) the data extreme.
bool NearExtreme(double end, double extreme, double gap, double tol) {
  return 2.0 * gap < (std::fabs(end) + std::fabs(extreme) + 1e-10) * tol;
}

}  // namespace

void DistBeta::Mle(tallyDoc* doc) {
  RunEstimator(
      doc,
      [&] {
        const double tol = Tolerance(doc);
        const double dmin = doc->InputMinimum();
        const double dmax = doc->InputMaximum();
        MomentEnds e;
        if (!MomentSolution(doc, nullptr, true, &e)) throw CalcException(kMleEndsOutOfOrderId);
        if (!StartInOrder(e.min, e.max, e.p, e.q)) throw CalcException(kMleStartOutOfRangeId);
        bool hold[4] = {false, false, false, false};
        hold[1] = NearExtreme(e.max, dmax, e.max - dmax, tol);
        hold[0] = NearExtreme(e.min, dmin, dmin - e.min, tol);
        double start[4] = {e.min, e.max, e.p, e.q};
        bool heldOnPole = false;
        try {
          LikelihoodPasses(doc, start, hold, true, dmin, dmax, &heldOnPole);
        } catch (const CalcException& failed) {
          // Where the search of every parameter fails, a maximum with the
          // minimum held on the pole may still be found.
          if (failed.Code() == kDistUserCancelId || !HeldOnPole(doc, nullptr)) throw;
          return;
        }
        if (!heldOnPole && !(P1() < dmin) && P3() < 1.0) {
          const double onPole[4] = {dmin, P2(), P3(), P4()};
          if (!HeldOnPole(doc, onPole)) StoreFit(onPole);
        }
      },
      kMleNotConvergedId);
}

namespace {

// The log-likelihood of the values of doc above the minimum of v = (min,
// max, p, q), in the terms of the ridge towards the gamma law, which keep
// their digits up to its largest second shape (those of the likelihood's
// own sums do not, there); minus infinity where q lies beyond that or v
// has no likelihood.
double AboveMinimumLogLikelihood(tallyDoc* doc, const double* v) {
  const double q = v[3];
  if (!(q < likelihood::kLargestRidgeShape) || !(v[2] > 0.0) || !(v[1] > v[0])) return -kInf;
  const double theta[3] = {mx::log((v[1] - v[0]) / q), mx::log(v[2]),
                           mx::log(1.0 / q - likelihood::kLeastRidgeKappa)};
  const likelihood::ValuesView view(doc->InputValues());
  likelihood::Local at;
  if (!likelihood::GammaRidge(view.Package(), doc->Size(), doc->InputMinimum(), v[0], false,
                              likelihood::RidgeTail::kBeta, theta, at)) {
    return -kInf;
  }
  return at.value;
}

}  // namespace

bool DistBeta::HeldOnPole(tallyDoc* doc, const double* onPole) {
  const double dmin = doc->InputMinimum();
  const double dmax = doc->InputMaximum();
  MomentEnds e;
  if (!MomentSolution(doc, &dmin, true, &e) || !StartInOrder(dmin, e.max, e.p, e.q)) {
    return false;
  }
  bool hold[4] = {true, false, false, false};
  hold[1] = NearExtreme(e.max, dmax, e.max - dmax, Tolerance(doc));
  double start[4] = {dmin, e.max, e.p, e.q};
  try {
    LikelihoodPasses(doc, start, hold, false, dmin, dmax);
  } catch (const CalcException& failed) {
    if (failed.Code() == kDistUserCancelId) throw;
    return false;
  }
  // Only a first shape below 1 leaves the values on the minimum a density
  // (a pole); above it they would have none.
  const double held[4] = {P1(), P2(), P3(), P4()};
  if (!(held[2] < 1.0)) return false;
  const double value = AboveMinimumLogLikelihood(doc, held);
  return std::isfinite(value) &&
         (onPole == nullptr || !(value < AboveMinimumLogLikelihood(doc, onPole)));
}

void DistBeta::StoreFit(const double* v) {
  P1(v[0]);
  P2(v[1]);
  P3(v[2]);
  P4(v[3]);
}

void DistBeta::MleBound(tallyDoc* doc, double bound) {
  RunBoundEstimator(
      doc, bound, kDistMleBoundAboveMinimumId,
      [&] {
        const double tol = Tolerance(doc);
        const double dmin = doc->InputMinimum();
        const double dmax = doc->InputMaximum();
        MomentEnds e;
        if (!MomentSolution(doc, &bound, true, &e)) throw CalcException(kMleEndsOutOfOrderId);
        if (!StartInOrder(bound, e.max, e.p, e.q)) throw CalcException(kMleStartOutOfRangeId);
        // The minimum stays at the bound in both passes.
        bool hold[4] = {true, false, false, false};
        hold[1] = NearExtreme(e.max, dmax, e.max - dmax, tol);
        double start[4] = {bound, e.max, e.p, e.q};
        try {
          LikelihoodPasses(doc, start, hold, false, dmin, dmax);
        } catch (const CalcException& failed) {
          if (failed.Code() == kDistUserCancelId || !NormalLimitHeld(doc, bound, false)) throw;
          return;
        }
        NormalLimitHeld(doc, bound, true);
      },
      kMleNotConvergedId);
}

namespace {

// The log-likelihood of the values of doc under v = (min, max, p, q) in the
// terms of the ascent near the normal law (NearNormalLocal), which keep
// their digits at shapes far beyond those the likelihood's own sums allow;
// minus infinity where a value lies on or beyond an end.
double NearNormalLogLikelihood(tallyDoc* doc, const double* v) {
  const double p = v[2];
  const double q = v[3];
  const double range = v[1] - v[0];
  if (!(p > 0.0) || !(q > 0.0) || !(range > 0.0)) return -kInf;
  NearNormalTerms terms;
  terms.m0 = v[0] + range * p / (p + q);
  terms.s0 = range * mx::sqrt(p * q / (p + q)) / (p + q);
  const double phi[4] = {0.0, 0.0, mx::sqrt(1.0 / p + 1.0 / q), mx::log(p / q)};
  likelihood::Local at;
  const bool valued =
      NearNormalLocal(doc->InputValues().data(), doc->Size(), terms, phi, at);
  likelihood::AfterPass();
  return valued ? at.value : -kInf;
}

}  // namespace

bool DistBeta::NormalLimitHeld(tallyDoc* doc, double bound, bool fitted) {
  const double n = doc->Size();
  const double distance = doc->InputMean() - bound;
  // The spread of the normal law fitted to the values (their mean squared
  // deviation).
  const double variance = doc->InputVariance() * (n - 1.0) / n;
  if (!(distance > 0.0) || !(variance > 0.0)) return false;
  const double shape = (distance * distance / variance - 1.0) / 2.0;
  if (!(shape > likelihood::kLargestRidgeShape) || !(shape < kBig)) return false;
  const double limit[4] = {bound, bound + 2.0 * distance, shape, shape};
  const double value = NearNormalLogLikelihood(doc, limit);
  if (!std::isfinite(value)) return false;
  if (fitted) {
    const double fit[4] = {P1(), P2(), P3(), P4()};
    if (!(value > NearNormalLogLikelihood(doc, fit))) return false;
  }
  StoreFit(limit);
  return true;
}
