#include "graphs/scale.h"

#include <cfloat>
#include <cmath>
#include <cstdlib>

namespace {

// Bounds whose magnitude leaves room for the scaling by powers of ten.
constexpr double kLargest = DBL_MAX / 1e16;
constexpr double kSmallest = 1e16 * DBL_MIN;

bool Usable(double v) {
  const double a = std::fabs(v);
  return a < kLargest && (v == 0.0 || a > kSmallest);
}

double Pow10(int n) { return std::pow(10.0, n); }

struct Step {
  double size;        // scaled units
  int spans[5];       // accepted spans, then 0
  int extraFrom;      // spans from this one on need the extra digit (0: none)
};

}  // namespace

graphScale::graphScale(double min, double max) : minData(min), maxData(max) {
  goodData = calcScale();
}

bool graphScale::SetData(double min, double max) {
  minData = min;
  maxData = max;
  goodData = calcScale();
  return goodData;
}

bool graphScale::calcScale() {
  if (!(minData < maxData)) return false;
  if (!Usable(minData) || !Usable(maxData)) return false;

  // Both bounds are finite and bounded, so their difference and the powers of
  // ten below are finite.
  const int L = static_cast<int>(std::floor(std::log10(maxData - minData)));
  logRange = L;
  const double toScaled = Pow10(1 - L);
  double lo = std::floor(toScaled * minData);
  double hi = std::ceil(toScaled * maxData);
  const double d = hi - lo;
  extraScale = false;
  if (!(d >= 10.0)) return false;

  static constexpr Step kSteps[] = {{2.0, {10, 12, 14, 16, 18}, 10},
                                    {5.0, {20, 25, 30, 35, 40}, 20},
                                    {10.0, {40, 50, 60, 70, 80}, 0},
                                    {20.0, {80, 100, 120, 0, 0}, 100}};
  const Step* step = nullptr;
  if (d <= 16.0) {
    step = &kSteps[0];
  } else if (d <= 35.0) {
    step = &kSteps[1];
  } else if (d <= 70.0) {
    step = &kSteps[2];
  } else if (d <= 100.0) {
    step = &kSteps[3];
  } else if (d == 101.0) {
    hi -= 1.0;  // the axis may end just below maxData
    step = &kSteps[3];
  } else {
    return false;
  }

  const double s = step->size;
  scaleBound = s * std::floor(lo / s);
  const double upper = s * std::ceil(hi / s);
  scaleRange = upper - scaleBound;
  const double toData = Pow10(L - 1);
  lowBound = toData * scaleBound;
  range = toData * upper - lowBound;

  int tickCount = 0;
  for (int i = 0; i < 5 && step->spans[i] != 0; ++i) {
    if (scaleRange == step->spans[i]) tickCount = step->spans[i] / static_cast<int>(s) + 1;
  }
  if (tickCount == 0) return false;
  ticks = tickCount;
  extraScale = step->extraFrom != 0 && scaleRange >= step->extraFrom;

  const double m = std::fmax(std::fabs(lowBound), std::fabs(lowBound + range));
  if (m == 0.0) return false;
  const double lm = std::log10(m);
  int k = static_cast<int>(std::ceil(lm));
  if (std::floor(lm) == lm) ++k;  // an exact power of ten needs one digit more
  logScale = static_cast<int>(std::floor(std::log10(range)));

  depth = std::abs(k - logScale) - 1 + (extraScale ? 1 : 0);
  if (depth < 1) depth = 1;
  if (k > 0 && logScale >= 0) {
    length = k + ((extraScale && logScale == 0) ? 1 : 0);
  } else {
    length = k - logScale + (extraScale ? 1 : 0);
  }
  return true;
}
