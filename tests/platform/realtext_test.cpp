#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>

#include "platform/realtext.h"

namespace {

struct Case {
  double value;
  int precision;
  const char* text;
};

// Worked by hand from the rule: 17 digits first, then half up on the digit
// string; the form follows the exponent of the 17-digit value.
const Case kCases[] = {
    // precision 6
    {3, 6, "3."},
    {0.05, 6, "5.e-002"},
    {2.5e-7, 6, "2.5e-007"},
    {1234567.8, 6, "1.23457e+006"},
    {-0.5, 6, "-0.5"},
    {0, 6, "0."},
    {0.25, 6, "0.25"},
    {100, 6, "100."},
    // rounding in the fixed form, carries included
    {123.4, 3, "123"},
    {999.9, 3, "1000"},
    {9.9999999, 3, "10."},
    {99999.5, 5, "100000"},
    {0.996, 2, "1."},
    {10, 3, "10."},
    {10, 2, "10"},
    // exponent form
    {1234567, 3, "1.23e+006"},
    {1000, 2, "1.e+003"},
    {0.05, 1, "5e-002"},
    {99999.5, 4, "1.e+005"},
    {0.099999, 2, "1.e-001"},
    {-1234567, 3, "-1.23e+006"},
    {1e100, 6, "1.e+100"},
    {1.7976931348623157e308, 6, "1.79769e+308"},
    {4.9406564584124654e-324, 6, "4.94066e-324"},
    {1e-5, 6, "1.e-005"},
    // half up on the 17-digit string, not on the binary value
    {0.125, 2, "0.13"},
    {0.375, 2, "0.38"},
    {2.5, 1, "3"},
    {-2.5, 1, "-3"},
    {0.45, 1, "0.5"},  // 0.45000000000000001 rounds up at 1 digit
    {2.675, 3, "2.67"},  // 2.6749999999999998: the 17 digits already fall below
    // an exact tie at the 18th digit rounds away from zero
    {1000000000000000.25, 17, "1000000000000000.3"},
    // precision 0
    {0, 0, "0"},
    {0.4, 0, "0"},
    {0.5, 0, "1"},
    {-0.7, 0, "-1"},
    {-0.3, 0, "-0"},  // negative, so signed even when it rounds to 0
    {123, 0, "e+002"},
    {567, 0, "e+003"},
    {-123, 0, "-e+002"},
    {0.05, 0, "e-001"},
    {0.01, 0, "e-002"},
    // precision out of range
    {0.1, 20, "0.10000000000000001"},
    {0.1, 17, "0.10000000000000001"},
    {123, -3, "e+002"},
    // -0 is not negative
    {-0.0, 6, "0."},
    {-0.0, 0, "0"},
};

}  // namespace

TEST(RealText, WorkedExamples) {
  for (const Case& c : kCases) {
    EXPECT_EQ(RealText(c.value, c.precision), c.text)
        << "value " << c.value << " precision " << c.precision;
  }
}

TEST(RealText, InfiniteAndNotANumber) {
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(RealText(inf, 6), "inf");
  EXPECT_EQ(RealText(-inf, 6), "-inf");
  EXPECT_EQ(RealText(std::numeric_limits<double>::quiet_NaN(), 6), "nan");
  EXPECT_EQ(RealText(inf, 0), "inf");
}

// Reference texts made with exact decimal arithmetic by data/make_realtext.py.
TEST(RealText, MatchesExactDecimalReference) {
  std::ifstream in(std::string(ORV_TEST_DATA) + "/realtext_cases.txt");
  ASSERT_TRUE(in) << "missing realtext_cases.txt";
  std::string line;
  int checked = 0;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string hex, expected;
    int precision = 0;
    fields >> hex >> precision >> expected;
    std::uint64_t bits = std::stoull(hex, nullptr, 16);
    double value;
    std::memcpy(&value, &bits, sizeof value);
    ASSERT_EQ(RealText(value, precision), expected) << "bits " << hex << " precision " << precision;
    ++checked;
  }
  EXPECT_GT(checked, 1000);
}

TEST(RealText, BoundedOverloadCutsAndTerminates) {
  char buf[16];
  std::memset(buf, 'x', sizeof buf);
  EXPECT_EQ(RealText(1234567.8, 6, buf, sizeof buf), buf);
  EXPECT_STREQ(buf, "1.23457e+006");

  std::memset(buf, 'x', sizeof buf);
  RealText(1234567.8, 6, buf, 5);
  EXPECT_STREQ(buf, "1.23");
  EXPECT_EQ(buf[5], 'x');  // nothing past the capacity

  std::memset(buf, 'x', sizeof buf);
  RealText(3, 6, buf, 1);
  EXPECT_EQ(buf[0], '\0');
  EXPECT_EQ(buf[1], 'x');

  std::memset(buf, 'x', sizeof buf);
  EXPECT_EQ(RealText(3, 6, buf, 0), buf);
  RealText(3, 6, buf, -4);
  EXPECT_EQ(buf[0], 'x');  // no room: nothing written

  EXPECT_EQ(RealText(3, 6, nullptr, 10), nullptr);
}

TEST(RealText, LongestTextsFitTheBoundedOverload) {
  // Longest forms: negative subnormal in exponent form, and a negative value
  // just below 1 in size at full precision.
  char buf[64];
  RealText(-4.9406564584124654e-324, 17, buf, sizeof buf);
  EXPECT_STREQ(buf, "-4.9406564584124654e-324");
  RealText(-0.12345678901234568, 17, buf, sizeof buf);
  EXPECT_STREQ(buf, "-0.12345678901234568");
  EXPECT_EQ(RealText(-0.12345678901234568, 17), "-0.12345678901234568");
}

TEST(RealText, IgnoresTheLocale) {
  const char* old = std::setlocale(LC_ALL, nullptr);
  std::string saved = old ? old : "C";
  if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) {
    GTEST_SKIP() << "locale de_DE.UTF-8 is not installed (scripts/setup-debian makes it)";
  }
  EXPECT_EQ(RealText(1.5, 6), "1.5");
  EXPECT_EQ(RealText(1234567.8, 6), "1.23457e+006");
  std::setlocale(LC_ALL, saved.c_str());
}
