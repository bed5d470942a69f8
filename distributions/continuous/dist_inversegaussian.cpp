// The inverse Gaussian distribution: location minimum, shape alpha, mean
// beta: x - minimum follows the two-parameter inverse Gaussian law with mean
// beta and shape alpha.
//
// The moment fits and the likelihood fit above a fixed minimum are closed
// forms; the likelihood fit of all three parameters is a damped Newton
// iteration on the minimum, alpha and beta following in closed form.
#include "distributions/continuous/dist_inversegaussian.h"

#include <cfloat>
#include <cmath>

#include "distributions/catalogue.h"
#include "distributions/continuous/fit_plan.h"
#include "distributions/continuous/location_profile.h"
#include "distributions/internal.h"
#include "numerics/brcmath.h"
#include "random/rannum.h"
#include "shared/calcexcept.h"
#include "shared/checkedmath.h"
#include "statistics/tallydoc.h"

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr int kMaxIterations = 5000;
// Where the Newton iteration's minimum, after kRunawayIterations, lies
// further than kRunawayDistance times the start's distance below the mean,
// it is heading for the normal law, as a rule away from a maximum of the
// likelihood nearer the data: the profile over the location is searched
// first.
constexpr int kRunawayIterations = 50;
constexpr double kRunawayDistance = 2.0;

constexpr int kMomSkewness = 209;
constexpr int kMleInconsistent = 256;
constexpr int kMleNegative = 257;

// The density (kind 0), distribution function (1) or upper tail (2) at
// x >= minimum. The law is taken in units of its mean b: (x - minimum) / b
// follows the inverse Gaussian of shape a / b and mean 1, whose formulas
// hold for every pair of parameters in the range of the doubles.
double InverseGaussianValue(double x, int kind, double minimum, double a, double b) {
  const double t = x - minimum;
  if (t <= 0) return kind == kFunctionUpperTail ? 1.0 : 0.0;
  const double s = t / b;
  const double phi = a / b;
  if (std::isinf(s)) return kind == kFunctionCumulative ? 1.0 : 0.0;
  if (kind == kFunctionDensity) {
    // In logarithms: near the minimum s^3 underflows while the exponential
    // factor vanishes faster still.
    const double d = s - 1.0;
    return mx::exp(0.5 * (mx::log(phi / kTwoPi) - 3.0 * mx::log(s)) - 0.5 * phi * d * (d / s) -
                   mx::log(b));
  }
  const double f = inversegaussiancdf(s, phi, 1.0);
  if (kind == kFunctionCumulative) return f;
  return f < 1.0 ? 1.0 - f : 0.0;
}

// The log-likelihood of the normal law of the data's mean and variance (the
// variance with divisor n): the inverse Gaussian law's limit as its minimum
// runs away below the data.
double NormalLogLikelihood(tallyDoc* doc) {
  const double n = doc->Size();
  const double variance = doc->InputVariance() * (n - 1.0) / n;
  return -0.5 * n * (mx::log(kTwoPi * variance) + 1.0);
}

// The likelihood over the location, profiled: at a distance d below the
// smallest value the mean is b = d + mean y and the shape
// a = n b / sum (mean y - y) / t; with e = d / t the slope of the profile
// in u = ln d is -(3/2 sum e - a/2 sum (mean y - y)(b + t) e / (t b^2)) (the
// derivative in the location times -d). One pass over the points, with
// divisions only.
class InverseGaussianProfile : public ProfilePoint {
 public:
  explicit InverseGaussianProfile(const OffsetPoints& points) : ProfilePoint(points) {}

  bool At(double d) {
    const double mean = points_.meanOffset;
    const double b = d + mean;
    double q = 0.0, sumE = 0.0, sumSpread = 0.0;
    for (const double y : points_.y) {
      const double t = d + y;
      const double inverse = 1.0 / t;
      const double e = d * inverse;
      const double c = (mean - y) * inverse;
      q += c;
      sumE += e;
      sumSpread += c * (b + t) * e;
    }
    if (!(q > 0)) return false;
    const double a = static_cast<double>(points_.y.size()) * b / q;
    Set(d, a, b, -(1.5 * sumE - 0.5 * a * sumSpread / (b * b)));
    return true;
  }
};

// The log-likelihood of every point at p = (location, shape, mean); minus
// infinity when a point lies at or below the location.
double InverseGaussianLogLikelihood(const OffsetPoints& points, const double* p) {
  const double a = p[1], b = p[2];
  if (!(a > 0 && b > 0)) return -HUGE_VAL;
  const double d = points.smallest - p[0];
  double sumLog = 0.0, sumSquares = 0.0;
  for (const double y : points.y) {
    const double t = d + y;
    if (!(t > 0)) return -HUGE_VAL;
    sumLog += mx::log(t);
    sumSquares += (t - b) * (t - b) / t;
  }
  const double n = static_cast<double>(points.y.size());
  return n * mx::log(a / kTwoPi) / 2.0 - 1.5 * sumLog - a * sumSquares / (2.0 * b * b);
}

}  // namespace

DistInverseGaussian::DistInverseGaussian() {
  Type(kDistContinuous);
  Bound(kBoundLower);
  Index(kDistInverseGaussian);
}

DistInverseGaussian::DistInverseGaussian(const DistInverseGaussian& other) : Distribution(other) {}

DistInverseGaussian::~DistInverseGaussian() = default;

DistInverseGaussian& DistInverseGaussian::operator=(const DistInverseGaussian& other) {
  Distribution::operator=(other);
  return *this;
}

int DistInverseGaussian::ParameterNumber() { return 3; }

char* DistInverseGaussian::FullName(char* buf, int size, int digits) {
  return RenderFullName(buf, size, digits);
}

bool DistInverseGaussian::Admissible() const { return P2() > 0 && P3() > 0; }

// ---------------------------------------------------------------------------
// Functions of the distribution

int DistInverseGaussian::Variates(double* out, int n, rannum* gen, int stream) {
  if (!(P2() > 0 && P3() > 0)) return 3;
  if (n <= 0) return 1;
  if (out == nullptr || gen == nullptr) return 3;
  const double minimum = P1(), a = P2(), b = P3();
  bool ok = GuardedVariates(out, n, gen, stream, [&] {
    // The transformation with multiple roots of Michael, Schucany and Haas.
    for (int i = 0; i < n; ++i) {
      double e1 = 0.0, e2 = 0.0;
      const double f = PolarPair(gen, stream, e1, e2);
      const double normal = e1 * f;
      const double y = normal * normal;  // chi-squared, one degree of freedom
      // The smaller root b + (b^2 y - b sqrt(b^2 y^2 + 4 a b y)) / (2a),
      // written without the difference of nearly equal terms.
      const double by = b * y;
      const double z = b - 2.0 * b * by / (by + mx::sqrt(by * by + 4.0 * a * by));
      const double u = gen->dRand(stream);
      out[i] = u <= b / (b + z) ? minimum + z : minimum + b * b / z;
    }
  });
  return ok ? 1 : 3;
}

double DistInverseGaussian::ProbToPoint(double p, int kind) {
  if (!(P2() > 0 && P3() > 0)) return 0.0;
  const double minimum = P1(), a = P2(), b = P3();
  return ContinuousProbToPoint(p, kind, 0.0, minimum, kOpenEnd, [&](double q) {
    // In units of the mean, as for the distribution function.
    const double t = iginv(q, a / b, 1.0);
    if (t >= DBL_MAX) return DBL_MAX;
    return minimum + b * t;
  });
}

double DistInverseGaussian::PointToProb(double x, int kind) { return PointToProbByBatch(x, kind); }

void DistInverseGaussian::PointsToProbs(const double* x, int n, double* out, int kind) {
  if (!(P2() > 0 && P3() > 0)) return FillValues(out, n, 0.0);
  const double minimum = P1(), a = P2(), b = P3();
  ContinuousPointsToProbs(x, n, out, kind, 0.0, minimum, kOpenEnd, [&](double t, int k) {
    return InverseGaussianValue(t, k, minimum, a, b);
  });
}

int DistInverseGaussian::PointGenerator(int n, double* x, double* y, double lo, double hi,
                                        int kind) {
  if (!(P2() > 0 && P3() > 0)) return -1;
  const double minimum = P1(), a = P2(), b = P3();
  return ContinuousPointGenerator(n, x, y, lo, hi, kind, minimum, kOpenEnd, [&](double t, int k) {
    return InverseGaussianValue(t, k, minimum, a, b);
  });
}

void DistInverseGaussian::DisplayLimits(double* lo, double* hi) {
  const double a = P2();
  PutLimits(lo, hi, P1(), P1() + 3.0 * P3() * (a < 1.0 ? a : 1.0));
}

// ---------------------------------------------------------------------------
// The distribution viewer

int DistInverseGaussian::CalculateMoments(double* mean, double* sd, double* skewness,
                                          double* kurtosis) {
  return ViewerMoments(mean, sd, skewness, kurtosis, [&] {
    const double a = P2(), b = P3();
    const double mu = P1() + b;
    const double s = b * mx::sqrt(b / a);
    const double g = 3.0 * mx::sqrt(b / a);
    if (mean != nullptr) *mean = mu;
    if (sd != nullptr) *sd = s;
    if (skewness != nullptr) *skewness = g;
    if (kurtosis != nullptr) *kurtosis = 15.0 * b / a;
  });
}

int DistInverseGaussian::CalculateParameters(double mean, double sd, double skewness, double,
                                             int, bool fixBound) {
  return ViewerParameters([&]() -> bool {
    // Every inverse Gaussian law is skewed to the right.
    if (!(skewness > 0)) return false;
    double minimum = P1(), a = 0.0, b = 0.0;
    if (fixBound) {
      b = mean - minimum;
      a = b * b * b / (sd * sd);
    } else {
      b = 3.0 * sd / skewness;
      minimum = mean - b;
      a = 9.0 * b / (skewness * skewness);
    }
    if (!(std::isfinite(minimum) && a > 0 && a < DBL_MAX && b > 0 && b < DBL_MAX)) return false;
    P1(minimum);
    P2(a);
    P3(b);
    return true;
  });
}

int DistInverseGaussian::UpdateMoments(double* mean, double* sd, double* skewness,
                                       double* kurtosis, int, bool fixBound) {
  return ViewerMoments(mean, sd, skewness, kurtosis, [&] {
    const double a = P2(), b = P3();
    if (fixBound && skewness != nullptr) *skewness = mx::sqrt(9.0 * b / a);
    if (kurtosis != nullptr) *kurtosis = 15.0 * b / a;
  });
}

// ---------------------------------------------------------------------------
// Estimators

void DistInverseGaussian::Mom(tallyDoc* doc) {
  RunEstimator(doc, [&] {
    const double g = doc->InputSkewness();
    if (!(g > 0)) throw CalcException(kMomSkewness);
    const double s = doc->InputStandardDeviation();
    const double b = 3.0 * s / g;
    const double a = b * b * b / (s * s);
    const double location = doc->InputMean() - b;
    const double minX = doc->InputMinimum();
    P1(minX < location ? minX : location);
    P2(a);
    P3(b);
  });
}

void DistInverseGaussian::MomBound(tallyDoc* doc, double bound) {
  RunBoundEstimator(doc, bound, kDistMomBoundAboveMinimumId, [&] {
    P1(bound);
    const double b = doc->InputMean() - bound;
    P2(b * b * b / doc->InputVariance());
    P3(b);
  });
}

void DistInverseGaussian::Mle(tallyDoc* doc) {
  RunLikelihoodFit(doc, [&](tallyDoc* doc) { MleWork(doc); });
}

void DistInverseGaussian::MleWork(tallyDoc* doc) {
  const double tol = Tolerance(doc);
  const double skewness = doc->InputSkewness();
  if (!(skewness >= 0.01)) throw CalcException(kMleInconsistent);
  const double mean = doc->InputMean();
  const double minX = doc->InputMinimum();
  if (mean == minX) throw CalcException(kMleInconsistent);
  using fitplan::Outcome;
  // The plan's run: the fit, its data, and what the iterations leave for
  // the attempts after them.
  struct Run : ProfileSearchRun {
    DistInverseGaussian& family;
    tallyDoc* doc;
    InverseGaussianProfile& profile;
    // Whether the first iteration ran away (towards the normal law); the
    // point it left then is the start's minimum with the last shape and
    // scale.
    bool ranAway = false;

    static double LogLikelihood(Run& r, const double* p) {
      return InverseGaussianLogLikelihood(r.points, p);
    }
    // The iteration ended with `failed` (0: none), having given up where
    // `gaveUp`.
    Outcome Iterated(int failed, double* v, bool gaveUp = false) {
      const double p[3] = {family.P1(), family.P2(), family.P3()};
      return Ended(failed, p, v, gaveUp);
    }
    // The profile search over the location from v, the maximum it found
    // into v: after the runaway (`afterRunaway`, from where the iteration
    // gave up), or from the iteration's answer (or where it failed).
    Outcome Searched(double* v, bool afterRunaway) {
      const auto loglik = [this](const double* p) { return InverseGaussianLogLikelihood(points, p); };
      const auto between = [this](double) { family.CheckCancel(); };
      if (!afterRunaway) return Search(v, profile, loglik, between, [](const double*) {});
      for (int k = 0; k < 3; ++k) v[k] = left[k];
      return PolishLocation(points, tol, true, v, profile, loglik, between).replaced ? Outcome::kPoint
                                                                                   : Outcome::kNone;
    }
  };
  const OffsetPoints points = ReadOffsetPoints(doc);
  InverseGaussianProfile profile(points);
  Run run{{points, tol}, *this, doc, profile};
  static constexpr fitplan::Attempt<Run> kPlan[] = {
      // The damped Newton iteration, which gives up where the minimum runs
      // far below its start.
      {"damped Newton iteration with its runaway test", nullptr,
       [](Run& r, const double*, double* v) {
         const int failure = FailureOf(
             [&r] { r.ranAway = !r.family.MleNewton(r.doc, r.tol, kRunawayDistance); });
         return r.Iterated(failure, v, r.ranAway);
       }},
      // After a runaway, the profile's maximum from where the iteration gave
      // up stands where it is at least as likely as the normal law the
      // iteration was heading for.
      {"profile search after the runaway", [](const Run& r, const double*) { return r.ranAway; },
       [](Run& r, const double*, double* v) {
         const bool stands = r.Searched(v, true) == Outcome::kPoint &&
                             !(InverseGaussianLogLikelihood(r.points, v) < NormalLogLikelihood(r.doc));
         return stands ? Outcome::kMaximum : Outcome::kNone;
       }},
      // Otherwise after a runaway, the iteration goes on as it would have.
      {"damped Newton iteration to its end", [](const Run& r, const double*) { return r.ranAway; },
       [](Run& r, const double*, double* v) {
         return r.Iterated(FailureOf([&r] { r.family.MleNewton(r.doc, r.tol); }), v);
       }},
      // The profile search over the location from the iteration's answer
      // (or from where it failed): an interior maximum more likely than the
      // answer, or any after a failure, is a point.
      {"profile search over the location", nullptr,
       [](Run& r, const double*, double* v) { return r.Searched(v, false); },
       fitplan::From::kAnswer},
  };
  // The plan's start, the parameters as they stand: no attempt climbs from
  // it (each search has a start of its own).
  const double before[3] = {P1(), P2(), P3()};
  const fitplan::Answer answer = fitplan::RunPlan(kPlan, run, before, 3, &Run::LogLikelihood);
  if (answer.outcome == Outcome::kNone) {
    throw CalcException(run.failure != 0 ? run.failure : kMleInconsistent);
  }
  // The iteration's answer where nothing replaced it: a minimum on the
  // smallest value gives the points there density 0, no fit.
  if ((answer.by == kPlan[0].name || answer.by == kPlan[2].name) && run.zeroDensity) {
    throw CalcException(kMleInconsistent);
  }
  P1(answer.v[0]);
  P2(answer.v[1]);
  P3(answer.v[2]);
}

// The damped Newton iteration on the minimum, alpha and beta in closed
// form; stores the fit.
bool DistInverseGaussian::MleNewton(tallyDoc* doc, double tol, double runaway) {
  const double mean = doc->InputMean();
  const double minX = doc->InputMinimum();
  const double range = 0.1 * std::fabs(doc->InputMaximum() - minX);
  const int n = doc->Size();
  const double count = n;
  const double spread = mx::log(count) * 2.0 * (n - 1) *
                        doc->InputVariance() / n;
  double theta = minX - (mean - minX) * (mean - minX) * (mean - minX) / spread;
  const double start = theta;
  double h1 = minX, h2 = minX;
  RegisterProgress();
  for (int iteration = 1;; ++iteration) {
    bool repeat = false;
    const double b = mean - theta;
    double s1 = 0.0, s2 = 0.0;
    for (int i = 0; i < n; ++i) {
      const double inverse = 1.0 / (doc->InputValues()[i] - theta);
      s1 += inverse;
      s2 += inverse * inverse;
    }
    const double a = 1.0 / (s1 / count - 1.0 / b);
    double progress[3] = {theta, a, b};
    Report(progress);
    // A Newton step on the likelihood equation of the minimum.
    const double delta = (3.0 * s1 / count + (1.0 / (b * b) - s2 / count) * a) /
                         (12.0 / (a * a) + 3.0 / (b * a));
    double next = theta + delta;
    // Damping of an oscillation below the data.
    if (h1 < minX && h2 < minX && h1 > h2 && next > h2) {
      next -= (std::fabs(h2 - h1) + std::fabs(h2 - next)) / 4.0;
      h2 = minX;
    }
    h1 = h2;
    h2 = next;
    if (next >= minX) {
      // A step onto or beyond the data halves the way to the minimum.
      theta = (theta + minX) / 2.0;
      repeat = true;
    } else {
      theta = next;
    }
    if (iteration >= kMaxIterations) break;
    if (!(std::fabs(delta) > tol * range || repeat)) break;
    if (runaway > 0.0 && iteration >= kRunawayIterations && mean - theta > runaway * (mean - start)) {
      P1(start);
      return false;
    }
  }
  if (theta > minX) theta = minX;
  const double b = mean - theta;
  double s1 = 0.0;
  double used = count;
  for (int i = 0; i < n; ++i) {
    const double x = doc->InputValues()[i];
    if (x > theta) {
      s1 += 1.0 / (x - theta);
    } else {
      used -= 1.0;
    }
  }
  if (!(used > 0)) used = 1.0;
  const double a = 1.0 / (s1 / used - 1.0 / b);
  if (!(a > 0)) throw CalcException(kMleNegative);
  P1(theta);
  P2(a);
  P3(b);
  return true;
}

void DistInverseGaussian::MleBound(tallyDoc* doc, double bound) {
  // The bound is tested after the data: the refusals come in this order.
  RunBoundLikelihoodFit(doc, bound, 0, [&](tallyDoc* doc, double bound) { MleBoundWork(doc, bound); });
}

void DistInverseGaussian::MleBoundWork(tallyDoc* doc, double bound) {
  if (!(doc->InputSkewness() >= 0.01)) throw CalcException(kMleInconsistent);
  const double mean = doc->InputMean();
  const double minX = doc->InputMinimum();
  if (mean == minX) throw CalcException(kMleInconsistent);
  if (bound > minX) throw CalcException(kDistMleBoundAboveMinimumId);
  // A point on the bound has no likelihood: the fit is the maximum over the
  // points above it, whose mean and mean inverse both leave it out.
  double s1 = 0.0;
  int used = 0;
  const int n = doc->Size();
  for (int i = 0; i < n; ++i) {
    const double x = doc->InputValues()[i];
    if (x > bound) {
      s1 += 1.0 / (x - bound);
      ++used;
    }
  }
  if (used < 1) used = 1;
  const double b = used == n ? mean - bound : (mean - bound) * (static_cast<double>(n) / used);
  const double a = 1.0 / (s1 / used - 1.0 / b);
  if (!(a > 0)) throw CalcException(kMleNegative);
  P1(bound);
  P2(a);
  P3(b);
}
