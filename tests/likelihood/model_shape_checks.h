// Checks shared by the tests of the families' likelihood models
// (distributions/continuous/fit_models.h): the model's terms over a
// sample, its gradient and Hessian against differences of its value, and a
// limit row's members against the limit law.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "distributions/continuous/fit_models.h"
#include "model_check.h"

using Params = std::array<double, 4>;

double Smallest(const std::vector<double>& x);
double Largest(const std::vector<double>& x);

// Each parameter's own length: the lower end's gap to the values, the
// second parameter's gap where it is an upper end, else a scale or shape
// itself.
Params Lengths(const std::vector<double>& x, const Params& p, bool secondIsUpperEnd);

// The parameters of the law of `family` fitted to x by its own estimator.
Params FittedLaw(int family, const std::vector<double>& x);


// The sum of the logarithms of the family's own density (PointToProb) over x.
double LogLikelihoodByDensity(int family, const Params& p, const std::vector<double>& x);

// One line of a model's reference table (data/<family>_model.txt, made by
// data/make_<family>_model.py): a committed sample, a member and scipy's
// log-likelihood of the sample under it.
struct ModelReference {
  std::string sample;
  Params params;
  double loglik;
};
std::vector<ModelReference> ReadModelReferences(const std::string& file);

// Expects the model's value over x at the reference's parameters to be
// the reference's log-likelihood.
void ExpectValueAsReference(int family, const std::vector<double>& x, const ModelReference& r);

// Expects the model's value over each reference's sample to be scipy's and
// the family's own density's.
void ExpectValuesAsReferences(int family, const std::string& file);

// Expects the model's gradient and Hessian at p to match central
// differences of its value (Richardson's extrapolation of two steps), each
// parameter stepped in units of `length` (its own scale: the gap between
// an end and the values, a scale or shape itself) and compared in those
// units.
void ExpectDerivativesFromValue(int family, const std::vector<double>& x, const Params& p,
                                const Params& length);

// The row `name` of the family's table of limit laws; null where it has none.
const fitframe::LimitRow* LimitRowNamed(int family, const std::string& name);

// The law of a mirrored limit row (fit_models.h: the law fitted on the
// values negated) on the values of `mirrored` negated (`x`): its parameters
// (its own family's fit of `mirrored`) and log-likelihood (its density's
// over `mirrored`). MirroredRowLaw expects the row to be mirrored and of
// `family`, and the certification's fit of the row's law on x
// (fitframe::LimitFit) to be that law: its first `count` parameters equal,
// its log-likelihood to 1e-12.
struct MirroredLaw {
  std::vector<double> x;
  Params q{};
  double logLik = 0.0;
};
void MirroredRowLaw(const fitframe::LimitRow& row, int family, int count, const std::vector<double>& mirrored,
                    MirroredLaw* law);

// Expects the members of the limit row next to the law q (its
// log-likelihood law over x) to tend to it as t falls from 0.1 to 1e-8: the
// gap below `leading` t^2 (a bound of the gap's leading term, twice it for
// the terms after it) and the rounding of the sums; and just beside the
// limit (t = 1e-4), the slope and curvature of the log-likelihood along the
// row's path in ln t, from the model's gradient and Hessian, twice and four
// times the gap (the gap falling as t^2).
void ExpectTendsToLaw(int family, const fitframe::LimitRow& row, const std::vector<double>& x,
                      const Params& q, double law, double leading);

// The derivatives of a limit law's log-likelihood in its lower end, with
// the sums of their terms' sizes.
struct LawEnd {
  double slope = 0.0, slopeSize = 0.0;
  double curvature = 0.0, curvatureSize = 0.0;
};

// Expects the derivatives of the member of the limit row nearest the law q
// (t = 1e-8) in its lower end (its first parameter, the law's too) to be
// the law's: the gap of t^2 leaves them 10^-16 apart, so that a form
// whose terms of the size of the member's shape cancel would show.
void ExpectLowerEndAsLaws(int family, const fitframe::LimitRow& row, const std::vector<double>& x,
                          const Params& q, const LawEnd& law);

// The lower-end derivatives of the gamma law (m, alpha, beta) and of the
// Pearson 5 law (m, alpha, beta) over x.
LawEnd GammaLowerEnd(const std::vector<double>& x, const Params& q);
LawEnd Pearson5LowerEnd(const std::vector<double>& x, const Params& q);

// A limit row with a path towards its law, checked next to the law its own
// family fits to a sample.
struct LimitCheck {
  const char* row;
  int law;
  // A bound of the gap's leading term (ExpectTendsToLaw) over x.
  double (*leading)(const std::vector<double>& x, const Params& q);
  LawEnd (*end)(const std::vector<double>& x, const Params& q);
};

// The row's checks: ExpectTendsToLaw, ExpectLowerEndAsLaws, and the
// derivatives against differences of the value beside the law (t = 1e-4).
void ExpectLimitRow(int family, const LimitCheck& check, const std::vector<double>& x,
                    bool secondIsUpperEnd);
