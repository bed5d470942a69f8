// A modal dialog met by a window test: `act` looks at the dialog (and may
// change it) and gives the answer ShowModal returns.
#pragma once

#include <wx/dialog.h>
#include <wx/testing.h>

#include <functional>

class ExpectDialog : public wxExpectModalBase<wxDialog, ExpectDialog> {
 public:
  explicit ExpectDialog(std::function<int(wxDialog*)> act) : m_act(std::move(act)) {}

 protected:
  int OnInvoked(wxDialog* dialog) const override { return m_act(dialog); }

 private:
  std::function<int(wxDialog*)> m_act;
};
