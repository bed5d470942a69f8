// The calculating libraries call the checked math functions only.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rawscan.h"

namespace {

// Joins line and name into one string such as "3 fmod", so that a single comparison covers
// position, spelling and order of the calls.
std::vector<std::string> Found(const char* source) {
  std::vector<std::string> out;
  for (const RawMathCall& call : ScanForRawMath(source)) {
    out.push_back(std::to_string(call.line) + " " + call.name);
  }
  return out;
}

using Lines = std::vector<std::string>;

TEST(RawMathScan, RecognisesRawCalls) {
  struct Case {
    const char* source;
    Lines expected;
  };
  const Case cases[] = {
      {"double a = std::log(x);", {"1 std::log"}},
      {"double a = ::exp (x);", {"1 ::exp"}},
      {"double a = sqrt(x) + pow(x, 2);", {"1 sqrt", "1 pow"}},
      {"a = std :: lgamma\n(x);", {"1 std::lgamma"}},
      {"auto f = &std::tgamma;", {"1 std::tgamma"}},
      {"using std::atan2;", {"1 std::atan2"}},
      {"#define SQ(x) sqrt(x)\n", {"1 sqrt"}},
      {"x = 1;\n\ny = fmod(a, b);\nz = log10(c) * log1p(d) * expm1(e);",
       {"3 fmod", "4 log10", "4 log1p", "4 expm1"}},
      {"s = sin(a) + cos(a) + tan(a) + asin(a) + acos(a) + atan(a);",
       {"1 sin", "1 cos", "1 tan", "1 asin", "1 acos", "1 atan"}},
      {"h = sinh(a) + cosh(a) + tanh(a);", {"1 sinh", "1 cosh", "1 tanh"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Found(c.source), c.expected) << c.source;
}

TEST(RawMathScan, AllowsCheckedMembersCommentsAndLiterals) {
  // Names such as catalog and dlog are read as whole identifiers. In the raw string the inner )"
  // does not end the literal, because its delimiter x requires )x".
  const char* const allowed[] = {
      "double a = mx::log(x) + mx :: exp(y);",
      "double a = dist.log(x) + p->exp(y) + Foo::pow(x, y);",
      "double logx = x; double catalog(double); b = dlog(x) + log_x(x) + sqrtl_(x);",
      "// std::log(x) in a comment\n/* pow(x, y)\n   sqrt(z) */",
      "const char* s = \"log(x) and \\\"exp(y)\\\"\"; char c = '(';",
      "const char* r = R\"x(sqrt(a) )\" exp(b))x\";",
      "int big = 1'000'000; double e = 1e-5 + 0x1p-3;",
      "double v = log; double w = exp + 1;",
  };
  for (const char* source : allowed) EXPECT_EQ(Found(source), Lines{}) << source;
}

TEST(RawMathScan, LineNumbersCountSkippedText) {
  const char* source =
      "/* one\n two */\n"
      "const char* s = R\"(a\nb)\";\n"
      "double v = exp(1);\n";
  EXPECT_EQ(Found(source), Lines{"5 exp"});
}

TEST(RawMathScan, CalculatingLibrariesUseCheckedMath) {
  // ORV_SOURCE_ROOT has to be defined by the build. A folder is scanned when it is listed here
  // under its name in the tree.
  const std::vector<std::string> raw =
      ScanTreeForRawMath(ORV_SOURCE_ROOT, {"distributions", "statistics", "translators", "app"});
  // Collects all findings, so one failure shows the whole list.
  std::string listing;
  for (const std::string& line : raw) listing += line + "\n";
  EXPECT_TRUE(raw.empty()) << "raw math calls; use the mx:: functions instead:\n" << listing;
}

}  // namespace
