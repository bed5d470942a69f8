// The one likelihood ascent of the families' fits. A family gives its
// terms (the log-likelihood with its first and second derivatives in the
// ascent's coordinates, one pass over the data), its start (coordinates,
// or the fitted end the start sits on) and its limits (the gain that ends
// the ascent, the passes and the step allowed, where the ascent leaves for
// a limit law of the family); the ascent owns the loop, the status shown
// after each step with the cancel it checks, the start below a fitted end,
// the holds (a coordinate the ascent leaves where it is) and the answer,
// kept only where it is more likely than what the fit had.
#pragma once

#include <functional>
#include <type_traits>

#include "distributions/continuous/likelihood_newton.h"
#include "distributions/continuous/location_profile.h"
#include "distributions/distribution.h"
#include "shared/calcexcept.h"

namespace likelihood {

// One ascent of a fit with `Count` parameters. The status of every step
// taken is the fit's (`Distribution::ShowStatus`); a fit asked to stop ends
// as cancelled. An ascent made without the fit (a part of a fit's search
// that shows only where the search starts and ends) shows no steps of its
// own: each repeats the running fit's status (RepeatStatus).
template <int Count>
class Climb {
 public:
  Climb(Distribution& fit, const Limits& limits) : fit_(&fit), limits_(limits) {}
  explicit Climb(const Limits& limits) : fit_(nullptr), limits_(limits) {}

  // Shows the parameters p as the fit's status: the cancel is checked here.
  // Where a view is set (ShowAs), the parameters shown are the view's.
  void Show(double* p) {
    if (view_) {
      double viewed[Count];
      view_(static_cast<const double*>(p), viewed);
      if (!fit_->ShowStatus(viewed)) throw CalcException(kDistUserCancelId);
      return;
    }
    if (!fit_->ShowStatus(p)) throw CalcException(kDistUserCancelId);
  }
  // The parameters the fit shows for the ascent's parameters p:
  // `view(p, shown)` (Count of each; the family may keep them too), for an
  // ascent over a law of other terms than the fit's own.
  void ShowAs(std::function<void(const double*, double*)> view) { view_ = std::move(view); }

  // Holds the coordinate i at `value`: the ascent runs in the other
  // coordinates; the terms, parameters and limits see them all, and the
  // steps take the terms' derivatives in the free ones. The values at an
  // answer (At()) carry the free coordinates' derivatives first, in their
  // order, and the held ones' after them: how the likelihood would move
  // were a held coordinate let go.
  void Hold(int i, double value) {
    if (!held_[i]) ++heldCount_;
    held_[i] = true;
    heldValue_[i] = value;
  }
  // Every coordinate free again.
  void Free() {
    for (int i = 0; i < kMaxDimension; ++i) held_[i] = false;
    heldCount_ = 0;
  }
  bool Held(int i) const { return held_[i]; }
  // The free coordinates theta (dim of them) with the held ones put in
  // their places, into full.
  void Whole(int dim, const double* theta, double* full) const {
    int k = 0;
    for (int i = 0; i < dim + heldCount_ && i < kMaxDimension; ++i) {
      full[i] = held_[i] ? heldValue_[i] : theta[k++];
    }
  }

  // The ascent from theta (dim free coordinates, updated in place):
  // `terms(theta, local)` the family's log-likelihood (false where theta
  // has none), `parameters(theta, p)` the fit's parameters there (it may
  // answer false where theta gives none to show, which ends the ascent,
  // Limit, unshown), and `within(p)` false where the parameters of a step
  // leave for a limit of the family, which ends it too. The values at the
  // answer are At(), the evaluations made Passes(); the damped steps write
  // the values at the start into *startAt where given.
  template <class Terms, class Parameters, class Within>
  Ascent Run(int dim, double* theta, Terms&& terms, Parameters&& parameters, Within&& within,
             Local* startAt = nullptr) {
    dim_ = dim;
    at_ = Local();
    return Ascend(dim, theta, Evaluation(terms), Progress(parameters, within), startAt);
  }
  // The ascent of a climb made without the fit: no parameters to show.
  template <class Terms>
  Ascent Run(int dim, double* theta, Terms&& terms) {
    dim_ = dim;
    at_ = Local();
    const auto repeat = [](const double*) {
      RepeatStatus();
      return true;
    };
    return Ascend(dim, theta, Evaluation(terms), repeat, nullptr);
  }
  int Passes() const { return passes_; }
  // The limits of the next ascent.
  Limits& Limited() { return limits_; }

  // The closing ascent (likelihood::Improve, damped steps of at most 2)
  // from theta, or from below the fitted end where `onEnd`: true, theta at
  // its answer, where it reached more than `*before` (the start's own
  // value where null) by more than rounding.
  template <class Terms, class Parameters, class Within>
  bool Improve(int dim, double* theta, bool onEnd, double range, const double* before,
               Terms&& terms, Parameters&& parameters, Within&& within) {
    dim_ = dim;
    return likelihood::Improve(dim, theta, onEnd, range, limits_.stop, limits_.maxPasses, before,
                               Evaluation(terms), Progress(parameters, within), nullptr,
                               limits_.fullStepTest);
  }

  // The start of an ascent whose coordinate 0, the logarithm of the gap
  // below the smallest value, sits on that value (no likelihood there): the
  // best of the gaps of BestLogGap (range the data's range) into theta[0].
  template <class Terms>
  bool StartBelowEnd(int dim, double range, double* theta, Terms&& terms) {
    dim_ = dim;
    const auto value = [&](double lg, double* v) {
      theta[0] = lg;
      Local local;
      if (!Evaluate(theta, terms, local)) return false;
      *v = local.value;
      return true;
    };
    return BestLogGap(range, value, &theta[0]);
  }

  // The closing ascent of a law whose parameters x are a lower end x[0]
  // and Count - 1 positive ones x[1..], in the coordinates ln(x1 - x[0])
  // (with `freeEnd`; x[0] stays otherwise) and the logarithms of the
  // others; `terms` works in those coordinates. A free end sitting on the
  // smallest value x1 gives that value no likelihood when the shape
  // x[shape] is above 1 (the ascent then starts from the best gap below it)
  // and an unbounded one when not (x stays). Each step is shown; the ascent
  // ends where the end runs more than kFarGap ranges below x1. x changes
  // only where the likelihood found is higher. Answers whether the ascent
  // converged (or stalled where rounding lets no step gain) with x at its
  // answer (or at a start it could not better). The limits' stop, passes
  // and full-step test hold; its steps are damped ones of at most 2.
  template <class Terms>
  bool RefineLowerEnd(double* x, bool freeEnd, double x1, double range, int shape,
                      Terms&& terms) {
    constexpr int k = Count - 1;
    const int o = freeEnd ? 1 : 0;
    const double held = x[0];
    auto toParameters = [&](const double* theta, double* out) {
      out[0] = freeEnd ? x1 - ExpOf(theta[0]) : held;
      for (int i = 1; i <= k; ++i) out[i] = ExpOf(theta[o + i - 1]);
    };
    const bool onEnd = freeEnd && !(x[0] < x1);
    if (onEnd && !(x[shape] > 1.0)) return false;
    double theta[kMaxDimension];
    if (freeEnd && !onEnd) theta[0] = LogOf(x1 - x[0]);
    for (int i = 1; i <= k; ++i) theta[o + i - 1] = LogOf(x[i]);
    auto progress = [&](const double* th) {
      double shown[kMaxDimension + 1];
      toParameters(th, shown);
      Show(shown);
      if (freeEnd && !(shown[shape] > 1.0) && x1 - shown[0] < poleGap_ * range) return false;
      return !freeEnd || x1 - shown[0] < kFarGap * range;
    };
    dim_ = k + o;
    Ascent end = Ascent::Outside;
    const bool improved =
        likelihood::Improve(k + o, theta, onEnd, range, limits_.stop, limits_.maxPasses, nullptr,
                            Evaluation(terms), progress, &end, limits_.fullStepTest);
    const bool top = end == Ascent::Converged || end == Ascent::Stalled;
    if (!improved) return top && !onEnd;
    double result[kMaxDimension + 1];
    toParameters(theta, result);
    if (freeEnd && !(result[0] < x1)) return false;
    for (int i = 0; i <= k; ++i) x[i] = result[i];
    return top;
  }

  // Ends RefineLowerEnd's ascents (Limit) once the end lies within `gap`
  // ranges below the smallest value with the shape at most 1: a law whose
  // likelihood rises without bound as the end nears that value, where the
  // steps would only walk the end's logarithmic gap down one step at a
  // time to the last double below it. 0 (the default) never ends them.
  void StopNearPole(double gap) { poleGap_ = gap; }

  // The values at the answer of the last ascent: with holds, the free
  // coordinates' derivatives first, then the held ones' (Hold).
  const Local& At() const { return at_; }

  // The answer p (Count parameters) of log-likelihood `value`, kept where
  // it is the first or more likely than the one kept.
  bool Keep(const double* p, double value) {
    if (kept_ && !(value > keptValue_)) return false;
    for (int i = 0; i < Count; ++i) keptP_[i] = p[i];
    keptValue_ = value;
    kept_ = true;
    return true;
  }
  // The answer kept, into p; false (p untouched) where none is.
  bool Store(double* p) const {
    if (!kept_) return false;
    for (int i = 0; i < Count; ++i) p[i] = keptP_[i];
    return true;
  }

 private:
  // The step loop the limits name.
  template <class Evaluate, class Progress>
  Ascent Ascend(int dim, double* theta, const Evaluate& evaluate, const Progress& progress,
               Local* startAt) {
    return limits_.steps == likelihood::Steps::Newton
               ? NewtonAscent(dim, theta, limits_.stop, limits_.maxPasses, limits_.maxStep,
                              evaluate, progress, at_, passes_)
               : Maximise(dim, theta, limits_.stop, limits_.maxPasses, limits_.maxStep,
                          evaluate, progress, at_, passes_, limits_.fullStepTest, startAt);
  }
  // The evaluation and the progress of the step loops: the family's terms,
  // and each step's parameters shown, then tested against the limits.
  template <class Terms>
  auto Evaluation(Terms& terms) {
    return [this, &terms](const double* th, Local& local) { return Evaluate(th, terms, local); };
  }
  template <class Parameters, class Within>
  auto Progress(Parameters& parameters, Within& within) {
    return [this, &parameters, &within](const double* th) {
      double shown[Count];
      if (!Expanded(th, parameters, shown)) return false;
      Show(shown);
      return static_cast<bool>(within(static_cast<const double*>(shown)));
    };
  }
  // The family's terms at theta with the held coordinates put back in,
  // their derivatives in the free coordinates first and in the held ones
  // after them.
  template <class Terms>
  bool Evaluate(const double* theta, Terms& terms, Local& local) {
    if (heldCount_ == 0) return terms(theta, local);
    const int total = dim_ + heldCount_ < kMaxDimension ? dim_ + heldCount_ : kMaxDimension;
    double full[kMaxDimension] = {};
    Whole(dim_, theta, full);
    int order[kMaxDimension];
    int k = 0;
    for (int i = 0; i < total; ++i) {
      if (!held_[i]) order[k++] = i;
    }
    for (int i = 0; i < total; ++i) {
      if (held_[i]) order[k++] = i;
    }
    bool trailing = true;  // the held coordinates the last: no reordering
    for (int i = 0; i < total; ++i) trailing = trailing && order[i] == i;
    if (trailing) return terms(static_cast<const double*>(full), local);
    Local own;
    if (!terms(static_cast<const double*>(full), own)) return false;
    local.value = own.value;
    for (int i = 0; i < total; ++i) {
      local.gradient[i] = own.gradient[order[i]];
      for (int j = 0; j < total; ++j) local.hessian[i][j] = own.hessian[order[i]][order[j]];
    }
    return true;
  }
  template <class Parameters>
  bool Expanded(const double* theta, Parameters& parameters, double* p) {
    double full[kMaxDimension] = {};
    if (heldCount_ > 0) Whole(dim_, theta, full);
    const double* th = heldCount_ > 0 ? full : theta;
    if constexpr (std::is_same_v<decltype(parameters(th, p)), bool>) {
      return parameters(th, p);
    } else {
      parameters(th, p);
      return true;
    }
  }

  Distribution* fit_;
  Limits limits_;
  std::function<void(const double*, double*)> view_;
  Local at_;
  int passes_ = 0;
  int dim_ = 0;
  int heldCount_ = 0;
  bool held_[kMaxDimension] = {};
  double heldValue_[kMaxDimension] = {};
  double poleGap_ = 0.0;
  bool kept_ = false;
  double keptValue_ = 0.0;
  double keptP_[Count] = {};
};

}  // namespace likelihood
