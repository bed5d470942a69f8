// The checked math functions: each error kind against the mathematics of the
// call (poles, domains, the range of a double).
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "shared/calcexcept.h"
#include "shared/checkedmath.h"

namespace {

// Checks the mx math functions in two ways. Two tables list calls with the value or error kind
// each must give, and CheckCase runs a row through its function pointer, turning a thrown
// MathException into its code for the comparison. Evaluate then reduces a call to its result bits
// or its error record, and ExpectSameOutcome compares what mx and mx::checked give for log, exp,
// sqrt and pow over 10028 arguments. One more test reads the record that the exception carries.
// The tests share only constants, so they can run in any order.
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kPi = 3.141592653589793238462643383279502884;
// A power of two is exact in a double, so the rows built on this constant sit exactly on 2^63 and,
// doubled, on 2^64.
constexpr double kTwo63 = 9223372036854775808.0;

// The two outcomes without an exception have values of their own; the other three reuse the MATH_
// codes, so that CheckCase can compare them directly with what Code() returns.
enum Expect {
  kValue = -1,  // no error; the result is `value` (relative 1e-15)
  kZero = -2,   // underflow or total loss: exactly 0, no exception
  kDomain = MATH_DOMAIN,
  kSing = MATH_SING,
  kOverflow = MATH_OVERFLOW,
};

// One row of a table. `value` is read for kValue alone; the rows of the other kinds carry a 0
// there that is not looked at.
struct Case {
  const char* call;
  // A plain function pointer, so one signature has to serve functions of one and of two arguments.
  double (*f)(double, double);
  // `y` is 0 in the rows of one-argument functions, whose wrapper drops it.
  double x, y;
  Expect expect;
  double value;
};

// A lambda without captures converts to the function pointer in Case. The unnamed second parameter
// gives a one-argument function the common signature.
#define UNARY(fn) [](double a, double) { return mx::fn(a); }
#define BINARY(fn) [](double a, double b) { return mx::fn(a, b); }

// Some rows depart from the C library on purpose of the test: pow(nan,0) is 1 there but a domain
// error here, and exp(-745), a nonzero subnormal, must come back as 0. log1p(1e-20) must return
// its argument, although 1 + 1e-20 rounds to 1 and a plain log of that would give 0. tgamma(172)
// is 171!, about 1.2e309, past the largest double, 1.8e308.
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

// Runs one case: its result or its error kind.
void CheckCase(const Case& c) {
  // Every row fails on the same few lines below, so the trace is what tells which call was at
  // fault.
  SCOPED_TRACE(c.call);
  // If the call throws, the result stays NaN, which equals nothing and is near nothing, so a value
  // row cannot pass by accident.
  double result = kNaN;
  int thrown = 0;
  try {
    result = c.f(c.x, c.y);
  } catch (const MathException& e) {
    // Only MathException is turned into a code; an exception of another type leaves CheckCase and
    // fails the test in gtest.
    thrown = e.Code();
  }
  switch (c.expect) {
    case kValue:
      EXPECT_EQ(thrown, 0);
      // These two need an exact comparison: a relative tolerance would be infinite for an infinite
      // value and 0 for a zero one. Signed zeros compare equal, so sqrt(-0) meets its expected 0
      // with either sign.
      if (std::isinf(c.value) || c.value == 0.0) {
        EXPECT_EQ(result, c.value);
      } else {
        // The tolerance scales with the value: for tgamma(5) = 24 it is 2.4e-14, a few units in
        // the last place.
        EXPECT_NEAR(result, c.value, 1e-15 * std::fabs(c.value));
      }
      break;
    // A kValue row with value 0 gets the same two checks; the separate kind records that the true
    // result is not 0, as for exp(-800).
    case kZero:
      EXPECT_EQ(thrown, 0);
      EXPECT_EQ(result, 0.0);
      break;
    // Reached by the three error kinds. A call that returns normally leaves `thrown` at 0 and so
    // fails here.
    default:
      EXPECT_EQ(thrown, static_cast<int>(c.expect));
      break;
  }
}

TEST(CheckedMath, ErrorKindsAndValues) {
  // CheckCase uses EXPECT and not ASSERT, so one bad row does not hide the rows after it.
  for (const Case& c : kCases) CheckCase(c);
}

TEST(CheckedMath, RecordNamesTheCall) {
  try {
    mx::pow(-8.0, 0.5);
    // FAIL returns from the test at once, so the log half below is not run if pow returns
    // normally.
    FAIL() << "no error";
  } catch (const MathException& e) {
    EXPECT_EQ(e.Code(), MATH_DOMAIN);
    EXPECT_STREQ(e.Record().name, "pow");
    EXPECT_EQ(e.Record().arg1, -8.0);
    EXPECT_EQ(e.Record().arg2, 0.5);
    // NaN is unequal to itself, so EXPECT_EQ could not check this field.
    EXPECT_TRUE(std::isnan(e.Record().retval));
  }
  try {
    mx::log(0.0);
    FAIL() << "no error";
  } catch (const MathException& e) {
    EXPECT_EQ(e.Code(), MATH_SING);
    EXPECT_STREQ(e.Record().name, "log");
    // At a pole the record holds the limit: log falls to minus infinity as its argument nears 0
    // from above.
    EXPECT_EQ(e.Record().retval, -kInf);
  }
}

// The edges of the ordinary range, where the inline forms of log, exp, pow
// and sqrt hand over to the full classification: the smallest normal
// double, the largest double, subnormal results and signed zeros.
const Case kEdgeCases[] = {
    // ln of the smallest subnormal is -1074 ln 2; ln of the largest double
    // is 1024 ln 2 less 2^-53.
    {"log(2^-1074)", UNARY(log), 4.9406564584124654e-324, 0, kValue, -744.44007192138126},
    {"log(DBL_MAX)", UNARY(log), 1.7976931348623157e308, 0, kValue, 709.78271289338397},
    {"log(-DBL_MIN)", UNARY(log), -2.2250738585072014e-308, 0, kDomain, 0},
    {"log(-inf)", UNARY(log), -kInf, 0, kDomain, 0},
    // ln DBL_MIN = -708.3964...: just above it the result is normal, just
    // below it subnormal. The values are those of the doubles nearest the
    // decimals (30-digit arithmetic).
    {"exp(-708.39)", UNARY(exp), -708.39, 0, kValue, 2.2394014988804678e-308},
    {"exp(-708.40)", UNARY(exp), -708.40, 0, kZero, 0},
    {"exp(709.78)", UNARY(exp), 709.78, 0, kValue, 1.7928227943945156e308},
    {"exp(709.79)", UNARY(exp), 709.79, 0, kOverflow, 0},
    {"pow(0.5,1022)", BINARY(pow), 0.5, 1022, kValue, 2.2250738585072014e-308},
    {"pow(0.5,1023)", BINARY(pow), 0.5, 1023, kZero, 0},
    {"pow(-0.5,1023)", BINARY(pow), -0.5, 1023, kZero, 0},
    {"pow(2,1023)", BINARY(pow), 2, 1023, kValue, 8.98846567431158e307},
    {"pow(-2,1023)", BINARY(pow), -2, 1023, kValue, -8.98846567431158e307},
    {"pow(2,1024)", BINARY(pow), 2, 1024, kOverflow, 0},
    {"pow(1,nan)", BINARY(pow), 1, kNaN, kDomain, 0},
    {"pow(inf,0)", BINARY(pow), kInf, 0, kValue, 1},
    {"pow(-0,-1)", BINARY(pow), -0.0, -1, kSing, 0},
    {"sqrt(-0)", UNARY(sqrt), -0.0, 0, kValue, 0},
    {"sqrt(2^-1074)", UNARY(sqrt), 4.9406564584124654e-324, 0, kValue, 2.2227587494850775e-162},
    {"sqrt(-2^-1074)", UNARY(sqrt), -4.9406564584124654e-324, 0, kDomain, 0},
    {"sqrt(nan)", UNARY(sqrt), kNaN, 0, kDomain, 0},
    {"sqrt(inf)", UNARY(sqrt), kInf, 0, kValue, kInf},
};

// The rows come in pairs around a limit. pow(0.5,1022) is 2^-1022, the smallest normal double, and
// must keep its value; pow(0.5,1023) is half of that and must give 0.
TEST(CheckedMath, EdgesOfTheOrdinaryRange) {
  for (const Case& c : kEdgeCases) CheckCase(c);
}

// What one call gives: the bits of its result, or the record it threw.
struct Outcome {
  bool thrown = false;
  std::uint64_t bits = 0;
  MathErrorRecord record{0, nullptr, 0, 0, 0};
};

// Takes any callable that returns a double, so a call can be handed over unevaluated and its
// exception caught here.
template <class F>
Outcome Evaluate(F&& f) {
  Outcome o;
  try {
    // If the call throws, the assignment does not happen and `bits` stays 0; `thrown` therefore
    // has to be read first.
    o.bits = std::bit_cast<std::uint64_t>(f());
  } catch (const MathException& e) {
    o.thrown = true;
    o.record = e.Record();
  }
  return o;
}

void ExpectSameOutcome(const Outcome& inline_, const Outcome& full, double x, double y) {
  // Hexadecimal output shows the arguments exactly, so a failing pair can be typed back in without
  // rounding.
  SCOPED_TRACE(::testing::Message() << std::hexfloat << "x = " << x << ", y = " << y);
  // ASSERT leaves this helper only, not the test that called it. It must come first, since the
  // fields below mean something only when both sides ended the same way.
  ASSERT_EQ(inline_.thrown, full.thrown);
  if (!full.thrown) {
    // Bits are stricter than ==: they tell 0.0 from -0.0 and let a NaN match an identical NaN.
    EXPECT_EQ(inline_.bits, full.bits);
    return;
  }
  EXPECT_EQ(inline_.record.type, full.record.type);
  EXPECT_STREQ(inline_.record.name, full.record.name);
  // The arguments are compared as bits too, because a domain error may have been caused by a NaN,
  // which == would never match.
  EXPECT_EQ(std::bit_cast<std::uint64_t>(inline_.record.arg1),
            std::bit_cast<std::uint64_t>(full.record.arg1));
  EXPECT_EQ(std::bit_cast<std::uint64_t>(inline_.record.arg2),
            std::bit_cast<std::uint64_t>(full.record.arg2));
}

// The inline forms answer exactly as the full classification over the
// whole range of doubles: the special values, the edges of the normal
// range and of the range of exp, and bit patterns drawn from a fixed
// sequence (every exponent, both signs, NaNs and subnormals included).
TEST(CheckedMath, InlineFormsAnswerAsTheFullClassification) {
  std::vector<double> args = {0.0,
                              -0.0,
                              1.0,
                              -1.0,
                              0.5,
                              2.0,
                              kInf,
                              -kInf,
                              kNaN,
                              -kNaN,
                              DBL_MIN,
                              -DBL_MIN,
                              DBL_MAX,
                              -DBL_MAX,
                              4.9406564584124654e-324,
                              -4.9406564584124654e-324,
                              709.78,
                              709.79,
                              -708.39,
                              -708.40,
                              -745.2,
                              -745.1,
                              1022,
                              1023,
                              1024,
                              -1074,
                              -1075,
                              1.0 / 3.0};
  // The fixed start value makes each run draw the same arguments, so a failure can be repeated.
  std::uint64_t state = 0x0123456789abcdefULL;
  // Each pass adds two arguments, 10000 in all after the 28 listed. The second takes 52 bits of z
  // as the fraction of a number in [1, 2) and scales it by 2^-12 to 2^11, so its magnitude lies
  // from 2^-12 to below 4096; the lowest bit of z picks the sign.
  for (int i = 0; i < 5000; ++i) {
    // splitmix64
    std::uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    z ^= z >> 31;
    args.push_back(std::bit_cast<double>(z));
    // Small exponents too, where pow and exp neither overflow nor underflow.
    args.push_back(std::ldexp(std::bit_cast<double>((z >> 12) | 0x3ff0000000000000ULL),
                              static_cast<int>(z % 24) - 12) *
                   ((z & 1) != 0 ? -1.0 : 1.0));
  }
  for (std::size_t i = 0; i < args.size(); ++i) {
    const double x = args[i];
    ExpectSameOutcome(Evaluate([&] { return mx::log(x); }),
                      Evaluate([&] { return mx::checked::log(x); }), x, 0);
    ExpectSameOutcome(Evaluate([&] { return mx::exp(x); }),
                      Evaluate([&] { return mx::checked::exp(x); }), x, 0);
    ExpectSameOutcome(Evaluate([&] { return mx::sqrt(x); }),
                      Evaluate([&] { return mx::checked::sqrt(x); }), x, 0);
    // 7919 has no common factor with the 10028 arguments, so the index visits each of them once
    // and every argument serves once as y. For i = 0 the index is 13, which makes the call
    // pow(0.0, -DBL_MAX).
    const double y = args[(i * 7919 + 13) % args.size()];
    ExpectSameOutcome(Evaluate([&] { return mx::pow(x, y); }),
                      Evaluate([&] { return mx::checked::pow(x, y); }), x, y);
    // Stops at the first argument that fails, since a single fault could otherwise print thousands
    // of reports.
    if (::testing::Test::HasFailure()) break;
  }
}

}  // namespace
