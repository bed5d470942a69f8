// The real-number formatter.
//
// The text of a value at p significant digits is made in two roundings:
//  1. The value's exact decimal expansion is rounded to 17 significant digits
//     (ties away from zero). m is the decimal exponent of the first of them
//     (the value is d.dddd... times ten to the m); for 0, m is -1.
//  2. That digit string is rounded half up to the digits the form needs.
// The form is chosen from m of step 1, before the second rounding:
//  - fixed form for -1 <= m <= p - 1, with p - 1 - m digits after the point
//    ("0" before the point for values below 1). When that count is above 0
//    the point is written and the zeros at the end of the fraction are
//    dropped, the point staying ("3.", "0.25", "100.", "0."); when it is 0
//    no point is written ("123"; 999.9 at 3 digits is "1000").
//  - exponent form otherwise: the first digit, the point and the other
//    p - 1 digits without their trailing zeros (no point when p is 1), "e",
//    the exponent's sign and at least three exponent digits ("5.e-002",
//    "1.23e+006", "1.e+003", "5e-002"). The exponent is that of the rounded
//    value: 0.099999 at 2 digits is "1.e-001".
// A negative value gets "-" in front; -0 is not negative and is written like
// 0. Precision 0 is kept as it is: 0 is "0", a value from 0.1 to below 1 in
// size is "0" or "1" (fixed form with no digit after the point; "-0" for
// -0.3), and any other value is the exponent part alone ("e+002" for 123,
// "e+003" for 567, "-e+002" for -123). Precisions above 17 are taken as 17,
// negative ones as 0.
// Infinite values are "inf" and "-inf", NaN is "nan".
// No text stands for a number larger in magnitude than the largest double:
// where rounding the digit string up would pass it (1.7976931348623157e308
// at 3 digits would be 1.80e+308), the digits are cut instead (1.79e+308),
// so that every text a reader meets can be read back.
//
// Nothing here depends on the locale, and no printf rounding is involved.

#include "platform/realtext.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

constexpr int kMaxDigits = 17;
// The first 17 digits of the largest double's exact expansion
// (1.79769313486231570814...e308) and its decimal exponent.
constexpr char kLargestDigits[kMaxDigits + 1] = "17976931348623157";
constexpr int kLargestExponent = 308;
// Longest text: "-" + 17 digits + "." + "e-324" and the like; "-0." + 17
// digits; 17 digits + a carry digit + ".". 40 leaves room.
constexpr int kTextCapacity = 40;

// The 17 significant digits of a finite, non-zero |value| and the decimal
// exponent of the first one.
struct Digits17 {
  char d[kMaxDigits];
  int m;
};

// Adds one unit in the last of the first `count` digits; returns true when the
// carry runs out of the first digit (the digits are then all '0').
bool IncrementDigits(char* d, int count) {
  for (int i = count - 1; i >= 0; --i) {
    if (d[i] != '9') {
      ++d[i];
      return false;
    }
    d[i] = '0';
  }
  return true;
}

// A correctly rounded conversion rounds an exact tie at the 18th digit to
// even; we round it away from zero. A tie is a value equal to an 18-digit
// decimal T * 10^-k ending in 5, which a double can only be for 1 <= k <= 25
// (T = q * 5^k with q < 2^53 odd part, value = q * 2^-k).
void RoundTieAwayFromZero(double a, Digits17& g) {
  int k = kMaxDigits - g.m;  // value = T * 10^-k with T = 18 digits
  if (k < 1 || k > 25) return;
  std::uint64_t s = 0;
  for (int i = 0; i < kMaxDigits; ++i) s = s * 10 + static_cast<unsigned>(g.d[i] - '0');
  std::uint64_t t = s * 10 + 5;  // the tie above the digits (< 10^18)
  std::uint64_t q = t;
  for (int i = 0; i < k; ++i) {
    if (q % 5 != 0) return;
    q /= 5;
  }
  if (q >= (1ull << 53)) return;
  if (std::ldexp(static_cast<double>(q), -k) != a) return;
  if (IncrementDigits(g.d, kMaxDigits)) {
    g.d[0] = '1';
    ++g.m;
  }
}

Digits17 TakeDigits(double a) {
  // "d.dddddddddddddddde+XXX"
  char buf[48];
  auto res = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific, kMaxDigits - 1);
  Digits17 g;
  g.d[0] = buf[0];
  std::memcpy(g.d + 1, buf + 2, kMaxDigits - 1);
  const char* e = buf + 2 + (kMaxDigits - 1) + 1;  // after "e"
  bool negExp = *e == '-';
  int m = 0;
  for (const char* p = e + 1; p < res.ptr; ++p) m = m * 10 + (*p - '0');
  g.m = negExp ? -m : m;
  RoundTieAwayFromZero(a, g);
  return g;
}

char* WriteExponent(char* w, int e) {
  *w++ = 'e';
  if (e < 0) {
    *w++ = '-';
    e = -e;
  } else {
    *w++ = '+';
  }
  if (e >= 1000) *w++ = static_cast<char>('0' + e / 1000 % 10);
  *w++ = static_cast<char>('0' + e / 100 % 10);
  *w++ = static_cast<char>('0' + e / 10 % 10);
  *w++ = static_cast<char>('0' + e % 10);
  return w;
}

// Writes the text into `text` (at least kTextCapacity bytes), returns its length.
int Format(double value, int precision, char* text) {
  char* w = text;
  if (std::isnan(value)) {
    std::memcpy(text, "nan", 3);
    return 3;
  }
  if (std::isinf(value)) {
    if (value < 0) *w++ = '-';
    std::memcpy(w, "inf", 3);
    return static_cast<int>(w - text) + 3;
  }
  int p = precision < 0 ? 0 : (precision > kMaxDigits ? kMaxDigits : precision);

  Digits17 g;
  if (value == 0) {
    std::memset(g.d, '0', kMaxDigits);
    g.m = -1;
  } else {
    g = TakeDigits(std::fabs(value));
    if (value < 0) *w++ = '-';
  }

  // The second rounding: keep p digits of the string, half up on the next.
  // r holds the kept digits; a carry out of the first digit gives "1" and
  // zeros, one digit more, and raises the exponent.
  char r[kMaxDigits + 1];
  std::memcpy(r, g.d, p);
  int count = p;
  bool carry = false;
  if (p < kMaxDigits && g.d[p] >= '5') {
    carry = IncrementDigits(r, p);
    if (carry) {
      r[0] = '1';
      std::memset(r + 1, '0', p);
      count = p + 1;
    } else if (g.m == kLargestExponent && p > 0 &&
               std::memcmp(r, kLargestDigits, static_cast<std::size_t>(p)) > 0) {
      // Rounded up past the largest double: cut toward zero instead. The
      // 17 digits never exceed the largest double's, so neither do the
      // first p of them.
      std::memcpy(r, g.d, static_cast<std::size_t>(p));
    }
  }

  if (g.m >= -1 && g.m <= p - 1) {
    // Fixed form: the kept digits carry p - 1 - m decimals.
    int decimals = p - 1 - g.m;
    int intDigits = count - decimals;  // 0 for a value below 1
    if (intDigits <= 0) {
      *w++ = '0';
    } else {
      std::memcpy(w, r, intDigits);
      w += intDigits;
    }
    if (decimals > 0) {
      *w++ = '.';
      // With m = -1 and no carry, the fraction is exactly the kept digits.
      const char* frac = r + (intDigits > 0 ? intDigits : 0);
      int fracLen = count - (intDigits > 0 ? intDigits : 0);
      while (fracLen > 0 && frac[fracLen - 1] == '0') --fracLen;
      std::memcpy(w, frac, fracLen);
      w += fracLen;
    }
  } else {
    // Exponent form.
    int e = carry ? g.m + 1 : g.m;
    if (p >= 1) {
      *w++ = r[0];
      if (p > 1) {
        *w++ = '.';
        int fracLen = p - 1;
        while (fracLen > 0 && r[fracLen] == '0') --fracLen;
        std::memcpy(w, r + 1, fracLen);
        w += fracLen;
      }
    }
    w = WriteExponent(w, e);
  }
  return static_cast<int>(w - text);
}

}  // namespace

std::string RealText(double value, int precision) {
  char text[kTextCapacity];
  int n = Format(value, precision, text);
  return std::string(text, static_cast<std::size_t>(n));
}

char* RealText(double value, int precision, char* out, int size) {
  if (out == nullptr || size <= 0) return out;
  char text[kTextCapacity];
  int n = Format(value, precision, text);
  if (n > size - 1) n = size - 1;
  std::memcpy(out, text, static_cast<std::size_t>(n));
  out[n] = '\0';
  return out;
}
