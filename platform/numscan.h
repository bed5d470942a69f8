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
