// The error log library: one operation that appends a time-stamped line to
// "brclog.txt" in the program's folder (or, when that folder cannot be
// written, in $XDG_STATE_HOME/orvanta, by default ~/.local/state/orvanta).
#pragma once

#include "platform/api.h"

inline constexpr GUID kBrclogInterfaceId = {
    0x6f72766e, 0x0002, 0x4c6f, {0x67, 0x42, 0x72, 0x63, 0x6c, 0x6f, 0x67, 0x01}};

// Handshake: 1 when `id` is the library's identifier, 0 otherwise; the answer
// enables or disables ErrorLog for the whole process.
ORV_EXPORT int OpenBrclogInterface(const GUID& id);

// Appends one line "MM/DD/YYYY   hh:mm:ss   message\r\n" in local time; a
// message longer than 484 characters keeps its first 484. The file is started
// afresh when it is above 500000 bytes or was last written more than 30 days
// ago. False while the handshake flag is clear, for a null message, when the
// file cannot be created or written, or when another process holds the file
// for longer than a moment (that line is lost).
ORV_EXPORT bool ErrorLog(const char* message);

// Whether the handshake enabled the log (ErrorLog is then false only when
// the line could not be written).
ORV_EXPORT bool ErrorLogEnabled();

// Points the log at `folder` (for tests: each test program its own folder);
// the folder is not created and no other folder is tried (a folder too long
// for a path makes every line fail). Null or an empty text returns to the
// default folder. Works whatever the handshake flag.
ORV_EXPORT void SetErrorLogFolder(const char* folder);
