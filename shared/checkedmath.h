// Checked math functions for the calculating libraries (distributions,
// statistics document, program). Each classifies its argument and result as
// the math-error hook expects: a domain error, a singularity or an overflow
// throws MathException with that type; an underflow or a total loss of
// significance gives 0 and the calculation goes on. A partial loss of
// significance cannot be detected here and is never reported.
//
// Code in those libraries calls mx::log, mx::exp, ... and never the raw
// <cmath> functions; a test scans their sources for raw calls.
//
// log, exp, pow, sqrt, log1p and expm1 are called once per data point in the
// likelihood sums and the distribution functions, so they are inline: the
// ordinary case (an argument and a result that no classification can object
// to) answers at once, and every other call goes to the full
// classification, which computes the same result again and reports it
// exactly as before.
#pragma once

#include <cfloat>
#include <cmath>

namespace mx {

// The full classification of each function (checkedmath.cpp).
namespace checked {
double log(double x);
double exp(double x);
double pow(double x, double y);
double sqrt(double x);
}  // namespace checked

// A positive finite argument has a finite logarithm.
inline double log(double x) {
  if (x > 0.0 && x <= DBL_MAX) return std::log(x);
  return checked::log(x);
}

// A normal finite result comes from a finite argument and has not
// underflowed.
inline double exp(double x) {
  const double r = std::exp(x);
  if (r >= DBL_MIN && r <= DBL_MAX) return r;
  return checked::exp(x);
}

// Numbers as arguments and a normal finite result: no pole, no domain
// error, no overflow and no underflow.
inline double pow(double x, double y) {
  const double r = std::pow(x, y);
  const double a = std::fabs(r);
  if (a >= DBL_MIN && a <= DBL_MAX && x == x && y == y) return r;
  return checked::pow(x, y);
}

// A root of a number that is not negative is never an error.
inline double sqrt(double x) {
  if (x >= 0.0) return std::sqrt(x);
  return checked::sqrt(x);
}

double log10(double x);

namespace checked {
double log1p(double x);
double expm1(double x);
}  // namespace checked

// Above -1 log1p has a finite value (no pole, no domain error).
inline double log1p(double x) {
  if (x > -1.0 && x <= DBL_MAX) return std::log1p(x);
  return checked::log1p(x);
}

// A result from -1 to the largest double is finite and not a number's
// failure; expm1 cannot underflow to a wrong 0.
inline double expm1(double x) {
  const double r = std::expm1(x);
  if (r >= -1.0 && r <= DBL_MAX) return r;
  return checked::expm1(x);
}

double sin(double x);
double cos(double x);
double tan(double x);
double asin(double x);
double acos(double x);
double atan(double x);
double atan2(double y, double x);
double sinh(double x);
double cosh(double x);
double tanh(double x);
double lgamma(double x);
double tgamma(double x);
double fmod(double x, double y);

}  // namespace mx
