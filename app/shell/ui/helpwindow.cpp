/*
 * Finds the installed guide from the program's own location and shows its pages. A request from
 * the main window reuses one lasting window, found by its name, while a request from a dialog gets
 * a modal window that is gone when the call returns. A missing page is reported before any window
 * is made.
 */
#include "app/shell/ui/helpwindow.h"

#include <wx/filename.h>
#include <wx/html/htmlwin.h>
#include <wx/sizer.h>
#include <wx/stdpaths.h>

#include <cerrno>

#include "app/shell/fileerror.h"

namespace {

constexpr const char* kHelpWindowName = "orvanta-help";
constexpr const char* kDialogHelpName = "orvanta-help-over-dialog";

// The dialog `window` belongs to; null for the main window and its children.
wxDialog* DialogOf(wxWindow* window) {
  return window != nullptr ? wxDynamicCast(wxGetTopLevelParent(window), wxDialog) : nullptr;
}

}  // namespace

wxString UserGuidePage() { return UserGuidePage("index.html"); }

wxString UserGuidePage(const wxString& page) {
  wxFileName file(wxStandardPaths::Get().GetExecutablePath());
  file.RemoveLastDir();
  file.AppendDir("share");
  file.AppendDir("orvanta");
  file.AppendDir("guide");
  // The anchor is cut off before the file name is set and put back at the end. With the program at
  // /opt/x/bin/orvanta, "input.html#generate" gives
  // /opt/x/share/orvanta/guide/input.html#generate.
  file.SetFullName(page.BeforeFirst('#'));
  const wxString anchor = page.AfterFirst('#');
  return anchor.empty() ? file.GetFullPath() : file.GetFullPath() + "#" + anchor;
}

CHelpFrame::CHelpFrame(wxWindow* parent, const wxString& name)
    : wxDialog(parent, wxID_ANY, "Orvanta Help", wxDefaultPosition, wxSize(760, 640),
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxMAXIMIZE_BOX | wxMINIMIZE_BOX, name) {
  m_html = new wxHtmlWindow(this);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(m_html, 1, wxEXPAND);
  SetSizer(sizer);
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
    CHelpFrame guide(dialog, kDialogHelpName);
    guide.m_html->LoadPage(path);
    guide.ShowModal();
    // The guide was a local object and is destroyed here, so there is no window to hand back.
    return nullptr;
  }
  // The dialogs' guide has another name, so this search can't pick it up. Closing a modeless
  // wxDialog only hides it, so a guide closed earlier is found here and shown again.
  auto* frame = dynamic_cast<CHelpFrame*>(wxWindow::FindWindowByName(kHelpWindowName));
  if (frame == nullptr) frame = new CHelpFrame(parent, kHelpWindowName);
  frame->m_html->LoadPage(path);
  frame->Show();
  frame->Raise();
  return frame;
}
