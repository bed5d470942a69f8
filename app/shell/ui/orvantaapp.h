// The application object: start-up and shut-down around the display-free
// start-up sequence, the application's commands.
#pragma once

#include <wx/app.h>
#include <wx/timer.h>

#include <deque>
#include <memory>

#include "app/kit/services.h"
#include "app/shell/startup.h"
#include "platform/desktop/leastsize.h"
#include "platform/desktop/singleinstance.h"

class ConfigFileStore;
class CBmpDoc;
class CMainFrame;
class DdeServer;
class COrvantaDocManager;
class wxDocument;

class COrvantaApp : public wxApp, private StartupHost {
 public:
  COrvantaApp();
  ~COrvantaApp() override;

  bool OnInit() override;
  int OnRun() override;
  int OnExit() override;
  // An error that escaped a command (or any other handler): logged and
  // reported, then the program offers to save the changed projects and ends.
  bool OnExceptionInMainLoop() override;
  void OnUnhandledException() override;
  // Every event handler runs here: what escapes one goes to
  // OnExceptionInMainLoop, whichever loop or pump dispatched the event.
  void CallEventHandler(wxEvtHandler* handler, wxEventFunctor& functor, wxEvent& event) const override;

  // Tests keep the recording message boxes (the default) instead of dialogs,
  // and start without the splash screen.
  void UseMessageDialogs(bool on) { m_messageDialogs = on; }
  void UseSplash(bool on) { m_splash = on; }
  // How long the splash screen stays unless clicked (a test that looks at it
  // keeps it as long as it needs).
  void SetSplashTime(int milliseconds) { m_splashMilliseconds = milliseconds; }

  ShellCore* GetCore() { return m_core.get(); }
  // What the documents the templates make are handed (empty before start-up).
  const AppServices& Services() const { return m_services; }
  CMainFrame* GetMainFrame() { return m_frame; }
  wxWindow* GetSplash() { return m_splashWindow; }
  COrvantaDocManager* GetDocManager() { return m_docManager; }
  // The data-exchange server, made right after the main window.
  DdeServer* GetDdeServer() { return m_ddeServer.get(); }
  // The active window's document when it is a bitmap document, else null.
  CBmpDoc* GetActiveBmpDoc() const;

  // Opens `path` as the kind its extension names (a project, a bitmap or a
  // data file) in a new document; a file error is reported and gives null.
  // An opened file joins the recent-file list.
  wxDocument* OpenDocumentFile(const wxString& path);
  // Puts `path` at the head of the recent-file list (and stores the list).
  void AddToRecentFiles(const wxString& path);

  // Opens what later starts handed over, unless a calculation runs or a
  // modal dialog or message is shown; the timer calls it every few tenths
  // of a second.
  void OpenHandedOverFiles();
  // The single-instance hand-over (for tests).
  SingleInstance& Instance() { return m_instance; }
  // Whether an error escaped a handler: the program is ending.
  bool Faulted() const { return m_faulted; }

 private:
  // Start-up steps.
  void MakeTemplates() override;
  bool MakeMainWindow() override;
  CommandLineResult ProcessCommandLine() override;
  void ShowMainWindow() override;
  std::optional<std::string> ChooseFolder(const std::string& initial) override;
  void ShowSplash() override;

  // "/p FILE" (or "-p FILE"): opens the file, prints it as File/Print does
  // to the default printer without the print dialog, and ends.
  CommandLineResult PrintFromCommandLine();

  void OnAbout(wxCommandEvent& event);
  void OnDefaultDirectory(wxCommandEvent& event);
  void OnPrintStyle(wxCommandEvent& event);
  void OnHelp(wxCommandEvent& event);
  void OnFileNew(wxCommandEvent& event);
  void OnFileOpen(wxCommandEvent& event);
  void OnRecentFile(wxCommandEvent& event);
  void OnUpdateCommand(wxUpdateUIEvent& event);
  void BindDocumentCommands();
  // After an error escaped a handler: the report, the offer to save, the end.
  void EndAfterFault();

  class ModalCount;

  std::unique_ptr<ConfigFileStore> m_store;
  std::unique_ptr<ShellCore> m_core;
  AppServices m_services;
  COrvantaDocManager* m_docManager = nullptr;
  CMainFrame* m_frame = nullptr;
  wxWindow* m_splashWindow = nullptr;
  SingleInstance m_instance;
  std::unique_ptr<DdeServer> m_ddeServer;
  std::string m_privateFolder;
  std::string m_instanceProblem;  // why no private folder could be used
  bool m_exchangeFailed = false;  // the data-exchange service could not be set up
  wxString m_commandLineFile;
  bool m_printRequested = false;  // started with "/p FILE"

  std::deque<std::string> m_handedOver;
  wxTimer m_openTimer;
  bool m_opening = false;
  std::unique_ptr<ModalCount> m_modal;
  bool m_faulted = false;
  wxTimer m_faultTimer;
  int m_exitCode = 0;
  bool m_messageDialogs = true;
  bool m_splash = true;
  int m_splashMilliseconds = 5000;
  LeastSizeDialogs m_leastSizes;
  bool m_exitAtOnce = false;
};

wxDECLARE_APP(COrvantaApp);
