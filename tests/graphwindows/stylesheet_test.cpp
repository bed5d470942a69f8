/*
 * Checks how the graphics style sheet moves a window's look to its pages and back.
 * LoadGraphicsStyle fills the page values from the window and its series, and StoreGraphicsStyle
 * writes back what differs from the values kept at loading, so tests keep a loaded copy before
 * they edit. Other tests cover which controls each graph kind shows and the default y range,
 * worked out from the init record and the Graph page choices. The last group follows Apply from
 * the sheet through its owner to the window and the stored graph defaults.
 */
#include "app/graphwindows/stylesheet.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "app/kit/settings.h"
#include "graphs/records.h"
#include "memorystore.h"
#include "styleowner.h"
#include "platform/msgbox.h"

namespace {

// The values go into the record unconverted, unlike those MakeStyleInit works out from a window. A
// caller whose graph shows frequencies must therefore pass the relative maximum as yMax.
GraphicsStyleInit Init(int kind, bool cumulative, bool relative, double yMax, int count) {
  GraphicsStyleInit init;
  init.graphKind = kind;
  init.cumulative = cumulative;
  init.relative = relative;
  init.yMax = yMax;
  init.pointCount = count;
  return init;
}

// A window's look with values that differ from every default.
void MakeLook(wingraph& g, datagraph& first, datagraph& second) {
  g.xMin = -3.0;
  g.xMax = 7.5;
  g.yMin = 0.0;
  g.yMax = 0.4;
  // The scale limits have more digits than the page text shows. Reading 1.23456789 back from its
  // text would give 1.23457, so a store that rewrites an unedited limit changes the window and is
  // noticed.
  g.xScaleMin = 1.23456789;
  g.xScaleMax = 98765432.1;
  g.yScaleMin = -0.000123456789;
  g.yScaleMax = 2.5;
  g.xAxisDefault = false;
  g.yAxisDefault = true;
  g.frame = 2;
  g.grid = 1;
  g.ticks = 1;
  g.centerLine = false;
  g.gridOverlay = true;
  g.ticksOverlay = false;
  std::strcpy(g.title, "Main");
  std::strcpy(g.xAxisTitle, "x values");
  std::strcpy(g.yAxisTitle, "y values");
  g.legend = true;
  g.scaleFactor = true;
  g.xAxisNumbers = false;
  g.yAxisNumbers = true;
  g.yAxisTitleFormat = 2;
  std::strcpy(g.mainFont.lfFaceName, "Arial");
  g.mainFont.lfHeight = 14;
  g.mainFont.lfWeight = 700;
  std::strcpy(g.mainStyle, "Bold");
  g.axisFont.lfItalic = 1;
  g.textColor = 0x00C0C0C0;
  g.backgroundColor = 0;
  g.frameColor = 0xff;
  g.gridColor = 0x123456;
  g.ticksColor = 0x00FFFFFF;
  // The two series get different draw styles and colours, so a value that lands in the wrong
  // series shows up in the comparisons.
  first.graphType = 1;
  first.freqType = 0;
  first.drawStyle = 3;
  first.color = 0x800000;
  first.barshadeColor = 0x80;
  first.barshade = true;
  std::strcpy(first.name, "Input data");
  second.drawStyle = 5;
  second.color = 0x00ff00;
}

// Compares the bytes of the graphSettings part, leaving out what wingraph itself adds to it.
// Character arrays are compared over their whole length, including what follows the terminator.
// Shortening a title with strcpy leaves the old tail in place, so both sides must have been
// written in the same way to count as equal.
bool SameLook(const wingraph& a, const wingraph& b) {
  return std::memcmp(static_cast<const graphSettings*>(&a), static_cast<const graphSettings*>(&b),
                     sizeof(graphSettings)) == 0;
}

class FakeOwner : public StyleOwner {
 public:
  // The graph and both series are members of the base class, so they are already constructed when
  // MakeLook fills them. The defaults were set up from the profile before that and do not take
  // part in the look.
  FakeOwner(int kind, const Profile* profile) : StyleOwner(kind, profile) { MakeLook(graph, first, second); }
};

}  // namespace

// The box plot has three pages where kinds 0 to 8 have five, so its kind lies outside that range.
// The layout checks that follow depend on the point count as well as on the kind.
TEST(StylePages, PagesAndControlsByKind) {
  EXPECT_EQ(StylePages(kGraphBoxPlot), (std::vector<StylePage>{kPageText, kPageFonts, kPageColors}));
  for (int kind = 0; kind <= 8; ++kind) EXPECT_EQ(StylePages(kind).size(), 5u) << kind;

  const GraphPageControls scatter = GraphPageLayout(kGraphScatter, 100);
  EXPECT_EQ(scatter.graphType, GroupShow::kOff);
  EXPECT_EQ(scatter.normalization, GroupShow::kOff);
  // The position in each array is the row of a draw style. A scatter graph offers rows 0, 1 and 5,
  // labelled Points, Cross and Dots, so the unused rows in between keep their places and the row
  // still matches the style number.
  EXPECT_EQ(scatter.input, (std::array<bool, 6>{true, true, false, false, false, true}));
  // An empty initializer makes all six entries false, so no result style is offered.
  EXPECT_EQ(scatter.result, (std::array<bool, 6>{}));
  EXPECT_EQ(scatter.rowText[0], "Points");
  EXPECT_EQ(scatter.rowText[1], "Cross");
  EXPECT_EQ(scatter.rowText[5], "Dots");
  EXPECT_EQ(scatter.rowLabel, scatter.input);
  EXPECT_FALSE(scatter.resultColumn);

  // A point count of 1 turns the input graph into the distribution viewer: the normalization group
  // is hidden, and both style columns and their row labels disappear. The same kind with 50 points
  // gets the normalization and the input column back.
  const GraphPageControls viewer = GraphPageLayout(kGraphInput, 1);
  EXPECT_EQ(viewer.graphType, GroupShow::kAvailable);
  EXPECT_EQ(viewer.normalization, GroupShow::kHidden);
  EXPECT_FALSE(viewer.inputColumn);
  EXPECT_FALSE(viewer.resultColumn);
  EXPECT_EQ(viewer.rowLabel, (std::array<bool, 6>{}));
  const GraphPageControls input = GraphPageLayout(kGraphInput, 50);
  EXPECT_EQ(input.normalization, GroupShow::kAvailable);
  EXPECT_TRUE(input.inputColumn);

  const GraphPageControls difference = GraphPageLayout(kGraphDifference, 50);
  EXPECT_EQ(difference.graphType, GroupShow::kOff);
  EXPECT_EQ(difference.normalization, GroupShow::kAvailable);
  EXPECT_EQ(difference.rowLabel, (std::array<bool, 6>{true, true, true, false, false, true}));

  const TextPageControls box = TextPageLayout(kGraphBoxPlot);
  // Joining the four flags with "or" inside EXPECT_FALSE requires each of them to be false.
  EXPECT_FALSE(box.yAxisTitle || box.scaleFactors || box.verticalNumbers || box.yTitlePosition);
  EXPECT_TRUE(box.inputLegend);
  EXPECT_FALSE(TextPageLayout(kGraphQQ).inputLegend);
  EXPECT_TRUE(TextPageLayout(kGraphComparison).inputLegend);

  const auto boxColors = ColorRowsShown(kGraphBoxPlot, 50);
  EXPECT_FALSE(boxColors[kColorGrid]);
  EXPECT_FALSE(BarShadingShown(kGraphBoxPlot, 50));
  EXPECT_TRUE(BarShadingShown(kGraphInput, 50));
  // The count decides here too: the input graph has bar shading with 50 points and none with 1.
  EXPECT_FALSE(BarShadingShown(kGraphInput, 1));
  EXPECT_FALSE(ColorRowsShown(kGraphPP, 50)[kColorInput]);
  EXPECT_TRUE(ColorRowsShown(kGraphComparison, 50)[kColorResult]);
}

TEST(GraphicsStyleValues, AnUntouchedSheetLeavesTheWindowAsItWas) {
  wingraph graph;
  datagraph first(-1), second(2);
  MakeLook(graph, first, second);
  // Values the pages cannot show: ticks without a radio, a y-title format
  // of no radio, a fit of another graph type than the input.
  graph.ticks = 3;
  // The odd values are set after MakeLook, which would otherwise overwrite them with ones the
  // pages can show.
  graph.yAxisTitleFormat = 7;
  second.graphType = 2;
  GraphicsStyleValues values;
  LoadGraphicsStyle(values, graph, &first, &second);
  // Colours appear as lowercase hexadecimal without leading zeros, so 0x00C0C0C0 becomes 0xc0c0c0
  // and black becomes 0x0.
  EXPECT_EQ(values.colors.m_strColors[kColorText], "0xc0c0c0");
  EXPECT_EQ(values.colors.m_strColors[kColorBackground], "0x0");
  EXPECT_EQ(values.colors.m_strColors[kColorFrame], "0xff");
  // Six significant digits are shown: 1.23456789 is rounded to 1.23457.
  EXPECT_EQ(values.scale.m_strXMinimum, "1.23457");
  // A y-title format of 7 matches none of the three positions and is shown as rotated at the side,
  // with the other two flags off. The store must still leave the 7 in the window.
  EXPECT_TRUE(values.text.m_bSideRotated);
  EXPECT_FALSE(values.text.m_bTop || values.text.m_bSide);
  EXPECT_EQ(values.fonts[0].face, "Arial");
  EXPECT_EQ(values.fonts[0].size, "14");

  wingraph back = graph;
  datagraph firstBack(first), secondBack(second);
  // Passing the same values as both the edited and the loaded set means nothing has changed, so no
  // field may be written. This is what keeps the unshown tick value, the title format and the
  // fit's own graph type intact.
  StoreGraphicsStyle(values, values, back, &firstBack, &secondBack);
  EXPECT_TRUE(SameLook(back, graph)) << "the limits keep every digit";
  EXPECT_TRUE(firstBack == first);
  EXPECT_TRUE(secondBack == second);
}

TEST(GraphicsStyleValues, EachChangedValueGoesToItsFieldAlone) {
  // Each case names one edit of the page values and the effect it should have on the window and
  // its two series. The effect is applied by hand to copies, so the expectation does not pass
  // through the code under test.
  struct Case {
    const char* what;
    std::function<void(GraphicsStyleValues&)> change;
    std::function<void(wingraph&, datagraph&, datagraph&)> expect;
  };
  // Graph type and normalization reach both series. The other series values go to one: styles and
  // colours to the input or the result, and the legend text and bar shading to the input. The
  // remaining edits change the window alone. Each new value differs from the one MakeLook sets, as
  // an edit equal to the loaded value would count as no change.
  const Case cases[] = {
      {"graph type", [](GraphicsStyleValues& v) { v.graph.m_nGraphType = 2; },
       [](wingraph&, datagraph& f, datagraph& s) { f.graphType = s.graphType = 2; }},
      {"normalization", [](GraphicsStyleValues& v) { v.graph.m_nNormalization = 1; },
       [](wingraph&, datagraph& f, datagraph& s) { f.freqType = s.freqType = 1; }},
      {"input style", [](GraphicsStyleValues& v) { v.graph.m_nInputStyle = 4; },
       [](wingraph&, datagraph& f, datagraph&) { f.drawStyle = 4; }},
      {"result style", [](GraphicsStyleValues& v) { v.graph.m_nResultStyle = 0; },
       [](wingraph&, datagraph&, datagraph& s) { s.drawStyle = 0; }},
      {"x minimum", [](GraphicsStyleValues& v) { v.scale.m_strXMinimum = "2.5e-7"; },
       [](wingraph& g, datagraph&, datagraph&) { g.xScaleMin = 2.5e-7; }},
      {"y maximum", [](GraphicsStyleValues& v) { v.scale.m_strYMaximum = "-8"; },
       [](wingraph& g, datagraph&, datagraph&) { g.yScaleMax = -8.0; }},
      {"x maximum", [](GraphicsStyleValues& v) { v.scale.m_strXMaximum = "44"; },
       [](wingraph& g, datagraph&, datagraph&) { g.xScaleMax = 44.0; }},
      {"y minimum", [](GraphicsStyleValues& v) { v.scale.m_strYMinimum = "-0.5"; },
       [](wingraph& g, datagraph&, datagraph&) { g.yScaleMin = -0.5; }},
      {"y default", [](GraphicsStyleValues& v) { v.scale.m_bYDefaultScaling = false; },
       [](wingraph& g, datagraph&, datagraph&) { g.yAxisDefault = false; }},
      {"grid overlay", [](GraphicsStyleValues& v) { v.scale.m_bGridOverlay = false; },
       [](wingraph& g, datagraph&, datagraph&) { g.gridOverlay = false; }},
      {"ticks overlay", [](GraphicsStyleValues& v) { v.scale.m_bTicksOverlay = true; },
       [](wingraph& g, datagraph&, datagraph&) { g.ticksOverlay = true; }},
      {"grid", [](GraphicsStyleValues& v) { v.scale.m_nGrid = 3; },
       [](wingraph& g, datagraph&, datagraph&) { g.grid = 3; }},
      {"x axis title", [](GraphicsStyleValues& v) { v.text.m_strXAxisTitle = "across"; },
       [](wingraph& g, datagraph&, datagraph&) { std::strcpy(g.xAxisTitle, "across"); }},
      {"y axis title", [](GraphicsStyleValues& v) { v.text.m_strYAxisTitle = "up"; },
       [](wingraph& g, datagraph&, datagraph&) { std::strcpy(g.yAxisTitle, "up"); }},
      {"scale factors", [](GraphicsStyleValues& v) { v.text.m_bScaleFactors = false; },
       [](wingraph& g, datagraph&, datagraph&) { g.scaleFactor = false; }},
      {"horizontal numbers", [](GraphicsStyleValues& v) { v.text.m_bHorizontalNumbers = true; },
       [](wingraph& g, datagraph&, datagraph&) { g.xAxisNumbers = true; }},
      {"vertical numbers", [](GraphicsStyleValues& v) { v.text.m_bVerticalNumbers = false; },
       [](wingraph& g, datagraph&, datagraph&) { g.yAxisNumbers = false; }},
      {"y title at the side",
       [](GraphicsStyleValues& v) {
         // MakeLook's title format 2 loads as the rotated flag, so that flag has to be cleared
         // when another position is set. The page code would otherwise hold two positions at once.
         // The side flag alone stores format 1.
         v.text.m_bSide = true;
         v.text.m_bSideRotated = false;
       },
       [](wingraph& g, datagraph&, datagraph&) { g.yAxisTitleFormat = 1; }},
      {"axis font face", [](GraphicsStyleValues& v) { v.fonts[1].face = "Courier"; },
       [](wingraph& g, datagraph&, datagraph&) { std::strcpy(g.axisFont.lfFaceName, "Courier"); }},
      {"number font weight", [](GraphicsStyleValues& v) { v.fonts[2].weight = "300"; },
       [](wingraph& g, datagraph&, datagraph&) { g.numFont.lfWeight = 300; }},
      {"main font size", [](GraphicsStyleValues& v) { v.fonts[0].size = "9"; },
       [](wingraph& g, datagraph&, datagraph&) { g.mainFont.lfHeight = 9; }},
      {"axis title style", [](GraphicsStyleValues& v) { v.fonts[1].style = "Italic"; },
       [](wingraph& g, datagraph&, datagraph&) { std::strcpy(g.axisStyle, "Italic"); }},
      {"text colour", [](GraphicsStyleValues& v) { v.colors.m_strColors[kColorText] = "0x20"; },
       [](wingraph& g, datagraph&, datagraph&) { g.textColor = 0x20; }},
      {"frame colour", [](GraphicsStyleValues& v) { v.colors.m_strColors[kColorFrame] = "0x30"; },
       [](wingraph& g, datagraph&, datagraph&) { g.frameColor = 0x30; }},
      {"grid colour", [](GraphicsStyleValues& v) { v.colors.m_strColors[kColorGrid] = "0x40"; },
       [](wingraph& g, datagraph&, datagraph&) { g.gridColor = 0x40; }},
      {"ticks colour", [](GraphicsStyleValues& v) { v.colors.m_strColors[kColorTicks] = "0x50"; },
       [](wingraph& g, datagraph&, datagraph&) { g.ticksColor = 0x50; }},
      {"x default", [](GraphicsStyleValues& v) { v.scale.m_bXDefaultScaling = true; },
       [](wingraph& g, datagraph&, datagraph&) { g.xAxisDefault = true; }},
      {"centre line", [](GraphicsStyleValues& v) { v.scale.m_bCenterLine = true; },
       [](wingraph& g, datagraph&, datagraph&) { g.centerLine = true; }},
      {"ticks", [](GraphicsStyleValues& v) { v.scale.m_nTicks = 2; },
       [](wingraph& g, datagraph&, datagraph&) { g.ticks = 2; }},
      {"frame", [](GraphicsStyleValues& v) { v.scale.m_nFrame = 0; },
       [](wingraph& g, datagraph&, datagraph&) { g.frame = 0; }},
      {"title", [](GraphicsStyleValues& v) { v.text.m_strMainTitle = "New"; },
       [](wingraph& g, datagraph&, datagraph&) { std::strcpy(g.title, "New"); }},
      {"legend text", [](GraphicsStyleValues& v) { v.text.m_strInputLegend = "Data"; },
       [](wingraph&, datagraph& f, datagraph&) { std::strcpy(f.name, "Data"); }},
      {"legend", [](GraphicsStyleValues& v) { v.text.m_bLegend = false; },
       [](wingraph& g, datagraph&, datagraph&) { g.legend = false; }},
      {"y title on top",
       [](GraphicsStyleValues& v) {
         // As with the side position, the rotated flag is cleared first; the top flag alone stores
         // format 0.
         v.text.m_bTop = true;
         v.text.m_bSideRotated = false;
       },
       [](wingraph& g, datagraph&, datagraph&) { g.yAxisTitleFormat = 0; }},
      {"axis font size", [](GraphicsStyleValues& v) { v.fonts[1].size = "20"; },
       [](wingraph& g, datagraph&, datagraph&) { g.axisFont.lfHeight = 20; }},
      {"main font italic", [](GraphicsStyleValues& v) { v.fonts[0].italic = true; },
       [](wingraph& g, datagraph&, datagraph&) { g.mainFont.lfItalic = 1; }},
      {"number font style", [](GraphicsStyleValues& v) { v.fonts[2].style = "Bold"; },
       [](wingraph& g, datagraph&, datagraph&) { std::strcpy(g.numStyle, "Bold"); }},
      {"background", [](GraphicsStyleValues& v) { v.colors.m_strColors[kColorBackground] = "0xff"; },
       [](wingraph& g, datagraph&, datagraph&) { g.backgroundColor = 0xff; }},
      {"input colour", [](GraphicsStyleValues& v) { v.colors.m_strColors[kColorInput] = "0xabcdef"; },
       [](wingraph&, datagraph& f, datagraph&) { f.color = 0xabcdef; }},
      {"result colour", [](GraphicsStyleValues& v) { v.colors.m_strColors[kColorResult] = "0x10"; },
       [](wingraph&, datagraph&, datagraph& s) { s.color = 0x10; }},
      {"bar shade colour", [](GraphicsStyleValues& v) { v.colors.m_strColors[kColorBarshade] = "0x7"; },
       [](wingraph&, datagraph& f, datagraph&) { f.barshadeColor = 7; }},
      {"bar shading", [](GraphicsStyleValues& v) { v.colors.m_bBarshade = false; },
       [](wingraph&, datagraph& f, datagraph&) { f.barshade = false; }},
  };
  // Window, series and page values are built afresh for each case, so an edit cannot carry over
  // into the next one.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    wingraph graph;
    datagraph first(-1), second(2);
    MakeLook(graph, first, second);
    GraphicsStyleValues values;
    LoadGraphicsStyle(values, graph, &first, &second);
    // The copy must be taken before the edit, because the store finds the edited value by its
    // difference from this set.
    const GraphicsStyleValues loaded = values;
    c.change(values);
    // The expected records are copied before the store, which writes into graph, first and second
    // themselves. Comparing whole records afterwards finds a missing write as well as a stray one.
    wingraph expected = graph;
    datagraph firstExpected(first), secondExpected(second);
    c.expect(expected, firstExpected, secondExpected);
    StoreGraphicsStyle(values, loaded, graph, &first, &second);
    EXPECT_TRUE(SameLook(graph, expected));
    EXPECT_TRUE(first == firstExpected);
    EXPECT_TRUE(second == secondExpected);
  }
}

// Passes a null first series, as for a window that shows fits without input data. The fitted curve
// then supplies the values that would otherwise come from the input, both when loading and when
// storing.
TEST(GraphicsStyleValues, AWindowOfFitsAloneWorksOnItsCurve) {
  wingraph graph;
  datagraph unused(-1), curve(4);
  MakeLook(graph, unused, curve);
  // MakeLook gives its second series just a draw style and a colour, so the fields that the curve
  // takes over from the missing input are set here.
  curve.graphType = 1;
  curve.freqType = 0;
  curve.barshadeColor = 0x40;
  curve.barshade = true;
  GraphicsStyleValues values;
  // The legend text is filled beforehand to show that loading clears it when there is no input
  // series, rather than leaving the old text.
  values.text.m_strInputLegend = "left over";
  LoadGraphicsStyle(values, graph, nullptr, &curve);
  EXPECT_EQ(values.graph.m_nGraphType, 1);
  EXPECT_EQ(values.graph.m_nNormalization, 0);
  EXPECT_EQ(values.graph.m_nResultStyle, 5);
  EXPECT_EQ(values.graph.m_nInputStyle, -1) << "the page's own value";
  // Both colour rows show the curve's 0x00ff00, written without its leading zeros as 0xff00.
  EXPECT_EQ(values.colors.m_strColors[kColorInput], "0xff00");
  EXPECT_EQ(values.colors.m_strColors[kColorResult], "0xff00");
  EXPECT_EQ(values.colors.m_strColors[kColorBarshade], "0x40");
  EXPECT_TRUE(values.colors.m_bBarshade);
  EXPECT_EQ(values.text.m_strInputLegend, "");

  // The curve takes the result colour and style, the bar shading, the graph
  // type and the normalization; the input values go nowhere.
  const GraphicsStyleValues loaded = values;
  // Input and result values are edited together, with different numbers, so the curve shows which
  // of them was used: it must end with colour 1 and style 0, not colour 2 and style 3.
  values.graph.m_nNormalization = 1;
  values.graph.m_nResultStyle = 0;
  values.graph.m_nInputStyle = 3;
  values.colors.m_strColors[kColorResult] = "0x1";
  values.colors.m_strColors[kColorInput] = "0x2";
  values.colors.m_bBarshade = false;
  values.text.m_strInputLegend = "ignored";
  // The graph type was not edited, so the expected curve keeps its 1. Its name and shade colour
  // stay as they were too.
  datagraph expected(curve);
  expected.freqType = 1;
  expected.drawStyle = 0;
  expected.color = 1;
  expected.barshade = false;
  StoreGraphicsStyle(values, loaded, graph, nullptr, &curve);
  EXPECT_TRUE(curve == expected);
}

TEST(GraphicsStyleValues, TextsThatAreNoNumbersGiveZeroAndLongTextsAreHeld) {
  wingraph graph;
  datagraph first(-1), second(2);
  MakeLook(graph, first, second);
  GraphicsStyleValues values;
  LoadGraphicsStyle(values, graph, &first, &second);
  const GraphicsStyleValues loaded = values;
  // A changed text that holds no number stores zero instead of keeping the old limit, and so does
  // an empty one. The bad colour and the bad font size below are treated alike.
  values.scale.m_strXMinimum = "abc";
  values.scale.m_strXMaximum = "";
  values.colors.m_strColors[kColorGrid] = "zz";
  // A valid colour beside the bad one shows that the failed text does not affect its neighbour.
  values.colors.m_strColors[kColorTicks] = "0xff0000";
  values.fonts[1].size = "big";
  // The 100 characters are cut to kStyleTextLimit and the 50-character face name to
  // kStyleNameLimit. Measuring with strlen also requires the stored text to end with its
  // terminator.
  values.text.m_strMainTitle = std::string(100, 't');
  values.fonts[2].face = std::string(50, 'f');
  StoreGraphicsStyle(values, loaded, graph, &first, &second);
  EXPECT_EQ(graph.xScaleMin, 0.0);
  EXPECT_EQ(graph.xScaleMax, 0.0);
  EXPECT_EQ(graph.gridColor, 0u);
  EXPECT_EQ(graph.ticksColor, 0xff0000u);
  EXPECT_EQ(graph.axisFont.lfHeight, 0);
  EXPECT_EQ(std::strlen(graph.title), kStyleTextLimit);
  EXPECT_EQ(std::strlen(graph.numFont.lfFaceName), kStyleNameLimit);
}

TEST(GraphicsStyleInitRecord, CarriesTheStyleSeriesChoicesAndTheRelativeTop) {
  GraphicsStyleValues values;
  wingraph graph;
  // A difference window counting frequencies over 50 values: its y top of
  // 10 is a relative 0.2, so that Frequency on the page gives -10 to 10.
  values.graph.m_nGraphType = 0;
  values.graph.m_nNormalization = 0;
  graph.yMax = 10.0;
  // Frequencies are converted by dividing by the count: 10 / 50 = 0.2. The record always holds
  // such a relative top for this kind, whichever normalization the window was using.
  GraphicsStyleInit init = MakeStyleInit(kGraphDifference, values, graph, 50);
  EXPECT_FALSE(init.cumulative);
  EXPECT_FALSE(init.relative);
  EXPECT_DOUBLE_EQ(init.yMax, 0.2);
  GraphicsStyleSheet sheet(nullptr, &init);
  // The sheet starts with the record's normalization, here Frequency, and multiplies back: 0.2 *
  // 50 = 10. A difference can have either sign, so the lower limit mirrors the upper one.
  auto [lo, hi] = sheet.DefaultYLimits();
  EXPECT_DOUBLE_EQ(ParseLimit(lo), -10.0);
  EXPECT_DOUBLE_EQ(ParseLimit(hi), 10.0);
  sheet.ChooseNormalization(1);
  // The tie assigns the new pair to the lo and hi declared above. Relative Frequency now gives the
  // 0.2 unchanged.
  std::tie(lo, hi) = sheet.DefaultYLimits();
  EXPECT_DOUBLE_EQ(ParseLimit(hi), 0.2);
  // In Relative Frequency the top is relative already; the distribution
  // graph's and the Q-Q plot's tops are no frequencies.
  values.graph.m_nNormalization = 1;
  // With Relative Frequency selected, 0.3 must pass through; dividing by the 40 values again would
  // give 0.0075.
  graph.yMax = 0.3;
  EXPECT_DOUBLE_EQ(MakeStyleInit(kGraphComparison, values, graph, 40).yMax, 0.3);
  values.graph.m_nNormalization = 0;
  // Graph type 1 sets the record's cumulative flag. The top of 40 stays 40, where a division by
  // the count would make it 1.
  values.graph.m_nGraphType = 1;
  graph.yMax = 40.0;
  init = MakeStyleInit(kGraphDistribution, values, graph, 40);
  EXPECT_TRUE(init.cumulative);
  EXPECT_DOUBLE_EQ(init.yMax, 40.0);
  graph.yMax = 12.5;
  // The Q-Q plot keeps 12.5 even though Frequency is selected; a division by 40 would give 0.3125.
  EXPECT_DOUBLE_EQ(MakeStyleInit(kGraphQQ, values, graph, 40).yMax, 12.5);
}

TEST(GraphicsStyleSheet, YDefaultScalingFollowsTheGraphPageChoices) {
  // A difference window at 0.2 with 50 values, switched to Frequency.
  const GraphicsStyleInit difference = Init(kGraphDifference, false, true, 0.2, 50);
  GraphicsStyleSheet sheet(nullptr, &difference);
  // The record says relative, so this choice makes the sheet leave its opening state and scale 0.2
  // by the 50 values.
  sheet.ChooseNormalization(0);
  auto [lo, hi] = sheet.DefaultYLimits();
  EXPECT_DOUBLE_EQ(ParseLimit(lo), -10.0);
  EXPECT_DOUBLE_EQ(ParseLimit(hi), 10.0);

  // A comparison window opened in Frequency: the record carries the
  // relative maximum, so either choice gives its own range.
  const GraphicsStyleInit comparison = Init(kGraphComparison, false, false, 0.5, 40);
  GraphicsStyleSheet hist(nullptr, &comparison);
  // No choice has been made yet, so the record's Frequency setting applies: 0.5 * 40 = 20. Unlike
  // the difference graph, this range starts at zero.
  std::tie(lo, hi) = hist.DefaultYLimits();
  EXPECT_DOUBLE_EQ(ParseLimit(lo), 0.0);
  EXPECT_DOUBLE_EQ(ParseLimit(hi), 20.0);
  hist.ChooseNormalization(1);
  std::tie(lo, hi) = hist.DefaultYLimits();
  EXPECT_DOUBLE_EQ(ParseLimit(lo), 0.0);
  EXPECT_DOUBLE_EQ(ParseLimit(hi), 0.5);
  // A cumulative graph in Relative Frequency ends at 1, so the record's maximum of 0.5 no longer
  // counts.
  hist.ChooseGraphType(1);
  std::tie(lo, hi) = hist.DefaultYLimits();
  EXPECT_DOUBLE_EQ(ParseLimit(hi), 1.0);

  // Kinds without a rule take the data range, and a range the scaling
  // refuses comes back in ascending order.
  const GraphicsStyleInit scatter = Init(kGraphScatter, false, true, 1.0, 50);
  GraphicsStyleSheet scat(nullptr, &scatter);
  // Equal data limits leave no range to scale; the expected result is 5 for both ends.
  scat.Values().scale.m_dDataYMin = 5.0;
  scat.Values().scale.m_dDataYMax = 5.0;
  std::tie(lo, hi) = scat.DefaultYLimits();
  EXPECT_DOUBLE_EQ(ParseLimit(lo), 5.0);
  EXPECT_DOUBLE_EQ(ParseLimit(hi), 5.0);
  // The P-P plot runs from 0 to 1 whatever the maximum and the count. The cumulative distribution
  // graph in Frequency ends at the count, 50, and not at 0.3 * 50 = 15.
  EXPECT_EQ(DefaultYRange(kGraphPP, false, false, 0.3, 50, 0, 0), std::make_pair(0.0, 1.0));
  EXPECT_EQ(DefaultYRange(kGraphDistribution, true, false, 0.3, 50, 0, 0), std::make_pair(0.0, 50.0));
}

TEST(GraphicsStyleSheet, WithoutARecordItTakesTheFallbacks) {
  // With a null record the getters answer with fixed values: kind 0, a relative graph that is not
  // cumulative, a maximum of 1 and a single point.
  const GraphicsStyleSheet sheet(nullptr, nullptr);
  EXPECT_EQ(sheet.GetGraphKind(), 0);
  EXPECT_FALSE(sheet.IsCumulative());
  EXPECT_TRUE(sheet.IsRelative());
  EXPECT_EQ(sheet.GetYMax(), 1.0);
  EXPECT_EQ(sheet.GetPointCount(), 1);
}

class SaveAndApplyTest : public ::testing::Test {
 protected:
  // Recorded message boxes outlast a single test, so they are taken before and after each one. A
  // box left by another test would otherwise break the check that applying shows none.
  void SetUp() override { TakeRecordedMessageBoxes(); }
  void TearDown() override { TakeRecordedMessageBoxes(); }
  // The store is declared before the profile, which is given its address, so it is constructed
  // first and destroyed last.
  MemoryStore store;
  Profile profile{&store, true};
};

TEST_F(SaveAndApplyTest, CallsTheOwnerOnceAndWritesTheGraphDefaults) {
  FakeOwner owner(kGraphComparison, &profile);
  // Emptying the store after the owner is built means that the entries checked below were written
  // by Apply.
  store.values.clear();
  const GraphicsStyleInit init = Init(kGraphComparison, true, false, 0.4, 30);
  GraphicsStyleSheet sheet(&owner, &init);
  // Load also keeps the loaded set. The two edits below are then the differences from the window,
  // and the untouched fields are left alone.
  owner.Load(sheet);
  const std::array<FontChoice, 3> fonts = sheet.Values().fonts;
  sheet.Values().text.m_strMainTitle = "New title";
  sheet.Values().colors.m_strColors[kColorBackground] = "0xff";
  sheet.Apply();  // on the Text page: the Fonts page was never shown
  EXPECT_EQ(owner.calls, 1);
  EXPECT_STREQ(owner.graph.title, "New title");
  EXPECT_EQ(owner.graph.backgroundColor, 0xffu);
  // The comparison graph's title is saved under a key of its own kind, while colours and fonts use
  // general keys. Arial and 14 were not edited on the sheet; they reach the store because the
  // owner saves the defaults from the window's look.
  EXPECT_EQ(store.values["graphset/CompTitle"], "New title");
  EXPECT_EQ(store.values["graphset/BackgroundColor"], "0xff");
  EXPECT_EQ(store.values["graphset/MainFace"], "Arial");
  EXPECT_EQ(store.values["graphset/MainHeight"], "14");
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(sheet.Values().fonts[i].face, fonts[i].face);
    EXPECT_EQ(sheet.Values().fonts[i].size, fonts[i].size);
  }
  // What was applied is the window's now: OK afterwards stores nothing again.
  std::strcpy(owner.graph.title, "Renamed since");
  // Apply has made the loaded set equal to the current values. The sheet still says "New title",
  // but this is no longer a difference, so the name given to the window in the meantime survives.
  StoreGraphicsStyle(sheet.Values(), sheet.Loaded(), owner.graph, &owner.first, &owner.second);
  EXPECT_STREQ(owner.graph.title, "Renamed since");
  EXPECT_TRUE(TakeRecordedMessageBoxes().empty());
}

TEST_F(SaveAndApplyTest, AnOwnerOfAnotherKindOrNoOwnerIsNotCalled) {
  FakeOwner owner(kGraphComparison, &profile);
  // Each of these kinds differs from the owner's comparison kind, so Apply must not reach it. The
  // braces turn kGraphDistribution into an int, as the list in a range loop needs elements of one
  // type.
  for (int kind : {0, int{kGraphDistribution}, 10}) {
    const GraphicsStyleInit init = Init(kind, false, true, 1.0, 30);
    GraphicsStyleSheet sheet(&owner, &init);
    sheet.Apply();
  }
  EXPECT_EQ(owner.calls, 0);
  const GraphicsStyleInit init = Init(kGraphComparison, false, true, 1.0, 30);
  GraphicsStyleSheet orphan(nullptr, &init);
  orphan.Apply();  // nothing to call
  // The distribution viewer answers to kind 2.
  FakeOwner viewer(kGraphInput, &profile);
  // The count of 1 is the viewer's case of the input graph; the owner is still matched by kind.
  const GraphicsStyleInit viewerInit = Init(kGraphInput, false, true, 1.0, 1);
  GraphicsStyleSheet viewerSheet(&viewer, &viewerInit);
  viewerSheet.Apply();
  // Nothing is edited between the two calls, yet the owner is called both times: Apply does not
  // skip an unchanged sheet.
  viewerSheet.Apply();
  EXPECT_EQ(viewer.calls, 2);
}
