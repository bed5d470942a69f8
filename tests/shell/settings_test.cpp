// Fit, print and graph settings in the configuration file.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "app/shell/settings.h"
#include "platform/desktop/configstore.h"
#include "platform/msgbox.h"
#include "shared/barray.h"
#include "support.h"

namespace {

using Values = std::map<std::string, std::string>;

const Values kFitDefaults = {
    {"FitChi2Test", "0"},     {"FitKSTest", "1"},       {"FitADTest", "0"},
    {"FitUserSetBound", "0"}, {"FitFixedBound", "1"},   {"FitInitialization", "1"},
    {"FitIntervalType", "1"}, {"FitAccuracy", "3e-004"}, {"FitSignificance", "5e-002"},
    {"FitBound", "0."},       {"FitCorrectedTests", "0"},
};

const Values kPrintDefaults = {
    {"PrintType", "0"},        {"PrintLabel", "1"},      {"PrintHeaderTitle", "1"},
    {"PrintHeaderDate", "0"},  {"PrintHeaderPage", "0"}, {"PrintFooterTitle", "0"},
    {"PrintFooterDate", "0"},  {"PrintFooterPage", "0"}, {"PrintHeight", "14"},
    {"PrintWeight", "400"},    {"PrintItalic", "0"},     {"PrintFace", "Arial"},
    {"PrintStyle", "Regular"},
};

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

class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override { TakeRecordedMessageBoxes(); }
  void TearDown() override { TakeRecordedMessageBoxes(); }

  std::filesystem::path File() const { return folder.Path() / "orvanta" / "orvanta.conf"; }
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
    FitSet fit(&profile);
    PrintSet print(&profile);
    GraphSet graph(&profile);
    EXPECT_EQ(fit.m_pSelection->Size(), 48);
    EXPECT_EQ(fit.m_pSelection->Count(), 0);
    EXPECT_DOUBLE_EQ(fit.m_dAccuracy, 0.0003);
    EXPECT_DOUBLE_EQ(fit.m_dSignificance, 0.05);
    EXPECT_EQ(print.m_lfFont.lfHeight, 140);
    EXPECT_EQ(graph.m_crTicks, 0xC0C0C0u);
    EXPECT_EQ(graph.m_crBackground, 0xFFFFFFu);
    EXPECT_STREQ(graph.m_szAutocorrelationTitle, "Autocorrelation of Input Data");
  }
  EXPECT_EQ(ReadSection(File(), "fitset"), kFitDefaults);
  EXPECT_EQ(ReadSection(File(), "printset"), kPrintDefaults);
  EXPECT_EQ(ReadSection(File(), "graphset"), kGraphDefaults);
  EXPECT_EQ(kGraphDefaults.size(), 52u);
  EXPECT_TRUE(TakeRecordedMessageBoxes().empty());
}

TEST_F(SettingsTest, StoredValuesLoadUnvalidated) {
  Write(
      "[fitset]\nFitKSTest=2\nFitCorrectedTests=1\nFitIntervalType=7\nFitAccuracy=abc\n"
      "FitSignificance=1e-1\n"
      "[printset]\nPrintItalic=2\nPrintHeight=12\nPrintLabel=7\n"
      "[graphset]\nFrame=7\nLegend=2\nBackgroundColor=0xffffff\nTextColor=zz\n");
  ConfigFileStore store(File().string());
  const Profile profile(&store, store.Writable());
  FitSet fit(&profile);
  EXPECT_FALSE(fit.m_bKsTest);
  EXPECT_FALSE(fit.m_bCorrectedTests);
  EXPECT_EQ(fit.m_nIntervalType, 7);
  EXPECT_EQ(fit.m_dAccuracy, 0.0);
  EXPECT_DOUBLE_EQ(fit.m_dSignificance, 0.1);
  PrintSet print(&profile);
  EXPECT_EQ(print.m_lfFont.lfItalic, 1);
  EXPECT_EQ(print.m_lfFont.lfHeight, 120);
  EXPECT_EQ(print.m_nPrintLabel, 7);
  GraphSet graph(&profile);
  EXPECT_EQ(graph.m_nFrame, 7);
  EXPECT_FALSE(graph.m_bLegend);
  EXPECT_EQ(graph.m_crBackground, 0xFFFFFFu);
  EXPECT_EQ(graph.m_crText, 0u);

  // Loading rewrites the corrected-tests switch only; other stored values stay.
  Values fitset = ReadSection(File(), "fitset");
  EXPECT_EQ(fitset["FitKSTest"], "2");
  EXPECT_EQ(fitset["FitCorrectedTests"], "0");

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
  EXPECT_EQ(fitset["FitAccuracy"], "0.");
  EXPECT_EQ(ReadSection(File(), "printset")["PrintItalic"], "1");
  EXPECT_EQ(ReadSection(File(), "printset")["PrintHeight"], "12");
  EXPECT_EQ(ReadSection(File(), "graphset")["BackgroundColor"], "0xffffff");
  EXPECT_EQ(ReadSection(File(), "graphset")["TextColor"], "0x0");

  ConfigFileStore again(File().string());
  const Profile reloaded(&again, again.Writable());
  EXPECT_FALSE(FitSet(&reloaded).m_bCorrectedTests);
  EXPECT_EQ(GraphSet(&reloaded).m_crBackground, 0xFFFFFFu);
  EXPECT_TRUE(TakeRecordedMessageBoxes().empty());
}

TEST_F(SettingsTest, TextsKeepTheirBytesAndAreCutToTheirFields) {
  ConfigFileStore store(File().string());
  const Profile profile(&store, true);
  const std::string longTitle(100, 'x');
  store.WriteString("graphset", "BoxTitle", longTitle);
  store.WriteString("graphset", "QQTitle", "Q\xE9-Q \x80");  // Windows-1252 bytes
  GraphSet graph(&profile);
  EXPECT_EQ(std::string(graph.m_szBoxTitle), longTitle.substr(0, 64));
  EXPECT_STREQ(graph.m_szQQTitle, "Q\xE9-Q \x80");
}

TEST_F(SettingsTest, UnusableConfigurationGivesDefaultsAndTheMessageOnSave) {
  // The configuration folder lies under a regular file: nothing can be made there.
  std::ofstream(folder.Path() / "plain") << "x";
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
  EXPECT_EQ(ParseColor("0x00C0C0C0"), 0xC0C0C0u);
  EXPECT_EQ(ParseColor("0xc0c0c0"), 0xC0C0C0u);
  EXPECT_EQ(ParseColor("nothex"), 0u);
}

}  // namespace
