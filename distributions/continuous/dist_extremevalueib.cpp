// The extreme value type IB distribution (smallest values).
#include "distributions/continuous/dist_extremevalueib.h"

#include "distributions/catalogue.h"
#include "distributions/internal.h"

namespace {

DistExtremeValueIB* g_betaTarget = nullptr;

}  // namespace

double ExtremeValueIBBetaTrampoline(double b, DistExtremeValueIB* object) {
  if (object != nullptr) {
    g_betaTarget = object;
    return 0.0;
  }
  if (g_betaTarget == nullptr) return 0.0;
  return g_betaTarget->ExtremeValueIBBeta(b);
}

double ExtremeValueIBBetaCallback(double b) { return ExtremeValueIBBetaTrampoline(b, nullptr); }

DistExtremeValueIB::DistExtremeValueIB() : DistExtremeValue(Tail::kSmallest, kDistExtremeValueIB) {}

DistExtremeValueIB::DistExtremeValueIB(const DistExtremeValueIB& other) : DistExtremeValue(other) {}

DistExtremeValueIB::~DistExtremeValueIB() {
  if (g_betaTarget == this) g_betaTarget = nullptr;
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
