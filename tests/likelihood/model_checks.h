// Checks shared by the tests of the families' likelihood models
// (distributions/continuous/fit_models.h): the committed tables of
// log-likelihood sums (data/make_<family>_model.py), the family's own
// density summed, the model's derivatives against central differences of its
// value, and a limit row's members against the limit law.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "distributions/continuous/fit_models.h"

// One line of data/<family>_model.txt (columns: data/model_tables.py).
struct ModelTableRow {
  std::array<double, 4> params{};
  double scipy = 0.0;
  double exact = 0.0;
  std::vector<double> values;
};
std::vector<ModelTableRow> ReadModelTable(const std::string& file, int parameterCount);

// The model's terms over `x` at p; false where the model gives none.
bool ModelTerms(const fitframe::Model& model, const std::vector<double>& x, const double* p,
                likelihood::Local& at);

// The sum of ln PointToProb (the density) of the family's member p over x.
double OwnDensitySum(int family, const std::array<double, 4>& p, const std::vector<double>& x);

// The largest differences between the model's gradient and Hessian at p
// and Richardson-extrapolated central differences of its value, in those
// of the first `dim` parameters the model leaves free (an Erlang shape is
// held), each in the parameters' natural units: a parameter's unit
// 1/sqrt(|H_ii|) is the move that changes the log-likelihood by about one,
// so a gradient entry is compared times its unit and a Hessian entry times
// both units (the Hessian's entries are then near 1 on the diagonal, and
// at most about 1 off it).
struct DerivativeErrors {
  double gradient = 0.0;
  double hessian = 0.0;
};
DerivativeErrors DerivativesAgainstDifferences(const fitframe::Model& model, const std::vector<double>& x,
                                               const double* p, int dim);

// The row of `model`'s limit table whose law is of family `law`; null where
// it has none.
const fitframe::LimitRow* LimitRowOf(const fitframe::Model& model, int law);

// The normal law's likelihood fit to x by its own family (DistNormal's Mle)
// and its log-likelihood in closed form.
struct NormalLaw {
  double mean = 0.0;
  double sd = 0.0;
  double logLik = 0.0;
};
NormalLaw NormalFit(const std::vector<double>& x);

// Over the values x, sum He3(y) = y^3 - 3y and the mean of (1 + y^2)^3, y
// the values in the law's standard units: a member next to the normal law
// of skewness gamma (its mean and standard deviation those of the law) has
// the log-density ln phi + gamma / 6 He3(y) + O(gamma^2) (Edgeworth), the
// second-order terms polynomials of degree 6 in y whose coefficients, for
// the members of these families, are below 2 in units of t^2.
struct Edgeworth {
  double sumHe3 = 0.0;
  double meanSixth = 0.0;
};
Edgeworth EdgeworthSums(const std::vector<double>& x, const NormalLaw& law);

// What the shared checks need to know of a family.
struct ModelFamily {
  int index;
  int parameterCount;
  // The spread of the member p's values in units of their distance from
  // the lower end (its shape sigma for the lognormal law): the value's
  // rounding, and its change as p moves by its last places, grow as its
  // inverse.
  double (*relativeSpread)(const double* p);
  // The skewness of the member p.
  double (*skewnessOf)(const double* p);
};

// Every line of data/<file>: the model's value against the sum in 60-digit
// arithmetic (within 1e-13 of its size and what the parameters' last
// places make of it), scipy's sum (within scipy's own error on the line)
// and the family's own density summed.
void CheckTable(const ModelFamily& family, const std::string& file);
// The model's gradient and Hessian against differences of its value at each
// member of data/<file> (within `tolerance`, natural units: a wrong term
// is off by about 1).
void CheckDerivativesOnTable(const ModelFamily& family, const std::string& file, double tolerance);
// The normal row's members at t = 0.1 ... 1e-8 over x against the normal
// law's fit: the gap between them the Edgeworth term gamma / 6 sum He3 to
// within the second-order bound (n gamma^2 / 4 times the mean of (1 +
// y^2)^3) and a thousandth of what the certification calls equally likely,
// the last member as likely as the law as the certification judges; and
// the derivatives at the members from 1e-3 on against differences (within
// 3e-5 natural units and the values' rounding, z eps / spread each).
void CheckNormalLimit(const ModelFamily& family, const std::vector<double>& x);
// CheckNormalLimit on the normal sample, on the family's own sample (right
// skewed) and on its mirror image (left skewed): the members' first-order
// gap to the law has either sign.
void CheckNormalLimitOnSamples(const ModelFamily& family, const std::string& ownSample);
