// The walk of the log-logistic likelihood towards the logistic law, which
// the log-logistic tends to as its minimum runs to minus infinity with the
// shape and the scale growing with it.
#pragma once

class Distribution;
class DoublePackage;

namespace loglogistic {

// The kappa = 1 / shape of the fitted law where the likelihood rises to the
// logistic law itself: the log-logistic of shape 1 / kLimitKappa lies closer
// to it than the digits a fit carries, and its logarithms still carry them.
inline constexpr double kLimitKappa = 1e-8;

// Where the ascent on the n values of `data` left for the logistic law and
// ended at x = (minimum, shape, beta), the minimum free: Newton steps in
// terms that stay finite at that law (its centre and spread, and kappa), on
// thinned samples first (at most climbPasses passes on the first values,
// finishPasses on the next), each shown as the fit's (`fit`) parameters.
// True, with x at the answer and its log-likelihood in *value, where they
// end at a maximum, or at the law next to the logistic law (kappa at
// kLimitKappa) where the likelihood does not rise from it as kappa grows.
bool LogisticRidge(const DoublePackage& data, int n, int climbPasses, int finishPasses, double* x,
                   Distribution& fit, double* value);

}  // namespace loglogistic
