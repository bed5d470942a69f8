// Checked math functions for the calculating libraries (distributions,
// statistics document, program). Each classifies its argument and result as
// the math-error hook expects: a domain error, a singularity or an overflow
// throws MathException with that type; an underflow or a total loss of
// significance gives 0 and the calculation goes on. A partial loss of
// significance cannot be detected here and is never reported.
//
// Code in those libraries calls mx::log, mx::exp, ... and never the raw
// <cmath> functions; a test scans their sources for raw calls.
#pragma once

namespace mx {

double log(double x);
double log10(double x);
double log1p(double x);
double exp(double x);
double expm1(double x);
double pow(double x, double y);
double sqrt(double x);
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
