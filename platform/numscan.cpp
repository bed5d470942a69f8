// The locale-free number scanner. The text is first checked against the
// decimal number grammar by hand; the checked span is then converted by
// std::from_chars, which is correctly rounded and ignores the locale.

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
  long long intDigits = 0;
  long long leadingFractionZeros = 0;
  bool nonZero = false;
  while (IsDigit(*p)) {
    if (*p != '0' || nonZero) {
      nonZero = true;
      if (intDigits < kExponentCap) ++intDigits;
    }
    ++p;
  }
  bool anyDigit = p != start;
  if (*p == '.') {
    const char* fraction = p + 1;
    const char* q = fraction;
    while (IsDigit(*q)) {
      if (!nonZero) {
        if (*q != '0') {
          nonZero = true;
        } else if (leadingFractionZeros < kExponentCap) {
          ++leadingFractionZeros;
        }
      }
      ++q;
    }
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
