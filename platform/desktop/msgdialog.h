// The message boxes of the program as wx dialogs: installed with
// SetMessageBoxHook at start-up.
#pragma once

// Shows a modal wxMessageDialog over the active top-level window and answers
// IDOK, IDCANCEL, IDYES or IDNO.
int WxMessageBox(const char* text, const char* caption, unsigned type);
