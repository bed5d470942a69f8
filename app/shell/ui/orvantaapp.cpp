#include "app/shell/ui/orvantaapp.h"

#include <wx/dirdlg.h>
#include <wx/docview.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/splash.h>
#include <wx/stdpaths.h>

#include "app/shell/commands.h"
#include "app/shell/ui/aboutdlg.h"
#include "app/shell/ui/mainframe.h"
#include "app/shell/ui/picture.h"
#include "errorlog/brclog.h"
#include "platform/desktop/configstore.h"
#include "platform/desktop/msgdialog.h"
#include "platform/msgbox.h"

namespace {

constexpr int kSplashMilliseconds = 5000;

// The switches of the embedding server, which is not part of this program.
bool IsServerSwitch(const wxString& arg) {
  if (arg.size() < 2 || (arg[0] != '/' && arg[0] != '-')) return false;
  const wxString name = arg.Mid(arg[1] == '-' ? 2 : 1).Lower();
  return name == "embedding" || name == "automation" || name == "unregserver" ||
         name == "unregister";
}

// The user's documents folder, or the home folder when there is none.
std::string DocumentsFolder() {
  wxString folder = wxStandardPaths::Get().GetDocumentsDir();
  if (folder.empty() || !wxFileName::DirExists(folder)) folder = wxGetHomeDir();
  return folder.utf8_string();
}

// The application commands whose enabling the application decides, by wx id.
unsigned AppCommandOf(int id) {
  switch (id) {
    case wxID_NEW: return kCmdFileNew;
    case wxID_OPEN: return kCmdFileOpen;
    case wxID_ABOUT: return kCmdAbout;
    case wxID_FILE1: return kCmdRecentFile;
    case wxID_PRINT_SETUP: return kCmdFilePrintSetup;
    default: return IsWxCommandId(id) ? CommandOfWxId(id) : 0;
  }
}

}  // namespace

COrvantaApp::COrvantaApp() = default;
COrvantaApp::~COrvantaApp() = default;

bool COrvantaApp::OnInit() {
  SetAppName("orvanta");
  SetVendorName("brindlecot software");
  if (m_messageDialogs) SetMessageBoxHook(WxMessageBox);
  wxInitAllImageHandlers();

  m_store = std::make_unique<ConfigFileStore>(DefaultConfigPath());
  m_core = std::make_unique<ShellCore>(m_store.get(), m_store->Writable());

  Bind(wxEVT_MENU, &COrvantaApp::OnAbout, this, wxID_ABOUT);
  Bind(wxEVT_MENU, &COrvantaApp::OnDefaultDirectory, this, WxCommandId(kCmdDefaultDirectory));
  const int updated[] = {wxID_ABOUT,
                         WxCommandId(kCmdDefaultDirectory),
                         wxID_NEW,
                         wxID_OPEN,
                         WxCommandId(kCmdPrintStyle),
                         WxCommandId(kCmdDistributionViewer),
                         WxCommandId(kCmdReplications),
                         WxCommandId(kCmdGenerateVariates),
                         wxID_FILE1,
                         WxCommandId(kCmdDistributionPercentiles)};
  for (int id : updated) {
    Bind(wxEVT_UPDATE_UI, &COrvantaApp::OnUpdateCommand, this, id);
  }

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
    return 0;
  }
  return wxApp::OnRun();
}

int COrvantaApp::OnExit() {
  delete m_docManager;
  m_docManager = nullptr;
  m_core.reset();
  m_store.reset();
  if (m_messageDialogs) SetMessageBoxHook(nullptr);
  return wxApp::OnExit();
}

void COrvantaApp::MakeTemplates() {
  m_docManager = new wxDocManager;
  m_docManager->SetMaxDocsOpen(1000);
}

bool COrvantaApp::MakeMainWindow() {
  m_frame = new CMainFrame(m_docManager);
  SetTopWindow(m_frame);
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
  return CommandLineResult::kContinue;
}

void COrvantaApp::ShowMainWindow() {
  m_frame->Show();
  m_frame->Update();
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
                                    kSplashMilliseconds, m_frame, wxID_ANY, wxDefaultPosition,
                                    wxDefaultSize, wxBORDER_NONE | wxFRAME_NO_TASKBAR | wxSTAY_ON_TOP);
  m_splashWindow = splash;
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

void COrvantaApp::OnUpdateCommand(wxUpdateUIEvent& event) {
  // No project window kind exists yet, so no data table can be editing.
  event.Enable(ApplicationCommandEnabled(AppCommandOf(event.GetId()), ActiveProjectState{}));
}
