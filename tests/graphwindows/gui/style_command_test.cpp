// The Graphics Style command of each of the nine graph windows in the
// program, on a fitted project, with the sheet itself answered as a user
// answers it (its radios, checks, edits and OK): OK on an untouched sheet
// leaves the window's settings record and series exactly as they were, to
// the byte, and one change on each page the sheet shows changes that field
// alone.
#include <gtest/gtest.h>

#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

#include <cstring>
#include <functional>
#include <iomanip>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/document/ui/projectdocument.h"
#include "app/graphwindows/ui/fontpanel.h"
#include "app/graphwindows/ui/graphicsstyle.h"
#include "app/graphwindows/ui/graphview.h"
#include "app/kit/commands.h"
#include "app/kit/ui/commandids.h"
#include "app/shell/ui/mainframe.h"
#include "app/shell/ui/orvantaapp.h"
#include "graphs/brcgraph.h"
#include "platform/msgbox.h"
#include "tests/graphwindows/gui/graph_projects.h"
#include "tests/results/gui/expect_dialog.h"
#include "tests/support/gui/program_window.h"

namespace {

// The look of a window: every field of its settings record and series that
// a style change may touch, by name. The data range, the band and the
// series' points are the builder's and are left out.
using Look = std::map<std::string, std::string>;

// Every value is kept as text so that fields of different types can share one map and one
// comparison. Seventeen significant digits tell any two different doubles apart, so even a change
// in the last bit of a scale limit shows. A character array is written up to its terminator, so
// bytes behind that are not compared here; WholeOf compares those of the settings record.
template <typename T>
void Put(Look& look, const std::string& name, const T& value) {
  std::ostringstream text;
  text << std::setprecision(17) << value;
  look[name] = text.str();
}

// The style name lives outside LOGFONT, so the caller passes it along and it is stored under the
// same prefix. One font becomes five entries, such as mainFont.height, which lets a test name the
// single part it expects to change.
void PutFont(Look& look, const std::string& name, const LOGFONT& font, const char* style) {
  Put(look, name + ".face", font.lfFaceName);
  Put(look, name + ".height", font.lfHeight);
  Put(look, name + ".weight", font.lfWeight);
  // Turned into an int because a byte-sized value would be streamed as a character, not as a
  // number.
  Put(look, name + ".italic", int{font.lfItalic});
  Put(look, name + ".style", style);
}

// Takes a snapshot of the live record at the moment of the call. The map holds copies, so a Look
// taken before a command stays as it was while the command changes the view.
Look LookOf(const CGraphView& view) {
  Look look;
  const wingraph& g = *view.GetWingraph();
  Put(look, "xAxisDefault", g.xAxisDefault);
  Put(look, "yAxisDefault", g.yAxisDefault);
  Put(look, "xScaleMin", g.xScaleMin);
  Put(look, "yScaleMin", g.yScaleMin);
  Put(look, "xScaleMax", g.xScaleMax);
  Put(look, "yScaleMax", g.yScaleMax);
  Put(look, "frame", g.frame);
  Put(look, "grid", g.grid);
  Put(look, "ticks", g.ticks);
  Put(look, "centerLine", g.centerLine);
  Put(look, "gridOverlay", g.gridOverlay);
  Put(look, "ticksOverlay", g.ticksOverlay);
  Put(look, "title", g.title);
  Put(look, "yAxisTitle", g.yAxisTitle);
  Put(look, "xAxisTitle", g.xAxisTitle);
  Put(look, "legend", g.legend);
  Put(look, "scaleFactor", g.scaleFactor);
  Put(look, "xAxisNumbers", g.xAxisNumbers);
  Put(look, "yAxisNumbers", g.yAxisNumbers);
  Put(look, "yAxisTitleFormat", g.yAxisTitleFormat);
  PutFont(look, "mainFont", g.mainFont, g.mainStyle);
  PutFont(look, "axisFont", g.axisFont, g.axisStyle);
  PutFont(look, "numFont", g.numFont, g.numStyle);
  Put(look, "textColor", g.textColor);
  Put(look, "backgroundColor", g.backgroundColor);
  Put(look, "frameColor", g.frameColor);
  Put(look, "gridColor", g.gridColor);
  Put(look, "ticksColor", g.ticksColor);
  DatagraphList& list = *view.GetGraph()->datagraphList;
  for (datagraph* d = list.Next(nullptr); d != nullptr; d = list.Next(d)) {
    // The series id is part of the key, so a series is matched with itself even if its place in
    // the list changes. Ids have to differ within a graph, since a second series with the same id
    // would overwrite the entries of the first.
    const std::string s = "series " + std::to_string(d->id) + ".";
    Put(look, s + "graphType", d->graphType);
    Put(look, s + "drawStyle", d->drawStyle);
    Put(look, s + "freqType", d->freqType);
    Put(look, s + "color", d->color);
    Put(look, s + "barshadeColor", d->barshadeColor);
    Put(look, s + "barshade", d->barshade);
    Put(look, s + "name", d->name);
    Put(look, s + "fitColor", d->fitColor);
    Put(look, s + "fitDrawStyle", d->fitDrawStyle);
    Put(look, s + "fitName", d->fitName);
  }
  return look;
}

// The names of the fields that differ.
std::set<std::string> Changed(const Look& before, const Look& after) {
  std::set<std::string> names;
  // This pass finds fields with a new value and fields that exist only afterwards, for example
  // those of an added series.
  for (const auto& [name, value] : after) {
    const auto it = before.find(name);
    if (it == before.end() || it->second != value) names.insert(name);
  }
  // A field that has vanished appears only in the older map, so it takes a second pass to report
  // it.
  for (const auto& [name, value] : before) {
    if (after.find(name) == after.end()) names.insert(name);
  }
  return names;
}

// Everything of a window: its settings record's bytes and each series'
// fields with the values of its arrays.
struct Whole {
  std::vector<unsigned char> settings;
  std::vector<std::string> series;
};

// A null array gives "(none)", while an array with a count of 0 gives an empty text, so the two
// cases stay apart in a comparison. The values 1 and 2.5 give "1 2.5 ".
std::string Values(const double* values, int count) {
  std::ostringstream text;
  text << std::setprecision(17);
  for (int i = 0; values != nullptr && i < count; ++i) text << values[i] << ' ';
  return values == nullptr ? "(none)" : text.str();
}

// Stricter than LookOf: it also takes in the data range, the counts and the points. The kind is
// needed because the length of the x array depends on it, and a wrong length would read past its
// end.
Whole WholeOf(const CGraphView& view, int kind) {
  Whole whole;
  // The static_cast comes first so that the pointer stands at the graphSettings part of the
  // record. The bytes from there for sizeof(graphSettings) are exactly that part, including
  // padding and the tails of its character arrays.
  const auto* bytes = reinterpret_cast<const unsigned char*>(static_cast<const graphSettings*>(view.GetWingraph()));
  whole.settings.assign(bytes, bytes + sizeof(graphSettings));
  DatagraphList& list = *view.GetGraph()->datagraphList;
  for (datagraph* d = list.Next(nullptr); d != nullptr; d = list.Next(d)) {
    // Binned series hold count + 1 edges; the box plots' seven values.
    const int xs = kind == kGraphBoxPlot ? 7 : d->dataFlag == 0 ? d->count + 1 : d->count;
    std::ostringstream text;
    // Box plots pass a count of 0 for y, so for them the text tells only whether y is null and
    // none of its values are read.
    text << d->dataFlag << ' ' << d->graphType << ' ' << d->drawStyle << ' ' << d->freqType << ' ' << d->color << ' '
         << d->barshadeColor << ' ' << d->barshade << ' ' << d->count << ' ' << d->name << '|' << d->id << ' '
         << d->fitColor << ' ' << d->fitDrawStyle << ' ' << d->fitName << "| x " << Values(d->x, xs) << "| y "
         << Values(d->y, kind == kGraphBoxPlot ? 0 : d->count);
    whole.series.push_back(text.str());
  }
  return whole;
}

// Ties together what the test needs for one window: the key to look it up in the document, the
// menu command that opens it, and the graph kind that decides the sheet's pages and the array
// lengths in WholeOf.
struct StyledWindow {
  WindowKind window;
  unsigned command;
  int graphKind;
};

// The test loops over this table, so a window is covered by having a row here.
const StyledWindow kStyledWindows[] = {
    {WindowKind::kScatter, kCmdScatterPlot, kGraphScatter},
    {WindowKind::kInputGraph, kCmdInputGraph, kGraphInput},
    {WindowKind::kCorrelation, kCmdAutocorrelation, kGraphAutocorrelation},
    {WindowKind::kQQ, kCmdQQPlot, kGraphQQ},
    {WindowKind::kPP, kCmdPPPlot, kGraphPP},
    {WindowKind::kDensity, kCmdResultDensity, kGraphComparison},
    {WindowKind::kDistribution, kCmdResultDistribution, kGraphDistribution},
    {WindowKind::kDifference, kCmdResultDifference, kGraphDifference},
    {WindowKind::kBoxPlot, kCmdBoxPlot, kGraphBoxPlot},
};

// Setting a check box or radio button from code changes its state but sends no event, so the sheet
// would not learn of it. This sends the event a user's click would cause; it is handled before the
// call returns.
void Notify(wxWindow* control, wxEventType type, int value) {
  wxCommandEvent event(type, control->GetId());
  event.SetEventObject(control);
  event.SetInt(value);
  control->ProcessWindowEvent(event);
}

// The first radio on show among `ids` that is not on, clicked; its place.
int ClickAnotherRadio(wxWindow* page, int firstId) {
  // Six consecutive ids are tried. An id that is missing, hidden or already on is passed over:
  // with firstId 192, and 192 on and 193 shown, 193 is clicked and the answer is 1. The answer is
  // -1 when nothing could be clicked.
  for (int i = 0; i < 6; ++i) {
    auto* radio = wxDynamicCast(page->FindWindow(firstId + i), wxRadioButton);
    if (radio == nullptr || !radio->IsShown() || radio->GetValue()) continue;
    radio->SetValue(true);
    Notify(radio, wxEVT_RADIOBUTTON, 1);
    return i;
  }
  return -1;
}

class StyleCommandTest : public ProgramWindowTest {
 protected:
  void SetUp() override {
    ProgramWindowTest::SetUp();
    // The document's data table is answered with a plain true and no window, so the graph windows
    // are the ones the test opens.
    CProjectDocument::SetWindowOpener(WindowKind::kDataTable, [](CProjectDocument&, WindowKind) { return true; });
    doc = new CProjectDocument(app->Services());
    doc->SetTitle("style");
    FillFittedProject(*doc, {"Lognormal", "Logistic", "Weibull"});
  }

  void TearDown() override {
    if (doc) {
      // An unmodified document closes without asking whether to save, a question nobody would
      // answer here.
      doc->Modify(false);
      if (doc->GetViews().empty()) {
        // Without views nothing else deletes the document. With views, removing the last one
        // deletes it, so a delete in that branch would be a second one.
        delete doc.get();
      } else {
        doc->DeleteAllViews();
      }
    }
    // Lets events posted during closing run while the program window still exists.
    PumpPosted();
    ProgramWindowTest::TearDown();
  }

  // Sends the window's menu command to the document and waits until the window is registered
  // there. Gives null when no window came or it is not a graph view, which the caller must check.
  CGraphView* Open(const StyledWindow& c) {
    wxCommandEvent event(wxEVT_MENU, WxIdOfCommand(c.command));
    doc->ProcessEvent(event);
    PumpUntil([this, c] { return doc->GetWindow(c.window) != nullptr; });
    PumpPosted();
    auto* view = dynamic_cast<CGraphView*>(doc->GetWindow(c.window));
    if (view != nullptr) {
      view->Raise();
      // StyleCommand names no view, so the opened window has to be the document manager's current
      // view before a style command is sent.
      PumpUntil([view] { return wxDocManager::GetDocumentManager()->GetCurrentView() == view; });
    }
    return view;
  }

  // Graphics/Graphics Style from the main window's menu, with `act` as the
  // user on the sheet, which then presses OK.
  void StyleCommand(const std::function<void(CGraphicsStyle&)>& act) {
    int seen = 0;
    wxCommandEvent style(wxEVT_MENU, WxCommandId(kCmdGraphicsStyle));
    // The dialog hook takes the place of the modal loop, and what the lambda returns becomes the
    // result of ShowModal. That is why the sheet is shown by hand and OK is sent as an event.
    wxTEST_DIALOG(app->GetMainFrame()->ProcessWindowEvent(style), ExpectDialog([&](wxDialog* dialog) {
                    ++seen;
                    auto* sheet = dynamic_cast<CGraphicsStyle*>(dialog);
                    EXPECT_NE(sheet, nullptr);
                    if (sheet == nullptr) return static_cast<int>(wxID_CANCEL);
                    sheet->Show();
                    act(*sheet);
                    wxWindow* ok = sheet->FindWindow(wxID_OK);
                    Notify(ok, wxEVT_BUTTON, 0);
                    // A sheet still on show after OK means that a page refused its values.
                    EXPECT_FALSE(sheet->IsShown()) << "OK took every value";
                    return sheet->GetReturnCode();
                  }));
    EXPECT_EQ(seen, 1);
  }

  static void ShowPage(CGraphicsStyle& sheet, std::size_t index) {
    sheet.GetBookCtrl()->SetSelection(index);
    PumpUntil([&sheet, index] { return sheet.GetBookCtrl()->GetPage(index)->IsShown(); });
  }

  // A weak reference, because the document can be deleted along with its last view; it then reads
  // as null and TearDown leaves it alone.
  wxWeakRef<CProjectDocument> doc;
};

TEST_F(StyleCommandTest, OkOnAnUntouchedSheetKeepsEveryWindowAndEachPageChangesItsFieldAlone) {
  for (const StyledWindow& c : kStyledWindows) {
    SCOPED_TRACE(c.graphKind);
    CGraphView* view = Open(c);
    ASSERT_NE(view, nullptr);
    // Taking the recorded boxes also empties the list, so the check at the end of the loop sees
    // just those the style commands caused.
    for (const auto& box : TakeRecordedMessageBoxes()) ADD_FAILURE() << box.caption << ": " << box.text;

    // Untouched: the settings record to the byte, the series field by field.
    const Whole before = WholeOf(*view, c.graphKind);
    StyleCommand([](CGraphicsStyle&) {});
    const Whole after = WholeOf(*view, c.graphKind);
    EXPECT_EQ(after.settings, before.settings);
    EXPECT_EQ(after.series, before.series);

    // One change on each page.
    const std::vector<StylePage> pages = StylePages(c.graphKind);
    for (std::size_t at = 0; at < pages.size(); ++at) {
      std::set<std::string> expected;
      // Taken anew for each page, since the changes of earlier pages stay in the window and would
      // otherwise count as differences.
      const Look look = LookOf(*view);
      datagraph* first = view->GetGraph()->datagraphList->Next(nullptr);
      ASSERT_NE(first, nullptr);
      const std::string series = "series " + std::to_string(first->id) + ".";
      StyleCommand([&](CGraphicsStyle& sheet) {
        ShowPage(sheet, at);
        switch (pages[at]) {
          case kPageGraph: {
            // The column of the window's style series: Input where it shows.
            const bool input = sheet.GraphPage()->Radio(192)->IsShown();
            // A result of -1 fails here, because with no radio clicked the expected change could
            // not come about.
            EXPECT_GE(ClickAnotherRadio(sheet.GraphPage(), input ? 192 : 199), 0);
            expected = {series + "drawStyle"};
            break;
          }
          case kPageScale: {
            auto* centre = wxDynamicCast(sheet.ScalePage()->FindWindow(149), wxCheckBox);
            // Flipped instead of set, so there is a change whatever state the window started in.
            centre->SetValue(!centre->GetValue());
            Notify(centre, wxEVT_CHECKBOX, centre->GetValue() ? 1 : 0);
            expected = {"centerLine"};
            break;
          }
          case kPageText:
            // Unlike a check box, a text control sends its own change event from SetValue, so no
            // Notify is needed.
            wxDynamicCast(sheet.TextPage()->FindWindow(154), wxTextCtrl)->SetValue("Another title");
            expected = {"title"};
            break;
          case kPageFonts:
            sheet.FontPage()->Panel()->Size().edit->SetValue("23");
            expected = {"mainFont.height"};
            break;
          case kPageColors:
            // RGB(1, 2, 3) is 0x030201, which LookOf records as "197121".
            sheet.ColorsPage()->SetRowColor(kColorBackground, RGB(1, 2, 3));
            expected = {"backgroundColor"};
            break;
        }
      });
      // Comparing whole sets fails both when the expected field did not change and when some other
      // field changed with it.
      EXPECT_EQ(Changed(look, LookOf(*view)), expected) << "page " << at;
    }
    EXPECT_TRUE(TakeRecordedMessageBoxes().empty());
    EXPECT_FALSE(view->Closing());
  }
}

}  // namespace
