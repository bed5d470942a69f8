// Files this process writes stop at `bytes` while the object lives: a write
// past it fails with EFBIG, as when the user's quota is used up. The signal
// such a write raises (SIGXFSZ) is left as the program set it at start-up,
// so a program that did not ignore it ends the test.
#pragma once

#include <sys/resource.h>

class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &m_old);
    const rlimit limit{bytes, m_old.rlim_max};
    applied = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
  }
  ~FileSizeLimit() { ::setrlimit(RLIMIT_FSIZE, &m_old); }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  bool applied = false;

 private:
  rlimit m_old{};
};
