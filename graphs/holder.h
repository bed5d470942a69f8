// A snapshot of a graph window's look: every field of its settings record
// (inherited, in the record's order), then the style of its first series.
// The fields are public: the project reader fills them.
#pragma once

#include "graphs/graphtypes.h"
#include "graphs/records.h"
#include "platform/api.h"

class ORV_EXPORT GraphHolder : public graphSettings {
 public:
  // A new snapshot holds the look of a new wingraph and a new datagraph.
  GraphHolder();

  // Takes every field of `settings` (texts and fonts whole) and the style
  // fields of `series` (not its count, arrays, id or link).
  void SetGraphHolder(const wingraph* settings, const datagraph* series);
  // The reverse: every snapshot field back into `settings` and the style
  // fields of `series`, whose count, arrays, id and link stay.
  void RebuildGraph(wingraph* settings, datagraph* series) const;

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
