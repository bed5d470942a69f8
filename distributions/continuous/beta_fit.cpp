// The likelihood fit of the beta distribution as a plan (fit_plan.h; the
// list is in Passes): the law next to the gamma law or the steps near the
// normal law first where the data's moments point there, the climb
// (beta_likelihood.cpp), the quasi-Newton passes that back them up, and the
// fits with the minimum held on the pole at the smallest value or at a
// bound. The steps near the normal law are
// beta_normal_ridge.cpp.
#include "distributions/continuous/beta_fit.h"

#include <cfloat>
#include <cmath>
#include <vector>

#include "distributions/catalogue.h"
#include "distributions/continuous/beta_moments.h"
#include "distributions/continuous/beta_near_normal.h"
#include "distributions/continuous/beta_sums.h"
#include "distributions/continuous/dist_beta.h"
#include "distributions/continuous/dist_gamma.h"
#include "distributions/continuous/fit_certify.h"
#include "distributions/continuous/fit_plan.h"
#include "distributions/continuous/gamma_ridge.h"
#include "distributions/continuous/gamma_services.h"
#include "distributions/continuous/likelihood_ascent.h"
#include "distributions/continuous/likelihood_newton.h"
#include "distributions/continuous/location_profile.h"
#include "distributions/internal.h"
#include "numerics/brcmath.h"
#include "shared/calcexcept.h"
#include "shared/checkedmath.h"
#include "statistics/tallydoc.h"

namespace {

// Message ids of the likelihood fit.
constexpr int kMleEndsOutOfOrderId = 230;
constexpr int kMleStartOutOfRangeId = 231;
constexpr int kMleNotConvergedId = 233;

using beta_moments::MomentEnds;
using beta_moments::MomentSolution;
using beta_moments::StartInOrder;

using beta_fit::FitData;
using beta_fit::kBig;
using beta_fit::kInf;
using beta_fit::NearNormalLocal;
using beta_fit::NearNormalTerms;

// An attempt's outcome where it answers whether it reached a maximum.
fitplan::Outcome MaximumIf(bool reached) {
  return reached ? fitplan::Outcome::kMaximum : fitplan::Outcome::kNone;
}

// Values enough to thin (likelihood::Thinned).
bool ManyValues(tallyDoc* doc) {
  const int n = static_cast<int>(doc->SortedValues().size());
  return n / likelihood::kThinnedSize >= likelihood::kLeastStride;
}

}  // namespace

// Values enough to thin are taken from the document's sorted copy of the
// data (made by its statistics, which the start needed), without a copy of
// their own: the thinned samples are spread evenly over the range of the
// values, and their likelihood is close to that of all of them. Fewer keep
// the document's order.
DistBeta::LikelihoodFit::LikelihoodFit(DistBeta& family, tallyDoc* doc)
    : family_(family), doc_(doc), tolerance_(family.Tolerance(doc)), thinned_(ManyValues(doc)),
      view_(thinned_ ? doc->SortedValues() : doc->InputValues()), data_(view_.Package()),
      n_(static_cast<int>(doc->SortedValues().size())),
      points_(data_, n_, n_ > 0 ? doc->SortedValues().front() : 0.0,
              n_ > 0 ? doc->SortedValues().back() : 0.0) {}

bool DistBeta::LikelihoodFit::GammaSideFirst(double* v) {
  // The gamma law of the data's mean, standard deviation and skewness, its
  // lower end below the smallest value, as the Beta law with the second
  // shape far along the ridge.
  const double skewness = doc_->InputSkewness();
  if (!(skewness > 0.0) ||
      !(beta_moments::MomentRatio(skewness, doc_->InputKurtosis()) < 0.0)) {
    return false;
  }
  const double shape = 4.0 / (skewness * skewness);
  const double scale = doc_->InputStandardDeviation() * skewness / 2.0;
  if (!(shape < kGammaSideShape) || !(scale > 0.0)) return false;
  double c = doc_->InputMean() - shape * scale;
  const double x1 = points_.low;
  if (!(c < x1)) c = x1 - 0.5 * scale;
  const double q = 0.5 * likelihood::kLargestRidgeShape;
  double gamma[4] = {c, c + scale * q, shape, q};
  const int reached = likelihood::AscendThinned(
      data_, n_, true, [&](const DoublePackage& values, int count, int before) {
        if (&values == &data_) return Climb(true, points_, kFinishSteps, kOnRidge, gamma);
        return before == kNoMaximum && GammaLimit(values, count, gamma, true, true, kClimbSteps) ? kOnRidge
                                                                                         : kNoMaximum;
      });
  if (reached == kNoMaximum) return false;
  for (int i = 0; i < 4; ++i) v[i] = gamma[i];
  return true;
}

bool DistBeta::LikelihoodFit::NormalRidgeOrGamma(bool freeMinimum, double* v) {
  double climbed[4] = {v[0], v[1], v[2], v[3]};
  const NormalEnd reached = NormalRidge(climbed);
  if (reached == NormalEnd::kNone) return false;
  if (reached == NormalEnd::kGammaSide &&
      Climb(freeMinimum, points_, kFinishSteps, kOnRidge, climbed) == kNoMaximum) {
    return false;
  }
  if (reached == NormalEnd::kStalled) {
    // The thinned sample's maximum does not lead to one of all the values:
    // the climb on all of them from the start.
    for (int i = 0; i < 4; ++i) climbed[i] = v[i];
    if (Climb(freeMinimum, points_, kClimbSteps, kNoMaximum, climbed) == kNoMaximum) return false;
  }
  for (int i = 0; i < 4; ++i) v[i] = climbed[i];
  return true;
}

struct DistBeta::LikelihoodFit::PlanRun {
  LikelihoodFit& fit;
  bool* hold;
  bool freeMinimum;
  double minimumLimit, maximumLimit;
  PoleTry* pole;
  IterationCallback progress;

  // The likelihood of every value at v, by the family's model (minus
  // infinity where it has none): what the plan's driver compares.
  static double LogLikelihood(PlanRun& run, const double* v) {
    return fitframe::PlanLogLikelihood(kDistBeta, *run.fit.doc_, v);
  }
  // Both shapes of the start above kNormalStart (the data bell-shaped, the
  // moments not far from the normal law's).
  bool BellShaped(const double* start) const {
    return freeMinimum && start[2] > kNormalStart && start[3] > kNormalStart;
  }
};

void DistBeta::LikelihoodFit::Passes(double* start, bool* hold, bool freeMinimum,
                                     double minimumLimit, double maximumLimit, PoleTry* pole) {
  family_.ShowStatus(start);
  PlanRun run{*this, hold, freeMinimum, minimumLimit, maximumLimit, pole, family_.RegisterProgress()};
  family_.CheckCancel();
  using fitplan::Outcome;
  // The plan. Newton steps straight from the start, one pass over the
  // points each, then the quasi-Newton passes where none ends at a maximum.
  // On many values the steps run on a thinned sample first and on all the
  // values from where they ended, where they should need only a few passes.
  static constexpr fitplan::Attempt<PlanRun> kPlan[] = {
      // On many values whose moments lie beyond the Beta laws', on the side
      // of the gamma law: the law next to that.
      {"next to the gamma law of the moments",
       [](const PlanRun& r, const double*) { return r.freeMinimum && r.fit.thinned_; },
       [](PlanRun& r, const double*, double* v) { return MaximumIf(r.fit.GammaSideFirst(v)); }},
      // A bell-shaped start: the likelihood rises towards the normal law, as
      // a rule, where the climb finds no maximum; the ascent in the terms of
      // that law, which reaches a maximum with shapes this large as well.
      {"near the normal law, bell-shaped start",
       [](const PlanRun& r, const double* start) { return r.BellShaped(start); },
       [](PlanRun& r, const double*, double* v) {
         return MaximumIf(r.fit.NormalRidgeOrGamma(r.freeMinimum, v));
       }},
      {"climb from the start", nullptr,
       [](PlanRun& r, const double* start, double* v) {
         return MaximumIf(r.fit.ClimbFromStart(r.freeMinimum, start, v));
       }},
      // A start of many values with its ends beyond the data and both
      // shapes below 1 (U-shaped data): the likelihood rises without bound
      // as either end nears the data, where the quasi-Newton passes would
      // walk both ends for hundreds of passes; the law on the last doubles
      // beyond the data.
      {"on both poles",
       [](const PlanRun& r, const double* v) {
         return r.fit.thinned_ && r.freeMinimum && v[0] < r.fit.points_.low && v[1] > r.fit.points_.high &&
                v[2] < 1.0 && v[3] < 1.0;
       },
       [](PlanRun& r, const double*, double* v) { return MaximumIf(r.fit.OnBothPoles(v)); }},
      // Where the climb found no maximum, both shapes may be large (the data
      // close to normal).
      {"near the normal law after the climb",
       [](const PlanRun& r, const double* start) { return r.freeMinimum && !r.BellShaped(start); },
       [](PlanRun& r, const double*, double* v) {
         return MaximumIf(r.fit.NormalRidgeOrGamma(r.freeMinimum, v));
       }},
      // A start of many values on the pole at the smallest value: the
      // quasi-Newton passes would walk towards the pole for hundreds of
      // passes; the fit with the minimum held there (a fit of its own). So
      // too on very many values (likelihood::VeryMany) from a start below
      // the smallest value with the first shape below 1, towards whose pole
      // the passes walk the minimum, each over all of them.
      {"minimum held on the pole",
       [](const PlanRun& r, const double* v) {
         const bool towardsPole = !(v[0] < r.fit.points_.low) || likelihood::VeryMany(r.fit.n_);
         return r.pole != nullptr && r.fit.thinned_ && r.freeMinimum && towardsPole && v[2] < 1.0;
       },
       [](PlanRun& r, const double*, double*) {
         r.pole->tried = true;
         r.pole->held = HeldOnPole(r.fit.family_, r.fit.doc_, nullptr);
         return r.pole->held ? Outcome::kOwnFit : Outcome::kNone;
       }},
      {"quasi-Newton passes", nullptr,
       [](PlanRun& r, const double*, double* v) {
         r.fit.MinimiserPasses(v, r.hold, r.freeMinimum, r.minimumLimit, r.maximumLimit, r.fit.tolerance_,
                               r.progress);
         return Outcome::kPoint;
       }},
  };
  const fitplan::Answer answer = fitplan::RunPlan(kPlan, run, start, 4, &PlanRun::LogLikelihood);
  if (answer.outcome == Outcome::kPoint || answer.outcome == Outcome::kMaximum) family_.StoreFit(answer.v);
}

bool DistBeta::LikelihoodFit::ClimbFromStart(bool freeMinimum, const double* v, double* climbed) {
  for (int i = 0; i < 4; ++i) climbed[i] = v[i];
  // A start whose minimum sits on the smallest value with the first shape
  // below 1 has no finite likelihood there (a pole), and the climb would
  // stop at once: on many values it starts from below the smallest value
  // instead, the first shape above 1 (the shapes then the best for the
  // ends tried below it, PolishEstimate).
  const bool poleStart = thinned_ && freeMinimum && !(v[0] < points_.low) && v[2] < 1.0;
  if (poleStart) climbed[2] = kPoleStartShape;
  // Where the steps on the thinned sample ended, and whether they show the
  // way elsewhere (no climb on all the values).
  double ended[4] = {climbed[0], climbed[1], climbed[2], climbed[3]};
  bool elsewhere = false;
  // On very many values, where the climb on the sparsest sample reaches no
  // maximum, the denser sample climbs from the start in its place (data
  // whose moments lie next to the gamma law's, on the Beta side: the
  // sparsest sample's maximum may lie beyond the ridge's largest shape,
  // where that of the denser sample and of all the values does not), and
  // where it reaches none either, neither does the climb on all the values
  // from the start: the steps that walk the ridge there would each take a
  // pass over them. (Not from a start on the pole, from which the climb on
  // all the values stops at once.) `denser`: the denser sample climbed and
  // reached none.
  bool denser = false;
  const int reached = likelihood::AscendThinned(
      data_, n_, true, [&](const DoublePackage& values, int count, int before) -> int {
        if (&values == &data_) {
          elsewhere = freeMinimum && before == kOnRidge && NearNormalEnd(v, climbed);
          if (elsewhere) return kNoMaximum;
          return Climb(freeMinimum, points_, kFinishSteps, before, climbed);
        }
        const FitData thin(values, count, points_.low, points_.high);
        const Reached answer = Climb(freeMinimum, thin, before == kNoMaximum ? kClimbSteps : kFinishSteps,
                                     before, climbed, ended);
        elsewhere = answer == kNoMaximum && freeMinimum && UShapedEnd(ended);
        if (answer != kNoMaximum) denser = false;
        return answer;
      },
      [&] {
        denser = !elsewhere && !poleStart;
        return denser;
      });
  if (reached == kNoMaximum) {
    for (int i = 0; i < 4; ++i) climbed[i] = v[i];
  }
  return reached != kNoMaximum || (!elsewhere && !denser &&
                                   Climb(freeMinimum, points_, kClimbSteps, kNoMaximum, climbed) != kNoMaximum);
}

bool DistBeta::LikelihoodFit::NearNormalEnd(const double* v, const double* ended) {
  return !(v[2] > kNormalStart && v[3] > kNormalStart) && ended[2] > kNormalStart &&
         ended[3] > kNormalStart && ended[3] < 0.1 * likelihood::kLargestRidgeShape;
}

namespace {

// The ends of the quasi-Newton passes in units of the data's range from
// their smallest value, u = (end - low) / range: the passes' steps mix the
// ends with the shapes, and their stops are relative to the sizes of the
// parameters and of the objective, which in the data's own units would
// change with their location and spread. An end that sits on an extreme, or
// where it started, comes back to that double; one beyond an extreme stays
// beyond it, or on it where its distance is below the extreme's rounding.
class RangeUnits {
 public:
  RangeUnits(double low, double high, const double* start)
      : low_(low), high_(high), range_(high > low && std::isfinite(high - low) ? high - low : 1.0),
        start_{start[0], start[1]}, startU_{To(start[0]), To(start[1])} {}

  double To(double end) const { return (end - low_) / range_; }
  double Range() const { return range_; }
  // The largest end the units carry (its image within the largest double).
  double Largest() const { return kBig / std::fmax(1.0, range_); }

  // v = (min, max, p, q) from u = (u0, u1, p, q).
  void Back(const double* u, double* v) const {
    for (int k = 0; k < 2; ++k) v[k] = End(k, u[k]);
    v[2] = u[2];
    v[3] = u[3];
  }
  void Forward(const double* v, double* u) const {
    for (int k = 0; k < 2; ++k) u[k] = To(v[k]);
    u[2] = v[2];
    u[3] = v[3];
  }

 private:
  double End(int k, double u) const {
    if (u == startU_[k]) return start_[k];
    if (u == 0.0) return low_;
    if (u == 1.0) return high_;
    const double end = low_ + u * range_;
    if (u < 0.0) return std::fmin(end, low_);
    if (u > 1.0) return std::fmax(end, high_);
    return end;
  }

  double low_, high_, range_;
  double start_[2], startU_[2];
};

}  // namespace

void DistBeta::LikelihoodFit::MinimiserPasses(double* v, bool* hold, bool freeMinimum,
                                              double minimumLimit, double maximumLimit,
                                              double tol, IterationCallback progress) {
  const RangeUnits units(points_.low, points_.high, v);
  const double largest = units.Largest();
  double lower[4] = {-largest, units.To(maximumLimit), 1e-6, 1e-6};
  double upper[4] = {units.To(minimumLimit), largest, kBig, kBig};
  // The negative log-likelihood with the densities in units of the values'
  // mean gap (their range over their number): the points the objective
  // leaves out (on a fitted end) then weigh the same against those it
  // counts whatever the data's location and spread.
  const double logUnit = mx::log(units.Range() / std::fmax(1.0, static_cast<double>(points_.n)));
  auto objective = [&](double* u) {
    double w[4];
    units.Back(u, w);
    const double value = beta_fit::BetaLikelihood(points_, w);
    if (value == DBL_MAX) return value;
    const int m = points_.FromMaximum(w[0], w[1]).count;
    return value - (m == 0 ? 1 : m) * logUnit;
  };
  auto gradient = [&](double* u, double* g) {
    double w[4];
    units.Back(u, w);
    double gw[4] = {g[0] / units.Range(), g[1] / units.Range(), g[2], g[3]};
    beta_fit::BetaGradient(points_, w, gw);
    g[0] = gw[0] * units.Range();
    g[1] = gw[1] * units.Range();
    g[2] = gw[2];
    g[3] = gw[3];
  };
  auto shown = [&](double* u) {
    double w[4];
    units.Back(u, w);
    return progress(w);
  };
  // First pass: line minimisations with the gradient.
  double from[4];
  double at[4];
  units.Forward(v, from);
  CheckMinimiser(DFPMin(objective, gradient, from, at, lower, upper, hold, 4, tol, false, shown),
                 kMleNotConvergedId);

  // Second pass from there, the ends free, without the gradient in the line
  // minimisations.
  tol *= 0.1;
  if (freeMinimum) hold[0] = false;
  hold[1] = false;
  for (int k = 0; k < 4; ++k) from[k] = at[k];
  CheckMinimiser(DFPMin(objective, gradient, from, at, lower, upper, hold, 4, tol, true, shown),
                 kMleNotConvergedId);
  units.Back(at, v);
  // The passes leave points on fitted ends out of the likelihood and stop
  // on relative changes: Newton steps over every point finish the fit. Where
  // they head for the ridge towards the gamma law, its ascent takes over
  // (Climb), which follows it in a few passes where the steps would walk
  // it; kept where the climb reaches a maximum.
  double climbed[4] = {v[0], v[1], v[2], v[3]};
  if (Climb(freeMinimum, points_, kClimbSteps, kNoMaximum, climbed) != kNoMaximum) {
    for (int i = 0; i < 4; ++i) v[i] = climbed[i];
    return;
  }
  PolishEstimate(points_, !freeMinimum, v, 200, false, false, true);
}

namespace {

// An end held in the first pass: it lies on the data extreme, or within the
// relative accuracy of the data's range from it (whatever their location).
bool NearExtreme(double gap, tallyDoc* doc, double tol) {
  return gap < tol * (doc->InputMaximum() - doc->InputMinimum()) || gap == 0.0;
}

}  // namespace

void DistBeta::Mle(tallyDoc* doc) {
  RunLikelihoodFit(
      doc,
      [&](tallyDoc* doc) {
        const double tol = Tolerance(doc);
        const double dmin = doc->InputMinimum();
        const double dmax = doc->InputMaximum();
        MomentEnds e;
        if (!MomentSolution(doc, nullptr, true, &e)) throw CalcException(kMleEndsOutOfOrderId);
        if (!StartInOrder(e.min, e.max, e.p, e.q)) throw CalcException(kMleStartOutOfRangeId);
        bool hold[4] = {false, false, false, false};
        hold[1] = NearExtreme(e.max - dmax, doc, tol);
        hold[0] = NearExtreme(dmin - e.min, doc, tol);
        double start[4] = {e.min, e.max, e.p, e.q};
        LikelihoodFit::PoleTry pole;
        try {
          LikelihoodFit(*this, doc).Passes(start, hold, true, dmin, dmax, &pole);
        } catch (const CalcException& failed) {
          // Where the search of every parameter fails, a maximum with the
          // minimum held on the pole may still be found (not where the
          // passes tried it already).
          if (failed.Code() == kDistUserCancelId || pole.tried ||
              !LikelihoodFit::HeldOnPole(*this, doc, nullptr)) {
            throw;
          }
          return;
        }
        if (!pole.held && !(P1() < dmin) && P3() < 1.0) {
          const double onPole[4] = {dmin, P2(), P3(), P4()};
          if (pole.tried || !LikelihoodFit::HeldOnPole(*this, doc, onPole)) StoreFit(onPole);
        }
      },
      kMleNotConvergedId);
}

namespace {

// The log-likelihood of the values of doc above the minimum of v = (min,
// max, p, q), in the terms of the ridge towards the gamma law, which keep
// their digits up to its largest second shape (those of the likelihood's
// own sums do not, there); minus infinity where q lies beyond that or v
// has no likelihood, plus infinity where v has a pole on the largest value.
double AboveMinimumLogLikelihood(tallyDoc* doc, const double* v) {
  const double q = v[3];
  // The maximum on the largest value with the second shape below 1: a pole
  // there, the likelihood without bound (the ridge's terms, which carry the
  // maximum by its distance from the minimum, would round it to either side
  // of that value, by the data's location and spread).
  if (v[1] == doc->InputMaximum() && q < 1.0) return kInf;
  if (!(q < likelihood::kLargestRidgeShape) || !(v[2] > 0.0) || !(v[1] > v[0])) return -kInf;
  const double theta[3] = {mx::log((v[1] - v[0]) / q), mx::log(v[2]),
                           mx::log(1.0 / q - likelihood::kLeastRidgeKappa)};
  const likelihood::ValuesView view(doc->InputValues());
  likelihood::Local at;
  if (!likelihood::GammaRidge(view.Package(), doc->Size(), doc->InputMinimum(), v[0], false,
                              likelihood::RidgeTail::kBeta, theta, at)) {
    return -kInf;
  }
  return at.value;
}

}  // namespace

bool DistBeta::LikelihoodFit::HeldOnPole(DistBeta& family, tallyDoc* doc, const double* onPole) {
  const double dmin = doc->InputMinimum();
  const double dmax = doc->InputMaximum();
  MomentEnds e;
  if (!MomentSolution(doc, &dmin, true, &e) || !StartInOrder(dmin, e.max, e.p, e.q)) {
    return false;
  }
  bool hold[4] = {true, false, false, false};
  hold[1] = NearExtreme(e.max - dmax, doc, family.Tolerance(doc));
  double start[4] = {dmin, e.max, e.p, e.q};
  try {
    LikelihoodFit(family, doc).Passes(start, hold, false, dmin, dmax);
  } catch (const CalcException& failed) {
    if (failed.Code() == kDistUserCancelId) throw;
    return false;
  }
  // Only a first shape below 1 leaves the values on the minimum a density
  // (a pole); above it they would have none.
  const double held[4] = {family.P1(), family.P2(), family.P3(), family.P4()};
  if (!(held[2] < 1.0)) return false;
  const double value = AboveMinimumLogLikelihood(doc, held);
  return std::isfinite(value) &&
         (onPole == nullptr || !(value < AboveMinimumLogLikelihood(doc, onPole)));
}

void DistBeta::StoreFit(const double* v) {
  P1(v[0]);
  P2(v[1]);
  P3(v[2]);
  P4(v[3]);
}

void DistBeta::MleBound(tallyDoc* doc, double bound) {
  RunBoundLikelihoodFit(
      doc, bound, kDistMleBoundAboveMinimumId,
      [&](tallyDoc* doc, double bound) {
        const double tol = Tolerance(doc);
        const double dmin = doc->InputMinimum();
        const double dmax = doc->InputMaximum();
        MomentEnds e;
        if (!MomentSolution(doc, &bound, true, &e)) throw CalcException(kMleEndsOutOfOrderId);
        if (!StartInOrder(bound, e.max, e.p, e.q)) throw CalcException(kMleStartOutOfRangeId);
        // The minimum stays at the bound in both passes.
        bool hold[4] = {true, false, false, false};
        hold[1] = NearExtreme(e.max - dmax, doc, tol);
        double start[4] = {bound, e.max, e.p, e.q};
        try {
          LikelihoodFit(*this, doc).Passes(start, hold, false, dmin, dmax);
        } catch (const CalcException& failed) {
          if (failed.Code() == kDistUserCancelId ||
              !LikelihoodFit::NormalLimitHeld(*this, doc, bound, false)) {
            throw;
          }
          return;
        }
        LikelihoodFit::NormalLimitHeld(*this, doc, bound, true);
      },
      kMleNotConvergedId);
}

namespace {

// The log-likelihood of the values of doc under v = (min, max, p, q) in the
// terms of the ascent near the normal law (NearNormalLocal), which keep
// their digits at shapes far beyond those the likelihood's own sums allow;
// minus infinity where a value lies on or beyond an end.
double NearNormalLogLikelihood(tallyDoc* doc, const double* v) {
  const double p = v[2];
  const double q = v[3];
  const double range = v[1] - v[0];
  if (!(p > 0.0) || !(q > 0.0) || !(range > 0.0)) return -kInf;
  NearNormalTerms terms;
  terms.m0 = v[0] + range * p / (p + q);
  terms.s0 = range * mx::sqrt(p * q / (p + q)) / (p + q);
  const double phi[4] = {0.0, 0.0, mx::sqrt(1.0 / p + 1.0 / q), mx::log(p / q)};
  likelihood::Local at;
  const bool valued =
      NearNormalLocal(doc->InputValues().data(), doc->Size(), terms, phi, at);
  likelihood::AfterPass();
  return valued ? at.value : -kInf;
}

}  // namespace

bool DistBeta::LikelihoodFit::NormalLimitHeld(DistBeta& family, tallyDoc* doc, double bound,
                                              bool fitted) {
  const double n = doc->Size();
  const double distance = doc->InputMean() - bound;
  // The spread of the normal law fitted to the values (their mean squared
  // deviation).
  const double variance = doc->InputVariance() * (n - 1.0) / n;
  if (!(distance > 0.0) || !(variance > 0.0)) return false;
  const double shape = (distance * distance / variance - 1.0) / 2.0;
  if (!(shape > likelihood::kLargestRidgeShape) || !(shape < kBig)) return false;
  const double limit[4] = {bound, bound + 2.0 * distance, shape, shape};
  const double value = NearNormalLogLikelihood(doc, limit);
  if (!std::isfinite(value)) return false;
  if (fitted) {
    const double fit[4] = {family.P1(), family.P2(), family.P3(), family.P4()};
    if (!(value > NearNormalLogLikelihood(doc, fit))) return false;
  }
  family.StoreFit(limit);
  return true;
}
