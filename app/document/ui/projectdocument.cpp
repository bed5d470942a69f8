#include "app/document/ui/projectdocument.h"

#include <wx/app.h>
#include <wx/utils.h>

#include <array>

#include "app/document/ui/calcguard.h"
#include "app/document/ui/longstep.h"
#include "app/document/ui/progressdialog.h"
#include "app/document/ui/projectwindow.h"
#include "app/printing/ui/pagedprintout.h"
#include "app/projectfile/filecommands.h"
#include "app/resources/strings.h"
#include "app/kit/commandtable.h"
#include "app/kit/profile.h"
#include "app/kit/settings.h"
#include "app/kit/ui/commandids.h"
#include "platform/desktop/printing.h"
#include "statistics/tallydoc.h"

wxIMPLEMENT_DYNAMIC_CLASS(CProjectDocument, wxDocument);

namespace {

std::array<CProjectDocument::WindowOpener, kWindowKinds> g_openers{};
ProjectCommandWindows g_commandWindows;

// The settings store of a project made with one, else an unusable one.
const Profile* StoreOrNone(const Profile* profile) {
  static const Profile none(nullptr, false);
  return profile != nullptr ? profile : &none;
}

// The project's command of a window id (0: none).
const CommandRow* ProjectCommandOf(int id) {
  const CommandRow* row = FindCommand(CommandOfWxIdAny(id));
  return row != nullptr && row->rule == CommandRule::kProject ? row : nullptr;
}

}  // namespace

CProjectDocument::CProjectDocument() : CProjectDocument(static_cast<const Profile*>(nullptr)) {}

CProjectDocument::CProjectDocument(const AppServices& services)
    : COrvantaDoc(&services.Settings()), m_services(&services) {
  BindCommands();
}

CProjectDocument::CProjectDocument(const Profile* profile)
    : COrvantaDoc(StoreOrNone(profile)) {
  m_ownServices.profile = profile;
  BindCommands();
}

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
  // While a print runs no project command starts: Close, Save As and the
  // commands that close or rebuild windows would pull what it prints from
  // under it, and a second print would run inside the first.
  event.Enable(row != nullptr && !PrintRunning() && CommandEnabled(row->id));
}

void CProjectDocument::OnCommand(wxCommandEvent& event) {
  const CommandRow* row = ProjectCommandOf(event.GetId());
  if (row == nullptr || PrintRunning() || !CommandEnabled(row->id)) return;
  switch (row->action) {
    case CommandAction::kManager:
      event.Skip();  // the document manager's own Close, Save and Save As
      break;
    case CommandAction::kPrint: PrintProject(); break;
    case CommandAction::kPrintPreview: PrintPreview(ActiveView()); break;
    case CommandAction::kSaveInput: {
      const std::unique_ptr<projectfile::SaveHost> host = SaveHost();
      if (host == nullptr) break;
      wxBusyCursor busy;
      projectfile::SaveInput(*this, *host);
      break;
    }
    case CommandAction::kFitSetup: RunCommandWindow(g_commandWindows.fitSetup); break;
    case CommandAction::kRankwise: RunCommandWindow(g_commandWindows.rankwise); break;
    case CommandAction::kExportFit: RunCommandWindow(g_commandWindows.exportFit); break;
    case CommandAction::kExportEmpirical: RunCommandWindow(g_commandWindows.exportEmpirical); break;
    case CommandAction::kInputCommand:
      if (g_commandWindows.inputCommand != nullptr) g_commandWindows.inputCommand(*this, row->id);
      break;
    case CommandAction::kOpenWindow: OpenOrRaise(row->window); break;
    default: break;
  }
}

void CProjectDocument::RunCommandWindow(void (*window)(CProjectDocument& doc)) {
  if (window != nullptr) window(*this);
}

ProjectView* CProjectDocument::ActiveView() const {
  wxDocManager* manager = GetDocumentManager();
  wxView* view = manager != nullptr ? manager->GetCurrentView() : nullptr;
  if (view == nullptr || view->GetDocument() != this) return nullptr;
  return ProjectViewOf(view);
}

PrintResult CProjectDocument::PrintProject() {
  PrintSet* printSet = GetPrintSet();
  return printSet != nullptr ? Print(*printSet, ActiveView()) : PrintResult::kNotPrinted;
}

PrintSet* CProjectDocument::GetPrintSet() { return m_services->printSet; }

PrintResult CProjectDocument::PrintEveryWindow(PrintSet& printSet, const std::vector<ProjectView*>& views) {
  // One job of every window that prints, in the order of the list: the
  // one choice made in the print dialog (printer or file, copies, pages,
  // settings) holds for all of them, and a file chosen gets every page.
  ChainedPrintout job(GetUserReadableName());
  for (ProjectView* view : views) {
    if (view == nullptr || view->Kind() == WindowKind::kOther) continue;
    if (auto* window = dynamic_cast<PrintableWindow*>(view)) job.Add(window->NewPrintout());
  }
  printSet.m_nPrintType = 1;
  if (job.Empty()) return PrintResult::kNotPrinted;
  return PrintFromWindow(wxTheApp->GetTopWindow(), job, true);
}

std::unique_ptr<projectfile::SaveHost> CProjectDocument::SaveHost() {
  if (g_commandWindows.saveHost == nullptr) return nullptr;
  return g_commandWindows.saveHost(*this);
}

CProjectDocument::~CProjectDocument() = default;

bool CProjectDocument::Save() {
  CommitTableEdit();
  const std::unique_ptr<projectfile::SaveHost> host = SaveHost();
  return host != nullptr && projectfile::Save(*this, *host);
}

bool CProjectDocument::SaveAs() {
  CommitTableEdit();
  const std::unique_ptr<projectfile::SaveHost> host = SaveHost();
  return host != nullptr && projectfile::SaveAs(*this, *host);
}

bool CProjectDocument::OnSaveModified() {
  // A print running holds the project: it is not closed meanwhile.
  if (PrintRunning()) return false;
  // Closing the project (its last window, the main window) stores a value
  // still typed in the table before it asks.
  CommitTableEdit();
  const std::unique_ptr<projectfile::SaveHost> host = SaveHost();
  if (host == nullptr) return !IsModified();  // nothing could save it
  return projectfile::MayClose(*this, *host);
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

void CProjectDocument::SetCommandWindows(const ProjectCommandWindows& windows) { g_commandWindows = windows; }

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

void CProjectDocument::Calculate(int code) {
  tallyDoc* statistics = GetTallyDoc();
  if (statistics == nullptr || statistics->IsState(kStateBaseStatistics) || ProgressDialog::Current() != nullptr ||
      code == kCalcGof || code == kCalcRankwise) {
    COrvantaDoc::Calculate(code);
    return;
  }
  RunLongStep(IDS_DESCRIBING_CAPTION, [this, code] { COrvantaDoc::Calculate(code); });
}

void CProjectDocument::RunLongStep(unsigned captionId, const std::function<void()>& work) {
  tallyDoc* statistics = GetTallyDoc();
  if (statistics == nullptr || ProgressDialog::Current() != nullptr) {
    work();
    return;
  }
  LongStep step(statistics, ProgramString(captionId));
  statistics->GetStatus(LongStep::StatusCallback);
  work();
}

void CProjectDocument::CalculateWithProgress(int code, const char* caption) {
  ProgressDialog dialog(GetTallyDoc(), caption, nullptr);
  ProgressDialog::RelayStatus(nullptr, &dialog);
  if (GetTallyDoc() != nullptr) GetTallyDoc()->GetStatus(ProgressDialog::StatusCallback);
  Calculate(code);
  dialog.Close();
}
