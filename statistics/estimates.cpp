// The estimate drivers: every chosen distribution is fitted by moments
// (step 4) and by maximum likelihood (step 5), each by its own estimator.
#include "distributions/distlist.h"
#include "distributions/distribution.h"
#include "statistics/internal.h"

using tallydoc_internal::Guarded;

namespace {

// The fixed-bound estimators serve continuous distributions that have a
// lower bound; every other entry gets the plain estimator.
bool UsesFixedBound(bool fixedBoundUsed, const Distribution& e) {
  return fixedBoundUsed && e.Type() == kDistContinuous && e.Bound() != kBoundNone;
}

}  // namespace

namespace tallydoc_internal {

void MarkNotEstimated(DistributionList* list, Distribution* from) {
  for (Distribution* e = from; e != nullptr; e = list->Next(e)) {
    e->EstimateDone(false);
    e->CalcError(kDistMathFaultId);
  }
}

}  // namespace tallydoc_internal

void tallyDoc::CalculateMoments() {
  if (!IsState(kStateBaseStatistics)) return;
  ClearState(kStateMoments);
  // Moment estimates are closed forms or short: no progress, no cancel.
  Distribution* e = nullptr;
  const bool ok = Guarded([&] {
    for (e = momentList->Next(nullptr); e != nullptr; e = momentList->Next(e)) {
      if (UsesFixedBound(fixedBoundUsed, *e)) {
        e->MomBound(this, fixedBound);
      } else {
        e->Mom(this);
      }
    }
  });
  if (!ok) {
    // A fault that escaped an estimator: that entry and the ones not yet
    // fitted fail with the math-error message.
    tallydoc_internal::MarkNotEstimated(momentList, e);
    return;
  }
  SetState(kStateMoments);
}

void tallyDoc::CalculateMle() {
  if (!IsState(kStateBaseStatistics)) return;
  ClearState(kStateMle);  // also marks every entry not estimated
  cancelRequested = false;
  Distribution* e = nullptr;
  const bool ok = Guarded([&] {
    for (e = mleList->Next(nullptr); e != nullptr; e = mleList->Next(e)) {
      if (cancelRequested) {
        // The user stopped the step: the remaining entries are cancelled
        // without running.
        e->UserCancel(true);
        continue;
      }
      e->UserCancel(false);
      currentDistribution = e;
      if (statusCallback != nullptr) e->GetStatus(statusCallback);
      if (UsesFixedBound(fixedBoundUsed, *e)) {
        e->MleBound(this, fixedBound);
      } else {
        e->Mle(this);
      }
    }
  });
  currentDistribution = nullptr;
  if (!ok) {
    tallydoc_internal::MarkNotEstimated(mleList, e);
    return;
  }
  if (!cancelRequested) SetState(kStateMle);
}
