#include "graphs/holder.h"

#include <cstring>

namespace {

// One field whole, byte for byte (texts with what follows their zero).
template <class T>
void Take(T& to, const T& from) {
  std::memcpy(&to, &from, sizeof(T));
}

// The settings fields, one list for both directions.
template <class To, class From>
void CopySettings(To& to, const From& from) {
  Take(to.xMin, from.xMin);
  Take(to.yMin, from.yMin);
  Take(to.xMax, from.xMax);
  Take(to.yMax, from.yMax);
  Take(to.xAxisDefault, from.xAxisDefault);
  Take(to.yAxisDefault, from.yAxisDefault);
  Take(to.xScaleMin, from.xScaleMin);
  Take(to.yScaleMin, from.yScaleMin);
  Take(to.xScaleMax, from.xScaleMax);
  Take(to.yScaleMax, from.yScaleMax);
  Take(to.frame, from.frame);
  Take(to.grid, from.grid);
  Take(to.ticks, from.ticks);
  Take(to.centerLine, from.centerLine);
  Take(to.gridOverlay, from.gridOverlay);
  Take(to.ticksOverlay, from.ticksOverlay);
  Take(to.bandLimit, from.bandLimit);
  Take(to.title, from.title);
  Take(to.yAxisTitle, from.yAxisTitle);
  Take(to.xAxisTitle, from.xAxisTitle);
  Take(to.legend, from.legend);
  Take(to.scaleFactor, from.scaleFactor);
  Take(to.xAxisNumbers, from.xAxisNumbers);
  Take(to.yAxisNumbers, from.yAxisNumbers);
  Take(to.yAxisTitleFormat, from.yAxisTitleFormat);
  Take(to.mainFont, from.mainFont);
  Take(to.axisFont, from.axisFont);
  Take(to.numFont, from.numFont);
  Take(to.mainStyle, from.mainStyle);
  Take(to.axisStyle, from.axisStyle);
  Take(to.numStyle, from.numStyle);
  Take(to.textColor, from.textColor);
  Take(to.backgroundColor, from.backgroundColor);
  Take(to.frameColor, from.frameColor);
  Take(to.gridColor, from.gridColor);
  Take(to.ticksColor, from.ticksColor);
}

// The series style fields.
template <class To, class From>
void CopyStyle(To& to, const From& from) {
  Take(to.dataFlag, from.dataFlag);
  Take(to.graphType, from.graphType);
  Take(to.drawStyle, from.drawStyle);
  Take(to.freqType, from.freqType);
  Take(to.color, from.color);
  Take(to.barshadeColor, from.barshadeColor);
  Take(to.barshade, from.barshade);
  Take(to.name, from.name);
  Take(to.fitColor, from.fitColor);
  Take(to.fitDrawStyle, from.fitDrawStyle);
  Take(to.fitName, from.fitName);
}

}  // namespace

GraphHolder::GraphHolder() {
  // Cleared first, so that no byte of a new snapshot is undefined.
  std::memset(static_cast<void*>(this), 0, sizeof *this);
  const wingraph settings;
  const datagraph series(-1);
  SetGraphHolder(&settings, &series);
}

void GraphHolder::SetGraphHolder(const wingraph* settings, const datagraph* series) {
  if (settings != nullptr) CopySettings(*this, *settings);
  if (series != nullptr) CopyStyle(*this, *series);
}

void GraphHolder::RebuildGraph(wingraph* settings, datagraph* series) const {
  if (settings != nullptr) CopySettings(*settings, *this);
  if (series != nullptr) CopyStyle(*series, *this);
}
