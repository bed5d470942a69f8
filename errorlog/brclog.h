// The error log library: one operation that appends a time-stamped line to
// "brclog.txt" in the program's folder.
#pragma once

#include "platform/api.h"

inline constexpr GUID kBrclogInterfaceId = {
    0x6f72766e, 0x0002, 0x4c6f, {0x67, 0x42, 0x72, 0x63, 0x6c, 0x6f, 0x67, 0x01}};

// Handshake: 1 when `id` is the library's identifier, 0 otherwise; the answer
// enables or disables ErrorLog for the whole process.
ORV_EXPORT int OpenBrclogInterface(const GUID& id);

// Appends one line "MM/DD/YYYY   hh:mm:ss   message\r\n". False while the
// handshake flag is clear or when the file cannot be created or written.
ORV_EXPORT bool ErrorLog(const char* message);

// Points the log at `folder` (for tests: each test program its own folder);
// null returns to the default folder.
ORV_EXPORT void SetErrorLogFolder(const char* folder);
