/*
 * Makes the viewer work as a document, a frame and a view inside the document manager, and carries
 * out its graph commands. OpenViewer asks the manager for a document from the viewer's template;
 * the document's creation leads to the view's OnCreate, which builds the frame and the panel. The
 * commands then go through the panel's form, checking for a missing or closing form before they
 * use it. Style changes, from either the accepted sheet or its apply call, end in RebuildForStyle.
 */
#include "app/viewer/ui/viewerdoc.h"

#include <wx/app.h>

#include "app/document/orvantadoc.h"
#include "app/document/ui/calcguard.h"
#include "app/export/ui/exportwindows.h"
#include "app/graphwindows/ui/graphview.h"
#include "app/resources/strings.h"
#include "app/kit/commands.h"
#include "app/kit/settings.h"
#include "app/kit/templateids.h"
#include "app/kit/ui/commandids.h"
#include "app/viewer/ui/viewerpanel.h"
#include "distributions/brcdist.h"
#include "graphs/brcgraph.h"
#include "platform/desktop/graphimage.h"
#include "shared/calculate.h"

wxIMPLEMENT_DYNAMIC_CLASS(CViewDoc, wxDocument);
wxIMPLEMENT_DYNAMIC_CLASS(CViewGraph, wxView);

namespace {

// The project commands nothing along a viewer's route answers: disabled
// while a viewer is active.
const int kDisabledCommands[] = {
    wxID_SAVE, wxID_SAVEAS, wxID_PRINT, wxID_PREVIEW, WxCommandId(kCmdSaveInput),
};

constexpr int kViewerGraphKind = 2;

wxString Caption() { return wxString::FromUTF8(ProgramString(IDS_VIEWER_CAPTION)); }

// The services of the viewer's document (an empty record without one).
const AppServices& ServicesOf(const wxView& view) {
  // Static, because a reference to it is returned and must outlive the call.
  static const AppServices none;
  const auto* doc = dynamic_cast<const CViewDoc*>(view.GetDocument());
  return doc != nullptr ? doc->Services() : none;
}

}  // namespace

// Runs the default constructor first for its command bindings, then points m_services away from
// the document's own empty record.
CViewDoc::CViewDoc(const AppServices& services) : CViewDoc() { m_services = &services; }

CViewDoc::CViewDoc() {
  for (int id : kDisabledCommands) {
    Bind(wxEVT_UPDATE_UI, [](wxUpdateUIEvent& e) { e.Enable(false); }, id);
    // The empty handler does not skip the event, so the command ends here instead of travelling on
    // to a handler that would act on it.
    Bind(wxEVT_MENU, [](wxCommandEvent&) {}, id);
  }
}

// Answering false makes the template give up the new document, so a file path ends with openFile
// and no viewer frame appears. The title is set before the base call because that call creates the
// view.
bool CViewDoc::OnCreate(const wxString& path, long flags) {
  if (!path.empty()) {
    if (m_services->openFile) m_services->openFile(path.utf8_string());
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
  // The panel gets a callback rather than the frame itself. Close(true) does not let the frame
  // refuse, so a form that must close takes its frame with it.
  m_panel = new CViewerPanel(frame, ServicesOf(*this).graphSet, [frame] { frame->Close(true); });
  frame->SetTitle(Caption());
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { ExportFit(); }, WxCommandId(kCmdExportFit));
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { GraphicsStyle(); }, WxCommandId(kCmdGraphicsStyle));
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { CopyGraph(); }, WxCommandId(kCmdGraphicsCopy));
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { SaveAsCommand(); }, WxCommandId(kCmdGraphicsSaveAs));
  for (int id : {kCmdExportFit, kCmdGraphicsStyle, kCmdGraphicsCopy, kCmdGraphicsSaveAs}) {
    Bind(wxEVT_UPDATE_UI, [](wxUpdateUIEvent& e) { e.Enable(true); }, WxCommandId(id));
  }
  frame->Show();
  Activate(true);
  return true;
}

// Replaces the base behaviour, which would build the label from the document's name.
void CViewGraph::OnChangeFilename() {
  if (wxWindow* frame = GetFrame()) frame->SetLabel(Caption());
}

// The base call closes the document and may refuse; the view is deactivated only after that has
// succeeded, so a refused close leaves it active.
bool CViewGraph::OnClose(bool deleteWindow) {
  if (!wxView::OnClose(deleteWindow)) return false;
  Activate(false);
  return true;
}

// ---------------------------------------------------------------------------
// Commands

int CViewGraph::StyleOwnerKind() const { return kViewerGraphKind; }

void CViewGraph::ExportFit() {
  // A form without a distribution, or one that is closing, has nothing to export, so the command
  // ends silently.
  if (m_panel == nullptr || m_panel->Form().Closing() || m_panel->Form().GetDistribution() == nullptr) return;
  // The file is proposed by the distribution's name in the default output directory.
  Distribution& shown = *m_panel->Form().GetDistribution();
  char name[64] = "";
  shown.Name(name, sizeof name);
  const AppServices& services = ServicesOf(*this);
  RunExportFit(shown, services.exchangeServer, GetFrame(), {services.DefaultFolder(), std::string(name) + ".txt"});
}

// The picture takes the pixel size of the graph area on screen. An invalid image stands for having
// no graph, and is what the copy and save calls then receive.
wxImage CViewGraph::RenderGraph() const {
  if (m_panel == nullptr || m_panel->Form().GetGraph() == nullptr || m_panel->Form().Closing()) return wxImage();
  const wxSize size = m_panel->GraphArea()->GetClientSize();
  return RenderGraphImage(*m_panel->Form().GetGraph(), size.x, size.y);
}

bool CViewGraph::CopyGraph() { return CopyGraphImage(RenderGraph()); }

void CViewGraph::SaveAsCommand() {
  const std::string path = ChooseGraphPath(GetFrame());
  if (path.empty()) return;
  // The graph area repaints after the dialog before it is taken.
  PumpEvents();
  // The events just handled may have closed the form or removed its graph; RenderGraph tests for
  // both again.
  SaveGraphAs(path);
}

bool CViewGraph::SaveGraphAs(const std::string& path) { return SaveGraphImage(RenderGraph(), path); }

// The steps depend on their order: the sheet is filled from the graph, the default ranges are
// added, KeepLoaded runs once the last value is in, and only after OK is the result stored.
// StoreGraphicsStyle receives both the edited and the loaded values.
bool CViewGraph::GraphicsStyle() {
  if (m_panel == nullptr || m_panel->Form().Closing()) return false;
  ViewerForm& form = m_panel->Form();
  wingraph* graph = form.GetWingraph();
  datagraph* series = form.GetDatagraph();
  if (graph == nullptr || series == nullptr || form.GetDistribution() == nullptr) return false;
  GraphicsStyleInit init;
  init.graphKind = kViewerGraphKind;
  init.cumulative = series->graphType != 0;
  init.relative = series->freqType == 1;
  init.yMax = form.MaxDensity();
  init.pointCount = 1;
  GraphicsStyleSheet model(this, &init);
  GraphicsStyleValues& values = model.Values();
  LoadGraphicsStyle(values, *graph, series, nullptr);
  values.colors.m_strColors[kColorResult] = values.colors.m_strColors[kColorInput];
  // The default ranges the Scale page offers: the distribution's display
  // limits and 0 to the highest density.
  double lo = graph->xMin;
  double hi = graph->xMax;
  Distribution* shown = form.GetDistribution();
  // If the limits cannot be calculated, the X range stays as LoadGraphicsStyle left it.
  if (RunCalculation(g_hBrcdistModule, [&] { shown->DisplayLimits(&lo, &hi); }) == CalcOutcome::Ok) {
    values.scale.m_dDataXMin = lo;
    values.scale.m_dDataXMax = hi;
  }
  values.scale.m_dDataYMin = 0.0;
  values.scale.m_dDataYMax = form.MaxDensity();
  model.KeepLoaded();
  // Closing is tested again because the form's state may have changed while the sheet was open.
  if (!RunStyleSheet(model, GetFrame()) || form.Closing()) return false;
  model.Finish();
  StoreGraphicsStyle(model.Values(), model.Loaded(), *graph, series, nullptr);
  RebuildForStyle();
  return true;
}

void CViewGraph::ApplyGraphicsStyle(GraphicsStyleSheet& sheet) {
  if (m_panel == nullptr || m_panel->Form().Closing() || m_panel->Form().GetWingraph() == nullptr) return;
  ViewerForm& form = m_panel->Form();
  StoreGraphicsStyle(sheet.Values(), sheet.Loaded(), *form.GetWingraph(), form.GetDatagraph(), nullptr);
  // The defaults change for the rest of the session; the settings store
  // keeps what it holds.
  ServicesOf(*this).GraphSettings().UpdateFromGraph(form.GetWingraph(), kViewerGraphKind, form.GetDatagraph(), true);
  RebuildForStyle();
}

// Both callers have checked m_panel. Update paints the graph area at once instead of waiting for
// the event loop, and the closing test comes last so that a fault raised by the restyle or the
// painting is seen.
void CViewGraph::RebuildForStyle() {
  m_panel->Form().Restyle();
  m_panel->Refresh();
  m_panel->GraphArea()->Refresh();
  m_panel->GraphArea()->Update();
  m_panel->CloseIfClosing();
}

// The result is null if the manager is not a TemplateDocuments, if no document was made, or if its
// first view is of another class.
CViewGraph* OpenViewer(wxDocManager& manager) {
  auto* documents = dynamic_cast<TemplateDocuments*>(&manager);
  wxDocument* doc = documents != nullptr ? documents->MakeDocument(kTemplateViewer, wxDOC_NEW) : nullptr;
  return doc != nullptr ? dynamic_cast<CViewGraph*>(doc->GetFirstView()) : nullptr;
}

void BindViewerCommand(wxDocManager& manager) {
  manager.Bind(wxEVT_MENU, [&manager](wxCommandEvent&) { OpenViewer(manager); },
               WxCommandId(kCmdDistributionViewer));
}

void CloseViewers(wxDocManager& manager) {
  // Iterates over a copy, since closing a document takes it out of the manager's own list.
  const wxList documents = manager.GetDocuments();
  for (wxObject* object : documents) {
    if (auto* viewer = dynamic_cast<CViewDoc*>(object)) manager.CloseDocument(viewer, true);
  }
}
