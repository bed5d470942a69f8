/*
 * Checks the round trip between stored print settings and the values of a print style sheet. Each
 * test fills a PrintSet, loads it into PrintStyleValues, may edit those as a user would, stores
 * them back and compares the settings. The settings are built on a profile without a store, so the
 * checks rest on in-memory members alone. Message boxes are recorded in a list shared between
 * tests, which has to be emptied around each one.
 */
#include "app/shell/printstyle.h"

#include <gtest/gtest.h>

#include <cstring>

#include "app/resources/strings.h"
#include "app/kit/settings.h"
#include "platform/msgbox.h"

namespace {

class PrintStyleTest : public ::testing::Test {
 protected:
  void SetUp() override { TakeRecordedMessageBoxes(); }
  void TearDown() override { TakeRecordedMessageBoxes(); }
  // No store and not writable, which is what makes saving a default fail below.
  Profile unusable{nullptr, false};
};

}  // namespace

TEST_F(PrintStyleTest, LabelModesOpenTheirGroupsAndComeBack) {
  PrintSet settings(&unusable);
  settings.m_bHeaderTitle = 1;
  settings.m_bHeaderDate = 1;
  settings.m_bHeaderPage = 1;
  settings.m_bFooterTitle = 0;
  settings.m_bFooterDate = 1;
  settings.m_bFooterPage = 1;
  struct Case {
    int label;
    int header, footer;
  };
  // Modes 0 to 3 stand for neither group, header only, footer only and both. The out-of-range 7
  // loads as both, so it comes back as 3.
  for (const Case c : {Case{0, 0, 0}, Case{1, 1, 0}, Case{2, 0, 1}, Case{3, 1, 1}, Case{7, 1, 1}}) {
    settings.m_nPrintLabel = c.label;
    PrintStyleValues values;
    LoadPrintStyle(values, settings);
    EXPECT_EQ(values.m_bHeader, c.header) << c.label;
    EXPECT_EQ(values.m_bFooter, c.footer) << c.label;
    EXPECT_EQ(values.m_bHeaderDate, c.header) << c.label;  // a group that is off starts unchecked
    EXPECT_EQ(values.m_bFooterDate, c.footer) << c.label;
    // A separate target shows that the mode is worked out from the two group boxes and not left
    // over from the source.
    PrintSet back(&unusable);
    StorePrintStyle(values, back);
    EXPECT_EQ(back.m_nPrintLabel, c.label == 7 ? 3 : c.label);
  }
  // Footer only: "Header" unchecked and its boxes off; unchecking the footer
  // too gives mode 0 with every header flag 0.
  settings.m_nPrintLabel = 2;
  PrintStyleValues values;
  LoadPrintStyle(values, settings);
  values.m_bFooter = 0;
  StorePrintStyle(values, settings);
  EXPECT_EQ(settings.m_nPrintLabel, 0);
  EXPECT_EQ(settings.m_bHeaderTitle + settings.m_bHeaderDate + settings.m_bHeaderPage, 0);
}

TEST_F(PrintStyleTest, PrintTypeAndFontComeBackAndTypedSizesAreTenths) {
  PrintSet settings(&unusable);
  // Exactly one of the two boxes is set for each type; the unknown type 5 selects the document and
  // is stored as 1.
  for (int type : {0, 1, 5}) {
    settings.m_nPrintType = type;
    PrintStyleValues values;
    LoadPrintStyle(values, settings);
    EXPECT_EQ(values.m_bPrintActiveWindow + values.m_bPrintActiveDocument, 1);
    StorePrintStyle(values, settings);
    EXPECT_EQ(settings.m_nPrintType, type == 0 ? 0 : 1);
  }
  std::strcpy(settings.m_lfFont.lfFaceName, "Arial");
  std::strcpy(settings.m_szStyle, "Bold Italic");
  // Heights are tenths of the size shown: 120 loads as "12", and a typed "13" is stored as 130.
  settings.m_lfFont.lfHeight = 120;
  settings.m_lfFont.lfWeight = 700;
  settings.m_lfFont.lfItalic = 1;
  PrintStyleValues values;
  LoadPrintStyle(values, settings);
  EXPECT_EQ(values.font.face, "Arial");
  EXPECT_EQ(values.font.size, "12");
  EXPECT_EQ(values.font.weight, "700");
  EXPECT_TRUE(values.font.italic);
  values.font.size = "13";
  StorePrintStyle(values, settings);
  EXPECT_EQ(settings.m_lfFont.lfHeight, 130);
  EXPECT_STREQ(settings.m_lfFont.lfFaceName, "Arial");
  EXPECT_STREQ(settings.m_szStyle, "Bold Italic");
  // A number too large for any integer type, and negative, is stored as height 0. The 60-character
  // style is cut to 31 characters plus the terminator.
  values.font.size = "-99999999999999999999";
  values.font.style = std::string(60, 's');
  StorePrintStyle(values, settings);
  EXPECT_EQ(settings.m_lfFont.lfHeight, 0);
  EXPECT_EQ(std::strlen(settings.m_szStyle), 31u);
}

TEST_F(PrintStyleTest, SaveDefaultOnAnUnusableStoreReportsItAndStillChangesTheSettings) {
  PrintSet settings(&unusable);
  // Drops anything recorded while the settings were built, so the count below starts from zero.
  TakeRecordedMessageBoxes();
  PrintStyleValues values;
  LoadPrintStyle(values, settings);
  values.m_bPrintActiveWindow = 0;
  values.m_bPrintActiveDocument = 1;
  SavePrintDefault(values, settings);
  EXPECT_EQ(settings.m_nPrintType, 1);
  const std::vector<MessageBoxRecord> shown = TakeRecordedMessageBoxes();
  // Stops here on a wrong count, because the next line indexes the first record.
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, ProgramString(IDS_REGISTRY_UNUSABLE));
}

// Each of the six header and footer flags on its own reaches its own box of
// the sheet and comes back to its own member: no two are crossed.
TEST_F(PrintStyleTest, EachHeaderAndFooterFlagOnItsOwnKeepsItsPlace) {
  struct Case {
    const char* what;
    int PrintSet::*member;
    int PrintStyleValues::*box;
  };
  const Case cases[] = {
      {"header title", &PrintSet::m_bHeaderTitle, &PrintStyleValues::m_bHeaderTitle},
      {"header date", &PrintSet::m_bHeaderDate, &PrintStyleValues::m_bHeaderDate},
      {"header page", &PrintSet::m_bHeaderPage, &PrintStyleValues::m_bHeaderPage},
      {"footer title", &PrintSet::m_bFooterTitle, &PrintStyleValues::m_bFooterTitle},
      {"footer date", &PrintSet::m_bFooterDate, &PrintStyleValues::m_bFooterDate},
      {"footer page", &PrintSet::m_bFooterPage, &PrintStyleValues::m_bFooterPage},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PrintSet settings(&unusable);
    // Both groups must be on, or the boxes of a closed group would load as 0 whatever its flags
    // hold.
    settings.m_nPrintLabel = 3;
    for (const Case& other : cases) settings.*other.member = 0;
    settings.*c.member = 1;
    PrintStyleValues values;
    LoadPrintStyle(values, settings);
    // Comparing addresses identifies the flag under test, so both loops must take the cases by
    // reference.
    for (const Case& other : cases) EXPECT_EQ(values.*other.box, &other == &c ? 1 : 0) << other.what;
    PrintSet back(&unusable);
    // The target starts with every flag inverted, so one that the store step skips is noticed. For
    // the header date it goes from 1,0,1,1,1,1 to 0,1,0,0,0,0.
    for (const Case& other : cases) back.*other.member = 1 - (&other == &c ? 1 : 0);
    StorePrintStyle(values, back);
    for (const Case& other : cases) EXPECT_EQ(back.*other.member, &other == &c ? 1 : 0) << other.what;
  }
}
