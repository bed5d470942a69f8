// The settings record of one graph window (wingraph) and one data series
// (datagraph). Texts are Windows-1252 bytes in fixed, zero-terminated fields.
#pragma once

#include "graphs/graphtypes.h"
#include "platform/api.h"

inline constexpr int kGraphTextSize = 65;   // titles and legend texts, with the zero
inline constexpr int kGraphStyleSize = 32;  // font style names, with the zero

// The fields of a graph window's look, in their stored order; a settings
// record and a style snapshot both hold them. Copies take every field, texts
// and fonts whole.
struct ORV_EXPORT graphSettings {
  double xMin;
  double yMin;
  double xMax;
  double yMax;
  bool xAxisDefault;  // x axis over xMin..xMax; false: over xScaleMin..xScaleMax
  bool yAxisDefault;
  double xScaleMin;
  double yScaleMin;
  double xScaleMax;
  double yScaleMax;
  int frame;             // 0 full box, 1 left and bottom, 2 bottom, 3 none
  int grid;              // 0 full, 1 horizontal, 2 vertical, 3 none
  int ticks;             // 0 inside, 1 outside, 2 none, 3 x ticks only, inside
  bool centerLine;       // the kind's reference line
  bool gridOverlay;      // grid drawn again over the data
  bool ticksOverlay;     // ticks drawn again over the data
  double bandLimit;      // half-width of the band about zero; 0: none
  char title[kGraphTextSize];
  char yAxisTitle[kGraphTextSize];
  char xAxisTitle[kGraphTextSize];
  bool legend;
  bool scaleFactor;      // large or small axis values shown with an "x10" label
  bool xAxisNumbers;
  bool yAxisNumbers;
  int yAxisTitleFormat;  // 0 above the plot, 1 side word-wrapped, 2 side rotated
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
};

// The look of one graph window. A plain record: copied whole.
struct ORV_EXPORT wingraph : graphSettings {
  wingraph();

  // Every field to its default (fonts cleared, then face "Arial" and their
  // heights; style names "Regular").
  void InitWingraph();
};

// One data series. The x and y arrays belong to the caller: nothing here
// frees or copies their contents.
class ORV_EXPORT datagraph {
 public:
  int dataFlag;   // 1 count (x, y) points; 0 count bins: count + 1 edges in x
  int graphType;  // 0 density, 1 ascending cumulative, 2 descending cumulative
  int drawStyle;  // 0 points, 1 polygon, 2 filled polygon, 3 histogram, 4 bars, 5 line
  int freqType;   // 0 frequencies, 1 relative frequencies
  COLORREF color;
  COLORREF barshadeColor;
  bool barshade;
  int count;
  double* x;
  double* y;
  char name[kGraphTextSize];
  int id;         // distribution index 0-31, -1 for the input data
  COLORREF fitColor;  // the style of a second series, kept for snapshots
  int fitDrawStyle;
  char fitName[kGraphTextSize];
  datagraph* next;    // link of the series list

  explicit datagraph(int id);
  // A copy shares the caller's arrays and is linked nowhere.
  datagraph(const datagraph& other);
  virtual ~datagraph();
  // Copies every field but the link, which stays with the list holding the
  // series.
  virtual datagraph& operator=(const datagraph& other);
  // Equal style, count, array pointers, texts and id; the link is not compared.
  virtual bool operator==(const datagraph& other) const;

  // Every field but id to its default.
  void InitDatagraph();
};
