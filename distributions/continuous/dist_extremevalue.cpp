// The extreme value distributions of type I, largest and smallest values.
#include "distributions/continuous/dist_extremevalue.h"

#include <cfloat>
#include <cmath>

#include "distributions/continuous/likelihood_newton.h"
#include "distributions/family_common.h"
#include "distributions/internal.h"
#include "numerics/brcmath.h"
#include "numerics/roots.h"
#include "random/rannum.h"
#include "shared/calcexcept.h"
#include "shared/checkedmath.h"
#include "statistics/tallydoc.h"

namespace {

constexpr int kMaxPasses = 5000;
constexpr int kStatusEvery = 7;
// The Newton steps that may stand in for the bracketed root search.
constexpr int kFewPasses = 30;
// Message ids of the maximum-likelihood estimate.
constexpr int kTooManyIterationsId = 252;
constexpr int kNoRootId = 253;
// Limits of the bracket of the root search.
constexpr double kBracketFactor = 1.6;
constexpr double kLargestBracket = 1.7976931348623156e+305;
constexpr double kSmallestBracket = 2.2250738585072014e-305;

// The standard deviation of the unit scale is pi / sqrt(6); its skewness
// is the square root of this (positive for the largest values); its
// excess kurtosis is 2.4.
constexpr double kSkewnessSquared = 1.29857;
constexpr double kKurtosis = 5.4;

// The scale whose standard deviation is that of the data.
double MomentScale(tallyDoc* doc) {
  return mx::sqrt(6.0 * doc->InputVariance() / mx::pow(brcdist::kPi, 2));
}

}  // namespace

DistExtremeValue::DistExtremeValue(Tail tail_, int index) : tail(tail_) {
  Type(kDistContinuous);
  Bound(kBoundNone);
  Index(index);
}

DistExtremeValue::DistExtremeValue(const DistExtremeValue& other)
    : Distribution(other), tail(other.tail) {}

DistExtremeValue::~DistExtremeValue() = default;

DistExtremeValue& DistExtremeValue::operator=(const DistExtremeValue& other) {
  Distribution::operator=(other);
  return *this;
}

int DistExtremeValue::ParameterNumber() { return 2; }

char* DistExtremeValue::FullName(char* buf, int size, int digits) {
  return RenderFullName(buf, size, digits);
}

bool DistExtremeValue::Admissible() const { return P2() > 0; }

int DistExtremeValue::Variates(double* out, int n, rannum* gen, int stream) {
  if (!Member() || out == nullptr || gen == nullptr) return 3;
  const double tau = P1();
  const double beta = P2();
  const bool ok = GuardedVariates(out, n, gen, stream, [&] {
    if (Largest()) {
      for (int i = 0; i < n; ++i) out[i] = tau - beta * mx::log(-mx::log(gen->dRand(stream)));
    } else {
      for (int i = 0; i < n; ++i) out[i] = tau + beta * mx::log(-mx::log1p(-gen->dRand(stream)));
    }
  });
  return ok ? 1 : 3;
}

double DistExtremeValue::LocationOfMean(double mean, double beta) const {
  return Largest() ? mean - brcdist::kEulerGamma * beta : mean + brcdist::kEulerGamma * beta;
}

void DistExtremeValue::Mom(tallyDoc* doc) {
  RunEstimator(doc, [&] {
    const double beta = MomentScale(doc);
    P2(beta);
    P1(LocationOfMean(doc->InputMean(), beta));
  });
}

void DistExtremeValue::MomBound(tallyDoc* doc, double bound) {
  // Unbounded: every fixed bound is refused (251).
  RunBoundEstimator(doc, bound, 0, [] {});
}

DistExtremeValue::ScaleFit::ScaleFit(tallyDoc* doc, Tail tail)
    : doc_(doc),
      largest_(tail == Tail::kLargest),
      shift_(tail == Tail::kLargest ? doc->InputMinimum() : doc->InputMaximum()) {}

DistExtremeValue::SumValues DistExtremeValue::ScaleFit::All() const {
  return {doc_->InputValues().data(), doc_->Size(), nullptr, 0, 1.0};
}

void DistExtremeValue::ScaleFit::Sums(double b, double* s0, double* s1, double* s2) const {
  SumsOver(All(), b, s0, s1, s2);
}

void DistExtremeValue::ScaleFit::SumsOver(const SumValues& over, double b, double* s0, double* s1,
                                          double* s2) const {
  // The exponent of the weight is -y / b for the largest values and y / b
  // for the smallest.
  const double inverse = Largest() ? -(1.0 / b) : 1.0 / b;
  const double cut = brcdist::LnMin();
  double a[2][3] = {};
  for (int part = 0; part < 2; ++part) {
    const double* values = part == 0 ? over.values : over.rest;
    const int n = part == 0 ? over.count : over.restCount;
    for (int i = 0; i < n; ++i) {
      const double y = values[i] - shift_;
      const double z = y * inverse;
      if (z <= cut) continue;
      const double w = mx::exp(z);
      a[part][0] += w;
      a[part][1] += w * y;
      a[part][2] += w * y * y;
    }
  }
  *s0 = a[0][0] + over.weight * a[1][0];
  *s1 = a[0][1] + over.weight * a[1][1];
  if (s2 != nullptr) *s2 = a[0][2] + over.weight * a[1][2];
}

double DistExtremeValue::ScaleFit::Location(double b, double s0) const {
  const double term = b * mx::log(s0 / doc_->Size());
  return largest_ ? shift_ - term : shift_ + term;
}

void DistExtremeValue::StoreScale(const ScaleFit& fit, double b) {
  double s0 = 0.0;
  double s1 = 0.0;
  fit.Sums(b, &s0, &s1, nullptr);
  P1(fit.Location(b, s0));
  P2(b);
}

double DistExtremeValue::ScaleFit::ScaleEquation(double b) const {
  double s0 = 0.0;
  double s1 = 0.0;
  Sums(b, &s0, &s1, nullptr);
  const double mean = doc_->InputMean();
  return largest_ ? b - (mean - shift_) + s1 / s0 : mean + b - shift_ - s1 / s0;
}

double DistExtremeValue::ScaleEquation(tallyDoc* doc, Tail tail, double b) {
  return ScaleFit(doc, tail).ScaleEquation(b);
}

// Maximum likelihood. The location follows from the scale in closed form;
// the scale solves g(b) = 0, with g(b) = mean - b - S1(b) / S0(b) for the
// largest values and g(b) = S1(b) / S0(b) - b - mean for the smallest, which
// falls strictly with b. For data skewed towards the tail of the extremes
// (to the right for the largest values, to the left for the smallest)
// Newton's method runs on g (NewtonScale); otherwise a root is bracketed
// and searched (BracketedScale). Every sum is taken about the data minimum
// (largest values) or maximum (smallest values), so the steps do not depend
// on where the data lie or on their unit, and no weight can overflow.
void DistExtremeValue::Mle(tallyDoc* doc) {
  RunLikelihoodFit(doc, [&](tallyDoc* doc) {
    const double acc = Tolerance(doc);
    const double beta = MomentScale(doc);
    const double tau = LocationOfMean(doc->InputMean(), beta);
    const ScaleFit fit(doc, tail);
    const double skewness = doc->InputSkewness();
    if (Largest() ? skewness > 0 : skewness < 0) {
      NewtonScale(fit, acc, beta, tau);
    } else {
      BracketedScale(fit, beta, tau);
    }
  });
}

// Newton's method on g with its derivative -1 - V(b) / b^2 (V the variance
// of the data under the weights of the sums), kept inside the bracket of the
// points already seen.
void DistExtremeValue::NewtonScale(const ScaleFit& fit, double acc, double beta, double tau) {
  double root = 0.0;
  if (!NewtonRoot(fit, fit.All(), acc, SampleScale(fit, acc, beta, tau, true), tau, kMaxPasses,
                  false, &root)) {
    throw CalcException(kTooManyIterationsId);
  }
  StoreScale(fit, root);
}

bool DistExtremeValue::NewtonRoot(const ScaleFit& fit, const SumValues& over, double acc,
                                  double beta, double tau, int maxPasses, bool quiet,
                                  double* root) {
  const double mean = fit.Document()->InputMean();
  const double shift = fit.Shift();
  const double offset = Largest() ? mean - shift : shift - mean;
  double below = 0.0;      // g > 0 here: the root lies above
  double above = DBL_MAX;  // g < 0 here: the root lies below
  for (int pass = 0; pass < maxPasses; ++pass) {
    if (!quiet && pass % kStatusEvery == 0) {
      double params[2] = {tau, beta};
      Report(params);
      RegisterProgress();
    }
    CheckCancel();
    double s0 = 0.0;
    double s1 = 0.0;
    double s2 = 0.0;
    fit.SumsOver(over, beta, &s0, &s1, &s2);
    const double m1 = s1 / s0;
    double v = s2 / s0 - m1 * m1;
    if (v < 0) v = 0.0;
    const double g = Largest() ? offset - beta - m1 : offset + m1 - beta;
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
      *root = next;
      return true;
    }
    tau = fit.Location(next, s0);
    beta = next;
  }
  return false;
}

double DistExtremeValue::SampleScale(const ScaleFit& fit, double acc, double beta, double tau,
                                     bool showStart) {
  tallyDoc* doc = fit.Document();
  likelihood::EndSamples samples;
  if (!likelihood::Thinnable(doc->Size()) ||
      likelihood::MakeEndSamples(doc->SortedValues(), !Largest(), samples) == 0) {
    return beta;
  }
  if (showStart) {
    double params[2] = {tau, beta};
    Report(params);
    RegisterProgress();
  }
  // From the sparsest sample's root on each denser one's, while they settle.
  for (int level = 0; level < samples.count; ++level) {
    const likelihood::EndSample& sample = samples.levels[level];
    const SumValues over = {sample.end.data, sample.end.count, sample.rest.data,
                            sample.rest.count, sample.weight};
    double root = beta;
    if (!NewtonRoot(fit, over, acc, beta, tau, kFewPasses, true, &root)) break;
    beta = root;
  }
  return beta;
}

bool DistExtremeValue::SampledNewton(const ScaleFit& fit, double acc, double beta, double tau) {
  double root = 0.0;
  if (!NewtonRoot(fit, fit.All(), acc, SampleScale(fit, acc, beta, tau, false), tau, kFewPasses,
                  true, &root)) {
    return false;
  }
  StoreScale(fit, root);
  return true;
}

void DistExtremeValue::BracketedScale(const ScaleFit& fit, double beta, double tau) {
  double params[2] = {tau, beta};
  Report(params);
  RegisterProgress();
  CheckCancel();
  // Data without spread have no scale to search for, nor data whose
  // variance overflows (the bracket could never move off infinity).
  if (!(beta > 0) || !std::isfinite(beta)) throw CalcException(kNoRootId);
  // Newton's steps on the same equation, on a sample of many values first;
  // the bracket and the root search where they do not settle within a few
  // steps.
  if (SampledNewton(fit, Tolerance(fit.Document()), beta, tau)) return;
  double lo = 0.0;
  double hi = 0.0;
  double h = fit.ScaleEquation(beta);
  if (h < 0) {
    lo = beta;
    hi = kBracketFactor * beta;
    h = fit.ScaleEquation(hi);
    while (h <= 0) {
      hi *= kBracketFactor;
      if (hi > kLargestBracket) break;
      h = fit.ScaleEquation(hi);
    }
  } else {
    hi = beta;
    lo = beta / kBracketFactor;
    h = fit.ScaleEquation(lo);
    while (h >= 0) {
      lo /= kBracketFactor;
      if (lo < kSmallestBracket) break;
      h = fit.ScaleEquation(lo);
    }
  }
  auto equation = [&fit](double b) { return fit.ScaleEquation(b); };
  double root = 0.0;
  // The tolerance is relative to the scale of the data.
  if (BrentRoot(equation, lo, hi, &root, Accuracy() * beta) < 0) {
    throw CalcException(kNoRootId);
  }
  StoreScale(fit, root);
}

void DistExtremeValue::MleBound(tallyDoc* doc, double bound) {
  RunBoundEstimator(doc, bound, 0, [] {});
}

double DistExtremeValue::ProbToPoint(double p, int kind) {
  const double tau = P1();
  const double beta = P2();
  // From the lower tail in the lower half, from the upper tail itself above
  // it, so that a small upper tail keeps its digits.
  return ContinuousProbToPoint(p, kind, 0.0, -kOpenEnd, kOpenEnd, [&](double f, double q) {
    double x = 0.0;
    if (Largest()) {
      // F = exp(-exp(-z)).
      x = f <= 0.5 ? tau - beta * mx::log(-mx::log(f)) : tau - beta * mx::log(-mx::log1p(-q));
    } else {
      // F = 1 - exp(-exp(z)).
      x = f <= 0.5 ? tau + beta * mx::log(-mx::log1p(-f)) : tau + beta * mx::log(-mx::log(q));
    }
    // A point beyond the doubles is the open end.
    return x > DBL_MAX ? DBL_MAX : (x < -DBL_MAX ? -DBL_MAX : x);
  });
}

// The density, distribution function or upper tail at x; beyond the range
// of the exponential the functions take their limits. With u = -z for the
// largest values and u = z for the smallest (z = (x - tau) / beta), the
// density is exp(u - exp(u)) / beta; the tail towards the extremes is
// 1 - exp(-exp(u)) and the other tail exp(-exp(u)).
double DistExtremeValue::Value(double x, int kind) const {
  const double beta = P2();
  const double u = (Largest() ? -(x - P1()) : x - P1()) / beta;
  if (kind == kFunctionDensity) {
    if (u < brcdist::LnMin() || u > brcdist::LnMax()) return 0.0;
    return mx::exp(u - mx::exp(u)) / beta;
  }
  // The distribution function is the tail away from the extremes for the
  // largest values, the tail towards them for the smallest.
  const bool towardsExtremes = (kind == kFunctionCumulative) != Largest();
  if (towardsExtremes) {
    if (u < brcdist::LnMin()) return 0.0;
    if (u > brcdist::LnMax()) return 1.0;
    return -mx::expm1(-mx::exp(u));
  }
  if (u < brcdist::LnMin()) return 1.0;
  if (u > brcdist::LnMax()) return 0.0;
  return mx::exp(-mx::exp(u));
}

double DistExtremeValue::PointToProb(double x, int kind) { return PointToProbByBatch(x, kind); }

void DistExtremeValue::PointsToProbs(const double* x, int n, double* out, int kind) {
  ContinuousPointsToProbs(x, n, out, kind, 0.0, -kOpenEnd, kOpenEnd,
                          [&](double t, int k) { return Value(t, k); });
}

int DistExtremeValue::PointGenerator(int n, double* x, double* y, double lo, double hi, int kind) {
  return ContinuousPointGenerator(n, x, y, lo, hi, kind, -kOpenEnd, kOpenEnd,
                                  [&](double t, int k) { return Value(t, k); });
}

void DistExtremeValue::DisplayLimits(double* lo, double* hi) {
  // Three scales on the side away from the extremes, five towards them.
  const double below = Largest() ? 3.0 : 5.0;
  const double above = Largest() ? 5.0 : 3.0;
  PutLimits(lo, hi, P1() - below * P2(), P1() + above * P2());
}

int DistExtremeValue::CalculateMoments(double* mean, double* sd, double* skewness,
                                       double* kurtosis) {
  double m[4] = {0, 0, 0, 0};
  const int result = ViewerMoments(&m[0], &m[1], &m[2], &m[3], [&] {
    m[0] = Largest() ? P1() + brcdist::kEulerGamma * P2() : P1() - brcdist::kEulerGamma * P2();
    m[1] = brcdist::kPi * P2() / mx::sqrt(6.0);
    m[2] = Largest() ? mx::sqrt(kSkewnessSquared) : -mx::sqrt(kSkewnessSquared);
    m[3] = kKurtosis - 3.0;
  });
  brcdist::Put(mean, m[0]);
  brcdist::Put(sd, m[1]);
  brcdist::Put(skewness, m[2]);
  brcdist::Put(kurtosis, m[3]);
  return result;
}

// An edited mean moves the location; an edited standard deviation sets the
// scale and then the location. Shape edits change nothing.
int DistExtremeValue::CalculateParameters(double mean, double sd, double, double, int which, bool) {
  return ViewerParameters([&] {
    if (which == 1) {
      P1(LocationOfMean(mean, P2()));
    } else if (which == 2) {
      P2(mx::sqrt(6.0) * sd / brcdist::kPi);
      P1(LocationOfMean(mean, P2()));
    }
    return true;
  });
}

int DistExtremeValue::UpdateMoments(double* mean, double* sd, double* skewness, double* kurtosis,
                                    int, bool) {
  return FollowingMoments(mean, sd, skewness, kurtosis,
                          ViewerMoments(nullptr, nullptr, nullptr, nullptr, [] {}));
}
