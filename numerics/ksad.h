// Distributions of the Kolmogorov-Smirnov and Anderson-Darling test
// statistics and their inverses.
//
// The Kolmogorov-Smirnov functions work on the statistic scaled by the square
// root of the sample size, x = sqrt(n) D. ksstatinv and ksstat2inv are the
// distribution functions of the one-sided (D+) and two-sided (D) statistic
// (their names end in "inv" although they map a statistic to a probability);
// ksstat and ksstat2 are their inverses. AndersonDarling is the limiting
// distribution function of the Anderson-Darling statistic A^2, and
// AndersonDarlingInv its inverse.
//
// Every function returns 0 while the library's handshake has not succeeded.
// The inverses solve an equation of their own call with Brent's method, so
// calls may nest or run side by side in several threads. The context
// functions (trailing i) and their callbacks (trailing ib), as for the other
// quantiles of the library, keep what they are given in slots of their own,
// untouched by the inverses.
#pragma once

#include "platform/api.h"

// P(sqrt(n) D+ <= x). n = 1: min(x, 1). Up to n = 100 the exact
// distribution; above, the asymptotic form 1 - exp(-2 x^2 - 2x / (3 sqrt n)),
// and 1 once exp(-2 x^2) < 3e-7. 0 for x <= 0 or n <= 0.
ORV_EXPORT double ksstatinv(double x, int n);
// The x with ksstatinv(x, n) = p (root tolerance 3e-7); p itself for n = 1;
// sqrt(n) for p = 1; 0 for p outside [0, 1], n <= 0 or a failed search.
ORV_EXPORT double ksstat(double p, int n);

// P(sqrt(n) D <= x). n = 1: 2x - 1 clipped to [0, 1]. Up to n = 100 the exact
// distribution (0 below D = 1/(2n)); above, the asymptotic Kolmogorov forms
// with Stephens' finite-sample corrections. 0 for x <= 0 or n <= 0.
ORV_EXPORT double ksstat2inv(double x, int n);
// The x with ksstat2inv(x, n) = p (root tolerance 3e-7); (1 + p) / 2 for
// n = 1; sqrt(n) for p = 1; 0 for p outside [0, 1], n <= 0 or a failed search.
ORV_EXPORT double ksstat2(double p, int n);

// Root-search contexts. Set mode (n != 0) stores n and p and returns 0;
// evaluate mode (n == 0) returns ksstatinv(x, n) - p, respectively
// ksstat2inv(x, n) - p, with the stored values.
ORV_EXPORT double ksstati(double x, int n, double p);
ORV_EXPORT double ksstat2i(double x, int n, double p);
// ksstati(x, 0, 0) and ksstat2i(x, 0, 0).
ORV_EXPORT double ksstatib(double x);
ORV_EXPORT double ksstat2ib(double x);

// The first two terms of the series of the limiting distribution function of
// A^2 at z, with the integrals taken by n-point Gauss-Hermite quadrature. 0
// for z <= 0; the quadrature's code (-2 for n < 2, -1 when its arrays cannot
// be had) when it fails.
ORV_EXPORT double AndersonDarlingPP(double z, int n);
// Limiting distribution function of A^2 (absolute error about 1e-5): 0 for
// z <= 0, 1 for z > 6.6, otherwise AndersonDarlingPP(z, max(20, 20z + 10)).
ORV_EXPORT double AndersonDarling(double z);
// The z with AndersonDarling(z) = p (root tolerance 1e-4); the largest double
// for p = 1; 6.6 for p at or above AndersonDarling(6.6); 0 for p outside
// [0, 1] and for a p so small that no bracket is found.
ORV_EXPORT double AndersonDarlingInv(double p);
// Root-search context: set mode (p != 0) stores p and returns 0; evaluate mode
// (p == 0) returns p - AndersonDarling(x) with the stored p.
ORV_EXPORT double AndersonDarlingInvi(double x, double p);
// AndersonDarlingInvi(x, 0).
ORV_EXPORT double AndersonDarlingInvib(double x);
