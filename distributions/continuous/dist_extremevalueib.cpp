// The extreme value type IB distribution (smallest values).
#include "distributions/continuous/dist_extremevalueib.h"

#include "distributions/callback_binding.h"
#include "distributions/catalogue.h"
#include "distributions/internal.h"

double ExtremeValueIBBetaTrampoline(double b, DistExtremeValueIB* object) {
  return EquationTrampoline<DistExtremeValueIB, 1>(b, object,
                                                    &DistExtremeValueIB::ExtremeValueIBBeta);
}

double ExtremeValueIBBetaCallback(double b) { return ExtremeValueIBBetaTrampoline(b, nullptr); }

DistExtremeValueIB::DistExtremeValueIB() : DistExtremeValue(Tail::kSmallest, kDistExtremeValueIB) {}

DistExtremeValueIB::DistExtremeValueIB(const DistExtremeValueIB& other) : DistExtremeValue(other) {}

DistExtremeValueIB::~DistExtremeValueIB() {
  CallbackBinding<DistExtremeValueIB, 1>::Release(this);
}

DistExtremeValueIB& DistExtremeValueIB::operator=(const DistExtremeValueIB& other) {
  DistExtremeValue::operator=(other);
  return *this;
}

double DistExtremeValueIB::ExtremeValueIBBeta(double b) { return ScaleEquation(b); }

DistExtremeValue::ScaleCallback DistExtremeValueIB::BindScaleEquation() {
  ExtremeValueIBBetaTrampoline(0.0, this);
  return ExtremeValueIBBetaCallback;
}
