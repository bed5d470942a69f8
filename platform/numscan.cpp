// The locale-free number scanner. The text is first checked against the
// decimal number grammar by hand; the checked span is then converted by
// std::from_chars, which is correctly rounded and ignores the locale. The
// check gathers the digits too: a number of at most 19 significant digits
// whose digits make an integer of at most 2^53 and whose power of ten is at
// most 22 is converted at once (the integer and the power are exact doubles,
// so the one multiplication or division rounds correctly: the same double
// from_chars gives).

#include "platform/numscan.h"

#include <charconv>
#include <system_error>

namespace {

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Bound for the decimal exponent bookkeeping: far beyond any double, small
// enough that adding digit counts never overflows.
constexpr long long kExponentCap = 1000000000LL;

// The significant digits gathered while the text is checked.
struct Digits {
  static constexpr long long kMost = 19;  // always fits an unsigned 64-bit integer
  unsigned long long value = 0;
  long long count = 0;     // significant digits taken (from the first non-zero)
  long long fraction = 0;  // digits after the point up to the last taken
  bool dropped = false;    // a significant digit did not fit

  // Takes the digits of [first, last), all of them significant.
  void Take(const char* first, const char* last, bool afterPoint) {
    const long long n = last - first;
    const long long take = n < kMost - count ? n : kMost - count;
    for (long long i = 0; i < take; ++i) value = value * 10 + static_cast<unsigned>(first[i] - '0');
    count += take;
    if (afterPoint) fraction += take;
    if (n > take) dropped = true;
  }
};

// The exact value of digits x 10^exponent when the quick conversion applies.
bool QuickValue(const Digits& digits, long long exponent, double* result) {
  static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                       1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                       1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  constexpr unsigned long long kExactIntegers = 1ULL << 53;
  if (digits.dropped || digits.value > kExactIntegers) return false;
  const long long power = exponent - digits.fraction;
  if (power < -22 || power > 22) return false;
  const double m = static_cast<double>(digits.value);
  *result = power >= 0 ? m * kPowers[power] : m / kPowers[-power];
  return true;
}

}  // namespace

namespace {

// The scanner; `refuseHex` refuses a text that starts with a hexadecimal
// prefix whole instead of reading its "0".
ScanResult Scan(const char* text, double* value, const char** end, bool refuseHex) {
  if (end != nullptr) *end = text;
  if (text == nullptr) return ScanResult::kNoNumber;

  const char* p = text;
  while (IsSpace(*p)) ++p;
  bool negative = false;
  if (*p == '+' || *p == '-') {
    negative = *p == '-';
    ++p;
  }
  const char* start = p;  // the unsigned number begins here

  // Hexadecimal text is refused as a whole (a field never reads "0x10" as
  // 0), unless the caller reads the decimal number "0" in it.
  if (refuseHex && p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) return ScanResult::kNoNumber;

  // Mantissa. `lead` is the decimal exponent of the first non-zero digit
  // before the exponent part is applied; it decides whether a result out of
  // range is an overflow or an underflow.
  while (*p == '0') ++p;
  const char* significant = p;
  while (IsDigit(*p)) ++p;
  const long long intDigits = p - significant < kExponentCap ? p - significant : kExponentCap;
  bool nonZero = intDigits > 0;
  bool anyDigit = p != start;
  Digits digits;
  digits.Take(significant, p, false);
  long long leadingFractionZeros = 0;
  if (*p == '.') {
    const char* fraction = p + 1;
    const char* q = fraction;
    if (!nonZero) {
      while (*q == '0') ++q;
      leadingFractionZeros = q - fraction < kExponentCap ? q - fraction : kExponentCap;
      digits.fraction = leadingFractionZeros;  // powers of ten, no digits
    }
    const char* fractionSignificant = q;
    while (IsDigit(*q)) ++q;
    if (q != fractionSignificant) nonZero = true;
    digits.Take(fractionSignificant, q, true);
    if (q != fraction) anyDigit = true;
    if (anyDigit) p = q;  // "5." takes the point; "." alone is no number
  }
  if (!anyDigit) return ScanResult::kNoNumber;

  // Exponent: taken only when at least one digit follows the marker.
  long long exponent = 0;
  if (*p == 'e' || *p == 'E') {
    const char* q = p + 1;
    bool negativeExponent = false;
    if (*q == '+' || *q == '-') {
      negativeExponent = *q == '-';
      ++q;
    }
    if (IsDigit(*q)) {
      while (IsDigit(*q)) {
        if (exponent < kExponentCap) exponent = exponent * 10 + (*q - '0');
        ++q;
      }
      if (negativeExponent) exponent = -exponent;
      p = q;
    }
  }

  double result = 0;
  if (QuickValue(digits, exponent, &result)) {
    if (value != nullptr) *value = negative ? -result : result;
    if (end != nullptr) *end = p;
    return ScanResult::kNumber;
  }
  auto [ptr, ec] = std::from_chars(start, p, result, std::chars_format::general);
  if (ec == std::errc::result_out_of_range) {
    // Out of range is either beyond the largest double or nearer to 0 than
    // half the smallest one; only the first is a failure.
    long long lead = intDigits > 0 ? intDigits - 1 : -leadingFractionZeros - 1;
    if (nonZero && lead + exponent >= 0) {
      if (end != nullptr) *end = p;
      return ScanResult::kOverflow;
    }
    result = 0;
  } else if (ec != std::errc() || ptr != p) {
    return ScanResult::kNoNumber;  // cannot happen for a checked span; refuse rather than guess
  }

  if (value != nullptr) *value = negative ? -result : result;
  if (end != nullptr) *end = p;
  return ScanResult::kNumber;
}

}  // namespace

ScanResult ScanRealSpan(const char* text, double* value, const char** end) {
  return Scan(text, value, end, true);
}

ScanResult ScanRealInText(const char* text, double* value, const char** end) {
  return Scan(text, value, end, false);
}

bool ScanReal(const char* text, double* value, const char** end) {
  double read = 0.0;
  const char* stop = text;
  if (ScanRealSpan(text, &read, &stop) != ScanResult::kNumber) {
    if (end != nullptr) *end = text;
    return false;
  }
  if (value != nullptr) *value = read;
  if (end != nullptr) *end = stop;
  return true;
}
