// Helpers of the family tests: the libraries' handshakes (open for the whole
// program), the error log in a folder of its own, statistics documents
// holding given values, and the committed reference tables.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "distributions/brcdist.h"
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

// A new distribution of `index` with parameters p1, p2, p3.
DistPtr NewDist(int index, double p1 = 0, double p2 = 0, double p3 = 0);

// The numbers of a committed data file (ORV_TEST_DATA/name): every
// whitespace-separated token that reads as a number, lines starting with #
// skipped.
std::vector<double> ReadNumbers(const std::string& name);

// The rows of a committed table: each line's numbers (comment lines and
// empty lines skipped).
std::vector<std::vector<double>> ReadRows(const std::string& name);

// The messages of the error log's lines written so far.
std::vector<std::string> LogMessages();

// The Kolmogorov-Smirnov p value (asymptotic, with the small-sample
// correction of Stephens) of n values against a distribution function.
double KsPValue(std::vector<double> values, Distribution& d);
