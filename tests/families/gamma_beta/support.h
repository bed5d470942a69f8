// Helpers of the gamma-family and beta tests: the libraries' handshakes and a
// private error-log folder for the whole program, documents holding given
// values, committed reference samples, status and cancel probes, and the
// Kolmogorov-Smirnov test of a sample against a distribution function.
#pragma once

#include <functional>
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

// A new document holding `values` in this order.
DocPtr NewDoc(const std::vector<double>& values);
// A new distribution of the catalogue index with the given parameters.
DistPtr NewDist(int index, const std::vector<double>& params);

// The committed sample tests/families/gamma_beta/data/<name>.txt, one value per line.
std::vector<double> ReadSample(const std::string& name);
// The whitespace-separated fields of each non-comment line of a committed
// table.
std::vector<std::vector<std::string>> ReadTable(const std::string& name);
// A field of such a table as a number.
double Number(const std::string& text);

// The status texts a distribution reports; `onReport(count)` (when set) runs
// inside the callback after the count-th text (counting from 1).
struct StatusProbe {
  static std::vector<std::string> texts;
  static std::function<void(int)> onReport;
  static void Callback(char* text);
  static void Reset();
};

// The asymptotic Kolmogorov p-value of the largest distance between the
// empirical distribution of `sample` and `cdf`.
double KolmogorovPValue(std::vector<double> sample, const std::function<double(double)>& cdf);

// The sample mean and the moment skewness S3 / (n s^3) with s from divisor
// n - 1 (the statistics document's definitions), computed here.
double Mean(const std::vector<double>& x);
double Skewness(const std::vector<double>& x);
