// A modal dialog that no wxTEST_DIALOG expects fails the running test at
// once, naming the dialog, and is not shown (its ShowModal answers Cancel):
// a test never waits on it until its time limit. While a guard lives it
// stands behind every wxTEST_DIALOG made later (wx asks the newest hook
// first), so the dialogs a test expects are answered as before.
#pragma once

#include <gtest/gtest.h>

#include <wx/dialog.h>
#include <wx/modalhook.h>

#include <string>

namespace testdialogs {

// The dialog's class and title, as a failure names it.
inline std::string DescribeDialog(wxDialog* dialog) {
  if (dialog == nullptr) return "(none)";
  const wxClassInfo* info = dialog->GetClassInfo();
  const std::string kind = info != nullptr ? wxString(info->GetClassName()).utf8_string() : "wxDialog";
  return kind + " \"" + dialog->GetTitle().utf8_string() + "\"";
}

// While one lives, the guard lets every dialog show as the program shows it:
// for a test whose own hook looks at the real dialogs and closes them.
class RealDialogsShown {
 public:
  RealDialogsShown() { ++Count(); }
  ~RealDialogsShown() { --Count(); }
  RealDialogsShown(const RealDialogsShown&) = delete;
  RealDialogsShown& operator=(const RealDialogsShown&) = delete;
  static int& Count() {
    static int count = 0;
    return count;
  }
};

class UnexpectedDialogGuard : public wxModalDialogHook {
 public:
  UnexpectedDialogGuard() { Register(); }
  ~UnexpectedDialogGuard() override { Unregister(); }
  UnexpectedDialogGuard(const UnexpectedDialogGuard&) = delete;
  UnexpectedDialogGuard& operator=(const UnexpectedDialogGuard&) = delete;

 protected:
  int Enter(wxDialog* dialog) override {
    if (RealDialogsShown::Count() > 0) return wxID_NONE;
    ADD_FAILURE() << "An unexpected modal dialog appeared: " << DescribeDialog(dialog);
    return wxID_CANCEL;
  }
  void Exit(wxDialog*) override {}
};

}  // namespace testdialogs
