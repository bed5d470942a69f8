// Helpers of the sweep over every family: the test support library (the
// program's environment, distribution objects and the Kolmogorov-Smirnov
// test), and quadrature and sums over a member's support.
#pragma once

#include <functional>
#include <vector>

#include "tests/support/documents.h"
#include "tests/support/environment.h"
#include "tests/support/ks.h"

// The whole numbers lo..hi that carry the mass of a discrete member, up to
// an upper tail below 1e-17.
struct Support {
  double lo;
  double hi;
};
Support DiscreteSupport(Distribution& d);

// An integral (or sum) and a bound of its error.
struct Integral {
  double value;
  double error;
};
// The probabilities whose quantiles cut the quadrature of a continuous
// member: the quantile range [q(1e-9), q(1 - 1e-9)] cut at the quartiles,
// the deciles and every second power of ten in the tails, so that no piece of
// a heavy tail spans more than two decades.
const std::vector<double>& QuadratureCuts();
// Adaptive Gauss-Kronrod (61 points, at most 10 halvings) of f over [a, b],
// to a relative accuracy of 1e-10 where the integrand allows it.
Integral Integrate(const std::function<double(double)>& f, double a, double b);
// The expectation of g(X): for a continuous member the integral of g times
// the density over the whole support (Gauss-Kronrod over the pieces of
// QuadratureCuts, then to the finite ends or with
// exp-sinh to the infinite ones); for a discrete member the sum over
// DiscreteSupport.
using Expectation = Integral;
Expectation Expect(Distribution& d, const std::function<double(double)>& g);
