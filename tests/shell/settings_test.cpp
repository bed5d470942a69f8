// Fit, print and graph settings in the configuration file.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "app/kit/settings.h"
#include "graphs/records.h"
#include "platform/desktop/configstore.h"
#include "platform/msgbox.h"
#include "shared/barray.h"
#include "support.h"

namespace {

using Values = std::map<std::string, std::string>;

// What the fitset section must hold after a load from an empty store. The whole map is compared,
// so a missing key, an extra key or a different spelling of the same number fails: "3e-004" with
// its three-digit exponent is the stored text, while the member holds 0.0003.
const Values kFitDefaults = {
    {"FitChi2Test", "0"},     {"FitKSTest", "1"},       {"FitADTest", "0"},
    {"FitUserSetBound", "0"}, {"FitFixedBound", "1"},   {"FitInitialization", "1"},
    {"FitIntervalType", "1"}, {"FitAccuracy", "3e-004"}, {"FitSignificance", "5e-002"},
    {"FitBound", "0."},       {"FitCorrectedTests", "0"},
};

// PrintHeight is stored as 14 but loads into lfHeight as 140: the print set keeps ten times the
// stored height and divides it again on saving.
const Values kPrintDefaults = {
    {"PrintType", "0"},        {"PrintLabel", "1"},      {"PrintHeaderTitle", "1"},
    {"PrintHeaderDate", "0"},  {"PrintHeaderPage", "0"}, {"PrintFooterTitle", "0"},
    {"PrintFooterDate", "0"},  {"PrintFooterPage", "0"}, {"PrintHeight", "14"},
    {"PrintWeight", "400"},    {"PrintItalic", "0"},     {"PrintFace", "Arial"},
    {"PrintStyle", "Regular"},
};

// Colours are filled in here with eight hex digits, whereas a save goes through the short form
// (0xffffff). Both spellings read back to the same number, so a file may hold either, depending on
// whether it has been saved since it was filled.
const Values kGraphDefaults = {
    {"InputTitle", "Input Density"},
    {"CompTitle", "Fitted Density"},
    {"DeltaTitle", "Residuals"},
    {"QQTitle", "Q-Q Plot"},
    {"PPTitle", "P-P Plot"},
    {"ScatterTitle", "Scatter of Input Data"},
    {"AutocorrelationTitle", "Autocorrelation of Input Data"},
    {"DistTitle", "Fitted Distribution"},
    {"BoxTitle", "Box Plots"},
    {"InputLegend", "Input"},
    {"FitLegend", "Result"},
    {"XaxisDefault", "1"},
    {"YaxisDefault", "1"},
    {"CenterLine", "1"},
    {"GridOverlay", "0"},
    {"TicksOverlay", "1"},
    {"Frame", "1"},
    {"Grid", "3"},
    {"Ticks", "0"},
    {"Legend", "0"},
    {"ScaleFactor", "0"},
    {"XaxisNumbers", "1"},
    {"YaxisNumbers", "1"},
    {"YaxisTitleFormat", "1"},
    {"MainFace", "Arial"},
    {"MainStyle", "Regular"},
    {"MainHeight", "18"},
    {"MainWeight", "700"},
    {"MainItalic", "0"},
    {"AxisFace", "Arial"},
    {"AxisStyle", "Regular"},
    {"AxisHeight", "14"},
    {"AxisWeight", "700"},
    {"AxisItalic", "0"},
    {"NumFace", "Arial"},
    {"NumStyle", "Regular"},
    {"NumHeight", "14"},
    {"NumWeight", "700"},
    {"NumItalic", "0"},
    {"TextColor", "0x00000000"},
    {"BackgroundColor", "0x00FFFFFF"},
    {"FrameColor", "0x00000000"},
    {"GridColor", "0x00000000"},
    {"TicksColor", "0x00C0C0C0"},
    {"InputColor", "0x00800000"},
    {"FitColor", "0x00000080"},
    {"BarshadeColor", "0x00000000"},
    {"GraphType", "0"},
    {"InputType", "3"},
    {"FitType", "1"},
    {"FreqType", "1"},
    {"Barshade", "1"},
};

// Each test gets a fresh fixture and so its own folder and configuration file. The recorded
// message boxes are shared by the whole program, so they are emptied on both sides of a test;
// otherwise a box from one test would be counted in another.
class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override { TakeRecordedMessageBoxes(); }
  void TearDown() override { TakeRecordedMessageBoxes(); }

  // Gives the path without creating anything. A test that never calls Write starts with neither
  // the file nor its folder, and the store has to make them itself.
  std::filesystem::path File() const { return folder.Path() / "orvanta" / "orvanta.conf"; }
  // Replaces the whole file. The temporary stream is closed at the end of its statement, so the
  // text is complete on disk before a store is opened on it; call this before building the
  // ConfigFileStore that is to read it.
  void Write(const std::string& text) const {
    std::filesystem::create_directories(File().parent_path());
    std::ofstream(File()) << text;
  }

  TempFolder folder;
};

TEST_F(SettingsTest, EmptyConfigurationIsFilledWithTheDefaults) {
  ConfigFileStore store(File().string());
  ASSERT_TRUE(store.Writable());
  const Profile profile(&store, true);
  {
    // No SaveToRegistry is called in this block, so the sections read after it show that loading
    // alone writes the defaults for missing keys. The store is still open then, so the values must
    // reach the file without waiting for it to close.
    FitSet fit(&profile);
    PrintSet print(&profile);
    GraphSet graph(&profile);
    EXPECT_EQ(fit.m_pSelection->Size(), 48);
    EXPECT_EQ(fit.m_pSelection->Count(), 0);
    EXPECT_DOUBLE_EQ(fit.m_dAccuracy, 0.0003);
    EXPECT_DOUBLE_EQ(fit.m_dSignificance, 0.05);
    // Ten times the default PrintHeight: 14 * 10 = 140.
    EXPECT_EQ(print.m_lfFont.lfHeight, 140);
    EXPECT_EQ(graph.m_crTicks, 0xC0C0C0u);
    EXPECT_EQ(graph.m_crBackground, 0xFFFFFFu);
    EXPECT_STREQ(graph.m_szAutocorrelationTitle, "Autocorrelation of Input Data");
  }
  EXPECT_EQ(ReadSection(File(), "fitset"), kFitDefaults);
  EXPECT_EQ(ReadSection(File(), "printset"), kPrintDefaults);
  EXPECT_EQ(ReadSection(File(), "graphset"), kGraphDefaults);
  // A map drops a repeated key from its initializer without a word, so the count guards the
  // expected table itself against a key entered twice.
  EXPECT_EQ(kGraphDefaults.size(), 52u);
  EXPECT_TRUE(TakeRecordedMessageBoxes().empty());
}

// Stored values load as they are, except the fit values that decide results
// (see FitSetOutOfRange below).
TEST_F(SettingsTest, StoredValuesLoadAsStoredButForFitValuesOutOfRange) {
  // The values mix three cases: switches holding a number other than 0 or 1, fit values that are
  // out of range or no number at all, and plain numbers that are kept. Keys left out here take
  // their defaults.
  Write(
      "[fitset]\nFitKSTest=2\nFitCorrectedTests=1\nFitIntervalType=7\nFitAccuracy=abc\n"
      "FitSignificance=1e-1\n"
      "[printset]\nPrintItalic=2\nPrintHeight=12\nPrintLabel=7\n"
      "[graphset]\nFrame=7\nLegend=2\nBackgroundColor=0xffffff\nTextColor=zz\n");
  ConfigFileStore store(File().string());
  const Profile profile(&store, store.Writable());
  FitSet fit(&profile);
  // A stored 2 reads as off for this switch, although it is not zero and the default is on.
  // Legend=2 below follows the same rule, but PrintItalic=2 reads as on.
  EXPECT_FALSE(fit.m_bKsTest);
  EXPECT_FALSE(fit.m_bCorrectedTests);
  EXPECT_EQ(fit.m_nIntervalType, 1);
  EXPECT_DOUBLE_EQ(fit.m_dAccuracy, 0.0003);
  EXPECT_DOUBLE_EQ(fit.m_dSignificance, 0.1);
  // Taken before the print and graph sets are loaded, so the check for no boxes at the end covers
  // those two loads, the saves and the reload. Both replaced fit values share one box, one line
  // each, quoting the stored text and the default as text.
  const std::vector<MessageBoxRecord> replaced = TakeRecordedMessageBoxes();
  ASSERT_EQ(replaced.size(), 1u);
  EXPECT_EQ(replaced[0].text,
            "The stored setting FitIntervalType holds 7, which is out of range; the default 1 is used "
            "instead.\nThe stored setting FitAccuracy holds abc, which is out of range; the default "
            "3e-004 is used instead.");
  PrintSet print(&profile);
  EXPECT_EQ(print.m_lfFont.lfItalic, 1);
  // 12 in the file becomes 12 * 10 = 120 here, and the save further down turns it back into 12.
  EXPECT_EQ(print.m_lfFont.lfHeight, 120);
  EXPECT_EQ(print.m_nPrintLabel, 7);
  GraphSet graph(&profile);
  EXPECT_EQ(graph.m_nFrame, 7);
  EXPECT_FALSE(graph.m_bLegend);
  EXPECT_EQ(graph.m_crBackground, 0xFFFFFFu);
  // Text that is not hexadecimal gives colour 0, and no box is shown for it. The save below then
  // writes that 0 as "0x0" over the "zz".
  EXPECT_EQ(graph.m_crText, 0u);

  // Loading rewrites the corrected-tests switch and the values out of
  // range; other stored values stay.
  Values fitset = ReadSection(File(), "fitset");
  // The file keeps its 2 even though the member loaded as false; it becomes "0" only when the set
  // is saved.
  EXPECT_EQ(fitset["FitKSTest"], "2");
  EXPECT_EQ(fitset["FitCorrectedTests"], "0");
  EXPECT_EQ(fitset["FitIntervalType"], "1");
  EXPECT_EQ(fitset["FitAccuracy"], "3e-004");

  // Saving writes normalised values; a corrected-tests switch set by a
  // project is saved but does not survive the next load.
  fit.m_bCorrectedTests = true;
  fit.SaveToRegistry();
  print.SaveToRegistry();
  graph.m_crBackground = 0xFFFFFF;
  graph.SaveToRegistry();
  fitset = ReadSection(File(), "fitset");
  EXPECT_EQ(fitset["FitKSTest"], "0");
  EXPECT_EQ(fitset["FitCorrectedTests"], "1");
  EXPECT_EQ(fitset["FitAccuracy"], "3e-004");
  EXPECT_EQ(ReadSection(File(), "printset")["PrintItalic"], "1");
  // The height goes back through the division by ten: 120 / 10 = 12. Without it every load and
  // save would multiply the stored height by ten.
  EXPECT_EQ(ReadSection(File(), "printset")["PrintHeight"], "12");
  EXPECT_EQ(ReadSection(File(), "graphset")["BackgroundColor"], "0xffffff");
  EXPECT_EQ(ReadSection(File(), "graphset")["TextColor"], "0x0");

  // A second store on the same path reads what the saves left in the file, not values held by the
  // first store.
  ConfigFileStore again(File().string());
  const Profile reloaded(&again, again.Writable());
  // The file holds FitCorrectedTests=1 from the save, yet the load gives false. Unlike an
  // out-of-range value, this reset shows no message.
  EXPECT_FALSE(FitSet(&reloaded).m_bCorrectedTests);
  EXPECT_EQ(GraphSet(&reloaded).m_crBackground, 0xFFFFFFu);
  EXPECT_TRUE(TakeRecordedMessageBoxes().empty());
}

// Each header and footer flag stored on its own loads into its own member
// and is saved back under its own key: no two keys are crossed.
TEST_F(SettingsTest, EachPrintHeaderAndFooterFlagKeepsItsOwnKey) {
  // Ties a key to its member through a pointer to member, so one loop can load, change and save
  // all the flags by the same pairs.
  struct Case {
    const char* key;
    int PrintSet::*member;
  };
  const Case cases[] = {
      {"PrintHeaderTitle", &PrintSet::m_bHeaderTitle}, {"PrintHeaderDate", &PrintSet::m_bHeaderDate},
      {"PrintHeaderPage", &PrintSet::m_bHeaderPage},   {"PrintFooterTitle", &PrintSet::m_bFooterTitle},
      {"PrintFooterDate", &PrintSet::m_bFooterDate},   {"PrintFooterPage", &PrintSet::m_bFooterPage},
  };
  // One flag differs from the rest in each round, first as the single 1 in the file, then as the
  // single 0 in the members. For PrintHeaderPage the file holds 0,0,1,0,0,0 in table order and the
  // save must write 1,1,0,1,1,1. Every key changes, so a value left over from the file cannot
  // pass.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    std::string section = "[printset]\n";
    // The addresses tell whether both loops stand on the same entry, which works because both take
    // the entries by reference; a copy would never match.
    for (const Case& other : cases) section += std::string(other.key) + "=" + (&other == &c ? "1" : "0") + "\n";
    Write(section);
    ConfigFileStore store(File().string());
    const Profile profile(&store, store.Writable());
    PrintSet print(&profile);
    for (const Case& other : cases) EXPECT_EQ(print.*other.member, &other == &c ? 1 : 0) << other.key;
    // Saved from the members: each key gets its own member's value.
    for (const Case& other : cases) print.*other.member = &other == &c ? 0 : 1;
    print.SaveToRegistry();
    Values saved = ReadSection(File(), "printset");
    for (const Case& other : cases) EXPECT_EQ(saved[other.key], &other == &c ? "0" : "1") << other.key;
  }
}

TEST_F(SettingsTest, TextsKeepTheirBytesAndAreCutToTheirFields) {
  ConfigFileStore store(File().string());
  const Profile profile(&store, true);
  const std::string longTitle(100, 'x');
  // Written through the store before the GraphSet is built, since the set reads its texts on
  // construction.
  store.WriteString("graphset", "BoxTitle", longTitle);
  // These bytes are not valid UTF-8, so any conversion on the way through the file would change or
  // lose them.
  store.WriteString("graphset", "QQTitle", "Q\xE9-Q \x80");  // Windows-1252 bytes
  GraphSet graph(&profile);
  // The field takes 64 characters and still ends in a null: of 100 x's, 64 remain, and building
  // the string from the array relies on that terminator.
  EXPECT_EQ(std::string(graph.m_szBoxTitle), longTitle.substr(0, 64));
  EXPECT_STREQ(graph.m_szQQTitle, "Q\xE9-Q \x80");
}

TEST_F(SettingsTest, UnusableConfigurationGivesDefaultsAndTheMessageOnSave) {
  // The configuration folder lies under a regular file: nothing can be made there.
  std::ofstream(folder.Path() / "plain") << "x";
  // A path through a regular file cannot be created whatever rights the user has, so the test also
  // holds when run as an administrator.
  const std::filesystem::path file = folder.Path() / "plain" / "orvanta" / "orvanta.conf";
  ConfigFileStore store(file.string());
  EXPECT_FALSE(store.Writable());
  const Profile profile(&store, store.Writable());
  FitSet fit(&profile);
  PrintSet print(&profile);
  GraphSet graph(&profile);
  EXPECT_TRUE(fit.m_bKsTest);
  EXPECT_EQ(print.m_nPrintLabel, 1);
  EXPECT_EQ(graph.m_crTicks, 0xC0C0C0u);
  // Loading from an unusable store is silent; the message belongs to saving, and each of the three
  // saves below shows its own.
  EXPECT_TRUE(TakeRecordedMessageBoxes().empty());

  fit.SaveToRegistry();
  print.SaveToRegistry();
  graph.SaveToRegistry();
  const std::vector<MessageBoxRecord> shown = TakeRecordedMessageBoxes();
  ASSERT_EQ(shown.size(), 3u);
  for (const MessageBoxRecord& m : shown) {
    EXPECT_EQ(m.text,
              "The system registry is locked or missing. Orvanta will run with default values and "
              "partial functionality.");
    EXPECT_EQ(m.type, unsigned{MB_OK});
  }
  EXPECT_FALSE(std::filesystem::exists(folder.Path() / "plain" / "orvanta"));
}

TEST(ColorText, WritesLowerCaseWithoutLeadingZerosAndReadsBothForms) {
  EXPECT_EQ(ColorText(0xFFFFFF), "0xffffff");
  EXPECT_EQ(ColorText(0), "0x0");
  EXPECT_EQ(ColorText(0x800000), "0x800000");
  // Eight digits or six, upper or lower case, give the same number, so both the filled-in defaults
  // and saved colours can be read.
  EXPECT_EQ(ParseColor("0x00C0C0C0"), 0xC0C0C0u);
  EXPECT_EQ(ParseColor("0xc0c0c0"), 0xC0C0C0u);
  EXPECT_EQ(ParseColor("nothex"), 0u);
}

// The graph defaults as records of the graph library.
class GraphDefaultsTest : public SettingsTest {
 protected:
  // Members are built in the order they are declared: the store on the path, the profile on the
  // store, then the set, which reads through the profile at once. The folder belongs to the base
  // class and exists before them. No file has been written, so the set starts from the defaults.
  GraphDefaultsTest() : store(File().string()), profile(&store, store.Writable()), set(&profile) {}
  ConfigFileStore store;
  const Profile profile;
  GraphSet set;
};

// A record whose every field differs from the defaults, fonts full.
wingraph Scrambled() {
  wingraph g;
  g.yAxisDefault = false;
  g.grid = 0;
  g.ticks = 2;
  g.centerLine = false;
  g.gridOverlay = true;
  g.ticksOverlay = false;
  g.scaleFactor = true;
  g.xAxisNumbers = false;
  g.yAxisNumbers = false;
  g.yAxisTitleFormat = 2;
  // The width, escapement and character set are font fields the settings do not keep. They are
  // filled so that a test can see them cleared in the record and not taken into the set.
  g.mainFont.lfWidth = 5;
  g.axisFont.lfEscapement = 900;
  g.numFont.lfCharSet = 2;
  g.mainFont.lfItalic = 1;
  g.textColor = 0x111111;
  g.backgroundColor = 0x222222;
  g.frameColor = 0x333333;
  g.gridColor = 0x444444;
  g.ticksColor = 0x555555;
  std::strcpy(g.title, "edited");
  std::strcpy(g.xAxisTitle, "x");
  std::strcpy(g.yAxisTitle, "y");
  std::strcpy(g.mainFont.lfFaceName, "DejaVu Sans");
  std::strcpy(g.axisFont.lfFaceName, "Liberation Serif");
  std::strcpy(g.numFont.lfFaceName, "Liberation Mono");
  std::strcpy(g.mainStyle, "Bold");
  std::strcpy(g.axisStyle, "Italic");
  std::strcpy(g.numStyle, "Bold Italic");
  // The range and the band limit belong to the data, not to the style, and must survive a fill.
  g.xMin = 1.5;
  g.bandLimit = 0.25;
  g.xAxisDefault = false;
  g.legend = true;
  g.frame = 7;
  return g;
}

TEST_F(GraphDefaultsTest, FillWingraphGivesTheKindsTitleAndKeepsTheRanges) {
  // Indexed by kind, from 0 to 10. The kinds at both ends have no title of their own and get an
  // empty one, which must still replace "edited".
  const char* titles[] = {"", "Scatter of Input Data", "Input Density", "Autocorrelation of Input Data",
                          "Q-Q Plot", "P-P Plot", "Fitted Density", "Fitted Distribution",
                          "Residuals", "Box Plots", ""};
  for (int kind = 0; kind <= 10; ++kind) {
    wingraph g = Scrambled();
    EXPECT_EQ(set.FillWingraph(&g, kind), &g);
    EXPECT_STREQ(g.title, titles[kind]) << kind;
    EXPECT_STREQ(g.xAxisTitle, "");
    EXPECT_STREQ(g.yAxisTitle, "");
    EXPECT_EQ(g.xMin, 1.5) << "data ranges stay";
    EXPECT_EQ(g.bandLimit, 0.25) << "the band limit stays";
    EXPECT_TRUE(g.xAxisDefault);
    EXPECT_FALSE(g.legend);
    EXPECT_EQ(g.frame, 1);
    EXPECT_EQ(g.grid, 3);
    EXPECT_EQ(g.yAxisTitleFormat, 1);
    EXPECT_EQ(g.backgroundColor, 0xFFFFFFu);
    EXPECT_EQ(g.ticksColor, 0xC0C0C0u);
    EXPECT_STREQ(g.mainStyle, "Regular");
    // Only face, height, weight and italic of a font are set; the rest is zero.
    LOGFONT expected{};
    // Graph fonts use the stored height as it is, 18, without the factor of ten of the print font.
    expected.lfHeight = 18;
    expected.lfWeight = 700;
    std::strcpy(expected.lfFaceName, "Arial");
    // Compares every byte, including the face name's tail after the null. "Arial" is shorter than
    // the "DejaVu Sans" it replaces, so letters left behind by a plain string copy would fail
    // here.
    EXPECT_EQ(std::memcmp(&g.mainFont, &expected, sizeof expected), 0);
    expected.lfHeight = 14;
    EXPECT_EQ(std::memcmp(&g.numFont, &expected, sizeof expected), 0);
  }
}

TEST_F(GraphDefaultsTest, FillDatagraphGivesTheInputOrFittedStyle) {
  double values[2] = {1, 2};
  for (bool input : {true, false}) {
    datagraph series(input ? -1 : 4);
    series.count = 2;
    series.x = values;
    series.y = values;
    // The points are a local array here, so the fill may drop the two pointers but must not free
    // what they point to. The caller has to set them again afterwards, while the count remains.
    EXPECT_EQ(set.FillDatagraph(&series, input), &series);
    EXPECT_EQ(series.drawStyle, input ? 3 : 1);
    EXPECT_EQ(series.color, input ? 0x800000u : 0x000080u);
    EXPECT_STREQ(series.name, input ? "Input" : "Result");
    EXPECT_EQ(series.graphType, 0);
    EXPECT_EQ(series.freqType, 1);
    EXPECT_TRUE(series.barshade);
    EXPECT_EQ(series.barshadeColor, 0u);
    EXPECT_EQ(series.x, nullptr);
    EXPECT_EQ(series.y, nullptr);
    EXPECT_EQ(series.count, 2) << "the count stays";
    EXPECT_EQ(series.id, input ? -1 : 4) << "the id stays";
  }
}

TEST_F(GraphDefaultsTest, UpdateFromGraphTakesBackTheStyle) {
  wingraph g = Scrambled();
  datagraph series(-1);
  series.drawStyle = 5;
  series.color = 0x123456;
  series.graphType = 2;
  series.freqType = 0;
  series.barshade = false;
  series.barshadeColor = 0xABCDEF;

  // A fitted series: only its draw style and colour, whatever the graph holds.
  set.UpdateFromGraph(&g, 9, &series, false);
  EXPECT_EQ(set.m_nFitType, 5);
  EXPECT_EQ(set.m_crFit, 0x123456u);
  // The graph record holds "DejaVu Sans" and the title "edited", so the unchanged defaults show
  // that a fitted series leaves the graph's own style alone.
  EXPECT_STREQ(set.m_lfMain.lfFaceName, "Arial");
  EXPECT_STREQ(set.m_szBoxTitle, "Box Plots");
  EXPECT_EQ(set.m_nInputType, 3);

  // Null pointers change nothing.
  set.UpdateFromGraph(nullptr, 9, &series, true);
  set.UpdateFromGraph(&g, 9, nullptr, true);
  // Still the default 3; had either call been carried out, the series' draw style 5 would be here.
  EXPECT_EQ(set.m_nInputType, 3);

  // The input series of a box-plot graph: everything, and only the box-plot title.
  set.UpdateFromGraph(&g, 9, &series, true);
  EXPECT_EQ(set.m_nInputType, 5);
  EXPECT_EQ(set.m_crInput, 0x123456u);
  EXPECT_STREQ(set.m_szBoxTitle, "edited");
  EXPECT_STREQ(set.m_szInputTitle, "Input Density");
  EXPECT_STREQ(set.m_szQQTitle, "Q-Q Plot");
  EXPECT_STREQ(set.m_szInputLegend, "Input") << "legends are not taken back";
  EXPECT_EQ(set.m_nFrame, 7);
  EXPECT_TRUE(set.m_bLegend);
  EXPECT_FALSE(set.m_bXaxisDefault);
  EXPECT_STREQ(set.m_lfAxis.lfFaceName, "Liberation Serif");
  // The record's axis font has an escapement of 900, while its face name was taken: fonts are
  // copied field by field, not as a whole.
  EXPECT_EQ(set.m_lfAxis.lfEscapement, 0) << "only the kept font fields";
  EXPECT_EQ(set.m_lfMain.lfItalic, 1);
  EXPECT_TRUE(set.m_bGridOverlay);
  EXPECT_EQ(set.m_nYaxisTitleFormat, 2);
  EXPECT_EQ(set.m_crBackground, 0x222222u);
  EXPECT_STREQ(set.m_szNumStyle, "Bold Italic");
  EXPECT_EQ(set.m_crTicks, g.ticksColor);
  EXPECT_EQ(set.m_nGraphType, 2);
  EXPECT_EQ(set.m_nFreqType, 0);
  EXPECT_FALSE(set.m_bBarshade);
  EXPECT_EQ(set.m_crBarshade, 0xABCDEFu);

  // A kind without a title changes no title; what was taken back fills the next graph.
  std::strcpy(g.title, "other");
  set.UpdateFromGraph(&g, 0, &series, true);
  EXPECT_STREQ(set.m_szBoxTitle, "edited");
  wingraph next;
  // Closes the circle: the style taken from one graph goes into a new record for kind 9. The title
  // is "edited" and not "other", because the last update came with kind 0.
  set.FillWingraph(&next, 9);
  EXPECT_STREQ(next.title, "edited");
  EXPECT_EQ(next.frame, 7);
  EXPECT_STREQ(next.numStyle, "Bold Italic");
}

}  // namespace
