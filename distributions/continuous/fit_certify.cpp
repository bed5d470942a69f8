#include "distributions/continuous/fit_certify.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <new>
#include <vector>

#include "distributions/brcdist.h"
#include "distributions/continuous/likelihood_newton.h"
#include "distributions/distribution.h"
#include "distributions/fit_context.h"
#include "distributions/internal.h"
#include "shared/calcexcept.h"
#include "shared/checkedmath.h"
#include "statistics/tallydoc.h"

namespace fitframe {

FitValues ValuesOf(tallyDoc& doc) {
  const std::vector<double>& x = doc.InputValues();
  FitValues v;
  v.x = x.data();
  v.n = static_cast<int>(x.size());
  v.smallest = doc.InputMinimum();
  v.largest = doc.InputMaximum();
  return v;
}

namespace {

// How the shared ascent moves a parameter.
enum class Coordinate { kHeld, kLinear, kLog, kGapBelow, kGapAbove };

// The natural coordinates of a family's free parameters.
class Natural {
 public:
  // The parameters `holds` marks (where given) are held as well.
  Natural(int index, const Model& model, bool heldEnd, const FitValues& values, const double* p,
          const bool* holds = nullptr)
      : count_(std::min(brcdist::ParameterCount(index), 4)), smallest_(values.smallest), largest_(values.largest) {
    const FamilyFrame& frame = FrameOf(index);
    for (int k = 0; k < count_; ++k) {
      held_[k] = p[k];
      Coordinate c = Coordinate::kLinear;
      if (!model.free[k] || (heldEnd && frame.roles[k] == Role::kLowerEnd) || (holds != nullptr && holds[k])) {
        c = Coordinate::kHeld;
      } else if (frame.roles[k] == Role::kLowerEnd) {
        c = Coordinate::kGapBelow;
      } else if (frame.roles[k] == Role::kUpperEnd) {
        c = Coordinate::kGapAbove;
      } else if (brcdist::ParameterType(index, k + 1) == kParameterPositiveReal) {
        c = Coordinate::kLog;
      }
      coordinate_[k] = c;
      if (c != Coordinate::kHeld) free_[dim_++] = k;
    }
  }

  int Dim() const { return dim_; }
  // The free coordinate of parameter k (-1 where it is held).
  int CoordinateOf(int k) const {
    for (int a = 0; a < dim_; ++a) {
      if (free_[a] == k) return a;
    }
    return -1;
  }
  int Count() const { return count_; }

  bool To(const double* p, double* u) const {
    for (int a = 0; a < dim_; ++a) {
      const int k = free_[a];
      double gap = 0.0;
      switch (coordinate_[k]) {
        case Coordinate::kLinear: u[a] = p[k]; continue;
        case Coordinate::kLog: gap = p[k]; break;
        case Coordinate::kGapBelow: gap = smallest_ - p[k]; break;
        case Coordinate::kGapAbove: gap = p[k] - largest_; break;
        case Coordinate::kHeld: break;
      }
      if (!(gap > 0.0)) return false;
      u[a] = mx::log(gap);
    }
    return true;
  }

  // The parameters at u, held ones in place; false where one leaves the
  // doubles.
  bool From(const double* u, double* p) const {
    for (int k = 0; k < count_; ++k) p[k] = held_[k];
    for (int a = 0; a < dim_; ++a) {
      const int k = free_[a];
      if (coordinate_[k] == Coordinate::kLinear) {
        p[k] = u[a];
        continue;
      }
      if (!(u[a] < 700.0 && u[a] > -745.0)) return false;
      const double e = mx::exp(u[a]);  // bounded above; may underflow to 0
      p[k] = coordinate_[k] == Coordinate::kLog ? e : coordinate_[k] == Coordinate::kGapBelow ? smallest_ - e : largest_ + e;
      if (!std::isfinite(p[k])) return false;
    }
    return true;
  }

  // The raw terms at p carried to the free coordinates.
  void Carry(const double* p, const likelihood::Local& raw, likelihood::Local& local) const {
    double d1[4], d2[4];
    for (int a = 0; a < dim_; ++a) {
      const int k = free_[a];
      switch (coordinate_[k]) {
        case Coordinate::kLinear: d1[a] = 1.0; d2[a] = 0.0; break;
        case Coordinate::kLog: d1[a] = d2[a] = p[k]; break;
        case Coordinate::kGapBelow: d1[a] = d2[a] = -(smallest_ - p[k]); break;
        case Coordinate::kGapAbove: d1[a] = d2[a] = p[k] - largest_; break;
        case Coordinate::kHeld: break;
      }
    }
    local = likelihood::Local();
    local.value = raw.value;
    for (int a = 0; a < dim_; ++a) {
      const int k = free_[a];
      local.gradient[a] = raw.gradient[k] * d1[a];
      for (int b = 0; b < dim_; ++b) {
        const int l = free_[b];
        local.hessian[a][b] = d1[a] * raw.hessian[k][l] * d1[b] + (a == b ? raw.gradient[k] * d2[a] : 0.0);
      }
    }
  }

 private:
  int count_;
  int dim_ = 0;
  int free_[4] = {};
  Coordinate coordinate_[4] = {};
  double held_[4] = {};
  double smallest_, largest_;
};

// The members next to a law the certification tries, at nearness 0.1,
// 0.01, ... down to kNearestMember: one pass each.
constexpr double kNearestMember = 1e-8;
constexpr int kMembersPerLaw = 8;

// Whether p lies where the family's density has a pole at a free end
// (fit_models.h, lowerPole and upperPole).
bool InPole(const Model& model, bool heldEnd, const double* p) {
  return (model.lowerPole >= 0 && !heldEnd && p[model.lowerPole] < 1.0) ||
         (model.upperPole >= 0 && p[model.upperPole] < 1.0);
}

// The shape of a pole (fit_models.h) whose edge p stands on: the shape
// within kPoleEdge above 1 with the likelihood rising towards 1 (its
// derivative there, in `raw`, below 0). The certification does not climb
// into the region below the edge, where the family's rules place the end
// on the pole; an answer on the edge is a top where the other parameters
// are at theirs with that shape held. -1 where p stands on no edge.
constexpr double kPoleEdge = 1e-3;
// Whether a pole's shape at `shape`, its derivative `slope` (in any
// coordinate rising with it), stands on that edge.
bool OnEdge(double shape, double slope) { return shape >= 1.0 && shape <= 1.0 + kPoleEdge && slope < 0.0; }
int PoleEdge(const Model& model, bool heldEnd, const double* p, const likelihood::Local& raw) {
  for (const int k : {heldEnd ? -1 : model.lowerPole, model.upperPole}) {
    if (k >= 0 && OnEdge(p[k], raw.gradient[k])) return k;
  }
  return -1;
}

// A pass of the certification over the values: counted for the running
// fit, its status shown again and its cancel checked, as every pass of a
// fit does.
void Pass() {
  if (FitContext* context = FitContext::Current()) {
    context->AfterPass();
  } else {
    FitContext::Count(nullptr);
  }
}

// The closing budget's end (a cancel of the context's own) ends a climb
// where it stands; the user's cancel goes on.
template <class Climb>
void UntilBudgetEnds(Climb&& climb) {
  try {
    climb();
  } catch (const CalcException& e) {
    FitContext* context = FitContext::Current();
    if (e.Code() != kDistUserCancelId || context == nullptr || !context->BudgetEnded() ||
        context->CancelAsked()) {
      throw;
    }
  }
}

// A step along the gradient from u (its terms `at`), its largest move
// `maxStep` halved until it gains: where the Hessian is far from negative
// definite the damped Newton steps find no direction, the gradient still
// does. Each trial is a pass. Whether it gained (u and at moved there).
template <class Evaluate>
bool GradientStep(int dim, double* u, likelihood::Local& at, double maxStep, Evaluate&& evaluate) {
  double largest = 0.0;
  for (int a = 0; a < dim; ++a) largest = std::max(largest, std::fabs(at.gradient[a]));
  if (!(largest > 0.0) || !std::isfinite(largest)) return false;
  for (double length = maxStep; length > 1e-12; length /= 4.0) {
    double trial[likelihood::kMaxDimension];
    for (int a = 0; a < dim; ++a) trial[a] = u[a] + length * at.gradient[a] / largest;
    likelihood::Local next;
    const bool inside = evaluate(trial, next);
    Pass();
    if (inside && next.value > at.value) {
      std::copy(trial, trial + dim, u);
      at = next;
      return true;
    }
  }
  return false;
}

// Whether the row `row` stands for a fit with its lower end held at *held
// (every row where no end is held): only a row whose member keeps the
// law's end.
bool RowStands(const LimitRow& row, const double* held) {
  return held == nullptr || (row.keepsEnd && !row.mirrored);
}

// The law of the row `row` fitted on `standard` (with its lower end held
// at *held where given); false where the row does not stand for the fit
// (RowStands) or the law cannot be fitted.
bool RowLaw(tallyDoc& standard, const LimitRow& row, const double* held, double* q, double* logLik);

bool AsLikelyAsALaw(const Model& model, tallyDoc& standard, const double* held, double logLik, int n);

// Whether q, with the terms `local` in the natural coordinates, stands on
// the edge of a pole's region with the likelihood rising towards it
// (PoleEdge).
bool OnPoleEdge(const Model& model, bool heldEnd, const Natural& natural, const double* q,
                const likelihood::Local& local) {
  for (const int k : {heldEnd ? -1 : model.lowerPole, model.upperPole}) {
    const int a = k >= 0 ? natural.CoordinateOf(k) : -1;
    if (a >= 0 && OnEdge(q[k], local.gradient[a])) return true;
  }
  return false;
}

// The shared ascent from p in the natural coordinates (p moved to the top
// it reaches, where more likely); whether it ended at a top: the full
// Newton step there gains no more than the sums carry, or no step, of
// Newton's or along the gradient, gains at all.
bool ClimbFrom(Distribution& fit, const Model& model, const Natural& natural, const FitValues& values,
               tallyDoc& standard, bool heldEnd, const double* held, double* p, double* logLik,
               bool* onEdge = nullptr) {
  double u[4];
  if (natural.Dim() == 0 || !natural.To(p, u)) return true;
  double lastValue = -HUGE_VAL;  // at the point evaluated last
  likelihood::Local last;        // its terms in the natural coordinates
  double seen = -HUGE_VAL;       // the most likely point evaluated
  double seenAt[4] = {};
  const auto evaluate = [&](const double* at, likelihood::Local& local) {
    double q[4];
    if (!natural.From(at, q) || InPole(model, heldEnd, q)) return false;
    likelihood::Local raw;
    if (!model.terms(values, q, raw)) return false;
    natural.Carry(q, raw, local);
    lastValue = raw.value;
    last = local;
    if (raw.value > seen) {
      seen = raw.value;
      std::copy(at, at + natural.Dim(), seenAt);
    }
    return true;
  };
  // A step kept shows the fit's status; a cancel asked there ends the fit.
  const auto progress = [&](const double* at) {
    double q[6] = {};
    const FitContext* context = FitContext::Current();
    // (A family whose search reports its status a set number of times
    // shows none of the climb's.)
    const bool shows = FrameOf(fit.Index()).reports == Reports::kClimbShows;
    const bool goOn = shows && natural.From(at, q) ? fit.ShowStatus(q)
                                                   : context == nullptr || context->ShowOutermostStatus();
    if (!goOn) throw CalcException(kDistUserCancelId);
    // A climb that has reached the edge of a pole's region, rising
    // towards it, goes on along the edge (the certification's climb with
    // that shape held).
    if (onEdge != nullptr && natural.From(at, q) && OnPoleEdge(model, heldEnd, natural, q, last)) {
      *onEdge = true;
      return false;
    }
    // A climb that has come as near a limit law as the sums tell apart
    // has reached the answer: the likelihood rises towards the law.
    return !AsLikelyAsALaw(model, standard, held, lastValue, values.n);
  };
  constexpr double kMaxStep = 2.0;
  constexpr int kMostPasses = 1000;  // the closing budget ends it first
  bool top = false;
  bool ended = false;          // the climb ended of itself
  double reached = -HUGE_VAL;  // the log-likelihood at u, once known
  double best[4];
  std::copy(u, u + natural.Dim(), best);
  const auto climb = [&] {
    for (;;) {
      likelihood::Local at;
      int passes = 0;
      const likelihood::Ascent end =
          likelihood::Maximise(natural.Dim(), u, 0.0, kMostPasses, kMaxStep, evaluate, progress, at, passes);
      if (end != likelihood::Ascent::Outside) {
        reached = at.value;
        std::copy(u, u + natural.Dim(), best);
      }
      if (end == likelihood::Ascent::Converged) {
        top = true;
        return;
      }
      if (end != likelihood::Ascent::Stalled) return;
      // Stalled on a pole's edge, the likelihood rising towards it.
      double q[4];
      if (onEdge != nullptr && natural.From(u, q) && OnPoleEdge(model, heldEnd, natural, q, at)) {
        *onEdge = true;
        return;
      }
      if (!GradientStep(natural.Dim(), u, at, kMaxStep, evaluate)) {
        top = true;  // as high as rounding lets it be
        return;
      }
      reached = at.value;
      std::copy(u, u + natural.Dim(), best);
      progress(u);
    }
  };
  UntilBudgetEnds([&] {
    climb();
    ended = true;
  });
  // The most likely point the climb stood on; where the budget ended it
  // (in the middle of a step), the most likely it evaluated.
  if (!ended && seen > reached) {
    reached = seen;
    std::copy(seenAt, seenAt + natural.Dim(), best);
  }
  double q[4];
  if (reached > *logLik && natural.From(best, q)) {
    std::copy(q, q + natural.Count(), p);
    *logLik = reached;
  }
  return top;
}

// Whether p, with the terms `raw` there, is a top: the full Newton step in
// the natural coordinates would gain no more than the sums carry.
bool AtTop(const Natural& natural, const double* p, const likelihood::Local& raw) {
  if (natural.Dim() == 0) return true;
  likelihood::Local local;
  natural.Carry(p, raw, local);
  double s[likelihood::kMaxDimension];
  if (!likelihood::DampedStep(natural.Dim(), local, 0.0, s)) return false;
  double gain = 0.0;
  for (int a = 0; a < natural.Dim(); ++a) gain += local.gradient[a] * s[a];
  return gain / 2.0 <= 1e-10 * std::max(std::fabs(raw.value), 1.0);
}

// Whether an answer of log-likelihood `logLik` is as likely as one of the
// family's limit laws (within the digits the sums keep): the search ended
// beside that law, where the likelihood rises towards it and no top
// stands before it, and the climb has nothing to find.
bool AsLikelyAsALaw(const Model& model, tallyDoc& standard, const double* held, double logLik, int n) {
  for (int r = 0; r < model.limitCount; ++r) {
    double q[4], lawLogLik = 0.0;
    if (!RowLaw(standard, model.limits[r], held, q, &lawLogLik)) continue;
    if (std::fabs(logLik - lawLogLik) <= EquallyLikely(lawLogLik, n)) return true;
  }
  return false;
}

// The rounding of the model's log-likelihood at p, as it shows beside p:
// the value one step of 1e-9 (relative, in each natural coordinate, either
// way) from p, less the change its gradient and Hessian at p account for,
// at the largest (2 passes per free parameter). Where the model sums terms
// far larger than their sum (the shapes of a family running away towards
// a law they share), its value moves in steps far above the digits of the
// sum itself, and two laws closer than those steps cannot be told apart.
double ModelRounding(const Model& model, const Natural& natural, const FitValues& values, bool heldEnd,
                     const double* p, const likelihood::Local& raw) {
  double u[4];
  if (natural.Dim() == 0 || !natural.To(p, u)) return 0.0;
  likelihood::Local local;
  natural.Carry(p, raw, local);
  double rounding = 0.0;
  for (int a = 0; a < natural.Dim(); ++a) {
    const double h = 1e-9 * std::max(1.0, std::fabs(u[a]));
    for (const double step : {h, -h}) {
      double v[4], q[4];
      std::copy(u, u + natural.Dim(), v);
      v[a] += step;
      likelihood::Local there;
      if (!natural.From(v, q) || InPole(model, heldEnd, q)) continue;
      const bool valued = model.terms(values, q, there);
      Pass();
      if (!valued) continue;
      const double change = local.gradient[a] * step + 0.5 * local.hessian[a][a] * step * step;
      const double residual = std::fabs(there.value - local.value - change);
      if (std::isfinite(residual)) rounding = std::max(rounding, residual);
    }
  }
  return rounding;
}

}  // namespace

double EquallyLikely(double logLik, int n) { return 1e-9 * std::max(std::fabs(logLik), static_cast<double>(n)); }

bool ModelLogLikelihood(int index, tallyDoc& standard, const double* p, double* logLik) {
  const Model* model = ModelOf(index);
  if (model == nullptr) return false;
  likelihood::Local local;
  if (!model->terms(ValuesOf(standard), p, local)) return false;
  *logLik = local.value;
  return true;
}

double PlanLogLikelihood(int index, tallyDoc& standard, const double* p) {
  double value = 0.0;
  const bool valued = ModelLogLikelihood(index, standard, p, &value);
  likelihood::AfterPass();
  return valued ? value : -HUGE_VAL;
}

namespace {

// The law `family` fitted on the values of `doc`, kept in `kept` for the
// next family that compares with it.
bool FitLaw(tallyDoc& doc, std::map<int, LimitLaw>& kept, int family, const double* bound, double* q,
            double* logLik) {
  auto law = kept.find(family);
  if (law == kept.end()) {
    LimitLaw fitted;
    // The law's own fit, with no budget of the fit that asks for it: its
    // passes are spent once for every family that compares with it.
    FitContext* context = FitContext::Current();
    const long left = context != nullptr ? context->Left() : FitContext::kNoBudget;
    if (context != nullptr) context->Allow(FitContext::kNoBudget);
    std::unique_ptr<Distribution, void (*)(Distribution*)> d(brcdist::NewDistribution(family),
                                                              &brcdist::DeleteDistribution);
    if (d) {
      const LawPasses counted;
      if (bound != nullptr) {
        d->MleBound(&doc, *bound);
      } else {
        d->Mle(&doc);
      }
      // The user's cancel, asked while the law was fitted, ends the fit
      // that asked for it (no budget runs here to end it otherwise).
      if (d->CalcError() == kDistUserCancelId) {
        if (context != nullptr) context->Allow(left);
        throw CalcException(kDistUserCancelId);
      }
      // The law's fit ran on this copy itself, as the family's own fit of
      // the data would (the copy is standard already): it kept itself here
      // as it ended. Else it is kept here now.
      law = kept.find(family);
      if (law == kept.end() && d->EstimateDone()) {
        const double p[4] = {d->P1(), d->P2(), d->P3(), d->P4()};
        std::copy(p, p + 4, fitted.q);
        fitted.fitted = true;
        fitted.valued = false;
      }
    }
    if (context != nullptr) context->Allow(left);
    law = kept.emplace(family, fitted).first;
  }
  // The law's log-likelihood, on the first comparison with it.
  if (law->second.fitted && !law->second.valued) {
    const LawPasses counted;
    law->second.valued = true;
    law->second.fitted = ModelLogLikelihood(family, doc, law->second.q, &law->second.logLik);
    Pass();
  }
  if (!law->second.fitted) return false;
  std::copy(law->second.q, law->second.q + 4, q);
  *logLik = law->second.logLik;
  return true;
}

// The values of `standard` mirrored (-x), made once and kept with them.
tallyDoc& MirroredOf(tallyDoc& standard) {
  DataScratch& scratch = ScratchOf(standard);
  if (!scratch.mirrored) {
    std::shared_ptr<tallyDoc> mirrored(CreateTallyDoc(), &DestroyTallyDoc);
    if (!mirrored) throw std::bad_alloc();
    const std::vector<double>& x = standard.InputValues();
    std::vector<double> values(x.size());
    for (std::size_t i = 0; i < x.size(); ++i) values[i] = -x[i];
    mirrored->AddValues(std::move(values));
    scratch.mirrored = mirrored;
  }
  return *scratch.mirrored;
}

}  // namespace

bool LimitFit(tallyDoc& standard, int family, double* q, double* logLik) {
  return FitLaw(standard, ScratchOf(standard).limits, family, nullptr, q, logLik);
}

bool LimitFit(tallyDoc& standard, const LimitRow& row, double* q, double* logLik) {
  if (!row.mirrored) return LimitFit(standard, row.family, q, logLik);
  tallyDoc& mirrored = MirroredOf(standard);
  return FitLaw(mirrored, ScratchOf(standard).mirroredLimits, row.family, nullptr, q, logLik);
}

namespace {

bool RowLaw(tallyDoc& standard, const LimitRow& row, const double* held, double* q, double* logLik) {
  if (!RowStands(row, held)) return false;
  if (held == nullptr) return LimitFit(standard, row, q, logLik);
  return FitLaw(standard, ScratchOf(standard).heldLimits[*held], row.family, held, q, logLik);
}

// The lower end of p where it is held (into *at), else null.
const double* HeldLowerEnd(int index, bool heldEnd, const double* p, double* at) {
  if (!heldEnd) return nullptr;
  const FamilyFrame& frame = FrameOf(index);
  for (int k = 0; k < 4; ++k) {
    if (frame.roles[k] == Role::kLowerEnd) {
      *at = p[k];
      return at;
    }
  }
  return nullptr;
}

}  // namespace

long ComparisonPasses(int index, const Model& model, bool heldEnd) {
  double at = 0.0;
  const double zero[4] = {};
  const double* held = HeldLowerEnd(index, heldEnd, zero, &at);
  int rows = 0;
  for (int r = 0; r < model.limitCount; ++r) rows += RowStands(model.limits[r], held) ? 1 : 0;
  if (rows == 0) return 0;
  const FamilyFrame& frame = FrameOf(index);
  int free = 0;
  for (int k = 0; k < std::min(brcdist::ParameterCount(index), 4); ++k) {
    free += model.free[k] && !(held != nullptr && frame.roles[k] == Role::kLowerEnd) ? 1 : 0;
  }
  return rows * kMembersPerLaw + 2L * free + 1;
}

bool ClimbHolding(Distribution& fit, int index, const Model& model, tallyDoc& standard, bool heldEnd,
                  const bool* holds, double* p, bool* top) {
  const FitValues values = ValuesOf(standard);
  likelihood::Local raw;
  const bool valued = model.terms(values, p, raw);
  Pass();
  if (!valued) return false;
  if (top != nullptr) *top = true;
  if (InPole(model, heldEnd, p)) return true;
  double heldAt = 0.0;
  const double* held = HeldLowerEnd(index, heldEnd, p, &heldAt);
  const Natural natural(index, model, heldEnd, values, p, holds);
  double logLik = raw.value;
  const bool reached = ClimbFrom(fit, model, natural, values, standard, heldEnd, held, p, &logLik);
  if (top != nullptr) *top = reached;
  return true;
}

Certificate Certify(Distribution& fit, int index, const Model& model, tallyDoc& standard, bool heldEnd, double* p,
                    bool climb) {
  Certificate c;
  const FitValues values = ValuesOf(standard);
  likelihood::Local raw;
  const bool valued = model.terms(values, p, raw);
  Pass();
  if (!valued) return c;
  c.checked = true;
  c.logLik = raw.value;
  const Natural natural(index, model, heldEnd, values, p);
  // The lower end where it is held (its laws are then those fitted with
  // their end held there too).
  double heldAt = 0.0;
  const double* held = HeldLowerEnd(index, heldEnd, p, &heldAt);
  // The passes kept for the comparisons with the laws that stand for this
  // fit (none where no law does).
  const long reserve = ComparisonPasses(index, model, heldEnd);
  if (InPole(model, heldEnd, p)) {
    // The family's rule placed the end beside the pole: no top to climb to.
    c.poleRule = true;
  } else {
    // A top already (the search ended there): no pass more; else the
    // shared ascent goes on from the answer.
    c.stationary = AtTop(natural, p, raw);
    // On the edge of a pole's region, with the likelihood rising towards
    // it: a top there with that shape held.
    const auto topOnEdge = [&](const likelihood::Local& at) {
      const int edge = PoleEdge(model, heldEnd, p, at);
      if (edge < 0) return false;
      bool holds[4] = {};
      holds[edge] = true;
      const Natural onEdge(index, model, heldEnd, values, p, holds);
      if (AtTop(onEdge, p, at)) return true;
      if (!climb) return false;
      double q[4] = {p[0], p[1], p[2], p[3]};
      double logLik = c.logLik;
      bool top = false;
      UntilBudgetEnds([&] {
        top = ClimbFrom(fit, model, onEdge, values, standard, heldEnd, held, q, &logLik);
        likelihood::Local there;
        const bool valued = top && model.terms(values, q, there);
        if (top) Pass();
        top = valued && there.gradient[edge] < 0.0;
      });
      if (logLik > c.logLik) {
        std::copy(q, q + 4, p);
        c.logLik = logLik;
      }
      return top;
    };
    if (!c.stationary) c.stationary = topOnEdge(raw);
    if (!c.stationary && climb && !AsLikelyAsALaw(model, standard, held, c.logLik, values.n)) {
      // The climb leaves the passes the comparisons with the laws after it
      // may take (each law's members next to it, and the judgement to the
      // model's digits): a climb that cannot end (towards a pole the
      // family's density has, along a ridge) does not keep the answer from
      // the law that is more likely.
      FitContext* context = FitContext::Current();
      const long left = context != nullptr ? context->Left() : FitContext::kNoBudget;
      // Only where at least as many passes are left for the climb itself.
      const bool kept = left != FitContext::kNoBudget && reserve > 0 && left > 2 * reserve;
      const long before = context != nullptr ? context->Passes() : 0;
      if (kept) context->Allow(left - reserve);
      bool onEdge = false;
      c.stationary = ClimbFrom(fit, model, natural, values, standard, heldEnd, held, p, &c.logLik, &onEdge);
      if (kept && !context->CancelAsked()) context->Allow(left - (context->Passes() - before));
      if (!c.stationary && onEdge && (context == nullptr || !context->BudgetEnded())) {
        // The climb may have stalled on a pole's edge.
        likelihood::Local at;
        UntilBudgetEnds([&] {
          const bool valued = model.terms(values, p, at);
          Pass();
          if (valued) c.stationary = topOnEdge(at);
        });
      }
    }
  }

  // The limit laws and special cases (with the end held, the laws of the
  // rows whose member keeps the law's end, fitted with their end held
  // there too). Where the climb spent the closing budget, each law is
  // still compared with the answer.
  c.limitsHeld = true;
  for (int r = 0; r < model.limitCount; ++r) {
    const LimitRow& row = model.limits[r];
    double q[4], lawLogLik = 0.0;
    if (!RowLaw(standard, row, held, q, &lawLogLik)) continue;
    const double tolerance = EquallyLikely(lawLogLik, values.n);
    if (c.logLik >= lawLogLik - tolerance) {
      c.asLikelyAsALaw = c.asLikelyAsALaw || c.logLik <= lawLogLik + tolerance;
      continue;
    }
    const FitContext* context = FitContext::Current();
    if (climb && (context == nullptr || !context->BudgetEnded())) {
      // The members next to the law, nearer and nearer; the ascent goes on
      // from the most likely.
      double best[4] = {}, bestLogLik = -HUGE_VAL;
      UntilBudgetEnds([&] {
        for (double t = 0.1; t >= kNearestMember; t /= 10.0) {
          double member[4] = {p[0], p[1], p[2], p[3]};
          likelihood::Local at;
          if (!row.member(q, t, member)) continue;
          const bool valued = model.terms(values, member, at);
          if (valued && at.value > bestLogLik) {
            bestLogLik = at.value;
            std::copy(member, member + 4, best);
          }
          Pass();
          if (valued && at.value >= lawLogLik - tolerance) break;
        }
      });
      if (bestLogLik > c.logLik) {
        const Natural there(index, model, heldEnd, values, best);
        c.stationary = ClimbFrom(fit, model, there, values, standard, heldEnd, held, best, &bestLogLik);
        std::copy(best, best + 4, p);
        c.logLik = bestLogLik;
        c.poleRule = false;
      }
    }
    if (c.logLik >= lawLogLik - tolerance) c.asLikelyAsALaw = c.asLikelyAsALaw || c.logLik <= lawLogLik + tolerance;
    if (c.logLik < lawLogLik - tolerance) {
      c.limitsHeld = false;
      c.weakest = row.name;
      c.shortBy = lawLogLik - c.logLik;
    }
  }
  const FitContext* context = FitContext::Current();
  if (c.Certified() || reserve == 0 || (context != nullptr && context->BudgetEnded())) return c;
  // Not certified to the digits of the sums: judged again to the digits
  // the model keeps at the answer, where those are fewer. An answer whose
  // likelihood differs from a law's by less than twice the model's own
  // rounding there is as likely as that law (neither above nor below it to
  // the digits the model can tell). A model whose rounding there passes
  // kMostRounding of the log-likelihood (a hundred times what two equally
  // likely laws may differ by) tells nothing apart: the answer stays
  // uncertified (a beta law with both shapes at 10^11 and more, its value
  // moving by whole units, would otherwise pass a fit 0.1 short of its
  // maximum as as likely as its gamma law).
  constexpr double kMostRounding = 1e-7;
  likelihood::Local at;
  const bool answerValued = model.terms(values, p, at);
  Pass();
  if (!answerValued) return c;
  const double rounding = 2.0 * ModelRounding(model, Natural(index, model, heldEnd, values, p), values, heldEnd, p, at);
  if (!(rounding > 0.0) || rounding > kMostRounding * std::max(std::fabs(c.logLik), static_cast<double>(values.n))) {
    return c;
  }
  c.limitsHeld = true;
  for (int r = 0; r < model.limitCount; ++r) {
    double q[4], lawLogLik = 0.0;
    if (!RowLaw(standard, model.limits[r], held, q, &lawLogLik)) continue;
    const double margin = EquallyLikely(lawLogLik, values.n) + rounding;
    if (std::fabs(c.logLik - lawLogLik) <= margin) c.asLikelyAsALaw = true;
    if (c.logLik < lawLogLik - margin) c.limitsHeld = false;
  }
  return c;
}

}  // namespace fitframe
