// The document manager and the program's 21 document templates. The window
// classes of a template are listed in one table (doctemplates.cpp) by
// template id: an area that builds a window kind adds its line there. A
// template without classes makes no documents yet.
#pragma once

#include <wx/docview.h>

#include <map>

#include "app/shell/templates.h"

class COrvantaTemplate : public wxDocTemplate {
 public:
  COrvantaTemplate(wxDocManager* manager, const TemplateInfo& info, wxClassInfo* document,
                   wxClassInfo* view);

  TemplateId Id() const { return m_id; }
  // Both window classes are known.
  bool MakesDocuments() const { return m_docClassInfo != nullptr && m_viewClassInfo != nullptr; }

 private:
  TemplateId m_id;
};

// The document classes and view classes of the templates, by id.
struct TemplateClasses {
  TemplateId id;
  wxClassInfo* document;
  wxClassInfo* view;
};

// The document manager: a recent-file list of 4 entries, and New, Open and
// the recent-file entries through the program's own handlers.
class COrvantaDocManager : public wxDocManager {
 public:
  COrvantaDocManager();

  // Makes the 21 templates in start-up order.
  void MakeTemplates();
  // The template of `id`; null before MakeTemplates.
  COrvantaTemplate* Template(TemplateId id) const;

 protected:
  wxFileHistory* OnCreateFileHistory() override;

 private:
  std::map<int, COrvantaTemplate*> m_templates;  // owned by wxDocManager
};
