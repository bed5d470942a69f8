#include "app/shell/bitmapfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <vector>

#include "app/kit/fileerror.h"
#include "platform/openfile.h"

namespace {

std::uint32_t U32(const unsigned char* p) {
  return p[0] | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[3]} << 24;
}
std::uint16_t U16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

constexpr std::size_t kFileHeader = 14;
constexpr std::int64_t kLargestSide = 65536;
// The bytes of the file header and the longest information header the
// check reads.
constexpr std::size_t kHeaderBytes = kFileHeader + 40;

// The check on the file's first `have` bytes (at least kHeaderBytes of
// them, or the whole file) and its length `size`: only the headers are
// looked at.
bool WholeBitmap(const unsigned char* data, std::size_t have, std::size_t size) {
  if (have < std::min<std::size_t>(size, kHeaderBytes)) return false;
  if (size < kFileHeader + 12 || data[0] != 'B' || data[1] != 'M') return false;
  const std::uint32_t offset = U32(data + 10);
  const std::uint32_t infoSize = U32(data + 14);
  if (infoSize != 12 && infoSize < 40) return false;
  if (size < kFileHeader + infoSize) return false;
  const unsigned char* info = data + kFileHeader;
  std::int64_t width = 0;
  std::int64_t height = 0;
  unsigned planes = 0;
  unsigned bits = 0;
  std::uint32_t compression = 0;
  std::uint32_t imageSize = 0;
  if (infoSize == 12) {
    width = U16(info + 4);
    height = U16(info + 6);
    planes = U16(info + 8);
    bits = U16(info + 10);
  } else {
    width = static_cast<std::int32_t>(U32(info + 4));
    height = static_cast<std::int32_t>(U32(info + 8));
    planes = U16(info + 12);
    bits = U16(info + 14);
    compression = U32(info + 16);
    imageSize = U32(info + 20);
  }
  if (height < 0) height = -height;
  if (width <= 0 || height == 0 || width > kLargestSide || height > kLargestSide || planes != 1) {
    return false;
  }
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return false;
  if (offset < kFileHeader + infoSize || offset > size) return false;
  std::int64_t pixels = 0;
  switch (compression) {
    case 0:  // rows padded to four bytes
    case 3:  // bit fields
      pixels = (width * bits + 31) / 32 * 4 * height;
      break;
    case 1:  // run-length, 8 bits
    case 2:  // run-length, 4 bits
      if (imageSize == 0 || (compression == 1 ? bits != 8 : bits != 4)) return false;
      pixels = imageSize;
      break;
    default: return false;
  }
  return pixels <= static_cast<std::int64_t>(size - offset);
}

}  // namespace

bool IsWholeBitmap(const unsigned char* data, std::size_t size) { return WholeBitmap(data, size, size); }

int CheckBitmapFile(const std::string& path) {
  int failure = 0;
  const int fd = OpenRegularFile(path.c_str(), &failure);
  if (fd < 0) return failure;
  // Only the headers are read: the pixels' place is checked against the
  // file's length, so a huge file is never read here.
  struct stat st;
  if (::fstat(fd, &st) != 0) {
    failure = errno;
    ::close(fd);
    return failure;
  }
  unsigned char header[kHeaderBytes];
  std::size_t have = 0;
  int error = 0;
  while (have < sizeof header) {
    const ssize_t n = ::read(fd, header + have, sizeof header - have);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) error = errno;
    if (n <= 0) break;
    have += static_cast<std::size_t>(n);
  }
  ::close(fd);
  if (error != 0) return error;
  return WholeBitmap(header, have, static_cast<std::size_t>(st.st_size)) ? 0 : kInvalidFileError;
}
