// Graphs of every kind drawn through the wx surface into 600 x 360 images:
// each is compared with its committed golden within a tolerance, probed at
// a few pixels, and kept as a screenshot. ORV_REMAKE_GOLDENS=1 writes the
// goldens instead (scripts/remake-graph-goldens).
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/init.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "graphs/brcgraph.h"
#include "graphs/graph.h"
#include "graphs/logical.h"
#include "platform/desktop/graphimage.h"
#include "platform/desktop/wxsurface.h"

namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 600;
constexpr int kHeight = 360;
// Two pixels differ when a channel differs by more than this; an image
// matches its golden when at most kMostDiffering of its pixels differ
// (text rendering may move a few edge pixels between font versions).
constexpr int kChannelTolerance = 48;
constexpr double kMostDiffering = 0.01;

constexpr COLORREF kBackground = RGB(255, 255, 240);
constexpr COLORREF kFrame = RGB(128, 0, 0);
constexpr COLORREF kBars = RGB(0, 0, 160);
constexpr COLORREF kFitA = RGB(0, 128, 0);
constexpr COLORREF kFitB = RGB(200, 100, 0);

class GraphImageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    wxApp::SetInstance(new wxApp);
    ASSERT_TRUE(wxEntryStart(argc, argv));
    started = true;
    wxInitAllImageHandlers();
    ASSERT_EQ(OpenBrcgraphInterface(kBrcgraphInterfaceId), 1);
  }
  void TearDown() override {
    if (started) wxEntryCleanup();
  }

  bool started = false;
  int argc = 1;
  char name[24] = "graphs_gui_tests";
  char* argv[2] = {name, nullptr};
};

void SetText(char* field, const char* text) {
  std::memset(field, 0, kGraphTextSize);
  std::strncpy(field, text, kGraphTextSize - 1);
}

// The look shared by the four pictures.
wingraph Settings(double xMin, double xMax, double yMin, double yMax) {
  wingraph w;
  w.xMin = xMin;
  w.xMax = xMax;
  w.yMin = yMin;
  w.yMax = yMax;
  w.backgroundColor = kBackground;
  w.frameColor = kFrame;
  w.frame = 0;
  return w;
}

COLORREF Pixel(const wxImage& image, int x, int y) {
  return RGB(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

// Saves the screenshot, then compares with the golden (or remakes it).
void CheckAgainstGolden(const wxImage& image, const std::string& name) {
  ASSERT_TRUE(image.IsOk());
  ASSERT_EQ(image.GetWidth(), kWidth);
  ASSERT_EQ(image.GetHeight(), kHeight);
  fs::create_directories(ORV_TEST_OUTPUT);
  EXPECT_TRUE(image.SaveFile(std::string(ORV_TEST_OUTPUT) + "/" + name + ".png", wxBITMAP_TYPE_PNG));
  const std::string golden = std::string(ORV_TEST_DATA) + "/" + name + ".png";
  const char* remake = std::getenv("ORV_REMAKE_GOLDENS");
  if (remake != nullptr && std::strcmp(remake, "1") == 0) {
    ASSERT_TRUE(image.SaveFile(golden, wxBITMAP_TYPE_PNG));
    return;
  }
  wxImage expected;
  ASSERT_TRUE(expected.LoadFile(golden, wxBITMAP_TYPE_PNG)) << golden;
  ASSERT_EQ(expected.GetWidth(), kWidth);
  ASSERT_EQ(expected.GetHeight(), kHeight);
  long differing = 0;
  const unsigned char* a = image.GetData();
  const unsigned char* b = expected.GetData();
  for (long i = 0; i < long{kWidth} * kHeight; ++i, a += 3, b += 3) {
    for (int c = 0; c < 3; ++c) {
      if (std::abs(int{a[c]} - int{b[c]}) > kChannelTolerance) {
        ++differing;
        break;
      }
    }
  }
  EXPECT_LE(differing, static_cast<long>(kMostDiffering * kWidth * kHeight)) << name;
}

// The frame's left side at mid height, as drawn by a pen two pixels wide.
void ExpectFrameAt(const wxImage& image, const Graph& g) {
  const LogicalSpace space(RECT{0, 0, kWidth, kHeight});
  const int x = space.ToDeviceX(g.plotRect.left);
  const int y = space.ToDeviceY((g.plotRect.top + g.plotRect.bottom) / 2);
  const bool found = Pixel(image, x, y) == kFrame || Pixel(image, x - 1, y) == kFrame ||
                     Pixel(image, x + 1, y) == kFrame;
  EXPECT_TRUE(found) << "no frame colour near (" << x << "," << y << ")";
}

void ExpectBackgroundCorner(const wxImage& image) {
  EXPECT_EQ(Pixel(image, 1, 1), kBackground);
  EXPECT_EQ(Pixel(image, kWidth - 2, kHeight - 2), kBackground);
}

// The graph's picture, checked against its golden, with the background in
// the corners and the frame where the layout puts it.
wxImage CheckedPicture(Graph& g, const std::string& name) {
  const wxImage image = RenderGraphImage(g, kWidth, kHeight);
  CheckAgainstGolden(image, name);
  ExpectBackgroundCorner(image);
  ExpectFrameAt(image, g);
  return image;
}

// The pixel of the data point (x, y).
wxPoint DataPixel(const Graph& g, double x, double y) {
  const LogicalSpace space(RECT{0, 0, kWidth, kHeight});
  const int W = g.plotRect.right - g.plotRect.left;
  const int H = g.plotRect.top - g.plotRect.bottom;
  const int X = g.plotRect.left +
                static_cast<int>(std::floor((x - g.axisXMin) / (g.axisXMax - g.axisXMin) * W + 0.5));
  const int Y = g.plotRect.bottom +
                static_cast<int>(std::floor((y - g.axisYMin) / (g.axisYMax - g.axisYMin) * H + 0.5));
  return wxPoint(space.ToDeviceX(X), space.ToDeviceY(Y));
}

// Colour at the middle of a bar from `lo` to `hi`, half way up to `top`, in
// data units.
COLORREF DataColor(const wxImage& image, const Graph& g, double x, double y) {
  const wxPoint p = DataPixel(g, x, y);
  return Pixel(image, p.x, p.y);
}

COLORREF BarPixel(const wxImage& image, const Graph& g, double lo, double hi, double top) {
  return DataColor(image, g, (lo + hi) / 2, top / 2);
}

// Whether `color` shows within a pixel of the data point (x, y): thin lines
// may fall on either side of the exact pixel.
bool ShowsNear(const wxImage& image, const Graph& g, double x, double y, COLORREF color) {
  const wxPoint p = DataPixel(g, x, y);
  for (int dx = -1; dx <= 1; ++dx) {
    for (int dy = -1; dy <= 1; ++dy) {
      if (Pixel(image, p.x + dx, p.y + dy) == color) return true;
    }
  }
  return false;
}

// A histogram of 10 bins over 0..10 and two fitted densities.
struct DataSet {
  double edges[11];
  double counts[10];
  double curveX[41];
  double curveA[41];
  double curveB[41];

  DataSet() {
    const double c[10] = {2, 5, 9, 14, 17, 15, 11, 7, 4, 1};
    for (int i = 0; i <= 10; ++i) edges[i] = i;
    for (int i = 0; i < 10; ++i) counts[i] = c[i];
    for (int i = 0; i <= 40; ++i) {
      const double x = i * 0.25;
      curveX[i] = x;
      curveA[i] = 17.5 * std::exp(-0.5 * (x - 4.7) * (x - 4.7) / 4.0);
      curveB[i] = 16.0 * std::exp(-0.5 * (x - 5.2) * (x - 5.2) / 6.0);
    }
  }
};

datagraph* Series(int id, int dataFlag, int style, COLORREF color, int count, double* x,
                  double* y, const char* name) {
  auto* d = new datagraph(id);
  d->dataFlag = dataFlag;
  d->graphType = 0;
  d->drawStyle = style;
  d->color = color;
  d->barshadeColor = RGB(0, 0, 0);
  d->barshade = true;
  d->count = count;
  d->x = x;
  d->y = y;
  SetText(d->name, name);
  return d;
}

TEST_F(GraphImageTest, PlainGraphFrameWithTitles) {
  wingraph w = Settings(0, 37000, 0, 1);
  SetText(w.title, "Distribution of service times");
  SetText(w.xAxisTitle, "Service time (s)");
  SetText(w.yAxisTitle, "Density");
  w.yAxisTitleFormat = 2;
  w.grid = 0;
  w.ticks = 1;
  Graph g(nullptr, &w);
  CheckedPicture(g, "graph_plain");
  EXPECT_EQ(g.xExponent, 4);
}

TEST_F(GraphImageTest, ScatterGraphCrosses) {
  std::vector<double> values(60);
  for (int i = 0; i < 60; ++i) values[i] = 5.0 + 4.0 * std::sin(i * 1.9) * std::cos(i * 0.7);
  wingraph w = Settings(1, 9, 1, 9);
  w.legend = true;
  SetText(w.title, "Scatter plot");
  scattergraph g(nullptr, &w);
  g.datagraphList->Add(Series(-1, 1, 1, kBars, 60, values.data(), nullptr, "Input data"));
  CheckedPicture(g, "graph_scatter");
  g.datagraphList->Clear();
}

TEST_F(GraphImageTest, HistogramGraphBars) {
  DataSet data;
  wingraph w = Settings(0, 10, 0, 17);
  w.legend = true;
  SetText(w.xAxisTitle, "Value");
  histograph g(nullptr, &w);
  g.datagraphList->Add(Series(-1, 0, 3, kBars, 10, data.edges, data.counts, "Input data"));
  const wxImage image = CheckedPicture(g, "graph_histogram");
  // The tallest bar, bin 4 to 5 with 17 values.
  EXPECT_EQ(BarPixel(image, g, 4, 5, 17), kBars);
  g.datagraphList->Clear();
}

TEST_F(GraphImageTest, ComparisonGraphFitsOverHistogram) {
  DataSet data;
  wingraph w = Settings(0, 10, 0, 17.5);
  w.legend = true;
  w.grid = 1;
  w.gridOverlay = true;
  w.gridColor = RGB(192, 192, 192);
  SetText(w.title, "Density comparison");
  multigraph g(nullptr, &w);
  g.datagraphList->Add(Series(-1, 0, 3, kBars, 10, data.edges, data.counts, "Input"));
  g.datagraphList->Add(Series(0, 1, 1, kFitA, 41, data.curveX, data.curveA, "Normal"));
  g.datagraphList->Add(Series(1, 1, 0, kFitB, 41, data.curveX, data.curveB, "Gamma"));
  const wxImage image = CheckedPicture(g, "graph_comparison");
  // The tallest bar away from the curves that cover its top.
  EXPECT_EQ(BarPixel(image, g, 4, 5, 17), kBars);
  g.datagraphList->Clear();
}

// Twenty sorted data values and two logistic fits, the data's empirical
// probabilities k / 21 and the fits' quantiles and distribution functions
// in closed form.
struct CurveSet {
  static constexpr int n = 20;
  double data[n] = {1.2, 2.0, 2.6, 3.1, 3.5, 3.8, 4.2, 4.5, 4.7, 5.0,
                    5.3, 5.6, 5.9, 6.3, 6.6, 7.0, 7.5, 8.1, 8.8, 9.7};
  double empirical[n];
  double quantileA[n], quantileB[n];
  double cdfA[n], cdfB[n];
  double differenceA[n], differenceB[n];
  double gridX[41], gridA[41];

  static double Quantile(double p, double mu, double s) { return mu + s * std::log(p / (1 - p)); }
  static double Cdf(double x, double mu, double s) { return 1 / (1 + std::exp(-(x - mu) / s)); }

  CurveSet() {
    for (int k = 0; k < n; ++k) {
      empirical[k] = (k + 1) / double(n + 1);
      quantileA[k] = Quantile(empirical[k], 5.2, 1.2);
      quantileB[k] = Quantile(empirical[k], 5.6, 1.8);
      cdfA[k] = Cdf(data[k], 5.2, 1.2);
      cdfB[k] = Cdf(data[k], 5.6, 1.8);
      differenceA[k] = empirical[k] - cdfA[k];
      differenceB[k] = empirical[k] - cdfB[k];
    }
    for (int i = 0; i <= 40; ++i) {
      gridX[i] = i * 0.25;
      gridA[i] = Cdf(gridX[i], 5.2, 1.2);
    }
  }
};

TEST_F(GraphImageTest, QuantileGraphWithReferenceLine) {
  CurveSet set;
  wingraph w = Settings(0, 10, 0, 10);
  w.legend = true;
  SetText(w.title, "Q-Q plot");
  pointgraph g(nullptr, &w);
  g.datagraphList->Add(Series(0, 1, 0, kFitA, CurveSet::n, set.data, set.quantileA, "Logistic A"));
  g.datagraphList->Add(Series(1, 1, 1, kFitB, CurveSet::n, set.data, set.quantileB, "Logistic B"));
  const wxImage image = CheckedPicture(g, "graph_quantile");
  // The reference line runs up the diagonal to the largest value, 9.7.
  EXPECT_TRUE(ShowsNear(image, g, 9.5, 9.5, kFrame));
  EXPECT_TRUE(ShowsNear(image, g, 0.5, 0.5, kBackground));
  // A marker of the first fit and the second fit's polyline.
  EXPECT_EQ(DataColor(image, g, set.data[0], set.quantileA[0]), kFitA);
  EXPECT_TRUE(ShowsNear(image, g, set.data[3], set.quantileB[3], kFitB));
  g.datagraphList->Clear();
}

TEST_F(GraphImageTest, ProbabilityGraphCurveAndSticks) {
  CurveSet set;
  wingraph w = Settings(0, 1, 0, 1);
  SetText(w.title, "P-P plot");
  probgraph g(nullptr, &w);
  g.datagraphList->Add(Series(0, 1, 5, kFitB, CurveSet::n, set.empirical, set.cdfB, "Logistic B"));
  g.datagraphList->Add(Series(1, 1, 1, kFitA, CurveSet::n, set.empirical, set.cdfA, "Logistic A"));
  const wxImage image = CheckedPicture(g, "graph_probability");
  // A stick of the first fit half way between the diagonal and its point,
  // the second fit's curve at one of its points.
  const double p = set.empirical[2];
  EXPECT_TRUE(ShowsNear(image, g, p, (p + set.cdfB[2]) / 2, kFitB));
  EXPECT_TRUE(ShowsNear(image, g, set.empirical[12], set.cdfA[12], kFitA));
  g.datagraphList->Clear();
}

TEST_F(GraphImageTest, CumulativeGraphFilledUnderTheData) {
  CurveSet set;
  wingraph w = Settings(0, 10, 0, 1);
  w.legend = true;
  SetText(w.title, "Distribution functions");
  distgraph g(nullptr, &w);
  g.datagraphList->Add(Series(-1, 1, 2, kBars, CurveSet::n, set.data, set.empirical, "Input"));
  g.datagraphList->Add(Series(0, 1, 1, kFitA, 41, set.gridX, set.gridA, "Logistic A"));
  const wxImage image = CheckedPicture(g, "graph_cumulative");
  // Under the data's curve down to the plot bottom, above it background.
  EXPECT_EQ(DataColor(image, g, 9, 0.3), kBars);
  EXPECT_EQ(DataColor(image, g, 2, 0.8), kBackground);
  EXPECT_TRUE(ShowsNear(image, g, set.gridX[20], set.gridA[20], kFitA));
  g.datagraphList->Clear();
}

TEST_F(GraphImageTest, DifferenceGraphZeroLineAndBand) {
  CurveSet set;
  wingraph w = Settings(0, 10, -0.3, 0.3);
  w.bandLimit = 0.2;
  w.ticksColor = RGB(0, 160, 160);
  SetText(w.title, "Differences");
  deltagraph g(nullptr, &w);
  g.datagraphList->Add(Series(0, 1, 2, kFitA, CurveSet::n, set.data, set.differenceA, "Logistic A"));
  g.datagraphList->Add(Series(1, 1, 5, kFitB, CurveSet::n, set.data, set.differenceB, "Logistic B"));
  const wxImage image = CheckedPicture(g, "graph_difference");
  // The zero line and the band lines at +-0.2 where no curve lies.
  EXPECT_TRUE(ShowsNear(image, g, 0.5, 0, kFrame));
  EXPECT_TRUE(ShowsNear(image, g, 0.5, 0.2, w.ticksColor));
  EXPECT_TRUE(ShowsNear(image, g, 9.9, -0.2, w.ticksColor));
  EXPECT_TRUE(ShowsNear(image, g, 5, 0.1, kBackground));
  g.datagraphList->Clear();
}

TEST_F(GraphImageTest, AutocorrelationGraphBarsAboutZero) {
  double lags[20];
  double values[20];
  for (int k = 0; k < 20; ++k) {
    lags[k] = k + 1;
    values[k] = std::pow(0.8, k + 1) * std::cos(0.9 * (k + 1));
  }
  wingraph w = Settings(0, 21, -1, 1);
  w.bandLimit = 0.3;
  w.legend = true;
  SetText(w.title, "Autocorrelation");
  diffgraph g(nullptr, &w);
  g.datagraphList->Add(Series(-1, 1, 3, kBars, 20, lags, values, "Input data"));
  const wxImage image = CheckedPicture(g, "graph_autocorrelation");
  // Lag 1 stands above zero (0.8 cos 0.9 = 0.497), lag 4 below it
  // (0.8^4 cos 3.6 = -0.365): each filled half way to its value.
  ASSERT_GT(values[0], 0.4);
  ASSERT_LT(values[3], -0.3);
  EXPECT_EQ(BarPixel(image, g, 1, 1, values[0]), kBars);
  EXPECT_EQ(BarPixel(image, g, 4, 4, values[3]), kBars);
  EXPECT_EQ(BarPixel(image, g, 1, 1, -0.5), kBackground);
  g.datagraphList->Clear();
}

TEST_F(GraphImageTest, BoxPlotGraphRows) {
  CurveSet set;
  // The data's seven summary values, and the first fit's quantiles at
  // 1/40, 1/8, 1/4, 1/2, 3/4, 7/8 and 39/40.
  double input[7] = {1.2, 2.6, 3.8, 5.15, 6.6, 7.5, 9.7};
  double fit[7];
  const double p[7] = {1 / 40.0, 0.125, 0.25, 0.5, 0.75, 0.875, 39 / 40.0};
  for (int i = 0; i < 7; ++i) fit[i] = CurveSet::Quantile(p[i], 5.2, 1.2);
  wingraph w = Settings(0, 10, 0, 1);
  w.legend = true;
  SetText(w.title, "Box plots");
  boxplot g(nullptr, &w);
  g.datagraphList->Add(Series(-1, 1, 0, kBars, 7, input, nullptr, "Input"));
  g.datagraphList->Add(Series(0, 1, 0, kFitA, 7, fit, nullptr, "Logistic A"));
  const wxImage image = CheckedPicture(g, "graph_boxplot");
  // Rows of a third of the plot height: inside each box between its lower
  // quartile and its median, the series colour; above the second row, the
  // background.
  const LogicalSpace space(RECT{0, 0, kWidth, kHeight});
  const int e = (g.plotRect.top - g.plotRect.bottom) / 3;
  const auto at = [&](double v, int row) {
    const int y = space.ToDeviceY(g.plotRect.bottom + e / 2 + row * e);
    return Pixel(image, DataPixel(g, v, 0).x, y);
  };
  EXPECT_EQ(at(4.5, 0), kBars);
  EXPECT_EQ(at((fit[2] + fit[3]) / 2, 1), kFitA);
  EXPECT_EQ(Pixel(image, DataPixel(g, 4.5, 0).x,
                  space.ToDeviceY(g.plotRect.bottom + 2 * e + e / 2)),
            kBackground);
  g.datagraphList->Clear();
}

// The wx surface draws on whole pixels: rectangles cover their left and top
// edges and stop before their right and bottom ones, lines are one pixel
// wide for width 1, texts are measured in the font asked for.
TEST_F(GraphImageTest, WxSurfaceDrawsOnWholePixels) {
  wxBitmap bitmap(40, 30, 24);
  ASSERT_TRUE(bitmap.IsOk());
  TextExtent small{}, large{};
  {
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    WxSurface surface(dc);
    const SurfaceDevice d = surface.Device();
    EXPECT_EQ(d.width, 40);
    EXPECT_EQ(d.height, 30);
    EXPECT_TRUE(d.rasterDisplay);
    EXPECT_TRUE(d.windingPolygons);
    surface.Rectangle(RECT{5, 5, 15, 12}, SurfacePen::None(), SurfaceBrush::Solid(kBars));
    const POINT line[] = {{20, 3}, {20, 25}};
    surface.Polyline(line, 2, SurfacePen::Solid(kFrame, 1));
    // Clipped away entirely.
    const RECT clip{30, 0, 40, 10};
    surface.SetClip(&clip);
    surface.Rectangle(RECT{0, 20, 30, 30}, SurfacePen::None(), SurfaceBrush::Solid(kFitA));
    surface.SetClip(nullptr);
    LOGFONT font{};
    std::strcpy(font.lfFaceName, "Arial");
    font.lfHeight = 10;
    small = surface.MeasureText(font, "XXXX", 4);
    font.lfHeight = 20;
    large = surface.MeasureText(font, "XXXX", 4);
    dc.SelectObject(wxNullBitmap);
  }
  const wxImage image = bitmap.ConvertToImage();
  EXPECT_EQ(Pixel(image, 5, 5), kBars);
  EXPECT_EQ(Pixel(image, 14, 11), kBars);
  EXPECT_EQ(Pixel(image, 15, 11), RGB(255, 255, 255));
  EXPECT_EQ(Pixel(image, 14, 12), RGB(255, 255, 255));
  EXPECT_EQ(Pixel(image, 4, 5), RGB(255, 255, 255));
  EXPECT_EQ(Pixel(image, 20, 10), kFrame);
  EXPECT_EQ(Pixel(image, 19, 10), RGB(255, 255, 255));
  EXPECT_EQ(Pixel(image, 21, 10), RGB(255, 255, 255));
  EXPECT_EQ(Pixel(image, 10, 25), RGB(255, 255, 255));
  // Twice the pixel height, about twice the extent.
  EXPECT_GT(small.cx, 0);
  EXPECT_GE(small.cy, 10);
  EXPECT_GT(large.cx, small.cx * 3 / 2);
  EXPECT_GT(large.cy, small.cy * 3 / 2);
}

// Pictures of any size, and the BMP file of one.
TEST_F(GraphImageTest, PicturesOfAnySizeAndTheirBitmapFile) {
  DataSet data;
  wingraph w = Settings(0, 10, 0, 17);
  histograph g(nullptr, &w);
  g.datagraphList->Add(Series(-1, 0, 3, kBars, 10, data.edges, data.counts, "Input data"));
  for (const wxSize size : {wxSize(1, 1), wxSize(123, 77), wxSize(1500, 900)}) {
    const wxImage image = RenderGraphImage(g, size.x, size.y);
    ASSERT_TRUE(image.IsOk());
    EXPECT_EQ(image.GetSize(), size);
  }
  EXPECT_FALSE(RenderGraphImage(g, 0, 10).IsOk());
  EXPECT_FALSE(RenderGraphImage(g, 10, -1).IsOk());

  char folder[] = "/tmp/orv-graph-XXXXXX";
  ASSERT_NE(::mkdtemp(folder), nullptr);
  const std::string path = std::string(folder) + "/histogram.bmp";
  ASSERT_TRUE(SaveGraphBitmap(g, 123, 77, path.c_str()));
  wxImage back;
  ASSERT_TRUE(back.LoadFile(path, wxBITMAP_TYPE_BMP));
  EXPECT_EQ(back.GetWidth(), 123);
  EXPECT_EQ(back.GetHeight(), 77);
  EXPECT_EQ(Pixel(back, 0, 0), kBackground);
  // 54 bytes of headers and 77 rows of 123 x 3 bytes padded to 372.
  EXPECT_EQ(fs::file_size(path), 54u + 77u * 372u);
  fs::remove_all(folder);
  g.datagraphList->Clear();
}

}  // namespace
