// Helpers of the logistic, triangular and power function tests: the
// libraries' handshakes, the error log in a folder of its own, documents
// holding given values, objects with given parameters, the committed data
// sets and a Kolmogorov-Smirnov test.
#pragma once

#include <functional>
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

// A new object of the family `index` with the parameters p1, p2 and p3.
DistPtr Make(int index, double p1 = 0.0, double p2 = 0.0, double p3 = 0.0);

// The text of CalcError() as GetLastCalcError gives it.
std::string LastError(Distribution& d);

// The values of the committed data set values_<name>.txt.
std::vector<double> DataSet(const std::string& name);

// One line of the committed maximum-likelihood references.
struct MleReference {
  std::string name;
  std::string family;
  double logLikelihood = 0.0;
  std::vector<double> parameters;
};
// The reference of the case `name` (fails the test when it is missing).
MleReference Reference(const std::string& name);

// The Kolmogorov-Smirnov p-value of `sample` against the distribution
// function `cdf`, from the limiting distribution of sqrt(n) D with Stephens'
// correction.
double KsPValue(std::vector<double> sample, const std::function<double(double)>& cdf);

// Collects the status texts of the estimators; cancels the fit that reports
// while `cancelTarget` is set.
struct StatusLog {
  static std::vector<std::string> texts;
  static Distribution* cancelTarget;
  static void Receive(char* text);
};
