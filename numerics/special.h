// Special functions of the numerical library: incomplete gamma and beta
// functions, the logarithm of the gamma function, binomial coefficients and
// the error functions.
//
// Every function returns 0 while the library's handshake has not succeeded.
// Results are plain IEEE values: nothing is thrown. The incomplete gamma and
// beta functions are good to about 1e-14 (relative in the tail they form
// directly) for every shape from the smallest double to the largest that
// still has a spread; a series or fraction that does not converge answers a
// NaN rather than an unconverged estimate.
#pragma once

#include "platform/api.h"

// Regularised lower incomplete gamma function P(a, x); 0 for x < 0, a <= 0
// or a NaN argument.
ORV_EXPORT double gammap(double a, double x);
// P(a, x), by its power series below about x = a + 1 (the same value as
// gammap); 0 unless x >= 0 and a > 0.
ORV_EXPORT double gammaser(double a, double x);
// Regularised upper incomplete gamma function Q(a, x) = 1 - P(a, x), formed
// directly where it is the smaller tail (continued fraction, or Temme's
// expansion for large a near x = a); 1 for x <= 0, 0 for a <= 0 or a NaN.
ORV_EXPORT double gammaq(double a, double x);
// Natural logarithm of |Gamma(x)| (six-term Lanczos series, absolute error
// about 1e-10 up to x = 100); 0 at the poles x = 0, -1, -2, ...
ORV_EXPORT double gammaln(double x);
// ln(n!) = gammaln(n + 1).
ORV_EXPORT double factln(double n);
// Beta function B(a, b) = exp(betaln(a, b)).
ORV_EXPORT double beta(double a, double b);
// ln B(a, b) = gammaln(a) + gammaln(b) - gammaln(a + b).
ORV_EXPORT double betaln(double a, double b);
// Binomial coefficient n over k, rounded from exp(factln(n) - factln(k) -
// factln(n - k)); large coefficients are good to about ten digits.
ORV_EXPORT double bico(double n, double k);
// Regularised incomplete beta function I_x(a, b): 0 for x <= 0, 1 for x >= 1,
// 0 when a or b is 0.
ORV_EXPORT double betai(double a, double b, double x);
// Both tails of the incomplete beta function, I_x(a, b) into *lower and
// 1 - I_x(a, b) into *upper (either may be null), at the point given by x
// and y = 1 - x separately, so that a point next to 1 keeps its digits in y
// (x + y need not round to 1). x <= 0 gives (0, 1), y <= 0 gives (1, 0); a
// shape that is not positive or a NaN gives NaNs.
ORV_EXPORT void betaitails(double a, double b, double x, double y, double* lower, double* upper);
// Continued fraction of the incomplete beta function (used by betai).
ORV_EXPORT double betacf(double a, double b, double x);
// Upper binomial tail P(X >= k) for n trials of success probability p; 1 for
// k <= 0.
ORV_EXPORT double bicum(double n, double p, double k);
// ln of the gamma density x^(a-1) e^-x / Gamma(a) of shape a and scale 1 at
// x > 0, and ln of the beta density x^(a-1) (1-x)^(b-1) / B(a, b) at
// 0 < x < 1: formed around the mean for large shapes, where the logarithms
// of the powers and of the gamma functions would cancel to nothing. NaN for
// a shape that is not positive or x outside the support.
ORV_EXPORT double lngammadensity(double a, double x);
ORV_EXPORT double lnbetadensity(double a, double b, double x);

// Squared third central moment of the log-logistic distribution of shape k and
// scale 1; 0 unless k > 3.
ORV_EXPORT double loglogisticcalc1(double k);
// Cubed variance of the log-logistic distribution of shape k and scale 1;
// 0 unless k > 3. loglogisticcalc1(k) / loglogisticcalc2(k) is its squared
// skewness.
ORV_EXPORT double loglogisticcalc2(double k);

// The error functions live in the library's namespace: the C library declares
// ::erf and ::erfc already, and a global declaration here would become theirs.
// Call them as brcmath::erf and brcmath::erfc.
namespace brcmath {
// Error function, exact to rounding.
ORV_EXPORT double erf(double x);
// Complementary error function 1 - erf(x), exact to rounding also far in
// the upper tail.
ORV_EXPORT double erfc(double x);
}  // namespace brcmath
