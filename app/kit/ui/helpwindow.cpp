#include "app/kit/ui/helpwindow.h"

#include <wx/filename.h>
#include <wx/html/htmlwin.h>
#include <wx/sizer.h>
#include <wx/stdpaths.h>

#include <cerrno>

#include "app/kit/fileerror.h"
#include "platform/desktop/workarea.h"

namespace {

constexpr const char* kHelpWindowName = "orvanta-help";

// The guide's page filling `window`, which Escape closes.
CGuidePage* GuidePane(wxWindow& window) {
  auto* html = new CGuidePage(&window);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(html, 1, wxEXPAND);
  window.SetSizer(sizer);
  window.Bind(wxEVT_CHAR_HOOK, [&window](wxKeyEvent& event) {
    if (event.GetKeyCode() == WXK_ESCAPE && !event.HasAnyModifiers()) {
      window.Close();
      return;
    }
    event.Skip();
  });
  return html;
}

// The dialog `window` belongs to; null for the main window and its children.
wxDialog* DialogOf(wxWindow* window) {
  return window != nullptr ? dynamic_cast<wxDialog*>(wxGetTopLevelParent(window)) : nullptr;
}

}  // namespace

CGuidePage::CGuidePage(wxWindow* parent) : wxHtmlWindow(parent) {
  // The page's layout follows every size the window gets (the window's own
  // handler, after this one, lays it out anew).
  Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
    event.Skip();
    m_layoutScrolled = false;
    CallAfter(&CGuidePage::KeepPartInView);
  });
  Bind(wxEVT_IDLE, [this](wxIdleEvent& event) {
    event.Skip();
    KeepPartInView();
  });
  // The reader's own scrolling (bar, wheel, keys) keeps the place the reader chose.
  for (const auto& type : {wxEVT_SCROLLWIN_TOP, wxEVT_SCROLLWIN_BOTTOM, wxEVT_SCROLLWIN_LINEUP,
                                 wxEVT_SCROLLWIN_LINEDOWN, wxEVT_SCROLLWIN_PAGEUP, wxEVT_SCROLLWIN_PAGEDOWN,
                                 wxEVT_SCROLLWIN_THUMBTRACK, wxEVT_SCROLLWIN_THUMBRELEASE}) {
    Bind(type, [this](wxScrollWinEvent& event) {
      event.Skip();
      m_keptAnchor.clear();
    });
  }
}

bool CGuidePage::LoadPage(const wxString& location) {
  const bool loaded = wxHtmlWindow::LoadPage(location);
  m_keptAnchor = loaded ? GetOpenedAnchor() : wxString();
  m_layoutScrolled = false;
  return loaded;
}

void CGuidePage::Open(const wxString& path) { LoadPage(path); }

void CGuidePage::KeepPartInView() {
  if (m_keptAnchor.empty() || m_layoutScrolled || !IsShownOnScreen() || GetClientSize().y <= 0) return;
  m_layoutScrolled = true;
  ScrollToAnchor(m_keptAnchor);
}

wxString UserGuidePage() { return UserGuidePage("index.html"); }

wxString UserGuidePage(const wxString& page) {
  wxFileName file(wxStandardPaths::Get().GetExecutablePath());
  file.RemoveLastDir();
  file.AppendDir("share");
  file.AppendDir("orvanta");
  file.AppendDir("guide");
  file.SetFullName(page.BeforeFirst('#'));
  const wxString anchor = page.AfterFirst('#');
  return anchor.empty() ? file.GetFullPath() : file.GetFullPath() + "#" + anchor;
}

CHelpFrame::CHelpFrame(wxWindow* parent)
    : wxFrame(parent, wxID_ANY, "Orvanta Help", wxDefaultPosition, wxSize(760, 640),
              wxDEFAULT_FRAME_STYLE | wxFRAME_FLOAT_ON_PARENT, kHelpWindowName) {
  m_html = GuidePane(*this);
}

CHelpDialog::CHelpDialog(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Orvanta Help", wxDefaultPosition, wxSize(760, 640),
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxMAXIMIZE_BOX) {
  m_html = GuidePane(*this);
}

CHelpFrame* CHelpFrame::ShowGuide(wxWindow* parent) { return ShowGuide(parent, "index.html"); }

CHelpFrame* CHelpFrame::ShowGuide(wxWindow* parent, const wxString& page) {
  const wxString path = UserGuidePage(page);
  if (!wxFileName::FileExists(path.BeforeFirst('#'))) {
    ReportFileError(ENOENT);
    return nullptr;
  }
  if (wxDialog* dialog = DialogOf(parent)) {
    // Over a dialog: a guide of its own that the dialog waits for.
    CHelpDialog guide(dialog);
    guide.GetPage()->Open(path);
    guide.ShowModal();
    return nullptr;
  }
  auto* frame = dynamic_cast<CHelpFrame*>(wxWindow::FindWindowByName(kHelpWindowName));
  if (frame == nullptr) {
    frame = new CHelpFrame(parent);
    // Over the window it helps with, inside the work area of its display.
    PlaceInWorkArea(*frame, parent != nullptr ? wxGetTopLevelParent(parent) : nullptr);
  }
  frame->m_html->Open(path);
  frame->Show();
  frame->Raise();
  return frame;
}
