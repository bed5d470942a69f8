// The goodness-of-fit report without a display: the head values, one row
// per chosen distribution (its parameters and the chosen tests), the
// extents, the screen layout in lines and column units, and the clipboard
// text. Text widths come from a measurer, so the layout can be checked with
// a fixed-width one.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "app/results/gof_rules.h"
#include "app/results/rankingreport.h"

class COrvantaDoc;
class FitSet;
class tallyDoc;

struct GofLabels {
  std::string title, fixedMark, equals, chiHeading, ksHeading, adHeading, ksHeading2, adHeading2,
      pValue, intervalType, equalLength, equalProbable, noTest, alpha, totalClasses, dataPoints,
      estimates, accuracy, significance, momentEstimates, mleEstimates, netBins, degrees, result,
      distribution, summary, detail, chiStat, ksStat, adStat, noFit;
  static GofLabels Load();
};

using LabelValue = std::pair<std::string, std::string>;

// One chosen test of one distribution.
struct GofTestBlock {
  GofTest test = GofTest::kChiSquared;
  bool ok = false;
  std::string error;               // the failed test's message
  std::string summary;             // its summary cell
  std::vector<LabelValue> lines;   // the detail lines of a test that ran
  std::string pointsLabel;         // Anderson-Darling's critical label with the points (copy)
};

struct GofRow {
  int index = -1;
  std::string name;
  bool fitted = false;
  std::string fitError;                // the failed fit's message
  std::vector<LabelValue> parameters;  // name and value, fitted rows only
  std::vector<GofTestBlock> tests;     // the chosen tests, in test order
};

struct GofReport {
  bool noTest = false;
  std::vector<LabelValue> head;  // the four head lines
  std::vector<GofTest> tests;    // the chosen tests, in test order
  // The summary columns of the tests, in column units: each at least 12
  // units wide, and wider where its widest heading or cell needs more room
  // than that, so that no cell runs into the next column.
  std::vector<int> columns;
  std::vector<GofRow> rows;      // by name, letter case aside
  int scrollWidth = 0;           // pixels
  int scrollHeight = 0;          // pixels
  int lines = 0;
};

// A text of the screen layout: its line, its x in column units, and whether
// it is a value (drawn in dark blue).
struct PlacedText {
  int line;
  int column;
  std::string text;
  bool value;
};

// The report of the chosen distributions (`fit`'s selection) from `doc`'s
// goodness-of-fit list; a chosen index without an entry reads "no fit".
GofReport BuildGofReport(tallyDoc& doc, const FitSet& fit, const GofLabels& labels,
                         const TextMeasure& measure, int columnUnit, int lineHeight);
std::vector<PlacedText> GofScreenLayout(const GofReport& report, const GofLabels& labels);
std::string GofClipboardText(const GofReport& report, const GofLabels& labels);

