/*
 * Converts between a real number and the text of an edit control. TakeRealEntry adds a warning to
 * ReadRealEntry, and neither writes the value when the text is refused.
 */
#include "app/results/ui/realentry.h"

#include <wx/textctrl.h>

#include <string>

#include "app/resources/strings.h"
#include "platform/msgbox.h"
#include "platform/numscan.h"
#include "platform/realtext.h"

namespace {

constexpr int kEntryDigits = 15;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

}  // namespace

bool ReadRealEntry(const wxString& text, double* value) {
  const std::string bytes = text.utf8_string();
  const char* end = nullptr;
  double read = 0.0;
  if (!ScanReal(bytes.c_str(), &read, &end)) return false;
  while (*end != '\0' && IsBlank(*end)) ++end;
  // Whatever follows the number and its trailing blanks refuses the text: "2.5 " is accepted, "2.5
  // x" is not.
  if (*end != '\0') return false;
  *value = read;
  return true;
}

bool TakeRealEntry(wxTextCtrl* edit, double* value) {
  if (ReadRealEntry(edit->GetValue(), value)) return true;
  const std::string text = ProgramString(IDS_ENTER_A_NUMBER);
  ShowMessageBox(text.c_str(), "Orvanta", MB_OK | MB_ICONEXCLAMATION);
  edit->SetFocus();
  edit->SelectAll();
  return false;
}

wxString RealEntryText(double value) { return wxString::FromUTF8(RealText(value, kEntryDigits)); }
