// The extreme value type IB distribution (smallest values): location tau, scale beta,
// F(x) = 1 - exp(-exp((x - tau) / beta)). Parameters: P1 tau, P2 beta. The
// calculations are those of DistExtremeValue for the smallest values.
#pragma once

#include "distributions/continuous/dist_extremevalue.h"

class DistExtremeValueIB;

// The root search of the maximum-likelihood scale reaches its object through
// these: called with an object the trampoline stores it as the target and
// answers 0; called without one it answers the target's
// ExtremeValueIBBeta(b), or 0 when no target is stored. The callback is the
// trampoline without an object.
double ExtremeValueIBBetaTrampoline(double b, DistExtremeValueIB* object);
double ExtremeValueIBBetaCallback(double b);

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
  // S0 = sum of exp(x / b) and S1 = sum of x exp(x / b) over the data of the document
  // being fitted; its root is the maximum-likelihood beta.
  double ExtremeValueIBBeta(double b);
  ScaleCallback BindScaleEquation() override;

 private:
  friend double ExtremeValueIBBetaTrampoline(double b, DistExtremeValueIB* object);
};
