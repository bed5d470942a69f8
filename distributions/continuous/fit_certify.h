// The certification of a likelihood fit (fit_frame.h): at the answer the
// gradient in the free parameters is zero within the fit's tolerance (else
// the shared ascent goes on from there, within the closing budget), and the
// answer is at least as likely as each limit law and special case of its
// family (else the family's member next to the more likely law is tried,
// and the ascent goes on from the best of those). All in the standardised
// coordinates of the fit.
#pragma once

#include <string>

#include "distributions/continuous/fit_frame.h"
#include "distributions/continuous/fit_models.h"
#include "platform/api.h"

class Distribution;
class tallyDoc;

namespace fitframe {

// What the certification found.
struct Certificate {
  bool checked = false;     // the family has a model and the answer a likelihood
  bool stationary = false;  // the ascent from the answer ended at a top
  bool limitsHeld = false;  // at least as likely as each limit law
  bool poleRule = false;    // the answer sits beside a pole by the family's rule
  // The answer is as likely as one of the family's limit laws: the
  // likelihood rises towards that law, which the family holds only as a
  // limit, so that no top stands before it; the answer beside it is the
  // fit (its climb ends at no top).
  bool asLikelyAsALaw = false;
  double logLik = 0.0;      // the answer's log-likelihood
  std::string weakest;      // the limit law it falls short of, where one
  double shortBy = 0.0;     // by how much
  bool Certified() const { return !checked || ((stationary || asLikelyAsALaw) && limitsHeld) || poleRule; }
};

// The values of `doc` as the likelihood models read them.
FitValues ValuesOf(tallyDoc& doc);

// The log-likelihood that two laws may differ by and still count as
// equally likely: the digits a sum over n values keeps.
ORV_EXPORT double EquallyLikely(double logLik, int n);

// The log-likelihood of family `index` at p on the values of `standard`
// (false where it has no model or p no likelihood).
ORV_EXPORT bool ModelLogLikelihood(int index, tallyDoc& standard, const double* p, double* logLik);

// The log-likelihood a family's plan compares (fit_plan.h) by the family's
// model: ModelLogLikelihood at p, minus infinity where p has none, one
// pass counted (the status shown again and the cancel checked after it).
ORV_EXPORT double PlanLogLikelihood(int index, tallyDoc& standard, const double* p);

// The fit of the limit law `family` on the values of `standard`, kept with
// them for the next family that compares with it: its parameters and
// log-likelihood; false where the law cannot be fitted there.
ORV_EXPORT bool LimitFit(tallyDoc& standard, int family, double* q, double* logLik);
// The law of a limit row so (its mirror image fitted on the values
// mirrored, where the row says so).
ORV_EXPORT bool LimitFit(tallyDoc& standard, const LimitRow& row, double* q, double* logLik);

// Certifies the answer p of `fit` (of family `index`, with `model`) on
// `standard`, its lower end held where `heldEnd`; p is moved only to a more
// likely point. `climb` false: judge p without moving it (the tests'
// check of a fit's answer).
ORV_EXPORT Certificate Certify(Distribution& fit, int index, const Model& model, tallyDoc& standard,
                               bool heldEnd, double* p, bool climb = true);

// The passes the certification keeps, after its climb, for comparing the
// answer with the family's laws: each law's members next to it and the
// judgement to the model's own digits (0 for a family without laws).
// The driver gives them on top of the closing budget, so that a climb has
// that budget whatever the family's table of laws.
ORV_EXPORT long ComparisonPasses(int index, const Model& model, bool heldEnd);

// The shared ascent from p (of `fit`, family `index`, on `standard`, its
// lower end held where `heldEnd`) with the parameters `holds` marks held
// where they stand as well; p is moved only to a more likely point, within
// the budget the running fit has left. False where p has no likelihood;
// *top (where given) tells whether the climb ended at a top (or had none
// to climb, beside a pole by the family's rule).
ORV_EXPORT bool ClimbHolding(Distribution& fit, int index, const Model& model, tallyDoc& standard, bool heldEnd,
                             const bool* holds, double* p, bool* top = nullptr);

}  // namespace fitframe
