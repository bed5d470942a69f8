// A real number typed into an edit control, read as the dialogs read one:
// the whole text (blanks around it aside) must be one number.
#pragma once

#include <wx/string.h>

class wxTextCtrl;

// Reads `text`; false when it is not exactly one number.
bool ReadRealEntry(const wxString& text, double* value);
// Reads the edit's text; when it is no number, says so in a warning box and
// puts the focus on the edit.
bool TakeRealEntry(wxTextCtrl* edit, double* value);
// The text an edit shows for `value` (15 significant digits).
wxString RealEntryText(double value);
