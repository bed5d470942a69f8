/*
 * Turns a caller's pixel rows into a BMP file. The constructor checks the picture and fills the
 * information header, or sets a failure flag that makes every later write return false and the
 * file size 0. Writing then sends file header, information header and pixel rows in that order,
 * and commits only after each write has succeeded. The pixels are read during writing, not copied
 * earlier, so they must outlive the object's last write.
 */
#include "graphs/savegraph.h"

#include <cstring>
#include <new>
#include <vector>

#include "platform/replacefile.h"

namespace {

// The largest file a BMP header can describe (sizes are 32-bit).
constexpr long long kLargestFile = 0x7FFFFFFFLL;

void Put16(unsigned char* p, unsigned v) {
  p[0] = static_cast<unsigned char>(v & 0xFF);
  p[1] = static_cast<unsigned char>((v >> 8) & 0xFF);
}

// Low half first, giving little-endian order on any host: 54 becomes the bytes 54, 0, 0, 0.
void Put32(unsigned char* p, std::uint32_t v) {
  Put16(p, v & 0xFFFF);
  Put16(p + 2, v >> 16);
}

}  // namespace

savegraph::savegraph(int width, int height, const unsigned char* rgb)
    : pixels(rgb), header{}, failed(false) {
  const long long image = static_cast<long long>(ScanBytes(width, kBitsPerPixel)) * height;
  // The limit leaves 2147483593 bytes for pixels after the 54 header bytes, so the total fits a
  // signed 32-bit size.
  if (rgb == nullptr || width <= 0 || height <= 0 ||
      image > kLargestFile - kFileHeaderSize - static_cast<long long>(sizeof header)) {
    failed = true;
    return;
  }
  header.biSize = sizeof header;
  header.biWidth = width;
  header.biHeight = height;
  header.biPlanes = 1;
  header.biBitCount = kBitsPerPixel;
  header.biCompression = 0;  // uncompressed
  header.biSizeImage = static_cast<std::uint32_t>(image);
}

savegraph::~savegraph() = default;

// Rounds up to whole 32-bit words: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 = 4 words, 16
// bytes.
long savegraph::ScanBytes(int width, int bitsPerPixel) {
  if (width < 0 || bitsPerPixel < 0) return 0;
  return (static_cast<long>(width) * bitsPerPixel + 31) / 32 * 4;
}

long savegraph::FileSize() const {
  return failed ? 0 : kFileHeaderSize + static_cast<long>(sizeof header) + header.biSizeImage;
}

bool savegraph::writegraph(const char* path) {
  if (failed) return false;
  ReplacingFile file(path);
  return writegraph(file);
}

bool savegraph::writegraph(ReplacingFile& file) {
  if (failed) return false;
  unsigned char fileHeader[kFileHeaderSize] = {'B', 'M'};
  Put32(fileHeader + 2, static_cast<std::uint32_t>(FileSize()));
  Put32(fileHeader + 10, kFileHeaderSize + sizeof header);  // reserved words stay 0
  if (!file.Write(fileHeader, sizeof fileHeader)) return false;

  unsigned char info[sizeof header];
  Put32(info, header.biSize);
  Put32(info + 4, static_cast<std::uint32_t>(header.biWidth));
  Put32(info + 8, static_cast<std::uint32_t>(header.biHeight));
  Put16(info + 12, header.biPlanes);
  Put16(info + 14, header.biBitCount);
  Put32(info + 16, header.biCompression);
  Put32(info + 20, header.biSizeImage);
  Put32(info + 24, static_cast<std::uint32_t>(header.biXPelsPerMeter));
  Put32(info + 28, static_cast<std::uint32_t>(header.biYPelsPerMeter));
  Put32(info + 32, header.biClrUsed);
  Put32(info + 36, header.biClrImportant);
  if (!file.Write(info, sizeof info)) return false;

  const int width = header.biWidth;
  const std::size_t stride = static_cast<std::size_t>(width) * 3;
  std::vector<unsigned char> row;
  try {
    // Zeros here serve as the padding of every row, since the loop overwrites only the first 3 x
    // width bytes.
    row.assign(static_cast<std::size_t>(ScanBytes(width, kBitsPerPixel)), 0);
  } catch (const std::bad_alloc&) {
    return false;
  }
  for (int r = header.biHeight - 1; r >= 0; --r) {  // bottom row first
    const unsigned char* src = pixels + static_cast<std::size_t>(r) * stride;
    for (int c = 0; c < width; ++c) {
      row[3 * c] = src[3 * c + 2];
      row[3 * c + 1] = src[3 * c + 1];
      row[3 * c + 2] = src[3 * c];
    }
    if (!file.Write(row.data(), row.size())) return false;
  }
  return file.Commit();
}
