// Compile-time modular arithmetic for the seed tables of the generators.
#pragma once

#include <cstdint>

namespace rannum_detail {

// (a * b) mod m for 0 <= a, b < m < 2^32.
constexpr std::uint64_t MulMod(std::uint64_t a, std::uint64_t b, std::uint64_t m) {
  return (a * b) % m;
}

// base^exponent mod m by repeated squaring.
constexpr std::uint64_t PowMod(std::uint64_t base, std::uint64_t exponent, std::uint64_t m) {
  std::uint64_t result = 1 % m;
  base %= m;
  while (exponent > 0) {
    if (exponent & 1) result = MulMod(result, base, m);
    base = MulMod(base, base, m);
    exponent >>= 1;
  }
  return result;
}

}  // namespace rannum_detail
