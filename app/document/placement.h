// Where a window was placed, kept as data: a project file stores it and a
// window opened from one keeps it to write it back. The fields of the
// platform's window placement record, all 32-bit.
#pragma once

#include <cstdint>

struct WindowPlacement {
  std::int32_t length = 44;
  std::int32_t flags = 0;
  std::int32_t showCmd = 1;  // shown normally
  std::int32_t minX = 0, minY = 0;
  std::int32_t maxX = 0, maxY = 0;
  std::int32_t left = 0, top = 0, right = 0, bottom = 0;

  friend bool operator==(const WindowPlacement&, const WindowPlacement&) = default;
};
