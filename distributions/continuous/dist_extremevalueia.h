// The extreme value type IA distribution (largest values): location tau, scale beta,
// F(x) = exp(-exp(-(x - tau) / beta)). Parameters: P1 tau, P2 beta. The
// calculations are those of DistExtremeValue for the largest values.
#pragma once

#include "distributions/continuous/dist_extremevalue.h"

class ORV_EXPORT DistExtremeValueIA : public DistExtremeValue {
 public:
  DistExtremeValueIA();
  DistExtremeValueIA(const DistExtremeValueIA& other);
  ~DistExtremeValueIA() override;
  // The class's own assignment: the base assignment, then the class's own
  // members (the virtual assignment copies the base members only).
  DistExtremeValueIA& operator=(const DistExtremeValueIA& other);

 protected:
  // The likelihood equation of the scale, b - mean + S1(b) / S0(b) with
  // S0 = sum of exp(-x / b) and S1 = sum of x exp(-x / b) over the data of doc;
  // its root is the maximum-likelihood beta.
  static double ExtremeValueIABeta(tallyDoc* doc, double b);
};
