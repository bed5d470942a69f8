// The graph windows of the input data in the program, on projects made
// through the document core: each opens with its caption, data and axes (a
// screenshot of each), the marker style and the lag count follow the
// number of values, a data change rebuilds and keeps the user scale; Copy
// is read back, Save As equals the offscreen picture and a failed write
// keeps the old file; the Graphics Style command with a scripted sheet;
// Cancel during the autocorrelation; an expose shown from the last picture
// and a change painted anew; a fault in a build; the style kept
// over closing and reopening and through a project file.
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/dcmemory.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/print.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "app/document/ui/projectdocument.h"
#include "app/graphwindows/datagraphs.h"
#include "app/document/ui/progressdialog.h"
#include "app/graphwindows/ui/datagraphviews.h"
#include "app/projectfile/binder.h"
#include "app/projectfile/codec.h"
#include "app/kit/commands.h"
#include "app/kit/settings.h"
#include "app/shell/ui/mainframe.h"
#include "app/shell/ui/orvantaapp.h"
#include "errorlog/brclog.h"
#include "graphs/brcgraph.h"
#include "graphs/savegraph.h"
#include "platform/desktop/clipboard.h"
#include "platform/msgbox.h"
#include "platform/replacefile.h"
#include "tests/support/failing_file.h"
#include "shared/checkedmath.h"
#include "statistics/tallydoc.h"
#include "tests/graphwindows/gui/graph_projects.h"
#include "tests/graphwindows/gui/graph_shot.h"
#include "app/printing/ui/pagedprintout.h"
#include "tests/support/gui/preview_picture.h"
#include "tests/support/gui/program_window.h"
#include "tests/support/gui/screen_picture.h"

namespace {

namespace fs = std::filesystem;

// Gives each test a temporary folder for the error log and its files, and keeps the projects it
// makes so that TearDown can release them. Windows open and close through the event loop, so the
// helpers pump events until the state they wait for is there.
class GraphWindowTest : public ProgramWindowTest {
 protected:
  void SetUp() override {
    ProgramWindowTest::SetUp();
    // The test's project is no document of the program's document manager,
    // so the data table a recalculation reopens is no real window.
    CProjectDocument::SetWindowOpener(WindowKind::kDataTable, [](CProjectDocument&, WindowKind) { return true; });
    // mkdtemp writes the folder's real name over the six X characters, so this has to be a
    // writable array and not a pointer to a literal.
    char folder[] = "/tmp/orv-gw-XXXXXX";
    ASSERT_NE(::mkdtemp(folder), nullptr);
    m_folder = folder;
    SetErrorLogFolder(m_folder.c_str());
  }

  void TearDown() override {
    // These hooks are static and outlive the test. Left in place, a listener or runner of one test
    // would act in the next. RegisterDataGraphWindows likewise puts the usual windows back after a
    // test that registered its own kind.
    ProgressDialog::SetListener(nullptr);
    CGraphView::SetStyleSheetRunner(nullptr);
    CGraphView::SetSavePathChooser(nullptr);
    CGraphView::SetBitmapWriter(nullptr);
    RegisterDataGraphWindows();
    for (wxWeakRef<CProjectDocument>& d : docs) {
      // The weak reference turns null when the project was already destroyed, as happens when its
      // last window closes during a test.
      if (!d) continue;
      // Closing a modified wxDocument asks whether to save it; the flag is cleared first so that
      // nothing waits for an answer.
      d->Modify(false);
      if (d->GetViews().empty()) {
        // A wxDocument goes with its last view. One without views is deleted by DeleteAllViews
        // only if the document manager lists it, which is not so for these projects, so it is
        // deleted here.
        delete d.get();
      } else {
        d->DeleteAllViews();
      }
    }
    // Runs what the closing windows have posted while the program is still up; only then does the
    // base class take it down.
    PumpPosted();
    ProgramWindowTest::TearDown();
    // The log is turned away from the folder before the folder is removed.
    SetErrorLogFolder(nullptr);
    fs::remove_all(m_folder);
  }

  // A project of `count` values through the document core.
  CProjectDocument* MakeProject(int count, const char* title = "hundred") {
    auto* d = new CProjectDocument(app->Services());
    d->SetTitle(title);
    // Only a weak reference is kept: the project may go with its last window, and TearDown deletes
    // it otherwise.
    docs.emplace_back(d);
    tallyDoc& t = *d->GetTallyDoc();
    // A sawtooth on a slow ramp: 1.25 at i = 1, 45 at i = 36, back to 9.25 at i = 37. With 100
    // values the smallest is 1.25 and the largest 54.25, at i = 73.
    for (int i = 1; i <= count; ++i) t.Add(static_cast<double>(i % 37) + 0.25 * i);
    d->Recalculate(kChangeData);
    d->Modify(false);
    return d;
  }

  // Opens or raises the window of `kind` and answers it once the project knows it. The answer is
  // null when the window did not come or is no CGraphView, so callers check it before use.
  static CGraphView* Open(CProjectDocument* d, WindowKind kind) {
    d->OpenOrRaise(kind);
    PumpUntil([d, kind] { return d->GetWindow(kind) != nullptr; });
    PumpPosted();
    return dynamic_cast<CGraphView*>(d->GetWindow(kind));
  }

  // Closes the project's graph window of `kind` and waits until it is gone.
  static void Close(CProjectDocument* d, WindowKind kind) {
    auto* view = dynamic_cast<CGraphView*>(d->GetWindow(kind));
    // A failed ASSERT leaves this helper only, and the test goes on; a test that depends on the
    // window being gone checks GetWindow itself.
    ASSERT_NE(view, nullptr);
    view->GetFrame()->Close();
    PumpUntil([d, kind] { return d->GetWindow(kind) == nullptr; });
    PumpPosted();
  }

  // Raises the graph window and waits until the main window's commands reach it.
  static void Activate(CGraphView* view) {
    view->Raise();
    PumpUntil([view] { return wxDocManager::GetDocumentManager()->GetCurrentView() == view; });
  }

  // Compares the sizes before the bytes, as memcmp would otherwise read past the smaller image. A
  // wxImage holds three bytes a pixel, so 200 by 100 pixels are 60000 bytes; an alpha channel is
  // not compared.
  static bool SameImage(const wxImage& a, const wxImage& b) {
    return a.IsOk() && b.IsOk() && a.GetWidth() == b.GetWidth() && a.GetHeight() == b.GetHeight() &&
           std::memcmp(a.GetData(), b.GetData(), static_cast<std::size_t>(a.GetWidth()) * a.GetHeight() * 3) == 0;
  }

  // Reads the log that SetUp directed into the test's folder. A log not yet written gives no
  // lines, so a count taken before the first entry is 0.
  std::vector<std::string> LogLines() const {
    std::ifstream in(m_folder + "/brclog.txt");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  std::vector<wxWeakRef<CProjectDocument>> docs;
  std::string m_folder;
};

// Makes a string of a char array, so that EXPECT_EQ compares the characters; two char pointers
// would be compared by address.
std::string Text(const char* field) { return std::string(field); }

TEST_F(GraphWindowTest, EachWindowOpensWithItsCaptionDataAndAxes) {
  CProjectDocument* d = MakeProject(100);
  tallyDoc& t = *d->GetTallyDoc();
  struct Case {
    WindowKind kind;
    const char* caption;
    const char* title;
    const char* name;
  };
  // The caption is the project's title, a colon and the window's name; the title is the one drawn
  // in the graph. The last field names the screenshot.
  const Case cases[] = {
      {WindowKind::kInputGraph, "hundred: Input Graph", "Input Density", "graph_input"},
      {WindowKind::kScatter, "hundred: Scatter Plot", "Scatter of Input Data", "graph_scatter"},
      {WindowKind::kCorrelation, "hundred: Autocorrelation of Input Data", "Autocorrelation of Input Data",
       "graph_autocorrelation"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CGraphView* view = Open(d, c.kind);
    ASSERT_NE(view, nullptr);
    // Each box recorded during opening becomes a failure with its own text, which tells more than
    // a check that there were none.
    for (const auto& box : TakeRecordedMessageBoxes()) ADD_FAILURE() << box.caption << ": " << box.text;
    EXPECT_EQ(view->Caption(), c.caption);
    EXPECT_EQ(Text(view->GetWingraph()->title), c.title);
    EXPECT_TRUE(view->Ready());
    // A blank picture has one colour and a plain drawing in one ink has two, so more than two are
    // asked for.
    EXPECT_GT(ShootGraph(view, c.name), 2u);
    // The user scale starts over the data range.
    const wingraph& g = *view->GetWingraph();
    EXPECT_EQ(g.xScaleMin, g.xMin);
    EXPECT_EQ(g.xScaleMax, g.xMax);
    EXPECT_EQ(g.yScaleMin, g.yMin);
    EXPECT_EQ(g.yScaleMax, g.yMax);
  }
  // The windows opened in the loop are still open and are looked up again by kind for the checks
  // that differ between them.
  const datagraph& input = *dynamic_cast<CGraphView*>(d->GetWindow(WindowKind::kInputGraph))->GetSeries();
  EXPECT_EQ(input.drawStyle, 3);
  EXPECT_EQ(input.count, t.Intervals());
  EXPECT_EQ(input.dataFlag, 0);

  const CGraphView* scatter = dynamic_cast<CGraphView*>(d->GetWindow(WindowKind::kScatter));
  EXPECT_EQ(scatter->GetSeries()->count, 100);
  EXPECT_EQ(scatter->GetSeries()->drawStyle, 1);  // crosses below 200 values
  EXPECT_EQ(scatter->GetWingraph()->xMin, t.InputMinimum());
  EXPECT_EQ(scatter->GetWingraph()->yMax, t.InputMaximum());

  const CGraphView* corr = dynamic_cast<CGraphView*>(d->GetWindow(WindowKind::kCorrelation));
  // One lag for every five values: 100 / 5 = 20. The x axis ends at the last lag, and the y axis
  // starts at -1, the lowest value a correlation can take.
  EXPECT_EQ(corr->GetSeries()->count, 20);
  EXPECT_EQ(corr->GetSeries()->drawStyle, kCorrelationDrawStyle);
  EXPECT_EQ(corr->GetWingraph()->xMax, 20.0);
  EXPECT_EQ(corr->GetWingraph()->yMin, -1.0);
  EXPECT_EQ(Text(corr->GetWingraph()->xAxisTitle), CorrelationAxisTitle(t.MaxCorr(), t.MinCorr()));

  // Print Preview opens for each window (printing needs a printer).
  for (const Case& c : cases) {
    // The preview frame is not handed back, so it is searched for among the top-level windows.
    // Each one is closed before the next opens, so the search cannot find the frame of the window
    // before.
    dynamic_cast<CGraphView*>(d->GetWindow(c.kind))->PrintPreview();
    wxPreviewFrame* preview = nullptr;
    PumpUntil([&preview] {
      for (wxWindow* w : wxTopLevelWindows) {
        if (auto* p = dynamic_cast<wxPreviewFrame*>(w)) preview = p;
      }
      return preview != nullptr;
    });
    ASSERT_NE(preview, nullptr);
    preview->Close(true);
    // The frame is destroyed while events are pumped. From here on its pointer is only compared
    // with the list's entries and never followed.
    PumpUntil([preview] { return wxTopLevelWindows.Find(preview) == nullptr; });
  }
}

// The print preview of a graph page shows its header and footer rules (a
// line one printer pixel wide would vanish at the preview's scale), above
// and below the graph.
TEST_F(GraphWindowTest, PrintPreviewShowsTheHeaderAndFooterRules) {
  CProjectDocument* d = MakeProject(100);
  PrintSet& settings = d->Services().PrintSettings();
  // The print settings belong to the program's services and not to this project, so the old value
  // is kept to be put back.
  const int label = settings.m_nPrintLabel;
  settings.m_nPrintLabel = 3;
  CGraphView* view = Open(d, WindowKind::kInputGraph);
  ASSERT_NE(view, nullptr);
  wxImage page;
  {
    // The preview takes over the released printout. The page's picture is copied out, so it
    // outlives the preview, which ends with this block.
    previewpicture::PreviewPage preview(view->NewPrintout().release());
    page = preview.Picture(1, 70);
  }
  // Put back before the assertions on the page, since a failed ASSERT returns at once.
  settings.m_nPrintLabel = label;
  ASSERT_TRUE(page.IsOk());
  std::filesystem::create_directories(ORV_TEST_OUTPUT);
  page.SaveFile(wxString(ORV_TEST_OUTPUT) + "/graph_input_preview_page.png", wxBITMAP_TYPE_PNG);
  const std::vector<int> rules = previewpicture::RuleRows(page, 0.6);
  const int h = page.GetHeight();
  // The header rule has to lie in the top eighth of the page and the footer rule in the bottom
  // eighth: on a page 800 rows high, within rows 0 to 100 and 700 to 800. Rules elsewhere, such as
  // the graph's own lines, do not count.
  EXPECT_TRUE(previewpicture::AnyRowIn(rules, 0, h / 8)) << "no header rule";
  EXPECT_TRUE(previewpicture::AnyRowIn(rules, 7 * h / 8, h)) << "no footer rule";
}

TEST_F(GraphWindowTest, MarkersFollowTheValueCountAndLagsAFifthOfIt) {
  struct Case {
    int count;
    int markers;
    int lags;
  };
  // 199 and 200 stand on the two sides of the marker limit. The lags are the count divided by five
  // with the fraction dropped: 199 gives 39, 200 gives 40, 10 gives 2 and 99 gives 19.
  for (const Case& c : {Case{199, 1, 39}, Case{200, 5, 40}, Case{10, 1, 2}, Case{99, 1, 19}}) {
    SCOPED_TRACE(c.count);
    CProjectDocument* d = MakeProject(c.count, "counted");
    CGraphView* scatter = Open(d, WindowKind::kScatter);
    CGraphView* corr = Open(d, WindowKind::kCorrelation);
    ASSERT_NE(scatter, nullptr);
    ASSERT_NE(corr, nullptr);
    EXPECT_EQ(scatter->GetSeries()->drawStyle, c.markers);
    EXPECT_EQ(corr->GetSeries()->count, c.lags);
    EXPECT_EQ(corr->GetWingraph()->xMax, c.lags);
    EXPECT_TRUE(TakeRecordedMessageBoxes().empty());
  }
}

TEST_F(GraphWindowTest, ADataChangeRebuildsAndKeepsTheUserScale) {
  CProjectDocument* d = MakeProject(100);
  std::vector<CGraphView*> views;
  for (WindowKind kind : {WindowKind::kInputGraph, WindowKind::kScatter, WindowKind::kCorrelation}) {
    views.push_back(Open(d, kind));
    ASSERT_NE(views.back(), nullptr);
    // The scale starts equal to the data range, so it is moved to values that lie off it. A
    // rebuild that set the scale back to the range would then show.
    views.back()->GetWingraph()->xScaleMin = -7.0;
    views.back()->GetWingraph()->yScaleMax = 77.0;
  }
  tallyDoc& t = *d->GetTallyDoc();
  // Adds 500 to 549. The 100 values before end at 54.25, so the new maximum is 549; with 150
  // values there are 150 / 5 = 30 lags.
  for (int i = 0; i < 50; ++i) t.Add(500.0 + i);
  d->Recalculate(kChangeData);
  PumpPosted();
  for (const auto& box : TakeRecordedMessageBoxes()) ADD_FAILURE() << box.caption << ": " << box.text;
  // The same view object has to be there still: the change rebuilds the open window and does not
  // replace it. The pointers in `views` are used below on that ground.
  ASSERT_EQ(d->GetWindow(WindowKind::kCorrelation), views[2]);
  EXPECT_EQ(views[0]->GetWingraph()->xMax, 549.0);
  EXPECT_EQ(views[1]->GetSeries()->count, 150);
  EXPECT_EQ(views[1]->GetWingraph()->yMax, 549.0);
  EXPECT_EQ(views[2]->GetSeries()->count, 30);
  EXPECT_EQ(Text(views[2]->GetWingraph()->xAxisTitle), CorrelationAxisTitle(t.MaxCorr(), t.MinCorr()));
  for (CGraphView* view : views) {
    EXPECT_EQ(view->GetWingraph()->xScaleMin, -7.0);
    EXPECT_EQ(view->GetWingraph()->yScaleMax, 77.0);
    EXPECT_FALSE(view->Suspended());
  }
}

TEST_F(GraphWindowTest, CopyIsReadBackAndAnEmptyAreaCopiesNothing) {
  CProjectDocument* d = MakeProject(100);
  CGraphView* view = Open(d, WindowKind::kInputGraph);
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(view->CommandsEnabled());
  // A known text goes in first, so an image found afterwards can only come from the copy.
  ASSERT_TRUE(WriteClipboardText("before"));
  // Graphics/Copy from the main window reaches the active graph window.
  Activate(view);
  wxCommandEvent copy(wxEVT_MENU, WxCommandId(kCmdGraphicsCopy));
  app->GetMainFrame()->ProcessWindowEvent(copy);
  wxImage copied;
  ASSERT_TRUE(ReadClipboardImage(copied));
  // RenderGraph draws the picture once more, so this also asks that two drawings of an unchanged
  // graph agree in every pixel.
  EXPECT_TRUE(SameImage(copied, view->RenderGraph()));
  EXPECT_TRUE(TakeRecordedMessageBoxes().empty());

  // An area of no size: the clipboard stays as it was, and Save As fails.
  ASSERT_TRUE(WriteClipboardText("before"));
  view->GetGraphArea()->SetSize(0, 0);
  EXPECT_FALSE(view->CopyGraph());
  // When the clipboard holds no text, value_or gives an empty string, which fails the comparison
  // just as a wrong text does.
  EXPECT_EQ(ReadClipboardText().value_or(""), "before");
  EXPECT_TRUE(TakeRecordedMessageBoxes().empty());
  const std::string path = m_folder + "/empty.bmp";
  EXPECT_FALSE(view->SaveGraphAs(path));
  EXPECT_FALSE(fs::exists(path));
  // The two commands differ here: the copy fails without a word, while the save reports its
  // failure in one message box.
  const auto boxes = TakeRecordedMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "File Error");
  EXPECT_EQ(boxes[0].caption, "BMP NOT SAVED");
}

TEST_F(GraphWindowTest, SaveAsWritesTheOffscreenPictureAndAFailedWriteKeepsTheOldFile) {
  CProjectDocument* d = MakeProject(100);
  CGraphView* view = Open(d, WindowKind::kScatter);
  ASSERT_NE(view, nullptr);
  // A lambda without captures cannot reach a local of the test unless it is static. The path is
  // assigned apart from the declaration because a static is initialised once only, while the
  // folder is new in each run of the test.
  static std::string chosen;
  chosen = m_folder + "/scatter.bmp";
  CGraphView::SetSavePathChooser([](wxWindow*) { return chosen; });
  wxCommandEvent saveAs(wxEVT_MENU, WxCommandId(kCmdGraphicsSaveAs));
  Activate(view);
  app->GetMainFrame()->ProcessWindowEvent(saveAs);
  EXPECT_TRUE(TakeRecordedMessageBoxes().empty());
  wxImage saved;
  ASSERT_TRUE(saved.LoadFile(chosen, wxBITMAP_TYPE_BMP));
  EXPECT_TRUE(SameImage(saved, view->RenderGraph()));

  // A writer that fails part way: the old file stays, the failure is said.
  const auto before = fs::file_size(chosen);
  // Takes the place of the writer used by Save As until TearDown clears it. It writes through the
  // same savegraph class, but into a file made to fail.
  CGraphView::SetBitmapWriter([](const wxImage& image, const char* path) {
    savegraph writer(image.GetWidth(), image.GetHeight(), image.GetData());
    FailingFile file(path, 1000);
    return writer.writegraph(file);
  });
  // The picture now has another size than the saved one, so a replaced file would differ from it
  // in length and in pixels.
  view->GetGraphArea()->SetSize(200, 100);
  EXPECT_FALSE(view->SaveGraphAs(chosen));
  const auto boxes = TakeRecordedMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, "BMP NOT SAVED");
  EXPECT_EQ(fs::file_size(chosen), before);
  wxImage still;
  ASSERT_TRUE(still.LoadFile(chosen, wxBITMAP_TYPE_BMP));
  EXPECT_TRUE(SameImage(still, saved));
}

// The scripted sheet: the values it sets on every page, whether it presses
// Save & Apply, and its answer.
struct Script {
  bool apply = false;
  bool ok = true;
  // Counts the calls of RunScript. Assigning a new Script sets it back to 0.
  int runs = 0;
};
// At namespace scope because the runner is a plain function and gets nothing but the sheet and its
// parent window.
Script g_script;

// Plays the user at the style sheet: fills in fields on each page, presses Save & Apply if the
// script says so, and answers as OK (true) or Cancel (false) would.
bool RunScript(GraphicsStyleSheet& sheet, wxWindow*) {
  ++g_script.runs;
  GraphicsStyleValues& v = sheet.Values();
  v.graph.m_nInputStyle = 0;
  v.graph.m_nNormalization = 0;
  // Scales, font sizes and colours are entered as text, as in the sheet's fields. -2.5 has an
  // exact binary form, so the test can compare it without a tolerance.
  v.scale.m_strXMinimum = "-2.5";
  v.scale.m_bXDefaultScaling = false;
  v.text.m_strMainTitle = "Scripted title";
  v.fonts[0].size = "20";
  // Colours are hexadecimal COLORREF values with red in the lowest byte: 0xff is pure red and
  // 0xff00 pure green.
  v.colors.m_strColors[kColorBackground] = "0xff";
  v.colors.m_strColors[kColorInput] = "0xff00";
  if (g_script.apply) sheet.Apply();
  return g_script.ok;
}

TEST_F(GraphWindowTest, GraphicsStyleStoresEveryPageAndSaveAndApplyKeepsTheDefaults) {
  CProjectDocument* d = MakeProject(100);
  CGraphView* view = Open(d, WindowKind::kInputGraph);
  ASSERT_NE(view, nullptr);
  GraphSet& defaults = app->Services().GraphSettings();
  // `defaults` refers to the live settings, so the old values have to be copied out for the
  // comparison after the command.
  const COLORREF inputDefault = defaults.m_crInput;
  const int typeDefault = defaults.m_nInputType;
  // The height while the graph shows relative frequencies. The script switches to counts, and with
  // 100 values each height grows a hundredfold: a cell of 0.12 becomes 12.
  const double relativeTop = view->GetWingraph()->yMax;
  CGraphView::SetStyleSheetRunner(RunScript);

  // OK alone: every page into the window, the defaults as they were.
  g_script = Script{false, true};
  wxCommandEvent style(wxEVT_MENU, WxCommandId(kCmdGraphicsStyle));
  Activate(view);
  app->GetMainFrame()->ProcessWindowEvent(style);
  EXPECT_EQ(g_script.runs, 1);
  const wingraph& g = *view->GetWingraph();
  const datagraph& s = *view->GetSeries();
  EXPECT_EQ(s.drawStyle, 0);
  EXPECT_EQ(s.freqType, 0);
  EXPECT_EQ(g.xScaleMin, -2.5);
  EXPECT_FALSE(g.xAxisDefault);
  EXPECT_EQ(Text(g.title), "Scripted title");
  EXPECT_EQ(g.backgroundColor, 0xFFu);
  EXPECT_EQ(s.color, 0xFF00u);
  EXPECT_NE(g.mainFont.lfHeight, 0);
  // The rebuild counted: the y range now holds counts.
  EXPECT_NEAR(g.yMax, relativeTop * 100.0, 1e-9);
  // OK without Save & Apply changes this window only; the program's defaults stay as they were.
  EXPECT_EQ(defaults.m_crInput, inputDefault);
  EXPECT_EQ(defaults.m_nInputType, typeDefault);

  // Save & Apply, then Cancel: the applied style stays, and so do the new defaults.
  view->GetSeries()->color = 0x123456;
  // Colour and draw style are moved off the scripted values first. Otherwise the checks below
  // would pass on what the first run left behind.
  view->GetSeries()->drawStyle = 3;
  // Apply is pressed and the sheet is then cancelled. GraphicsStyle answers false, yet what Apply
  // stored is not taken back.
  g_script = Script{true, false};
  EXPECT_FALSE(view->GraphicsStyle());
  EXPECT_EQ(view->GetSeries()->color, 0xFF00u);
  EXPECT_EQ(view->GetSeries()->drawStyle, 0);
  EXPECT_EQ(defaults.m_crInput, 0xFF00u);
  EXPECT_EQ(defaults.m_nInputType, 0);
  EXPECT_EQ(std::string(defaults.m_szInputTitle), "Scripted title");
  EXPECT_TRUE(TakeRecordedMessageBoxes().empty());
}

TEST_F(GraphWindowTest, TheScatterPlotsStyleRepaintsWithoutABuild) {
  CProjectDocument* d = MakeProject(100);
  CGraphView* view = Open(d, WindowKind::kScatter);
  ASSERT_NE(view, nullptr);
  // Changes two fields and leaves the others as the sheet was given them. The answer true stands
  // for OK, and GraphicsStyle passes it on.
  CGraphView::SetStyleSheetRunner([](GraphicsStyleSheet& sheet, wxWindow*) {
    sheet.Values().graph.m_nInputStyle = 5;
    sheet.Values().scale.m_strYMaximum = "123";
    return true;
  });
  EXPECT_TRUE(view->GraphicsStyle());
  EXPECT_EQ(view->GetSeries()->drawStyle, 5);
  EXPECT_EQ(view->GetWingraph()->yScaleMax, 123.0);
  EXPECT_GT(ShootGraph(view, "graph_scatter_dots"), 2u);
}

// The graph area as the screen shows it.
wxImage AreaOnScreen(wxWindow& area) { return ScreenPicture(area.GetScreenRect()); }

TEST_F(GraphWindowTest, AnExposeShowsTheLastPictureAndAChangePaintsTheGraphAgain) {
  CProjectDocument* d = MakeProject(100);
  CGraphView* view = Open(d, WindowKind::kCorrelation);
  ASSERT_NE(view, nullptr);
  wxWindow& area = *view->GetGraphArea();
  int exposes = 0;
  // wxWidgets calls the handler bound last first. Skip hands the event on to the view's own
  // handler; without it the area would not be painted.
  area.Bind(wxEVT_PAINT, [&exposes](wxPaintEvent& event) {
    ++exposes;
    event.Skip();
  });
  // Waits until the graph has been painted and has reached the screen, so that the count taken
  // next is a settled one.
  ASSERT_TRUE(PumpUntilShown([&] { return view->Paintings() > 0 && SameImage(AreaOnScreen(area), view->RenderGraph()); }));
  const long painted = view->Paintings();

  // Exposed with nothing changed: the area is repainted from its picture,
  // and the screen shows the graph.
  exposes = 0;
  area.Refresh();
  // Refresh only marks the area as due for painting. The event comes while pumping, and without
  // this wait the checks could run before it.
  ASSERT_TRUE(PumpUntil([&] { return exposes > 0; }));
  EXPECT_TRUE(PumpUntilShown([&] { return SameImage(AreaOnScreen(area), view->RenderGraph()); }));
  // A calculation in the progress dialog disables and enables every window.
  d->CalculateWithProgress(kCalcMle, "Maximum Likelihood Estimates");
  exposes = 0;
  area.Refresh();
  ASSERT_TRUE(PumpUntil([&] { return exposes > 0; }));
  // Paintings counts drawings of the graph, not paint events. After two exposes and a calculation
  // it is unchanged, so the area was filled from the picture kept.
  EXPECT_EQ(view->Paintings(), painted);

  // A new style, new data and a new size each paint the graph again; the
  // screen shows the graph in its new style.
  const wxImage oldStyle = AreaOnScreen(area);
  CGraphView::SetStyleSheetRunner([](GraphicsStyleSheet& sheet, wxWindow*) {
    sheet.Values().graph.m_nInputStyle = 4;
    return true;
  });
  ASSERT_TRUE(view->GraphicsStyle());
  EXPECT_TRUE(PumpUntil([&] { return view->Paintings() > painted; }));
  EXPECT_TRUE(PumpUntilShown([&] { return SameImage(AreaOnScreen(area), view->RenderGraph()); }));
  EXPECT_FALSE(SameImage(AreaOnScreen(area), oldStyle)) << "the style changed what is drawn";
  // The count is taken anew before each change, so each has to cause a painting of its own.
  long before = view->Paintings();
  tallyDoc& t = *d->GetTallyDoc();
  // Adds 500 down to 157 in steps of 7. That makes 150 values and so 30 lags.
  for (int i = 0; i < 50; ++i) t.Add(500.0 - 7.0 * i);
  d->Recalculate(kChangeData);
  EXPECT_TRUE(PumpUntil([&] { return view->Paintings() > before; }));
  EXPECT_EQ(view->GetSeries()->count, 30);
  before = view->Paintings();
  const wxSize size = area.GetSize();
  area.SetSize(size.x - 40, size.y - 30);
  EXPECT_TRUE(PumpUntil([&] { return view->Paintings() > before; }));
  EXPECT_TRUE(TakeRecordedMessageBoxes().empty());
}

// The first status text of the autocorrelation: the main window is off,
// and a Cancel is queued.
void CancelAtFirstText(ProgressDialog& dialog, const char* text) {
  // Remembers over the calls that the click is already on its way, so that later texts do not
  // queue another. A null text sets it back for the next calculation.
  static bool queued = false;
  if (text == nullptr) {
    queued = false;
    return;
  }
  if (queued) return;
  queued = true;
  EXPECT_FALSE(wxTheApp->GetTopWindow()->IsEnabled());
  wxDialog* window = dialog.GetWindow();
  // The click is posted and not sent from here, so it arrives through the event loop after the
  // listener has returned, as a user's click would.
  wxTheApp->CallAfter([window] {
    if (auto* cancel = dynamic_cast<wxButton*>(window->FindWindow(wxID_CANCEL))) {
      wxCommandEvent click(wxEVT_BUTTON, wxID_CANCEL);
      click.SetEventObject(cancel);
      cancel->ProcessWindowEvent(click);
    }
  });
}

// Counts the status texts; at namespace scope so that a listener without captures can reach it.
int g_texts = 0;

TEST_F(GraphWindowTest, CancellingTheAutocorrelationClosesTheWindowAndReopeningCalculatesAgain) {
  CProjectDocument* d = MakeProject(100);
  // Another window keeps the project open when this one goes.
  ASSERT_NE(Open(d, WindowKind::kScatter), nullptr);
  // The test needs a correlation not yet calculated; with the result at hand there would be
  // nothing to cancel.
  ASSERT_FALSE(d->GetTallyDoc()->IsState(kStateCorrelation));
  ProgressDialog::SetListener(CancelAtFirstText);
  d->OpenOrRaise(WindowKind::kCorrelation);
  // The cancel's message, and the window gone.
  std::vector<MessageBoxRecord> boxes;
  // The message and the end of the window may come in either order, so both are waited for. The
  // boxes are gathered over the polls, since each poll takes away those it finds.
  PumpUntil([&] {
    for (const MessageBoxRecord& box : TakeRecordedMessageBoxes()) boxes.push_back(box);
    return !boxes.empty() && d->GetWindow(WindowKind::kCorrelation) == nullptr;
  });
  PumpPosted();
  // Looks once more after the posted events have run, so that a second message would be caught by
  // the count below.
  for (const MessageBoxRecord& box : TakeRecordedMessageBoxes()) boxes.push_back(box);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Math error, basic statistics not calculated");
  EXPECT_EQ(boxes[0].caption, "BAD STATISTICS");
  EXPECT_EQ(d->GetWindow(WindowKind::kCorrelation), nullptr);
  EXPECT_TRUE(app->GetMainFrame()->IsEnabled());
  EXPECT_EQ(ProgressDialog::Current(), nullptr);

  // Reopened: the calculation runs again, to the end.
  g_texts = 0;
  // Replaces the cancelling listener with one that only counts, so this calculation runs
  // undisturbed.
  ProgressDialog::SetListener([](ProgressDialog&, const char* text) {
    if (text != nullptr) ++g_texts;
  });
  CGraphView* view = Open(d, WindowKind::kCorrelation);
  ASSERT_NE(view, nullptr);
  // At least one status text shows that the calculation ran again and that nothing left from the
  // cancelled run was taken as its result.
  EXPECT_GT(g_texts, 0);
  EXPECT_TRUE(d->GetTallyDoc()->IsState(kStateCorrelation));
  EXPECT_EQ(view->GetSeries()->count, 20);
  EXPECT_TRUE(TakeRecordedMessageBoxes().empty());
  EXPECT_TRUE(app->GetMainFrame()->IsEnabled());
}

TEST_F(GraphWindowTest, AChangeDuringTheFirstUpdateWaitsForIt) {
  CProjectDocument* d = MakeProject(100);
  static CProjectDocument* project = nullptr;
  // Set in each run, as the static is initialised once only. The listener clears it after its one
  // update, which makes the later texts pass without effect.
  project = d;
  ProgressDialog::SetListener([](ProgressDialog&, const char* text) {
    if (text != nullptr && project != nullptr) {
      // Sends the data change from inside the calculation that the window's first update is
      // waiting for, the moment at which a second update would start within the first.
      project->UpdateAllViews(kChangeData);
      project = nullptr;
    }
  });
  CGraphView* view = Open(d, WindowKind::kCorrelation);
  ASSERT_NE(view, nullptr);
  // The same 20 lags as without the disturbance, and no message.
  EXPECT_EQ(view->GetSeries()->count, 20);
  EXPECT_TRUE(TakeRecordedMessageBoxes().empty());
}

// An input graph whose builder meets a math error from its second build on.
class FaultyInputGraph : public CInputGraph {
 protected:
  void BuildGraphData() override {
    // The normal build runs each time, so the first opening gives a complete window.
    CInputGraph::BuildGraphData();
    // The build on opening makes the count 1 and passes. The next makes it 2 and takes the
    // logarithm of -1, which has no real value.
    if (++m_builds > 1) m_pWingraph->yMax = mx::log(-1.0);
  }

 private:
  // Belongs to the window, so a newly opened one starts again with a good build.
  int m_builds = 0;
};

TEST_F(GraphWindowTest, AFaultInABuildIsLoggedAndClosesTheWindowSilently) {
  // Replaces the factory for this kind, so it has to come before the window is opened.
  RegisterGraphWindow(WindowKind::kInputGraph, []() -> CGraphView* { return new FaultyInputGraph; });
  CProjectDocument* d = MakeProject(100);
  // Another window keeps the project open when this one closes.
  ASSERT_NE(Open(d, WindowKind::kScatter), nullptr);
  CGraphView* view = Open(d, WindowKind::kInputGraph);
  ASSERT_NE(view, nullptr);
  // Opening may have logged something already, so only the growth of the log is checked.
  const std::size_t before = LogLines().size();
  d->UpdateAllViews(kChangeIntervals);
  // The view marks itself as closing during the update, while the project loses the window only
  // later, as events are pumped.
  EXPECT_TRUE(view->Closing());
  PumpUntil([&] { return d->GetWindow(WindowKind::kInputGraph) == nullptr && LogLines().size() > before; });
  PumpPosted();
  EXPECT_EQ(d->GetWindow(WindowKind::kInputGraph), nullptr);
  EXPECT_EQ(LogLines().size(), before + 1);
  EXPECT_TRUE(TakeRecordedMessageBoxes().empty());
}

TEST_F(GraphWindowTest, ReopeningRestoresTheStyleButNotTheScaleOrTheAxisTitle) {
  CProjectDocument* d = MakeProject(100);
  // Two windows, so closing one does not close the project.
  ASSERT_NE(Open(d, WindowKind::kScatter), nullptr);
  CGraphView* corr = Open(d, WindowKind::kCorrelation);
  ASSERT_NE(corr, nullptr);
  wingraph& g = *corr->GetWingraph();
  // A copy, because `g` and its text go with the window when it closes.
  const std::string axis = g.xAxisTitle;
  std::strcpy(g.title, "Kept title");
  std::strcpy(g.xAxisTitle, "typed");
  g.backgroundColor = 0x00ABCDEF;
  g.xScaleMin = -3.0;
  corr->GetSeries()->color = 0x0000FF00;
  corr->GetSeries()->drawStyle = 1;
  Close(d, WindowKind::kCorrelation);
  ASSERT_EQ(d->GetWindow(WindowKind::kCorrelation), nullptr);
  // Closing leaves the window's style in the project as a snapshot, from which the next window of
  // this kind takes it.
  const GraphHolder* snapshot = d->GetSnapshot(SnapshotKind::kCorrelation);
  ASSERT_NE(snapshot, nullptr);
  EXPECT_EQ(Text(snapshot->title), "Kept title");

  corr = Open(d, WindowKind::kCorrelation);
  ASSERT_NE(corr, nullptr);
  const wingraph& again = *corr->GetWingraph();
  EXPECT_EQ(Text(again.title), "Kept title");
  EXPECT_EQ(again.backgroundColor, 0x00ABCDEFu);
  EXPECT_EQ(corr->GetSeries()->color, 0x0000FF00u);
  EXPECT_EQ(Text(again.xAxisTitle), axis);
  // The lag axis starts at 0 again and not at the -3 set before: the scale follows the data when a
  // window opens. The typed axis title gives way to the calculated one too.
  EXPECT_EQ(again.xScaleMin, 0.0);
  // The correlation's draw style is set by the window itself on opening, unlike that of the input
  // graph below.
  EXPECT_EQ(corr->GetSeries()->drawStyle, kCorrelationDrawStyle);

  // The input graph keeps its draw style over reopening.
  CGraphView* input = Open(d, WindowKind::kInputGraph);
  ASSERT_NE(input, nullptr);
  input->GetSeries()->drawStyle = 1;
  input->GetWingraph()->yScaleMax = 42.0;
  Close(d, WindowKind::kInputGraph);
  input = Open(d, WindowKind::kInputGraph);
  ASSERT_NE(input, nullptr);
  EXPECT_EQ(input->GetSeries()->drawStyle, 1);
  // The 42 is forgotten; the scale ends at the top of the data range again.
  EXPECT_EQ(input->GetWingraph()->yScaleMax, input->GetWingraph()->yMax);
}

TEST_F(GraphWindowTest, SavingAndLoadingKeepsTheGraphSectionsWhenNoWindowWasTouched) {
  CProjectDocument* d = MakeProject(100);
  // All three windows are opened and left as they are, so the image taken next holds the style
  // sections of open windows.
  for (WindowKind kind : {WindowKind::kInputGraph, WindowKind::kScatter, WindowKind::kCorrelation}) {
    ASSERT_NE(Open(d, kind), nullptr);
  }
  projectfile::DocumentWindowHost host;
  const projectfile::ProjectImage first = projectfile::MakeImage(*d, host);
  const std::vector<std::uint8_t> bytes = projectfile::WriteProject(first);

  auto* loaded = new CProjectDocument(app->Services());
  loaded->SetTitle("hundred");
  // Entered before the load, so TearDown releases the project even if an assertion below ends the
  // test.
  docs.emplace_back(loaded);
  ASSERT_TRUE(LoadProjectBytes(bytes, *loaded));
  // The windows come up through the event loop after the load, so the second image has to wait for
  // all three.
  PumpUntil([loaded] {
    for (WindowKind kind : {WindowKind::kInputGraph, WindowKind::kScatter, WindowKind::kCorrelation}) {
      if (loaded->GetWindow(kind) == nullptr) return false;
    }
    return true;
  });
  PumpPosted();
  for (const auto& box : TakeRecordedMessageBoxes()) ADD_FAILURE() << box.caption << ": " << box.text;
  for (WindowKind kind : {WindowKind::kInputGraph, WindowKind::kScatter, WindowKind::kCorrelation}) {
    EXPECT_NE(loaded->GetWindow(kind), nullptr);
  }
  const projectfile::ProjectImage second = projectfile::MakeImage(*loaded, host);
  for (std::size_t k = 0; k < first.styles.size(); ++k) {
    SCOPED_TRACE(k);
    // Both projects must have the section or both lack it; this has to hold before either value is
    // read.
    ASSERT_EQ(first.styles[k].has_value(), second.styles[k].has_value());
    if (!first.styles[k]) continue;
    // Each style is written in an image that holds nothing else. A difference is then reported
    // with its index k, where comparing whole files would only say that some byte differs.
    projectfile::ProjectImage a, b;
    a.styles[k] = first.styles[k];
    b.styles[k] = second.styles[k];
    EXPECT_EQ(projectfile::WriteProject(a), projectfile::WriteProject(b));
  }
  // Last the strict check: the loaded project writes the very bytes it was read from, the parts
  // outside the styles included.
  EXPECT_EQ(projectfile::WriteProject(second), bytes);
}

}  // namespace
