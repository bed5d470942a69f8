#include "app/kit/ui/integeredit.h"

CIntegerDoubleEdit::CIntegerDoubleEdit(wxWindow* parent, wxWindowID id, const wxString& value, const wxPoint& pos,
                                       const wxSize& size)
    : wxTextCtrl(parent, id, value, pos, size) {
  Bind(wxEVT_CHAR, &CIntegerDoubleEdit::OnChar, this);
}

bool CIntegerDoubleEdit::Passes(int key, bool control) {
  if (control) return true;
  if (key >= '0' && key <= '9') return true;
  if (key == WXK_BACK) return true;
  // Keys that type nothing: navigation, Delete, Tab and the like.
  return key < WXK_SPACE || key == WXK_DELETE || key >= WXK_START;
}

void CIntegerDoubleEdit::OnChar(wxKeyEvent& event) {
  // A character has its Unicode code; keys that type none, their key code.
  const int unicode = static_cast<int>(event.GetUnicodeKey());
  const int key = unicode != WXK_NONE ? unicode : event.GetKeyCode();
  if (Passes(key, event.ControlDown() || event.AltDown())) event.Skip();
}
