// Fuzz target of the data-file reader: any bytes are read without a fault
// into finite numbers, and a small buffer fed a byte at a time reads the
// same numbers as one buffer holding the whole text, as long as no run of
// number characters is longer than the small buffer's longest number.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "app/projectfile/datafile.h"

namespace {

projectfile::ByteSource Source(const std::uint8_t* data, std::size_t size, std::size_t chunk) {
  std::size_t at = 0;
  return [data, size, chunk, at](char* buffer, std::size_t room) mutable -> long {
    const std::size_t n = std::min({chunk, room, size - at});
    if (n > 0) std::memcpy(buffer, data + at, n);
    at += n;
    return static_cast<long>(n);
  };
}

bool NumberCharacter(std::uint8_t c) {
  return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || c == 'e' || c == 'E';
}

}  // namespace

bool CheckDataFileInput(const std::uint8_t* data, std::size_t size) {
  constexpr std::size_t kSmall = 16;
  const projectfile::DataNumbers whole = projectfile::ReadDataNumbers(Source(data, size, size + 1), size + 1);
  for (double v : whole.values) {
    if (!std::isfinite(v)) return false;
  }
  if (whole.error != 0 || whole.values.size() > size) return false;
  std::size_t run = 0, longest = 0;
  for (std::size_t i = 0; i < size; ++i) {
    run = NumberCharacter(data[i]) ? run + 1 : 0;
    longest = std::max(longest, run);
  }
  const projectfile::DataNumbers pieces = projectfile::ReadDataNumbers(Source(data, size, 1), kSmall);
  if (longest < kSmall) {
    return pieces.values == whole.values && pieces.overflows == whole.overflows;
  }
  return true;
}

#ifndef ORV_FUZZ_REPLAY
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (!CheckDataFileInput(data, size)) std::abort();
  return 0;
}
#endif
