#include "app/shell/ui/helpwindow.h"

#include <wx/filename.h>
#include <wx/html/htmlwin.h>
#include <wx/sizer.h>
#include <wx/stdpaths.h>

#include <cerrno>

#include "app/shell/fileerror.h"

namespace {

constexpr const char* kHelpWindowName = "orvanta-help";

}  // namespace

wxString UserGuidePage() {
  wxFileName page(wxStandardPaths::Get().GetExecutablePath());
  page.RemoveLastDir();
  page.AppendDir("share");
  page.AppendDir("orvanta");
  page.AppendDir("guide");
  page.SetFullName("index.html");
  return page.GetFullPath();
}

CHelpFrame::CHelpFrame(wxWindow* parent)
    : wxFrame(parent, wxID_ANY, "Orvanta Help", wxDefaultPosition, wxSize(760, 640),
              wxDEFAULT_FRAME_STYLE | wxFRAME_FLOAT_ON_PARENT, kHelpWindowName) {
  m_html = new wxHtmlWindow(this);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(m_html, 1, wxEXPAND);
  SetSizer(sizer);
}

CHelpFrame* CHelpFrame::ShowGuide(wxWindow* parent) {
  const wxString page = UserGuidePage();
  if (!wxFileName::FileExists(page)) {
    ReportFileError(ENOENT);
    return nullptr;
  }
  auto* frame = dynamic_cast<CHelpFrame*>(wxWindow::FindWindowByName(kHelpWindowName));
  if (frame == nullptr) frame = new CHelpFrame(parent);
  frame->m_html->LoadPage(page);
  frame->Show();
  frame->Raise();
  return frame;
}
