// An axis scale for a range of values: a lower bound and an extent rounded
// outward to a step of 2, 5, 10 or 20 units of the range's leading decade,
// 5 to 10 ticks, and the digits the tick labels need. A range the scale
// cannot handle is reported through GoodData, never repaired.
#pragma once

#include "platform/api.h"

class ORV_EXPORT graphScale {
 public:
  graphScale(double min, double max);

  // Computes again over a new range; the answer is also GoodData. Ticks
  // keeps the last accepted count when the range is rejected.
  bool SetData(double min, double max);

  double MinData() const { return minData; }
  double MaxData() const { return maxData; }
  double ScaleRange() const { return scaleRange; }
  double ScaleBound() const { return scaleBound; }
  double Range() const { return range; }
  double LowBound() const { return lowBound; }
  int Ticks() const { return ticks; }
  int Depth() const { return depth; }
  int Length() const { return length; }
  int LogScale() const { return logScale; }
  int LogRange() const { return logRange; }
  int GoodData() const { return goodData ? 1 : 0; }
  int ExtraScale() const { return extraScale ? 1 : 0; }

 protected:
  // True when the range is accepted; a rejection keeps what was written so far.
  bool calcScale();

 private:
  double minData;
  double maxData;
  double scaleRange = 0.0;  // extent in scaled units (10 to 120)
  double scaleBound = 0.0;  // lower bound in scaled units
  double range = 0.0;       // extent in data units
  double lowBound = 0.0;    // lower bound in data units
  int ticks = 1;            // both ends included
  int depth = 1;            // decimals of fixed-point labels
  int length = 1;           // significant digits of general-format labels
  int logScale = 0;         // floor(log10(range))
  int logRange = 0;         // floor(log10(maxData - minData))
  bool goodData = false;
  bool extraScale = false;  // the step needs one more label digit
};
