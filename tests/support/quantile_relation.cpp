#include "tests/support/quantile_relation.h"

#include <cfloat>
#include <cmath>
#include <sstream>

#include "distributions/brcdist.h"

namespace {

std::string Number(double v) {
  std::ostringstream s;
  s.precision(17);
  s << v;
  return s.str();
}

// The gap between |v| and the next double towards 0 (the smallest
// subnormal at 0).
double Spacing(double v) {
  const double a = std::fabs(v);
  if (a == 0.0) return std::nextafter(0.0, 1.0);
  return a - std::nextafter(a, 0.0);
}

// F (kind 1) or the upper tail (kind 2) at y; false when the call failed.
bool Function(Distribution& d, double y, int kind, double* value) {
  d.CalcError(0);
  *value = d.PointToProb(y, kind);
  return d.CalcError() == 0 && *value >= 0.0 && *value <= 1.0;
}

}  // namespace

QuantileRelations::QuantileRelations(Distribution& d)
    : d_(d),
      lower_(d.ProbToPoint(0.0, kFunctionCumulative)),
      upper_(d.ProbToPoint(1.0, kFunctionCumulative)) {
  double m[4] = {0, 0, 0, 0};
  d.CalcError(0);
  if (d.CalculateMoments(&m[0], &m[1], &m[2], &m[3]) != 1) return;
  for (double moment : m) {
    if (moment == DBL_MAX) return;
  }
  if (m[0] == DBL_MIN || m[1] == DBL_MIN || !std::isfinite(m[0]) || !(m[1] >= 0.0)) return;
  moments_ = true;
  mean_ = m[0];
  sd_ = m[1];
}

std::string QuantileContradiction(Distribution& d, double p, int kind, double x) {
  return QuantileRelations(d).Contradiction(p, kind, x);
}

std::string QuantileRelations::Contradiction(double p, int kind, double x) {
  Distribution& d = d_;
  const bool discrete = d.Type() == kDistDiscrete;
  const double lower = lower_;
  const double upper = upper_;
  const std::string at = " at x " + Number(x) + " for p " + Number(p);
  if (!std::isfinite(x)) return "a point that is no number" + at;
  if (x < lower || x > upper) {
    return "a point outside the support [" + Number(lower) + ", " + Number(upper) + "]" + at;
  }
  // The lower-tail probability the point belongs to.
  const double t = kind == kFunctionUpperTail ? 1.0 - p : p;
  double v = 0.0;
  if (discrete) {
    if (x != std::floor(x)) return "a discrete point that is no whole number" + at;
    // One step: the next whole number, or the next double where the
    // doubles are farther apart than 1.
    const double above = x + 1.0 != x ? x + 1.0 : std::nextafter(x, DBL_MAX);
    const double below = x - 1.0 != x ? x - 1.0 : std::nextafter(x, -DBL_MAX);
    if (x < upper) {
      if (!Function(d, above, kFunctionCumulative, &v)) return "F fails one step above" + at;
      if (v < t - kQuantileSlack) return "F one step above is " + Number(v) + at;
    }
    if (x > lower) {
      if (!Function(d, below, kFunctionCumulative, &v)) return "F fails one step below" + at;
      if (v > t + kQuantileSlack) return "F one step below is " + Number(v) + at;
    }
  } else {
    // The function of the kind asked for, so that a small upper tail is
    // compared with its own digits.
    const bool upperKind = kind == kFunctionUpperTail;
    const double before = std::nextafter(x, -DBL_MAX);
    if (x < upper) {
      if (!Function(d, x, kind, &v)) return "the function fails at the point" + at;
      if (upperKind ? v > p + kQuantileSlack : v < p - kQuantileSlack) {
        return "the function is " + Number(v) + at;
      }
    }
    if (x > lower) {
      if (!Function(d, before, kind, &v)) return "the function fails just below the point" + at;
      if (upperKind ? v < p - kQuantileSlack : v > p + kQuantileSlack) {
        return "the function just below the point is " + Number(v) + at;
      }
    }
  }
  // Cantelli's bounds, where the mean and standard deviation exist.
  if (!moments_) return "";
  const double mean = mean_;
  const double sd = sd_;
  const double slack = 4.0 * (Spacing(x) + Spacing(mean)) + (discrete ? 1.0 : 0.0);
  // Halves, so that no difference leaves the doubles.
  const double half = x / 2.0 - mean / 2.0;
  if (half > 0.0) {
    const double tp = std::fmin(t + kQuantileSlack, 1.0);
    const double k = std::sqrt(tp / (1.0 - tp));
    if (half > k * (sd / 2.0) + slack / 2.0) {
      return "a point " + Number(2.0 * half / sd) + " deviations above the mean " + Number(mean) +
             at;
    }
  } else if (half < 0.0) {
    const double tm = std::fmax(t - kQuantileSlack, 0.0);
    const double k = std::sqrt((1.0 - tm) / tm);
    if (-half > k * (sd / 2.0) + slack / 2.0) {
      return "a point " + Number(-2.0 * half / sd) + " deviations below the mean " + Number(mean) +
             at;
    }
  }
  return "";
}
