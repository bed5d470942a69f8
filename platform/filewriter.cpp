/*
 * Writes a file's bytes through replaceable system-call steps. Write repeats until everything is
 * accepted; Commit then syncs, closes and calls Finish, in that order. A failed write, sync or
 * close goes to Fail, which keeps the first error and runs the derived class's Undo.
 */
#include "platform/filewriter.h"

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

FileSteps::~FileSteps() = default;

int FileSteps::Create(const char* path, int mode) {
  return open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, static_cast<mode_t>(mode));
}

ssize_t FileSteps::Write(int fd, const void* data, std::size_t size) { return write(fd, data, size); }

int FileSteps::SyncFile(int fd) { return fsync(fd); }

int FileSteps::Close(int fd) { return close(fd); }

int FileSteps::Rename(const char* from, const char* to) { return rename(from, to); }

int FileSteps::SyncFolder(const char* folder) {
  const int fd = open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return -1;
  const int synced = fsync(fd);
  // close may change errno, so the result of fsync is put back for the caller.
  const int error = errno;
  close(fd);
  errno = error;
  return synced;
}

FileSteps& SystemFileSteps() {
  static FileSteps steps;
  return steps;
}

FileWriter::~FileWriter() = default;

ssize_t FileWriter::WriteSome(int fd, const void* data, std::size_t size) {
  return steps_->Write(fd, data, size);
}

bool FileWriter::Write(const void* data, std::size_t size) {
  if (!Good()) return false;
  const char* p = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t n = WriteSome(fd_, p, size);
    if (n < 0) {
      // A signal came before any byte was written; p and size still hold, so the same call is
      // repeated.
      if (errno == EINTR) continue;
      Fail(errno != 0 ? errno : EIO);
      return false;
    }
    if (n == 0) {
      // A write of 0 bytes sets no errno, and retrying it could loop forever.
      Fail(ENOSPC);
      return false;
    }
    p += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

bool FileWriter::Commit() {
  if (!Good() || committed_) return Good() && committed_;
  if (steps_->SyncFile(fd_) != 0) {
    Fail(errno);
    return false;
  }
  const int fd = fd_;
  // Cleared before the close, so that the Undo run by Fail finds no descriptor to close twice.
  fd_ = -1;
  if (steps_->Close(fd) != 0) {
    Fail(errno);
    return false;
  }
  if (!Finish()) return false;
  committed_ = true;
  return true;
}

void FileWriter::Fail(int error) {
  if (error_ == 0) error_ = error != 0 ? error : EIO;
  Undo();
}
