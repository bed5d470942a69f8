#include "distributions/fit_context.h"

#include <algorithm>
#include <cmath>

#include "distributions/distribution.h"
#include "distributions/passes.h"
#include "shared/calcexcept.h"

namespace {

// The estimator running now on this thread: each context finds the one it
// replaces here and puts it back when it ends.
thread_local FitContext* t_current = nullptr;

// The passes of every fit of the process, for the benchmarks and tests that
// measure a whole step by them.
thread_local double t_processPasses = 0.0;

// The part of a pass each pass counts (PassShare).
thread_local double t_share = 1.0;

// The passes of the limit laws' fits made for certifications, and how many
// LawPasses live now.
thread_local double t_lawPasses = 0.0;
thread_local int t_lawDepth = 0;

}  // namespace

FitContext::FitContext(Distribution& fit) : fit_(&fit), outer_(t_current) { t_current = this; }

FitContext::~FitContext() { t_current = outer_; }

FitContext* FitContext::Current() { return t_current; }

FitContext* FitContext::Of(const Distribution& fit) {
  for (FitContext* c = t_current; c != nullptr; c = c->outer_) {
    if (c->fit_ == &fit) return c;
  }
  return nullptr;
}

Distribution& FitContext::Shown() const {
  const FitContext* outermost = this;
  while (outermost->outer_ != nullptr) outermost = outermost->outer_;
  return *outermost->fit_;
}

void FitContext::CountPass() { Count(this); }

void FitContext::Count(FitContext* context) {
  t_processPasses += t_share;
  if (t_lawDepth > 0) t_lawPasses += t_share;
  for (FitContext* c = context; c != nullptr; c = c->outer_) {
    c->passes_ += t_share;
    // The fit's steps end at the pass past its budget; an outer fit whose
    // budget ends inside an inner one ends the inner one's steps as well:
    // the inner fit, whose own budget did not end, passes the end on.
    if (c->limit_ != kNoBudget && c->passes_ > c->limit_) {
      // The pass was made: its status is shown as after every pass; a
      // cancel asked there ends the fit as the user's cancel.
      if (context->ShowOutermostStatus() && !context->CancelAsked()) c->budgetEnded_ = true;
      throw CalcException(kDistUserCancelId);
    }
  }
}

void FitContext::AfterPass() {
  CountPass();
  RepeatStatus();
}

void FitContext::RepeatStatus() {
  if (!ShowOutermostStatus() || fit_->Cancelled()) throw CalcException(kDistUserCancelId);
}

bool FitContext::ShowOutermostStatus() const {
  // The outermost fit shows its status again: the status texts are the
  // user's running fit, whatever it fits on the way.
  const FitContext* outermost = this;
  bool quiet = quiet_;
  while (outermost->outer_ != nullptr) {
    outermost = outermost->outer_;
    quiet = quiet || outermost->quiet_;
  }
  Distribution& shown = *outermost->fit_;
  // A cancel asked ends the fit with no text after.
  if (CancelAsked()) return false;
  return outermost->shown_ && !quiet ? shown.ShowStatus(nullptr) : !shown.Cancelled();
}

bool FitContext::CancelAsked() const {
  for (const FitContext* c = this; c != nullptr; c = c->outer_) {
    if (c->fit_->Cancelled()) return true;
  }
  return false;
}

void FitContext::StatusShown(const double* p, int count) {
  shown_ = true;
  if (p == nullptr) return;
  lastCount_ = std::clamp(count, 0, 6);
  std::copy(p, p + lastCount_, last_);
}

bool FitContext::LastShown(double* p) const {
  if (lastCount_ == 0) return false;
  std::copy(last_, last_ + lastCount_, p);
  return true;
}

void FitContext::Allow(long passes) {
  budgetEnded_ = false;
  limit_ = passes == kNoBudget ? kNoBudget : passes_ + static_cast<double>(passes);
}

long FitContext::Whole(double passes) {
  // (Shares that add up to a whole pass may leave it a rounding below.)
  return static_cast<long>(std::ceil(passes - 1e-9));
}

PassShare::PassShare(double share) : outer_(t_share) { t_share = share * outer_; }

PassShare::~PassShare() { t_share = outer_; }

long LikelihoodPassCount() { return FitContext::Whole(t_processPasses); }

long LimitLawPassCount() { return FitContext::Whole(t_lawPasses); }

LawPasses::LawPasses() { ++t_lawDepth; }

LawPasses::~LawPasses() { --t_lawDepth; }
