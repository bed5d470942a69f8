// The extreme value type IB distribution (smallest values).
#include "distributions/continuous/dist_extremevalueib.h"

#include "distributions/catalogue.h"
#include "distributions/internal.h"

// Binds the shared extreme value code to the smallest values; fitting, probabilities and variates
// all branch on the tail given here.
DistExtremeValueIB::DistExtremeValueIB() : DistExtremeValue(Tail::kSmallest, kDistExtremeValueIB) {}

DistExtremeValueIB::DistExtremeValueIB(const DistExtremeValueIB& other) : DistExtremeValue(other) {}

DistExtremeValueIB::~DistExtremeValueIB() = default;

DistExtremeValueIB& DistExtremeValueIB::operator=(const DistExtremeValueIB& other) {
  DistExtremeValue::operator=(other);
  return *this;
}

// With all data equal, s1 about the maximum is 0 and the result is b, so no positive root exists.
double DistExtremeValueIB::ExtremeValueIBBeta(tallyDoc* doc, double b) {
  return ScaleEquation(doc, Tail::kSmallest, b);
}
