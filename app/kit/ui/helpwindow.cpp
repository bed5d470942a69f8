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
  // The page is laid out anew at the window's size once it is on screen:
  // the part asked for is scrolled to then.
  Bind(wxEVT_IDLE, [this](wxIdleEvent& event) {
    event.Skip();
    if (m_pendingAnchor.empty() || !IsShownOnScreen() || GetClientSize().y <= 0) return;
    const wxString anchor = m_pendingAnchor;
    m_pendingAnchor.clear();
    ScrollToAnchor(anchor);
  });
}

void CGuidePage::Open(const wxString& path) {
  LoadPage(path);
  m_pendingAnchor = GetOpenedAnchor();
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
