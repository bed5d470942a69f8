// Helpers of the tests of the Poisson, geometric, discrete uniform,
// exponential and extreme value families: the libraries' handshakes, the
// error log in a folder of its own, documents holding given values, objects
// with given parameters, and a Kolmogorov-Smirnov test.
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

// A new object of the family `index` with the parameters p1 and p2.
DistPtr Make(int index, double p1 = 0.0, double p2 = 0.0);

// The text of CalcError() as GetLastCalcError gives it.
std::string LastError(Distribution& d);

// The Kolmogorov-Smirnov p-value of `sample` against the distribution
// function `cdf`, from the limiting distribution of sqrt(n) D with Stephens'
// correction. For integer data (discrete = true) D is taken over the jumps
// at the integers, which makes the p-value conservative.
double KsPValue(std::vector<double> sample, const std::function<double(double)>& cdf,
                bool discrete);
