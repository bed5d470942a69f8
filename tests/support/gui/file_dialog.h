// A file dialog met by a window test through wxTEST_DIALOG: it is given a
// path and answers OK (an empty path: Cancel). GTK's file chooser takes a
// path a few event turns after it is set, so the answer waits for it.
#pragma once

#include <wx/app.h>
#include <wx/filedlg.h>
#include <wx/testing.h>

#include <chrono>
#include <thread>

class ChooseFile : public wxExpectModalBase<wxFileDialog, ChooseFile> {
 public:
  explicit ChooseFile(const wxString& path) : m_path(path) {}

 protected:
  int OnInvoked(wxFileDialog* dialog) const override {
    if (m_path.empty()) return wxID_CANCEL;
    dialog->SetPath(m_path);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (dialog->GetPath() != m_path && std::chrono::steady_clock::now() < end) {
      wxTheApp->Yield(true);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return wxID_OK;
  }

 private:
  wxString m_path;
};
