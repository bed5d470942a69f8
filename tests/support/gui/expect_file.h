// The platform's file dialog met by a window test: `look` sees it first,
// then it takes `path` and answers `answer`. The GTK chooser of an open
// dialog selects a file only once it has read the file's folder, so the
// answer waits until the dialog gives the path back (bounded only to stop a
// hang).
#pragma once

#include <wx/app.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/testing.h>

#include <chrono>
#include <functional>
#include <thread>

class ExpectFile : public wxExpectModalBase<wxFileDialog, ExpectFile> {
 public:
  explicit ExpectFile(wxString path, std::function<void(wxFileDialog*)> look = {}, int answer = wxID_OK)
      : m_path(std::move(path)), m_look(std::move(look)), m_answer(answer) {}

 protected:
  int OnInvoked(wxFileDialog* dialog) const override {
    if (m_look) m_look(dialog);
    dialog->SetPath(m_path);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (dialog->GetPath() != m_path && std::chrono::steady_clock::now() < end) {
      wxTheApp->Yield(true);
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return m_answer;
  }

 private:
  wxString m_path;
  std::function<void(wxFileDialog*)> m_look;
  int m_answer;
};
