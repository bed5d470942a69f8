// Message boxes shown by the libraries go through one process-wide hook.
// The default hook records the call and writes it to stderr; it never blocks.
// The program installs a real dialog.
#pragma once

#include <string>
#include <vector>

#include "platform/api.h"

enum : unsigned {
  MB_OK = 0x0,
  MB_OKCANCEL = 0x1,
  MB_YESNOCANCEL = 0x3,
  MB_YESNO = 0x4,
  MB_ICONERROR = 0x10,
  MB_ICONQUESTION = 0x20,
  MB_ICONEXCLAMATION = 0x30,
  MB_ICONINFORMATION = 0x40,
};
enum : int { IDOK = 1, IDCANCEL = 2, IDYES = 6, IDNO = 7 };

using MessageBoxHook = int (*)(const char* text, const char* caption, unsigned type);

struct MessageBoxRecord {
  std::string text;
  std::string caption;
  unsigned type;
};

// Shows a message box through the installed hook; returns the hook's answer
// (the default hook answers IDOK).
ORV_EXPORT int ShowMessageBox(const char* text, const char* caption, unsigned type);
// Installs `hook` (null restores the default) and returns the previous one.
ORV_EXPORT MessageBoxHook SetMessageBoxHook(MessageBoxHook hook);
// The calls recorded by the default hook since the last call; clears the record.
ORV_EXPORT std::vector<MessageBoxRecord> TakeRecordedMessageBoxes();
