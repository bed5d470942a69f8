// The extreme value type IA distribution (largest values).
#include "distributions/continuous/dist_extremevalueia.h"

#include "distributions/catalogue.h"
#include "distributions/internal.h"

// Binds the shared extreme value code to the largest values by handing the base a fixed tail and
// index.
DistExtremeValueIA::DistExtremeValueIA() : DistExtremeValue(Tail::kLargest, kDistExtremeValueIA) {}

DistExtremeValueIA::DistExtremeValueIA(const DistExtremeValueIA& other) : DistExtremeValue(other) {}

DistExtremeValueIA::~DistExtremeValueIA() = default;

DistExtremeValueIA& DistExtremeValueIA::operator=(const DistExtremeValueIA& other) {
  DistExtremeValue::operator=(other);
  return *this;
}

// Static, so the tail is named here; b must not be zero, as the sums divide by it.
double DistExtremeValueIA::ExtremeValueIABeta(tallyDoc* doc, double b) {
  return ScaleEquation(doc, Tail::kLargest, b);
}
