// The likelihood fit of the lognormal distribution: the threshold as the
// root of its likelihood equation, bracketed from Dubey's estimate, the
// profile ascent with its far field, and the fit plans of Mle and MleBound.
#include "distributions/continuous/dist_lognormal.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "distributions/catalogue.h"
#include "distributions/continuous/fit_certify.h"
#include "distributions/continuous/fit_models.h"
#include "distributions/continuous/fit_plan.h"
#include "distributions/continuous/gamma_services.h"
#include "distributions/continuous/likelihood_ascent.h"
#include "distributions/continuous/location_profile.h"
#include "distributions/continuous/recent_values.h"
#include "distributions/internal.h"
#include "numerics/brcmath.h"
#include "shared/calcexcept.h"
#include "shared/checkedmath.h"
#include "statistics/tallydoc.h"

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr double kGrowth = 1.6;
constexpr double kSearchLimit = 1.7976931348623156e305;

// Message id of the likelihood fit.
constexpr int kMleFailed = 274;

// mu and sigma of the logarithms of the distances above g (sigma with the
// divisor k, the number of those points); false when the logarithms do not
// vary.
bool LogMoments(tallyDoc* doc, double g, double* mu, double* sigma) {
  const int n = doc->Size();
  int k = 0;
  double sum = 0.0;
  for (int i = 0; i < n; ++i) {
    const double x = doc->InputValues()[i];
    if (x > g) {
      sum += mx::log(x - g);
      ++k;
    }
  }
  if (k < 1) k = 1;
  const double m = sum / k;
  double q = 0.0;
  for (int i = 0; i < n; ++i) {
    const double x = doc->InputValues()[i];
    if (x > g) {
      const double e = mx::log(x - g) - m;
      q += e * e;
    }
  }
  if (!(q > 0)) return false;
  *mu = m;
  *sigma = mx::sqrt(q / k);
  return true;
}

// The derivative of the log-likelihood in the minimum g over the document's
// points.
double ThresholdEquation(tallyDoc* doc, double g) {
  if (doc->InputMinimum() < g) return DBL_MAX;
  // The logarithms are summed relative to c, near their mean, so that their
  // variance keeps its digits.
  const double spread = doc->InputMean() - g;
  const double c = spread > 0 ? mx::log(spread) : 0.0;
  double s1 = 0.0, s2 = 0.0, s3 = 0.0, s4 = 0.0;
  int k = 0;
  const int n = doc->Size();
  for (int i = 0; i < n; ++i) {
    const double x = doc->InputValues()[i];
    if (x > g) {
      const double d = x - g;
      const double l = mx::log(d) - c;
      s1 += 1.0 / d;
      s2 += l;
      s3 += l * l;
      s4 += l / d;
      ++k;
    }
  }
  if (k < 1) k = 1;
  const double m = s2 / k;
  const double v = s3 / k - m * m;
  return s1 + (s4 - m * s1) / v;
}

// The likelihood over the location, profiled: at a distance d below the
// smallest value (u = ln d), with r = ln(t / d) for each point, mu = u +
// mean r and sigma^2 = the variance of r; the slope of the profile in u,
// -(sum d/t + sum (r - mean r) d/t / sigma^2) (the threshold equation times
// -d), is written with f = d/t - 1 = -y/t as -(n + sum f + sum (r - mean r)
// f / sigma^2), whose terms keep their digits however far below the data
// the location lies. One pass over the points.
class LognormalProfile : public ProfilePoint {
 public:
  explicit LognormalProfile(const OffsetPoints& points) : ProfilePoint(points) {}

  bool At(double d) {
    const double u = mx::log(d);
    const bool far = d > points_.range;
    double sumR = 0.0, sumR2 = 0.0, sumF = 0.0, sumRF = 0.0;
    for (const double y : points_.y) {
      const double r = OffsetLog(y, d, u, far);
      const double f = -y / (d + y);
      sumR += r;
      sumR2 += r * r;
      sumF += f;
      sumRF += r * f;
    }
    const double n = static_cast<double>(points_.y.size());
    const double meanR = sumR / n;
    const double variance = sumR2 / n - meanR * meanR;
    if (!(variance > 0)) return false;
    Set(d, u + meanR, mx::sqrt(variance), -(n + sumF + (sumRF - meanR * sumF) / variance));
    return true;
  }
};

// The likelihood with mu and sigma at their optimum, as a function of u =
// ln d, with its first and second derivatives from one pass: with r and
// q = y / t = -dr/du for each point it reads -n u - sum r - (n/2) ln var r -
// n/2 - (n/2) ln 2 pi. `mu` and `sigma` receive the optimum there.
bool LognormalLocal(const OffsetPoints& points, const double* theta, likelihood::Local& at,
                    double* mu, double* sigma) {
  if (!(theta[0] > -700.0 && theta[0] < 700.0)) return false;
  const double u = theta[0];
  const double d = mx::exp(u);
  const bool far = d > points.range;
  double sr = 0.0, sr2 = 0.0, sq = 0.0, sq2 = 0.0, srq = 0.0, srq2 = 0.0;
  double n = 0.0;
  if (points.weight.empty()) {
    for (const double y : points.y) {
      const double r = OffsetLog(y, d, u, far);
      const double q = y / (d + y);
      sr += r;
      sr2 += r * r;
      sq += q;
      sq2 += q * q;
      srq += r * q;
      srq2 += r * q * q;
    }
    n = static_cast<double>(points.y.size());
  } else {
    // A thinned sample: each point stands for its weight.
    for (std::size_t i = 0; i < points.y.size(); ++i) {
      const double y = points.y[i];
      const double w = points.weight[i];
      const double r = OffsetLog(y, d, u, far);
      const double q = y / (d + y);
      sr += w * r;
      sr2 += w * r * r;
      sq += w * q;
      sq2 += w * q * q;
      srq += w * r * q;
      srq2 += w * r * q * q;
      n += w;
    }
  }
  const double meanR = sr / n, meanQ = sq / n;
  const double variance = sr2 / n - meanR * meanR;
  if (!(variance > 0)) return false;
  const double covRQ = srq / n - meanR * meanQ;
  const double varQ = sq2 / n - meanQ * meanQ;
  const double covRQQ = (srq - srq2) / n - meanR * (sq - sq2) / n;
  at.value = -(n * u + sr) - 0.5 * n * mx::log(variance) - 0.5 * n * (1.0 + mx::log(kTwoPi));
  at.gradient[0] = -n + sq + n * covRQ / variance;
  const double curvature = (-varQ - covRQQ) * variance + 2.0 * covRQ * covRQ;
  at.hessian[0][0] = -(sq - sq2) + n * curvature / (variance * variance);
  *mu = u + meanR;
  *sigma = mx::sqrt(variance);
  return at.value - at.value == 0.0;
}

// LognormalLocal as a function of x = 1/d, theta = (x): many ranges below
// the data the likelihood is nearly quadratic in x (DistLognormal::
// FarField), where a Newton step in x goes most of the way to its maximum
// and steps in u = ln d creep towards it.
bool LognormalFarLocal(const OffsetPoints& points, const double* theta, likelihood::Local& at,
                       double* mu, double* sigma) {
  const double x = theta[0];
  if (!(x > 0)) return false;
  const double u[1] = {-mx::log(x)};
  likelihood::Local inU;
  if (!LognormalLocal(points, u, inU, mu, sigma)) return false;
  at.value = inU.value;
  at.gradient[0] = -inU.gradient[0] / x;
  at.hessian[0][0] = (inU.gradient[0] + inU.hessian[0][0]) / (x * x);
  return true;
}

// The steps of the lognormal fit on `points` from the distance *d below
// their smallest value: Newton steps in u = ln d (LocationSteps) until they
// reach `farStart`, and from there in x = 1/d (LognormalFarLocal), both on
// the climb, which shows each step; `onRidge(d, g, h)`, with the slope g
// and the curvature h in u of each step in x, ends them where it answers
// true (*ridge set). *d receives where they ended, mu and sigma the values
// there, *inU the values in u there after steps in x.
template <class Climb, class OnRidge>
likelihood::Ascent ProfileSteps(Climb& climb, const OffsetPoints& points, double tol,
                                double farStart, double most, double* d, double* mu,
                                double* sigma, OnRidge&& onRidge, bool* ridge,
                                likelihood::Local* inU) {
  *ridge = false;
  likelihood::Ascent end = likelihood::Ascent::Limit;
  if (*d < farStart) {
    double theta[1] = {mx::log(*d)};
    bool far = false;
    end = LocationSteps(
        climb, tol, 0.0, most, 1, theta,
        [&](const double* th, likelihood::Local& at) {
          return LognormalLocal(points, th, at, mu, sigma);
        },
        [&](const double* th, double* p) {
          p[0] = points.smallest - mx::exp(th[0]);
          p[1] = *mu;
          p[2] = *sigma;
        },
        [&](const double* th, const likelihood::Local&) { return mx::exp(th[0]) >= farStart; },
        &far);
    *d = mx::exp(theta[0]);
    if (!far) return end;
  }
  double x[1] = {1.0 / *d};
  double shown = x[0];
  // A step of the size of x itself would leave the far field for a
  // distance of 1/0; a step takes at most three quarters of it.
  climb.Limited().maxStep = 0.75 * x[0];
  end = climb.Run(
      1, x,
      [&](const double* th, likelihood::Local& at) {
        return LognormalFarLocal(points, th, at, mu, sigma);
      },
      [&](const double* th, double* p) {
        shown = th[0];
        p[0] = points.smallest - 1.0 / th[0];
        p[1] = *mu;
        p[2] = *sigma;
      },
      [&](const double*) {
        if (!(1.0 / shown < most)) return false;
        const likelihood::Local& at = climb.At();
        const double g = -shown * at.gradient[0];
        *ridge = onRidge(1.0 / shown, g, shown * shown * at.hessian[0][0] - g);
        return !*ridge;
      });
  *d = 1.0 / x[0];
  const likelihood::Local& at = climb.At();
  inU->value = at.value;
  inU->gradient[0] = -x[0] * at.gradient[0];
  inU->hessian[0][0] = x[0] * x[0] * at.hessian[0][0] - inU->gradient[0];
  return end;
}

// The log-likelihood of every point at p = (location, mu, sigma); minus
// infinity when a point lies at or below the location.
double LognormalLogLikelihood(const OffsetPoints& points, const double* p) {
  const double sigma = p[2];
  if (!(sigma > 0)) return -HUGE_VAL;
  const double d = points.smallest - p[0];
  double sumLog = 0.0, sumSquares = 0.0;
  for (const double y : points.y) {
    const double t = d + y;
    if (!(t > 0)) return -HUGE_VAL;
    const double l = mx::log(t);
    sumLog += l;
    sumSquares += (l - p[1]) * (l - p[1]);
  }
  const double n = static_cast<double>(points.y.size());
  return -sumLog - sumSquares / (2.0 * sigma * sigma) - n * mx::log(sigma) -
         n * mx::log(kTwoPi) / 2.0;
}

// The profile's far field starts this many ranges of the data below its
// smallest value.
constexpr double kFarRanges = 20.0;
// The steps of the fit run in 1/d from this many ranges below it on.
constexpr double kFarStepRanges = 5.0;

// The first coefficient of the profile's far field (DistLognormal::
// FarField): -n m3 / (2 m2), m2 and m3 the data's central moments; NaN
// where the points do not vary.
double LeadingFarSlope(const OffsetPoints& p) {
  double m2 = 0.0, m3 = 0.0;
  for (const double y : p.y) {
    const double e = y - p.meanOffset;
    m2 += e * e;
    m3 += e * e * e;
  }
  if (!(m2 > 0)) return std::nan("");
  return -static_cast<double>(p.y.size()) * m3 / (2.0 * m2);
}

// Whether the Newton step in x = 1/d from a point of the far field whose
// slope in u = ln d is g and whose curvature is h would go past x = 0: the
// quadratic in x that the two describe rises all the way to the normal law
// (its maximum lies at x <= 0), and a step halved until it lands at x > 0
// again costs a pass for each halving.
bool RisesPastNormal(double g, double h) {
  return g > 0 && h + g < 0 && h + 2.0 * g >= 0;
}

// The start values of the likelihood fit: the bounded moment fit at Dubey's
// estimate, (dubey, mu, sigma) into start.
void StartValues(tallyDoc* doc, double dubey, double* start) {
  const double d = doc->InputMean() - dubey;
  const double sigma0 = mx::sqrt(mx::log1p(doc->InputVariance() / (d * d)));
  start[0] = dubey;
  start[1] = mx::log(d) - sigma0 * sigma0 / 2.0;
  start[2] = sigma0;
}

// The nearest member of the model's limit row towards the normal law
// (lognormal_model.cpp: nearness 1e-8, a shape of 1e-10) and the most
// members NearerToNormal evaluates.
constexpr double kNearestToNormal = 1e-8;
constexpr int kMembersToNormal = 4;

// Where the walk along the ridge towards the normal law ended (at p =
// (minimum, mu, sigma) on the values of `doc`), the fit moves to the
// family's member next to that law (its model's limit row: the member of
// the law's mean and standard deviation at a nearness t) whose
// log-likelihood comes within half the margin the certification counts as
// equally likely (1e-9 of the log-likelihood or of n, fit_certify.h) of the
// law's, fitted on the same values. The walk ends where the change of the
// threshold equation falls below the tolerance, at shapes of 1e-4 or so,
// each at another point of the ridge as the data are scaled, with a gap to
// the law of the order of n times the shape; the member there is as likely
// as the law itself, on data of any units. The first member tried is the
// row's at the largest decade of t whose shape lies below the walk's; from
// each member whose gap to the law is larger, the next is the one whose
// shape is smaller by the ratio of half that half margin to the gap (the
// gap falls as the shape, its first order n sigma g1 / 2, g1 the values'
// skewness, or faster where that vanishes), its t by the row's own rate of
// shape per nearness: the member no nearer the law than the margin asks,
// so that the family's own density, which loses the digits of ln(x - m)
// over sigma there, keeps what it can. Each member is one pass of the
// model's log-likelihood (at most kMembersToNormal of them), the search
// ending at the first within half the margin; p moves to the most likely
// member where that is at least as likely as p itself (one pass more).
// The rule reads only the likelihood's own gap and size: it is the same on
// data of any units. Answers whether p moved.
bool NearerToNormal(tallyDoc* doc, double* p) {
  const fitframe::Model* model = fitframe::ModelOf(kDistLognormal);
  if (model == nullptr) return false;
  const fitframe::LimitRow* row = nullptr;
  for (int r = 0; r < model->limitCount; ++r) {
    if (model->limits[r].family == kDistNormal) row = &model->limits[r];
  }
  double law[4] = {0.0, 0.0, 0.0, 0.0}, lawLogLik = 0.0;
  if (row == nullptr || !fitframe::LimitFit(*doc, kDistNormal, law, &lawLogLik)) return false;
  double member[4] = {0.0, 0.0, 0.0, 0.0};
  double t = 0.1;
  while (t >= kNearestToNormal && (!row->member(law, t, member) || !(member[2] < p[2]))) t /= 10.0;
  if (!(t >= kNearestToNormal)) return false;
  const fitframe::FitValues values = fitframe::ValuesOf(*doc);
  likelihood::Local at;
  const bool valued = model->terms(values, p, at);
  likelihood::AfterPass();
  if (!valued) return false;
  const double halfMargin = 0.5 * fitframe::EquallyLikely(lawLogLik, values.n);
  double best = at.value;
  double chosen[3] = {0.0, 0.0, 0.0};
  bool moved = false;
  for (int tried = 0; tried < kMembersToNormal; ++tried) {
    const bool there = model->terms(values, member, at);
    likelihood::AfterPass();
    if (!there) break;
    if (at.value >= best) {
      best = at.value;
      std::copy(member, member + 3, chosen);
      moved = true;
    }
    const double gap = lawLogLik - at.value;
    double decade[4] = {0.0, 0.0, 0.0, 0.0};
    if (!(gap > halfMargin) || !(t > kNearestToNormal) || !row->member(law, t / 10.0, decade)) break;
    const double rate = mx::log(member[2] / decade[2]) / mx::log(10.0);
    if (!(rate > 0.0)) break;
    t = std::fmax(kNearestToNormal, t * mx::pow(0.5 * halfMargin / gap, 1.0 / rate));
    if (!row->member(law, t, member)) break;
  }
  if (moved) std::copy(chosen, chosen + 3, p);
  return moved;
}

}  // namespace

// The slope of the profile in u = ln d (LognormalProfile) many ranges below
// the data, as a series in x = 1/d: s1 x + s2 x^2 + s3 x^3 + ..., where the
// profile tends to the normal law's log-likelihood as C - s1 / d - s2 /
// (2 d^2) - ... The first coefficient is the data's own (LeadingFarSlope);
// s2 and s3 follow from the slope and the curvature of one evaluation in
// the far field. `least` is where the far field starts, `most` the end of
// the search range.
struct DistLognormal::FarField {
  double s1 = 0.0, s2 = 0.0, s3 = 0.0;
  double least = 0.0, most = 0.0;
  bool known = false;
  bool leading = false;  // s1 read

  // The range of the far field of `points`.
  void Prepare(const OffsetPoints& points) {
    least = kFarRanges * points.range;
    most = SearchRange(points).most;
  }
  double Slope(double d) const {
    const double x = 1.0 / d;
    return x * (s1 + x * (s2 + x * s3));
  }
  // The far field of `points` from the slope g and the curvature h in u at
  // distance d (s1 read at the first call there): true where the slope
  // stays above 0 from d to the end of the search range, the terms after
  // s1 taken at their least (s2 a tenth and s3 half as large again against
  // it), a ridge that rises to the normal law.
  bool RidgeAt(const OffsetPoints& points, double d, double g, double h) {
    if (!(d >= least) || !(g > 0)) return false;
    if (!leading) {
      s1 = LeadingFarSlope(points);
      leading = true;
    }
    if (!std::isfinite(s1) || !std::isfinite(h)) return false;
    const double x = 1.0 / d;
    const double a = g - s1 * x, b = -h - s1 * x;
    s3 = (b - 2.0 * a) / (x * x * x);
    s2 = (3.0 * a - b) / (x * x);
    if (!std::isfinite(s2) || !std::isfinite(s3)) return false;
    // Concave in x: the least of it lies at an end.
    const auto lowest = [&](double t) {
      return s1 + t * (s2 - 0.1 * std::fabs(s2)) - 1.5 * std::fabs(s3) * t * t;
    };
    known = lowest(x) > 0 && lowest(1.0 / most) > 0;
    return known;
  }
  // Where the threshold walk of ThresholdRoot (the end a moving down from
  // dubey - 1 by steps growing by kGrowth, the threshold equation f =
  // -slope / d) ends on this ridge: at the first end whose f differs from
  // the last one by less than tol^2 times the step, both in the far field;
  // a step further where the far field leaves that within a fifth of the
  // margin, so that the walk over the data ends there or before it, nearer
  // the data on a ridge that rises away from it. False where the walk runs
  // beyond the search range.
  bool WalkEnd(double dubey, double minX, double tol, double* g) const {
    const double tol2 = tol * tol;
    const auto f = [&](double a) { return -Slope(minX - a) / (minX - a); };
    double a = dubey - 1.0;
    double step = kGrowth;
    double previous = f(a);
    for (;;) {
      const double before = a;
      a -= step;
      if (!(minX - a <= most)) return false;
      const double fa = f(a);
      const double change = std::fabs(previous - fa);
      if (minX - before >= least && change < tol2 * step) {
        if (change >= 0.8 * tol2 * step) a -= step * kGrowth;
        if (!(minX - a <= most)) return false;
        *g = a;
        return true;
      }
      previous = fa;
      step *= kGrowth;
    }
  }
};

// The threshold equation of one likelihood fit on its document, with its
// latest values: the root finder evaluates the ends of its bracket again
// after the bracket search has.
class DistLognormal::ThresholdFit {
 public:
  explicit ThresholdFit(tallyDoc* doc) : doc_(doc) {}

  // The threshold equation at g (LognormalThresholdEquation); each new
  // value is a pass over the data, counted and followed by the status and
  // the cancel check (the search may walk far below the data), not again
  // for a value asked from within that status report.
  double Equation(double g) {
    if (doc_->InputMinimum() < g) return DBL_MAX;
    double value = 0.0;
    if (recent_.Find(g, &value)) return value;
    value = ThresholdEquation(doc_, g);
    recent_.Keep(g, value);
    if (!reporting_) {
      reporting_ = true;
      struct Guard {
        bool& flag;
        ~Guard() { flag = false; }
      } guard{reporting_};
      likelihood::AfterPass();
    }
    return value;
  }

 private:
  tallyDoc* doc_;
  likelihood::RecentValues<4> recent_;
  bool reporting_ = false;
};

// ---------------------------------------------------------------------------
// Likelihood

double LognormalThresholdEquation(tallyDoc* doc, double g) {
  if (doc == nullptr || doc->InputMinimum() < g) return DBL_MAX;
  return ThresholdEquation(doc, g);
}

double LognormalLikelihood(tallyDoc* doc, const double* p) {
  const double minimum = p[0], mu = p[1], sigma = p[2];
  if (!(sigma > 0) || doc == nullptr) return -DBL_MAX;
  const int n = doc->Size();
  double sumLog = 0.0, sumSquares = 0.0;
  for (int i = 0; i < n; ++i) {
    const double x = doc->InputValues()[i];
    if (!(x > minimum)) return -DBL_MAX;
    const double l = mx::log(x - minimum);
    sumLog += l;
    sumSquares += (l - mu) * (l - mu);
  }
  return -sumLog - sumSquares / (2.0 * sigma * sigma) - n * mx::log(sigma) -
         n * mx::log(kTwoPi) / 2.0;
}

void DistLognormal::Mle(tallyDoc* doc) {
  RunLikelihoodFit(doc, [&](tallyDoc* doc) { MleWork(doc); }, kMleFailed);
}

void DistLognormal::MleWork(tallyDoc* doc) {
  // The plan's start, the parameters as they stand: no attempt climbs from
  // it (each search has a start of its own).
  const double before[3] = {P1(), P2(), P3()};
  // The plan's run: the fit, its data, and what the threshold's root leaves
  // for the attempts after it.
  struct Run : ProfileSearchRun {
    DistLognormal& family;
    tallyDoc* doc;
    FarField far;
    // Whether the threshold root's walk ended on the ridge towards the
    // normal law.
    bool onRidge = false;

    static double LogLikelihood(Run& r, const double* p) {
      return LognormalLogLikelihood(r.points, p);
    }
  };
  const OffsetPoints points = ReadOffsetPoints(doc);
  Run run{{points, Tolerance(doc)}, *this, doc, FarField{}};
  using fitplan::Outcome;
  static constexpr fitplan::Attempt<Run> kPlan[] = {
      // Newton steps on the profile over the location, confirmed by the
      // profile search: an interior maximum ends the plan; a ridge towards
      // the normal law, or no maximum, leaves it to the threshold's root.
      {"Newton steps on the location profile", nullptr,
       [](Run& r, const double*, double* v) {
         return r.family.ProfileMle(r.doc, r.points, &r.far, v) ? Outcome::kMaximum
                                                                 : Outcome::kNone;
       }},
      // The threshold's root from Dubey's estimate, mu and sigma in closed
      // form; a walk that ends on the ridge the steps recognised says so.
      {"threshold root", nullptr,
       [](Run& r, const double*, double* v) {
         const int failure = FailureOf(
             [&r] { r.family.MleThreshold(r.doc, r.far.known ? &r.far : nullptr, &r.onRidge); });
         const double p[3] = {r.family.P1(), r.family.P2(), r.family.P3()};
         return r.Ended(failure, p, v);
       }},
      // A walk that ended on that ridge stands, or the member next to the
      // normal law where that is as likely by the law's model
      // (NearerToNormal, which compares them itself): the profile rises
      // beyond it to the normal law, where a search would find no maximum.
      // The member is the family's fit of its own.
      {"member next to the normal law",
       [](const Run& r, const double*) { return r.failure == 0 && r.onRidge; },
       [](Run& r, const double* from, double*) {
         double p[3] = {from[0], from[1], from[2]};
         if (!NearerToNormal(r.doc, p)) return Outcome::kMaximum;
         r.family.P1(p[0]);
         r.family.P2(p[1]);
         r.family.P3(p[2]);
         return Outcome::kOwnFit;
       },
       fitplan::From::kAnswer},
      // The profile search over the location from the root's answer (or
      // from where it failed): an interior maximum more likely than the
      // answer, or any after a failure, is a point.
      {"profile search over the location", nullptr,
       [](Run& r, const double*, double* v) {
         LognormalProfile profile(r.points);
         return r.Search(
             v, profile, [&r](const double* p) { return LognormalLogLikelihood(r.points, p); },
             [&r](double) { r.family.CheckCancel(); }, [](const double*) {});
       },
       fitplan::From::kAnswer},
  };
  const fitplan::Answer answer = fitplan::RunPlan(kPlan, run, before, 3, &Run::LogLikelihood);
  if (answer.outcome == Outcome::kOwnFit) return;
  if (answer.outcome == Outcome::kNone) {
    throw CalcException(run.failure != 0 ? run.failure : kMleFailed);
  }
  // The root's answer where nothing replaced it: a threshold on the
  // smallest value gives the points there density 0, no fit.
  if (answer.by == kPlan[1].name && run.zeroDensity) throw CalcException(kMleFailed);
  P1(answer.v[0]);
  P2(answer.v[1]);
  P3(answer.v[2]);
}

// Newton steps on the likelihood profiled over mu and sigma, from Dubey's
// estimate, confirmed by the profile search over the location: true with
// the fit in `answer` where they find an interior maximum; false otherwise,
// for the threshold search to take over.
bool DistLognormal::ProfileMle(tallyDoc* doc, const OffsetPoints& points, FarField* far,
                              double* answer) {
  const double tol = Tolerance(doc);
  far->Prepare(points);
  const double dubey = doc->DubeyMin();
  RegisterProgress();
  double first[3];
  StartValues(doc, dubey, first);
  Report(first);
  double mu = 0.0, sigma = 0.0;
  // On many points the steps run on a thinned sample first, and on all of
  // them from where those ended (or from the ridge towards the normal law,
  // where they ran 10^7 ranges below the data). A sample of a quarter or so
  // of the points saves less than its own steps cost. Far below the data
  // the steps run in 1/d, and on all the points end where they see the
  // ridge towards the normal law.
  const ProfileRange range = SearchRange(points);
  const double farStart = kFarStepRanges * points.range;
  double distance = StartDistance(points, range, dubey);
  likelihood::Climb<3> climb(*this, likelihood::Limits());
  OffsetPoints thinned;
  bool ridge = false;
  likelihood::Local inU;
  const auto ended = [&](likelihood::Ascent end, double d) {
    return end == likelihood::Ascent::Converged || end == likelihood::Ascent::Stalled ||
           (end == likelihood::Ascent::Limit && !(d < range.most));
  };
  if (points.y.size() >= 8u * likelihood::kThinnedSize && ThinnedOffsets(points, &thinned)) {
    // (Ended where the slope and curvature on the sample put them on the
    // ridge towards the normal law that the data's own moments give, or
    // where the sample's own profile rises past it (RisesPastNormal: its
    // steps would only creep along its ridge, each halved many times): the
    // steps on all the points then start where the far field begins, or
    // where they would have started if further out, and see for themselves
    // whether the ridge is theirs too or a maximum lies far below the data.)
    double d = distance;
    FarField onSample = *far;
    const likelihood::Ascent end = ProfileSteps(
        climb, thinned, tol, farStart, range.most, &d, &mu, &sigma,
        [&](double at, double g, double h) {
          return onSample.RidgeAt(points, at, g, h) || RisesPastNormal(g, h);
        },
        &ridge, &inU);
    if (ended(end, d)) distance = d;
    if (ridge) distance = std::fmin(d, std::fmax(distance, far->least));
    ridge = false;
  }
  if (!(distance < farStart)) {
    double d = distance;
    const likelihood::Ascent end = ProfileSteps(
        climb, points, tol, farStart, range.most, &d, &mu, &sigma,
        [&](double at, double g, double h) { return far->RidgeAt(points, at, g, h); }, &ridge,
        &inU);
    if (ridge) return false;
    // Converged where the profile falls away on both sides within a step:
    // the maximum, which the search of the profile would only confirm.
    if (end == likelihood::Ascent::Converged && !(d < farStart) &&
        SharpTop(inU, 1, kProfileGainPerAccuracy * tol)) {
      answer[0] = points.smallest - d;
      answer[1] = mu;
      answer[2] = sigma;
      return true;
    }
    if (ended(end, d)) distance = d;
  }
  const double start = points.smallest - distance;
  LognormalProfile profile(points);
  double theta[1] = {0.0};
  double fit[3] = {0.0, 0.0, 0.0};
  if (FitLocation(
          climb, points, tol, start, 1, theta,
          [&](const double* th, likelihood::Local& at) {
            return LognormalLocal(points, th, at, &mu, &sigma);
          },
          [&](const double* th, double* p) {
            p[0] = points.smallest - mx::exp(th[0]);
            p[1] = mu;
            p[2] = sigma;
          },
          profile, [](const double*) {},
          [&](const double* p) { return LognormalLogLikelihood(points, p); }, fit,
          [&](const double* th, const likelihood::Local& at) {
            return far->RidgeAt(points, mx::exp(th[0]), at.gradient[0], at.hessian[0][0]);
          }) != PowerLawEnd::Maximum) {
    return false;
  }
  for (int k = 0; k < 3; ++k) answer[k] = fit[k];
  return true;
}

// The threshold's likelihood equation solved from Dubey's estimate (which
// lies below the smallest value): the root bracketed by a search from there
// and found by Brent's method; where the equation flattens, or the search
// leaves the range, the end the search reached.
double DistLognormal::ThresholdRoot(ThresholdFit& fit, double dubey, double minX, double tol,
                                    const FarField* far, bool* onRidge) {
  const double tol2 = tol * tol;
  double g = dubey;
  const auto f = [&](double t) { return fit.Equation(t); };
  const double f0 = f(dubey);
  const double f1 = f(dubey - 1.0);
  double a = 0.0, b = 0.0;
  bool solve = true;
  // Walks the end a down from dubey - 1 by growing steps while `beyond`
  // holds for f(a); a flattening f or the end of the range stops the walk
  // with a itself as the minimum.
  const auto walk = [&](bool falling) {
    // Towards the normal law along the ridge the far field describes.
    if (!falling && far != nullptr && far->WalkEnd(dubey, minX, tol, &g)) {
      *onRidge = true;
      solve = false;
      return;
    }
    b = dubey - 1.0;
    a = dubey - 1.0;
    double step = kGrowth;
    double fa = f1;
    while (falling ? fa > 0 : fa < 0) {
      a -= step;
      if (std::fabs(a) > kSearchLimit) {
        g = a + step;
        solve = false;
        return;
      }
      const double previous = fa;
      fa = f(a);
      if (std::fabs(previous - fa) < tol2 * step) {
        g = a;
        solve = false;
        return;
      }
      step *= kGrowth;
    }
  };
  if (f0 == 0 || std::fabs(f0) < tol2) {
    g = dubey;
    solve = false;
  } else if (f1 == 0 || std::fabs(f1) < tol2) {
    g = dubey - 1.0;
    solve = false;
  } else if (f0 * f1 < 0) {
    a = dubey;
    b = dubey - 1.0;
  } else if (f0 > 0 && f0 > f1) {
    walk(true);
  } else if (f0 > 0 && f0 < f1) {
    b = dubey;
    a = minX - tol * (minX - dubey);
    if (f(a) > 0) throw CalcException(kMleFailed);
  } else if (f0 < 0 && std::fabs(f0) > std::fabs(f1)) {
    walk(false);
  } else if (f0 < 0 && std::fabs(f0) < std::fabs(f1)) {
    b = dubey;
    a = minX - tol * (minX - dubey);
    if (f(a) < 0) throw CalcException(kMleFailed);
  } else {
    // Equal values at both ends give no direction to search in.
    throw CalcException(kMleFailed);
  }
  if (solve) {
    if (a < minX) {
      if (BrentRoot(f, a, b, &g, tol) < 0) {
        throw CalcException(kMleFailed);
      }
    } else {
      g = minX;
    }
  }
  return g;
}

// The threshold as the root of its likelihood equation, bracketed by a
// search from Dubey's estimate; mu and sigma in closed form. Stores the fit.
void DistLognormal::MleThreshold(tallyDoc* doc, const FarField* far, bool* onRidge) {
  const double tol = Tolerance(doc);
  ThresholdFit fit(doc);
  const double minX = doc->InputMinimum();
  const double dubey = doc->DubeyMin();
  const bool atMinimum = dubey == minX;

  RegisterProgress();
  double start[3];
  StartValues(doc, dubey, start);
  Report(start);

  const double g = atMinimum ? dubey : ThresholdRoot(fit, dubey, minX, tol, far, onRidge);
  double mu = 0.0, sigma = 0.0;
  if (!LogMoments(doc, g, &mu, &sigma)) throw CalcException(kMleFailed);
  P1(g);
  P2(mu);
  P3(sigma);
}

void DistLognormal::MleBound(tallyDoc* doc, double bound) {
  RunBoundLikelihoodFit(doc, bound, kDistMleBoundAboveMinimumId, [&](tallyDoc* doc, double bound) { MleBoundWork(doc, bound); },
                    kMleFailed);
}

void DistLognormal::MleBoundWork(tallyDoc* doc, double bound) {
  double mu = 0.0, sigma = 0.0;
  if (!LogMoments(doc, bound, &mu, &sigma)) throw CalcException(kMleFailed);
  P1(bound);
  P2(mu);
  P3(sigma);
}
