/*
 * Runs a graph window from its first build to its closing. FirstUpdate attaches the view to the
 * project, has the kind calculate and make its series, builds them and makes the frame last; later
 * project changes come through OnHint and OnChange to ProtectedRebuild. Painting goes through a
 * canvas that keeps a picture, so whatever alters the graph's look must also forget that picture.
 * The style commands copy values between the style sheet and the graph's settings and series, and
 * copying, saving and printing paint the graph anew. m_bClosing marks a window that is going away,
 * and the methods test it after steps that may have run other events. A table of makers at the end
 * opens windows by kind.
 */
#include "app/graphwindows/ui/graphview.h"

#include <wx/app.h>
#include <wx/aui/tabmdi.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/print.h>
#include <wx/sizer.h>
#include <wx/strconv.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include <algorithm>
#include <array>
#include <iterator>

#include "app/document/ui/calcguard.h"
#include "app/document/ui/projectdocument.h"
#include "app/document/ui/projectwindow.h"
#include "app/graphwindows/graphprint.h"
#include "app/graphwindows/ui/graphicsstyle.h"
#include "app/printing/ui/pagedprintout.h"
#include "app/resources/strings.h"
#include "app/kit/commands.h"
#include "app/kit/savepath.h"
#include "app/kit/settings.h"
#include "app/kit/ui/commandids.h"
#include "app/kit/ui/savedialog.h"
#include "distributions/brcdist.h"
#include "graphs/brcgraph.h"
#include "platform/desktop/clipboard.h"
#include "platform/desktop/graphimage.h"
#include "platform/desktop/wxsurface.h"
#include "platform/msgbox.h"
#include "shared/calculate.h"
#include "statistics/tallydoc.h"
#include "platform/desktop/childframe.h"

namespace {

// These four pointers replace a dialog or an output step for all graph windows at once; null means
// the built-in one is used.
CGraphView::StyleSheetRunner g_styleRunner = nullptr;
CGraphView::SavePathChooser g_pathChooser = nullptr;
CGraphView::BitmapWriter g_bitmapWriter = nullptr;
CGraphView::ClipboardWriter g_clipboardWriter = nullptr;
// Indexed by WindowKind. The braces set the entries to null, which OpenGraphWindow reads as a kind
// without a window.
std::array<GraphViewMaker, kWindowKinds> g_makers{};

// Reads the bytes as Windows code page 1252, whatever the system's own encoding: byte 0xE9 becomes
// é. The converter is static so that it is made once.
wxString FromCodePage(const std::string& text) {
  static wxCSConv cp1252(wxFONTENCODING_CP1252);
  return wxString(text.data(), cp1252, text.size());
}

// The image must be valid, as its size and pixel data are used directly; SaveGraphImage tests that
// first.
bool WriteBitmapFile(const wxImage& image, const char* path) {
  if (g_bitmapWriter != nullptr) return g_bitmapWriter(image, path);
  savegraph writer(image.GetWidth(), image.GetHeight(), image.GetData());
  return writer.writegraph(path);
}

// The view's own canvas: the graph fills its client area. What it shows is
// kept as a picture: an expose with nothing changed (the window uncovered,
// or disabled and enabled again around a progress dialog) copies the
// picture instead of painting the graph again, which takes long for a large
// series. A change of what it shows (Forget) or of its size paints anew.
class GraphCanvas : public wxWindow {
 public:
  GraphCanvas(wxWindow* parent, CGraphView* view)
      : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxFULL_REPAINT_ON_RESIZE), m_view(view) {
    // The background is not erased before a paint, which avoids flicker; in return Paint has to
    // cover the whole client area.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, [this](wxPaintEvent&) { Paint(); });
    // A new size makes the kept picture unfit, which Paint finds by comparing sizes. Skip lets the
    // window's normal size handling go on.
    Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
      Refresh(false);
      event.Skip();
    });
  }

  // What the graph shows has changed: the next paint draws it again.
  void Forget() { m_picture = wxBitmap(); }

 private:
  void Paint() {
    // The paint DC is made before any early return: a paint event handled without one leaves the
    // area marked as unpainted on some desktops, and the event would come again.
    wxPaintDC dc(this);
    const wxSize size = GetClientSize();
    if (size.x <= 0 || size.y <= 0) return;
    if (!m_view->Paintable()) {
      // A window closing shows nothing; one whose results are being
      // replaced shows its last picture, or nothing when it has none.
      if (m_view->Closing()) Forget();
      // If the kept picture still fits, this test fails and control goes on to the drawing at the
      // end, which shows the old picture during a recalculation.
      if (!m_picture.IsOk() || m_picture.GetSize() != size) {
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        return;
      }
    } else if (!m_picture.IsOk() || m_picture.GetSize() != size) {
      m_picture = wxBitmap(size.x, size.y, 24);
      if (!m_picture.IsOk()) return;
      // This DC ends with the block, which releases the bitmap before it is drawn below; a bitmap
      // should not be drawn while it is still selected into a memory DC.
      wxMemoryDC picture(m_picture);
      picture.SetBackground(*wxWHITE_BRUSH);
      // The pixels of a new bitmap are undefined, so it is cleared before the graph is painted
      // over it.
      picture.Clear();
      m_view->OnDraw(&picture);
    }
    dc.DrawBitmap(m_picture, 0, 0);
  }

  CGraphView* m_view;
  wxBitmap m_picture;
};

// One page: the header and footer of the print settings and the graph in
// the window's proportions; a preview paints the graph into a bitmap of at
// most 1000 pixels a side and stretches it. It holds the window weakly: a
// window closed while its preview is open prints nothing more.
class GraphPrintout : public PagedPrintout {
 public:
  GraphPrintout(CGraphView* view, const wxString& title) : PagedPrintout(title), m_view(view) {}

 protected:
  // Keeps the page's measures and vertical resolution, from which PrintPage sets out header,
  // footer and graph.
  int BeginJob(Surface&, const PrinterPage& page, int pixelsPerInchY) override {
    m_page = page;
    m_ppiY = pixelsPerInchY;
    return 1;
  }

  bool PrintPage(Surface& printer, int page) override {
    // The weak reference is null once the window has gone. Answering false tells the print job
    // that the page could not be printed.
    if (!m_view || page != 1 || m_view->GetGraph() == nullptr || GetDC() == nullptr) return false;
    const GraphPageSetup setup = MakeGraphPageSetup(printer, m_page, m_ppiY, m_view->PrintSettings(),
                                                    HeaderTitle(m_view->GetDocument()));
    const RECT draw = PrintGraphFrame(printer, setup);
    // Without a graph area there are no window proportions to follow, and 4 to 3 stands in for
    // them.
    const wxSize view = m_view->GetGraphArea() != nullptr ? m_view->GetGraphArea()->GetClientSize() : wxSize(4, 3);
    const RECT r = FitGraphRect(draw, view.x, view.y);
    // With no room left for the graph, the page still counts as printed, with its header and
    // footer.
    if (r.right <= r.left || r.bottom <= r.top) return true;
    // The preview scales a ready image to the page rectangle, while a printer gets the graph
    // painted straight onto its surface at its own resolution.
    if (IsPreview()) {
      int w = 0, h = 0;
      PreviewBitmapSize(r.right - r.left, r.bottom - r.top, w, h);
      const wxImage image = RenderGraphImage(*m_view->GetGraph(), w, h);
      if (image.IsOk()) {
        wxBitmap bitmap(image, 24);
        wxMemoryDC source(bitmap);
        GetDC()->StretchBlit(r.left, r.top, r.right - r.left, r.bottom - r.top, &source, 0, 0, w, h);
      }
    } else {
      m_view->GetGraph()->paint(&printer, &r);
    }
    return true;
  }

 private:
  wxWeakRef<CGraphView> m_view;
  PrinterPage m_page;
  int m_ppiY = 72;
};

using GraphFrameBase = CChildFrameBase;

}  // namespace

// The handlers ask CommandsEnabled again although the update events already grey the menu entries:
// the state can change between the last update and the moment a command arrives.
CGraphView::CGraphView(const GraphWindowKind& kind) : m_kind(kind) {
  const int style = WxCommandId(kCmdGraphicsStyle), copy = WxCommandId(kCmdGraphicsCopy),
            saveAs = WxCommandId(kCmdGraphicsSaveAs);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { if (CommandsEnabled()) GraphicsStyle(); }, style);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { if (CommandsEnabled()) CopyGraph(); }, copy);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { if (CommandsEnabled()) SaveAsCommand(); }, saveAs);
  for (int id : {style, copy, saveAs}) {
    Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& event) { event.Enable(CommandsEnabled()); }, id);
  }
}

CGraphView::~CGraphView() {
  // Comes first because the snapshot is taken from the series and from m_pWingraph, both destroyed
  // below. The graph was created over m_pWingraph, so it goes before it.
  SaveSnapshot();
  if (m_doc != nullptr) m_doc->COrvantaDoc::RemoveView(this);
  if (m_pGraph != nullptr) {
    if (m_pGraph->datagraphList != nullptr) m_pGraph->datagraphList->Clear();
    DestroyGraph(m_pGraph);
  }
  DestroyWingraph(m_pWingraph);
}

// The setters take effect for later calls in any window, and passing null brings the built-in
// function back.
void CGraphView::SetStyleSheetRunner(StyleSheetRunner runner) { g_styleRunner = runner; }
void CGraphView::SetSavePathChooser(SavePathChooser chooser) { g_pathChooser = chooser; }
void CGraphView::SetBitmapWriter(BitmapWriter writer) { g_bitmapWriter = writer; }
void CGraphView::SetClipboardWriter(ClipboardWriter writer) { g_clipboardWriter = writer; }

// Before a document is attached, an empty set of services answers instead. It is static because
// the method may hand out a reference into it.
GraphSet& CGraphView::GraphDefaults() const {
  static const AppServices none;
  return (m_doc != nullptr ? m_doc->Services() : none).GraphSettings();
}

const PrintSet& CGraphView::PrintSettings() const {
  static const AppServices none;
  return (m_doc != nullptr ? m_doc->Services() : none).PrintSettings();
}

// The kind's caption text is in code page 1252 and is converted before it is joined to the
// project's name. Without a document the caption stands alone.
wxString CGraphView::Caption() const {
  const wxString title = GetDocument() != nullptr ? GetDocument()->GetUserReadableName() : wxString();
  return title + FromCodePage(m_kind.caption);
}

// ---------------------------------------------------------------------------
// Lifecycle

bool CGraphView::FirstUpdate(CProjectDocument& doc) {
  // Answers true when the window is open. On each path that answers false m_bClosing is already
  // set, so the caller has nothing to clean up.
  m_doc = &doc;
  SetDocument(&doc);
  doc.COrvantaDoc::AddView(this);
  if (!GraphSupported(m_kind.graphKind)) {
    Fail();
    return false;
  }
  doc.SetWindow(m_kind.window, this);
  tallyDoc* statistics = doc.GetTallyDoc();
  // A project without statistics gets a window with no graph; Paintable is then false and the
  // canvas stays white.
  if (statistics == nullptr) {
    MakeFrame(doc);
    m_bReady = true;
    return true;
  }
  if (const auto refusal = Calculate(doc, *statistics)) {
    // The mark is set before the message box, because the box runs its own event loop and paints
    // or hints arriving meanwhile must already find the window closing.
    m_bClosing = true;
    const std::string text = ProgramString(refusal->message);
    ShowMessageBox(text.c_str(), refusal->caption, MB_OK);
    RequestClose();
    return false;
  }
  // Calculate may let events through, and one of them can have closed the window.
  if (m_bClosing) return false;
  m_pWingraph = CreateWingraph();
  if (m_pWingraph == nullptr) {
    Fail();
    return false;
  }
  // The defaults go in before the series and any snapshot, so a snapshot can override them.
  GraphDefaults().FillWingraph(m_pWingraph, m_kind.graphKind);
  m_pGraph = CreateGraph(m_kind.graphKind, nullptr, m_pWingraph);
  if (m_pGraph == nullptr || m_pGraph->datagraphList == nullptr) {
    Fail();
    return false;
  }
  // The kind puts its series into the graph's list here, with no protection against calculation
  // failures; that begins with ProtectedRebuild.
  MakeSeries(*statistics);
  // A kind that shows fits may have no curve to show; the others need their series.
  if (FirstSeries() == nullptr && !ShowsFits()) {
    Fail();
    return false;
  }
  if (const GraphHolder* snapshot = doc.GetSnapshot(m_kind.snapshot)) RestoreStyle(*snapshot);
  // The user scale starts over the data range, whatever a snapshot held.
  // Fitted curves follow the user's x axis: a first build over the
  // snapshot's axis is made again over the window's own, so that a reopened
  // project shows (and saves again) the look it was saved with.
  if (!ProtectedRebuild(false)) return false;
  if (TakeDataRangeAsScale(*m_pWingraph) && !ProtectedRebuild(false)) return false;
  // A second build may have moved the data range, so the scale is taken over once more, this time
  // without building again.
  TakeDataRangeAsScale(*m_pWingraph);
  AfterFirstBuild();
  // The frame appears once the graph is complete. m_bReady is set after it, so a change arriving
  // while the frame is being shown does not start another build.
  MakeFrame(doc);
  m_bReady = true;
  return true;
}

void CGraphView::MakeFrame(CProjectDocument& doc) {
  auto* parent = dynamic_cast<wxAuiMDIParentFrame*>(wxTheApp->GetTopWindow());
  // Without a tabbed main window no frame is made and m_area stays null. FirstUpdate still
  // succeeds, and Paintable keeps such a view from drawing.
  if (parent == nullptr) return;
  auto* frame = new GraphFrameBase(&doc, this, parent, wxID_ANY, Caption());
  m_area = MakeGraphArea(frame);
  SetFrame(frame);
  frame->Show();
  Activate(true);
  Raise();
}

// The canvas becomes a child of the frame and is stretched by the sizer. A kind can override this
// to place more controls beside it.
wxWindow* CGraphView::MakeGraphArea(wxWindow* frame) {
  auto* canvas = new GraphCanvas(frame, this);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(canvas, 1, wxEXPAND);
  frame->SetSizer(sizer);
  frame->Layout();
  return canvas;
}

// Restores the window settings and the first series together; with no series the snapshot is not
// applied at all.
void CGraphView::RestoreStyle(const GraphHolder& snapshot) {
  if (datagraph* first = FirstSeries()) snapshot.RebuildGraph(m_pWingraph, first);
}

// Builds the series inside RunCalculation; an outcome other than Ok closes the window, so after
// false a caller must stop using the graph. The first update passes false for invalidate, as there
// is nothing on screen yet.
bool CGraphView::ProtectedRebuild(bool invalidate) {
  if (m_bClosing) return false;
  const CalcOutcome outcome = RunCalculation(g_hBrcdistModule, [this] { BuildGraphData(); });
  if (outcome != CalcOutcome::Ok) {
    Fail();
    return false;
  }
  // Forgotten before the refresh, or the next paint would copy the old picture again.
  ForgetPicture();
  if (invalidate && m_area != nullptr) m_area->Refresh();
  return true;
}

// If the area is missing or is another sort of window, the cast gives null and nothing happens.
void CGraphView::ForgetPicture() {
  if (auto* canvas = dynamic_cast<GraphCanvas*>(m_area)) canvas->Forget();
}

void CGraphView::Fail() {
  // Set before the close is requested, so code reached from there already finds the window closing
  // and builds nothing.
  m_bClosing = true;
  RequestClose();
}

void CGraphView::PostClose() {
  if (wxWindow* frame = GetFrame()) {
    ::PostClose(frame);
    return;
  }
  // Closed before it had a frame: the view goes once the running work is over.
  CalculationGuard::Post([view = wxWeakRef<CGraphView>(this)] {
    // The weak reference is empty if the view was deleted before this ran, which prevents a second
    // delete.
    if (view) delete view.get();
  });
}

void CGraphView::SaveSnapshot() {
  if (m_doc == nullptr || m_pWingraph == nullptr) return;
  // Some kinds save the series last worked on, the others the first one with the fit's style
  // added. With no series the method ends below, and an earlier snapshot stays as it was.
  datagraph* style = m_bKeepsWorkedOnStyle ? m_pSeries : GetStyleDatagraph();
  if (style == nullptr) return;
  GraphHolder* holder = m_doc->GetSnapshot(m_kind.snapshot);
  // The holder is made at the first saving and handed to the document; later savings for the same
  // snapshot slot write into that one.
  if (holder == nullptr) {
    holder = CreateGraphHolder();
    if (holder == nullptr) return;
    m_doc->SetSnapshot(m_kind.snapshot, holder);
  }
  holder->SetGraphHolder(m_pWingraph, style);
}

datagraph* CGraphView::FirstSeries() const {
  return m_pGraph != nullptr && m_pGraph->datagraphList != nullptr ? m_pGraph->datagraphList->Next(nullptr)
                                                                   : nullptr;
}

datagraph* CGraphView::SecondSeries() const {
  datagraph* first = FirstSeries();
  // A first series implies that the graph and its list exist, so neither is tested again.
  return first != nullptr ? m_pGraph->datagraphList->Next(first) : nullptr;
}

// Although const, this writes into the first series: when fit styles are kept, the second series'
// colour, draw style and name go into its fit fields, so that one series carries both looks into a
// snapshot.
datagraph* CGraphView::GetStyleDatagraph() const {
  datagraph* first = FirstSeries();
  if (first == nullptr || !m_bKeepsFitStyle) return first;
  if (const datagraph* second = SecondSeries()) {
    first->fitColor = second->color;
    first->fitDrawStyle = second->drawStyle;
    std::copy(std::begin(second->name), std::end(second->name), std::begin(first->fitName));
  }
  return first;
}

// On false the holder passed in has not been touched.
bool CGraphView::GetGraphStyle(GraphHolder& into) const {
  datagraph* style = GetStyleDatagraph();
  if (m_pWingraph == nullptr || style == nullptr) return false;
  into.SetGraphHolder(m_pWingraph, style);
  return true;
}

void CGraphView::OnHint(COrvantaDoc&, unsigned hint, NeedFlags& needs) {
  if (m_doc == nullptr || m_doc->GetTallyDoc() == nullptr) return;
  if (IsQueryHint(hint)) {
    // The kind answers if it uses one of the results asked about. The query bit is masked out,
    // since on its own it must not count as a match.
    if ((hint & m_kind.queries & ~kHintQuery) != 0) needs.Answer(hint);
    return;
  }
  // While results are being replaced the graph must not be painted, as its series may refer to
  // data that is changing. The canvas shows its last picture until the completion hint.
  if (hint == kHintBusy) {
    m_bSuspended = true;
    return;
  }
  if (hint == kHintComplete) {
    m_bSuspended = false;
    return;
  }
  // A change reaching a window whose first update still runs would build
  // into series not made yet: it waits for nothing, the first build reads
  // the new results anyway.
  // Nor does a window asked to close (a step it needed failed or was
  // cancelled): it shows nothing more and builds nothing.
  if (!m_bReady || m_bClosing || CloseRequested()) return;
  // Whatever the kind rebuilds or not, the picture follows the project.
  ForgetPicture();
  OnChange(hint);
}

// One common bit is enough: with rebuildOn 0x8040 a change of 0x40 rebuilds, while 0x1000 leaves
// the series alone.
void CGraphView::OnChange(unsigned change) {
  if ((change & m_kind.rebuildOn) != 0) ProtectedRebuild(true);
}

bool CGraphView::Paintable() const {
  return !m_bSuspended && !m_bClosing && m_pGraph != nullptr && m_area != nullptr;
}

void CGraphView::OnDraw(wxDC* dc) {
  if (!Paintable() || dc == nullptr) return;
  const wxSize size = m_area->GetClientSize();
  if (size.x <= 0 || size.y <= 0) return;
  // Counts real paintings of the graph; an expose served from the canvas's picture does not come
  // here.
  ++m_paintings;
  WxSurface surface(*dc, false, m_area);
  const RECT rect{0, 0, size.x, size.y};
  m_pGraph->paint(&surface, &rect);
}

// ---------------------------------------------------------------------------
// Frame and document

bool CGraphView::OnClose(bool) { return CloseProjectView(*this); }

void CGraphView::OnChangeFilename() { RetitleProjectView(*this, Caption()); }

void CGraphView::Raise() { RaiseProjectView(*this); }

// ---------------------------------------------------------------------------
// Commands

bool CGraphView::CommandsEnabled() const { return !m_bClosing && ProjectCommandsEnabled(m_doc); }

// The plain case of one series and no fitted curve. A null result tells LoadStyle to find the
// result values elsewhere.
void CGraphView::StyleSeries(datagraph*& input, datagraph*& result) const {
  input = m_pSeries;
  result = nullptr;
}

void CGraphView::DefaultSeries(datagraph*& input, datagraph*& fitted) const {
  StyleSeries(input, fitted);
}

void CGraphView::LoadStyle(GraphicsStyleValues& values) const {
  datagraph* input = nullptr;
  datagraph* result = nullptr;
  StyleSeries(input, result);
  LoadGraphicsStyle(values, *m_pWingraph, input, result);
  // From here on the values describe a curve that is not there: a kind with fits takes them from a
  // temporary curve filled from the defaults, the others repeat the input colour.
  if (result != nullptr) return;
  if (ShowsFits()) {
    // No fitted curve shown: the result values of a new one.
    datagraph fit(0);
    GraphDefaults().FillDatagraph(&fit, false);
    // Loads everything a second time, now with the temporary curve as the result, and so replaces
    // what the first call left for it.
    LoadGraphicsStyle(values, *m_pWingraph, input, &fit);
  } else {
    values.colors.m_strColors[kColorResult] = values.colors.m_strColors[kColorInput];
  }
}

void CGraphView::StoreStyle(const GraphicsStyleSheet& sheet) {
  datagraph* input = nullptr;
  datagraph* result = nullptr;
  StyleSeries(input, result);
  // The values kept at loading go along with the edited ones, so storing can tell the two apart.
  StoreGraphicsStyle(sheet.Values(), sheet.Loaded(), *m_pWingraph, input, result);
}

void CGraphView::ShowStyle() {
  // A failed rebuild has already begun closing the window, so there is nothing left to show.
  if (StyleRebuilds() && !ProtectedRebuild(true)) return;
  // Needed for kinds that do not rebuild on a style change: the picture still has the old look.
  ForgetPicture();
  if (m_area != nullptr) {
    m_area->Refresh();
    // Paints now instead of waiting for the event loop, so Save & Apply shows its effect while the
    // sheet is still open.
    m_area->Update();
  }
}

// Answers true when the sheet ended with OK and its values were stored. Cancelling stores nothing
// here, but what Save & Apply has already stored stays.
bool CGraphView::GraphicsStyle() {
  if (m_doc == nullptr || m_doc->GetTallyDoc() == nullptr || m_pWingraph == nullptr || m_bClosing) return false;
  StyleCommandStarts();
  GraphicsStyleValues values;
  LoadStyle(values);
  const GraphicsStyleInit init = MakeStyleInit(m_kind.graphKind, values, *m_pWingraph, m_doc->GetTallyDoc()->Size());
  GraphicsStyleSheet model(this, &init);
  model.Values() = values;
  // Called after the values are in the model, so that the kept copy equals what was loaded and
  // later edits differ from it.
  model.KeepLoaded();
  wxWindow* parent = GetFrame() != nullptr ? GetFrame() : wxTheApp->GetTopWindow();
  const bool ok = RunStyleSheet(model, parent);
  // Closed while the sheet was open (a failed Save & Apply): nothing to store.
  if (!ok || m_bClosing || m_pWingraph == nullptr) return false;
  // Finishes the model before its values are read for storing.
  model.Finish();
  StoreStyle(model);
  ShowStyle();
  return true;
}

void CGraphView::ApplyGraphicsStyle(GraphicsStyleSheet& sheet) {
  if (m_pWingraph == nullptr || m_bClosing) return;
  // The graph gets the new style first, because the defaults saved below are read from its
  // settings and series, not from the sheet.
  StoreStyle(sheet);
  datagraph* input = nullptr;
  datagraph* fitted = nullptr;
  DefaultSeries(input, fitted);
  SaveGraphDefaults(GraphDefaults(), *m_pWingraph, m_kind.graphKind, input, fitted);
  ShowStyle();
}

// Renders at the size of the graph area, so a copied or saved image has the proportions seen on
// screen. Without a graph or area the image is invalid, and the callers test for that.
wxImage CGraphView::RenderGraph() const {
  if (m_pGraph == nullptr || m_area == nullptr) return wxImage();
  const wxSize size = m_area->GetClientSize();
  return RenderGraphImage(*m_pGraph, size.x, size.y);
}

bool CGraphView::CopyGraph() { return CopyGraphImage(RenderGraph()); }

bool RunStyleSheet(GraphicsStyleSheet& sheet, wxWindow* parent) {
  return g_styleRunner != nullptr ? g_styleRunner(sheet, parent) : RunGraphicsStyle(sheet, parent);
}

bool CopyGraphImage(const wxImage& image) {
  // An area of no size copies nothing and says nothing.
  if (!image.IsOk()) return false;
  const bool copied = g_clipboardWriter != nullptr ? g_clipboardWriter(image) : WriteClipboardImage(image);
  if (!copied) {
    // An old clipboard pasted elsewhere would pass for this graph.
    const std::string message = ProgramString(IDS_GRAPH_CLIPBOARD_FAILED);
    ShowMessageBox(message.c_str(), "GRAPHICS/COPY", MB_OK);
  }
  return copied;
}

void CGraphView::SaveAsCommand() {
  wxWindow* parent = GetFrame() != nullptr ? GetFrame() : wxTheApp->GetTopWindow();
  const std::string path = ChooseGraphPath(parent);
  // An empty path means that the dialog was cancelled, which ends the command without a message.
  if (path.empty()) return;
  // Events left over from the dialog are handled before the graph is rendered and written.
  PumpEvents();
  SaveGraphAs(path);
}

std::string ChooseGraphPath(wxWindow* parent) {
  const std::optional<std::string> path = ChooseSavePath(
      [parent](const std::string& shown) -> std::optional<std::string> {
        if (g_pathChooser != nullptr) return g_pathChooser(parent);
        return ShowSaveDialog(parent, std::string(), std::string(), "Graph Files(*.BMP)|*.BMP;*.bmp", shown);
      },
      "bmp", true);
  // A cancelled choice has no value and becomes the empty string, which callers treat as no path.
  return path.value_or(std::string());
}

bool CGraphView::SaveGraphAs(const std::string& path) { return SaveGraphImage(RenderGraph(), path); }

bool SaveGraphImage(const wxImage& image, const std::string& path) {
  // Unlike copying, saving treats an invalid image as a failure and reports it, since the user has
  // named a file and expects it to exist.
  const bool saved = image.IsOk() && WriteBitmapFile(image, path.c_str());
  if (!saved) {
    const std::string text = ProgramString(IDS_FILE_ERROR);
    ShowMessageBox(text.c_str(), "BMP NOT SAVED", MB_OK);
  }
  return saved;
}

// Null means there is nothing to print; Print turns that into kNotPrinted.
std::unique_ptr<PagedPrintout> CGraphView::NewPrintout() {
  if (m_bClosing || m_pGraph == nullptr) return nullptr;
  return std::make_unique<GraphPrintout>(this, Caption());
}

PrintResult CGraphView::Print() {
  const std::unique_ptr<PagedPrintout> printout = NewPrintout();
  if (!printout) return PrintResult::kNotPrinted;
  return PrintProjectView(*this, *printout, PrintSettings().m_nPrintType == 0);
}

void CGraphView::PrintPreview() {
  if (m_bClosing || m_pGraph == nullptr) return;
  // Two printouts are made, one to show and one to print from the preview, as wxPrintPreview
  // expects. Both hold the view weakly.
  PreviewProjectView(new GraphPrintout(this, Caption()), new GraphPrintout(this, Caption()), Caption());
}

// Numbers outside the table and kinds without a description are ignored. Registering a kind again
// replaces its maker.
void RegisterGraphWindow(WindowKind kind, GraphViewMaker maker) {
  const int slot = static_cast<int>(kind);
  if (slot < 0 || slot >= kWindowKinds || FindGraphWindowKind(kind) == nullptr) return;
  g_makers[static_cast<std::size_t>(slot)] = maker;
}

bool OpenGraphWindow(CProjectDocument& doc, WindowKind kind) {
  const int slot = static_cast<int>(kind);
  if (slot < 0 || slot >= kWindowKinds || g_makers[static_cast<std::size_t>(slot)] == nullptr) return false;
  CGraphView* view = g_makers[static_cast<std::size_t>(slot)]();
  // A view whose first update fails has asked for its own closing, so it is not deleted here.
  return view != nullptr && view->FirstUpdate(doc);
}
