// Whole-file writes that never leave a half-written file: the bytes go to a
// new file in the target's folder, named <target>.<pid>-<start>.<n>.tmp
// (the writing process's id and start time), which is flushed to disk and
// then renamed over the target; the folder is flushed
// after the rename, so a save reported done survives a power cut. The new
// file keeps the permission bits of the file it replaces (a new target gets
// 0666 less the umask). On any failure the temporary file is removed and
// the target stays as it was. A target that is a symbolic link stays one:
// the file it leads to is replaced, in that file's folder; a link that leads
// nowhere fails. Only a regular file is replaced: a pipe, a device, a
// folder or a socket at the target (or where its links lead) fails with
// kNotRegularFile (platform/openfile.h) and stays as it is. A replacement that succeeds also removes the temporary
// files of the same target that a process which has ended left behind (a
// crash in the middle of an earlier write), even when a later process has
// the same id.
//
//   ReplacingFile file(path);
//   ok = file.Write(...) && ... && file.Commit();
//
// Error() gives the errno (or kNotRegularFile) of the first failure for the
// caller's report.
#pragma once

#include <string>

#include "platform/filewriter.h"

class ORV_EXPORT ReplacingFile : public FileWriter {
 public:
  // Creates the temporary file beside `path` through `steps`.
  explicit ReplacingFile(const char* path, FileSteps& steps = SystemFileSteps());
  // Removes the temporary file unless it was committed.
  ~ReplacingFile() override;

 protected:
  // Removes the temporary file.
  void Undo() override;
  // Renames the flushed file over the target and flushes the folder.
  bool Finish() override;

 private:
  std::string target_;
  std::string temp_;
};

// The process id in `name` when it is a temporary file of a replacement of
// the file named `target` (both names without their folder): target's name,
// a point, the process id (and in the names of this program's writers a
// dash and the process's start time), a point, a number and ".tmp"; 0
// otherwise.
ORV_EXPORT long TemporaryFileOwner(const std::string& name, const std::string& target);

// The start time of process `pid` (in clock ticks since the machine
// started), 0 when it cannot be read (no such process).
ORV_EXPORT long long ProcessStartTime(long pid);

// Removes the temporary files of replacements of `target` (a path) that
// processes no longer running left behind: a name with a start time is a
// leftover unless its process runs and started then; one without, unless
// its process id is in use. The ones of this process and of running
// processes stay. Answers how many were removed.
ORV_EXPORT int RemoveStaleTemporaries(const std::string& target);
