/*
 * Checks the decimal scanner by its result, the value it writes and where it leaves the end
 * pointer. Two tables drive the main tests: accepted texts with their value and length, and
 * refused texts. The accepted table is run a second time through ScanRealInText, which must read
 * those texts just as ScanReal does. Values are preset to numbers such as -99, so that a write on
 * refusal shows. The reference test needs numscan_cases.txt under ORV_TEST_DATA, and the locale
 * test changes the locale of the whole process while it runs.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/numscan.h"

namespace {

struct Accepted {
  const char* text;
  double value;
  // Counted from the start of the text, leading blanks included: six blanks and the five
  // characters of -2.25 make 11.
  int end;  // characters read
};

const Accepted kAccepted[] = {
    {"1.5", 1.5, 3},
    {" \t\n\v\f\r-2.25xyz", -2.25, 11},
    {"+7", 7, 2},
    {".5", 0.5, 2},
    {"5.", 5, 2},
    {"-.5e1", -5, 5},
    {"1e3", 1000, 3},
    {"1E+3", 1000, 4},
    {"25e-1;", 2.5, 5},
    {"2e", 2, 1},       // exponent marker without digits is not part of it
    {"2e+", 2, 1},
    {"2E-x", 2, 1},
    {"3.e2", 300, 4},
    {"1,5", 1, 1},      // no decimal comma
    {"12 34", 12, 2},
    {"0", 0, 1},
    {"00x5", 0, 2},     // not a hexadecimal prefix
    {"0.x", 0, 2},
    {"1.5.6", 1.5, 3},
    {"0007", 7, 4},
    {"1e0005", 100000, 6},
    {"0e999999999999", 0, 14},
    {"0.1", 0.1, 3},
    {"2.2250738585072014e-308", 2.2250738585072014e-308, 23},
    {"4.9406564584124654e-324", 4.9406564584124654e-324, 23},
    {"1e-400", 0, 6},   // underflow reads as the nearest value
    {"1e-99999999999999999999", 0, 23},
};

// Overflow is refused while underflow is accepted as zero. A hexadecimal prefix refuses the whole
// text, though 00x5 above reads as 0 because its x does not follow a lone zero.
const char* const kRefused[] = {
    "", "   ", ".", "+", "-", "+.", "-.e5", "e5", "+-1", "- 1", "abc", "nan", "NaN", "-nan",
    "inf", "-inf", "Infinity", "0x10", "0X1A", "-0X1p3", "+0x", "  0x0", "1e400", "-1e400",
    "1.7976931348623159e308", "1e99999999999999999999", "\xef\xbc\x91",
};

}  // namespace

TEST(ScanReal, AcceptsTheDecimalGrammar) {
  for (const Accepted& c : kAccepted) {
    double v = -99;
    const char* end = nullptr;
    ASSERT_TRUE(ScanReal(c.text, &v, &end)) << '"' << c.text << '"';
    EXPECT_EQ(v, c.value) << '"' << c.text << '"';
    EXPECT_EQ(end - c.text, c.end) << '"' << c.text << '"';
  }
}

TEST(ScanReal, RefusesEverythingElseAndLeavesTheOutputs) {
  for (const char* t : kRefused) {
    double v = -99;
    const char* end = nullptr;
    EXPECT_FALSE(ScanReal(t, &v, &end)) << '"' << t << '"';
    EXPECT_EQ(v, -99) << '"' << t << '"';
    // A refusal does write the end pointer: it goes from null to the start of the text, before any
    // blanks, so a caller can tell that nothing was consumed.
    EXPECT_EQ(end, t) << '"' << t << '"';
  }
  const char* end = "x";
  double v = 1;
  // A null text is refused like any other, and the end becomes null too, replacing the pointer set
  // above.
  EXPECT_FALSE(ScanReal(nullptr, &v, &end));
  EXPECT_EQ(end, nullptr);
}

// The readers of data text read the decimal 0 of a hexadecimal prefix and
// stop before the x; every other text reads as ScanRealSpan reads it.
TEST(ScanReal, ReadersInTextTakeTheZeroOfAHexadecimalPrefix) {
  // The end falls just after the zero, so two blanks and a zero give 3. In 0xe5 the e is not taken
  // as an exponent, since the x already stopped the reading.
  const Accepted hex[] = {
      {"0x10", 0, 1}, {"0X1A", 0, 1}, {"  0x0", 0, 3}, {"+0x", 0, 2}, {"-0X1p3", 0, 2}, {"0xe5", 0, 1},
  };
  for (const Accepted& c : hex) {
    double v = -99;
    const char* end = nullptr;
    ASSERT_EQ(ScanRealInText(c.text, &v, &end), ScanResult::kNumber) << c.text;
    EXPECT_EQ(v, c.value) << c.text;
    EXPECT_EQ(end - c.text, c.end) << c.text;
    EXPECT_EQ(ScanRealSpan(c.text, &v, &end), ScanResult::kNoNumber) << c.text;
  }
  for (const Accepted& c : kAccepted) {
    double v = -99;
    const char* end = nullptr;
    ASSERT_EQ(ScanRealInText(c.text, &v, &end), ScanResult::kNumber) << c.text;
    EXPECT_EQ(v, c.value) << c.text;
    EXPECT_EQ(end - c.text, c.end) << c.text;
  }
  for (const char* t : {"", ".", "-", "abc", "nan", "inf"}) {
    const char* end = nullptr;
    EXPECT_EQ(ScanRealInText(t, nullptr, &end), ScanResult::kNoNumber) << t;
    EXPECT_EQ(end, t);
  }
  const char* huge = "1e400x";
  const char* end = nullptr;
  EXPECT_EQ(ScanRealInText(huge, nullptr, &end), ScanResult::kOverflow);
  // On overflow the end moves past the five characters of the number, so a reader can go on at the
  // x; ScanReal would return to the start instead.
  EXPECT_EQ(end, huge + 5);
}

TEST(ScanReal, SignOfZeroAndOptionalOutputs) {
  double v = 1;
  ASSERT_TRUE(ScanReal("-0", &v, nullptr));
  EXPECT_EQ(v, 0);
  // Zero and minus zero compare equal, so only the sign bit shows that the minus was kept.
  EXPECT_TRUE(std::signbit(v));
  ASSERT_TRUE(ScanReal("-1e-999", &v, nullptr));
  EXPECT_EQ(v, 0);
  EXPECT_TRUE(std::signbit(v));
  const char* end = nullptr;
  const char* text = "42 rest";
  EXPECT_TRUE(ScanReal(text, nullptr, &end));
  EXPECT_EQ(end, text + 2);
}

TEST(ScanReal, VeryLongDigitStrings) {
  // A thousand digits before the point, then a fraction and an exponent that
  // brings it back to 1.
  std::string s = "1" + std::string(999, '0') + ".000e-999";
  double v = 0;
  const char* end = nullptr;
  ASSERT_TRUE(ScanReal(s.c_str(), &v, &end));
  EXPECT_EQ(v, 1.0);
  EXPECT_EQ(end, s.c_str() + s.size());
  // Leading zeros of a fraction count toward underflow, not overflow.
  std::string tiny = "0." + std::string(400, '0') + "1e50";
  // The 1 stands at the 401st decimal place, so the value is 1e-351, below half the smallest
  // subnormal, and reads as 0.
  ASSERT_TRUE(ScanReal(tiny.c_str(), &v, nullptr));
  EXPECT_EQ(v, 0.0);
  std::string huge = "0." + std::string(10, '0') + "1e400";
  // Here the value is 1e-11 times 1e400, or 1e389, which is still above the largest double.
  EXPECT_FALSE(ScanReal(huge.c_str(), &v, nullptr));
}

// Correctly rounded values from Python's float(), made by data/make_numscan.py:
// midpoints between neighbouring doubles and texts just off them, subnormals,
// the range limits and random texts of up to 40 digits.
TEST(ScanReal, MatchesCorrectlyRoundedReference) {
  std::ifstream in(std::string(ORV_TEST_DATA) + "/numscan_cases.txt");
  ASSERT_TRUE(in) << "missing numscan_cases.txt";
  std::string line;
  int checked = 0;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string text, expected;
    fields >> text >> expected;
    double v = -99;
    const char* end = nullptr;
    bool ok = ScanReal(text.c_str(), &v, &end);
    if (expected == "fail") {
      EXPECT_FALSE(ok) << text;
    } else {
      ASSERT_TRUE(ok) << text;
      std::uint64_t bits;
      // Comparing bit patterns catches an error of one unit in the last place and a lost sign of
      // zero.
      std::memcpy(&bits, &v, sizeof bits);
      EXPECT_EQ(bits, std::stoull(expected, nullptr, 16)) << text;
      EXPECT_EQ(end, text.c_str() + text.size()) << text;
    }
    ++checked;
  }
  // Keeps a cut or empty data file from passing with hardly a case checked.
  EXPECT_GT(checked, 300);
}

TEST(ScanReal, IgnoresTheLocale) {
  const char* old = std::setlocale(LC_ALL, nullptr);
  // Copied because a later setlocale call may overwrite the string that the pointer refers to.
  std::string saved = old ? old : "C";
  if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) {
    GTEST_SKIP() << "locale de_DE.UTF-8 is not installed (scripts/setup-debian makes it)";
  }
  double v = 0;
  const char* end = nullptr;
  const char* text = "1.5";
  bool ok = ScanReal(text, &v, &end);
  const char* comma = "1,5";
  double w = 0;
  const char* commaEnd = nullptr;
  bool okComma = ScanReal(comma, &w, &commaEnd);
  // Restored before the first ASSERT, which returns from the test on failure and would leave the
  // German locale to the tests that follow.
  std::setlocale(LC_ALL, saved.c_str());
  ASSERT_TRUE(ok);
  EXPECT_EQ(v, 1.5);
  EXPECT_EQ(end, text + 3);
  ASSERT_TRUE(okComma);
  EXPECT_EQ(w, 1.0);
  EXPECT_EQ(commaEnd, comma + 1);
}

TEST(ScanRealSpan, ReportsTheEndOfAnOverflowingNumber) {
  struct Case {
    const char* text;
    ScanResult result;
    int length;  // characters taken
    double value;
  };
  const Case cases[] = {
      {"1e400;5", ScanResult::kOverflow, 5, 0.0},
      {"-1.5E+999x", ScanResult::kOverflow, 9, 0.0},
      {" 2e308", ScanResult::kOverflow, 6, 0.0},
      {"1e-400", ScanResult::kNumber, 6, 0.0},
      {"2.5e", ScanResult::kNumber, 3, 2.5},
      {"-", ScanResult::kNoNumber, 0, 0.0},
      {".e5", ScanResult::kNoNumber, 0, 0.0},
  };
  for (const Case& c : cases) {
    double value = -7.0;
    const char* end = nullptr;
    EXPECT_EQ(ScanRealSpan(c.text, &value, &end), c.result) << c.text;
    EXPECT_EQ(end - c.text, c.length) << c.text;
    // The value is written for kNumber alone; on overflow or no number it keeps the -7 set before
    // the call.
    EXPECT_EQ(value, c.result == ScanResult::kNumber ? c.value : -7.0) << c.text;
    // ScanReal agrees: only kNumber is a number, and a refusal consumes nothing.
    const char* plainEnd = nullptr;
    EXPECT_EQ(ScanReal(c.text, &value, &plainEnd), c.result == ScanResult::kNumber) << c.text;
    if (c.result != ScanResult::kNumber) {
      EXPECT_EQ(plainEnd, c.text);
    }
  }
}
