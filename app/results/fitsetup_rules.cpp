/*
 * Decides which distributions can be chosen, whether a fixed lower bound is acceptable, and how
 * the document's three distribution lists follow a selection. The first two work on plain values,
 * with an overload that reads them from the document. The last edits the lists in place and clears
 * the estimate states when it adds an entry.
 */
#include "app/results/fitsetup_rules.h"

#include <cmath>

#include "app/resources/strings.h"
#include "distributions/catalogue.h"
#include "distributions/distlist.h"
#include "platform/realtext.h"
#include "shared/barray.h"
#include "statistics/tallydoc.h"

namespace {

constexpr int kContinuous = 1;
constexpr int kDiscrete = 2;
constexpr double kBoundTolerance = 0x1p-50;
constexpr int kLimitDigits = 15;

}  // namespace

std::vector<int> OfferedDistributions(bool statisticsKnown, int dataType, bool forceDiscreteOff) {
  std::vector<int> offered;
  const int count = MaxDistributionNumber();
  for (int i = 0; i < count; ++i) {
    const int kind = DistributionType(i);
    bool offer = false;
    if (!statisticsKnown) {
      offer = true;
    } else if (dataType == 0) {
      // Data of either kind lose just the discrete distributions when those are ruled out; with
      // dataType 2 the same flag leaves nothing to offer.
      offer = !(kind == kDiscrete && forceDiscreteOff);
    } else if (dataType == 1) {
      offer = kind == kContinuous;
    } else if (dataType == 2 && !forceDiscreteOff) {
      offer = kind == kDiscrete;
    }
    if (offer) offered.push_back(i);
  }
  return offered;
}

std::vector<int> OfferedDistributions(tallyDoc& doc) {
  return OfferedDistributions(doc.IsState(kStateBaseStatistics), doc.DistributionType(),
                              doc.ForceDiscreteOff());
}

bool LowerBoundAccepted(double bound, double limit) {
  // For a limit of 8 the bound may exceed it by 2^-47; for a limit of 0 there is no slack. NaN
  // makes the comparison false.
  return bound - limit <= std::fabs(limit) * kBoundTolerance;
}

std::string LowerBoundRefusal(double limit) {
  return ProgramString(IDS_BOUND_ABOVE_LIMIT) + RealText(limit, kLimitDigits);
}

bool ReconcileDistributionLists(tallyDoc& doc, const BArray& selection) {
  bool changed = false;
  bool added = false;
  DistributionList* const lists[] = {doc.momentList, doc.mleList, doc.gofList};
  const int count = MaxDistributionNumber();
  for (int i = 0; i < count; ++i) {
    const bool chosen = selection.Test(i);
    for (DistributionList* list : lists) {
      if (chosen && list->Absent(i)) {
        // Each list gets an object of its own; if none can be created, the list stays as it was.
        if (Distribution* d = CreateDistribution(i)) {
          list->Add(d);
          added = changed = true;
        }
      } else if (!chosen) {
        while (list->Delete(i)) changed = true;
      }
    }
  }
  // Removals alone leave the estimate states standing, since the remaining entries keep their
  // results.
  if (added) doc.ClearState(kStateMoments | kStateMle);
  return changed;
}
