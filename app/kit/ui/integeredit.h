// An edit whose typed characters are the digits 0-9 and backspace only;
// keys that are no characters (arrows, Delete) and control combinations
// (Ctrl+V among them) pass, so a pasted text reaches it unchanged and is
// judged by the dialog's exchange on OK.
#pragma once

#include <wx/textctrl.h>

class CIntegerDoubleEdit : public wxTextCtrl {
 public:
  CIntegerDoubleEdit(wxWindow* parent, wxWindowID id, const wxString& value, const wxPoint& pos, const wxSize& size);

  // Whether a typed key code reaches the edit.
  static bool Passes(int key, bool control);

 private:
  void OnChar(wxKeyEvent& event);
};
