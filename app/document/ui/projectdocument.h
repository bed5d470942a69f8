// The project document in the document manager: the display-free project
// document with opening windows, event pumping and the progress dialog.
#pragma once

#include <wx/docview.h>

#include "app/document/orvantadoc.h"

class PrintSet;
class Profile;

// The wx id of a document command (its menu item and toolbar button).
int WxIdOfDocumentCommand(unsigned command);

class CProjectDocument : public wxDocument, public COrvantaDoc {
 public:
  // The fit settings come from the application's settings store.
  CProjectDocument();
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

  // Makes a window of one kind on a project; the window kinds register
  // theirs as they are built.
  using WindowOpener = bool (*)(CProjectDocument& doc, WindowKind kind);
  static void SetWindowOpener(WindowKind kind, WindowOpener opener);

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

 protected:
  bool OpenView(WindowKind kind) override;
  // The application's print settings (null: none).
  virtual PrintSet* GetPrintSet();
  void PumpPendingMessages() override;

 private:
  void BindCommands();
  void OnCommand(wxCommandEvent& event);
  void OnUpdateCommand(wxUpdateUIEvent& event);
  // The project window that is the document manager's current view, if any.
  ProjectView* ActiveView() const;

  wxDECLARE_DYNAMIC_CLASS(CProjectDocument);
};
