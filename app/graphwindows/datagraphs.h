// The series of the graph windows of the input data, without a display: the
// input histogram (continuous cells or integer classes), the scatter plot
// (each value against the next) and the autocorrelation bars, each filled
// from the statistics document into a series, its arrays and the data range
// of the window's settings record.
#pragma once

#include <string>
#include <vector>

class datagraph;
class tallyDoc;
struct wingraph;

// The x and y arrays a window owns for one series; the series points into
// them (null for an array that could not be filled).
struct SeriesArrays {
  std::vector<double> x;
  std::vector<double> y;
  void Clear() {
    x.clear();
    y.clear();
  }
};

// The input data are shown by integer class: distribution type 2 while
// discrete treatment is allowed.
bool ShowsIntegerClasses(tallyDoc& doc);
// The input series' draw style at a window's opening: bars for integer
// classes, else a histogram.
int InputDrawStyle(tallyDoc& doc);
// The scatter plot's marker style at opening: dots (line style) for more
// than 199 values, else crosses (polygon style).
int ScatterDrawStyle(int valueCount);
// The autocorrelation series is drawn as a polygon filled down to zero.
inline constexpr int kCorrelationDrawStyle = 2;

// The histogram of the input data by the series' frequency type (non-zero
// relative) and graph type (0 density, 1 and 2 cumulative from the first or
// the last cell); the range from the data (a unit wider for integer classes)
// and from 0 to the largest y value.
void BuildInputSeries(tallyDoc& doc, wingraph& graph, datagraph& series, SeriesArrays& arrays);
// The data values in input order as x (no y), both axes over the data's range.
void BuildScatterSeries(tallyDoc& doc, wingraph& graph, datagraph& series, SeriesArrays& arrays);
// The Size()/5 lags and their coefficients, x over 0..lags and y over -1..1,
// and the x-axis title with the largest and smallest coefficient. A series
// whose lags or coefficients are missing is left undrawable (no points).
void BuildCorrelationSeries(tallyDoc& doc, wingraph& graph, datagraph& series, SeriesArrays& arrays);

// The autocorrelation's x-axis title: "correlation(max,min)" with 3
// significant digits each, cut to the title's 64 bytes.
std::string CorrelationAxisTitle(double largest, double smallest);
