// The application object: start-up and shut-down around the display-free
// start-up sequence, the application's commands.
#pragma once

#include <wx/app.h>

#include <memory>

#include "app/shell/startup.h"

class ConfigFileStore;
class CMainFrame;
class wxDocManager;

class COrvantaApp : public wxApp, private StartupHost {
 public:
  COrvantaApp();
  ~COrvantaApp() override;

  bool OnInit() override;
  int OnRun() override;
  int OnExit() override;

  // Tests keep the recording message boxes (the default) instead of dialogs,
  // and start without the splash screen.
  void UseMessageDialogs(bool on) { m_messageDialogs = on; }
  void UseSplash(bool on) { m_splash = on; }

  ShellCore* GetCore() { return m_core.get(); }
  CMainFrame* GetMainFrame() { return m_frame; }
  wxWindow* GetSplash() { return m_splashWindow; }

 private:
  // Start-up steps.
  void MakeTemplates() override;
  bool MakeMainWindow() override;
  CommandLineResult ProcessCommandLine() override;
  void ShowMainWindow() override;
  std::optional<std::string> ChooseFolder(const std::string& initial) override;
  void ShowSplash() override;

  void OnAbout(wxCommandEvent& event);
  void OnDefaultDirectory(wxCommandEvent& event);
  void OnUpdateCommand(wxUpdateUIEvent& event);

  std::unique_ptr<ConfigFileStore> m_store;
  std::unique_ptr<ShellCore> m_core;
  wxDocManager* m_docManager = nullptr;
  CMainFrame* m_frame = nullptr;
  wxWindow* m_splashWindow = nullptr;
  bool m_messageDialogs = true;
  bool m_splash = true;
  bool m_exitAtOnce = false;
};

wxDECLARE_APP(COrvantaApp);
