// The locale-free number scanner used for data files, pasted text and settings.
// Grammar (the decimal part of the C run time's strtod, nothing else):
//   [white space] [+|-] (digits [. [digits]] | . digits) [(e|E) [+|-] digits]
// No "nan", "inf", hexadecimal numbers or locale decimal separators. An
// exponent marker without digits is not part of the number ("2e" reads 2 and
// stops before the "e").
#pragma once

#include "platform/api.h"

// Reads one number at the start of `text`. On success stores it in *value,
// sets *end (when not null) just past it and returns true. Fails (returns
// false, *end = text, *value untouched) when no number starts there or when
// its magnitude overflows a double. Results that underflow read as the
// nearest representable value (possibly 0). Correctly rounded.
ORV_EXPORT bool ScanReal(const char* text, double* value, const char** end);

// What ScanRealSpan found at the start of a text.
enum class ScanResult {
  kNumber,    // a number, stored
  kNoNumber,  // no number starts there
  kOverflow,  // a number whose magnitude overflows a double
};

// ScanReal for readers that skip what is no number: on kOverflow *end is
// set just past the whole number text (so that "1e400" is skipped whole,
// never read as "400") and *value is untouched; on kNoNumber *end = text.
ORV_EXPORT ScanResult ScanRealSpan(const char* text, double* value, const char** end);

// ScanRealSpan for readers that take every number of a text in turn (data
// files, pasted text), which read numbers as the decimal strtod does: a
// hexadecimal prefix is no part of a number, so "0x10" reads as 0 and stops
// before the "x" (the reader then finds 10), where ScanReal and
// ScanRealSpan refuse such a text whole.
ORV_EXPORT ScanResult ScanRealInText(const char* text, double* value, const char** end);
