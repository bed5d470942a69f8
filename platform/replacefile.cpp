#include "platform/replacefile.h"

#include <atomic>
#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::atomic<unsigned> g_sequence{0};

}  // namespace

ReplacingFile::ReplacingFile(const char* path) {
  if (path == nullptr || *path == '\0') {
    Fail(ENOENT);
    return;
  }
  target_ = path;
  // A name of our own in the target's folder, so that the rename stays
  // within one file system. O_EXCL never takes over an existing file.
  for (int attempt = 0; attempt < 100; ++attempt) {
    char suffix[64];
    std::snprintf(suffix, sizeof suffix, ".%ld.%u.tmp", static_cast<long>(getpid()),
                  g_sequence.fetch_add(1));
    temp_ = target_ + suffix;
    fd_ = open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd_ >= 0 || errno != EEXIST) break;
  }
  if (fd_ < 0) {
    temp_.clear();
    Fail(errno != 0 ? errno : EIO);
    return;
  }
  struct stat old;
  if (stat(target_.c_str(), &old) == 0 && S_ISREG(old.st_mode) &&
      fchmod(fd_, old.st_mode & 07777) != 0) {
    Fail(errno);
  }
}

ReplacingFile::~ReplacingFile() {
  if (!Committed()) Undo();
}

bool ReplacingFile::Finish() {
  if (rename(temp_.c_str(), target_.c_str()) != 0) {
    Fail(errno);
    return false;
  }
  return true;
}

void ReplacingFile::Undo() {
  if (fd_ >= 0) {
    close(fd_);
    fd_ = -1;
  }
  if (!temp_.empty()) {
    unlink(temp_.c_str());
    temp_.clear();
  }
}
