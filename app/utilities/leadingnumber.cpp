/*
 * Reads a real through the shared scanner and an integer by its own digit loop, ignoring whatever
 * follows the number.
 */
#include "app/utilities/leadingnumber.h"

#include <climits>

#include "platform/numscan.h"

bool LeadingReal(const std::string& text, double& value) {
  const char* end = nullptr;
  value = 0.0;
  return ScanRealSpan(text.c_str(), &value, &end) != ScanResult::kOverflow;
}

bool LeadingInteger(const std::string& text, long long& value) {
  const char* p = text.c_str();
  while (*p == ' ' || (*p >= '\t' && *p <= '\r')) ++p;
  bool negative = false;
  if (*p == '+' || *p == '-') negative = *p++ == '-';
  long long magnitude = 0;
  for (; *p >= '0' && *p <= '9'; ++p) {
    magnitude = magnitude * 10 + (*p - '0');
    // Stopping here keeps the product from overflowing; the extra one lets -2147483648 through,
    // and the final check refuses +2147483648.
    if (magnitude > static_cast<long long>(INT_MAX) + 1) return false;
  }
  value = negative ? -magnitude : magnitude;
  return value >= INT_MIN && value <= INT_MAX;
}
