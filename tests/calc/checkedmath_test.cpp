// The checked math functions: each error kind against the mathematics of the
// call (poles, domains, the range of a double).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "shared/calcexcept.h"
#include "shared/checkedmath.h"

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kPi = 3.141592653589793238462643383279502884;
constexpr double kTwo63 = 9223372036854775808.0;

enum Expect {
  kValue = -1,  // no error; the result is `value` (relative 1e-15)
  kZero = -2,   // underflow or total loss: exactly 0, no exception
  kDomain = MATH_DOMAIN,
  kSing = MATH_SING,
  kOverflow = MATH_OVERFLOW,
};

struct Case {
  const char* call;
  double (*f)(double, double);
  double x, y;
  Expect expect;
  double value;
};

#define UNARY(fn) [](double a, double) { return mx::fn(a); }
#define BINARY(fn) [](double a, double b) { return mx::fn(a, b); }

const Case kCases[] = {
    {"log(-1)", UNARY(log), -1, 0, kDomain, 0},
    {"log(0)", UNARY(log), 0, 0, kSing, 0},
    {"log(-0)", UNARY(log), -0.0, 0, kSing, 0},
    {"log(nan)", UNARY(log), kNaN, 0, kDomain, 0},
    {"log(inf)", UNARY(log), kInf, 0, kValue, kInf},
    {"log(e^2)", UNARY(log), std::exp(2.0), 0, kValue, 2.0},
    {"log10(-2)", UNARY(log10), -2, 0, kDomain, 0},
    {"log10(0)", UNARY(log10), 0, 0, kSing, 0},
    {"log10(1000)", UNARY(log10), 1000, 0, kValue, 3.0},
    {"log1p(-2)", UNARY(log1p), -2, 0, kDomain, 0},
    {"log1p(-1)", UNARY(log1p), -1, 0, kSing, 0},
    {"log1p(1e-20)", UNARY(log1p), 1e-20, 0, kValue, 1e-20},
    {"exp(-800)", UNARY(exp), -800, 0, kZero, 0},
    {"exp(-745) subnormal", UNARY(exp), -745, 0, kZero, 0},
    {"exp(710)", UNARY(exp), 710, 0, kOverflow, 0},
    {"exp(-inf)", UNARY(exp), -kInf, 0, kValue, 0},
    {"exp(inf)", UNARY(exp), kInf, 0, kValue, kInf},
    {"exp(nan)", UNARY(exp), kNaN, 0, kDomain, 0},
    {"exp(0)", UNARY(exp), 0, 0, kValue, 1},
    {"expm1(710)", UNARY(expm1), 710, 0, kOverflow, 0},
    {"expm1(-800)", UNARY(expm1), -800, 0, kValue, -1},
    {"pow(-8,1/3)", BINARY(pow), -8, 1.0 / 3.0, kDomain, 0},
    {"pow(0,-1)", BINARY(pow), 0, -1, kSing, 0},
    {"pow(0,-0.5)", BINARY(pow), 0, -0.5, kSing, 0},
    {"pow(10,400)", BINARY(pow), 10, 400, kOverflow, 0},
    {"pow(1e-200,2)", BINARY(pow), 1e-200, 2, kZero, 0},
    {"pow(2,-1074) subnormal", BINARY(pow), 2, -1074, kZero, 0},
    {"pow(0,2)", BINARY(pow), 0, 2, kValue, 0},
    {"pow(-2,3)", BINARY(pow), -2, 3, kValue, -8},
    {"pow(0.5,inf)", BINARY(pow), 0.5, kInf, kValue, 0},
    {"pow(nan,0)", BINARY(pow), kNaN, 0, kDomain, 0},
    {"sqrt(-1)", UNARY(sqrt), -1, 0, kDomain, 0},
    {"sqrt(2.25)", UNARY(sqrt), 2.25, 0, kValue, 1.5},
    {"sin(inf)", UNARY(sin), kInf, 0, kDomain, 0},
    {"sin(2^63)", UNARY(sin), kTwo63, 0, kZero, 0},
    {"cos(-1e19)", UNARY(cos), -1e19, 0, kZero, 0},
    {"tan(2^64)", UNARY(tan), 2 * kTwo63, 0, kZero, 0},
    {"sin(pi/6)", UNARY(sin), kPi / 6, 0, kValue, 0.5},
    {"cos(pi/3)", UNARY(cos), kPi / 3, 0, kValue, 0.5},
    {"tan(pi/4)", UNARY(tan), kPi / 4, 0, kValue, 1},
    {"asin(2)", UNARY(asin), 2, 0, kDomain, 0},
    {"acos(-1.5)", UNARY(acos), -1.5, 0, kDomain, 0},
    {"acos(-1)", UNARY(acos), -1, 0, kValue, kPi},
    {"asin(1)", UNARY(asin), 1, 0, kValue, kPi / 2},
    {"atan(nan)", UNARY(atan), kNaN, 0, kDomain, 0},
    {"atan(1)", UNARY(atan), 1, 0, kValue, kPi / 4},
    {"atan2(0,0)", BINARY(atan2), 0, 0, kValue, 0},
    {"atan2(1,-1)", BINARY(atan2), 1, -1, kValue, 3 * kPi / 4},
    {"atan2(1e-300,1e300)", BINARY(atan2), 1e-300, 1e300, kZero, 0},
    {"atan2(nan,1)", BINARY(atan2), kNaN, 1, kDomain, 0},
    {"sinh(800)", UNARY(sinh), 800, 0, kOverflow, 0},
    {"cosh(-800)", UNARY(cosh), -800, 0, kOverflow, 0},
    {"tanh(800)", UNARY(tanh), 800, 0, kValue, 1},
    {"lgamma(0)", UNARY(lgamma), 0, 0, kSing, 0},
    {"lgamma(-3)", UNARY(lgamma), -3, 0, kSing, 0},
    {"lgamma(1e306)", UNARY(lgamma), 1e306, 0, kOverflow, 0},
    {"lgamma(1)", UNARY(lgamma), 1, 0, kValue, 0},
    // ln |Gamma(-2.5)| = ln(8 sqrt(pi) / 15), to 20 digits
    {"lgamma(-2.5)", UNARY(lgamma), -2.5, 0, kValue, -0.05624371649767405067},
    {"tgamma(0)", UNARY(tgamma), 0, 0, kSing, 0},
    {"tgamma(-2)", UNARY(tgamma), -2, 0, kSing, 0},
    {"tgamma(172)", UNARY(tgamma), 172, 0, kOverflow, 0},
    {"tgamma(-190.5)", UNARY(tgamma), -190.5, 0, kZero, 0},
    {"tgamma(-inf)", UNARY(tgamma), -kInf, 0, kDomain, 0},
    {"tgamma(5)", UNARY(tgamma), 5, 0, kValue, 24},
    {"tgamma(0.5)", UNARY(tgamma), 0.5, 0, kValue, std::sqrt(kPi)},
    {"fmod(1,0)", BINARY(fmod), 1, 0, kDomain, 0},
    {"fmod(inf,1)", BINARY(fmod), kInf, 1, kDomain, 0},
    {"fmod(5.5,2)", BINARY(fmod), 5.5, 2, kValue, 1.5},
};

TEST(CheckedMath, ErrorKindsAndValues) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.call);
    double result = kNaN;
    int thrown = 0;
    try {
      result = c.f(c.x, c.y);
    } catch (const MathException& e) {
      thrown = e.Code();
    }
    switch (c.expect) {
      case kValue:
        EXPECT_EQ(thrown, 0);
        if (std::isinf(c.value) || c.value == 0.0) {
          EXPECT_EQ(result, c.value);
        } else {
          EXPECT_NEAR(result, c.value, 1e-15 * std::fabs(c.value));
        }
        break;
      case kZero:
        EXPECT_EQ(thrown, 0);
        EXPECT_EQ(result, 0.0);
        break;
      default:
        EXPECT_EQ(thrown, static_cast<int>(c.expect));
        break;
    }
  }
}

TEST(CheckedMath, RecordNamesTheCall) {
  try {
    mx::pow(-8.0, 0.5);
    FAIL() << "no error";
  } catch (const MathException& e) {
    EXPECT_EQ(e.Code(), MATH_DOMAIN);
    EXPECT_STREQ(e.Record().name, "pow");
    EXPECT_EQ(e.Record().arg1, -8.0);
    EXPECT_EQ(e.Record().arg2, 0.5);
    EXPECT_TRUE(std::isnan(e.Record().retval));
  }
  try {
    mx::log(0.0);
    FAIL() << "no error";
  } catch (const MathException& e) {
    EXPECT_EQ(e.Code(), MATH_SING);
    EXPECT_STREQ(e.Record().name, "log");
    EXPECT_EQ(e.Record().retval, -kInf);
  }
}

}  // namespace
