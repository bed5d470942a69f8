// Data text files: every number in the text, in file order. A number starts
// at a sign, a point or a digit and is read by the number scanner; every
// other character is skipped. A number too large for a double is skipped
// whole and counted. Links the platform library only.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace projectfile {

struct DataNumbers {
  std::vector<double> values;
  int overflows = 0;  // numbers too large for a double, skipped
  int error = 0;      // errno of a failed open or read, 0 when none
  std::size_t bytes = 0;  // the bytes read
  bool stopped = false;  // the progress receiver stopped the reading
};

// Told now and then how many values have been read; false stops the reading.
using ReadProgress = std::function<bool(std::size_t valuesRead)>;

// Fills up to `size` bytes of `buffer`: the number of bytes, 0 at the end,
// -1 with errno set on a failure.
using ByteSource = std::function<long(char* buffer, std::size_t size)>;

// The longest number read whole: a longer run of digits is read in pieces.
inline constexpr std::size_t kLongestNumber = 4096;

// Reads the numbers of a stream, telling `progress` (when given) after each
// buffer's fill; `longest` is for tests of the buffer's edges (the buffer
// holds 16 times as much). `expectedBytes`, the stream's length when known,
// lets the values' room be reserved once from the first buffer's numbers.
DataNumbers ReadDataNumbers(const ByteSource& source, std::size_t longest = kLongestNumber,
                            const ReadProgress& progress = nullptr, std::size_t expectedBytes = 0);

// Opens `path` for reading and reads its numbers.
DataNumbers ReadDataFile(const std::string& path, const ReadProgress& progress = nullptr);

}  // namespace projectfile
