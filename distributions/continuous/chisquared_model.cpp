// The likelihood model of the chi-squared law (lower end m, nu degrees of
// freedom, a real number): the gamma law of shape nu / 2 and scale 2
// (GammaTerms), its derivatives in the shape carried to nu. The law has no
// scale: it tends to no law of the table as nu runs away (its spread grows
// with it), and its one special case, the exponential law of scale 2, is
// the exponential law's fit only where that fit has scale 2.
//
// Its density has a pole at the lower end for nu below 2 (shape below 1);
// the model's pole index marks nu, which the certification compares with
// 1 (fit_models.h): between 1 and 2 the pole is not marked.
#include "distributions/continuous/model_rows.h"

namespace fitframe::models {

namespace {

bool ChisquaredTerms(const FitValues& v, const double* p, likelihood::Local& local) {
  if (!(p[1] > 0.0)) return false;
  const double gamma[3] = {p[0], 0.5 * p[1], 2.0};
  likelihood::Local own;
  if (!GammaTerms(v, gamma, own)) return false;
  // d shape / d nu = 1/2.
  local.value = own.value;
  local.gradient[0] = own.gradient[0];
  local.gradient[1] = 0.5 * own.gradient[1];
  local.hessian[0][0] = own.hessian[0][0];
  local.hessian[0][1] = local.hessian[1][0] = 0.5 * own.hessian[0][1];
  local.hessian[1][1] = 0.25 * own.hessian[1][1];
  return true;
}

}  // namespace

const Model kChisquared{&ChisquaredTerms, {true, true, false, false}, nullptr, 0, 1, -1};

}  // namespace fitframe::models
