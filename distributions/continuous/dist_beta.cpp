// The beta distribution on [minimum, maximum] with shapes p and q.
#include "distributions/continuous/dist_beta.h"

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "distributions/catalogue.h"
#include "distributions/continuous/dist_gamma.h"
#include "distributions/continuous/gamma_ridge.h"
#include "distributions/continuous/gamma_services.h"
#include "distributions/continuous/likelihood_newton.h"
#include "distributions/continuous/location_profile.h"
#include "distributions/internal.h"
#include "numerics/brcmath.h"
#include "shared/calcexcept.h"
#include "shared/checkedmath.h"
#include "statistics/tallydoc.h"

namespace {

// Message ids of the beta estimators.
constexpr int kMomUnsuitableId = 200;
constexpr int kMleEndsOutOfOrderId = 230;
constexpr int kMleStartOutOfRangeId = 231;
constexpr int kMleNotConvergedId = 233;

// The bounds of the likelihood search stay clear of the largest double.
constexpr double kBig = DBL_MAX / 1000.0;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

DistBeta* g_likelihoodTarget = nullptr;
DistBeta* g_gradientTarget = nullptr;

// The ratio r of the four-moment (Pearson type I) solution from the
// skewness g1 and the excess kurtosis g2.
double MomentRatio(double g1, double g2) {
  const double b1 = g1 * g1;
  const double b2 = g2 + 3.0;
  return 6.0 * (b2 - b1 - 1.0) / (6.0 + 3.0 * b1 - 2.0 * b2);
}

// The shapes and the range of the four-moment solution for a ratio r >= 0,
// the skewness g1 and the standard deviation s.
struct FourMoments {
  double p;
  double q;
  double range;
};

FourMoments FourMomentSolution(double r, double g1, double s) {
  const double b1 = g1 * g1;
  const double d = (r + 2.0) * (r + 2.0) * b1 + 16.0 * (r + 1.0);
  const double v = (r + 2.0) * mx::sqrt(b1 / d);
  FourMoments f;
  if (g1 > 0.0) {
    f.p = r * (1.0 - v) / 2.0;
    f.q = r * (1.0 + v) / 2.0;
  } else {
    f.p = r * (1.0 + v) / 2.0;
    f.q = r * (1.0 - v) / 2.0;
  }
  f.range = s * mx::sqrt(d) / 2.0;
  return f;
}

// The shapes of the two-moment solution for the ends a < b, the mean and the
// variance.
void TwoMomentSolution(double a, double b, double mean, double variance, double* p, double* q) {
  const double v = (mean - a) / (b - a);
  *p = v * v * (1.0 - v) * (b - a) * (b - a) / variance - v;
  *q = (1.0 - v) * *p / v;
}

// min < max, p >= 0 and q >= 0 (a value that is not a number fails).
bool StartInOrder(double min, double max, double p, double q) {
  return min < max && p >= 0.0 && q >= 0.0;
}

}  // namespace

double BetaLikelihoodTrampoline(double* v, DistBeta* object) {
  if (object != nullptr) {
    g_likelihoodTarget = object;
    return 0.0;
  }
  if (g_likelihoodTarget == nullptr) return 0.0;
  return g_likelihoodTarget->BetaLikelihood(v);
}

void BetaGradientTrampoline(double* v, double* g, DistBeta* object) {
  if (object != nullptr) {
    g_gradientTarget = object;
    return;
  }
  if (g_gradientTarget != nullptr) g_gradientTarget->BetaGradient(v, g);
}

double BetaLikelihoodCallback(double* v) { return BetaLikelihoodTrampoline(v, nullptr); }

void BetaGradientCallback(double* v, double* g) { BetaGradientTrampoline(v, g, nullptr); }

DistBeta::DistBeta() : document_(nullptr) {
  Type(kDistContinuous);
  Bound(kBoundBoth);
  Index(kDistBeta);
}

DistBeta::DistBeta(const DistBeta& other) : Distribution(other), document_(other.document_) {}

DistBeta::~DistBeta() {
  // A binding must not outlive its object.
  if (g_likelihoodTarget == this) g_likelihoodTarget = nullptr;
  if (g_gradientTarget == this) g_gradientTarget = nullptr;
}

DistBeta& DistBeta::operator=(const DistBeta& other) {
  Distribution::operator=(other);
  document_ = other.document_;
  return *this;
}

int DistBeta::ParameterNumber() { return 4; }

char* DistBeta::FullName(char* buf, int size, int digits) {
  return RenderFullName(buf, size, digits);
}

bool DistBeta::Admissible() const {
  return std::isfinite(P1()) && std::isfinite(P2()) && P1() < P2() && P3() > 0 && P4() > 0 &&
         std::isfinite(P3()) && std::isfinite(P4());
}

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
        high(largest) {}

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
      const double x = document_->InputData(i);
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
      const double x = document_->InputData(i);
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

// ---- variates ----

int DistBeta::Variates(double* out, int n, rannum* gen, int stream) {
  if (!Member()) return 3;
  if (out == nullptr || gen == nullptr) return 3;
  const double min = P1();
  const double max = P2();
  const double p = P3();
  const double q = P4();
  const bool ok = GuardedVariates(out, n, gen, stream, [&] {
    GammaVariateGenerator first(p);
    GammaVariateGenerator second(q);
    // Only shapes below 1 can give a draw that underflows to 0.
    const bool needLogs = p < 1.0 || q < 1.0;
    for (int i = 0; i < n; ++i) {
      double log1 = 0.0;
      double log2 = 0.0;
      const double g1 = first.Next(gen, stream, needLogs ? &log1 : nullptr);
      const double g2 = second.Next(gen, stream, needLogs ? &log2 : nullptr);
      double ratio;
      if (g1 + g2 > 0.0) {
        ratio = g1 / (g1 + g2);
      } else {
        // Both draws underflowed: their ratio from the logarithms.
        const double d = log2 - log1;
        if (d > 0.0) {
          const double e = mx::exp(-d);
          ratio = e / (1.0 + e);
        } else {
          ratio = 1.0 / (1.0 + mx::exp(d));
        }
      }
      out[i] = min + (max - min) * ratio;
    }
  });
  return ok ? 1 : 3;
}

// ---- estimators ----

void DistBeta::Mom(tallyDoc* doc) {
  RunEstimator(
      doc,
      [&] {
        const double g1 = doc->InputSkewness();
        const double r = MomentRatio(g1, doc->InputKurtosis());
        const double mean = doc->InputMean();
        double min;
        double max;
        double p;
        double q;
        if (r >= 0.0) {
          const FourMoments f = FourMomentSolution(r, g1, doc->InputStandardDeviation());
          p = f.p;
          q = f.q;
          min = mean - f.range * p / (p + q);
          max = min + f.range;
        } else {
          // r < 0 or not a number: the data extremes are the ends.
          min = doc->InputMinimum();
          max = doc->InputMaximum();
          if (!(min < max)) throw CalcException(kMomUnsuitableId);
          TwoMomentSolution(min, max, mean, doc->InputVariance(), &p, &q);
        }
        if (!StartInOrder(min, max, p, q)) throw CalcException(kMomUnsuitableId);
        P1(min);
        P2(max);
        P3(p);
        P4(q);
      },
      kMomUnsuitableId);
}

void DistBeta::MomBound(tallyDoc* doc, double bound) {
  // The bound is not compared with the data minimum.
  RunBoundEstimator(
      doc, bound, 0,
      [&] {
        const double g1 = doc->InputSkewness();
        const double r = MomentRatio(g1, doc->InputKurtosis());
        double max;
        double p;
        double q;
        if (r >= 0.0) {
          const FourMoments f = FourMomentSolution(r, g1, doc->InputStandardDeviation());
          p = f.p;
          q = f.q;
          max = bound + f.range;
        } else {
          max = doc->InputMaximum();
          if (!(bound < max)) throw CalcException(kMomUnsuitableId);
          TwoMomentSolution(bound, max, doc->InputMean(), doc->InputVariance(), &p, &q);
        }
        if (!StartInOrder(bound, max, p, q)) throw CalcException(kMomUnsuitableId);
        P1(bound);
        P2(max);
        P3(p);
        P4(q);
      },
      kMomUnsuitableId);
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

// With `lower` given (a held minimum and a maximum above every point), the
// sums from the minimum are taken from it and only those from the maximum
// are summed.
BetaSums BetaSumsAt(const double* x, int n, const double* v, bool skipAtMinimum,
                    const BetaSums* lower = nullptr) {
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
  // The values go in blocks, the logarithms of a block in loops of their
  // own; the sums take them in the order of the values.
  double ws[likelihood::kBlock], us[likelihood::kBlock], lw[likelihood::kBlock],
      lu[likelihood::kBlock];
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
    for (int j = 0; j < k; ++j) lw[j] = mx::log(ws[j]);
    if (lower == nullptr) {
      for (int j = 0; j < k; ++j) lu[j] = mx::log(us[j]);
    }
    int j = 0;
    for (int i = first; i < last; ++i) {
      const double xi = x[i];
      if (xi > min && xi < max) {
        const double iw = 1.0 / ws[j];
        s.s2 += lw[j];
        s.b += iw;
        s.b2 += iw * iw;
        s.count += 1.0;
        if (lower == nullptr) {
          const double iu = 1.0 / us[j];
          s.s1 += lu[j];
          s.a += iu;
          s.a2 += iu * iu;
        }
        ++j;
        continue;
      }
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
  // Where the passes put an end on the data, the distance the maximum wants
  // from it is unknown: the ends are also tried 1% and 10% of the data range
  // out, each with its best shapes for the sums there, and the steps begin
  // at the most likely of these.
  if (onMinimum || onMaximum) {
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
  if (!std::isfinite(s.value)) return false;
  bool converged = false;
  const bool free[4] = {!holdMinimum, true, true, true};
  // Levenberg-Marquardt steps on the Newton system with the analytic
  // Hessian, each from one pass over the points, in the coordinates u with
  // min = dmin - e^u0, max = dmax + e^u1, p = e^u2, q = e^u3: every u is
  // admissible, and no step reaches a data extreme or a shape of 0.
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
        if (report) {
          likelihood::CountPass();
          Report(w);
        } else {
          likelihood::AfterPass();
        }
        if (improvement < 1e-12) iter = maxSteps;
        // Following the ridge towards the gamma law: the ridge's own
        // ascent goes on from here.
        if (leaveForRidge && w[3] > kRidgeStart) iter = maxSteps;
      } else {
        likelihood::AfterPass();
        lambda = lambda == 0.0 ? 0.1 : lambda * 10.0;
      }
    }
    if (!accepted) break;
  }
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
  if (!likelihood::RidgeAscent(data, n, x1, xn - x1, freeMinimum, likelihood::RidgeTail::kBeta,
                               1e-6 * tolerance_, maxPasses, fit,
                               [&](double* shown) { Report(shown); })) {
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
// runs in the law's mean and standard deviation and the inverses u = 1/p,
// v = 1/q of its shapes, where it is nearly quadratic:
//   min = mean - sd sqrt(u + v + uv) / u,  max = mean + sd sqrt(u + v + uv) / v.
// Its coordinates are phi = ((mean - m0) / s0, ln(sd / s0), u, v).
constexpr double kLimitInverse = 1e-5;
// Both inverses below this: shapes above 100, the law close to the normal.
constexpr double kNearNormalInverse = 0.01;

struct NormalTerms {
  double m0 = 0.0;
  double s0 = 1.0;
};

bool FromNormalTerms(const NormalTerms& t, const double* phi, double* v) {
  const double u = phi[2];
  const double w = phi[3];
  if (!(u > 0.0) || !(w > 0.0) || !std::isfinite(u) || !std::isfinite(w) ||
      !(phi[1] < 700.0)) {
    return false;
  }
  const double mean = t.m0 + t.s0 * phi[0];
  const double sd = t.s0 * mx::exp(phi[1]);
  const double root = mx::sqrt(u + w + u * w);
  v[0] = mean - sd * root / u;
  v[1] = mean + sd * root / w;
  v[2] = 1.0 / u;
  v[3] = 1.0 / w;
  return std::isfinite(v[0]) && std::isfinite(v[1]) && v[0] < v[1];
}

constexpr double kHalfLogTwoPi = 0.91893853320467274178;  // ln(2 pi) / 2

// The sums of BetaSumsAt at v, the law of phi, over the n values x (all of
// them strictly between its ends), its log-likelihood in a form that keeps
// its digits where both shapes are large (the terms of p ln(x - min) and of
// ln B(p, q) each grow with p, their sum does not): with u, w the inverse
// shapes, r = sqrt(u + w + uw), z = (x - mean) / sd and x - min = (mean -
// min)(1 + u z / r), max - x = (max - mean)(1 - w z / r), each value adds
//   (p - 1) ln(1 + u z / r) + (q - 1) ln(1 - w z / r) - ln(2 pi) / 2 - ln sd
//   - ln(1 + uw / (u + w)) / 2 - R(p) - R(q) + R(p + q),
// R the remainder of Stirling's series. False where a value lies on an end.
bool NormalTermsSums(const double* x, int n, const NormalTerms& t, const double* phi,
                     const double* v, BetaSums& s) {
  s = BetaSums();
  const double u = phi[2];
  const double w = phi[3];
  const double mean = t.m0 + t.s0 * phi[0];
  const double sd = t.s0 * mx::exp(phi[1]);
  const double r = mx::sqrt(u + w + u * w);
  const double toLower = u / (r * sd);
  const double toUpper = w / (r * sd);
  const double min = v[0];
  const double max = v[1];
  double l1 = 0.0;
  double l2 = 0.0;
  double us[likelihood::kBlock], ws[likelihood::kBlock], lu[likelihood::kBlock],
      lw[likelihood::kBlock];
  for (int first = 0; first < n; first += likelihood::kBlock) {
    const int k = n - first < likelihood::kBlock ? n - first : likelihood::kBlock;
    for (int j = 0; j < k; ++j) {
      const double d = x[first + j] - mean;
      us[j] = toLower * d;
      ws[j] = -toUpper * d;
      if (!(us[j] > -1.0) || !(ws[j] > -1.0)) return false;
    }
    for (int j = 0; j < k; ++j) lu[j] = mx::log1p(us[j]);
    for (int j = 0; j < k; ++j) lw[j] = mx::log1p(ws[j]);
    for (int j = 0; j < k; ++j) {
      const double xi = x[first + j];
      const double iu = 1.0 / (xi - min);
      const double iw = 1.0 / (max - xi);
      l1 += lu[j];
      l2 += lw[j];
      s.a += iu;
      s.a2 += iu * iu;
      s.b += iw;
      s.b2 += iw * iw;
    }
  }
  const double c = n;
  const double p = v[2];
  const double q = v[3];
  s.count = c;
  s.s1 = c * mx::log(mean - min) + l1;
  s.s2 = c * mx::log(max - mean) + l2;
  const double constant = -kHalfLogTwoPi - mx::log(sd) -
                          0.5 * mx::log1p(u * w / (u + w)) - StirlingRemainder(p) -
                          StirlingRemainder(q) + StirlingRemainder(p + q);
  s.value = (p - 1.0) * l1 + (q - 1.0) * l2 + c * constant;
  return std::isfinite(s.value);
}

// The log-likelihood at phi over the values x (the data's extremes low and
// high) with its derivatives in phi: those in (min, max, p, q) from one pass
// (NormalTermsSums), carried over by the first and second derivatives of
// the map above, taken by central differences (no pass over the values).
bool NormalTermsLocal(const double* x, int n, double low, double high,
                      const NormalTerms& t, const double* phi, likelihood::Local& at) {
  const double step[4] = {1e-4, 1e-4, 1e-4 * phi[2], 1e-4 * phi[3]};
  return likelihood::Carried(
      4, phi, step, [&](const double* ph, double* v) { return FromNormalTerms(t, ph, v); },
      [&](const double* v, likelihood::Local& own) {
        if (!(v[0] < low) || !(v[1] > high)) return false;
        BetaSums s;
        if (!NormalTermsSums(x, n, t, phi, v, s)) return false;
        double g[4];
        double h[4][4];
        BetaDerivatives(s, v, g, h);
        own.value = s.value;
        for (int k = 0; k < 4; ++k) {
          own.gradient[k] = g[k];
          for (int l = 0; l < 4; ++l) own.hessian[k][l] = -h[k][l];
        }
        return std::isfinite(s.value);
      },
      at);
}

}  // namespace

bool DistBeta::NormalRidge(const DoublePackage& data, int n, double* v, double* creeping) {
  const double low = fit_->low;
  const double high = fit_->high;
  const double p = v[2];
  const double q = v[3];
  if (!(p > 0.0) || !(q > 0.0) || !(v[0] < v[1]) || !(low < high)) return false;
  // The start's own mean and standard deviation, its shapes raised (the
  // two moments kept) until its ends lie outside the data.
  const double range = v[1] - v[0];
  NormalTerms terms;
  terms.m0 = v[0] + range * p / (p + q);
  terms.s0 = range * mx::sqrt(p * q / (p + q + 1.0)) / (p + q);
  if (!(terms.s0 > 0.0) || !std::isfinite(terms.m0)) return false;
  double phi[4] = {0.0, 0.0, 1.0 / p, 1.0 / q};
  double ends[4];
  for (int k = 0;; ++k) {
    if (k == 60) return false;
    if (FromNormalTerms(terms, phi, ends) && ends[0] < low && ends[1] > high) break;
    phi[2] *= 0.5;
    phi[3] *= 0.5;
  }
  // The likelihood over the first `count` of `values` at phi (-inf where
  // it has none): one pass.
  const auto valueAt = [&](const DoublePackage& values, int count, const double* th) {
    double w[4];
    double value = -kInf;
    BetaSums sums;
    if (FromNormalTerms(terms, th, w) && w[0] < low && w[1] > high &&
        NormalTermsSums(values.data, count, terms, th, w, sums)) {
      value = sums.value;
    }
    likelihood::AfterPass();
    return value;
  };
  double startInverses[2] = {phi[2], phi[3]};
  const auto progress = [&](const double* th) {
    double shown[4];
    if (FromNormalTerms(terms, th, shown)) Report(shown);
    return true;
  };
  likelihood::Local at;
  bool sampled = false;
  const auto ascend = [&](const DoublePackage& values, int count, int before) {
    const bool all = &values == &data;
    if (!all) sampled = true;
    // The start's shapes or, where more likely (over the first values the
    // steps run on), shapes of 100 (the same mean and standard deviation),
    // the law close to the normal one.
    const double nearNormal[4] = {0.0, 0.0, std::fmin(phi[2], 0.01), std::fmin(phi[3], 0.01)};
    if (before == 0 && (nearNormal[2] != phi[2] || nearNormal[3] != phi[3])) {
      const double value = valueAt(values, count, phi);
      const double other = valueAt(values, count, nearNormal);
      if (other > value || (!(value > -kInf) && other > -kInf)) {
        for (int i = 0; i < 4; ++i) phi[i] = nearNormal[i];
      }
      startInverses[0] = phi[2];
      startInverses[1] = phi[3];
    }
    // Over all the values the steps go on from the most likely of the
    // thinned sample's answer, its shapes with the mean and standard
    // deviation of all the values (phi's origin: the sample's extremes,
    // which it holds, widen its spread) and, where its answer lies near the
    // normal law (which may come from its own scatter), the start and the
    // symmetric law next to the normal one with the values' mean and
    // standard deviation (as likely as the normal law, all but).
    if (all && sampled) {
      double best = valueAt(values, count, phi);
      const bool atLaw = phi[2] < kNearNormalInverse || phi[3] < kNearNormalInverse;
      const double candidates[3][4] = {{0.0, 0.0, phi[2], phi[3]},
                                       {0.0, 0.0, startInverses[0], startInverses[1]},
                                       {0.0, 0.0, kLimitInverse, kLimitInverse}};
      for (int c = 0; c < (atLaw ? 3 : 1); ++c) {
        const double value = valueAt(values, count, candidates[c]);
        if (value > best) {
          best = value;
          for (int i = 0; i < 4; ++i) phi[i] = candidates[c][i];
        }
      }
    }
    int passes = 0;
    const likelihood::Ascent end = likelihood::Maximise(
        4, phi, 1e-6 * tolerance_, before == 0 && all ? kClimbSteps : kFinishSteps, 2.0,
        [&](const double* th, likelihood::Local& local) {
          return NormalTermsLocal(values.data, count, low, high, terms, th, local);
        },
        progress, at, passes, true);
    if (end == likelihood::Ascent::Converged ||
        (end == likelihood::Ascent::Stalled && AtTop(at, 4, 0.0))) {
      return 1;
    }
    // A shape's inverse leaving for 0 with the likelihood still rising that
    // way: the likelihood is highest at the law without that end (the
    // gamma law), and a point this far along is as high as its digits tell.
    if (end == likelihood::Ascent::Outside) return 0;
    // On a thinned sample the steps that go on over all the values start
    // from the most likely of several points (above), this sample's answer
    // among them: it need not be a maximum.
    if (!all) return 2;
    // The inverses held there, the other coordinates ascend to their
    // maximum (in the order of phi, the held ones left out).
    int free[4];
    int dim = 0;
    for (int i = 0; i < 4; ++i) {
      if (i < 2 || !(phi[i] < kLimitInverse && at.gradient[i] < 0.0)) free[dim++] = i;
    }
    if (dim == 4) {
      // The pass limit reached next to the gamma or normal law with the
      // likelihood still creeping up that way (no inverse to hold yet): the
      // point, for the caller to weigh against the passes' answer.
      const bool nextToLaw = phi[2] < kNearNormalInverse || phi[3] < kNearNormalInverse;
      double fit[4];
      if (creeping != nullptr && end == likelihood::Ascent::Limit && nextToLaw &&
          FromNormalTerms(terms, phi, fit) && fit[0] < low && fit[1] > high) {
        for (int i = 0; i < 4; ++i) creeping[i] = fit[i];
      }
      return 0;
    }
    double sub[4];
    for (int i = 0; i < dim; ++i) sub[i] = phi[free[i]];
    const auto whole = [&](const double* th, double* out) {
      for (int i = 0; i < 4; ++i) out[i] = phi[i];
      for (int i = 0; i < dim; ++i) out[free[i]] = th[i];
    };
    likelihood::Local held;
    const likelihood::Ascent rest = likelihood::Maximise(
        dim, sub, 1e-6 * tolerance_, kClimbSteps, 2.0,
        [&](const double* th, likelihood::Local& local) {
          double point[4];
          whole(th, point);
          likelihood::Local full;
          if (!NormalTermsLocal(values.data, count, low, high, terms, point, full)) return false;
          local.value = full.value;
          for (int i = 0; i < dim; ++i) {
            local.gradient[i] = full.gradient[free[i]];
            for (int j = 0; j < dim; ++j) local.hessian[i][j] = full.hessian[free[i]][free[j]];
          }
          return true;
        },
        [&](const double* th) {
          double point[4];
          whole(th, point);
          return progress(point);
        },
        held, passes, true);
    // So far along, with both shapes large (near the normal law), the
    // likelihood's digits may let no step gain: as high as they tell.
    double answer[4];
    whole(sub, answer);
    const bool nearNormalLaw =
        answer[2] < kNearNormalInverse && answer[3] < kNearNormalInverse;
    if (rest != likelihood::Ascent::Converged &&
        !(rest == likelihood::Ascent::Stalled && (nearNormalLaw || AtTop(held, dim, 0.0)))) {
      return 0;
    }
    for (int i = 0; i < 4; ++i) phi[i] = answer[i];
    return 2;
  };
  if (likelihood::AscendThinned(data, n, true, ascend) == 0 &&
      (sampled || ascend(data, n, 0) == 0)) {
    return false;
  }
  double fit[4];
  if (!FromNormalTerms(terms, phi, fit) || !(fit[0] < low) || !(fit[1] > high) ||
      !(fit[2] < kBig) || !(fit[3] < kBig)) {
    return false;
  }
  for (int i = 0; i < 4; ++i) v[i] = fit[i];
  return true;
}

namespace {

// The first `count` of `values` seen as a package, without a copy (a new
// block of a million values costs more than a pass of logarithms over
// them). The values stay unchanged while the view lives.
class ValuesView {
 public:
  ValuesView(const double* values, int count) {
    package.data = const_cast<double*>(values);
    package.count = count;
  }
  ~ValuesView() {
    package.data = nullptr;
    package.count = 0;
  }
  ValuesView(const ValuesView&) = delete;
  ValuesView& operator=(const ValuesView&) = delete;

  DoublePackage package;
};

}  // namespace

void DistBeta::LikelihoodPasses(tallyDoc* doc, double* start, bool* hold, bool freeMinimum,
                                double minimumLimit, double maximumLimit) {
  double tol = Tolerance(doc);
  double lower[4] = {-kBig, maximumLimit, 1e-6, 1e-6};
  double upper[4] = {minimumLimit, kBig, kBig, kBig};
  document_ = doc;
  BetaLikelihoodTrampoline(nullptr, this);
  BetaGradientTrampoline(nullptr, nullptr, this);

  // Values enough to thin (likelihood::Thinned) are taken from the
  // document's sorted copy of the data (made by its statistics, which the
  // start needed), without a copy of their own: the thinned samples are
  // spread evenly over the range of the values, and their likelihood is
  // close to that of all of them. Fewer keep the document's order.
  const std::vector<double>& sorted = doc->SortedValues();
  const int n = static_cast<int>(sorted.size());
  const bool thinned = n / likelihood::kThinnedSize >= likelihood::kLeastStride;
  const ValuesView view(thinned ? sorted.data() : nullptr, thinned ? n : 0);
  DoublePackage copy;
  if (!thinned) likelihood::CopyData(doc, copy);
  const DoublePackage& data = thinned ? view.package : copy;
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
  // Where the steps near the normal law stopped at their pass limit, still
  // creeping towards a limit law, the more likely of their point and the
  // answer of what ran after them.
  double creeping[4] = {kNaN, kNaN, kNaN, kNaN};
  const auto keep = [&] {
    if (creeping[0] == creeping[0]) {
      const double there = BetaSumsAt(fit.x, fit.n, creeping, false).value;
      const double here = BetaSumsAt(fit.x, fit.n, climbed, false).value;
      likelihood::AfterPass();
      likelihood::AfterPass();
      if (there > here) {
        for (int i = 0; i < 4; ++i) climbed[i] = creeping[i];
      }
    }
    P1(climbed[0]);
    P2(climbed[1]);
    P3(climbed[2]);
    P4(climbed[3]);
  };
  // Both shapes of the start large (the moments close to the normal law's):
  // the likelihood rises towards the normal law, as a rule, where the
  // climb below finds no maximum; the ascent in the terms of that law goes
  // first.
  const bool nearNormal = freeMinimum && v[2] > kRidgeStart && v[3] > kRidgeStart;
  if (nearNormal && NormalRidge(data, n, climbed, creeping)) {
    keep();
    return;
  }
  for (int i = 0; i < 4; ++i) climbed[i] = v[i];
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
  if (freeMinimum && !nearNormal && NormalRidge(data, n, climbed, creeping)) {
    keep();
    return;
  }

  // First pass: line minimisations with the gradient.
  double from[4] = {v[0], v[1], v[2], v[3]};
  CheckMinimiser(DFPMin(&BetaLikelihoodCallback, &BetaGradientCallback, from, v, lower, upper,
                        hold, 4, tol, false, progress),
                 kMleNotConvergedId);

  // Second pass from there, the ends free, without the gradient in the line
  // minimisations.
  tol *= 0.1;
  if (freeMinimum) hold[0] = false;
  hold[1] = false;
  for (int k = 0; k < 4; ++k) from[k] = v[k];
  CheckMinimiser(DFPMin(&BetaLikelihoodCallback, &BetaGradientCallback, from, v, lower, upper,
                        hold, 4, tol, true, progress),
                 kMleNotConvergedId);
  // The passes leave points on fitted ends out of the likelihood and stop
  // on relative changes: Newton steps over every point finish the fit.
  PolishEstimate(!freeMinimum, v);
  for (int i = 0; i < 4; ++i) climbed[i] = v[i];
  keep();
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
        const double mean = doc->InputMean();
        const double g1 = doc->InputSkewness();
        const double r = MomentRatio(g1, doc->InputKurtosis());
        double min;
        double max;
        double p;
        double q;
        if (r >= 0.0) {
          const FourMoments f = FourMomentSolution(r, g1, doc->InputStandardDeviation());
          p = f.p;
          q = f.q;
          const double c = mean - f.range * p / (p + q);
          min = c <= dmin ? c : dmin;
          max = min + f.range;
          if (dmax > max) max = dmax;
        } else {
          min = dmin;
          max = dmax;
          if (!(min < max)) throw CalcException(kMleEndsOutOfOrderId);
          TwoMomentSolution(min, max, mean, doc->InputVariance(), &p, &q);
        }
        if (!StartInOrder(min, max, p, q)) throw CalcException(kMleStartOutOfRangeId);
        bool hold[4] = {false, false, false, false};
        hold[1] = NearExtreme(max, dmax, max - dmax, tol);
        hold[0] = NearExtreme(min, dmin, dmin - min, tol);
        double start[4] = {min, max, p, q};
        LikelihoodPasses(doc, start, hold, true, dmin, dmax);
      },
      kMleNotConvergedId);
}

void DistBeta::MleBound(tallyDoc* doc, double bound) {
  RunBoundEstimator(
      doc, bound, kDistMleBoundAboveMinimumId,
      [&] {
        const double tol = Tolerance(doc);
        const double dmin = doc->InputMinimum();
        const double dmax = doc->InputMaximum();
        const double g1 = doc->InputSkewness();
        const double r = MomentRatio(g1, doc->InputKurtosis());
        double max;
        double p;
        double q;
        if (r >= 0.0) {
          const FourMoments f = FourMomentSolution(r, g1, doc->InputStandardDeviation());
          p = f.p;
          q = f.q;
          max = bound + f.range;
          if (dmax > max) max = dmax;
        } else {
          max = dmax;
          if (!(bound < max)) throw CalcException(kMleEndsOutOfOrderId);
          TwoMomentSolution(bound, max, doc->InputMean(), doc->InputVariance(), &p, &q);
        }
        if (!StartInOrder(bound, max, p, q)) throw CalcException(kMleStartOutOfRangeId);
        // The minimum stays at the bound in both passes.
        bool hold[4] = {true, false, false, false};
        hold[1] = NearExtreme(max, dmax, max - dmax, tol);
        double start[4] = {bound, max, p, q};
        LikelihoodPasses(doc, start, hold, false, dmin, dmax);
      },
      kMleNotConvergedId);
}

// ---- probability functions ----

double DistBeta::ProbToPoint(double prob, int kind) {
  const double min = P1();
  const double max = P2();
  const double p = P3();
  const double q = P4();
  // Both tails go to the quantile, which solves in the smaller one; the
  // point is taken from the nearer end, so that it keeps its digits there.
  return ContinuousProbToPoint(prob, kind, 0.0, min, max, [&](double f, double u) {
    double y = 0.0;
    const double z = NumberOrMathError(betaquantile(f, u, p, q, &y), "betaquantile", p, q);
    const double x = z <= 0.5 ? min + (max - min) * z : max - (max - min) * y;
    return x < min ? min : (x > max ? max : x);
  });
}

namespace {

// The beta density at x in [min, max], with z = (x - min) / (max - min) and
// y = (max - x) / (max - min) both taken from the distances to the ends, so
// that the density near either end keeps its digits.
double BetaDensity(double x, double min, double max, double p, double q) {
  const double range = max - min;
  double z = (x - min) / range;
  double y = (max - x) / range;
  if (z > 1.0) z = 1.0;
  if (y < 0.0) y = 0.0;
  if (p == 1.0 && q == 1.0) return 1.0 / range;
  if (p < 1.0 && z == 0.0) return DBL_MAX;
  if (q < 1.0 && y == 0.0) return DBL_MAX;
  const double d = range * beta(p, q);
  if (p == 1.0 && d != 0.0) return mx::pow(y, q - 1.0) / d;
  if (q == 1.0 && d != 0.0) return mx::pow(z, p - 1.0) / d;
  if (p > 50.0 || q > 50.0 || d == 0.0 || !std::isfinite(d)) {
    // The logarithmic form for shapes whose beta function leaves the range
    // of the doubles, from the nearer end.
    if (z <= 0.0 || y <= 0.0) return 0.0;
    const double l =
        (z <= 0.5 ? lnbetadensity(p, q, z) : lnbetadensity(q, p, y)) - mx::log(range);
    return l < mx::log(DBL_MIN) ? 0.0 : mx::exp(l);
  }
  return mx::pow(z, p - 1.0) * mx::pow(y, q - 1.0) / d;
}

// The distribution function (kind 1) or upper tail (kind 2) at t in
// [min, max], both from one incomplete beta function at the point given by
// its distances from both ends, so that the tail near either end keeps its
// digits.
double BetaTail(double t, int kind, double min, double max, double p, double q) {
  const double range = max - min;
  double f;
  double u;
  betaitails(p, q, (t - min) / range, (max - t) / range, &f, &u);
  return NumberOrMathError(kind == kFunctionCumulative ? f : u, "betaitails", p, q);
}

}  // namespace

double DistBeta::PointToProb(double x, int kind) { return PointToProbByBatch(x, kind); }

void DistBeta::PointsToProbs(const double* x, int n, double* out, int kind) {
  const double min = P1();
  const double max = P2();
  const double p = P3();
  const double q = P4();
  ContinuousPointsToProbs(x, n, out, kind, 0.0, min, max, [&](double t, int which) {
    if (which == kFunctionDensity) return BetaDensity(t, min, max, p, q);
    return BetaTail(t, which, min, max, p, q);
  });
}

int DistBeta::PointGenerator(int n, double* x, double* y, double lo, double hi, int kind) {
  const double min = P1();
  const double max = P2();
  const double p = P3();
  const double q = P4();
  const int result =
      ContinuousPointGenerator(n, x, y, lo, hi, kind, min, max, [&](double t, int which) {
        if (which == kFunctionDensity) {
          const double d = BetaDensity(t, min, max, p, q);
          return d < 0.0 ? 0.0 : d;
        }
        return BetaTail(t, which, min, max, p, q);
      });
  if (result == 0 && kind == kFunctionDensity && n > 0) {
    // The last grid point ends at the maximum, where a shape q below 1 has
    // its pole.
    if (x[n - 1] > max) x[n - 1] = max;
    if (hi >= max && q < 1.0) y[n - 1] = DBL_MAX;
  }
  return result;
}

void DistBeta::DisplayLimits(double* lo, double* hi) {
  const double half = (P2() - P1()) / 2.0;
  PutLimits(lo, hi, P1() - half, P2() + half);
}

// ---- viewer ----

namespace {

void BetaShapeMoments(double p, double q, double* skewness, double* kurtosis) {
  const double s = p + q;
  double g1 = mx::sqrt(4.0 * (q - p) * (q - p) * (s + 1.0) / ((s + 2.0) * (s + 2.0) * p * q));
  if (p > q) g1 = -g1;
  *skewness = MomentOrMissing(g1);
  *kurtosis = MomentOrMissing(
      3.0 * (s + 1.0) * (2.0 * s * s + p * q * (s - 6.0)) / (p * q * (s + 2.0) * (s + 3.0)) - 3.0);
}

}  // namespace

int DistBeta::CalculateMoments(double* mean, double* sd, double* skewness, double* kurtosis) {
  return ViewerMoments(mean, sd, skewness, kurtosis, [&] {
    const double p = P3();
    const double q = P4();
    const double s = p + q;
    const double w = P2() - P1();
    *mean = MomentOrMissing(P1() + w * p / s);
    *sd = MomentOrMissing(mx::sqrt(w * w * p * q / (s * s * (s + 1.0))));
    BetaShapeMoments(p, q, skewness, kurtosis);
  });
}

int DistBeta::CalculateParameters(double mean, double sd, double skewness, double kurtosis, int,
                                  bool fixBound) {
  return ViewerParameters([&] {
    if (fixBound) {
      const double min = P1();
      const double max = P2();
      if (!(min < mean && mean < max)) return false;
      double p;
      double q;
      TwoMomentSolution(min, max, mean, sd * sd, &p, &q);
      if (!(p > 0.0 && q > 0.0)) return false;
      P3(p);
      P4(q);
      return true;
    }
    const double b1 = skewness * skewness;
    const double b2 = kurtosis + 3.0;
    if (6.0 * (b2 - b1 - 1.0) == 0.0 || 6.0 + 3.0 * b1 - 2.0 * b2 == 0.0) return false;
    const double r = MomentRatio(skewness, kurtosis);
    if (!(r > 0.0)) return false;
    double p;
    double q;
    FourMoments f{kNaN, kNaN, kNaN};
    if (skewness == 0.0) {
      p = q = r / 2.0;
      f = FourMomentSolution(r, skewness, sd);
    } else {
      f = FourMomentSolution(r, skewness, sd);
      p = f.p;
      q = f.q;
    }
    if (!(p > 0.0 && q > 0.0)) return false;
    const double min = mean - f.range * p / (p + q);
    const double max = min + f.range;
    auto inRange = [](double v) {
      const double a = std::fabs(v);
      return a >= 1e-100 && a <= 1e99;
    };
    if (!inRange(min) || !inRange(max)) return false;
    P1(min);
    P2(max);
    P3(p);
    P4(q);
    return true;
  });
}

int DistBeta::UpdateMoments(double* mean, double* sd, double* skewness, double* kurtosis, int,
                            bool fixBound) {
  return ViewerMoments(mean, sd, skewness, kurtosis, [&] {
    if (fixBound) BetaShapeMoments(P3(), P4(), skewness, kurtosis);
  });
}
