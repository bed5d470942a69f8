// Tables with one entry per family of the catalogue, indexed by the
// family's number. A table is written as rows that each name their family,
// in any order; it compiles only when every family of the catalogue has
// exactly one row, so that a new catalogue entry without its rows, a
// missing row or a row too many stops the build.
#pragma once

#include <array>
#include <cstddef>

#include "distributions/catalogue.h"

namespace brcdist {

// One row of a family table: the family and its entry.
template <class T>
struct FamilyRow {
  DistributionNumber family;
  T value;
};

template <class T>
using FamilyTable = std::array<T, kDistributionCount>;

// The table of `rows` indexed by family (evaluated while compiling).
template <class T, std::size_t N>
consteval FamilyTable<T> ByFamily(const FamilyRow<T> (&rows)[N]) {
  static_assert(N == kDistributionCount, "a family table needs one row for every family");
  FamilyTable<T> table{};
  bool seen[kDistributionCount] = {};
  for (const FamilyRow<T>& row : rows) {
    const int index = row.family;
    // Not a constant expression, so the table does not compile: a family
    // outside the catalogue, or a family with two rows.
    if (index < 0 || index >= kDistributionCount) throw "family outside the catalogue";
    if (seen[index]) throw "family with two rows";
    seen[index] = true;
    table[index] = row.value;
  }
  return table;
}

}  // namespace brcdist
