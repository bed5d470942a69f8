#include "app/graphwindows/fittedseries.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <memory>

#include "app/graphwindows/seriesarrays.h"
#include "distributions/catalogue.h"
#include "distributions/distlist.h"
#include "distributions/distribution.h"
#include "graphs/lists.h"
#include "graphs/records.h"
#include "graphs/scale.h"
#include "numerics/ksad.h"
#include "shared/checkedmath.h"
#include "statistics/tallydoc.h"

namespace {

// The y value that stands for an infinite one in a series of points.
constexpr double kInfinityMarker = DBL_MAX;

enum DrawStyle : int { kPolygon = 1, kFilledPolygon = 2 };
enum FrequencyType : int { kFrequency = 0, kRelative = 1 };
// The statistics document's data type ("Distribution Type" of the input
// options): "Either" 0, "Continuous" 1, "Discrete" 2.
enum DataType : int { kDataContinuous = 1, kDataDiscrete = 2 };

using Array = std::unique_ptr<double[]>;

// One fitted entry of the shown list: its distribution and its series.
struct FittedEntry {
  Distribution* distribution;
  datagraph* series;
};

// The entries of `shown` that have a fitted distribution and a series, in
// list order.
std::vector<FittedEntry> FittedEntries(tallyDoc& doc, const std::vector<std::string>& shown,
                                       DatagraphList& series) {
  std::vector<FittedEntry> out;
  for (const std::string& entry : shown) {
    Distribution* d = FittedDistribution(doc, entry);
    if (d == nullptr) continue;
    datagraph* s = series.GetDatagraph(d->Index());
    if (s != nullptr) out.push_back({d, s});
  }
  return out;
}

void SetName(datagraph& series, Distribution& d) {
  char name[128] = "";
  d.Name(name, 127);
  const std::size_t length = strnlen(name, sizeof series.name - 1);
  std::memcpy(series.name, name, length);
  series.name[length] = '\0';
}

// The fit style of the series that sets it: Filled Polygon gives way to
// Polygon while more series than `alone` are in the list.
void TakeFitStyle(datagraph& styleSeries, const DatagraphList& series, int alone, FitStyle* fit) {
  if (series.Count() > alone && styleSeries.drawStyle == kFilledPolygon) {
    styleSeries.drawStyle = kPolygon;
  }
  fit->known = true;
  fit->drawStyle = styleSeries.drawStyle;
  fit->graphType = styleSeries.graphType;
  fit->freqType = styleSeries.freqType;
}

// A discrete fit drawn over the integer classes of the document: discrete
// treatment allowed and the data type not "Continuous" (the class tables
// exist only then).
bool ClassForm(tallyDoc& doc, Distribution& d) {
  return d.Type() == kDistDiscrete && !doc.ForceDiscreteOff() &&
         doc.DistributionType() != kDataContinuous;
}

// One point per distinct value of the ascending `sorted`: x the value, rank
// the number of values at or below it. Returns the number of points.
int DistinctSteps(const std::vector<double>& sorted, double* x, double* rank) {
  const int n = static_cast<int>(sorted.size());
  int m = 0;
  for (int i = 0; i < n; ++i) {
    const double v = sorted[static_cast<std::size_t>(i)];
    if (i + 1 < n && sorted[static_cast<std::size_t>(i + 1)] == v) continue;
    x[m] = v;
    rank[m] = i + 1;
    ++m;
  }
  return m;
}

// The empirical probabilities of the distinct data values: x the values, p
// their probabilities r / (n + 1). Returns the number of points.
int EmpiricalSteps(const std::vector<double>& sorted, double* x, double* p) {
  const int m = DistinctSteps(sorted, x, p);
  const double denominator = static_cast<double>(sorted.size()) + 1.0;
  for (int j = 0; j < m; ++j) p[j] /= denominator;
  return m;
}

// The fitted distribution function at each of the m values. A discrete
// distribution answers only at whole numbers: between them its function is
// its value at the whole number below.
std::vector<double> Cumulative(Distribution& d, const double* values, int m) {
  std::vector<double> out(static_cast<std::size_t>(m));
  if (m <= 0) return out;
  if (d.Type() != kDistDiscrete) {
    d.PointsToProbs(values, m, out.data(), kFunctionCumulative);
    return out;
  }
  std::vector<double> whole(values, values + m);
  for (double& v : whole) v = std::floor(v);
  d.PointsToProbs(whole.data(), m, out.data(), kFunctionCumulative);
  return out;
}

// Multiplies every value but the infinity marker by `factor`.
void Scale(double* y, int m, double factor) {
  for (int i = 0; i < m; ++i) {
    if (y[i] != kInfinityMarker) y[i] *= factor;
  }
}

// The integer classes of the document: x the class values, p the counts of
// the classes up to each over n + 1. Returns the number of classes.
int ClassSteps(tallyDoc& doc, Array* x, Array* p) {
  const int m = doc.Classes();
  *x = NewSeriesArray(m);
  *p = NewSeriesArray(m);
  const double denominator = doc.Size() + 1.0;
  for (int k = 0; k < m; ++k) {
    (*x)[k] = doc.Pickets(k);
    (*p)[k] = doc.Nacpail(k) / denominator;
  }
  return m;
}

// The points of a P-P or difference series of `d`: at the integer classes
// when the fit is drawn over them, else at the distinct data values. `at`
// receives the values, `p` their empirical probabilities and the result the
// fitted distribution function there (as many as there are points).
std::vector<double> FittedSteps(tallyDoc& doc, Distribution& d, const std::vector<double>& sorted,
                                Array* at, Array* p) {
  int m = 0;
  if (ClassForm(doc, d)) {
    m = ClassSteps(doc, at, p);
  } else {
    const int n = static_cast<int>(sorted.size());
    *at = NewSeriesArray(n);
    *p = NewSeriesArray(n);
    m = EmpiricalSteps(sorted, at->get(), p->get());
  }
  return Cumulative(d, at->get(), m);
}

// ---- comparison graph ----

using ElementAccessor = double (tallyDoc::*)(int);
using ArrayAccessor = double* (tallyDoc::*)(double*, int);

struct Accessors {
  ElementAccessor element;
  ArrayAccessor array;
};

// The document's table of the input series by data kind, frequency type and
// graph type.
Accessors InputAccessors(bool discrete, int freqType, int graphType) {
  const int row = graphType < 0 || graphType > 2 ? 0 : graphType;
  const bool relative = freqType == kRelative;
  static const Accessors kTables[2][2][3] = {
      // continuous: counts, relative
      {{{&tallyDoc::Nbuckets, &tallyDoc::Nbuckets},
        {&tallyDoc::Nacbuck, &tallyDoc::Nacbuck},
        {&tallyDoc::Ndcbuck, &tallyDoc::Ndcbuck}},
       {{&tallyDoc::Buckets, &tallyDoc::Buckets},
        {&tallyDoc::Acbuck, &tallyDoc::Acbuck},
        {&tallyDoc::Dcbuck, &tallyDoc::Dcbuck}}},
      // discrete: counts, relative
      {{{&tallyDoc::Npails, &tallyDoc::Npails},
        {&tallyDoc::Nacpail, &tallyDoc::Nacpail},
        {&tallyDoc::Ndcpail, &tallyDoc::Ndcpail}},
       {{&tallyDoc::Pails, &tallyDoc::Pails},
        {&tallyDoc::Acpail, &tallyDoc::Acpail},
        {&tallyDoc::Dcpail, &tallyDoc::Dcpail}}}};
  return kTables[discrete ? 1 : 0][relative ? 1 : 0][row];
}

// `count` values of an array accessor into a new array; null when the
// document has fewer.
Array Table(tallyDoc& doc, ArrayAccessor accessor, int count) {
  Array out = NewSeriesArray(count);
  if ((doc.*accessor)(out.get(), count) == nullptr) return nullptr;
  return out;
}

void BuildComparisonInput(tallyDoc& doc, datagraph& input, wingraph& settings, bool discrete) {
  const int cells = discrete ? doc.Classes() : doc.Intervals();
  const Accessors table = InputAccessors(discrete, input.freqType, input.graphType);
  if (discrete) {
    settings.xMin = doc.InputMinimum() - 0.5;
    settings.xMax = doc.InputMaximum() + 0.5;
  } else {
    settings.xMin = doc.InputMinimum();
    settings.xMax = doc.InputMaximum();
  }
  settings.yMax = 0.0;
  for (int i = 0; i < cells; ++i) settings.yMax = std::max(settings.yMax, (doc.*table.element)(i));
  settings.yMin = 0.0;

  input.dataFlag = discrete ? 1 : 0;
  Array x = discrete ? Table(doc, static_cast<ArrayAccessor>(&tallyDoc::Pickets), cells)
                     : Table(doc, static_cast<ArrayAccessor>(&tallyDoc::Posts), cells + 1);
  Array y = Table(doc, table.array, cells);
  SetSeriesArrays(input, std::move(x), std::move(y), cells);
}

// A fitted series of the comparison graph in a cell style, from the
// document's cells: per-cell probabilities at the midposts (density), the
// distribution function or the upper tail at the upper cell edges
// (cumulative). False when the document has not the cells.
bool ComparisonCells(tallyDoc& doc, Distribution& d, int graphType, Array* x, Array* y,
                     int* count) {
  const int cells = doc.Intervals();
  const Array posts = Table(doc, static_cast<ArrayAccessor>(&tallyDoc::Posts), cells + 1);
  if (posts == nullptr) return false;
  *x = graphType == 0 ? Table(doc, static_cast<ArrayAccessor>(&tallyDoc::Midposts), cells)
                      : NewSeriesArray(cells);
  if (*x == nullptr) return false;
  *y = NewSeriesArray(cells);
  const int kind = graphType == 2 ? kFunctionUpperTail : kFunctionCumulative;
  std::vector<double> values(static_cast<std::size_t>(cells) + 1);
  d.PointsToProbs(posts.get(), cells + 1, values.data(), kind);
  for (int i = 0; i < cells; ++i) {
    const auto at = static_cast<std::size_t>(i);
    if (graphType == 0) {
      (*y)[i] = values[at + 1] - values[at];
    } else {
      (*x)[i] = posts[i + 1];
      (*y)[i] = values[at + 1];
    }
  }
  *count = cells;
  return true;
}

// The range of one curve: the window's axis range, for a discrete fit the
// Discrete Uniform's own support, or the range held to 0 and up.
void DiscreteCurveRange(Distribution& d, double* lo, double* hi) {
  if (d.Index() == kDistDiscreteUniform) {
    *lo = std::ceil(d.P1());
    *hi = std::floor(d.P2());
    return;
  }
  if (*lo < 0.0) *lo = 0.0;
  if (*hi < 0.0) *hi = 1.0;
}

}  // namespace

void GiveFitStyle(const FitStyle& style, datagraph& series, bool wholeStyle) {
  if (!style.known) return;
  series.drawStyle = style.drawStyle;
  if (!wholeStyle) return;
  series.graphType = style.graphType;
  series.freqType = style.freqType;
}

Distribution* FittedDistribution(tallyDoc& doc, const std::string& entry) {
  const int index = DistributionIndex(entry.c_str());
  if (index < 0) return nullptr;
  DistributionList* list = doc.MleEstimatesUsed() ? doc.mleList : doc.momentList;
  if (list == nullptr) return nullptr;
  Distribution* d = list->GetDistribution(index);
  return d != nullptr && d->EstimateDone() ? d : nullptr;
}

void FitAxisRange(const wingraph& settings, double* lo, double* hi) {
  const double a = settings.xAxisDefault ? settings.xMin : settings.xScaleMin;
  const double b = settings.xAxisDefault ? settings.xMax : settings.xScaleMax;
  const graphScale scale(a, b);
  if (scale.GoodData() != 0) {
    *lo = scale.LowBound();
    *hi = scale.LowBound() + scale.Range();
  } else {
    *lo = a;
    *hi = b;
  }
}

int IntegerPointCount(double lo, double hi) {
  if (!(lo <= hi)) return 0;
  const double points = std::floor(hi - lo + 1.0);
  if (!(points < kMaxCurvePoints)) return kMaxCurvePoints;
  return points < 1.0 ? 1 : static_cast<int>(points);
}

void BuildComparisonSeries(tallyDoc& doc, const std::vector<std::string>& shown,
                           DatagraphList& series, wingraph& settings, int* inputDrawStyle,
                           FitStyle* fit) {
  const int n = doc.Size();
  datagraph* input = series.Next(nullptr);
  datagraph* second = input != nullptr ? series.Next(input) : nullptr;
  if (input != nullptr) *inputDrawStyle = input->drawStyle;
  if (second != nullptr) TakeFitStyle(*second, series, 2, fit);

  const bool discreteData = doc.DistributionType() == kDataDiscrete && !doc.ForceDiscreteOff();
  if (input != nullptr) BuildComparisonInput(doc, *input, settings, discreteData);

  double axisLo = 0.0;
  double axisHi = 0.0;
  FitAxisRange(settings, &axisLo, &axisHi);
  const int intervals = doc.Intervals();
  const double cellWidth =
      intervals > 0 ? (doc.InputMaximum() - doc.InputMinimum()) / intervals : 0.0;
  const double inputTop = settings.yMax;

  for (const FittedEntry& e : FittedEntries(doc, shown, series)) {
    Distribution& d = *e.distribution;
    datagraph& s = *e.series;
    GiveFitStyle(*fit, s, true);
    const bool discrete = d.Type() == kDistDiscrete && !doc.ForceDiscreteOff();
    const bool curve = s.drawStyle == kPolygon || s.drawStyle == kFilledPolygon || discrete;
    const int graphType = s.graphType < 0 || s.graphType > 2 ? 0 : s.graphType;
    double lo = axisLo;
    double hi = axisHi;
    int count = 0;
    if (discrete) {
      DiscreteCurveRange(d, &lo, &hi);
      count = IntegerPointCount(lo, hi);
    } else if (curve) {
      count = lo <= hi ? 100 : 0;
    }

    Array x;
    Array y;
    bool made = true;
    if (curve) {
      x = NewSeriesArray(count);
      y = NewSeriesArray(count);
      made = count == 0 || d.PointGenerator(count, x.get(), y.get(), lo, hi, graphType) == 0;
      if (made && graphType == 0 && d.Type() == kDistContinuous) Scale(y.get(), count, cellWidth);
    } else {
      made = ComparisonCells(doc, d, graphType, &x, &y, &count);
    }
    if (!made) {
      SetSeriesArrays(s, nullptr, nullptr, count);
      continue;
    }
    if (s.freqType == kFrequency) Scale(y.get(), count, n);
    const bool keepMarker = curve && graphType == 0;
    for (int i = 0; i < count; ++i) {
      if (y[i] == kInfinityMarker && !keepMarker) continue;
      settings.yMax = std::max(settings.yMax, y[i]);
    }
    SetSeriesArrays(s, std::move(x), std::move(y), count);
    s.dataFlag = 1;
    SetName(s, d);
  }

  settings.yMin = 0.0;
  settings.xMax = doc.InputMaximum();
  settings.xMin = doc.InputMinimum();
  if (2.0 * inputTop < settings.yMax) settings.yMax = 2.0 * inputTop;
}

void BuildQQSeries(tallyDoc& doc, const std::vector<std::string>& shown, DatagraphList& series,
                   wingraph& settings, FitStyle* fit) {
  const std::vector<double>& sorted = doc.SortedValues();
  const int n = static_cast<int>(sorted.size());
  double low = DBL_MAX;
  double high = -DBL_MAX;
  if (datagraph* first = series.Next(nullptr)) TakeFitStyle(*first, series, 1, fit);

  for (const FittedEntry& e : FittedEntries(doc, shown, series)) {
    Distribution& d = *e.distribution;
    if (d.Type() != kDistContinuous) continue;
    datagraph& s = *e.series;
    s.drawStyle = fit->drawStyle;
    Array x = NewSeriesArray(n);
    Array y = NewSeriesArray(n);
    const int m = EmpiricalSteps(sorted, x.get(), y.get());
    for (int j = 0; j < m; ++j) y[j] = d.ProbToPoint(y[j], kFunctionCumulative);
    if (m > 0) {
      low = std::min({low, x[0], y[0]});
      high = std::max({high, x[m - 1], y[m - 1]});
    }
    SetSeriesArrays(s, std::move(x), std::move(y), m);
    s.dataFlag = 1;
    SetName(s, d);
  }

  settings.yMax = high;
  settings.yMin = low;
  settings.xMax = doc.InputMaximum();
  settings.xMin = doc.InputMinimum();
}

void BuildPPSeries(tallyDoc& doc, const std::vector<std::string>& shown, DatagraphList& series,
                   wingraph& settings, FitStyle* fit) {
  const std::vector<double>& sorted = doc.SortedValues();
  if (datagraph* first = series.Next(nullptr)) TakeFitStyle(*first, series, 1, fit);

  for (const FittedEntry& e : FittedEntries(doc, shown, series)) {
    Distribution& d = *e.distribution;
    datagraph& s = *e.series;
    s.drawStyle = fit->drawStyle;
    Array values;
    Array p;
    const std::vector<double> F = FittedSteps(doc, d, sorted, &values, &p);
    const int m = static_cast<int>(F.size());
    std::copy(F.begin(), F.end(), values.get());  // the values' array becomes y
    SetSeriesArrays(s, std::move(p), std::move(values), m);
    s.dataFlag = 1;
    SetName(s, d);
  }

  settings.xMin = settings.yMin = 0.0;
  settings.xMax = settings.yMax = 1.0;
}

void BuildDistributionSeries(tallyDoc& doc, const std::vector<std::string>& shown,
                             DatagraphList& series, wingraph& settings, FitStyle* fit) {
  const std::vector<double>& sorted = doc.SortedValues();
  const int n = static_cast<int>(sorted.size());
  settings.yMax = 1.0;
  settings.yMin = 0.0;
  settings.xMax = doc.InputMaximum();
  settings.xMin = doc.InputMinimum();
  datagraph* input = series.Next(nullptr);
  datagraph* second = input != nullptr ? series.Next(input) : nullptr;
  if (second != nullptr) TakeFitStyle(*second, series, 2, fit);

  if (input != nullptr) {
    Array x = NewSeriesArray(n);
    Array y = NewSeriesArray(n);
    const int m = EmpiricalSteps(sorted, x.get(), y.get());
    if (input->freqType == kFrequency) {
      Scale(y.get(), m, n);
      settings.yMax = n;
    }
    SetSeriesArrays(*input, std::move(x), std::move(y), m);
    input->dataFlag = 1;
  }

  double axisLo = 0.0;
  double axisHi = 0.0;
  FitAxisRange(settings, &axisLo, &axisHi);
  for (const FittedEntry& e : FittedEntries(doc, shown, series)) {
    Distribution& d = *e.distribution;
    datagraph& s = *e.series;
    GiveFitStyle(*fit, s, true);
    int m = 0;
    if (d.Type() == kDistDiscrete && !doc.ForceDiscreteOff()) {
      m = IntegerPointCount(axisLo, axisHi);
    } else {
      m = axisLo <= axisHi ? 100 : 0;
    }
    Array x = NewSeriesArray(m);
    Array y = NewSeriesArray(m);
    if (m > 0 && d.PointGenerator(m, x.get(), y.get(), axisLo, axisHi, kFunctionCumulative) != 0) {
      SetSeriesArrays(s, nullptr, nullptr, m);
      continue;
    }
    if (s.freqType == kFrequency) Scale(y.get(), m, n);
    SetSeriesArrays(s, std::move(x), std::move(y), m);
    s.dataFlag = 1;
    SetName(s, d);
  }
}

void BuildDifferenceSeries(tallyDoc& doc, const std::vector<std::string>& shown,
                           DatagraphList& series, wingraph& settings, FitStyle* fit) {
  const std::vector<double>& sorted = doc.SortedValues();
  const int n = static_cast<int>(sorted.size());
  settings.bandLimit = n > 0 ? ksstat2(1.0 - doc.FitSignificance(), n) / mx::sqrt(n) : 0.0;
  if (datagraph* first = series.Next(nullptr)) {
    TakeFitStyle(*first, series, 1, fit);
    if (first->freqType == kFrequency) settings.bandLimit *= n;
  }

  double largest = 0.0;
  for (const FittedEntry& e : FittedEntries(doc, shown, series)) {
    Distribution& d = *e.distribution;
    datagraph& s = *e.series;
    s.drawStyle = fit->drawStyle;
    Array x;
    Array y;
    const std::vector<double> F = FittedSteps(doc, d, sorted, &x, &y);
    const int m = static_cast<int>(F.size());
    const double factor = s.freqType == kFrequency ? n : 1.0;
    for (int j = 0; j < m; ++j) {
      y[j] = (y[j] - F[static_cast<std::size_t>(j)]) * factor;
      largest = std::max(largest, std::fabs(y[j]));
    }
    SetSeriesArrays(s, std::move(x), std::move(y), m);
    s.dataFlag = 1;
    SetName(s, d);
  }

  settings.yMax = 2.0 * settings.bandLimit >= largest ? 2.0 * settings.bandLimit : largest;
  settings.yMin = -settings.yMax;
  settings.xMax = doc.InputMaximum();
  settings.xMin = doc.InputMinimum();
}

void BuildBoxPlotSeries(tallyDoc& doc, const std::vector<std::string>& shown,
                        DatagraphList& series, wingraph& settings) {
  const std::vector<double>& sorted = doc.SortedValues();
  const int n = static_cast<int>(sorted.size());
  settings.yMax = 1.0;
  settings.yMin = 0.0;
  settings.xMax = doc.InputMaximum();
  settings.xMin = doc.InputMinimum();

  // The k-th smallest value (k from 1, held to 1..n); with an even count
  // the mean of the k-th and the (k2)-th.
  const auto S = [&](int k) {
    return sorted[static_cast<std::size_t>(std::clamp(k, 1, n) - 1)];
  };
  const auto summary = [&](int k1, int k2) {
    return n % 2 == 0 ? (S(k1) + S(k2)) / 2.0 : S(k1);
  };
  datagraph* input = series.Next(nullptr);
  if (input != nullptr && n > 0) {
    Array x = NewSeriesArray(7);
    x[0] = doc.InputMinimum();
    x[1] = summary((n + 1) / 8, (n + 2) / 8);
    x[2] = summary((n + 1) / 4, (n + 2) / 4);
    x[3] = doc.InputMedian();
    x[4] = summary((3 * n + 1) / 4, (3 * n + 2) / 4);
    x[5] = summary((7 * n + 1) / 8, (7 * n + 2) / 8);
    x[6] = doc.InputMaximum();
    delete[] input->x;
    input->x = x.release();
  }

  if (n == 0) return;
  const double tail = 1.0 / (2.0 * n);
  const double probabilities[7] = {tail, 0.125, 0.25, 0.5, 0.75, 0.875, 1.0 - tail};
  for (const FittedEntry& e : FittedEntries(doc, shown, series)) {
    Array x = NewSeriesArray(7);
    for (int i = 0; i < 7; ++i) {
      x[i] = e.distribution->ProbToPoint(probabilities[i], kFunctionCumulative);
    }
    settings.xMin = std::min(settings.xMin, x[0]);
    settings.xMax = std::max(settings.xMax, x[6]);
    delete[] e.series->x;
    e.series->x = x.release();
    SetName(*e.series, *e.distribution);
  }
}
