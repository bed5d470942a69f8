// The extreme value type IB distribution (smallest values): location tau, scale beta,
// F(x) = 1 - exp(-exp((x - tau) / beta)). Parameters: P1 tau, P2 beta. The
// calculations are those of DistExtremeValue for the smallest values.
#pragma once

#include "distributions/continuous/dist_extremevalue.h"

class ORV_EXPORT DistExtremeValueIB : public DistExtremeValue {
 public:
  DistExtremeValueIB();
  DistExtremeValueIB(const DistExtremeValueIB& other);
  ~DistExtremeValueIB() override;
  // The class's own assignment: the base assignment, then the class's own
  // members (the virtual assignment copies the base members only).
  DistExtremeValueIB& operator=(const DistExtremeValueIB& other);

 protected:
  // The likelihood equation of the scale, mean + b - S1(b) / S0(b) with
  // S0 = sum of exp(x / b) and S1 = sum of x exp(x / b) over the data of doc;
  // its root is the maximum-likelihood beta.
  static double ExtremeValueIBBeta(tallyDoc* doc, double b);
};
