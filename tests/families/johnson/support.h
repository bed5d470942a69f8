// Helpers of the Johnson SB and SU tests: the libraries' handshakes (open for
// the whole program), the error log in a folder of its own, documents holding
// given values, probes that reach the classes' protected members, the
// committed reference tables, and a Kolmogorov-Smirnov p-value.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "distributions/brcdist.h"
#include "distributions/continuous/dist_johnsonsb.h"
#include "distributions/continuous/dist_johnsonsu.h"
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

struct RannumDeleter {
  void operator()(rannum* r) const { DestroyRannum(r); }
};
using RannumPtr = std::unique_ptr<rannum, RannumDeleter>;

inline constexpr int kSB = 22;
inline constexpr int kSU = 23;

// A new document holding `values` in this order.
DocPtr NewDoc(const std::vector<double>& values);

// A new distribution of catalogue index `index` with parameters p1 to p4.
DistPtr NewDist(int index, double p1, double p2, double p3, double p4);

// The messages of the error log's lines (time stamps cut off), oldest first.
std::vector<std::string> LogMessages();

// One row of a reference table: a name, then numbers.
struct DataRow {
  std::string name;
  std::vector<double> values;
};
// The rows of tests/families/johnson/data/<file>: whitespace-separated fields, the first
// a name; lines starting with '#' are comments.
std::vector<DataRow> ReadTable(const std::string& file);
// The numbers of the rows named `name`, concatenated.
std::vector<double> RowValues(const std::vector<DataRow>& rows, const std::string& name);

// The asymptotic Kolmogorov distribution's upper tail at sqrt(n) d, with
// Stephens' small-sample correction.
double KolmogorovPValue(double d, int n);
// The two-sided Kolmogorov-Smirnov statistic of `sample` (sorted here)
// against the distribution function of `dist`.
double KsStatistic(std::vector<double> sample, Distribution& dist);

// A generator that answers the given uniforms in turn (from the start again
// after the last) and counts the draws.
class ScriptedRannum : public rannum {
 public:
  explicit ScriptedRannum(std::vector<double> values) : values_(std::move(values)) {}
  double dRand(int) override { return values_[static_cast<std::size_t>(draws++) % values_.size()]; }
  unsigned long lRand(int) override { return 0; }
  int draws = 0;

 private:
  std::vector<double> values_;
};

// The Johnson SB class with its protected members in reach.
class SBProbe : public DistJohnsonSB {
 public:
  SBProbe(double xi, double lamda, double gamma, double delta) {
    P1(xi);
    P2(lamda);
    P3(gamma);
    P4(delta);
  }
  using DistJohnsonSB::Beta1ToBeta2;
  using DistJohnsonSB::JohnsonSBLikelihood;
  using DistJohnsonSB::jSbmsBuffered;
  using DistJohnsonSB::jSbskBuffered;
  using DistJohnsonSB::sum1;
  using DistJohnsonSB::sum3;
  using DistJohnsonSB::u1prime;
  using DistJohnsonSB::u2prime;
  using DistJohnsonSB::u3prime;
  using DistJohnsonSB::u4prime;
  void Targets(double mean, double sd, double skewness, double kurtosis) {
    TargetMean = mean;
    TargetStandardDeviation = sd;
    TargetSkewness = skewness;
    TargetKurtosis = kurtosis;
  }
  void Fitting(tallyDoc* doc) { FitDocument = doc; }
};

// The Johnson SU class with its protected members in reach.
class SUProbe : public DistJohnsonSU {
 public:
  SUProbe(double xi, double lamda, double gamma, double delta) {
    P1(xi);
    P2(lamda);
    P3(gamma);
    P4(delta);
  }
  using DistJohnsonSU::Beta1ToBeta2;
  using DistJohnsonSU::JohnsonSULikelihood;
  using DistJohnsonSU::jSuskBuffered;
  void Targets(double skewness, double kurtosis) {
    TargetSkewness = skewness;
    TargetKurtosis = kurtosis;
  }
  void Fitting(tallyDoc* doc) { FitDocument = doc; }
};

// The log-likelihood of the data of `doc` under `d` (SB or SU by its index),
// through the class's own likelihood.
double LogLikelihood(Distribution& d, tallyDoc* doc);
