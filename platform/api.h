// Basic types and export marking shared by every deliverable.
#pragma once

#include <cstdint>
#include <cstring>

#define ORV_EXPORT __attribute__((visibility("default")))

// A 16-byte interface identifier. Each library compares the identifier handed
// to its handshake with its own constant.
struct GUID {
  std::uint32_t Data1;
  std::uint16_t Data2;
  std::uint16_t Data3;
  std::uint8_t Data4[8];
};

inline bool SameGuid(const GUID& a, const GUID& b) {
  return std::memcmp(&a, &b, sizeof(GUID)) == 0;
}
