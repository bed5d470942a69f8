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

char* DistBeta::Name(char* buf, int size) { return brcdist::LoadText(3, buf, size); }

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
  std::vector<double> x;
  double low = 0.0;
  double high = 0.0;
  EndSumsMemo fromMinimum;
  EndSumsMemo fromMaximum;

  explicit FitData(tallyDoc* doc) {
    const int n = doc->Size();
    x.resize(static_cast<std::size_t>(n > 0 ? n : 0));
    for (int i = 0; i < n; ++i) x[static_cast<std::size_t>(i)] = doc->InputData(i);
    if (!x.empty()) {
      low = high = x[0];
      for (const double v : x) {
        if (v < low) low = v;
        if (v > high) high = v;
      }
    }
  }

  EndSums FromMinimum(double min, double max) {
    const double other = max > high ? kInf : max;
    EndSums s;
    if (fromMinimum.Find(min, other, &s)) return s;
    for (const double v : x) {
      if (v > min && v < max) {
        s.logs += mx::log(v - min);
        s.inverses += 1.0 / (v - min);
        ++s.count;
      }
    }
    fromMinimum.Store(min, other, s);
    return s;
  }

  EndSums FromMaximum(double min, double max) {
    const double other = min < low ? -kInf : min;
    EndSums s;
    if (fromMaximum.Find(max, other, &s)) return s;
    for (const double v : x) {
      if (v > min && v < max) {
        s.logs += mx::log(max - v);
        s.inverses += 1.0 / (max - v);
        ++s.count;
      }
    }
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
  if (!Admissible()) return 3;
  if (out == nullptr || gen == nullptr) return 3;
  const double min = P1();
  const double max = P2();
  const double p = P3();
  const double q = P4();
  const bool ok = GuardedVariates(out, n, [&] {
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

void DistBeta::LikelihoodPasses(tallyDoc* doc, double* start, bool* hold, bool freeMinimum,
                                double minimumLimit, double maximumLimit) {
  double tol = Tolerance(doc);
  double lower[4] = {-kBig, maximumLimit, 1e-6, 1e-6};
  double upper[4] = {minimumLimit, kBig, kBig, kBig};
  document_ = doc;
  BetaLikelihoodTrampoline(nullptr, this);
  BetaGradientTrampoline(nullptr, nullptr, this);

  FitData fit(doc);
  const FitBinding<FitData> binding(fit_, &fit);

  double v[4] = {start[0], start[1], start[2], start[3]};
  ShowStatus(v);
  const IterationCallback progress = RegisterProgress();
  CheckCancel();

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
  P1(v[0]);
  P2(v[1]);
  P3(v[2]);
  P4(v[3]);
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
  return ContinuousProbToPoint(prob, kind, 0.0, min, max, [&](double t) {
    return min + (max - min) * betainv(t, p, q);
  });
}

namespace {

// The beta density at x in [min, max], with z = (x - min) / (max - min) at
// most 1.
double BetaDensity(double x, double min, double max, double p, double q) {
  const double range = max - min;
  double z = (x - min) / range;
  if (z > 1.0) z = 1.0;
  if (p == 1.0 && q == 1.0) return 1.0 / range;
  if (p < 1.0 && z == 0.0) return DBL_MAX;
  if (q < 1.0 && z == 1.0) return DBL_MAX;
  const double d = range * beta(p, q);
  if (p == 1.0 && d != 0.0) return mx::pow(1.0 - z, q - 1.0) / d;
  if (q == 1.0 && d != 0.0) return mx::pow(z, p - 1.0) / d;
  if (p > 50.0 || q > 50.0 || d == 0.0 || !std::isfinite(d)) {
    // The logarithmic form for shapes whose beta function leaves the range
    // of the doubles.
    if (z <= 0.0 || z >= 1.0) return 0.0;
    return mx::exp((p - 1.0) * mx::log(z) + (q - 1.0) * mx::log(1.0 - z) - mx::log(range) -
                   gammaln(p) - gammaln(q) + gammaln(p + q));
  }
  return mx::pow(z, p - 1.0) * mx::pow(1.0 - z, q - 1.0) / d;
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
    const double z = (t - min) / (max - min);
    if (which == kFunctionCumulative) return betai(p, q, z);
    return 1.0 - betai(p, q, z);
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
        const double z = (t - min) / (max - min);
        if (which == kFunctionCumulative) return betai(p, q, z);
        return 1.0 - betai(p, q, z);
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
  if (lo != nullptr) *lo = P1() - half;
  if (hi != nullptr) *hi = P2() + half;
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
