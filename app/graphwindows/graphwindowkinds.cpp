#include "app/graphwindows/graphwindowkinds.h"

#include <cstring>

#include "graphs/records.h"

const GraphWindowKind* FindGraphWindowKind(WindowKind kind) {
  const WindowKindInfo* row = FindWindowKind(kind);
  return row != nullptr && row->graphKind != 0 ? row : nullptr;
}

bool TakeDataRangeAsScale(wingraph& settings) {
  const double before[2] = {settings.xScaleMin, settings.xScaleMax};
  settings.xScaleMin = settings.xMin;
  settings.xScaleMax = settings.xMax;
  settings.yScaleMin = settings.yMin;
  settings.yScaleMax = settings.yMax;
  const double after[2] = {settings.xScaleMin, settings.xScaleMax};
  // Compared as bits: a range that is not a pair of numbers equals itself.
  return !settings.xAxisDefault && std::memcmp(before, after, sizeof before) != 0;
}
