#include "app/shell/ui/orvantaapp.h"

#include <wx/dirdlg.h>
#include <wx/docview.h>
#include <wx/filedlg.h>
#include <wx/filehistory.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/modalhook.h>
#include <wx/splash.h>
#include <wx/stdpaths.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include <cerrno>
#include <cstdio>

#include "app/document/ui/calcguard.h"
#include "app/export/ui/ddeserver.h"
#include "app/kit/fileerror.h"
#include "platform/desktop/workarea.h"
#include "app/projectfile/ui/filehosts.h"
#include "app/resources/strings.h"
#include "app/document/ui/projectdocument.h"
#include "app/kit/commandtable.h"
#include "app/kit/commands.h"
#include "app/shell/templates.h"
#include "app/shell/ui/aboutdlg.h"
#include "app/shell/ui/bitmapdoc.h"
#include "app/shell/ui/doctemplates.h"
#include "app/kit/ui/helpwindow.h"
#include "app/shell/ui/mainframe.h"
#include "app/shell/ui/picture.h"
#include "app/shell/ui/printstylesheet.h"
#include "app/utilities/ui/utilitycommands.h"
#include "app/viewer/ui/viewerdoc.h"
#include "errorlog/brclog.h"
#include "platform/desktop/configstore.h"
#include "platform/desktop/filenames.h"
#include "platform/desktop/localsocket.h"
#include "platform/desktop/msgdialog.h"
#include "platform/desktop/printing.h"
#include "platform/msgbox.h"

namespace {

constexpr int kOpenPollMilliseconds = 200;
constexpr int kFaultRetryMilliseconds = 200;

// The file kinds File/Open offers.
constexpr const char* kOpenFilter =
    "Projects(*.ovp)|*.ovp|Data Files(*.txt)|*.txt|Data Files(*.dat)|*.dat|Bitmap Files(*.bmp)|*.bmp|"
    "All Files(*.*)|*.*";

// The switches of the embedding server, which is not part of this program.
bool IsServerSwitch(const wxString& arg) {
  if (arg.size() < 2 || (arg[0] != '/' && arg[0] != '-')) return false;
  const wxString name = arg.Mid(arg[1] == '-' ? 2 : 1).Lower();
  return name == "embedding" || name == "automation" || name == "unregserver" ||
         name == "unregister";
}

// The print switch: "/p" or "-p", in either letter case.
// A message box of a printing start: its caption and text on standard
// error; a question takes its cautious answer (No, Cancel), anything else OK.
int MessageToStandardError(const char* text, const char* caption, unsigned type) {
  std::fprintf(stderr, "%s: %s\n", caption != nullptr ? caption : "", text != nullptr ? text : "");
  std::fflush(stderr);
  switch (type & 0xFu) {
    case MB_YESNO: return IDNO;
    case MB_OKCANCEL:
    case MB_YESNOCANCEL: return IDCANCEL;
    default: return IDOK;
  }
}

bool IsPrintSwitch(const wxString& arg) {
  return arg.size() == 2 && (arg[0] == '/' || arg[0] == '-') && (arg[1] == 'p' || arg[1] == 'P');
}

// A switch: "-" and a name, or a server switch. Any other argument, an
// absolute path among them, names a file.
bool IsSwitch(const wxString& arg) { return (arg.size() > 1 && arg[0] == '-') || IsServerSwitch(arg); }

// The user's documents folder, or the home folder when there is none.
std::string DocumentsFolder() {
  wxString folder = wxStandardPaths::Get().GetDocumentsDir();
  if (folder.empty() || !wxFileName::DirExists(folder)) folder = wxGetHomeDir();
  return folder.utf8_string();
}

// The text of the exception being handled.
std::string CurrentExceptionText() {
  try {
    throw;
  } catch (const std::exception& error) {
    return error.what();
  } catch (...) {
    return "an unknown exception";
  }
}

}  // namespace

// Counts the modal dialogs and messages shown, so that what later starts
// hand over waits until none is.
class COrvantaApp::ModalCount : public wxModalDialogHook {
 public:
  int Shown() const { return m_shown; }

 protected:
  int Enter(wxDialog*) override {
    ++m_shown;
    return wxID_NONE;
  }
  void Exit(wxDialog*) override { --m_shown; }

 private:
  int m_shown = 0;
};

COrvantaApp::COrvantaApp() = default;
COrvantaApp::~COrvantaApp() = default;

bool COrvantaApp::OnInit() {
  IgnoreFileSizeSignal();
  SetAppName("orvanta");
  SetVendorName("brindlecot software");
  if (m_messageDialogs) SetMessageBoxHook(WxMessageBox);
  wxInitAllImageHandlers();
  m_leastSizes.Start();

  // The file named on the command line: the first argument that is no
  // switch. A later start hands it to the program already running.
  bool serverSwitch = false;
  for (int i = 1; i < argc; ++i) {
    if (IsServerSwitch(argv[i])) serverSwitch = true;
    if (IsPrintSwitch(argv[i])) {
      // The file after it is the one to print.
      m_printRequested = true;
      if (i + 1 < argc) m_commandLineFile = argv[++i];
      continue;
    }
    if (m_commandLineFile.empty() && !IsSwitch(argv[i])) m_commandLineFile = argv[i];
  }
  if (!serverSwitch) {
    const std::string folder = PrivateFolder(&m_instanceProblem);
    m_privateFolder = folder;
    // A start that prints does its printing itself.
    const SingleInstance::Role role =
        m_printRequested ? SingleInstance::Role::kAlone : m_instance.Claim(folder, FileNameBytes(m_commandLineFile));
    if (role == SingleInstance::Role::kHandedOver) {
      m_exitAtOnce = true;
      return true;
    }
    if (role == SingleInstance::Role::kNameTooLong) {
      // No program opens it: this start ends with the file error.
      ErrorLog("A file name longer than a path can be was refused");
      ReportFileError(ENAMETOOLONG);
      m_exitAtOnce = true;
      m_exitCode = 1;
      return true;
    }
    if (role == SingleInstance::Role::kUnreachable) {
      // Never a second program on the same files: this start ends.
      const std::string line = "A running program holds " + folder + "/" + SingleInstance::kSocketName +
                               " but did not take " +
                               (m_commandLineFile.empty() ? std::string("a start") : m_commandLineFile.utf8_string());
      ErrorLog(line.c_str());
      ShowMessageBox(ProgramString(IDS_RUNNING_UNREACHABLE).c_str(), "Orvanta", MB_OK | MB_ICONERROR);
      m_exitAtOnce = true;
      m_exitCode = 1;
      return true;
    }
  }
  m_modal = std::make_unique<ModalCount>();
  m_modal->Register();

  m_store = std::make_unique<ConfigFileStore>(DefaultConfigPath());
  m_core = std::make_unique<ShellCore>(m_store.get(), m_store->Writable());

  Bind(wxEVT_MENU, &COrvantaApp::OnAbout, this, wxID_ABOUT);
  Bind(wxEVT_MENU, &COrvantaApp::OnDefaultDirectory, this, WxCommandId(kCmdDefaultDirectory));
  Bind(wxEVT_MENU, &COrvantaApp::OnPrintStyle, this, WxCommandId(kCmdPrintStyle));
  BindUtilityCommands(*this, m_services);
  for (const CommandRow& row : CommandRows()) {
    if (row.rule == CommandRule::kApplication) {
      Bind(wxEVT_UPDATE_UI, &COrvantaApp::OnUpdateCommand, this, WxIdOfCommand(row.id));
    }
  }
  Bind(wxEVT_MENU, &COrvantaApp::OnHelp, this, wxID_HELP_CONTENTS);
  Bind(wxEVT_MENU, &COrvantaApp::OnHelp, this, wxID_HELP);
  Bind(wxEVT_MENU, &COrvantaApp::OnHelp, this, wxID_CONTEXT_HELP);
  m_openTimer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { OpenHandedOverFiles(); });
  m_faultTimer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { EndAfterFault(); });

  switch (m_core->Start(*this, ProgramHandshakes(), DocumentsFolder())) {
    case StartupResult::kRun: return true;
    case StartupResult::kExit:
      m_exitAtOnce = true;
      return true;
    case StartupResult::kFail: break;
  }
  if (m_frame != nullptr) m_frame->Destroy();
  m_frame = nullptr;
  return false;
}

int COrvantaApp::OnRun() {
  if (m_exitAtOnce) {
    if (m_frame != nullptr) m_frame->Destroy();
    m_frame = nullptr;
    return m_exitCode;
  }
  const int code = wxApp::OnRun();
  return m_faulted ? 1 : code;
}

int COrvantaApp::OnExit() {
  m_openTimer.Stop();
  m_faultTimer.Stop();
  if (m_modal) m_modal->Unregister();
  m_modal.reset();
  if (m_docManager != nullptr) CloseViewers(*m_docManager);
  // Windows whose destruction was put off (the main window of a start that
  // ends at once, the tabs of closed windows) go while the document manager
  // they ask on their way out still lives.
  DeletePendingObjects();
  m_services.exchangeServer = nullptr;
  m_ddeServer.reset();
  delete m_docManager;
  m_docManager = nullptr;
  m_core.reset();
  m_store.reset();
  if (m_messageDialogs) SetMessageBoxHook(nullptr);
  m_leastSizes.Stop();
  return wxApp::OnExit();
}

void COrvantaApp::MakeTemplates() {
  m_services.profile = &m_core->GetProfile();
  m_services.printSet = m_core->m_pPrintSet.get();
  m_services.graphSet = m_core->m_pGraphSet.get();
  m_services.defaultDirectory = &m_core->GetDefaultDirectory();
  m_services.addRecentFile = [this](const std::string& path) { AddToRecentFiles(FileNameText(path)); };
  m_services.openFile = [this](const std::string& path) {
    CallAfter([this, path] { OpenDocumentFile(FileNameText(path)); });
  };
  m_docManager = new COrvantaDocManager(m_services);
  m_docManager->MakeTemplates();
  if (m_store->Writable()) m_store->LoadHistory(*m_docManager->GetFileHistory());
  BindDocumentCommands();
}

void COrvantaApp::BindDocumentCommands() {
  // The document manager sees the main frame's commands first: New, Open,
  // the recent-file entries and the enabling of the application's commands
  // go to the application's handlers from there.
  m_docManager->Bind(wxEVT_MENU, &COrvantaApp::OnFileNew, this, wxID_NEW);
  m_docManager->Bind(wxEVT_MENU, &COrvantaApp::OnFileOpen, this, wxID_OPEN);
  m_docManager->Bind(wxEVT_MENU, &COrvantaApp::OnRecentFile, this, wxID_FILE1, wxID_FILE9);
  for (int id : {static_cast<int>(wxID_NEW), static_cast<int>(wxID_OPEN), static_cast<int>(wxID_FILE1)}) {
    m_docManager->Bind(wxEVT_UPDATE_UI, &COrvantaApp::OnUpdateCommand, this, id);
  }
}

wxDocument* COrvantaApp::OpenDocumentFile(const wxString& path) {
  const FileKind kind = FileKindOf(FileNameBytes(path));
  if (kind != FileKind::kBitmap) return OpenProjectOrDataFile(*m_docManager, path, kind == FileKind::kProject);
  COrvantaTemplate* tmpl = m_docManager->Template(kTemplateBitmap);
  if (tmpl == nullptr || !tmpl->MakesDocuments()) {
    const std::string line = "No window kind opens " + path.utf8_string() + " yet";
    ErrorLog(line.c_str());
    return nullptr;
  }
  wxBusyCursor busy;
  wxDocument* doc = tmpl->CreateDocument(path, wxDOC_SILENT);
  if (doc == nullptr) return nullptr;
  if (!doc->OnOpenDocument(path)) return nullptr;
  AddToRecentFiles(path);
  return doc;
}

void COrvantaApp::AddToRecentFiles(const wxString& path) {
  if (m_docManager == nullptr) return;
  m_docManager->AddFileToHistory(path);
  if (m_store != nullptr && m_store->Writable()) m_store->SaveHistory(*m_docManager->GetFileHistory());
}

CBmpDoc* COrvantaApp::GetActiveBmpDoc() const {
  return m_docManager != nullptr ? dynamic_cast<CBmpDoc*>(m_docManager->GetCurrentDocument()) : nullptr;
}

void COrvantaApp::OpenHandedOverFiles() {
  for (std::string& file : m_instance.TakeRequests()) m_handedOver.push_back(std::move(file));
  // Opening may show a message; what arrives meanwhile waits until it is answered.
  if (m_handedOver.empty() || m_opening || m_faulted || CalculationGuard::Active() || m_frame == nullptr ||
      (m_modal && m_modal->Shown() > 0)) {
    return;
  }
  m_opening = true;
  while (!m_handedOver.empty() && !CalculationGuard::Active() && !m_faulted) {
    const std::string file = std::move(m_handedOver.front());
    m_handedOver.pop_front();
    if (!file.empty()) OpenDocumentFile(FileNameText(file));
    if (m_frame != nullptr) m_frame->Raise();
  }
  m_opening = false;
}

bool COrvantaApp::OnExceptionInMainLoop() {
  const std::string line = "An unexpected error ended a command: " + CurrentExceptionText();
  ErrorLog(line.c_str());
  if (!m_faulted) {
    m_faulted = true;
    m_faultTimer.StartOnce(1);
  }
  // The event loop goes on until the changed projects were offered for saving.
  return true;
}

void COrvantaApp::CallEventHandler(wxEvtHandler* handler, wxEventFunctor& functor, wxEvent& event) const {
  try {
    wxApp::CallEventHandler(handler, functor, event);
  } catch (...) {
    // (The handler's event is over; the application itself is not const.)
    const_cast<COrvantaApp*>(this)->OnExceptionInMainLoop();
  }
}

void COrvantaApp::OnUnhandledException() {
  const std::string line = "An unexpected error ended the program: " + CurrentExceptionText();
  ErrorLog(line.c_str());
}

void COrvantaApp::EndAfterFault() {
  // A modal dialog or message shown when it happened is answered first.
  if (m_modal && m_modal->Shown() > 0) {
    m_faultTimer.StartOnce(kFaultRetryMilliseconds);
    return;
  }
  ShowMessageBox(ProgramString(IDS_UNEXPECTED_ERROR).c_str(), "Orvanta", MB_OK | MB_ICONERROR);
  // Closing the main window asks whether to save each changed project;
  // whatever the answers, the program then ends.
  if (m_frame != nullptr) m_frame->Close(true);
  ExitMainLoop();
}

void COrvantaApp::OnFileNew(wxCommandEvent&) {
  COrvantaTemplate* project = m_docManager->Template(kTemplateProject);
  if (project != nullptr && project->MakesDocuments()) project->CreateDocument("", wxDOC_NEW);
}

void COrvantaApp::OnFileOpen(wxCommandEvent&) {
  // The open dialog; the chosen file opens as the kind its extension names.
  wxFileDialog dialog(m_frame, "Open", wxString(), "*.ovp", kOpenFilter, wxFD_OPEN | wxFD_FILE_MUST_EXIST);
  if (dialog.ShowModal() != wxID_OK || dialog.GetPath().empty()) return;
  OpenDocumentFile(dialog.GetPath());
}

void COrvantaApp::OnRecentFile(wxCommandEvent& event) {
  const std::size_t index = static_cast<std::size_t>(event.GetId() - wxID_FILE1);
  wxFileHistory* history = m_docManager->GetFileHistory();
  if (index >= history->GetCount()) return;
  const wxString path = history->GetHistoryFile(index);
  if (OpenDocumentFile(path) == nullptr) {
    history->RemoveFileFromHistory(index);
    if (m_store->Writable()) m_store->SaveHistory(*history);
  }
}

void COrvantaApp::OnHelp(wxCommandEvent&) { CHelpFrame::ShowGuide(m_frame); }

bool COrvantaApp::MakeMainWindow() {
  m_frame = new CMainFrame(m_docManager);
  SetTopWindow(m_frame);
  m_ddeServer = std::make_unique<DdeServer>();
  m_exchangeFailed = m_ddeServer->Start(m_privateFolder) == DdeServer::StartResult::kFailed;
  m_services.exchangeServer = m_ddeServer.get();
  return true;
}

CommandLineResult COrvantaApp::ProcessCommandLine() {
  for (int i = 1; i < argc; ++i) {
    if (IsServerSwitch(argv[i])) {
      const std::string line = "The embedding server is not part of this program: " +
                               argv[i].utf8_string() + " ignored";
      ErrorLog(line.c_str());
      return CommandLineResult::kExit;
    }
  }
  if (!m_instanceProblem.empty()) {
    const std::string line = (m_privateFolder.empty() ? "No single instance: " : "Private folder: ") + m_instanceProblem;
    ErrorLog(line.c_str());
  }
  // What could not be read of the settings file, said once.
  for (const std::string& line : m_store->ReadingNotes()) ErrorLog(line.c_str());
  if (m_exchangeFailed) {
    // Said once; a start that prints says it on standard error.
    const MessageBoxHook dialogs =
        m_printRequested && m_messageDialogs ? SetMessageBoxHook(&MessageToStandardError) : nullptr;
    ShowMessageBox(ProgramString(IDS_DDE_SERVER_FAILED).c_str(), "orvanta", MB_OK | MB_ICONEXCLAMATION);
    if (dialogs != nullptr) SetMessageBoxHook(dialogs);
  }
  if (m_printRequested) return PrintFromCommandLine();
  m_openTimer.Start(kOpenPollMilliseconds);
  if (!m_commandLineFile.empty()) {
    if (OpenDocumentFile(m_commandLineFile) == nullptr) return CommandLineResult::kFail;
  } else {
    wxCommandEvent event;
    OnFileNew(event);
  }
  return CommandLineResult::kContinue;
}

CommandLineResult COrvantaApp::PrintFromCommandLine() {
  // A printing start shows no window and may run with nobody at the
  // screen: what would be a message box goes to standard error.
  const MessageBoxHook dialogs = m_messageDialogs ? SetMessageBoxHook(&MessageToStandardError) : nullptr;
  PrintResult result = PrintResult::kNotPrinted;
  wxDocument* doc = m_commandLineFile.empty() ? nullptr : OpenDocumentFile(m_commandLineFile);
  if (auto* project = dynamic_cast<CProjectDocument*>(doc)) {
    DirectPrinting direct;
    result = project->PrintProject();
  }
  if (result != PrintResult::kPrinted) {
    const std::string line = "Nothing printed from the command line: " +
                             (m_commandLineFile.empty() ? std::string("no file named") : m_commandLineFile.utf8_string());
    ErrorLog(line.c_str());
  }
  // The program ends without showing its window: what it opened closes
  // unchanged, without questions.
  for (wxObject* open : m_docManager->GetDocuments()) static_cast<wxDocument*>(open)->Modify(false);
  m_docManager->CloseDocuments(true);
  if (m_messageDialogs) SetMessageBoxHook(dialogs);
  return result == PrintResult::kPrinted ? CommandLineResult::kExit : CommandLineResult::kFail;
}

void COrvantaApp::ShowMainWindow() {
  // Its client size given as it is: the toolkit shows the window at once at
  // that size, rather than first at a sliver of it while it learns the
  // window manager's frame (which squeezes the menu bar's items).
  m_frame->SetClientSize(m_frame->GetClientSize());
  m_frame->Show();
  m_frame->Update();
  // A window manager may place the window anew as it shows it: once it
  // has, a window outside the work area is placed inside again.
  wxWeakRef<CMainFrame> frame = m_frame;
  CallAfter([frame] {
    if (frame && !InsideWorkArea(*frame)) frame->PlaceOnDisplay();
  });
}

std::optional<std::string> COrvantaApp::ChooseFolder(const std::string& initial) {
  wxDirDialog dialog(m_frame, "DEFAULT DIRECTORY", wxString::FromUTF8(initial),
                     wxDD_DEFAULT_STYLE | wxDD_DIR_MUST_EXIST);
  if (dialog.ShowModal() != wxID_OK) return std::nullopt;
  return dialog.GetPath().utf8_string();
}

void COrvantaApp::ShowSplash() {
  if (!m_splash) return;
  auto* splash = new wxSplashScreen(ProgramPicture(), wxSPLASH_CENTRE_ON_PARENT | wxSPLASH_TIMEOUT,
                                    m_splashMilliseconds, m_frame, wxID_ANY, wxDefaultPosition,
                                    wxDefaultSize, wxBORDER_NONE | wxFRAME_NO_TASKBAR | wxSTAY_ON_TOP);
  m_splashWindow = splash;
  // A window manager may place the main window anew once it shows: the
  // picture follows it, centred over it.
  const auto follow = [this](wxEvent& event) {
    event.Skip();
    if (m_splashWindow != nullptr) m_splashWindow->CentreOnParent();
  };
  m_frame->Bind(wxEVT_MOVE, [follow](wxMoveEvent& event) { follow(event); });
  m_frame->Bind(wxEVT_SIZE, [follow](wxSizeEvent& event) { follow(event); });
  splash->Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& event) {
    m_splashWindow = nullptr;
    if (m_frame != nullptr) m_frame->Raise();
    event.Skip();
  });
}

void COrvantaApp::OnAbout(wxCommandEvent&) {
  CAboutDlg dialog(m_frame);
  dialog.ShowModal();
}

void COrvantaApp::OnDefaultDirectory(wxCommandEvent&) {
  m_core->GetDefaultDirectory().Choose(
      m_core->GetProfile(), [this](const std::string& initial) { return ChooseFolder(initial); });
}

void COrvantaApp::OnPrintStyle(wxCommandEvent&) {
  if (m_core == nullptr || m_core->m_pPrintSet == nullptr) return;
  CPrintStyle sheet(*m_core->m_pPrintSet, m_frame);
  sheet.ShowModal();
}

void COrvantaApp::OnUpdateCommand(wxUpdateUIEvent& event) {
  ActiveProjectState state;
  auto* project = m_docManager != nullptr ? dynamic_cast<CProjectDocument*>(m_docManager->GetCurrentDocument()) : nullptr;
  if (project != nullptr) {
    state.project = true;
    const ProjectView* table = project->GetWindow(WindowKind::kDataTable);
    state.dataTableOpen = table != nullptr;
    state.editing = table != nullptr && table->IsEditing();
  }
  event.Enable(ApplicationCommandEnabled(CommandOfWxIdAny(event.GetId()), state));
}
