// The likelihood fit of the log-logistic distribution: the quasi-Newton
// stages on the likelihood (loglogistic_likelihood.cpp), the Newton ascents
// with a fitted lower end (the walk towards the logistic law is
// loglogistic_ridge.cpp's), and the fit plans of Mle and MleBound.
#include "distributions/continuous/dist_loglogistic.h"

#include <cfloat>
#include <cmath>

#include "distributions/catalogue.h"
#include "distributions/continuous/fit_certify.h"
#include "distributions/continuous/fit_plan.h"
#include "distributions/continuous/likelihood_ascent.h"
#include "distributions/continuous/likelihood_newton.h"
#include "distributions/continuous/location_profile.h"
#include "distributions/continuous/loglogistic_likelihood.h"
#include "distributions/continuous/loglogistic_moments.h"
#include "distributions/continuous/loglogistic_ridge.h"
#include "distributions/family_common.h"
#include "distributions/internal.h"
#include "numerics/brcmath.h"
#include "shared/calcexcept.h"
#include "shared/checkedmath.h"
#include "statistics/tallydoc.h"

namespace {

// Message id of the likelihood fit.
constexpr int kMleNotConvergedId = 271;

// The practical infinity of the likelihood search's box, and the smallest
// admissible shape and scale.
constexpr double kBig = DBL_MAX / 1000.0;
constexpr double kSmallest = 1e-6;

// From this shape on the likelihood fit's start takes the variance of the
// unit law from its series (the plain difference keeps fewer digits).
constexpr double kSeriesShape = 1e4;

using loglogistic_moments::Central;
using loglogistic_moments::CentralMoments;
using loglogistic_moments::G;
using loglogistic_moments::SkewnessShape;
using loglogistic_moments::VarianceShape;
using loglogistic::kLimitKappa;
using loglogistic::kUnderflow;
using loglogistic::LogisticRidge;
using loglogistic::NegativeLogLikelihood;
using loglogistic::NegativeLogLikelihoodGradient;
using loglogistic::Pick;

}  // namespace

void DistLoglogistic::LikelihoodStages(tallyDoc* doc, double* x, bool holdBound, bool keepBound) {
  double tol = Tolerance(doc);
  const double x1 = doc->InputMinimum();
  double lower[3] = {-kBig, kSmallest, kSmallest};
  double upper[3] = {x1, kBig, kBig};
  bool held[3] = {holdBound, false, false};
  double start[3] = {x[0], x[1], x[2]};

  bool freeBound = false;
  const auto objective = likelihood::ValueThenAfterPass(
      [doc, &freeBound](double* p) { return NegativeLogLikelihood(doc, freeBound, p); });
  const auto gradient = likelihood::GradientThenAfterPass(
      [doc](double* p, double* g) { NegativeLogLikelihoodGradient(doc, p, g); });
  const IterationCallback progress = RegisterProgress();
  Report(x);

  // First stage: line searches with the gradient.
  freeBound = !held[0] && x[0] < x1;
  CheckMinimiser(DFPMin(objective, gradient, start, x,
                        lower, upper, held, 3, tol, false, progress),
                 kMleNotConvergedId);
  for (int i = 0; i < 3; ++i) start[i] = x[i];
  tol *= 0.1;
  if (!keepBound) {
    // A lower bound pushed onto the smallest value stays there; one that
    // left it is freed.
    if (x[0] >= x1 && !held[0]) {
      x[0] = x1;
      start[0] = x1;
      held[0] = true;
    } else if (x[0] < x1 && held[0]) {
      held[0] = false;
    }
  }
  // Second stage: line searches by function values alone.
  freeBound = !held[0] && x[0] < x1;
  CheckMinimiser(DFPMin(objective, gradient, start, x,
                        lower, upper, held, 3, tol, true, progress),
                 kMleNotConvergedId);
}

namespace {

// The log-likelihood of the values above the minimum m with its derivatives
// in the coordinates theta = (ln(x(1) - m), ln p, ln beta) (`freeBound`,
// every value counted) or (ln p, ln beta) with m held. Per value, with
// y = ln(x - m) and s = p (y - ln beta): ln p - y + s - 2 ln(1 + e^s).
bool LoglogisticLocal(const DoublePackage& data, int n, double x1, double heldMinimum,
                      bool freeBound, const double* theta, likelihood::Local& at) {
  for (const double v : {theta[0], theta[1], freeBound ? theta[2] : 0.0}) {
    if (!(v > -700.0 && v < 700.0)) return false;
  }
  const int o = freeBound ? 1 : 0;  // index of ln p
  const double gap = freeBound ? mx::exp(theta[0]) : 0.0;
  const double m = freeBound ? x1 - gap : heldMinimum;
  const double rho = theta[o];
  const double p = mx::exp(rho);
  const double mu = theta[o + 1];
  double value = 0.0;
  double g[3] = {0.0, 0.0, 0.0};  // (alpha,) rho, mu
  double h[3][3] = {};
  int count = 0;
  // The values go in blocks: the logarithms and exponentials of a block are
  // independent calls that the processor overlaps, and the sums take them in
  // the order of the values.
  double t[likelihood::kBlock], y[likelihood::kBlock], e[likelihood::kBlock];
  for (int first = 0; first < n; first += likelihood::kBlock) {
    const int k = likelihood::Offsets(data, n, first, m, freeBound, t);
    if (k < 0) return false;
    for (int j = 0; j < k; ++j) y[j] = mx::log(t[j]);
    // ln(1 + e^s) = max(s, 0) + ln(1 + e) and e^s / (1 + e^s) from
    // e = e^-|s| <= 1 (0 where it underflows); the block's ln(1 + e) are
    // summed as one logarithm of their product.
    for (int j = 0; j < k; ++j) {
      const double s = p * (y[j] - mu);
      const double a = -std::fabs(s);
      e[j] = a > kUnderflow ? mx::exp(a) : 0.0;
    }
    value -= 2.0 * likelihood::SumLogOnePlus(e, k);
    for (int j = 0; j < k; ++j) {
      ++count;
      const double s = p * (y[j] - mu);
      const double w = Pick(s > 0.0, 1.0, e[j]) / (1.0 + e[j]);
      const double e1 = 1.0 - 2.0 * w;
      const double c2 = -2.0 * w * (1.0 - w);
      value += rho - y[j] + s - 2.0 * Pick(s > 0.0, s, 0.0);
      g[1] += 1.0 + e1 * s;
      g[2] -= e1 * p;
      h[1][1] += c2 * s * s + e1 * s;
      h[1][2] -= p * (c2 * s + e1);
      h[2][2] += c2 * p * p;
      if (freeBound) {
        const double q = gap / t[j];
        const double ey = e1 * p - 1.0;
        g[0] += q * ey;
        h[0][0] += q * (1.0 - q) * ey + q * q * c2 * p * p;
        h[0][1] += q * p * (c2 * s + e1);
        h[0][2] -= q * c2 * p * p;
      }
    }
  }
  if (count == 0 || !(value - value == 0.0)) return false;
  likelihood::Store(value, g, &h[0][0], 3, 3, freeBound ? 0 : 1, at);
  return true;
}

}  // namespace

namespace {

// The highest point an ascent evaluated, in its coordinates, with the
// values there.
struct Highest {
  bool set = false;
  int dim = 0;
  double theta[likelihood::kMaxDimension] = {};
  likelihood::Local at;

  void Offer(int d, const double* th, const likelihood::Local& local) {
    if (set && !(local.value > at.value)) return;
    set = true;
    dim = d;
    for (int i = 0; i < d; ++i) theta[i] = th[i];
    at = local;
  }
};

// The closing Newton ascent of DistLoglogistic::Refine over the n values of
// `data` (x1 the smallest value of the fit's data and range their range);
// the highest point it evaluated into *highest where given.
bool RefineOn(const DoublePackage& data, int n, double x1, double range, double* x,
              bool boundHeld, double stop, int maxPasses, bool tight, Distribution& fit,
              Highest* highest = nullptr) {
  const double held = x[0];
  likelihood::Limits limits;
  limits.stop = stop;
  limits.maxPasses = maxPasses;
  limits.fullStepTest = tight;
  likelihood::Climb<3> climb(fit, limits);
  return climb.RefineLowerEnd(x, !boundHeld, x1, range, 1,
                              [&](const double* theta, likelihood::Local& at) {
                                if (!LoglogisticLocal(data, n, x1, held, !boundHeld, theta, at)) {
                                  return false;
                                }
                                if (highest != nullptr) highest->Offer(boundHeld ? 2 : 3, theta, at);
                                return true;
                              });
}

// One more full Newton step over the n values of `data` from the highest
// point of an ascent that ended there (the ascent's own test ends it where
// the step would gain up to 1e-10 of the likelihood), taken where it
// promises more than the digits the sums carry: x (the answer, its minimum
// held where `boundHeld`) moves to it where the likelihood there is higher.
void ClosingStep(const DoublePackage& data, int n, double x1, bool boundHeld,
                 const Highest& highest, double* x) {
  if (!highest.set) return;
  const int dim = highest.dim;
  double step[likelihood::kMaxDimension];
  if (!likelihood::DampedStep(dim, highest.at, 0.0, step)) return;
  double gain = 0.0;
  for (int i = 0; i < dim; ++i) gain += highest.at.gradient[i] * step[i];
  const double magnitude = std::fabs(highest.at.value);
  if (!(gain / 2.0 > 1e-13 * magnitude)) return;
  double trial[likelihood::kMaxDimension];
  for (int i = 0; i < dim; ++i) trial[i] = highest.theta[i] + step[i];
  likelihood::Local next;
  const bool valued = LoglogisticLocal(data, n, x1, x[0], !boundHeld, trial, next);
  likelihood::AfterPass();
  if (!valued || !(next.value > highest.at.value)) return;
  const int o = boundHeld ? 0 : 1;
  const double m = boundHeld ? x[0] : x1 - likelihood::ExpOf(trial[0]);
  if (!boundHeld && !(m < x1)) return;
  x[0] = m;
  x[1] = likelihood::ExpOf(trial[o]);
  x[2] = likelihood::ExpOf(trial[o + 1]);
}

// LoglogisticLocal on a sample that keeps the lower end of the values
// (likelihood::EndSample): the sum of the end's terms and the weighted terms
// of the others.
bool SampleLocal(const likelihood::EndSample& sample, double x1, double heldMinimum,
                 bool freeBound, const double* theta, likelihood::Local& at) {
  likelihood::Local rest;
  if (!LoglogisticLocal(sample.end, sample.end.count, x1, heldMinimum, freeBound, theta, at) ||
      !LoglogisticLocal(sample.rest, sample.rest.count, x1, heldMinimum, freeBound, theta,
                        rest)) {
    return false;
  }
  const int dim = freeBound ? 3 : 2;
  const double w = sample.weight;
  at.value += w * rest.value;
  for (int i = 0; i < dim; ++i) {
    at.gradient[i] += w * rest.gradient[i];
    for (int j = 0; j < dim; ++j) at.hessian[i][j] += w * rest.hessian[i][j];
  }
  return true;
}

// The closing Newton ascent of RefineOn on the likelihood of a sample that
// keeps the lower end of the values (SampleLocal).
bool RefineOnSample(const likelihood::EndSample& sample, double x1, double range, double* x,
                    bool boundHeld, int maxPasses, Distribution& fit) {
  const double held = x[0];
  likelihood::Limits limits;
  limits.stop = 0.0;
  limits.maxPasses = maxPasses;
  limits.fullStepTest = true;
  likelihood::Climb<3> climb(fit, limits);
  return climb.RefineLowerEnd(
      x, !boundHeld, x1, range, 1,
      [&](const double* theta, likelihood::Local& at) {
        return SampleLocal(sample, x1, held, !boundHeld, theta, at);
      });
}

// The steps the climb on a sample with the minimum free takes before it
// looks for the ridge towards the logistic law (RefineOnSampleFree), and
// the shape from which it hands over to the terms of that law.
constexpr int kRidgeLookSteps = 3;
constexpr double kLogisticShape = 12.0;

// The gap below the smallest value, in data ranges, of steps that head for
// the pole there: with a shape below 1 the density rises without bound as
// the minimum nears the smallest value.
constexpr double kPoleGap = 1e-3;

// Steps that ended at x heading for the pole on the smallest value x1.
bool HeadingForPole(const double* x, double x1, double range) {
  return x[1] < 1.0 && x[0] < x1 && x1 - x[0] <= kPoleGap * range;
}

// How the climb on a sample with the minimum free ended: at a maximum, on
// the ridge towards the logistic law, heading for the pole on the smallest
// value, or none of those.
enum class SampleEnd { kTop, kRidge, kPole, kNone };

// RefineOnSample with the minimum free (x[0] below x1, or on it: then from
// the best of a few gaps below it, BestLogGap), watched for the
// ridge towards the logistic law: from its kRidgeLookSteps-th step on, a
// step that leaves the minimum `leftGap` ranges or more below x1, or the
// shape at kLogisticShape or above, ends it (kRidge, x at that step).
// There the likelihood in the logarithms of the gap, the shape and the
// scale is a long curved ridge that the steps creep along, zigzagging, to
// their maximum or their pass limit, while in the terms of LogisticRidge
// (the logistic law's centre and spread, and kappa = 1 / shape) it is
// nearly quadratic. Otherwise as RefineOnSample: kTop where it ended at a
// maximum, x changed only where the likelihood found is higher.
SampleEnd RefineOnSampleFree(const likelihood::EndSample& sample, double x1, double range,
                             double* x, int maxPasses, double leftGap, Distribution& fit) {
  if (!(x[1] > 0.0 && x[2] > 0.0)) return SampleEnd::kNone;
  likelihood::Limits limits;
  limits.stop = 0.0;
  limits.maxPasses = maxPasses;
  limits.fullStepTest = true;
  likelihood::Climb<3> climb(fit, limits);
  double theta[3] = {0.0, likelihood::LogOf(x[1]), likelihood::LogOf(x[2])};
  // A start on the smallest value (no likelihood there) moves to the best of
  // a few gaps below it, as the climb on all the values would.
  if (x[0] < x1) {
    theta[0] = likelihood::LogOf(x1 - x[0]);
  } else if (!likelihood::BestLogGap(
                 range,
                 [&](double logGap, double* value) {
                   const double th[3] = {logGap, theta[1], theta[2]};
                   likelihood::Local at;
                   if (!SampleLocal(sample, x1, x[0], true, th, at)) return false;
                   *value = at.value;
                   return true;
                 },
                 &theta[0])) {
    return SampleEnd::kNone;
  }
  const auto parameters = [&](const double* th, double* p) {
    p[0] = x1 - likelihood::ExpOf(th[0]);
    p[1] = likelihood::ExpOf(th[1]);
    p[2] = likelihood::ExpOf(th[2]);
  };
  int steps = 0;
  bool ridge = false;
  bool pole = false;
  const auto within = [&](const double* p) {
    if (!(x1 - p[0] < likelihood::kFarGap * range)) return false;
    ridge = ++steps >= kRidgeLookSteps &&
            (!(x1 - p[0] < leftGap * range) || !(p[1] < kLogisticShape));
    pole = HeadingForPole(p, x1, range);
    return !ridge && !pole;
  };
  likelihood::Local start;
  const likelihood::Ascent end = climb.Run(
      3, theta,
      [&](const double* th, likelihood::Local& at) {
        return SampleLocal(sample, x1, x[0], true, th, at);
      },
      parameters, within, &start);
  if (end == likelihood::Ascent::Outside) return SampleEnd::kNone;
  const bool top = end == likelihood::Ascent::Converged || end == likelihood::Ascent::Stalled;
  const double magnitude = std::fabs(start.value);
  if (!(climb.At().value > start.value + 1e-12 * magnitude)) {
    return top ? SampleEnd::kTop : SampleEnd::kNone;
  }
  double result[3];
  parameters(theta, result);
  if (!(result[0] < x1)) return SampleEnd::kNone;
  for (int i = 0; i < 3; ++i) x[i] = result[i];
  if (ridge) return SampleEnd::kRidge;
  if (pole) return SampleEnd::kPole;
  return top ? SampleEnd::kTop : SampleEnd::kNone;
}

// The climb of DistLoglogistic::Climb on the samples that keep the lower end
// of the values (likelihood::EndSamples), from x: on the sparsest
// (RefineOnSample with the minimum held at x[0] where `boundHeld`, else
// RefineOnSampleFree with leftGap), and where it ends at a maximum, on each
// denser one from there, x moving to where that ends at a maximum too; at
// most maxPasses passes on each. How the climb on the sparsest ended.
SampleEnd ClimbOnSamples(const likelihood::EndSamples& samples, double x1, double range,
                         double* x, bool boundHeld, int maxPasses, double leftGap,
                         Distribution& fit) {
  const auto climb = [&](const likelihood::EndSample& sample, double* z) {
    if (!boundHeld) return RefineOnSampleFree(sample, x1, range, z, maxPasses, leftGap, fit);
    return RefineOnSample(sample, x1, range, z, boundHeld, maxPasses, fit) ? SampleEnd::kTop
                                                                           : SampleEnd::kNone;
  };
  const SampleEnd end = climb(samples.levels[0], x);
  for (int level = 1; level < samples.count && end == SampleEnd::kTop; ++level) {
    double z[3] = {x[0], x[1], x[2]};
    if (climb(samples.levels[level], z) != SampleEnd::kTop) break;
    for (int i = 0; i < 3; ++i) x[i] = z[i];
  }
  return end;
}

// The gap below the smallest value, in data ranges, of the start away
// from the ridge towards the logistic law (InteriorAbove).
constexpr double kInteriorGap = 0.05;

// Adds the logarithms of the n values of `data` above m, and their
// squares, each `weight` times, to the sums s[0] (count), s[1] and s[2].
void AddLogMoments(const DoublePackage& data, int n, double m, double weight, double* s) {
  for (int i = 0; i < n; ++i) {
    if (!(data.data[i] > m)) continue;
    const double y = mx::log(data.data[i] - m);
    s[0] += weight;
    s[1] += weight * y;
    s[2] += weight * y * y;
  }
}

// The log-logistic law with the minimum m whose logarithm ln(x - m), a
// logistic law, has the mean and the spread of the values' logarithms
// (sums of AddLogMoments), into x.
void FromLogMoments(const double* s, double m, double* x) {
  const double mean = s[0] > 0.0 ? s[1] / s[0] : 0.0;
  const double spread = s[0] > 0.0 ? mx::sqrt(std::fmax(s[2] / s[0] - mean * mean, 0.0)) : 0.0;
  x[0] = m;
  x[1] = spread > 0.0 ? 1.8137993642342178 / spread : kLogisticShape;  // pi / sqrt(3)
  x[2] = likelihood::ExpOf(mean);
}

// FromLogMoments over the n values of `data` (one pass).
void LogMomentStart(const DoublePackage& data, int n, double m, double* x) {
  double s[3] = {0.0, 0.0, 0.0};
  AddLogMoments(data, n, m, 1.0, s);
  likelihood::AfterPass();
  FromLogMoments(s, m, x);
}

// FromLogMoments over a sample that keeps the lower end of the values (its
// values weighted as they stand for the others).
void LogMomentStart(const likelihood::EndSample& sample, double m, double* x) {
  double s[3] = {0.0, 0.0, 0.0};
  AddLogMoments(sample.end, sample.end.count, m, 1.0, s);
  AddLogMoments(sample.rest, sample.rest.count, m, sample.weight, s);
  FromLogMoments(s, m, x);
}

// Where the ascent left for the logistic law and ended at x (of
// log-likelihood `limit`): the ascent from a start away from that ridge
// (LogMomentStart with the minimum kInteriorGap ranges below the smallest
// value x1), on the sample that keeps the lower end of the values
// first where one is given. True, with x at its answer, where it ends at an
// interior maximum more likely than `limit`.
// At most climbPasses passes on the first values the ascent runs on,
// finishPasses on all of them after the sample's; leftGap as
// RefineOnSampleFree's.
bool InteriorAbove(const DoublePackage& data, int n, const likelihood::EndSample* sample,
                   double x1, double range, double limit, int climbPasses, int finishPasses,
                   double leftGap, double* x, Distribution& fit) {
  double z[3];
  const double m = x1 - kInteriorGap * range;
  if (sample != nullptr) {
    LogMomentStart(*sample, m, z);
  } else {
    LogMomentStart(data, n, m, z);
  }
  int passes = climbPasses;
  if (sample != nullptr) {
    if (RefineOnSampleFree(*sample, x1, range, z, passes, leftGap, fit) != SampleEnd::kTop) {
      return false;
    }
    passes = finishPasses;
  }
  Highest highest;
  if (!RefineOn(data, n, x1, range, z, false, 0.0, passes, true, fit, &highest) ||
      !highest.set || !(highest.at.value > limit) || !(z[0] < x1)) {
    return false;
  }
  for (int i = 0; i < 3; ++i) x[i] = z[i];
  return true;
}

// A point whose Newton step would gain more than this part of its
// log-likelihood is no maximum (a maximum stalled in rounding gains some
// 1e-10 of it).
constexpr double kTopGain = 1e-8;

// Whether the values `at` of an ascent's answer (dim coordinates) are those
// of a maximum (no Newton step from it gains more than kTopGain of it).
bool AtMaximum(const Highest& at) {
  return at.set && AtTop(at.at, at.dim, kTopGain * std::fabs(at.at.value));
}

}  // namespace

bool DistLoglogistic::AtMaximum(tallyDoc* doc, const double* x, bool boundHeld, double* value) {
  const likelihood::ValuesView documentValues(doc->InputValues());
  const double x1 = doc->InputMinimum();
  if (!boundHeld && !(x[0] < x1)) return false;
  Highest at;
  at.set = true;
  at.dim = boundHeld ? 2 : 3;
  const int o = boundHeld ? 0 : 1;
  if (!boundHeld) at.theta[0] = likelihood::LogOf(x1 - x[0]);
  at.theta[o] = likelihood::LogOf(x[1]);
  at.theta[o + 1] = likelihood::LogOf(x[2]);
  const bool valued = LoglogisticLocal(documentValues.Package(), doc->Size(), x1, x[0],
                                       !boundHeld, at.theta, at.at);
  likelihood::AfterPass();
  if (value != nullptr) *value = valued ? at.at.value : -HUGE_VAL;
  return valued && ::AtMaximum(at);
}

bool DistLoglogistic::PoleAnswer(tallyDoc* doc, double* x, const likelihood::EndSample* sample) {
  const likelihood::ValuesView documentValues(doc->InputValues());
  const double x1 = doc->InputMinimum();
  const double range = doc->InputMaximum() - x1;
  double y[3] = {std::nextafter(x1, -HUGE_VAL), x[1], x[2]};
  // The shape and scale climbed on the sample first, where that ends at a
  // maximum.
  double z[3] = {y[0], y[1], y[2]};
  if (sample != nullptr && RefineOnSample(*sample, x1, range, z, true, kClimbPasses, *this)) {
    for (int i = 0; i < 3; ++i) y[i] = z[i];
  }
  Highest highest;
  if (!RefineOn(documentValues.Package(), doc->Size(), x1, range, y, true, 0.0, kClimbPasses,
                true, *this, &highest) ||
      !::AtMaximum(highest)) {
    return false;
  }
  ClosingStep(documentValues.Package(), doc->Size(), x1, true, highest, y);
  if (!(y[1] < 1.0)) return false;
  for (int i = 0; i < 3; ++i) x[i] = y[i];
  return true;
}

bool DistLoglogistic::Refine(tallyDoc* doc, double* x, bool boundHeld, int maxPasses,
                             bool tight) {
  const int n = doc->Size();
  const likelihood::ValuesView documentValues(doc->InputValues());
  const DoublePackage& data = documentValues.Package();
  const double x1 = doc->InputMinimum();
  return RefineOn(data, n, x1, doc->InputMaximum() - x1, x, boundHeld,
                  tight ? 0.0 : 0.01 * Tolerance(doc), maxPasses, tight, *this);
}

bool DistLoglogistic::Climb(tallyDoc* doc, double* x, bool boundHeld) {
  Report(x);
  const int n = doc->Size();
  const likelihood::ValuesView documentValues(doc->InputValues());
  const DoublePackage& data = documentValues.Package();
  const double x1 = doc->InputMinimum();
  const double range = doc->InputMaximum() - x1;
  double y[3] = {x[0], x[1], x[2]};
  // Many values: the ascent runs on the samples that keep their lower end
  // first (the sparsest first), and on all the values from where it ended.
  likelihood::EndSamples samples;
  Highest highest;
  const bool sampled = likelihood::Thinnable(n) &&
                       likelihood::MakeEndSamples(doc->SortedValues(), false, samples) > 0;
  const SampleEnd sampleEnd =
      sampled ? ClimbOnSamples(samples, x1, range, y, boundHeld, kClimbPasses, kLeftGap, *this)
              : SampleEnd::kNone;
  // Steps on the sample that head for the pole on the smallest value would
  // do so on all the values too, and the minimisers after them would crawl
  // there for hundreds of passes: the law of the doubles next to the pole
  // is the answer where its shape stays below 1 (its shape and scale
  // climbed on the denser sample first, where there is one).
  if (sampleEnd == SampleEnd::kPole &&
      PoleAnswer(doc, y, samples.count > 1 ? &samples.levels[samples.count - 1] : nullptr)) {
    for (int i = 0; i < 3; ++i) x[i] = y[i];
    return true;
  }
  // (An ascent that stalled where its steps found no gain, short of a
  // maximum, reached none.)
  const bool reached = sampleEnd == SampleEnd::kTop &&
                       RefineOn(data, n, x1, range, y, boundHeld, 0.0, kFinishPasses, true,
                                *this, &highest) &&
                       ::AtMaximum(highest);
  if (reached) {
    ClosingStep(data, n, x1, boundHeld, highest, y);
    for (int i = 0; i < 3; ++i) x[i] = y[i];
    return true;
  }
  // Newton steps towards the logistic law from z in terms that stay finite
  // there (its log-likelihood into *reached); where they end next to that
  // law, the ridge is left for an interior maximum wherever one is higher.
  const auto towardsLogistic = [&](double* z, double* reached) {
    if (!LogisticRidge(data, n, kClimbPasses, kFinishPasses, z, *this, reached)) return false;
    if (!(z[1] < 0.5 / kLimitKappa)) {
      InteriorAbove(data, n, sampled ? &samples.levels[0] : nullptr, x1, range, *reached,
                    kClimbPasses, kFinishPasses, kLeftGap, z, *this);
    }
    return true;
  };
  // Steps on the thinned sample that followed the likelihood towards the
  // logistic law (the minimum more than kLeftGap ranges below the data
  // where they ended without a maximum, or the steps ended on the ridge
  // towards it) would do so on all the values too.
  if (!boundHeld && (sampleEnd == SampleEnd::kRidge || !(x1 - y[0] < kLeftGap * range))) {
    // Where the steps towards that limit reach no answer from a ridge
    // close to the data, the ascent from the start.
    double limit = 0.0;
    if (towardsLogistic(y, &limit)) {
      for (int i = 0; i < 3; ++i) x[i] = y[i];
      return true;
    }
    if (!(x1 - y[0] < kLeftGap * range)) return false;
  }
  for (int i = 0; i < 3; ++i) y[i] = x[i];
  // An ascent that stalled where its steps found no gain, short of a
  // maximum, leaves the fit to the quasi-Newton stages.
  Highest top;
  if (!RefineOn(data, n, x1, range, y, boundHeld, 0.0, kClimbPasses, true, *this, &top) ||
      !::AtMaximum(top)) {
    // Steps on all the values that followed the likelihood onto the ridge
    // towards the logistic law (RefineOnSampleFree's rule) go on in that
    // law's terms, where those reach an answer more likely than where the
    // steps ended: the quasi-Newton stages would creep along the ridge for
    // thousands of passes.
    double limit = 0.0;
    double z[3] = {y[0], y[1], y[2]};
    if (!boundHeld && top.set && y[0] < x1 &&
        (!(x1 - y[0] < kLeftGap * range) || !(y[1] < kLogisticShape)) &&
        towardsLogistic(z, &limit) && limit > top.at.value) {
      for (int i = 0; i < 3; ++i) x[i] = z[i];
      return true;
    }
    // Steps on all the values that head for the pole end as those on the
    // sample do.
    if (boundHeld || !HeadingForPole(y, x1, range) || !PoleAnswer(doc, y)) return false;
  }
  for (int i = 0; i < 3; ++i) x[i] = y[i];
  return true;
}

void DistLoglogistic::Mle(tallyDoc* doc) {
  RunLikelihoodFit(
      doc,
      [&](tallyDoc* doc) {
        const double tol = Tolerance(doc);
        // Start: the moment shape, widened, with the scale and bound that
        // match the mean and variance.
        double q0 = 0.0;
        double qs = 3.0;
        if (SkewnessShape(doc->InputSkewness(), &q0)) {
          qs = q0 < 6.7 ? mx::sqrt((1.1 * q0) * (1.1 * q0) - 9.0) : 1.15 * q0;
        }
        const double D = doc->DubeyMin();
        double beta0 = 1.0;
        double m0 = D;
        // Data of almost no skewness give shapes far beyond any that a fit
        // tells apart from the logistic law (the skewness equation then
        // cancels to nothing): the start is the law of shape 1 / kLimitKappa.
        if (qs > 1.0 / kLimitKappa) qs = 1.0 / kLimitKappa;
        if (qs > 3.0) {
          const Central c = CentralMoments(qs);
          // At large shapes the variance of the unit law, G(2) - G(1)^2,
          // cancels to a few digits: its leading terms a^2 / 3 + 11 a^4 / 45
          // (a = pi / qs) there.
          const double a = 3.141592653589793 / qs;
          const double m2 = qs < kSeriesShape ? std::fabs(c.m2)
                                              : a * a / 3.0 + 11.0 * a * a * a * a / 45.0;
          beta0 = mx::sqrt(doc->InputVariance() / m2);
          const double m = doc->InputMean() - beta0 * c.g1;
          m0 = D < m ? D : m;
        }
        const double x1 = doc->InputMinimum();
        const bool hold = 2.0 * (x1 - m0) < tol * (std::fabs(m0) + std::fabs(x1) + 1e-10);
        double start[3] = {m0, qs, beta0};
        // The plan's run: the fit and its data.
        struct Run {
          DistLoglogistic& fit;
          tallyDoc* doc;
          double x1;
          bool hold;

          // The log-likelihood of every value by the family's model (minus
          // infinity where it has none): what the driver compares.
          static double LogLikelihood(Run& r, const double* v) {
            return fitframe::PlanLogLikelihood(kDistLoglogistic, *r.doc, v);
          }
        };
        Run run{*this, doc, x1, hold};
        using fitplan::Outcome;
        // The Newton ascent from the start, one pass over the points per
        // step; where it does not reach a maximum, the quasi-Newton stages
        // from the same start.
        static constexpr fitplan::Attempt<Run> kPlan[] = {
            // On the samples that keep the lower end of the values first,
            // with the pole answer and the walk towards the logistic law
            // where the steps head there.
            {"Newton ascent", nullptr,
             [](Run& r, const double*, double* v) {
               return r.fit.Climb(r.doc, v, false) ? Outcome::kMaximum : Outcome::kNone;
             }},
            // The stages (a minimum pushed onto the smallest value stays
            // there), then the closing ascent: a maximum where it reaches
            // one, else a point.
            {"quasi-Newton stages and the closing ascent", nullptr,
             [](Run& r, const double*, double* v) {
               r.fit.LikelihoodStages(r.doc, v, r.hold, false);
               if (r.fit.Refine(r.doc, v, false)) return Outcome::kMaximum;
               return v[0] < r.x1 && r.fit.AtMaximum(r.doc, v, false) ? Outcome::kMaximum : Outcome::kPoint;
             }},
            // Where the closing ascent stops short of a maximum below every
            // value, on the long ridge towards the logistic law: the Newton
            // steps in that law's terms go on from it (to a maximum, or to
            // the logistic law where the likelihood rises to it), the driver
            // keeping the likelier. On the smallest value with a shape below
            // 1 the likelihood has no bound: that answer stands.
            {"walk towards the logistic law", [](const Run& r, const double* v) { return v[0] < r.x1; },
             [](Run& r, const double*, double* v) {
               const likelihood::ValuesView values(r.doc->InputValues());
               double reached = 0.0;
               return LogisticRidge(values.Package(), r.doc->Size(), kClimbPasses, kFinishPasses, v, r.fit,
                                    &reached)
                          ? Outcome::kPoint
                          : Outcome::kNone;
             },
             fitplan::From::kAnswer},
        };
        const fitplan::Answer answer = fitplan::RunPlan(kPlan, run, start, 3, &Run::LogLikelihood);
        if (answer.outcome == Outcome::kNone) throw CalcException(kMleNotConvergedId);
        const double* x = answer.v;
        P1(x[0]);
        P2(x[1]);
        P3(x[2]);
      },
      kMleNotConvergedId);
}

void DistLoglogistic::MleBound(tallyDoc* doc, double bound) {
  RunBoundLikelihoodFit(
      doc, bound, kDistMleBoundAboveMinimumId,
      [&](tallyDoc* doc, double bound) {
        const double mean = doc->InputMean();
        double q0 = 0.0;
        double qs = 2.0;
        if (VarianceShape(mean, doc->InputVariance(), bound, &q0)) {
          qs = q0 < 6.7 ? mx::sqrt((1.1 * q0) * (1.1 * q0) - 4.0) : 1.15 * q0;
        }
        const double beta0 = qs > 2.0 ? (mean - bound) / G(1.0, q0) : 1.0;
        double x[3] = {bound, qs, beta0};
        if (!Climb(doc, x, true)) {
          int failure = 0;
          try {
            LikelihoodStages(doc, x, true, true);
          } catch (const CalcException& e) {
            if (e.Code() == kDistUserCancelId) throw;
            failure = e.Code();
          }
          x[0] = bound;
          // An answer that is no maximum is no fit: the ascent goes on from
          // the law matching the moments of the values' logarithms, and
          // where it reaches none either, the fit fails.
          if (failure != 0 || (!Refine(doc, x, true) && !AtMaximum(doc, x, true))) {
            const likelihood::ValuesView values(doc->InputValues());
            LogMomentStart(values.Package(), doc->Size(), bound, x);
            if (!Refine(doc, x, true, kClimbPasses, true) && !AtMaximum(doc, x, true)) {
              throw CalcException(failure != 0 ? failure : kMleNotConvergedId);
            }
          }
        }
        P1(bound);
        P2(x[1]);
        P3(x[2]);
      },
      kMleNotConvergedId);
}
