// The gamma services: the variate generator, the incomplete gamma tails and
// the quantile, the distribution functions, and the likelihood equations and
// alternating iteration shared by the gamma and Erlang fits.
#include "distributions/continuous/gamma_services.h"

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <vector>

#include "distributions/catalogue.h"
#include "distributions/continuous/likelihood_newton.h"
#include "distributions/continuous/location_profile.h"
#include "distributions/family_common.h"
#include "distributions/internal.h"
#include "numerics/brcmath.h"
#include "random/rannum.h"
#include "shared/calcexcept.h"
#include "shared/checkedmath.h"
#include "statistics/tallydoc.h"

namespace {

constexpr double kE = 2.718281828459045;
constexpr double kLn4 = 1.3862943611198906;
constexpr double kLn4_5 = 1.5040773967762742;

// ln(DBL_MIN): below it a density is written as 0.
double LogFloor() {
  static const double value = mx::log(DBL_MIN);
  return value;
}

}  // namespace

// ---------------------------------------------------------------------------
// The gamma variate generator

GammaVariateGenerator::GammaVariateGenerator(double alpha) : alpha_(alpha) {
  if (alpha_ > 1.0) {
    a_ = 1.0 / mx::sqrt(2.0 * alpha_ - 1.0);
    b_ = alpha_ - kLn4;
    q_ = alpha_ + 1.0 / a_;
  } else if (alpha_ > 0.0 && alpha_ < 1.0) {
    b_ = (kE + alpha_) / kE;
  }
}

double GammaVariateGenerator::Next(rannum* gen, int stream, double* logValue) {
  if (!(alpha_ > 0.0) || gen == nullptr) return 0.0;
  if (alpha_ == 1.0) {
    // Inversion.
    const double u = gen->dRand(stream);
    const double y = -mx::log(1.0 - u);
    if (logValue != nullptr) *logValue = mx::log(y);
    return y;
  }
  // Both rejection loops accept more than 7 tries in 10 for every finite
  // shape; a run of kMaxRejections refusals means a shape beyond the doubles
  // or a generator that repeats itself, and ends the draw.
  constexpr int kMaxRejections = 1000;
  int rejections = 0;
  const auto rejected = [&] {
    if (++rejections >= kMaxRejections) throw CalcException(kDistMathFaultId);
  };
  if (alpha_ > 1.0) {
    // Cheng's algorithm GB.
    constexpr double kTheta = 4.5;
    constexpr double kD = 1.0 + kLn4_5;
    for (;;) {
      const double u1 = gen->dRand(stream);
      const double u2 = gen->dRand(stream);
      const double v = a_ * mx::log(u1 / (1.0 - u1));
      const double y = alpha_ * mx::exp(v);
      const double z = u1 * u1 * u2;
      const double w = b_ + q_ * v - y;
      if (w + kD - kTheta * z >= 0.0 || mx::log(z) <= w) {
        if (logValue != nullptr) *logValue = mx::log(alpha_) + v;
        return y;
      }
      rejected();
    }
  }
  // Ahrens and Dieter's algorithm GS.
  for (;;) {
    const double u1 = gen->dRand(stream);
    const double p = b_ * u1;
    double y;
    double t;
    double logY;
    if (p > 1.0) {
      y = -mx::log((b_ - p) / alpha_);
      t = mx::pow(y, alpha_ - 1.0);
      logY = 0.0;
      if (logValue != nullptr) logY = mx::log(y);
    } else {
      y = mx::pow(p, 1.0 / alpha_);
      t = mx::exp(-y);
      logY = 0.0;
      if (logValue != nullptr) logY = mx::log(p) / alpha_;
    }
    const double u2 = gen->dRand(stream);
    if (u2 <= t) {
      if (logValue != nullptr) *logValue = logY;
      return y;
    }
    rejected();
  }
}

// ---------------------------------------------------------------------------
// Incomplete gamma tails and the quantile

double NumberOrMathError(double value, const char* name, double arg1, double arg2) {
  if (value == value) return value;
  throw MathException(MathErrorRecord{MATH_DOMAIN, name, arg1, arg2, 0.0});
}

double GammaLowerTail(double a, double x) {
  if (!(a > 0.0) || !(x > 0.0)) return 0.0;
  return NumberOrMathError(gammap(a, x), "gammap", a, x);
}

double GammaUpperTail(double a, double x) {
  if (!(a > 0.0)) return 0.0;
  if (!(x > 0.0)) return 1.0;
  return NumberOrMathError(gammaq(a, x), "gammaq", a, x);
}

double GammaQuantile(double alpha, double p, double q) {
  if (!(alpha > 0.0)) return 0.0;
  if (!(p > 0.0)) return 0.0;
  if (!(q > 0.0)) return DBL_MAX;
  return NumberOrMathError(gammaquantile(p, q, alpha), "gammaquantile", alpha, p);
}

// ---------------------------------------------------------------------------
// The shared likelihood iteration of the gamma and Erlang fits

namespace {

bool SameValue(double u, double v) {
  return std::bit_cast<std::uint64_t>(u) == std::bit_cast<std::uint64_t>(v);
}

}  // namespace

GammaFitData::GammaFitData(tallyDoc* doc)
    : x_(doc->InputValues().data()),
      n_(std::max(std::min(doc->Size(), static_cast<int>(doc->InputValues().size())), 0)),
      count_(static_cast<double>(n_)),
      mean_(doc->InputMean()) {}

std::unique_ptr<GammaFitData> GammaFitData::Thinned() const { return ThinnedAt(0, 0); }

std::unique_ptr<GammaFitData> GammaFitData::DenserThinned() const {
  const int stride = DenserTailStride(n_);
  return stride > 0 ? ThinnedAt(1, stride) : nullptr;
}

std::unique_ptr<GammaFitData> GammaFitData::ThinnedAt(int level, int stride) const {
  std::unique_ptr<GammaFitData>& made = samples_[level];
  if (!sampled_[level]) {
    sampled_[level] = true;
    made.reset(new GammaFitData());
    if (!ThinnedByTails(x_, n_, &made->kept_, &made->weights_, stride)) {
      made.reset();
      return nullptr;
    }
    double sum = 0.0, count = 0.0;
    for (std::size_t i = 0; i < made->kept_.size(); ++i) {
      sum += made->weights_[i] * made->kept_[i];
      count += made->weights_[i];
    }
    made->count_ = count;
    made->mean_ = sum / count;
  }
  if (!made) return nullptr;
  std::unique_ptr<GammaFitData> copy(new GammaFitData());
  copy->kept_ = made->kept_;
  copy->weights_ = made->weights_;
  copy->x_ = copy->kept_.data();
  copy->n_ = static_cast<int>(copy->kept_.size());
  copy->count_ = made->count_;
  copy->mean_ = made->mean_;
  return copy;
}

std::unique_ptr<GammaFitData> GammaFitData::MatchedAt(const GammaFitData& sample, double m0) {
  GammaSums full;
  if (!SumsAt(m0, &full)) return nullptr;
  std::unique_ptr<GammaFitData> copy(new GammaFitData());
  copy->kept_.assign(sample.x_, sample.x_ + sample.n_);
  copy->weights_ = sample.weights_;
  copy->x_ = copy->kept_.data();
  copy->n_ = sample.n_;
  copy->count_ = count_;
  copy->mean_ = mean_;
  // Its logarithms then are of d / S exactly, S these points' spread.
  copy->residual_ = 0.0;
  copy->residualKnown_ = true;
  GammaSums own;
  if (!copy->SumsAt(m0, &own)) return nullptr;
  // With n the sample's weight and N these points' count, the sample's sums
  // give sum ln d = logs + n ln S, sum 1 / d = (n - ratios) / S and sum 1 /
  // d^2 = (n - 2 ratios + squares) / S^2; the expansion is fitted so that
  // the copy's sums, formed with N, are these points' at m0.
  Match& c = copy->match_;
  const double extra = sample.Count() - count_;
  const double spread = full.spread;
  c.m0 = m0;
  c.extra = extra;
  c.e0 = full.logs - own.logs - extra * mx::log(spread);
  c.e1 = (full.ratios - own.ratios + extra) / spread;
  c.e2 = (own.squares - full.squares + extra + 2.0 * (full.ratios - own.ratios)) /
         (spread * spread);
  c.on = true;
  // (Its sums at m0 were taken without the expansion.)
  for (Entry<GammaSums>& e : copy->sums_) e = Entry<GammaSums>();
  copy->nextSums_ = 0;
  return copy;
}

template <class Value>
const GammaFitData::Entry<Value>* GammaFitData::Find(const Entry<Value>* entries, double m) {
  for (int k = 0; k < kEntries; ++k) {
    if (entries[k].used && SameValue(entries[k].m, m)) return &entries[k];
  }
  return nullptr;
}

template <class Value>
void GammaFitData::Keep(Entry<Value>* entries, int* next, double m, bool ok, const Value& value) {
  entries[*next] = Entry<Value>{true, m, ok, value};
  *next = (*next + 1) % kEntries;
}

bool GammaFitData::InverseSum(double m, double* sum) {
  if (const Entry<double>* e = Find(inverses_, m)) {
    *sum = e->value;
    return e->ok;
  }
  double s = 0.0;
  bool ok = true;
  for (const double x : Points()) {
    const double d = x - m;
    if (!(d > 0.0)) {
      ok = false;
      break;
    }
    s += 1.0 / d;
  }
  Keep(inverses_, &nextInverse_, m, ok, s);
  likelihood::AfterPass();
  *sum = s;
  return ok;
}

namespace {

// Dekker's splitter of a double into halves whose products are exact.
constexpr double kSplitter = 134217729.0;  // 2^27 + 1

// The spread S = mean - m of GammaFitData::SumsAt with its reciprocal and
// its halves (high + low = S).
struct SpreadHalves {
  double spread, inverse, high, low;
};

// ln(d / S) = ln(1 + z / S) as ln w + c for a w next to d / S and the
// rest c: near the mean (|z| < S / 2) w = 1 + u, u = z / S, rounded, and
// c = (u - (w - 1)) / w, its rounding (exact: Fast2Sum), which is all
// that is left where z is small against S, its digits kept by z; far
// from it w = d / S, rounded, and c = (d - w S) / d, w S taken exactly
// (Dekker's product of the halves of w and S), which keeps those of a d
// small against S.
// For k values at d = ds[j] above m (us[j] = z / S): is[j] = 1 / d, and
// ln(d / S) = ln ws[j] + cs[j].
void SplitLogs(int k, const double* ds, const double* us, const SpreadHalves& h, double* is,
               double* ws, double* cs) {
  for (int j = 0; j < k; ++j) {
    const double u = us[j];
    const double d = ds[j];
    const double inverse = 1.0 / d;
    is[j] = inverse;
    const double nearW = 1.0 + u;
    // 1 / w = S / d.
    const double nearC = (u - (nearW - 1.0)) * (h.spread * inverse);
    const double w = d * h.inverse;
    const double p = w * h.spread;
    const double split = kSplitter * w;
    const double wHigh = split - (split - w);
    const double wLow = w - wHigh;
    const double e = ((wHigh * h.high - p) + wHigh * h.low + wLow * h.high) +
                     wLow * h.low;
    const double farC = ((d - p) - e) * inverse;
    // 1 near the mean, else 0, without a branch.
    const double near = static_cast<double>(u * u < 0.25);
    ws[j] = w + near * (nearW - w);
    cs[j] = farC + near * (nearC - farC);
  }
}

}  // namespace

bool GammaFitData::SumsAt(double m, GammaSums* sums) {
  if (const Entry<GammaSums>* e = Find(sums_, m)) {
    *sums = e->value;
    return e->ok;
  }
  GammaSums s;
  s.spread = mean_ - m;
  bool ok = s.spread > 0.0;
  const double inverseSpread = ok ? 1.0 / s.spread : 0.0;
  const int n = Size();
  // In blocks: the logarithms of a block in a loop of their own, whose calls
  // do not wait for one another, before the sums take them in order.
  double ds[likelihood::kBlock];
  double us[likelihood::kBlock];
  double is[likelihood::kBlock];
  double ws[likelihood::kBlock];
  double ls[likelihood::kBlock];
  double cs[likelihood::kBlock];
  double logs = 0.0;
  double ratios = 0.0;
  double squares = 0.0;
  // The halves of the spread for the exact products of SplitLogs.
  const double spreadSplit = kSplitter * s.spread;
  const double spreadHigh = spreadSplit - (spreadSplit - s.spread);
  const SpreadHalves halves{s.spread, inverseSpread, spreadHigh, s.spread - spreadHigh};
  for (int first = 0; first < n && ok; first += likelihood::kBlock) {
    const int k = n - first < likelihood::kBlock ? n - first : likelihood::kBlock;
    const double* x = x_ + first;
    for (int j = 0; j < k; ++j) {
      // x > m exactly when x - m > 0 (gradual underflow).
      ds[j] = x[j] - m;
      if (!(ds[j] > 0.0)) ok = false;
      us[j] = (x[j] - mean_) * inverseSpread;
    }
    if (!ok) break;
    SplitLogs(k, ds, us, halves, is, ws, cs);
    for (int j = 0; j < k; ++j) ls[j] = mx::log(ws[j]);
    if (weights_.empty()) {
      for (int j = 0; j < k; ++j) {
        const double r = (x[j] - mean_) * is[j];
        ratios += r;
        squares += r * r;
        logs += ls[j] + cs[j];
      }
    } else {
      const double* c = weights_.data() + first;
      for (int j = 0; j < k; ++j) {
        const double r = (x[j] - mean_) * is[j];
        ratios += c[j] * r;
        squares += c[j] * r * r;
        logs += c[j] * (ls[j] + cs[j]);
      }
    }
  }
  // The mean is rounded: the points' deviations from it sum to R, not 0,
  // and the sums of ln(d / S) carry R / S, which the shape of a law far
  // below the points multiplies past the likelihood's own digits. Taken
  // out, the logarithms are those relative to the points' exact mean.
  if (ok) s.logs = logs - Count() * mx::log1p(Residual() * inverseSpread / Count());
  s.ratios = ratios;
  s.squares = squares;
  if (ok && match_.on) {
    // The sample's sums with the error expansion (MatchedAt) added.
    const Match& c = match_;
    const double dm = m - c.m0;
    const double slope = c.e1 + dm * c.e2;
    s.logs += c.extra * mx::log(s.spread) + c.e0 + dm * (c.e1 + dm * c.e2 / 2.0);
    s.ratios = ratios - c.extra + s.spread * slope;
    s.squares = squares + c.extra + 2.0 * (s.ratios - ratios) - s.spread * s.spread * c.e2;
  }
  Keep(sums_, &nextSums_, m, ok, s);
  if (s.spread > 0.0) likelihood::AfterPass();
  *sums = s;
  return ok;
}

double GammaFitData::Residual() {
  if (residualKnown_) return residual_;
  // Neumaier's compensated sum: the deviations of points next to the mean
  // are exact, and their sum keeps its digits however many there are.
  double sum = 0.0;
  double carry = 0.0;
  for (int i = 0; i < Size(); ++i) {
    const double z = (x_[i] - mean_) * (weights_.empty() ? 1.0 : weights_[i]);
    const double next = sum + z;
    carry += std::fabs(sum) >= std::fabs(z) ? (sum - next) + z : (z - next) + sum;
    sum = next;
  }
  residual_ = sum + carry;
  residualKnown_ = true;
  return residual_;
}

bool GammaFitData::LogSum(double m, double* sum) {
  GammaSums s;
  if (!SumsAt(m, &s)) return false;
  *sum = s.logs + Count() * mx::log(s.spread);
  return true;
}

double GammaFitData::MeanLogAbove(double m) {
  const double value = ::MeanLogAbove(Points(), m);
  likelihood::AfterPass();
  return value;
}

double GammaLogLikelihoodOfSums(const GammaSums& sums, double n, double alpha, double beta) {
  const double a = alpha;
  const double e = sums.spread / (a * beta) - 1.0;
  return (a - 1.0) * sums.logs - n * mx::log(sums.spread) +
         n * (GammaStirlingGap(a) + a * (mx::log1p(e) - e));
}

void StirlingRemainder(double x, double* d0, double* d1, double* d2) {
  if (x >= 10.0) {
    const double r = 1.0 / x, r2 = r * r;
    *d0 = r * (1.0 / 12.0 -
               r2 * (1.0 / 360.0 -
                     r2 * (1.0 / 1260.0 -
                           r2 * (1.0 / 1680.0 - r2 * (1.0 / 1188.0 - r2 * 691.0 / 360360.0)))));
    *d1 = -r2 * (1.0 / 12.0 -
                 r2 * (1.0 / 120.0 -
                       r2 * (1.0 / 252.0 -
                             r2 * (1.0 / 240.0 - r2 * (1.0 / 132.0 - r2 * 691.0 / 32760.0)))));
    *d2 = r2 * r *
          (1.0 / 6.0 -
           r2 * (1.0 / 30.0 -
                 r2 * (1.0 / 42.0 - r2 * (1.0 / 30.0 - r2 * (5.0 / 66.0 - r2 * 691.0 / 2730.0)))));
    return;
  }
  constexpr double kLn2Pi = 1.8378770664093453;
  *d0 = gammaln(x) - (x - 0.5) * mx::log(x) + x - 0.5 * kLn2Pi;
  *d1 = psif(x) - mx::log(x) + 0.5 / x;
  *d2 = tpsif(x) - 1.0 / x - 0.5 / (x * x);
}

double StirlingRemainder(double x) {
  double d0 = 0.0, d1 = 0.0, d2 = 0.0;
  StirlingRemainder(x, &d0, &d1, &d2);
  return d0;
}

double GammaStirlingGap(double a) {
  if (a > 10.0) {
    // a ln a - a - ln Gamma(a) = ln(a / (2 pi)) / 2 - the Stirling remainder.
    constexpr double kLn2Pi = 1.8378770664093453;
    double d0 = 0.0, d1 = 0.0, d2 = 0.0;
    StirlingRemainder(a, &d0, &d1, &d2);
    return (mx::log(a) - kLn2Pi) / 2.0 - d0;
  }
  return a * mx::log(a) - a - gammaln(a);
}

double GammaNegativeLogLikelihood(GammaFitData& fit, double, const double* p) {
  const double alpha = p[1];
  const double beta = p[2];
  if (!(alpha > 0.0) || !(beta > 0.0)) return DBL_MAX;
  GammaSums sums;
  if (!fit.SumsAt(p[0], &sums)) return DBL_MAX;
  return -GammaLogLikelihoodOfSums(sums, fit.Count(), alpha, beta);
}

double GammaShapeEquation(const double* v) { return psif(v[1]) + mx::log(v[2]) - v[3]; }

double GammaLocationEquation(GammaFitData& fit, const double* v) {
  const int n = fit.Size();
  double s = 0.0;
  if (!fit.InverseSum(v[0], &s)) return DBL_MAX;
  return n / v[2] - (v[1] - 1.0) * s;
}

double GammaFixedShapeEquation(double x, double c) { return psif(x) - mx::log(x) + c; }

namespace {

// `point(i)` is the i-th of the n points.
template <class Point>
double MeanLogAbove(int n, Point&& point, double m) {
  double sum = 0.0;
  int count = 0;
  for (int i = 0; i < n; ++i) {
    const double x = point(i);
    if (x > m) {
      sum += mx::log(x - m);
      ++count;
    }
  }
  return count > 0 ? sum / count : sum;
}

}  // namespace

double MeanLogAbove(std::span<const double> points, double m) {
  return MeanLogAbove(
      static_cast<int>(points.size()), [&](int i) { return points[static_cast<std::size_t>(i)]; },
      m);
}

double MeanLogAbove(tallyDoc* doc, double m) {
  return MeanLogAbove(
      doc->Size(), [&](int i) { return doc->InputValues()[i]; }, m);
}

double MeanSpreadAbove(tallyDoc* doc, double mean, double m) {
  const int n = doc->Size();
  int count = 0;
  for (int i = 0; i < n; ++i) count += doc->InputValues()[i] > m ? 1 : 0;
  if (count == n || count == 0) return mean - m;
  return (mean - m) * (static_cast<double>(n) / count);
}

void GammaIterationStart(tallyDoc* doc, double* v) {
  const double g1 = doc->InputSkewness();
  const double s = doc->InputStandardDeviation();
  const double mean = doc->InputMean();
  const double x1 = doc->InputMinimum();
  // Moment shape and scale; the location is the smaller of the moment
  // location and a point clear of the smallest value. The mean log (a pass
  // over the points) is left to the iteration.
  v[1] = 4.0 / (g1 * g1);
  v[2] = g1 * s / 2.0;
  const double momentLocation = mean - 2.0 * s / g1;
  const double clear = x1 - std::fabs(x1) / (3.0 * mx::log(static_cast<double>(doc->Size())));
  v[0] = momentLocation < clear ? momentLocation : clear;
  v[3] = 0.0;
}

namespace {

// The shape step: a bracketed Newton solve of F1(a) = psi(a) + ln beta - c
// = 0 from alpha (alpha itself where F1 vanishes there).
double SolveShape(RootEquation F1, double alpha, double acc, int failId) {
  const double atAlpha = F1(alpha);
  if (atAlpha == 0.0) return alpha;
  double lower;
  double upper;
  if (atAlpha < 0.0) {
    lower = alpha;
    upper = 2.0;
    while (F1(upper) <= 0.0 && upper < 1e6) upper *= 1.6;
  } else {
    upper = alpha;
    lower = 1.0;
    while (F1(lower) >= 0.0 && lower > 1e-6) lower /= 1.6;
  }
  double root = alpha;
  if (NewtonRaphson(F1, &tpsif, lower, upper, &root, acc) < 0) throw CalcException(failId);
  return root;
}

// The mean log of the points above a location pinned on the smallest point
// (points on it skipped; one below it fails with failId).
double PinnedMeanLog(GammaFitData& fit, double m, int failId) {
  double sum = 0.0;
  int count = 0;
  for (const double x : fit.Points()) {
    if (x < m) throw CalcException(failId);
    if (x > m) {
      sum += mx::log(x - m);
      ++count;
    }
  }
  likelihood::AfterPass();
  return count != 0 ? sum / count : sum;
}

// The location step: a bracketed Brent solve of the location equation F2
// from m; a bracket that must close on the smallest point x1 sets the
// relaxation factor to 0 for the rest of the fit.
double SolveLocation(RootEquation F2, double m, double x1, double acc, double* relaxation,
                     int failId) {
  double first;
  double second;
  if (F2(m) < 0.0) {
    first = m;
    double t = m - 1.0;
    while (F2(t) <= 0.0 && t > -1e6) {
      // A start at exactly 0 would never move.
      t = t != 0.0 ? t - 1.6 * std::fabs(t) : -1.6;
    }
    second = t;
  } else {
    double step = acc;
    double lower = x1 - step;
    while (F2(lower) >= 0.0 && lower < x1) {
      *relaxation = 0.0;
      step *= 0.1;
      lower = x1 - step;
    }
    first = lower;
    second = m;
  }
  double root = m;
  if (BrentRoot(F2, first, second, &root, acc) < 0) throw CalcException(failId);
  return root;
}

}  // namespace

GammaIterationResult GammaLikelihoodIteration(Distribution& self, tallyDoc* doc, GammaFitData& fit,
                                              double acc, double* v,
                                              const GammaIterationSetup& setup) {
  const int n = fit.Size();
  const double mean = doc->InputMean();
  const double x1 = doc->InputMinimum();
  const double logN = mx::log(static_cast<double>(n));
  // The location that stays clear of the smallest value.
  const double clearOfMinimum = x1 - std::fabs(x1) / (3.0 * logN);

  double m = v[0];
  double alpha = v[1];
  double beta = v[2];
  double alphaPrev = alpha;
  double betaPrev = beta;
  double relaxation = 0.68;
  int pinnings = 0;
  bool pinned = false;

  for (int k = 0; k < 5000; ++k) {
    if (k % 3 == 0) {
      double report[3] = {m, alpha, beta};
      self.ShowStatus(report);
    }
    setup.checkCancel(self);

    // Scale from the mean for the current location and shape.
    beta = (mean - m) / alpha;
    if (k == 0) beta *= 1.3;
    v[2] = beta;

    alpha = SolveShape(setup.alphaEquation, alpha, acc, setup.alphaRootId);
    v[1] = alpha;

    if (alpha <= 1.0 && !pinned) {
      // Pinning the location at the smallest value; the seventh time the
      // fit falls back to the exponential distribution.
      ++pinnings;
      if (pinnings >= 7) return {x1, 1.0, mean - x1, true};
      m = x1;
      v[0] = m;
      pinned = true;
      v[3] = PinnedMeanLog(fit, m, setup.alphaRootId);
    }
    if (alpha > 1.0 && pinned) {
      pinned = false;
      m = mean - alphaPrev * betaPrev;
      if (m >= x1) m = clearOfMinimum;
      v[0] = m;
    }

    if (!pinned) {
      const double mOld = m;
      m = SolveLocation(setup.locationEquation, m, x1, acc, &relaxation, setup.minimumRootId);
      // Over-relaxation, kept below the smallest value.
      const double relaxed = m + (m - mOld) * relaxation;
      if (relaxed < x1) m = relaxed;
      v[0] = m;

      double sum = 0.0;
      if (!fit.LogSum(m, &sum)) throw CalcException(setup.minimumRootId);
      v[3] = sum / n;
    }

    if (std::fabs(alphaPrev - alpha) / alphaPrev < acc &&
        std::fabs(betaPrev - beta) / betaPrev < acc) {
      return {m, alpha, beta, false};
    }
    alphaPrev = alpha;
    betaPrev = beta;
  }
  throw CalcException(setup.iterationsId);
}

// ---------------------------------------------------------------------------
// The distribution functions

double GammaFunctionValue(double t, int kind, double alpha, double beta) {
  // A point so near the location, in units of beta, that t / beta leaves
  // the normal doubles: the leading term of the series, in logarithms,
  // P(alpha, z) = z^alpha / Gamma(alpha + 1) and the density
  // z^(alpha - 1) / (Gamma(alpha) beta), within a relative z.
  if (t > 0.0 && t / beta < DBL_MIN) {
    const double lnZ = mx::log(t) - mx::log(beta);
    if (kind == kFunctionDensity) {
      const double l = (alpha - 1.0) * lnZ - gammaln(alpha) - mx::log(beta);
      return l > brcdist::LnMax() ? DBL_MAX : (l < LogFloor() ? 0.0 : mx::exp(l));
    }
    const double l = alpha * lnZ - gammaln(alpha + 1.0);
    const double lower = l < LogFloor() ? 0.0 : mx::exp(l < 0.0 ? l : 0.0);
    if (kind == kFunctionCumulative) return lower;
    return l < LogFloor() ? 1.0 : -mx::expm1(l < 0.0 ? l : 0.0);
  }
  if (kind == kFunctionDensity) {
    if (alpha == 1.0) return mx::exp(-t / beta) / beta;
    if (t == 0.0) return alpha < 1.0 ? DBL_MAX : 0.0;
    // ln of the standard density at t / beta, formed without the
    // cancellation of (alpha - 1) ln t, t and ln Gamma(alpha) at large shapes.
    const double z = t / beta;
    if (!(z < DBL_MAX)) return 0.0;
    const double l = lngammadensity(alpha, z) - mx::log(beta);
    return l < LogFloor() ? 0.0 : mx::exp(l);
  }
  if (kind == kFunctionCumulative) return t == 0.0 ? 0.0 : GammaLowerTail(alpha, t / beta);
  return t == 0.0 ? 1.0 : GammaUpperTail(alpha, t / beta);
}
