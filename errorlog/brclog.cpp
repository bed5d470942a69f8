// The error log: one time-stamped line per call, appended to "brclog.txt".
//
// The file lives in the running program's own folder. When that folder cannot
// be written (an installed program), the line goes to the user's state folder
// instead: $XDG_STATE_HOME/orvanta, or ~/.local/state/orvanta, created when
// missing. The file is opened and closed on every call; an advisory lock keeps
// the lines of two processes apart.
//
// Writing a line takes nothing from the heap: the faults most worth logging
// include an exhausted heap, and nothing may leave the library as an
// exception.
#include "errorlog/brclog.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>

namespace {

constexpr int kLineCapacity = 512;
constexpr long long kRestartSize = 500000;               // bytes
constexpr long long kRestartAge = 30LL * 24 * 60 * 60;   // seconds
constexpr int kLockTries = 100;                          // 5 ms apart
const char kFileName[] = "brclog.txt";
// A folder with its trailing '/' and the file name fit in a path of this size.
constexpr std::size_t kPathCapacity = PATH_MAX;
constexpr std::size_t kFolderCapacity = kPathCapacity - sizeof(kFileName);

std::atomic<int> g_interfaceOpen{0};

std::mutex g_folderMutex;
bool g_folderSet = false;
bool g_folderUsable = false;  // false for a folder too long for a path
char g_folder[kFolderCapacity] = "";

enum class WriteResult { Written, CannotOpen, Failed };

// Copies `text` into out (capacity size) and appends a '/' when it does not
// end with one; false when the result would not fit.
bool CopyFolder(const char* text, char* out, std::size_t size) {
  const std::size_t length = std::strlen(text);
  const bool slash = length > 0 && text[length - 1] == '/';
  if (length + (slash ? 0 : 1) + 1 > size) return false;
  std::memcpy(out, text, length);
  std::size_t end = length;
  if (!slash) out[end++] = '/';
  out[end] = '\0';
  return true;
}

// The folder holding the running program, with a trailing '/', into out;
// false when it cannot be found.
bool ProgramFolder(char* out, std::size_t size) {
  char path[kPathCapacity];
  ssize_t n = readlink("/proc/self/exe", path, sizeof(path) - 1);
  if (n <= 0) return false;
  path[n] = '\0';
  char* slash = std::strrchr(path, '/');
  if (slash == nullptr) return false;
  const std::size_t length = static_cast<std::size_t>(slash - path) + 1;
  if (length + 1 > size) return false;
  std::memcpy(out, path, length);
  out[length] = '\0';
  return true;
}

// Creates every missing folder of `path` (an absolute path without a
// trailing '/', modified while it works and restored).
bool MakeFolders(char* path) {
  if (path[0] != '/') return false;
  for (char* p = path + 1;; ++p) {
    if (*p != '/' && *p != '\0') continue;
    const char kept = *p;
    *p = '\0';
    const bool made = p[-1] == '/' || mkdir(path, 0700) == 0 || errno == EEXIST;
    *p = kept;
    if (!made) return false;
    if (kept == '\0') break;
  }
  struct stat st;
  return stat(path, &st) == 0 && S_ISDIR(st.st_mode);
}

// The user's state folder for the log with a trailing '/', created when
// missing, into out; false when there is none.
bool StateFolder(char* out, std::size_t size) {
  const char* state = std::getenv("XDG_STATE_HOME");
  int length;
  if (state != nullptr && state[0] == '/') {
    length = std::snprintf(out, size, "%s/orvanta", state);
  } else {
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] != '/') return false;
    length = std::snprintf(out, size, "%s/.local/state/orvanta", home);
  }
  if (length < 0 || static_cast<std::size_t>(length) + 2 > size) return false;
  if (!MakeFolders(out)) return false;
  out[length] = '/';
  out[length + 1] = '\0';
  return true;
}

// Takes the file's advisory lock, waiting a little for another writer; never
// blocks for good.
bool Lock(int fd) {
  for (int i = 0; i < kLockTries; ++i) {
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK) return false;
    struct timespec pause = {0, 5 * 1000 * 1000};
    nanosleep(&pause, nullptr);
  }
  return false;
}

// A log is started afresh when it has grown above its limit or was last
// written more than 30 days ago.
bool NeedsRestart(const struct stat& st, const struct timespec& now) {
  if (static_cast<long long>(st.st_size) > kRestartSize) return true;
  long long seconds = static_cast<long long>(now.tv_sec) - static_cast<long long>(st.st_mtim.tv_sec);
  long long nanos = static_cast<long long>(now.tv_nsec) - static_cast<long long>(st.st_mtim.tv_nsec);
  if (seconds > kRestartAge + 1) return true;
  if (seconds < kRestartAge - 1) return false;
  return seconds * 1000000000LL + nanos > kRestartAge * 1000000000LL;
}

bool WriteAll(int fd, const char* text, std::size_t length) {
  while (length > 0) {
    ssize_t n = write(fd, text, length);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) return false;
    text += n;
    length -= static_cast<std::size_t>(n);
  }
  return true;
}

WriteResult WriteLine(const char* folder, const char* line, std::size_t length,
                      const struct timespec& now) {
  char path[kPathCapacity];
  const int made = std::snprintf(path, sizeof(path), "%s%s", folder, kFileName);
  if (made < 0 || static_cast<std::size_t>(made) >= sizeof(path)) return WriteResult::CannotOpen;
  int fd = open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) return WriteResult::CannotOpen;
  bool ok = Lock(fd);
  if (ok) {
    struct stat st;
    ok = fstat(fd, &st) == 0;
    if (ok && S_ISREG(st.st_mode) && NeedsRestart(st, now)) ok = ftruncate(fd, 0) == 0;
    if (ok) ok = WriteAll(fd, line, length);
  }
  if (close(fd) != 0) ok = false;  // also releases the lock
  return ok ? WriteResult::Written : WriteResult::Failed;
}

bool WriteMessage(const char* message) {
  struct timespec now;
  clock_gettime(CLOCK_REALTIME, &now);
  time_t seconds = now.tv_sec;
  struct tm local;
  if (localtime_r(&seconds, &local) == nullptr) return false;

  // "MM/DD/YYYY   hh:mm:ss   " takes 24 characters. A line holds at most
  // 510 characters with its "\r\n", so a message keeps its first 484
  // characters and a longer one is cut there; the line end is always written.
  char line[kLineCapacity];
  int stamp = std::snprintf(line, sizeof(line), "%02u/%02u/%04u   %02u:%02u:%02u   ",
                            static_cast<unsigned>(local.tm_mon + 1), static_cast<unsigned>(local.tm_mday),
                            static_cast<unsigned>(local.tm_year + 1900), static_cast<unsigned>(local.tm_hour),
                            static_cast<unsigned>(local.tm_min), static_cast<unsigned>(local.tm_sec));
  if (stamp < 0 || stamp > kLineCapacity - 4) return false;
  std::size_t room = static_cast<std::size_t>(kLineCapacity - 4 - stamp);
  std::size_t keep = strnlen(message, room);
  std::memcpy(line + stamp, message, keep);
  std::memcpy(line + stamp + keep, "\r\n", 3);
  std::size_t length = static_cast<std::size_t>(stamp) + keep + 2;

  char folder[kFolderCapacity];
  bool chosen;
  {
    std::lock_guard<std::mutex> hold(g_folderMutex);
    chosen = g_folderSet;
    if (chosen && !g_folderUsable) return false;
    if (chosen) std::memcpy(folder, g_folder, sizeof(folder));
  }
  if (chosen) return WriteLine(folder, line, length, now) == WriteResult::Written;

  WriteResult result = WriteResult::CannotOpen;
  if (ProgramFolder(folder, sizeof(folder))) result = WriteLine(folder, line, length, now);
  if (result == WriteResult::CannotOpen && StateFolder(folder, sizeof(folder))) {
    result = WriteLine(folder, line, length, now);
  }
  return result == WriteResult::Written;
}

}  // namespace

int OpenBrclogInterface(const GUID& id) {
  int open = SameGuid(id, kBrclogInterfaceId) ? 1 : 0;
  g_interfaceOpen.store(open);
  return open;
}

bool ErrorLogEnabled() { return g_interfaceOpen.load() != 0; }

void SetErrorLogFolder(const char* folder) {
  try {
    std::lock_guard<std::mutex> hold(g_folderMutex);
    g_folderSet = folder != nullptr && folder[0] != '\0';
    g_folderUsable = g_folderSet && CopyFolder(folder, g_folder, sizeof(g_folder));
    if (!g_folderUsable) g_folder[0] = '\0';
  } catch (...) {
    // The lock could not be taken: the folder stays as it was.
  }
}

bool ErrorLog(const char* message) {
  if (g_interfaceOpen.load() == 0 || message == nullptr) return false;
  try {
    return WriteMessage(message);
  } catch (...) {
    return false;
  }
}
