// Helpers of the Pearson 5, Pearson 6 and log-logistic tests: the test
// support library (the program's environment, documents, distribution
// objects, the committed reference tables and the Kolmogorov-Smirnov test),
// independent log-likelihoods of the three families, a counting generator
// and the watching of the estimators' progress.
#pragma once

#include <vector>

#include "tests/support/documents.h"
#include "tests/support/environment.h"
#include "tests/support/ks.h"
#include "tests/support/tables.h"

// Log-likelihoods of the data points above the minimum, from the densities
// written out here with the C library's log-gamma:
//   Pearson 5 (m, a, b): b^a t^-(a+1) e^(-b/t) / Gamma(a), t = x - m;
//   Pearson 6 (m, b, p, q): z^(p-1) (1+z)^-(p+q) / (b B(p, q)), z = t / b;
//   log-logistic (m, p, beta): p z^(p-1) / (beta (1 + z^p)^2), z = t / beta.
// A point at or below the minimum gives -infinity unless `above` is set,
// which leaves such points out.
double Pearson5LogLik(const std::vector<double>& x, double m, double a, double b,
                      bool above = false);
double Pearson6LogLik(const std::vector<double>& x, double m, double b, double p, double q,
                      bool above = false);
double LoglogisticLogLik(const std::vector<double>& x, double m, double p, double beta,
                         bool above = false);
// The log-likelihood of all the data under the fitted law d of family
// `index` (Pearson 5, Pearson 6 or log-logistic), every point counted.
double FamilyLogLik(int index, const std::vector<double>& x, const Distribution& d);

// A generator that counts the uniforms drawn from it: stream 1 of the
// multiplicative generator underneath.
class CountingGenerator : public rannum {
 public:
  CountingGenerator();
  ~CountingGenerator() override;
  double dRand(int stream) override;
  unsigned long lRand(int stream) override;
  int count = 0;

 private:
  rannum* inner_;
};

// Progress watching for the iterative estimators: Watch(d, k) registers a
// status callback on d that records the parameters at every report and
// cancels the fit at report k (never when k is 0). Reports() gives the
// parameters seen, P1..P4 per report.
void Watch(Distribution* d, int cancelAt);
const std::vector<std::vector<double>>& Reports();
