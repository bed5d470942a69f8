#include "platform/appendfile.h"

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

#include "platform/openfile.h"

AppendingFile::AppendingFile(const char* path) {
  if (path == nullptr || *path == '\0') {
    Fail(ENOENT);
    return;
  }
  path_ = path;
  // Made here (O_EXCL): a failure removes it again; else the file as it is.
  fd_ = open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd_ >= 0) {
    created_ = true;
    length_ = 0;
    return;
  }
  if (errno != EEXIST) {
    Fail(errno);
    return;
  }
  // Only a regular file takes the text, and opening never waits (a pipe
  // without a reader).
  int error = 0;
  fd_ = OpenRegularFileForWriting(path, &error);
  if (fd_ < 0) {
    Fail(error);
    return;
  }
  const off_t end = lseek(fd_, 0, SEEK_END);
  if (end < 0) {
    Fail(errno);
    return;
  }
  length_ = end;
}

AppendingFile::~AppendingFile() {
  if (!Committed()) Undo();
}

void AppendingFile::Undo() {
  // The failure being undone is what the caller reports; a cut that fails
  // as well has nothing more to tell.
  if (length_ >= 0) {
    int cut = 0;
    if (created_) {
      cut = unlink(path_.c_str());
    } else if (fd_ >= 0) {
      cut = ftruncate(fd_, length_);
    } else {
      cut = truncate(path_.c_str(), length_);
    }
    static_cast<void>(cut);
    length_ = -1;
  }
  if (fd_ >= 0) {
    close(fd_);
    fd_ = -1;
  }
}
