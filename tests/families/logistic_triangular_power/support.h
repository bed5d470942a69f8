// Helpers of the logistic, triangular and power function tests: the test
// support library (the program's environment, documents, distribution
// objects, reference tables, status recording and the Kolmogorov-Smirnov
// test), the committed data sets and likelihood references.
#pragma once

#include <string>
#include <vector>

#include "tests/support/documents.h"
#include "tests/support/environment.h"
#include "tests/support/ks.h"
#include "tests/support/recorders.h"
#include "tests/support/tables.h"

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
