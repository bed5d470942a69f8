// Things that are no regular file, made in a test's own folder for a save
// to meet: a pipe (FIFO) and a character device node of the test's own with
// the null device's numbers, and symbolic links to them. A test never
// offers the system's /dev/null itself: run as root, a faulty writer would
// put a regular file in its place; it checks afterwards that /dev/null is
// still the null device.
#pragma once

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <string>

namespace oddfiles {

inline bool MakeFifo(const std::string& path) { return ::mkfifo(path.c_str(), 0600) == 0; }

// A character device node with the null device's numbers (1, 3); false
// where the process may not make one (it is not root).
inline bool MakeNullDevice(const std::string& path) {
  return ::mknod(path.c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0;
}

// What is at `path` itself (a link is not followed): its st_mode, 0 for
// nothing.
inline mode_t KindAt(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 ? st.st_mode & S_IFMT : 0;
}

// The null device, with its numbers, at `path` (links followed).
inline bool IsNullDevice(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISCHR(st.st_mode) && major(st.st_rdev) == 1 && minor(st.st_rdev) == 3;
}

// The system's /dev/null is still the null device.
inline bool SystemNullIsIntact() { return KindAt("/dev/null") == S_IFCHR && IsNullDevice("/dev/null"); }

// `link` is a symbolic link that still reads `target`.
inline bool LinksTo(const std::string& link, const std::string& target) {
  char buffer[4096];
  const ssize_t n = ::readlink(link.c_str(), buffer, sizeof buffer);
  return n >= 0 && std::string(buffer, static_cast<std::size_t>(n)) == target;
}

}  // namespace oddfiles
