// Helpers of the family tests: the libraries' handshakes (open for the whole
// program), the error log in a folder of its own, documents holding given
// values, reference tables, status recording and goodness-of-fit checks of
// variates.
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
// A new object of the family of `index`.
DistPtr NewDist(int index);
// A new object with the given parameters (P1, P2, P3).
DistPtr NewDist(int index, double p1, double p2 = 0.0, double p3 = 0.0);

// The messages of the error log's lines (time stamps cut off), oldest first.
std::vector<std::string> LogMessages();

// The rows of a committed reference table (tests/families/binomial_hypergeometric_cauchy/data/<name>), each a
// list of comma-separated fields.
std::vector<std::vector<std::string>> ReadTable(const std::string& name);
double ToNumber(const std::string& field);

// Records the status texts sent to the callback while alive; optionally
// cancels `cancelTarget` at report number `cancelAt` (counted from 1).
class StatusRecorder {
 public:
  explicit StatusRecorder(Distribution* d, Distribution* cancelTarget = nullptr, int cancelAt = 0);
  ~StatusRecorder();
  const std::vector<std::string>& Texts() const;

 private:
  static void Receive(char* text);
};

// The p-value of the Kolmogorov-Smirnov statistic of `sample` against the
// distribution function `cdf` (asymptotic Kolmogorov law of sqrt(n) D). For
// a discrete law the empirical and the model function are compared at and
// just below every support point the sample reaches, so the test is
// conservative.
double KsPValue(std::vector<double> sample, const std::function<double(double)>& cdf,
                bool discrete);

// A generator that hands out the scripted values first and then the draws of
// a real generator (kind 0, the given stream).
class ScriptedRannum : public rannum {
 public:
  explicit ScriptedRannum(std::vector<double> script);
  double dRand(int stream) override;
  unsigned long lRand(int stream) override;
  int Used() const { return used_; }

 private:
  std::vector<double> script_;
  int used_ = 0;
  RannumPtr real_;
};
