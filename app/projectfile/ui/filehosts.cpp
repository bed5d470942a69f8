/*
 * Puts wx documents, views and dialogs behind the display-free open and save commands. Opening
 * creates a silent project document, may report reading progress, and then gives the project its
 * path and title. The document-saved flag is the shared state: it decides whether a project has a
 * path, and so whether a save dialog proposes the project's own file or a name made from its
 * title. Paths are held as bytes inside and converted to wxString where wx takes or gives them.
 */
#include "app/projectfile/ui/filehosts.h"

#include <wx/utils.h>

#include "app/document/ui/projectdocument.h"
#include "app/resources/strings.h"
#include "app/kit/templateids.h"
#include "errorlog/brclog.h"
#include "platform/desktop/filenames.h"

namespace {

// Names the document's windows after its title (a file's name, bytes) as
// the desktop shows that name.
void Retitle(wxDocument& doc, const std::string& title) {
  doc.SetTitle(DisplayNameText(title));
  for (wxView* view : doc.GetViewsVector()) view->OnChangeFilename();
}

// The project's file (empty: none yet).
std::string ProjectPath(const CProjectDocument& doc) {
  // The filename counts only once the saved flag is set, so a project made from a data file
  // reports an empty path.
  return doc.GetDocumentSaved() ? FileNameBytes(doc.GetFilename()) : std::string();
}

}  // namespace

SavePlace ProposedPlace(CProjectDocument& doc, const std::string& extension, const std::string& suffix) {
  const std::string path = ProjectPath(doc);
  if (path.empty()) {
    return {doc.Services().DefaultFolder(), doc.GetUserReadableName().utf8_string() + suffix + "." + extension};
  }
  // The folder keeps its slash: "/data/run.ovp" with suffix "-fit" and extension "txt" gives
  // "/data/" and "run-fit.txt". Without a slash, npos + 1 wraps to 0 and the folder is empty.
  return {path.substr(0, path.rfind('/') + 1), projectfile::TitleOfPath(path) + suffix + "." + extension};
}

COrvantaDoc* WxOpenHost::NewProject() {
  auto* documents = dynamic_cast<TemplateDocuments*>(&m_manager);
  if (documents == nullptr || !documents->MakesDocuments(kTemplateProject)) {
    ErrorLog("No window kind shows a project yet");
    return nullptr;
  }
  return dynamic_cast<CProjectDocument*>(documents->MakeDocument(kTemplateProject, wxDOC_NEW | wxDOC_SILENT));
}

void WxOpenHost::Opened(COrvantaDoc& doc, const std::string& path, const std::string& title) {
  auto* project = dynamic_cast<CProjectDocument*>(&doc);
  if (project == nullptr) return;
  if (!path.empty()) {
    project->SetFilename(FileNameText(path));
    project->SetDocumentSaved(true);
    project->Services().AddRecentFile(path);
  }
  Retitle(*project, title);
}

bool WxOpenHost::Reading(std::size_t valuesRead) {
  // The dialog is made at the first report and kept for later ones, so a reading that never
  // reports shows none.
  if (m_reading == nullptr) m_reading = std::make_unique<LongStep>(nullptr, ProgramString(IDS_READING_CAPTION));
  const std::string text = std::to_string(valuesRead) + ProgramString(IDS_VALUES_READ);
  return m_reading->Report(text.c_str());
}

void WxOpenHost::DoneReading() { m_reading.reset(); }

std::string WxSaveHost::PathName() { return ProjectPath(m_doc); }

std::string WxSaveHost::Title() { return m_doc.GetUserReadableName().utf8_string(); }

std::optional<std::string> WxSaveHost::AskProjectPath() {
  // Proposed: the project's own file (one that is read-only, say), else its
  // title as a project file's name in the default output directory.
  SavePlace place = ProposedPlace(m_doc, "ovp");
  // Replaces only the name, so the existing file keeps its own extension in the proposal.
  if (const std::string path = PathName(); !path.empty()) place.name = path.substr(path.rfind('/') + 1);
  return AskSavePath({"ovp", place.name.c_str(), "Projects(*.ovp)|*.ovp"}, place.folder);
}

std::optional<std::string> WxSaveHost::AskInputPath() {
  return AskSavePath({"txt", "*.txt", "Text Files(*.txt)|*.txt|All files (*.*)|*.*"},
                     m_doc.Services().DefaultFolder());
}

void WxSaveHost::SavedAs(const std::string& path) {
  m_doc.SetFilename(FileNameText(path));
  m_doc.SetDocumentSaved(true);
  m_doc.Services().AddRecentFile(path);
  Retitle(m_doc, projectfile::TitleOfPath(path));
}

wxDocument* OpenProjectOrDataFile(wxDocManager& manager, const wxString& path, bool project) {
  WxOpenHost host(manager);
  wxBusyCursor busy;
  const std::string file = FileNameBytes(path);
  COrvantaDoc* doc = project ? projectfile::OpenProjectFile(file, host) : projectfile::OpenDataFile(file, host);
  // A failed opening gives null, which the cast passes on.
  return dynamic_cast<CProjectDocument*>(doc);
}
