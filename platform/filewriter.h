// What the program's file writers share: the bytes handed to Write are
// written whole (a short write goes on where it stopped), the errno of the
// first failure is kept for the caller's report, and on any failure the
// writer puts the file back as it found it (Undo). The writers:
// ReplacingFile (platform/replacefile.h) for whole files, AppendingFile
// (platform/appendfile.h) for text added at a file's end.
#pragma once

#include <cstddef>

#include <sys/types.h>

#include "platform/api.h"

// The system calls the file writers make, one function each, so that a test
// can watch their order or stop the process between two of them. Each
// answers as the call it stands for: -1 with errno set on a failure.
class ORV_EXPORT FileSteps {
 public:
  virtual ~FileSteps();
  // open(2) of a file that must not exist yet, for writing.
  virtual int Create(const char* path, int mode);
  virtual ssize_t Write(int fd, const void* data, std::size_t size);
  // fsync(2) of the written file.
  virtual int SyncFile(int fd);
  virtual int Close(int fd);
  virtual int Rename(const char* from, const char* to);
  // Flushes a folder's entries to disk (after a rename in it).
  virtual int SyncFolder(const char* folder);
};

// The steps as the system takes them.
ORV_EXPORT FileSteps& SystemFileSteps();

class ORV_EXPORT FileWriter {
 public:
  FileWriter(const FileWriter&) = delete;
  FileWriter& operator=(const FileWriter&) = delete;
  virtual ~FileWriter();

  // Writes all `size` bytes; false once anything has failed.
  bool Write(const void* data, std::size_t size);
  // Flushes what was written to disk, closes the file and makes it the
  // file's content for good (Finish); false when this or anything before
  // failed.
  bool Commit();

  // No failure so far.
  bool Good() const { return error_ == 0; }
  // The errno of the first failure (or kNotRegularFile, platform/openfile.h),
  // 0 when none.
  int Error() const { return error_; }

 protected:
  FileWriter() = default;
  explicit FileWriter(FileSteps& steps) : steps_(&steps) {}

  // Writes some of `size` bytes to `fd` as write(2) does (through the
  // steps): the number written, or -1 with errno set. Tests replace it to
  // fail on purpose.
  virtual ssize_t WriteSome(int fd, const void* data, std::size_t size);
  // Keeps `error` (EIO for 0) unless an earlier failure was kept, and undoes
  // the writing.
  void Fail(int error);
  // Leaves the target as it was before this writer and closes fd_; may run
  // more than once.
  virtual void Undo() = 0;
  // The last step of Commit, after the file was flushed and closed; false
  // (after Fail) when it failed.
  virtual bool Finish() { return true; }
  bool Committed() const { return committed_; }

  // The file the bytes go to (-1: none open).
  int fd_ = -1;
  FileSteps* steps_ = &SystemFileSteps();

 private:
  int error_ = 0;
  bool committed_ = false;
};
