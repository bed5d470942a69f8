// The project file's bytes and the project image. Reading parses the whole
// file and checks it before anything is applied: a file that ends early or
// holds a count, length, index or kind it cannot hold is refused as a
// whole. Writing gives the current version's bytes. Neither touches a
// document, so this links the platform library only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/projectfile/image.h"
#include "distributions/catalogue.h"

namespace projectfile {

enum class ReadStatus {
  kRead,          // the image is complete
  kIncompatible,  // the header names no version this program reads
  kInvalid,       // the file is damaged: it ends early or holds what it cannot
};

struct ReadResult {
  ReadStatus status = ReadStatus::kInvalid;
  // What the reader left out of the image (one line each, for the error
  // log): a record of no distribution, and the choice it cleared.
  std::vector<std::string> notes;
  // The errno of a failed read of the file (the status is then kInvalid).
  int error = 0;
};

// Fills up to `size` bytes at `out` from a file as read(2) does: the number
// of bytes, 0 at the end, -1 with errno set on a failure.
using ProjectSource = std::function<long(std::uint8_t* out, std::size_t size)>;

// Reads a whole project file of any version into `image` (left unspecified
// unless the result is kRead). `distributionCount` is the number of
// distribution indexes that make a distribution (0 to count - 1): the
// catalogue's families unless the caller passes the count its library
// answers.
ReadResult ReadProject(const std::uint8_t* data, std::size_t size, ProjectImage& image,
                       int distributionCount = kDistributionCount);

// The same for a file of `size` bytes read from `source` only as far as
// the fields read need: a file whose counts reach beyond its end is refused
// without reading the rest, and bytes after the last field are never read.
ReadResult ReadProject(const ProjectSource& source, std::size_t size, ProjectImage& image,
                       int distributionCount = kDistributionCount);

// The bytes of the current version (8480) for `image`; its version fields
// are not looked at.
std::vector<std::uint8_t> WriteProject(const ProjectImage& image);

// The header's check: true when the second double names a version this
// program reads; `version` is then that version.
bool CheckVersion(double fileVersion, int& version);

}  // namespace projectfile
