// The likelihood of the log-logistic fits' quasi-Newton stages and its
// gradient: free functions of the document being fitted, which the fit's
// objectives capture; and the pieces the Newton ascents' terms share.
#pragma once

#include <bit>
#include <cstdint>

class tallyDoc;

namespace loglogistic {

// The negative log-likelihood of the data of doc above the lower bound at
// x = (minimum, p, beta). Values at or below a held bound do not count,
// while one at or below a free bound (`freeBound`, while the likelihood
// stages move the bound from a start below every value) makes the
// likelihood the largest double, so that the bound cannot gain by moving
// onto the smallest value.
double NegativeLogLikelihood(tallyDoc* doc, bool freeBound, const double* x);
// The gradient of NegativeLogLikelihood at x into g[0..2] (the values at
// or below the bound left out).
void NegativeLogLikelihoodGradient(tallyDoc* doc, const double* x, double* g);

// Below this exponent e^a underflows to 0 (below DBL_MIN): the Newton
// ascents' terms take 0 there without the checked exponential's underflow
// path.
inline constexpr double kUnderflow = -708.0;

// `yes` where `condition` holds, else `no`, chosen without a branch: the
// sign of a term decides it, at random from value to value, where a branch
// would be mispredicted half the time.
inline double Pick(bool condition, double yes, double no) {
  const std::uint64_t mask = 0 - static_cast<std::uint64_t>(condition);
  return std::bit_cast<double>((std::bit_cast<std::uint64_t>(yes) & mask) |
                               (std::bit_cast<std::uint64_t>(no) & ~mask));
}

}  // namespace loglogistic
