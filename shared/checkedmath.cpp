#include "shared/checkedmath.h"

#include <cmath>

#include "shared/calcexcept.h"

// Each function computes the IEEE result and then classifies the call:
//   domain       a NaN argument, or a NaN result from non-NaN arguments
//                (log(-1), sqrt(-1), asin(2), pow(-8, 1/3), sin(inf), ...);
//   singularity  a pole of the function (log(0), pow(0, -1), lgamma(-2));
//   overflow     finite arguments, infinite result;
//   underflow    finite arguments whose exact result is not 0 but whose
//                result is 0 or subnormal (exp(-800), pow(1e-200, 2));
//   total loss   trigonometric functions of |x| >= 2^63, where no digit of
//                the reduced argument is significant.
// Domain, singularity and overflow throw MathException through the hook;
// underflow and total loss answer 0 and the calculation goes on.
// A partial loss of significance cannot be recognised from the arguments and
// the result with this math library, so it is never reported.

namespace {

constexpr double kTrigLimit = 9223372036854775808.0;  // 2^63

double Report(int type, const char* name, double arg1, double arg2, double result) {
  MathErrorRecord record{type, name, arg1, arg2, result};
  MathErrorHook(record);  // throws for every type but underflow and total loss
  return record.retval;
}

bool Tiny(double r) { return r == 0.0 || std::fpclassify(r) == FP_SUBNORMAL; }

bool NonPositiveInteger(double x) { return x <= 0.0 && std::floor(x) == x && std::isfinite(x); }

// The checks shared by every function after its own pole test.
double Classify(const char* name, double a1, double a2, bool pole, bool mayUnderflow,
                double r) {
  if (std::isnan(a1) || std::isnan(a2)) return Report(MATH_DOMAIN, name, a1, a2, r);
  if (pole) return Report(MATH_SING, name, a1, a2, r);
  if (std::isnan(r)) return Report(MATH_DOMAIN, name, a1, a2, r);
  const bool finiteArgs = std::isfinite(a1) && std::isfinite(a2);
  if (finiteArgs && std::isinf(r)) return Report(MATH_OVERFLOW, name, a1, a2, r);
  if (finiteArgs && mayUnderflow && Tiny(r)) return Report(MATH_UNDERFLOW, name, a1, a2, r);
  return r;
}

double Unary(const char* name, double x, bool pole, bool mayUnderflow, double r) {
  return Classify(name, x, 0.0, pole, mayUnderflow, r);
}

double Trig(const char* name, double x, double (*f)(double)) {
  if (std::isfinite(x) && std::fabs(x) >= kTrigLimit) {
    return Report(MATH_TLOSS, name, x, 0.0, 0.0);
  }
  return Unary(name, x, false, false, f(x));
}

}  // namespace

namespace mx {

namespace checked {

double log(double x) { return Unary("log", x, x == 0.0, false, std::log(x)); }

double exp(double x) { return Unary("exp", x, false, true, std::exp(x)); }

double pow(double x, double y) {
  const double r = std::pow(x, y);
  const bool pole = x == 0.0 && y < 0.0;
  // A zero base gives an exact 0 for positive powers; a non-zero base can
  // reach 0 only by underflow.
  return Classify("pow", x, y, pole, x != 0.0, r);
}

double sqrt(double x) { return Unary("sqrt", x, false, false, std::sqrt(x)); }

double log1p(double x) { return Unary("log1p", x, x == -1.0, false, std::log1p(x)); }

double expm1(double x) { return Unary("expm1", x, false, false, std::expm1(x)); }

}  // namespace checked

double log10(double x) { return Unary("log10", x, x == 0.0, false, std::log10(x)); }


double sin(double x) { return Trig("sin", x, [](double v) { return std::sin(v); }); }

double cos(double x) { return Trig("cos", x, [](double v) { return std::cos(v); }); }

double tan(double x) { return Trig("tan", x, [](double v) { return std::tan(v); }); }

double asin(double x) { return Unary("asin", x, false, false, std::asin(x)); }

double acos(double x) { return Unary("acos", x, false, false, std::acos(x)); }

double atan(double x) { return Unary("atan", x, false, false, std::atan(x)); }

double atan2(double y, double x) {
  // atan2(0, 0) is 0 (or +-pi by the signs of the zeros), not an error.
  return Classify("atan2", y, x, false, y != 0.0 && std::isfinite(x), std::atan2(y, x));
}

double sinh(double x) { return Unary("sinh", x, false, false, std::sinh(x)); }

double cosh(double x) { return Unary("cosh", x, false, false, std::cosh(x)); }

double tanh(double x) { return Unary("tanh", x, false, false, std::tanh(x)); }

double lgamma(double x) {
  int sign = 0;
  const double r = ::lgamma_r(x, &sign);  // reentrant: leaves signgam alone
  return Unary("lgamma", x, NonPositiveInteger(x), false, r);
}

double tgamma(double x) {
  // Gamma has a pole at 0 and at every negative integer; between the
  // negative integers of large magnitude it is non-zero but underflows.
  return Unary("tgamma", x, NonPositiveInteger(x), true, std::tgamma(x));
}

double fmod(double x, double y) { return Classify("fmod", x, y, false, false, std::fmod(x, y)); }

}  // namespace mx
