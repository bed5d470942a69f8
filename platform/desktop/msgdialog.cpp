#include "platform/desktop/msgdialog.h"

#include <wx/app.h>
#include <wx/msgdlg.h>
#include <wx/strconv.h>

#include <string_view>

#include "platform/displayname.h"
#include "platform/msgbox.h"

namespace {

// A message's text: UTF-8 where it is UTF-8 (file names and titles, shown
// as the desktop shows them), each other byte in Windows-1252 (the texts of
// settings and project files).
wxString FromBytes(const char* bytes) {
  static wxCSConv cp1252(wxFONTENCODING_CP1252);
  std::string_view text(bytes != nullptr ? bytes : "");
  wxString shown;
  while (!text.empty()) {
    std::size_t n = Utf8CharLength(text);
    wxString part;
    if (n > 0) {
      part = wxString::FromUTF8(text.data(), n);
    } else {
      n = 1;
      part = wxString(text.data(), cp1252, 1);
      if (part.empty()) part = wxUniChar(0xFFFD);  // a byte the code page leaves out
    }
    shown += part;
    text.remove_prefix(n);
  }
  return shown;
}

}  // namespace

int WxMessageBox(const char* text, const char* caption, unsigned type) {
  long style = 0;
  switch (type & 0xFu) {
    case MB_OKCANCEL: style = wxOK | wxCANCEL; break;
    case MB_YESNOCANCEL: style = wxYES_NO | wxCANCEL; break;
    case MB_YESNO: style = wxYES_NO; break;
    default: style = wxOK; break;
  }
  switch (type & 0xF0u) {
    case MB_ICONERROR: style |= wxICON_ERROR; break;
    case MB_ICONQUESTION: style |= wxICON_QUESTION; break;
    case MB_ICONEXCLAMATION: style |= wxICON_EXCLAMATION; break;
    case MB_ICONINFORMATION: style |= wxICON_INFORMATION; break;
    default: break;
  }
  wxWindow* parent = wxTheApp != nullptr ? wxTheApp->GetTopWindow() : nullptr;
  wxMessageDialog dialog(parent, FromBytes(text), FromBytes(caption), style);
  switch (dialog.ShowModal()) {
    case wxID_OK: return IDOK;
    case wxID_YES: return IDYES;
    case wxID_NO: return IDNO;
    default: return IDCANCEL;
  }
}
