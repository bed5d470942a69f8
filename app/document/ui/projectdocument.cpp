#include "app/document/ui/projectdocument.h"

#include <wx/app.h>
#include <wx/utils.h>

#include <array>

#include "app/datatable/inputcommands.h"
#include "app/datatable/tablemodel.h"
#include "app/datatable/ui/datatableview.h"
#include "app/datatable/ui/inputdialogs.h"
#include "app/document/ui/calcguard.h"
#include "app/document/ui/progressdialog.h"
#include "app/export/ui/exportwindows.h"
#include "app/projectfile/ui/filehosts.h"
#include "app/results/ui/fitsetupsheet.h"
#include "app/results/ui/rankwisedialog.h"
#include "app/shell/commandtable.h"
#include "app/shell/settings.h"
#include "app/shell/ui/mainframe.h"
#include "app/shell/ui/orvantaapp.h"
#include "statistics/tallydoc.h"

wxIMPLEMENT_DYNAMIC_CLASS(CProjectDocument, wxDocument);

namespace {

std::array<CProjectDocument::WindowOpener, kWindowKinds> g_openers{};

// The application's settings store; an unusable one outside the program.
const Profile* ApplicationProfile() {
  static const Profile none(nullptr, false);
  auto* app = dynamic_cast<COrvantaApp*>(wxTheApp);
  return app != nullptr && app->GetCore() != nullptr ? &app->GetCore()->GetProfile() : &none;
}

// The project's command of a window id (0: none).
const CommandRow* ProjectCommandOf(int id) {
  const CommandRow* row = FindCommand(CommandOfWxIdAny(id));
  return row != nullptr && row->rule == CommandRule::kProject ? row : nullptr;
}

}  // namespace

int WxIdOfDocumentCommand(unsigned command) { return WxIdOfCommand(command); }

CProjectDocument::CProjectDocument() : CProjectDocument(ApplicationProfile()) {}

CProjectDocument::CProjectDocument(const Profile* profile) : COrvantaDoc(profile) { BindCommands(); }

void CProjectDocument::BindCommands() {
  for (const CommandRow& row : CommandRows()) {
    if (row.rule != CommandRule::kProject) continue;
    const int id = WxIdOfCommand(row.id);
    Bind(wxEVT_MENU, &CProjectDocument::OnCommand, this, id);
    Bind(wxEVT_UPDATE_UI, &CProjectDocument::OnUpdateCommand, this, id);
  }
}

void CProjectDocument::OnUpdateCommand(wxUpdateUIEvent& event) {
  const CommandRow* row = ProjectCommandOf(event.GetId());
  event.Enable(row != nullptr && CommandEnabled(row->id));
}

void CProjectDocument::OnCommand(wxCommandEvent& event) {
  const CommandRow* row = ProjectCommandOf(event.GetId());
  if (row == nullptr || !CommandEnabled(row->id)) return;
  switch (row->action) {
    case CommandAction::kManager:
      event.Skip();  // the document manager's own Close, Save and Save As
      break;
    case CommandAction::kPrint: PrintProject(); break;
    case CommandAction::kPrintPreview: PrintPreview(ActiveView()); break;
    case CommandAction::kSaveInput: {
      WxSaveHost host(*this);
      wxBusyCursor busy;
      projectfile::SaveInput(*this, host);
      break;
    }
    case CommandAction::kFitSetup: {
      FitSetupSheetWindow sheet(wxTheApp->GetTopWindow());
      FitSetup(sheet);
      break;
    }
    case CommandAction::kRankwise: {
      RankwiseDialogWindow dialog(wxTheApp->GetTopWindow());
      Rankwise(dialog);
      break;
    }
    case CommandAction::kExportFit: RunExportFit(*this, wxTheApp->GetTopWindow()); break;
    case CommandAction::kExportEmpirical: RunExportEmpirical(*this, wxTheApp->GetTopWindow()); break;
    case CommandAction::kInputCommand: {
      CInputDialogs dialogs(GetDocumentWindow());
      RunInputCommand(*this, row->id, dialogs);
      break;
    }
    case CommandAction::kOpenWindow: OpenOrRaise(row->window); break;
    default: break;
  }
}

ProjectView* CProjectDocument::ActiveView() const {
  wxDocManager* manager = GetDocumentManager();
  wxView* view = manager != nullptr ? manager->GetCurrentView() : nullptr;
  if (view == nullptr || view->GetDocument() != this) return nullptr;
  if (auto* table = dynamic_cast<CDataTableView*>(view)) return table->GetTable();
  return dynamic_cast<ProjectView*>(view);
}

PrintResult CProjectDocument::PrintProject() {
  PrintSet* printSet = GetPrintSet();
  return printSet != nullptr ? Print(*printSet, ActiveView()) : PrintResult::kNotPrinted;
}

PrintSet* CProjectDocument::GetPrintSet() {
  auto* app = dynamic_cast<COrvantaApp*>(wxTheApp);
  return app != nullptr && app->GetCore() != nullptr ? app->GetCore()->m_pPrintSet.get() : nullptr;
}

CProjectDocument::~CProjectDocument() = default;

bool CProjectDocument::Save() {
  CommitTableEdit();
  WxSaveHost host(*this);
  return projectfile::Save(*this, host);
}

bool CProjectDocument::SaveAs() {
  CommitTableEdit();
  WxSaveHost host(*this);
  return projectfile::SaveAs(*this, host);
}

bool CProjectDocument::OnSaveModified() {
  // Closing the project (its last window, the main window) stores a value
  // still typed in the table before it asks.
  CommitTableEdit();
  WxSaveHost host(*this);
  return projectfile::MayClose(*this, host);
}

void CProjectDocument::SetModifiedFlag(bool modified) {
  COrvantaDoc::SetModifiedFlag(modified);
  wxDocument::Modify(modified);
}

void CProjectDocument::Modify(bool modified) {
  COrvantaDoc::SetModifiedFlag(modified);
  wxDocument::Modify(modified);
}

void CProjectDocument::SetWindowOpener(WindowKind kind, WindowOpener opener) {
  const int slot = static_cast<int>(kind);
  if (slot >= 0 && slot < kWindowKinds) g_openers[slot] = opener;
}

bool CProjectDocument::OpenView(WindowKind kind) {
  const int slot = static_cast<int>(kind);
  if (slot < 0 || slot >= kWindowKinds || g_openers[slot] == nullptr) return false;
  WindowOpener opener = g_openers[slot];
  if (CalculationGuard::Active()) {
    // Opened once the calculation is over.
    CalculationGuard::Post([this, opener, kind] { opener(*this, kind); });
    return true;
  }
  return opener(*this, kind);
}

void CProjectDocument::PumpPendingMessages() {
  PumpEvents();
}

void CProjectDocument::CalculateWithProgress(int code, const char* caption) {
  ProgressDialog dialog(GetTallyDoc(), caption, nullptr);
  ProgressDialog::RelayStatus(nullptr, &dialog);
  if (GetTallyDoc() != nullptr) GetTallyDoc()->GetStatus(ProgressDialog::StatusCallback);
  Calculate(code);
  dialog.Close();
}
