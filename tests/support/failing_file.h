// A whole-file writer that fails on purpose: its bytes stop after `limit`,
// and the write then fails with ENOSPC ("disk full"). Tests hand it out
// where a command asks for the file it writes through.
#pragma once

#include <algorithm>
#include <cerrno>
#include <cstddef>

#include "platform/replacefile.h"

class FailingFile : public ReplacingFile {
 public:
  FailingFile(const char* path, std::size_t limit) : ReplacingFile(path), m_left(limit) {}

 protected:
  ssize_t WriteSome(int fd, const void* data, std::size_t size) override {
    if (m_left == 0) {
      errno = ENOSPC;
      return -1;
    }
    const std::size_t n = std::min(size, m_left);
    m_left -= n;
    return ReplacingFile::WriteSome(fd, data, n);
  }

 private:
  std::size_t m_left;
};
