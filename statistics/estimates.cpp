// The estimate, goodness-of-fit and ranking steps. They wait for the
// distribution families: until then each step leaves its state bit clear,
// so callers see the step as failed.
#include "statistics/internal.h"

void tallyDoc::CalculateMoments() {
  if (!IsState(kStateBaseStatistics)) return;
  ClearState(kStateMoments);
}

void tallyDoc::CalculateMle() {
  if (!IsState(kStateBaseStatistics)) return;
  ClearState(kStateMle);
  currentDistribution = nullptr;
}

void tallyDoc::CalculateGof() {
  int needs = kStateBaseStatistics | kStateHistograms | kStateMoments;
  if (mleEstimatesUsed) needs |= kStateMle;
  if (!IsState(needs)) return;
  ClearState(kStateGof);
}

void tallyDoc::CalculateRankwise() {
  int needs = kStateBaseStatistics | kStateHistograms | kStateMoments | kStateGof;
  if (mleEstimatesUsed) needs |= kStateMle;
  if (!IsState(needs)) return;
  ClearState(kStateRankwise);
}
