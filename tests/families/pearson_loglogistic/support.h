// Helpers of the Pearson 5, Pearson 6 and log-logistic tests: the libraries'
// handshakes (open for the whole program), the error log in a folder of its
// own, statistics documents holding given values, the committed reference
// tables, and independent log-likelihoods of the three families.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "distributions/brcdist.h"
#include "random/rannum.h"
#include "statistics/tallydoc.h"

struct DocDeleter {
  void operator()(tallyDoc* doc) const { DestroyTallyDoc(doc); }
};
using DocPtr = std::unique_ptr<tallyDoc, DocDeleter>;

struct DistDeleter {
  void operator()(Distribution* d) const { DestroyDistribution(d); }
};
using DistPtr = std::unique_ptr<Distribution, DistDeleter>;

// A new document holding `values` in this order, with the fit accuracy set
// when `accuracy` is above 0.
DocPtr NewDoc(const std::vector<double>& values, double accuracy = 0.0);

// A new distribution of `index` with parameters P1..P4.
DistPtr NewDist(int index, double p1 = 0, double p2 = 0, double p3 = 0, double p4 = 0);

// The rows of a committed table (ORV_TEST_DATA/name): each line's numbers,
// comment lines and empty lines skipped.
std::vector<std::vector<double>> ReadRows(const std::string& name);
// All numbers of a committed file, in order.
std::vector<double> ReadNumbers(const std::string& name);

// The messages of the error log's lines written so far.
std::vector<std::string> LogMessages();

// The Kolmogorov-Smirnov p value (Kolmogorov's limit law at the statistic
// corrected for n) of the values against the distribution function of d.
double KsPValue(std::vector<double> values, Distribution& d);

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
