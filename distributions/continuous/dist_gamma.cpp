// The gamma distribution: location minimum, shape alpha, scale beta; the
// gamma variate generator and the gamma quantile shared by its relatives.
#include "distributions/continuous/dist_gamma.h"

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <vector>

#include "distributions/catalogue.h"
#include "distributions/continuous/gamma_polish.h"
#include "distributions/internal.h"
#include "numerics/brcmath.h"
#include "random/rannum.h"
#include "shared/calcexcept.h"
#include "shared/checkedmath.h"
#include "statistics/tallydoc.h"

namespace {

// Message ids of the gamma estimators.
constexpr int kMomSkewnessId = 205;
constexpr int kMleSkewnessId = 237;
constexpr int kMleAlphaRootId = 238;
constexpr int kMleMinimumRootId = 239;
constexpr int kMleIterationsId = 240;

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

std::vector<double> ReadPoints(tallyDoc* doc) {
  const int n = doc->Size();
  std::vector<double> x(static_cast<std::size_t>(n > 0 ? n : 0));
  for (int i = 0; i < n; ++i) x[static_cast<std::size_t>(i)] = doc->InputData(i);
  return x;
}

bool SameValue(double u, double v) {
  return std::bit_cast<std::uint64_t>(u) == std::bit_cast<std::uint64_t>(v);
}

}  // namespace

GammaFitData::GammaFitData(tallyDoc* doc) : x_(ReadPoints(doc)) {}

const GammaFitData::Entry* GammaFitData::Find(const Entry* entries, double m) {
  for (int k = 0; k < kEntries; ++k) {
    if (entries[k].used && SameValue(entries[k].m, m)) return &entries[k];
  }
  return nullptr;
}

void GammaFitData::Keep(Entry* entries, int* next, double m, bool ok, double value) {
  entries[*next] = Entry{true, m, ok, value};
  *next = (*next + 1) % kEntries;
}

bool GammaFitData::InverseSum(double m, double* sum) {
  if (const Entry* e = Find(inverses_, m)) {
    *sum = e->value;
    return e->ok;
  }
  double s = 0.0;
  bool ok = true;
  for (const double x : x_) {
    const double d = x - m;
    if (!(d > 0.0)) {
      ok = false;
      break;
    }
    s += 1.0 / d;
  }
  Keep(inverses_, &nextInverse_, m, ok, s);
  *sum = s;
  return ok;
}

bool GammaFitData::LogSum(double m, double* sum) {
  if (const Entry* e = Find(logs_, m)) {
    *sum = e->value;
    return e->ok;
  }
  return Pass(m, sum, nullptr);
}

bool GammaFitData::InverseSquareSum(double m, double* sum) {
  if (const Entry* e = Find(squares_, m)) {
    *sum = e->value;
    return e->ok;
  }
  return Pass(m, nullptr, sum);
}

bool GammaFitData::Pass(double m, double* logSum, double* squareSum) {
  // x > m exactly when x - m > 0 (gradual underflow): the pass fails at the
  // same point for every sum.
  double s = 0.0;
  double inverses = 0.0;
  double squares = 0.0;
  bool ok = true;
  for (const double x : x_) {
    if (!(x > m)) {
      ok = false;
      break;
    }
    const double d = x - m;
    s += mx::log(d);
    const double r = 1.0 / d;
    inverses += r;
    squares += r * r;
  }
  if (Find(logs_, m) == nullptr) Keep(logs_, &nextLog_, m, ok, s);
  if (Find(inverses_, m) == nullptr) Keep(inverses_, &nextInverse_, m, ok, inverses);
  if (Find(squares_, m) == nullptr) Keep(squares_, &nextSquare_, m, ok, squares);
  if (logSum != nullptr) *logSum = s;
  if (squareSum != nullptr) *squareSum = squares;
  return ok;
}

double GammaNegativeLogLikelihood(GammaFitData& fit, double mean, const double* p) {
  const double m = p[0];
  const double alpha = p[1];
  const double beta = p[2];
  if (!(alpha > 0.0) || !(beta > 0.0)) return DBL_MAX;
  const int n = fit.Size();
  double s = 0.0;
  if (!fit.LogSum(m, &s)) return DBL_MAX;
  return -((alpha - 1.0) * s - n * alpha * mx::log(beta) - n * gammaln(alpha) - n * mean / beta +
           n * m / beta);
}

double GammaNegativeLogLikelihood(tallyDoc* doc, const double* p) {
  if (doc == nullptr || !(p[1] > 0.0) || !(p[2] > 0.0)) return DBL_MAX;
  GammaFitData fit(doc);
  return GammaNegativeLogLikelihood(fit, doc->InputMean(), p);
}

double GammaShapeEquation(const double* v) { return psif(v[1]) + mx::log(v[2]) - v[3]; }

double GammaLocationEquation(GammaFitData& fit, const double* v) {
  const int n = fit.Size();
  double s = 0.0;
  if (!fit.InverseSum(v[0], &s)) return DBL_MAX;
  return n / v[2] - (v[1] - 1.0) * s;
}

double GammaLocationEquation(tallyDoc* doc, const double* v) {
  if (doc == nullptr) return DBL_MAX;
  GammaFitData fit(doc);
  return GammaLocationEquation(fit, v);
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

double MeanLogAbove(const std::vector<double>& points, double m) {
  return MeanLogAbove(
      static_cast<int>(points.size()), [&](int i) { return points[static_cast<std::size_t>(i)]; },
      m);
}

double MeanLogAbove(tallyDoc* doc, double m) {
  return MeanLogAbove(
      doc->Size(), [&](int i) { return doc->InputData(i); }, m);
}

void GammaIterationStart(tallyDoc* doc, const GammaFitData& fit, double* v) {
  const double g1 = doc->InputSkewness();
  const double s = doc->InputStandardDeviation();
  const double mean = doc->InputMean();
  const double x1 = doc->InputMinimum();
  // Moment shape and scale; the location is the smaller of the moment
  // location and a point clear of the smallest value.
  v[1] = 4.0 / (g1 * g1);
  v[2] = g1 * s / 2.0;
  const double momentLocation = mean - 2.0 * s / g1;
  const double clear = x1 - std::fabs(x1) / (3.0 * mx::log(static_cast<double>(doc->Size())));
  v[0] = momentLocation < clear ? momentLocation : clear;
  v[3] = MeanLogAbove(fit.Points(), v[0]);
}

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
  auto F1 = setup.alphaEquation;
  auto F2 = setup.locationEquation;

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

    // Shape: a bracketed Newton solve of psi(a) + ln beta = c.
    const double atAlpha = F1(alpha);
    if (atAlpha != 0.0) {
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
      if (NewtonRaphson(F1, &tpsif, lower, upper, &root, acc) < 0) {
        throw CalcException(setup.alphaRootId);
      }
      alpha = root;
    }
    v[1] = alpha;

    if (alpha <= 1.0 && !pinned) {
      // Pinning the location at the smallest value; the seventh time the
      // fit falls back to the exponential distribution.
      ++pinnings;
      if (pinnings >= 7) return {x1, 1.0, mean - x1, true};
      m = x1;
      v[0] = m;
      pinned = true;
      double sum = 0.0;
      int count = 0;
      for (const double x : fit.Points()) {
        if (x < m) throw CalcException(setup.alphaRootId);
        if (x > m) {
          sum += mx::log(x - m);
          ++count;
        }
      }
      v[3] = count != 0 ? sum / count : sum;
    }
    if (alpha > 1.0 && pinned) {
      pinned = false;
      m = mean - alphaPrev * betaPrev;
      if (m >= x1) m = clearOfMinimum;
      v[0] = m;
    }

    if (!pinned) {
      // Location: a bracketed Brent solve of the location equation.
      const double mOld = m;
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
          relaxation = 0.0;
          step *= 0.1;
          lower = x1 - step;
        }
        first = lower;
        second = m;
      }
      double root = m;
      if (BrentRoot(F2, first, second, &root, acc) < 0) throw CalcException(setup.minimumRootId);
      m = root;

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
// Bindings of the equations for the root finders

namespace {

double g_workingVector[4] = {0, 0, 0, 0};
DistGamma* g_func1Target = nullptr;
double* g_func1Vector = nullptr;
DistGamma* g_func2Target = nullptr;
double* g_func2Vector = nullptr;
DistGamma* g_func3Target = nullptr;
double g_func3Constant = 0.0;

}  // namespace

double GammaFunc1Trampoline(double x, double* v, DistGamma* object) {
  if (object != nullptr && v != nullptr) {
    g_func1Target = object;
    g_func1Vector = v;
    return 0.0;
  }
  if (g_func1Target == nullptr) return 0.0;
  g_func1Vector[1] = x;
  return g_func1Target->GammaFunc1(g_func1Vector);
}

double GammaFunc2Trampoline(double x, double* v, DistGamma* object) {
  if (object != nullptr && v != nullptr) {
    g_func2Target = object;
    g_func2Vector = v;
    return 0.0;
  }
  if (g_func2Target == nullptr) return 0.0;
  g_func2Vector[0] = x;
  return g_func2Target->GammaFunc2(g_func2Vector);
}

double GammaFunc3Trampoline(double x, double c, DistGamma* object) {
  if (object != nullptr) {
    g_func3Target = object;
    g_func3Constant = c;
    return 0.0;
  }
  if (g_func3Target == nullptr) return 0.0;
  return g_func3Target->GammaFunc3(x, g_func3Constant);
}

double GammaFunc1Callback(double x) { return GammaFunc1Trampoline(x, nullptr, nullptr); }
double GammaFunc2Callback(double x) { return GammaFunc2Trampoline(x, nullptr, nullptr); }
double GammaFunc3Callback(double x) { return GammaFunc3Trampoline(x, 0.0, nullptr); }

// ---------------------------------------------------------------------------
// The class

DistGamma::DistGamma() : document_(nullptr) {
  Type(kDistContinuous);
  Bound(kBoundLower);
  Index(kDistGamma);
}

DistGamma::DistGamma(const DistGamma& other) : Distribution(other), document_(other.document_) {}

DistGamma::~DistGamma() {
  // A binding must not outlive its object.
  if (g_func1Target == this) g_func1Target = nullptr;
  if (g_func2Target == this) g_func2Target = nullptr;
  if (g_func3Target == this) g_func3Target = nullptr;
}

DistGamma& DistGamma::operator=(const DistGamma& other) {
  Distribution::operator=(other);
  document_ = other.document_;
  return *this;
}

int DistGamma::ParameterNumber() { return 3; }

char* DistGamma::FullName(char* buf, int size, int digits) {
  return RenderFullName(buf, size, digits);
}

char* DistGamma::Name(char* buf, int size) { return brcdist::LoadText(8, buf, size); }

bool DistGamma::Admissible() const {
  return std::isfinite(P1()) && P2() > 0 && P3() > 0 && std::isfinite(P2()) &&
         std::isfinite(P3());
}

void DistGamma::CancelCheck(Distribution& self) { static_cast<DistGamma&>(self).CheckCancel(); }

// ---- equations and likelihood ----

double DistGamma::GammaLikelihood(double* p) {
  if (fit_ != nullptr && document_ != nullptr) {
    return GammaNegativeLogLikelihood(*fit_, document_->InputMean(), p);
  }
  return GammaNegativeLogLikelihood(document_, p);
}

double DistGamma::GammaFunc1(double* v) { return GammaShapeEquation(v); }

double DistGamma::GammaFunc2(double* v) {
  return fit_ != nullptr ? GammaLocationEquation(*fit_, v) : GammaLocationEquation(document_, v);
}

double DistGamma::GammaFunc3(double x, double c) { return GammaFixedShapeEquation(x, c); }

// ---- variates ----

int DistGamma::Variates(double* out, int n, rannum* gen, int stream) {
  const double m = P1();
  const double alpha = P2();
  const double beta = P3();
  if (!(alpha > 0.0) || !(beta > 0.0)) return 3;
  if (out == nullptr || gen == nullptr) return 3;
  const bool ok = GuardedVariates(out, n, gen, stream, [&] {
    GammaVariateGenerator generator(alpha);
    for (int i = 0; i < n; ++i) out[i] = m + beta * generator.Next(gen, stream);
  });
  return ok ? 1 : 3;
}

// ---- estimators ----

void DistGamma::Mom(tallyDoc* doc) {
  RunEstimator(
      doc,
      [&] {
        const double g1 = doc->InputSkewness();
        if (!(g1 > 0.0)) throw CalcException(kMomSkewnessId);
        const double alpha = 4.0 / (g1 * g1);
        const double beta = doc->InputStandardDeviation() / mx::sqrt(alpha);
        double m = doc->InputMean() - alpha * beta;
        const double x1 = doc->InputMinimum();
        if (m > x1) m = x1;
        P1(m);
        P2(alpha);
        P3(beta);
      },
      kMomSkewnessId);
}

void DistGamma::MomBound(tallyDoc* doc, double bound) {
  RunBoundEstimator(doc, bound, kDistMomBoundAboveMinimumId, [&] {
    const double d = doc->InputMean() - bound;
    const double alpha = d * d / doc->InputVariance();
    P1(bound);
    P2(alpha);
    P3(d / alpha);
  });
}

void DistGamma::Mle(tallyDoc* doc) {
  RunEstimator(
      doc,
      [&] {
        const double acc = Tolerance(doc);
        const double g1 = doc->InputSkewness();
        if (!(g1 > 0.0)) throw CalcException(kMleSkewnessId);
        // The working vector lives at file level with the bindings that
        // point at it.
        double* v = g_workingVector;
        GammaFitData fit(doc);
        const FitBinding<GammaFitData> binding(fit_, &fit);
        GammaIterationStart(doc, fit, v);
        const double startLocation = v[0];
        document_ = doc;
        GammaFunc1Trampoline(0.0, v, this);
        GammaFunc2Trampoline(0.0, v, this);
        const GammaIterationSetup setup = {&GammaFunc1Callback, &GammaFunc2Callback,
                                           &DistGamma::CancelCheck, kMleAlphaRootId,
                                           kMleMinimumRootId, kMleIterationsId};
        // The profile likelihood over the location, climbed from the start:
        // one pass over the points for each location. Where the shape with
        // the location on the smallest point is not above 1 the iteration
        // below decides (it may end there, where the likelihood is unbounded).
        bool interior = false;
        ProfilePoint best;
        const double mean = doc->InputMean();
        const double x1 = doc->InputMinimum();
        if (GammaShapeAtSmallestAboveOne(fit, mean, x1)) {
          double report[3] = {v[0], v[1], v[2]};
          ShowStatus(report);
          CheckCancel();
          best = ClimbLocationProfile(
            [&](double m) {
              const ProfilePoint p = GammaProfile(fit, mean, m);
              if (p.ok) {
                double report[3] = {p.location, p.shape, p.scale};
                ShowStatus(report);
              }
              CheckCancel();
              return p;
            },
            x1, mean - x1, startLocation, kProfileTolerance, &interior);
        }
        if (interior && best.ok) {
          P1(best.location);
          P2(best.shape);
          P3(best.scale);
          return;
        }
        // Where the profile has no interior maximum on that search (it rises
        // towards the smallest point or away from it) the alternating
        // iteration decides, with its pinning and exponential fallback.
        const GammaEstimate moments{v[0], v[1], v[2]};
        GammaEstimate iterated = moments;
        const int failure = IterateGammaLikelihood(*this, doc, fit, acc, v, setup, &iterated);
        // The iteration stops on relative changes of the shape and scale,
        // which leave the likelihood further from its maximum the more
        // points there are: the profile over the location finishes it.
        const GammaEstimate e = PolishGammaEstimate(fit, doc->InputMean(), doc->InputMinimum(),
                                                    iterated, startLocation);
        if (failure != 0 && e.location == iterated.location && e.shape == iterated.shape &&
            e.scale == iterated.scale) {
          throw CalcException(failure);
        }
        P1(e.location);
        P2(e.shape);
        P3(e.scale);
      },
      kMleIterationsId);
}

void DistGamma::MleBound(tallyDoc* doc, double bound) {
  // A bound above the smallest value would leave data outside the fitted
  // support; points on the bound are left out of the log mean.
  RunBoundEstimator(
      doc, bound, kDistMleBoundAboveMinimumId,
      [&] {
        const double acc = Tolerance(doc);
        const double g1 = doc->InputSkewness();
        if (!(g1 > 0.0)) throw CalcException(kMleSkewnessId);
        const double mean = doc->InputMean();
        const double c = mx::log(mean - bound) - MeanLogAbove(doc, bound);
        GammaFunc3Trampoline(0.0, c, this);
        double report[3] = {bound, 4.0 / (g1 * g1), g1 * doc->InputStandardDeviation() / 2.0};
        ShowStatus(report);
        CheckCancel();
        if (c <= 0.0) {
          P1(bound);
          P2(1.0);
          P3(mean - bound);
          return;
        }
        double lower = 1.0 / (3.2 * c);
        double upper = 1.6 / (2.0 * c);
        while (GammaFunc3(lower, c) * GammaFunc3(upper, c) > 0.0 && lower > 1e-6 && upper < 1e6) {
          lower /= 1.6;
          upper *= 1.6;
        }
        double alpha = 0.0;
        if (BrentRoot(&GammaFunc3Callback, lower, upper, &alpha, acc) < 0) {
          throw CalcException(kMleMinimumRootId);
        }
        alpha = PolishFixedBoundShape(alpha, c, mx::log(mean - bound) - c);
        P1(bound);
        P2(alpha);
        P3((mean - bound) / alpha);
      },
      kMleMinimumRootId);
}

// ---- probability functions ----

double DistGamma::ProbToPoint(double p, int kind) {
  const double m = P1();
  const double alpha = P2();
  const double beta = P3();
  if (!(alpha > 0.0) || !(beta > 0.0)) return 0.0;
  return ContinuousProbToPoint(p, kind, 0.0, m, kOpenEnd, [&](double lowerTail, double q) {
    const double x = GammaQuantile(alpha, lowerTail, q);
    if (x >= DBL_MAX) return DBL_MAX;
    const double point = m + beta * x;
    return std::isfinite(point) ? point : DBL_MAX;
  });
}

double GammaFunctionValue(double t, int kind, double alpha, double beta) {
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

double DistGamma::PointToProb(double x, int kind) { return PointToProbByBatch(x, kind); }

void DistGamma::PointsToProbs(const double* x, int n, double* out, int kind) {
  const double m = P1();
  const double alpha = P2();
  const double beta = P3();
  if (!(alpha > 0.0) || !(beta > 0.0)) return FillValues(out, n, 0.0);
  ContinuousPointsToProbs(x, n, out, kind, 0.0, m, kOpenEnd, [&](double t, int k) {
    return GammaFunctionValue(t - m, k, alpha, beta);
  });
}

int DistGamma::PointGenerator(int n, double* x, double* y, double lo, double hi, int kind) {
  const double m = P1();
  const double alpha = P2();
  const double beta = P3();
  return ContinuousPointGenerator(n, x, y, lo, hi, kind, m, kOpenEnd, [&](double t, int k) {
    return GammaFunctionValue(t - m, k, alpha, beta);
  });
}

void DistGamma::DisplayLimits(double* lo, double* hi) {
  PutLimits(lo, hi, P1(), P1() + 5.0 * P2() * P3());
}

// ---- viewer ----

int DistGamma::CalculateMoments(double* mean, double* sd, double* skewness, double* kurtosis) {
  return ViewerMoments(mean, sd, skewness, kurtosis, [&] {
    const double alpha = P2();
    const double beta = P3();
    *mean = MomentOrMissing(alpha * beta + P1());
    *sd = MomentOrMissing(mx::sqrt(beta * beta * alpha));
    *skewness = MomentOrMissing(mx::sqrt(4.0 / alpha));
    *kurtosis = MomentOrMissing(6.0 / alpha);
  });
}

int DistGamma::CalculateParameters(double mean, double sd, double skewness, double, int,
                                   bool fixBound) {
  return ViewerParameters([&] {
    double alpha;
    double beta;
    if (fixBound) {
      beta = sd * sd / (mean - P1());
      alpha = (mean - P1()) / beta;
    } else {
      alpha = 4.0 / (skewness * skewness);
      beta = mx::sqrt(sd * sd / alpha);
      P1(mean - alpha * beta);
    }
    P2(alpha);
    P3(beta);
    // Moments that admit no gamma distribution are refused.
    return Admissible();
  });
}

int DistGamma::UpdateMoments(double* mean, double* sd, double* skewness, double* kurtosis, int,
                             bool fixBound) {
  return ViewerMoments(mean, sd, skewness, kurtosis, [&] {
    const double alpha = P2();
    if (fixBound) *skewness = MomentOrMissing(mx::sqrt(4.0 / alpha));
    *kurtosis = MomentOrMissing(6.0 / alpha);
  });
}
