// The About box: the program's picture centred in its picture area and the
// version line.
#pragma once

#include <wx/dialog.h>

enum : int {
  kAboutVersionId = 1145,  // the text that takes the version line
  kAboutPictureId = 1146,  // the picture area
};

class CAboutDlg : public wxDialog {
 public:
  explicit CAboutDlg(wxWindow* parent);

 private:
  wxDECLARE_CLASS(CAboutDlg);
};
