#include "platform/filewriter.h"

#include <cerrno>

#include <unistd.h>

FileWriter::~FileWriter() = default;

ssize_t FileWriter::WriteSome(int fd, const void* data, std::size_t size) { return write(fd, data, size); }

bool FileWriter::Write(const void* data, std::size_t size) {
  if (!Good()) return false;
  const char* p = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t n = WriteSome(fd_, p, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      Fail(errno != 0 ? errno : EIO);
      return false;
    }
    if (n == 0) {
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
  if (fsync(fd_) != 0) {
    Fail(errno);
    return false;
  }
  const int fd = fd_;
  fd_ = -1;
  if (close(fd) != 0) {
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
