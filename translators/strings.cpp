// The library's string table: the target names and the texts of every
// package list of texts.h (a shared wording under both of its ids), sorted by
// id for LoadStringA.
#include <algorithm>
#include <array>
#include <cstddef>

#include "translators/engine.h"

namespace {

#define BRCAPP_NAME_ENTRY(id, number, text) StringEntry{id, text},
#define BRCAPP_TEXT_ENTRY(id, name, text) StringEntry{id, text},
#define BRCAPP_LIST_ENTRIES(LIST) LIST(BRCAPP_TEXT_ENTRY)
#define BRCAPP_PAIR_ENTRIES(id0, id1, name, text) StringEntry{id0, text}, StringEntry{id1, text},
#define BRCAPP_PAIR_LIST_ENTRIES(LIST) LIST(BRCAPP_PAIR_ENTRIES)

constexpr StringEntry kUnsorted[] = {
    BRCAPP_APPLICATION_NAMES(BRCAPP_NAME_ENTRY) BRCAPP_PACKAGE_TEXT_LISTS(BRCAPP_LIST_ENTRIES)
        BRCAPP_PACKAGE_TEXT_PAIR_LISTS(BRCAPP_PAIR_LIST_ENTRIES)};

constexpr std::size_t kCount = sizeof(kUnsorted) / sizeof(kUnsorted[0]);

constexpr std::array<StringEntry, kCount> Sorted() {
  std::array<StringEntry, kCount> entries{};
  for (std::size_t i = 0; i < kCount; ++i) entries[i] = kUnsorted[i];
  std::sort(entries.begin(), entries.end(),
            [](const StringEntry& a, const StringEntry& b) { return a.id < b.id; });
  return entries;
}

constexpr std::array<StringEntry, kCount> kEntries = Sorted();

constexpr bool IdsUnique() {
  for (std::size_t i = 1; i < kCount; ++i) {
    if (kEntries[i - 1].id >= kEntries[i].id) return false;
  }
  return true;
}
static_assert(IdsUnique(), "two texts of the translator table share an id");

}  // namespace

namespace brcapp {

const StringTable kStringTable = {kEntries.data(), kEntries.size()};

}  // namespace brcapp
