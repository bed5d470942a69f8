/*
 * Shows a bitmap file in a tab of the main window. The document reads and checks the picture in
 * its OnCreate and only then lets the framework make the view, which builds a frame and a
 * scrolling canvas sized from that picture. Painting runs from the canvas back to the view's
 * OnDraw, which draws the document's bitmap. Document and view point at each other, and the view
 * clears the document's pointer when it is destroyed.
 */
#include "app/shell/ui/bitmapdoc.h"

#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/scrolwin.h>
#include <wx/wfstream.h>

#include "app/shell/bitmapfile.h"
#include "app/kit/fileerror.h"
#include "platform/desktop/filenames.h"
#include "platform/openfile.h"

wxIMPLEMENT_DYNAMIC_CLASS(CBmpDoc, wxDocument);
wxIMPLEMENT_DYNAMIC_CLASS(CBmpView, wxView);

namespace {

// The picture at its own size from the window's origin, scrolled when the
// window is smaller.
class BitmapCanvas : public wxScrolledWindow {
 public:
  BitmapCanvas(wxWindow* parent, CBmpView* view) : wxScrolledWindow(parent), m_view(view) {
    SetBackgroundColour(*wxWHITE);
    Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
      wxPaintDC dc(this);
      // Moves the drawing origin by the scroll position, so that OnDraw can draw at 0, 0 whatever
      // part is in sight.
      DoPrepareDC(dc);
      m_view->OnDraw(&dc);
    });
  }

 private:
  // Not owned, and used at every paint: the view has to live as long as the canvas can be painted.
  CBmpView* m_view;
};

}  // namespace

CBmpDoc::CBmpDoc() {
  // The document manager offers events to the active view and its document before its own
  // handlers, so these bindings win while a picture is active.
  for (int id : {wxID_SAVE, wxID_SAVEAS}) {
    Bind(wxEVT_UPDATE_UI, [](wxUpdateUIEvent& e) { e.Enable(false); }, id);
  }
}

bool CBmpDoc::OnCreate(const wxString& path, long flags) {
  if (!path.empty()) {
    const std::string file = FileNameBytes(path);
    const int error = CheckBitmapFile(file);
    if (error != 0) {
      ReportFileError(error);
      return false;
    }
    wxImage image;
    {
      // Silences the wx library's own messages until the block ends, so that a bad file brings up
      // only the one report below.
      wxLogNull quiet;
      // Read through the file's own name (its bytes).
      int failure = 0;
      wxFileInputStream input(OpenRegularFile(file.c_str(), &failure));
      // The stream is tested before it is decoded. A file that can't be opened here and one that
      // can't be decoded get the same error.
      if (!input.IsOk() || !image.LoadFile(input, wxBITMAP_TYPE_BMP) || !image.IsOk()) {
        ReportFileError(kInvalidFileError);
        return false;
      }
    }
    // Has to be set before wxDocument::OnCreate below, which makes the view: CBmpView::OnCreate
    // takes its scrolling size from this bitmap.
    m_dib = wxBitmap(image);
    // Titled by the file's name without its extension, as the desktop
    // shows the name.
    SetTitle(DisplayNameText(FileNameBytes(wxFileName(path).GetName())));
  }
  return wxDocument::OnCreate(path, flags);
}

bool CBmpDoc::OnOpenDocument(const wxString& path) {
  SetFilename(path, true);
  Modify(false);
  UpdateAllViews();
  return true;
}

CBmpFrame::CBmpFrame(wxDocument* doc, wxView* view, wxAuiMDIParentFrame* parent,
                     const wxString& title)
    : CBmpFrameBase(doc, view, parent, wxID_ANY, title) {}

CBmpView::~CBmpView() {
  if (auto* doc = dynamic_cast<CBmpDoc*>(GetDocument())) doc->SetBmpView(nullptr);
}

bool CBmpView::OnCreate(wxDocument* doc, long flags) {
  if (!wxView::OnCreate(doc, flags)) return false;
  // The top window must be the tabbed main frame. With any other, the view is refused before a
  // window is made.
  auto* parent = wxDynamicCast(wxTheApp->GetTopWindow(), wxAuiMDIParentFrame);
  if (parent == nullptr) return false;
  auto* frame = new CBmpFrame(doc, this, parent, doc->GetUserReadableName());
  auto* canvas = new BitmapCanvas(frame, this);
  const wxBitmap& dib = static_cast<CBmpDoc*>(doc)->GetDib();
  canvas->SetVirtualSize(dib.GetWidth(), dib.GetHeight());
  // Scrolling goes in units of 10 pixels: a picture 400 pixels wide spans 40 units.
  canvas->SetScrollRate(10, 10);
  m_canvas = canvas;
  static_cast<CBmpDoc*>(doc)->SetBmpView(this);
  SetFrame(frame);
  frame->Show();
  Activate(true);
  return true;
}

void CBmpView::OnDraw(wxDC* dc) {
  const wxBitmap& dib = static_cast<CBmpDoc*>(GetDocument())->GetDib();
  if (dib.IsOk()) dc->DrawBitmap(dib, 0, 0);
}

bool CBmpView::OnClose(bool deleteWindow) {
  // The base class closes the document first. If that is refused, the view stays active and the
  // window stays open.
  if (!wxView::OnClose(deleteWindow)) return false;
  Activate(false);
  return true;
}
