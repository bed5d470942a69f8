// The series of the graph windows that show fitted distributions beside the
// data: comparison (densities over the input histogram), Q-Q, P-P,
// distribution (cumulative), difference and box plot. Each builder turns the
// statistics document and the fitted distributions named by the window's
// shown list into the x and y arrays of the graph's series and into the data
// range of the settings record.
//
// The builders are display-free. A window runs them inside its protected
// rebuild (RunCalculation): a floating-point fault or math error inside a
// distribution leaves the builder as an exception, after which every series
// still holds either its old arrays or its new ones. The arrays are made by
// NewSeriesArray and belong to the window (seriesarrays.h).
//
// Common rules:
// - `shown` holds the texts of the shown list, top to bottom. An entry
//   builds its series (the series of the graph whose id is the entry's
//   distribution index) only when the distribution exists in the estimate
//   list in use (maximum likelihood when the document says so, else
//   moments), its estimate is done and the series exists; otherwise the
//   series keeps what it had.
// - Empirical probabilities: at a data value u, r / (n + 1), r the number of
//   values at or below u; one point per distinct value, in ascending order.
// - Curves over the window's axis range (comparison and distribution): each
//   fitted series starts from the range of the window's own axis; a discrete
//   curve gets one point per integer of that range, computed in double and
//   held to 1..kMaxCurvePoints, and a reversed range (or one that is not a
//   pair of numbers) gives the series no points: it keeps arrays of 0
//   values, so the series after it are still drawn.
#pragma once

#include <string>
#include <vector>

class DatagraphList;
class Distribution;
class datagraph;
class tallyDoc;
struct wingraph;

// The most points one fitted curve gets over an axis range.
inline constexpr int kMaxCurvePoints = 5000;

// The style that every fitted series of a window takes at each build, taken
// by the build from the window's first fitted series. `known` stays false
// until a build has found a fitted series: a series added before that keeps
// the style the graph defaults gave it.
struct FitStyle {
  bool known = false;
  int drawStyle = 1;  // datagraph::drawStyle
  int graphType = 0;  // datagraph::graphType
  int freqType = 1;   // datagraph::freqType
};

// The style a newly added fitted series receives: nothing while the style
// is not known; else the draw style, and with `wholeStyle` the graph type
// and the frequency type too.
void GiveFitStyle(const FitStyle& style, datagraph& series, bool wholeStyle);

// The distribution a list entry names in the estimate list in use, when its
// estimate is done; null otherwise (" [no fit]" entries name none).
Distribution* FittedDistribution(tallyDoc& doc, const std::string& entry);

// The axis range of the fitted curves: the rounded axis of the data range
// (xMin..xMax) when x default scaling is on, else of the user's range
// (xScaleMin..xScaleMax); the unrounded pair when the axis scale rejects it.
void FitAxisRange(const wingraph& settings, double* lo, double* hi);

// The number of integer points of lo..hi: floor(hi - lo + 1) held to
// 1..kMaxCurvePoints; 0 for a reversed range or one that is not a pair of
// numbers.
int IntegerPointCount(double lo, double hi);

// Comparison graph (kind 6). The first series of `series` is the input
// histogram: binned over the document's cells, or point per integer class
// when the data are treated as discrete (distribution type "Discrete" and
// discrete treatment allowed); its y values follow its graph type and
// frequency type. The fitted series take the style of the second series,
// Filled Polygon becoming Polygon while more than one curve is shown;
// *inputDrawStyle and *fit receive the styles found. A fitted curve in a
// curve style (Polygon, Filled Polygon) comes from PointGenerator over the
// axis range (100 points, or the integers of the range for a discrete
// distribution; continuous densities scaled to the cell width); a continuous
// distribution in a cell style gives one value per cell of the document; a
// discrete distribution in a cell style is filled as in a curve style, at
// the integers, and keeps its draw style; on data that forbid discrete
// treatment a discrete distribution is drawn as a continuous one (100
// points or the cells), its mass unscaled. Counts (frequency type 0)
// multiply by n. The data range: x = the data's minimum and maximum, y from
// 0 to the largest value drawn, at most twice the input's largest.
void BuildComparisonSeries(tallyDoc& doc, const std::vector<std::string>& shown,
                           DatagraphList& series, wingraph& settings, int* inputDrawStyle,
                           FitStyle* fit);

// Q-Q plot (kind 4): continuous fits only; x the distinct data values, y the
// fitted quantile at each value's empirical probability. The fit draw style
// comes from the first series (Filled Polygon becoming Polygon while more
// than one series is shown) into fit->drawStyle and is given to every built
// series. The y range covers the data and every built fit's quantiles; it
// stays at the largest double and its negative while nothing was built.
void BuildQQSeries(tallyDoc& doc, const std::vector<std::string>& shown, DatagraphList& series,
                   wingraph& settings, FitStyle* fit);

// P-P plot (kind 5): x the empirical probability, y the fitted distribution
// function; per distinct data value, or for a discrete fit on data treated
// as discrete (discrete treatment allowed, distribution type not
// "Continuous") per integer class of the document with the cumulative class
// count over n + 1. Both axes run from 0 to 1. Fit draw style as for Q-Q.
void BuildPPSeries(tallyDoc& doc, const std::vector<std::string>& shown, DatagraphList& series,
                   wingraph& settings, FitStyle* fit);

// Distribution graph (kind 7): the first series is the data's cumulative
// distribution (step points at the distinct values; times n with frequency
// type 0, when y runs to n instead of 1); each fitted series is the fitted
// distribution function from PointGenerator over the axis range (100
// points, or the integers of the range for a discrete distribution on data
// that may be treated as discrete), times n with frequency type 0. The
// fitted series take the style of the second series as in the comparison
// graph.
void BuildDistributionSeries(tallyDoc& doc, const std::vector<std::string>& shown,
                             DatagraphList& series, wingraph& settings, FitStyle* fit);

// Difference graph (kind 8): every series is a fit; y the empirical
// probability minus the fitted distribution function, at the distinct data
// values or, for a discrete fit on data treated as discrete, at the integer
// classes; times n with frequency type 0. bandLimit is the critical
// Kolmogorov-Smirnov distance at the document's significance (times n when
// the first series counts frequencies); y runs from -m to m, m the larger
// of twice the band and the largest difference. The draw style of the first
// series (Filled Polygon becoming Polygon while more than one is shown)
// goes into *fit and to every built series.
void BuildDifferenceSeries(tallyDoc& doc, const std::vector<std::string>& shown,
                           DatagraphList& series, wingraph& settings, FitStyle* fit);

// Box plot (kind 9): the first series is the data's seven summary values
// (minimum, 1/8 point, quartiles, median, 7/8 point, maximum); each fitted
// series the quantiles at 1/(2n), 0.125, 0.25, 0.5, 0.75, 0.875 and
// 1 - 1/(2n). Only x is set (7 values); y and count stay. The x range is the
// data's, widened to the fits' outer quantiles; y is 0 to 1.
void BuildBoxPlotSeries(tallyDoc& doc, const std::vector<std::string>& shown,
                        DatagraphList& series, wingraph& settings);
