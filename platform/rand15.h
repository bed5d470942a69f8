// The 15-bit linear congruential sequence used by the reproducible shuffles:
// s = s * 214013 + 2531011 (mod 2^32), draw = (s >> 16) & 0x7FFF.
// Seeded with 1 it yields 41, 18467, 6334, 26500, 19169, ...
#pragma once

#include <cstdint>

class Rand15 {
 public:
  static constexpr int kMax = 0x7FFF;
  explicit Rand15(std::uint32_t seed = 1) : state_(seed) {}
  int Next() {
    state_ = state_ * 214013u + 2531011u;
    return static_cast<int>((state_ >> 16) & 0x7FFFu);
  }

 private:
  std::uint32_t state_;
};
