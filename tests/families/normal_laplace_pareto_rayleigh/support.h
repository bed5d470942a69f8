// Helpers of the tests of the Normal, Uniform, Laplace, Pareto and Rayleigh
// families: the libraries' handshakes (open for the whole program), the
// error log in a folder of its own, documents holding given values, owning
// pointers, the reference tables in data/, and a Kolmogorov-Smirnov p-value.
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

struct RannumDeleter {
  void operator()(rannum* r) const { DestroyRannum(r); }
};
using RannumPtr = std::unique_ptr<rannum, RannumDeleter>;

// A new document holding `values` in this order.
DocPtr NewDoc(const std::vector<double>& values);

// A new distribution of catalogue index `index` with parameters p1, p2.
DistPtr NewDist(int index, double p1 = 0.0, double p2 = 0.0);

// The messages of the error log's lines (time stamps cut off), oldest first.
std::vector<std::string> LogMessages();

// One row of a reference table: a name, then numbers.
struct DataRow {
  std::string name;
  std::vector<double> values;
};
// The rows of tests/families/normal_laplace_pareto_rayleigh/data/<file>: whitespace-separated fields, the first
// a name; lines starting with '#' are comments.
std::vector<DataRow> ReadTable(const std::string& file);
// The numbers of the rows named `name`, concatenated (a sample split over
// several lines).
std::vector<double> RowValues(const std::vector<DataRow>& rows, const std::string& name);

// The asymptotic Kolmogorov distribution's upper tail at sqrt(n) d, with
// Stephens' small-sample correction (Numerical Recipes' probks).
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
