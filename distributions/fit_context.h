// The context of one running estimator: the object fitted (its status and
// its cancel), the passes over the data its iterations made, whether those
// passes show the status again, the object the minimisers' plain progress
// callback reports to, and the budget of passes the fit may spend. The
// estimation driver makes one for each estimator it runs and the fit's
// steps report their passes to it, so that a fit's passes and status belong
// to that fit alone; an estimator run inside another (a limit law fitted
// for a comparison, a family that fits through another) has a context of
// its own inside the outer one, and its passes count for both.
#pragma once

#include <functional>

#include "platform/api.h"

class Distribution;

class FitContext {
 public:
  // No budget: a fit may pass over the data as often as its steps ask.
  static constexpr long kNoBudget = -1;

  // The context of the estimator `fit`, current until it is destroyed (the
  // one it replaces is current again then).
  explicit FitContext(Distribution& fit);
  ~FitContext();
  FitContext(const FitContext&) = delete;
  FitContext& operator=(const FitContext&) = delete;

  // The context of the estimator running now on this thread (null outside
  // every estimator).
  static FitContext* Current();

  Distribution& Fit() const { return *fit_; }
  // The context this one runs inside (null for the outermost).
  FitContext* Outer() const { return outer_; }
  // The fit whose status the passes show again: the outermost running
  // estimator's (a fit run inside another shows the outer one's status).
  Distribution& Shown() const;

  // ---- passes ----
  // A pass over the data (or over a sample of them: every evaluation of a
  // likelihood counts one, or its share where a PassShare says so), counted
  // for this context and every one around it; a pass beyond the budget ends
  // the fit's steps (BudgetEnded).
  void CountPass();
  // The same for the context `context`, or for no fit where it is null
  // (the pass still counts for LikelihoodPassCount).
  static void Count(FitContext* context);
  // After a pass that no status report of its own follows: counted, the
  // running fit's last status shown again (unless the passes are quiet)
  // and its cancel checked, as a report would (CalcException(232)).
  void AfterPass();
  // AfterPass without the count.
  void RepeatStatus();
  // The outermost running fit's last status shown again (unless the
  // passes are quiet); whether that fit goes on (no cancel asked).
  bool ShowOutermostStatus() const;
  // Whether the user asked this fit, or the one it runs inside, to stop.
  bool CancelAsked() const;
  // The passes counted, a pass begun counting whole.
  long Passes() const { return Whole(passes_); }
  // A count of passes with its shares, a pass begun counting whole.
  static long Whole(double passes);

  // ---- status ----
  // The fitted object showed a status (with parameters p, or none): the
  // passes after it show that status again. With parameters, they are the
  // fit's last point shown (LastShown).
  void StatusShown(const double* p, int count);
  // The parameters the fit showed last (false where it showed none).
  bool LastShown(double* p) const;
  // While quiet (this context or one around it), the passes check the
  // cancel without showing the status.
  void Quiet(bool quiet) { quiet_ = quiet; }

  // ---- parameters shown in the data's coordinates ----
  // A fit that runs in coordinates of its own (the standardised data)
  // shows its status, and leaves its parameters after a failure, in the
  // data's: `back(p)` carries the fit's parameters p there.
  void ShowBackBy(std::function<void(double* p)> back) { back_ = std::move(back); }
  // p carried back (unchanged where the fit runs in the data's coordinates).
  void Back(double* p) const {
    if (back_) back_(p);
  }
  // The context of the estimator `fit` (null where none runs it).
  static FitContext* Of(const Distribution& fit);

  // ---- the plain progress callback of the minimisers ----
  void ReportTo(Distribution* object) { progress_ = object; }
  Distribution* ReportsTo() const { return progress_; }

  // ---- budget ----
  // From now on at most `passes` more passes (kNoBudget: no limit); the
  // pass past them ends the fit's steps: the budget's end is thrown as a
  // cancel (CalcException(232)), which every step passes on, and
  // BudgetEnded() tells the driver that it was no user's cancel.
  void Allow(long passes);
  bool BudgetEnded() const { return budgetEnded_; }
  // The passes left of the budget (kNoBudget: no limit).
  long Left() const {
    return limit_ == kNoBudget ? kNoBudget : static_cast<long>(limit_ - passes_);
  }
  // The budget's end has been handled: the fit goes on (under a new Allow).
  void ClearBudgetEnd() { budgetEnded_ = false; }

 private:
  Distribution* fit_;
  FitContext* outer_;
  Distribution* progress_ = nullptr;
  std::function<void(double*)> back_;
  double passes_ = 0.0;
  double limit_ = kNoBudget;  // the count of passes_ that ends the steps
  bool budgetEnded_ = false;
  bool shown_ = false;
  bool quiet_ = false;
  double last_[6] = {};
  int lastCount_ = 0;
};

// While one lives, each pass counts `share` of a pass (of the share around
// it): the evaluations of a search that explores a sample of the values,
// `share` the sample's part of them, count as the passes over all the values
// they cost.
class ORV_EXPORT PassShare {
 public:
  explicit PassShare(double share);
  ~PassShare();
  PassShare(const PassShare&) = delete;
  PassShare& operator=(const PassShare&) = delete;

 private:
  double outer_;
};

// While one lives, the passes counted are those of a limit law fitted for
// the certification of another family's fit (LimitLawPassCount): the law's
// own fit, kept with the data and shared by every family that compares
// with it.
class ORV_EXPORT LawPasses {
 public:
  LawPasses();
  ~LawPasses();
  LawPasses(const LawPasses&) = delete;
  LawPasses& operator=(const LawPasses&) = delete;
};
