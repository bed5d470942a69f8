/*
 * Runs a text result window from opening to closing. OpenTextWindow makes the view, and
 * FirstUpdate registers it with the document, calculates what the report needs and then either
 * refuses or calls MakeFrame, which creates the canvas and builds the report. Rebuild renews the
 * report after later changes, while drawing, copying and printing read the one held in m_report.
 * Once m_closing is set by a refusal, the view no longer rebuilds, draws or prints.
 */
#include "app/results/ui/textview.h"

#include <wx/app.h>
#include <wx/aui/tabmdi.h>
#include <wx/dcclient.h>
#include <wx/print.h>
#include <wx/scrolwin.h>
#include <wx/settings.h>
#include <wx/strconv.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include <algorithm>

#include "app/document/ui/calcguard.h"
#include "app/document/ui/projectdocument.h"
#include "app/document/ui/projectwindow.h"
#include "app/printing/ui/pagedprintout.h"
#include "app/results/ui/rankingview.h"
#include "app/resources/strings.h"
#include "app/kit/settings.h"
#include "app/kit/ui/commandids.h"
#include "platform/desktop/clipboard.h"
#include "platform/desktop/wxsurface.h"
#include "platform/msgbox.h"
#include "statistics/tallydoc.h"
#include "platform/desktop/childframe.h"

namespace {

// The report's texts are bytes in code page 1252. The length is passed along, so they need no
// terminator.
wxString FromCodePage(const char* text, std::size_t length) {
  static wxCSConv cp1252(wxFONTENCODING_CP1252);
  return wxString(text, cp1252, length);
}

// One writer shared by all text windows. While it is set, it replaces the real clipboard.
CTextView::ClipboardWriter g_clipboardWriter = nullptr;

bool WriteClipboard(const wxString& text) {
  if (g_clipboardWriter != nullptr) return g_clipboardWriter(text);
  return WriteClipboardText(text.utf8_string());
}

COLORREF ColorRefOf(const wxColour& c) { return RGB(c.Red(), c.Green(), c.Blue()); }
// A COLORREF keeps red in its lowest byte: 0xFF8040 gives red 0x40, green 0x80 and blue 0xFF.
wxColour WxColour(COLORREF c) { return wxColour(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

// The screen surface of a text window: every text in the one screen font,
// whatever font description the report passes.
class ScreenSurface : public WxSurface {
 public:
  ScreenSurface(wxDC& dc, const wxFont& font) : WxSurface(dc), m_dc(dc), m_font(font) {}

  TextExtent MeasureText(const LOGFONT&, const char* text, int length) override {
    wxCoord w = 0, h = 0;
    // An empty text is measured as "X" to get a line height, while its width is still reported as
    // 0.
    m_dc.GetTextExtent(length > 0 ? FromCodePage(text, length) : wxString("X"), &w, &h, nullptr,
                       nullptr, &m_font);
    return {length > 0 ? static_cast<int>(w) : 0, static_cast<int>(h)};
  }
  void Text(int x, int y, const LOGFONT&, const char* text, int length, COLORREF color,
            const SurfaceBrush& background) override {
    if (length <= 0) return;
    m_dc.SetFont(m_font);
    m_dc.SetTextForeground(WxColour(color));
    if (background.visible) {
      m_dc.SetBackgroundMode(wxBRUSHSTYLE_SOLID);
      m_dc.SetTextBackground(WxColour(background.color));
    } else {
      m_dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    }
    m_dc.DrawText(FromCodePage(text, length), x, y);
    // Put back so that a solid background does not carry over to later drawing on the same DC.
    m_dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  }

 private:
  wxDC& m_dc;
  wxFont m_font;
};

// The window's client area: paints the report, scrolled.
class ReportCanvas : public wxScrolledWindow {
 public:
  ReportCanvas(wxWindow* parent, CTextView* view) : wxScrolledWindow(parent), m_view(view) {
    SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW));
    Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
      wxPaintDC dc(this);
      // Shifts the DC's origin by the scroll position, so OnDraw can work in report coordinates.
      DoPrepareDC(dc);
      m_view->OnDraw(&dc);
    });
  }

 private:
  CTextView* m_view;
};

// The report laid out on pages. It holds the window weakly: a window closed
// while its preview is open prints nothing more.
class ReportPrintout : public PagedPrintout {
 public:
  ReportPrintout(CTextView* view, const wxString& title) : PagedPrintout(title), m_view(view) {}

 protected:
  int BeginJob(Surface& printer, const PrinterPage& page, int pixelsPerInchY) override {
    // Starts from a fresh job, so nothing of an earlier one is left if the view is gone.
    m_job = ReportPrintJob{};
    if (m_view) m_job = BeginReportPrint(printer, page, pixelsPerInchY, m_view->PrintSettings(), m_view->Report());
    return m_job.pages;
  }

  bool PrintPage(Surface& printer, int page) override {
    if (!m_view) return false;
    PrintReportPage(printer, m_job, m_view->PrintSettings(), m_view->Report(),
                    HeaderTitle(m_view->GetDocument()), page);
    return true;
  }

 private:
  wxWeakRef<CTextView> m_view;
  ReportPrintJob m_job;
};

using TextFrameBase = CChildFrameBase;

}  // namespace

CTextView::CTextView(const TextWindowKind& kind)
    : ResultView(kind.kind, kHintQuery | kind.Row().queries, kind.resultStates, kind.recalcMessage),
      m_kind(kind),
      m_report(kind.makeReport()) {
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { CopyToClipboard(); }, wxID_COPY);
  Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& event) { event.Enable(CopyEnabled()); }, wxID_COPY);
}

CTextView::~CTextView() {
  // Undoes the AddView of FirstUpdate. While m_doc is null there is no registration to undo.
  if (m_doc != nullptr) m_doc->COrvantaDoc::RemoveView(this);
}

void CTextView::SetClipboardWriter(ClipboardWriter writer) { g_clipboardWriter = writer; }

wxFont CTextView::ScreenFont() { return wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT); }

const PrintSet& CTextView::PrintSettings() const { return ProjectPrintSet(this); }

wxString CTextView::Caption() const {
  wxString title = GetDocument() != nullptr ? GetDocument()->GetUserReadableName() : wxString();
  const std::string suffix = m_kind.Row().caption;
  return title + FromCodePage(suffix.data(), suffix.size());
}

// The view is registered before the calculation, so a change announced meanwhile can already reach
// it. BuildReport then returns at once, because the canvas is made later, in MakeFrame.
bool CTextView::FirstUpdate(CProjectDocument& doc) {
  m_doc = &doc;
  SetDocument(&doc);
  doc.COrvantaDoc::AddView(this);
  doc.SetWindow(m_kind.kind, this);
  tallyDoc* statistics = doc.GetTallyDoc();
  // Without statistics the window still opens, but empty: BuildReport and OnDraw both return
  // early.
  if (statistics == nullptr) {
    MakeFrame(doc);
    return true;
  }
  // The kind's own function comes first, then a calculation with a progress caption, then a plain
  // step.
  if (m_kind.calculate != nullptr) {
    m_kind.calculate(doc);
  } else if (m_kind.progressCaption != 0) {
    const std::string caption = ProgramString(m_kind.progressCaption);
    doc.CalculateWithProgress(m_kind.calculation, caption.c_str());
  } else {
    doc.CalculateStep(m_kind.calculation, 0);
  }
  // Asked after the calculation, so that it judges the new results. m_closing is set before the
  // message box because the box lets other events through while it is open.
  if (const auto refusal = CheckOpen(*statistics, m_kind)) {
    m_closing = true;
    const std::string text = ProgramString(refusal->message);
    ShowMessageBox(text.c_str(), refusal->caption, MB_OK | refusal->icon);
    RequestClose();
    return false;
  }
  MakeFrame(doc);
  return true;
}

// The order matters: CanvasMade binds to the canvas, BuildReport measures on it, and the frame is
// shown once the report is ready. If the top window is not an AUI MDI parent, there is no frame
// and m_canvas stays unset, which the other methods check for.
void CTextView::MakeFrame(CProjectDocument& doc) {
  auto* parent = dynamic_cast<wxAuiMDIParentFrame*>(wxTheApp->GetTopWindow());
  if (parent == nullptr) return;
  auto* frame = new TextFrameBase(&doc, this, parent, wxID_ANY, Caption());
  m_canvas = new ReportCanvas(frame, this);
  m_canvas->SetScrollRate(8, 8);
  CanvasMade();
  BuildReport();
  SetFrame(frame);
  frame->Show();
  Activate(true);
  Raise();
}

void CTextView::BuildReport() {
  if (m_doc == nullptr || m_doc->GetTallyDoc() == nullptr || m_canvas == nullptr) return;
  wxClientDC dc(m_canvas);
  // Measures with the same font that OnDraw draws with, so the layout fits the drawn text. The
  // blank LOGFONT does no harm because ScreenSurface ignores it.
  ScreenSurface surface(dc, ScreenFont());
  m_report->Build(ReportSource{m_doc->GetTallyDoc(), m_doc->GetFitSet()}, surface, LOGFONT{});
  if (m_kind.built != nullptr) m_kind.built(*m_doc, *m_report);
  // Sets the scroll range to the new report, which may be longer or shorter than the last.
  m_canvas->SetVirtualSize(m_report->ScrollWidth(), m_report->ScrollHeight());
}

// Both values are bit masks and one common bit is enough. If rebuildOn were 6, a change of 4 would
// rebuild the report and a change of 1 would not.
void CTextView::Rebuild(COrvantaDoc&, unsigned change) {
  if ((change & m_kind.Row().rebuildOn) == 0 || m_closing) return;
  BuildReport();
  if (m_canvas != nullptr) m_canvas->Refresh(true);
}

void CTextView::OnDraw(wxDC* dc) {
  if (Busy() || m_closing || m_canvas == nullptr || m_doc == nullptr || m_doc->GetTallyDoc() == nullptr) {
    return;
  }
  ScreenSurface surface(*dc, ScreenFont());
  ReportArea area;
  // The area reaches the window's right edge even when the report is narrower.
  area.right = std::max(m_report->ScrollWidth(), m_canvas->GetClientSize().x);
  // At least 1, because the line height divides below.
  area.lineHeight = std::max(m_report->Screen().lineHeight, 1);
  // Only the lines in sight (a class table has up to 5000).
  int x0 = 0, y0 = 0;
  m_canvas->CalcUnscrolledPosition(0, 0, &x0, &y0);
  // One line above and a few below are added so that lines cut by an edge are drawn too. With
  // 16-pixel lines, scrolled by 200 in a window 400 high, firstLine is 12 - 1 = 11, lineCount 25 +
  // 3 = 28 and top 176. That covers 176 to 624, while 200 to 600 is in sight.
  area.firstLine = std::max(0, y0 / area.lineHeight - 1);
  area.lineCount = m_canvas->GetClientSize().y / area.lineHeight + 3;
  area.top = area.firstLine * area.lineHeight;
  area.labelColor = ColorRefOf(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT));
  DrawReport(surface, LOGFONT{}, m_report->ScreenTexts(), area);
  // Drawn second, so the overlay lies on top of the plain text.
  DrawReport(surface, LOGFONT{}, Overlay(), area);
}

bool CTextView::OnClose(bool) { return CloseProjectView(*this); }

void CTextView::OnChangeFilename() { RetitleProjectView(*this, Caption()); }

void CTextView::Raise() { RaiseProjectView(*this); }

void CTextView::PostClose() {
  // With a frame, the free function of the same name closes it; the leading colons are needed
  // because the member hides that name.
  if (wxWindow* frame = GetFrame()) {
    ::PostClose(frame);
    return;
  }
  // Refused before it had a frame: the view goes once the running work is over.
  CalculationGuard::Post([view = wxWeakRef<CTextView>(this)] {
    // Tested when the posted call runs, since the view may have been deleted by then.
    if (view) delete view.get();
  });
}

bool CTextView::CopyEnabled() const { return ProjectCommandsEnabled(m_doc); }

bool CTextView::CopyToClipboard() {
  if (m_doc == nullptr || m_doc->GetTallyDoc() == nullptr) return false;
  bool copied = false;
  {
    // The inner block ends the busy cursor before a message box can appear.
    wxBusyCursor wait;
    const std::string text = m_report->ClipboardText();
    copied = WriteClipboard(FromCodePage(text.data(), text.size()));
  }
  if (!copied) {
    // An old clipboard pasted elsewhere would pass for this report.
    const std::string message = ProgramString(IDS_CLIPBOARD_FAILED);
    ShowMessageBox(message.c_str(), "EDIT/CUT", MB_OK);
  }
  return copied;
}

// Null when the view is closing or has no canvas; Print turns that into kNotPrinted.
std::unique_ptr<PagedPrintout> CTextView::NewPrintout() {
  if (m_closing || m_canvas == nullptr) return nullptr;
  return std::make_unique<ReportPrintout>(this, Caption());
}

PrintResult CTextView::Print() {
  const std::unique_ptr<PagedPrintout> printout = NewPrintout();
  if (!printout) return PrintResult::kNotPrinted;
  return PrintProjectView(*this, *printout, PrintSettings().m_nPrintType == 0);
}

void CTextView::PrintPreview() {
  if (m_closing || m_canvas == nullptr) return;
  // A wx preview takes two printouts, one to show the pages and one to print from the preview.
  // Each keeps a print job of its own.
  PreviewProjectView(new ReportPrintout(this, Caption()), new ReportPrintout(this, Caption()), Caption());
}

// False either because the kind is unknown, and no view is made, or because FirstUpdate refused.
// In the second case the view is not deleted here, as FirstUpdate has already asked it to close.
bool OpenTextWindow(CProjectDocument& doc, WindowKind kind) {
  const TextWindowKind* info = FindTextWindowKind(kind);
  if (info == nullptr) return false;
  CTextView* view = kind == WindowKind::kRankwise ? new CRankwiseView(*info) : new CTextView(*info);
  return view->FirstUpdate(doc);
}
