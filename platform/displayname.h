// Names of files as the desktop shows them. A name is bytes; where they are
// UTF-8 they are its text, and each byte that is not shows as U+FFFD (the
// replacement character), as GLib's g_filename_display_name shows it, so a
// name in Latin-1 reads "caf\uFFFD.ovp" wherever the program shows it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/api.h"

// The length of the whole, valid UTF-8 character at the start of `bytes`
// (1 to 4; no overlong form, surrogate or code point above U+10FFFF), 0
// when none starts there.
ORV_EXPORT std::size_t Utf8CharLength(std::string_view bytes);

// The name `bytes` as the desktop shows it, in UTF-8.
ORV_EXPORT std::string DisplayName(std::string_view bytes);
