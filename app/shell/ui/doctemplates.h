// The document manager and the program's 21 document templates. The window
// classes of a template are listed in one table (doctemplates.cpp) by
// template id: an area that builds a window kind adds its line there. A
// template without classes makes no documents yet.
#pragma once

#include <wx/docview.h>
#include <wx/filehistory.h>

#include <functional>
#include <map>

#include "app/kit/services.h"
#include "app/shell/templates.h"

// Makes a template's document with the application's services.
using DocumentMaker = wxDocument* (*)(const AppServices& services);

class COrvantaTemplate : public wxDocTemplate {
 public:
  // `make` (null: the document class's own constructor) makes its documents
  // with `services`, which must outlive them.
  COrvantaTemplate(wxDocManager* manager, const TemplateInfo& info, wxClassInfo* document,
                   wxClassInfo* view, DocumentMaker make = nullptr, const AppServices* services = nullptr);

  TemplateId Id() const { return m_id; }
  // Both window classes are known.
  bool MakesDocuments() const { return m_docClassInfo != nullptr && m_viewClassInfo != nullptr; }

 protected:
  wxDocument* DoCreateDocument() override;

 private:
  TemplateId m_id;
  DocumentMaker m_make;
  const AppServices* m_services;
};

// The document classes and view classes of the templates, by id.
struct TemplateClasses {
  TemplateId id;
  wxClassInfo* document;
  wxClassInfo* view;
  DocumentMaker make;  // null: the document class's own constructor
};

// The recent-file list. Its menu entries are the main window's to place
// (above Exit): it tells `onChange` after every change of the list.
class CRecentFileList : public wxFileHistory {
 public:
  using wxFileHistory::wxFileHistory;

  void AddFileToHistory(const wxString& file) override;
  void RemoveFileFromHistory(size_t index) override;

  std::function<void()> onChange;
};

// The document manager: a recent-file list of 4 entries, and New, Open and
// the recent-file entries through the program's own handlers.
class COrvantaDocManager : public wxDocManager, public TemplateDocuments {
 public:
  // `services` (must outlive the manager) go to every document a template makes.
  explicit COrvantaDocManager(const AppServices& services);

  // Makes the 21 templates in start-up order, and registers every window
  // kind of a project (app/shell/ui/windowkinds.h).
  void MakeTemplates();
  // The template of `id`; null before MakeTemplates.
  COrvantaTemplate* Template(TemplateId id) const;
  bool MakesDocuments(TemplateId id) const override;
  wxDocument* MakeDocument(TemplateId id, long flags) override;
  // A project window that becomes active comes to the top of its project's
  // stacking order, which the project file keeps.
  void ActivateView(wxView* view, bool activate = true) override;

 protected:
  wxFileHistory* OnCreateFileHistory() override;

 private:
  const AppServices& m_services;
  std::map<int, COrvantaTemplate*> m_templates;  // owned by wxDocManager
};
