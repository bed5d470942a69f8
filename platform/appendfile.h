// Text added at the end of a file, all or nothing: the file (made when it
// is missing) takes the bytes at its end, and Commit flushes them to disk.
// On any failure, or when the writer is dropped before Commit, the file is
// cut back to the length it had, or removed when this writer made it, so no
// part of the text is left behind. Only a regular file is appended to: a
// pipe, a device, a folder or a socket at the path fails with
// kNotRegularFile (platform/openfile.h) at once, never waiting for a
// reader.
//
//   AppendingFile file(path);
//   ok = file.Write(...) && file.Commit();
//
// Error() gives the errno of the first failure for the caller's report.
#pragma once

#include <string>

#include <sys/types.h>

#include "platform/filewriter.h"

class ORV_EXPORT AppendingFile : public FileWriter {
 public:
  // Opens `path` for writing at its end, making it when it is missing.
  explicit AppendingFile(const char* path);
  // Undoes the writing unless it was committed.
  ~AppendingFile() override;

 protected:
  // Cuts the file back to its old length (removes it when made here).
  void Undo() override;

 private:
  std::string path_;
  off_t length_ = -1;  // the length before writing; -1 while nothing is to undo
  bool created_ = false;
};
