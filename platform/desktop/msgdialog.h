// The message boxes of the program as wx dialogs: installed with
// SetMessageBoxHook at start-up.
#pragma once

// Shows a modal wxMessageDialog over the active top-level window and answers
// IDOK, IDCANCEL, IDYES or IDNO. Text and caption are UTF-8 where they are
// (file names and titles, shown as the desktop shows them), each other byte
// Windows-1252.
int WxMessageBox(const char* text, const char* caption, unsigned type);
