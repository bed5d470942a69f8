// The likelihood fit of the inverse Weibull distribution: Newton steps on
// the location and the shape together (the rate at its optimum), the
// alternation of shape and location roots they fall back on, and the fit
// plans of Mle and MleBound.
#include "distributions/continuous/dist_inverseweibull.h"

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "distributions/catalogue.h"
#include "distributions/continuous/inverseweibull_moments.h"
#include "distributions/continuous/inverseweibull_ridge.h"
#include "distributions/continuous/fit_plan.h"
#include "distributions/continuous/likelihood_ascent.h"
#include "distributions/continuous/likelihood_progress.h"
#include "distributions/continuous/location_profile.h"
#include "distributions/internal.h"
#include "numerics/brcmath.h"
#include "shared/calcexcept.h"
#include "shared/checkedmath.h"
#include "statistics/tallydoc.h"

namespace {

// The root finder places a root to about 6e-8 of its size: the alternation
// of shape and location cannot settle more finely than twice that, whatever
// accuracy is asked for.
constexpr double kRootResolution = 1.2e-7;

// Message ids of the likelihood fit.
constexpr int kMleNoSolution = 261;
constexpr int kMleNoData = 262;
constexpr int kMleSkewness = 263;
constexpr int kMleIterations = 264;
constexpr int kMlePoorShape = 309;
constexpr int kMleShapeLarge = 312;

using inverseweibull_moments::kGrowth;
using inverseweibull_moments::kLnMax;
using inverseweibull_moments::kMomShapeSmall;
using inverseweibull_moments::kUpperLimit;

// ---- the estimators' equations ----

// Sums of t^(-alpha) weights over the points t = x - g > 0, kept as
// exp(top) * sum: the largest weight is 1, so no power overflows whatever
// the shape and the distances.
struct WeightedSums {
  int n = 0;
  double top = 0.0;     // the largest -alpha ln t
  double weights = 0.0;  // sum exp(-alpha ln t - top)
  double first = 0.0;    // sum of weight * the averaged quantity
  double logs = 0.0;     // sum ln t
  double inverses = 0.0;  // sum 1/t
};

// What a pass sums besides the weights: ln(1/t) averaged with the weights,
// and sum ln t (the shape equation); 1/t averaged, and sum 1/t (the
// location equation); or nothing more (the rate).
enum class Averaged { LogInverse, Inverse, Nothing };

// Adds the point at distance t (logarithm lnT) to the sums.
template <Averaged kind>
inline void AddPoint(WeightedSums& s, double t, double lnT, double a) {
  const double w = -a * lnT;
  if (s.n == 0) {
    s.top = w;
  } else if (w > s.top) {
    const double scale = mx::exp(s.top - w);
    s.weights *= scale;
    s.first *= scale;
    s.top = w;
  }
  const double weight = mx::exp(w - s.top);
  s.weights += weight;
  if constexpr (kind == Averaged::LogInverse) {
    s.first += weight * -lnT;
    s.logs += lnT;
  } else if constexpr (kind == Averaged::Inverse) {
    const double inverse = 1.0 / t;
    s.first += weight * inverse;
    s.inverses += inverse;
  }
  ++s.n;
}

// The logarithms of the distances of the points above a location, in data
// order.
struct PointsAbove {
  bool valid = false;
  double g = 0.0;
  std::vector<double> lnT;
};

// The sums over the points of `data` above g. With `keep`, the logarithms
// are kept for later sums at the same location.
template <Averaged kind>
WeightedSums SumWeights(const std::vector<double>& data, double g, double a, PointsAbove* keep) {
  WeightedSums s;
  if (keep != nullptr) {
    keep->valid = false;
    keep->lnT.clear();
    keep->lnT.reserve(data.size());
  }
  for (const double x : data) {
    if (!(x > g)) continue;
    const double t = x - g;
    const double lnT = mx::log(t);
    if (keep != nullptr) keep->lnT.push_back(lnT);
    AddPoint<kind>(s, t, lnT, a);
  }
  if (keep != nullptr) {
    keep->g = g;
    keep->valid = true;
  }
  return s;
}

// The same sums with the kept logarithms (the distances are taken again:
// x - g is exact to the same bits).
template <Averaged kind>
WeightedSums SumWeights(const std::vector<double>& data, const PointsAbove& points, double a) {
  WeightedSums s;
  const double g = points.g;
  const double* lnT = points.lnT.data();
  for (const double x : data) {
    if (!(x > g)) continue;
    AddPoint<kind>(s, x - g, *lnT++, a);
  }
  return s;
}

// The latest values of an equation of the location g and the shape a: a
// root search evaluates the ends of its bracket again after the bracket
// search has.
class EquationMemo {
 public:
  bool Find(double g, double a, double* value) const {
    for (const Entry& e : entries_) {
      if (e.used && Same(e.g, g) && Same(e.a, a)) {
        *value = e.value;
        return true;
      }
    }
    return false;
  }
  void Store(double g, double a, double value) {
    entries_[next_] = {true, g, a, value};
    next_ = (next_ + 1) % kSize;
  }

 private:
  static constexpr int kSize = 4;
  struct Entry {
    bool used = false;
    double g = 0.0;
    double a = 0.0;
    double value = 0.0;
  };
  static bool Same(double u, double v) {
    return std::bit_cast<std::uint64_t>(u) == std::bit_cast<std::uint64_t>(v);
  }
  Entry entries_[kSize];
  int next_ = 0;
};

// The rate at its likelihood optimum: (sum t^(-alpha) / n)^(1/alpha).
double RateOf(const WeightedSums& s, double a) {
  return mx::exp((s.top + mx::log(s.weights / s.n)) / a);
}

// The log-likelihood of every point at location g, shape a and rate b:
// minus infinity when a point lies at or below g or so close above it that
// its density is 0 in double precision.
double InverseWeibullLogLikelihood(const OffsetPoints& points, double g, double a, double b) {
  if (!(a > 0 && b > 0)) return -HUGE_VAL;
  const double d = points.smallest - g;
  const double lnB = mx::log(b);
  double sumLog = 0.0, sumPower = 0.0;
  for (const double y : points.y) {
    const double t = d + y;
    if (!(t > 0)) return -HUGE_VAL;
    const double l = lnB + mx::log(t);  // ln(b t)
    if (-a * l > kLnMax) return -HUGE_VAL;
    sumLog += l;
    sumPower += mx::exp(-a * l);
  }
  const double n = static_cast<double>(points.y.size());
  return n * (mx::log(a) + lnB) - (a + 1.0) * sumLog - sumPower;
}

// ---- the Newton steps on location and shape, and the walk on the ridge ----

// Steps that run this many ranges below the data, each by more than
// kRidgeStep in ln d, walk the ridge towards the limit law (the law of the
// largest extreme value), one unit of ln d a step: the walk on the ridge
// takes them over there. Steps that settle on a maximum out there go on.
constexpr double kRidgeRanges = 10.0;
constexpr double kRidgeStep = 0.5;

using inverseweibull_ridge::RidgeEnd;
using LogLikelihood = std::function<double(const double*)>;

// The likelihood fit of location, shape and rate from a start: Newton
// steps in theta = (u, ln a), u = ln d for the location a distance d below
// the smallest value (FitLocation with PowerLawLocal); on many points from
// where steps on a thinned sample (ThinnedOffsets) ended. Steps that run
// onto the ridge towards the limit law (kRidgeRanges) hand over to the walk
// on it (inverseweibull_ridge::WalkRidge), in (ln c, xi) = (u - ln a,
// 1 / a): where the limit law is the maximum, the fit ends on the ridge
// (Ridge: no finite maximum); a finite maximum within the search range is
// where the steps go on from, made sure of by the profile; where the walk
// reaches neither, the steps go on as they were.
class RidgePlan {
 public:
  RidgePlan(likelihood::Climb<3>& climb, const OffsetPoints& points, double tol,
            PowerLawProfile& profile, LogLikelihood loglik)
      : climb_(climb), points_(points), tol_(tol), profile_(profile),
        loglik_(std::move(loglik)), range_(SearchRange(points)) {}

  PowerLawEnd Fit(double location, double shape, double* fit) {
    if (!(shape > 0) || !std::isfinite(shape)) shape = 1.0;
    double walked[2] = {0.0, 0.0};
    // Of very many points a denser sample next (DenserTailStride), from
    // where the steps on the first ended.
    const int stride = DenserTailStride(static_cast<int>(points_.y.size()));
    if (ThinnedOffsets(points_, &thinned_) &&
        (ThinnedSteps(&location, &shape, walked) ||
         (stride > 0 && ThinnedOffsets(points_, &thinned_, stride) &&
          ThinnedSteps(&location, &shape, walked)))) {
      // The thinned sample's maximum is the limit law: the steps on all
      // the points start at the end of the search range on its ridge (the
      // limit law's scale c there), and see at once whether they still
      // gain there.
      location = points_.smallest - range_.most;
      shape = range_.most / mx::exp(walked[0]);
    }
    return Steps(location, shape, true, fit);
  }

 private:
  static void ToRidge(const double* theta, double* walked) {
    walked[0] = theta[0] - theta[1];
    walked[1] = mx::exp(-theta[1]);
  }
  static void FromRidge(const double* walked, double* theta) {
    theta[1] = -mx::log(walked[1]);
    theta[0] = walked[0] + theta[1];
  }
  double Stop() const { return kProfileGainPerAccuracy * tol_; }
  void Shown(const double* th, double* p) const {
    p[0] = points_.smallest - mx::exp(th[0]);
    p[1] = mx::exp(th[1]);
    p[2] = third_;
  }
  // Whether the steps at theta run on the ridge (noted in onRidge_), the
  // last step's u in lastU_.
  bool OnRidge(const double* th) {
    const bool outward = th[0] - lastU_ > kRidgeStep;
    lastU_ = th[0];
    onRidge_ = outward && mx::exp(th[0]) > kRidgeRanges * points_.range;
    return onRidge_;
  }

  // The steps on the thinned sample from the start (location, shape), the
  // start of the steps on all the points moved to where they ended (as
  // StepsOnThinned) or to the thinned sample's finite maximum on the ridge.
  // True where that maximum is the limit law: walked holds it.
  bool ThinnedSteps(double* location, double* shape, double* walked) {
    double theta[2] = {mx::log(StartDistance(points_, range_, *location)), mx::log(*shape)};
    lastU_ = theta[0];
    bool ridge = false;
    const likelihood::Ascent end = LocationSteps(
        climb_, tol_, range_.least, range_.most, 2, theta,
        [&](const double* th, likelihood::Local& local) {
          return PowerLawLocal(thinned_, -1.0, th, local, &third_);
        },
        [&](const double* th, double* p) { Shown(th, p); },
        [&](const double* th, const likelihood::Local&) { return OnRidge(th); }, &ridge);
    if (!StepsOnThinnedEnd(end, range_, theta) && !ridge) return false;
    *location = points_.smallest - mx::exp(theta[0]);
    *shape = mx::exp(theta[1]);
    if (!ridge) return false;
    ToRidge(theta, walked);
    const RidgeEnd walk = inverseweibull_ridge::WalkRidge(climb_, thinned_, Stop(), false, walked);
    if (walk == RidgeEnd::kLimitLaw) return true;
    if (walk == RidgeEnd::kFinite) {
      FromRidge(walked, theta);
      *location = points_.smallest - mx::exp(theta[0]);
      *shape = mx::exp(theta[1]);
    }
    return false;
  }

  // The steps on all the points from the start (FitLocation), handed over
  // to the walk on the ridge `withWalk`.
  PowerLawEnd Steps(double location, double shape, bool withWalk, double* fit) {
    double theta[2] = {0.0, mx::log(shape)};
    onRidge_ = false;
    lastU_ = mx::log(StartDistance(points_, range_, location));
    const PowerLawEnd end = FitLocation(
        climb_, points_, tol_, location, 2, theta,
        [&](const double* th, likelihood::Local& at) {
          return PowerLawLocal(points_, -1.0, th, at, &third_);
        },
        [&](const double* th, double* p) { Shown(th, p); }, profile_,
        [&](const double* th) { profile_.Restart(mx::exp(th[1])); }, loglik_, fit,
        [&](const double* th, const likelihood::Local&) { return withWalk && OnRidge(th); });
    if (end != PowerLawEnd::Ridge || !onRidge_) return end;
    double walked[2] = {0.0, 0.0};
    ToRidge(theta, walked);
    const RidgeEnd walk = inverseweibull_ridge::WalkRidge(climb_, points_, Stop(), false, walked);
    if (walk == RidgeEnd::kLimitLaw) return PowerLawEnd::Ridge;
    if (walk == RidgeEnd::kFinite) return FromFinite(walked, fit);
    return Steps(points_.smallest - mx::exp(theta[0]), mx::exp(theta[1]), false, fit);
  }

  // The steps from the walk's finite maximum: where it lies beyond the
  // search range, the ridge as the steps would have found it.
  PowerLawEnd FromFinite(const double* walked, double* fit) {
    double theta[2] = {0.0, 0.0};
    FromRidge(walked, theta);
    if (!(mx::exp(theta[0]) < range_.most)) return PowerLawEnd::Ridge;
    return Steps(points_.smallest - mx::exp(theta[0]), mx::exp(theta[1]), false, fit);
  }

  likelihood::Climb<3>& climb_;
  const OffsetPoints& points_;
  double tol_;
  PowerLawProfile& profile_;
  LogLikelihood loglik_;
  ProfileRange range_;
  OffsetPoints thinned_;
  double third_ = 0.0;
  bool onRidge_ = false;
  double lastU_ = 0.0;
};

}  // namespace

// The points of the document, the logarithms of the distances above the two
// latest locations (kept by every pass over the points: the shape equation
// at a fixed location then takes no logarithm, and the location the root
// finder settles on is mostly the latest or the one before), and the latest
// values of the two equations.
struct DistInverseWeibull::FitEquations::Data {
  std::vector<double> values;
  PointsAbove points[2];
  int latest = 0;
  EquationMemo alphaValues;
  EquationMemo minValues;

  // Each is a pass of the fit: counted, the status shown again and the
  // cancel checked after it.
  template <Averaged kind>
  WeightedSums Sums(double g, double a) {
    WeightedSums s;
    bool kept = false;
    for (const PointsAbove& p : points) {
      if (p.valid && std::bit_cast<std::uint64_t>(p.g) == std::bit_cast<std::uint64_t>(g)) {
        s = SumWeights<kind>(values, p, a);
        kept = true;
        break;
      }
    }
    if (!kept) {
      latest = 1 - latest;
      s = SumWeights<kind>(values, g, a, &points[latest]);
    }
    likelihood::AfterPass();
    return s;
  }
};

DistInverseWeibull::FitEquations::FitEquations(tallyDoc* doc)
    : doc_(doc), data_(std::make_unique<Data>()) {
  const int n = doc->Size();
  data_->values.resize(static_cast<std::size_t>(n > 0 ? n : 0));
  for (int i = 0; i < n; ++i) data_->values[static_cast<std::size_t>(i)] = doc->InputValues()[i];
}

DistInverseWeibull::FitEquations::~FitEquations() = default;

double DistInverseWeibull::FitEquations::Shape(double g, double a) {
  if (!(a > 0) || doc_ == nullptr) return DBL_MAX;
  // n/a - sum ln t - n (sum t^-a ln(1/t)) / (sum t^-a)
  constexpr Averaged kind = Averaged::LogInverse;
  double known = 0.0;
  if (data_->alphaValues.Find(g, a, &known)) return known;
  const WeightedSums s = data_->Sums<kind>(g, a);
  const double result = s.n / a - s.logs - s.n * (s.first / s.weights);
  data_->alphaValues.Store(g, a, result);
  return result;
}

double DistInverseWeibull::FitEquations::Location(double g, double a) {
  if (!(a > 0) || doc_ == nullptr) return DBL_MAX;
  if (g > doc_->InputMinimum()) return DBL_MAX;
  // (a + 1) sum 1/t - a n (sum t^-(a+1)) / (sum t^-a)
  constexpr Averaged kind = Averaged::Inverse;
  double known = 0.0;
  if (data_->minValues.Find(g, a, &known)) return known;
  const WeightedSums s = data_->Sums<kind>(g, a);
  double result = DBL_MAX;
  if (!(s.inverses > 0 && a * mx::log(s.inverses) > kLnMax)) {
    result = (a + 1.0) * s.inverses - a * s.n * (s.first / s.weights);
  }
  data_->minValues.Store(g, a, result);
  return result;
}

double DistInverseWeibull::FitEquations::Rate(double g, double a) {
  const WeightedSums s = data_->Sums<Averaged::Nothing>(g, a);
  if (s.n == 0) throw CalcException(kMleNoData);
  return RateOf(s, a);
}

// The shape at the minimum g (the root of the shape equation) and the rate
// at its optimum. With `storeFirst` the shape and g are stored before the
// points are counted.
void DistInverseWeibull::ShapeStep(FitEquations& fit, double g, double hiMax, double loMin,
                                   double tol, double* alpha, double* beta, bool storeFirst) {
  const auto equation = [&fit, g](double shape) { return fit.Shape(g, shape); };
  double lo = 2.0, hi = 3.2;
  if (equation(2.0) > 0) {
    while (equation(hi) > 0) {
      hi *= kGrowth;
      if (hi > hiMax) break;
    }
  } else {
    while (equation(lo) < 0) {
      lo /= kGrowth;
      if (lo < loMin) break;
    }
  }
  double a = 0.0;
  if (BrentRoot(equation, lo, hi, &a, tol) < 0) {
    throw CalcException(kMleNoSolution);
  }
  if (!(a > 0)) throw CalcException(kMlePoorShape);
  if (storeFirst) {
    P1(g);
    P2(a);
  }
  const double rate = fit.Rate(g, a);
  *alpha = a;
  *beta = rate;
}

void DistInverseWeibull::Mle(tallyDoc* doc) {
  RunLikelihoodFit(doc, [&](tallyDoc* doc) { MleWork(doc); }, kMleNoSolution);
}

void DistInverseWeibull::MleWork(tallyDoc* doc) {
  const double tol = Tolerance(doc);
  const double s = doc->InputSkewness();
  if (!(s > 0)) throw CalcException(kMleSkewness);
  if (s * s > 2000.0) throw CalcException(kMomShapeSmall);
  // The plan's start, the parameters as they stand: no attempt climbs from
  // it (each search has a start of its own).
  const double before[3] = {P1(), P2(), P3()};
  // The plan's run: the fit, its data, the profile, and what the
  // alternation leaves for the profile search.
  struct Run : ProfileSearchRun {
    DistInverseWeibull& family;
    tallyDoc* doc;
    PowerLawProfile& profile;

    static double LogLikelihood(Run& r, const double* p) {
      return InverseWeibullLogLikelihood(r.points, p[0], p[1], p[2]);
    }
  };
  const OffsetPoints points = ReadOffsetPoints(doc);
  PowerLawProfile profile(points, -1.0, 1.0);
  Run run{{points, tol}, *this, doc, profile};
  using fitplan::Outcome;
  static constexpr fitplan::Attempt<Run> kPlan[] = {
      // Newton steps on location and shape from the moment start, confirmed
      // by the profile over the location: an interior maximum ends the
      // plan; the ridge towards a location at minus infinity refuses the
      // fit (264).
      {"Newton steps on location and shape", nullptr,
       [](Run& r, const double*, double* v) {
         return r.family.ProfileMle(r.doc, r.points, r.profile, r.tol, v) ? Outcome::kMaximum
                                                                           : Outcome::kNone;
       }},
      // The alternation of the shape's root and the location's root.
      {"alternation of shape and location", nullptr,
       [](Run& r, const double*, double* v) {
         const int failure = FailureOf([&r] { r.family.MleCycles(r.doc, r.tol); });
         const double p[3] = {r.family.P1(), r.family.P2(), r.family.P3()};
         return r.Ended(failure, p, v);
       }},
      // The profile search over the location from the alternation's answer
      // (or from where it failed): an interior maximum more likely than the
      // answer, or any after a failure, is a point. A profile that still
      // rises 10^7 ranges below the data has no finite maximum: the fit
      // fails with 264, the alternation's failure for that case.
      {"profile search over the location", nullptr,
       [](Run& r, const double*, double* v) {
         ProfileEnd end = ProfileEnd::Failed;
         const Outcome outcome = r.Search(
             v, r.profile, [&r](const double* p) { return Run::LogLikelihood(r, p); },
             [&r](double) { r.family.CheckCancel(); }, [&r](const double* at) { r.profile.Restart(at[1]); },
             &end);
         if (end == ProfileEnd::Ridge) throw CalcException(kMleIterations);
         return outcome;
       },
       fitplan::From::kAnswer},
  };
  const fitplan::Answer answer = fitplan::RunPlan(kPlan, run, before, 3, &Run::LogLikelihood);
  if (answer.outcome == Outcome::kNone) {
    throw CalcException(run.failure != 0 ? run.failure : kMleNoSolution);
  }
  // The alternation's answer where nothing replaced it: a location on the
  // smallest value gives it density 0, no fit (261).
  if (answer.by == kPlan[1].name && run.zeroDensity) throw CalcException(kMleNoSolution);
  P1(answer.v[0]);
  P2(answer.v[1]);
  P3(answer.v[2]);
}

// Newton steps on location and shape together from the moment start (a
// mean distance of the points below the smallest value where the moment
// equation has no root), confirmed by the profile search over the
// location; one progress report per point tried. Answers true with the fit
// in `answer` at an interior maximum; throws 264 where the likelihood still
// rises 10^7 ranges below the data (no finite maximum); answers false
// otherwise.
bool DistInverseWeibull::ProfileMle(tallyDoc* doc, const OffsetPoints& points,
                                    PowerLawProfile& profile, double tol, double* answer) {
  double fit[3] = {0.0, 0.0, 0.0};
  const bool moments = MomentStart(doc, tol, &fit[0], &fit[1], &fit[2]) >= 0;
  // Without a moment estimate the steps start a mean distance of the points
  // above their smallest value below it.
  const double start = moments ? fit[0] : points.smallest - points.meanOffset;
  profile.Restart(fit[1]);
  RegisterProgress();
  likelihood::Climb<3> climb(*this, likelihood::Limits());
  RidgePlan plan(climb, points, tol, profile, [&](const double* p) {
    return InverseWeibullLogLikelihood(points, p[0], p[1], p[2]);
  });
  switch (plan.Fit(start, fit[1], fit)) {
    case PowerLawEnd::Ridge:
      throw CalcException(kMleIterations);
    case PowerLawEnd::None:
      return false;
    case PowerLawEnd::Maximum:
      break;
  }
  for (int k = 0; k < 3; ++k) answer[k] = fit[k];
  return true;
}

// The alternation of a shape step at a fixed location and a location step
// at a fixed shape; stores the answer.
void DistInverseWeibull::MleCycles(tallyDoc* doc, double tol) {
  double aPrev = -1.0;
  double g = 0.0, a = 0.0, b = 0.0;
  if (MomentStart(doc, tol, &g, &a, &b) < 0) g = doc->DubeyMin();
  const double minX = doc->InputMinimum();
  const double mean = doc->InputMean();
  const double range = doc->InputMaximum() - minX;
  bool atMin = g == minX;
  FitEquations fit(doc);
  int flips = 0, moves = 0;
  double gPrev = g;
  RegisterProgress();
  for (int cycles = 0;; ++cycles) {
    if (cycles == 500) throw CalcException(kMleIterations);
    ShapeStep(fit, g, 1e6, 1e-6, tol, &a, &b, false);
    double progress[3] = {g, a, b};
    Report(progress);
    if (flips >= 7) {
      P1(minX);
      P2(a);
      P3(b);
      return;
    }
    if (moves >= 7) {
      P1(g);
      P2(a);
      P3(b);
      return;
    }
    // The location step at this shape.
    const double m0 = minX;
    double d = mean - m0;
    double lo = m0 - d;
    const double atMinimum = fit.Location(m0, a);
    if (atMinimum == DBL_MAX) throw CalcException(kMleShapeLarge);
    if (atMinimum > 0) {
      g = g - d;
      ++moves;
    } else {
      while (fit.Location(lo, a) < 0) {
        d *= kGrowth;
        lo = m0 - d;
        if (lo < -1e21) break;
      }
      double r = 0.0;
      const auto equation = [&fit, a](double location) { return fit.Location(location, a); };
      if (BrentRoot(equation, lo, m0, &r, tol) < 0) {
        throw CalcException(kMleIterations);
      }
      g = r > minX ? minX : r;
    }
    // Converged when the shape and the location settle; the location is
    // measured against the data's range, so that a minimum near 0 and a
    // shift of the data change nothing.
    const double scale = std::fabs(g) > range ? std::fabs(g) : range;
    const double settle = tol > kRootResolution ? tol : kRootResolution;
    if (aPrev > 0 && std::fabs(aPrev - a) / a < settle && std::fabs(gPrev - g) < settle * scale) {
      P1(g);
      P2(a);
      P3(b);
      return;
    }
    aPrev = a;
    gPrev = g;
    if ((atMin && g != minX) || (!atMin && g == minX)) ++flips;
    atMin = g == minX;
  }
}

void DistInverseWeibull::MleBound(tallyDoc* doc, double bound) {
  // The skewness is tested before the bound.
  RunBoundLikelihoodFit(doc, bound, 0, [&](tallyDoc* doc, double bound) { MleBoundWork(doc, bound); }, kMleNoSolution);
}

void DistInverseWeibull::MleBoundWork(tallyDoc* doc, double bound) {
  const double tol = Tolerance(doc);
  if (!(doc->InputSkewness() > 0)) throw CalcException(kMleSkewness);
  if (bound > doc->InputMinimum()) throw CalcException(kDistMleBoundAboveMinimumId);
  // The root search of the shape equation is the start; below the data the
  // conditional fit of the profile, Newton steps on the same root from the
  // search's answer, then makes sure of the maximum to the digits of the
  // doubles (or finds it where the search failed).
  const int failure = FailureOf([&] {
    FitEquations fit(doc);
    double a = 0.0, b = 0.0;
    ShapeStep(fit, bound, kUpperLimit, 1e-5, tol, &a, &b, true);
    P1(bound);
    P2(a);
    P3(b);
  });
  if (!(bound < doc->InputMinimum())) {
    if (failure != 0) throw CalcException(failure);
    return;
  }
  const OffsetPoints points = ReadOffsetPoints(doc);
  double fit[3] = {P1(), P2(), P3()};
  PowerLawProfile profile(points, -1.0, fit[1]);
  if (PolishAtBound(points, bound, failure != 0, fit, profile)) {
    P1(fit[0]);
    P2(fit[1]);
    P3(fit[2]);
    return;
  }
  if (failure != 0) throw CalcException(failure);
}
