// The floating-point and math error texts (ids 2011-2028). Every library
// that calculates splices these entries into its own sorted string table:
//
//   constexpr StringEntry kEntries[] = {
//       {1, "..."},
//       ORV_FLOAT_ERROR_STRINGS,
//       {2100, "..."},
//   };
//   static_assert(StringEntriesAscending(kEntries));
#pragma once

#include <cstddef>

#include "platform/strings.h"

#define ORV_FLOAT_ERROR_STRINGS                           \
  {2011, "negative square root"},                         \
      {2012, "unemulated function call"},                 \
      {2013, "denormal number incountered"},              \
      {2014, "invalid floating point operation"},         \
      {2015, "floating point divide by zero"},            \
      {2016, "numeric overflow"},                         \
      {2017, "numeric underflow"},                        \
      {2018, "loss of precision"},                        \
      {2019, "explicit call to floating point error"},    \
      {2020, "floating point stack overflow"},            \
      {2021, "unknown floating point error"},             \
      {2022, "function domain error"},                    \
      {2023, "function singularity error"},               \
      {2024, "function overflow"},                        \
      {2025, "function underflow"},                       \
      {2026, "function loss of significance"},            \
      {2027, "function partial loss of significance"},    \
      {2028, "floating point stack underflow"}

// The same entries as an array (for tables made of these texts alone).
inline constexpr StringEntry kFloatErrorStrings[] = {ORV_FLOAT_ERROR_STRINGS};

// True when the ids of `entries` rise strictly, as LoadStringA's search needs.
template <std::size_t N>
constexpr bool StringEntriesAscending(const StringEntry (&entries)[N]) {
  for (std::size_t i = 1; i < N; ++i) {
    if (entries[i - 1].id >= entries[i].id) return false;
  }
  return true;
}

static_assert(StringEntriesAscending(kFloatErrorStrings));
static_assert(sizeof(kFloatErrorStrings) / sizeof(kFloatErrorStrings[0]) == 18);
