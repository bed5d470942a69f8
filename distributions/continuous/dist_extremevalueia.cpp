// The extreme value type IA distribution (largest values).
#include "distributions/continuous/dist_extremevalueia.h"

#include "distributions/catalogue.h"
#include "distributions/internal.h"

namespace {

DistExtremeValueIA* g_betaTarget = nullptr;

}  // namespace

double ExtremeValueIABetaTrampoline(double b, DistExtremeValueIA* object) {
  if (object != nullptr) {
    g_betaTarget = object;
    return 0.0;
  }
  if (g_betaTarget == nullptr) return 0.0;
  return g_betaTarget->ExtremeValueIABeta(b);
}

double ExtremeValueIABetaCallback(double b) { return ExtremeValueIABetaTrampoline(b, nullptr); }

DistExtremeValueIA::DistExtremeValueIA() : DistExtremeValue(Tail::kLargest, kDistExtremeValueIA) {}

DistExtremeValueIA::DistExtremeValueIA(const DistExtremeValueIA& other) : DistExtremeValue(other) {}

DistExtremeValueIA::~DistExtremeValueIA() {
  if (g_betaTarget == this) g_betaTarget = nullptr;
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
