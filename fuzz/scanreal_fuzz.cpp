// Fuzz target of the number scanner: any bytes are scanned without a fault,
// the reported end lies inside the text, a number that is read is finite
// and reads the same from its own span, and the formatter's 17-digit text of
// it reads back to the same number.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/numscan.h"
#include "platform/realtext.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The scanner reads a terminated text: the bytes up to the first NUL.
  const std::string text(reinterpret_cast<const char*>(data), size);
  const char* begin = text.c_str();
  const std::size_t length = std::strlen(begin);

  double value = 12345.0;
  const char* end = nullptr;
  const bool read = ScanReal(begin, &value, &end);
  Require(end != nullptr && end >= begin && end <= begin + length);
  if (!read) {
    Require(end == begin && value == 12345.0);
    return 0;
  }
  Require(end > begin);
  Require(std::isfinite(value));

  // The span alone reads the same number and is consumed whole.
  const std::string span(begin, end);
  double again = 0.0;
  const char* spanEnd = nullptr;
  Require(ScanReal(span.c_str(), &again, &spanEnd));
  Require(spanEnd == span.c_str() + span.size());
  Require(std::memcmp(&again, &value, sizeof value) == 0);

  // Neither output is needed.
  Require(ScanReal(begin, nullptr, nullptr));

  // What the formatter writes at full precision reads back exactly (-0 is
  // written as 0).
  const std::string written = RealText(value, 17);
  double back = 1.0;
  Require(ScanReal(written.c_str(), &back, &end));
  Require(*end == '\0');
  Require(back == value);

  // Every precision writes a readable text (the empty mantissa of precision
  // 0 excepted) that never passes the largest double.
  for (int precision = 1; precision <= 17; ++precision) {
    const std::string shorter = RealText(value, precision);
    Require(ScanReal(shorter.c_str(), &back, &end));
    Require(std::isfinite(back));
  }
  return 0;
}
