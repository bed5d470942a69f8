// Fuzz target of the project file reader: any bytes are read without a
// fault and without allocating beyond what the input could hold; read from
// a file a chunk at a time they give the same answer and image; an image that reads is written as a current
// file that reads back, and writing that again gives the same bytes.
#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "app/projectfile/codec.h"

// Whether the reader keeps its promises for `data`.
bool CheckProjectFileInput(const std::uint8_t* data, std::size_t size) {
  projectfile::ProjectImage image;
  const projectfile::ReadResult read = projectfile::ReadProject(data, size, image);
  // The same bytes as a file handing out chunks of a size the input chooses.
  std::size_t at = 0;
  const std::size_t chunk = size == 0 ? 1 : 1 + data[size - 1] % 97;
  const projectfile::ProjectSource source = [&](std::uint8_t* out, std::size_t want) {
    const std::size_t n = std::min({want, chunk, size - at});
    if (n > 0) std::memcpy(out, data + at, n);
    at += n;
    return static_cast<long>(n);
  };
  projectfile::ProjectImage streamed;
  const projectfile::ReadResult chunked = projectfile::ReadProject(source, size, streamed);
  if (chunked.status != read.status || chunked.error != 0) return false;
  if (read.status != projectfile::ReadStatus::kRead) return true;
  if (projectfile::WriteProject(streamed) != projectfile::WriteProject(image)) return false;
  // Nothing held more values than the input had bytes for.
  if (image.values.size() > size / 2 || image.windows.size() > size / 2) return false;
  const std::vector<std::uint8_t> written = projectfile::WriteProject(image);
  projectfile::ProjectImage again;
  if (projectfile::ReadProject(written.data(), written.size(), again).status != projectfile::ReadStatus::kRead) {
    return false;
  }
  if (again.values.size() != image.values.size() || again.groups.size() != image.groups.size()) return false;
  return projectfile::WriteProject(again) == written;
}

#ifndef ORV_FUZZ_REPLAY
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (!CheckProjectFileInput(data, size)) std::abort();
  return 0;
}
#endif
