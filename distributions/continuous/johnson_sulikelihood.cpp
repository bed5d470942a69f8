// The likelihood fit of the Johnson SU family (its steps and the choice
// between the ascents, the simplex cycles and the lognormal limit are
// described in johnson_sufit.cpp) and the family's likelihood.
#include <cfloat>
#include <cmath>
#include <functional>
#include <vector>

#include "distributions/continuous/dist_johnsonsu.h"
#include "distributions/continuous/fit_plan.h"
#include "distributions/continuous/johnson_common.h"
#include "distributions/continuous/johnson_sufit_steps.h"
#include "distributions/continuous/likelihood_ascent.h"
#include "distributions/continuous/likelihood_newton.h"
#include "distributions/continuous/likelihood_sums.h"
#include "numerics/brcmath.h"
#include "numerics/minimize.h"
#include "shared/calcexcept.h"
#include "shared/checkedmath.h"
#include "shared/package.h"
#include "statistics/tallydoc.h"

using namespace johnson_su;

double JohnsonSUNegativeLogLikelihood(tallyDoc* doc, const double* p) {
  const double xi = p[0];
  const double lamda = p[1];
  const double gamma = p[2];
  const double delta = p[3];
  if (!(lamda > 0.0) || !(delta > 0.0)) return DBL_MAX;
  if (doc == nullptr) return DBL_MAX;
  const int n = doc->Size();
  const double* x = doc->InputValues().data();
  double logs = 0.0;
  double squares = 0.0;
  // The values go in blocks, their ln(1 + z^2) summed as one logarithm of
  // the block's product (johnson::ScaledLogOnePlusSquares).
  double zs[likelihood::kBlock];
  for (int first = 0; first < n; first += likelihood::kBlock) {
    const int k = n - first < likelihood::kBlock ? n - first : likelihood::kBlock;
    logs += johnson::ScaledLogOnePlusSquares(x + first, k, xi, lamda, zs);
    for (int j = 0; j < k; ++j) {
      const double v = gamma + delta * johnson::Asinh(zs[j]);
      squares += v * v;
    }
  }
  const double dn = static_cast<double>(n);
  const double logLikelihood = dn * mx::log(delta) - dn * mx::log(johnson::kTwoPi) / 2.0 -
                               logs / 2.0 - squares / 2.0 - dn * mx::log(lamda);
  return -logLikelihood;
}

// The state of one likelihood fit lives in the fit, never on the family
// object (which holds only its parameters): the estimator makes a fit
// object holding the document being fitted, and the steps that read that
// document are its members (the likelihood included, a free function of
// the document); it is gone when the estimator returns.
class DistJohnsonSU::LikelihoodFit {
 public:
  LikelihoodFit(DistJohnsonSU& family, tallyDoc* doc) : family_(family), doc_(doc) {}

  // The fit where the percentiles point to a bounded law: the ascents from
  // the data's mean and spread, the lognormal limit and the ascents from
  // beside it (stored). False, with the parameters 0, where none of these
  // is more likely than the normal law (the percentile step's refusal
  // stands).
  bool FromMeanAndSpread(double tolerance);
  // The fit from the percentile start (stored).
  void FromPercentiles(Start& start, double tolerance);

 private:
  // The negative log-likelihood at p; the laws the fit compares last are
  // held with their values (a law compared again, such as the winner of
  // one comparison in the next, costs no pass).
  double Likelihood(const double* p) const;
  // The log-likelihood of the normal law fitted to the values (the
  // family's normal limit), from one pass the first time.
  double NormalLimit();
  // The simplex cycles of the likelihood fit over the n values from
  // `point` (xi, lamda, gamma, delta) until lamda settles to `tolerance`;
  // point receives the fit.
  void SimplexCycles(int n, double tolerance, double* point);
  // `point` (xi, lamda, gamma, delta) becomes `other` where that is the
  // more likely.
  void KeepLikelier(const double* other, double* point);
  // The family's lognormal limit fitted to the document's values, with the
  // ascent from a start away from it and the ascent from `point` itself
  // (which goes on where the fit stopped short of a maximum): `point`
  // becomes the likeliest of these (the limit itself where nothing inside
  // the family is likelier). Where `held` is false, `point` holds no law
  // yet: the limit's law is the first. `screened` (a held `point` settled
  // on all the values): on many values each ascent runs on their thinned
  // sample first, and on all of them only where it rises above the limit
  // and the fit's own maximum there; the ascents from away from the limit
  // run only where the likelihood rises from the limit law along its
  // ridge. Answers whether the limit was found.
  bool KeepLikelierLimit(double* point, bool held = true, bool screened = false);
  // A second start for an ascent from the data's mean and spread that
  // settled on many values at `point` (log-likelihood `reached` on all of
  // them): a coarse look over locations and scales on their thinned
  // sample, gamma and delta at their best at each. Where a point of it is
  // more likely there than `point` (by kSampleMargin) and on all the
  // values than `point` is, `point` becomes the maximum the ascent
  // on all the values reaches from it (where that settles higher). The
  // likelihood of data with several humps has several maxima, and the
  // ascent from the mean can end on the lower one.
  void KeepLikelierSecondAscent(double* point, double reached);
  // KeepLikelierLimit for an answer that settled on many values, only where
  // the lognormal limit fitted to their thinned sample is more likely there
  // than the answer (a check of a few cheap passes).
  void KeepLikelierLimitOfMany(double* point);
  // Where the ascents from the data's mean and spread end at no finite
  // maximum (with `held`, `point` the likeliest law they found): `point`
  // becomes the likeliest of it, the lognormal limit and the ascents from
  // beside that (KeepLikelierLimit). True where that law is more likely
  // than the normal law fitted to the values (the family's other limit,
  // the supremum on the ridge towards it); false, with `point` undefined,
  // where not or where none was found.
  bool LimitOverNormal(bool held, double* point);
  // The lognormal limit fitted to all the values into `limit`, from the
  // location where an ascent reached it (HoldLimitStart) where there is
  // one and that fit settles, else onwards from the limit's fit to the
  // thinned sample or LimitSample's where one was made, else
  // LognormalLimitOf; false where none settles.
  bool FitLimit(likelihood::Climb<4>& climb, double* limit);
  // The run of a plan: the fit, its climbs and what its attempts learn
  // for those after them.
  struct PlanRun;
  // Where the location xi of an ascent's end lies beyond the values on
  // the side of their skewness (the lognormal limit's side), the limit's
  // fit starts from it.
  void HoldLimitStart(double xi);
  // What ClimbInverted asks after each sample: where the ascent on it ran
  // out of passes or stalled short of a maximum that lies below the
  // lognormal limit there by more than kSampleMargin, it stops, with
  // `limitFirst` set: the limit and the ascents from beside it go first
  // (as for an ascent that reaches the limit), the ascent on all the
  // values only where they find no law (or none likelier than the normal
  // one).
  FollowSample LimitScreen(bool* limitFirst);

  DistJohnsonSU& family_;
  tallyDoc* doc_;
  static constexpr int kHeld = 4;
  struct Held {
    double law[4];
    double value;
  };
  mutable Held held_[kHeld] = {};
  mutable int heldCount_ = 0;
  mutable int nextHeld_ = 0;
  bool normalKnown_ = false;
  double normal_ = 0.0;
  bool limitStartHeld_ = false;
  double limitStart_ = 0.0;
  // The limit's fit to the first sample LimitScreen checked, or to the
  // one LimitLikelierOnSample checked last.
  SampleLimit sampleLimit_;
};

void DistJohnsonSU::LikelihoodFit::HoldLimitStart(double xi) {
  const johnson::Values sorted(doc_->SortedValues());
  const bool below = doc_->InputSkewness() >= 0.0;
  if (below ? xi < sorted[0] : xi > sorted[sorted.size() - 1]) {
    limitStart_ = xi;
    limitStartHeld_ = true;
  }
}

FollowSample DistJohnsonSU::LikelihoodFit::LimitScreen(bool* limitFirst) {
  return [this, limitFirst](johnson::Values sample, likelihood::Ascent end, double value) {
    if (end == likelihood::Ascent::Converged) return true;
    likelihood::Climb<4> check(family_, likelihood::Limits{});
    double limit[4];
    const bool fitted = LognormalLimitOf(check, sample, doc_->InputStandardDeviation(),
                                         doc_->InputSkewness(), limit);
    if (sampleLimit_.size == 0) {
      sampleLimit_.size = sample.size();
      sampleLimit_.fitted = fitted;
      for (int k = 0; k < 4; ++k) sampleLimit_.law[k] = limit[k];
      sampleLimit_.value = check.At().value;
    }
    *limitFirst = fitted && check.At().value > value + kSampleMargin;
    return !*limitFirst;
  };
}

bool DistJohnsonSU::LikelihoodFit::FitLimit(likelihood::Climb<4>& climb, double* limit) {
  const johnson::Values sorted(doc_->SortedValues());
  const double low = sorted[0];
  const double high = sorted[sorted.size() - 1];
  if (limitStartHeld_ && FitLognormalLimit(climb, sorted, low, high, limitStart_, -DBL_MAX, limit)) {
    return true;
  }
  // The limit already fitted to the thinned sample LognormalLimitOf would
  // start from, or to the sample LimitSample takes: onwards from its
  // location.
  if (sampleLimit_.fitted &&
      (sampleLimit_.size == likelihood::ThinnedSorted(sorted).size() ||
       sampleLimit_.size == LimitSample(sorted).size()) &&
      LognormalLimitOnward(climb, sorted, sampleLimit_.law[0], sampleLimit_.size, limit)) {
    return true;
  }
  return LognormalLimitOf(climb, sorted, doc_->InputStandardDeviation(), doc_->InputSkewness(),
                          limit);
}

double DistJohnsonSU::LikelihoodFit::NormalLimit() {
  if (!normalKnown_) {
    normal_ = NormalLogLikelihood(johnson::Values(doc_->SortedValues()));
    normalKnown_ = true;
  }
  return normal_;
}

double DistJohnsonSU::LikelihoodFit::Likelihood(const double* p) const {
  for (int i = 0; i < heldCount_; ++i) {
    const double* law = held_[i].law;
    if (law[0] == p[0] && law[1] == p[1] && law[2] == p[2] && law[3] == p[3]) {
      return held_[i].value;
    }
  }
  const double value = JohnsonSUNegativeLogLikelihood(doc_, p);
  Held& slot = held_[nextHeld_];
  for (int k = 0; k < 4; ++k) slot.law[k] = p[k];
  slot.value = value;
  nextHeld_ = (nextHeld_ + 1) % kHeld;
  if (heldCount_ < kHeld) ++heldCount_;
  return value;
}

void DistJohnsonSU::Mle(tallyDoc* doc) {
  RunLikelihoodFit(doc, [&](tallyDoc* doc) {
    const double tolerance = Tolerance(doc);
    LikelihoodFit fit(*this, doc);
    Start start;
    johnson::Percentiles x{};
    try {
      start = PercentileStart(doc, kLikelihoodLamdaId, x, false);
    } catch (const CalcException& e) {
      // Percentiles that point to a bounded law say nothing of where the
      // likelihood is highest: the ascent from the data's mean and spread
      // decides whether it has a finite maximum. Repeated values that fill
      // a span between percentiles stay refused.
      if (e.Code() != kLikelihoodLamdaId || doc->Size() < johnson::kMinimumSample) throw;
      if (x.Upper() == 0.0 || x.Lower() == 0.0 || x.Middle() == 0.0) throw;
      if (!fit.FromMeanAndSpread(tolerance)) throw;
      return;
    }
    fit.FromPercentiles(start, tolerance);
  });
}

struct DistJohnsonSU::LikelihoodFit::PlanRun {
  LikelihoodFit& fit;
  tallyDoc* doc;
  // The ascents' stop and the climbs they share (each kept over its
  // attempts, as one search).
  double stop;
  likelihood::Climb<4> inverted;
  likelihood::Climb<4> climb;
  // The percentile start (null: the data's mean and spread instead), and
  // whether it was shown.
  Start* start;
  bool shown = false;
  double tolerance;
  // What the inverted ascent found: where it settled (`found`, with its
  // log-likelihood `reached`), or that the lognormal limit is likelier on
  // a sample (`limitFirst`: the limit goes first); whether its maximum is
  // finite and likelier than the normal law (from the mean and spread).
  bool settled = false;
  bool limitFirst = false;
  bool finite = false;
  double found[4] = {};
  double reached = 0.0;
  // Whether the profile ascent (from the percentiles) or the ascent from
  // the moments (from the mean and spread) reached a maximum.
  bool ascended = false;

  bool Few() const { return !likelihood::Thinnable(doc->Size()); }
  double Mean() const { return doc->InputMean(); }
  double Sd() const { return doc->InputStandardDeviation(); }
  // The inverted ascent, screened (the lognormal limit tried on each sample
  // first) or not: from the percentile start, or from the mean and spread.
  fitplan::Outcome Inverted(bool screened, double* v) {
    const johnson::Values sorted(doc->SortedValues());
    const likelihood::ValuesView documentValues(doc->InputValues());
    const johnson::Values data = start != nullptr ? johnson::View(documentValues.Package()) : sorted;
    const double xi = start != nullptr ? start->xi : Mean();
    const double lamda = start != nullptr ? start->lamda : Sd();
    const auto showStart = [this](double gamma, double delta) {
      if (shown || start == nullptr) return;
      double shownStart[4] = {start->xi, start->lamda, gamma, delta};
      shown = true;
      fit.family_.Report(shownStart);
    };
    limitFirst = false;
    settled = ClimbInverted(inverted, data, sorted, Mean(), Sd(), xi, lamda, stop, found, &reached,
                            start != nullptr ? std::function<void(double, double)>(showStart) : nullptr,
                            screened ? fit.LimitScreen(&limitFirst) : FollowSample());
    if (limitFirst) return fitplan::Outcome::kNone;
    if (start == nullptr) {
      finite = settled && !Unbounded(found[0], found[1], sorted[0], sorted[sorted.size() - 1]) &&
               reached > fit.NormalLimit();
      if (!finite) return fitplan::Outcome::kNone;
    } else if (!settled) {
      return fitplan::Outcome::kNone;
    }
    for (int k = 0; k < 4; ++k) v[k] = found[k];
    return fitplan::Outcome::kPoint;
  }
  // The log-likelihood the driver compares (its values held by the fit).
  static double LogLikelihood(PlanRun& r, const double* v) { return -r.fit.Likelihood(v); }
};

bool DistJohnsonSU::LikelihoodFit::FromMeanAndSpread(double tolerance) {
  family_.RegisterProgress();
  likelihood::Limits limits;
  limits.stop = 0.01 * tolerance;
  limits.maxPasses = 200;
  PlanRun run{*this, doc_, limits.stop, likelihood::Climb<4>(family_, likelihood::Limits{}),
              likelihood::Climb<4>(family_, limits), nullptr, false, tolerance};
  using fitplan::Outcome;
  // The ascent in the coordinates that put the limits in reach: where it
  // settles on a finite maximum, more likely than the normal law (the
  // normal limit, where it settles on none), on many values, the answer
  // stands. On few values the ascent in (xi, ln lamda) decides, as cheap,
  // and the more likely of the two answers stands.
  static constexpr fitplan::Attempt<PlanRun> kPlan[] = {
      {"inverted ascent, the lognormal limit screened", nullptr,
       [](PlanRun& r, const double*, double* v) { return r.Inverted(true, v); }},
      {"the lognormal limit over the normal law", [](const PlanRun& r, const double*) { return r.limitFirst; },
       [](PlanRun& r, const double*, double* v) {
         return r.fit.LimitOverNormal(false, v) ? Outcome::kMaximum : Outcome::kNone;
       }},
      {"inverted ascent", [](const PlanRun& r, const double*) { return r.limitFirst; },
       [](PlanRun& r, const double*, double* v) { return r.Inverted(false, v); }},
      // On many values, a finite maximum: a second ascent from a coarse
      // look over locations and scales, then the lognormal limit where it
      // is likelier on a sample.
      {"second ascent and the lognormal limit of many values",
       [](const PlanRun& r, const double*) { return r.finite && !r.Few(); },
       [](PlanRun& r, const double*, double* v) {
         r.fit.KeepLikelierSecondAscent(v, r.reached);
         r.fit.KeepLikelierLimitOfMany(v);
         return Outcome::kMaximum;
       },
       fitplan::From::kAnswer},
      {"ascent from the moments", [](const PlanRun& r, const double*) { return !(r.settled && !r.Few()); },
       [](PlanRun& r, const double*, double* v) {
         r.ascended = AscendFromMoments(r.climb, r.doc, r.doc->SortedValues(), v);
         return r.ascended ? Outcome::kPoint : Outcome::kNone;
       }},
      {"the lognormal limit and the ascents beside it", [](const PlanRun& r, const double*) { return r.ascended; },
       [](PlanRun& r, const double*, double* v) {
         r.fit.KeepLikelierLimit(v);
         return Outcome::kMaximum;
       },
       fitplan::From::kAnswer},
      // No finite maximum found from the mean and spread: the lognormal
      // limit and the ascents from beside it (the finite maximum found
      // held), where more likely than the normal law. An ascent that reached
      // the lognormal limit ends next to the limit's own fit on all the
      // values: that fit starts from its location.
      {"the lognormal limit over the normal law, the ascent's law held",
       [](const PlanRun& r, const double*) { return !r.ascended; },
       [](PlanRun& r, const double*, double* v) {
         if (r.settled && !r.Few() && !r.finite) r.fit.HoldLimitStart(r.found[0]);
         return r.fit.LimitOverNormal(r.finite, v) ? Outcome::kMaximum : Outcome::kNone;
       },
       fitplan::From::kAnswer},
  };
  const double start[4] = {doc_->InputMean(), doc_->InputStandardDeviation(), 0.0, 0.0};
  const fitplan::Answer answer = fitplan::RunPlan(kPlan, run, start, 4, &PlanRun::LogLikelihood);
  if (answer.outcome == Outcome::kNone) {
    // Nothing likelier than the normal law: the refusal of the percentile
    // step, with nothing stored.
    for (int k = 1; k <= 4; ++k) family_.Parameter(k, 0.0);
    return false;
  }
  family_.StoreFit(answer.v);
  return true;
}

void DistJohnsonSU::LikelihoodFit::FromPercentiles(Start& start, double tolerance) {
  family_.RegisterProgress();
  likelihood::Limits limits;
  limits.maxPasses = kClimbPasses;
  PlanRun run{*this, doc_, 0.0, likelihood::Climb<4>(family_, likelihood::Limits{}),
              likelihood::Climb<4>(family_, limits), &start, false, tolerance};
  using fitplan::Outcome;
  // The ascent in the coordinates that put the limits in reach, first:
  // where it settles on many values, its answer stands. On few the ascent
  // in (xi, ln lamda) (and the simplex cycles where it does not end at a
  // finite maximum) follows, as cheap, and the more likely of the two
  // answers stands; then the lognormal limit and the ascents from beside
  // it.
  static constexpr fitplan::Attempt<PlanRun> kPlan[] = {
      {"inverted ascent, the lognormal limit screened", nullptr,
       [](PlanRun& r, const double*, double* v) { return r.Inverted(true, v); }},
      {"the lognormal limit and the ascents beside it, first",
       [](const PlanRun& r, const double*) { return r.limitFirst; },
       [](PlanRun& r, const double*, double* v) {
         return r.fit.KeepLikelierLimit(v, false, true) ? Outcome::kMaximum : Outcome::kNone;
       }},
      {"inverted ascent", [](const PlanRun& r, const double*) { return r.limitFirst; },
       [](PlanRun& r, const double*, double* v) { return r.Inverted(false, v); }},
      {"the lognormal limit of many values",
       [](const PlanRun& r, const double*) { return r.settled && !r.Few(); },
       [](PlanRun& r, const double*, double* v) {
         r.fit.KeepLikelierLimitOfMany(v);
         return Outcome::kMaximum;
       },
       fitplan::From::kAnswer},
      // The Newton ascent of the profile from the percentile start (shown
      // with the shapes of its first pass, the normal fit of the
      // transformed values).
      {"profile ascent in (xi, ln lamda)", nullptr,
       [](PlanRun& r, const double* from, double* v) {
         const likelihood::ValuesView documentValues(r.doc->InputValues());
         const auto showStart = [&r](double gamma, double delta) {
           if (r.shown) return;
           double shownStart[4] = {r.start->xi, r.start->lamda, gamma, delta};
           r.shown = true;
           r.fit.family_.Report(shownStart);
         };
         r.ascended =
             ClimbProfile(r.climb, johnson::View(documentValues.Package()), from[0], from[1], v, showStart);
         return r.ascended ? Outcome::kPoint : Outcome::kNone;
       }},
      {"simplex cycles from the percentile start", [](const PlanRun& r, const double*) { return !r.ascended; },
       [](PlanRun& r, const double*, double* v) {
         Start& start = *r.start;
         const int n = r.doc->Size();
         start.transformed = Transformed(r.doc, start.xi, start.lamda);
         const double dn = static_cast<double>(n);
         const double delta0 = 1.0 / mx::sqrt(start.transformed.Squares() / dn);
         v[0] = start.xi;
         v[1] = start.lamda;
         v[2] = -delta0 * start.transformed.Mean();
         v[3] = delta0;
         if (!r.shown) r.fit.family_.Report(v);
         r.fit.SimplexCycles(n, r.tolerance, v);
         return Outcome::kPoint;
       }},
      {"the lognormal limit and the ascents beside it", nullptr,
       [](PlanRun& r, const double*, double* v) {
         r.fit.KeepLikelierLimit(v);
         return Outcome::kMaximum;
       },
       fitplan::From::kAnswer},
  };
  const double from[4] = {start.xi, start.lamda, 0.0, 0.0};
  const fitplan::Answer answer = fitplan::RunPlan(kPlan, run, from, 4, &PlanRun::LogLikelihood);
  family_.StoreFit(answer.v);
}

void DistJohnsonSU::LikelihoodFit::SimplexCycles(int n, double tolerance, double* point) {
  const double dn = static_cast<double>(n);
  const double spread = 1.0 / (5.0 * mx::log(dn));  // F - 1 of the first simplex

  // Vertex coordinates: 0 xi, 1 lamda, 2 gamma, 3 delta.
  MatrixPackage simplex(5, 4);
  DoublePackage y(5);
  double** s = simplex.data;

  // Fills the simplex around `centre`, vertices 1 to 4 moving xi, gamma,
  // delta and lamda in turn by `fraction` of themselves (xi and gamma by at
  // least that fraction of lamda and of 1), and minimises; answers the
  // best vertex.
  auto search = [&](const double* centre, double fraction) {
    double base[4] = {centre[0], centre[1], centre[2], centre[3]};
    const double origin = Likelihood(base);
    // The objective less the negative log-likelihood at the start of the
    // search less n: the minimiser's relative test then meets an objective
    // of about n, whatever the unit of the data and the shape of the law
    // (its tolerance is a part of a nat per value), and the objective stays
    // clear of 0, where a relative test cannot be met.
    const double shift = origin < DBL_MAX / 2.0 ? origin - dn : 0.0;
    auto objective = [this, shift](double* p) { return Likelihood(p) - shift; };
    for (int i = 0; i < 5; ++i) {
      for (int j = 0; j < 4; ++j) s[i][j] = centre[j];
    }
    s[1][0] += johnson::Step(centre[0], centre[1], fraction);
    s[2][2] += johnson::Step(centre[2], 1.0, fraction);
    s[3][3] += centre[3] * fraction;
    s[4][1] += centre[1] * fraction;
    for (int i = 0; i < 5; ++i) y[i] = objective(s[i]);
    const int result =
        NelderMeade(objective, s, y.data, 4, 4, nullptr, tolerance / 10.0);
    DistJohnsonSU::CheckMinimiser(result, kLikelihoodFailedId);
    return johnson::BestVertex(y.data, 5);
  };

  family_.RegisterProgress();
  johnson::CycleSimplex(point, spread, kRestartFactor - 1.0, tolerance, kMaxCycles,
                        kTooManyCyclesId, s, search, [&](double* shown) { family_.Report(shown); });
}

void DistJohnsonSU::LikelihoodFit::KeepLikelier(const double* other, double* point) {
  double candidate[4] = {other[0], other[1], other[2], other[3]};
  if (Likelihood(candidate) < Likelihood(point)) {
    for (int k = 0; k < 4; ++k) point[k] = other[k];
  }
}

bool DistJohnsonSU::LikelihoodFit::KeepLikelierLimit(double* point, bool held, bool screened) {
  tallyDoc* doc = doc_;
  const johnson::Values sorted(doc->SortedValues());
  const double mean = doc->InputMean();
  const double sd = doc->InputStandardDeviation();
  likelihood::Climb<4> climb(family_, likelihood::Limits{});
  double limit[4];
  if (!FitLimit(climb, limit)) return false;
  if (!held) {
    for (int k = 0; k < 4; ++k) point[k] = limit[k];
  }
  // The inverted ascent, from the fit (where it stopped short of a maximum
  // it goes on) and from the limit's location with lamda one and three
  // gaps to the nearest value: starts away from the limit, whose ascents
  // leave it where a law inside the family is likelier (one on the limit
  // stays there).
  const double nearest = limit[0] < sorted[0] ? sorted[0] : sorted[sorted.size() - 1];
  const double gap = std::fabs(nearest - limit[0]);
  const double from[3][2] = {{point[0], point[1]}, {limit[0], gap}, {limit[0], 3.0 * gap}};
  // Screened, on many values: each ascent runs on their thinned sample
  // first, and on all of them only from where it ends above the limit's
  // law there by more than kSampleMargin.
  const std::vector<double> thinned =
      screened ? likelihood::ThinnedSorted(sorted) : std::vector<double>();
  const johnson::Values sample(thinned);
  double limitOnSample = 0.0;
  double gamma = 0.0;
  double delta = 0.0;
  const bool onSample =
      !thinned.empty() && ProfileAt(sample, limit[0], limit[1], &limitOnSample, &gamma, &delta);
  // Screened, the ascents from beside the limit look for a maximum beyond
  // its reach: only where the likelihood rises from the limit law along
  // the ridge on which the scale grows from 0 (LimitLawIsRidgeMaximum).
  // Unscreened they also carry the fit's own answer to its last digits.
  const int besides = onSample && LimitLawIsRidgeMaximum(climb, sorted, limit) ? 1 : 3;
  // Screened, the held fit has settled on all the values: the maximum its
  // ascent on the sample reaches stands for it there, and an ascent from
  // beside the limit goes on to all the values only where it ends above
  // both that and the limit's law by more than kSampleMargin (elsewhere it
  // found the fit's maximum again, or none as high).
  double floor = limitOnSample;
  // Without a law of its own, point is the limit: no ascent from it.
  for (int k = held ? 0 : 1; k < besides; ++k) {
    double start[2] = {from[k][0], from[k][1]};
    double found[4];
    double reached = 0.0;
    if (onSample) {
      likelihood::Climb<4> first(family_, likelihood::Limits{});
      if (!ClimbInverted(first, sample, sample, mean, sd, start[0], start[1], 0.0, found,
                         &reached, nullptr)) {
        continue;
      }
      if (k == 0) {
        if (reached > floor) floor = reached;
        continue;
      }
      if (!(reached > floor + kSampleMargin)) continue;
      start[0] = found[0];
      start[1] = found[1];
    }
    likelihood::Climb<4> inverted(family_, likelihood::Limits{});
    if (ClimbInverted(inverted, sorted, sorted, mean, sd, start[0], start[1], 0.0, found, &reached,
                      nullptr)) {
      KeepLikelier(found, point);
    }
  }
  KeepLikelier(limit, point);
  return true;
}

void DistJohnsonSU::LikelihoodFit::KeepLikelierSecondAscent(double* point, double reached) {
  const johnson::Values sorted(doc_->SortedValues());
  const std::vector<double> thinned = likelihood::ThinnedSorted(sorted);
  if (thinned.empty()) return;
  const johnson::Values sample(thinned);
  const double mean = doc_->InputMean();
  const double sd = doc_->InputStandardDeviation();
  // The coarse look, on the thinned sample: the profile at locations from
  // three standard deviations below the mean to three above, and scales
  // from a quarter of it to four times it (no counted pass).
  double best = 0.0;
  double gamma = 0.0;
  double delta = 0.0;
  if (!ProfileAt(sample, point[0], point[1], &best, &gamma, &delta)) return;
  const double settledThere = best;
  double beside[4] = {point[0], point[1], 0.0, 0.0};
  for (int i = -6; i <= 6; ++i) {
    for (double scale : {0.25, 0.5, 1.0, 2.0, 4.0}) {
      const double xi = mean + 0.5 * i * sd;
      const double lamda = scale * sd;
      double value = 0.0;
      if (ProfileAt(sample, xi, lamda, &value, &gamma, &delta) && value > best) {
        best = value;
        beside[0] = xi;
        beside[1] = lamda;
      }
    }
  }
  if (!(best > settledThere + kSampleMargin)) return;
  // On all the values (one pass): the look's law must be the more likely
  // there too before the ascent follows it.
  double onAllThere = 0.0;
  if (!ProfileAt(sorted, beside[0], beside[1], &onAllThere, &gamma, &delta) ||
      !(onAllThere > reached)) {
    return;
  }
  likelihood::Climb<4> onAll(family_, likelihood::Limits{});
  double higher = 0.0;
  if (ClimbInverted(onAll, sorted, sorted, mean, sd, beside[0], beside[1], 0.0, beside, &higher,
                    nullptr) &&
      higher > reached) {
    for (int k = 0; k < 4; ++k) point[k] = beside[k];
  }
}

void DistJohnsonSU::LikelihoodFit::KeepLikelierLimitOfMany(double* point) {
  tallyDoc* doc = doc_;
  likelihood::Climb<4> climb(family_, likelihood::Limits{});
  if (LimitLikelierOnSample(climb, johnson::Values(doc->SortedValues()),
                            doc->InputStandardDeviation(), doc->InputSkewness(), point[0],
                            point[1], &sampleLimit_)) {
    KeepLikelierLimit(point, true, true);
  }
}

bool DistJohnsonSU::LikelihoodFit::LimitOverNormal(bool held, double* point) {
  const bool limited = KeepLikelierLimit(point, held, true);
  if (!limited && !held) return false;
  return -Likelihood(point) > NormalLimit();
}

void DistJohnsonSU::StoreFit(const double* point) {
  P1(point[0]);
  P2(point[1]);
  P3(point[2]);
  P4(point[3]);
}

void DistJohnsonSU::MleBound(tallyDoc* doc, double bound) {
  RunBoundEstimator(doc, bound, 0, [] {});
}
