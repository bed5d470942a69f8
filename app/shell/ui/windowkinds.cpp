#include "app/shell/ui/windowkinds.h"

#include <wx/app.h>

#include "app/datatable/inputcommands.h"
#include "app/datatable/ui/datatableview.h"
#include "app/datatable/ui/inputdialogs.h"
#include "app/document/ui/projectdocument.h"
#include "app/export/ui/exportwindows.h"
#include "app/graphwindows/ui/datagraphviews.h"
#include "app/graphwindows/ui/fittedgraphviews.h"
#include "app/graphwindows/ui/graphview.h"
#include "app/projectfile/ui/filehosts.h"
#include "app/results/ui/fitsetupsheet.h"
#include "app/results/ui/rankwisedialog.h"
#include "app/results/ui/textview.h"
#include "app/shell/templates.h"
#include "app/shell/ui/doctemplates.h"

namespace {

// A second window on the project through the program's project template.
bool OpenDataTable(CProjectDocument& doc, WindowKind) {
  auto* manager = dynamic_cast<COrvantaDocManager*>(wxDocManager::GetDocumentManager());
  COrvantaTemplate* project = manager != nullptr ? manager->Template(kTemplateProject) : nullptr;
  return project != nullptr && project->CreateView(&doc, wxDOC_SILENT) != nullptr;
}

struct KindOpener {
  WindowKind kind;
  CProjectDocument::WindowOpener open;
};

// Every window kind a project opens.
const KindOpener kKindOpeners[] = {
    {WindowKind::kDataTable, OpenDataTable},
    {WindowKind::kStats, OpenTextWindow},
    {WindowKind::kBinned, OpenTextWindow},
    {WindowKind::kRuns, OpenTextWindow},
    {WindowKind::kMoments, OpenTextWindow},
    {WindowKind::kMle, OpenTextWindow},
    {WindowKind::kGof, OpenTextWindow},
    {WindowKind::kRankwise, OpenTextWindow},
    {WindowKind::kInputGraph, OpenGraphWindow},
    {WindowKind::kScatter, OpenGraphWindow},
    {WindowKind::kCorrelation, OpenGraphWindow},
    {WindowKind::kDensity, OpenGraphWindow},
    {WindowKind::kQQ, OpenGraphWindow},
    {WindowKind::kPP, OpenGraphWindow},
    {WindowKind::kDistribution, OpenGraphWindow},
    {WindowKind::kDifference, OpenGraphWindow},
    {WindowKind::kBoxPlot, OpenGraphWindow},
};

ProjectCommandWindows CommandWindows() {
  ProjectCommandWindows windows;
  windows.fitSetup = [](CProjectDocument& doc) {
    FitSetupSheetWindow sheet(wxTheApp->GetTopWindow());
    doc.FitSetup(sheet);
  };
  windows.rankwise = [](CProjectDocument& doc) {
    RankwiseDialogWindow dialog(wxTheApp->GetTopWindow());
    doc.Rankwise(dialog);
  };
  windows.exportFit = [](CProjectDocument& doc) {
    RunExportFit(doc, doc.Services().exchangeServer, wxTheApp->GetTopWindow());
  };
  windows.exportEmpirical = [](CProjectDocument& doc) {
    RunExportEmpirical(doc, doc.Services().exchangeServer, wxTheApp->GetTopWindow());
  };
  windows.inputCommand = [](CProjectDocument& doc, unsigned command) {
    CInputDialogs dialogs(doc.GetDocumentWindow());
    RunInputCommand(doc, command, dialogs);
  };
  windows.saveHost = [](CProjectDocument& doc) -> std::unique_ptr<projectfile::SaveHost> {
    return std::make_unique<WxSaveHost>(doc);
  };
  return windows;
}

}  // namespace

void RegisterWindowKinds() {
  for (const KindOpener& row : kKindOpeners) CProjectDocument::SetWindowOpener(row.kind, row.open);
  RegisterDataGraphWindows();
  RegisterFittedGraphWindows();
  CProjectDocument::SetCommandWindows(CommandWindows());
}
