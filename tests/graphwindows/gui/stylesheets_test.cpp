/*
 * Drives the graphics style and print style sheets on hand-made records, with a bare wxApp and no
 * document or graph window. For graphics, an Owner holds the graph, loads it into a
 * GraphicsStyleSheet model, and a CGraphicsStyle edits that model; applying it goes back to the
 * owner, whose graph, defaults and call count are then checked. The print sheet works on a
 * PrintSet directly. Both get a settings store that cannot save, so saving defaults ends in a
 * recorded message box that a test has to take. The small helpers set a control and then send the
 * event a user would cause. The last tests save a picture of each page and count its colours.
 */
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/fontenum.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <set>
#include <thread>

#include "app/graphwindows/ui/fontpanel.h"
#include "app/graphwindows/ui/graphicsstyle.h"
#include "app/resources/strings.h"
#include "app/kit/settings.h"
#include "app/shell/ui/printstylesheet.h"
#include "graphs/records.h"
#include "platform/msgbox.h"
#include "tests/graphwindows/styleowner.h"
#include "tests/support/gui/program_window.h"
#include "tests/shell/gui/shellwindow.h"

namespace {

using shelltest::PumpUntil;
using shelltest::PumpUntilShown;

// How many colours the window's screen rectangle shows, saved as
// <test-output>/<name>.png.
std::size_t ShotColours(wxWindow* window, const std::string& name) {
  // The image data holds three bytes a pixel, red, green and blue, without gaps between rows, so
  // one pointer can step through it. Each pixel is packed into one number, for example 192, 192,
  // 192 into 0xC0C0C0, and the set keeps each colour once.
  const wxImage image = shelltest::SaveScreen(window->GetScreenRect(), name);
  std::set<std::uint32_t> colours;
  const unsigned char* p = image.GetData();
  for (int i = 0; i < image.GetWidth() * image.GetHeight(); ++i, p += 3) {
    colours.insert(static_cast<std::uint32_t>(p[0]) << 16 | p[1] << 8 | p[2]);
  }
  return colours.size();
}

// Saves the sheet's screen rectangle as <test-output>/<name>.png once it
// shows the page titled `page` and that page has painted itself again (and
// more than `drawn` colours show); answers how many colours it shows, 0
// when the sheet is not the one named.
std::size_t Screenshot(PropertySheet& sheet, const wxString& title, const wxString& page, const std::string& name,
                       std::size_t drawn) {
  wxBookCtrlBase* book = sheet.GetBookCtrl();
  const int shown = book->GetSelection();
  // The test for wxNOT_FOUND stands before GetPageText, which must not be asked for a page that
  // does not exist.
  if (sheet.GetTitle() != title || shown == wxNOT_FOUND || book->GetPageText(static_cast<std::size_t>(shown)) != page) {
    ADD_FAILURE() << name << " names " << title << " / " << page << ", the sheet shows " << sheet.GetTitle() << " / "
                  << (shown == wxNOT_FOUND ? wxString() : book->GetPageText(static_cast<std::size_t>(shown)));
    return 0;
  }
  wxWindow* current = book->GetPage(static_cast<std::size_t>(shown));
  // Without a fresh paint the screen could still show what was there before, and the colours
  // counted would not be those of this page.
  if (!ProgramWindowTest::PaintedAgain(sheet, current)) {
    ADD_FAILURE() << name << ": the page never painted";
    return 0;
  }
  std::size_t colours = 0;
  // Each poll takes a new picture under the same name, so the file left behind is the last one
  // taken. If the count never passes the limit, the last count is returned and the caller's check
  // fails.
  PumpUntilShown([&] { return (colours = ShotColours(&sheet, name)) > drawn; });
  return colours;
}

// Sends the button's event straight to its handler, without moving the mouse. The sheet has dealt
// with it by the time this returns, so results can be checked on the next line.
void Click(wxWindow* window) {
  wxCommandEvent event(wxEVT_BUTTON, window->GetId());
  event.SetEventObject(window);
  window->GetEventHandler()->ProcessEvent(event);
}

// SetValue alone switches the radio button without an event, so the page would not notice the
// choice; the event is sent by hand.
void ClickRadio(wxRadioButton* radio) {
  radio->SetValue(true);
  wxCommandEvent event(wxEVT_RADIOBUTTON, radio->GetId());
  event.SetEventObject(radio);
  event.SetInt(1);
  radio->GetEventHandler()->ProcessEvent(event);
}

// The index counts from 0. Selecting an entry from code sends no event, so the choice is announced
// separately, as for the radio buttons.
template <typename List>
void ChooseItem(List* list, int index) {
  list->SetSelection(index);
  wxCommandEvent event(wxEVT_LISTBOX, list->GetId());
  event.SetEventObject(list);
  event.SetInt(index);
  list->GetEventHandler()->ProcessEvent(event);
}

// Shows page `index` of the sheet as a click on its tab does.
void ShowPage(PropertySheet& sheet, int index) {
  // SetSelection sends the page change events, which ChangeSelection would not, so the sheet
  // reacts as it does to a user.
  sheet.GetBookCtrl()->SetSelection(static_cast<std::size_t>(index));
  PumpUntil([&sheet, index] { return sheet.GetBookCtrl()->GetPage(static_cast<std::size_t>(index))->IsShown(); });
}

// Starts from a graph with known values that the tests look for again later: the face Arial, the
// height 13 and the style Bold must come through a sheet whose Fonts page was never shown.
class Owner : public StyleOwner {
 public:
  Owner(int kind, const Profile* profile) : StyleOwner(kind, profile) {
    std::strcpy(graph.title, "Fitted Density");
    std::strcpy(graph.mainFont.lfFaceName, "Arial");
    std::strcpy(graph.mainStyle, "Bold");
    graph.mainFont.lfHeight = 13;
    graph.mainFont.lfWeight = 700;
    graph.yMax = 0.2;
    graph.textColor = 0x00C0C0C0;
    first.freqType = 1;
  }
};

// All sheets here start with relative values. The largest y value and the point count matter
// together: the default limits for frequencies come from their product.
GraphicsStyleInit Init(int kind, double yMax, int count) {
  GraphicsStyleInit init;
  init.graphKind = kind;
  init.relative = true;
  init.yMax = yMax;
  init.pointCount = count;
  return init;
}

// Starts and ends the wxWidgets library around every test, so no window or application object
// carries over from one test to the next.
class StyleSheetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The application object has to be set before wxEntryStart, which uses the one it finds.
    // wxEntryCleanup deletes it later.
    wxApp::SetInstance(new wxApp);
    ASSERT_TRUE(wxEntryStart(argc, argv));
    started = true;
    wxInitAllImageHandlers();
    // Message boxes are recorded, not shown. Emptying the list here keeps earlier ones out of this
    // test's counts.
    TakeRecordedMessageBoxes();
  }
  void TearDown() override {
    TakeRecordedMessageBoxes();
    // When the start failed there is nothing to clean up, and SetUp has already reported the
    // failure.
    if (started) wxEntryCleanup();
  }
  // A store without a usable place behind it. Saving defaults to it gives the
  // IDS_REGISTRY_UNUSABLE message, so no test writes real settings.
  Profile unusable{nullptr, false};
  bool started = false;
  // Members and not locals, because wxEntryStart takes the count by reference and the arguments
  // have to remain valid while the library runs. The list ends with a null pointer, as argv does
  // in main.
  int argc = 1;
  char name[24] = "graphwindows_gui_tests";
  char* argv[2] = {name, nullptr};
};

}  // namespace

TEST_F(StyleSheetsTest, EveryGraphicsPageShowsAndSaveAndApplyCallsTheOwnerOnce) {
  Owner owner(kGraphComparison, &unusable);
  const GraphicsStyleInit init = Init(kGraphComparison, 0.2, 50);
  // The model gets pointers to the owner and to init. Both are declared before it and so outlive
  // it.
  GraphicsStyleSheet model(&owner, &init);
  owner.Load(model);
  {
    // The sheet lives in an inner block, so it is gone before the messages are counted and one
    // caused by its closing would be counted too.
    CGraphicsStyle sheet(model, nullptr);
    sheet.Show();
    EXPECT_EQ(sheet.GetTitle(), "Select graphics style");
    // A double ampersand in a label shows as a single one; GetLabel gives the text with both.
    EXPECT_EQ(sheet.GetApplyButton()->GetLabel(), "Save && Apply");
    EXPECT_FALSE(sheet.GetApplyButton()->IsEnabled());
    for (int page = 0; page < 5; ++page) ShowPage(sheet, page);
    // Choosing pure red paints the swatch before the page is left.
    sheet.ColorsPage()->SetRowColor(kColorBackground, RGB(255, 0, 0));
    EXPECT_EQ(sheet.ColorsPage()->Swatch(kColorBackground)->GetBackgroundColour(), *wxRED);
    EXPECT_TRUE(sheet.GetApplyButton()->IsEnabled());
    sheet.ApplyNow();
    EXPECT_EQ(owner.calls, 1);
    // A colour value keeps red in its lowest byte, so RGB(255, 0, 0) is 0x0000FF.
    EXPECT_EQ(owner.graph.backgroundColor, 0xffu);
    // What was applied can no longer be cancelled, so the button changes its label, and Apply
    // stays off until the next edit.
    EXPECT_EQ(sheet.GetCancelButton()->GetLabel(), "Close");
    EXPECT_FALSE(sheet.GetApplyButton()->IsEnabled());
    // The settings cannot be saved: the message, and the defaults taken all the same.
    EXPECT_EQ(owner.defaults.m_crBackground, 0xffu);
    sheet.Hide();
  }
  const auto shown = TakeRecordedMessageBoxes();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, ProgramString(IDS_REGISTRY_UNUSABLE));
}

// Each axis-number box of the Text page, ticked alone, reaches its own
// axis of the window's graph and leaves the other as it was.
TEST_F(StyleSheetsTest, EachAxisNumberBoxReachesItsOwnAxis) {
  struct Case {
    int box;
    const char* what;
    // Pointers to members let one loop body check either flag: the row for box 161 expects
    // xAxisNumbers to change and yAxisNumbers to stay.
    bool wingraph::*changed;
    bool wingraph::*kept;
  };
  const Case cases[] = {{161, "Horizontal Numbers", &wingraph::xAxisNumbers, &wingraph::yAxisNumbers},
                        {162, "Vertical Numbers", &wingraph::yAxisNumbers, &wingraph::xAxisNumbers}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Owner owner(kGraphComparison, &unusable);
    // Both flags start on and one box is cleared, so a box tied to the wrong axis fails both
    // checks at the end of the loop.
    owner.graph.xAxisNumbers = true;
    owner.graph.yAxisNumbers = true;
    const GraphicsStyleInit init = Init(kGraphComparison, 0.2, 50);
    GraphicsStyleSheet model(&owner, &init);
    owner.Load(model);
    {
      CGraphicsStyle sheet(model, nullptr);
      sheet.Show();
      ShowPage(sheet, kPageText);
      auto* box = dynamic_cast<wxCheckBox*>(sheet.GetBookCtrl()->GetPage(kPageText)->FindWindow(c.box));
      ASSERT_NE(box, nullptr);
      ASSERT_EQ(box->GetLabel(), c.what);
      ASSERT_TRUE(box->GetValue());
      box->SetValue(false);
      wxCommandEvent event(wxEVT_CHECKBOX, box->GetId());
      event.SetEventObject(box);
      event.SetInt(0);
      box->GetEventHandler()->ProcessEvent(event);
      sheet.ApplyNow();
      EXPECT_EQ(owner.calls, 1);
      EXPECT_FALSE(owner.graph.*c.changed);
      EXPECT_TRUE(owner.graph.*c.kept);
      sheet.Hide();
    }
    // Applying on the unusable store leaves a message. It is dropped here, since the test above
    // already checks its text.
    TakeRecordedMessageBoxes();
  }
}

TEST_F(StyleSheetsTest, TheBoxPlotsSheetHasTextFontsAndColorsAndTheFontsPassThroughUnshown) {
  Owner owner(kGraphBoxPlot, &unusable);
  const GraphicsStyleInit init = Init(kGraphBoxPlot, 1.0, 50);
  GraphicsStyleSheet model(&owner, &init);
  owner.Load(model);
  CGraphicsStyle sheet(model, nullptr);
  sheet.Show();
  PumpUntil([&sheet] { return sheet.IsShown(); });
  wxBookCtrlBase* book = sheet.GetBookCtrl();
  // With only three pages the positions shift: Text is page 0 here, while the comparison graph has
  // it third. The pages are therefore reached through TextPage and ColorsPage and not by a fixed
  // index.
  ASSERT_EQ(book->GetPageCount(), 3u);
  EXPECT_EQ(book->GetPageText(0), "Text");
  EXPECT_EQ(book->GetPageText(1), "Fonts");
  EXPECT_EQ(book->GetPageText(2), "Colors");
  // The controls exist on the page but are hidden, so FindWindow still finds them and IsShown
  // tells the difference.
  EXPECT_FALSE(sheet.TextPage()->FindWindow(155)->IsShown());
  EXPECT_FALSE(sheet.ColorsPage()->FindWindow(173)->IsShown());
  wxTextCtrl* title = wxDynamicCast(sheet.TextPage()->FindWindow(154), wxTextCtrl);
  title->SetValue("Boxes");
  EXPECT_TRUE(sheet.GetApplyButton()->IsEnabled());
  sheet.ApplyNow();  // on the Text page; the Fonts page never shown
  EXPECT_EQ(owner.calls, 1);
  EXPECT_STREQ(owner.graph.title, "Boxes");
  // These are the values the Owner constructor set. Applying from the Text page must not replace
  // them with blanks from a page that was never on show.
  EXPECT_STREQ(owner.graph.mainFont.lfFaceName, "Arial");
  EXPECT_EQ(owner.graph.mainFont.lfHeight, 13);
  EXPECT_STREQ(owner.graph.mainStyle, "Bold");
  sheet.Hide();
}

TEST_F(StyleSheetsTest, TheGraphPagesChoiceShowsInTheScalePagesDefaultLimits) {
  Owner owner(kGraphDifference, &unusable);
  // With default limits on, the Scale page works out the y limits itself and its fields cannot be
  // edited, which the last check confirms.
  owner.graph.yAxisDefault = true;
  const GraphicsStyleInit init = Init(kGraphDifference, 0.2, 50);
  GraphicsStyleSheet model(&owner, &init);
  owner.Load(model);
  CGraphicsStyle sheet(model, nullptr);
  sheet.Show();
  PumpUntil([&sheet] { return sheet.IsShown(); });
  EXPECT_FALSE(sheet.GraphPage()->Radio(186)->IsShown());  // graph type off
  EXPECT_TRUE(sheet.GraphPage()->Radio(190)->IsShown());
  EXPECT_FALSE(sheet.GraphPage()->Radio(192)->IsShown());  // no input column
  ClickRadio(sheet.GraphPage()->Radio(190));  // Frequency
  ShowPage(sheet, 1);
  // The largest relative value 0.2 times 50 points gives a frequency of 10, and the difference
  // graph uses it on both sides of zero, hence -10 and 10. The text is parsed back to a number, so
  // the check does not depend on how the limit is written.
  EXPECT_DOUBLE_EQ(ParseLimit(ByteText(sheet.ScalePage()->Limit(2)->GetValue())), -10.0);
  EXPECT_DOUBLE_EQ(ParseLimit(ByteText(sheet.ScalePage()->Limit(3)->GetValue())), 10.0);
  EXPECT_FALSE(sheet.ScalePage()->Limit(3)->IsEditable());
  sheet.Hide();
}

TEST_F(StyleSheetsTest, TheFontsPageListsTheDesktopsFacesAndPreviewsTheChoice) {
  Owner owner(kGraphComparison, &unusable);
  const GraphicsStyleInit init = Init(kGraphComparison, 0.2, 50);
  GraphicsStyleSheet model(&owner, &init);
  owner.Load(model);
  // A copy, taken before the sheet can touch the model, to compare with after OK.
  const std::array<FontChoice, 3> loaded = model.Values().fonts;
  CGraphicsStyle sheet(model, nullptr);
  sheet.Show();
  ShowPage(sheet, 3);
  CGraphicsStyleFont* page = sheet.FontPage();
  ASSERT_NE(page->Panel(), nullptr);
  const FontFaceList& faces = page->Faces();
  // Needed further down, where entry 0 is the fallback choice; an empty list would have no such
  // entry.
  ASSERT_GT(faces.Size(), 0u);
  EXPECT_EQ(page->Panel()->Face().list->GetCount(), faces.Size());
  EXPECT_EQ(page->Panel()->Size().list->GetCount(), 15u);
  EXPECT_EQ(page->Panel()->Style().list->GetCount(), 4u);
  // The stored face the desktop does not list stays in the field.
  if (faces.Find("Arial") < 0) {
    EXPECT_EQ(page->Panel()->Face().edit->GetValue(), "Arial");
    EXPECT_EQ(page->Panel()->Face().list->GetSelection(), wxNOT_FOUND);
  }
  // Goes through all three font slots and back to the first, so each is left at least once.
  // Leaving a slot must not swap a face missing from the list for another one.
  page->ChooseSlot(1);
  page->ChooseSlot(2);
  page->ChooseSlot(0);
  Click(sheet.FindWindow(wxID_OK));
  EXPECT_EQ(sheet.GetReturnCode(), wxID_OK);
  for (std::size_t i = 0; i < 3; ++i) {
    // Only slots whose stored face the desktop lacks are compared; which slots those are depends
    // on the fonts installed.
    if (faces.Find(loaded[i].face) >= 0) continue;
    EXPECT_EQ(model.Values().fonts[i].face, loaded[i].face);
    EXPECT_EQ(model.Values().fonts[i].size, loaded[i].size);
    EXPECT_EQ(model.Values().fonts[i].style, loaded[i].style);
  }
  // A face chosen from the list: the preview shows it.
  const int chosen = faces.Find("DejaVu Sans") >= 0 ? faces.Find("DejaVu Sans") : 0;
  // OK has hidden the sheet but not destroyed it, so the same sheet and panel are shown again for
  // the second part.
  sheet.Show();
  ChooseItem(page->Panel()->Face().list, chosen);
  ChooseItem(page->Panel()->Size().list, 9);  // 22 points
  const wxFont preview = page->Panel()->PreviewText()->GetFont();
  EXPECT_EQ(ByteText(preview.GetFaceName()), faces.Entries()[static_cast<std::size_t>(chosen)].Face());
  EXPECT_EQ(preview.GetPointSize(), 22);
  EXPECT_EQ(page->Panel()->Note()->GetLabel(), "This is a TrueType font.");
  sheet.Hide();
}

// The footer's "Title" and "Date" boxes, each ticked on its own, set their
// own flag alone: boxes crossed with the flags (or labels crossed with the
// boxes) set the other one.
TEST_F(StyleSheetsTest, PrintStyleFooterTitleAndDateBoxesEachSetTheirOwnFlag) {
  struct Case {
    int box;
    const char* label;
    int title, date;
  };
  for (const Case& c : {Case{1100, "Title", 1, 0}, Case{1101, "Date", 0, 1}}) {
    SCOPED_TRACE(c.label);
    PrintSet settings(&unusable);
    settings.m_nPrintLabel = 2;
    // All three footer flags start at 0, so a flag found set afterwards can only come from the box
    // ticked below.
    settings.m_bFooterTitle = settings.m_bFooterDate = settings.m_bFooterPage = 0;
    CPrintStyle sheet(settings, nullptr);
    sheet.Show();
    ShowPage(sheet, 0);
    // The label is checked against the id first, so a swapped label is told apart from a box that
    // sets the wrong flag.
    wxCheckBox* box = sheet.TypePage()->Check(c.box);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetLabel(), c.label);
    EXPECT_TRUE(box->IsEnabled());
    box->SetValue(true);
    wxCommandEvent tick(wxEVT_CHECKBOX, c.box);
    tick.SetEventObject(box);
    tick.SetInt(1);
    box->GetEventHandler()->ProcessEvent(tick);
    Click(sheet.FindWindow(wxID_OK));
    EXPECT_EQ(settings.m_nPrintLabel, 2);
    EXPECT_EQ(settings.m_bFooterTitle, c.title);
    EXPECT_EQ(settings.m_bFooterDate, c.date);
    EXPECT_EQ(settings.m_bFooterPage, 0);
  }
  // OK stores into the PrintSet without a message, even on the unusable store; only "Save Default"
  // reports it.
  EXPECT_TRUE(TakeRecordedMessageBoxes().empty());
}

TEST_F(StyleSheetsTest, PrintStyleOpensFooterOnlyAndStoresTypedSizesAndSavesDefaults) {
  PrintSet settings(&unusable);
  TakeRecordedMessageBoxes();
  settings.m_nPrintLabel = 2;
  // The header title flag is set while the label choice is 2, the footer alone. The header boxes
  // must then appear unticked and disabled in spite of the flag.
  settings.m_bHeaderTitle = 1;
  settings.m_bFooterDate = 1;
  std::strcpy(settings.m_lfFont.lfFaceName, "Arial");
  {
    CPrintStyle sheet(settings, nullptr);
    sheet.Show();
    EXPECT_EQ(sheet.GetTitle(), "Print Style");
    EXPECT_EQ(sheet.GetApplyButton()->GetLabel(), "Save Default");
    CPrintStyleType* type = sheet.TypePage();
    EXPECT_FALSE(type->Check(1095)->GetValue());
    for (int id : {1097, 1098, 1099}) {
      EXPECT_FALSE(type->Check(id)->IsEnabled()) << id;
      EXPECT_FALSE(type->Check(id)->GetValue()) << id;
    }
    EXPECT_TRUE(type->Check(1096)->GetValue());
    EXPECT_TRUE(type->Check(1101)->GetValue());
    // "Save Default" on an unusable store: the message, and the settings changed.
    ShowPage(sheet, 0);
    ClickRadio(wxDynamicCast(type->FindWindow(1104), wxRadioButton));
    sheet.ApplyNow();
    EXPECT_EQ(settings.m_nPrintType, 1);
    // Takes the one message of "Save Default" off the list, so the final check for an empty list
    // covers just the OK that follows.
    const auto shown = TakeRecordedMessageBoxes();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, ProgramString(IDS_REGISTRY_UNUSABLE));
    // A size typed that the list lacks is stored as typed.
    ShowPage(sheet, 1);
    sheet.FontPage()->Panel()->Size().edit->SetValue("13");
    Click(sheet.FindWindow(wxID_OK));
    // The print font height is kept in tenths of a point: 13 typed gives 13 × 10 = 130.
    EXPECT_EQ(settings.m_lfFont.lfHeight, 130);
    EXPECT_EQ(settings.m_nPrintLabel, 2);
    // Checked only where the desktop does not list Arial, the case in which the stored face could
    // get lost.
    if (sheet.FontPage()->Faces().Find("Arial") < 0) {
      EXPECT_STREQ(settings.m_lfFont.lfFaceName, "Arial");
    }
  }
  EXPECT_TRUE(TakeRecordedMessageBoxes().empty());
}

// One picture per test program run: the virtual screen is not read again
// reliably once a process has read it, and ctest runs each test alone.
class PageShotTest : public StyleSheetsTest, public ::testing::WithParamInterface<int> {};

// Shots 0 to 4 are the pages of the graphics sheet, 5 and 6 those of the print sheet. The number
// also indexes both name arrays, so their order must match the page order of the sheets.
TEST_P(PageShotTest, ThePageShows) {
  const int shot = GetParam();
  const char* names[] = {"graphics_style_graph", "graphics_style_scale", "graphics_style_text",
                         "graphics_style_fonts", "graphics_style_colors", "print_style_type",
                         "print_style_fonts"};
  const char* pages[] = {"Graph", "Scale", "Text", "Fonts", "Colors", "Print Type", "Fonts"};
  std::size_t colours = 0;
  if (shot < 5) {
    Owner owner(kGraphComparison, &unusable);
    owner.graph.yAxisDefault = true;
    const GraphicsStyleInit init = Init(kGraphComparison, 0.2, 50);
    GraphicsStyleSheet model(&owner, &init);
    owner.Load(model);
    CGraphicsStyle sheet(model, nullptr, shot);
    // The sheet opens directly on this page, without the page change that choosing a tab brings,
    // so the Fonts page is activated by hand before it is shown.
    if (shot == 3) sheet.FontPage()->Activate();
    sheet.Show();
    colours = Screenshot(sheet, "Select graphics style", pages[shot], names[shot], 8);
    sheet.Hide();
  } else {
    PrintSet settings(&unusable);
    settings.m_nPrintLabel = 2;
    std::strcpy(settings.m_lfFont.lfFaceName, "DejaVu Sans");
    // Shots 5 and 6 become pages 0 and 1 of the print sheet.
    CPrintStyle sheet(settings, nullptr, shot - 5);
    sheet.Show();
    colours = Screenshot(sheet, "Print Style", pages[shot], names[shot], 8);
    sheet.Hide();
  }
  // Also fails when Screenshot gave 0 because of a wrong page or a missing paint, and then names
  // the picture concerned.
  EXPECT_GT(colours, 8u) << names[shot];
}

// The end of the range is left out, so this runs shots 0 to 6, one for each entry of the name
// arrays.
INSTANTIATE_TEST_SUITE_P(EveryPage, PageShotTest, ::testing::Range(0, 7));
