// The walk of the log-logistic likelihood towards the logistic law, which
// the log-logistic tends to as its minimum runs to minus infinity with the
// shape and the scale growing with it.
#pragma once

#include "distributions/continuous/likelihood_terms.h"
#include "platform/api.h"

class Distribution;
class DoublePackage;

namespace loglogistic {

// The log-likelihood of the n values of `data` on the way to the logistic
// law, with its gradient and Hessian in theta = (a / s0, ln s, kappa): the
// logistic law's centre a and spread s, which the log-logistic of shape
// 1 / kappa, scale s / kappa and minimum a - s / kappa tends to as kappa
// falls to 0. False where theta has no likelihood (kappa not above 0, or a
// value at or below the minimum).
ORV_EXPORT bool LogisticRidgeLocal(const DoublePackage& data, int n, double s0,
                                   const double* theta, likelihood::Local& at);

// The kappa = 1 / shape at which the walk holds the law next to the
// logistic law, where the likelihood rises to that law itself: the
// log-likelihood of the log-logistic of shape 1 / kLimitKappa lies within
// some n kLimitKappa of the logistic law's (the slope over kappa per value
// times kappa), and its logarithms still carry the digits of the steps.
// The answer there moves nearer to the logistic law (LogisticRidge).
inline constexpr double kLimitKappa = 1e-8;

// Where the ascent on the n values of `data` left for the logistic law and
// ended at x = (minimum, shape, beta), the minimum free: Newton steps in
// terms that stay finite at that law (its centre and spread, and kappa =
// 1 / shape), each shown as the fit's (`fit`) parameters, on thinned
// samples first (at most climbPasses passes on the first values the steps
// run on, finishPasses on the next). First the steps with kappa free,
// unless the local model at x heads for the logistic law; where they head
// for it, or reach no maximum, the walk from that law (likelihood::
// LimitWalk::FromLimit): the law next to the logistic law (kappa at
// kLimitKappa, the centre and spread fitted there) where the likelihood
// does not rise from it as kappa grows, else the maximum the steps from
// the top of the profile's quadratic model over kappa reach, where it is
// more likely than that law; and where they reach none, that law. The law
// next to the logistic law ends nearer to it, kappa down to 1e-10, where
// the likelihood falls as kappa grows and the shortfall from the logistic
// law n kLimitKappa leaves would count against the digits a comparison of
// the two keeps (1e-9 of the log-likelihood or of n): as likely as the
// logistic law, on data of any units. True,
// with x at the answer and its log-likelihood in *value, where one of
// those ends at a top; false (x untouched) otherwise.
bool LogisticRidge(const DoublePackage& data, int n, int climbPasses, int finishPasses, double* x,
                   Distribution& fit, double* value);

}  // namespace loglogistic
