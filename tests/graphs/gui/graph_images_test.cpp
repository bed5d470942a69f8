// Graphs of the plain, scatter, histogram and comparison kinds drawn through
// the wx surface into 600 x 360 images: each is compared with its committed
// golden within a tolerance, probed at a few pixels, and kept as a
// screenshot. ORV_REMAKE_GOLDENS=1 writes the goldens instead
// (scripts/remake-graph-goldens).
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

// Colour at the middle of a bar from `lo` to `hi`, a little above the plot
// bottom, in data units.
COLORREF BarPixel(const wxImage& image, const Graph& g, double lo, double hi, double top) {
  const LogicalSpace space(RECT{0, 0, kWidth, kHeight});
  const double mid = (lo + hi) / 2;
  const int W = g.plotRect.right - g.plotRect.left;
  const int H = g.plotRect.top - g.plotRect.bottom;
  const int X = g.plotRect.left +
                static_cast<int>(std::floor((mid - g.axisXMin) / (g.axisXMax - g.axisXMin) * W + 0.5));
  const int Y = g.plotRect.bottom +
                static_cast<int>(std::floor((top / 2 - g.axisYMin) / (g.axisYMax - g.axisYMin) * H + 0.5));
  return Pixel(image, space.ToDeviceX(X), space.ToDeviceY(Y));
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
  const wxImage image = RenderGraphImage(g, kWidth, kHeight);
  CheckAgainstGolden(image, "graph_plain");
  ExpectBackgroundCorner(image);
  ExpectFrameAt(image, g);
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
  const wxImage image = RenderGraphImage(g, kWidth, kHeight);
  CheckAgainstGolden(image, "graph_scatter");
  ExpectBackgroundCorner(image);
  ExpectFrameAt(image, g);
  g.datagraphList->Clear();
}

TEST_F(GraphImageTest, HistogramGraphBars) {
  DataSet data;
  wingraph w = Settings(0, 10, 0, 17);
  w.legend = true;
  SetText(w.xAxisTitle, "Value");
  histograph g(nullptr, &w);
  g.datagraphList->Add(Series(-1, 0, 3, kBars, 10, data.edges, data.counts, "Input data"));
  const wxImage image = RenderGraphImage(g, kWidth, kHeight);
  CheckAgainstGolden(image, "graph_histogram");
  ExpectBackgroundCorner(image);
  ExpectFrameAt(image, g);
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
  const wxImage image = RenderGraphImage(g, kWidth, kHeight);
  CheckAgainstGolden(image, "graph_comparison");
  ExpectBackgroundCorner(image);
  ExpectFrameAt(image, g);
  // The tallest bar away from the curves that cover its top.
  EXPECT_EQ(BarPixel(image, g, 4, 5, 17), kBars);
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
