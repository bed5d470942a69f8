// The Pearson type 5 distribution: location minimum, shape alpha, scale beta.
//
// With t = x - minimum the density is b^a t^-(a+1) e^(-b/t) / Gamma(a); the
// distribution function is the upper tail of the gamma law of shape a at
// b / t.
#include "distributions/continuous/dist_pearson5.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <memory>

#include "distributions/catalogue.h"
#include "distributions/continuous/likelihood_ascent.h"
#include "distributions/continuous/likelihood_newton.h"
#include "distributions/continuous/dist_gamma.h"
#include "distributions/continuous/fit_frame.h"
#include "distributions/continuous/fit_models.h"
#include "distributions/continuous/fit_plan.h"
#include "distributions/continuous/gamma_services.h"
#include "distributions/continuous/location_profile.h"
#include "distributions/continuous/lower_end_sums.h"
#include "distributions/family_common.h"
#include "distributions/fit_context.h"
#include "distributions/internal.h"
#include "numerics/brcmath.h"
#include "shared/calcexcept.h"
#include "shared/checkedmath.h"
#include "statistics/tallydoc.h"

namespace {

using fitplan::Outcome;

// Message ids of the Pearson 5 estimators.
constexpr int kMomBoundShapeId = 220;
constexpr int kMomSkewnessZeroId = 221;
constexpr int kMomShapeId = 222;
constexpr int kMleNotConvergedId = 279;
constexpr int kMleTooFewPointsId = 280;
constexpr int kMleShapeRootId = 281;

// The practical infinity of the likelihood search's box, and the smallest
// admissible shape and scale.
constexpr double kBig = DBL_MAX / 1000.0;
constexpr double kSmallest = 1e-6;

// A lower bound found by the ascent from the start further than this many
// ranges below the smallest value lies on the way towards a limit law:
// the minimisers take over there, unless it is more likely than the limit.
constexpr double kNearGap = 100.0;

// The ascent from the start follows the ridge towards the normal law (the
// minimum running to minus infinity) until it is within this part of that
// law's log-likelihood (the supremum along the ridge), while the shape
// stays below kLimitShape; where it does not get there the minimisers take
// over as they do for any ascent that reaches no maximum.
constexpr double kLimitMargin = 1e-9;
constexpr double kLimitShape = 1e11;

// Once the ascent from the start has passed this shape heading away from
// the data with the profile still rising, the ridge towards the normal law
// is recognised from the profile's slope instead of walked step by step
// (the shape grows some fivefold a step): the gap to the limit falls as a
// power of the distance below the data, the slope giving that power, so
// the distance where the gap falls within the margin is reached in a jump
// or two. Where that distance lies past kLimitShape (a sample whose
// skewness the family meets only at the normal law itself: the gap falls
// as the inverse of the distance, as the square root of the shape) the fit
// is the family's member next to the normal law (its model's limit row,
// pearson5_model.cpp: the member of the law's mean and standard deviation,
// nearer and nearer down to shapes of 10^18, where its log-likelihood
// comes within half the margin of the law's), where it is more likely than
// the ridge where the look began: the answer of the law itself, in every
// unit of the data alike. The minimisers that took over from the ascent
// there crawled along the ridge for a thousand passes and more and
// stopped short of the law at shapes of 10^7 or 10^8, each at another
// point of the ridge as the data were scaled. Where the member is not the
// more likely, a fit of many values (likelihood::Thinnable) ends at the law
// of shape kRidgeEndShape on the ridge, or where its jumps passed that law
// already, provided the profile rises all the way there; on fewer values
// the ascent goes on as before.
constexpr double kRidgeLookShape = 1e4;
constexpr double kRidgeEndShape = 1e8;

// The variance of the normal law fitted to the data: their mean squared
// deviation.
double NormalVariance(tallyDoc* doc) {
  const double n = doc->Size();
  return doc->InputVariance() * (n - 1.0) / n;
}

// The log-likelihood of that law: the limit of the family's likelihood as
// its minimum runs to minus infinity with the shape growing as its square.
double NormalLimit(tallyDoc* doc) {
  const double n = doc->Size();
  return -n / 2.0 * (mx::log(2.0 * 3.141592653589793 * NormalVariance(doc)) + 1.0);
}

using brcdist::Put;

// The density (kind 0), distribution function (1) or upper tail (2) at
// t = x - minimum >= 0.
double FunctionValue(double t, int kind, double a, double b) {
  if (t <= 0.0) return kind == kFunctionUpperTail ? 1.0 : 0.0;
  if (kind == kFunctionDensity) {
    // Y = b / t is gamma distributed: the density is that of Y at y times
    // y / t, its logarithm formed without cancellation at large shapes.
    const double y = b / t;
    if (!(y > 0.0)) return 0.0;
    if (!(y < DBL_MAX)) return 0.0;
    const double h = lngammadensity(a, y) + mx::log(y) - mx::log(t);
    if (h < mx::log(DBL_MIN)) return 0.0;
    return mx::exp(h);
  }
  // 1 / Y lies below t / b exactly when Y lies above b / t; each tail is
  // taken from the representation that keeps it accurate when small.
  const double y = b / t;
  if (kind == kFunctionCumulative) return GammaUpperTail(a, y);
  return GammaLowerTail(a, y);
}

}  // namespace

// ---------------------------------------------------------------------------
// The class

DistPearson5::DistPearson5() {
  Type(kDistContinuous);
  Bound(kBoundLower);
  Index(kDistPearson5);
}

DistPearson5::DistPearson5(const DistPearson5& other) : Distribution(other) {}

DistPearson5::~DistPearson5() = default;

DistPearson5& DistPearson5::operator=(const DistPearson5& other) {
  Distribution::operator=(other);
  return *this;
}

int DistPearson5::ParameterNumber() { return 3; }

char* DistPearson5::FullName(char* buf, int size, int digits) {
  return RenderFullName(buf, size, digits);
}

bool DistPearson5::Admissible() const { return P2() > 0 && P3() > 0; }

// ---- likelihood, gradient and shape equation ----

namespace {

// The negative log-likelihood of the data of `doc` at x = (minimum, alpha,
// beta); the largest double when beta or alpha is not positive or a data
// value is not above the minimum.
double Pearson5Likelihood(tallyDoc* doc, const double* x) {
  const double c = x[0];
  const double a = x[1];
  const double b = x[2];
  if (!(b > 0.0)) return DBL_MAX;
  if (!(a > 0.0)) return DBL_MAX;
  if (doc == nullptr) return DBL_MAX;
  double sumLog = 0.0;
  double sumInverse = 0.0;
  const int n = lower_end::ForEachAbove(doc, c, true, [&](double t) {
    sumLog += mx::log(t);
    sumInverse += 1.0 / t;
  });
  if (n < 0) return DBL_MAX;
  return -(n * a * mx::log(b) - (a + 1.0) * sumLog - b * sumInverse - n * gammaln(a));
}

// Its gradient at x over the data values of `doc` above the minimum,
// written into g[0..2] (zeros when alpha or beta is not positive).
void Pearson5Gradient(tallyDoc* doc, const double* x, double* g) {
  if (!lower_end::GradientToAdd(doc, x, g)) return;
  const double c = x[0];
  const double a = x[1];
  const double b = x[2];
  double sumLog = 0.0;
  double sumInverse = 0.0;
  double sumInverse2 = 0.0;
  const int count = lower_end::ForEachAbove(doc, c, false, [&](double t) {
    const double inverse = 1.0 / t;
    sumLog += mx::log(t);
    sumInverse += inverse;
    sumInverse2 += inverse * inverse;
  });
  const double m = count > 0 ? count : 1.0;
  g[0] = -((a + 1.0) * sumInverse - b * sumInverse2);
  g[1] = -((mx::log(b) - psif(a)) * m - sumLog);
  g[2] = -(m * a / b - sumInverse);
}

}  // namespace

double DistPearson5::Pearson5Func3(double a, double k) { return psif(a) - mx::log(a) - k; }

DistPearson5::ShapeSums DistPearson5::SumsAbove(tallyDoc* doc, double c) {
  ShapeSums s = {0, 0.0, 0.0, 0.0};
  double sumLog = 0.0;
  double sumInverse = 0.0;
  s.count = lower_end::ForEachAbove(doc, c, false, [&](double t) {
    sumLog += mx::log(t);
    sumInverse += 1.0 / t;
  });
  if (s.count > 0) {
    s.meanLog = sumLog / s.count;
    s.meanInverse = sumInverse / s.count;
    s.k = -mx::log(s.meanInverse) - s.meanLog;
  }
  return s;
}

void DistPearson5::FitAboveBound(tallyDoc* doc, double bound, double tol, double* x) {
  x[0] = bound;
  const ShapeSums s = SumsAbove(doc, bound);
  // With fewer than two distinct values above the bound the shape equation
  // has no root.
  if (s.count == 0 || !(s.k < 0.0)) throw CalcException(kMleTooFewPointsId);
  x[1] = SolveShape(s.k, tol);
  x[2] = x[1] / s.meanInverse;
}

double DistPearson5::SolveShape(double k, double tol) {
  // psi(a) - ln a is close to -1 / (2a) for large a: the bracket starts
  // around -1 / (2k) and grows by 1.6 on both sides.
  double lo = -1.0 / (3.2 * k);
  double hi = -1.6 / (2.0 * k);
  auto equation = [this, k](double a) { return Pearson5Func3(a, k); };
  double flo = equation(lo);
  double fhi = equation(hi);
  while (flo * fhi > 0.0 && lo > 1e-6 && hi < 1e6) {
    lo /= 1.6;
    hi *= 1.6;
    flo = equation(lo);
    fhi = equation(hi);
  }
  double a = 0.0;
  if (BrentRoot(equation, lo, hi, &a, tol) < 0) {
    throw CalcException(kMleShapeRootId);
  }
  return a;
}

namespace {

// psi(a) - ln a, and a (psi'(a) - 1 / a) (its derivative in ln a), which
// tend to -1 / (2a) and 1 / (2a): from their asymptotic series for large
// shapes, where the difference of psi(a) and ln a would keep few digits.
double DigammaLessLog(double a) {
  if (a < 10.0) return psif(a) - mx::log(a);
  double d0 = 0.0, d1 = 0.0, d2 = 0.0;
  StirlingRemainder(a, &d0, &d1, &d2);
  return d1 - 0.5 / a;
}
double DigammaLessLogSlope(double a) {
  if (a < 10.0) return a * tpsif(a) - 1.0;
  double d0 = 0.0, d1 = 0.0, d2 = 0.0;
  StirlingRemainder(a, &d0, &d1, &d2);
  return a * d2 + 0.5 / a;
}

// The shape root of psi(a) - ln a = k (k < 0) to the last digits: Newton
// steps in ln a from a bracketed root `a`, on the asymptotic series for
// large shapes where `series`.
double PolishShape(double a, double k, bool series) {
  for (int i = 0; i < 8; ++i) {
    const double f = (series ? DigammaLessLog(a) : psif(a) - mx::log(a)) - k;
    const double slope = series ? DigammaLessLogSlope(a) : a * tpsif(a) - 1.0;  // above 0
    if (!(slope > 0.0)) break;
    const double step = f / slope;
    a *= mx::exp(step < -1.0 ? 1.0 : step > 1.0 ? -1.0 : -step);
    if (!(step > 1e-15 || step < -1e-15)) break;
  }
  return a;
}

}  // namespace

// The profile at theta = ln(x(1) - c): for the minimum c the shape solves
// psi(a) - ln a = k and b = a n / S1 (S1 = sum of 1/t); by the envelope
// rule its slope in c is that of the likelihood, (a + 1) S1 - b S2, and
// its curvature that less the part the shape and scale take up.
// The shape and scale solved at theta go to *shape and *scale.
bool DistPearson5::ProfileTerms(const DoublePackage& data, double x1, const double* theta,
                                likelihood::Local& at, double* shape, double* scale) {
  const int n = data.count;
  const double dn = n;
  if (!(theta[0] > -700.0 && theta[0] < 700.0)) return false;
  const double gap = mx::exp(theta[0]);
  const double c = x1 - gap;
  double sl = 0.0, s1 = 0.0, s2 = 0.0, s3 = 0.0;
  for (int i = 0; i < n; ++i) {
    const double t = data[i] - c;
    if (!(t > 0.0)) return false;
    const double u = 1.0 / t;
    sl += mx::log(t);
    s1 += u;
    s2 += u * u;
    s3 += u * u * u;
  }
  const double k = -mx::log(s1 / dn) - sl / dn;
  if (!(k < 0.0)) return false;
  double a = 0.0;
  try {
    a = PolishShape(SolveShape(k, 0.0), k, false);
  } catch (const CalcException&) {
    return false;  // no shape root: no profile there
  }
  const double b = a * dn / s1;
  *shape = a;
  *scale = b;
  at.value = dn * a * mx::log(b) - dn * gammaln(a) - (a + 1.0) * sl - b * s1;
  const double lc = (a + 1.0) * s1 - b * s2;
  const double lcc = (a + 1.0) * s2 - 2.0 * b * s3;
  // The shape and scale block [[-n psi'(a), n/b], [n/b, -n a/b^2]] and the
  // cross terms (S1, -S2).
  const double haa = -dn * tpsif(a);
  const double hab = dn / b;
  const double hbb = -dn * a / (b * b);
  const double det = haa * hbb - hab * hab;
  if (!(det > 0.0)) return false;
  const double v0 = s1;
  const double v1 = -s2;
  const double quad = (hbb * v0 * v0 - 2.0 * hab * v0 * v1 + haa * v1 * v1) / det;
  const double profile2 = lcc - quad;
  at.gradient[0] = -gap * lc;
  at.hessian[0][0] = gap * gap * profile2 - gap * lc;
  return at.value - at.value == 0.0;
}

// The same profile from the estimator's start, written so that it keeps
// its digits when the minimum lies far below the data (where the sums of
// ln t and 1/t above cancel to a few digits): with t0 = d + the values'
// mean offset above x(1), d = x(1) - c, each t = x - c enters as t0 (1 +
// e), e = (t - t0) / t0, and through q = e / (1 + e) = (t - t0) / t, whose
// mean is near 0 and whose spread is that of t0 / t. Then k = -ln(1 -
// mean q) - mean ln(1 + e), the slope of the profile in c is S1 + n a k'
// and its curvature S2 + n (da/dk) k'^2 + n a k'', with t0 k' = -mu2 / m
// and t0^2 k'' = -(3 mu2 - 2 mu3 / m - mu2^2 / m^2) (m = 1 - mean q, mu2
// and mu3 the central moments of q; those of t0 / t are mu2 and -mu3),
// and da/dk = a / (a psi'(a) - 1).
bool DistPearson5::FarProfileTerms(const DoublePackage& data, double x1, double centre,
                                   const double* theta, likelihood::Local& at, double* shape,
                                   double* scale) {
  const int n = data.count;
  const double dn = n;
  if (!(theta[0] > -700.0 && theta[0] < 700.0)) return false;
  const double gap = mx::exp(theta[0]);
  const double t0 = gap + centre;
  // ln(1 + e) as the logarithm of the rounded u = 1 + e times e / (u -
  // 1), which takes the rounding of u out again (u = 1 gives e itself).
  // The values go in blocks, the logarithms of a block in a loop of its
  // own.
  const double inverse = 1.0 / t0;
  double sl = 0.0, q1 = 0.0, q2 = 0.0, q3 = 0.0;
  double es[likelihood::kBlock], us[likelihood::kBlock], logs[likelihood::kBlock],
      qs[likelihood::kBlock];
  for (int first = 0; first < n; first += likelihood::kBlock) {
    const int count = n - first < likelihood::kBlock ? n - first : likelihood::kBlock;
    for (int j = 0; j < count; ++j) {
      const double y = data[first + j] - x1;
      const double t = y + gap;
      if (!(t > 0.0)) return false;
      const double deviation = y - centre;
      es[j] = deviation * inverse;
      us[j] = 1.0 + es[j];
      qs[j] = deviation / t;
    }
    for (int j = 0; j < count; ++j) logs[j] = mx::log(us[j]);
    for (int j = 0; j < count; ++j) {
      const double q = qs[j];
      const double d = us[j] - 1.0;
      sl += d == 0.0 ? es[j] : logs[j] * (es[j] / d);
      q1 += q;
      q2 += q * q;
      q3 += q * q * q;
    }
  }
  const double qm = q1 / dn;
  const double k = -mx::log1p(-qm) - sl / dn;
  if (!(k < 0.0)) return false;
  double a = -1.0 / (2.0 * k);
  if (a < 10.0) {
    // Small shapes: the bracketed root first.
    try {
      a = SolveShape(k, 0.0);
    } catch (const CalcException&) {
      return false;  // no shape root: no profile there
    }
  }
  a = PolishShape(a, k, true);
  const double m = 1.0 - qm;
  const double mu2 = q2 / dn - qm * qm;
  const double mu3 = q3 / dn - 3.0 * qm * q2 / dn + 2.0 * qm * qm * qm;
  if (!(m > 0.0) || !(mu2 > 0.0)) return false;
  *shape = a;
  *scale = a * t0 / m;
  // n (a ln a - a - ln Gamma(a)) + n a k - sum ln t, the first term from
  // the log-density of the gamma law at its mean, which keeps its digits
  // at large shapes.
  at.value = dn * (lngammadensity(a, a) + mx::log(a)) + dn * a * k -
             (dn * mx::log(t0) + sl);
  const double lc = dn * (m - a * mu2 / m) / t0;
  const double kk = -(3.0 * mu2 - 2.0 * mu3 / m - mu2 * mu2 / (m * m));
  const double dadk = a / DigammaLessLogSlope(a);
  const double lcc = dn * ((m * m + mu2) + dadk * mu2 * mu2 / (m * m) + a * kk) / (t0 * t0);
  at.gradient[0] = -gap * lc;
  at.hessian[0][0] = gap * gap * lcc - gap * lc;
  return at.value - at.value == 0.0;
}

// The ascent of Refine in theta = ln(x(1) - c), the gap below the smallest
// value: the profile's terms, the parameters they show, the limits the
// steps keep, and the looks along the ridge towards the normal law.
struct DistPearson5::ProfileWalk {
  DistPearson5& fit;
  const DoublePackage& data;
  double x1, centre, range;
  bool fromStart;
  // The log-likelihood of the normal law with its margin (toLimit), where
  // the ascent from the start follows the ridge towards it.
  const double* limit;
  bool toLimit;
  double margin;
  // The shape and scale of the last evaluation, and its log-likelihood.
  double shape, scale;
  double lastValue = 0.0;
  bool atLimit = false;
  // The look along the ridge (kRidgeLookShape): not yet taken, due (the
  // ascent stopped for it), taken.
  enum class Look { kNotYet, kDue, kTaken };
  Look look = Look::kTaken;
  // The normal law's mean and standard deviation (toLimit), and the
  // family's member next to it with its log-likelihood where the look
  // ended there (nextToLaw).
  double law[2] = {0.0, 0.0};
  bool nextToLaw = false;
  double member[3] = {0.0, 0.0, 0.0};
  double memberValue = 0.0;

  // The plain sums serve while the minimum lies within the data's range
  // below them (they are cheaper); the ascent from the start takes the
  // others beyond.
  bool Terms(const double* theta, likelihood::Local& at) {
    const bool far = fromStart && !(theta[0] < mx::log(range));
    const bool inside = far ? fit.FarProfileTerms(data, x1, centre, theta, at, &shape, &scale)
                            : fit.ProfileTerms(data, x1, theta, at, &shape, &scale);
    lastValue = at.value;
    return inside;
  }
  void Parameters(const double* theta, double* out) const {
    out[0] = x1 - mx::exp(theta[0]);
    out[1] = shape;
    out[2] = scale;
  }
  // Along the ridge towards the normal law (kFarGap ranges and more below
  // the data): the ascent from the start ends with its answer where it
  // comes within kLimitMargin of `limit`, and without one where the shape
  // passes kLimitShape first. Elsewhere a minimum running away from the
  // data follows the likelihood towards a limit law: the ascent ends there.
  bool Within(const double* p) {
    if (toLimit && !(x1 - p[0] < likelihood::kFarGap * range)) {
      atLimit = p[1] < kLimitShape && !(lastValue < *limit - margin);
      if (!atLimit && look == Look::kNotYet && p[1] < kLimitShape) {
        look = Look::kDue;
        return false;
      }
      return !atLimit && p[1] < kLimitShape;
    }
    if (look == Look::kNotYet && p[1] > kRidgeLookShape) {
      look = Look::kDue;
      return false;
    }
    return x1 - p[0] < likelihood::kFarGap * range;
  }
  likelihood::Ascent Steps(likelihood::Climb<3>& climb, double* theta) {
    return climb.Run(
        1, theta, [this](const double* th, likelihood::Local& at) { return Terms(th, at); },
        [this](const double* th, double* out) { Parameters(th, out); },
        [this](const double* p) { return Within(p); });
  }
  bool JumpAlongRidge(likelihood::Local here, double hereShape, double* th);
  bool NextToNormalLaw(double hereValue, double hereShape);
  likelihood::Ascent ClimbFurther(likelihood::Climb<3>& climb, double* th);
  bool Rescue(likelihood::Climb<3>& climb, bool onEnd, double* theta, bool* lookedAtLimit);
};

// The look along the ridge from `here`, where the ascent stopped (th, shape
// hereShape): true, with th at the answer, where a jump or two reach the
// margin of the limit, or the law of kRidgeEndShape, with the profile
// rising all the way; true with the answer the member next to the normal
// law (nextToLaw) where the margin lies past kLimitShape and that member
// is the more likely.
bool DistPearson5::ProfileWalk::JumpAlongRidge(likelihood::Local here, double hereShape,
                                               double* th) {
  double from = th[0];
  for (int jump = 0; jump < 3; ++jump) {
    const double gapToLimit = *limit - here.value;
    if (!(gapToLimit > 0.0) || !(here.gradient[0] > 0.0)) return false;
    // The power of the gap's fall: 1 where the data's skewness is the
    // opposite of the family's, 2 where it is nil.
    const double power = std::clamp(here.gradient[0] / gapToLimit, 0.5, 2.0);
    double next = from + mx::log(gapToLimit / (0.5 * margin)) / power;
    // The shape grows as the square of the distance below the data.
    bool ridgeEnd = false;
    if (!(hereShape * mx::exp(2.0 * (next - from)) < kLimitShape)) {
      if (NextToNormalLaw(here.value, hereShape)) return true;
      if (!likelihood::Thinnable(data.count)) return false;
      if (!(hereShape < 0.5 * kRidgeEndShape)) {
        // At or past that law already: here (the last evaluation's).
        th[0] = from;
        return true;
      }
      next = from + 0.5 * mx::log(kRidgeEndShape / hereShape);
      ridgeEnd = true;
    }
    if (!(next > from)) return false;
    likelihood::Local there;
    const bool inside = Terms(&next, there);
    likelihood::AfterPass();
    if (!inside || !(there.value >= here.value) || !(there.gradient[0] >= 0.0) ||
        !(shape < kLimitShape)) {
      return false;
    }
    if (ridgeEnd || !(there.value < *limit - margin)) {
      th[0] = next;
      return true;
    }
    here = there;
    hereShape = shape;
    from = next;
  }
  return false;
}

// The family's member next to the normal law (its model's limit row) at
// nearness 10^-1, 10^-2, ... 10^-8 (shapes of 10^2 to 10^18), those of
// shapes above the ridge's at hereShape only, each one pass of the model's
// log-likelihood, which keeps its digits there: the most likely of them,
// the search ending at the first within half the margin of the law, into
// member and memberValue where it is more likely than the ridge at
// hereValue.
bool DistPearson5::ProfileWalk::NextToNormalLaw(double hereValue, double hereShape) {
  const fitframe::Model* model = fitframe::ModelOf(kDistPearson5);
  if (model == nullptr || model->limitCount < 1 || data.count < 1) return false;
  const fitframe::LimitRow& row = model->limits[0];
  fitframe::FitValues values;
  values.x = &data[0];
  values.n = data.count;
  values.smallest = x1;
  values.largest = x1 + range;
  double best = hereValue;
  for (double t = 0.1; t >= 1e-8; t /= 10.0) {
    double p[4] = {0.0, 0.0, 0.0, 0.0};
    if (!row.member(law, t, p) || !(p[1] > hereShape)) continue;
    likelihood::Local at;
    const bool valued = model->terms(values, p, at);
    likelihood::AfterPass();
    if (!valued || !(at.value > best)) continue;
    best = at.value;
    std::copy(p, p + 3, member);
    memberValue = at.value;
    nextToLaw = true;
    if (!(at.value < *limit - 0.5 * margin)) break;
  }
  return nextToLaw;
}

// The ascent on from th, past the look along the ridge, in w = exp(theta0 -
// theta) (theta0 its start): far below the data the profile is close to
// quadratic in w, the inverse of the distance below the data (the family's
// skewness falls as the inverse square root of its shape), where Newton's
// steps in theta creep at half a unit a step towards a maximum at shapes in
// the millions. th ends in its own coordinate.
likelihood::Ascent DistPearson5::ProfileWalk::ClimbFurther(likelihood::Climb<3>& climb,
                                                           double* th) {
  const double from = th[0];
  const auto inTheta = [&](const double* w, double* t) {
    if (!(w[0] > 0.0)) return false;
    t[0] = from - mx::log(w[0]);
    return true;
  };
  const auto wTerms = [&](const double* w, likelihood::Local& at) {
    double t[1];
    if (!inTheta(w, t) || !Terms(t, at)) return false;
    const double g = at.gradient[0];
    const double h = at.hessian[0][0];
    at.gradient[0] = -g / w[0];
    at.hessian[0][0] = (h + g) / (w[0] * w[0]);
    return true;
  };
  const auto wParameters = [&](const double* w, double* out) {
    double t[1];
    if (!inTheta(w, t)) return false;
    Parameters(t, out);
    return true;
  };
  // A step at most nine tenths of the way to w = 0 (a tenfold distance),
  // not past it into the shapes beyond any (no step lost there).
  const double maxStep = climb.Limited().maxStep;
  climb.Limited().maxStep = 0.9;
  double w[1] = {1.0};
  const likelihood::Ascent end = climb.Run(1, w, wTerms, wParameters,
                                           [this](const double* p) { return Within(p); });
  climb.Limited().maxStep = maxStep;
  inTheta(w, th);
  return end;
}

// The ascent that must itself reach the maximum (Refine's `rescue`) from
// theta, or from below the smallest value where `onEnd`, with the look
// along the ridge where its steps stop for it: true, with theta at the
// answer, where it converged, came within the margin of the limit, or the
// look found the answer (*lookedAtLimit).
bool DistPearson5::ProfileWalk::Rescue(likelihood::Climb<3>& climb, bool onEnd, double* theta,
                                       bool* lookedAtLimit) {
  const auto terms = [this](const double* th, likelihood::Local& at) { return Terms(th, at); };
  if (onEnd && !climb.StartBelowEnd(1, range, theta, terms)) return false;
  likelihood::Ascent end = Steps(climb, theta);
  if (look == Look::kDue) {
    look = Look::kTaken;
    *lookedAtLimit = JumpAlongRidge(climb.At(), shape, theta);
    if (!*lookedAtLimit) end = ClimbFurther(climb, theta);
  }
  return end == likelihood::Ascent::Converged || atLimit || *lookedAtLimit;
}

bool DistPearson5::Refine(tallyDoc* doc, double* x, bool rescue, bool fromStart,
                          double* reached, const double* limit, bool* alongRidge) {
  const likelihood::ValuesView documentValues(doc->InputValues());
  const DoublePackage& data = documentValues.Package();
  const double x1 = doc->InputMinimum();
  const bool toLimit = fromStart && limit != nullptr;
  ProfileWalk walk{*this,
                   data,
                   x1,
                   doc->InputMean() - x1,
                   doc->InputMaximum() - x1,
                   fromStart,
                   limit,
                   toLimit,
                   toLimit ? kLimitMargin * std::fabs(*limit) : 0.0,
                   x[1],
                   x[2]};
  walk.look = toLimit && rescue ? ProfileWalk::Look::kNotYet : ProfileWalk::Look::kTaken;
  if (toLimit) {
    walk.law[0] = doc->InputMean();
    walk.law[1] = mx::sqrt(NormalVariance(doc));
  }
  const double range = walk.range;
  // The ascent that replaces the minimisers stops only where a Newton step
  // gains no more than the sums carry. With `rescue` the ascent itself must
  // reach the maximum (from the estimator's start by Newton's ascent, which
  // converges, as the ridge ends, with its last evaluation at its answer).
  likelihood::Limits limits;
  limits.stop = (fromStart ? 1e-6 : 0.01) * Tolerance(doc);
  limits.maxPasses = rescue ? 200 : 30;
  limits.steps = rescue && fromStart ? likelihood::Steps::Newton : likelihood::Steps::Damped;
  likelihood::Climb<3> climb(*this, limits);
  const bool onEnd = !(x[0] < x1);
  double theta[1] = {onEnd ? 0.0 : mx::log(x1 - x[0])};
  const auto terms = [&walk](const double* th, likelihood::Local& at) {
    return walk.Terms(th, at);
  };
  bool lookedAtLimit = false;
  if (rescue) {
    if (!walk.Rescue(climb, onEnd, theta, &lookedAtLimit)) return false;
  } else {
    // The minimiser's own point, every value counted, is the one to better.
    const double before = onEnd ? 0.0 : LogLikelihoodAt(data, x);
    if (!climb.Improve(
            1, theta, onEnd, range, &before, terms,
            [&walk](const double* th, double* out) { walk.Parameters(th, out); },
            [&walk](const double* p) { return walk.Within(p); })) {
      return false;
    }
  }
  // The shape and scale belong to the last evaluation, which may have been
  // a step not taken.
  likelihood::Local at;
  at.value = walk.lastValue;
  if (!(rescue && fromStart) && !walk.Terms(theta, at)) return false;
  double result[3];
  walk.Parameters(theta, result);
  if (walk.nextToLaw) {
    // The member next to the normal law, where the look ended.
    std::copy(walk.member, walk.member + 3, result);
    at.value = walk.memberValue;
    climb.Show(result);
  }
  if (!(result[0] < x1) || !(result[1] > 0.0) || !(result[2] > 0.0)) return false;
  if (rescue && !toLimit && !(x1 - result[0] < likelihood::kFarGap * range)) return false;
  climb.Keep(result, at.value);
  climb.Store(x);
  if (reached != nullptr) *reached = at.value;
  if (alongRidge != nullptr) *alongRidge = lookedAtLimit;
  return true;
}

double DistPearson5::LogLikelihoodAt(const DoublePackage& data, const double* x) {
  const double dn = data.count;
  double sl = 0.0, s1 = 0.0;
  for (int i = 0; i < data.count; ++i) {
    const double t = data[i] - x[0];
    sl += mx::log(t);
    s1 += 1.0 / t;
  }
  return dn * x[1] * mx::log(x[2]) - dn * gammaln(x[1]) - (x[1] + 1.0) * sl - x[2] * s1;
}

// ---- variates ----

int DistPearson5::Variates(double* out, int n, rannum* gen, int stream) {
  const double m = P1();
  const double a = P2();
  const double b = P3();
  if (!(a > 0.0) || !(b > 0.0)) return 3;
  if (n <= 0) return 1;
  if (out == nullptr || gen == nullptr) return 3;
  const bool ok = GuardedVariates(out, n, gen, stream, [&] {
    GammaVariateGenerator generator(a);
    for (int i = 0; i < n; ++i) {
      const double y = generator.Next(gen, stream);
      // A gamma variate that underflows to 0 (tiny shapes) lies beyond
      // every double.
      const double v = y > 0.0 ? m + b / y : DBL_MAX;
      out[i] = std::isfinite(v) ? v : DBL_MAX;
    }
  });
  return ok ? 1 : 3;
}

// ---- estimators ----

void DistPearson5::Mom(tallyDoc* doc) {
  RunEstimator(
      doc,
      [&] {
        const double g = doc->InputSkewness();
        if (g == 0.0 || std::isnan(g)) throw CalcException(kMomSkewnessZeroId);
        // The shape whose skewness 4 sqrt(a - 2) / (a - 3) has the square of
        // the data's (a negative skewness is matched by its absolute value).
        const double A = 16.0 / (g * g);
        const double a = mx::sqrt(A * A + 4.0 * A) / 2.0 + (A / 2.0 + 3.0);
        P2(a);
        if (!(a > 3.0)) throw CalcException(kMomShapeId);
        const double b = mx::sqrt((a - 1.0) * (a - 1.0) * doc->InputVariance() * (a - 2.0));
        P3(b);
        const double mu = doc->InputMean() - b / (a - 1.0);
        const double x1 = doc->InputMinimum();
        P1(x1 < mu ? x1 : mu);
      },
      kMomShapeId);
}

void DistPearson5::MomBound(tallyDoc* doc, double bound) {
  RunBoundEstimator(
      doc, bound, kDistMomBoundAboveMinimumId,
      [&] {
        P1(bound);
        const double d = doc->InputMean() - bound;
        const double a = d * d / doc->InputVariance() + 2.0;
        P2(a);
        if (!(a > 2.0)) throw CalcException(kMomBoundShapeId);
        P3(d * (a - 1.0));
      },
      kMomBoundShapeId);
}

void DistPearson5::Mle(tallyDoc* doc) {
  RunLikelihoodFit(
      doc,
      [&](tallyDoc* doc) {
        const double tol = Tolerance(doc);
        const double x1 = doc->InputMinimum();
        // Start: a lower-bound estimate and the likelihood shape and scale
        // above it.
        const double c = doc->CaptiveMin();
        const ShapeSums s = SumsAbove(doc, c);
        if (s.count == 0) throw CalcException(kMleTooFewPointsId);
        if (!(s.k < 0.0)) throw CalcException(kMleTooFewPointsId);
        const double a = SolveShape(s.k, tol);
        double start[3] = {c, a, a / s.meanInverse};
        // The plan's run: the fit, its data, and what the attempts learn for
        // those after them.
        struct Run {
          DistPearson5& fit;
          tallyDoc* doc;
          double x1, range;
          // The minimisers' tolerance: a tenth of the fit's once the
          // quasi-Newton pass reached a shape of 2 or more.
          double tol;
          IterationCallback progress;
          bool held[3] = {false, false, false};
          double lower[3] = {-kBig, kSmallest, kSmallest};
          double upper[3] = {x1, kBig, kBig};
          // The point the minimisers left, where each after the first and
          // the closing ascent go on from: their answer, or where a
          // minimiser did not converge, its last point.
          double left[3] = {0.0, 0.0, 0.0};
          // The values the minimisers explore: a thinned copy of many, else
          // all of them; and the share of a pass of each evaluation there.
          tallyDoc* explored = nullptr;
          double share = 1.0;
          // A minimiser did not converge: its point is no answer, and the
          // closing ascent must reach the maximum itself.
          bool failed = false;

          // The log-likelihood of every value, none where a value is not
          // above the minimum.
          static double LogLikelihood(Run& r, const double* v) {
            double x[3] = {v[0], v[1], v[2]};
            const double value = Pearson5Likelihood(r.doc, x);
            likelihood::AfterPass();
            return fitplan::FromNegative(value);
          }
          auto Objective() const {
            return likelihood::ValueThenAfterPass(
                [d = explored](double* p) { return Pearson5Likelihood(d, p); });
          }
          // A minimiser's result: a cancel rethrown, a failure remembered.
          void Minimised(int result) {
            if (result == -8) CheckMinimiser(result, kMleNotConvergedId);
            if (result < 0) failed = true;
          }
          // The point left into v: an answer where no minimiser failed.
          Outcome Left(double* v) const {
            std::copy(left, left + 3, v);
            return failed ? Outcome::kNone : Outcome::kPoint;
          }
        };
        Run run{*this, doc, x1, doc->InputMaximum() - x1, tol, RegisterProgress()};
        // On many values the minimisers explore a thinned copy of them
        // (the extremes among its values, a pile of equal values in its
        // share), each evaluation a share of a pass; the end held on the
        // smallest value and the closing ascent run on all of them, from
        // where the minimisers left.
        const std::shared_ptr<tallyDoc> thinned = fitframe::ThinnedCopy(*doc);
        run.explored = thinned ? thinned.get() : doc;
        run.share = thinned ? static_cast<double>(thinned->Size()) / static_cast<double>(doc->Size()) : 1.0;
        Report(start);
        static constexpr fitplan::Attempt<Run> kPlan[] = {
            // Newton steps on the profile of the likelihood over the lower
            // bound reach the maximum from the start in a few passes; the
            // minimisers run only where they do not. A maximum far below the
            // data stands where it is at least as likely as the normal law
            // the family tends to as its minimum runs to minus infinity (the
            // supremum along that ridge), or where the look along that ridge
            // found it.
            {"profile ascent over the minimum", nullptr,
             [](Run& r, const double*, double* v) {
               double reached = 0.0;
               const double limit = NormalLimit(r.doc);
               bool alongRidge = false;
               const bool accepted =
                   r.fit.Refine(r.doc, v, true, true, &reached, &limit, &alongRidge) &&
                   (alongRidge || r.x1 - v[0] < kNearGap * r.range ||
                    !(reached < limit - kLimitMargin * std::fabs(limit)));
               return accepted ? Outcome::kMaximum : Outcome::kNone;
             }},
            // The quasi-Newton pass from the start answers no point of its
            // own: the end held on the smallest value or the Powell pass go
            // on from where it stopped (the closing ascent, where it failed).
            {"quasi-Newton pass", nullptr,
             [](Run& r, const double* from, double* v) {
               double at[3] = {from[0], from[1], from[2]};
               const auto gradient = likelihood::GradientThenAfterPass(
                   [d = r.explored](double* p, double* g) { Pearson5Gradient(d, p, g); });
               const PassShare share(r.share);
               r.Minimised(DFPMin(r.Objective(), gradient, at, v, r.lower, r.upper, r.held, 3,
                                  r.tol, false, r.progress));
               std::copy(v, v + 3, r.left);
               if (v[1] >= 2.0) r.tol *= 0.1;
               return Outcome::kNone;
             }},
            // The pass pushed the lower bound onto the smallest value: the
            // bound stays there and the shape and scale come from the
            // values above it.
            {"end held on the smallest value",
             [](const Run& r, const double*) { return r.left[0] >= r.x1; },
             [](Run& r, const double*, double* v) {
               r.fit.FitAboveBound(r.doc, r.x1, r.tol, r.left);
               return r.Left(v);
             }},
            {"Powell pass",
             [](const Run& r, const double*) { return r.left[0] < r.x1 && !r.failed; },
             [](Run& r, const double*, double* v) {
               double at[3] = {r.left[0], r.left[1], r.left[2]};
               const PassShare share(r.share);
               r.Minimised(PowellMin(r.Objective(), at, r.left, r.lower, r.upper, r.held, 3, r.tol,
                                     r.progress));
               return r.Left(v);
             }},
            // The closing ascent from the point the minimisers left, kept
            // where it gains; where a minimiser failed it must reach the
            // maximum itself (and its answer is the only one).
            {"closing ascent", nullptr,
             [](Run& r, const double*, double* v) {
               std::copy(r.left, r.left + 3, v);
               return r.fit.Refine(r.doc, v, r.failed) ? Outcome::kPoint : Outcome::kNone;
             },
             fitplan::From::kAnswer},
        };
        const fitplan::Answer answer = fitplan::RunPlan(kPlan, run, start, 3, &Run::LogLikelihood);
        if (answer.outcome == Outcome::kNone) throw CalcException(kMleNotConvergedId);
        P1(answer.v[0]);
        P2(answer.v[1]);
        P3(answer.v[2]);
      },
      kMleNotConvergedId);
}

void DistPearson5::MleBound(tallyDoc* doc, double bound) {
  RunBoundLikelihoodFit(
      doc, bound, kDistMleBoundAboveMinimumId,
      [&](tallyDoc* doc, double bound) {
        const double tol = Tolerance(doc);
        const ShapeSums s = SumsAbove(doc, bound);
        if (s.count == 0) throw CalcException(kMleTooFewPointsId);
        if (!(s.k < 0.0)) throw CalcException(kMleTooFewPointsId);
        const double a0 = -1.0 / (2.0 * s.k);
        double report[3] = {bound, a0, a0 / s.meanInverse};
        RegisterProgress();
        Report(report);
        const double a = SolveShape(s.k, tol);
        P1(bound);
        P2(a);
        P3(a / s.meanInverse);
      },
      kMleShapeRootId);
}

// ---- probability functions ----

double DistPearson5::ProbToPoint(double p, int kind) {
  const double m = P1();
  const double a = P2();
  const double b = P3();
  if (!(a > 0.0) || !(b > 0.0)) return 0.0;
  return ContinuousProbToPoint(p, kind, 0.0, m, kOpenEnd, [&](double f, double q) {
    // Y = b / (x - m) is gamma distributed with lower tail q at the point.
    const double y = GammaQuantile(a, q, f);
    if (!(y > 0.0)) return DBL_MAX;
    if (y >= DBL_MAX) return m;
    const double x = m + b / y;
    return std::isfinite(x) ? x : DBL_MAX;
  });
}

double DistPearson5::PointToProb(double x, int kind) { return PointToProbByBatch(x, kind); }

void DistPearson5::PointsToProbs(const double* x, int n, double* out, int kind) {
  const double m = P1();
  const double a = P2();
  const double b = P3();
  if (!(a > 0.0) || !(b > 0.0)) return FillValues(out, n, 0.0);
  // Below the support the answer needs no calculation and leaves the error
  // state alone.
  ContinuousPointsToProbs(
      x, n, out, kind, 0.0, m, kOpenEnd,
      [&](double v, int k) { return FunctionValue(v - m, k, a, b); },
      [&](double v) { return v < m; });
}

int DistPearson5::PointGenerator(int n, double* x, double* y, double lo, double hi, int kind) {
  const double m = P1();
  const double a = P2();
  const double b = P3();
  return ContinuousPointGenerator(n, x, y, lo, hi, kind, m, kOpenEnd, [&](double v, int k) {
    return FunctionValue(v - m, k, a, b);
  });
}

void DistPearson5::DisplayLimits(double* lo, double* hi) {
  PutLimits(lo, hi, P1(), P1() + 4.0 * P3() / P2());
}

// ---- viewer ----

int DistPearson5::CalculateMoments(double* mean, double* sd, double* skewness, double* kurtosis) {
  return ViewerMoments(mean, sd, skewness, kurtosis, [&] {
    const double a = P2();
    const double b = P3();
    Put(mean, a > 1.0 ? P1() + b / (a - 1.0) : DBL_MIN);
    Put(sd, a > 2.0 ? b / ((a - 1.0) * mx::sqrt(a - 2.0)) : DBL_MIN);
    Put(skewness, a > 3.0 ? mx::sqrt(16.0 * (a - 2.0) / ((a - 3.0) * (a - 3.0))) : DBL_MIN);
    Put(kurtosis, a > 4.0 ? 3.0 * (a + 5.0) * (a - 2.0) / ((a - 4.0) * (a - 3.0)) - 3.0 : DBL_MIN);
  });
}

int DistPearson5::CalculateParameters(double mean, double sd, double skewness, double, int,
                                      bool fixBound) {
  return ViewerParameters([&] {
    const double m = P1();
    double a = P2();
    double b;
    if (sd == DBL_MIN) {
      // The mean alone: the shape stays.
      b = (a - 1.0) * (mean - m);
    } else if (fixBound || skewness == DBL_MIN) {
      // The mean and the standard deviation above the fixed bound.
      const double shape = (mean - m) * (mean - m) / (sd * sd) + 2.0;
      if (!(shape > 1.0)) return false;
      if (shape > 2.0) a = shape;
      b = (a - 1.0) * (mean - m);
    } else {
      // Mean, standard deviation and skewness: the bound follows. No
      // Pearson 5 distribution has a skewness of 0.
      const double S = skewness * skewness;
      if (!(S > 0.0)) return false;
      a = (4.0 * mx::sqrt(S + 4.0) + 3.0 * S + 8.0) / S;
      b = mx::sqrt(a - 2.0) * sd * (a - 1.0);
      P1(mean - b / (a - 1.0));
    }
    P2(a);
    P3(b);
    // Moments that admit no Pearson 5 distribution are refused.
    return std::isfinite(P1()) && std::isfinite(a) && std::isfinite(b) && a > 0.0 && b > 0.0;
  });
}

int DistPearson5::UpdateMoments(double* mean, double* sd, double* skewness, double* kurtosis, int,
                                bool) {
  // The mean is the viewer's own.
  return ViewerMoments(mean, sd, skewness, kurtosis, [&] {
    const double a = P2();
    const double b = P3();
    Put(sd, a > 2.0 ? b / ((a - 1.0) * mx::sqrt(a - 2.0)) : DBL_MIN);
    Put(skewness, a > 3.0 ? mx::sqrt(16.0 * (a - 2.0) / ((a - 3.0) * (a - 3.0))) : DBL_MIN);
    Put(kurtosis, a > 4.0 ? 3.0 * (a + 5.0) * (a - 2.0) / ((a - 4.0) * (a - 3.0)) - 3.0 : DBL_MIN);
  });
}
