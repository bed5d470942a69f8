#include "platform/replacefile.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::atomic<unsigned> g_sequence{0};

// The folder of `path` ("." for a bare name) and its file name.
std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A run of decimal digits from `at` to the next '.' (or the end): its
// value, or -1 when the run is empty, holds another character or is too
// long. `at` moves past the run.
long Digits(const std::string& text, std::size_t& at) {
  long value = 0;
  std::size_t n = 0;
  for (; at < text.size() && text[at] != '.'; ++at, ++n) {
    if (text[at] < '0' || text[at] > '9' || n >= 10) return -1;
    value = value * 10 + (text[at] - '0');
  }
  return n == 0 ? -1 : value;
}

}  // namespace

long TemporaryFileOwner(const std::string& name, const std::string& target) {
  const std::string tail = ".tmp";
  if (target.empty() || name.size() <= target.size() + 1 + tail.size() ||
      name.compare(0, target.size(), target) != 0 || name[target.size()] != '.' ||
      name.compare(name.size() - tail.size(), tail.size(), tail) != 0) {
    return 0;
  }
  const std::string middle = name.substr(target.size() + 1, name.size() - target.size() - 1 - tail.size());
  std::size_t at = 0;
  const long pid = Digits(middle, at);
  if (pid <= 0 || at >= middle.size()) return 0;
  ++at;  // the point between the two numbers
  if (Digits(middle, at) < 0 || at != middle.size()) return 0;
  return pid;
}

int RemoveStaleTemporaries(const std::string& target) {
  const std::string folder = FolderOf(target);
  const std::string name = NameOf(target);
  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr) return 0;
  int removed = 0;
  const long self = static_cast<long>(getpid());
  while (const dirent* entry = readdir(dir)) {
    const long owner = TemporaryFileOwner(entry->d_name, name);
    if (owner == 0 || owner == self) continue;
    // A process that still runs may be writing it (EPERM: running, another user's).
    if (kill(static_cast<pid_t>(owner), 0) == 0 || errno != ESRCH) continue;
    struct stat st;
    if (fstatat(dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) continue;
    if (unlinkat(dirfd(dir), entry->d_name, 0) == 0) ++removed;
  }
  closedir(dir);
  return removed;
}

ReplacingFile::ReplacingFile(const char* path, FileSteps& steps) : FileWriter(steps) {
  if (path == nullptr || *path == '\0') {
    Fail(ENOENT);
    return;
  }
  target_ = path;
  // A name of our own in the target's folder, so that the rename stays
  // within one file system. The creation never takes over an existing file.
  for (int attempt = 0; attempt < 100; ++attempt) {
    char suffix[64];
    std::snprintf(suffix, sizeof suffix, ".%ld.%u.tmp", static_cast<long>(getpid()),
                  g_sequence.fetch_add(1));
    temp_ = target_ + suffix;
    fd_ = steps_->Create(temp_.c_str(), 0666);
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
  if (steps_->Rename(temp_.c_str(), target_.c_str()) != 0) {
    Fail(errno);
    return false;
  }
  temp_.clear();
  // The rename is only on disk once the folder is. A file system that
  // cannot flush a folder (or a folder we may not read) has nothing more to
  // do; a failing disk is reported.
  if (steps_->SyncFolder(FolderOf(target_).c_str()) != 0 && errno == EIO) {
    Fail(EIO);
    return false;
  }
  RemoveStaleTemporaries(target_);
  return true;
}

void ReplacingFile::Undo() {
  if (fd_ >= 0) {
    steps_->Close(fd_);
    fd_ = -1;
  }
  if (!temp_.empty()) {
    unlink(temp_.c_str());
    temp_.clear();
  }
}
