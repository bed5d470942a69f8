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

// The opener of each shape of window: every kind opens by its row's shape.
CProjectDocument::WindowOpener OpenerOf(WindowShape shape) {
  switch (shape) {
    case WindowShape::kTable:
      return OpenDataTable;
    case WindowShape::kText:
      return OpenTextWindow;
    case WindowShape::kGraph:
      return OpenGraphWindow;
  }
  return nullptr;
}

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
  // The exports' files are proposed by the project's title and what they
  // hold, in its folder: never the name of the data file the project was
  // read from (a text file of the same title).
  windows.exportFit = [](CProjectDocument& doc) {
    RunExportFit(doc, doc.Services().exchangeServer, wxTheApp->GetTopWindow(), ProposedPlace(doc, "txt", " fit"));
  };
  windows.exportEmpirical = [](CProjectDocument& doc) {
    RunExportEmpirical(doc, doc.Services().exchangeServer, wxTheApp->GetTopWindow(),
                       ProposedPlace(doc, "txt", " empirical"));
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
  for (const WindowKindInfo& row : kWindowKindTable) CProjectDocument::SetWindowOpener(row.window, OpenerOf(row.shape));
  RegisterDataGraphWindows();
  RegisterFittedGraphWindows();
  CProjectDocument::SetCommandWindows(CommandWindows());
}
