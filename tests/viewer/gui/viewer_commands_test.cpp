// The distribution viewer's commands and its moments in the window: Export
// Fit of the distribution shown (also to a file with no room left), Copy and
// Save As of the graph area,
// Graphics Style with OK and with Save & Apply, and a viewer with typed
// moments and Fix Bound(s) ticked.
#include <gtest/gtest.h>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/docview.h>
#include <wx/modalhook.h>
#include <wx/radiobut.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/export/exportfit.h"
#include "app/export/ui/exportfitdialog.h"
#include "app/export/ui/exportwindows.h"
#include "app/graphwindows/ui/graphicsstyle.h"
#include "app/graphwindows/ui/graphview.h"
#include "app/kit/commands.h"
#include "app/kit/settings.h"
#include "app/shell/ui/doctemplates.h"
#include "app/shell/ui/mainframe.h"
#include "app/shell/ui/orvantaapp.h"
#include "app/viewer/ui/viewerdoc.h"
#include "app/viewer/ui/viewerpanel.h"
#include "distributions/brcdist.h"
#include "graphs/records.h"
#include "platform/desktop/clipboard.h"
#include "platform/msgbox.h"
#include "tests/results/gui/expect_dialog.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/gui/program_window.h"

namespace fs = std::filesystem;

namespace {

// The path the replaced file chooser answers with. It is read when the chooser runs, so a test
// sets it before sending the export command.
std::string g_chosenFile;

// Gives an empty text for a file that cannot be opened, so a missing file and an empty one look
// the same here.
std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class ViewerCommandsTest : public ProgramWindowTest {
 protected:
  void SetUp() override {
    ProgramWindowTest::SetUp();
    // Answers in place of the file dialog, which would otherwise wait for a user.
    WxExportHost::SetFileChooser([](bool) { return std::optional<std::string>(g_chosenFile); });
    // The application chosen last is remembered between exports. Starting from 0 keeps the
    // exported text independent of the tests that ran before.
    LastFitApplication() = 0;
    char folder[] = "/tmp/orv-vc-XXXXXX";
    m_folder = ::mkdtemp(folder);
  }
  void TearDown() override {
    // The choosers and the runner are set on the classes and not on a window, so they would
    // outlast the test unless they are taken out here.
    WxExportHost::SetFileChooser(nullptr);
    CGraphView::SetStyleSheetRunner(nullptr);
    CGraphView::SetSavePathChooser(nullptr);
    ProgramWindowTest::TearDown();
    std::error_code ignored;
    // The overload with an error code does not throw, so a folder that cannot be removed does not
    // fail the test.
    fs::remove_all(m_folder, ignored);
  }
  // Opens one more viewer by its command and returns the view of the last viewer in the document
  // list. The result is null if none came up, so callers check it before use.
  CViewGraph* OpenViewer() {
    auto viewers = [this] {
      std::vector<CViewGraph*> views;
      for (wxObject* object : app->GetDocManager()->GetDocuments()) {
        // Documents of other kinds are skipped. A viewer document whose view is not there yet adds
        // a null, which is why the wait below also asks for a last entry that is not null.
        if (auto* doc = dynamic_cast<CViewDoc*>(object)) views.push_back(dynamic_cast<CViewGraph*>(doc->GetFirstView()));
      }
      return views;
    };
    const std::size_t before = viewers().size();
    app->GetMainFrame()->ProcessCommand(WxCommandId(kCmdDistributionViewer));
    PumpUntil([&] { return viewers().size() > before && viewers().back() != nullptr; });
    PumpPosted();
    const std::vector<CViewGraph*> views = viewers();
    return views.empty() ? nullptr : views.back();
  }
  void Choose(CViewerPanel* panel, const char* name) {
    // The name has to be one of the list's entries, because FindString answers wxNOT_FOUND for
    // others and that would be passed on as the position.
    panel->ChooseDistribution(panel->DistributionList()->FindString(name));
    PumpPosted();
  }
  // Sends a command from the main window to the active viewer.
  void Command(int id) {
    // The event is handled before ProcessWindowEvent returns, so a test can check the effects, a
    // closed dialog's included, right after the call.
    wxCommandEvent event(wxEVT_MENU, WxCommandId(id));
    app->GetMainFrame()->ProcessWindowEvent(event);
  }
  // Types `text` into edit `edit` and leaves it for the first parameter's
  // edit, as the edit reports it.
  void TypeAndLeave(CViewerPanel* panel, int edit, const char* text) {
    // `edit` must not be the first parameter's edit, since that is where the focus goes.
    wxTextCtrl* ctrl = panel->Edit(edit);
    ctrl->SetValue(text);
    PumpPosted();
    wxTextCtrl* next = panel->Edit(kEditP1);
    next->SetFocus();
    PumpUntil([next] { return wxWindow::FindFocus() == next; });
    // An assertion in a helper leaves only the helper. The failure is recorded, but the calling
    // test goes on.
    ASSERT_EQ(wxWindow::FindFocus(), next);
    // The leave event is sent by hand and names the edit that gets the focus, so the panel learns
    // both where the typing ended and where the user went.
    wxFocusEvent leave(wxEVT_KILL_FOCUS, ctrl->GetId());
    leave.SetEventObject(ctrl);
    leave.SetWindow(next);
    ctrl->ProcessWindowEvent(leave);
    PumpPosted();
  }
  std::string m_folder;
};

// Builds the answer to one export dialog: it picks the destination, notes the text about to be
// exported in `*text` and takes the dialog over. `text` is held as a pointer, so it has to live
// until the dialog has closed.
ExpectDialog ExportTo(int destination, std::string* text) {
  return ExpectDialog([destination, text](wxDialog* window) {
    auto* dialog = dynamic_cast<CExportFit*>(window);
    EXPECT_NE(dialog, nullptr);
    // Ends an unexpected dialog with Cancel after recording the failure, so the modal loop is left
    // and no null pointer is used.
    if (dialog == nullptr) return static_cast<int>(wxID_CANCEL);
    EXPECT_EQ(dialog->Preview()[0].empty(), false) << "the preview is built at once";
    dialog->Radio(destination == kExportFile ? kIdFitFile : kIdFitClipboard)->SetValue(true);
    *text = dialog->Text();
    return dialog->TakeOver() ? static_cast<int>(wxID_OK) : static_cast<int>(wxID_CANCEL);
  });
}

TEST_F(ViewerCommandsTest, ExportFitTranslatesTheDistributionShownWhole) {
  CViewGraph* view = OpenViewer();
  ASSERT_NE(view, nullptr);
  Choose(view->GetPanel(), "Johnson SB");
  Distribution& shown = *view->GetPanel()->Form().GetDistribution();
  {
    // This dialog is never shown. It is examined directly and destroyed at the end of the block,
    // before the command opens one of its own.
    CExportFit dialog(shown, nullptr, app->GetMainFrame());
    EXPECT_EQ(dialog.ChosenDistribution(), kDistJohnsonSB) << "the one distribution, chosen";
    EXPECT_EQ(dialog.ChosenApplication(), 0);
    dialog.PrecisionField()->SetValue("15");
    // The whole translation: longer texts than any fixed buffer are kept.
    EXPECT_EQ(dialog.Text(), TranslateShown(shown, 0, 15, false));
    // Two empty texts would have passed the comparison above, so the length is checked too.
    EXPECT_GT(dialog.Text().size(), 20u);
  }
  std::string text;
  wxTEST_DIALOG(Command(kCmdExportFit), ExportTo(kExportClipboard, &text));
  EXPECT_EQ(ReadClipboardText().value_or(""), text + "\r\n");
  g_chosenFile = m_folder + "/fits.txt";
  std::string first;
  wxTEST_DIALOG(Command(kCmdExportFit), ExportTo(kExportFile, &first));
  wxTEST_DIALOG(Command(kCmdExportFit), ExportTo(kExportFile, &text));
  // The second export is added behind the first and does not replace it.
  EXPECT_EQ(Read(g_chosenFile), first + "\r\n" + text + "\r\n");
  EXPECT_TRUE(TakeRecordedMessageBoxes().empty());
}

TEST_F(ViewerCommandsTest, AnExportFitThatFindsNoRoomLeavesNoPartOfALine) {
  ASSERT_NE(OpenViewer(), nullptr);
  g_chosenFile = m_folder + "/fits.txt";
  std::string text;
  // A first export with room enough provides the content that the failing one must leave alone.
  wxTEST_DIALOG(Command(kCmdExportFit), ExportTo(kExportFile, &text));
  const std::string before = Read(g_chosenFile);
  ASSERT_EQ(before, text + "\r\n");
  {
    // Room for 5 more bytes in the file (the user's quota, say).
    FileSizeLimit limit(before.size() + 5);
    // The limit holds only inside these braces and must be gone before the last export. Five bytes
    // let a write begin but not finish, the case in which part of a line could remain.
    ASSERT_TRUE(limit.applied);
    wxTEST_DIALOG(Command(kCmdExportFit), ExportTo(kExportFile, &text));
  }
  const auto boxes = TakeRecordedMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, "FILE ERROR");
  EXPECT_EQ(boxes[0].text, "disk full");
  EXPECT_TRUE(Read(g_chosenFile) == before) << "a part of the line stayed";
  // With room again the next export is a line of its own.
  wxTEST_DIALOG(Command(kCmdExportFit), ExportTo(kExportFile, &text));
  // The new line follows directly on the old content, which also shows that the failure left
  // nothing between them.
  EXPECT_EQ(Read(g_chosenFile), before + text + "\r\n");
}

TEST_F(ViewerCommandsTest, CopyAndSaveAsOfTheGraphArea) {
  CViewGraph* view = OpenViewer();
  ASSERT_NE(view, nullptr);
  // Text is put on the clipboard first, so an image left by an earlier copy cannot pass for this
  // one.
  ASSERT_TRUE(WriteClipboardText("before"));
  Command(kCmdGraphicsCopy);
  wxImage copied;
  ASSERT_TRUE(ReadClipboardImage(copied));
  const wxSize area = view->GetPanel()->GraphArea()->GetClientSize();
  EXPECT_EQ(copied.GetSize(), area);

  // Static, so that the lambda below can use it without a capture.
  static std::string chosen;
  chosen = m_folder + "/viewer.bmp";
  CGraphView::SetSavePathChooser([](wxWindow*) { return chosen; });
  Command(kCmdGraphicsSaveAs);
  wxImage saved;
  ASSERT_TRUE(saved.LoadFile(chosen, wxBITMAP_TYPE_BMP));
  EXPECT_EQ(saved.GetSize(), area);
  EXPECT_TRUE(TakeRecordedMessageBoxes().empty());

  // A path under a regular file cannot be written.
  EXPECT_FALSE(view->SaveGraphAs(chosen + "/inside.bmp"));
  auto boxes = TakeRecordedMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "File Error");
  EXPECT_EQ(boxes[0].caption, "BMP NOT SAVED");

  // An empty graph area copies nothing: the clipboard stays as it was.
  ASSERT_TRUE(WriteClipboardText("before"));
  // With no area there is no picture to make. The copy has to give up before it clears the
  // clipboard, or the text would be lost.
  view->GetPanel()->GraphArea()->SetSize(0, 0);
  EXPECT_FALSE(view->CopyGraph());
  EXPECT_EQ(ReadClipboardText().value_or(""), "before");
  EXPECT_TRUE(TakeRecordedMessageBoxes().empty());
}

// Carries data both ways between a test and RunScript: `apply` is set before the run and
// `xMinimum` is read after it.
struct Script {
  bool apply = false;
  std::string xMinimum;  // as the Scale page showed it
};
Script g_script;

// Plays the user in the style sheet: notes what the Scale page shows, types a range and two
// colours as hexadecimal text, and closes with OK by returning true. With `apply` set, Save &
// Apply comes before that OK.
bool RunScript(GraphicsStyleSheet& sheet, wxWindow*) {
  GraphicsStyleValues& v = sheet.Values();
  g_script.xMinimum = v.scale.m_strXMinimum;
  v.scale.m_strXMinimum = "-1.25";
  v.scale.m_strXMaximum = "2.5";
  v.scale.m_bXDefaultScaling = false;
  v.colors.m_strColors[kColorBackground] = "0xff";
  v.colors.m_strColors[kColorInput] = "0xff00";
  if (g_script.apply) sheet.Apply();
  return true;
}

// "(none)" tells a missing file from an empty one, so creating the file would count as a change
// too. XDG_CONFIG_HOME has to be set, as a null pointer cannot become a string.
std::string SettingsBytes() {
  const std::string path = std::string(std::getenv("XDG_CONFIG_HOME")) + "/orvanta/orvanta.conf";
  return fs::exists(path) ? Read(path) : std::string("(none)");
}

TEST_F(ViewerCommandsTest, GraphicsStyleStoresThePagesAndSaveAndApplyKeepsTheFileAsItWas) {
  CViewGraph* view = OpenViewer();
  ASSERT_NE(view, nullptr);
  Choose(view->GetPanel(), "Normal");
  ViewerForm& form = view->GetPanel()->Form();
  wingraph& g = *form.GetWingraph();
  // Has more digits than the page shows, so the text handed to the script reveals how the value is
  // rounded.
  g.xScaleMin = -3.14159265;
  GraphSet& defaults = app->Services().GraphSettings();
  // Kept from before the first run, to show later that OK did not touch it.
  const COLORREF inputDefault = defaults.m_crInput;
  CGraphView::SetStyleSheetRunner(RunScript);

  g_script = Script{};
  Command(kCmdGraphicsStyle);
  EXPECT_EQ(g_script.xMinimum, "-3.14159") << "6 significant digits";
  EXPECT_EQ(g.backgroundColor, 0xFFu);
  EXPECT_EQ(form.GetDatagraph()->color, 0xFF00u) << "the curve takes the input colour";
  EXPECT_FALSE(g.xAxisDefault);
  EXPECT_DOUBLE_EQ(g.xMin, -1.25) << "the curve is drawn over the new range";
  EXPECT_DOUBLE_EQ(g.xMax, 2.5);
  EXPECT_EQ(defaults.m_crInput, inputDefault) << "OK alone keeps the defaults";

  // Save & Apply: the viewer and the defaults in memory, the file unchanged.
  const std::string before = SettingsBytes();
  // The first run left the curve at 0xFF00 already. Another colour is put in so that the second
  // run has something to change.
  form.GetDatagraph()->color = 0x123456;
  g_script = Script{true, ""};
  // Called on the view directly, because the command does not hand back the result.
  EXPECT_TRUE(view->GraphicsStyle());
  EXPECT_EQ(form.GetDatagraph()->color, 0xFF00u);
  EXPECT_EQ(defaults.m_crInput, 0xFF00u);
  EXPECT_EQ(SettingsBytes(), before);
  EXPECT_TRUE(TakeRecordedMessageBoxes().empty());
}

// The viewer's look: its settings record's bytes, and its curve's fields
// with its points.
std::string LookOf(const ViewerForm& form) {
  // The cast picks the graphSettings part of the wingraph, and just that many bytes are copied.
  // They are raw memory, fit for comparing one viewer with itself before and after, not for
  // reading.
  const auto* bytes = reinterpret_cast<const char*>(static_cast<const graphSettings*>(form.GetWingraph()));
  std::ostringstream text;
  text.write(bytes, sizeof(graphSettings));
  const datagraph& d = *form.GetDatagraph();
  text << d.dataFlag << ' ' << d.graphType << ' ' << d.drawStyle << ' ' << d.freqType << ' ' << d.color << ' '
       << d.barshadeColor << ' ' << d.barshade << ' ' << d.count << ' ' << d.name << ' ' << d.id << ' ' << d.fitColor
       << ' ' << d.fitDrawStyle << ' ' << d.fitName;
  // 17 significant digits are enough to tell any two different doubles apart, so the smallest move
  // of a point changes the text.
  text.precision(17);
  // A curve without its arrays ends the loop at once and adds no points.
  for (int i = 0; d.x != nullptr && d.y != nullptr && i < d.count; ++i) text << ' ' << d.x[i] << ' ' << d.y[i];
  return text.str();
}

TEST_F(ViewerCommandsTest, OkOnAnUntouchedStyleSheetKeepsTheViewerAsItWas) {
  CViewGraph* view = OpenViewer();
  ASSERT_NE(view, nullptr);
  Choose(view->GetPanel(), "Gamma");
  ViewerForm& form = view->GetPanel()->Form();
  // A user range of more digits than the Scale page shows.
  form.GetWingraph()->xScaleMin = 0.123456789;
  form.GetWingraph()->xScaleMax = 7.77777777;
  form.GetWingraph()->xAxisDefault = false;
  // Redraws with the new range before the look is taken, so the comparison does not see this
  // change as one made by the sheet.
  form.Restyle();
  const std::string before = LookOf(form);
  int seen = 0;
  wxTEST_DIALOG(Command(kCmdGraphicsStyle), ExpectDialog([&](wxDialog* dialog) {
                  ++seen;
                  auto* sheet = dynamic_cast<CGraphicsStyle*>(dialog);
                  EXPECT_NE(sheet, nullptr);
                  if (sheet == nullptr) return static_cast<int>(wxID_CANCEL);
                  sheet->Show();
                  // Each page is selected once, so merely looking at a page must not count as an
                  // edit either.
                  for (std::size_t page = 0; page < sheet->GetBookCtrl()->GetPageCount(); ++page) {
                    sheet->GetBookCtrl()->SetSelection(page);
                  }
                  wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
                  ok.SetEventObject(sheet->FindWindow(wxID_OK));
                  sheet->FindWindow(wxID_OK)->ProcessWindowEvent(ok);
                  return sheet->GetReturnCode();
                }));
  // Without this count the test would also pass if no sheet had opened at all.
  EXPECT_EQ(seen, 1);
  EXPECT_EQ(LookOf(form), before);
  EXPECT_TRUE(TakeRecordedMessageBoxes().empty());
}

TEST_F(ViewerCommandsTest, TypedMomentsWithFixBoundsTicked) {
  CViewGraph* view = OpenViewer();
  ASSERT_NE(view, nullptr);
  CViewerPanel* panel = view->GetPanel();
  Choose(panel, "Gamma");
  ASSERT_TRUE(panel->FixBounds()->IsEnabled());
  panel->FixBounds()->SetValue(true);
  // SetValue changes the box without sending an event, so the tick is reported by hand, as a
  // user's click would do it.
  wxCommandEvent tick(wxEVT_CHECKBOX, panel->FixBounds()->GetId());
  tick.SetEventObject(panel->FixBounds());
  tick.SetInt(1);
  panel->FixBounds()->ProcessWindowEvent(tick);
  PumpPosted();
  EXPECT_FALSE(panel->Edit(kEditSkewness)->IsEnabled()) << "locked while ticked";
  EXPECT_FALSE(panel->Edit(kEditSkewness)->IsEditable());

  // Gamma(minimum 0, alpha 2, beta 1): a mean of 5 with the bound kept.
  TypeAndLeave(panel, kEditMean, "5");
  const Distribution& d = *panel->Form().GetDistribution();
  EXPECT_EQ(d.P1(), 0.0);
  // With the minimum at 0 the mean is alpha x beta. It was 2 x 1 = 2 and has to become 5.
  EXPECT_NEAR(d.P2() * d.P3(), 5.0, 1e-9);
  EXPECT_EQ(panel->Edit(kEditMean)->GetValue(), "5.");
  TypeAndLeave(panel, kEditStdDev, "2.5");
  // The variance is alpha x beta squared, here 2.5 x 2.5 = 6.25. With the mean still at 5 that
  // means beta 6.25 / 5 = 1.25 and alpha 4.
  EXPECT_NEAR(d.P2() * d.P3() * d.P3(), 6.25, 1e-9);
  EXPECT_TRUE(TakeRecordedMessageBoxes().empty());
  // Refresh only marks the window as outdated. Update paints it at once, so the screenshot shows
  // the new curve.
  app->GetMainFrame()->Refresh();
  app->GetMainFrame()->Update();
  EXPECT_GT(DrawnScreenshot(*app->GetMainFrame(), "viewer_moments_fix_bounds", 16), 16u);
}

}  // namespace
