// Distribution functions and quantiles of the discrete distributions that have
// no closed form: the hypergeometric probability, distribution function and
// quantile, the logarithmic-series distribution function, and the quantiles of
// the Poisson, binomial, negative binomial and logarithmic-series
// distributions.
//
// Every function returns 0 while the library's handshake has not succeeded.
//
// Quantile convention: the result is the largest support point whose
// distribution function lies below p, or the lowest support point when its
// probability already reaches p; for p strictly between F(k - 1) and F(k) the
// result is k - 1, not k. The four quantiles found by a root search (Poisson,
// binomial, negative binomial, logarithmic) answer the largest support point
// whose distribution function does not exceed p: the floor of the root of
// F(x) = p on a continuous extension of F, checked against F at the
// neighbouring integers. p = 1 (or above) gives the upper end of the support,
// the largest double (1.7976931348623157e308) for an unbounded support; a p
// that is not a number or parameters outside their range give 0.
//
// Each quantile call solves an equation of its own, holding p and the
// parameters itself: calls may nest or run side by side in several threads.
// For callers that hand the equation to a root finder of their own, each has
// a context function (trailing i) that stores its arguments in set mode (a
// probability argument other than 0) and, in evaluate mode (a probability
// argument of 0), returns the function whose root is sought at x; and a
// callback (trailing ib) of x alone that calls it in evaluate mode. A context
// keeps its arguments in a slot of its own, shared by every caller of it in
// the process and untouched by the quantiles.
#pragma once

#include "platform/api.h"

// P(X = x) for x successes in a sample of n drawn without replacement from a
// population of N holding K successes. The counts are rounded down; 0 at a
// non-integer x, outside the support and for impossible parameters (a count
// negative, N not positive, n or K above N, N above 2^52). Populations up to
// 600 are treated by products of ratios, larger ones by log-factorials.
ORV_EXPORT double hyperg(double n, double K, double N, double x);
// P(X <= x) with the same arguments; x is rounded down. 0 below the support
// and for impossible parameters, 1 from the top of the support up.
ORV_EXPORT double hypercum(double n, double K, double N, double x);
// Hypergeometric quantile; min(n, K) for p = 1.
ORV_EXPORT double hyperinv(double p, double n, double K, double N);

// Logarithmic-series distribution function at x (rounded down) for the
// parameter theta: sum over k = 1..x of theta^k / k, divided by
// -ln(1 - theta). 0 for x < 1 and unless 0 < theta < 1. Summed term by term
// up to x = 100000; beyond, the tail comes from the exponential integral with
// Euler-Maclaurin corrections, or, once (1 - theta) x > 20, from its
// asymptotic form.
ORV_EXPORT double cumlog(double x, double theta);

// Poisson quantile for the mean lambda (0 unless lambda > 0).
ORV_EXPORT double poissoninv(double p, double lambda);
// Binomial quantile for n trials of success probability prob (0 <= prob <= 1,
// n >= 0); n for prob = 1.
ORV_EXPORT double binomialinv(double p, double prob, int n);
// Negative binomial quantile: the number of failures before the s-th success,
// success probability prob (0 < prob <= 1, s > 0).
ORV_EXPORT double negbinomialinv(double p, double prob, double s);
// Logarithmic-series quantile for the parameter theta (0 < theta < 1; support
// 1, 2, ...).
ORV_EXPORT double logarithmicinv(double p, double theta);

// Root-search contexts. Set mode (p != 0) stores the arguments after x and
// returns 0; evaluate mode (p == 0) returns, with the stored values:
//   poissoninvi:      (1 - p) - gammap(x + 1, lambda)
//   binomialinvi:     (1 - p) - betai(x + 1, n - x, prob)
//   negbinomialinvi:  betai(s, x + 1, prob) - p
//   logarithmicinvi:  cumlog(x, theta) - p
ORV_EXPORT double poissoninvi(double x, double p, double lambda);
ORV_EXPORT double binomialinvi(double x, double p, double prob, int n);
ORV_EXPORT double negbinomialinvi(double x, double p, double prob, double s);
ORV_EXPORT double logarithmicinvi(double x, double p, double theta);
// The callbacks handed to the root finder: the context functions in evaluate
// mode.
ORV_EXPORT double poissoninvib(double x);
ORV_EXPORT double binomialinvib(double x);
ORV_EXPORT double negbinomialinvib(double x);
ORV_EXPORT double logarithmicinvib(double x);
