// The project document in the document manager: the display-free project
// document with opening windows, event pumping and the progress dialog.
#pragma once

#include <wx/docview.h>

#include <memory>

#include "app/document/orvantadoc.h"
#include "app/kit/services.h"

class CProjectDocument;
class PrintSet;
class Profile;

namespace projectfile {
class SaveHost;
}

// The windows the project's commands run that are no window kind of their
// own: filled in by the application with every window kind, so that the
// document names none of them.
struct ProjectCommandWindows {
  void (*fitSetup)(CProjectDocument& doc) = nullptr;
  void (*rankwise)(CProjectDocument& doc) = nullptr;
  void (*exportFit)(CProjectDocument& doc) = nullptr;
  void (*exportEmpirical)(CProjectDocument& doc) = nullptr;
  // One of the Input commands.
  void (*inputCommand)(CProjectDocument& doc, unsigned command) = nullptr;
  // The host File/Save, Save As, Save Input and Close's question run through.
  std::unique_ptr<projectfile::SaveHost> (*saveHost)(CProjectDocument& doc) = nullptr;
};

class CProjectDocument : public wxDocument, public COrvantaDoc {
 public:
  // Without the application's services: an unusable settings store and
  // the default print and graph settings.
  CProjectDocument();
  // The fit settings come from the services' settings store; `services`
  // must outlive the document.
  explicit CProjectDocument(const AppServices& services);
  // Only a settings store (may be null), no other service.
  explicit CProjectDocument(const Profile* profile);
  ~CProjectDocument() override;

  using COrvantaDoc::UpdateAllViews;
  using wxDocument::UpdateAllViews;
  using COrvantaDoc::AddView;
  using wxDocument::AddView;
  using COrvantaDoc::RemoveView;
  using wxDocument::RemoveView;

  void SetModifiedFlag(bool modified) override;
  bool IsModified() const override { return wxDocument::IsModified(); }
  void Modify(bool modified) override;

  // What the application hands the document and its windows.
  const AppServices& Services() const { return *m_services; }

  // Makes a window of one kind on a project; the application registers
  // every kind's at start-up (app/shell/ui/windowkinds.h).
  using WindowOpener = bool (*)(CProjectDocument& doc, WindowKind kind);
  static void SetWindowOpener(WindowKind kind, WindowOpener opener);
  // The command windows, registered with the window kinds.
  static void SetCommandWindows(const ProjectCommandWindows& windows);

  // File/Save and Save As write the project file; Close asks first when
  // the project is modified, and a failed or cancelled save keeps it open.
  // Each first stores a value still typed in the data table.
  bool Save() override;
  bool SaveAs() override;
  bool OnSaveModified() override;

  // File/Print: the active window, or every window of the project, as the
  // application's print settings say.
  PrintResult PrintProject();

  // Runs one long step of the statistics document inside the progress
  // dialog (also a window's first calculation).
  void CalculateWithProgress(int code, const char* caption) override;
  // The work shows the progress dialog once it has run about half a second.
  void RunLongStep(unsigned captionId, const std::function<void()>& work) override;

 protected:
  // Runs one step; descriptive statistics still to be made, which take long
  // on many values, run as a long step with a progress dialog of their own
  // when no dialog shows yet.
  void Calculate(int code) override;
  bool OpenView(WindowKind kind) override;
  // The application's print settings (null: none).
  virtual PrintSet* GetPrintSet();
  void PumpPendingMessages() override;
  PrintResult PrintEveryWindow(PrintSet& printSet, const std::vector<ProjectView*>& views) override;

 private:
  void BindCommands();
  void OnCommand(wxCommandEvent& event);
  void OnUpdateCommand(wxUpdateUIEvent& event);
  // The project window that is the document manager's current view, if any.
  ProjectView* ActiveView() const;
  // Runs a registered command window (null: none registered) on this project.
  void RunCommandWindow(void (*window)(CProjectDocument& doc));
  // The registered save host on this project (null: none registered).
  std::unique_ptr<projectfile::SaveHost> SaveHost();

  AppServices m_ownServices;  // when made without the application's
  const AppServices* m_services = &m_ownServices;

  wxDECLARE_DYNAMIC_CLASS(CProjectDocument);
};
