// The extreme value type IA distribution (largest values).
#include "distributions/continuous/dist_extremevalueia.h"

#include "distributions/callback_binding.h"
#include "distributions/catalogue.h"
#include "distributions/internal.h"

double ExtremeValueIABetaTrampoline(double b, DistExtremeValueIA* object) {
  return EquationTrampoline<DistExtremeValueIA, 1>(b, object,
                                                    &DistExtremeValueIA::ExtremeValueIABeta);
}

double ExtremeValueIABetaCallback(double b) { return ExtremeValueIABetaTrampoline(b, nullptr); }

DistExtremeValueIA::DistExtremeValueIA() : DistExtremeValue(Tail::kLargest, kDistExtremeValueIA) {}

DistExtremeValueIA::DistExtremeValueIA(const DistExtremeValueIA& other) : DistExtremeValue(other) {}

DistExtremeValueIA::~DistExtremeValueIA() {
  CallbackBinding<DistExtremeValueIA, 1>::Release(this);
}

DistExtremeValueIA& DistExtremeValueIA::operator=(const DistExtremeValueIA& other) {
  DistExtremeValue::operator=(other);
  return *this;
}

double DistExtremeValueIA::ExtremeValueIABeta(double b) { return ScaleEquation(b); }

DistExtremeValue::ScaleCallback DistExtremeValueIA::BindScaleEquation() {
  ExtremeValueIABetaTrampoline(0.0, this);
  return ExtremeValueIABetaCallback;
}
