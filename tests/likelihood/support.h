// Helpers of the likelihood sweep: the test support library (the program's
// environment, documents and distribution objects), the committed samples
// and maxima, and the log-likelihood of a fitted object from its own
// density.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "tests/support/documents.h"
#include "tests/support/environment.h"
#include "tests/support/tables.h"

// The values of data/<file> (one a line); read once and kept.
const std::vector<double>& Values(const std::string& file);
// The values of data/sample_<name>.txt.
const std::vector<double>& Sample(const std::string& name);

// One line of data/maxima.txt (the samples of a few hundred or thousand
// values) or data/maxima_large.txt (the 10^5-point samples).
struct Maximum {
  std::string family;  // the family's name in the table (lower case, no spaces)
  std::string sample;
  bool bounded;  // "mlebound": the lower end held at `bound`
  double bound;
  std::string kind;  // "max", "local" or "none"
  double loglik;
  std::array<double, 4> params;
};
const std::vector<Maximum>& Maxima();
// The lines of data/<file>, a table in the columns of maxima.txt.
std::vector<Maximum> ReadMaxima(const std::string& file);

// Whether the failure `id` of `family` is its estimator's refusal of data
// whose skewness rules the family out (no finite maximum is looked for
// there).
bool RefusedForItsSkewness(const std::string& family, int id, const std::vector<double>& x);

// The likelihood fit of family `index` to `data` at the document's fit
// accuracy `accuracy` (0 the default), the lower end held at `bound` where
// `bounded`; null where the document or the object could not be made. The
// document is freed on return: only the fit's outcome is read after it.
DistPtr FitLikelihood(int index, const std::vector<double>& data, double accuracy,
                      bool bounded = false, double bound = 0.0);

// The catalogue index of a family name of the table; -1 when unknown.
int FamilyIndex(const std::string& family);

// The log-likelihood of `data` under the family's member `params`: the sum
// of LogDensity (logdensity.h) over every point; minus infinity when a point
// lies outside the support or on an end of zero density, plus infinity on
// an end of infinite density, NaN for a NaN.
double LogLikelihood(int family, const std::array<double, 4>& params,
                     const std::vector<double>& data);
