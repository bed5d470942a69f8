#include "app/viewer/ui/viewerdoc.h"

#include <wx/app.h>

#include "app/document/orvantadoc.h"
#include "app/resources/strings.h"
#include "app/shell/commands.h"
#include "app/shell/ui/doctemplates.h"
#include "app/shell/ui/mainframe.h"
#include "app/shell/ui/orvantaapp.h"
#include "app/viewer/ui/viewerpanel.h"

wxIMPLEMENT_DYNAMIC_CLASS(CViewDoc, wxDocument);
wxIMPLEMENT_DYNAMIC_CLASS(CViewGraph, wxView);

namespace {

// The project commands nothing along a viewer's route answers: disabled
// while a viewer is active.
const int kDisabledCommands[] = {
    wxID_SAVE, wxID_SAVEAS, wxID_PRINT, wxID_PREVIEW, WxCommandId(kDocCmdSaveInput),
};

wxString Caption() { return wxString::FromUTF8(ProgramString(IDS_VIEWER_CAPTION)); }

const GraphSet* GraphDefaults() {
  auto* app = dynamic_cast<COrvantaApp*>(wxTheApp);
  return app != nullptr && app->GetCore() != nullptr ? app->GetCore()->m_pGraphSet.get() : nullptr;
}

}  // namespace

CViewDoc::CViewDoc() {
  for (int id : kDisabledCommands) {
    Bind(wxEVT_UPDATE_UI, [](wxUpdateUIEvent& e) { e.Enable(false); }, id);
    Bind(wxEVT_MENU, [](wxCommandEvent&) {}, id);
  }
}

bool CViewDoc::OnCreate(const wxString& path, long flags) {
  if (!path.empty()) {
    if (auto* app = dynamic_cast<COrvantaApp*>(wxTheApp)) {
      app->CallAfter([app, path] { app->OpenDocumentFile(path); });
    }
    return false;
  }
  SetTitle(Caption());
  return wxDocument::OnCreate(path, flags);
}

CViewFrame::CViewFrame(wxDocument* doc, wxView* view, wxAuiMDIParentFrame* parent)
    : CViewFrameBase(doc, view, parent, wxID_ANY, Caption()) {}

bool CViewGraph::OnCreate(wxDocument* doc, long flags) {
  if (!wxView::OnCreate(doc, flags)) return false;
  auto* parent = wxDynamicCast(wxTheApp->GetTopWindow(), wxAuiMDIParentFrame);
  if (parent == nullptr) return false;
  auto* frame = new CViewFrame(doc, this, parent);
  SetFrame(frame);
  m_panel = new CViewerPanel(frame, GraphDefaults(), [frame] { frame->Close(true); });
  frame->SetTitle(Caption());
  frame->Show();
  Activate(true);
  return true;
}

void CViewGraph::OnChangeFilename() {
  if (wxWindow* frame = GetFrame()) frame->SetLabel(Caption());
}

bool CViewGraph::OnClose(bool deleteWindow) {
  if (!wxView::OnClose(deleteWindow)) return false;
  Activate(false);
  return true;
}

CViewGraph* OpenViewer(wxDocManager& manager) {
  auto* orvanta = dynamic_cast<COrvantaDocManager*>(&manager);
  COrvantaTemplate* tmpl = orvanta != nullptr ? orvanta->Template(kTemplateViewer) : nullptr;
  if (tmpl == nullptr || !tmpl->MakesDocuments()) return nullptr;
  wxDocument* doc = tmpl->CreateDocument("", wxDOC_NEW);
  return doc != nullptr ? dynamic_cast<CViewGraph*>(doc->GetFirstView()) : nullptr;
}

void BindViewerCommand(wxDocManager& manager) {
  manager.Bind(wxEVT_MENU, [&manager](wxCommandEvent&) { OpenViewer(manager); },
               WxCommandId(kCmdDistributionViewer));
}

void CloseViewers(wxDocManager& manager) {
  const wxList documents = manager.GetDocuments();
  for (wxObject* object : documents) {
    if (auto* viewer = dynamic_cast<CViewDoc*>(object)) manager.CloseDocument(viewer, true);
  }
}
