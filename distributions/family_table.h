// Tables with one entry per family of the catalogue, indexed by the
// family's number. A table is written as rows that each name their family,
// in any order. ByFamily compiles only when every family of the catalogue
// has exactly one row, so that a new catalogue entry without its rows, a
// missing row or a row too many stops the build; ByFamilyOr gives the
// families without a row a default and stops the build only for a row too
// many.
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

// Fills `table` from `rows` (evaluated while compiling). A row's family
// outside the catalogue, or a family with two rows, is no constant
// expression, so the table does not compile.
template <class T, std::size_t N>
consteval void FillByFamily(FamilyTable<T>& table, const FamilyRow<T> (&rows)[N]) {
  bool seen[kDistributionCount] = {};
  for (const FamilyRow<T>& row : rows) {
    const int index = row.family;
    if (index < 0 || index >= kDistributionCount) throw "family outside the catalogue";
    if (seen[index]) throw "family with two rows";
    seen[index] = true;
    table[index] = row.value;
  }
}

// The table of `rows` indexed by family, one row for every family.
template <class T, std::size_t N>
consteval FamilyTable<T> ByFamily(const FamilyRow<T> (&rows)[N]) {
  static_assert(N == kDistributionCount, "a family table needs one row for every family");
  FamilyTable<T> table{};
  FillByFamily(table, rows);
  return table;
}

// The table of `rows` indexed by family, `otherwise` for every family
// without a row: a table whose rows only some families have (a simulation
// package writes the laws it has and refuses the others), so that a new
// family needs no row there.
template <class T, std::size_t N>
consteval FamilyTable<T> ByFamilyOr(T otherwise, const FamilyRow<T> (&rows)[N]) {
  FamilyTable<T> table{};
  table.fill(otherwise);
  FillByFamily(table, rows);
  return table;
}

}  // namespace brcdist
