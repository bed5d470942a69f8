/*
 * Checks the texts of a dialog's fields one after another and turns them into values. The first
 * failure is kept with its field and prompt, and every later check then returns false at once, so
 * a caller can run the checks in a row and report a single error. A value is written only when its
 * check passes; after a failure the caller's variable is unchanged.
 */
#include "app/kit/fieldexchange.h"

#include <climits>
#include <cstddef>

#include "platform/numscan.h"
#include "platform/realtext.h"

namespace {

constexpr char kInteger[] = "Please enter an integer.";
constexpr char kIntegerRange[] = "Please enter an integer between %1 and %2.";
constexpr char kNumber[] = "Please enter a number.";
constexpr char kNumberRange[] = "Please enter a number between %1 and %2.";
constexpr char kLength[] = "Please enter no more than %1 characters.";

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

bool OnlySpace(const char* p) {
  while (IsSpace(*p)) ++p;
  return *p == '\0';
}

// Puts `first` and `second` in place of %1 and %2.
std::string Fill(const char* pattern, const std::string& first, const std::string& second = "") {
  // Each mark is replaced once, at its first place. A pattern without %2, such as kLength, simply
  // ignores the empty second value.
  std::string text = pattern;
  for (const auto& [mark, value] : {std::pair<const char*, const std::string&>{"%1", first}, {"%2", second}}) {
    const std::size_t at = text.find(mark);
    if (at != std::string::npos) text.replace(at, 2, value);
  }
  return text;
}

// A real bound as the prompt writes it: 15 digits, no point at the end.
std::string Bound(double value) {
  std::string text = RealText(value, 15);
  if (!text.empty() && text.back() == '.') text.pop_back();
  return text;
}

// Overflow is kept apart from unreadable text so that the checks with bounds can answer it with
// the range prompt.
enum class Read { kValue, kNoValue, kOverflow };

// Accepts blanks, one optional sign, digits and trailing blanks: " -12 " gives -12, while "- 12"
// and "12x" give no value.
Read ReadInteger(const std::string& text, long long& value) {
  const char* p = text.c_str();
  while (IsSpace(*p)) ++p;
  bool negative = false;
  if (*p == '+' || *p == '-') negative = *p++ == '-';
  if (*p < '0' || *p > '9') return Read::kNoValue;
  long long magnitude = 0;
  bool overflow = false;
  while (*p >= '0' && *p <= '9') {
    // Up to this limit, magnitude * 10 + 9 still fits in a long long. After an overflow the digits
    // are still skipped, so that text behind them is noticed and counts as no value.
    if (magnitude > (LLONG_MAX - 9) / 10) overflow = true;
    if (!overflow) magnitude = magnitude * 10 + (*p - '0');
    ++p;
  }
  if (!OnlySpace(p)) return Read::kNoValue;
  value = negative ? -magnitude : magnitude;
  // The result has to fit an int: 2147483647 passes, 2147483648 is an overflow.
  if (overflow || value < INT_MIN || value > INT_MAX) return Read::kOverflow;
  return Read::kValue;
}

Read ReadReal(const std::string& text, double& value) {
  const char* end = text.c_str();
  switch (ScanRealSpan(text.c_str(), &value, &end)) {
    case ScanResult::kNumber: return OnlySpace(end) ? Read::kValue : Read::kNoValue;
    case ScanResult::kOverflow: return OnlySpace(end) ? Read::kOverflow : Read::kNoValue;
    case ScanResult::kNoNumber: break;
  }
  return Read::kNoValue;
}

}  // namespace

// Returns false so that a check can record the failure and leave in one statement.
bool FieldExchange::Fail(int field, std::string prompt) {
  m_failed = true;
  m_field = field;
  m_prompt = std::move(prompt);
  return false;
}

bool FieldExchange::Integer(int field, const std::string& text, int& value) {
  if (m_failed) return false;
  long long read = 0;
  if (ReadInteger(text, read) != Read::kValue) return Fail(field, kInteger);
  value = static_cast<int>(read);
  return true;
}

bool FieldExchange::Integer(int field, const std::string& text, int& value, int low, int high) {
  if (m_failed) return false;
  long long read = 0;
  const Read result = ReadInteger(text, read);
  if (result == Read::kNoValue) return Fail(field, kInteger);
  // With bounds 1 and 10, "99999999999" overflows and gets the same prompt as "11": an integer
  // between 1 and 10. Both bounds are allowed values.
  if (result == Read::kOverflow || read < low || read > high) {
    return Fail(field, Fill(kIntegerRange, std::to_string(low), std::to_string(high)));
  }
  value = static_cast<int>(read);
  return true;
}

bool FieldExchange::Range(int field, int value, int low, int high) {
  if (m_failed) return false;
  if (value >= low && value <= high) return true;
  return Fail(field, Fill(kIntegerRange, std::to_string(low), std::to_string(high)));
}

bool FieldExchange::Real(int field, const std::string& text, double& value) {
  if (m_failed) return false;
  double read = 0.0;
  if (ReadReal(text, read) != Read::kValue) return Fail(field, kNumber);
  value = read;
  return true;
}

bool FieldExchange::Real(int field, const std::string& text, double& value, double low, double high) {
  if (m_failed) return false;
  double read = 0.0;
  const Read result = ReadReal(text, read);
  if (result == Read::kNoValue) return Fail(field, kNumber);
  if (result == Read::kOverflow || read < low || read > high) {
    return Fail(field, Fill(kNumberRange, Bound(low), Bound(high)));
  }
  value = read;
  return true;
}

bool FieldExchange::Text(int field, const std::string& text, std::string& value, int maxLength) {
  if (m_failed) return false;
  // A text of exactly maxLength passes.
  if (static_cast<int>(text.size()) > maxLength) return Fail(field, Fill(kLength, std::to_string(maxLength)));
  value = text;
  return true;
}
