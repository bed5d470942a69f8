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

void tallyDoc::CalculateMoments() {
  if (!IsState(kStateBaseStatistics)) return;
  ClearState(kStateMoments);
  // Moment estimates are closed forms or short: no progress, no cancel.
  const bool ok = Guarded([&] {
    for (Distribution* e = momentList->Next(nullptr); e != nullptr; e = momentList->Next(e)) {
      if (UsesFixedBound(fixedBoundUsed, *e)) {
        e->MomBound(this, fixedBound);
      } else {
        e->Mom(this);
      }
    }
  });
  if (ok) SetState(kStateMoments);
}

void tallyDoc::CalculateMle() {
  if (!IsState(kStateBaseStatistics)) return;
  ClearState(kStateMle);  // also marks every entry not estimated
  cancelRequested = false;
  const bool ok = Guarded([&] {
    for (Distribution* e = mleList->Next(nullptr); e != nullptr; e = mleList->Next(e)) {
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
  if (ok && !cancelRequested) SetState(kStateMle);
}
