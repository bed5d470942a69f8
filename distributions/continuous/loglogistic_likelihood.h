// The likelihood of the log-logistic fits' quasi-Newton stages and its
// gradient: free functions of the document being fitted, which the fit's
// objectives capture.
#pragma once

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

}  // namespace loglogistic
