/*
 * Turns the rows of kTemplates into the document manager's templates and makes documents through
 * them. MakeTemplates joins each row by id with its window classes, and a template keeps the maker
 * and the services that DoCreateDocument later uses. The manager also supplies the recent-file
 * list, which reports its changes through a callback, and passes on which view was activated.
 * Requests by id depend on MakeTemplates having filled the map.
 */
#include "app/shell/ui/doctemplates.h"

#include "app/datatable/ui/datatableview.h"
#include "app/document/ui/projectdocument.h"
#include "app/document/ui/projectwindow.h"
#include "app/shell/ui/bitmapdoc.h"
#include "app/shell/ui/windowkinds.h"
#include "app/viewer/ui/viewerdoc.h"

namespace {

// The documents made with the application's services.
wxDocument* MakeProject(const AppServices& services) { return new CProjectDocument(services); }
wxDocument* MakeViewer(const AppServices& services) { return new CViewDoc(services); }

// The window classes of the templates built so far.
const TemplateClasses kTemplateClasses[] = {
    {kTemplateProject, wxCLASSINFO(CProjectDocument), wxCLASSINFO(CDataTableView), MakeProject},
    {kTemplateBitmap, wxCLASSINFO(CBmpDoc), wxCLASSINFO(CBmpView), nullptr},
    {kTemplateViewer, wxCLASSINFO(CViewDoc), wxCLASSINFO(CViewGraph), MakeViewer},
};

constexpr int kRecentFiles = 4;

}  // namespace

// The base starts with empty strings because the document string has to be split first; the body
// then fills the fields in. The view type name is the id's number, which tells apart templates
// that share one document string.
COrvantaTemplate::COrvantaTemplate(wxDocManager* manager, const TemplateInfo& info,
                                   wxClassInfo* document, wxClassInfo* view, DocumentMaker make,
                                   const AppServices* services)
    : wxDocTemplate(manager, "", "", "", "", "", "", document, view,
                    info.registered ? wxTEMPLATE_VISIBLE : wxTEMPLATE_INVISIBLE),
      m_id(info.id),
      m_make(make),
      m_services(services) {
  const DocumentStrings strings = SplitDocumentString(info.documentString);
  // The extension loses its point here: ".ovp" becomes "ovp", and the filter below "*.ovp".
  const wxString extension = wxString::FromUTF8(strings.extension).AfterFirst('.');
  m_description = wxString::FromUTF8(strings.filterName);
  m_fileFilter = "*." + extension;
  m_defaultExt = extension;
  m_docTypeName = wxString::FromUTF8(strings.fileTypeId);
  m_viewTypeName = wxString::Format("%d", info.id);
}

wxDocument* COrvantaTemplate::DoCreateDocument() {
  // Without a maker the wx library creates the document from its class info, which is how CBmpDoc
  // is made; such a class needs a default constructor and the dynamic class macros.
  if (m_make != nullptr && m_services != nullptr) return m_make(*m_services);
  return wxDocTemplate::DoCreateDocument();
}

COrvantaDocManager::COrvantaDocManager(const AppServices& services) : wxDocManager(0, false), m_services(services) {
  // Called here and not by the base constructor, during which the virtual OnCreateFileHistory
  // would not yet reach this class's override.
  Initialize();
  SetMaxDocsOpen(1000000);
}

void COrvantaDocManager::ActivateView(wxView* view, bool activate) {
  wxDocManager::ActivateView(view, activate);
  if (activate && view != nullptr) NoteProjectViewRaised(*view);
}


// The main frame casts the manager's history to CRecentFileList; with a plain wxFileHistory its
// File menu would show no recent files.
wxFileHistory* COrvantaDocManager::OnCreateFileHistory() { return new CRecentFileList(kRecentFiles); }

void CRecentFileList::AddFileToHistory(const wxString& file) {
  wxFileHistory::AddFileToHistory(file);
  // Told after the base has changed the list, because the listener reads the list back to rebuild
  // the menu. Nobody may be listening yet, hence the test.
  if (onChange) onChange();
}

void CRecentFileList::RemoveFileFromHistory(size_t index) {
  wxFileHistory::RemoveFileFromHistory(index);
  if (onChange) onChange();
}

void COrvantaDocManager::MakeTemplates() {
  for (const TemplateInfo& info : kTemplates) {
    wxClassInfo* document = nullptr;
    wxClassInfo* view = nullptr;
    DocumentMaker make = nullptr;
    for (const TemplateClasses& classes : kTemplateClasses) {
      if (classes.id == info.id) {
        document = classes.document;
        view = classes.view;
        make = classes.make;
      }
    }
    // The template adds itself to the manager, which owns it; the map only finds it by id. Call
    // this once, since a second run would add every template again. An id without a row in
    // kTemplateClasses keeps null classes and so makes no documents.
    m_templates[info.id] = new COrvantaTemplate(this, info, document, view, make, &m_services);
  }
  RegisterWindowKinds();
  BindViewerCommand(*this);
}

COrvantaTemplate* COrvantaDocManager::Template(TemplateId id) const {
  const auto it = m_templates.find(id);
  return it == m_templates.end() ? nullptr : it->second;
}

bool COrvantaDocManager::MakesDocuments(TemplateId id) const {
  const COrvantaTemplate* made = Template(id);
  return made != nullptr && made->MakesDocuments();
}

wxDocument* COrvantaDocManager::MakeDocument(TemplateId id, long flags) {
  // MakesDocuments has already ruled out a null template. The empty path asks for a new document,
  // not one read from a file.
  return MakesDocuments(id) ? Template(id)->CreateDocument("", flags) : nullptr;
}
