// The likelihood of the log-logistic fits' quasi-Newton stages and its
// gradient.
#include "distributions/continuous/loglogistic_likelihood.h"

#include <cfloat>

#include "distributions/continuous/loglogistic_moments.h"
#include "distributions/continuous/lower_end_sums.h"
#include "numerics/brcmath.h"
#include "shared/checkedmath.h"
#include "statistics/tallydoc.h"

namespace loglogistic {

using loglogistic_moments::LogLargest;

double NegativeLogLikelihood(tallyDoc* doc, bool freeBound, const double* x) {
  const double m = x[0];
  const double q = x[1];
  const double beta = x[2];
  if (!(q > 0.0) || !(beta > 0.0)) return DBL_MAX;
  if (doc == nullptr) return DBL_MAX;
  // Beyond ln z = L / q the term ln(z^q + 1) is q ln z to the last digit,
  // and z^q would overflow.
  const double T = LogLargest() / q;
  double S1 = 0.0;
  double S2 = 0.0;
  const int k = lower_end::ForEachAbove(doc, m, freeBound, [&](double t) {
    const double lz = mx::log(t / beta);
    S1 += lz;
    S2 += lz < T ? mx::log1p(mx::exp(q * lz)) : q * lz;
  });
  if (k < 0) return DBL_MAX;
  const double K = k > 0 ? k : 1.0;
  return -(K * mx::log(q) - K * mx::log(beta) + (q - 1.0) * S1 - 2.0 * S2);
}

void NegativeLogLikelihoodGradient(tallyDoc* doc, const double* x, double* g) {
  if (!lower_end::GradientToAdd(doc, x, g)) return;
  const double m = x[0];
  const double q = x[1];
  const double beta = x[2];
  const double T = LogLargest() / q;
  double A = 0.0;  // sum of ln z
  double B = 0.0;  // sum of w ln z
  double C = 0.0;  // sum of 1 / z
  double D = 0.0;  // sum of w / z
  double E = 0.0;  // sum of w
  const int k = lower_end::ForEachAbove(doc, m, false, [&](double t) {
    const double z = t / beta;
    const double lz = mx::log(z);
    double w = 1.0;
    if (lz < T) {
      const double zq = mx::exp(q * lz);
      w = zq / (1.0 + zq);
    }
    A += lz;
    B += lz * w;
    C += 1.0 / z;
    D += w / z;
    E += w;
  });
  const double K = k > 0 ? k : 1.0;
  g[0] = -(2.0 * q * D / beta - (q - 1.0) * C / beta);
  g[1] = -(K / q + A - 2.0 * B);
  g[2] = -(2.0 * q * E / beta - K * q / beta);
}

}  // namespace loglogistic
