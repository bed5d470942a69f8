// The formatter and the scanner together: every finite double written at 17
// digits reads back exactly, no text at any precision passes the largest
// double, and the scanner's fuzzing corpus reads without a fault.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "platform/numscan.h"
#include "platform/realtext.h"

namespace {

double FromBits(std::uint64_t bits) {
  double x;
  std::memcpy(&x, &bits, sizeof x);
  return x;
}

// A finite double from one of three ranges chosen in turn: any bit pattern,
// a subnormal (biased exponent 0), or one of the largest binades.
double Draw(std::mt19937_64& engine, int kind) {
  for (;;) {
    std::uint64_t bits = engine();
    if (kind == 1) bits &= 0x800FFFFFFFFFFFFFull;  // exponent field 0
    if (kind == 2) bits |= 0x7FC0000000000000ull;  // exponent field 0x7FC .. 0x7FF
    const double x = FromBits(bits);
    if (std::isfinite(x)) return x;
  }
}

}  // namespace

TEST(RealTextAndScanReal, SeventeenDigitsReadBackExactly) {
  std::mt19937_64 engine(20240611);
  int failures = 0;
  constexpr int kCount = 1000000;
  for (int i = 0; i < kCount && failures < 10; ++i) {
    const double x = Draw(engine, i % 3);
    const std::string text = RealText(x, 17);
    double back = 0.0;
    const char* end = nullptr;
    const bool read = ScanReal(text.c_str(), &back, &end);
    if (!read || *end != '\0' || back != x) {
      ++failures;
      std::uint64_t bits;
      std::memcpy(&bits, &x, sizeof bits);
      ADD_FAILURE() << "text " << text << " of bits " << std::hex << bits;
    }
  }
  for (double x : {DBL_MAX, -DBL_MAX, DBL_MIN, -DBL_MIN, DBL_TRUE_MIN, -DBL_TRUE_MIN,
                   std::nextafter(DBL_MAX, 0.0), std::nextafter(DBL_MIN, 0.0)}) {
    double back = 0.0;
    ASSERT_TRUE(ScanReal(RealText(x, 17).c_str(), &back, nullptr)) << RealText(x, 17);
    EXPECT_EQ(back, x) << RealText(x, 17);
  }
}

// Near the largest double a text rounded up would stand for a number no
// reader can hold; the formatter cuts the digits there instead.
TEST(RealTextAndScanReal, NoPrecisionPassesTheLargestDouble) {
  std::mt19937_64 engine(7);
  for (int i = 0; i < 2000; ++i) {
    // The top of the largest binade, where every precision is at risk.
    const double x = FromBits(0x7FEFFFF000000000ull | (engine() & 0xFFFFFFFFFull));
    for (double v : {x, -x}) {
      for (int precision = 1; precision <= 17; ++precision) {
        const std::string text = RealText(v, precision);
        double back = 0.0;
        ASSERT_TRUE(ScanReal(text.c_str(), &back, nullptr)) << text;
        EXPECT_LE(std::fabs(back), DBL_MAX) << text;
      }
    }
  }
  EXPECT_EQ(RealText(DBL_MAX, 3), "1.79e+308");
  EXPECT_EQ(RealText(-DBL_MAX, 1), "-1e+308");
  EXPECT_EQ(RealText(DBL_MAX, 16), "1.797693134862315e+308");
  // Rounding up stays where it does not pass the largest double.
  EXPECT_EQ(RealText(1.7855e308, 3), "1.79e+308");
  EXPECT_EQ(RealText(1.7e308, 2), "1.7e+308");
  EXPECT_EQ(RealText(1.69999e308, 2), "1.7e+308");
}

// Every input of the committed fuzzing corpus: the scanner either refuses
// it, leaving the outputs alone, or reads a finite number that the
// formatter's 17-digit text gives back.
TEST(RealTextAndScanReal, FuzzingCorpusReadsWithoutFault) {
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(ORV_SCANREAL_CORPUS)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    const std::string text = bytes.str();
    const char* begin = text.c_str();
    SCOPED_TRACE(entry.path().filename().string());
    double value = 7.0;
    const char* end = nullptr;
    if (!ScanReal(begin, &value, &end)) {
      EXPECT_EQ(end, begin);
      EXPECT_EQ(value, 7.0);
    } else {
      EXPECT_GT(end, begin);
      EXPECT_LE(end, begin + std::strlen(begin));
      ASSERT_TRUE(std::isfinite(value));
      double back = 0.0;
      ASSERT_TRUE(ScanReal(RealText(value, 17).c_str(), &back, nullptr));
      EXPECT_EQ(back, value);
    }
    ++files;
  }
  EXPECT_GE(files, 10);
}
