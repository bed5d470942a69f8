// The error log: one time-stamped line per call, appended to "brclog.txt".
//
// The file lives in the running program's own folder. When that folder cannot
// be written (an installed program), the line goes to the user's state folder
// instead: $XDG_STATE_HOME/orvanta, or ~/.local/state/orvanta, created when
// missing. The file is opened and closed on every call; an advisory lock keeps
// the lines of two processes apart.
#include "errorlog/brclog.h"

#include <fcntl.h>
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
#include <string>

#include "shared/package.h"

namespace {

constexpr int kLineCapacity = 512;
constexpr long long kRestartSize = 500000;               // bytes
constexpr long long kRestartAge = 30LL * 24 * 60 * 60;   // seconds
constexpr int kLockTries = 100;                          // 5 ms apart
const char kFileName[] = "brclog.txt";

std::atomic<int> g_interfaceOpen{0};

std::mutex g_folderMutex;
bool g_folderSet = false;
std::string g_folder;

enum class WriteResult { Written, CannotOpen, Failed };

// The folder holding the running program, with a trailing '/'; empty when
// it cannot be found.
std::string ProgramFolder() {
  char path[4096];
  ssize_t n = readlink("/proc/self/exe", path, sizeof(path) - 1);
  if (n <= 0) return std::string();
  std::string exe(path, static_cast<std::size_t>(n));
  std::size_t slash = exe.rfind('/');
  if (slash == std::string::npos) return std::string();
  return exe.substr(0, slash + 1);
}

// Creates every missing folder of `path` (an absolute path).
bool MakeFolders(const std::string& path) {
  if (path.empty() || path[0] != '/') return false;
  std::size_t pos = 1;
  while (pos <= path.size()) {
    std::size_t next = path.find('/', pos);
    if (next == std::string::npos) next = path.size();
    std::string part = path.substr(0, next);
    if (next > pos && mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
    pos = next + 1;
  }
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The user's state folder for the log, created when missing; empty when
// there is none.
std::string StateFolder() {
  std::string base;
  const char* state = std::getenv("XDG_STATE_HOME");
  if (state != nullptr && state[0] == '/') {
    base = state;
  } else {
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] != '/') return std::string();
    base = std::string(home) + "/.local/state";
  }
  std::string folder = base + "/orvanta";
  if (!MakeFolders(folder)) return std::string();
  return folder + "/";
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

WriteResult WriteLine(const std::string& folder, const char* line, std::size_t length,
                      const struct timespec& now) {
  std::string path = folder + kFileName;
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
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

}  // namespace

int OpenBrclogInterface(const GUID& id) {
  int open = SameGuid(id, kBrclogInterfaceId) ? 1 : 0;
  g_interfaceOpen.store(open);
  return open;
}

void SetErrorLogFolder(const char* folder) {
  std::lock_guard<std::mutex> hold(g_folderMutex);
  g_folderSet = folder != nullptr && folder[0] != '\0';
  g_folder = g_folderSet ? folder : "";
  if (!g_folder.empty() && g_folder.back() != '/') g_folder += '/';
}

bool ErrorLog(const char* message) {
  if (g_interfaceOpen.load() == 0 || message == nullptr) return false;

  struct timespec now;
  clock_gettime(CLOCK_REALTIME, &now);
  time_t seconds = now.tv_sec;
  struct tm local;
  if (localtime_r(&seconds, &local) == nullptr) return false;

  // "MM/DD/YYYY   hh:mm:ss   " takes 24 characters. A line holds at most
  // 510 characters with its "\r\n", so a message keeps its first 484
  // characters and a longer one is cut there; the line end is always written.
  CharPackage line(kLineCapacity);
  int stamp = std::snprintf(line.data, static_cast<std::size_t>(line.size), "%02u/%02u/%04u   %02u:%02u:%02u   ",
                            static_cast<unsigned>(local.tm_mon + 1), static_cast<unsigned>(local.tm_mday),
                            static_cast<unsigned>(local.tm_year + 1900), static_cast<unsigned>(local.tm_hour),
                            static_cast<unsigned>(local.tm_min), static_cast<unsigned>(local.tm_sec));
  if (stamp < 0 || stamp > kLineCapacity - 4) return false;
  std::size_t room = static_cast<std::size_t>(kLineCapacity - 4 - stamp);
  std::size_t keep = strnlen(message, room);
  std::memcpy(line.data + stamp, message, keep);
  std::memcpy(line.data + stamp + keep, "\r\n", 3);
  std::size_t length = static_cast<std::size_t>(stamp) + keep + 2;

  std::string folder;
  bool chosen;
  {
    std::lock_guard<std::mutex> hold(g_folderMutex);
    chosen = g_folderSet;
    folder = g_folder;
  }
  if (chosen) return WriteLine(folder, line.data, length, now) == WriteResult::Written;

  WriteResult result = WriteResult::CannotOpen;
  folder = ProgramFolder();
  if (!folder.empty()) result = WriteLine(folder, line.data, length, now);
  if (result == WriteResult::CannotOpen) {
    folder = StateFolder();
    if (!folder.empty()) result = WriteLine(folder, line.data, length, now);
  }
  return result == WriteResult::Written;
}
