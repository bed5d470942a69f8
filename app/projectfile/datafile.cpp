#include "app/projectfile/datafile.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <exception>

#include "platform/numscan.h"
#include "platform/openfile.h"

namespace projectfile {
namespace {

bool MayStartNumber(char c) { return c == '+' || c == '-' || c == '.' || (c >= '0' && c <= '9'); }

// Room for the values of `expectedBytes` at the rate of the `values` read
// from the first `readBytes` (a tenth more; never more values than bytes).
void ReserveAtRate(std::vector<double>& values, std::size_t readBytes, std::size_t expectedBytes) {
  if (values.empty() || readBytes == 0 || expectedBytes <= readBytes) return;
  const double rate = static_cast<double>(values.size()) / static_cast<double>(readBytes);
  const double wanted = 1.1 * rate * static_cast<double>(expectedBytes) + 16.0;
  const std::size_t room = wanted < static_cast<double>(expectedBytes) ? static_cast<std::size_t>(wanted)
                                                                        : expectedBytes;
  try {
    values.reserve(room);
  } catch (const std::exception&) {
    // The vector grows as it fills instead.
  }
}

}  // namespace

DataNumbers ReadDataNumbers(const ByteSource& source, std::size_t longest, const ReadProgress& progress,
                            std::size_t expectedBytes) {
  DataNumbers out;
  if (longest < 1) longest = 1;
  const std::size_t capacity = 16 * longest;
  std::vector<char> buffer(capacity + 1);
  std::size_t fill = 0;
  std::size_t pos = 0;
  bool atEnd = false;

  // Moves the unread text to the front and reads until the buffer is full
  // or the stream ends; the text is always terminated.
  bool reserved = false;
  auto refill = [&] {
    if (progress && !progress(out.values.size())) {
      out.stopped = true;
      return false;
    }
    if (!reserved && out.bytes > 0) {
      ReserveAtRate(out.values, out.bytes - (fill - pos), expectedBytes);
      reserved = true;
    }
    std::memmove(buffer.data(), buffer.data() + pos, fill - pos);
    fill -= pos;
    pos = 0;
    while (!atEnd && fill < capacity) {
      const long n = source(buffer.data() + fill, capacity - fill);
      if (n < 0) {
        if (errno == EINTR) continue;
        out.error = errno != 0 ? errno : EIO;
        atEnd = true;
      } else if (n == 0) {
        atEnd = true;
      } else {
        fill += static_cast<std::size_t>(n);
        out.bytes += static_cast<std::size_t>(n);
      }
    }
    buffer[fill] = '\0';
    return true;
  };

  if (!refill()) return out;
  while (out.error == 0) {
    // A number is never cut by the buffer's end while the stream has more.
    if (!atEnd && fill - pos < longest && !refill()) break;
    if (pos >= fill || out.error != 0) break;
    const char* at = buffer.data() + pos;
    if (!MayStartNumber(*at)) {
      ++pos;
      continue;
    }
    double value = 0.0;
    const char* end = at;
    switch (ScanRealInText(at, &value, &end)) {
      case ScanResult::kNumber:
        out.values.push_back(value);
        pos += static_cast<std::size_t>(end - at);
        break;
      case ScanResult::kOverflow:
        ++out.overflows;
        pos += static_cast<std::size_t>(end - at);
        break;
      case ScanResult::kNoNumber: ++pos; break;
    }
  }
  return out;
}

DataNumbers ReadDataFile(const std::string& path, const ReadProgress& progress) {
  int error = 0;
  const int fd = OpenRegularFile(path.c_str(), &error);
  if (fd < 0) {
    DataNumbers failed;
    failed.error = error;
    return failed;
  }
  struct stat status {};
  const std::size_t length = fstat(fd, &status) == 0 && status.st_size > 0
                                 ? static_cast<std::size_t>(status.st_size)
                                 : 0;
  DataNumbers numbers = ReadDataNumbers([fd](char* buffer, std::size_t size) {
    return static_cast<long>(read(fd, buffer, size));
  }, kLongestNumber, progress, length);
  close(fd);
  return numbers;
}

}  // namespace projectfile
