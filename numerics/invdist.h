// Quantiles of the standard continuous distributions: standard normal,
// chi-squared, beta, Student's t and inverse Gaussian, with the t and inverse
// Gaussian distribution functions they rest on.
//
// Every function returns 0 while the library's handshake has not succeeded,
// and 0 outside its domain; the largest double (1.7976931348623157e308) stands
// for an unbounded quantile.
//
// The inverse Gaussian quantile solves F(x) = p with a root finder on an
// equation of its own call, holding the target probability and the
// parameters itself: calls may nest or run side by side in several threads.
// For callers that hand the equation to a root finder of their own, it has a
// context function (trailing i) that stores its parameters in set mode and
// evaluates in evaluate mode, and a callback (trailing ib) of x alone; a
// context keeps its parameters in a slot of its own, shared by every caller of
// it in the process and untouched by the quantile.
#pragma once

#include "platform/api.h"

// Standard normal quantile by a rational approximation (absolute error below
// 2e-8 in x); 0 for p = 0.5 and when the smaller of p and 1 - p is below
// 1e-20 (every p outside [0, 1] included).
ORV_EXPORT double gauinv(double p);

// Chi-squared quantile for df degrees of freedom (relative accuracy about
// 3e-7); 0 when df <= 0 or p lies outside [2e-6, 0.999998].
ORV_EXPORT double chi2inv(double p, double df);

// The x in (0, 1) with I_x(a, b) = p (absolute accuracy about 3e-7); 0 unless
// 0 < p < 1, a > 0 and b > 0.
ORV_EXPORT double betainv(double p, double a, double b);

// The x at which the regularised incomplete gamma function of shape a has
// lower tail P(a, x) = p and upper tail Q(a, x) = q (the caller gives both,
// q = 1 - p, so that a small tail keeps its digits; the smaller one is
// solved for). The answer is the first double at which the tail reaches its
// target, to the resolution of the doubles, so it never falls as p rises:
// 0 for p <= 0, the largest double for q <= 0 or where the point lies beyond
// it; 0 also for a <= 0 or a NaN argument. A NaN when the incomplete
// function could not be formed on the way (it does not converge).
ORV_EXPORT double gammaquantile(double p, double q, double a);

// The x in [0, 1] with I_x(a, b) = p and 1 - I_x(a, b) = q, solved like
// gammaquantile; *complement (when not null) receives 1 - x formed without
// the rounding of 1 - x near 1. 0 for p <= 0, 1 for q <= 0, 0 for
// non-positive shapes or a NaN argument; a NaN as gammaquantile.
ORV_EXPORT double betaquantile(double p, double q, double a, double b, double* complement);

// Distribution function of Student's t with df degrees of freedom at t:
// 1 - betai(df/2, 0.5, df / (df + t^2)) / 2 for t >= 0, and by symmetry
// betai(...) / 2 for t < 0; 0 when df <= 0.
ORV_EXPORT double tdist(double t, double df);

// Quantile of Student's t with df degrees of freedom (absolute accuracy about
// 1e-5), made for 0.5 <= p <= 1, whose two-sided tail probability is
// 2 (1 - p); the largest double for p = 1; -tdistinv(1 - p, df) for
// 0 < p < 0.5 (the negated largest double when 1 - p rounds to 1); 0 for
// p <= 0, p > 1 or df < 1 (where the approximation fails).
ORV_EXPORT double tdistinv(double p, double df);

// Inverse Gaussian distribution function with shape lambda and mean mu; 0
// unless x, lambda and mu are all positive.
ORV_EXPORT double inversegaussiancdf(double x, double lambda, double mu);

// Context of the inverse Gaussian density. Set mode (lambda != 0): stores
// lambda and mu and returns 0. Evaluate mode (lambda == 0): the density
// sqrt(lambda / (2 pi x^3)) exp(-lambda (x - mu)^2 / (2 mu^2 x)) at x with the
// stored values; 0 unless x and both stored values are positive.
ORV_EXPORT double igdfi(double x, double lambda, double mu);
// igdfi(x, 0, 0).
ORV_EXPORT double igdfib(double x);

// Context of the inverse Gaussian quantile. Set mode (p != 0): stores p,
// lambda and mu and returns 0. Evaluate mode (p == 0):
// inversegaussiancdf(x, lambda, mu) - p with the stored values.
ORV_EXPORT double iginvi(double x, double p, double lambda, double mu);
// iginvi(x, 0, 0, 0).
ORV_EXPORT double iginvib(double x);

// Inverse Gaussian quantile with shape lambda and mean mu: 0 for p <= 0, for
// p > 1, for lambda or mu not positive, and when the search fails; the largest
// double for p = 1 and when no finite upper end below 1.8e307 reaches p.
ORV_EXPORT double iginv(double p, double lambda, double mu);
