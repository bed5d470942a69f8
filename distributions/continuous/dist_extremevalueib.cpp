// The extreme value type IB distribution (smallest values): location tau, scale beta.
#include "distributions/continuous/dist_extremevalueib.h"

#include <cfloat>
#include <cmath>

#include "distributions/catalogue.h"
#include "distributions/internal.h"
#include "numerics/brcmath.h"
#include "random/rannum.h"
#include "shared/calcexcept.h"
#include "shared/checkedmath.h"
#include "statistics/tallydoc.h"

namespace {

constexpr double kGammaE = 0.5772156649015329;  // Euler-Mascheroni constant
constexpr double kPi = 3.141592653589793;
constexpr int kMaxPasses = 5000;
constexpr int kStatusEvery = 7;
// Message ids of the maximum-likelihood estimate.
constexpr int kTooManyIterationsId = 252;
constexpr int kNoRootId = 253;
// Limits of the bracket of the root search.
constexpr double kBracketFactor = 1.6;
constexpr double kLargestBracket = 1.7976931348623156e+305;
constexpr double kSmallestBracket = 2.2250738585072014e-305;

// ln of the smallest normal and of the largest double.
double LnMin() {
  static const double value = mx::log(DBL_MIN);
  return value;
}
double LnMax() {
  static const double value = mx::log(DBL_MAX);
  return value;
}

DistExtremeValueIB* g_betaTarget = nullptr;

}  // namespace

double ExtremeValueIBBetaTrampoline(double b, DistExtremeValueIB* object) {
  if (object != nullptr) {
    g_betaTarget = object;
    return 0.0;
  }
  if (g_betaTarget == nullptr) return 0.0;
  return g_betaTarget->ExtremeValueIBBeta(b);
}

double ExtremeValueIBBetaCallback(double b) { return ExtremeValueIBBetaTrampoline(b, nullptr); }

DistExtremeValueIB::DistExtremeValueIB() {
  Type(kDistContinuous);
  Bound(kBoundNone);
  Index(kDistExtremeValueIB);
}

DistExtremeValueIB::DistExtremeValueIB(const DistExtremeValueIB& other)
    : Distribution(other), document(other.document), shift(other.shift) {}

DistExtremeValueIB::~DistExtremeValueIB() {
  if (g_betaTarget == this) g_betaTarget = nullptr;
}

DistExtremeValueIB& DistExtremeValueIB::operator=(const DistExtremeValueIB& other) {
  Distribution::operator=(other);
  document = other.document;
  shift = other.shift;
  return *this;
}

int DistExtremeValueIB::ParameterNumber() { return 2; }

char* DistExtremeValueIB::FullName(char* buf, int size, int digits) {
  return RenderFullName(buf, size, digits);
}

char* DistExtremeValueIB::Name(char* buf, int size) { return brcdist::LoadText(24, buf, size); }

bool DistExtremeValueIB::Admissible() const { return P2() > 0; }

int DistExtremeValueIB::Variates(double* out, int n, rannum* gen, int stream) {
  if (!Member() || out == nullptr || gen == nullptr) return 3;
  const double tau = P1();
  const double beta = P2();
  const bool ok = GuardedVariates(out, n, gen, stream, [&] {
    for (int i = 0; i < n; ++i) out[i] = tau + beta * mx::log(-mx::log1p(-gen->dRand(stream)));
  });
  return ok ? 1 : 3;
}

void DistExtremeValueIB::Mom(tallyDoc* doc) {
  RunEstimator(doc, [&] {
    const double beta = mx::sqrt(6.0 * doc->InputVariance() / mx::pow(kPi, 2));
    P2(beta);
    P1(doc->InputMean() + kGammaE * beta);
  });
}

void DistExtremeValueIB::MomBound(tallyDoc* doc, double bound) {
  // Unbounded: every fixed bound is refused (251).
  RunBoundEstimator(doc, bound, 0, [] {});
}

void DistExtremeValueIB::Sums(double b, double* s0, double* s1, double* s2) const {
  const int n = document->Size();
  const double inverse = 1.0 / b;
  const double cut = -LnMin();
  double a0 = 0.0;
  double a1 = 0.0;
  double a2 = 0.0;
  for (int i = 0; i < n; ++i) {
    const double y = document->InputData(i) - shift;
    const double z = y * inverse;
    if (z <= -cut) continue;
    const double w = mx::exp(z);
    a0 += w;
    a1 += w * y;
    a2 += w * y * y;
  }
  *s0 = a0;
  *s1 = a1;
  if (s2 != nullptr) *s2 = a2;
}

double DistExtremeValueIB::Location(double b, double s0) const {
  return shift + b * mx::log(s0 / document->Size());
}

double DistExtremeValueIB::ExtremeValueIBBeta(double b) {
  double s0 = 0.0;
  double s1 = 0.0;
  Sums(b, &s0, &s1, nullptr);
  return document->InputMean() + b - shift - s1 / s0;
}

// Maximum likelihood. The location follows from the scale in closed form;
// the scale solves g(b) = S1(b) / S0(b) - b - mean = 0, which falls
// strictly with b. For data skewed to the left Newton's method runs on g
// with its derivative -1 - V(b) / b^2 (V the variance of the data under the
// weights exp(x / b)), kept inside the bracket of the points already seen;
// otherwise a root is bracketed and searched. Every sum is taken about the
// data maximum, so the steps do not depend on where the data lie or on
// their unit, and no weight can overflow.
void DistExtremeValueIB::Mle(tallyDoc* doc) {
  RunEstimator(doc, [&] {
    const double acc = Tolerance(doc);
    const double mean = doc->InputMean();
    double beta = mx::sqrt(6.0 * doc->InputVariance() / mx::pow(kPi, 2));
    double tau = mean + kGammaE * beta;
    document = doc;
    shift = doc->InputMaximum();
    const double offset = shift - mean;

    if (doc->InputSkewness() < 0) {
      double below = 0.0;      // g > 0 here: the root lies above
      double above = DBL_MAX;  // g < 0 here: the root lies below
      for (int pass = 0; pass < kMaxPasses; ++pass) {
        if (pass % kStatusEvery == 0) {
          double params[2] = {tau, beta};
          Report(params);
          RegisterProgress();
        }
        CheckCancel();
        double s0 = 0.0;
        double s1 = 0.0;
        double s2 = 0.0;
        Sums(beta, &s0, &s1, &s2);
        const double m1 = s1 / s0;
        double v = s2 / s0 - m1 * m1;
        if (v < 0) v = 0.0;
        const double g = offset + m1 - beta;
        double next = beta;
        if (g != 0) {
          if (g > 0) {
            below = beta;
          } else {
            above = beta;
          }
          next = beta + g / (1.0 + (v / beta) / beta);
          if (!(next > below && next < above)) {
            next = above < DBL_MAX ? below + (above - below) / 2.0 : 2.0 * beta;
          }
        }
        if (std::fabs(next - beta) / std::fabs(next) < acc) {
          Sums(next, &s0, &s1, nullptr);
          P1(Location(next, s0));
          P2(next);
          return;
        }
        tau = Location(next, s0);
        beta = next;
      }
      throw CalcException(kTooManyIterationsId);
    }

    double params[2] = {tau, beta};
    Report(params);
    RegisterProgress();
    CheckCancel();
    // Data without spread have no scale to search for, nor data whose
    // variance overflows (the bracket could never move off infinity).
    if (!(beta > 0) || !std::isfinite(beta)) throw CalcException(kNoRootId);
    double lo = 0.0;
    double hi = 0.0;
    double h = ExtremeValueIBBeta(beta);
    if (h < 0) {
      lo = beta;
      hi = kBracketFactor * beta;
      h = ExtremeValueIBBeta(hi);
      while (h <= 0) {
        hi *= kBracketFactor;
        if (hi > kLargestBracket) break;
        h = ExtremeValueIBBeta(hi);
      }
    } else {
      hi = beta;
      lo = beta / kBracketFactor;
      h = ExtremeValueIBBeta(lo);
      while (h >= 0) {
        lo /= kBracketFactor;
        if (lo < kSmallestBracket) break;
        h = ExtremeValueIBBeta(lo);
      }
    }
    ExtremeValueIBBetaTrampoline(0.0, this);
    double root = 0.0;
    // The tolerance is relative to the scale of the data.
    if (BrentRoot(ExtremeValueIBBetaCallback, lo, hi, &root, Accuracy() * beta) < 0) {
      throw CalcException(kNoRootId);
    }
    double s0 = 0.0;
    double s1 = 0.0;
    Sums(root, &s0, &s1, nullptr);
    P1(Location(root, s0));
    P2(root);
  });
}

void DistExtremeValueIB::MleBound(tallyDoc* doc, double bound) {
  RunBoundEstimator(doc, bound, 0, [] {});
}

double DistExtremeValueIB::ProbToPoint(double p, int kind) {
  const double tau = P1();
  const double beta = P2();
  // F = 1 - exp(-exp(z)): from the lower tail in the lower half, from the
  // upper tail itself above it, so that a small upper tail keeps its digits.
  return ContinuousProbToPoint(p, kind, 0.0, -kOpenEnd, kOpenEnd, [&](double f, double q) {
    const double x =
        f <= 0.5 ? tau + beta * mx::log(-mx::log1p(-f)) : tau + beta * mx::log(-mx::log(q));
    // A point beyond the doubles is the open end.
    return x > DBL_MAX ? DBL_MAX : (x < -DBL_MAX ? -DBL_MAX : x);
  });
}

// The density, distribution function or upper tail at x; beyond the range
// of the exponential the functions take their limits.
double DistExtremeValueIB::Value(double x, int kind) const {
  const double beta = P2();
  const double z = (x - P1()) / beta;
  if (kind == kFunctionDensity) {
    if (z < LnMin() || z > LnMax()) return 0.0;
    return mx::exp(z - mx::exp(z)) / beta;
  }
  if (kind == kFunctionCumulative) {
    if (z < LnMin()) return 0.0;
    if (z > LnMax()) return 1.0;
    return -mx::expm1(-mx::exp(z));
  }
  if (z < LnMin()) return 1.0;
  if (z > LnMax()) return 0.0;
  return mx::exp(-mx::exp(z));
}

double DistExtremeValueIB::PointToProb(double x, int kind) { return PointToProbByBatch(x, kind); }

void DistExtremeValueIB::PointsToProbs(const double* x, int n, double* out, int kind) {
  ContinuousPointsToProbs(x, n, out, kind, 0.0, -kOpenEnd, kOpenEnd,
                               [&](double t, int k) { return Value(t, k); });
}

int DistExtremeValueIB::PointGenerator(int n, double* x, double* y, double lo, double hi,
                                       int kind) {
  return ContinuousPointGenerator(n, x, y, lo, hi, kind, -kOpenEnd, kOpenEnd,
                                  [&](double t, int k) { return Value(t, k); });
}

void DistExtremeValueIB::DisplayLimits(double* lo, double* hi) {
  PutLimits(lo, hi, P1() - 5.0 * P2(), P1() + 3.0 * P2());
}

int DistExtremeValueIB::CalculateMoments(double* mean, double* sd, double* skewness,
                                         double* kurtosis) {
  double m[4] = {0, 0, 0, 0};
  const int result = ViewerMoments(&m[0], &m[1], &m[2], &m[3], [&] {
    m[0] = P1() - kGammaE * P2();
    m[1] = kPi * P2() / mx::sqrt(6.0);
    m[2] = -mx::sqrt(1.29857);
    m[3] = 5.4 - 3.0;
  });
  if (mean != nullptr) *mean = m[0];
  if (sd != nullptr) *sd = m[1];
  if (skewness != nullptr) *skewness = m[2];
  if (kurtosis != nullptr) *kurtosis = m[3];
  return result;
}

// An edited mean moves the location; an edited standard deviation sets the
// scale and then the location. Shape edits change nothing.
int DistExtremeValueIB::CalculateParameters(double mean, double sd, double, double, int which,
                                            bool) {
  return ViewerParameters([&] {
    if (which == 1) {
      P1(mean + kGammaE * P2());
    } else if (which == 2) {
      P2(mx::sqrt(6.0) * sd / kPi);
      P1(mean + kGammaE * P2());
    }
    return true;
  });
}

int DistExtremeValueIB::UpdateMoments(double*, double*, double*, double*, int, bool) {
  return ViewerMoments(nullptr, nullptr, nullptr, nullptr, [] {});
}
