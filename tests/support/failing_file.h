// File writers that fail on purpose: their bytes stop after `limit`, and
// the write then fails with ENOSPC ("disk full"). Tests hand them out where
// a command asks for the file it writes through: FailingFile for a whole
// file, FailingAppend for text added at a file's end.
#pragma once

#include <algorithm>
#include <cerrno>
#include <cstddef>

#include "platform/appendfile.h"
#include "platform/replacefile.h"

template <class Writer>
class FailingWriter : public Writer {
 public:
  FailingWriter(const char* path, std::size_t limit) : Writer(path), m_left(limit) {}

 protected:
  ssize_t WriteSome(int fd, const void* data, std::size_t size) override {
    if (m_left == 0) {
      errno = ENOSPC;
      return -1;
    }
    const std::size_t n = std::min(size, m_left);
    m_left -= n;
    return Writer::WriteSome(fd, data, n);
  }

 private:
  std::size_t m_left;
};

using FailingFile = FailingWriter<ReplacingFile>;
using FailingAppend = FailingWriter<AppendingFile>;
