// Writes a picture as a BMP file: the 14-byte file header, the 40-byte
// information header and bottom-up rows of 24-bit pixels (blue, green, red),
// each row padded to a multiple of four bytes. The picture is handed over as
// top-down rows of red, green, blue bytes with no padding, the way the
// program renders graphs offscreen; it stays the caller's.
#pragma once

#include <cstdint>

#include "platform/api.h"

class ReplacingFile;

#pragma pack(push, 1)
struct BITMAPINFOHEADER {
  std::uint32_t biSize;
  std::int32_t biWidth;
  std::int32_t biHeight;
  std::uint16_t biPlanes;
  std::uint16_t biBitCount;
  std::uint32_t biCompression;
  std::uint32_t biSizeImage;
  std::int32_t biXPelsPerMeter;
  std::int32_t biYPelsPerMeter;
  std::uint32_t biClrUsed;
  std::uint32_t biClrImportant;
};
#pragma pack(pop)
static_assert(sizeof(BITMAPINFOHEADER) == 40, "the information header is 40 bytes");

class ORV_EXPORT savegraph {
 public:
  static constexpr int kFileHeaderSize = 14;
  static constexpr int kBitsPerPixel = 24;

  // A picture of `width` by `height` pixels at `rgb`. Nothing is written
  // when it is empty, missing or too large for a BMP file.
  savegraph(int width, int height, const unsigned char* rgb);
  virtual ~savegraph();

  // Writes the file at `path`, replacing any file there only when the whole
  // file was written; an earlier file stays as it was on failure.
  bool writegraph(const char* path);
  // The same through a file the caller made (tests inject failures this way).
  bool writegraph(ReplacingFile& file);

  // Bytes in one pixel row of a bitmap: (width x bitsPerPixel + 31) / 32 x 4;
  // 0 for a negative width or bit count.
  static long ScanBytes(int width, int bitsPerPixel);

  const BITMAPINFOHEADER& Header() const { return header; }
  // Total bytes of the file.
  long FileSize() const;

 private:
  const unsigned char* pixels;
  BITMAPINFOHEADER header;
  bool failed;
};
