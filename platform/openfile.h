// Opening a file only when it is a regular file. Opening never waits (a
// pipe without its other end, a device) and nothing but a regular file is
// read or written, so a pipe, /dev/zero or a folder named where a file is
// expected is refused at once instead of freezing its reader or writer.
#pragma once

#include "platform/api.h"

// The failure of a path that names something other than a regular file (a
// folder, a pipe, a device, a socket); no errno has this value.
inline constexpr int kNotRegularFile = -2;

// Opens `path` for reading (blocking reads, closed on exec): the
// descriptor, or -1 with `*error` set to the errno of the failure or to
// kNotRegularFile.
ORV_EXPORT int OpenRegularFile(const char* path, int* error);
// The same for writing (without creating or emptying the file).
ORV_EXPORT int OpenRegularFileForWriting(const char* path, int* error);
