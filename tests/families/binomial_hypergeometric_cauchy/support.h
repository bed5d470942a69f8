// Helpers of the binomial, negative binomial, logarithmic, hypergeometric and
// Cauchy tests: the test support library (the program's environment,
// documents, distribution objects, status recording and the
// Kolmogorov-Smirnov test), the comma-separated reference tables and a
// generator that starts with scripted values.
#pragma once

#include <string>
#include <vector>

#include "tests/support/documents.h"
#include "tests/support/environment.h"
#include "tests/support/ks.h"
#include "tests/support/recorders.h"

// The rows of a committed reference table (tests/families/binomial_hypergeometric_cauchy/data/<name>), each a
// list of comma-separated fields.
std::vector<std::vector<std::string>> ReadTable(const std::string& name);
double ToNumber(const std::string& field);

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
