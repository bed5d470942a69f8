/*
 * Fills the series, arrays and axis ranges for the graphs of the input data from the statistics
 * document. Each Build function clears the caller's SeriesArrays, refills them and points the
 * series into their storage. The arrays must therefore outlive the series' use of them and must
 * not be resized in the meantime.
 */
#include "app/graphwindows/datagraphs.h"

#include <algorithm>
#include <cstring>

#include "app/resources/strings.h"
#include "graphs/records.h"
#include "platform/realtext.h"
#include "statistics/tallydoc.h"

namespace {

using Element = double (tallyDoc::*)(int);
using Table = double* (tallyDoc::*)(double*, int);

// Pairs the two overloads of one tallyDoc quantity: a single value by index, and a whole table
// written into a buffer.
struct Accessor {
  Element element;
  Table table;
};

// The casts choose between the overloads, since the bare member address would be ambiguous.
#define ORV_ACCESSOR(name) \
  Accessor { static_cast<Element>(&tallyDoc::name), static_cast<Table>(&tallyDoc::name) }

// By [relative][graph type]: the cells' tables, then the classes'.
const Accessor kCellAccessors[2][3] = {
    {ORV_ACCESSOR(Nbuckets), ORV_ACCESSOR(Nacbuck), ORV_ACCESSOR(Ndcbuck)},
    {ORV_ACCESSOR(Buckets), ORV_ACCESSOR(Acbuck), ORV_ACCESSOR(Dcbuck)},
};
const Accessor kClassAccessors[2][3] = {
    {ORV_ACCESSOR(Npails), ORV_ACCESSOR(Nacpail), ORV_ACCESSOR(Ndcpail)},
    {ORV_ACCESSOR(Pails), ORV_ACCESSOR(Acpail), ORV_ACCESSOR(Dcpail)},
};
#undef ORV_ACCESSOR

// Fills `out` with `n` values by `table`; false (and `out` emptied) when the
// document cannot deliver them.
bool Fill(tallyDoc& doc, Table table, std::vector<double>& out, int n) {
  // A negative count is treated as zero, because its conversion to an unsigned size would be
  // enormous.
  out.assign(static_cast<std::size_t>(std::max(n, 0)), 0.0);
  if (n <= 0 || (doc.*table)(out.data(), n) == nullptr) {
    out.clear();
    return false;
  }
  return true;
}

// An empty vector's data() need not be null, so emptiness is tested explicitly.
double* DataOf(std::vector<double>& values) { return values.empty() ? nullptr : values.data(); }

}  // namespace

bool ShowsIntegerClasses(tallyDoc& doc) { return doc.DistributionType() == 2 && !doc.ForceDiscreteOff(); }

int InputDrawStyle(tallyDoc& doc) { return ShowsIntegerClasses(doc) ? 4 : 3; }

int ScatterDrawStyle(int valueCount) { return valueCount > 199 ? 5 : 1; }

void BuildInputSeries(tallyDoc& doc, wingraph& graph, datagraph& series, SeriesArrays& arrays) {
  const bool classes = ShowsIntegerClasses(doc);
  // Both numbers are forced into the tables' bounds: a frequency type of 3 counts as relative, and
  // a graph type of 5 is read as 2.
  const int relative = series.freqType != 0 ? 1 : 0;
  const int type = std::clamp(series.graphType, 0, 2);
  const Accessor& accessor = classes ? kClassAccessors[relative][type] : kCellAccessors[relative][type];
  const int count = classes ? doc.Classes() : doc.Intervals();
  if (classes) {
    // Half a unit on each side gives the outer classes their full width: data from 1 to 6 are
    // drawn over 0.5 to 6.5.
    graph.xMin = doc.InputMinimum() - 0.5;
    graph.xMax = doc.InputMaximum() + 0.5;
  } else {
    graph.xMin = doc.InputMinimum();
    graph.xMax = doc.InputMaximum();
  }
  double top = 0.0;
  // The search starts from 0, so with no cells the y range is 0 to 0.
  for (int i = 0; i < count; ++i) top = std::max(top, (doc.*accessor.element)(i));
  graph.yMax = top;
  graph.yMin = 0.0;

  arrays.Clear();
  series.dataFlag = classes ? 1 : 0;
  // Continuous cells need one x more than y: 10 cells take 11 x values, while 10 integer classes
  // take 10.
  const bool haveX = classes ? Fill(doc, static_cast<Table>(&tallyDoc::Pickets), arrays.x, count)
                             : Fill(doc, static_cast<Table>(&tallyDoc::Posts), arrays.x, count + 1);
  Fill(doc, accessor.table, arrays.y, count);
  series.x = haveX ? DataOf(arrays.x) : nullptr;
  series.y = DataOf(arrays.y);
  series.count = count;
}

void BuildScatterSeries(tallyDoc& doc, wingraph& graph, datagraph& series, SeriesArrays& arrays) {
  const int n = std::max(doc.Size(), 0);
  arrays.Clear();
  arrays.x.resize(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) arrays.x[static_cast<std::size_t>(i)] = doc.InputData(i);
  // Both axes carry the same data values, so they share one range.
  graph.xMin = graph.yMin = doc.InputMinimum();
  graph.xMax = graph.yMax = doc.InputMaximum();
  series.x = DataOf(arrays.x);
  series.y = nullptr;
  series.count = n;
  series.dataFlag = 1;
}

void BuildCorrelationSeries(tallyDoc& doc, wingraph& graph, datagraph& series, SeriesArrays& arrays) {
  // The division drops the remainder: 23 values give 4 lags. Fewer than 5 values give none, both
  // fills then fail and the series is left without points.
  const int lags = std::max(doc.Size(), 0) / 5;
  graph.xMin = 0.0;
  graph.xMax = lags;
  graph.yMin = -1.0;
  graph.yMax = 1.0;
  const std::string title = CorrelationAxisTitle(doc.MaxCorr(), doc.MinCorr());
  // The field is zeroed first because the copy brings no terminator. The title is already cut one
  // byte short of the limit, so a zero byte remains at the end.
  std::memset(graph.xAxisTitle, 0, sizeof graph.xAxisTitle);
  std::memcpy(graph.xAxisTitle, title.data(), title.size());

  arrays.Clear();
  const bool haveX = Fill(doc, static_cast<Table>(&tallyDoc::CorrPosts), arrays.x, lags);
  const bool haveY = Fill(doc, static_cast<Table>(&tallyDoc::CorrBuckets), arrays.y, lags);
  series.x = haveX ? DataOf(arrays.x) : nullptr;
  series.y = haveY ? DataOf(arrays.y) : nullptr;
  // A series without both arrays is no drawable set of points.
  const bool drawable = haveX && haveY;
  series.count = drawable ? lags : 0;
  series.dataFlag = drawable ? 1 : 0;
}

std::string CorrelationAxisTitle(double largest, double smallest) {
  std::string title = ProgramString(IDS_CORRELATION_AXIS) + "(" + RealText(largest, 3) + "," +
                      RealText(smallest, 3) + ")";
  if (title.size() > kGraphTextSize - 1) title.resize(kGraphTextSize - 1);
  return title;
}
