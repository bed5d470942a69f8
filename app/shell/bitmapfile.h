// The check a bitmap file passes before it is opened as a bitmap document:
// a Windows bitmap whose headers are whole and consistent and whose pixel
// rows are all in the file.
#pragma once

#include <cstddef>
#include <string>

// Whether `size` bytes at `data` hold a whole bitmap file: "BM", an
// information header of 12 (core) or at least 40 bytes, a width and height
// other than 0 (up to 65536 each), 1 plane, 1, 4, 8, 16, 24 or 32 bits per
// pixel, no or bit-field compression (run-length compression with its image
// size given), and the pixel rows (or the compressed image) inside the file.
bool IsWholeBitmap(const unsigned char* data, std::size_t size);

// Reads the file at `path` and checks it: 0, the errno of a failed read, or
// kInvalidFileError (app/kit/fileerror.h).
int CheckBitmapFile(const std::string& path);
