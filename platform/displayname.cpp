/*
 * Turns bytes that may not be UTF-8 into text that is. DisplayName walks them from the front and
 * asks Utf8CharLength at each position whether a whole character starts there; it copies that
 * character, or puts U+FFFD for a single byte and tries again at the next.
 */
#include "platform/displayname.h"

namespace {

bool Continues(unsigned char c) { return (c & 0xC0) == 0x80; }

}  // namespace

std::size_t Utf8CharLength(std::string_view bytes) {
  if (bytes.empty()) return 0;
  const auto at = [&bytes](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  const unsigned char lead = at(0);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  // The second byte's range, narrower after the leads that would start an
  // overlong form, a surrogate or a code point above U+10FFFF.
  unsigned char low = 0x80, high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  // The size is tested first, so neither at(1) nor the loop below reads past the end; a character
  // cut short gives 0.
  if (bytes.size() < length || at(1) < low || at(1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if (!Continues(at(i))) return 0;
  }
  return length;
}

std::string DisplayName(std::string_view bytes) {
  static constexpr char kReplacement[] = "\xEF\xBF\xBD";  // U+FFFD
  std::string shown;
  shown.reserve(bytes.size());
  while (!bytes.empty()) {
    const std::size_t n = Utf8CharLength(bytes);
    if (n == 0) {
      shown += kReplacement;
      // Dropping one byte only keeps a valid character that follows a bad lead: E2 41 gives
      // U+FFFD, then "A".
      bytes.remove_prefix(1);
    } else {
      shown.append(bytes.substr(0, n));
      bytes.remove_prefix(n);
    }
  }
  return shown;
}
