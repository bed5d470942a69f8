// A snapshot of a graph window's look: its whole settings record and the
// style of its first series. The fields are public: the project reader
// fills them.
#pragma once

#include "graphs/graphtypes.h"
#include "graphs/records.h"
#include "platform/api.h"

class ORV_EXPORT GraphHolder {
 public:
  // A new snapshot holds the look of a new wingraph and a new datagraph.
  GraphHolder();

  // Takes every field of `settings` (texts and fonts whole) and the style
  // fields of `series` (not its count, arrays, id or link).
  void SetGraphHolder(const wingraph* settings, const datagraph* series);
  // The reverse: every snapshot field back into `settings` and the style
  // fields of `series`, whose count, arrays, id and link stay.
  void RebuildGraph(wingraph* settings, datagraph* series) const;

  // The settings record's fields, in its order.
  double xMin;
  double yMin;
  double xMax;
  double yMax;
  bool xAxisDefault;
  bool yAxisDefault;
  double xScaleMin;
  double yScaleMin;
  double xScaleMax;
  double yScaleMax;
  int frame;
  int grid;
  int ticks;
  bool centerLine;
  bool gridOverlay;
  bool ticksOverlay;
  double bandLimit;
  char title[kGraphTextSize];
  char yAxisTitle[kGraphTextSize];
  char xAxisTitle[kGraphTextSize];
  bool legend;
  bool scaleFactor;
  bool xAxisNumbers;
  bool yAxisNumbers;
  int yAxisTitleFormat;
  LOGFONT mainFont;
  LOGFONT axisFont;
  LOGFONT numFont;
  char mainStyle[kGraphStyleSize];
  char axisStyle[kGraphStyleSize];
  char numStyle[kGraphStyleSize];
  COLORREF textColor;
  COLORREF backgroundColor;
  COLORREF frameColor;
  COLORREF gridColor;
  COLORREF ticksColor;
  // The series style.
  int dataFlag;
  int graphType;
  int drawStyle;
  int freqType;
  COLORREF color;
  COLORREF barshadeColor;
  bool barshade;
  char name[kGraphTextSize];
  COLORREF fitColor;
  int fitDrawStyle;
  char fitName[kGraphTextSize];
};
