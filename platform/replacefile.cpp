#include "platform/replacefile.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/openfile.h"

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

// A run of decimal digits from `at` to the next character of `stops` (or
// the end): its value, or -1 when the run is empty, holds another character
// or is too long. `at` moves past the run.
long long Digits(const std::string& text, std::size_t& at, const char* stops = ".") {
  long long value = 0;
  std::size_t n = 0;
  for (; at < text.size() && std::strchr(stops, text[at]) == nullptr; ++at, ++n) {
    if (text[at] < '0' || text[at] > '9' || n >= 18) return -1;
    value = value * 10 + (text[at] - '0');
  }
  return n == 0 ? -1 : value;
}

// Who wrote a temporary file: its process id, and the process's start time
// when the name holds one (0 otherwise).
struct Writer {
  long pid = 0;
  long long start = 0;
};

// The writer named in `name` when it is a temporary file of `target`:
// target's name, a point, the process id (with a dash and the process's
// start time in newer names), a point, a number and ".tmp".
Writer TemporaryFileWriter(const std::string& name, const std::string& target) {
  const std::string tail = ".tmp";
  if (target.empty() || name.size() <= target.size() + 1 + tail.size() ||
      name.compare(0, target.size(), target) != 0 || name[target.size()] != '.' ||
      name.compare(name.size() - tail.size(), tail.size(), tail) != 0) {
    return {};
  }
  const std::string middle = name.substr(target.size() + 1, name.size() - target.size() - 1 - tail.size());
  std::size_t at = 0;
  Writer writer;
  const long long pid = Digits(middle, at, ".-");
  if (pid <= 0 || pid > 0x7fffffff || at >= middle.size()) return {};
  if (middle[at] == '-') {
    ++at;
    writer.start = Digits(middle, at);
    if (writer.start < 0 || at >= middle.size()) return {};
  }
  ++at;  // the point before the number
  if (Digits(middle, at) < 0 || at != middle.size()) return {};
  writer.pid = static_cast<long>(pid);
  return writer;
}

// Whether the process that wrote a temporary file may still be writing it.
bool MayStillWrite(const Writer& writer) {
  if (writer.start != 0) {
    const long long start = ProcessStartTime(writer.pid);
    if (start > 0) return start == writer.start;
  }
  // (A process whose record cannot be read, say another user's, may run:
  // EPERM.)
  return kill(static_cast<pid_t>(writer.pid), 0) == 0 || errno != ESRCH;
}

// This process's part of its temporary files' names: its id, with its
// start time when known.
std::string OwnWriterName() {
  static const long long start = ProcessStartTime(static_cast<long>(getpid()));
  std::string name = std::to_string(static_cast<long>(getpid()));
  if (start > 0) name.append(1, '-').append(std::to_string(start));
  return name;
}

// The file that `path` names: `path` itself, or when it is a symbolic link
// the file the links lead to. 0, or the errno of a link that cannot be
// followed (one that leads nowhere, or round in a circle).
int FollowLinks(const char* path, std::string* file) {
  *file = path;
  struct stat st;
  if (lstat(path, &st) != 0 || !S_ISLNK(st.st_mode)) return 0;
  char* resolved = realpath(path, nullptr);
  if (resolved == nullptr) return errno != 0 ? errno : ENOENT;
  *file = resolved;
  std::free(resolved);
  return 0;
}

// 0 when `path` names nothing or a regular file, which a new file may
// replace; kNotRegularFile for anything else (a pipe, a device, a folder, a
// socket), which a rename would put out of its place.
int Replaceable(const std::string& path) {
  struct stat st;
  if (lstat(path.c_str(), &st) != 0) return 0;
  return S_ISREG(st.st_mode) ? 0 : kNotRegularFile;
}

}  // namespace

long long ProcessStartTime(long pid) {
  const std::string path = "/proc/" + std::to_string(pid) + "/stat";
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 0;
  char buffer[1024];
  const ssize_t n = read(fd, buffer, sizeof buffer - 1);
  close(fd);
  if (n <= 0) return 0;
  const std::string stat(buffer, static_cast<std::size_t>(n));
  // After the command's name (in parentheses, which it may hold itself):
  // the state, then 18 more fields before the start time.
  std::size_t at = stat.rfind(')');
  for (int field = 0; field < 20 && at != std::string::npos; ++field) at = stat.find(' ', at + 1);
  if (at == std::string::npos) return 0;
  ++at;
  const long long start = Digits(stat, at, " ");
  return start > 0 ? start : 0;
}

long TemporaryFileOwner(const std::string& name, const std::string& target) {
  return TemporaryFileWriter(name, target).pid;
}

int RemoveStaleTemporaries(const std::string& target) {
  const std::string folder = FolderOf(target);
  const std::string name = NameOf(target);
  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr) return 0;
  int removed = 0;
  while (const dirent* entry = readdir(dir)) {
    const Writer writer = TemporaryFileWriter(entry->d_name, name);
    if (writer.pid == 0 || MayStillWrite(writer)) continue;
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
  // A symbolic link stays: the file it leads to is replaced.
  int error = FollowLinks(path, &target_);
  if (error == 0) error = Replaceable(target_);
  if (error != 0) {
    Fail(error);
    return;
  }
  // A name of our own in the target's folder, so that the rename stays
  // within one file system. The creation never takes over an existing file.
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp_ = target_ + "." + OwnWriterName() + "." + std::to_string(g_sequence.fetch_add(1)) + ".tmp";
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
  // Asked again just before the rename: something may have taken the
  // file's place while it was written.
  if (const int error = Replaceable(target_)) {
    Fail(error);
    return false;
  }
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
