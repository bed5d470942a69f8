// Per-library string tables. A module handle is a pointer to its library's table.
#pragma once

#include <cstddef>

#include "platform/api.h"

struct StringEntry {
  unsigned id;
  const char* text;
};

struct StringTable {
  const StringEntry* entries;  // sorted by id, ascending
  std::size_t count;
};

using HINSTANCE = const StringTable*;

// Copies the text of `id` from `module`'s table into `buffer` (capacity `size`
// bytes including the terminator): at most size - 1 characters, always
// terminated when size > 0. Returns the number of characters copied; 0 (and
// the empty text) when the module is null or has no such id.
ORV_EXPORT int LoadStringA(HINSTANCE module, unsigned id, char* buffer, int size);
