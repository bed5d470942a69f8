/*
 * Finds a text by binary search in a module's table and copies as much as fits, emptying the
 * buffer first so that a failed lookup still leaves it terminated.
 */
#include "platform/strings.h"

#include <cstring>

int LoadStringA(HINSTANCE module, unsigned id, char* buffer, int size) {
  if (buffer == nullptr || size <= 0) return 0;
  buffer[0] = '\0';
  if (module == nullptr || module->entries == nullptr) return 0;

  // The table is sorted by id: binary search.
  std::size_t lo = 0;
  std::size_t hi = module->count;
  while (lo < hi) {
    const std::size_t mid = lo + (hi - lo) / 2;
    const unsigned midId = module->entries[mid].id;
    if (midId < id) {
      lo = mid + 1;
    } else if (midId > id) {
      hi = mid;
    } else {
      const char* text = module->entries[mid].text;
      if (text == nullptr) return 0;
      std::size_t n = std::strlen(text);
      const std::size_t room = static_cast<std::size_t>(size) - 1;
      // With size 1 the room is 0: nothing is copied and only the terminator is written.
      if (n > room) n = room;
      std::memcpy(buffer, text, n);
      buffer[n] = '\0';
      return static_cast<int>(n);
    }
  }
  return 0;
}
