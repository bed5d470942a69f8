#include "app/projectfile/ui/filehosts.h"

#include <wx/filedlg.h>
#include <wx/utils.h>

#include "app/document/ui/projectdocument.h"
#include "app/shell/templates.h"
#include "app/shell/ui/doctemplates.h"
#include "app/shell/ui/orvantaapp.h"
#include "errorlog/brclog.h"

namespace {

// Names the document's windows after its title.
void Retitle(wxDocument& doc, const std::string& title) {
  doc.SetTitle(wxString::FromUTF8(title));
  for (wxView* view : doc.GetViewsVector()) view->OnChangeFilename();
}

void AddToRecentFiles(const std::string& path) {
  if (auto* app = dynamic_cast<COrvantaApp*>(wxTheApp)) app->AddToRecentFiles(wxString::FromUTF8(path));
}

SaveDialogFunction g_saveDialog = nullptr;

// The platform's file dialog, asking before it overwrites a file.
std::optional<std::string> FileDialog(const SaveDialogRequest& request, const std::string& folder) {
  wxFileDialog dialog(wxTheApp->GetTopWindow(), wxString(), wxString::FromUTF8(folder), request.name,
                      request.filter, wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
  if (dialog.ShowModal() != wxID_OK || dialog.GetPath().empty()) return std::nullopt;
  return dialog.GetPath().utf8_string();
}

}  // namespace

// A save dialog in the default output directory; a chosen name without an
// extension gets the default one.
std::optional<std::string> AskSavePath(const char* extension, const char* name, const char* filter) {
  std::string folder;
  if (auto* app = dynamic_cast<COrvantaApp*>(wxTheApp); app != nullptr && app->GetCore() != nullptr) {
    folder = app->GetCore()->GetDefaultDirectory().Get();
  }
  const SaveDialogRequest request{extension, name, filter};
  std::optional<std::string> path = g_saveDialog != nullptr ? g_saveDialog(request, folder) : FileDialog(request, folder);
  if (!path || path->empty()) return std::nullopt;
  const std::size_t slash = path->rfind('/');
  const std::string file = slash == std::string::npos ? *path : path->substr(slash + 1);
  if (file.find('.') == std::string::npos) *path += std::string(".") + extension;
  return path;
}

SaveDialogFunction SetSaveDialog(SaveDialogFunction dialog) {
  const SaveDialogFunction previous = g_saveDialog;
  g_saveDialog = dialog;
  return previous;
}

COrvantaDoc* WxOpenHost::NewProject() {
  COrvantaTemplate* project = m_manager.Template(kTemplateProject);
  if (project == nullptr || !project->MakesDocuments()) {
    ErrorLog("No window kind shows a project yet");
    return nullptr;
  }
  return dynamic_cast<CProjectDocument*>(project->CreateDocument("", wxDOC_NEW | wxDOC_SILENT));
}

void WxOpenHost::Opened(COrvantaDoc& doc, const std::string& path, const std::string& title) {
  auto* project = dynamic_cast<CProjectDocument*>(&doc);
  if (project == nullptr) return;
  if (!path.empty()) {
    project->SetFilename(wxString::FromUTF8(path));
    project->SetDocumentSaved(true);
    AddToRecentFiles(path);
  }
  Retitle(*project, title);
}

std::string WxSaveHost::PathName() {
  return m_doc.GetDocumentSaved() ? m_doc.GetFilename().utf8_string() : std::string();
}

std::string WxSaveHost::Title() { return m_doc.GetUserReadableName().utf8_string(); }

std::optional<std::string> WxSaveHost::AskProjectPath() {
  return AskSavePath("ovp", "*.ovp", "Projects(*.ovp)|*.ovp");
}

std::optional<std::string> WxSaveHost::AskInputPath() {
  return AskSavePath("txt", "*.txt", "Text Files(*.txt)|*.txt|All files (*.*)|*.*");
}

void WxSaveHost::SavedAs(const std::string& path) {
  m_doc.SetFilename(wxString::FromUTF8(path));
  m_doc.SetDocumentSaved(true);
  AddToRecentFiles(path);
  Retitle(m_doc, projectfile::TitleOfPath(path));
}

wxDocument* OpenProjectOrDataFile(COrvantaDocManager& manager, const wxString& path) {
  WxOpenHost host(manager);
  wxBusyCursor busy;
  const std::string file = path.utf8_string();
  COrvantaDoc* doc = FileKindOf(file) == FileKind::kProject ? projectfile::OpenProjectFile(file, host)
                                                             : projectfile::OpenDataFile(file, host);
  return dynamic_cast<CProjectDocument*>(doc);
}
