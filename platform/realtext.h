// The one real-number formatter of the system: `precision` significant
// digits in the manner of the general conversion (see realtext.cpp for the
// exact rule), independent of locale and of printf rounding.
#pragma once

#include <string>

#include "platform/api.h"

// The text of `value` at `precision` significant digits (0-17; values outside
// are clamped to that range). Infinite values give "inf" or "-inf", NaN "nan".
ORV_EXPORT std::string RealText(double value, int precision);

// The same text written into `out` (capacity `size` bytes including the
// terminator): cut at size - 1 characters and always terminated when
// size > 0. Returns `out`.
ORV_EXPORT char* RealText(double value, int precision, char* out, int size);
