// Whole-file writes that never leave a half-written file: the bytes go to a
// new file in the target's folder, which is flushed and then renamed over
// the target. The new file keeps the permission bits of the file it replaces
// (a new target gets 0666 less the umask). On any failure the temporary file
// is removed and the target stays as it was.
//
//   ReplacingFile file(path);
//   ok = file.Write(...) && ... && file.Commit();
//
// Error() gives the errno of the first failure for the caller's report.
#pragma once

#include <cstddef>
#include <string>

#include <sys/types.h>

#include "platform/api.h"

class ORV_EXPORT ReplacingFile {
 public:
  // Creates the temporary file beside `path`.
  explicit ReplacingFile(const char* path);
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;
  // Removes the temporary file unless it was committed.
  virtual ~ReplacingFile();

  // Appends `size` bytes; false once anything has failed.
  bool Write(const void* data, std::size_t size);
  // Flushes, closes and renames the file over the target; false when this or
  // anything before failed.
  bool Commit();

  // No failure so far.
  bool Good() const { return error_ == 0; }
  // The errno of the first failure, 0 when none.
  int Error() const { return error_; }

 protected:
  // Writes some of `size` bytes to `fd` as write(2) does: the number
  // written, or -1 with errno set. Tests replace it to fail on purpose.
  virtual ssize_t WriteSome(int fd, const void* data, std::size_t size);

 private:
  void Fail(int error);
  void Discard();

  std::string target_;
  std::string temp_;
  int fd_ = -1;
  int error_ = 0;
  bool committed_ = false;
};
