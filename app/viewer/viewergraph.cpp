/*
 * Turns a distribution into plottable points and axis ranges. BuildViewerGraph first settles the x
 * range, then sizes the vectors in `arrays` and has PointGenerator fill them, and last derives the
 * y range from the values found. The series holds raw pointers into those vectors, so `arrays`
 * must outlive its use and must not be resized meanwhile.
 */
#include "app/viewer/viewergraph.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "distributions/distribution.h"
#include "graphs/brcgraph.h"

namespace {

constexpr int kContinuousStyle = 2;  // filled polygon
constexpr int kDiscreteStyle = 5;    // line
constexpr int kTitleDigits = 3;

void Release(datagraph& series, ViewerSeries& arrays) {
  series.x = nullptr;
  series.y = nullptr;
  series.count = 0;
  arrays.x = {};
  arrays.y = {};
}

}  // namespace

int ViewerDiscretePointCount(double from, double to) {
  // A range of 0.5 to 3.2 gives trunc(3.7) = 3 points. The negated test below also catches a NaN
  // count, and the cap is applied in double because converting a huge value to int would be
  // undefined.
  const double count = std::trunc(to - from + 1.0);
  if (!std::isfinite(from) || !std::isfinite(to) || to < from || !(count >= 1.0)) return 0;
  return static_cast<int>(std::min(count, static_cast<double>(kViewerMostDiscretePoints)));
}

void BuildViewerGraph(Distribution& distribution, wingraph& settings, datagraph& series,
                      ViewerSeries& arrays, double& maxDensity) {
  // Emptied first, so that a fault further down leaves no pointers to old values.
  Release(series, arrays);
  double lo = 0.0;
  double hi = 0.0;
  distribution.DisplayLimits(&lo, &hi);
  settings.xMin = 0.0;
  settings.xMax = 1.0;

  double from = 0.0;
  double to = 1.0;
  if (settings.xAxisDefault) {
    if (graphScale* scale = CreateGraphScale(lo, hi)) {
      if (scale->GoodData()) {
        from = scale->LowBound();
        to = scale->LowBound() + scale->Range();
      }
      DestroyGraphScale(scale);
    }
  } else {
    from = settings.xScaleMin;
    to = settings.xScaleMax;
  }

  const bool continuous = distribution.Type() != kDistDiscrete;
  const int count = continuous ? kViewerContinuousPoints : ViewerDiscretePointCount(from, to);
  series.drawStyle = continuous ? kContinuousStyle : kDiscreteStyle;
  bool built = false;
  if (count > 0) {
    arrays.x.assign(static_cast<std::size_t>(count), 0.0);
    arrays.y.assign(static_cast<std::size_t>(count), 0.0);
    built = distribution.PointGenerator(count, arrays.x.data(), arrays.y.data(), from, to,
                                        series.graphType) == 0;
  }
  if (built) {
    series.count = count;
    series.x = arrays.x.data();
    series.y = arrays.y.data();
    maxDensity = -DBL_MAX;
    for (double y : arrays.y) {
      // DBL_MAX marks it; counted, it would become the top of the default y axis and flatten the
      // rest of the curve.
      if (continuous && y == DBL_MAX) continue;  // an infinite density
      maxDensity = std::max(maxDensity, y);
    }
  } else {
    // yMax still holds its value from before the call, as it is rewritten only below.
    maxDensity = settings.yMax;
    Release(series, arrays);
  }

  const double yLow = settings.yAxisDefault ? 0.0 : settings.yScaleMin;
  const double yHigh = settings.yAxisDefault ? maxDensity : settings.yScaleMax;
  settings.xMin = from;
  settings.xMax = to;
  settings.yMin = yLow;
  settings.yMax = yHigh;
  distribution.FullName(settings.title, kGraphTextSize, kTitleDigits);
}
